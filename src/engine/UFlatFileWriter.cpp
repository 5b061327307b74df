/*
 * Writes UTF-8 text to one file in UTF-8 or UTF-16 of either byte order. OpenFile closes any
 * earlier file, creates missing folders and moves an existing file aside to a ".bak" name. It then
 * opens a large buffered stream and writes the encoding's byte-order mark. WriteText converts each
 * piece through a reused buffer before writing it. CloseFile releases the stream, so a write error
 * found only when buffered bytes are flushed still raises EInOutError.
 */
#include "engine/UFlatFileWriter.h"

#include "util/UExceptions.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// 64 KiB stdio buffer, set on each opened stream.
constexpr std::size_t BufferSize = 1 << 16;

// One code point from UTF-8 at s[i]; a malformed sequence reads as U+FFFD
// and skips one byte, so any bytes give well-formed UTF-16.
char32_t NextCodePoint(std::string_view s, std::size_t& i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // The lead byte gives the sequence length, the payload bits it contributes and the smallest
    // code point that length may encode.
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The sequence would run past the end of the text, for example lead byte E2 at the last or
    // second-to-last byte.
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below 0x80), values past U+10FFFF and surrogate
    // code points.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    // Only a fully valid sequence consumes all its bytes, and every error path moves on by exactly
    // one byte.
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

void PutUnit(std::string& out, char16_t u, bool bigEndian)
{
    const char hi = static_cast<char>(u >> 8);
    const char lo = static_cast<char>(u & 0xFF);
    if (bigEndian) {
        out += hi;
        out += lo;
    } else {
        out += lo;
        out += hi;
    }
}

void Utf8ToUtf16(std::string_view s, bool bigEndian, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        const char32_t cp = NextCodePoint(s, i);
        // A code point above the BMP becomes a surrogate pair, for example U+1F600: v = 0xF600,
        // high 0xD800 + 0x3D = 0xD83D, low 0xDC00 + 0x200 = 0xDE00.
        if (cp >= 0x10000) {
            const char32_t v = cp - 0x10000;
            PutUnit(out, static_cast<char16_t>(0xD800 + (v >> 10)), bigEndian);
            PutUnit(out, static_cast<char16_t>(0xDC00 + (v & 0x3FF)), bigEndian);
        } else {
            PutUnit(out, static_cast<char16_t>(cp), bigEndian);
        }
    }
}

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

} // namespace

TFlatFileWriter::TTextEncoding TFlatFileWriter::EncodingOf(const std::string& name)
{
    if (name == "ANSI" || name.find("UTF-8") != std::string::npos)
        return TTextEncoding::Utf8;
    if (name == "Unicode Big Endian")
        return TTextEncoding::Utf16BE;
    return TTextEncoding::Utf16LE;
}

std::string_view TFlatFileWriter::ByteOrderMark(const std::string& name)
{
    if (name == "UTF-8 + BOM")
        return "\xEF\xBB\xBF";
    if (name == "Unicode")
        return "\xFF\xFE";
    if (name == "Unicode Big Endian")
        return "\xFE\xFF";
    return {};
}

TFlatFileWriter::~TFlatFileWriter() = default;

void TFlatFileWriter::OpenFile()
{
    // An earlier file is closed first, so its pending write errors surface before a new file
    // replaces it.
    CloseFile();
    if (FFileName.empty())
        throw EInOutError("No file name given");
    const fs::path path(FFileName);
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec)
            throw EInOutError("Cannot create folder " + Quoted(path.parent_path().string()) + ": " + ec.message());
    }
    // symlink_status looks at a link itself rather than at its target; when the path is absent the
    // status is not-found and neither check fires.
    const fs::file_status status = fs::symlink_status(path, ec);
    if (fs::is_directory(status))
        throw EInOutError("Cannot create file " + Quoted(FFileName) + ": it is a folder");
    // The previous backup is removed first so that the rename has a free name; removing an absent
    // file is not an error.
    if (fs::exists(status)) {
        const std::string backup = FFileName + ".bak";
        fs::remove(backup, ec);
        if (ec)
            throw EInOutError("Cannot delete file " + Quoted(backup) + ": " + ec.message());
        fs::rename(path, backup, ec);
        if (ec)
            throw EInOutError("Cannot rename file " + Quoted(FFileName) + ": " + ec.message());
    }
    std::FILE* f = std::fopen(FFileName.c_str(), "wb");
    if (!f)
        throw EInOutError("Cannot create file " + Quoted(FFileName) + ": " + std::strerror(errno));
    // The stream is owned before any later step can throw, so a failing BOM write still closes the
    // file.
    FStream.reset(f);
    // setvbuf has to come before the first operation on the stream, which is why it precedes the
    // BOM write.
    std::setvbuf(f, nullptr, _IOFBF, BufferSize);
    // The encoding is fixed at open, so changing FEncoding later affects only the next OpenFile.
    FTextEncoding = EncodingOf(FEncoding);
    const std::string_view bom = ByteOrderMark(FEncoding);
    if (!bom.empty() && std::fwrite(bom.data(), 1, bom.size(), f) != bom.size())
        RaiseWriteError(errno);
}

void TFlatFileWriter::WriteText(std::string_view text)
{
    if (!FStream)
        throw EInOutError("File not open: " + Quoted(FFileName));
    std::string_view bytes = text;
    // UTF-8 goes out unchanged; the other encodings are converted into FWide, which keeps its
    // capacity between calls.
    if (FTextEncoding != TTextEncoding::Utf8) {
        Utf8ToUtf16(text, FTextEncoding == TTextEncoding::Utf16BE, FWide);
        bytes = FWide;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), FStream.get()) != bytes.size())
        RaiseWriteError(errno);
}

void TFlatFileWriter::AfterWork()
{
    CloseFile();
}

void TFlatFileWriter::CloseFile()
{
    // Releasing first leaves FStream empty even when an error is raised below, so the deleter
    // never closes the file a second time.
    std::FILE* f = FStream.release();
    if (!f)
        return;
    // Buffered bytes reach the disk only here, so a full disk shows now.
    const bool failed = std::ferror(f) != 0;
    const int closeResult = std::fclose(f);
    // When only the stream's error flag was set, errno may belong to some other call, so EIO is
    // reported instead.
    if (failed || closeResult != 0)
        RaiseWriteError(closeResult != 0 ? errno : EIO);
}

void TFlatFileWriter::RaiseWriteError(int error) const
{
    throw EInOutError("Cannot write file " + Quoted(FFileName) + ": " + std::strerror(error));
}
