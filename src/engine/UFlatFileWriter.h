#pragma once

#include "engine/UFileWriter.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// A file writer over one plain file: creates its folders, keeps an existing
// file as FileName + ".bak", writes the byte-order mark of the encoding and
// then text in that encoding. Output is buffered; write errors raise
// EInOutError, at the latest when the file is closed.
class TFlatFileWriter : public TFileWriter {
public:
    enum class TTextEncoding { Utf8, Utf16LE, Utf16BE };

    // How the encoding name is written: "UTF-8 + BOM" and any other name
    // holding "UTF-8" (and "ANSI", whose code page is UTF-8 here) as UTF-8,
    // "Unicode Big Endian" as UTF-16 big-endian, everything else, the empty
    // name too, as UTF-16 little-endian.
    static TTextEncoding EncodingOf(const std::string& name);
    // The byte-order mark written at open: only for "UTF-8 + BOM",
    // "Unicode" and "Unicode Big Endian".
    static std::string_view ByteOrderMark(const std::string& name);

    ~TFlatFileWriter() override;

    void OpenFile();
    // UTF-8 text, written in the encoding.
    void WriteText(std::string_view text);
    // Closes the file.
    void AfterWork() override;
    bool IsFileOpen() const { return FStream != nullptr; }

protected:
    void CloseFile();

private:
    struct TFileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    [[noreturn]] void RaiseWriteError(int error) const;

    std::unique_ptr<std::FILE, TFileCloser> FStream;
    TTextEncoding FTextEncoding = TTextEncoding::Utf16LE;
    // Reused for every UTF-16 conversion so that rows allocate nothing.
    std::string FWide;
};
