#include "engine/UOneByOneExecutor.h"

#include "dac/UConnection.h"
#include "dac/UQuery.h"
#include "dac/USavepoint.h"
#include "db/UDBHelper.h"
#include "engine/USqlCreator.h"
#include "log/ULog.h"
#include "util/UExceptions.h"
#include "util/UHex.h"
#include "util/UStrUtils.h"

namespace {

// The start of a value for an error text: a large object must not flood the log.
std::string Shown(const std::string& text)
{
    constexpr std::size_t limit = 40;
    return text.size() <= limit ? text : LeftChars(text, limit) + "...";
}

// "0", or digits without a leading zero, maybe after "-": the text that
// the number it reads as is written back as.
bool IsPlainInteger(std::string_view s)
{
    if (s == "0")
        return true;
    if (s.starts_with('-'))
        s.remove_prefix(1);
    return IsDigits(s) && s.front() != '0';
}

// Digits, maybe after "-", maybe with a fraction after ".".
bool IsPlainDecimal(std::string_view s)
{
    if (s.starts_with('-'))
        s.remove_prefix(1);
    const std::size_t point = s.find('.');
    return IsDigits(s.substr(0, point)) && (point == std::string_view::npos || IsDigits(s.substr(point + 1)));
}

} // namespace

TOneByOneExecutor::TOneByOneExecutor() = default;
TOneByOneExecutor::~TOneByOneExecutor() = default;

void TOneByOneExecutor::SetQuery(TQuery* query)
{
    TDBWriteExecutor::SetQuery(query);
    FHelper = query ? NewDBHelper(query->Connection().ProviderName()) : nullptr;
}

bool TOneByOneExecutor::UseTransactions() const
{
    return FHelper && FHelper->UseTransactions();
}

TOneByOneExecutor::TBindKind TOneByOneExecutor::BindKindOf(TFieldType type)
{
    using enum TFieldType;
    if (IsBytesType(type))
        return TBindKind::Bytes;
    if (IsTextLargeObjectType(type))
        return TBindKind::LobText;
    if (IsIntegerType(type))
        return TBindKind::Integer;
    if (type == ftBoolean)
        return TBindKind::Boolean;
    if (type == ftFloat || type == ftCurrency || type == ftBCD || type == ftFMTBcd || type == ftLargeint)
        return TBindKind::Decimal;
    if (IsDateTimeType(type))
        return TBindKind::Date;
    return TBindKind::Text;
}

void TOneByOneExecutor::Init()
{
    if (!FQuery || !FCreator)
        throw ETabrelayError("TOneByOneExecutor.Init: no query or statement builder");
    TConnection& connection = FQuery->Connection();
    FRowLog.clear();
    FCommitInterval = FHelper->CommitRowCount();
    FUseUnicode = TryStrToBool(connection.SpecificOptions.Values("UseUnicode")).value_or(false);

    // A previous unit may have left its transaction or statement behind.
    if (UseTransactions() && connection.InTransaction())
        connection.Rollback();
    if (FQuery->Prepared())
        FQuery->Unprepare();

    FQuery->SetSQL(FCreator->GetSql());
    try {
        // Large objects are sent whole with each execution instead.
        if (!FCreator->HasLobFields())
            FQuery->Prepare();
        if (UseTransactions())
            connection.StartTransaction();
        const int n = FFieldNames.Count();
        FParams.assign(static_cast<std::size_t>(n), nullptr);
        FFieldTypes.assign(static_cast<std::size_t>(n), TFieldType::ftUnknown);
        FBindKinds.assign(static_cast<std::size_t>(n), TBindKind::Text);
        FKeptDates.assign(static_cast<std::size_t>(n), TDateFormatParser::TKeptValues::None);
        for (int i = 0; i < n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            FParams[k] = &FQuery->ParamByName(FCreator->ParamName(i));
            FFieldTypes[k] = FCreator->FieldType(i);
            FBindKinds[k] = BindKindOf(FFieldTypes[k]);
            if (FCreator->TakesTypedValues(i) && IsNumberType(FFieldTypes[k]))
                FBindKinds[k] = TBindKind::Exact;
            if (FBindKinds[k] == TBindKind::Date)
                FKeptDates[k] = FCreator->KeptDateValues(i);
        }
    } catch (const std::exception& e) {
        throw ETabrelayError(StatementLines(FQuery->SQL()) + "\r\n" + e.what());
    }
}

void TOneByOneExecutor::Finish()
{
    if (!FQuery)
        return;
    if (UseTransactions() && FQuery->Connection().InTransaction())
        FQuery->Connection().Commit();
    if (FCreator && !FCreator->HasLobFields())
        FQuery->Unprepare();
    FRowLog.clear();
}

std::string TOneByOneExecutor::NumberText(const std::string& text)
{
    std::string v = Trim(text);
    if (IsNullText(v))
        return {};
    // Accounting notation such as "(42)": the figure inside the brackets.
    const std::size_t open = v.find('(');
    if (open != std::string::npos) {
        const std::size_t close = v.find(')', open + 1);
        v = v.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    }
    return v;
}

void TOneByOneExecutor::SetValue(int rowIndex, int column, const std::string& text, bool isNull)
{
    const auto k = static_cast<std::size_t>(column);
    TParam& p = *FParams.at(k);
    p.Clear();
    // The row log holds the date values of one row: a row that failed before
    // its execution must not leave its values in the next row's log.
    if (column == 0)
        FRowLog.clear();
    try {
        if (isNull || FCreator->IsNullWordValue(text) || FCreator->IsNullMarker(column, text)) {
            p.SetNull(FFieldTypes[k]);
            return;
        }
        if (FBindKinds[k] == TBindKind::Date && rowIndex <= RowLogLastRow)
            FRowLog += FFieldNames[column] + "=>\"" + Trim(text) + "\"    ";
        BindValue(column, text);
    } catch (const std::exception& e) {
        throw ETabrelayError("TOneByOneExecutor.SetValue " + FFieldNames[column] + "\r\n" + e.what());
    }
}

void TOneByOneExecutor::BindValue(int column, const std::string& text)
{
    const auto k = static_cast<std::size_t>(column);
    TParam& p = *FParams[k];
    const TFieldType t = FFieldTypes[k];
    switch (FBindKinds[k]) {
    case TBindKind::LobText:
        // Sent whole in the connection's encoding (UTF-8): a UTF-16 copy
        // would not be text to this client.
        p.SetString(text, t);
        return;
    case TBindKind::Bytes: {
        // The reader gives bytes as hexadecimal text.
        auto bytes = HexToBytes(text);
        if (!bytes)
            throw EConvertError("'" + Shown(text) + "' is not a hexadecimal byte text");
        p.SetBytes(*bytes, t);
        return;
    }
    case TBindKind::Integer: {
        // What the steps below give back for the plain numbers most sources
        // send, without their copies.
        if (text.size() <= 9 && IsPlainInteger(text) && FCreator->KeepsPlainNumbers(column))
            return p.SetString(text, TFieldType::ftLargeint);
        const std::string v = NumberText(text);
        if (v.empty())
            return p.SetNull(t);
        const std::string n = FCreator->ParseNumber(column, v, "DB");
        // Beyond 9 characters the value may not fit 32 bits: the server reads
        // the text and decides.
        if (n.size() > 9)
            return p.SetString(n);
        const auto i = TryStrToInt(n);
        if (!i)
            throw EConvertError("'" + Shown(text) + "' is not a valid integer value");
        return p.SetInteger(*i);
    }
    case TBindKind::Boolean: {
        const std::string v = Trim(text);
        if (v.empty() || SameText(v, "N/A"))
            return p.SetNull(t);
        // Any other text would silently become false: reject the row instead.
        const auto b = TryStrToBool(v);
        if (!b)
            throw EConvertError("'" + Shown(text) + "' is not a valid boolean value");
        return p.SetBoolean(*b);
    }
    case TBindKind::Decimal: {
        if (IsPlainDecimal(text) && FCreator->KeepsPlainNumbers(column))
            return p.SetDecimal(text);
        const std::string v = NumberText(text);
        if (v.empty())
            return p.SetNull(t);
        // Special values of floating-point columns have no decimal form.
        if (t == TFieldType::ftFloat && (SameText(v, "NaN") || SameText(v, "Infinity") || SameText(v, "-Infinity")))
            return p.SetString(v);
        // As decimal text, never through a double: every digit arrives.
        return p.SetDecimal(FCreator->ParseNumber(column, v, "DB"));
    }
    case TBindKind::Date: {
        const std::string_view v = TrimView(text);
        if (FCreator->IsNullDate(v))
            return p.SetNull(t);
        using enum TDateFormatParser::TKeptValues;
        if (FKeptDates[k] == All || (FKeptDates[k] == ReaderLayout && TDateFormatParser::IsReaderLayout(v)))
            return p.SetString(v);
        return p.SetString(FCreator->ParseDateValue(column, std::string(v)));
    }
    case TBindKind::Exact:
        // No format detection: a first value such as "1E5" would read as hexadecimal.
        if (text.empty())
            return p.SetNull(t);
        return p.SetString(text, t);
    case TBindKind::Text:
        // An empty text stays an empty string, not NULL.
        return p.SetString(text, FUseUnicode ? TFieldType::ftWideString : TFieldType::ftString);
    }
}

void TOneByOneExecutor::ExecuteRow(int rowIndex)
{
    FCurrentRow = rowIndex;
    try {
        // Inside the unit's transaction a refused row must not end it.
        TSavepoint step(FQuery->Connection(), "tr_row");
        FQuery->Execute();
        step.Release();
        if (UseTransactions() && (rowIndex + 1) % FCommitInterval == 0) {
            FQuery->Connection().Commit();
            FQuery->Connection().StartTransaction();
        }
    } catch (const std::exception& e) {
        // A broken connection is no fault of the row.
        if (IsConnectionLost(e))
            throw;
        throw ETabrelayError(RowFailure(rowIndex, e.what()));
    }
    FRowLog.clear();
}

std::string TOneByOneExecutor::RowFailure(int rowIndex, const std::string& message)
{
    if (rowIndex <= RowLogLastRow && !FRowLog.empty()) {
        TLog::Global().Warn("In TUniDBWriter.Write, All Date: " + FRowLog);
        FRowLog.clear();
    }
    return StatementLines(FQuery->SQL()) + "\r\n" + message;
}
