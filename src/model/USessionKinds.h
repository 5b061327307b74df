#pragma once

#include "model/USessionFileSetting.h"

#include <string>
#include <string_view>
#include <vector>

// The four kinds of session of this program: convert type, file extension
// and session-file setting. Every question about a session file's kind is
// answered here.
class TSessionKinds {
public:
    struct TKind {
        std::string ConvertType;
        // With the dot: ".uld".
        std::string Extension;
        TSessionFileSetting Setting;
    };

    // The section of a session whose convert type has no kind.
    static constexpr std::string_view DefaultSection = "Convert";

    static const std::vector<TKind>& All();
    // The convert type of an extension (with or without the dot), letter
    // case ignored; empty when unknown.
    static std::string TypeFromExtension(std::string_view extension);
    // The convert type of a file name's extension, letter case ignored.
    static std::string TypeFromFileName(const std::string& fileName);
    // The extensions for messages: ".uld, .ulq, .uls, .ula".
    static std::string ExtensionList();
    // True when the file name ends in one of the extensions exactly,
    // letter case included.
    static bool IsSessionFile(const std::string& fileName);
    // Empty fields when the convert type has no kind.
    static TSessionFileSetting GetSessionFileSetting(std::string_view convertType);
    // The kind's section, or DefaultSection.
    static std::string SectionOf(std::string_view convertType);
};
