#pragma once

#include <QString>

#include <chrono>

class TMultipartFormData;

// Posts the form to an http or https address and returns the reply's text.
// The answer is awaited in a local event loop, so the window keeps painting,
// and given up after `timeout`. Raises ETabrelayError with the reason when
// the address is not http(s), the server cannot be reached, answers with an
// error status or does not answer in time.
QString PostForm(const QString& url, const TMultipartFormData& form, std::chrono::seconds timeout);
