#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace torvex {

// What went wrong with a table file, so the window can name the file and the fault.
struct TableError {
    QString fileName;   // the name as the program asked for it, e.g. "DIMUNF.CSV"
    int record = 0;     // 1-based record number, 0 when the fault is not in a record
    QString what;       // plain words: "the file is missing", "a number is expected"...

    QString message() const;
};

// The fault of a read that failed because a double quote opened in `record` is never closed.
TableError unclosedQuoteError(const QString &fileName, int record);

// Reads a table file as a stream of values separated by commas or line ends.
// Blanks before a value are skipped; a value may stand in double quotes, which are
// dropped and may enclose commas. Records are not tied to lines.
class TableReader {
public:
    explicit TableReader(QByteArray content);

    // The next value as text; nullopt at the end of the content.
    std::optional<QString> nextText();
    // The next value as a plain decimal number held in single precision; nullopt at the
    // end, or when the value is not a plain decimal number (see lastValue()).
    std::optional<float> nextNumber();
    // The next value as a whole number in the range of a 16-bit signed count.
    std::optional<qint16> nextCount();

    bool atEnd() const;
    // Text of the value read last, for error messages.
    QString lastValue() const;
    // True when the last nextText/nextNumber/nextCount failed only because the content ended.
    bool endedEarly() const { return m_endedEarly; }
    // True once a double quote was opened that nothing closed: that value ran to the end.
    bool unclosedQuote() const { return m_unclosedQuote; }

private:
    std::optional<QByteArrayView> nextRaw();

    QByteArray m_data;
    qsizetype m_pos = 0;
    QByteArrayView m_lastRaw; // into m_data
    bool m_endedEarly = false;
    bool m_unclosedQuote = false;
};

// The record count that opens every table: a whole number from 1 to 32767. On a fault it
// sets `error` (naming `fileName`) and returns nullopt.
std::optional<qint16> readRecordCount(TableReader &reader, const QString &fileName, std::optional<TableError> &error);

// Parses a plain decimal number: optional sign, digits, optional period and digits
// (a leading zero may be missing), blanks after it allowed. Nothing else.
std::optional<float> parsePlainNumber(QByteArrayView text);

// The path of `name` inside `dir`, matched without regard to letter case (an exact
// match first). Empty when no such file exists.
QString findFileNoCase(const QString &dir, const QString &name);

// Reads a whole table file found in `dir` by `name`; the error names the file.
struct FileContent {
    QByteArray bytes;
    std::optional<TableError> error;
};
FileContent readTableFile(const QString &dir, const QString &name);

} // namespace torvex
