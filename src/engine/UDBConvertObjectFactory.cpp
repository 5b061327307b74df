#include "engine/UDBConvertObjectFactory.h"

#include "dac/UConnection.h"
#include "db/UDBKind.h"
#include "engine/UUniDBReader.h"
#include "engine/UUniDBWriter.h"
#include "settings/UDBReadSettings.h"
#include "settings/URttiUtil.h"
#include "util/UExceptions.h"

std::string TDBConvertObjectFactory::GetDBKind() const
{
    return FConnection ? NormalizeKind(FConnection->ProviderName()) : std::string();
}

std::unique_ptr<TUniDBWriter> TDBConvertObjectFactory::NewWriter() const
{
    if (!FConnection)
        throw ETabrelayError("TDBConvertObjectFactory.NewWriter: no connection");
    RegisterWriterClasses();
    auto writer = TRttiUtil::CreateObjectAs<TUniDBWriter>(GetKindClassName(FConnection->ProviderName(), "Writer"),
                                                          "TUniDBWriter");
    writer->SetConnection(FConnection);
    return writer;
}

std::unique_ptr<TUniDBReader> TDBConvertObjectFactory::NewReader() const
{
    if (!FConnection)
        throw ETabrelayError("TDBConvertObjectFactory.NewReader: no connection");
    auto reader = std::make_unique<TUniDBReader>();
    reader->SetConnection(*FConnection);
    reader->SetFetchRows(TDBReadSettings::ReaderFetchSize());
    return reader;
}
