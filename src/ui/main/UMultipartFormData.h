#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// A multipart/form-data body: text fields as UTF-8 with the 8-bit transfer
// encoding, files as their bytes with a content type of the caller's choice.
class TMultipartFormData {
public:
    void AddField(const QString& name, const QString& value);
    // Reads the file now; raises EInOutError when it cannot be read.
    void AddFile(const QString& name, const QString& path, const QByteArray& contentType);

    struct TEncoded {
        QByteArray ContentType; // "multipart/form-data; boundary=..."
        QByteArray Body;
    };
    // The boundary is chosen so that it occurs in no part.
    TEncoded Encode() const;

private:
    struct TPart {
        QByteArray Headers; // each line ended by CR LF
        QByteArray Content;
    };
    std::vector<TPart> FParts;
};
