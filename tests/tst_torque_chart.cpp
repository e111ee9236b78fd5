#include "base/bolt_load.h"
#include "base/number_format.h"
#include "base/torque.h"
#include "chart/torque_chart.h"
#include "joint/joint_details.h"
#include "test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <cmath>

using namespace torvex;

Q_DECLARE_METATYPE(torvex::ChartInputs)

namespace {

const QString kShippedData = QStringLiteral(TORVEX_SOURCE_DIR "/data");

// A material with one record for every size of the tables (#0 to 4 in.), proof `sp` (none: 0).
ChartInputs material(const QString &name, float sy, std::optional<float> sp = std::nullopt,
                     ChartBasis basis = ChartBasis::PercentOfYield, float f = 0.5f)
{
    ChartInputs in;
    in.materialName = name;
    in.yieldStrength = sy;
    in.basis = basis;
    in.yieldShare = f;
    in.nutFactor = 0.2f;
    in.records = MaterialSizeRecords({{name, name, 0.06f, 4.f, sp.value_or(0), 200.f, 0.f, sy}}, name);
    return in;
}

// The material as the shipped tables give it, with every record of its grade.
ChartInputs shipped(const QString &name, ChartBasis basis, float f = 0.5f)
{
    const MaterialPropertiesRead properties = readMaterialProperties(kShippedData);
    ChartInputs in;
    in.materialName = name;
    in.basis = basis;
    in.yieldShare = f;
    in.nutFactor = 0.2f;
    in.records = MaterialSizeRecords(properties.records, name);
    in.yieldStrength = in.records.own() ? in.records.own()->yieldKsi : 0;
    // A metric class's stored MPa beside it, as the calculation hands them on.
    if (in.records.own() && in.records.own()->metric)
        in.yieldMpa = in.records.own()->metric->yieldMpa;
    return in;
}

// A row points into its chart, so the chart must outlive it: no row of a temporary chart.
const ChartRow *rowOf(TorqueChart &&, const QString &) = delete;
const ChartRow *rowOf(const TorqueChart &chart, const QString &designation)
{
    for (const ChartRow &r : chart.rows)
        if (r.designation == designation)
            return &r;
    return nullptr;
}

// One record in the shipped layout: designation, D, tpi, then As in field 10.
QByteArray record(const QByteArray &designation, const QByteArray &d, const QByteArray &tpi, const QByteArray &as)
{
    return "\"" + designation + "\"," + d + "," + tpi + ",0.4,0.4,0.4,3,7,0.12," + as + ",0,0,0,0,0,0,0,0,0,0,0,0\n";
}

} // namespace

class TorqueChartTest : public QObject {
    Q_OBJECT
private slots:
    void headers();
    void publishedValues_data();
    void publishedValues();
    void recommendedMatchesCalculate_data();
    void recommendedMatchesCalculate();
    void recommendedText_data();
    void recommendedText();
    void noRowsWithoutStrength_data();
    void noRowsWithoutStrength();
    void duplicateDesignationTakesLastRecord();
    void badThreadFile_data();
    void badThreadFile();
    void sizeRangeColumn();
    void overProofMarked_data();
    void overProofMarked();
    void splitRangeGrade_data();
    void splitRangeGrade();
    void metricClassOnUnifiedThread();
    void metricSeries_data();
    void metricSeries();
    void chosenThreadChanged();
    void helpNumbersOfTheChart();
    void formulaTextInExports_data();
    void formulaTextInExports();
    void heading_data();
    void heading();
    void csvReadBackByPython();
    void tabTextPastesAsCells();
    void agreesWithJointDetails_data();
    void agreesWithJointDetails();
};

void TorqueChartTest::headers()
{
    const QStringList all{"Designation", "Basic Major Diameter (in.)", "Threads per Inch", "Tensile Stress Area (sq. in.)",
                          "Clamp Load (lbf)", "Torque (ft-lb)", "Torque (in-lb)", QString::fromUtf8("Torque (N\xc2\xb7m)"),
                          "Recommended Torque", "Size Range", "Check"};
    QCOMPARE(chartHeaders(), all);
    QCOMPARE(chartHeaders().size(), kChartColumnCount);

    // On the proof basis the main window's torque of a share of yield has no column.
    const TorqueChart yield = buildTorqueChart(material("Grade 5", 92, 85.0f), kShippedData);
    QCOMPARE(yield.cells().front(), all);
    const TorqueChart proof = buildTorqueChart(material("Grade 5", 92, 85.0f, ChartBasis::SeventyFivePercentOfProof), kShippedData);
    QStringList withoutRecommended = all;
    withoutRecommended.removeAll("Recommended Torque");
    QCOMPARE(proof.cells().front(), withoutRecommended);
    QCOMPARE(proof.exportCells().front(), withoutRecommended);
    QCOMPARE(proof.cells()[1].size(), withoutRecommended.size());
    QVERIFY(!chartTabText(proof).contains("ft-lbs."));
    QVERIFY(!chartPrintLines(proof, 0).join('\n').contains("Recommended"));
    // The exports give the number and its unit apart, so a spreadsheet can use the number.
    QStringList exported = all;
    exported.insert(int(ChartColumn::Recommended) + 1, "Recommended Torque Unit");
    QCOMPARE(yield.exportCells().front(), exported);
}

// Published charts, dry (K 0.2), clamp load T = K D F:
// - SAE J429 Grade 5 at 75 % of its proof strength of 85 ksi: "Common Bolt Tightening Torques",
//   Emerson Bettis 500 manual E2K-405-0218 Rev. 2 (2018), appendix A.7: 1/4-20 2027 lb and
//   8.45 ft-lb (the 101 in-lb of the K-Line Ag bolt torque table), 1/2-13 9046 lb and 75.4 ft-lb;
//   Cox Hardware's "Bolt Torque" table gives the same figures.
// - ASTM A193 B7 at 75 % of its yield strength of 105 ksi: the chart "Torque-Tension
//   Relationship for ASTM A193 B7 Bolts and Studs": 1/2-13 11175 lb and 93 ft-lb.
// The three torque cells are worked by hand from F: T in in-lb, / 12 in ft-lb, x 0.112984829 in N m.
void TorqueChartTest::publishedValues_data()
{
    QTest::addColumn<ChartInputs>("inputs");
    QTest::addColumn<QString>("designation");
    QTest::addColumn<QString>("clampLoad");     // lbf, as published; empty when not published
    QTest::addColumn<bool>("footPounds");       // the unit the chart publishes its torque in
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("torque");        // as published
    QTest::addColumn<QString>("shownTorque");   // the chart's 4-digit cell of that unit
    QTest::addColumn<QStringList>("cells");     // clamp load, in-lb, ft-lb, N m: 4 digits, by hand

    const ChartInputs b7 = material("ASTM A193 B7", 105, std::nullopt, ChartBasis::PercentOfYield, 0.75f);
    const ChartInputs grade5 = material("SAE J429 Grade 5", 92, 85.0f, ChartBasis::SeventyFivePercentOfProof);
    // F = 0.75 x 105000 x 0.1419 = 11174.625 lbf; T = 0.2 x 0.5 x F = 1117.4625 in-lb.
    QTest::newRow("B7 1/2-13 at 75 % of yield") << b7 << "1/2-13 UNC" << "11175" << true << 0 << "93" << "93.12"
                                                << QStringList{"11170", "1117", "93.12", "126.3"};
    // F = 0.75 x 85000 x 0.0318 = 2027.25 lbf; T = 0.2 x 0.25 x F = 101.3625 in-lb.
    QTest::newRow("grade 5 1/4-20 at 75 % of proof") << grade5 << "1/4-20 UNC" << "2027" << false << 0 << "101" << "101.4"
                                                     << QStringList{"2027", "101.4", "8.447", "11.45"};
    // F = 0.75 x 85000 x 0.1419 = 9046.125 lbf; T = 0.2 x 0.5 x F = 904.6125 in-lb.
    QTest::newRow("grade 5 1/2-13 at 75 % of proof") << grade5 << "1/2-13 UNC" << "9046" << true << 1 << "75.4" << "75.38"
                                                     << QStringList{"9046", "904.6", "75.38", "102.2"};
}

void TorqueChartTest::publishedValues()
{
    QFETCH(ChartInputs, inputs);
    QFETCH(QString, designation);
    QFETCH(QString, clampLoad);
    QFETCH(bool, footPounds);
    QFETCH(int, decimals);
    QFETCH(QString, torque);
    QFETCH(QString, shownTorque);
    QFETCH(QStringList, cells);

    const TorqueChart chart = buildTorqueChart(inputs, kShippedData);
    QVERIFY2(!chart.error, qPrintable(chart.message));
    const ChartRow *row = rowOf(chart, designation);
    QVERIFY(row);
    if (!clampLoad.isEmpty())
        QCOMPARE(QString::number(row->clampLoad, 'f', 0), clampLoad);
    const double t = footPounds ? row->torqueFtLb : row->torqueInLb;
    QCOMPARE(QString::number(t, 'f', decimals), torque);
    const int column = int(footPounds ? ChartColumn::TorqueFtLb : ChartColumn::TorqueInLb);
    QCOMPARE(row->cell(ChartColumn(column)), shownTorque);
    // The clamp load and the three torque columns, one torque in three units.
    QCOMPARE(QStringList({row->cell(ChartColumn::ClampLoad), row->cell(ChartColumn::TorqueInLb),
                          row->cell(ChartColumn::TorqueFtLb), row->cell(ChartColumn::TorqueNm)}),
             cells);
}

// Every thread of the shipped tables, for a material charted on its yield and one charted
// on its proof strength: the chart's one number is the main window's, whatever the basis.
void TorqueChartTest::recommendedMatchesCalculate_data()
{
    QTest::addColumn<ChartInputs>("inputs");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("designation");

    const ChartInputs materials[] = {material("92 ksi", 92),
                                     material("105 ksi", 105, 85.0f, ChartBasis::SeventyFivePercentOfProof)};
    for (Series s : {Series::Coarse, Series::Fine, Series::ExtraFine}) {
        const ThreadLoad load = loadThreadTable(kShippedData, s);
        QVERIFY2(!load.error && !load.table.records.isEmpty(), qPrintable(seriesFileName(s)));
        const QStringList list = load.table.designations();
        for (ChartInputs in : materials) {
            in.series = s;
            for (int i = 0; i < list.size(); ++i)
                QTest::addRow("%s, %s", qPrintable(list[i]), qPrintable(in.materialName)) << in << i << list[i];
        }
    }
}

void TorqueChartTest::recommendedMatchesCalculate()
{
    QFETCH(ChartInputs, inputs);
    QFETCH(int, index);
    QFETCH(QString, designation);

    const TorqueChart chart = buildTorqueChart(inputs, kShippedData);
    QVERIFY(index < chart.rows.size());
    const ChartRow &row = chart.rows[index];
    QCOMPARE(row.designation, designation);

    // What the main window does: the thread window's look-up fills the state, then Calculate.
    const ThreadLookUp found = lookUpThread(kShippedData, inputs.series, designation);
    QVERIFY(found.record);
    CalculationState state;
    state.thread = *found.record;
    state.materialName = inputs.materialName;
    state.yieldStrength = inputs.yieldStrength;
    state.nutFactor = inputs.nutFactor;
    state.yieldShare = inputs.yieldShare;
    const TorqueDisplay shown = mainWindowTorque(state);

    if (inputs.basis == ChartBasis::SeventyFivePercentOfProof) {
        QVERIFY(!row.recommended); // no share of yield beside a chart of proof
        QCOMPARE(row.cell(ChartColumn::Recommended), QString());
        return;
    }
    QVERIFY(row.recommended);
    QCOMPARE(row.recommended->wholeNumber, shown.wholeNumber);
    QCOMPARE(row.recommended->unit, shown.unit);
    // The box's number, then the unit that ends the torque caption.
    const QString unit = shown.caption().mid(shown.caption().lastIndexOf(QLatin1Char(' ')) + 1);
    QCOMPARE(row.cell(ChartColumn::Recommended), formatNumber(shown.wholeNumber) + QLatin1Char(' ') + unit);
}

void TorqueChartTest::recommendedText_data()
{
    QTest::addColumn<QString>("designation");
    QTest::addColumn<float>("fraction");
    QTest::addColumn<float>("yieldStrength");
    QTest::addColumn<QString>("text");
    // 0.1 x 0.5 x 92 x 0.1419 / 0.012 = 54.395 ft-lb.
    QTest::newRow("foot-pounds") << "1/2-13 UNC" << 0.5f << 92.0f << "54 ft-lbs.";
    // 0.12 x 0.5 x 92 x 0.1419 / 0.012 = 65.27 ft-lb.
    QTest::newRow("main window's fraction") << "1/2-13 UNC" << 0.6f << 92.0f << "65 ft-lbs.";
    // 0.1 x 0.073 x 92 x 0.00263 / 0.012 = 0.1472 ft-lb = 1.766 in-lb.
    QTest::newRow("inch-pounds below 1 ft-lb") << "#1-64 UNC" << 0.5f << 92.0f << "2 in-lbs.";
    // 0.2 x 1 x 0.5625 x 80 x 0.182 / 0.012 = 136.5 ft-lb exactly: the half rounds up, as
    // the main window's single-precision torque has it.
    QTest::newRow("exact half, 9/16-12 at 100 % of 80 ksi") << "9/16-12 UNC" << 1.0f << 80.0f << "137 ft-lbs.";
}

void TorqueChartTest::recommendedText()
{
    QFETCH(QString, designation);
    QFETCH(float, fraction);
    QFETCH(float, yieldStrength);
    QFETCH(QString, text);
    // The recommended torque follows Sy and the main window's f.
    ChartInputs in = material("SAE J429 Grade 5", yieldStrength, 85.0f, ChartBasis::PercentOfYield, fraction);
    const TorqueChart chart = buildTorqueChart(in, kShippedData);
    const ChartRow *row = rowOf(chart, designation);
    QVERIFY(row);
    QCOMPARE(row->recommendedText(), text);
}

void TorqueChartTest::noRowsWithoutStrength_data()
{
    QTest::addColumn<ChartInputs>("inputs");
    QTest::addColumn<QString>("says");
    QTest::newRow("no material") << material("", 0) << "No material";
    QTest::newRow("name without yield strength") << material("Grade 5", 0) << "No material";
    QTest::newRow("yield strength without name") << material("", 92) << "No material";
    QTest::newRow("proof basis, no proof strength")
        << material("ASTM A193 B7", 105, std::nullopt, ChartBasis::SeventyFivePercentOfProof) << "no proof strength";
    QTest::newRow("proof basis, proof strength 0")
        << material("ASTM A193 B7", 105, 0.0f, ChartBasis::SeventyFivePercentOfProof) << "no proof strength";
}

void TorqueChartTest::noRowsWithoutStrength()
{
    QFETCH(ChartInputs, inputs);
    QFETCH(QString, says);
    const TorqueChart chart = buildTorqueChart(inputs, kShippedData);
    QVERIFY(chart.rows.isEmpty());
    QVERIFY(!chart.error);
    QVERIFY2(chart.message.contains(says), qPrintable(chart.message));
    QCOMPARE(chart.cells().size(), 1); // the header row alone
}

void TorqueChartTest::duplicateDesignationTakesLastRecord()
{
    test::FixtureDir dir;
    dir.write("DIMUNC.CSV", "3\n" + record("A-20", "0.25", "20", "0.0318") + record("B-13", "0.5", "13", "0.1419")
                                + record("A-20", "0.375", "16", "0.0775"));
    const TorqueChart chart = buildTorqueChart(material("Grade 5", 92), dir.path());
    QVERIFY2(!chart.error, qPrintable(chart.message));
    QCOMPARE(chart.rows.size(), 3); // as many rows as list entries, in list order
    QCOMPARE(chart.rows[0].designation, "A-20");
    QCOMPARE(chart.rows[1].designation, "B-13");
    QCOMPARE(chart.rows[2].designation, "A-20");
    for (int i : {0, 2}) {
        QCOMPARE(chart.rows[i].basicMajorDia, 0.375f);
        QCOMPARE(chart.rows[i].threadsPerInch, 16.0f);
        QCOMPARE(chart.rows[i].tensileStressArea, 0.0775f);
        QCOMPARE(chart.cells()[i + 1], chart.cells()[3]);
    }
    QCOMPARE(chart.rows[1].basicMajorDia, 0.5f);
}

void TorqueChartTest::badThreadFile_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("says");       // what the message tells, in the reader's words
    QTest::newRow("missing") << QByteArray() << "the file is missing";
    QTest::newRow("not a number") << QByteArray("1\n" + record("A-20", "0.25", "twenty", "0.0318"))
                                  << "value 3 of 22, \"twenty\", is not a number";
    QTest::newRow("ends early") << QByteArray("2\n" + record("A-20", "0.25", "20", "0.0318"))
                                << "the file ends before record 2 of 2";
    QTest::newRow("count 0") << QByteArray("0\n" + record("A-20", "0.25", "20", "0.0318"))
                             << "the record count 0 is below 1";
}

void TorqueChartTest::badThreadFile()
{
    QFETCH(QByteArray, content);
    test::FixtureDir dir;
    if (!content.isEmpty())
        dir.write("DIMUNF.CSV", content);
    ChartInputs in = material("Grade 5", 92);
    in.series = Series::Fine;
    const TorqueChart chart = buildTorqueChart(in, dir.path());
    QVERIFY(chart.rows.isEmpty());
    QVERIFY(chart.error);
    // The message the thread window gives for the same file.
    const ThreadLoad load = loadThreadTable(dir.path(), Series::Fine);
    QVERIFY(load.error);
    QCOMPARE(chart.message, load.error->message());
    QVERIFY2(chart.message.contains("DIMUNF.CSV"), qPrintable(chart.message));
    QFETCH(QString, says);
    QVERIFY2(chart.message.contains(says), qPrintable(chart.message));
}

void TorqueChartTest::sizeRangeColumn()
{
    // A grade of two records: the chosen one to 2 1/2 in., the other over it to 4 in.
    ChartInputs in = material("B7 small", 105);
    in.records = MaterialSizeRecords({{"B7 small", "B7", 0.25f, 2.5f, 0.f, 125.f, 0.f, 105.f},
                                      {"B7 large", "B7", 2.5625f, 4.f, 0.f, 115.f, 0.f, 95.f}},
                                     "B7 small");
    const TorqueChart chart = buildTorqueChart(in, kShippedData);
    struct Case { const char *designation; const char *text; bool torque; double stress; bool recommended; };
    for (const Case &c : {Case{"#10-24 UNC", "outside the standard", false, 0, false},
                          Case{"1/4-20 UNC", "in range", true, 52.5, true},
                          Case{"2 1/2-4 UNC", "in range", true, 52.5, true},
                          // 50 % of the other record's 95 ksi; the main window's torque of 105 ksi is not for it.
                          Case{"3-4 UNC", "values for B7 large", true, 47.5, false},
                          Case{"4-4 UNC", "values for B7 large", true, 47.5, false}}) {
        const ChartRow *row = rowOf(chart, c.designation);
        QVERIFY2(row, c.designation);
        QCOMPARE(row->cell(ChartColumn::SizeRange), c.text);
        QCOMPARE(row->hasTorque, c.torque);
        QCOMPARE(row->stressKsi, c.stress);
        QCOMPARE(row->recommended.has_value(), c.recommended);
        // No torque: the load and torque cells stay empty rather than show a 0.
        QCOMPARE(row->cell(ChartColumn::TorqueFtLb).isEmpty(), !c.torque);
        QCOMPARE(row->cell(ChartColumn::Check).isEmpty(), !c.torque);
    }

    in.records = MaterialSizeRecords();
    const TorqueChart unknown = buildTorqueChart(in, kShippedData);
    QVERIFY(!unknown.rows.isEmpty());
    for (const ChartRow &row : unknown.rows) {
        QCOMPARE(row.cell(ChartColumn::SizeRange), "unknown");
        QVERIFY(row.hasTorque);
        QCOMPARE(row.cell(ChartColumn::Check), "within yield");
    }
}

// No row stands over proof or yield unmarked. ISO 898-1 10.9 at 90 % of yield loads every
// row to 0.9 x 136.3 / 120.4 = 101.9 % of proof; SAE J429 Grade 8 at 100 % to 130 / 120 = 108 %.
void TorqueChartTest::overProofMarked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("basis");
    QTest::addColumn<float>("fraction");
    QTest::addColumn<QString>("check");
    QTest::addColumn<double>("shareOfLimit"); // clamp load / proof (or yield) load, 1/2-13 UNC

    const int yield = int(ChartBasis::PercentOfYield), proof = int(ChartBasis::SeventyFivePercentOfProof);
    QTest::newRow("10.9 at 90 % of yield") << "ISO 898-1 Property Class 10.9" << yield << 0.9f << "over proof" << 0.9 * 136.3 / 120.4;
    QTest::newRow("Grade 8 at 100 % of yield") << "SAE J429 Grade 8, 1/4 to 1 1/2 in." << yield << 1.f << "over proof" << 130.0 / 120;
    QTest::newRow("Grade 8 at 75 % of proof") << "SAE J429 Grade 8, 1/4 to 1 1/2 in." << proof << 1.f << "within proof" << 0.75;
    QTest::newRow("Grade 5 at 50 % of yield") << "SAE J429 Grade 5, 1/4 to 1 in." << yield << 0.5f << "within proof" << 0.5 * 92 / 85;
    // No proof strength: the yield load is the limit.
    QTest::newRow("B7 at 60 % of yield") << "ASTM A193 B7, to 2 1/2 in." << yield << 0.6f << "within yield" << 0.6;
}

void TorqueChartTest::overProofMarked()
{
    QFETCH(QString, name);
    QFETCH(int, basis);
    QFETCH(float, fraction);
    QFETCH(QString, check);
    QFETCH(double, shareOfLimit);

    const TorqueChart chart = buildTorqueChart(shipped(name, ChartBasis(basis), fraction), kShippedData);
    QVERIFY2(!chart.rows.isEmpty(), qPrintable(chart.message));
    const ChartRow *row = rowOf(chart, "1/2-13 UNC");
    QVERIFY(row);
    QCOMPARE(row->checkText(), check);
    const double limit = row->applying.record->proofKsi > 0 ? row->applying.record->proofKsi : chart.inputs.yieldStrength;
    QVERIFY2(std::fabs(row->clampLoad / (decimalValue(float(limit)) * 0.1419 * 1000) - shareOfLimit) < 1e-3,
             qPrintable(QString::number(row->clampLoad)));
    // The mark is in every export: the table's cells, the CSV, the copy and the print.
    QCOMPARE(chart.cells()[int(row - chart.rows.constData()) + 1].back(), check);
    QVERIFY(QString::fromUtf8(chartCsv(chart)).contains(check));
    QVERIFY(chartTabText(chart).contains(check));
    QVERIFY(chartPrintLines(chart, 0).join('\n').contains(check));
    // Every row of a material of one record over its limit is over it: the same share everywhere.
    if (check.startsWith("over")) {
        int own = 0;
        for (const ChartRow &r : chart.rows)
            if (r.hasTorque && r.applying.ownValues()) {
                ++own;
                QVERIFY2(r.overLimit, qPrintable(r.designation));
            }
        QVERIFY(own > 0);
    }
}

// Grades whose values change with size: a row outside the chosen record's range takes the
// record of the grade that covers it. Cox Hardware, "Bolt Torque" chart (SAE J429, dry K 0.20,
// clamp load 75 % of proof x stress area): Grade 2 7/8-9 11,435 lbf and 167 ft-lb, 1-8
// 14,999 lbf and 250 ft-lb, 1 1/8-7 18,884 lbf and 354 ft-lb, all at 33 ksi proof over 3/4 in.
// Grade 5 1 1/8-7 by hand: 0.75 x 74 ksi x 0.763 sq. in. = 42,346.5 lbf; x 0.2 x 1.125 in.
// / 12 = 794.0 ft-lb (not the 912 ft-lb of the 85 ksi record).
void TorqueChartTest::splitRangeGrade_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("designation");
    QTest::addColumn<QString>("applies");
    QTest::addColumn<QString>("clampLoad");
    QTest::addColumn<QString>("torqueFtLb");

    const QString grade2 = "SAE J429 Grade 2, 1/4 to 3/4 in.", grade2large = "SAE J429 Grade 2, over 3/4 to 1 1/2 in.";
    QTest::newRow("Grade 2 7/8-9") << grade2 << "7/8-9 UNC" << grade2large << "11435" << "167";
    QTest::newRow("Grade 2 1-8") << grade2 << "1-8 UNC" << grade2large << "14999" << "250";
    QTest::newRow("Grade 2 1 1/8-7") << grade2 << "1 1/8-7 UNC" << grade2large << "18884" << "354";
    QTest::newRow("Grade 2 3/4-10, its own record") << grade2 << "3/4-10 UNC" << grade2 << "" << "172";
    QTest::newRow("Grade 5 1 1/8-7") << "SAE J429 Grade 5, 1/4 to 1 in." << "1 1/8-7 UNC" << "SAE J429 Grade 5, over 1 to 1 1/2 in."
                                     << "42347" << "794";
}

void TorqueChartTest::splitRangeGrade()
{
    QFETCH(QString, name);
    QFETCH(QString, designation);
    QFETCH(QString, applies);
    QFETCH(QString, clampLoad);
    QFETCH(QString, torqueFtLb);

    const TorqueChart chart = buildTorqueChart(shipped(name, ChartBasis::SeventyFivePercentOfProof), kShippedData);
    const ChartRow *row = rowOf(chart, designation);
    QVERIFY(row);
    QVERIFY(row->applying.record);
    QCOMPARE(row->applying.record->name, applies);
    if (!clampLoad.isEmpty())
        QCOMPARE(QString::number(row->clampLoad, 'f', 0), clampLoad);
    QCOMPARE(QString::number(row->torqueFtLb, 'f', 0), torqueFtLb);
    QCOMPARE(row->cell(ChartColumn::SizeRange),
             applies == name ? QStringLiteral("in range") : "values for " + applies.mid(applies.indexOf(", ") + 2));
    if (applies != name)
        QVERIFY2(chart.notes().contains(applies), qPrintable(chart.notes()));
    // Beyond the grade's last record no values hold: 1 3/4-5 UNC gets no torque.
    const ChartRow *beyond = rowOf(chart, "1 3/4-5 UNC");
    QVERIFY(beyond);
    QVERIFY(!beyond->hasTorque);
    QCOMPARE(beyond->cell(ChartColumn::SizeRange), "outside the standard");
}

// Metric classes on a Unified thread are never "in range".
void TorqueChartTest::metricClassOnUnifiedThread()
{
    const TorqueChart chart = buildTorqueChart(shipped("ISO 898-1 Property Class 8.8, to 16 mm", ChartBasis::PercentOfYield), kShippedData);
    const QString metric = "the standard covers metric threads; its values are used as given";
    QVERIFY2(chart.notes().contains("ISO 898-1 Property Class 8.8, to 16 mm: " + metric), qPrintable(chart.notes()));
    QVERIFY(chartPrintLines(chart, 0).join('\n').contains(metric));
    const ChartRow *small = rowOf(chart, "1/2-13 UNC");
    QVERIFY(small);
    QCOMPARE(small->cell(ChartColumn::SizeRange), "metric class, values as given");
    QCOMPARE(small->applying.text(), metric);
    QVERIFY(small->recommended);
    const ChartRow *large = rowOf(chart, "1-8 UNC");
    QVERIFY(large);
    QCOMPARE(large->cell(ChartColumn::SizeRange), "metric class, values as given");
    QCOMPARE(large->applying.text(), metric + " (ISO 898-1 Property Class 8.8, over 16 mm)");
    QCOMPARE(large->applying.record->yield().mpa(), 660.0); // 660 MPa over 16 mm, not 640
    const ChartRow *beyond = rowOf(chart, "2-4.5 UNC");
    QVERIFY(beyond);
    QCOMPARE(beyond->cell(ChartColumn::SizeRange), "outside the standard");
    for (const ChartRow &r : chart.rows)
        QVERIFY2(r.cell(ChartColumn::SizeRange) != "in range", qPrintable(r.designation));
}

// The thread file replaced while the chart is open: the calculation's thread reads otherwise now.
void TorqueChartTest::chosenThreadChanged()
{
    test::FixtureDir dir;
    dir.write("DIMUNC.CSV", "2\n" + record("1/4-20 UNC", "0.25", "20", "0.0318") + record("1/2-13 UNC", "0.5", "13", "0.2838"));
    ChartInputs in = material("Grade 5", 92);
    ThreadRecord held;
    held.designation = "1/2-13 UNC";
    held.value(BasicMajorDia) = 0.5f;
    held.value(ThreadsPerInch) = 13;
    held.value(TensileStressArea) = 0.1419f;
    in.chosenThread = held;
    TorqueChart chart = buildTorqueChart(in, dir.path());
    QVERIFY(chart.chosenThreadChanged);
    QVERIFY2(chart.notes().contains("1/2-13 UNC"), qPrintable(chart.notes()));
    QVERIFY(chartPrintLines(chart, 0).contains(chart.notes()));
    const ChartRow *changed = rowOf(chart, "1/2-13 UNC");
    QVERIFY(changed);
    QCOMPARE(changed->tensileStressArea, 0.2838f); // the file's values, as the file says
    QVERIFY(!changed->recommended);                // never the main window's torque beside them
    QVERIFY(rowOf(chart, "1/4-20 UNC")->recommended);

    // The same values: nothing to say.
    in.chosenThread = lookUpThread(dir.path(), Series::Coarse, "1/2-13 UNC").record;
    QVERIFY(in.chosenThread);
    chart = buildTorqueChart(in, dir.path());
    QVERIFY(!chart.chosenThreadChanged);
    QVERIFY(chart.notes().isEmpty());
    QVERIFY(rowOf(chart, "1/2-13 UNC")->recommended);
}

void TorqueChartTest::heading_data()
{
    QTest::addColumn<ChartInputs>("inputs");
    QTest::addColumn<QString>("heading");
    ChartInputs grade5 = material("SAE J429 Grade 5", 92, 85.0f, ChartBasis::SeventyFivePercentOfProof);
    QTest::newRow("proof") << grade5 << "Torque Chart: SAE J429 Grade 5, K = 0.2, 75% of proof (0.75 x 85 ksi = 63.75 ksi), Coarse (UNC)";
    ChartInputs b7 = material("ASTM A193 B7", 105, std::nullopt, ChartBasis::PercentOfYield, 0.4f);
    b7.nutFactor = 0.15f;
    b7.series = Series::ExtraFine;
    QTest::newRow("yield") << b7 << "Torque Chart: ASTM A193 B7, K = 0.15, 40% of yield (0.4 x 105 ksi = 42 ksi), Extra Fine (UNEF)";
    QTest::newRow("no material") << material("", 0) << "Torque Chart: no material chosen, K = 0.2, 50% of yield, Coarse (UNC)";
    // A strength beside the other system's series from its stored value, to four significant
    // digits: 640 MPa / 6.894757 = 92.82 ksi (0.5 x 92.824 = 46.41), 580 MPa = 84.12 ksi (0.75 x
    // 84.122 = 63.09); Grade 5's 92 ksi = 634.3 MPa (0.5 x 634.32 = 317.2). In its own unit as stored.
    const QString c88 = QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm");
    QTest::newRow("class 8.8, UNC") << shipped(c88, ChartBasis::PercentOfYield)
                                    << "Torque Chart: " + c88 + ", K = 0.2, 50% of yield (0.5 x 92.82 ksi = 46.41 ksi), Coarse (UNC)";
    QTest::newRow("class 8.8, UNC, proof")
        << shipped(c88, ChartBasis::SeventyFivePercentOfProof)
        << "Torque Chart: " + c88 + ", K = 0.2, 75% of proof (0.75 x 84.12 ksi = 63.09 ksi), Coarse (UNC)";
    ChartInputs metricProof = shipped(c88, ChartBasis::SeventyFivePercentOfProof);
    metricProof.series = Series::MetricCoarse;
    QTest::newRow("class 8.8, M, proof")
        << metricProof << "Torque Chart: " + c88 + ", K = 0.2, 75% of proof (0.75 x 580 MPa = 435 MPa), Metric Coarse (M)";
    ChartInputs grade5Metric = shipped(QStringLiteral("SAE J429 Grade 5, 1/4 to 1 in."), ChartBasis::PercentOfYield);
    grade5Metric.series = Series::MetricCoarse;
    QTest::newRow("Grade 5, M") << grade5Metric
                                << "Torque Chart: SAE J429 Grade 5, 1/4 to 1 in., K = 0.2, 50% of yield (0.5 x 634.3 MPa = "
                                   "317.2 MPa), Metric Coarse (M)";
}

void TorqueChartTest::heading()
{
    QFETCH(ChartInputs, inputs);
    QFETCH(QString, heading);
    QCOMPARE(buildTorqueChart(inputs, kShippedData).heading(), heading);
}

// The export read back by a CSV reader the program has no part in.
void TorqueChartTest::csvReadBackByPython()
{
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        QSKIP("python3 is not installed");

    ThreadLoad load = loadThreadTable(kShippedData, Series::Coarse);
    QVERIFY(!load.error);
    ThreadTable table = load.table;
    for (const char *odd : {"1/2-13 UNC, \"special\" pitch", "M\xc2\xb5 \xc2\xbd-size", "two\r\nlines"}) {
        ThreadRecord r = table.records.front();
        r.designation = QString::fromUtf8(odd);
        table.records.push_back(r);
    }
    const TorqueChart chart = buildTorqueChart(material("ASTM A193 B7", 105), table);
    QCOMPARE(chart.rows.size(), 36);

    test::FixtureDir dir;
    const QString path = dir.path() + "/chart.csv";
    const auto failed = saveChartCsv(chart, path);
    QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A byte-order mark, so a spreadsheet started on the file reads it as UTF-8.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF" + chart.exportCells().front().join(',').toUtf8() + "\r\n"));
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n")); // no bare line feeds
    QVERIFY(bytes.contains("\"1/2-13 UNC, \"\"special\"\" pitch\""));

    const char *script =
        "import csv, json, sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
        "    rows = list(csv.reader(f, strict=True))\n"
        "numbers = [[float(v) for v in r[1:9]] for r in rows[1:]]\n"
        "print(json.dumps({'rows': rows, 'numbers': numbers}))\n";
    QProcess run;
    run.start(python, {"-c", script, path});
    QVERIFY(run.waitForFinished(60000));
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, run.readAllStandardError().constData());
    const QJsonObject back = QJsonDocument::fromJson(run.readAllStandardOutput()).object();
    const QJsonArray rows = back["rows"].toArray();
    const QJsonArray numbers = back["numbers"].toArray();

    const QVector<QStringList> cells = chart.exportCells();
    QCOMPARE(rows.size(), cells.size());
    for (int i = 0; i < cells.size(); ++i) {
        QStringList read;
        for (const QJsonValue &v : rows[i].toArray())
            read << v.toString();
        QCOMPARE(read, cells[i]);
    }
    QCOMPARE(numbers.size(), chart.rows.size());
    auto near = [](double read, double value) { return std::fabs(read - value) <= 5e-4 * std::fabs(value); };
    for (int i = 0; i < chart.rows.size(); ++i) {
        const ChartRow &r = chart.rows[i];
        const QJsonArray n = numbers[i].toArray();
        const double values[] = {r.basicMajorDia, r.threadsPerInch, r.tensileStressArea, r.clampLoad,
                                 r.torqueFtLb,    r.torqueInLb,     r.torqueNm,          r.recommended->wholeNumber};
        for (int c = 0; c < 8; ++c)
            QVERIFY2(near(n[c].toDouble(), values[c]), qPrintable(QString("row %1, column %2").arg(i).arg(c + 1)));
    }
}

void TorqueChartTest::tabTextPastesAsCells()
{
    ThreadTable table;
    ThreadRecord r;
    r.designation = "tab\there";
    r.value(BasicMajorDia) = 0.5f;
    r.value(ThreadsPerInch) = 13;
    r.value(TensileStressArea) = 0.1419f;
    table.records = {r};
    const TorqueChart chart = buildTorqueChart(material("Grade 5", 92), table);

    QStringList lines = chartTabText(chart).split('\n');
    QCOMPARE(lines.takeLast(), QString()); // the last line ends too
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].split('\t'), chart.exportCells().front());
    const QStringList cells = lines[1].split('\t');
    QCOMPARE(cells.size(), kChartColumnCount + 1);
    QCOMPARE(cells[0], "tab here");
    QCOMPARE(cells.mid(1), chart.exportCells()[1].mid(1));
    QCOMPARE(cells[int(ChartColumn::Recommended)], "54");
    QCOMPARE(cells[int(ChartColumn::Recommended) + 1], "ft-lbs.");
}

// The numbers the help's torque chart topic gives, against the chart.
void TorqueChartTest::helpNumbersOfTheChart()
{
    QFile file(QStringLiteral(TORVEX_SOURCE_DIR "/data/VELMAR1.hlp"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(file.readAll());
    const int start = help.indexOf(QStringLiteral("name=\"torquechart\""));
    QVERIFY(start >= 0);
    const QString chartTopic = help.mid(start, help.indexOf(QStringLiteral("<hr"), start) - start).simplified();

    const TorqueChart grade5 = buildTorqueChart(shipped("SAE J429 Grade 5, 1/4 to 1 in.", ChartBasis::SeventyFivePercentOfProof), kShippedData);
    const ChartRow *quarter = rowOf(grade5, "1/4-20 UNC");
    const ChartRow *half = rowOf(grade5, "1/2-13 UNC");
    QVERIFY(quarter && half);
    QVERIFY(chartTopic.contains(QStringLiteral("for 1/4-20 UNC a clamp load of %1 lbf and %2 in-lb, for 1/2-13 UNC %3 lbf and %4 ft-lb")
                                    .arg(quarter->cell(ChartColumn::ClampLoad), quarter->cell(ChartColumn::TorqueInLb),
                                         half->cell(ChartColumn::ClampLoad), half->cell(ChartColumn::TorqueFtLb))));

    const TorqueChart grade2 = buildTorqueChart(shipped("SAE J429 Grade 2, 1/4 to 3/4 in.", ChartBasis::SeventyFivePercentOfProof), kShippedData);
    const ChartRow *inch = rowOf(grade2, "1-8 UNC");
    QVERIFY(inch);
    QCOMPARE(inch->cell(ChartColumn::ClampLoad), QStringLiteral("15000"));
    QVERIFY(chartTopic.contains(QStringLiteral("1-8 UNC 15,000 lbf and %1 ft-lb (%2 ksi proof over 3/4 in.)")
                                    .arg(QString::number(inch->torqueFtLb, 'f', 0), formatNumber(inch->applying.record->proofKsi))));

    const TorqueChart iso = buildTorqueChart(shipped("ISO 898-1 Property Class 10.9", ChartBasis::PercentOfYield, 0.9f), kShippedData);
    const ChartRow *row = rowOf(iso, "1/2-13 UNC");
    QVERIFY(row);
    const double percent = 100 * row->clampLoad / loadLbf(decimalValue(row->applying.record->proofKsi), 0.1419);
    QVERIFY(chartTopic.contains(QStringLiteral("loads every bolt to %1 % of its proof load").arg(std::lround(percent))));
}

void TorqueChartTest::formulaTextInExports_data()
{
    QTest::addColumn<QString>("designation");
    QTest::addColumn<QString>("exported");
    QTest::newRow("equals") << "=1+2" << "'=1+2";
    QTest::newRow("plus") << "+1/2-13 UNC" << "'+1/2-13 UNC";
    QTest::newRow("minus") << "-2+3" << "'-2+3";
    QTest::newRow("at") << "@SUM(A1)" << "'@SUM(A1)";
    QTest::newRow("tab") << "\tx" << "'\tx";
    QTest::newRow("carriage return") << "\rx" << "'\rx";
    QTest::newRow("inside, not first") << "1/2=13" << "1/2=13";
    QTest::newRow("plain") << "1/2-13 UNC" << "1/2-13 UNC";
}

// A designation a spreadsheet would run as a formula is exported as text; the table and the
// print show it as the file has it.
void TorqueChartTest::formulaTextInExports()
{
    QFETCH(QString, designation);
    QFETCH(QString, exported);
    ThreadTable table;
    ThreadRecord r;
    r.designation = designation;
    r.value(BasicMajorDia) = 0.5f;
    r.value(ThreadsPerInch) = 13;
    r.value(TensileStressArea) = 0.1419f;
    table.records = {r};
    const TorqueChart chart = buildTorqueChart(material("Grade 5", 92), table);
    QCOMPARE(chart.exportCells()[1].front(), exported);
    QCOMPARE(chart.cells()[1].front(), designation);
    // Numbers, negative ones included, stay numbers.
    QVERIFY(!chart.exportCells()[1][int(ChartColumn::ClampLoad)].startsWith('\''));
    const QByteArray csv = chartCsv(chart);
    const QByteArray line = csv.mid(csv.indexOf("\r\n") + 2);
    // A carriage return inside a field makes it a quoted one.
    QVERIFY2(line.startsWith(exported.contains('\r') ? ("\"" + exported.toUtf8()) : exported.toUtf8()), line.constData());
}

void TorqueChartTest::agreesWithJointDetails_data()
{
    QTest::addColumn<float>("fraction");
    QTest::addColumn<double>("halfInchClampLoad"); // lbf, by hand
    QTest::newRow("50 %") << 0.5f << 6527.4;
    QTest::newRow("60 %, not exact in single precision") << 0.6f << 7832.88;
}

// A thread's row and the joint details of the same thread, material, K and fraction give
// the same clamp load and torque to the last bit: two windows, one calculation.
void TorqueChartTest::agreesWithJointDetails()
{
    QFETCH(float, fraction);
    QFETCH(double, halfInchClampLoad);
    const TorqueChart chart = buildTorqueChart(material("SAE J429 Grade 5", 92, std::nullopt, ChartBasis::PercentOfYield, fraction),
                                               kShippedData);
    QVERIFY(!chart.rows.isEmpty());
    // Both against a hand figure first: 1/2-13 UNC, F = f x 92000 x 0.1419, T = 0.2 x 0.5 x F.
    const ChartRow *halfInch = rowOf(chart, QStringLiteral("1/2-13 UNC"));
    QVERIFY(halfInch);
    QVERIFY2(qAbs(halfInch->clampLoad - halfInchClampLoad) < 1e-6, qPrintable(QString::number(halfInch->clampLoad, 'g', 17)));
    QVERIFY(qAbs(halfInch->torqueInLb - 0.1 * halfInchClampLoad) < 1e-6);
    for (const ChartRow &row : chart.rows) {
        JointInputs in;
        in.designation = row.designation;
        in.basicMajorDia = decimalValue(row.basicMajorDia);
        in.tensileStressArea = decimalValue(row.tensileStressArea);
        in.materialName = QStringLiteral("SAE J429 Grade 5");
        in.yieldStrength = decimalValue(92.0f);
        in.nutFactor = decimalValue(0.2f);
        in.yieldShare = decimalValue(fraction);
        const JointDetails joint = jointDetails(in);
        QVERIFY(joint.clampLoadLbf && joint.torque);
        QVERIFY2(row.clampLoad == *joint.clampLoadLbf, qPrintable(row.designation));
        QVERIFY2(row.torqueInLb == joint.torque->inLb, qPrintable(row.designation));
        QVERIFY2(row.torqueNm == joint.torque->nm, qPrintable(row.designation));
    }
}

// A metric series in its own units, from the shipped tables, K 0.2, ISO 898-1 class 8.8 as the
// table holds it (to 16 mm: 640 MPa yield, 580 MPa proof; over 16 mm: 660 MPa, proof 600 MPa).
// M10x1.5 at 50 %: F = 0.5 x 640 x 57.99 = 18,556.8 N, T = 0.2 x 0.010 x F = 37.11 N·m =
// 27.37 ft-lb = 328.5 in-lb. M16x2: 0.5 x 640 x 156.67 = 50,134 N, 160.4 N·m. M18x2.5 takes
// "over 16 mm": 0.5 x 660 x 192.47 = 63,515 N, 228.7 N·m. M1.4 is below ISO 898-1's M1.6.
// M10x1.25 at 95 % of yield: 0.95 x 640 x 61.2 = 37,210 N, 74.42 N·m; 608 MPa lies over the
// 580 MPa proof: marked.
void TorqueChartTest::metricSeries_data()
{
    QTest::addColumn<int>("series");
    QTest::addColumn<float>("f");
    QTest::addColumn<QString>("thread");
    QTest::addColumn<QStringList>("cells"); // every column, as shown with the inch torques
    const int coarse = int(Series::MetricCoarse), fine = int(Series::MetricFine);
    QTest::newRow("M10x1.5")
        << coarse << 0.5f << "M10x1.5"
        << QStringList{"M10x1.5", "10", "1.5", "57.99", "18560", "27.37", "328.5", "37.11", "37 N·m", "in range", "within proof"};
    QTest::newRow("M16x2, the last size of to 16 mm")
        << coarse << 0.5f << "M16x2"
        << QStringList{"M16x2", "16", "2", "156.67", "50130", "118.3", "1420", "160.4", "160 N·m", "in range", "within proof"};
    QTest::newRow("M18x2.5, over 16 mm's values")
        << coarse << 0.5f << "M18x2.5"
        << QStringList{"M18x2.5", "18", "2.5", "192.47", "63520", "168.6", "2024", "228.7", "", "values for over 16 mm", "within proof"};
    // ISO 898-1 ends at M39, over 16 mm's last size: held against the class's mm as stored.
    // F = 0.5 x 660 x 975.75 = 321,998 N, T = 0.2 x 0.039 x F = 2,512 N·m.
    QTest::newRow("M39x4, the last size of over 16 mm")
        << coarse << 0.5f << "M39x4"
        << QStringList{"M39x4", "39", "4", "975.75", "322000", "1852", "22230", "2512", "", "values for over 16 mm", "within proof"};
    QTest::newRow("M1.4x0.3, below the standard")
        << coarse << 0.5f << "M1.4x0.3"
        << QStringList{"M1.4x0.3", "1.4", "0.3", "0.983", "", "", "", "", "", "outside the standard", ""};
    QTest::newRow("M10x1.25 fine, 95 %: over proof")
        << fine << 0.95f << "M10x1.25"
        << QStringList{"M10x1.25", "10", "1.25", "61.2", "37210", "54.89", "658.7", "74.42", "74 N·m", "in range", "over proof"};
}

void TorqueChartTest::metricSeries()
{
    QFETCH(int, series);
    QFETCH(float, f);
    QFETCH(QString, thread);
    QFETCH(QStringList, cells);
    ChartInputs in = shipped(QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm"), ChartBasis::PercentOfYield, f);
    in.series = Series(series);
    in.inchColumns = true;
    const TorqueChart chart = buildTorqueChart(in, kShippedData);
    QVERIFY2(chart.message.isEmpty(), qPrintable(chart.message));
    QCOMPARE(chart.headers().mid(1, 4), (QStringList{"Basic Major Diameter (mm)", "Pitch (mm)", "Tensile Stress Area (mm²)",
                                                      "Clamp Load (N)"}));
    const ChartRow *row = rowOf(chart, thread);
    QVERIFY(row);
    QStringList shown;
    for (ChartColumn c : chart.columns())
        shown << row->cell(c);
    QCOMPARE(shown, cells);
    // No note of a metric class used as given: on a metric thread it is its own standard.
    QVERIFY(!chart.notes().contains(QStringLiteral("used as given")));
    QVERIFY(chart.heading().contains(QStringLiteral(" MPa = ")));
    // Without the inch torques asked for, the columns are in mm, mm², N and N·m alone.
    in.inchColumns = false;
    const TorqueChart metricOnly = buildTorqueChart(in, kShippedData);
    QCOMPARE(metricOnly.headers(), (QStringList{"Designation", "Basic Major Diameter (mm)", "Pitch (mm)",
                                                "Tensile Stress Area (mm²)", "Clamp Load (N)", "Torque (N·m)",
                                                "Recommended Torque", "Size Range", "Check"}));
    QCOMPARE(metricOnly.cells().at(1 + int(row - chart.rows.data())), (cells.mid(0, 5) + cells.mid(7)));
}

QTEST_GUILESS_MAIN(TorqueChartTest)
#include "tst_torque_chart.moc"
