#include "cli/batch.h"

#include "base/csv.h"
#include "base/number_format.h"
#include "base/bolt_load.h"
#include "base/table_reader.h"
#include "base/torque.h"
#include "chart/torque_chart.h"

#include <QRegularExpression>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <deque>
#include <cstring>
#include <string>
#include <vector>

namespace torvex::cli {

namespace {

// ---- the header's names

struct HeaderKey {
    QString key;          // letters and digits, lower case, a unit in brackets left out
    QString unit;         // the unit in brackets, letters and digits, lower case
    bool percent = false; // "%", "percent" or "pct", in the name or its unit
    bool unclosed = false; // a bracket is never closed: the rest is no unit, and no name either
    int letters = 0;
};

HeaderKey headerKey(const QString &header)
{
    HeaderKey out;
    int depth = 0;
    QString unit;
    for (QChar c : header) {
        if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']')) {
            depth = std::max(0, depth - 1);
        } else if (c == QLatin1Char('%')) {
            out.percent = true;
        } else if (c.isLetterOrNumber()) {
            (depth > 0 ? unit : out.key) += c.toLower();
        }
    }
    out.unclosed = depth > 0;
    for (const QString &word : {QStringLiteral("percent"), QStringLiteral("pct")}) {
        if (unit == word)
            out.percent = true;
        if (out.key.contains(word)) {
            out.key.remove(word);
            out.percent = true;
        }
    }
    for (QChar c : out.key)
        out.letters += c.isLetter() ? 1 : 0;
    out.unit = unit;
    return out;
}

bool oneOf(const QString &key, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (key == QLatin1String(n))
            return true;
    return false;
}

// ---- rows as Python's csv module reads them

struct Span {
    qsizetype from = 0, to = 0;
    bool own = false; // in the row's own bytes, else in the reader's buffer
};

// One row: its cells as written (bytes of the file, UTF-8 after decoding) and as read (the
// quotes of a quoted field taken away). A cell that is neither decoded nor unquoted is left
// where it stands in the reader's buffer, which stays as it is until the next row is read
// (the row is worked out before then); the others are kept in the row's own bytes.
struct Row {
    const char *buffer = nullptr;
    std::string raw;
    std::vector<Span> rawCells; // its room kept from row to row
    std::string values;
    std::vector<Span> valueCells;
    int number = 0; // 1 for the first row of the file

    int size() const { return int(rawCells.size()); }
    // Whether every cell stands as written in the reader's buffer, so the row's bytes from the
    // first cell to the last are rawLine().
    bool contiguous() const
    {
        for (const Span &sp : rawCells)
            if (sp.own)
                return false;
        return true;
    }
    QByteArrayView rawLine() const { return QByteArrayView(buffer + rawCells.front().from, rawCells.back().to - rawCells.front().from); }
    QByteArrayView rawCell(int c) const { return view(rawCells[c], raw); }
    QByteArrayView value(int c) const
    {
        if (c < 0 || c >= int(valueCells.size()))
            return QByteArrayView();
        return view(valueCells[c], values);
    }
    bool blank() const
    {
        for (int c = 0; c < int(valueCells.size()); ++c)
            if (!value(c).trimmed().isEmpty())
                return false;
        return true;
    }

private:
    QByteArrayView view(const Span &sp, const std::string &own) const
    {
        return QByteArrayView((sp.own ? own.data() : buffer) + sp.from, sp.to - sp.from);
    }
};

// How many of the first bytes are ASCII, found eight at a time (give or take the last few
// before the first byte that is not).
qsizetype asciiPrefix(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ull)
            break;
    }
    return i;
}

bool isAscii(QByteArrayView bytes)
{
    for (qsizetype i = asciiPrefix(bytes); i < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    return true;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF, no sequence cut
// short (at the end of a cell either).
bool validUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    // Most cells are ASCII: eight bytes are looked at at once up to the first that is not.
    qsizetype i = asciiPrefix(bytes);
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF)
            more = 1;
        else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            low = b == 0xE0 ? 0xA0 : 0x80;
            high = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            low = b == 0xF0 ? 0x90 : 0x80;
            high = b == 0xF4 ? 0x8F : 0xBF;
        } else
            return false;
        if (i + more >= n)
            return false;
        if (p[i + 1] < low || p[i + 1] > high)
            return false;
        for (int k = 2; k <= more; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return false;
        i += more + 1;
    }
    return true;
}

// Windows-1252 leaves these five undefined: no text holds them.
bool undefinedCp1252(unsigned char b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

class RowReader {
public:
    RowReader(const BatchSource &source) : m_source(source) { setDelimiter(','); }

    // The first row's bytes as they stand (up to its first line end), for the delimiter.
    QByteArrayView firstLine()
    {
        while (!m_ended && !QByteArrayView(m_buffer).sliced(m_at).contains('\n') && m_buffer.size() < (1 << 20))
            more();
        QByteArrayView rest = QByteArrayView(m_buffer).sliced(m_at);
        const qsizetype end = rest.indexOf('\n');
        return end < 0 ? rest : rest.first(end);
    }
    void setDelimiter(char d)
    {
        m_delimiter = d;
        m_delimiterWord = kEveryByte * static_cast<unsigned char>(d);
        for (int b = 0; b < 256; ++b) {
            const bool letter = b >= 0x20 || b == '\t';
            m_quotedPlain[b] = (letter || b == '\n' || b == '\r') && b != '"';
            m_plain[b] = letter && b != static_cast<unsigned char>(d) && b != '"';
        }
    }
    void skipByteOrderMark()
    {
        while (!m_ended && m_buffer.size() - m_at < 3)
            more();
        if (QByteArrayView(m_buffer).sliced(m_at).startsWith(kUtf8ByteOrderMark)) {
            m_at += 3;
            m_marked = true;
        }
    }
    bool marked() const { return m_marked; }

    // The next row; false at the end or on a fault.
    bool next(Row &row);
    QString fault;

private:
    bool more()
    {
        if (m_ended)
            return false;
        // The rows already read give their room back.
        if (m_at > 0 && m_at >= m_buffer.size() / 2) {
            m_buffer.remove(0, m_at);
            m_scan -= m_at;
            m_at = 0;
        }
        const QByteArray piece = m_source();
        if (piece.isEmpty()) {
            m_ended = true;
            return false;
        }
        m_buffer += piece;
        return true;
    }
    bool cellOf(Row &row, Span at, bool ascii); // `ascii`: its row is ASCII alone
    static constexpr quint64 kEveryByte = 0x0101010101010101ull;
    // The high bit of each byte of `word` (in memory order from the low end) that may stop a
    // run of letters: below 0x20, a quote, or a byte of `delimiters` (eight copies of one; a
    // quote's inside quotes, where the delimiter is a letter). Bytes past the first such one
    // may be marked without cause (a borrow runs upward), never the bytes before it.
    static quint64 stopBytes(quint64 word, quint64 delimiters)
    {
        constexpr quint64 highs = 0x8080808080808080ull;
        const auto zeroBytes = [](quint64 x) { return (x - kEveryByte) & ~x & highs; };
        return zeroBytes(word ^ (kEveryByte * '"')) | zeroBytes(word ^ delimiters) | ((word - kEveryByte * 0x20) & ~word & highs);
    }

    const BatchSource &m_source;
    QByteArray m_buffer;
    qsizetype m_at = 0;   // where the next row starts
    qsizetype m_scan = 0; // how far the next row has been scanned
    bool m_ended = false;
    bool m_marked = false;
    char m_delimiter = ',';
    quint64 m_delimiterWord = 0; // the delimiter in every byte
    // The bytes that neither end a field nor are refused: outside quotes and inside them.
    bool m_plain[256] = {};
    bool m_quotedPlain[256] = {};
    int m_rowNumber = 0;
    std::vector<Span> m_cellSpans; // the row's cells in the buffer, its room kept
};

enum class Scan { FieldStart, Unquoted, Quoted, QuoteInQuoted };

bool RowReader::cellOf(Row &row, Span at, bool ascii)
{
    QByteArrayView raw = QByteArrayView(m_buffer).sliced(at.from, at.to - at.from);
    // A cell of bytes that are not UTF-8 is Windows-1252, kept as its letters in UTF-8.
    const auto put = [](std::string &to, QByteArrayView bytes) { to.append(bytes.data(), size_t(bytes.size())); };
    QByteArray decoded;
    if (!ascii && !validUtf8(raw)) {
        for (char c : raw)
            if (undefinedCp1252(static_cast<unsigned char>(c))) {
                fault = QStringLiteral("row %1 holds bytes that are neither UTF-8 nor Windows-1252 text (0x%2)")
                            .arg(row.number)
                            .arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0'));
                return false;
            }
        decoded = decodeTableText(raw).toUtf8();
        raw = decoded;
        at = {qsizetype(row.raw.size()), qsizetype(row.raw.size()) + raw.size(), true};
        put(row.raw, raw);
    }
    row.rawCells.push_back(at);
    // The value: a quoted field loses its quotes and its doubled quotes become one; after
    // the closing quote, and in a field that does not begin with one, a quote is a letter.
    if (!raw.startsWith('"')) {
        if (at.own) {
            row.valueCells.push_back({qsizetype(row.values.size()), qsizetype(row.values.size()) + raw.size(), true});
            put(row.values, raw);
        } else {
            row.valueCells.push_back(at); // as written
        }
        return true;
    }
    const qsizetype valueFrom = qsizetype(row.values.size());
    // Runs between quotes are appended whole.
    qsizetype i = 1;
    while (i < raw.size()) {
        const qsizetype quote = raw.indexOf('"', i);
        if (quote < 0) {
            put(row.values, raw.sliced(i));
            break;
        }
        put(row.values, raw.sliced(i, quote - i));
        if (quote + 1 < raw.size() && raw[quote + 1] == '"') {
            row.values += '"';
            i = quote + 2;
            continue;
        }
        // The closing quote: the rest of the field is letters, quotes included.
        put(row.values, raw.sliced(quote + 1));
        break;
    }
    row.valueCells.push_back({valueFrom, qsizetype(row.values.size()), true});
    return true;
}

bool RowReader::next(Row &row)
{
    // Emptied, their room kept for the next row.
    row.raw.clear();
    row.rawCells.clear();
    row.values.clear();
    row.valueCells.clear();
    if (!fault.isEmpty())
        return false;
    row.number = ++m_rowNumber;
    // Find the row's end, reading on as needed; the scan resumes where it stopped, so a long
    // row is looked at once.
    Scan s = Scan::FieldStart;
    int cells = 1;
    qsizetype end = -1, next = -1;
    qsizetype cellStart = m_at;
    std::vector<Span> &cellSpans = m_cellSpans;
    cellSpans.clear();
    m_scan = m_at;
    while (end < 0) {
        if (m_scan >= m_buffer.size()) {
            const qsizetype at = m_at;
            const bool read = more();
            // The buffer may have moved its rows down, whether or not more came.
            cellStart -= at - m_at;
            for (Span &sp : cellSpans) {
                sp.from -= at - m_at;
                sp.to -= at - m_at;
            }
            if (!read) {
                if (m_scan == m_at) {
                    --m_rowNumber;
                    return false; // nothing left
                }
                if (s == Scan::Quoted) {
                    fault = QStringLiteral("a double quote opened in row %1 is never closed").arg(row.number);
                    return false;
                }
                end = next = m_buffer.size();
                break;
            }
            continue;
        }
        // Letters that change nothing are passed over in a tight loop: most of a row.
        const char *data = m_buffer.constData();
        const qsizetype size = m_buffer.size();
        // (In a local: a member would be stored back at every byte, as any char may alias it.)
        // Eight bytes at a time, as memchr looks: a word without a control byte, a quote or
        // (outside quotes) the delimiter is passed whole; else the first such byte decides
        // (a tab, or a line end inside quotes, is a letter after all).
        if (s == Scan::Unquoted || s == Scan::Quoted) {
            const bool quoted = s == Scan::Quoted;
            const bool *plain = quoted ? m_quotedPlain : m_plain;
            const quint64 delimiters = quoted ? kEveryByte * '"' : m_delimiterWord;
            qsizetype at = m_scan;
            while (at < size) {
                if (at + 8 <= size) {
                    quint64 word;
                    std::memcpy(&word, data + at, 8);
                    const quint64 stops = stopBytes(word, delimiters);
                    if (!stops) {
                        at += 8;
                        continue;
                    }
                    at += qsizetype(qCountTrailingZeroBits(stops) / 8);
                }
                if (!plain[static_cast<unsigned char>(data[at])])
                    break;
                ++at;
            }
            m_scan = at;
        }
        if (m_scan >= size)
            continue;
        const char c = data[m_scan];
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            fault = c == '\0' ? QStringLiteral("row %1 holds a NUL byte, which no text file holds").arg(row.number)
                              : QStringLiteral("row %1 holds the control character 0x%2, which no text file holds")
                                    .arg(row.number)
                                    .arg(b, 2, 16, QLatin1Char('0'));
            return false;
        }
        if (s == Scan::Quoted) {
            if (c == '"')
                s = Scan::QuoteInQuoted;
            ++m_scan;
            continue;
        }
        if (c == m_delimiter) {
            cellSpans.push_back({cellStart, m_scan});
            cellStart = m_scan + 1;
            if (++cells > kMaxBatchColumns) {
                fault = QStringLiteral("row %1 has more than %2 columns").arg(row.number).arg(kMaxBatchColumns);
                return false;
            }
            s = Scan::FieldStart;
        } else if (c == '\n') {
            end = m_scan;
            next = m_scan + 1;
        } else if (c == '\r') {
            // CR LF or a lone CR: wait for the byte after a CR at the buffer's end.
            if (m_scan + 1 >= m_buffer.size() && !m_ended) {
                const qsizetype at = m_at;
                more();
                cellStart -= at - m_at;
                for (Span &sp : cellSpans) {
                    sp.from -= at - m_at;
                    sp.to -= at - m_at;
                }
                continue;
            }
            end = m_scan;
            next = m_scan + 1 < m_buffer.size() && m_buffer.constData()[m_scan + 1] == '\n' ? m_scan + 2 : m_scan + 1;
        } else if (s == Scan::FieldStart) {
            s = c == '"' ? Scan::Quoted : Scan::Unquoted;
        } else if (s == Scan::QuoteInQuoted) {
            s = c == '"' ? Scan::Quoted : Scan::Unquoted;
        }
        if (end < 0)
            ++m_scan;
    }
    cellSpans.push_back({cellStart, end});
    row.buffer = m_buffer.constData(); // as it stands until the next row is read
    // A row of ASCII alone (most rows) is UTF-8 in every cell: no cell need be looked at again.
    const bool ascii = isAscii(QByteArrayView(m_buffer).sliced(m_at, end - m_at));
    for (const Span &sp : cellSpans)
        if (!cellOf(row, sp, ascii))
            return false;
    m_at = next;
    m_scan = next;
    return true;
}

// ---- the columns

enum Column { ThreadColumn, MaterialColumn, NutFactorColumn, YieldColumn, kColumnCount };
const char *const kColumnNames[kColumnCount] = {"thread", "material", "nut factor", "yield share"};

Column columnOf(BatchColumn c)
{
    switch (c) {
    case BatchColumn::Thread:
        return ThreadColumn;
    case BatchColumn::Material:
        return MaterialColumn;
    case BatchColumn::NutFactor:
        return NutFactorColumn;
    default:
        return YieldColumn;
    }
}

bool isReadColumn(BatchColumn c) { return c != BatchColumn::Written && c != BatchColumn::Own && c != BatchColumn::LooksLikeOne; }

QString decoded(QByteArrayView utf8) { return QString::fromUtf8(utf8); }

// The first row's delimiter: the one that splits it into a header, else a comma.
char detectDelimiter(QByteArrayView line)
{
    for (char d : {',', ';', '\t'}) {
        const QList<QByteArrayView> cells = [&] {
            QList<QByteArrayView> out;
            qsizetype from = 0;
            for (qsizetype i = 0; i <= line.size(); ++i)
                if (i == line.size() || line[i] == d) {
                    out << line.sliced(from, i - from);
                    from = i + 1;
                }
            return out;
        }();
        for (QByteArrayView cell : cells) {
            QByteArrayView t = cell.trimmed();
            if (t.startsWith('"') && t.endsWith('"') && t.size() >= 2)
                t = t.sliced(1, t.size() - 2);
            const BatchColumn c = batchColumnOf(decodeTableText(t));
            if (c == BatchColumn::Thread || c == BatchColumn::Material)
                return d;
        }
    }
    return ',';
}

class Output {
public:
    Output(const BatchSink &sink) : m_sink(sink) { bytes.reserve(kBlock + 4096); }
    static constexpr qsizetype kBlock = 1 << 16;
    QByteArray bytes;
    bool flush(bool last)
    {
        if (m_stopped || (!last && bytes.size() < kBlock))
            return !m_stopped;
        if (!bytes.isEmpty() && !m_sink(bytes))
            m_stopped = true;
        bytes.resize(0); // its room kept for the next block
        return !m_stopped;
    }
    bool stopped() const { return m_stopped; }

private:
    const BatchSink &m_sink;
    bool m_stopped = false;
};

// A number cell of the file: in a file not delimited by commas a decimal comma is a point.
QString numberText(QByteArrayView value, char delimiter)
{
    QString text = decoded(value);
    if (delimiter != ',' && !text.contains(QLatin1Char('.')) && text.count(QLatin1Char(',')) == 1)
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

// A text as one CSV field of a file with this delimiter: the texts a batch repeats are
// written so once.
QByteArray csvFieldOf(QByteArrayView text, char delimiter)
{
    std::string field;
    appendCsvField(field, text, delimiter);
    return QByteArray(field.data(), qsizetype(field.size()));
}

// What a thread and material give whatever the nut factor and share.
struct Pair {
    QString error;
    double basicMajorDia = 0, tensileStressArea = 0, yieldStrength = 0; // as Joint Details works from them
    float threadDia = 0, threadArea = 0;                              // as the main window's torque does
    Strength materialYield;                                           // likewise, as stored
    // The main window's torque's inputs that do not change with the row, worked once as it
    // works them: an inch grade's ksi as a float; a metric thread's MPa and its table's d and
    // As as the decimals they were written as.
    float materialYieldKsi = 0;
    double yieldMpa = 0, threadDiaDecimal = 0, threadAreaDecimal = 0;
    bool shownBelongs = false;
    bool metric = false; // a metric thread: its main window's torque in N·m
    QString sizeRange;
    QByteArray errorBytes, sizeRangeBytes; // the texts in UTF-8
    QByteArray errorField, sizeRangeField; // and as CSV fields (one thread's PairCache writes them)
};

// The caches' map: byte strings (one or two, a pair's thread and material) to values, looked
// up as they stand in the row, by a cheap hash of their bytes. At most `max` entries are kept
// (then it is emptied). The slots are small and the entries made as they come (a deque: no
// insert moves the others), so a short batch touches little memory.
template<typename V>
class BytesMap {
public:
    explicit BytesMap(int max) : m_max(max)
    {
        size_t n = 1;
        while (n < size_t(2 * max))
            n *= 2;
        m_slots.assign(n, Slot());
    }
    V *find(QByteArrayView a, QByteArrayView b = {})
    {
        const size_t h = hash(a, b);
        for (size_t i = h & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot &s = m_slots[i];
            if (!s.entry)
                return nullptr;
            Entry &e = *s.entry;
            if (s.hash == h && same(e.a, a) && same(e.b, b))
                return &e.value;
        }
    }
    V &insert(QByteArrayView a, QByteArrayView b, V value)
    {
        if (int(m_entries.size()) >= m_max) {
            m_slots.assign(m_slots.size(), Slot());
            m_entries.clear();
        }
        const size_t h = hash(a, b);
        size_t i = h & (m_slots.size() - 1);
        while (m_slots[i].entry)
            i = (i + 1) & (m_slots.size() - 1);
        m_entries.push_back({std::string(a.data(), size_t(a.size())), std::string(b.data(), size_t(b.size())), std::move(value)});
        m_slots[i] = {h, &m_entries.back()};
        return m_entries.back().value;
    }

private:
    struct Entry {
        std::string a, b;
        V value;
    };
    // The entry itself, not its index: a deque's push_back moves no entry, and finding an
    // index in its blocks is more arithmetic at every look-up.
    struct Slot {
        size_t hash = 0;
        Entry *entry = nullptr;
    };
    static bool same(const std::string &kept, QByteArrayView bytes)
    {
        return qsizetype(kept.size()) == bytes.size() && (bytes.isEmpty() || std::memcmp(kept.data(), bytes.data(), kept.size()) == 0);
    }
    // Both, eight bytes at a time (a row's names are tens of bytes, looked up for every row),
    // each word and the last few bytes with their count mixed in by a multiplication and a
    // shift down of the high half; the first's length between them.
    static size_t hash(QByteArrayView a, QByteArrayView b)
    {
        quint64 h = 14695981039346656037ull;
        const auto step = [&h](quint64 word) {
            h = (h ^ word) * 0x9E3779B97F4A7C15ull;
            h ^= h >> 32;
        };
        const auto mix = [&step](QByteArrayView bytes) {
            const char *p = bytes.data();
            qsizetype n = bytes.size();
            for (; n >= 8; p += 8, n -= 8) {
                quint64 word;
                std::memcpy(&word, p, 8);
                step(word);
            }
            quint64 rest = 0; // byte by byte: a copy of a length not known here is a call
            for (qsizetype i = 0; i < n; ++i)
                rest |= quint64(static_cast<unsigned char>(p[i])) << (8 * i);
            step(rest ^ (quint64(n) << 56));
        };
        mix(a);
        step(quint64(a.size()));
        mix(b);
        return size_t(h ^ (h >> 29));
    }
    int m_max;
    std::vector<Slot> m_slots;
    std::deque<Entry> m_entries;
};

Pair workedOut(const BoltTables &tables, const ThreadArgument &thread, QByteArrayView material,
               const MaterialPropertiesRead &properties)
{
    const BoltInputs b =
        boltInputs(tables, thread, QString::fromUtf8(material), properties, kDefaultNutFactor, kDefaultYieldShare);
    Pair p;
    p.error = b.error;
    // Joint Details' inputs are all a pair needs: its sentence only for the fault below.
    const JointInputs &in = b.inputs;
    // A size no record of the material's grade covers has no values to work from.
    if (p.error.isEmpty() && in.applying.fit == RecordFit::OutsideStandard)
        p.error = jointSizeRange(in) + QLatin1Char('.');
    p.basicMajorDia = in.basicMajorDia;
    p.tensileStressArea = in.tensileStressArea;
    p.yieldStrength = in.yieldStrength;
    p.threadDia = b.basicMajorDia;
    p.threadArea = b.tensileStressArea;
    p.materialYield = b.materialYield;
    p.materialYieldKsi = float(b.materialYield.ksi());
    p.yieldMpa = b.materialYield.mpa();
    p.threadDiaDecimal = decimalValue(b.basicMajorDia);
    p.threadAreaDecimal = decimalValue(b.tensileStressArea);
    p.shownBelongs = shownTorqueHolds(in);
    p.sizeRange = in.propertiesProblem.isEmpty() ? chartSizeRangeText(in.applying) : QStringLiteral("unknown");
    p.metric = in.system == ThreadSystem::Metric;
    p.errorBytes = p.error.toUtf8();
    p.sizeRangeBytes = p.sizeRange.toUtf8();
    return p;
}

// A batch repeats its pairs of thread and material: each is worked out once, through the
// windows' own operations (boltInputs, in workedOut, its thread and its material's property
// records each found once for all its pairs), and kept, so each row works out only its
// clamp load and torques (jointLoad, the numbers of Joint Details) and the main window's
// torque from the pair's values. At most kMaxPairs are kept, so memory stays flat however
// many pairs a file names.
class PairCache {
public:
    PairCache(const BoltTables &tables, char delimiter) : m_tables(tables), m_delimiter(delimiter) {}
    static constexpr int kMaxPairs = 4096;

    // Its texts stand in the cache until the next bolt is asked for.
    struct Bolt {
        QByteArrayView error, errorField;   // UTF-8, and as a CSV field
        std::optional<double> clampLoadLbf, clampLoadN; // the one load in both units
        std::optional<Torque> torque;
        std::optional<TorqueDisplay> shown; // none where it does not belong beside the values
        QByteArrayView sizeRange, sizeRangeField; // the chart's words for the record the values come from
    };
    // The thread and material as read (UTF-8); the nut factor and share as the calculation
    // holds them and as the decimals they were typed as (decimalValue), each worked out once
    // by NumberCache.
    Bolt bolt(QByteArrayView thread, QByteArrayView material, float nutFactor, float yieldShare,
              double nutFactorDecimal, double yieldFractionDecimal);

private:
    const BoltTables &m_tables;
    char m_delimiter;
    BytesMap<Pair> m_pairs{kMaxPairs};
    // A file names far fewer threads and materials than pairs of them.
    static constexpr int kMaxNames = 512;
    BytesMap<ThreadArgument> m_threads{kMaxNames}; // the records point into m_tables
    BytesMap<MaterialPropertiesRead> m_materials{kMaxNames};
};

PairCache::Bolt PairCache::bolt(QByteArrayView thread, QByteArrayView material, float nutFactor, float yieldShare,
                                double nutFactorDecimal, double yieldFractionDecimal)
{
    const Pair *found = m_pairs.find(thread, material);
    if (!found) {
        const ThreadArgument *named = m_threads.find(thread);
        if (!named)
            named = &m_threads.insert(thread, {}, threadNamed(m_tables, QString::fromUtf8(thread)));
        const MaterialPropertiesRead *records = m_materials.find(material);
        if (!records)
            records = &m_materials.insert(material, {}, materialRecordsOf(m_tables, QString::fromUtf8(material)));
        Pair p = workedOut(m_tables, *named, material, *records);
        p.errorField = csvFieldOf(p.errorBytes, m_delimiter);
        p.sizeRangeField = csvFieldOf(p.sizeRangeBytes, m_delimiter);
        found = &m_pairs.insert(thread, material, std::move(p));
    }
    const Pair &p = *found;
    Bolt out;
    out.error = p.errorBytes;
    out.errorField = p.errorField;
    if (!out.error.isEmpty())
        return out;
    // Joint Details' numbers, a metric bolt's from its d and As in inches.
    const JointLoad load =
        jointLoad(p.tensileStressArea, p.yieldStrength, yieldFractionDecimal, nutFactorDecimal, p.basicMajorDia);
    if (load.clampLoadLbf && load.torque) {
        out.clampLoadLbf = load.clampLoadLbf;
        out.clampLoadN = *load.clampLoadLbf * kNewtonsPerPound;
        out.torque = load.torque;
    }
    if (!out.clampLoadLbf || !out.torque) {
        out.error = "The torque cannot be worked out from the tables' values.";
        return out;
    }
    // The main window's torque, its row's decimals (decimalValue of the floats it holds, as
    // NumberCache worked them) beside the pair's: metricMainWindowTorque's arithmetic.
    if (p.shownBelongs)
        out.shown = p.metric ? displayTorqueNewtonMetres(torqueNewtonMetres(
                                   nutFactorDecimal, p.threadDiaDecimal,
                                   clampLoadNewtons(yieldFractionDecimal, p.yieldMpa, p.threadAreaDecimal)))
                             : mainWindowTorque(nutFactor, yieldShare, p.threadDia, p.materialYieldKsi, p.threadArea);
    out.sizeRange = p.sizeRangeBytes;
    out.sizeRangeField = p.sizeRangeField;
    return out;
}

// The rows of a batch repeat their nut factors and shares too: each text is read, and its
// value written, once. At most kMaxTexts are kept.
class NumberCache {
public:
    using Parse = NumberArgument (*)(const QString &, const QString &);
    // `scale` turns the value into what the column shows (100 for a fraction shown in per cent).
    NumberCache(Parse parse, const QString &what, char delimiter, double scale)
        : m_parse(parse), m_what(what), m_delimiter(delimiter), m_scale(scale)
    {
    }
    struct Entry {
        NumberArgument argument;
        double decimal = 0; // decimalValue() of the value
        QByteArray shown;   // the value used, empty on a fault
        QByteArray error;   // the argument's error (UTF-8)
        QByteArray shownField, errorField; // the two as CSV fields
    };
    const Entry &get(QByteArrayView text)
    {
        // Looked up without a copy of the text.
        if (const Entry *found = m_entries.find(text))
            return *found;
        Entry e;
        e.argument = m_parse(numberText(text, m_delimiter), m_what);
        if (e.argument.error.isEmpty()) {
            e.decimal = decimalValue(e.argument.value);
            e.shown = formatNumber(double(e.argument.value) * m_scale).toUtf8();
        }
        e.error = e.argument.error.toUtf8();
        e.shownField = csvFieldOf(e.shown, m_delimiter);
        e.errorField = csvFieldOf(e.error, m_delimiter);
        return m_entries.insert(text, {}, std::move(e));
    }

private:
    static constexpr int kMaxTexts = 4096;
    Parse m_parse;
    QString m_what;
    char m_delimiter;
    double m_scale;
    BytesMap<Entry> m_entries{kMaxTexts};
};

} // namespace

BatchColumn batchColumnOf(const QString &header)
{
    const QString trimmed = header.trimmed();
    static const QStringList written = batchResultHeaders() + batchResultHeaders(true);
    if (written.contains(trimmed))
        return BatchColumn::Written;
    const HeaderKey h = headerKey(trimmed);
    // Text such as a batch's own error cell ("Thread "[b" names no series ...") is no name.
    if (h.unclosed)
        return BatchColumn::Own;
    const QString &k = h.key;
    // A per cent that says it is a fraction ("yield % (fraction)") is read as neither.
    const bool fractionUnit = h.unit.contains(QLatin1String("fraction")) || h.unit.contains(QLatin1String("share"));
    if (h.percent && fractionUnit)
        return BatchColumn::LooksLikeOne;
    if (!h.percent) {
        if (oneOf(k, {"thread", "threads", "threaddesignation", "designation"}))
            return BatchColumn::Thread;
        if (oneOf(k, {"material", "materialname", "boltmaterial"}))
            return BatchColumn::Material;
        if (oneOf(k, {"nutfactor", "nutfactork", "k", "kfactor", "torquecoefficient"}))
            return BatchColumn::NutFactor;
        if (oneOf(k, {"yieldshare", "shareofyield"}))
            return BatchColumn::YieldShare;
        if (oneOf(k, {"yieldfraction", "fractionofyield"}))
            return BatchColumn::YieldFraction;
    } else if (oneOf(k, {"yield", "yieldshare", "ofyield", "shareofyield", "yieldshareof"})) {
        return BatchColumn::YieldPercent;
    }
    // A share, a fraction, a factor or a percentage of something: a column meant to be read,
    // under a name the batch does not know. "yield" alone could be a strength or a share.
    // Any word of the quantities the batch reads, or a K with a number ("K2"), makes one too: a
    // column the batch passed by would leave its row worked at a default without a word.
    static const QRegularExpression kWithNumber(QStringLiteral("^k\\d+$"));
    const auto has = [&k](const char *word) { return k.contains(QLatin1String(word)); };
    if (h.letters >= 1
        && (h.percent || has("yield") || has("share") || has("frac") || has("factor") || has("proof") || has("ratio")
            || has("coef") || has("nut") || kWithNumber.match(k).hasMatch()))
        return BatchColumn::LooksLikeOne;
    return BatchColumn::Own;
}

QStringList batchResultHeaders(bool metric)
{
    const QStringList chart = chartHeaders();
    if (metric)
        return {QStringLiteral("Nut Factor Used"),    QStringLiteral("Yield Share Used (%)"),
                QStringLiteral("Clamp Load (N)"),     chart[int(ChartColumn::TorqueNm)],
                chart[int(ChartColumn::Recommended)], recommendedUnitHeader(),
                chart[int(ChartColumn::SizeRange)],   QStringLiteral("Error")};
    return {QStringLiteral("Nut Factor Used"),        QStringLiteral("Yield Share Used (%)"),
            chart[int(ChartColumn::ClampLoad)],       chart[int(ChartColumn::TorqueFtLb)],
            chart[int(ChartColumn::TorqueInLb)],      chart[int(ChartColumn::TorqueNm)],
            chart[int(ChartColumn::Recommended)],     recommendedUnitHeader(),
            chart[int(ChartColumn::SizeRange)],       QStringLiteral("Error")};
}

namespace {

// How the rows of one file are written: its delimiter, its columns, and the added headers.
struct Layout {
    char delimiter = ',';
    int at[kColumnCount] = {0, 1, 2, 3};
    // The yield column's numbers: per cent under the old name "yield share" and in a file
    // without a header, as they always were; per cent or a fraction as a new name says.
    BatchColumn yieldKind = BatchColumn::YieldShare;
    bool named = false;  // the file has a header
    int width = kColumnCount;
};

// Appends the cells the batch writes itself: a delimiter before each, the row's end after.
// A cell the batch writes: its text, and the text as a CSV field where it is kept so.
struct OutCell {
    QByteArrayView text, field;
};

char *put(char *to, QByteArrayView bytes)
{
    std::memcpy(to, bytes.data(), size_t(bytes.size()));
    return to + bytes.size();
}

// The most bytes appendCells writes for these cells.
qsizetype cellsBound(const OutCell *cells, qsizetype count)
{
    qsizetype n = 2;
    for (qsizetype c = 0; c < count; ++c)
        n += 1 + (cells[c].field.isEmpty() ? csvFieldBound(cells[c].text.size()) : cells[c].field.size());
    return n;
}

char *appendCells(char *out, const OutCell *cells, qsizetype count, char delimiter)
{
    for (qsizetype c = 0; c < count; ++c) {
        *out++ = delimiter;
        if (!cells[c].field.isEmpty())
            out = put(out, cells[c].field);
        else if (!cells[c].text.isEmpty()) // an empty cell is nothing between two delimiters
            out = appendCsvField(out, cells[c].text, delimiter);
    }
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

// The most bytes appendRaw writes for this row.
qsizetype rawBound(const Row &row, int width)
{
    qsizetype n = std::max(0, width - row.size());
    for (int c = 0; c < row.size(); ++c)
        n += row.rawCell(c).size() + 3; // a delimiter, an apostrophe and a quote
    return n;
}

// Appends the row's own cells as read, padded to `width`.
char *appendRaw(char *out, const Row &row, int width, char delimiter)
{
    // Most rows go out as they came: cells that all stand in the reader's buffer, one after
    // the other with a delimiter between, are its bytes from the first to the last.
    if (row.contiguous() && row.size() > 0) {
        bool asRead = true;
        for (int c = 0; c < row.size() && asRead; ++c)
            asRead = !isFormulaLike(row.value(c));
        if (asRead) {
            out = put(out, row.rawLine());
            for (int c = row.size(); c < width; ++c)
                *out++ = delimiter;
            return out;
        }
    }
    for (int c = 0; c < row.size(); ++c) {
        if (c > 0)
            *out++ = delimiter;
        // Written as read; a formula-like value stands behind an apostrophe, inside its
        // quotes where it has them.
        const QByteArrayView raw = row.rawCell(c);
        if (isFormulaLike(row.value(c))) {
            const bool quoted = raw.startsWith('"');
            out = put(out, quoted ? QByteArrayView("\"'") : QByteArrayView("'"));
            out = put(out, quoted ? raw.sliced(1) : raw);
        } else {
            out = put(out, raw);
        }
    }
    for (int c = row.size(); c < width; ++c)
        *out++ = delimiter;
    return out;
}

// Room for `bound` bytes at the end of `out`, filled by `write`, then cut to what it wrote.
template<typename Write>
void appendWithin(QByteArray &out, qsizetype bound, Write write)
{
    const qsizetype from = out.size();
    out.resize(from + bound);
    char *const start = out.data() + from;
    out.resize(from + (write(start) - start));
}

NumberArgument yieldPercentColumn(const QString &text, const QString &what) { return yieldPercentArgument(text, what); }
NumberArgument yieldShareColumn(const QString &text, const QString &what) { return yieldPercentArgument(text, what, true); }

NumberCache::Parse yieldParse(BatchColumn kind)
{
    return kind == BatchColumn::YieldPercent ? yieldPercentColumn
           : kind == BatchColumn::YieldFraction ? yieldFractionArgument
                                                : yieldShareColumn;
}

QString yieldCaption(BatchColumn kind)
{
    return kind == BatchColumn::YieldPercent ? QStringLiteral("Yield percent")
           : kind == BatchColumn::YieldFraction ? QStringLiteral("Yield fraction")
                                                : QStringLiteral("Yield share");
}

// Works out rows, with caches of what the rows repeat.
class Worker {
public:
    Worker(const BoltTables &tables, const Layout &layout, const BatchOptions &options)
        : m_layout(layout), m_options(options), m_pairs(tables, layout.delimiter),
          m_nutFactors(nutFactorArgument, QStringLiteral("Nut factor"), layout.delimiter, 1),
          m_shares(yieldParse(layout.yieldKind), yieldCaption(layout.yieldKind), layout.delimiter, 100)
    {
    }
    // Appends the row out to `out` (after the header, the first time); whether it failed.
    bool work(const Row &row, QByteArray &out);
    // Keeps the header row's own cells: the added headers follow once the columns are known.
    void holdHeader(const Row &row);
    // Appends the header held, if any, with the added headers of the columns `firstBolt`'s
    // thread gives, or --units (none: a file without bolts, the inch columns unless --units
    // says metric). Once only.
    void writeHeader(const Row *firstBolt, QByteArray &out);

private:
    const QByteArray m_ftLbs = torqueUnitText(TorqueUnit::FootPounds).toUtf8();
    const QByteArray m_inLbs = torqueUnitText(TorqueUnit::InchPounds).toUtf8();
    const QByteArray m_newtonMetres = torqueUnitText(TorqueUnit::NewtonMetres).toUtf8();
    const Layout &m_layout;
    const BatchOptions &m_options;
    bool m_metric = false;       // the metric columns
    bool m_columnsKnown = false;
    QByteArray m_heldHeader;     // the header row's own cells, until the first bolt is read
    PairCache m_pairs;
    NumberCache m_nutFactors, m_shares;
};

bool Worker::work(const Row &row, QByteArray &out)
{
    if (!m_columnsKnown)
        writeHeader(&row, out);
    const Layout &l = m_layout;
    QByteArray ownError;
    QByteArrayView error, errorField; // UTF-8, and as a CSV field where it is kept so
    const NumberCache::Entry *k = nullptr, *f = nullptr;
    if (row.size() > l.width) {
        error = ownError = QStringLiteral("The row has %1 cells where the %2 has %3: its results would not stand under their headers.")
                    .arg(row.size())
                    .arg(l.named ? QStringLiteral("header") : QStringLiteral("first row"))
                    .arg(l.width)
                    .toUtf8();
    } else {
        k = &m_nutFactors.get(row.value(l.at[NutFactorColumn]));
        f = &m_shares.get(row.value(l.at[YieldColumn]));
        const NumberCache::Entry *wrong = !k->error.isEmpty() ? k : f;
        error = wrong->error;
        errorField = wrong->errorField;
    }
    // The cells added, as the windows write their numbers; they stay empty where the bolt
    // fails, but for the nut factor and share, which stand where they were read.
    enum { NutFactor, Share, ClampLoad, FtLb, InLb, Nm, Recommended, Unit, SizeRange, Error, kCells };
    char numbers[5][kMaxPlainChars];
    OutCell cells[kCells];
    if (k && f) {
        cells[NutFactor] = {k->shown, k->shownField};
        cells[Share] = {f->shown, f->shownField};
    }
    if (error.isEmpty()) {
        const PairCache::Bolt bolt = m_pairs.bolt(row.value(l.at[ThreadColumn]), row.value(l.at[MaterialColumn]),
                                                  k->argument.value, f->argument.value, k->decimal, f->decimal);
        error = bolt.error;
        errorField = bolt.errorField;
        if (error.isEmpty()) {
            // A number of digits and a point is its own CSV field under any delimiter the batch takes.
            const auto number = [&](int at, double v) {
                cells[at].text = QByteArrayView(numbers[at - ClampLoad], writePlainResult(numbers[at - ClampLoad], v, m_options.digits));
                if (cells[at].text.front() >= '0' && cells[at].text.front() <= '9')
                    cells[at].field = cells[at].text;
            };
            number(ClampLoad, m_metric ? *bolt.clampLoadN : *bolt.clampLoadLbf);
            number(FtLb, bolt.torque->ftLb);
            number(InLb, bolt.torque->inLb);
            number(Nm, bolt.torque->nm);
            // The number and its unit apart, as the chart's exports give them.
            if (bolt.shown) {
                cells[Recommended].text = QByteArrayView(numbers[4], writeNumber(numbers[4], bolt.shown->wholeNumber));
                cells[Unit].text = bolt.shown->unit == TorqueUnit::FootPounds ? m_ftLbs
                                   : bolt.shown->unit == TorqueUnit::InchPounds ? m_inLbs
                                                                                : m_newtonMetres;
            }
            cells[SizeRange] = {bolt.sizeRange, bolt.sizeRangeField};
        }
    }
    cells[Error] = {error, errorField};
    if (m_options.json) {
        QJsonArray rowCells;
        for (int c = 0; c < row.size(); ++c)
            rowCells << decoded(row.value(c));
        const auto num = [](QByteArrayView t) { return t.isEmpty() ? QJsonValue() : QJsonValue(decoded(t).toDouble()); };
        const auto text = [](QByteArrayView t) { return t.isEmpty() ? QJsonValue() : QJsonValue(decoded(t)); };
        QJsonObject o{{QStringLiteral("row"), row.number},
                      {QStringLiteral("cells"), rowCells},
                      {QStringLiteral("nutFactor"), num(cells[NutFactor].text)},
                      {QStringLiteral("yieldSharePercent"), num(cells[Share].text)},
                      // Each key names its unit; --units metric gives the load in N and the torque in N·m.
                      {QStringLiteral("clampLoad"), QJsonObject{{m_metric ? QStringLiteral("N") : QStringLiteral("lbf"),
                                                                 num(cells[ClampLoad].text)}}},
                      {QStringLiteral("torque"), m_metric ? QJsonObject{{QStringLiteral("nm"), num(cells[Nm].text)}}
                                                                  : QJsonObject{{QStringLiteral("ftLb"), num(cells[FtLb].text)},
                                                                                {QStringLiteral("inLb"), num(cells[InLb].text)},
                                                                                {QStringLiteral("nm"), num(cells[Nm].text)}}},
                      {QStringLiteral("recommendedTorque"),
                       cells[Recommended].text.isEmpty() ? QJsonValue()
                                                    : QJsonValue(QJsonObject{{QStringLiteral("value"), num(cells[Recommended].text)},
                                                                             {QStringLiteral("unit"), decoded(cells[Unit].text)}})},
                      {QStringLiteral("sizeRange"), text(cells[SizeRange].text)},
                      {QStringLiteral("error"), text(cells[Error].text)}};
        out += QJsonDocument(o).toJson(QJsonDocument::Compact);
        out += '\n';
    } else {
        qsizetype count = kCells;
        if (m_metric) { // the metric columns have no ft-lb and in-lb
            std::move(cells + Nm, cells + kCells, cells + FtLb);
            count -= 2;
        }
        appendWithin(out, rawBound(row, l.width) + cellsBound(cells, count), [&](char *to) {
            return appendCells(appendRaw(to, row, l.width, l.delimiter), cells, count, l.delimiter);
        });
    }
    return !error.isEmpty();
}

void Worker::holdHeader(const Row &row)
{
    appendWithin(m_heldHeader, rawBound(row, m_layout.width),
                 [&](char *to) { return appendRaw(to, row, m_layout.width, m_layout.delimiter); });
}

void Worker::writeHeader(const Row *firstBolt, QByteArray &out)
{
    if (m_columnsKnown)
        return;
    m_columnsKnown = true;
    // The default follows the thread: a file that starts with a metric bolt is in its units.
    m_metric = m_options.units ? *m_options.units == ThreadSystem::Metric
                               : firstBolt && isMetricDesignation(decoded(firstBolt->value(m_layout.at[ThreadColumn])));
    if (m_heldHeader.isEmpty())
        return;
    QList<QByteArray> names;
    QList<OutCell> views;
    for (const QString &h : batchResultHeaders(m_metric))
        names << h.toUtf8();
    for (const QByteArray &n : names)
        views << OutCell{n, {}};
    out += m_heldHeader;
    appendWithin(out, cellsBound(views.constData(), views.size()),
                 [&](char *to) { return appendCells(to, views.constData(), views.size(), m_layout.delimiter); });
    m_heldHeader = QByteArray();
}

} // namespace

BatchResult streamBatch(const BoltTables &tables, const BatchSource &source, const BatchSink &sink,
                        const QString &inputName, const BatchOptions &options)
{
    BatchResult result;
    Output out(sink);
    RowReader reader(source);
    reader.skipByteOrderMark();
    Layout l;
    l.delimiter = options.delimiter ? options.delimiter : detectDelimiter(reader.firstLine());
    reader.setDelimiter(l.delimiter);
    result.delimiter = l.delimiter;
    // A refused file writes no more: the rows held back since the last block are dropped.
    const auto fail = [&](const QString &why) {
        result.error = QStringLiteral("%1: %2.").arg(inputName, why);
        result.stopped = out.stopped();
        return result;
    };
    Row row;
    // The first row that is not blank says whether the file has a header.
    bool have = reader.next(row);
    while (have && row.blank())
        have = reader.next(row);
    if (!reader.fault.isEmpty())
        return fail(reader.fault);
    // A file saved as UTF-8 with its mark (as spreadsheets save it) comes back with it, but
    // only ahead of a row: a file of blank lines gives no output at all, not a lone mark.
    if (have && reader.marked() && !options.json)
        out.bytes += kUtf8ByteOrderMark;
    bool firstIsBolt = have;
    bool header = false; // the first row is the header, written with the added headers
    if (have) {
        QVector<BatchColumn> kinds;
        for (int c = 0; c < row.size(); ++c) {
            kinds << batchColumnOf(decoded(row.value(c)));
            // A row that names a known column (or one the batch writes) is a header; a name
            // that only looks like one makes none, but is refused in one.
            l.named = l.named || (kinds.back() != BatchColumn::Own && kinds.back() != BatchColumn::LooksLikeOne);
        }
        if (l.named) {
            std::fill(std::begin(l.at), std::end(l.at), -1);
            for (int c = 0; c < row.size(); ++c) {
                if (kinds[c] == BatchColumn::LooksLikeOne)
                    return fail(QStringLiteral("the header's column %1 is none the batch reads (thread, material, nut factor "
                                               "or K, yield percent or yield % in per cent, yield fraction)")
                                    .arg(quotedValue(decoded(row.value(c)))));
                if (!isReadColumn(kinds[c]))
                    continue;
                const Column k = columnOf(kinds[c]);
                if (l.at[k] >= 0)
                    return fail(QStringLiteral("the header names the %1 column twice").arg(QLatin1String(kColumnNames[k])));
                l.at[k] = c;
                if (k == YieldColumn)
                    l.yieldKind = kinds[c];
            }
            if (l.at[ThreadColumn] < 0)
                return fail(QStringLiteral("the header names no thread column"));
            if (l.at[MaterialColumn] < 0)
                return fail(QStringLiteral("the header names no material column"));
            l.width = row.size();
            header = !options.json;
            firstIsBolt = false;
        } else {
            l.width = std::max(l.width, row.size());
        }
    }

    Worker worker(tables, l, options);
    if (header)
        worker.holdHeader(row);
    if (firstIsBolt) {
        ++result.bolts;
        result.failed += worker.work(row, out.bytes) ? 1 : 0;
    }
    // The rows as they come, each written as soon as it is worked out.
    while (!out.stopped() && reader.next(row)) {
        if (row.blank())
            continue;
        ++result.bolts;
        result.failed += worker.work(row, out.bytes) ? 1 : 0;
        out.flush(false);
    }
    if (!reader.fault.isEmpty())
        return fail(reader.fault);
    worker.writeHeader(nullptr, out.bytes); // a header without bolts below it
    out.flush(true);
    result.stopped = out.stopped();
    return result;
}

BatchResult runBatch(const BoltTables &tables, const QByteArray &input, const QString &inputName,
                     const BatchOptions &options)
{
    bool given = false;
    const BatchSource source = [&]() {
        if (given)
            return QByteArray();
        given = true;
        return input;
    };
    QByteArray csv;
    const BatchSink sink = [&csv](QByteArrayView bytes) {
        csv += bytes;
        return true;
    };
    BatchResult result = streamBatch(tables, source, sink, inputName, options);
    result.csv = result.error.isEmpty() ? csv : QByteArray();
    return result;
}

} // namespace torvex::cli
