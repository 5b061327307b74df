#pragma once

#include <QByteArray>

#include <map>
#include <vector>

// One part of a multipart/form-data body as a receiving service sees it.
struct TFormPart {
    QByteArray Name;
    QByteArray FileName; // empty for a plain field
    QByteArray ContentType;
    QByteArray TransferEncoding;
    QByteArray Content;
};

// Header lines "Name: value" up to the first blank line, names lower-cased;
// `rest` receives what follows the blank line. Raises std::runtime_error when
// there is no blank line.
std::map<QByteArray, QByteArray> ParseHeaderBlock(const QByteArray& text, QByteArray& rest);

// Splits a body by the boundary its content type names, strictly: every
// delimiter on a line of its own, the closing one last. Raises
// std::runtime_error on anything else, so a malformed body fails the test.
std::vector<TFormPart> ParseFormData(const QByteArray& contentType, const QByteArray& body);
