// The metric bolting materials in their own units: the shipped table holds the published MPa
// and mm exactly, a stored value is converted only where another unit is shown or worked in,
// the size range speaks in the record's own unit, and a bad metric record refuses the table.
#include "base/bolt_load.h"
#include "base/calculation.h"
#include "base/strength.h"
#include "base/torque.h"
#include "materials/material_properties.h"
#include "materials/material_table.h"
#include "materials/metric_materials.h"
#include "test_support.h"
#include "threads/thread_table.h"
#include <QtTest>
#include <QFile>
#include <cmath>

using namespace torvex;

namespace {

QString dataDir() { return QStringLiteral(TORVEX_SOURCE_DIR "/data"); }

const MetricMaterialsRead &shipped()
{
    static const MetricMaterialsRead read = readMetricMaterials(dataDir());
    return read;
}

const MaterialProperties *shippedRecord(const QString &name)
{
    for (const MaterialProperties &p : shipped().properties)
        if (p.name == name)
            return &p;
    return nullptr;
}

QByteArray readShipped(const QString &name)
{
    QFile f(dataDir() + QLatin1Char('/') + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

double shippedStressArea(const QString &designation)
{
    const ThreadLookUp found = lookUpThread(dataDir(), Series::MetricCoarse, designation);
    return found.record ? decimalValue(found.record->value(TensileStressArea)) : 0;
}

// The inch records of matlprop.CSV and the metric ones, as a look-up sees them.
QVector<MaterialProperties> allRecords()
{
    const MaterialPropertiesRead inch = readMaterialProperties(dataDir());
    return withMetricRecords(inch.records, shipped().properties);
}

} // namespace

class TstMetricMaterials : public QObject {
    Q_OBJECT
private slots:
    void shippedReads();
    void publishedValuesExact_data();
    void publishedValuesExact();
    void bothViewsOfOneRecord();
    void workedByHandThroughTheRecords();
    void mainWindowTorqueFromStoredMpa();
    void shownBesideEachThread_data();
    void shownBesideEachThread();
    void enduranceOnlyWithinItsSizes_data();
    void enduranceOnlyWithinItsSizes();
    void sizeRange_data();
    void sizeRange();
    void metricRecordsTakeTheirPlace();
    void mainWindowYield_data();
    void mainWindowYield();
    void badContent_data();
    void badContent();
};

void TstMetricMaterials::shippedReads()
{
    QVERIFY2(!shipped().error, shipped().error ? qPrintable(shipped().error->message()) : "");
    QCOMPARE(shipped().materials.size(), 15);
    QCOMPARE(shipped().properties.size(), 15);
    for (int i = 0; i < shipped().materials.size(); ++i)
        QCOMPARE(shipped().materials[i].name, shipped().properties[i].name);
}

// ISO 898-1:2013 Table 3 and ISO 3506-1:2020, to the MPa and mm the standards print.
void TstMetricMaterials::publishedValuesExact_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("minMm");
    QTest::addColumn<double>("maxMm");
    QTest::addColumn<double>("yield");
    QTest::addColumn<double>("proof");
    QTest::addColumn<double>("tensile");
    QTest::addColumn<double>("endurance");
    QTest::addColumn<double>("enduranceMinMm");
    QTest::addColumn<double>("enduranceMaxMm");
    // The endurance strengths and their sizes: Shigley 9th ed. Table 8-17, whose 8.8 "M16-M36"
    // takes in M16, the last size of ISO 898-1's "to 16 mm".
    QTest::newRow("8.8 to 16 mm") << "ISO 898-1 Property Class 8.8, to 16 mm" << 1.6 << 16.0 << 640.0 << 580.0 << 800.0 << 129.0
                                  << 16.0 << 36.0;
    QTest::newRow("8.8 over 16 mm") << "ISO 898-1 Property Class 8.8, over 16 mm" << 16.01 << 39.0 << 660.0 << 600.0 << 830.0
                                    << 129.0 << 16.0 << 36.0;
    QTest::newRow("9.8 to 16 mm") << "ISO 898-1 Property Class 9.8, to 16 mm" << 1.6 << 16.0 << 720.0 << 650.0 << 900.0 << 140.0
                                  << 1.6 << 16.0;
    QTest::newRow("10.9") << "ISO 898-1 Property Class 10.9" << 1.6 << 39.0 << 940.0 << 830.0 << 1040.0 << 162.0 << 5.0 << 36.0;
    QTest::newRow("12.9") << "ISO 898-1 Property Class 12.9" << 1.6 << 39.0 << 1100.0 << 970.0 << 1220.0 << 190.0 << 1.6 << 36.0;
    QTest::newRow("A2-70, no proof strength") << "ISO 3506-1 A2-70" << 1.6 << 39.0 << 450.0 << 0.0 << 700.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("A4-80") << "ISO 3506-1 A4-80" << 1.6 << 39.0 << 600.0 << 0.0 << 800.0 << 0.0 << 0.0 << 0.0;
}

void TstMetricMaterials::publishedValuesExact()
{
    QFETCH(QString, name);
    const MaterialProperties *p = shippedRecord(name);
    QVERIFY2(p, qPrintable(name));
    QCOMPARE(p->system(), ThreadSystem::Metric);
    QFETCH(double, minMm);
    QFETCH(double, maxMm);
    QCOMPARE(decimalValue(p->ownMinDia()), minMm);
    QCOMPARE(decimalValue(p->ownMaxDia()), maxMm);
    QFETCH(double, yield);
    QFETCH(double, proof);
    QFETCH(double, tensile);
    QFETCH(double, endurance);
    for (const Strength &s : {p->yield(), p->proof(), p->tensile(), p->endurance()})
        QCOMPARE(s.unit, StrengthUnit::MPa);
    QCOMPARE(p->yield().mpa(), yield);
    QCOMPARE(p->proof().mpa(), proof);
    QCOMPARE(p->tensile().mpa(), tensile);
    QCOMPARE(p->endurance().mpa(), endurance);
    QFETCH(double, enduranceMinMm);
    QFETCH(double, enduranceMaxMm);
    QCOMPARE(decimalValue(p->metric->enduranceMinDiaMm), enduranceMinMm);
    QCOMPARE(decimalValue(p->metric->enduranceMaxDiaMm), enduranceMaxMm);
}

// A class's endurance strength holds only for the sizes its source gives it for, both ends
// included, narrower than the sizes its standard covers: a metric thread by its mm, an inch
// thread's diameter in mm; an inch grade's for its record's sizes, as matlprop.CSV gives it.
void TstMetricMaterials::enduranceOnlyWithinItsSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("system");
    QTest::addColumn<float>("diameter"); // in the thread's own unit
    QTest::addColumn<bool>("holds");
    const int metric = int(ThreadSystem::Metric), inch = int(ThreadSystem::Unified);
    const QString c109 = QStringLiteral("ISO 898-1 Property Class 10.9");
    QTest::newRow("10.9 on M3, below M5") << c109 << metric << 3.0f << false;
    QTest::newRow("10.9 on M5, the first size") << c109 << metric << 5.0f << true;
    QTest::newRow("10.9 on M10") << c109 << metric << 10.0f << true;
    QTest::newRow("10.9 on M36, the last size") << c109 << metric << 36.0f << true;
    QTest::newRow("10.9 on M39, above M36") << c109 << metric << 39.0f << false;
    QTest::newRow("12.9 on M39, above M36") << "ISO 898-1 Property Class 12.9" << metric << 39.0f << false;
    QTest::newRow("12.9 on M1.6") << "ISO 898-1 Property Class 12.9" << metric << 1.6f << true;
    QTest::newRow("8.8 to 16 mm on M16") << "ISO 898-1 Property Class 8.8, to 16 mm" << metric << 16.0f << true;
    QTest::newRow("8.8 to 16 mm on M12, below M16") << "ISO 898-1 Property Class 8.8, to 16 mm" << metric << 12.0f << false;
    QTest::newRow("8.8 over 16 mm on M20") << "ISO 898-1 Property Class 8.8, over 16 mm" << metric << 20.0f << true;
    QTest::newRow("A2-70 on M10, none given") << "ISO 3506-1 A2-70" << metric << 10.0f << false;
    QTest::newRow("10.9 on 1/2 in., 12.7 mm") << c109 << inch << 0.5f << true;
    QTest::newRow("10.9 on 1 1/2 in., 38.1 mm") << c109 << inch << 1.5f << false;
    QTest::newRow("SAE 5 on 1/2 in.") << "SAE J429 Grade 5, 1/4 to 1 in." << inch << 0.5f << true;
}

void TstMetricMaterials::enduranceOnlyWithinItsSizes()
{
    QFETCH(QString, name);
    QFETCH(int, system);
    QFETCH(float, diameter);
    QFETCH(bool, holds);
    const QVector<MaterialProperties> records = allRecords();
    const auto it = std::find_if(records.cbegin(), records.cend(), [&](const MaterialProperties &p) { return p.name == name; });
    QVERIFY2(it != records.cend(), qPrintable(name));
    QCOMPARE(it->enduranceHoldsFor(diameter, ThreadSystem(system)), holds);
}

// The inch view of a record is its stored value converted once, at 1 ksi = 6.894757293168 MPa
// and 25.4 mm to the inch, never a second value of its own: 640 MPa is 92.824 ksi, not the
// 92.8 ksi matl2.CSV holds.
void TstMetricMaterials::bothViewsOfOneRecord()
{
    const MaterialProperties *p = shippedRecord(QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm"));
    QVERIFY(p);
    QCOMPARE(kMegapascalsPerKsi, 6.894757293168361);
    QVERIFY(std::abs(double(p->yieldKsi) - 640 / 6.894757293168) < 1e-5);
    QVERIFY(std::abs(double(p->proofKsi) - 580 / 6.894757293168) < 1e-5);
    QVERIFY(std::abs(double(p->maxDia) - 16 / 25.4) < 1e-6);
    QVERIFY(std::abs(p->yield().ksi() - 92.8241) < 1e-4);
    const MaterialRecord &m = shipped().materials[4];
    QCOMPARE(m.name, p->name);
    QCOMPARE(m.category, QStringLiteral("ISO 898-1"));
    QCOMPARE(m.yield().unit, StrengthUnit::MPa);
    QCOMPARE(m.yield().mpa(), 640.0);
    QCOMPARE(m.yieldStrength, p->yieldKsi);
    // A record of matl2.CSV is its ksi.
    const MaterialRecord inch{QStringLiteral("Grade 5"), QStringLiteral("SAE J429"), 92, std::nullopt};
    QCOMPARE(inch.yield().unit, StrengthUnit::Ksi);
    QCOMPARE(inch.yield().ksi(), 92.0);
}

// M10x1.5, class 8.8, K 0.2, 75 % of the proof load, every number from the shipped records:
// F = 0.75 x 580 x 57.99 = 25,226 N, T = 0.2 x 0.010 x 25,226 = 50.45 N·m.
void TstMetricMaterials::workedByHandThroughTheRecords()
{
    const MaterialProperties *p = shippedRecord(QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm"));
    QVERIFY(p);
    const ApplyingRecord applying = applyingRecord(allRecords(), p->name, 10.0f, ThreadSystem::Metric);
    QCOMPARE(applying.fit, RecordFit::Own);
    const double as = shippedStressArea(QStringLiteral("M10x1.5"));
    QCOMPARE(as, 57.99);
    const double f = clampLoadNewtons(kSupplierChartProofShare, applying.record->proof().mpa(), as);
    QCOMPARE(f, 25225.65);
    QCOMPARE(qRound(f), 25226);
    const double t = torqueNewtonMetres(0.2, 10, f);
    QCOMPARE(std::round(t * 100) / 100, 50.45);
}

// The main window's metric torque from the stored 640 MPa: 0.2 x 0.010 x 0.5 x 640 x 57.99
// = 37.11 N·m; M3x0.5 at 60 %: 0.2 x 0.003 x 0.6 x 640 x 5.031 = 1.159 N·m, shown 1.16.
void TstMetricMaterials::mainWindowTorqueFromStoredMpa()
{
    const MaterialRecord &m = shipped().materials[4];
    const Strength yield = m.yield();
    QCOMPARE(metricMainWindowTorque(0.2f, 0.5f, 10.0f, yield, float(shippedStressArea(QStringLiteral("M10x1.5")))).wholeNumber,
             37.0);
    QCOMPARE(metricMainWindowTorque(0.2f, 0.6f, 3.0f, yield, float(shippedStressArea(QStringLiteral("M3x0.5")))).wholeNumber,
             1.16);
    // 12.9's 1100 MPa on M24x3 at 50 %: 0.2 x 0.024 x 0.5 x 1100 x 352.50 = 930.6 N·m; its
    // 159.5 ksi of matl2.CSV would give 0.2 x 0.024 x 0.5 x 1099.71 x 352.50 = 930.4, 930.
    const Strength c129 = shipped().materials[8].yield();
    QCOMPARE(c129.mpa(), 1100.0);
    QCOMPARE(metricMainWindowTorque(0.2f, 0.5f, 24.0f, c129, float(shippedStressArea(QStringLiteral("M24x3")))).wholeNumber,
             931.0);
}

// MPa beside a metric thread, ksi beside an inch one: the own unit as stored, the other
// converted to four significant digits.
void TstMetricMaterials::shownBesideEachThread_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("besideMetric");
    QTest::addColumn<QString>("besideUnified");
    QTest::newRow("8.8 yield") << 640.f << int(StrengthUnit::MPa) << "640 MPa" << "92.82 ksi";
    QTest::newRow("12.9 tensile") << 1220.f << int(StrengthUnit::MPa) << "1220 MPa" << "176.9 ksi";
    QTest::newRow("SAE Grade 5 yield") << 92.f << int(StrengthUnit::Ksi) << "634.3 MPa" << "92 ksi";
    QTest::newRow("A574, every whole digit") << 153.f << int(StrengthUnit::Ksi) << "1055 MPa" << "153 ksi";
    QTest::newRow("a decimal in its own unit") << 30.5f << int(StrengthUnit::Ksi) << "210.3 MPa" << "30.5 ksi";
}

void TstMetricMaterials::shownBesideEachThread()
{
    QFETCH(float, value);
    QFETCH(int, unit);
    QFETCH(QString, besideMetric);
    QFETCH(QString, besideUnified);
    const Strength s{value, StrengthUnit(unit)};
    QCOMPARE(strengthText(s, strengthUnitBeside(ThreadSystem::Metric)), besideMetric);
    QCOMPARE(strengthText(s, strengthUnitBeside(ThreadSystem::Unified)), besideUnified);
}

// The four pairs of a standard's kind of thread and the thread's, on the shipped records.
void TstMetricMaterials::sizeRange_data()
{
    QTest::addColumn<QString>("material");
    QTest::addColumn<float>("diameter"); // in the thread's own unit
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("fit");
    QTest::addColumn<QString>("applies");
    QTest::addColumn<QString>("text");
    const int metric = int(ThreadSystem::Metric), unified = int(ThreadSystem::Unified);
    const QString c88 = QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm");
    const QString c88over = QStringLiteral("ISO 898-1 Property Class 8.8, over 16 mm");
    const QString g5 = QStringLiteral("SAE J429 Grade 5, 1/4 to 1 in.");
    const QString g5over = QStringLiteral("SAE J429 Grade 5, over 1 to 1 1/2 in.");
    const QString metricText = QStringLiteral("the standard covers metric threads; its values are used as given");
    const QString inchText = QStringLiteral("the standard covers inch threads; its values are used as given");
    // A metric class on a metric thread: by its millimetres.
    QTest::newRow("metric class, M10") << c88 << 10.f << metric << int(RecordFit::Own) << c88 << "in range";
    QTest::newRow("metric class, M16, its end included") << c88 << 16.f << metric << int(RecordFit::Own) << c88 << "in range";
    QTest::newRow("metric class, M20, the grade's other record")
        << c88 << 20.f << metric << int(RecordFit::OtherOfGrade) << c88over << "values of " + c88over;
    QTest::newRow("metric class, M1.6") << "ISO 898-1 Property Class 10.9" << 1.6f << metric << int(RecordFit::Own)
                                        << "ISO 898-1 Property Class 10.9" << "in range";
    QTest::newRow("metric class, M42, beyond M39") << "ISO 898-1 Property Class 10.9" << 42.f << metric
                                                   << int(RecordFit::OutsideStandard) << "" << "outside the standard";
    QTest::newRow("metric class, M1.4, below M1.6") << "ISO 3506-1 A2-70" << 1.4f << metric << int(RecordFit::OutsideStandard)
                                                    << "" << "outside the standard";
    // An inch grade on a metric thread: its inches, and a word that the standard is another's.
    QTest::newRow("inch grade, M10") << g5 << 10.f << metric << int(RecordFit::InchStandard) << g5 << inchText;
    QTest::newRow("inch grade, M30, the grade's other record")
        << g5 << 30.f << metric << int(RecordFit::InchStandard) << g5over << inchText + " (" + g5over + ")";
    QTest::newRow("inch grade, M4, below 1/4 in.") << g5 << 4.f << metric << int(RecordFit::OutsideStandard) << ""
                                                   << "outside the standard";
    // A metric class on an inch thread, as before: its values as given.
    QTest::newRow("metric class, 1/2 in.") << c88 << 0.5f << unified << int(RecordFit::MetricStandard) << c88 << metricText;
    QTest::newRow("metric class, 11/16 in., over 16 mm")
        << c88 << 0.6875f << unified << int(RecordFit::MetricStandard) << c88over << metricText + " (" + c88over + ")";
    QTest::newRow("metric class, 2 in., beyond M39") << c88 << 2.f << unified << int(RecordFit::OutsideStandard) << ""
                                                     << "outside the standard";
    // An inch grade on an inch thread, as the inch table always said.
    QTest::newRow("inch grade, 1/2 in.") << g5 << 0.5f << unified << int(RecordFit::Own) << g5 << "in range";
}

void TstMetricMaterials::sizeRange()
{
    QFETCH(QString, material);
    QFETCH(float, diameter);
    QFETCH(int, system);
    QFETCH(int, fit);
    QFETCH(QString, applies);
    QFETCH(QString, text);
    const ApplyingRecord a = applyingRecord(allRecords(), material, diameter, ThreadSystem(system));
    QCOMPARE(int(a.fit), fit);
    QCOMPARE(a.record ? a.record->name : QString(), applies);
    QCOMPARE(a.text(), text);
    QVERIFY(a.own);
    QCOMPARE(a.own->name, material);
}

// Each class is stored once: the shipped inch tables hold none, the list has each class once,
// after the inch grades. An older inch-format table beside the program that still carries a
// class converted has it replaced, in its place, by the metric table's record.
void TstMetricMaterials::metricRecordsTakeTheirPlace()
{
    const MaterialRead inch = parseMaterialTable(readShipped(QStringLiteral("matl2.CSV")), materialFileName());
    QVERIFY(!inch.error);
    for (const MaterialRecord &r : inch.records)
        QVERIFY2(!r.name.startsWith(QLatin1String("ISO ")), qPrintable(r.name));
    const MaterialRead all = readMaterialTable(dataDir());
    QVERIFY(!all.error);
    QCOMPARE(all.records.size(), inch.records.size() + 15);
    for (int i = 0; i < inch.records.size(); ++i)
        QCOMPARE(all.records[i].name, inch.records[i].name);
    QCOMPARE(lastMaterialNamed(all.records, QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm"))->yield().mpa(), 640.0);

    const QByteArray older = "3\n\"Grade 5\",\"SAE J429\",92\n\"ISO 898-1 Property Class 8.8, to 16 mm\",\"ISO 898-1\",92.8\n"
                             "\"Grade 8\",\"SAE J429\",130\n";
    const MaterialRead old = parseMaterialTable(older, materialFileName());
    QVERIFY(!old.error);
    const QVector<MaterialRecord> merged = withMetricRecords(old.records, shipped().materials);
    QCOMPARE(merged.size(), 3 + 14);
    QCOMPARE(merged[1].name, QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm"));
    QCOMPARE(merged[1].yield().unit, StrengthUnit::MPa);
    QCOMPARE(merged[1].yield().mpa(), 640.0);
    QCOMPARE(merged[2].name, QStringLiteral("Grade 8"));
    QCOMPARE(merged[2].yieldStrength, 130.f);
}

// The main window's yield box beside each kind of thread, from the record the material window
// takes over, and Calculate's torque from the one stored value: the box in the unit its
// caption names, the torque from the stored MPa or ksi whatever the box shows.
void TstMetricMaterials::mainWindowYield_data()
{
    QTest::addColumn<QString>("material");
    QTest::addColumn<int>("series");
    QTest::addColumn<QString>("thread");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("boxAfterOtherSystem");
    QTest::addColumn<double>("torque");
    const int coarse = int(Series::Coarse), metric = int(Series::MetricCoarse);
    // 0.2 x 0.010 x 0.5 x 640 x 57.99 = 37.11 N·m.
    QTest::newRow("8.8 on M10x1.5") << "ISO 898-1 Property Class 8.8, to 16 mm" << metric << "M10x1.5" << "640" << "92.82"
                                    << 37.0;
    // 0.2 x 0.024 x 0.5 x 1100 x 352.50 = 930.6 N·m; 159.5 ksi converted back would give 930.
    QTest::newRow("12.9 on M24x3") << "ISO 898-1 Property Class 12.9" << metric << "M24x3" << "1100" << "159.5" << 931.0;
    // An inch grade beside a metric thread: 92 ksi = 634.3 MPa; 0.2 x 0.010 x 0.5 x 634.32 x
    // 57.99 = 36.78 N·m.
    QTest::newRow("SAE Grade 5 on M10x1.5") << "SAE J429 Grade 5, 1/4 to 1 in." << metric << "M10x1.5" << "634.3" << "92"
                                            << 37.0;
    // The inch program as it always was: 0.2 x 0.5 x 0.5 x 92 x 0.1419 / 0.012 = 54.4 ft-lb.
    QTest::newRow("SAE Grade 5 on 1/2-13 UNC") << "SAE J429 Grade 5, 1/4 to 1 in." << coarse << "1/2-13 UNC" << "92" << "634.3"
                                               << 54.0;
    // A metric class beside an inch thread: 640 MPa shown as 92.82 ksi, the torque from
    // 92.824 ksi: 0.2 x 0.5 x 0.5 x 92.824 x 0.1419 / 0.012 = 54.88 ft-lb.
    QTest::newRow("8.8 on 1/2-13 UNC") << "ISO 898-1 Property Class 8.8, to 16 mm" << coarse << "1/2-13 UNC" << "92.82" << "640"
                                       << 55.0;
}

void TstMetricMaterials::mainWindowYield()
{
    QFETCH(QString, material);
    QFETCH(int, series);
    QFETCH(QString, thread);
    QFETCH(QString, box);
    QFETCH(QString, boxAfterOtherSystem);
    QFETCH(double, torque);
    const MaterialRead materials = readMaterialTable(dataDir());
    QVERIFY(!materials.error);
    const MaterialRecord *m = lastMaterialNamed(materials.records, material);
    QVERIFY(m);
    const ThreadLookUp t = lookUpThread(dataDir(), Series(series), thread);
    QVERIFY(t.record);
    CalculationState state;
    Calculation calc(state);
    calc.startUp();
    calc.clickThread(*t.record);
    calc.takeThread();
    calc.clickMaterial(std::make_pair(m->name, m->yield()));
    calc.takeMaterial(m->name, m->category, m->yield());
    QCOMPARE(calc.boxText(ValueBox::YieldStrength), box);
    QCOMPARE(state.yield().unit, m->yield().unit);
    QCOMPARE(state.yield().value, m->yield().value);
    calc.calculate();
    QVERIFY(calc.shownTorque());
    QCOMPARE(calc.shownTorque()->wholeNumber, torque);
    // A thread of the other system shows the same stored value in its unit.
    const ThreadLookUp other = Series(series) == Series::Coarse ? lookUpThread(dataDir(), Series::MetricCoarse, QStringLiteral("M10x1.5"))
                                                                : lookUpThread(dataDir(), Series::Coarse, QStringLiteral("1/2-13 UNC"));
    QVERIFY(other.record);
    calc.clickThread(*other.record);
    calc.takeThread();
    QCOMPARE(calc.boxText(ValueBox::YieldStrength), boxAfterOtherSystem);
    QCOMPARE(state.yield().value, m->yield().value);
}

void TstMetricMaterials::badContent_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("fault");
    const QByteArray first = "\"Class 8.8\",\"ISO 898-1\",\"8.8\",1.6,16,640,580,800,0,0,0\n";
    const auto two = [&first](const char *second) { return QByteArray("2\n" + first + second + "\n"); };
    QTest::newRow("a word for a number") << two("\"Class 10.9\",\"ISO 898-1\",\"10.9\",1.6,39,940,830,high,162,5,36") << 2
                                         << "the tensile strength \"high\" is not a number";
    QTest::newRow("a unit after a number") << two("\"Class 10.9\",\"ISO 898-1\",\"10.9\",1.6,39,940 MPa,830,1040,162,5,36") << 2
                                           << "the yield strength \"940 MPa\" is not a number";
    QTest::newRow("a record cut short") << two("\"Class 10.9\",\"ISO 898-1\",\"10.9\",1.6,39,940,830,1040") << 2
                                        << "the file ends before the endurance strength of record 2 of 2";
    QTest::newRow("a record without the endurance's sizes")
        << two("\"Class 10.9\",\"ISO 898-1\",\"10.9\",1.6,39,940,830,1040,162") << 2
        << "the file ends before the smallest diameter of the endurance strength of record 2 of 2";
    QTest::newRow("the endurance's sizes reversed") << two("\"Class 10.9\",\"ISO 898-1\",\"10.9\",1.6,39,940,830,1040,162,36,5")
                                                    << 2
                                                    << "the smallest diameter of the endurance strength 36 mm is above the "
                                                       "largest diameter of the endurance strength 5 mm";
    QTest::newRow("an endurance without sizes") << two("\"Class 10.9\",\"ISO 898-1\",\"10.9\",1.6,39,940,830,1040,162,0,0") << 2
                                                << "the endurance strength 162 MPa has no diameters: give the sizes its source "
                                                   "gives it for";
    QTest::newRow("sizes without an endurance") << two("\"Class 10.9\",\"ISO 898-1\",\"10.9\",1.6,39,940,830,1040,0,5,36") << 2
                                                << "the endurance strength is 0, yet its diameters are 5 to 36 mm: give both as 0";
    QTest::newRow("the endurance's sizes beyond the class's")
        << two("\"Class 10.9\",\"ISO 898-1\",\"10.9\",1.6,39,940,830,1040,162,42,64") << 2
        << "the diameters of the endurance strength, 42 to 64 mm, lie outside the record's 1.6 to 39 mm";
    QTest::newRow("an endurance diameter no bolt has")
        << two("\"Class 10.9\",\"ISO 898-1\",\"10.9\",1.6,39,940,830,1040,162,5,360") << 2
        << "the largest diameter of the endurance strength \"360\" is not possible (0 to 100 mm)";
    QTest::newRow("empty grade") << two("\"Class 10.9\",\"ISO 898-1\",\" \",1.6,39,940,830,1040,162,5,36") << 2
                                 << "the grade is empty";
    QTest::newRow("a diameter no bolt has") << two("\"Class 10.9\",\"ISO 898-1\",\"10.9\",1.6,390,940,830,1040,162,5,36") << 2
                                            << "the largest diameter \"390\" is not possible (above 0 to 100 mm)";
    QTest::newRow("a strength no bolt has") << two("\"Class 10.9\",\"ISO 898-1\",\"10.9\",1.6,39,940,830,10400,162,5,36") << 2
                                            << "the tensile strength \"10400\" is not possible (above 0 to 7000 MPa)";
    QTest::newRow("a negative strength") << two("\"Class 10.9\",\"ISO 898-1\",\"10.9\",1.6,39,-940,830,1040,162,5,36") << 2
                                         << "the yield strength \"-940\" is not possible (0 to 7000 MPa)";
    QTest::newRow("no tensile strength") << two("\"Class 10.9\",\"ISO 898-1\",\"10.9\",1.6,39,0,0,0,0,0,0") << 2
                                         << "the tensile strength \"0\" is not possible (above 0 to 7000 MPa)";
    QTest::newRow("smallest diameter above largest") << two("\"Class 10.9\",\"ISO 898-1\",\"10.9\",39,1.6,940,830,1040,162,5,36")
                                                     << 2 << "the smallest diameter 39 mm is above the largest diameter 1.6 mm";
    QTest::newRow("yield above tensile") << two("\"Class 10.9\",\"ISO 898-1\",\"10.9\",1.6,39,1100,830,1040,162,5,36") << 2
                                         << "the yield strength 1100 MPa is above the tensile strength 1040 MPa";
    QTest::newRow("proof above tensile") << two("\"Class 10.9\",\"ISO 898-1\",\"10.9\",1.6,39,940,1083,1040,162,5,36") << 2
                                         << "the proof strength 1083 MPa is above the tensile strength 1040 MPa";
    QTest::newRow("one name twice") << two("\"Class 8.8\",\"ISO 898-1\",\"8.8\",17,39,660,600,830,129,16,36") << 2
                                    << "the name \"Class 8.8\" stands in record 1 already";
    QTest::newRow("values after the count") << QByteArray("1\n" + first + "\"Class 10.9\"\n") << 2
                                            << "more values follow the 1 records the count gives";
    QTest::newRow("fewer records than counted") << QByteArray("3\n" + first) << 2
                                                << "the file ends before record 2 of 3 is complete";
}

// One fault names the file, the record and what is wrong, and nothing of the file is taken.
void TstMetricMaterials::badContent()
{
    QFETCH(QByteArray, content);
    QFETCH(int, record);
    QFETCH(QString, fault);
    const MetricMaterialsRead read = parseMetricMaterials(content, metricMaterialFileName());
    QVERIFY(read.error);
    QCOMPARE(read.error->fileName, QStringLiteral("matlm.CSV"));
    QCOMPARE(read.error->record, record);
    QCOMPARE(read.error->what, fault);
    QVERIFY(read.materials.isEmpty());
    QVERIFY(read.properties.isEmpty());
}

QTEST_GUILESS_MAIN(TstMetricMaterials)
#include "tst_metric_materials.moc"
