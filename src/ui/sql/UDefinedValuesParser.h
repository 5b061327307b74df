#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The substitution variables of a SQL text: lines "DEFINE name=value ..."
// define them, "&&name" uses them. The DEFINE lines are no SQL, so the
// text to run leaves them out.
class TDefinedValuesParser {
public:
    explicit TDefinedValuesParser(const QString& text);

    // Reads the DEFINE lines (the word DEFINE first on its line, any case):
    // " =" and "= " count as "="; words part at blanks, double quotes group
    // and a doubled double quote stands for one; each word name=value is a
    // definition, a later one of a name winning.
    void CollectDefines();
    // Every "&&name" of a defined name (names compare in any case, whole
    // names only) becomes its value; the DEFINE lines go.
    void ApplyDefines();
    // The text, after ApplyDefines the one to run.
    QString Text() const { return FLines.join('\n'); }
    // Defined names, lower-cased, with their values.
    const QMap<QString, QString>& Values() const { return FValues; }

    // Asks the user for the value of a name; empty when cancelled.
    static QString AskValue(const QString& name);

private:
    static bool IsDefineLine(const QString& line);

    QStringList FLines;
    QMap<QString, QString> FValues;
};
