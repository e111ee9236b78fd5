#pragma once

#include "base/torque.h"
#include "materials/material_properties.h"
#include "threads/thread_table.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

namespace torvex {

// The significant digits of the chart's loads and torques, in its table and exports alike.
inline constexpr int kTorqueDigits = 4;

// The stress a chart loads every bolt to.
enum class ChartBasis {
    PercentOfYield,            // the main window's yield fraction of Sy
    SeventyFivePercentOfProof, // 0.75 x proof strength, as supplier charts do
};

QString chartSeriesName(Series s);    // "Coarse (UNC)", "Fine (UNF)", "Extra Fine (UNEF)"
// The series a designation belongs to by its last word ("1/2-13 UNC": coarse); none for
// any other ending, an empty designation included.
std::optional<Series> seriesOfDesignation(const QString &designation);
// A share of a stored strength in the unit beside a series of `system`: in its own unit as
// stored ("92 ksi", "640 MPa", "0.5 x": "320 MPa"), converted to four significant digits
// ("92.82 ksi", an inch grade's "634.3 MPa").
QString chartStrengthText(const Strength &strength, ThreadSystem system, double share = 1);
QString chartBasisName(ChartBasis b); // "Percent of yield", "75% of proof"

struct ChartInputs {
    Series series = kFirstSeries;
    ChartBasis basis = ChartBasis::PercentOfYield;
    QString materialName;
    float yieldStrength = 0;            // Sy, ksi, the calculation's (the chosen record's)
    std::optional<float> yieldMpa;      // a metric class's Sy as stored, in MPa
    float nutFactor = kDefaultNutFactor;         // K
    float yieldShare = kDefaultYieldShare; // f
    // The material's records by diameter from the property table: its own record gives the
    // proof strength, the grade's others the values of the sizes they cover. Unknown (no
    // record, or the table could not be read): every size is charted from Sy, range unknown.
    MaterialSizeRecords records;
    // The thread the calculation holds: where the table now gives other values for it, the
    // chart says so and shows no main window torque beside them.
    std::optional<ThreadRecord> chosenThread;
    // A metric series' torques in ft-lb and in-lb too, beside its N·m (a Unified series' chart
    // always has its N·m column beside ft-lb and in-lb).
    bool inchColumns = false;

    // The calculation's yield strength in its own unit, the one stored value.
    Strength yield() const
    {
        return yieldMpa ? Strength{*yieldMpa, StrengthUnit::MPa} : Strength{yieldStrength, StrengthUnit::Ksi};
    }
};

// The columns by their headers. The table, the print and the exports show them in this
// order, without Recommended on the proof basis, and a metric series without the ft-lb and
// in-lb torques unless its inputs ask for them; the exports give Recommended as a number
// and its unit in a column of its own.
enum class ChartColumn {
    Designation,
    BasicMajorDia,
    ThreadsPerInch,
    TensileStressArea,
    ClampLoad,
    TorqueFtLb,
    TorqueInLb,
    TorqueNm,
    Recommended,
    SizeRange,
    Check,
};
constexpr int kChartColumnCount = 11;
// Every header, by ChartColumn, in the units of a series of `system`: a metric series' lengths
// in mm, its pitch in mm where a Unified series has threads per inch, its area in mm², its
// clamp load in N (its torques in N·m, ft-lb and in-lb, as every chart's).
QStringList chartHeaders(ThreadSystem system = ThreadSystem::Unified);
// The header of the unit the exports give beside the Recommended Torque number.
QString recommendedUnitHeader(); // "Recommended Torque Unit"

struct ChartRow {
    QString designation;
    ThreadSystem system = ThreadSystem::Unified; // the units of the three thread values below
    float basicMajorDia = 0;     // in. (mm for a metric thread)
    float threadsPerInch = 0;    // (the pitch in mm for a metric thread)
    float tensileStressArea = 0; // sq. in. (mm²)
    ApplyingRecord applying;     // whose values the row is worked from
    bool hasTorque = false;      // false: no values hold for the size (the loads and torques are 0)
    double stressKsi = 0;        // the stress the bolt is loaded to
    double clampLoad = 0;        // lbf, whatever the system (a metric cell shows it in N)
    double torqueInLb = 0;       // K D F, unrounded
    double torqueFtLb = 0;
    double torqueNm = 0;
    // What the main window's Calculate shows for this thread, where it belongs to the row:
    // the row is worked from the chosen record and the thread's values are the calculation's.
    std::optional<TorqueDisplay> recommended;
    // Over the proof load, or the yield load where the record gives no proof strength.
    bool overLimit = false;

    bool ownRecord() const { return applying.fit == RecordFit::Unknown || applying.ownValues(); }
    QString recommendedText() const; // "54 ft-lbs." or "8 in-lbs."; empty without one
    QString checkText() const;       // "over proof", "within yield", ...; empty without a torque
    QString cell(ChartColumn column) const;
};

// The Size Range cell of a row: "in range", "values for over 1 to 1 1/2 in." (another record
// of the grade, by its sizes), "outside the standard", "metric class, values as given" (on an
// inch thread; "inch grade, values as given" on a metric one), "unknown"; the chart's notes()
// say in full what the short ones stand for.
QString chartSizeRangeText(const ApplyingRecord &applying);

// Whether the material's own record gives a proof strength, which the basis of 75 % of proof needs.
bool chartHasProofStrength(const ChartInputs &in);
// Why a chart of proof has no rows: "NAME has no proof strength: INSTEAD." The window says what
// to do with its control (choose "Percent of yield" to chart it), the command with its option.
QString noProofStrengthMessage(const QString &material, const QString &instead);

struct TorqueChart {
    ChartInputs inputs;
    double basisStress = 0;          // ksi, the stress the chosen record's bolts are loaded to
    QVector<ChartRow> rows;          // the thread window's list order
    QString message;                 // why there are no rows; empty when there are
    std::optional<TableError> error; // the thread file's fault, when that is the reason
    // The table gives other values for the calculation's thread than the calculation holds.
    bool chosenThreadChanged = false;

    QVector<ChartColumn> columns() const; // the shown columns, in order
    QStringList headers() const;          // their headers, in the series' units
    QString heading() const; // the printed title line: material, K, basis, series
    // Lines under the heading: a changed thread table, a metric class's values used as given,
    // the records of the grade that other rows are worked from; empty when there is none.
    QString notes() const;
    QVector<QStringList> cells() const; // the header row, then every row's texts, shown columns
    // The same for the exports: Recommended as its number and, beside it, its unit.
    QVector<QStringList> exportCells() const;
};

// The chart of the series' table file in `dataDir`.
TorqueChart buildTorqueChart(const ChartInputs &inputs, const QString &dataDir);
// The chart of a table already loaded.
TorqueChart buildTorqueChart(const ChartInputs &inputs, const ThreadTable &table);

// RFC 4180: the header row and the rows of exportCells(), CRLF line ends, UTF-8 with a
// byte-order mark (so a spreadsheet opened on the file reads it as UTF-8); the numbers as
// shown. A text cell a spreadsheet would take for a formula starts with an apostrophe.
QByteArray chartCsv(const TorqueChart &chart);
// Writes chartCsv to `path` whole or not at all; the reason on failure.
std::optional<QString> saveChartCsv(const TorqueChart &chart, const QString &path);
// Tab-separated lines of exportCells() for the clipboard, pasted by a spreadsheet as cells;
// formula-like text cells as in the CSV.
QString chartTabText(const TorqueChart &chart);

// The chart for a line printer in a fixed-pitch font: the heading, then the table in
// columns of blanks, the headers broken at their blanks to fit above the numbers, and
// the header lines again at the top of every later page of `linesPerPage` lines (0: the
// pages have no known end, the header stands once). Without rows, the reason stands
// under the header.
QStringList chartPrintLines(const TorqueChart &chart, int linesPerPage);

} // namespace torvex
