/*
 * Makes the reader and writer for the connection set on the factory, raising when none is set. The
 * writer's class is chosen from the kind TDBKinds gives the provider in the role "Writer". The
 * reader is the same class for every kind and fetches the configured number of rows per round
 * trip.
 */
#include "engine/UDBConvertObjectFactory.h"

#include "dac/UConnection.h"
#include "db/UDBKind.h"
#include "db/UDBKinds.h"
#include "engine/UOracleWriter.h"
#include "engine/UPostgresWriter.h"
#include "engine/UUniDBReader.h"
#include "engine/UUniDBWriter.h"
#include "settings/UDBReadSettings.h"
#include "util/UExceptions.h"

std::string TDBConvertObjectFactory::GetDBKind() const
{
    return FConnection ? NormalizeKind(FConnection->ProviderName()) : std::string();
}

std::unique_ptr<TUniDBWriter> TDBConvertObjectFactory::NewWriter() const
{
    if (!FConnection)
        throw ETabrelayError("TDBConvertObjectFactory.NewWriter: no connection");
    // The writer of each kind of TDBKinds.
    const std::string& kind = TDBKinds::Of(FConnection->ProviderName(), "Writer").Name;
    std::unique_ptr<TUniDBWriter> writer;
    // Only the Oracle and Postgres kinds have a writer; any other kind raises, naming the class
    // looked for.
    if (kind == "Oracle")
        writer = std::make_unique<TOracleWriter>();
    else if (kind == "Postgres")
        writer = std::make_unique<TPostgresWriter>();
    else
        throw ETabrelayError("Can not find class type: " + GetKindClassName(kind, "Writer"));
    // The writer takes the connection as a pointer, while the reader below takes it by reference.
    writer->SetConnection(FConnection);
    return writer;
}

std::unique_ptr<TUniDBReader> TDBConvertObjectFactory::NewReader() const
{
    if (!FConnection)
        throw ETabrelayError("TDBConvertObjectFactory.NewReader: no connection");
    auto reader = std::make_unique<TUniDBReader>();
    reader->SetConnection(*FConnection);
    // The fetch size is read from the settings at each call, so each new reader gets the value
    // current then.
    reader->SetFetchRows(TDBReadSettings::ReaderFetchSize());
    return reader;
}
