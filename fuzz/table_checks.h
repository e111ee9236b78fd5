#pragma once
// Properties every table read must keep whatever bytes a file holds. The fuzz target runs
// them on generated content; the corpus test runs them on every file in tests/fuzz_corpus,
// so a fault the fuzzer once found stays covered in the ordinary (and sanitized) test run.
// Header only, so the corpus test needs no extra sources in the test build.

#include "analysis/clamped_materials.h"
#include "materials/material_properties.h"
#include "materials/material_table.h"
#include "materials/metric_materials.h"
#include "base/table_reader.h"
#include "threads/thread_table.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstring>

namespace torvex::fuzz {

namespace detail {

inline bool sameRecord(const ThreadRecord &a, const ThreadRecord &b)
{
    return a.designation == b.designation && std::memcmp(a.numbers.data(), b.numbers.data(), sizeof a.numbers) == 0;
}

inline bool allFinite(const ThreadRecord &r)
{
    for (float v : r.numbers)
        if (!std::isfinite(v))
            return false;
    return true;
}

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

// The longest message a bad file may give: the file, the record, the fault and one value
// quoted in its cut form.
constexpr int kMaxMessageChars = 300;

// An error must name the file it is about, say something, and stay a message to read.
inline void checkError(const std::optional<TableError> &e, const QString &fileName, int maxRecord, const char *where,
                       QStringList &problems)
{
    if (!e)
        return;
    if (e->fileName != fileName)
        problems << QStringLiteral("%1: the error names \"%2\", not %3").arg(where, e->fileName, fileName);
    if (e->what.isEmpty() || !e->message().startsWith(fileName))
        problems << QStringLiteral("%1: the error message \"%2\" does not name the file and the fault").arg(where, e->message());
    if (e->message().size() > kMaxMessageChars)
        problems << QStringLiteral("%1: a message of %2 characters").arg(where).arg(e->message().size());
    if (e->record < 0 || e->record > maxRecord)
        problems << QStringLiteral("%1: the error points at record %2 of at most %3").arg(where).arg(e->record).arg(maxRecord);
}

// The count a successful read must have honoured: the first value as a whole number.
inline std::optional<qint16> declaredCount(const QByteArray &content)
{
    TableReader r(content);
    return r.nextCount();
}

} // namespace detail

// Reads the content value by value as texts, then as a mix of texts, numbers and counts (the
// tables read each whole anyway). Every call must consume something or report the end, so a
// pass ends within one call per byte.
inline void checkReader(const QByteArray &content, QStringList &problems)
{
    for (int mode = 0; mode < 2; ++mode) {
        TableReader r(content);
        qsizetype calls = 0;
        for (;;) {
            const bool wasAtEnd = r.atEnd();
            const int op = mode == 0 ? 0 : int((calls * 7 + content.size()) % 3);
            bool got = false;
            switch (op) {
            case 0:
                got = r.nextText().has_value();
                break;
            case 1:
                if (auto v = r.nextNumber()) {
                    got = true;
                    if (!std::isfinite(*v))
                        problems << QStringLiteral("reader: a number that is not finite");
                }
                break;
            default:
                got = r.nextCount().has_value();
                break;
            }
            if (wasAtEnd && (got || !r.endedEarly())) {
                problems << QStringLiteral("reader: a value was read after atEnd() said the content had ended");
                return;
            }
            if (!got && r.endedEarly())
                break;
            if (!got && quotedValue(r.lastValue()).size() > kQuotedValueChars + 5) {
                problems << QStringLiteral("reader: the value quoted in a message is longer than %1 characters").arg(kQuotedValueChars);
                return;
            }
            if (++calls > content.size() + 1) {
                problems << QStringLiteral("reader: more values than bytes, it does not advance");
                return;
            }
        }
    }
    // A plain decimal is digits, at most one period, a sign and blanks; nothing else may pass.
    if (auto v = parsePlainNumber(content)) {
        if (!std::isfinite(*v))
            problems << QStringLiteral("parsePlainNumber: a number that is not finite");
        for (char c : content)
            if (!(std::strchr("0123456789.+- \t\n\r\v\f", c) && c != '\0')) {
                problems << QStringLiteral("parsePlainNumber: accepted a text with the character %1").arg(int(uchar(c)));
                break;
            }
    }
}

// The thread table read from content, from a file in `scratchDir` under a lower-case name,
// and looked up again: a whole table or none, the count honoured, the look-up finding the
// last record of a designation and nothing for a designation that is not there.
inline void checkThreadTable(const QByteArray &content, const QString &scratchDir, QStringList &problems)
{
    const QString name = seriesFileName(Series::Coarse);
    const ThreadLoad parsed = parseThreadTable(content, name);
    const auto count = detail::declaredCount(content);
    detail::checkError(parsed.error, name, count ? std::max<int>(*count, 0) : 0, "thread parse", problems);
    if (parsed.error && !parsed.table.records.isEmpty())
        problems << QStringLiteral("thread parse: half a table kept beside an error");
    if (!parsed.error) {
        if (!count || parsed.table.records.size() != *count)
            problems << QStringLiteral("thread parse: %1 records for a count of %2")
                            .arg(parsed.table.records.size())
                            .arg(count ? QString::number(*count) : QStringLiteral("none"));
        for (const ThreadRecord &r : parsed.table.records)
            if (!detail::allFinite(r)) {
                problems << QStringLiteral("thread parse: a record holds a number that is not finite");
                break;
            }
    }

    if (scratchDir.isEmpty())
        return;
    const QString path = QDir(scratchDir).filePath(name.toLower());
    if (!detail::writeFile(path, content)) {
        problems << QStringLiteral("cannot write the scratch file %1").arg(path);
        return;
    }
    const ThreadLoad loaded = loadThreadTable(scratchDir, Series::Coarse);
    if (loaded.error.has_value() != parsed.error.has_value() ||
        loaded.table.designations() != parsed.table.designations())
        problems << QStringLiteral("thread load: the file reads otherwise than its content");

    QStringList keys;
    if (!parsed.table.records.isEmpty())
        keys << parsed.table.records.front().designation << parsed.table.records.back().designation;
    keys << QStringLiteral("\x01 no such designation \x01");
    // A name the list got from an earlier file, as long and as odd as any content.
    keys << decodeTableText(QByteArrayView(content).first(std::min<qsizetype>(content.size(), 16384)));
    for (const QString &key : keys) {
        const ThreadLookUp found = lookUpThread(scratchDir, Series::Coarse, key);
        detail::checkError(found.error, name, count ? std::max<int>(*count, 0) : 0, "thread look-up", problems);
        if (found.record.has_value() == found.error.has_value())
            problems << QStringLiteral("thread look-up: a record and an error together, or neither");
        const ThreadRecord *last = nullptr;
        for (const ThreadRecord &r : parsed.table.records)
            if (r.designation == key)
                last = &r;
        if (!last && found.record)
            problems << QStringLiteral("thread look-up: found \"%1\", which the table does not hold").arg(key);
        if (last && (!found.record || !detail::sameRecord(*found.record, *last)))
            problems << QStringLiteral("thread look-up: \"%1\" is not the last record of that designation").arg(key);
    }
    QFile::remove(path);
}

// The material table read from content and from a file: whole or not at all, the count
// honoured, and the last record of a name found by name.
inline void checkMaterialTable(const QByteArray &content, const QString &scratchDir, QStringList &problems)
{
    const QString name = materialFileName();
    const MaterialRead parsed = parseMaterialTable(content, name);
    const auto count = detail::declaredCount(content);
    detail::checkError(parsed.error, name, count ? std::max<int>(*count, 0) : 0, "material parse", problems);
    if (parsed.error && !parsed.records.isEmpty())
        problems << QStringLiteral("material parse: half a table kept beside an error");
    if (!parsed.error) {
        if (!count || parsed.records.size() != *count)
            problems << QStringLiteral("material parse: the record count is not honoured");
        for (const MaterialRecord &r : parsed.records) {
            if (!std::isfinite(r.yieldStrength))
                problems << QStringLiteral("material parse: a yield strength that is not finite");
            const MaterialRecord *last = lastMaterialNamed(parsed.records, r.name);
            if (!last || last->name != r.name || last < &r)
                problems << QStringLiteral("material parse: \"%1\" does not find its last record").arg(r.name);
        }
    }
    if (scratchDir.isEmpty())
        return;
    const QString path = QDir(scratchDir).filePath(name);
    if (!detail::writeFile(path, content)) {
        problems << QStringLiteral("cannot write the scratch file %1").arg(path);
        return;
    }
    const MaterialRead read = readMaterialTable(scratchDir);
    if (read.error.has_value() != parsed.error.has_value() || read.records.size() != parsed.records.size())
        problems << QStringLiteral("material read: the file reads otherwise than its content");
    QFile::remove(path);
}

// The material property table from content: whole or not at all, the count honoured, no
// record kept whose values contradict each other, and the look-up of each name answered
// from its own record.
inline void checkMaterialProperties(const QByteArray &content, QStringList &problems)
{
    const QString name = materialPropertiesFileName();
    const MaterialPropertiesRead parsed = parseMaterialProperties(content, name);
    const auto count = detail::declaredCount(content);
    // A record beyond the count is a fault of its own, named as the record it would be.
    detail::checkError(parsed.error, name, count ? std::max<int>(*count, 0) + 1 : 0, "property parse", problems);
    if (parsed.error && !parsed.records.isEmpty())
        problems << QStringLiteral("property parse: half a table kept beside an error");
    if (parsed.error)
        return;
    if (!count || parsed.records.size() != *count)
        problems << QStringLiteral("property parse: the record count is not honoured");
    QSet<QString> names;
    for (const MaterialProperties &r : parsed.records) {
        if (!std::isfinite(r.minDia) || !std::isfinite(r.maxDia) || !std::isfinite(r.proofKsi) || !std::isfinite(r.tensileKsi)
            || !std::isfinite(r.enduranceKsi))
            problems << QStringLiteral("property parse: a value that is not finite");
        if (r.minDia > r.maxDia || r.proofKsi > r.tensileKsi || r.enduranceKsi > r.tensileKsi)
            problems << QStringLiteral("property parse: \"%1\" kept with values that contradict each other").arg(r.name);
        if (r.grade.trimmed().isEmpty())
            problems << QStringLiteral("property parse: \"%1\" kept without a grade").arg(r.name);
        if (names.contains(r.name))
            problems << QStringLiteral("property parse: \"%1\" kept twice").arg(r.name);
        names.insert(r.name);
        // Names are unique once read, so a name's look-up answers from its own record.
        const ApplyingRecord a = applyingRecord(parsed.records, r.name, r.minDia);
        if (!a.own || a.own->name != r.name || a.own->minDia != r.minDia || a.own->maxDia != r.maxDia)
            problems << QStringLiteral("property look-up: \"%1\" does not answer from its own record").arg(r.name);
        else if (!a.ownValues() || (a.fit != RecordFit::Own && a.fit != RecordFit::MetricStandard))
            problems << QStringLiteral("property look-up: the smallest diameter of \"%1\" is out of its range").arg(r.name);
    }
}

// The metric material table from content: whole or not at all, the count honoured, both views
// of a record one stored value, no record kept whose values contradict each other, and each
// class on a metric thread of its smallest diameter in its own range.
inline void checkMetricMaterials(const QByteArray &content, QStringList &problems)
{
    const QString name = metricMaterialFileName();
    const MetricMaterialsRead parsed = parseMetricMaterials(content, name);
    const auto count = detail::declaredCount(content);
    detail::checkError(parsed.error, name, count ? std::max<int>(*count, 0) + 1 : 0, "metric parse", problems);
    if (parsed.error && (!parsed.materials.isEmpty() || !parsed.properties.isEmpty()))
        problems << QStringLiteral("metric parse: half a table kept beside an error");
    if (parsed.error)
        return;
    if (!count || parsed.properties.size() != *count || parsed.materials.size() != *count)
        problems << QStringLiteral("metric parse: the record count is not honoured");
    for (int i = 0; i < parsed.properties.size(); ++i) {
        const MaterialProperties &p = parsed.properties[i];
        const MaterialRecord &m = parsed.materials[i];
        if (!p.metric || m.name != p.name || !m.yieldMpa || *m.yieldMpa != p.metric->yieldMpa || m.yieldStrength != p.yieldKsi)
            problems << QStringLiteral("metric parse: \"%1\" has two views that differ").arg(p.name);
        if (!p.metric)
            continue;
        const auto &v = *p.metric;
        for (float x : {v.minDiaMm, v.maxDiaMm, v.yieldMpa, v.proofMpa, v.tensileMpa, v.enduranceMpa, p.yieldKsi, p.minDia})
            if (!std::isfinite(x))
                problems << QStringLiteral("metric parse: a value that is not finite");
        if (v.minDiaMm > v.maxDiaMm || v.yieldMpa > v.tensileMpa || v.proofMpa > v.tensileMpa || v.enduranceMpa > v.tensileMpa)
            problems << QStringLiteral("metric parse: \"%1\" kept with values that contradict each other").arg(p.name);
        const ApplyingRecord a = applyingRecord(parsed.properties, p.name, v.minDiaMm, ThreadSystem::Metric);
        if (a.fit != RecordFit::Own || !a.ownValues())
            problems << QStringLiteral("metric look-up: the smallest diameter of \"%1\" is out of its range").arg(p.name);
    }
}

// The clamped-material table from content: whole or not at all, the count honoured, every
// modulus above 0, every value finite and within the file's bounds, every name once.
inline void checkClampedMaterials(const QByteArray &content, QStringList &problems)
{
    const QString name = clampedMaterialFileName();
    const ClampedMaterialRead parsed = parseClampedMaterials(content, name);
    const auto count = detail::declaredCount(content);
    // A record beyond the count is a fault of its own, named as the record it would be.
    detail::checkError(parsed.error, name, count ? std::max<int>(*count, 0) + 1 : 0, "clamped parse", problems);
    if (parsed.error && !parsed.records.isEmpty())
        problems << QStringLiteral("clamped parse: half a table kept beside an error");
    if (parsed.error)
        return;
    if (!count || parsed.records.size() != *count)
        problems << QStringLiteral("clamped parse: the record count is not honoured");
    QSet<QString> names;
    for (const ClampedMaterial &m : parsed.records) {
        if (!(m.modulusMpsi > 0 && m.modulusMpsi <= 100) || !(m.expansion >= 0 && m.expansion <= 100)
            || !(m.bearingKsi >= 0 && m.bearingKsi <= 1000) || !(m.tensileKsi >= 0 && m.tensileKsi <= 1000))
            problems << QStringLiteral("clamped parse: \"%1\" kept with a value out of bounds").arg(m.name);
        if (names.contains(m.name))
            problems << QStringLiteral("clamped parse: \"%1\" kept twice").arg(m.name);
        names.insert(m.name);
    }
}

// Everything above on one content.
inline QStringList checkAll(const QByteArray &content, const QString &scratchDir)
{
    QStringList problems;
    checkReader(content, problems);
    checkThreadTable(content, scratchDir, problems);
    checkMaterialTable(content, scratchDir, problems);
    checkMaterialProperties(content, problems);
    checkMetricMaterials(content, problems);
    checkClampedMaterials(content, problems);
    return problems;
}

} // namespace torvex::fuzz
