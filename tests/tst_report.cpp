#include "app/report.h"
#include "base/number_format.h"
#include "base/torque.h"

#include <QtTest>

using namespace torvex;

namespace {

// A calculation of `material` at the default options, its thread to be filled in.
CalculationState atDefaultOptions(const QString &material, float yieldStrength)
{
    CalculationState s;
    s.materialName = material;
    s.yieldStrength = yieldStrength;
    s.nutFactor = 0.2f;
    s.yieldShare = 0.5f;
    return s;
}

// 1/2-13 UNC in SAE J429 grade 5 at the default options. Every class limit differs from
// the others, so a limit printed in the wrong place shows.
CalculationState halfInchGrade5()
{
    CalculationState s = atDefaultOptions(QStringLiteral("SAE J429 Grade 5"), 92);
    ThreadRecord &t = s.thread;
    t.designation = QStringLiteral("1/2-13 UNC");
    const std::pair<ThreadField, float> values[] = {
        {BasicMajorDia, 0.5f},      {ThreadsPerInch, 13},         {BasicPitchDia, 0.45f},
        {UnrMinorDiaExt, 0.4041f},  {BasicMinorDiaInt, 0.4167f},  {LeadAngleDeg, 2},
        {LeadAngleMin, 29},         {MinorSectionArea, 0.1257f},  {TensileStressArea, 0.1419f},
        {MinMajorDiaExt1, 0.4843f}, {MinPitchDiaExt1, 0.4411f},   {MaxMinorDiaInt1, 0.435f},
        {MaxPitchDiaInt1, 0.4589f}, {MinMajorDiaExt2, 0.4876f},   {MinPitchDiaExt2, 0.4435f},
        {MaxMinorDiaInt2, 0.4347f}, {MaxPitchDiaInt2, 0.4565f},   {MinMajorDiaExt3, 0.4906f},
        {MinPitchDiaExt3, 0.4463f}, {MaxMinorDiaInt3, 0.4284f},   {MaxPitchDiaInt3, 0.4537f},
    };
    for (const auto &[field, value] : values)
        t.value(field) = value;
    return s;
}

// Trailing blanks are part of the report: every number item ends in one.
const char kExpected[] =
    "DIMENSIONAL DATA\n"
    "\n"
    "Selected Thread Series:1/2-13 UNC\n"
    "Basic Major Diameter, D, in.: 0.5 \n"
    "Threads per Inch: 13 \n"
    "Basic Pitch Diameter, E, in.: 0.45 \n"
    "UNR Design Minor Diamter, External, Ks, in.: 0.4041 \n"
    "Basic Minor Diameter, Internal, K, in.: 0.4167 \n"
    "Lead Angle at Basic Pitch Diameter: 2  degrees  29 Minutes\n"
    "Section at Minor Diameter, sq.in.: 0.1257 \n"
    "Tensile Stress Area, sq.in.: 0.1419 \n"
    "Minimum Major Diameter for External Threads, in.:\n"
    "                                         Class 1: 0.4843 \n"
    "                                         Class 2: 0.4876 \n"
    "                                         Class 3: 0.4906 \n"
    "Minimum Pitch Diameter for External Threads, in.:\n"
    "                                         Class 1: 0.4411 \n"
    "                                         Class 2: 0.4435 \n"
    "                                         Class 3: 0.4463 \n"
    "Maximum Minor Diameter for Internal Threads, in.:\n"
    "                                         Class 1: 0.435 \n"
    "                                         Class 2: 0.4347 \n"
    "                                         Class 3: 0.4284 \n"
    "Maximum Pitch Diameter for Internal Threads, in.:\n"
    "                                         Class 1: 0.4589 \n"
    "                                         Class 2: 0.4565 \n"
    "                                         Class 3: 0.4537 \n"
    "\n"
    "MATERIAL DATA\n"
    "\n"
    "Selected Material:SAE J429 Grade 5\n"
    "Selected Material Yield Strength, ksi: 92 \n"
    "\n"
    "USER DATA\n"
    "\n"
    "Percentage of Yield Strength For Torque Calculation (as decimal): 0.5 \n"
    "Nut Factor: 0.2 \n"
    "\n"
    "Recommended Torque, ft-lbs.:54\n";

// M10x1.5 as the shipped coarse table gives it, with class 8.8 to 16 mm, and its whole report:
// every length in mm, the pitch in place of threads per inch, the class rows by their ISO
// classes (the external ones 8g, 6g, 4h, the internal 7H, 6H, 5H), their colons under the
// heading's, and the torque in N·m as the main window shows it.
CalculationState m10Class88()
{
    CalculationState s = atDefaultOptions(QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm"), 92.8f);
    s.setYield({640, StrengthUnit::MPa}); // the class's stored value, shown in MPa beside the metric thread
    ThreadRecord &t = s.thread;
    t.system = ThreadSystem::Metric;
    t.designation = QStringLiteral("M10x1.5");
    const float values[] = {10, 1.5f, 9.026f, 8.16f, 8.376f, 3, 2, 52.29f, 57.99f, 9.593f, 8.782f,
                            8.751f, 9.25f, 9.732f, 8.862f, 8.676f, 9.206f, 9.85f, 8.941f, 8.612f, 9.166f};
    for (int f = BasicMajorDia; f <= MaxPitchDiaInt3; ++f)
        t.value(ThreadField(f)) = values[f - BasicMajorDia];
    return s;
}

const char kExpectedMetric[] =
    "DIMENSIONAL DATA\n"
    "\n"
    "Selected Thread Series:M10x1.5\n"
    "Basic Major Diameter, d, mm: 10 \n"
    "Pitch, mm: 1.5 \n"
    "Basic Pitch Diameter, d2, mm: 9.026 \n"
    "Minor Diameter, External, d3, mm: 8.16 \n"
    "Basic Minor Diameter, Internal, D1, mm: 8.376 \n"
    "Lead Angle at Basic Pitch Diameter: 3  degrees  2 Minutes\n"
    "Section at Minor Diameter, mm²: 52.29 \n"
    "Tensile Stress Area, mm²: 57.99 \n"
    "Minimum Major Diameter for External Threads, mm:\n"
    "                                       Class 8g: 9.593 \n"
    "                                       Class 6g: 9.732 \n"
    "                                       Class 4h: 9.85 \n"
    "Minimum Pitch Diameter for External Threads, mm:\n"
    "                                       Class 8g: 8.782 \n"
    "                                       Class 6g: 8.862 \n"
    "                                       Class 4h: 8.941 \n"
    "Maximum Minor Diameter for Internal Threads, mm:\n"
    "                                       Class 7H: 8.751 \n"
    "                                       Class 6H: 8.676 \n"
    "                                       Class 5H: 8.612 \n"
    "Maximum Pitch Diameter for Internal Threads, mm:\n"
    "                                       Class 7H: 9.25 \n"
    "                                       Class 6H: 9.206 \n"
    "                                       Class 5H: 9.166 \n"
    "\n"
    "MATERIAL DATA\n"
    "\n"
    "Selected Material:ISO 898-1 Property Class 8.8, to 16 mm\n"
    "Selected Material Yield Strength, MPa: 640 \n"
    "\n"
    "USER DATA\n"
    "\n"
    "Percentage of Yield Strength For Torque Calculation (as decimal): 0.5 \n"
    "Nut Factor: 0.2 \n"
    "\n"
    "Recommended Torque, N·m:37\n";

} // namespace

class ReportTest : public QObject {
    Q_OBJECT
private slots:
    void wholeReport();
    void wholeMetricReport();
    void classLinesEndUnderTheHeadingColon();
    void torqueLine_data();
    void torqueLine();
    void torqueLineOfACalculation_data();
    void torqueLineOfACalculation();
};

void ReportTest::wholeReport()
{
    const QStringList lines = reportLines(halfInchGrade5(), QStringLiteral("Recommended Torque, ft-lbs."), QStringLiteral("54"));
    QCOMPARE(lines.size(), kReportLineCount);
    QCOMPARE(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'), QString::fromLatin1(kExpected));
}

void ReportTest::wholeMetricReport()
{
    const CalculationState s = m10Class88();
    const TorqueDisplay shown = mainWindowTorque(s);
    const QStringList lines = reportLines(s, shown.caption(), formatNumber(shown.wholeNumber));
    QCOMPARE(lines.size(), kReportLineCount);
    QCOMPARE(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'), QString::fromUtf8(kExpectedMetric));
}

void ReportTest::classLinesEndUnderTheHeadingColon()
{
    const QStringList lines = reportLines(halfInchGrade5(), QString(), QString());
    for (int heading : {12, 16, 20, 24}) {
        const QString &h = lines.at(heading - 1);
        QCOMPARE(h.size(), 49);
        QVERIFY(h.endsWith(QLatin1Char(':')));
        for (int cls = 1; cls <= 3; ++cls) {
            const QString &line = lines.at(heading - 1 + cls);
            QCOMPARE(line.indexOf(QStringLiteral("Class %1:").arg(cls)) + 7, h.size() - 1);
        }
    }
}

void ReportTest::torqueLine_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("line");
    // Both selections made but Calculate never pressed: the selection windows left 0.
    QTest::newRow("not calculated") << "Recommended Torque, ft-lbs." << "0" << "Recommended Torque, ft-lbs.:0";
    QTest::newRow("below one foot-pound") << "Recommended Torque, in-lbs." << "6" << "Recommended Torque, in-lbs.:6";
}

void ReportTest::torqueLine()
{
    QFETCH(QString, caption);
    QFETCH(QString, box);
    QFETCH(QString, line);
    QCOMPARE(reportLines(halfInchGrade5(), caption, box).constLast(), line);
}

// The last line carries what Calculate shows, worked here by hand: K f D Sy As / 0.012 ft-lb,
// and below one foot-pound twelve times that in inch-pounds.
void ReportTest::torqueLineOfACalculation_data()
{
    QTest::addColumn<float>("d");
    QTest::addColumn<float>("as");
    QTest::addColumn<float>("fraction");
    QTest::addColumn<QString>("line");
    // 0.2 x 0.5 x 0.5 x 92 x 0.1419 / 0.012 = 54.395 ft-lb.
    QTest::newRow("1/2-13 UNC, 50 %") << 0.5f << 0.1419f << 0.5f << "Recommended Torque, ft-lbs.:54";
    // 0.2 x 0.5 x 0.112 x 92 x 0.00604 / 0.012 = 0.51865 ft-lb = 6.2238 in-lb.
    QTest::newRow("#4-40 UNC, 50 %: inch-pounds") << 0.112f << 0.00604f << 0.5f << "Recommended Torque, in-lbs.:6";
    // 0.2 x 1 x 0.5625 x 92 x 0.182 / 0.012 = 156.975 ft-lb.
    QTest::newRow("9/16-12 UNC, 100 %") << 0.5625f << 0.182f << 1.0f << "Recommended Torque, ft-lbs.:157";
}

void ReportTest::torqueLineOfACalculation()
{
    QFETCH(float, d);
    QFETCH(float, as);
    QFETCH(float, fraction);
    QFETCH(QString, line);
    CalculationState s = halfInchGrade5();
    s.thread.value(BasicMajorDia) = d;
    s.thread.value(TensileStressArea) = as;
    s.yieldShare = fraction;
    const TorqueDisplay shown = mainWindowTorque(s);
    QCOMPARE(reportLines(s, shown.caption(), formatNumber(shown.wholeNumber)).constLast(), line);
}

QTEST_APPLESS_MAIN(ReportTest)
#include "tst_report.moc"
