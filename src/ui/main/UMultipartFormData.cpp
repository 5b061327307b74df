/*
 * Builds a multipart/form-data body from text fields and files added in order. Each Add call
 * stores one part, with its header lines and its content, and Encode joins the parts behind a
 * boundary found in no part's content. A file's bytes are read when AddFile runs, so later changes
 * to the file do not reach the body.
 */
#include "ui/main/UMultipartFormData.h"

#include "util/UExceptions.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A name in a quoted header parameter, escaped as browsers do, so that no
// name can end the parameter or the header line.
QByteArray Quoted(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    // Percent codes for the quote and the line breaks keep a name such as a"b from closing the
    // quoted value or starting a new header line.
    utf8.replace("\"", "%22").replace("\r", "%0D").replace("\n", "%0A");
    return '"' + utf8 + '"';
}

} // namespace

void TMultipartFormData::AddField(const QString& name, const QString& value)
{
    FParts.push_back({"Content-Disposition: form-data; name=" + Quoted(name) +
                          "\r\n"
                          "Content-Type: text/plain; charset=UTF-8\r\n"
                          "Content-Transfer-Encoding: 8bit\r\n",
                      value.toUtf8()});
}

void TMultipartFormData::AddFile(const QString& name, const QString& path, const QByteArray& contentType)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError("Cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    FParts.push_back({"Content-Disposition: form-data; name=" + Quoted(name) +
                          "; filename=" + Quoted(QFileInfo(path).fileName()) + "\r\nContent-Type: " + contentType +
                          "\r\n"
                          "Content-Transfer-Encoding: binary\r\n",
                      file.readAll()});
}

TMultipartFormData::TEncoded TMultipartFormData::Encode() const
{
    const auto occurs = [this](const QByteArray& boundary) {
        for (const TPart& part : FParts)
            if (part.Content.contains(boundary))
                return true;
        return false;
    };
    QByteArray boundary;
    // Tries tabrelay-form-boundary-0, then -1, and so on, until no part's content holds the
    // candidate; the isEmpty test makes the first pass run.
    for (int n = 0; boundary.isEmpty() || occurs(boundary); ++n)
        boundary = "tabrelay-form-boundary-" + QByteArray::number(n);

    QByteArray body;
    for (const TPart& part : FParts)
        body += "--" + boundary + "\r\n" + part.Headers + "\r\n" + part.Content + "\r\n";
    body += "--" + boundary + "--\r\n";
    return {"multipart/form-data; boundary=" + boundary, body};
}
