#include "settings/UDBReadSettings.h"

#include "settings/UIniFile.h"

int TDBReadSettings::FReadBuffer = TDBReadSettings::DefaultReadBuffer;

void TDBReadSettings::Load(const TIniFile* config)
{
    FReadBuffer = DefaultReadBuffer;
    if (!config)
        return;
    auto value = config->ReadInteger("DBRead", "ReadBuffer", DefaultReadBuffer);
    if (value == DefaultReadBuffer)
        value = config->ReadInteger("Unload", "ReadBuffer", DefaultReadBuffer);
    // A value beyond int is out of range either way; the reader check maps it to 50.
    FReadBuffer = (value < 0 || value > 0x7FFFFFFF) ? 0 : static_cast<int>(value);
}

int TDBReadSettings::ReaderFetchSize()
{
    return (FReadBuffer <= 0 || FReadBuffer > 65535) ? DefaultReadBuffer : FReadBuffer;
}
