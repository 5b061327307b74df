/*
 * Splits the SQL text into lines, gathers DEFINE settings into a map keyed by lower-cased name,
 * then rewrites the lines with &&name uses replaced and the DEFINE lines dropped. ApplyDefines
 * replaces only names that CollectDefines has already gathered.
 */
#include "ui/sql/UDefinedValuesParser.h"

#include "log/UMessageBox.h"

#include <QRegularExpression>

namespace {

const QRegularExpression& DefineExpression()
{
    // Group 2 is all text after DEFINE and its blanks; "DEFINEX" does not match, while "define"
    // alone does.
    static const QRegularExpression expression(R"(^\s*DEFINE(\s+(.*))?$)", QRegularExpression::CaseInsensitiveOption);
    return expression;
}

// Words by command-line rules: blanks part them, double quotes group, and a
// doubled double quote inside quotes stands for one.
QStringList SplitWords(const QString& text)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '"') {
            // Inside quotes "" adds one quote and skips the second; any other quote toggles
            // quoting. Example: a="x ""y""" gives the word a=x "y".
            if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                word += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
            // Setting inWord here lets an empty pair "" still yield an empty word.
            inWord = true;
        } else if (c.isSpace() && !quoted) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

} // namespace

TDefinedValuesParser::TDefinedValuesParser(const QString& text) : FLines(text.split('\n')) {}

bool TDefinedValuesParser::IsDefineLine(const QString& line)
{
    return DefineExpression().match(line).hasMatch();
}

void TDefinedValuesParser::CollectDefines()
{
    static const QRegularExpression blanksAroundEquals(R"(\s*=\s*)");
    FValues.clear();
    for (const QString& line : FLines) {
        const QRegularExpressionMatch match = DefineExpression().match(line);
        if (!match.hasMatch())
            continue;
        QString words = match.captured(2);
        // Example: "x = 1  y= 2" becomes "x=1  y=2", so that each definition is one word.
        words.replace(blanksAroundEquals, "=");
        for (const QString& word : SplitWords(words)) {
            const qsizetype equals = word.indexOf('=');
            // Skips words that have no "=" and words that start with "=", which would give an
            // empty name.
            if (equals > 0)
                FValues[word.left(equals).toLower()] = word.mid(equals + 1);
        }
    }
}

void TDefinedValuesParser::ApplyDefines()
{
    static const QRegularExpression use(R"(&&(\w+))");
    QStringList kept;
    for (const QString& line : FLines) {
        if (IsDefineLine(line))
            continue;
        QString result;
        qsizetype copied = 0;
        // \w+ takes the whole name, so "&&abc" is not replaced by a definition of "ab".
        for (const QRegularExpressionMatch& match : use.globalMatch(line)) {
            const auto value = FValues.constFind(match.captured(1).toLower());
            // An undefined name stays in the text as written, because copied does not move past
            // it.
            if (value == FValues.constEnd())
                continue;
            result += line.mid(copied, match.capturedStart() - copied) + *value;
            copied = match.capturedEnd();
        }
        kept << result + line.mid(copied);
    }
    FLines = kept;
}

QString TDefinedValuesParser::AskValue(const QString& name)
{
    // Cancel gives no value, which becomes an empty string.
    const auto value = AskInputBox({"Set Value", "Enter value for \"" + name.toStdString() + "\"", ""});
    return QString::fromStdString(value.value_or(std::string()));
}
