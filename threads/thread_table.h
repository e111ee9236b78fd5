#pragma once

#include "threads/table_reader.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>

namespace torvex {

// Field numbers as they stand in a record of the thread tables (1 is the designation).
enum ThreadField : int {
    Designation = 1,
    BasicMajorDia,
    ThreadsPerInch,
    BasicPitchDia,
    UnrMinorDiaExt,
    BasicMinorDiaInt,
    LeadAngleDeg,
    LeadAngleMin,
    MinorSectionArea,
    TensileStressArea,
    MinMajorDiaExt1,
    MinPitchDiaExt1,
    MaxMinorDiaInt1,
    MaxPitchDiaInt1,
    MinMajorDiaExt2,
    MinPitchDiaExt2,
    MaxMinorDiaInt2,
    MaxPitchDiaInt2,
    MinMajorDiaExt3,
    MinPitchDiaExt3,
    MaxMinorDiaInt3,
    MaxPitchDiaInt3,
};

constexpr int kThreadFieldCount = 22;

// Class limits are stored class by class, four quantities each.
enum class LimitQuantity { MinMajorExt = 0, MinPitchExt = 1, MaxMinorInt = 2, MaxPitchInt = 3 };
constexpr ThreadField limitField(LimitQuantity q, int threadClass)
{
    return static_cast<ThreadField>(MinMajorDiaExt1 + 4 * (threadClass - 1) + static_cast<int>(q));
}

struct ThreadRecord {
    QString designation;
    std::array<float, kThreadFieldCount - 1> numbers{}; // fields 2 to 22

    float value(ThreadField f) const { return numbers[static_cast<size_t>(f) - 2]; }
    float &value(ThreadField f) { return numbers[static_cast<size_t>(f) - 2]; }
};

enum class Series : int { Coarse = 1, Fine = 2, ExtraFine = 3 };

// File of a series, as the load names it; the look-up finds the same file by case-free match.
QString seriesFileName(Series s);

struct ThreadTable {
    QVector<ThreadRecord> records; // file order, record 1 first
    QStringList designations() const;
    // The record a look-up of `designation` yields: the last one carrying it; null if none.
    const ThreadRecord *lastWith(const QString &designation) const;
};

struct ThreadLoad {
    ThreadTable table;                // empty when the file is bad
    std::optional<TableError> error;
};

struct ThreadLookUp {
    std::optional<ThreadRecord> record; // the last record carrying the designation
    std::optional<TableError> error;
};

// Reads the series' table from `dataDir`, whole or not at all.
ThreadLoad loadThreadTable(const QString &dataDir, Series s);
// Parses table content directly; `fileName` names it in errors.
ThreadLoad parseThreadTable(const QByteArray &content, const QString &fileName);
// Reads the series' file anew and returns the last record whose designation equals `designation`.
ThreadLookUp lookUpThread(const QString &dataDir, Series s, const QString &designation);

} // namespace torvex
