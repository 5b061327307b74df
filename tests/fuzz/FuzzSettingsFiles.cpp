// Session and config.ini files of any content: the readers may refuse a
// file or a value with an error of their own, never fail otherwise. The
// keys read are those the session kinds and the run settings read.
#include "model/UFieldEntryList.h"
#include "model/USessionFileReader.h"
#include "settings/UIniFile.h"
#include "settings/URunSettings.h"
#include "util/UExceptions.h"
#include "util/UQuotedList.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::string& InputFile()
{
    static const std::string path = "/tmp/tabrelay-fuzz-settings-" + std::to_string(::getpid()) + ".ini";
    return path;
}

template <typename F> void Refusable(F step)
{
    try {
        step();
    } catch (const ETabrelayError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream out(InputFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Refusable([] {
        const TIniFile config(InputFile());
        TRunSettings::Read(&config);
    });
    Refusable([] {
        const TSessionFileReader r(InputFile(), "Load");
        for (const char* key : {"ConvertType", "SourceSchema", "SourceTable", "Sql", "DestSchema", "DestTable",
                                "LoadType", "UpdateKey", "ErrorsToAllow", "SkipRows", "LoadRows"})
            r.ReadString(key);
        r.ReadInteger("ErrorsToAllow", 50);
        r.ReadBool("SelectAll", false);
        for (const std::string& map : r.ReadList("TableMaps"))
            TQuotedList::Split(map, ';');
        r.ReadList("FieldsMaps");
        r.ReadCommaText("SelectedItems");
        r.ReadList("SelectedColumnNames");
        const std::string fields = r.ReadString("DestFields");
        for (const char separator : {';', ',', '#', '*'})
            Refusable([&] { TFieldEntryList::Split(fields, separator); });
    });
    return 0;
}
