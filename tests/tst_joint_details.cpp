#include "base/number_format.h"
#include "joint/joint_details.h"
#include "test_support.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace torvex;

namespace {

using test::grade5HalfInch;

bool near(double actual, double expected, double relative) { return std::fabs(actual - expected) <= relative * std::fabs(expected); }

} // namespace

class JointDetailsTest : public QObject {
    Q_OBJECT
private slots:
    void applyingRecordOfTheGrade_data();
    void applyingRecordOfTheGrade();
    void grade5WorkedExample();
    void supplierChartAtProofLoad();
    void handbookLongFormTorque();
    void handbookPreloadBand_data();
    void handbookPreloadBand();
    void preloadBandRefused();
    void methodLabelsMatchTheirScatter();
    void defaultMethodFollowsTheNutFactor_data();
    void defaultMethodFollowsTheNutFactor();
    void preloadBandByControl_data();
    void preloadBandByControl();
    void tensionBandRefused();
    void yieldAndProofFlags_data();
    void yieldAndProofFlags();
    void notAvailable_data();
    void notAvailable();
    void frictionInputs_data();
    void frictionInputs();
    void threadFrictionOfANutFactor_data();
    void threadFrictionOfANutFactor();
    void inchFractions_data();
    void inchFractions();
    void sizeRangeSentences_data();
    void sizeRangeSentences();
    void shownAsHeldAndUnrounded_data();
    void shownAsHeldAndUnrounded();
    void unitsSpelledOneWay();
    void plainText();
    void plainTextBeforeSelections();
    void inputsFromTheState_data();
    void inputsFromTheState();
    void shownTorqueNamesTheCalculationsYield();
    void unknownWithoutPropertyFile();
    void frictionFromTheState();
    void metricThreadInItsOwnUnits_data();
    void metricThreadInItsOwnUnits();
    void metricFrictionNutFactor();
    void strengthBesideTheOtherSystem_data();
    void strengthBesideTheOtherSystem();
};

void JointDetailsTest::grade5WorkedExample()
{
    // F = 0.5 · 92 ksi · 0.1419 sq. in. = 6,527 lbf; T = 0.2 · 0.5 in. · F = 652.7 in-lb,
    // 54.395 ft-lb, 73.75 N·m.
    const JointDetails d = jointDetails(grade5HalfInch());
    QVERIFY(d.missing.isEmpty());
    QVERIFY(d.clampLoadLbf && d.clampLoadKN && d.torque);
    QVERIFY(near(*d.clampLoadLbf, 6527.4, 1e-12));
    QVERIFY(near(*d.clampLoadKN, 6527.4 * 4.4482216152605 / 1000, 1e-12));
    QVERIFY(near(d.torque->inLb, 652.74, 1e-12));
    QVERIFY(near(d.torque->ftLb, 54.395, 1e-12));
    QVERIFY(near(d.torque->nm, 73.75, 1e-4));
    // Read from single-precision table values, the results still round as by hand.
    QCOMPARE(formatSignificant(*d.clampLoadLbf, 4), QStringLiteral("6527"));
    QCOMPARE(formatSignificant(*d.clampLoadKN, 4), QStringLiteral("29.04"));
    QCOMPARE(formatSignificant(d.torque->inLb, 4), QStringLiteral("652.7"));
    QCOMPARE(formatSignificant(d.torque->ftLb, 4), QStringLiteral("54.4"));
    QCOMPARE(formatSignificant(d.torque->nm, 4), QStringLiteral("73.75"));
    QCOMPARE(decimalValue(0.1419f), 0.1419);
    // A float widened as it is lies below a written half, and rounds the other way.
    QCOMPARE(formatSignificant(double(0.1285f), 3), QStringLiteral("0.128"));
    QCOMPARE(formatSignificant(decimalValue(0.1285f), 3), QStringLiteral("0.129"));
}

void JointDetailsTest::supplierChartAtProofLoad()
{
    // Published charts for 1/2-13 UNC Grade 5 list a clamp load of 9,050 lb (75 % of the
    // proof load 85 ksi · 0.1419 sq. in.) and 75 ft-lb dry (K 0.2): the table "Suggested
    // Tightening Torque Values to Produce Corresponding Bolt Clamping Loads" as suppliers'
    // bolt torque guides reprint it, and the K-Line Ag bolt torque table (75 ft-lb dry).
    const JointDetails d = jointDetails(grade5HalfInch());
    QVERIFY(d.torqueAt75PercentProof && d.proofPercent);
    QVERIFY(near(d.torqueAt75PercentProof->ftLb, 75, 0.01));
    QVERIFY(near(d.torqueAt75PercentProof->inLb / (0.2 * 0.5), 9050, 0.001));
    QVERIFY(near(*d.proofPercent, 100 * 6527.4 / 12061.5, 1e-9)); // 54.12 %
}

void JointDetailsTest::handbookLongFormTorque()
{
    // Machinery's Handbook: 1/2-13, F = 11,707 lb, μt = μb = 0.15, E = 0.92 D, Db = 1.25 D:
    // T = 1,158 lb-in, K about 0.198.
    const double d = 0.5;
    const double k = nutFactorFromFriction(d, 0.92 * d, 13, 0.15, 0.15, defaultBearingDia(d));
    QVERIFY(near(k, 0.198, 0.001));
    QCOMPARE(qRound(torqueInLb(k, d, 11707)), 1158);
    QCOMPARE(nutFactorText(k), QStringLiteral("0.198"));
    // The same through the dialog's text fields.
    const FrictionNutFactor fromFields = frictionNutFactor(d, 0.92 * d, 13, QStringLiteral("0.15"),
                                                           QStringLiteral(" 0.15 "), QStringLiteral(".625"));
    QVERIFY2(fromFields.error.isEmpty(), qPrintable(fromFields.error));
    QVERIFY(fromFields.nutFactor);
    QVERIFY(near(*fromFields.nutFactor, k, 1e-12));
    // A smooth head: the pitch and thread friction terms alone.
    QVERIFY(near(nutFactorFromFriction(d, 0.46, 13, 0.15, 0, 0.625),
                 (1.0 / 13 / (2 * M_PI) + 0.15 * 0.46 / std::sqrt(3.0)) / d, 1e-12));
}

void JointDetailsTest::handbookPreloadBand_data()
{
    QTest::addColumn<double>("torque");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<double>("scatter");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    // Machinery's Handbook: D 0.25 in., T 80 ± 5 in-lb, K 0.2, ±35 %: nominal 1,600 lb,
    // highest 2,295 lb, lowest 975 lb.
    QTest::newRow("handbook band") << 80.0 << 5.0 << 0.35 << 975.0 << 2295.0;
    QTest::newRow("nominal preload") << 80.0 << 0.0 << 0.0 << 1600.0 << 1600.0;
    QTest::newRow("scatter alone") << 80.0 << 0.0 << 0.35 << 1040.0 << 2160.0;
    QTest::newRow("tolerance alone") << 80.0 << 5.0 << 0.0 << 1500.0 << 1700.0;
    QTest::newRow("tolerance above torque") << 80.0 << 100.0 << 0.25 << 0.0 << 4500.0;
}

void JointDetailsTest::handbookPreloadBand()
{
    QFETCH(double, torque);
    QFETCH(double, tolerance);
    QFETCH(double, scatter);
    QFETCH(double, min);
    QFETCH(double, max);
    const auto band = preloadBand(torque, tolerance, scatter, 0.2, 0.25);
    QVERIFY(band);
    QCOMPARE(band->min + 1, min + 1); // + 1: fuzzy compare near zero
    QCOMPARE(band->max, max);
}

void JointDetailsTest::preloadBandRefused()
{
    QVERIFY(!preloadBand(80, 5, 0.35, 0, 0.25));
    QVERIFY(!preloadBand(80, 5, 0.35, 0.2, 0));
    QVERIFY(!preloadBand(80, 5, 0.35, -0.2, 0.25));
    QVERIFY(!preloadBand(80, -5, 0.35, 0.2, 0.25));
    QVERIFY(!preloadBand(80, 5, 1.5, 0.2, 0.25));
    QVERIFY(!preloadBand(80, 5, -0.1, 0.2, 0.25));
}

void JointDetailsTest::methodLabelsMatchTheirScatter()
{
    // Machinery's Handbook, NASA-STD-5020B Table 3 for a torque wrench dry and lubricated,
    // NSTS 08307 for a hydraulic tensioner and ultrasonic measurement, in order of rising
    // accuracy: by feel, the two torque wrenches, turn of nut, hydraulic tensioner,
    // load-indicating washer, ultrasonic measurement, bolt elongation, strain gauge.
    using C = PreloadControl;
    const QVector<QPair<double, C>> expected{{0.35, C::Torque},  {0.35, C::Torque},  {0.25, C::Torque},
                                             {0.15, C::Tension}, {0.15, C::Tension}, {0.10, C::Tension},
                                             {0.10, C::Tension}, {0.05, C::Tension}, {0.01, C::Tension}};
    const auto &methods = tighteningMethods();
    QCOMPARE(methods.size(), expected.size());
    for (int i = 0; i < methods.size(); ++i) {
        QCOMPARE(methods[i].scatter, expected[i].first);
        QCOMPARE(methods[i].control, expected[i].second);
        // The label names the scatter the band uses.
        const QString percent = QStringLiteral("±%1 %").arg(qRound(expected[i].first * 100));
        QVERIFY2(methods[i].label.contains(percent), qPrintable(methods[i].label));
        QVERIFY(!methods[i].source.isEmpty());
    }
    QCOMPARE(methods[kTorqueWrenchDryMethod].label, QStringLiteral("Torque wrench, not lubricated (±35 %)"));
    QCOMPARE(methods[kTorqueWrenchLubricatedMethod].label, QStringLiteral("Torque wrench, lubricated (±25 %)"));
    QVERIFY(methods[kTorqueWrenchDryMethod].source.contains(QStringLiteral("NASA-STD-5020B, Table 3")));
    QVERIFY(methods[kTorqueWrenchLubricatedMethod].source.contains(QStringLiteral("NASA-STD-5020B, Table 3")));
    QVERIFY(methods[test::method("Bolt elongation")].label.contains(QStringLiteral("3 to 5 %")));
    QVERIFY(methods[test::method("Hydraulic tensioner")].source.startsWith(QStringLiteral("NSTS 08307")));
    QVERIFY(methods[test::method("Ultrasonic measurement")].source.startsWith(QStringLiteral("NSTS 08307")));
}

void JointDetailsTest::defaultMethodFollowsTheNutFactor_data()
{
    QTest::addColumn<double>("k");
    QTest::addColumn<int>("method");
    QTest::newRow("0.2, the default, dry") << decimalValue(0.2f) << kTorqueWrenchDryMethod;
    QTest::newRow("0.18, dry from here") << decimalValue(0.18f) << kTorqueWrenchDryMethod;
    QTest::newRow("0.3, plain finish") << 0.3 << kTorqueWrenchDryMethod;
    QTest::newRow("0.179, lubricated") << 0.179 << kTorqueWrenchLubricatedMethod;
    QTest::newRow("0.13, moly paste") << decimalValue(0.13f) << kTorqueWrenchLubricatedMethod;
    QTest::newRow("0, no nut factor yet") << 0.0 << kTorqueWrenchLubricatedMethod;
}

void JointDetailsTest::defaultMethodFollowsTheNutFactor()
{
    QFETCH(double, k);
    QFETCH(int, method);
    QCOMPARE(defaultMethod(k), method);
    QCOMPARE(tighteningMethods()[method].control, PreloadControl::Torque);
}

void JointDetailsTest::preloadBandByControl_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("toleranceInLb"); // -1: none, the method does not use it
    // 1/2-13 UNC Grade 5 at 50 %: F = 6527.4 lbf, T = 652.74 in-lb, K · D = 0.1.
    const int inLb = int(ToleranceUnit::InLb), percent = int(ToleranceUnit::Percent);
    // A strain-gauged bolt sets the preload itself: ±1 % of F whatever the wrench does.
    QTest::newRow("strain gauge ignores the tolerance") << test::method("Strain-gauged") << 1000.0 << inLb << 6527.4 * 0.99 << 6527.4 * 1.01 << -1.0;
    QTest::newRow("load-indicating washer") << test::method("Load-indicating") << 0.0 << inLb << 6527.4 * 0.9 << 6527.4 * 1.1 << -1.0;
    QTest::newRow("turn of nut") << test::method("Turn of nut") << 50.0 << percent << 6527.4 * 0.85 << 6527.4 * 1.15 << -1.0;
    // A torque wrench: the tolerance first, then the scatter of K.
    QTest::newRow("dry torque wrench, 10 in-lb") << 1 << 10.0 << inLb << 642.74 * 0.65 / 0.1 << 662.74 * 1.35 / 0.1 << 10.0;
    QTest::newRow("lubricated torque wrench, 10 %") << 2 << 10.0 << percent << 652.74 * 0.9 * 0.75 / 0.1
                                                     << 652.74 * 1.1 * 1.25 / 0.1 << 65.274;
    QTest::newRow("by feel, 0 %") << 0 << 0.0 << percent << 652.74 * 0.65 / 0.1 << 652.74 * 1.35 / 0.1 << 0.0;
    QTest::newRow("100 % leaves no lower preload") << 1 << 100.0 << percent << 0.0 << 652.74 * 2 * 1.35 / 0.1 << 652.74;
}

void JointDetailsTest::preloadBandByControl()
{
    QFETCH(int, method);
    QFETCH(double, tolerance);
    QFETCH(int, unit);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, toleranceInLb);
    JointInputs in = grade5HalfInch();
    in.method = method;
    in.torqueTolerance = tolerance;
    in.toleranceUnit = ToleranceUnit(unit);
    const JointDetails d = jointDetails(in);
    QVERIFY(d.preload);
    QVERIFY(near(d.preload->min + 1, min + 1, 1e-12));
    QVERIFY(near(d.preload->max, max, 1e-12));
    QCOMPARE(d.toleranceInLb.has_value(), toleranceInLb >= 0);
    if (d.toleranceInLb)
        QVERIFY(near(*d.toleranceInLb + 1, toleranceInLb + 1, 1e-12));
    // The window says which way the band was worked out, and whether the tolerance counted.
    QString basis, tolText;
    for (const JointLine &line : jointDetailsLines(d)) {
        if (line.item == JointItem::PreloadBasis)
            basis = line.value;
        if (line.item == JointItem::TorqueTolerance)
            tolText = line.value;
    }
    QCOMPARE(basis.startsWith(QLatin1String("torque-controlled")), toleranceInLb >= 0);
    QCOMPARE(basis.startsWith(QLatin1String("tension-controlled")), toleranceInLb < 0);
    QCOMPARE(tolText == QLatin1String("not used by this method"), toleranceInLb < 0);
}

void JointDetailsTest::tensionBandRefused()
{
    QVERIFY(tensionBand(0, 0.1));
    QVERIFY(!tensionBand(-1, 0.1));
    QVERIFY(!tensionBand(1000, -0.01));
    QVERIFY(!tensionBand(1000, 1.01));
    QVERIFY(!tensionBand(std::nan(""), 0.1));
}

void JointDetailsTest::yieldAndProofFlags_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<int>("method");
    QTest::addColumn<double>("proofKsi"); // 0: none given
    QTest::addColumn<double>("preloadMaxYieldPercent");
    QTest::addColumn<bool>("mayYield");
    QTest::addColumn<bool>("exceedsProof");
    // Highest preload = f · (1 + u) of the yield load (no tolerance), yield 92 ksi.
    QTest::newRow("50 %, lubricated torque wrench") << 0.5 << 2 << 85.0 << 62.5 << false << false;
    // NASA-STD-5020B's ±35 % for a dry joint: 70 % · 1.35 = 94.5 % of yield, above proof
    // (85 / 92 = 92.4 %), where ±25 % stays below it (87.5 %).
    QTest::newRow("70 %, dry torque wrench, above proof") << 0.7 << 1 << 85.0 << 94.5 << false << true;
    QTest::newRow("70 %, lubricated torque wrench") << 0.7 << 2 << 85.0 << 87.5 << false << false;
    QTest::newRow("60 %, by feel, above proof 70") << 0.6 << 0 << 70.0 << 81.0 << false << true;
    QTest::newRow("60 %, by feel, below proof 85") << 0.6 << 0 << 85.0 << 81.0 << false << false;
    QTest::newRow("80 %, by feel: beyond yield") << 0.8 << 0 << 85.0 << 108.0 << true << true;
    QTest::newRow("100 %, strain gauge") << 1.0 << test::method("Strain-gauged") << 0.0 << 101.0 << true << false;
    QTest::newRow("no proof strength") << 0.8 << 0 << 0.0 << 108.0 << true << false;
}

void JointDetailsTest::yieldAndProofFlags()
{
    QFETCH(double, fraction);
    QFETCH(int, method);
    QFETCH(double, proofKsi);
    QFETCH(double, preloadMaxYieldPercent);
    QFETCH(bool, mayYield);
    QFETCH(bool, exceedsProof);
    JointInputs in = grade5HalfInch();
    in.yieldShare = fraction;
    in.method = method;
    in.proofStrength = proofKsi > 0 ? std::optional<double>(proofKsi) : std::nullopt;
    const JointDetails d = jointDetails(in);
    QVERIFY(d.preloadMaxYieldPercent);
    QVERIFY(near(*d.preloadMaxYieldPercent, preloadMaxYieldPercent, 1e-12));
    QCOMPARE(d.mayYield, mayYield);
    QCOMPARE(d.exceedsProof, exceedsProof);
    QCOMPARE(d.proofPercent.has_value(), proofKsi > 0);
    QCOMPARE(d.torqueAt75PercentProof.has_value(), proofKsi > 0);
    QCOMPARE(jointWarnings(d).size(), int(mayYield) + int(exceedsProof));
    // Without a proof strength the line says why there is no share.
    QString proofLine;
    for (const JointLine &line : jointDetailsLines(d))
        if (line.item == JointItem::ProofPercent)
            proofLine = line.value;
    QCOMPARE(proofLine.endsWith(QLatin1String(" %")), proofKsi > 0);
    QCOMPARE(proofLine == QLatin1String("no proof strength on file"), !(proofKsi > 0));
    // The chart torque's row says it once for its three units, and the text once.
    int remarks = 0;
    for (const JointLine &line : jointDetailsLines(d))
        if (line.item == JointItem::TorqueAt75PercentProofInLb || line.item == JointItem::TorqueAt75PercentProofFtLb
            || line.item == JointItem::TorqueAt75PercentProofNm) {
            QCOMPARE(line.remark, !(proofKsi > 0));
            QCOMPARE(line.value == QLatin1String("no proof strength on file"), !(proofKsi > 0));
            QCOMPARE(line.value.isEmpty(), false);
            remarks += line.remark;
        }
    QCOMPARE(remarks, proofKsi > 0 ? 0 : 3);
    QCOMPARE(jointDetailsText(d).count(QStringLiteral("Torque at 75 % of proof load: no proof strength on file")),
             proofKsi > 0 ? 0 : 1);
}

void JointDetailsTest::notAvailable_data()
{
    QTest::addColumn<QString>("designation");
    QTest::addColumn<QString>("material");
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("as");
    QTest::addColumn<double>("sy");
    QTest::addColumn<double>("k");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("hasLoad");   // clamp load and proof share
    QTest::addColumn<bool>("hasTorque"); // torque, preload band, yield share
    QTest::addColumn<bool>("hasChart");
    QTest::addColumn<bool>("hasRange");
    const QString t = QStringLiteral("1/2-13 UNC"), m = QStringLiteral("SAE J429 Grade 5");
    QTest::newRow("all given") << t << m << 0.5 << 0.1419 << 92.0 << 0.2 << "" << true << true << true << true;
    QTest::newRow("nothing chosen") << "" << "" << 0.5 << 0.1419 << 92.0 << 0.2 << "Choose a thread and a material."
                                    << false << false << false << false;
    QTest::newRow("no thread") << "" << m << 0.5 << 0.1419 << 92.0 << 0.2 << "Choose a thread." << false << false
                               << false << false;
    QTest::newRow("no material") << t << "" << 0.5 << 0.1419 << 92.0 << 0.2 << "Choose a material." << false
                                 << false << false << false;
    QTest::newRow("D zero") << t << m << 0.0 << 0.1419 << 92.0 << 0.2 << "" << true << false << false << false;
    QTest::newRow("D negative") << t << m << -0.5 << 0.1419 << 92.0 << 0.2 << "" << true << false << false << false;
    QTest::newRow("As zero") << t << m << 0.5 << 0.0 << 92.0 << 0.2 << "" << false << false << false << true;
    QTest::newRow("As negative") << t << m << 0.5 << -0.1 << 92.0 << 0.2 << "" << false << false << false << true;
    QTest::newRow("Sy zero") << t << m << 0.5 << 0.1419 << 0.0 << 0.2 << "" << false << false << true << true;
    QTest::newRow("Sy negative") << t << m << 0.5 << 0.1419 << -92.0 << 0.2 << "" << false << false << true << true;
    QTest::newRow("K zero") << t << m << 0.5 << 0.1419 << 92.0 << 0.0 << "" << true << false << false << true;
    QTest::newRow("K negative") << t << m << 0.5 << 0.1419 << 92.0 << -0.2 << "" << true << false << false << true;
}

void JointDetailsTest::notAvailable()
{
    QFETCH(QString, designation);
    QFETCH(QString, material);
    QFETCH(double, d);
    QFETCH(double, as);
    QFETCH(double, sy);
    QFETCH(double, k);
    QFETCH(QString, missing);
    QFETCH(bool, hasLoad);
    QFETCH(bool, hasTorque);
    QFETCH(bool, hasChart);
    QFETCH(bool, hasRange);
    JointInputs in = grade5HalfInch();
    in.designation = designation;
    in.materialName = material;
    in.basicMajorDia = d;
    in.tensileStressArea = as;
    in.yieldStrength = sy;
    in.nutFactor = k;
    in.yieldShare = 0.8; // high enough to raise both warnings when there are numbers
    in.method = 0;
    const JointDetails out = jointDetails(in);
    QCOMPARE(out.missing, missing);
    QCOMPARE(out.clampLoadLbf.has_value(), hasLoad);
    QCOMPARE(out.clampLoadKN.has_value(), hasLoad);
    QCOMPARE(out.proofPercent.has_value(), hasLoad);
    QCOMPARE(out.torque.has_value(), hasTorque);
    QCOMPARE(out.preload.has_value(), hasTorque);
    QCOMPARE(out.preloadMaxYieldPercent.has_value(), hasTorque);
    QCOMPARE(out.mayYield, hasTorque);
    QCOMPARE(out.exceedsProof, hasTorque);
    QCOMPARE(out.torqueAt75PercentProof.has_value(), hasChart);
    QCOMPARE(out.sizeRange.isEmpty(), !hasRange);
    // Whatever is missing, the text never carries a failed division.
    const QString text = jointDetailsText(out);
    QVERIFY2(!text.contains(QStringLiteral("NaN")) && !text.contains(QStringLiteral("Infinity")), qPrintable(text));
}

void JointDetailsTest::frictionInputs_data()
{
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("e");
    QTest::addColumn<double>("tpi");
    QTest::addColumn<QString>("muThread");
    QTest::addColumn<QString>("muHead");
    QTest::addColumn<QString>("bearing");
    QTest::addColumn<QString>("error"); // empty: a nut factor
    const QString noThread = QStringLiteral("Choose a thread first: the nut factor needs its diameters and pitch.");
    QTest::newRow("good") << 0.5 << 0.4500 << 13.0 << "0.15" << "0.15" << "0.625" << "";
    QTest::newRow("coefficients at 0 and 1") << 0.5 << 0.45 << 13.0 << "0" << "1" << "0.75" << "";
    QTest::newRow("no thread: D 0") << 0.0 << 0.45 << 13.0 << "0.15" << "0.15" << "0.625" << noThread;
    QTest::newRow("no thread: D negative") << -0.5 << 0.45 << 13.0 << "0.15" << "0.15" << "0.625" << noThread;
    QTest::newRow("no thread: tpi 0") << 0.5 << 0.45 << 0.0 << "0.15" << "0.15" << "0.625" << noThread;
    QTest::newRow("no thread: E 0") << 0.5 << 0.0 << 13.0 << "0.15" << "0.15" << "0.625" << noThread;
    QTest::newRow("thread coefficient letters") << 0.5 << 0.45 << 13.0 << "abc" << "0.15" << "0.625"
                                                << "The thread friction coefficient is not a number.";
    QTest::newRow("thread coefficient comma") << 0.5 << 0.45 << 13.0 << "0,15" << "0.15" << "0.625"
                                              << "The thread friction coefficient is not a number.";
    QTest::newRow("head coefficient empty") << 0.5 << 0.45 << 13.0 << "0.15" << "" << "0.625"
                                            << "The under-head friction coefficient is not a number.";
    QTest::newRow("bearing exponent") << 0.5 << 0.45 << 13.0 << "0.15" << "0.15" << "6e-1"
                                      << "The bearing diameter is not a number.";
    QTest::newRow("thread coefficient above 1") << 0.5 << 0.45 << 13.0 << "1.5" << "0.15" << "0.625"
                                                << "The thread friction coefficient must lie from 0 to 1.";
    QTest::newRow("head coefficient negative") << 0.5 << 0.45 << 13.0 << "0.15" << "-0.1" << "0.625"
                                               << "The under-head friction coefficient must lie from 0 to 1.";
    QTest::newRow("bearing equal to D") << 0.5 << 0.45 << 13.0 << "0.15" << "0.15" << "0.5"
                                        << "The bearing diameter must be greater than the thread's major diameter, 1/2 in.";
    QTest::newRow("bearing below D") << 0.216 << 0.18 << 24.0 << "0.15" << "0.15" << "0.2"
                                     << "The bearing diameter must be greater than the thread's major diameter, 0.216 in.";
}

void JointDetailsTest::frictionInputs()
{
    QFETCH(double, d);
    QFETCH(double, e);
    QFETCH(double, tpi);
    QFETCH(QString, muThread);
    QFETCH(QString, muHead);
    QFETCH(QString, bearing);
    QFETCH(QString, error);
    const FrictionNutFactor out = frictionNutFactor(d, e, tpi, muThread, muHead, bearing);
    QCOMPARE(out.error, error);
    QCOMPARE(out.nutFactor.has_value(), error.isEmpty());
    if (out.nutFactor)
        QVERIFY(near(*out.nutFactor,
                     nutFactorFromFriction(d, e, tpi, muThread.toDouble(), muHead.toDouble(), bearing.toDouble()), 1e-6));
}

void JointDetailsTest::threadFrictionOfANutFactor_data()
{
    // A thread, the nut factor, the head's friction (negative: the thread's own) and the
    // mean bearing diameter; the thread friction the long-form relation gives back (negative:
    // none, K too small for any friction).
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("e");
    QTest::addColumn<double>("tpi");
    QTest::addColumn<double>("nutFactor");
    QTest::addColumn<double>("muHead");
    QTest::addColumn<double>("bearing");
    QTest::addColumn<double>("muThread");
    // 1/2-13 UNC, Db 1.25 d: K of muG = muK = 0.15 (the friction dialog's defaults), and back.
    const double k = nutFactorFromFriction(0.5, 0.45, 13, 0.15, 0.15, 0.625);
    QTest::newRow("equal frictions") << 0.5 << 0.45 << 13.0 << k << -1.0 << 0.625 << 0.15;
    const double k2 = nutFactorFromFriction(0.5, 0.45, 13, 0.2, 0.1, 0.625);
    QTest::newRow("the head's friction given") << 0.5 << 0.45 << 13.0 << k2 << 0.1 << 0.625 << 0.2;
    // K 0.30 on 5/8-11 UNC: (0.1875 - 1/(22 pi)) / (0.566 / sqrt 3 + 0.390625) = 0.241.
    QTest::newRow("K 0.30 on 5/8-11 UNC") << 0.625 << 0.566 << 11.0 << 0.30 << -1.0 << 0.78125
                                          << (0.1875 - 1 / (22 * 3.14159265358979)) / (0.566 / std::sqrt(3.0) + 0.390625);
    // K d below the lead's own share P / (2 pi) = 0.01224 in.: no friction gives it.
    QTest::newRow("below the lead alone") << 0.5 << 0.45 << 13.0 << 0.024 << -1.0 << 0.625 << -1.0;
    QTest::newRow("the head's friction takes it all") << 0.5 << 0.45 << 13.0 << 0.1 << 0.3 << 0.625 << -1.0;
    QTest::newRow("no thread") << 0.0 << 0.45 << 13.0 << 0.2 << -1.0 << 0.625 << -1.0;
}

void JointDetailsTest::threadFrictionOfANutFactor()
{
    QFETCH(double, d);
    QFETCH(double, e);
    QFETCH(double, tpi);
    QFETCH(double, nutFactor);
    QFETCH(double, muHead);
    QFETCH(double, bearing);
    QFETCH(double, muThread);
    const std::optional<double> mu =
        threadFrictionFromNutFactor(d, e, tpi, nutFactor, muHead >= 0 ? std::optional<double>(muHead) : std::nullopt, bearing);
    QCOMPARE(mu.has_value(), muThread >= 0);
    if (mu)
        QVERIFY2(near(*mu, muThread, 1e-12), qPrintable(QString::number(*mu, 'g', 17)));
}

void JointDetailsTest::inchFractions_data()
{
    QTest::addColumn<double>("inches");
    QTest::addColumn<QString>("text");
    QTest::newRow("2 1/2") << 2.5 << "2 1/2";
    QTest::newRow("whole") << 3.0 << "3";
    QTest::newRow("quarter") << 0.25 << "1/4";
    QTest::newRow("1 1/8") << 1.125 << "1 1/8";
    QTest::newRow("7/16") << 0.4375 << "7/16";
    QTest::newRow("64ths") << 1.0 + 5.0 / 64 << "1 5/64";
    QTest::newRow("no. 12 screw") << 0.216 << "0.216";
    QTest::newRow("no. 10 screw, single precision") << decimalValue(0.19f) << "0.19";
    QTest::newRow("a 128th is no 64th") << 1.0 / 128 << "0.0078125";
    QTest::newRow("zero") << 0.0 << "0";
}

void JointDetailsTest::inchFractions()
{
    QFETCH(double, inches);
    QFETCH(QString, text);
    QCOMPARE(inchFraction(inches), text);
}

void JointDetailsTest::sizeRangeSentences_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<double>("minDia");
    QTest::addColumn<double>("maxDia");
    QTest::addColumn<double>("d");
    QTest::addColumn<QString>("text");
    QTest::newRow("above") << int(SizeRange::AboveRange) << 0.25 << 2.5 << 3.0
                           << "ASTM A193 B7 values hold from 1/4 to 2 1/2 in.; this thread is 3 in.: outside";
    QTest::newRow("below") << int(SizeRange::BelowRange) << 0.25 << 2.5 << 0.19
                           << "ASTM A193 B7 values hold from 1/4 to 2 1/2 in.; this thread is 0.19 in.: outside";
    QTest::newRow("inside") << int(SizeRange::InRange) << 0.25 << 2.5 << 0.4375
                            << "ASTM A193 B7 values hold from 1/4 to 2 1/2 in.; this thread is 7/16 in.: inside";
    QTest::newRow("unknown") << int(SizeRange::Unknown) << 0.0 << 0.0 << 1.125
                             << "No size range is known for ASTM A193 B7 values; this thread is 1 1/8 in.";
}

void JointDetailsTest::sizeRangeSentences()
{
    QFETCH(int, range);
    QFETCH(double, minDia);
    QFETCH(double, maxDia);
    QFETCH(double, d);
    QFETCH(QString, text);
    QCOMPARE(sizeRangeSentence(QStringLiteral("ASTM A193 B7"), SizeRange(range), minDia, maxDia, d), text);
}

void JointDetailsTest::shownAsHeldAndUnrounded_data()
{
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("as");
    QTest::addColumn<double>("sy");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("text");
    const double d = 0.5, as = 0.1419, sy = 92, f = 0.5;
    // Inputs as the tables hold them, never cut to 4 digits.
    QTest::newRow("1 11/16-18 UNEF's D") << decimalValue(1.6875f) << decimalValue(1.85f) << sy << f << 0.0
                                         << int(JointItem::MajorDia) << "1.6875 in.";
    QTest::newRow("an area of five digits") << d << decimalValue(0.14195f) << sy << f << 0.0
                                            << int(JointItem::StressArea) << "0.14195 sq. in.";
    QTest::newRow("yield 36.5 ksi") << d << as << 36.5 << f << 0.0 << int(JointItem::YieldStrength) << "36.5 ksi";
    QTest::newRow("tolerance 1234.5 in-lb") << d << as << sy << f << 1234.5 << int(JointItem::TorqueTolerance)
                                            << "1234.5 in-lb";
    // 4-4 UNC (D 4, As 11.08) at 130 ksi, 100 %, K 0.2: T = 0.2 · 4 · 1,440,400 in-lb
    // = 96,026.67 ft-lb, which the main window shows as 96027 ft-lbs.
    QTest::newRow("4-4 UNC torque in ft-lb") << 4.0 << decimalValue(11.08f) << 130.0 << 1.0 << 0.0
                                             << int(JointItem::TorqueFtLb) << "96,027 ft-lb";
    QTest::newRow("4-4 UNC torque in in-lb") << 4.0 << decimalValue(11.08f) << 130.0 << 1.0 << 0.0
                                             << int(JointItem::TorqueInLb) << "1,152,320 in-lb";
    QTest::newRow("4-4 UNC clamp load") << 4.0 << decimalValue(11.08f) << 130.0 << 1.0 << 0.0
                                        << int(JointItem::ClampLoadLbf) << "1,440,400 lbf";
    QTest::newRow("4-4 UNC clamp load in kN") << 4.0 << decimalValue(11.08f) << 130.0 << 1.0 << 0.0
                                              << int(JointItem::ClampLoadKN) << "6,407 kN";
    QTest::newRow("a result below 1000 keeps 4 digits") << d << as << sy << f << 0.0 << int(JointItem::TorqueInLb)
                                                        << "652.7 in-lb";
}

void JointDetailsTest::shownAsHeldAndUnrounded()
{
    QFETCH(double, d);
    QFETCH(double, as);
    QFETCH(double, sy);
    QFETCH(double, fraction);
    QFETCH(double, tolerance);
    QFETCH(int, item);
    QFETCH(QString, text);
    JointInputs in = grade5HalfInch();
    in.basicMajorDia = d;
    in.tensileStressArea = as;
    in.yieldStrength = sy;
    in.yieldShare = fraction;
    in.torqueTolerance = tolerance;
    const JointDetails details = jointDetails(in);
    QString shown;
    for (const JointLine &line : jointDetailsLines(details))
        if (line.item == JointItem(item))
            shown = line.value;
    QCOMPARE(shown, text);
    // The copy says the same.
    QVERIFY(jointDetailsText(details).contains(QStringLiteral(": ") + text + QLatin1Char('\n')));
}

void JointDetailsTest::unitsSpelledOneWay()
{
    // Every value with a unit ends in one of the spellings the program's own windows use;
    // only the main window's torque, quoted as it shows it, keeps that window's "ft-lbs.".
    const QStringList units{"in.", "sq. in.", "ksi", "lbf", "kN", "in-lb", "ft-lb", "N·m", "%"};
    static const QRegularExpression numberThenUnit(QStringLiteral("^-?[0-9][0-9,]*(\\.[0-9]+)? (.+)$"));
    for (const ToleranceUnit unit : {ToleranceUnit::InLb, ToleranceUnit::Percent}) {
        JointInputs in = grade5HalfInch();
        in.torqueTolerance = 5;
        in.toleranceUnit = unit;
        in.method = kTorqueWrenchLubricatedMethod;
        in.shownTorque = TorqueDisplay{54, TorqueUnit::FootPounds};
        int checked = 0;
        for (const JointLine &line : jointDetailsLines(jointDetails(in))) {
            const auto m = numberThenUnit.match(line.value);
            if (!m.hasMatch())
                continue;
            ++checked;
            // "5 % (32.64 in-lb)": the unit, then the same in in-lb.
            const QString spelled = m.captured(2).section(QStringLiteral(" ("), 0, 0);
            if (line.item == JointItem::ShownTorque)
                QCOMPARE(spelled, QStringLiteral("ft-lbs."));
            else
                QVERIFY2(units.contains(spelled), qPrintable(line.caption + ": " + line.value));
        }
        QVERIFY(checked >= 18);
    }
}

void JointDetailsTest::plainText()
{
    JointInputs in = grade5HalfInch();
    const MaterialProperties own{QStringLiteral("SAE J429 Grade 5, 1/4 to 1 in."), QStringLiteral("SAE J429 Grade 5"),
                                 0.25f, 1.0f, 85.0f, 120.0f, 0.0f, 92.0f};
    in.applying = ApplyingRecord{RecordFit::Own, own, own};
    in.torqueTolerance = 5;
    in.method = kTorqueWrenchLubricatedMethod;
    in.shownTorque = TorqueDisplay{54, TorqueUnit::FootPounds};
    const QString expected = QStringLiteral(
        "Thread: 1/2-13 UNC\n"
        "Basic major diameter D: 0.5 in.\n"
        "Tensile stress area As: 0.1419 sq. in.\n"
        "Material: SAE J429 Grade 5\n"
        "Yield strength Sy: 92 ksi\n"
        "Nut factor K: 0.2\n"
        "Yield fraction f: 50 %\n"
        "Clamp load F: 6,527 lbf\n"
        "Clamp load F: 29.04 kN\n"
        "Torque T = K · D · F: 652.7 in-lb\n"
        "Torque T = K · D · F: 54.4 ft-lb\n"
        "Torque T = K · D · F: 73.75 N·m\n"
        "Recommended torque shown: 54 ft-lbs.\n"
        "Size range: The material's values hold from 1/4 to 1 in.; this thread is 1/2 in.: inside\n"
        "Clamp load as share of proof load: 54.12 %\n"
        "Torque at 75 % of proof load: 904.6 in-lb\n"
        "Torque at 75 % of proof load: 75.38 ft-lb\n"
        "Torque at 75 % of proof load: 102.2 N·m\n"
        "Tightening method: Torque wrench, lubricated (±25 %)\n"
        "Preload range: torque-controlled: (T ± ΔT)(1 ± u) / (K · D)\n"
        "Torque tolerance ±ΔT: 5 in-lb\n"
        // (652.74 ∓ 5) · (1 ∓ 0.25) / 0.1
        "Preload min: 4,858 lbf\n"
        "Preload max: 8,222 lbf\n"
        "Preload max as share of yield load: 62.98 %\n");
    QCOMPARE(jointDetailsText(jointDetails(in)), expected);

    in.yieldShare = 0.8;
    in.method = 0;
    const QStringList lines = jointDetailsText(jointDetails(in)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.mid(lines.size() - 2),
             QStringList({QStringLiteral("Warning: The highest preload reaches the yield load: the bolt may yield."),
                          QStringLiteral("Warning: The highest preload exceeds the proof load.")}));
}

void JointDetailsTest::plainTextBeforeSelections()
{
    JointInputs in = grade5HalfInch();
    in.materialName.clear();
    const QStringList lines = jointDetailsText(jointDetails(in)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.first(), QStringLiteral("Choose a material."));
    QCOMPARE(lines.at(1), QStringLiteral("Thread: 1/2-13 UNC"));
    QCOMPARE(lines.at(2), QStringLiteral("Basic major diameter D: 0.5 in."));
    QCOMPARE(lines.at(4), QStringLiteral("Material: not available"));
    QCOMPARE(lines.at(5), QStringLiteral("Yield strength Sy: not available"));
    QCOMPARE(lines.at(6), QStringLiteral("Nut factor K: 0.2"));
    QCOMPARE(lines.at(8), QStringLiteral("Clamp load F: not available"));
    QCOMPARE(lines.last(), QStringLiteral("Preload max as share of yield load: not available"));
}

void JointDetailsTest::inputsFromTheState_data()
{
    QTest::addColumn<bool>("threadChosen");
    QTest::addColumn<bool>("materialChosen");
    QTest::addColumn<QString>("material"); // as clicked
    QTest::addColumn<int>("range");
    QTest::addColumn<double>("proof"); // 0: none
    QTest::newRow("both, in range") << true << true << "Grade 5" << int(SizeRange::InRange) << 85.0;
    QTest::newRow("both, no proof strength") << true << true << "B7" << int(SizeRange::InRange) << 0.0;
    QTest::newRow("both, no record") << true << true << "Brass" << int(SizeRange::Unknown) << 0.0;
    QTest::newRow("both, too small") << true << true << "Big" << int(SizeRange::BelowRange) << 0.0;
    QTest::newRow("thread only") << true << false << "Grade 5" << int(SizeRange::Unknown) << 0.0;
    QTest::newRow("material only") << false << true << "Grade 5" << int(SizeRange::Unknown) << 0.0;
}

void JointDetailsTest::inputsFromTheState()
{
    QFETCH(bool, threadChosen);
    QFETCH(bool, materialChosen);
    QFETCH(QString, material);
    QFETCH(int, range);
    QFETCH(double, proof);
    CalculationState state;
    state.thread.designation = QStringLiteral("7/16-14 UNC");
    state.thread.value(BasicMajorDia) = 0.4375f;
    state.thread.value(TensileStressArea) = 0.1063f;
    state.materialName = material;
    state.yieldStrength = 92;
    state.nutFactor = 0.132f;
    state.yieldShare = 0.6f;
    state.threadMark = threadChosen ? CalculationState::kChosen : 0;
    state.materialMark = materialChosen ? CalculationState::kChosen : 0;
    MaterialPropertiesRead props;
    props.records = {{QStringLiteral("Grade 5"), QStringLiteral("Grade 5"), 0.25f, 1.0f, 85.0f, 120.0f},
                     {QStringLiteral("B7"), QStringLiteral("B7"), 0.06f, 2.5f, 0.0f, 125.0f},
                     {QStringLiteral("Big"), QStringLiteral("Big"), 0.5f, 4.0f, 0.0f, 100.0f}};
    const JointInputs in = jointInputs(state, props);
    QCOMPARE(in.designation, threadChosen ? QStringLiteral("7/16-14 UNC") : QString());
    QCOMPARE(in.basicMajorDia, threadChosen ? 0.4375 : 0.0);
    QCOMPARE(in.tensileStressArea, threadChosen ? 0.1063 : 0.0); // as written, not 0.106299996
    QCOMPARE(in.materialName, materialChosen ? material : QString());
    // A size no record of the grade covers has no yield strength to work from.
    QCOMPARE(in.yieldStrength, materialChosen && range != int(SizeRange::BelowRange) ? 92.0 : 0.0);
    // K and f are always in force.
    QCOMPARE(in.nutFactor, 0.132);
    QCOMPARE(in.yieldShare, 0.6);
    QCOMPARE(int(in.sizeRange), range);
    QCOMPARE(in.proofStrength.value_or(0), proof);
    if (range == int(SizeRange::InRange) && material == QLatin1String("B7"))
        QCOMPARE(in.minDia, 0.06);
    QVERIFY(in.propertiesProblem.isEmpty());
}

// Beside another record's values the main window's torque names the yield it was worked
// from, the calculation's 92 ksi, even where the material file now gives its record another.
void JointDetailsTest::shownTorqueNamesTheCalculationsYield()
{
    CalculationState state;
    state.thread.designation = QStringLiteral("1 1/8-7 UNC");
    state.thread.value(BasicMajorDia) = 1.125f;
    state.thread.value(TensileStressArea) = 0.763f;
    state.materialName = QStringLiteral("Grade 5, 1/4 to 1 in.");
    state.yieldStrength = 92;
    state.nutFactor = 0.2f;
    state.yieldShare = 0.5f;
    state.threadMark = CalculationState::kChosen;
    state.materialMark = CalculationState::kChosen;
    MaterialPropertiesRead props;
    props.records = {{QStringLiteral("Grade 5, 1/4 to 1 in."), QStringLiteral("Grade 5"), 0.25f, 1.0f, 85.0f, 120.0f, 0.0f, 90.0f},
                     {QStringLiteral("Grade 5, over 1 to 1 1/2 in."), QStringLiteral("Grade 5"), 1.0625f, 1.5f, 74.0f, 105.0f, 0.0f, 81.0f}};
    JointInputs in = jointInputs(state, props);
    in.shownTorque = TorqueDisplay{658, TorqueUnit::FootPounds};
    QCOMPARE(int(in.applying.fit), int(RecordFit::OtherOfGrade));
    QCOMPARE(in.yieldStrength, 81.0);
    QString shown;
    for (const JointLine &l : jointDetailsLines(jointDetails(in)))
        if (l.item == JointItem::ShownTorque)
            shown = l.value;
    QCOMPARE(shown, QStringLiteral("658 ft-lbs. at the chosen material's 92 ksi"));
}

void JointDetailsTest::unknownWithoutPropertyFile()
{
    CalculationState state;
    state.thread.designation = QStringLiteral("1/2-13 UNC");
    state.thread.value(BasicMajorDia) = 0.5f;
    state.thread.value(TensileStressArea) = 0.1419f;
    state.materialName = QStringLiteral("SAE J429 Grade 5");
    state.yieldStrength = 92;
    state.nutFactor = 0.2f;
    state.yieldShare = 0.5f;
    state.threadMark = state.materialMark = CalculationState::kChosen;
    MaterialPropertiesRead bad;
    bad.error = TableError{QStringLiteral("matlprop.CSV"), 0, QStringLiteral("the file is missing")};
    const JointDetails d = jointDetails(jointInputs(state, bad));
    QCOMPARE(d.inputs.propertiesProblem, bad.error->message());
    QVERIFY(!d.proofPercent && !d.torqueAt75PercentProof);
    QStringList unknown;
    for (const JointLine &line : jointDetailsLines(d))
        if (line.value == QLatin1String("unknown"))
            unknown << line.caption;
    QCOMPARE(unknown, (QStringList{"Size range", "Clamp load as share of proof load", "Torque at 75 % of proof load",
                                   "Torque at 75 % of proof load", "Torque at 75 % of proof load"}));
    const QStringList text = jointDetailsText(d).split('\n');
    QCOMPARE(text.first(), bad.error->message());
    QVERIFY(text.contains(QStringLiteral("Clamp load F: 6,527 lbf")));
    QCOMPARE(text.count(QStringLiteral("Torque at 75 % of proof load: unknown")), 1);
    // Before both choices nothing is worked out, so nothing is unknown either.
    state.materialMark = 0;
    for (const JointLine &line : jointDetailsLines(jointDetails(jointInputs(state, bad))))
        QVERIFY2(line.value != QLatin1String("unknown"), qPrintable(line.caption));
}

void JointDetailsTest::frictionFromTheState()
{
    CalculationState state;
    state.thread.value(BasicMajorDia) = 0.5f;
    state.thread.value(BasicPitchDia) = 0.45f;
    state.thread.value(ThreadsPerInch) = 13;
    const QString p = QStringLiteral("0.15");
    // Clicked but not taken over: no thread yet.
    QVERIFY(!frictionNutFactor(state, p, p, QStringLiteral("0.625")).nutFactor);
    QCOMPARE(defaultBearingText(state), QString());
    state.threadMark = CalculationState::kChosen;
    QCOMPARE(defaultBearingText(state), QStringLiteral("0.625"));
    const FrictionNutFactor k = frictionNutFactor(state, p, p, defaultBearingText(state));
    QVERIFY(k.nutFactor);
    QCOMPARE(nutFactorText(*k.nutFactor), QStringLiteral("0.196"));
    state.thread.value(BasicMajorDia) = 0.19f; // #10: 1.25 · 0.19, not 0.237499997
    QCOMPARE(defaultBearingText(state), QStringLiteral("0.2375"));
}

namespace {

CalculationState metricState(const QString &designation, float d, float e, float pitch, float as, const QString &material,
                             float yieldMpa)
{
    CalculationState state;
    state.thread.system = ThreadSystem::Metric;
    state.thread.designation = designation;
    state.thread.value(BasicMajorDia) = d;
    state.thread.value(BasicPitchDia) = e;
    state.thread.value(ThreadsPerInch) = pitch;
    state.thread.value(TensileStressArea) = as;
    state.threadMark = CalculationState::kChosen;
    state.materialName = material;
    state.setYield(Strength{yieldMpa, StrengthUnit::MPa}); // as the material window gives a class
    state.materialMark = CalculationState::kChosen;
    state.nutFactor = 0.2f;
    state.yieldShare = 0.5f;
    return state;
}

} // namespace

// A metric thread in its own units, every line by hand from ISO 898-1's class 8.8 as the
// table holds it (640 MPa yield = 92.82 ksi, 580 MPa proof), K 0.2, f 50 %:
// M10x1.5, As 57.99 mm²: F = 0.5 x 640 x 57.99 = 18,556.8 N = 4,172 lbf, T = 0.2 x 0.010 x
// 18,556.8 = 37.11 N·m = 328.5 in-lb; at 75 % of proof 0.75 x 580 x 57.99 = 25,226 N,
// 50.45 N·m; a torque wrench dry, ±35 %: 0.65 and 1.35 x 18,556.8 = 12,062 to 25,052 N,
// 25,052 / 37,114 = 67.5 % of yield.
void JointDetailsTest::metricThreadInItsOwnUnits_data()
{
    QTest::addColumn<QString>("thread");
    QTest::addColumn<float>("d");
    QTest::addColumn<float>("as");
    QTest::addColumn<QString>("material");
    QTest::addColumn<float>("yieldMpa");
    QTest::addColumn<QStringList>("lines"); // lines the text must hold
    const QString to16 = QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm");
    QTest::newRow("M10x1.5, 8.8 to 16 mm")
        << "M10x1.5" << 10.0f << 57.99f << to16 << 640.0f
        << QStringList{"Basic major diameter d: 10 mm", "Tensile stress area As: 57.99 mm²",
                       "Yield strength Sy: 640 MPa (92.82 ksi)", "Clamp load F: 18,557 N", "Clamp load F: 18.56 kN",
                       "Clamp load F: 4,172 lbf", "Torque T = K · d · F: 37.11 N·m", "Torque T = K · d · F: 328.5 in-lb",
                       "Size range: The material's values hold from 1.6 to 16 mm; this thread is 10 mm: inside",
                       "Torque at 75 % of proof load: 50.45 N·m", "Clamp load as share of proof load: 55.17 %",
                       "Preload range: torque-controlled: (T ± ΔT)(1 ± u) / (K · d)", "Torque tolerance ±ΔT: 0 N·m",
                       "Preload min: 12,062 N", "Preload max: 25,052 N", "Preload max as share of yield load: 67.5 %"};
    // M16 is the last size of "to 16 mm" (ISO 898-1: d <= 16 mm), M20 takes "over 16 mm"'s
    // 660 MPa (95.72 ksi), held from 16.01 mm: F = 0.5 x 660 x 244.8 = 80,784 N.
    QTest::newRow("M16x2, the last size of to 16 mm")
        << "M16x2" << 16.0f << 156.7f << to16 << 640.0f
        << QStringList{"Size range: The material's values hold from 1.6 to 16 mm; this thread is 16 mm: inside"};
    QTest::newRow("M20x2.5, the values of over 16 mm")
        << "M20x2.5" << 20.0f << 244.8f << to16 << 640.0f
        << QStringList{"Size range: The material's values hold from 1.6 to 16 mm; this thread is 20 mm: outside; the "
                       "values of ISO 898-1 Property Class 8.8, over 16 mm (16.01 to 39 mm) are used",
                       "Yield strength Sy: 660 MPa (95.72 ksi)", "Clamp load F: 80,784 N"};
    // ISO 898-1 ends at M39: class 10.9's last size, held against its mm as stored, 940 MPa:
    // F = 0.5 x 940 x 975.75 = 458,603 N.
    QTest::newRow("M39x4, the last size of 10.9")
        << "M39x4" << 39.0f << 975.75f << QStringLiteral("ISO 898-1 Property Class 10.9") << 940.0f
        << QStringList{"Yield strength Sy: 940 MPa (136.3 ksi)", "Clamp load F: 458,603 N"};
}

void JointDetailsTest::metricThreadInItsOwnUnits()
{
    QFETCH(QString, thread);
    QFETCH(float, d);
    QFETCH(float, as);
    QFETCH(QString, material);
    QFETCH(float, yieldMpa);
    QFETCH(QStringList, lines);
    const CalculationState state = metricState(thread, d, 0, 0, as, material, yieldMpa);
    JointInputs in = jointInputs(state, readMaterialProperties(QStringLiteral(TORVEX_SOURCE_DIR "/data")));
    in.toleranceUnit = ToleranceUnit::NewtonMetres;
    const JointDetails details = jointDetails(in);
    QCOMPARE(details.missing, QString());
    const QStringList text = jointDetailsText(details).split(QLatin1Char('\n'));
    for (const QString &line : lines)
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral("\nnot in:\n") + text.join(QLatin1Char('\n'))));
    // No line of it in inch lengths or ksi alone.
    for (const QString &line : text)
        QVERIFY2(!line.contains(QStringLiteral(" in.")) && !line.contains(QStringLiteral("sq. in.")), qPrintable(line));
}

// The nut factor from friction is a ratio of lengths: a metric thread's mm and pitch give the
// K of the same thread in inches. M10x1.5, E 9.026 mm, mu 0.15 both, Db 15 mm:
// K = (1.5 / 2 pi + 0.15 x 9.026 / (2 cos 30) + 0.15 x 15 / 2) / 10 = 0.2145.
void JointDetailsTest::metricFrictionNutFactor()
{
    const CalculationState state = metricState(QStringLiteral("M10x1.5"), 10, 9.026f, 1.5f, 57.99f,
                                               QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm"), 640.0f);
    QCOMPARE(defaultBearingText(state), QStringLiteral("12.5"));
    const QString p = QStringLiteral("0.15");
    const FrictionNutFactor k = frictionNutFactor(state, p, p, QStringLiteral("15"));
    QVERIFY2(k.nutFactor, qPrintable(k.error));
    QCOMPARE(nutFactorText(*k.nutFactor), QStringLiteral("0.215"));
    const double inches = nutFactorFromFriction(10 / 25.4, 9.026 / 25.4, 25.4 / 1.5, 0.15, 0.15, 15 / 25.4);
    QVERIFY(qAbs(*k.nutFactor - inches) < 1e-12);
    QVERIFY(qAbs(*k.nutFactor - 0.21454) < 5e-5);
    const FrictionNutFactor small = frictionNutFactor(state, p, p, QStringLiteral("10"));
    QCOMPARE(small.error, QStringLiteral("The bearing diameter must be greater than the thread's major diameter, 10 mm."));
}

void JointDetailsTest::applyingRecordOfTheGrade_data()
{
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("designation");
    QTest::addColumn<float>("dia");
    QTest::addColumn<float>("area");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<double>("yield");    // the inputs' Sy; 0: none, no torque
    QTest::addColumn<double>("chartFtLb"); // at 75 % of proof, 0: none

    const QString grade5 = QStringLiteral("SAE J429 Grade 5, 1/4 to 1 in.");
    // 0.75 x 74 ksi x 0.763 sq. in. x 1000 x 0.2 x 1.125 in. / 12 = 794.0 ft-lb (not 912 at 85 ksi).
    QTest::newRow("Grade 5, 1 1/8-7: the record over 1 in.")
        << grade5 << "1 1/8-7 UNC" << 1.125f << 0.763f
        << "The material's values hold from 1/4 to 1 in.; this thread is 1 1/8 in.: outside; the values of "
           "SAE J429 Grade 5, over 1 to 1 1/2 in. are used"
        << 81.0 << 794.0;
    QTest::newRow("Grade 5, 1 3/4-5: outside the standard")
        << grade5 << "1 3/4-5 UNC" << 1.75f << 1.9f
        << "The material's values hold from 1/4 to 1 in.; this thread is 1 3/4 in.: outside the standard, no record of "
           "SAE J429 Grade 5 covers it; no torque is given"
        << 0.0 << 0.0;
    // 0.75 x 85 x 0.1419 x 1000 x 0.2 x 0.5 / 12 = 75.38 ft-lb, the record's own.
    QTest::newRow("Grade 5, 1/2-13: its own record")
        << grade5 << "1/2-13 UNC" << 0.5f << 0.1419f
        << "The material's values hold from 1/4 to 1 in.; this thread is 1/2 in.: inside" << 92.0 << 75.384375;
    QTest::newRow("ISO 8.8 on a Unified thread")
        << "ISO 898-1 Property Class 8.8, to 16 mm" << "1/2-13 UNC" << 0.5f << 0.1419f
        << "The material's values hold from 1.6 to 16 mm; this thread is "
           "1/2 in.: the standard covers metric threads; its values are used as given"
        << decimalValue(float(640 / kMegapascalsPerKsi)) << 0.75 * 580 / kMegapascalsPerKsi * 0.1419 * 1000 * 0.2 * 0.5 / 12;
}

// The joint details of a size the chosen record does not cover take the values of the record
// of its grade that does, and say so; beyond every record of the grade there is no torque.
void JointDetailsTest::applyingRecordOfTheGrade()
{
    QFETCH(QString, material);
    QFETCH(QString, designation);
    QFETCH(float, dia);
    QFETCH(float, area);
    QFETCH(QString, sentence);
    QFETCH(double, yield);
    QFETCH(double, chartFtLb);

    const MaterialPropertiesRead properties = readMaterialProperties(QStringLiteral(TORVEX_SOURCE_DIR "/data"));
    QVERIFY(!properties.error);
    CalculationState state;
    state.thread.designation = designation;
    state.thread.value(BasicMajorDia) = dia;
    state.thread.value(TensileStressArea) = area;
    state.materialName = material;
    state.yieldStrength = std::find_if(properties.records.cbegin(), properties.records.cend(),
                                       [&](const MaterialProperties &p) { return p.name == material; })->yieldKsi;
    state.nutFactor = 0.2f;
    state.yieldShare = 0.5f;
    state.threadMark = state.materialMark = CalculationState::kChosen;
    const JointDetails details = jointDetails(jointInputs(state, properties));
    QCOMPARE(details.sizeRange, sentence);
    QCOMPARE(details.inputs.yieldStrength, yield);
    QCOMPARE(details.torque.has_value(), yield > 0);
    QCOMPARE(details.torqueAt75PercentProof.has_value(), chartFtLb > 0);
    if (details.torqueAt75PercentProof)
        QVERIFY2(std::fabs(details.torqueAt75PercentProof->ftLb - chartFtLb) < 0.05, qPrintable(QString::number(details.torqueAt75PercentProof->ftLb)));
}

// A strength shown beside a thread of the other system is converted to four significant digits
// from its one stored value, never the float of another unit printed whole: class 8.8's 640 MPa
// beside 1/2-13 UNC is 92.82 ksi (not 92.82415), F = 0.5 x 92.824 x 0.1419 x 1000 = 6,586 lbf;
// Grade 5's 92 ksi beside M10x1.5 is 634.3 MPa, F = 0.5 x 634.32 x 57.99 = 18,392 N, its proof
// 85 ksi at 75 %: 0.75 x 586.05 x 57.99 x 0.2 x 0.010 = 50.98 N·m. M20x2.5 takes class 8.8's
// over-16-mm values; the main window's torque from the chosen 640 MPa: 0.2 x 0.020 x 0.5 x 640
// x 244.8 = 313.3, shown as 313 N·m, and says so.
void JointDetailsTest::strengthBesideTheOtherSystem_data()
{
    QTest::addColumn<bool>("metricThread");
    QTest::addColumn<QString>("thread");
    QTest::addColumn<float>("d");
    QTest::addColumn<float>("as");
    QTest::addColumn<QString>("material");
    QTest::addColumn<float>("yield");
    QTest::addColumn<bool>("yieldInMpa");
    QTest::addColumn<QStringList>("lines");
    const QString c88 = QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm");
    QTest::newRow("class 8.8 beside 1/2-13 UNC")
        << false << "1/2-13 UNC" << 0.5f << 0.1419f << c88 << 640.0f << true
        << QStringList{"Yield strength Sy: 92.82 ksi", "Clamp load F: 6,586 lbf", "Recommended torque shown: 55 ft-lbs."};
    QTest::newRow("Grade 5 beside M10x1.5")
        << true << "M10x1.5" << 10.0f << 57.99f << "SAE J429 Grade 5, 1/4 to 1 in." << 92.0f << false
        << QStringList{"Yield strength Sy: 634.3 MPa (92 ksi)", "Clamp load F: 18,392 N",
                       "Size range: The material's values hold from 6.35 to 25.4 mm; this thread is 10 mm: inside; the "
                       "standard covers inch threads; its values are used as given",
                       "Torque at 75 % of proof load: 50.98 N·m", "Recommended torque shown: 37 N·m"};
    QTest::newRow("class 8.8's other record beside M20x2.5")
        << true << "M20x2.5" << 20.0f << 244.8f << c88 << 640.0f << true
        << QStringList{"Yield strength Sy: 660 MPa (95.72 ksi)",
                       "Recommended torque shown: 313 N·m at the chosen material's 640 MPa (92.82 ksi)"};
}

void JointDetailsTest::strengthBesideTheOtherSystem()
{
    QFETCH(bool, metricThread);
    QFETCH(QString, thread);
    QFETCH(float, d);
    QFETCH(float, as);
    QFETCH(QString, material);
    QFETCH(float, yield);
    QFETCH(bool, yieldInMpa);
    QFETCH(QStringList, lines);
    CalculationState state = metricState(thread, d, 0, 0, as, material, 0);
    state.thread.system = metricThread ? ThreadSystem::Metric : ThreadSystem::Unified;
    state.setYield(Strength{yield, yieldInMpa ? StrengthUnit::MPa : StrengthUnit::Ksi});
    JointInputs in = jointInputs(state, readMaterialProperties(QStringLiteral(TORVEX_SOURCE_DIR "/data")));
    in.shownTorque = mainWindowTorque(state);
    const QString text = jointDetailsText(jointDetails(in));
    const QStringList split = text.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        QVERIFY2(split.contains(line), qPrintable(line + QStringLiteral("\nnot in:\n") + text));
    QVERIFY2(!text.contains(QStringLiteral("92.824")), qPrintable(text));
}

QTEST_GUILESS_MAIN(JointDetailsTest)
#include "tst_joint_details.moc"
