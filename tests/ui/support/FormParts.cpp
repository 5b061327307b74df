/*
 * Parses multipart/form-data bodies strictly, for tests that check what the code under test sends.
 * ParseFormData takes the boundary from the content type through Parameter, walks the body from
 * delimiter to delimiter, and hands each part's text to ParseHeaderBlock, which splits it into
 * headers and content. A TFormPart is then built from the content-disposition parameters. Every
 * deviation goes through Malformed, which throws std::runtime_error.
 */
#include "support/FormParts.h"

#include <QList>

#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void Malformed(const std::string& what)
{
    throw std::runtime_error("malformed multipart body: " + what);
}

// The value of `key` in a header such as `form-data; name="x"; filename="y"`.
QByteArray Parameter(const QByteArray& header, const QByteArray& key)
{
    // Items are split at ';' and trimmed, and the first "key=" wins. The key match is
    // case-sensitive. Surrounding quotes are stripped, e.g. filename="y" gives y. A missing key
    // gives an empty array.
    for (QByteArray item : header.split(';')) {
        item = item.trimmed();
        if (!item.startsWith(key + "="))
            continue;
        QByteArray value = item.mid(key.size() + 1);
        // The size check keeps a lone '"', which both starts and ends with a quote, as it is.
        if (value.startsWith('"') && value.endsWith('"') && value.size() >= 2)
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

} // namespace

std::map<QByteArray, QByteArray> ParseHeaderBlock(const QByteArray& text, QByteArray& rest)
{
    const qsizetype end = text.indexOf("\r\n\r\n");
    if (end < 0)
        Malformed("no blank line after the headers");
    std::map<QByteArray, QByteArray> headers;
    // Lines are split at '\n' only; trimmed() removes the '\r'. An empty header block leaves one
    // empty line with no colon, so a part without headers throws. A repeated name keeps its last
    // value.
    for (const QByteArray& line : text.left(end).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            Malformed("header line without a name: " + line.toStdString());
        headers[line.left(colon).trimmed().toLower()] = line.mid(colon + 1).trimmed();
    }
    // end points at the blank line, so +4 skips its "\r\n\r\n".
    rest = text.mid(end + 4);
    return headers;
}

std::vector<TFormPart> ParseFormData(const QByteArray& contentType, const QByteArray& body)
{
    if (!contentType.startsWith("multipart/form-data;"))
        Malformed("content type " + contentType.toStdString());
    const QByteArray boundary = Parameter(contentType, "boundary");
    if (boundary.isEmpty())
        Malformed("no boundary");
    // Later delimiters include the CRLF before them, so that CRLF is not part of the content.
    // Example with boundary xyz: "--xyz\r\nContent-Disposition: form-data;
    // name=\"a\"\r\n\r\n1\r\n--xyz--\r\n" gives one part named a with content "1".
    const QByteArray first = "--" + boundary + "\r\n";
    const QByteArray delimiter = "\r\n--" + boundary;
    if (!body.startsWith(first))
        Malformed("the body does not begin with the boundary");

    std::vector<TFormPart> parts;
    qsizetype at = first.size();
    for (;;) {
        const qsizetype next = body.indexOf(delimiter, at);
        if (next < 0)
            Malformed("no closing boundary");
        QByteArray content;
        const auto headers = ParseHeaderBlock(body.mid(at, next - at), content);
        const auto header = [&headers](const char* name) {
            const auto it = headers.find(name);
            return it == headers.end() ? QByteArray() : it->second;
        };
        const QByteArray disposition = header("content-disposition");
        if (!disposition.startsWith("form-data;"))
            Malformed("part without form-data disposition");
        // A plain field has no filename parameter, so FileName comes out empty.
        parts.push_back({Parameter(disposition, "name"), Parameter(disposition, "filename"), header("content-type"),
                         header("content-transfer-encoding"), content});
        at = next + delimiter.size();
        // The closing "--\r\n" must be the whole remaining body. Otherwise a CRLF must follow the
        // delimiter, and the next part begins after it.
        if (body.mid(at) == "--\r\n")
            return parts;
        if (body.mid(at, 2) != "\r\n")
            Malformed("text after a boundary");
        at += 2;
    }
}
