#include "base/bolt_load.h"
#include "base/torque.h"
#include "test_support.h"
#include "threads/thread_table.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace torvex;

Q_DECLARE_METATYPE(torvex::TorqueUnit)

class TorqueTest : public QObject {
    Q_OBJECT
private slots:
    void calculate_data();
    void calculate();
    void display_data();
    void display();
    void unitTexts_data();
    void unitTexts();
    void metricWorkedByHand();
    void metricSupplierChart_data();
    void metricSupplierChart();
    void metricDisplay_data();
    void metricDisplay();
    void metricMainWindowTorque_data();
    void metricMainWindowTorque();
};

void TorqueTest::calculate_data()
{
    QTest::addColumn<float>("k");
    QTest::addColumn<float>("f");
    QTest::addColumn<float>("d");
    QTest::addColumn<float>("sy");
    QTest::addColumn<float>("as");
    QTest::addColumn<double>("box");
    QTest::addColumn<bool>("footPounds");

    QTest::newRow("worked example, 50 ft-lb") << 0.2f << 0.5f << 0.5f << 100.0f << 0.12f << 50.0 << true;
    QTest::newRow("worked example, 3 in-lb") << 0.2f << 0.5f << 0.1f << 50.0f << 0.006f << 3.0 << false;
    // 0.1 x 0.5 x 92 x 0.1419 / 0.012 = 54.395 ft-lb.
    QTest::newRow("1/2-13 grade 5") << 0.2f << 0.5f << 0.5f << 92.0f << 0.1419f << 54.0 << true;
    // 0.2 x 0.6 x 1 x 130 x 0.606 / 0.012 = 787.8 ft-lb.
    QTest::newRow("1-8 grade 8 at 60 %") << 0.2f << 0.6f << 1.0f << 130.0f << 0.606f << 788.0 << true;
    QTest::newRow("zero input") << 0.2f << 0.5f << 0.0f << 92.0f << 0.1419f << 0.0 << false;
    // 9/16-12 UNC, ASTM A193 B7M (80 ksi) at 100 %: 0.2 x 1 x 0.5625 x 80 x 0.182 / 0.012 =
    // 136.5 ft-lb exactly, so the half rounds up. Worked in double precision from the decimals
    // the same product comes to 136.49999999999997 and would show 136.
    QTest::newRow("exact half, 9/16-12 B7M at 100 %") << 0.2f << 1.0f << 0.5625f << 80.0f << 0.182f << 137.0 << true;
}

void TorqueTest::calculate()
{
    QFETCH(float, k);
    QFETCH(float, f);
    QFETCH(float, d);
    QFETCH(float, sy);
    QFETCH(float, as);
    QFETCH(double, box);
    QFETCH(bool, footPounds);
    CalculationState state;
    state.nutFactor = k;
    state.yieldShare = f;
    state.thread.value(BasicMajorDia) = d;
    state.thread.value(TensileStressArea) = as;
    state.yieldStrength = sy;
    const TorqueDisplay t = mainWindowTorque(state);
    QCOMPARE(t.wholeNumber, box);
    QCOMPARE(t.caption(), footPounds ? test::torqueCaptionFtLbs() : test::torqueCaptionInLbs());
    // The same state gives the same answer every time.
    QCOMPARE(mainWindowTorque(state).wholeNumber, box);
    // The five values on their own give the same number: the chart's rows call it that way.
    const TorqueDisplay fromValues = mainWindowTorque(k, f, d, sy, as);
    QCOMPARE(fromValues.wholeNumber, box);
    QCOMPARE(fromValues.unit, t.unit);
}

void TorqueTest::unitTexts_data()
{
    QTest::addColumn<double>("wholeNumber");
    QTest::addColumn<TorqueUnit>("unit");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("foot-pounds") << 54.0 << TorqueUnit::FootPounds << QStringLiteral("Recommended Torque, ft-lbs.")
                                 << QStringLiteral("54 ft-lbs.");
    QTest::newRow("inch-pounds") << 3.0 << TorqueUnit::InchPounds << QStringLiteral("Recommended Torque, in-lbs.")
                                 << QStringLiteral("3 in-lbs.");
    QTest::newRow("zero") << 0.0 << TorqueUnit::InchPounds << QStringLiteral("Recommended Torque, in-lbs.")
                          << QStringLiteral("0 in-lbs.");
    QTest::newRow("no thousands separator") << 12345.0 << TorqueUnit::FootPounds
                                            << QStringLiteral("Recommended Torque, ft-lbs.") << QStringLiteral("12345 ft-lbs.");
    QTest::newRow("newton-metres") << 50.0 << TorqueUnit::NewtonMetres << QStringLiteral("Recommended Torque, N·m")
                                   << QStringLiteral("50 N·m");
    QTest::newRow("newton-metres, two decimals") << 4.83 << TorqueUnit::NewtonMetres
                                                 << QStringLiteral("Recommended Torque, N·m") << QStringLiteral("4.83 N·m");
}

void TorqueTest::unitTexts()
{
    QFETCH(double, wholeNumber);
    QFETCH(TorqueUnit, unit);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    const TorqueDisplay t{wholeNumber, unit};
    QCOMPARE(t.caption(), caption);
    QCOMPARE(t.text(), text);
    // The caption's last word is the unit of the text.
    QVERIFY(t.caption().endsWith(QLatin1Char(' ') + t.text().section(QLatin1Char(' '), 1)));
}

void TorqueTest::display_data()
{
    QTest::addColumn<float>("footPounds");
    QTest::addColumn<double>("box");
    QTest::addColumn<QString>("caption");
    QTest::newRow("half rounds up") << 53.5f << 54.0 << test::torqueCaptionFtLbs();
    QTest::newRow("just below half") << 53.49f << 53.0 << test::torqueCaptionFtLbs();
    QTest::newRow("exactly 1 ft-lb in ft-lbs") << 1.0f << 1.0 << test::torqueCaptionFtLbs();
    QTest::newRow("1.2 ft-lb") << 1.2f << 1.0 << test::torqueCaptionFtLbs();
    QTest::newRow("0.99 ft-lb is 11.88 in-lb") << 0.99f << 12.0 << test::torqueCaptionInLbs();
    QTest::newRow("below half an in-lb") << 0.04f << 0.0 << test::torqueCaptionInLbs();
    QTest::newRow("zero") << 0.0f << 0.0 << test::torqueCaptionInLbs();
    QTest::newRow("large") << 12345.4f << 12345.0 << test::torqueCaptionFtLbs();
    // Never a negative, infinite or not-a-number torque, whatever the state holds.
    QTest::newRow("negative, as from a yield of -92") << -653.2f << 0.0 << test::torqueCaptionInLbs();
    QTest::newRow("minus zero") << -0.0f << 0.0 << test::torqueCaptionInLbs();
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << 0.0 << test::torqueCaptionInLbs();
    QTest::newRow("minus infinite") << -std::numeric_limits<float>::infinity() << 0.0 << test::torqueCaptionInLbs();
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 0.0 << test::torqueCaptionInLbs();
}

void TorqueTest::display()
{
    QFETCH(float, footPounds);
    QFETCH(double, box);
    QFETCH(QString, caption);
    const TorqueDisplay t = displayTorque(footPounds);
    QCOMPARE(t.wholeNumber, box);
    QVERIFY(!std::signbit(t.wholeNumber)); // the box shows "0", never "-0"
    QCOMPARE(t.caption(), caption);
}

namespace {

// The tensile stress area As of a thread of the shipped metric coarse table, mm^2.
double shippedStressArea(const QString &designation)
{
    const ThreadLookUp found = lookUpThread(QStringLiteral(TORVEX_SOURCE_DIR "/data"), Series::MetricCoarse, designation);
    return found.record ? decimalValue(found.record->value(TensileStressArea)) : 0;
}

} // namespace

// M10x1.5, class 8.8 (proof strength Sp 580 MPa to 16 mm, ISO 898-1), K 0.2, 75 % of the
// proof load, by hand: F = 0.75 x 580 x 57.99 = 25,226 N, T = 0.2 x 0.010 x 25,226 = 50.45 N·m.
void TorqueTest::metricWorkedByHand()
{
    const double as = shippedStressArea(QStringLiteral("M10x1.5"));
    QCOMPARE(as, 57.99);
    const double f = clampLoadNewtons(kSupplierChartProofShare, 580, as);
    QCOMPARE(qRound(f), 25226);
    const double t = torqueNewtonMetres(0.2, 10, f);
    QCOMPARE(std::round(t * 100) / 100, 50.45);
    // The main window shows it whole, as from 10 N·m up.
    QCOMPARE(displayTorqueNewtonMetres(t).wholeNumber, 50.0);
}

// K-Line Ag's "Metric Bolt Torque Table, estimated with clamp load as 75% of proof load as
// specified in ISO 898-1" (Universal Speedtiller operator's manual, p. 31; the same chart on
// cncexpo.com/MetricBoltTorque.aspx), dry, whole foot-pounds; its formula is T = K D F with
// K = 0.20 plain and dry (Fastener Mart's copy of the chart, "Torque-Tension Relationship
// for Metric Fasteners"). The chart takes 580 MPa for class 8.8 at every size (ISO 898-1
// gives 600 MPa above 16 mm) and 830 MPa for 10.9. Worked with the shipped stress areas and
// turned into ft-lb, every row below is the chart's to its rounding. Its other rows differ
// by one in the last digit where its own rounding does (8.8 M33, M36; 10.9 M20, M24, M36 lie
// 0.5 to 0.9 ft-lb above the printed figure, which the chart cut off), and its inch-pound
// rows below M10 are cut off likewise (M8 8.8: 225.5 in-lb printed 225).
void TorqueTest::metricSupplierChart_data()
{
    QTest::addColumn<QString>("thread");
    QTest::addColumn<double>("proofMpa");
    QTest::addColumn<int>("footPounds");
    QTest::newRow("8.8 M10") << "M10x1.5" << 580.0 << 37;
    QTest::newRow("8.8 M12") << "M12x1.75" << 580.0 << 65;
    QTest::newRow("8.8 M14") << "M14x2" << 580.0 << 104;
    QTest::newRow("8.8 M16") << "M16x2" << 580.0 << 161;
    QTest::newRow("8.8 M20") << "M20x2.5" << 580.0 << 314;
    QTest::newRow("10.9 M10") << "M10x1.5" << 830.0 << 53;
    QTest::newRow("10.9 M12") << "M12x1.75" << 830.0 << 93;
    QTest::newRow("10.9 M14") << "M14x2" << 830.0 << 148;
    QTest::newRow("10.9 M16") << "M16x2" << 830.0 << 230;
    QTest::newRow("10.9 M22") << "M22x2.5" << 830.0 << 613;
}

void TorqueTest::metricSupplierChart()
{
    QFETCH(QString, thread);
    QFETCH(double, proofMpa);
    QFETCH(int, footPounds);
    const double as = shippedStressArea(thread);
    QVERIFY2(as > 0, qPrintable(thread));
    const double d = thread.mid(1, thread.indexOf(QLatin1Char('x')) - 1).toDouble();
    const double nm = torqueNewtonMetres(0.2, d, clampLoadNewtons(kSupplierChartProofShare, proofMpa, as));
    QCOMPARE(qRound(nm / (12 * kNewtonMetresPerInchPound)), footPounds);
}

// As metric torque tables print a torque: two decimals below 10 N·m, whole from 10 up.
void TorqueTest::metricDisplay_data()
{
    QTest::addColumn<double>("newtonMetres");
    QTest::addColumn<double>("box");
    QTest::newRow("two decimals") << 4.8251 << 4.83;
    QTest::newRow("a written half rounds up, as by hand") << 4.825 << 4.83;
    QTest::newRow("just below a half") << 4.8249 << 4.82;
    QTest::newRow("below 10") << 9.994 << 9.99;
    QTest::newRow("rounds up to 10") << 9.996 << 10.0;
    QTest::newRow("10 is whole") << 10.4 << 10.0;
    QTest::newRow("whole half rounds up") << 50.5 << 51.0;
    QTest::newRow("50.45 shows 50") << 50.45 << 50.0;
    QTest::newRow("large") << 3660.54 << 3661.0;
    QTest::newRow("below a half hundredth") << 0.004 << 0.0;
    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("negative") << -12.0 << 0.0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0.0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0;
}

void TorqueTest::metricDisplay()
{
    QFETCH(double, newtonMetres);
    QFETCH(double, box);
    const TorqueDisplay t = displayTorqueNewtonMetres(newtonMetres);
    QCOMPARE(t.wholeNumber, box);
    QVERIFY(!std::signbit(t.wholeNumber));
    QCOMPARE(t.unit, TorqueUnit::NewtonMetres);
    QCOMPARE(t.caption(), QStringLiteral("Recommended Torque, N·m"));
}

// The main window's torque of a metric thread in the state: its millimetres, never read as
// inches. Sy is held in ksi by the material table, 92.8 ksi for class 8.8 to 16 mm; in MPa
// 92.8 x 6.894757 = 639.83.
void TorqueTest::metricMainWindowTorque_data()
{
    QTest::addColumn<QString>("thread");
    QTest::addColumn<float>("yieldKsi");
    QTest::addColumn<float>("fraction");
    QTest::addColumn<double>("box");
    // 0.2 x 0.010 x 0.5 x 639.83 x 57.99 = 37.10 N·m.
    QTest::newRow("M10x1.5, 8.8 at 50 %") << "M10x1.5" << 92.8f << 0.5f << 37.0;
    // 0.2 x 0.003 x 0.6 x 639.83 x 5.031 = 1.1588 N·m.
    QTest::newRow("M3x0.5, 8.8 at 60 %, two decimals") << "M3x0.5" << 92.8f << 0.6f << 1.16;
    // 0.2 x 0.024 x 0.5 x 136.3 x 6.894757 x 352.50 = 795.09 N·m (10.9).
    QTest::newRow("M24x3, 10.9 at 50 %") << "M24x3" << 136.3f << 0.5f << 795.0;
}

void TorqueTest::metricMainWindowTorque()
{
    QFETCH(QString, thread);
    QFETCH(float, yieldKsi);
    QFETCH(float, fraction);
    QFETCH(double, box);
    CalculationState state;
    state.thread = *lookUpThread(QStringLiteral(TORVEX_SOURCE_DIR "/data"), Series::MetricCoarse, thread).record;
    state.yieldStrength = yieldKsi;
    state.nutFactor = 0.2f;
    state.yieldShare = fraction;
    const TorqueDisplay t = mainWindowTorque(state);
    QCOMPARE(t.unit, TorqueUnit::NewtonMetres);
    QCOMPARE(t.wholeNumber, box);
    // The same record read as a Unified one would be a torque in ft-lb of a 10 in. bolt.
    state.thread.system = ThreadSystem::Unified;
    QVERIFY(mainWindowTorque(state).unit != TorqueUnit::NewtonMetres);
}

QTEST_GUILESS_MAIN(TorqueTest)
#include "tst_torque.moc"
