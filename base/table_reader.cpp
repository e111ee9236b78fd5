#include "base/table_reader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace torvex {

namespace {

// Real tables are a few kilobytes; anything this large is not a table.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

QString decodeText(QByteArrayView raw)
{
    // Tables are plain 8-bit text; take UTF-8 where it is valid, else Latin-1.
    bool ascii = true;
    for (char c : raw)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(raw);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(raw);
    if (utf8.hasError())
        return QString::fromLatin1(raw);
    return text;
}

} // namespace

QString TableError::message() const
{
    if (record > 0)
        return QStringLiteral("%1, record %2: %3").arg(fileName).arg(record).arg(what);
    return QStringLiteral("%1: %2").arg(fileName, what);
}

TableError unclosedQuoteError(const QString &fileName, int record)
{
    return TableError{fileName, record, QStringLiteral("a double quote opened here is never closed")};
}

TableReader::TableReader(QByteArray content) : m_data(std::move(content))
{
    if (m_data.startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
}

QString TableReader::lastValue() const
{
    // Enough of the value to recognise it in a message.
    return decodeText(m_lastRaw.first(qMin<qsizetype>(80, m_lastRaw.size())));
}

bool TableReader::atEnd() const
{
    qsizetype p = m_pos;
    while (p < m_data.size() && (isBlank(m_data[p]) || isLineEnd(m_data[p])))
        ++p;
    return p >= m_data.size();
}

// The value is a view into the content, which the reader keeps unchanged: no value is
// copied until it becomes a QString or a number.
std::optional<QByteArrayView> TableReader::nextRaw()
{
    m_endedEarly = false;
    const qsizetype n = m_data.size();
    // Blanks and empty lines before a value are skipped.
    while (m_pos < n && (isBlank(m_data[m_pos]) || isLineEnd(m_data[m_pos])))
        ++m_pos;
    if (m_pos >= n) {
        m_endedEarly = true;
        m_lastRaw = QByteArrayView();
        return std::nullopt;
    }

    QByteArrayView value;
    if (m_data[m_pos] == '"') {
        const qsizetype close = m_data.indexOf('"', m_pos + 1);
        const qsizetype end = close < 0 ? n : close;
        value = QByteArrayView(m_data).sliced(m_pos + 1, end - m_pos - 1);
        m_unclosedQuote = close < 0;
        m_pos = close < 0 ? n : close + 1;
        // Anything between the closing quote and the separator is not part of the value.
        while (m_pos < n && m_data[m_pos] != ',' && !isLineEnd(m_data[m_pos]))
            ++m_pos;
    } else {
        const qsizetype start = m_pos;
        while (m_pos < n && m_data[m_pos] != ',' && !isLineEnd(m_data[m_pos]))
            ++m_pos;
        qsizetype end = m_pos;
        while (end > start && isBlank(m_data[end - 1]))
            --end;
        value = QByteArrayView(m_data).sliced(start, end - start);
    }
    // One separator ends the value: a comma or a line end (CRLF counts as one).
    if (m_pos < n) {
        if (m_data[m_pos] == ',') {
            ++m_pos;
        } else if (m_data[m_pos] == '\r') {
            ++m_pos;
            if (m_pos < n && m_data[m_pos] == '\n')
                ++m_pos;
        } else {
            ++m_pos;
        }
    }
    m_lastRaw = value;
    return value;
}

std::optional<QString> TableReader::nextText()
{
    auto raw = nextRaw();
    if (!raw)
        return std::nullopt;
    return decodeText(*raw);
}

std::optional<float> TableReader::nextNumber()
{
    auto raw = nextRaw();
    if (!raw)
        return std::nullopt;
    return parsePlainNumber(*raw);
}

std::optional<qint16> TableReader::nextCount()
{
    auto raw = nextRaw();
    if (!raw)
        return std::nullopt;
    const QByteArrayView t = raw->trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    if (i == t.size())
        return std::nullopt;
    for (qsizetype j = i; j < t.size(); ++j)
        if (t[j] < '0' || t[j] > '9')
            return std::nullopt;
    // Long digit strings cannot fit a 16-bit count; avoid overflowing the conversion.
    if (t.size() - i > 6)
        return std::nullopt;
    long v = 0;
    for (qsizetype j = i; j < t.size(); ++j)
        v = v * 10 + (t[j] - '0');
    if (t[0] == '-')
        v = -v;
    if (v < -32768 || v > 32767)
        return std::nullopt;
    return static_cast<qint16>(v);
}

std::optional<qint16> readRecordCount(TableReader &reader, const QString &fileName, std::optional<TableError> &error)
{
    const auto count = reader.nextCount();
    if (!count) {
        error = TableError{fileName, 0,
                           reader.endedEarly() ? QStringLiteral("the file is empty")
                                               : QStringLiteral("the record count \"%1\" is not a whole number from 1 to 32767").arg(reader.lastValue())};
        return std::nullopt;
    }
    if (*count < 1) {
        error = TableError{fileName, 0, QStringLiteral("the record count %1 is below 1").arg(*count)};
        return std::nullopt;
    }
    return count;
}

std::optional<float> parsePlainNumber(QByteArrayView text)
{
    const QByteArrayView t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    qsizetype digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0 || i != t.size())
        return std::nullopt;
    // The text is a plain decimal now; from_chars takes no '+' but rounds it straight to
    // the nearest float, many times faster than strtod.
    const char *first = t.data() + (t[0] == '+' ? 1 : 0);
    float f = 0;
    const auto [end, ec] = std::from_chars(first, t.data() + t.size(), f, std::chars_format::fixed);
    if (ec == std::errc() && end == t.data() + t.size())
        return f;
    // Outside the range of a float, or a form from_chars declines: as strtod reads it, so a
    // tiny value becomes 0 and a huge one is refused below.
    const double d = std::strtod(t.toByteArray().constData(), nullptr);
    f = static_cast<float>(d);
    if (!std::isfinite(f))
        return std::nullopt;
    return f;
}

QString findFileNoCase(const QString &dir, const QString &name)
{
    const QDir d(dir);
    if (QFileInfo::exists(d.filePath(name)))
        return d.filePath(name);
    // Unsorted: the first name that matches regardless of case is as good as any.
    QDirIterator it(dir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        if (it.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return d.filePath(it.fileName());
    }
    return QString();
}

FileContent readTableFile(const QString &dir, const QString &name)
{
    FileContent out;
    const QString path = findFileNoCase(dir, name);
    if (path.isEmpty()) {
        out.error = TableError{name, 0, QStringLiteral("the file is missing from %1").arg(QDir::toNativeSeparators(dir))};
        return out;
    }
    const QFileInfo info(path);
    if (info.isDir()) {
        out.error = TableError{name, 0, QStringLiteral("a folder stands where the file should be")};
        return out;
    }
    if (info.exists() && !info.isFile()) {
        // A pipe would block the open until something writes to it; a device never ends.
        out.error = TableError{name, 0, QStringLiteral("a pipe or device stands where the file should be")};
        return out;
    }
    if (info.size() > kMaxFileBytes) {
        out.error = TableError{name, 0, QStringLiteral("the file is too large to be a table (%1 bytes)").arg(info.size())};
        return out;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.error = TableError{name, 0, QStringLiteral("the file cannot be read (%1)").arg(file.errorString())};
        return out;
    }
    // Sized by the file, not by the cap: a buffer of the cap on every read is costly.
    out.bytes = file.read(info.size() + 1);
    if (file.error() != QFileDevice::NoError) {
        out.error = TableError{name, 0, QStringLiteral("the file cannot be read (%1)").arg(file.errorString())};
        out.bytes.clear();
    }
    return out;
}

} // namespace torvex
