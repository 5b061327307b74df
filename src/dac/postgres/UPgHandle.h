#pragma once

#include <libpq-fe.h>

#include <memory>

// Owners of libpq handles, so that no path can leak a connection or result.
struct TPgConnCloser {
    void operator()(PGconn* c) const { PQfinish(c); }
};
struct TPgResultClearer {
    void operator()(PGresult* r) const { PQclear(r); }
};
struct TPgCancelFreer {
    void operator()(PGcancel* c) const { PQfreeCancel(c); }
};
using TPgConnHandle = std::unique_ptr<PGconn, TPgConnCloser>;
using TPgResultHandle = std::unique_ptr<PGresult, TPgResultClearer>;
using TPgCancelHandle = std::unique_ptr<PGcancel, TPgCancelFreer>;
