#pragma once

class TIniFile;

// The fetch size of database readers, from config.ini: "DBRead" "ReadBuffer",
// or "Unload" "ReadBuffer" when the former is left at its default of 50.
class TDBReadSettings {
public:
    static constexpr int DefaultReadBuffer = 50;

    static void Load(const TIniFile* config);
    static int ReadBuffer() { return FReadBuffer; }
    // The value a new reader gets: out-of-range values fall back to 50.
    static int ReaderFetchSize();

private:
    static int FReadBuffer;
};
