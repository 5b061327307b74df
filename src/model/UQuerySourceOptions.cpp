/*
 * Source options that read the result of one SQL query. The query text is saved, loaded and
 * compared alongside the base keys. Statement turns the text into exactly one statement for the DB
 * reader, and UpdateStructFields runs it in a read-only transaction to learn its result columns.
 * GetSourceName shortens the text for display. The session file name kept on load is used only in
 * error messages.
 */
#include "model/UQuerySourceOptions.h"

#include "dac/UConnection.h"
#include "dac/USqlScriptSplitter.h"
#include "dac/UTransactionScope.h"
#include "db/UDBObjectFactory.h"
#include "engine/UDBReader.h"
#include "engine/UDBTableStruct.h"
#include "model/USessionFileReader.h"
#include "util/UExceptions.h"
#include "util/UStrUtils.h"

TQuerySourceOptions::TQuerySourceOptions(TDBObjectFactory& factory) : TSourceOptions(factory)
{
    SetItemNameAndTitle("Data");
}

void TQuerySourceOptions::SaveToFile(const std::string& fileName, const std::string& section)
{
    TSourceOptions::SaveToFile(fileName, section);
    FQuery.SaveToFile(fileName, section);
}

void TQuerySourceOptions::LoadFromFile(const TSessionFileReader& file)
{
    TSourceOptions::LoadFromFile(file);
    FQuery.LoadFromFile(file);
    FFileName = file.FileName();
}

bool TQuerySourceOptions::IsSame(const TDataConvertModel& other) const
{
    const auto* o = dynamic_cast<const TQuerySourceOptions*>(&other);
    // The cast makes options of any other class unequal, even when the base parts match.
    return o && TSourceOptions::IsSame(other) && FQuery.IsSame(o->FQuery);
}

std::string TQuerySourceOptions::GetDescription() const
{
    return TSourceOptions::GetDescription() + FieldTypeLines();
}

std::string TQuerySourceOptions::Statement() const
{
    // The splitter uses the connection's dialect. Empty text gives a count of 0, passes this check
    // and yields an empty statement.
    const std::size_t count = SplitSqlScript(FQuery.Sql, Factory().GetConnection().Dialect()).size();
    if (count > 1)
        throw ETabrelayError("The query of " + (FFileName.empty() ? "the session" : "session \"" + FFileName + "\"") +
                             " holds " + std::to_string(count) +
                             " statements: a query source runs exactly one statement (key \"Sql\").");
    std::string sql = Trim(FQuery.Sql);
    // Only one trailing semicolon is removed. For example, " SELECT 1; " trims to "SELECT 1;" and
    // returns "SELECT 1".
    if (!sql.empty() && sql.back() == ';')
        sql.pop_back();
    return sql;
}

void TQuerySourceOptions::ConfigDataReader()
{
    TDBReader& reader = Reader();
    reader.SourceKind = "Query";
    // A query reader runs Statement, so any schema and table left from an earlier configuration
    // are cleared.
    reader.SchemaName.clear();
    reader.TableName.clear();
    reader.Statement = Statement();
}

void TQuerySourceOptions::UpdateStructFields()
{
    TTableStruct& structure = TableStruct();
    if (auto* db = dynamic_cast<TDBTableStruct*>(&structure)) {
        // Statement is computed before the transaction opens, so multi-statement text raises
        // before anything runs.
        const std::string statement = Statement();
        // Run to learn its columns, the query must not change the source.
        TTransactionScope readOnly(Factory().GetConnection(), TTransactionScope::TMode::ReadOnly);
        db->FetchFieldNamesAndTypes(statement);
        readOnly.Commit();
    }
    // The base update runs for every structure, including ones that are not DB structures.
    TSourceOptions::UpdateStructFields();
}

std::string TQuerySourceOptions::GetSourceName() const
{
    // Counted in characters, so that a cut never splits a UTF-8 sequence.
    const std::string& sql = FQuery.Sql;
    std::size_t characters = 0;
    std::size_t cut = sql.size();
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so cut always
    // lands on a lead byte. For 100 ASCII characters, cut becomes 80 and the result is the first
    // 80 plus " ...". A text of 84 characters comes back whole.
    for (std::size_t i = 0; i < sql.size(); ++i) {
        if ((static_cast<unsigned char>(sql[i]) & 0xC0) == 0x80)
            continue;
        if (characters == 80)
            cut = i;
        ++characters;
    }
    return characters < 85 ? sql : sql.substr(0, cut) + " ...";
}
