#include "base/torque.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace torvex;

class TorqueTest : public QObject {
    Q_OBJECT
private slots:
    void calculate_data();
    void calculate();
    void display_data();
    void display();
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
    state.yieldFraction = f;
    state.thread.value(BasicMajorDia) = d;
    state.thread.value(TensileStressArea) = as;
    state.yieldStrength = sy;
    const TorqueDisplay t = calculateTorque(state);
    QCOMPARE(t.wholeNumber, box);
    QCOMPARE(t.caption, footPounds ? torqueCaptionFtLbs() : torqueCaptionInLbs());
    // The same state gives the same answer every time.
    QCOMPARE(calculateTorque(state).wholeNumber, box);
}

void TorqueTest::display_data()
{
    QTest::addColumn<float>("footPounds");
    QTest::addColumn<double>("box");
    QTest::addColumn<QString>("caption");
    QTest::newRow("half rounds up") << 53.5f << 54.0 << torqueCaptionFtLbs();
    QTest::newRow("just below half") << 53.49f << 53.0 << torqueCaptionFtLbs();
    QTest::newRow("exactly 1 ft-lb in ft-lbs") << 1.0f << 1.0 << torqueCaptionFtLbs();
    QTest::newRow("1.2 ft-lb") << 1.2f << 1.0 << torqueCaptionFtLbs();
    QTest::newRow("0.99 ft-lb is 11.88 in-lb") << 0.99f << 12.0 << torqueCaptionInLbs();
    QTest::newRow("below half an in-lb") << 0.04f << 0.0 << torqueCaptionInLbs();
    QTest::newRow("zero") << 0.0f << 0.0 << torqueCaptionInLbs();
    QTest::newRow("large") << 12345.4f << 12345.0 << torqueCaptionFtLbs();
    // Never a negative, infinite or not-a-number torque, whatever the state holds.
    QTest::newRow("negative, as from a yield of -92") << -653.2f << 0.0 << torqueCaptionInLbs();
    QTest::newRow("minus zero") << -0.0f << 0.0 << torqueCaptionInLbs();
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << 0.0 << torqueCaptionInLbs();
    QTest::newRow("minus infinite") << -std::numeric_limits<float>::infinity() << 0.0 << torqueCaptionInLbs();
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 0.0 << torqueCaptionInLbs();
}

void TorqueTest::display()
{
    QFETCH(float, footPounds);
    QFETCH(double, box);
    QFETCH(QString, caption);
    const TorqueDisplay t = displayTorque(footPounds);
    QCOMPARE(t.wholeNumber, box);
    QVERIFY(!std::signbit(t.wholeNumber)); // the box shows "0", never "-0"
    QCOMPARE(t.caption, caption);
}

QTEST_GUILESS_MAIN(TorqueTest)
#include "tst_torque.moc"
