// The joint analysis engine against the published worked examples (Shigley's Mechanical
// Engineering Design, 9th ed., Examples 8-3, 8-4 and 8-5; VDI 2230 Part 1 (2015) Example B1
// run in N and mm), against its formulas written out here by hand (the VDI cone and sleeve,
// the VDI bolt compliances, the embedding amounts, the temperature change, the stripping
// areas of every shipped UNC size), the preload from a torque as the joint details work it
// out, and its refusal of impossible inputs.

#include "analysis/analysis_tables.h"
#include "analysis/analysis_values.h"
#include "analysis/iso_head_sizes.h"
#include "analysis/joint_analysis.h"
#include "analysis/joint_file.h"
#include "analysis/joint_analysis_view_model.h"
#include "analysis/joint_diagram_model.h"
#include "base/number_format.h"
#include "joint/joint_details.h"
#include "threads/thread_table.h"

#include <QtTest>

#include <QFile>

#include <cmath>
#include <functional>

using namespace torvex;

namespace {

const QString kDataDir = QStringLiteral(TORVEX_SOURCE_DIR "/data");
constexpr double kPi = 3.14159265358979323846;

const AnalysisTables &tables()
{
    static const AnalysisTablesRead read = readAnalysisTables(kDataDir);
    return read.tables;
}

AnalysisResults analysed(const JointSpec &spec)
{
    const AnalysisOutcome out = analyseSpec(spec, tables());
    if (out.error)
        qFatal("%s", qPrintable(out.error->message()));
    return *out.results;
}

AnalysisResults analysed(const AnalysisInputs &in)
{
    const AnalysisOutcome out = analyseJoint(in);
    if (out.error)
        qFatal("%s", qPrintable(out.error->message()));
    return *out.results;
}

// A printed value: the result must round to it within `tolerance` (relative).
bool near(double actual, double printed, double tolerance)
{
    return std::abs(actual - printed) <= tolerance * std::abs(printed);
}

const QString kGrade5 = QStringLiteral("SAE J429 Grade 5, 1/4 to 1 in.");

// Shigley Example 8-4: a 5/8-11 UNC SAE 5 bolt 2.25 in. long through 1.50 in. of grey cast
// iron (14 Mpsi, no washers), Fi = 0.75 Fp, 6 kip per bolt (the vessel's load over six bolts).
JointSpec example84(MemberModel model)
{
    JointSpec s;
    s.thread = QStringLiteral("5/8-11 UNC");
    s.bolt.material = kGrade5;
    s.bolt.length = 2.25;
    s.members.model = model;
    s.members.layers = {{1.5, QStringLiteral("Grey cast iron (Shigley Table 8-8)"), std::nullopt}};
    s.preload.source = PreloadSource::ProofShare;
    s.preload.proofShare = 0.75;
    s.service.axialMax = 6000;
    s.embedding.percent = 0;
    return s;
}

// Shigley Example 8-5: a 5/8-11 UNC SAE 5 cap screw through a 1/16 in. hardened washer and a
// 5/8 in. steel cover (30 Mpsi) into a 5/8 in. cast-iron base (16 Mpsi), 0 to 5 kip. The
// screw is 1.5 in. long, as long as its standard thread LT = 2d + 1/4, so the grip is all
// thread (the example's kb = At E / l).
// Read from the example's joint file, the one the analyse command's tests, the benchmarks and
// the window read; a file that does not read leaves an empty joint, which fails every check.
JointSpec example85()
{
    return readJointFile(QStringLiteral(TORVEX_SOURCE_DIR "/tests/joints/shigley-8-5.torvexjoint")).spec.value_or(JointSpec{});
}

// VDI 2230 Part 1 (2015) Example B1 as a metric joint file (mm, N, GPa, MPa): the M12x1.75
// class 10.9 socket head cap screw through the piston into the piston rod.
JointSpec exampleB1File()
{
    return readJointFile(QStringLiteral(TORVEX_SOURCE_DIR "/tests/joints/vdi-b1.torvexjoint")).spec.value_or(JointSpec{});
}

// A 1/2-13 UNC SAE 5 bolt 3.25 in. long through 2.5 in. of 6061-T6 (13.1 against the bolt's
// 6.5 micro-in./in./deg F): cooled far enough, the aluminium shrinks off the bolt's preload.
JointSpec aluminiumStack(double temperatureChange)
{
    JointSpec s;
    s.thread = QStringLiteral("1/2-13 UNC");
    s.bolt.material = kGrade5;
    s.bolt.length = 3.25;
    s.members.layers = {{2.5, QStringLiteral("Aluminium alloy 6061-T6"), std::nullopt}};
    s.preload.proofShare = 0.75;
    s.service.axialMax = 3000;
    s.service.axialMin = 1000;
    s.service.temperatureChange = temperatureChange;
    return s;
}

} // namespace

class TstJointAnalysis : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void shigleyExample84_data();
    void shigleyExample84();
    void shigleyExample85_data();
    void shigleyExample85();
    void shigleyExample83();
    void vdiExampleB1_data();
    void vdiExampleB1();
    void vdiExampleB1ThroughTheModels_data();
    void vdiExampleB1ThroughTheModels();
    void metricJointConvertedAtTheEdge_data();
    void metricJointConvertedAtTheEdge();
    void isoHeadAndNutSizes_data();
    void isoHeadAndNutSizes();
    void isoBearingFaceAndNutHeightTaken();
    void metricJointNeedsWhatNoSourceGives_data();
    void metricJointNeedsWhatNoSourceGives();
    void metricEnduranceOnlyForItsSizes_data();
    void metricEnduranceOnlyForItsSizes();
    void vdiTappedShareWithAGivenBoltStiffness();
    void vdiMemberCone_data();
    void vdiMemberCone();
    void vdiConeNeedsTheWidth();
    void memberStiffnessFallsWithClampLength_data();
    void memberStiffnessFallsWithClampLength();
    void methodModelMixes_data();
    void methodModelMixes();
    void vdiBoltCompliance();
    void embeddingAmounts_data();
    void embeddingAmounts();
    void temperatureChange();
    void preloadFromTorqueAsJointDetails_data();
    void preloadFromTorqueAsJointDetails();
    void strippingAreasOfEveryUncSize();
    void strengthRatioLengthensEngagement();
    void noEnduranceSaysSo();
    void strengthsOfOneRecord_data();
    void strengthsOfOneRecord();
    void defaultsOfSteelSaySo_data();
    void defaultsOfSteelSaySo();
    void fatigueWithALowestLoad();
    void slipOverInterfaces();
    void capScrewGrip_data();
    void capScrewGrip();
    void wilemanNeedsOneModulus();
    void helpStatesWilemanConstants_data();
    void helpStatesWilemanConstants();
    void helpStatesDefaults();
    void helpStatesExampleB1();
    void checksPassAndFail();
    void impossibleInputs_data();
    void impossibleInputs();
    void noPreloadBelowZero_data();
    void noPreloadBelowZero();
    void looseBoltCarriesTheWholeRange();
    void pastSeparationOnTheBentCurve_data();
    void pastSeparationOnTheBentCurve();
    void higherPreloadNeverLowersSeparation_data();
    void higherPreloadNeverLowersSeparation();
    void assemblyChecks_data();
    void assemblyChecks();
    void nutHeightSourceOfAnInchJoint_data();
    void nutHeightSourceOfAnInchJoint();
    void capScrewEngagementCappedAtItsThread();
    void threadLongerThanTheBoltIsNoted();
    void engagementBeyondTheGeometryRefused_data();
    void engagementBeyondTheGeometryRefused();
    void bearingAreaIsTheRingOfTheParts();
    void wilemanBesideTheFrustum_data();
    void wilemanBesideTheFrustum();
    void fedStdH28Example902_data();
    void fedStdH28Example902();
    void helpStatesTheWorkedFigures();
    void rowsNameTheirPreload_data();
    void rowsNameTheirPreload();
    void diagramDrawsTheTable_data();
    void diagramDrawsTheTable();
    void threadFrictionFollowsTheNutFactor_data();
    void threadFrictionFollowsTheNutFactor();
    void givenPreloadTakesItsScatter_data();
    void givenPreloadTakesItsScatter();
    void torqueTakesATestsVariation_data();
    void torqueTakesATestsVariation();
};

void TstJointAnalysis::initTestCase()
{
    const AnalysisTablesRead read = readAnalysisTables(kDataDir);
    QVERIFY2(!read.error, read.error ? qPrintable(read.error->message()) : "");
}

void TstJointAnalysis::shigleyExample84_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<double>("printed");
    QTest::addColumn<double>("tolerance");
    const int frustum = int(MemberModel::Frustum), wileman = int(MemberModel::Wileman);
    // As printed: kb 5.21, km 8.95 (Eq. 8-22) and 8.81 (Wileman) Mlbf/in, C 0.368,
    // Fi 14.4 kip, nL 2.18, np 1.16, n0 3.80.
    QTest::newRow("kb") << frustum << "kb" << 5.21e6 << 0.001;
    QTest::newRow("km Eq. 8-22") << frustum << "km" << 8.95e6 << 0.001;
    QTest::newRow("km Wileman") << wileman << "km" << 8.81e6 << 0.001;
    QTest::newRow("C") << frustum << "C" << 0.368 << 0.002;
    QTest::newRow("Fi") << frustum << "Fi" << 14.4e3 << 0.001;
    QTest::newRow("nL") << frustum << "nL" << 2.18 << 0.003;
    QTest::newRow("np") << frustum << "np" << 1.16 << 0.005;
    QTest::newRow("n0") << frustum << "n0" << 3.80 << 0.002;
}

namespace {
double quantity(const AnalysisResults &r, const QString &name)
{
    if (name == QLatin1String("kb")) return r.boltStiffness;
    if (name == QLatin1String("km")) return r.memberStiffness;
    if (name == QLatin1String("C")) return r.jointConstant;
    if (name == QLatin1String("Fi")) return r.preload;
    if (name == QLatin1String("nL")) return r.loadFactor;
    if (name == QLatin1String("np")) return r.proofFactor;
    if (name == QLatin1String("n0")) return r.separationFactor;
    if (name == QLatin1String("sigma_i")) return r.preloadStress / 1000;
    if (name == QLatin1String("sigma_a")) return r.alternatingStress / 1000;
    if (name == QLatin1String("sigma_m")) return r.meanStress / 1000;
    if (name == QLatin1String("sigma_b")) return r.boltStressMax / 1000;
    for (const FatigueCriterion &f : r.fatigue)
        if (name == QLatin1String("Sa ") + f.key)
            return f.strengthAmplitude / 1000;
    for (int i = 0; i < r.layerStiffness.size(); ++i)
        if (name == QStringLiteral("frustum %1").arg(i + 1))
            return r.layerStiffness[i];
    qFatal("no quantity %s", qPrintable(name));
    return 0;
}
} // namespace

void TstJointAnalysis::shigleyExample84()
{
    QFETCH(int, model);
    QFETCH(QString, quantity);
    QFETCH(double, printed);
    QFETCH(double, tolerance);
    const AnalysisResults r = analysed(example84(static_cast<MemberModel>(model)));
    const double actual = ::quantity(r, quantity);
    QVERIFY2(near(actual, printed, tolerance), qPrintable(QStringLiteral("%1 = %2, printed %3").arg(quantity).arg(actual).arg(printed)));
}

void TstJointAnalysis::shigleyExample85_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<double>("printed");
    QTest::addColumn<double>("tolerance");
    // As printed: frusta 46.46, 197.43, 32.39, km 17.40 Mlbf/in; kb 6.78; C 0.280; Fi 14.4 kip;
    // np 1.22, nL 3.44, n0 4.00; sigma_i 63.72, sigma_a 3.10, sigma_m 66.82 ksi; the load line
    // meets Goodman at Sa 7.55, Gerber at 11.32 and the proof line at 10.64 ksi. The example
    // rounds C to 0.280 and Fi to 14.4 kip before its factors, which moves nL by 0.4 %.
    QTest::newRow("frustum 1 (washer and cover)") << "frustum 1" << 46.46e6 << 0.0005;
    // The example rounds the lower cone's diameter at the cover to 1.298 in.
    QTest::newRow("frustum 2 (cover)") << "frustum 2" << 197.43e6 << 0.001;
    QTest::newRow("frustum 3 (base)") << "frustum 3" << 32.39e6 << 0.0005;
    QTest::newRow("km") << "km" << 17.40e6 << 0.0005;
    QTest::newRow("kb") << "kb" << 6.78e6 << 0.0005;
    QTest::newRow("C") << "C" << 0.280 << 0.002;
    QTest::newRow("Fi") << "Fi" << 14.4e3 << 0.001;
    QTest::newRow("np") << "np" << 1.22 << 0.005;
    QTest::newRow("nL") << "nL" << 3.44 << 0.005;
    QTest::newRow("n0") << "n0" << 4.00 << 0.002;
    QTest::newRow("sigma_i") << "sigma_i" << 63.72 << 0.001;
    QTest::newRow("sigma_a") << "sigma_a" << 3.10 << 0.002;
    QTest::newRow("sigma_m") << "sigma_m" << 66.82 << 0.001;
    QTest::newRow("Goodman Sa") << "Sa goodman" << 7.55 << 0.001;
    QTest::newRow("Gerber Sa") << "Sa gerber" << 11.32 << 0.001;
    QTest::newRow("proof line Sa") << "Sa proof" << 10.64 << 0.002;
}

void TstJointAnalysis::shigleyExample85()
{
    QFETCH(QString, quantity);
    QFETCH(double, printed);
    QFETCH(double, tolerance);
    const AnalysisResults r = analysed(example85());
    QCOMPARE(r.layerStiffness.size(), 3);
    const double actual = ::quantity(r, quantity);
    QVERIFY2(near(actual, printed, tolerance), qPrintable(QStringLiteral("%1 = %2, printed %3").arg(quantity).arg(actual).arg(printed)));
}

void TstJointAnalysis::shigleyExample83()
{
    // A 3/4-16 UNF SAE 5 bolt, kb 6.50 and km 13.8 Mlbf/in given, Fi 25 kip, P 6 kip:
    // sigma_i 67.02 ksi, C 0.320, sigma_b 72.17 ksi.
    JointSpec s;
    s.thread = QStringLiteral("3/4-16 UNF");
    s.bolt.material = kGrade5;
    s.bolt.stiffness = 6.50e6;
    s.members.stiffness = 13.8e6;
    s.preload.source = PreloadSource::Value;
    s.preload.value = 25000;
    s.service.axialMax = 6000;
    s.embedding.percent = 0;
    const AnalysisResults r = analysed(s);
    QVERIFY2(near(r.preloadStress / 1000, 67.02, 0.0005), qPrintable(QString::number(r.preloadStress)));
    QVERIFY2(near(r.jointConstant, 0.320, 0.001), qPrintable(QString::number(r.jointConstant)));
    QVERIFY2(near(r.boltStressMax / 1000, 72.17, 0.0005), qPrintable(QString::number(r.boltStressMax)));
}

namespace {

// VDI 2230 Part 1 (2015) Example B1, run in N and mm: an M12 socket head cap screw of class
// 10.9 (Rp0.2 940, Rm 1040 N/mm^2) in a tapped part, its compliances as the example works them
// out (deltaS 2.95e-6, deltaP 0.363e-6 mm/N), FA 0 to 25 kN, Rz 10 to 40 um, muG 0.10,
// alpha_A 1.8 around the band up to the example's FMzul of 64.8 kN, dw 17.23 mm over a 13.5 mm
// hole, and its least clamp load FKerf of 900 N (a transverse 180 N at muT 0.2). The load
// introduction factor is the one of the example's Phi_en = 0.056 over its Phi_K.
AnalysisInputs exampleB1()
{
    AnalysisInputs in;
    in.units = UnitSystem::Metric;
    in.thread = QStringLiteral("M12");
    in.d = 12;
    in.pitch = 1.75;
    in.pitchDia = 10.863;
    in.minorDiaExt = 9.853;
    in.stressArea = 84.3;
    in.kind = BoltKind::CapScrew;
    in.head = HeadType::Socket;
    in.boltModulus = 205000;
    in.yieldStrength = 940;
    in.proofStrength = 830;
    in.tensileStrength = 1040;
    in.boltStiffnessGiven = 1 / 2.95e-6;
    in.memberStiffnessGiven = 1 / 0.363e-6;
    in.bearingDia = 17.23;
    in.holeDia = 13.5;
    in.preloadSource = PreloadSource::Value;
    in.tighteningFactor = 1.8;
    in.preloadValue = (64800 / 1.8 + 64800) / 2;
    in.threadFriction = 0.10;
    in.axialMax = 25000;
    in.loadIntroduction = 0.056 / (0.363 / (2.95 + 0.363));
    in.transverse = 180;
    in.interfaceFriction = 0.2;
    in.embeddingMode = EmbeddingMode::Vdi;
    in.roughness = Roughness::Below40;
    in.engagementLength = 18;
    in.internalTensile = 500;
    return in;
}

} // namespace

void TstJointAnalysis::vdiExampleB1_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<double>("printed");
    QTest::addColumn<double>("tolerance");
    // As printed: FZ 2415 N, FMmin 26,921 N, FMmax 48,458 N, FSmax 66,194 N, sigma_red 819
    // N/mm^2 (SF 1.15), sigma_a 8.3, sigma_ASV 48.9 N/mm^2, pMmax 720 N/mm^2.
    QTest::newRow("FZ") << "FZ" << 2415.0 << 0.0005;
    QTest::newRow("FMmin") << "FMmin" << 26921.0 << 0.0005;
    QTest::newRow("FMmax") << "FMmax" << 48458.0 << 0.0005;
    QTest::newRow("FSmax") << "FSmax" << 66194.0 << 0.0005;
    QTest::newRow("sigma_red") << "sigma_red" << 819.0 << 0.001;
    QTest::newRow("SF") << "SF" << 1.15 << 0.005;
    QTest::newRow("sigma_a") << "sigma_a" << 8.3 << 0.006;
    QTest::newRow("sigma_ASV") << "sigma_ASV" << 48.9 << 0.001;
    QTest::newRow("pMmax") << "pMmax" << 720.0 << 0.001;
}

void TstJointAnalysis::vdiExampleB1()
{
    QFETCH(QString, quantity);
    QFETCH(double, printed);
    QFETCH(double, tolerance);
    const AnalysisResults r = analysed(exampleB1());
    const QHash<QString, double> values{
        {QStringLiteral("FZ"), r.embeddingLoss},
        {QStringLiteral("FMmin"), r.preloadRequiredMin},
        {QStringLiteral("FMmax"), r.preloadRequiredMax},
        {QStringLiteral("FSmax"), r.boltLoadMax},
        {QStringLiteral("sigma_red"), r.equivalentStressService},
        {QStringLiteral("SF"), r.yieldFactorService},
        {QStringLiteral("sigma_a"), r.alternatingStress},
        {QStringLiteral("sigma_ASV"), r.enduranceVdi},
        {QStringLiteral("pMmax"), r.bearingPressureAssembly},
    };
    const double actual = values.value(quantity);
    QVERIFY2(near(actual, printed, tolerance), qPrintable(QStringLiteral("%1 = %2, printed %3").arg(quantity).arg(actual).arg(printed)));
}

namespace {

// VDI 2230 Part 1 (2015) Example B1 from its inputs, through the bolt and member models: an
// M12x60 socket head cap screw ISO 4762, 10.9, shank l1 24 mm of the clamp length lK 42 mm
// (the piston), screwed into the piston rod, whose shoulder of DSt 25 mm the piston bears on
// (so the cone is the through-bolted one from the head's dW 17.23 mm and the shoulder, at
// their mean 21.11 mm), hole 13.5 mm, D'A 80 mm, E 205,000 N/mm^2, n 0.35, FA 0 to 24.9 kN,
// FKerf 1 kN (the sealing clamp load, here as a transverse 200 N at muT 0.2), fZ 8 um
// (Table 5, Rz 10 to 40, axial), alpha_A 1.8 up to FMzul 64.8 kN, muG 0.10. The thread's
// values are the metric M12's, given (d2 10.863, d3 9.853 mm, As 84.3 mm^2).
AnalysisInputs exampleB1Models()
{
    AnalysisInputs in = exampleB1();
    in.boltStiffnessGiven.reset();
    in.memberStiffnessGiven.reset();
    in.method = StiffnessMethod::Vdi2230;
    in.model = MemberModel::Vdi;
    in.length = 60;
    in.threadLength = 36;
    in.layers = {{QString(), 42, 205000, 11.5e-6, 0, WilemanFamily::Steel}};
    in.tapped = AnalysisLayer{QString(), 40, 205000, 11.5e-6, 0, WilemanFamily::Steel};
    in.bearingDia = 17.23;
    in.supportDia = 25;
    in.outerDia = 80;
    in.axialMax = 24900;
    in.loadIntroduction = 0.35;
    in.transverse = 200;
    in.interfaceFriction = 0.2;
    in.engagementLength = 14.5; // the example's available meff: (60 - 42) - 2 P
    return in;
}

} // namespace

void TstJointAnalysis::metricJointConvertedAtTheEdge_data()
{
    // What the engine takes from a metric joint file and from the tables' inch values, against
    // the numbers their sources print in metric units.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<double>("printed");
    QTest::addColumn<double>("tolerance"); // absolute
    // A torque of 100 N·m at K 0.2 on d 12 mm: F = T / (K d) = 100 / (0.2 x 0.012 m) = 41,667 N.
    QTest::newRow("torque in N·m") << "torque" << "preloadNominal" << 41666.67 << 0.005;
    QTest::newRow("torque tolerance in N·m, (T - dT) / (K d)") << "torque" << "preloadAssemblyMinTorque" << 37500.0 << 0.005;
    // Shigley 9th ed. Table 8-8: steel, E 207 GPa (30.0 Mpsi in the table's inch column).
    QTest::newRow("clamped steel's modulus, GPa") << "steel layer" << "layerModulus" << 207.0 << 0.5;
    // VDI 2230 Part 1 Table A9: S235, pG 490 N/mm^2, the steel's in clamped.CSV (71.1 ksi).
    QTest::newRow("clamped steel's bearing pressure, MPa") << "steel layer" << "layerBearing" << 490.0 << 0.5;
    // ISO 898-1 class 10.9: Rp0.2 940, Rm 1040 N/mm^2, as matlm.CSV stores them.
    QTest::newRow("class 10.9 Rp0.2, MPa") << "" << "yield" << 940.0 << 0.5;
    QTest::newRow("class 10.9 Rm, MPa") << "" << "tensile" << 1040.0 << 0.5;
    // Shigley 9th ed. Table 8-17: class 10.9, M5 to M36, Se 162 MPa.
    QTest::newRow("class 10.9 endurance, MPa") << "" << "endurance" << 162.0 << 0.5;
    // ISO 898-1 class 8.8: Rp0.2 640 N/mm^2 to M16, 660 above; the table's "to 16 mm" ends at
    // 16 mm, its "over 16 mm" starts at 16.01 mm: M16 is the first's, whichever of the two is
    // chosen.
    QTest::newRow("8.8 to 16 mm on M16") << "8.8 to 16 mm on M16" << "yield" << 640.0 << 0.5;
    QTest::newRow("8.8 over 16 mm on M16") << "8.8 over 16 mm on M16" << "yield" << 640.0 << 0.5;
    // Class 10.9 to M39 (the table's 39 mm), M39x4 of the coarse series.
    QTest::newRow("10.9 on M39") << "10.9 on M39" << "yield" << 940.0 << 0.5;
    // Steel's default modulus where the file gives none: 30 Mpsi, 206.8 GPa.
    QTest::newRow("default bolt modulus") << "no bolt modulus" << "boltModulus" << 206843.0 << 0.5;
}

void TstJointAnalysis::metricJointConvertedAtTheEdge()
{
    QFETCH(QString, change);
    QFETCH(QString, quantity);
    QFETCH(double, printed);
    QFETCH(double, tolerance);
    JointSpec s = exampleB1File();
    QCOMPARE(s.units, UnitSystem::Metric);
    if (change == QLatin1String("torque")) {
        s.preload.source = PreloadSource::Torque;
        s.preload.torque = 100;
        s.preload.nutFactor = 0.2;
        s.preload.tolerance = 10;
    } else if (change == QLatin1String("steel layer")) {
        s.members.layers[0] = LayerSpec{42, QStringLiteral("Steel (Shigley Table 8-8)"), std::nullopt, std::nullopt};
    } else if (change == QLatin1String("no bolt modulus")) {
        s.bolt.modulus.reset();
    } else if (change.endsWith(QLatin1String("on M16"))) {
        s.thread = QStringLiteral("M16x2");
        s.bolt.material = change.startsWith(QLatin1String("8.8 to")) ? QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm")
                                                                       : QStringLiteral("ISO 898-1 Property Class 8.8, over 16 mm");
        s.members.holeDia = 17;
        s.members.bearingDia = 22.5;
    } else if (change == QLatin1String("10.9 on M39")) {
        s.thread = QStringLiteral("M39x4");
        s.members.holeDia = 42;
        s.members.bearingDia = 55;
        s.members.supportDia = 60;
        s.bolt.length = 100;
        s.bolt.threadLength = 60;
        s.members.outerDia = 150;
        s.engagement.length = 40;
    }
    const AnalysisResults r = analysed(s);
    const AnalysisInputs &in = r.inputs;
    const QHash<QString, double> values{
        {QStringLiteral("preloadNominal"), r.preloadNominal},
        {QStringLiteral("preloadAssemblyMinTorque"), (in.torque - in.torqueTolerance) / (in.nutFactor * in.d)},
        {QStringLiteral("layerModulus"), in.layers[0].modulus / 1000},
        {QStringLiteral("layerBearing"), in.layers[0].bearingAllowable},
        {QStringLiteral("yield"), in.yieldStrength},
        {QStringLiteral("tensile"), in.tensileStrength},
        {QStringLiteral("endurance"), in.endurance.value_or(0)},
        {QStringLiteral("boltModulus"), in.boltModulus},
    };
    QVERIFY(values.contains(quantity));
    const double actual = values.value(quantity);
    QVERIFY2(std::abs(actual - printed) <= tolerance,
             qPrintable(QStringLiteral("%1 = %2, printed %3").arg(quantity).arg(actual, 0, 'g', 8).arg(printed)));
    // The property class's own sizes hold the thread: no note says they may not apply.
    QVERIFY2(!in.materialOutsideItsSizes, qPrintable(in.notes.join(QLatin1Char('\n'))));
    // The shown values are in the file's units: the modulus in GPa, the torque in N·m.
    for (const AnalysisValue &v : analysisInputValues(r)) {
        if (v.key == QLatin1String("bolt.modulus"))
            QCOMPARE(v.unit, QStringLiteral("GPa"));
        if (v.key == QLatin1String("preload.torque")) {
            QCOMPARE(v.unit, QString::fromUtf8("N·m"));
            QCOMPARE(*v.value, 100.0);
        }
    }
}

void TstJointAnalysis::isoHeadAndNutSizes_data()
{
    // The tables against the values their sources print (mm): ISO 4762's dw min
    // (geartoolkit.com), ISO 4014's product grade A dw min (omdl's table), ISO 4032's m max (Engineers Edge, Trojan Special Fasteners); a fine
    // pitch or a size the sources do not give is not held.
    QTest::addColumn<QString>("table");
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("pitch");
    QTest::addColumn<double>("printed"); // 0: not held
    QTest::newRow("ISO 4762 M1.6") << "4762" << 1.6 << 0.35 << 2.72;
    QTest::newRow("ISO 4762 M5") << "4762" << 5.0 << 0.8 << 8.03;
    QTest::newRow("ISO 4762 M12, Example B1's dW") << "4762" << 12.0 << 1.75 << 17.23;
    QTest::newRow("ISO 4762 M14") << "4762" << 14.0 << 2.0 << 20.17;
    QTest::newRow("ISO 4762 M36") << "4762" << 36.0 << 4.0 << 52.54;
    QTest::newRow("ISO 4762 M64") << "4762" << 64.0 << 6.0 << 94.26;
    QTest::newRow("ISO 4762 M18, not printed") << "4762" << 18.0 << 2.5 << 0.0;
    QTest::newRow("ISO 4762 M12x1.25, fine") << "4762" << 12.0 << 1.25 << 0.0;
    QTest::newRow("ISO 4014 M1.6") << "4014" << 1.6 << 0.35 << 2.27;
    QTest::newRow("ISO 4014 M12") << "4014" << 12.0 << 1.75 << 16.63;
    QTest::newRow("ISO 4014 M16") << "4014" << 16.0 << 2.0 << 22.49;
    QTest::newRow("ISO 4014 M24") << "4014" << 24.0 << 3.0 << 33.61;
    QTest::newRow("ISO 4014 M30, past grade A") << "4014" << 30.0 << 3.5 << 0.0;
    QTest::newRow("ISO 4014 M10x1.25, fine") << "4014" << 10.0 << 1.25 << 0.0;
    QTest::newRow("ISO 4032 M3") << "4032" << 3.0 << 0.5 << 2.4;
    QTest::newRow("ISO 4032 M5") << "4032" << 5.0 << 0.8 << 4.7;
    QTest::newRow("ISO 4032 M12") << "4032" << 12.0 << 1.75 << 10.8;
    QTest::newRow("ISO 4032 M16") << "4032" << 16.0 << 2.0 << 14.8;
    QTest::newRow("ISO 4032 M20") << "4032" << 20.0 << 2.5 << 18.0;
    QTest::newRow("ISO 4032 M64") << "4032" << 64.0 << 6.0 << 51.0;
    QTest::newRow("ISO 4032 M2, one source only") << "4032" << 2.0 << 0.4 << 0.0;
    QTest::newRow("ISO 4032 M14, one source only") << "4032" << 14.0 << 2.0 << 0.0;
    QTest::newRow("ISO 4032 M16x1.5, fine") << "4032" << 16.0 << 1.5 << 0.0;
}

void TstJointAnalysis::isoHeadAndNutSizes()
{
    QFETCH(QString, table);
    QFETCH(double, d);
    QFETCH(double, pitch);
    QFETCH(double, printed);
    const std::optional<double> held = table == QLatin1String("4762")   ? iso4762BearingDia(d, pitch)
                                       : table == QLatin1String("4014") ? iso4014BearingDia(d, pitch)
                                                                        : iso4032NutHeight(d, pitch);
    if (printed == 0) {
        QVERIFY(!held);
    } else {
        QVERIFY(held);
        QCOMPARE(*held, printed);
    }
}

void TstJointAnalysis::isoBearingFaceAndNutHeightTaken()
{
    // Example B1 without its bearingDia takes ISO 4762's dw min, the 17.23 mm B1 prints as dW:
    // every number is the one worked with it given.
    JointSpec given = exampleB1File(), taken = given;
    QCOMPARE(*given.members.bearingDia, 17.23);
    taken.members.bearingDia.reset();
    const AnalysisResults a = analysed(given), b = analysed(taken);
    QCOMPARE(b.inputs.bearingDia, 17.23);
    QVERIFY2(b.inputs.notes.contains(QStringLiteral("The bearing face dw is ISO 4762's dw min for M12x1.75: 17.23 mm.")),
             qPrintable(b.inputs.notes.join(QLatin1Char('\n'))));
    QVERIFY(!a.inputs.notes.join(QString()).contains(QLatin1String("ISO 4762")));
    QCOMPARE(b.bearingArea, a.bearingArea);
    QCOMPARE(b.bearingPressureAssembly, a.bearingPressureAssembly);
    QCOMPARE(b.memberStiffness, a.memberStiffness);
    QCOMPARE(b.jointConstant, a.jointConstant);
    QCOMPARE(b.checks.size(), a.checks.size());
    for (int i = 0; i < a.checks.size(); ++i) {
        QCOMPARE(b.checks[i].key, a.checks[i].key);
        QCOMPARE(b.checks[i].value, a.checks[i].value);
        QCOMPARE(b.checks[i].limit, a.checks[i].limit);
        QCOMPARE(b.checks[i].pass, a.checks[i].pass);
    }

    // B1's screw as a through bolt with an ISO 4032 nut takes the nut's 10.8 mm, named as the
    // standard's; a height given equal to it is the same nut.
    JointSpec bolt = given;
    bolt.bolt.kind = BoltKind::Bolt;
    bolt.bolt.head = HeadType::Hex;
    bolt.bolt.nut = NutKind::Iso4032;
    bolt.members.tapped.reset();
    bolt.members.supportDia.reset();
    bolt.engagement.length.reset();
    bolt.members.bearingDia.reset();
    const AnalysisResults n = analysed(bolt);
    // Its hex head's bearing face is ISO 4014's grade A dw min.
    QCOMPARE(n.inputs.bearingDia, 16.63);
    QVERIFY2(n.inputs.notes.contains(QStringLiteral("The bearing face dw is ISO 4014's (product grade A) dw min for M12x1.75: 16.63 mm.")),
             qPrintable(n.inputs.notes.join(QLatin1Char('\n'))));
    QVERIFY(n.inputs.nutHeight);
    QCOMPARE(*n.inputs.nutHeight, 10.8);
    QCOMPARE(n.inputs.engagementLength, 10.8);
    QVERIFY2(n.inputs.notes.contains(QStringLiteral("The nut's height m is ISO 4032's m max for M12x1.75: 10.8 mm.")),
             qPrintable(n.inputs.notes.join(QLatin1Char('\n'))));
    bool named = false;
    for (const AnalysisCheck &c : n.checks)
        if (c.key == QLatin1String("boltEndPastNut")) {
            QCOMPARE(c.source, QStringLiteral("Two pitches past the nut; nut height m of ISO 4032"));
            QCOMPARE(c.value, 60 - 42 - 10.8);
            named = true;
        }
    QVERIFY(named);
}

void TstJointAnalysis::metricJointNeedsWhatNoSourceGives_data()
{
    // Shigley's 1.5 d bearing face and ASME B18.2.2's nut heights are the Unified threads'; the
    // ISO 4762 heads and ISO 4032 nuts the sources give are held, and a head, nut or size they
    // do not give is named by the joint.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("a hex head of a size not held")
        << "M30 hex head"
        << "members.bearingDia: is needed: ISO 4014's (product grade A) bearing face dw is held for M1.6, M2, M2.5, M3, M4, "
           "M5, M6, M8, M10, M12, M14, M16, M20, M24 of coarse pitch, not for M30x3.5; give the head's dw (ISO 4014, ISO "
           "4017 or the part's drawing)";
    QTest::newRow("a socket head of a size not held")
        << "M18 socket"
        << "members.bearingDia: is needed: ISO 4762's bearing face dw is held for M1.6, M2, M2.5, M3, M4, M5, M6, M8, M10, "
           "M12, M14, M16, M20, M24, M30, M36, M42, M48, M56, M64 of coarse pitch, not for M18x2.5; give the head's dw "
           "(ISO 4762 or the part's drawing)";
    QTest::newRow("a through bolt's hex nut without its height")
        << "through bolt" << "engagement.length: is needed: a metric through bolt's engagement is its nut's height: give "
                             "bolt.nutHeight or engagement.length";
    QTest::newRow("an ISO 4032 nut of a size not held")
        << "M18 iso nut"
        << "engagement.length: is needed: ISO 4032's nut height m is held for M3, M4, M5, M6, M8, M10, M12, M16, M20, M24, "
           "M30, M36, M42, M48, M56, M64 of coarse pitch, not for M18x2.5; a metric through bolt's engagement is its nut's "
           "height: give bolt.nutHeight or engagement.length";
}

void TstJointAnalysis::metricJointNeedsWhatNoSourceGives()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    JointSpec s = exampleB1File();
    if (change.startsWith(QLatin1String("M18")))
        s.thread = QStringLiteral("M18x2.5");
    if (change == QLatin1String("M30 hex head"))
        s.thread = QStringLiteral("M30x3.5");
    const bool head = change == QLatin1String("M30 hex head") || change == QLatin1String("M18 socket");
    if (head) {
        s.members.bearingDia.reset();
        if (change == QLatin1String("M30 hex head"))
            s.bolt.head = HeadType::Hex;
    } else {
        s.bolt.kind = BoltKind::Bolt;
        s.bolt.head = HeadType::Hex;
        s.bolt.length = 60;
        if (change == QLatin1String("M18 iso nut")) {
            s.bolt.nut = NutKind::Iso4032;
            s.members.holeDia = 20;
            s.members.bearingDia = 25;
        }
        s.members.tapped.reset();
        s.members.supportDia.reset();
        s.engagement.length.reset();
    }
    const AnalysisOutcome out = analyseSpec(s, tables());
    QVERIFY(out.error);
    QCOMPARE(out.error->message(), message);
    // Given, the joint is analysed.
    if (head)
        s.members.bearingDia = change == QLatin1String("M30 hex head") ? 46 : 25;
    else
        s.bolt.nutHeight = change == QLatin1String("through bolt") ? 10.8 : 15.8;
    if (change == QLatin1String("M18 socket"))
        s.members.holeDia = 20;
    if (change == QLatin1String("M30 hex head")) {
        s.members.holeDia = 33;
        s.members.supportDia = 50;
        s.members.outerDia = 120;
    }
    const AnalysisOutcome mended = analyseSpec(s, tables());
    QVERIFY2(mended.results, mended.error ? qPrintable(mended.error->message()) : "");
}

// Shigley 9th ed. Table 8-17 gives class 10.9's 162 MPa for M5 to M36 only, though ISO 898-1
// covers it from M1.6 to M39: an M3 or M39 takes no endurance from the table (the fatigue asks
// for fatigue.endurance, naming the published sizes), an M10 takes 162 MPa, and a given
// endurance is worked with at any size. Example B1's joint, its lengths and loads scaled to d.
void TstJointAnalysis::metricEnduranceOnlyForItsSizes_data()
{
    QTest::addColumn<QString>("thread");
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("endurance"); // 0: none taken
    QTest::addColumn<QString>("note");
    const QString published = QStringLiteral("The endurance strength 162 MPa of ISO 898-1 Property Class 10.9 is published "
                                             "for 5 to 36 mm only; this thread is %1 mm: give fatigue.endurance for it.");
    QTest::newRow("M3, below M5") << "M3x0.5" << 3.0 << 0.0 << published.arg(3);
    QTest::newRow("M39, above M36") << "M39x4" << 39.0 << 0.0 << published.arg(39);
    QTest::newRow("M10, within") << "M10x1.5" << 10.0 << 162.0 << QString();
}

void TstJointAnalysis::metricEnduranceOnlyForItsSizes()
{
    QFETCH(QString, thread);
    QFETCH(double, d);
    QFETCH(double, endurance);
    QFETCH(QString, note);
    JointSpec s = exampleB1File();
    const double k = d / 12;
    s.thread = thread;
    for (double *length : {&s.bolt.length, &s.members.layers[0].thickness, &s.members.tapped->thickness})
        *length *= k;
    for (std::optional<double> *length : {&s.bolt.threadLength, &s.members.bearingDia, &s.members.holeDia, &s.members.outerDia,
                                          &s.members.supportDia, &s.engagement.length})
        **length *= k;
    for (double *load : {&s.preload.value, &s.service.axialMax, &s.service.transverse})
        *load *= k * k;
    const AnalysisResults r = analysed(s);
    const auto fatigueNotChecked = [&r] {
        return std::any_of(r.notChecked.cbegin(), r.notChecked.cend(),
                           [](const CheckNotMade &c) { return c.key == QLatin1String("fatigue"); });
    };
    if (endurance > 0) {
        QVERIFY(r.inputs.endurance);
        QCOMPARE(*r.inputs.endurance, endurance);
        QVERIFY(!r.fatigue.isEmpty());
        QVERIFY(!fatigueNotChecked());
        QVERIFY2(!r.notes.join(QLatin1Char('\n')).contains(QStringLiteral("fatigue.endurance")), qPrintable(r.notes.join('\n')));
        return;
    }
    QVERIFY(!r.inputs.endurance);
    QVERIFY(r.fatigue.isEmpty());
    QVERIFY(r.alternatingStress > 0);
    QVERIFY(fatigueNotChecked());
    QVERIFY2(r.notes.contains(note), qPrintable(r.notes.join(QLatin1Char('\n'))));
    // Said once, not beside a note that no endurance is published for the material at all.
    QVERIFY2(!r.notes.join(QLatin1Char('\n')).contains(QStringLiteral("published for this bolt material")),
             qPrintable(r.notes.join(QLatin1Char('\n'))));
    // Given, the endurance is worked with at this size too.
    s.fatigue.endurance = 150;
    const AnalysisResults given = analysed(s);
    QVERIFY(given.inputs.endurance);
    QCOMPARE(*given.inputs.endurance, 150.0);
    QVERIFY(!given.fatigue.isEmpty());
    QVERIFY(!given.notes.contains(note));
}

void TstJointAnalysis::vdiExampleB1ThroughTheModels_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<double>("printed");
    QTest::addColumn<double>("tolerance"); // absolute
    // To the printed digits: half a unit of the last one.
    QTest::newRow("deltaS") << "deltaS" << 2.95e-6 << 0.005e-6;
    QTest::newRow("deltaM") << "deltaM" << 0.171e-6 << 0.0005e-6;
    QTest::newRow("dW,m, (17.23 + 25) / 2 = 21.115") << "dWm" << 21.11 << 0.005 + 1e-12;
    QTest::newRow("tan phiD") << "tanPhi" << 0.566 << 0.0005;
    QTest::newRow("DA,Gr") << "DAGr" << 44.9 << 0.05;
    QTest::newRow("deltaP") << "deltaP" << 0.363e-6 << 0.0005e-6;
    QTest::newRow("PhiK = (deltaP + deltaM) / (deltaS + deltaP)") << "PhiK" << 0.161 << 0.0005;
    QTest::newRow("Phi = n PhiK") << "Phi" << 0.056 << 0.0005;
    QTest::newRow("sigma_red") << "sigma_red" << 819.0 << 0.5;
    QTest::newRow("sigma_a") << "sigma_a" << 8.3 << 0.05;
    QTest::newRow("sigma_ASV") << "sigma_ASV" << 48.9 << 0.05;
    QTest::newRow("pMmax") << "pMmax" << 720.0 << 0.5;
    // The example carries its roundings on: FZ = 8 um / (2.95 + 0.363) 1e-6 mm/N = 2414.7 N
    // where the unrounded compliances give 2415.7, and FMmin, FMmax and FSmax take Phi as
    // 0.056 where n PhiK is 0.05646: each within half a unit plus what those roundings carry
    // (1 N of FZ; 0.0005 of Phi times 24.9 kN, 12.45 N, times alpha_A 1.8 for FMmax).
    QTest::newRow("FZ") << "FZ" << 2415.0 << 0.5 + 1;
    QTest::newRow("FMmin") << "FMmin" << 26921.0 << 0.5 + 1 + 12.45;
    QTest::newRow("FMmax") << "FMmax" << 48458.0 << 0.5 + 1.8 * (1 + 12.45);
    QTest::newRow("FSmax") << "FSmax" << 66194.0 << 0.5 + 12.45;
}

void TstJointAnalysis::vdiExampleB1ThroughTheModels()
{
    QFETCH(QString, quantity);
    QFETCH(double, printed);
    QFETCH(double, tolerance);
    const AnalysisResults r = analysed(exampleB1Models());
    const QHash<QString, double> values{
        {QStringLiteral("deltaS"), r.boltCompliance},
        {QStringLiteral("deltaM"), r.complianceNut},
        {QStringLiteral("dWm"), r.coneBearingDia},
        {QStringLiteral("tanPhi"), r.coneTan},
        {QStringLiteral("DAGr"), r.coneLimitDia},
        {QStringLiteral("deltaP"), r.memberCompliance},
        {QStringLiteral("PhiK"), r.jointConstant},
        {QStringLiteral("Phi"), r.loadFactorShare},
        {QStringLiteral("FZ"), r.embeddingLoss},
        {QStringLiteral("FMmin"), r.preloadRequiredMin},
        {QStringLiteral("FMmax"), r.preloadRequiredMax},
        {QStringLiteral("FSmax"), r.boltLoadMax},
        {QStringLiteral("sigma_red"), r.equivalentStressService},
        {QStringLiteral("sigma_a"), r.alternatingStress},
        {QStringLiteral("sigma_ASV"), r.enduranceVdi},
        {QStringLiteral("pMmax"), r.bearingPressureAssembly},
    };
    QVERIFY(values.contains(quantity));
    const double actual = values.value(quantity);
    QVERIFY2(std::abs(actual - printed) <= tolerance,
             qPrintable(QStringLiteral("%1 = %2, printed %3").arg(quantity).arg(actual, 0, 'g', 8).arg(printed)));
    // The tapped thread's compliance stands on the parts' side of the load share, once.
    QCOMPARE(r.complianceTappedExtra, r.complianceNut);
    QCOMPARE(r.jointConstant, (r.memberCompliance + r.complianceNut) / (r.boltCompliance + r.memberCompliance));
}

void TstJointAnalysis::vdiTappedShareWithAGivenBoltStiffness()
{
    // Given kb, VDI's deltaM is not known: the share is kb / (kb + km), and a note says what
    // it leaves out. A through bolt has no tapped thread to leave out.
    AnalysisInputs in = exampleB1Models();
    in.boltStiffnessGiven = 1 / 2.95e-6;
    const AnalysisResults r = analysed(in);
    QCOMPARE(r.complianceTappedExtra, 0.0);
    QVERIFY(near(r.jointConstant, r.boltStiffness / (r.boltStiffness + r.memberStiffness), 1e-12));
    const QString note = QStringLiteral("The bolt stiffness is given: the tapped thread's own compliance deltaM, which VDI 2230 "
                                        "adds to the parts' side of a cap screw's load share, is not known and is left out.");
    QVERIFY(r.notes.contains(note));
    in.kind = BoltKind::Bolt;
    in.tapped.reset();
    in.supportDia.reset();
    QVERIFY(!analysed(in).notes.contains(note));
}

void TstJointAnalysis::vdiMemberCone_data()
{
    QTest::addColumn<bool>("tapped");
    QTest::addColumn<double>("outerDia");
    QTest::addColumn<double>("supportDia"); // 0: the tapped part wider than the cone
    // Parts at least as wide as the cone (cone only), a part narrower than the cone (cone and
    // sleeve), a part no wider than the bearing face (sleeve only), each for a through bolt and
    // a tapped part; and a tapped part whose shoulder the parts bear on (two faces, w = 1).
    // The cone-only rows took no outer diameter before: the cone's angle then came from a
    // width that grew with the clamp length (its own DA,Gr), now refused (vdiConeNeedsTheWidth).
    QTest::newRow("through bolt, cone") << false << 3.0 << 0.0;
    QTest::newRow("through bolt, cone and sleeve") << false << 1.3 << 0.0;
    QTest::newRow("through bolt, sleeve") << false << 0.9 << 0.0;
    QTest::newRow("tapped, cone") << true << 3.0 << 0.0;
    QTest::newRow("tapped, cone and sleeve") << true << 1.6 << 0.0;
    QTest::newRow("tapped, sleeve") << true << 0.9 << 0.0;
    QTest::newRow("tapped with a shoulder, cone") << true << 3.0 << 1.2;
    QTest::newRow("tapped with a shoulder, cone and sleeve") << true << 1.3 << 1.2;
}

void TstJointAnalysis::vdiMemberCone()
{
    QFETCH(bool, tapped);
    QFETCH(double, outerDia);
    QFETCH(double, supportDia);
    AnalysisInputs in = analysed(example84(MemberModel::Frustum)).inputs;
    in.method = StiffnessMethod::Vdi2230;
    in.model = MemberModel::Vdi;
    in.layers = {{QString(), 1.2, 30e6, 6.5e-6, 0, WilemanFamily::General}};
    if (tapped) {
        in.kind = BoltKind::CapScrew;
        in.tapped = AnalysisLayer{QString(), 1.0, 30e6, 6.5e-6, 0, WilemanFamily::General};
        in.length = 2.0;
    }
    in.holeDia = 0.6875;
    in.bearingDia = 0.9375;
    in.outerDia = outerDia;
    if (supportDia > 0)
        in.supportDia = supportDia;
    const AnalysisResults r = analysed(in);

    // VDI 2230 Part 1 (2015) Eqs. 39 to 43, written out: w = 1 (two bearing faces) or 2 (a
    // tapped part wider than the cone); between the head and a shoulder dw is their mean.
    const double dh = 0.6875, lk = 1.2, e = 30e6, da = outerDia;
    const double dw = supportDia > 0 ? (0.9375 + supportDia) / 2 : 0.9375;
    const bool oneCone = tapped && supportDia == 0;
    const double w = oneCone ? 2 : 1;
    const double tanPhi = oneCone ? 0.348 + 0.013 * std::log(lk / dw) + 0.193 * std::log(da / dw)
                                  : 0.362 + 0.032 * std::log(lk / dw / 2) + 0.153 * std::log(da / dw);
    const double daGr = dw + w * lk * tanPhi;
    double delta;
    if (da >= daGr) {
        delta = 2 * std::log((dw + dh) * (dw + w * lk * tanPhi - dh) / ((dw - dh) * (dw + w * lk * tanPhi + dh)))
                / (w * e * kPi * dh * tanPhi);
    } else if (da > dw) {
        delta = (2 / (w * dh * tanPhi) * std::log((dw + dh) * (da - dh) / ((dw - dh) * (da + dh)))
                 + 4 / (da * da - dh * dh) * (lk - (da - dw) / (w * tanPhi)))
                / (e * kPi);
    } else {
        delta = 4 * lk / (e * kPi * (da * da - dh * dh));
    }
    QVERIFY2(near(r.memberCompliance, delta, 1e-9), qPrintable(QStringLiteral("%1 against %2").arg(r.memberCompliance).arg(delta)));
    QVERIFY2(near(r.coneTan, tanPhi, 1e-9), qPrintable(QStringLiteral("%1 against %2").arg(r.coneTan).arg(tanPhi)));
    QVERIFY(near(r.coneLimitDia, daGr, 1e-12));
    QVERIFY(near(r.coneBearingDia, dw, 1e-12));
    // Each row is in the regime its name says.
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    QCOMPARE(da >= daGr, row.endsWith(QLatin1String(", cone")));
    QCOMPARE(da <= dw, row.endsWith(QLatin1String(", sleeve")));
}

void TstJointAnalysis::vdiConeNeedsTheWidth()
{
    // Issue 31's joint: a 1/2-13 UNC bolt through 3 in. of steel under the VDI models with no
    // outer diameter took its cone angle from the cone's own limit diameter, which grows with
    // the clamp length, and km rose from 3 to 8 in. (tan phi to 0.97 for a tapped part). The
    // cone's angle grows without bound with the width: without one it is refused by name.
    JointSpec s = example84(MemberModel::Vdi);
    s.thread = QStringLiteral("1/2-13 UNC");
    s.method = StiffnessMethod::Vdi2230;
    s.bolt.length = 4;
    s.members.layers = {{3.0, QString(), 30.0}};
    const AnalysisOutcome out = analyseSpec(s, tables());
    QVERIFY(!out.results);
    QCOMPARE(out.error->message(),
             QStringLiteral("members.outerDia: is needed by the VDI cone: its angle grows without bound with the parts' width "
                            "(VDI 2230 Part 1 (2015) Eqs. 42, 43), so parts of unknown width have none; give the parts' "
                            "outer diameter, or take Shigley's frustum or Wileman's fit"));
    // Given the width, or the members' stiffness, it is worked out.
    s.members.outerDia = 6.0;
    QVERIFY(analyseSpec(s, tables()).results);
    s.members.outerDia.reset();
    s.members.stiffness = 10e6;
    QVERIFY(analyseSpec(s, tables()).results);
}

void TstJointAnalysis::memberStiffnessFallsWithClampLength_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("capScrew");
    QTest::addColumn<double>("outerDia");   // 0: not given
    QTest::addColumn<double>("supportDia"); // 0: none
    QTest::addColumn<bool>("twoMaterials"); // steel over aluminium, half the clamp length each
    const int shigley = int(StiffnessMethod::Shigley), vdi = int(StiffnessMethod::Vdi2230);
    const int frustum = int(MemberModel::Frustum), wileman = int(MemberModel::Wileman), cone = int(MemberModel::Vdi);
    QTest::newRow("frustum, through bolt") << shigley << frustum << false << 0.0 << 0.0 << false;
    QTest::newRow("frustum, through bolt, two materials") << shigley << frustum << false << 0.0 << 0.0 << true;
    QTest::newRow("frustum, cap screw") << shigley << frustum << true << 0.0 << 0.0 << false;
    QTest::newRow("Wileman, through bolt") << shigley << wileman << false << 0.0 << 0.0 << false;
    QTest::newRow("Wileman, cap screw") << shigley << wileman << true << 0.0 << 0.0 << false;
    // 40 in. is wider than every cone of the range (cone only); 1.5 in. ends all but the
    // shortest in a sleeve.
    QTest::newRow("VDI, through bolt, wide parts") << vdi << cone << false << 40.0 << 0.0 << false;
    QTest::newRow("VDI, through bolt, narrow parts") << vdi << cone << false << 1.5 << 0.0 << false;
    QTest::newRow("VDI, through bolt, two materials") << vdi << cone << false << 3.0 << 0.0 << true;
    QTest::newRow("VDI, Shigley's bolt, through bolt") << shigley << cone << false << 3.0 << 0.0 << false;
    QTest::newRow("VDI, tapped, wide parts") << vdi << cone << true << 40.0 << 0.0 << false;
    QTest::newRow("VDI, tapped, narrow parts") << vdi << cone << true << 1.5 << 0.0 << false;
    QTest::newRow("VDI, tapped part with a shoulder") << vdi << cone << true << 3.0 << 1.25 << false;
}

void TstJointAnalysis::memberStiffnessFallsWithClampLength()
{
    // A thicker stack of the same parts is never stiffer: km falls at every step of the clamp
    // length, from a quarter to 12 in. (0.4 to 19 d), for every member model.
    QFETCH(int, method);
    QFETCH(int, model);
    QFETCH(bool, capScrew);
    QFETCH(double, outerDia);
    QFETCH(double, supportDia);
    QFETCH(bool, twoMaterials);
    AnalysisInputs in = analysed(example84(MemberModel::Frustum)).inputs;
    in.method = static_cast<StiffnessMethod>(method);
    in.model = static_cast<MemberModel>(model);
    in.holeDia = 0.6875;
    in.bearingDia = 0.9375;
    if (outerDia > 0)
        in.outerDia = outerDia;
    if (supportDia > 0)
        in.supportDia = supportDia;
    if (capScrew) {
        in.kind = BoltKind::CapScrew;
        in.tapped = AnalysisLayer{QString(), 2.0, 30e6, 6.5e-6, 0, WilemanFamily::Steel};
        in.engagementLength = 0.75;
    }
    const AnalysisLayer steel{QString(), 0, 30e6, 6.5e-6, 0, WilemanFamily::Steel};
    const AnalysisLayer aluminium{QString(), 0, 10.3e6, 13.1e-6, 0, WilemanFamily::Aluminium};
    double last = 0;
    for (const double lk : {0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0, 12.0}) {
        AnalysisLayer top = steel, bottom = twoMaterials ? aluminium : steel;
        top.thickness = bottom.thickness = lk / 2;
        in.layers = {top, bottom};
        in.length = lk + (capScrew ? 1.0 : 1.5);
        in.threadLength = in.length;
        const AnalysisOutcome out = analyseJoint(in);
        QVERIFY2(out.results, out.error ? qPrintable(out.error->message()) : "");
        const double km = out.results->memberStiffness;
        QVERIFY2(std::isfinite(km) && km > 0, qPrintable(QString::number(lk)));
        if (last > 0)
            QVERIFY2(km < last, qPrintable(QStringLiteral("km %1 at lK %2 in. is not below %3").arg(km).arg(lk).arg(last)));
        last = km;
    }
}

void TstJointAnalysis::methodModelMixes_data()
{
    QTest::addColumn<bool>("capScrew");
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("memberStiffness"); // km given
    QTest::addColumn<double>("supportDia");     // 0: none
    QTest::addColumn<QString>("refusal");       // empty: worked out
    const int shigley = int(StiffnessMethod::Shigley), vdi = int(StiffnessMethod::Vdi2230);
    const int frustum = int(MemberModel::Frustum), wileman = int(MemberModel::Wileman), cone = int(MemberModel::Vdi);
    const QString fromVdi = QStringLiteral(
        "members.model: \"%1\": is not defined for a cap screw under method \"vdi2230\": Shigley's models take the effective "
        "grip h + t2/2 with the tapped part among the members, VDI's the clamp length with the tapped thread's compliance in "
        "the bolt; take members.model \"vdi\" or method \"shigley\"");
    const QString fromShigley = QStringLiteral(
        "members.model: \"vdi\": is not defined for a cap screw under method \"shigley\": Shigley's models take the effective "
        "grip h + t2/2 with the tapped part among the members, VDI's the clamp length with the tapped thread's compliance in "
        "the bolt; take method \"vdi2230\" or members.model \"frustum\" or \"wileman\"");
    // A cap screw's six pairs: each method with its own members, the three mixes refused.
    QTest::newRow("cap screw, Shigley, frustum") << true << shigley << frustum << false << 0.0 << QString();
    QTest::newRow("cap screw, Shigley, Wileman") << true << shigley << wileman << false << 0.0 << QString();
    QTest::newRow("cap screw, Shigley, VDI cone") << true << shigley << cone << false << 0.0 << fromShigley;
    QTest::newRow("cap screw, VDI, frustum") << true << vdi << frustum << false << 0.0 << fromVdi.arg(QLatin1String("frustum"));
    QTest::newRow("cap screw, VDI, Wileman") << true << vdi << wileman << false << 0.0 << fromVdi.arg(QLatin1String("wileman"));
    QTest::newRow("cap screw, VDI, VDI cone") << true << vdi << cone << false << 0.0 << QString();
    // A given km takes the members' model out: nothing is mixed.
    QTest::newRow("cap screw, VDI, km given") << true << vdi << frustum << true << 0.0 << QString();
    // A through bolt's grip is the clamped thickness under every model: the mixes hold.
    QTest::newRow("through bolt, Shigley, VDI cone") << false << shigley << cone << false << 0.0 << QString();
    QTest::newRow("through bolt, VDI, frustum") << false << vdi << frustum << false << 0.0 << QString();
    QTest::newRow("through bolt, VDI, Wileman") << false << vdi << wileman << false << 0.0 << QString();
    // The tapped part's shoulder belongs to a cap screw under the VDI cone.
    QTest::newRow("shoulder, cap screw, VDI cone") << true << vdi << cone << false << 0.9 << QString();
    QTest::newRow("shoulder under a through bolt") << false << vdi << cone << false << 0.9
        << QStringLiteral("members.supportDia: \"0.9\": is a cap screw's tapped part's shoulder; a through bolt has none");
    QTest::newRow("shoulder under the frustum") << true << shigley << frustum << false << 0.9
        << QStringLiteral("members.supportDia: \"0.9\": is taken by members.model \"vdi\" only");
    QTest::newRow("shoulder inside the hole") << true << vdi << cone << false << 0.6
        << QStringLiteral("members.supportDia: \"0.6\": must exceed the hole diameter 0.625");
}

void TstJointAnalysis::methodModelMixes()
{
    QFETCH(bool, capScrew);
    QFETCH(int, method);
    QFETCH(int, model);
    QFETCH(bool, memberStiffness);
    QFETCH(double, supportDia);
    QFETCH(QString, refusal);
    JointSpec s = capScrew ? example85() : example84(MemberModel::Frustum);
    s.method = static_cast<StiffnessMethod>(method);
    s.members.model = static_cast<MemberModel>(model);
    s.members.outerDia = 3.0;
    if (memberStiffness)
        s.members.stiffness = 17.4e6;
    if (supportDia > 0)
        s.members.supportDia = supportDia;
    if (s.members.model == MemberModel::Wileman && s.members.tapped)
        s.members.tapped->modulus = 30.0; // Wileman's fit is for members of one material
    const AnalysisOutcome out = analyseSpec(s, tables());
    if (refusal.isEmpty()) {
        QVERIFY2(out.results, out.error ? qPrintable(out.error->message()) : "");
        QVERIFY(out.results->jointConstant > 0 && out.results->jointConstant < 1);
    } else {
        QVERIFY(!out.results);
        QCOMPARE(out.error->message(), refusal);
    }
}

void TstJointAnalysis::vdiBoltCompliance()
{
    // A 5/8-11 hex bolt 2.25 in. long through 1.5 in.: head 0.5 d, shank 0.75 in., free thread
    // 0.75 in. at the minor diameter, engaged thread 0.5 d, nut 0.4 d (VDI 2230 Section 5.1.1.1).
    JointSpec s = example84(MemberModel::Frustum);
    s.method = StiffnessMethod::Vdi2230;
    const AnalysisResults r = analysed(s);
    const double d = 0.625, e = 30e6, an = kPi * d * d / 4, d3 = 0.5168, a3 = kPi * d3 * d3 / 4;
    const double expected = 0.5 * d / (e * an) + 0.75 / (e * an) + 0.75 / (e * a3) + 0.5 * d / (e * a3) + 0.4 * d / (e * an);
    QVERIFY2(near(r.boltCompliance, expected, 1e-9), qPrintable(QStringLiteral("%1 against %2").arg(r.boltCompliance).arg(expected)));
    QVERIFY(near(r.boltStiffness * r.boltCompliance, 1, 1e-12));

    // A socket head counts 0.4 d, a tapped part 0.33 d at its own modulus.
    JointSpec c = example85();
    c.method = StiffnessMethod::Vdi2230;
    c.members.model = MemberModel::Vdi;
    c.members.outerDia = 2.0;
    const AnalysisResults rc = analysed(c);
    QVERIFY(near(rc.complianceNut, 0.33 * d / (16e6 * an), 1e-12));
    c.bolt.head = HeadType::Socket;
    QVERIFY(near(analysed(c).complianceHead, 0.4 * d / (e * an), 1e-12));
}

void TstJointAnalysis::embeddingAmounts_data()
{
    QTest::addColumn<int>("roughness");
    QTest::addColumn<int>("load");
    QTest::addColumn<bool>("capScrew");
    QTest::addColumn<double>("micrometres");
    // VDI 2230 Part 1 (2015) Table 5 (thread, per bearing face, per inner interface), two
    // layers: a bolt and nut has two bearing faces and one interface, a cap screw one face and
    // two interfaces (the second on the tapped part).
    const int axial = int(LoadDirection::Axial), shear = int(LoadDirection::Transverse);
    QTest::newRow("Rz < 10, axial, bolt") << int(Roughness::Below10) << axial << false << 3 + 2 * 2.5 + 1.5;
    QTest::newRow("Rz < 10, shear, bolt") << int(Roughness::Below10) << shear << false << 3 + 2 * 3.0 + 2;
    QTest::newRow("Rz 10-40, axial, bolt") << int(Roughness::Below40) << axial << false << 3 + 2 * 3.0 + 2;
    QTest::newRow("Rz 10-40, shear, cap screw") << int(Roughness::Below40) << shear << true << 3 + 4.5 + 2 * 2.5;
    QTest::newRow("Rz 40-160, axial, cap screw") << int(Roughness::Below160) << axial << true << 3 + 4.0 + 2 * 3;
    QTest::newRow("Rz 40-160, shear, bolt") << int(Roughness::Below160) << shear << false << 3 + 2 * 6.5 + 3.5;
}

void TstJointAnalysis::embeddingAmounts()
{
    QFETCH(int, roughness);
    QFETCH(int, load);
    QFETCH(bool, capScrew);
    QFETCH(double, micrometres);
    JointSpec s = capScrew ? example85() : example84(MemberModel::Frustum);
    if (!capScrew)
        s.members.layers = {{0.75, QStringLiteral("Grey cast iron (Shigley Table 8-8)"), std::nullopt},
                            {0.75, QStringLiteral("Grey cast iron (Shigley Table 8-8)"), std::nullopt}};
    s.embedding.mode = EmbeddingMode::Vdi;
    s.embedding.roughness = static_cast<Roughness>(roughness);
    s.embedding.load = static_cast<LoadDirection>(load);
    const AnalysisResults r = analysed(s);
    const double inches = micrometres / 25400;
    QVERIFY2(near(r.embeddingAmount, inches, 1e-12), qPrintable(QString::number(r.embeddingAmount * 25400)));
    QVERIFY(near(r.embeddingLoss, inches / (r.boltCompliance + r.memberCompliance), 1e-12));
    QVERIFY(near(r.preloadMin, r.preloadAssemblyMin - r.embeddingLoss, 1e-12));
    QCOMPARE(r.preloadMax, r.preloadAssemblyMax); // embedding never raises the highest preload
}

void TstJointAnalysis::temperatureChange()
{
    // A steel bolt through aluminium, heated by 100 deg F: the aluminium grows more and the
    // preload rises by (alpha_Al - alpha_St) l dT / (deltaS + deltaP); cooled, it falls by as
    // much, which only the least preload takes.
    JointSpec s = example84(MemberModel::Frustum);
    s.members.layers = {{1.5, QStringLiteral("Aluminium alloy 6061-T6"), std::nullopt}};
    s.service.temperatureChange = 100;
    const AnalysisResults hot = analysed(s);
    const double expected = (13.1e-6 - 6.5e-6) * 1.5 * 100 / (hot.boltCompliance + hot.memberCompliance);
    QVERIFY2(near(hot.thermalChange, expected, 1e-9), qPrintable(QString::number(hot.thermalChange)));
    QVERIFY(near(hot.preloadMax, hot.preloadAssemblyMax + expected, 1e-12));
    QCOMPARE(hot.preloadMin, hot.preloadAssemblyMin - hot.embeddingLoss);
    s.service.temperatureChange = -100;
    const AnalysisResults cold = analysed(s);
    QVERIFY(near(cold.thermalChange, -expected, 1e-9));
    QVERIFY(near(cold.preloadMin, cold.preloadAssemblyMin - cold.embeddingLoss - expected, 1e-12));
    QCOMPARE(cold.preloadMax, cold.preloadAssemblyMax);
}

void TstJointAnalysis::preloadFromTorqueAsJointDetails_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<double>("tolerance");
    // A joint file names each method by a key of its own.
    QCOMPARE(tighteningMethodKeys().size(), tighteningMethods().size());
    for (int m = 0; m < tighteningMethods().size(); ++m)
        QTest::newRow(qPrintable(tighteningMethods()[m].label)) << m << 60.0;
}

void TstJointAnalysis::preloadFromTorqueAsJointDetails()
{
    QFETCH(int, method);
    QFETCH(double, tolerance);
    // The joint details window at the same thread, K and torque: the analysis takes its band.
    JointSpec s = example84(MemberModel::Frustum);
    s.preload.source = PreloadSource::Torque;
    s.preload.torque = 1200;
    s.preload.nutFactor = 0.2;
    s.preload.tolerance = tolerance;
    s.preload.method = tighteningMethodKeys().at(method);
    const AnalysisResults r = analysed(s);
    QCOMPARE(r.inputs.tighteningMethod, method);

    JointInputs j;
    j.designation = QStringLiteral("5/8-11 UNC");
    j.basicMajorDia = 0.625;
    j.tensileStressArea = 0.226;
    j.materialName = kGrade5;
    j.yieldStrength = 92;
    j.nutFactor = 0.2;
    j.yieldShare = 1200 / (0.2 * 0.625 * 92 * 0.226 * 1000); // the fraction that gives T = 1200 in-lb
    j.method = method;
    j.torqueTolerance = tolerance;
    const JointDetails details = jointDetails(j);
    QVERIFY(details.preload);
    QVERIFY2(near(r.preloadAssemblyMin, details.preload->min, 1e-9),
             qPrintable(QStringLiteral("%1 against %2").arg(r.preloadAssemblyMin).arg(details.preload->min)));
    QVERIFY(near(r.preloadAssemblyMax, details.preload->max, 1e-9));
    QVERIFY(near(r.preloadNominal, 1200 / (0.2 * 0.625), 1e-12));
    // A tension-controlled method leaves the torque tolerance out.
    if (tighteningMethods()[method].control == PreloadControl::Tension)
        QVERIFY(near(r.preloadAssemblyMax, r.preloadNominal * (1 + tighteningMethods()[method].scatter), 1e-12));
}

void TstJointAnalysis::strippingAreasOfEveryUncSize()
{
    // ASME B1.1 Appendix B for every coarse thread, class 2A/2B and 3A/3B, one diameter of
    // engagement, worked out here from the thread's own limits in the table.
    const ThreadLoad unc = loadThreadTable(kDataDir, Series::Coarse);
    QVERIFY(!unc.error);
    QCOMPARE(unc.table.records.size(), 33);
    for (int cls : {2, 3}) {
        for (const ThreadRecord &t : unc.table.records) {
            JointSpec s = example84(MemberModel::Frustum);
            s.thread = t.designation;
            s.bolt.material = QStringLiteral("ASTM A574 socket head cap screws, all sizes");
            s.bolt.length = 3;
            s.members.bearingDia = 2 * t.value(BasicMajorDia);
            s.members.layers = {{1, QString(), 30.0}};
            s.engagement.threadClass = cls;
            const double d = decimalValue(t.value(BasicMajorDia)), n = decimalValue(t.value(ThreadsPerInch));
            s.engagement.length = d;
            const AnalysisOutcome out = analyseSpec(s, tables());
            QVERIFY2(out.results, out.error ? qPrintable(out.error->message()) : "");
            const double kn = decimalValue(t.value(limitField(LimitQuantity::MaxMinorInt, cls)));
            const double es = decimalValue(t.value(limitField(LimitQuantity::MinPitchExt, cls)));
            const double ds = decimalValue(t.value(limitField(LimitQuantity::MinMajorExt, cls)));
            const double en = decimalValue(t.value(limitField(LimitQuantity::MaxPitchInt, cls)));
            const double ass = kPi * n * d * kn * (1 / (2 * n) + 0.57735 * (es - kn));
            const double asn = kPi * n * d * ds * (1 / (2 * n) + 0.57735 * (ds - en));
            QVERIFY2(near(out.results->threadShearAreaExternal, ass, 1e-12), qPrintable(t.designation));
            QVERIFY2(near(out.results->threadShearAreaInternal, asn, 1e-12), qPrintable(t.designation));
            // The internal thread's area lies further out: always the larger.
            QVERIFY2(asn > ass, qPrintable(t.designation));
            const double at = decimalValue(t.value(TensileStressArea));
            QVERIFY(near(out.results->engagementNeeded,
                         2 * at / (kPi * kn * (0.5 + 0.57735 * n * (es - kn))), 1e-9));
        }
    }
}

void TstJointAnalysis::strengthRatioLengthensEngagement()
{
    // A 120 ksi screw in 42 ksi aluminium: J = ASs Sut,s / (ASn Sut,n) > 1, the needed length
    // is J times the one of equal strength, and the aluminium thread strips first at 1 d.
    JointSpec s = example85();
    s.members.tapped = LayerSpec{1.5, QStringLiteral("Aluminium alloy 6061-T6"), std::nullopt};
    s.bolt.length = 1.75;
    s.engagement.internalTensile.reset();
    s.engagement.length = 0.625;
    const AnalysisResults r = analysed(s);
    QCOMPARE(r.inputs.internalTensile, 42000.0);
    const double j = r.threadShearAreaExternal * 120 / (r.threadShearAreaInternal * 42);
    QVERIFY(near(r.strengthRatio, j, 1e-12));
    QVERIFY(j > 1);
    const double equalStrength = 2 * 0.226 / (r.threadShearAreaExternal / 0.625);
    QVERIFY(near(r.engagementNeeded, j * equalStrength, 1e-9));
    QCOMPARE(r.firstFailure, QStringLiteral("internal thread"));
    QVERIFY(!r.check(QStringLiteral("threadStripping"))->pass);
    s.engagement.length = r.engagementNeeded * 1.01;
    QVERIFY(analysed(s).check(QStringLiteral("threadStripping"))->pass);
    QCOMPARE(analysed(s).firstFailure, QStringLiteral("bolt"));
}

void TstJointAnalysis::noEnduranceSaysSo()
{
    // ASTM A574 has no published endurance strength of rolled threads here: no factor is made up.
    JointSpec s = example85();
    s.bolt.material = QStringLiteral("ASTM A574 socket head cap screws, all sizes");
    const AnalysisResults r = analysed(s);
    QVERIFY(!r.endurance);
    QVERIFY(r.fatigue.isEmpty());
    QVERIFY(!r.check(QStringLiteral("fatigue.goodman")));
    QVERIFY(r.notes.join(QLatin1Char(' ')).contains(QLatin1String("No endurance strength")));
    // Given in the joint, it is used.
    s.fatigue.endurance = 20;
    const AnalysisResults given = analysed(s);
    QCOMPARE(given.fatigue.size(), 4);
    QVERIFY(given.check(QStringLiteral("fatigue.goodman")));
}

// Yield, proof and tensile strength all come from the record whose values hold for the
// size (matl2.CSV's yield, matlprop.CSV's proof and tensile), never the chosen record's
// yield beside another record's proof: the numbers of the shipped tables.
void TstJointAnalysis::strengthsOfOneRecord_data()
{
    QTest::addColumn<QString>("thread");
    QTest::addColumn<QString>("material");
    QTest::addColumn<double>("yield"); // ksi
    QTest::addColumn<double>("proof");
    QTest::addColumn<double>("tensile");
    QTest::newRow("own record") << "5/8-11 UNC" << kGrade5 << 92.0 << 85.0 << 120.0;
    QTest::newRow("another record of the grade") << "1 1/8-7 UNC" << kGrade5 << 81.0 << 74.0 << 105.0;
    // A metric class on a UN thread over 16 mm: the "over 16 mm" record's 660 MPa, not 640,
    // its MPa converted: 95.72, 87.02, 120.4 ksi.
    QTest::newRow("metric class, another size's record") << "3/4-10 UNC" << "ISO 898-1 Property Class 8.8, to 16 mm"
                                                         << 660 / kMegapascalsPerKsi << 600 / kMegapascalsPerKsi
                                                         << 830 / kMegapascalsPerKsi;
}

void TstJointAnalysis::strengthsOfOneRecord()
{
    QFETCH(QString, thread);
    QFETCH(QString, material);
    QFETCH(double, yield);
    QFETCH(double, proof);
    QFETCH(double, tensile);
    JointSpec s = example84(MemberModel::Frustum);
    s.thread = thread;
    s.bolt.material = material;
    const ResolvedJoint j = resolveJoint(s, tables());
    QVERIFY2(j.inputs, j.error ? qPrintable(j.error->message()) : "");
    QCOMPARE(j.inputs->yieldStrength, yield * 1000);
    QCOMPARE(j.inputs->proofStrength, proof * 1000);
    QCOMPARE(j.inputs->tensileStrength, tensile * 1000);
}

void TstJointAnalysis::defaultsOfSteelSaySo_data()
{
    QTest::addColumn<QString>("material");
    QTest::addColumn<bool>("steel");
    QTest::addColumn<bool>("vdiEndurance"); // VDI 2230's sigma_ASV: steel of 8.8 to 12.9, Rm from 800 N/mm^2
    QTest::newRow("SAE J429 Grade 5, 120 ksi") << kGrade5 << true << true;
    QTest::newRow("SAE J429 Grade 2, 74 ksi") << QStringLiteral("SAE J429 Grade 2, 1/4 to 3/4 in.") << true << false;
    QTest::newRow("ISO 898-1 12.9") << QStringLiteral("ISO 898-1 Property Class 12.9") << true << true;
    QTest::newRow("ASTM A193 B7") << QStringLiteral("ASTM A193 B7, to 2 1/2 in.") << true << true;
    QTest::newRow("stainless A193 B8 Class 2") << QStringLiteral("ASTM A193 B8 Class 2, to 3/4 in.") << false << false;
    QTest::newRow("stainless ASTM F593") << QStringLiteral("ASTM F593 304 (Group 1) Condition CW1, 1/4 to 5/8 in.") << false << false;
    QTest::newRow("aluminium 7075") << QStringLiteral("Aluminum 7075-T73 (ASTM F468)") << false << false;
    QTest::newRow("nickel alloy 718") << QStringLiteral("Inconel 718, solution treated and aged (AMS 5662)") << false << false;
}

void TstJointAnalysis::defaultsOfSteelSaySo()
{
    // The bolt's modulus and expansion default to steel's (30 Mpsi, 6.5), and VDI's endurance
    // is that of high-strength steel bolts: for other bolts the analysis says so and does not
    // check against it.
    QFETCH(QString, material);
    QFETCH(bool, steel);
    QFETCH(bool, vdiEndurance);
    JointSpec s = example84(MemberModel::Frustum);
    s.bolt.material = material;
    s.service.temperatureChange = 100;
    const AnalysisResults r = analysed(s);
    const QString notes = r.notes.join(QLatin1Char(' '));
    QCOMPARE(notes.contains(QLatin1String("modulus 30 Mpsi is carbon and alloy steel's")), !steel);
    QCOMPARE(notes.contains(QLatin1String("expansion 6.5 micro-in./in./deg F is carbon and alloy steel's")), !steel);
    QCOMPARE(bool(r.check(QStringLiteral("fatigue.vdi"))), vdiEndurance);
    QCOMPARE(notes.contains(QLatin1String("sigma_ASV holds for steel bolts")), !vdiEndurance);
    // The bolt's own modulus and expansion given, nothing more is said of them.
    s.bolt.modulus = 10.3;
    s.bolt.expansion = 13.1;
    const QString given = analysed(s).notes.join(QLatin1Char(' '));
    QVERIFY(!given.contains(QLatin1String("carbon and alloy steel's")));
}

void TstJointAnalysis::fatigueWithALowestLoad()
{
    // Example 8-5 at 2 to 5 kip: the load line from sigma_i no longer runs at 45 degrees, and
    // the Goodman factor is Shigley's Eq. 8-38 in full, Se (Sut - sigma_i) / (Sut sigma_a +
    // Se (sigma_m - sigma_i)); the other lines meet it where their own equations hold.
    JointSpec s = example85();
    s.service.axialMin = 2000;
    const AnalysisResults r = analysed(s);
    const double se = 18600, sut = 120000, sp = 85000;
    const double si = r.preloadStress, sa = r.alternatingStress, sm = r.meanStress;
    QVERIFY(near(sa, r.jointConstant * 3000 / (2 * 0.226), 1e-12));
    QVERIFY(near(sm, r.jointConstant * 7000 / (2 * 0.226) + si, 1e-12));
    const auto factor = [&r](const char *key) {
        for (const FatigueCriterion &f : r.fatigue)
            if (f.key == QLatin1String(key))
                return f.factor;
        return -1.0;
    };
    QVERIFY(near(factor("goodman"), se * (sut - si) / (sut * sa + se * (sm - si)), 1e-12));
    // The other lines: the point (Sm, Sa) = (sigma_i + t (sigma_m - sigma_i), t sigma_a) lies on each.
    const auto at = [&](const char *key) {
        const double t = factor(key);
        return std::pair{si + t * (sm - si), t * sa};
    };
    const auto [gm, ga] = at("gerber");
    QVERIFY(near(ga / se + (gm / sut) * (gm / sut), 1, 1e-12));
    const auto [em, ea] = at("asmeElliptic");
    QVERIFY(near((ea / se) * (ea / se) + (em / sp) * (em / sp), 1, 1e-12));
    const auto [pm, pa] = at("proof");
    QVERIFY(near(pa + pm, sp, 1e-12));
    // Goodman is the most cautious line here, Gerber the least.
    QVERIFY(factor("goodman") < factor("asmeElliptic"));
    QVERIFY(factor("asmeElliptic") < factor("gerber"));
}

void TstJointAnalysis::slipOverInterfaces()
{
    // FKerf = FQ / (qF muT); the clamp left at the highest axial load must carry it.
    JointSpec s = example84(MemberModel::Frustum);
    s.service.transverse = 3000;
    s.service.interfaceFriction = 0.15;
    s.service.interfaces = 2;
    AnalysisResults r = analysed(s);
    QCOMPARE(r.clampRequired, 3000 / (2 * 0.15));
    const double left = r.preloadMin - (1 - r.loadFactorShare) * 6000;
    QVERIFY(near(r.memberLoadMax, left, 1e-12));
    QVERIFY(near(r.slipFactor, left / 10000, 1e-12));
    QVERIFY(r.check(QStringLiteral("slipFactor"))->pass);
    QVERIFY(near(r.preloadRequiredMin, 10000 + (1 - r.loadFactorShare) * 6000, 1e-12));
    // One interface needs twice the clamp: 20,000 lbf is more than the joint has left.
    s.service.interfaces = 1;
    r = analysed(s);
    QVERIFY(!r.check(QStringLiteral("slipFactor"))->pass);
    QVERIFY(!r.check(QStringLiteral("preloadRequired"))->pass);
}

void TstJointAnalysis::capScrewGrip_data()
{
    QTest::addColumn<double>("tapped");
    QTest::addColumn<double>("grip");
    // Shigley 9th ed. Table 8-7: h + t2/2 for t2 < d, h + d/2 otherwise (h = 0.6875 in.).
    QTest::newRow("t2 below d") << 0.5 << 0.6875 + 0.25;
    QTest::newRow("t2 equal to d") << 0.625 << 0.6875 + 0.3125;
    QTest::newRow("t2 above d") << 2.0 << 0.6875 + 0.3125;
}

void TstJointAnalysis::capScrewGrip()
{
    QFETCH(double, tapped);
    QFETCH(double, grip);
    JointSpec s = example85();
    s.members.tapped->thickness = tapped;
    const AnalysisResults r = analysed(s);
    QCOMPARE(r.grip, grip);
    QCOMPARE(r.threadInGrip, grip); // a screw threaded its whole length
    QVERIFY(near(r.boltStiffness, 0.226 * 30e6 / grip, 1e-12));
}

void TstJointAnalysis::wilemanNeedsOneModulus()
{
    // Wileman's fit is for members of one material: Example 8-5's steel and cast iron are refused.
    JointSpec s = example85();
    s.members.model = MemberModel::Wileman;
    const AnalysisOutcome out = analyseSpec(s, tables());
    QVERIFY(!out.results);
    QCOMPARE(out.error->message(), QStringLiteral("members.model: \"wileman\": needs members of one modulus; the layers have "
                                                  "30 and 16 Mpsi"));
}

namespace {
// The help's topic of the analysis formulas, blanks simplified.
QString formulaTopic()
{
    QFile f(QStringLiteral(TORVEX_SOURCE_DIR "/data/VELMAR1.hlp"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QString help = QString::fromUtf8(f.readAll());
    const int start = help.indexOf(QLatin1String("name=\"analysisformulas\""));
    const int end = help.indexOf(QLatin1String("<hr"), start);
    return start < 0 || end < 0 ? QString() : help.mid(start, end - start).simplified();
}
} // namespace

void TstJointAnalysis::helpStatesWilemanConstants_data()
{
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("word");
    QTest::newRow("steel") << "Steel (Shigley Table 8-8)" << "steel";
    QTest::newRow("aluminium") << "Aluminium (Shigley Table 8-8)" << "aluminium";
    QTest::newRow("copper") << "Copper (Shigley Table 8-8)" << "copper";
    QTest::newRow("grey iron") << "Grey cast iron (Shigley Table 8-8)" << "grey iron";
    QTest::newRow("general") << "Ductile iron, ASTM A536 65-45-12" << "general";
}

void TstJointAnalysis::helpStatesWilemanConstants()
{
    // The constants the engine uses, read back from km at two grips (km = E d A exp(B d / l)),
    // are the ones the help prints.
    QFETCH(QString, material);
    QFETCH(QString, word);
    JointSpec s = example84(MemberModel::Wileman);
    s.bolt.length = 4;
    s.members.layers = {{1.0, material, std::nullopt}};
    const AnalysisResults one = analysed(s);
    s.members.layers = {{2.0, material, std::nullopt}};
    const AnalysisResults two = analysed(s);
    const double d = 0.625, e = one.inputs.layers[0].modulus;
    const double b = std::log(one.memberStiffness / two.memberStiffness) / (d * (1 / 1.0 - 1 / 2.0));
    const double a = one.memberStiffness / (e * d * std::exp(b * d / 1.0));
    const QString stated = QStringLiteral("%1 %2, %3").arg(word, QString::number(a, 'f', 5), QString::number(b, 'f', 5));
    QVERIFY2(formulaTopic().contains(stated), qPrintable(stated));
}

void TstJointAnalysis::helpStatesDefaults()
{
    // The defaults the help lists are the joint file's.
    const JointSpec defaults;
    const QString topic = formulaTopic();
    QVERIFY(!topic.isEmpty());
    for (const QString &stated : {QStringLiteral("frustum at %1&deg;").arg(defaults.members.coneAngle),
                                  QStringLiteral("%1 Fp, %2 % embedding").arg(defaults.preload.proofShare).arg(defaults.embedding.percent),
                                  QStringLiteral("n = %1, &mu;T %2 on one interface").arg(defaults.service.loadIntroduction)
                                      .arg(defaults.service.interfaceFriction),
                                  QStringLiteral("&mu;G %1").arg(kDefaultThreadFriction),
                                  QStringLiteral("class %1A/%1B").arg(defaults.engagement.threadClass)})
        QVERIFY2(topic.contains(stated), qPrintable(stated));
    QCOMPARE(defaults.service.interfaces, 1);
    // A bearing diameter of 1.5 d over a hole of d, a hex nut 7/8 d high.
    const AnalysisResults r = analysed(example84(MemberModel::Frustum));
    QVERIFY(topic.contains(QLatin1String("a bearing diameter of 1.5 d over a hole of d")));
    QCOMPARE(r.inputs.bearingDia, 1.5 * 0.625);
    QCOMPARE(r.inputs.holeDia, 0.625);
    QVERIFY(topic.contains(QLatin1String("a hex nut 7/8 d high")));
    QCOMPARE(r.inputs.engagementLength, 7.0 / 8 * 0.625);
}

void TstJointAnalysis::helpStatesExampleB1()
{
    // The help's figures of Example B1 through the models are the engine's, at the help's digits.
    const AnalysisResults r = analysed(exampleB1Models());
    const auto fixed = [](double v, int decimals) { return QString::number(v, 'f', decimals); };
    const QString stated =
        QStringLiteral("&delta;S %1, &delta;M %2 and &delta;P %3 &times; 10<sup>-6</sup> mm/N, tan &phi;D %4, DA,Gr %5 mm, "
                       "&Phi;K %6, &Phi;n %7 at n %8")
            .arg(fixed(r.boltCompliance * 1e6, 2), fixed(r.complianceNut * 1e6, 3), fixed(r.memberCompliance * 1e6, 3),
                 fixed(r.coneTan, 3), fixed(r.coneLimitDia, 1), fixed(r.jointConstant, 3), fixed(r.loadFactorShare, 3),
                 QString::number(r.inputs.loadIntroduction));
    QVERIFY2(formulaTopic().contains(stated), qPrintable(stated));
}

void TstJointAnalysis::checksPassAndFail()
{
    // Example 8-5 passes every check but one it does not look at: 0.625 in. of 30 ksi cast
    // iron strips before the 120 ksi screw breaks. A longer engagement passes it too; five
    // times the load fails the separation, and a preload at proof the proof factor.
    JointSpec s = example85();
    AnalysisResults r = analysed(s);
    QVERIFY(r.check(QStringLiteral("threadStripping")));
    QVERIFY(r.checks.size() > 3);
    for (const AnalysisCheck &c : r.checks)
        QVERIFY2(c.pass == (c.key != QLatin1String("threadStripping")), qPrintable(c.key));
    QVERIFY(!r.allPass());
    QCOMPARE(r.firstFailure, QStringLiteral("internal thread"));
    s.engagement.length = r.engagementNeeded;
    s.members.tapped->thickness = 2;
    s.bolt.length = 3;
    s.bolt.threadLength = 2.5; // the standard 1.5 in. would leave the shank in the tapped hole

    r = analysed(s);
    QVERIFY(r.allPass());
    s.service.axialMax = 25000;
    r = analysed(s);
    QVERIFY(!r.check(QStringLiteral("separationFactor"))->pass);
    QVERIFY(!r.allPass());
    // Separated, the bolt carries the whole load, more than preload and share would give.
    QCOMPARE(r.memberLoadMax, 0.0);
    QCOMPARE(r.boltLoadMax, 25000.0);
    QVERIFY(r.notes.contains(QStringLiteral("The parts separate at the highest load: the bolt then carries all of it.")));
    s = example85();
    s.preload.proofShare = 1.0;
    r = analysed(s);
    QVERIFY(!r.check(QStringLiteral("proofFactor"))->pass);
    QVERIFY(r.check(QStringLiteral("separationFactor"))->pass);
}

void TstJointAnalysis::impossibleInputs_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("negative thickness") << "layer thickness" << "members.layers[1].thickness: \"-0.5\": must be above 0";
    QTest::newRow("bearing under the hole") << "bearing" << "members.bearingDia: \"0.6\": must exceed the hole diameter 0.7";
    QTest::newRow("hole under the bolt") << "hole" << "members.holeDia: \"0.5\": is below the bolt's diameter 0.625";
    QTest::newRow("bolt shorter than the grip") << "length" << "bolt.length: \"1\": is shorter than the grip 1.5";
    QTest::newRow("lowest load above highest") << "loads" << "service.axialMin: \"7000\": is above service.axialMax 6000";
    QTest::newRow("load introduction above 1") << "n" << "service.loadIntroduction: \"1.5\": must lie above 0 and at most 1";
    QTest::newRow("no layers") << "layers" << "members.layers: needs at least one layer";
    QTest::newRow("tolerance beyond the torque") << "tolerance" << "preload.tolerance: \"1500\": must be below the torque 1200";
    // Past the joint file's bounds, a layer too thin to add to the grip gives a frustum of no
    // compliance: the engine's last guard refuses the infinite stiffness rather than show it.
    QTest::newRow("a layer of 1e-300") << "thin layer"
                                       << "members: give memberStiffness no finite value: the joint lies beyond what the analysis works out";
}

void TstJointAnalysis::impossibleInputs()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    AnalysisInputs in = analysed(example84(MemberModel::Frustum)).inputs;
    if (change == QLatin1String("layer thickness"))
        in.layers[0].thickness = -0.5;
    else if (change == QLatin1String("bearing")) {
        in.holeDia = 0.7;
        in.bearingDia = 0.6;
    } else if (change == QLatin1String("hole"))
        in.holeDia = 0.5;
    else if (change == QLatin1String("length"))
        in.length = 1;
    else if (change == QLatin1String("loads"))
        in.axialMin = 7000;
    else if (change == QLatin1String("n"))
        in.loadIntroduction = 1.5;
    else if (change == QLatin1String("layers"))
        in.layers.clear();
    else if (change == QLatin1String("thin layer"))
        in.layers[0].thickness = 1e-300;
    else if (change == QLatin1String("tolerance")) {
        in.preloadSource = PreloadSource::Torque;
        in.torque = 1200;
        in.torqueTolerance = 1500;
    }
    const AnalysisOutcome out = analyseJoint(in);
    QVERIFY(!out.results);
    QVERIFY(out.error);
    QCOMPARE(out.error->message(), message);
}

// A preload is a tension: embedding and cooling take it down to 0, never below, at the least,
// the nominal and the greatest alike, over joints of both kinds and every preload source.
void TstJointAnalysis::noPreloadBelowZero_data()
{
    QTest::addColumn<double>("temperatureChange");
    QTest::addColumn<double>("embeddingPercent");
    QTest::addColumn<bool>("capScrew");
    for (const double dt : {0.0, -100.0, -200.0, -400.0, -800.0, 300.0})
        for (const double emb : {0.0, 5.0, 60.0, 99.0})
            for (const bool cap : {false, true})
                QTest::addRow("dT %g, embedding %g %%, %s", dt, emb, cap ? "cap screw" : "bolt") << dt << emb << cap;
}

void TstJointAnalysis::noPreloadBelowZero()
{
    QFETCH(double, temperatureChange);
    QFETCH(double, embeddingPercent);
    QFETCH(bool, capScrew);
    JointSpec s = aluminiumStack(temperatureChange);
    s.embedding.percent = embeddingPercent;
    if (capScrew) {
        s.bolt.kind = BoltKind::CapScrew;
        s.bolt.threadLength = 1.5;
        s.members.layers = {{2.0, QStringLiteral("Aluminium alloy 6061-T6"), std::nullopt}};
        s.members.tapped = LayerSpec{1.0, QStringLiteral("Aluminium alloy 6061-T6"), std::nullopt};
    }
    for (const PreloadSource source : {PreloadSource::ProofShare, PreloadSource::Torque}) {
        s.preload.source = source;
        s.preload.torque = 600;
        s.preload.tolerance = 60;
        const AnalysisResults r = analysed(s);
        QVERIFY2(r.preloadMin >= 0 && r.preload >= 0 && r.preloadMax >= 0,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(r.preloadMin).arg(r.preload).arg(r.preloadMax)));
        QVERIFY(r.preloadMin <= r.preload && r.preload <= r.preloadMax);
        QVERIFY(r.preloadStress >= 0);
        QVERIFY(r.memberLoadMax >= 0);
        // What is left is the unclamped value where it is positive.
        const double nominal = r.preloadNominal - r.embeddingLoss + r.thermalChange;
        QCOMPARE(r.preload, std::max(0.0, nominal));
    }
}

void TstJointAnalysis::looseBoltCarriesTheWholeRange()
{
    // 400 deg F colder the aluminium lets go of the bolt: no preload is left, the bolt carries
    // the load range 1,000 to 3,000 lbf itself, and every check says so.
    JointSpec s = aluminiumStack(-400);
    s.service.transverse = 100;
    const AnalysisResults r = analysed(s);
    QVERIFY(r.preloadNominal - r.embeddingLoss + r.thermalChange < 0);
    QCOMPARE(r.preload, 0.0);
    QCOMPARE(r.preloadMin, 0.0);
    QCOMPARE(r.preloadStress, 0.0);
    const double at = 0.1419;
    QVERIFY(near(r.alternatingStress, (3000 - 1000) / (2 * at), 1e-12));
    QVERIFY(near(r.meanStress, (3000 + 1000) / (2 * at), 1e-12));
    QCOMPARE(r.memberLoadMax, 0.0);
    QVERIFY(!r.check(QStringLiteral("separationFactor"))->pass);
    QVERIFY(!r.check(QStringLiteral("slipFactor"))->pass);
    QVERIFY(r.notes.join(QLatin1Char(' ')).contains(QLatin1String("the bolt is loose")));
    // The Goodman factor is that of a bolt cycling 1,000 to 3,000 lbf from no preload.
    const double se = 18600, sut = 120000, sa = r.alternatingStress, sm = r.meanStress;
    QVERIFY(near(r.fatigue.first().factor, se * sut / (sut * sa + se * sm), 1e-12));
    QVERIFY(!r.allPass());
}

void TstJointAnalysis::pastSeparationOnTheBentCurve_data()
{
    QTest::addColumn<QString>("joint");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance");
    // 1/2-13 UNC SAE 5 preloaded to 2,000 lbf under 0 to 11,000 lbf: past separation the bolt
    // carries 11,000 lbf, 91 % of its proof load 0.1419 x 85 ksi = 12,062 lbf, so np = nL =
    // 12,062 / 11,000 = 1.10; it cycles 2,000 to 11,000 lbf, sigma_a = 9,000 / (2 At) = 31.7 ksi.
    QTest::newRow("np") << "loose" << "np" << 1.10 << 0.005;
    QTest::newRow("nL") << "loose" << "nL" << 1.10 << 0.005;
    QTest::newRow("np exactly") << "loose" << "np" << 0.1419 * 85000 / 11000 << 1e-12;
    QTest::newRow("nL exactly") << "loose" << "nL" << 0.1419 * 85000 / 11000 << 1e-12;
    QTest::newRow("sigma_a") << "loose" << "sigma_a" << 31.7 << 0.002;
    QTest::newRow("sigma_m") << "loose" << "sigma_m" << 13000 / (2 * 0.1419) / 1000 << 1e-12;
    QTest::newRow("Fb") << "loose" << "Fb" << 11000.0 << 1e-12;
    QTest::newRow("clamp left") << "loose" << "clamp" << 0.0 << 0.0;
    // Shigley Example 8-4 at 30 kip, past its separation at 3.80 x 6 kip: the clamp left is
    // 0 (the linear formula gives -4,562 lbf), the bolt carries 30,000 lbf, np = Fp / 30,000.
    QTest::newRow("8-4 at 30 kip clamp left") << "8-4" << "clamp" << 0.0 << 0.0;
    QTest::newRow("8-4 at 30 kip Fb") << "8-4" << "Fb" << 30000.0 << 1e-12;
    QTest::newRow("8-4 at 30 kip np") << "8-4" << "np" << 0.226 * 85000 / 30000 << 1e-12;
    // Its load factor: 0.435 x 30 kip brings the bolt to proof before the parts separate, so the
    // linear branch governs, (Fp - 0.75 Fp) / (C P) with the printed C 0.368.
    QTest::newRow("8-4 at 30 kip nL") << "8-4" << "nL" << 0.25 * 0.226 * 85000 / (0.368 * 30000) << 0.002;
}

void TstJointAnalysis::pastSeparationOnTheBentCurve()
{
    QFETCH(QString, joint);
    QFETCH(QString, quantity);
    QFETCH(double, expected);
    QFETCH(double, tolerance);
    JointSpec s;
    if (joint == QLatin1String("loose")) {
        s = aluminiumStack(0);
        s.preload.source = PreloadSource::Value;
        s.preload.value = 2000;
        s.service.axialMax = 11000;
        s.service.axialMin = 0;
        s.embedding.percent = 0;
    } else {
        s = example84(MemberModel::Frustum);
        s.service.axialMax = 30000;
        // As the issue found it: Fi - (1 - C) P = 14,408 - 0.6323 x 30,000.
        const AnalysisResults r = analysed(s);
        QVERIFY(near(r.preloadMin - (1 - r.loadFactorShare) * 30000, -4562, 0.0005));
    }
    const AnalysisResults r = analysed(s);
    QVERIFY(r.notes.contains(QStringLiteral("The parts separate at the highest load: the bolt then carries all of it.")));
    const QHash<QString, double> values{
        {QStringLiteral("np"), r.proofFactor},          {QStringLiteral("nL"), r.loadFactor},
        {QStringLiteral("sigma_a"), r.alternatingStress / 1000}, {QStringLiteral("sigma_m"), r.meanStress / 1000},
        {QStringLiteral("Fb"), r.boltLoadMax},          {QStringLiteral("clamp"), r.memberLoadMax},
    };
    const double actual = values.value(quantity);
    QVERIFY2(tolerance == 0 ? actual == expected : near(actual, expected, tolerance),
             qPrintable(QStringLiteral("%1 = %2, expected %3").arg(quantity).arg(actual, 0, 'g', 10).arg(expected)));
    // The bent curve is continuous: just short of separation the linear and the whole-load
    // branches meet, and the load factor is where the curve reaches the proof load.
    const double fp = r.proofLoad, fi = r.preloadMax, phi = r.loadFactorShare, p = s.service.axialMax;
    QVERIFY(near(boltLoadOnCurve(fi, phi, r.loadFactor * p), fp, 1e-12));
    const double p0 = fi / (1 - phi);
    QVERIFY(near(boltLoadOnCurve(fi, phi, p0), p0, 1e-12));
}

// Shigley 9th ed. Eq. 8-30, n0 = Fi / (P (1 - n C)): a higher preload never lowers it, over a
// table of joints (through bolt and cap screw, each member model, warm and cold).
void TstJointAnalysis::higherPreloadNeverLowersSeparation_data()
{
    QTest::addColumn<int>("joint");
    QTest::addColumn<int>("model");
    QTest::addColumn<double>("temperatureChange");
    const char *joints[] = {"Example 8-4", "Example 8-5", "aluminium stack"};
    const char *models[] = {"frustum", "wileman", "vdi"};
    for (int j = 0; j < 3; ++j)
        for (int m = 0; m < 3; ++m)
            for (const double dt : {0.0, -150.0, 150.0}) {
                if (j == 1 && m == 1)
                    continue; // Wileman's fit needs members of one modulus
                QTest::addRow("%s, %s, dT %g", joints[j], models[m], dt) << j << m << dt;
            }
}

void TstJointAnalysis::higherPreloadNeverLowersSeparation()
{
    QFETCH(int, joint);
    QFETCH(int, model);
    QFETCH(double, temperatureChange);
    JointSpec s = joint == 0 ? example84(MemberModel::Frustum) : joint == 1 ? example85() : aluminiumStack(0);
    s.members.model = static_cast<MemberModel>(model);
    if (s.members.model == MemberModel::Vdi) {
        // VDI's cone needs the parts' width, and a cap screw takes it with VDI's own bolt model.
        s.members.outerDia = 3.0;
        s.method = StiffnessMethod::Vdi2230;
    }
    s.service.temperatureChange = temperatureChange;
    s.service.axialMax = 8000;
    double last = -1, lastProof = 1e300;
    for (double share = 0.05; share <= 1.0; share += 0.05) {
        s.preload.proofShare = share;
        const AnalysisResults r = analysed(s);
        QVERIFY2(r.separationFactor >= last, qPrintable(QStringLiteral("share %1: n0 %2 after %3").arg(share).arg(r.separationFactor).arg(last)));
        QVERIFY(r.memberLoadMax >= 0);
        // Nor does the bolt's greatest load fall: the proof factor never rises with the preload.
        QVERIFY(r.proofFactor <= lastProof);
        last = r.separationFactor;
        lastProof = r.proofFactor;
    }
}

void TstJointAnalysis::assemblyChecks_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("value"); // in.
    QTest::addColumn<double>("limit");
    QTest::addColumn<bool>("pass");
    // Example 8-4: 2.25 in. long, LT 1.5 in., through 1.5 in., a 5/8 hex nut 35/64 in. high
    // (ASME B18.2.2), two pitches 2/11 in.
    QTest::newRow("Example 8-4 as printed") << "none" << "boltEndPastNut" << 2.25 - 1.5 - 35.0 / 64 << 2.0 / 11 << true;
    QTest::newRow("Example 8-4 thread in the grip") << "none" << "threadIntoGrip" << 1.5 - 0.75 << 0.0 << true;
    // A heavy hex nut is 39/64 in. high: 0.1406 in. is left, under two pitches.
    QTest::newRow("heavy hex nut") << "heavy hex" << "boltEndPastNut" << 2.25 - 1.5 - 39.0 / 64 << 2.0 / 11 << false;
    QTest::newRow("nut height given") << "nut 0.5" << "boltEndPastNut" << 2.25 - 1.5 - 0.5 << 2.0 / 11 << true;
    // As long as the grip: no room for the nut.
    QTest::newRow("bolt as long as the grip") << "length 1.5" << "boltEndPastNut" << -35.0 / 64 << 2.0 / 11 << false;
    // A shank longer than the grip: the nut runs out of thread before it reaches the parts.
    QTest::newRow("shank longer than the grip") << "thread 0.5" << "threadIntoGrip" << 1.5 - 1.75 << 0.0 << false;
    // Example 8-5's cap screw: L - LT = 0 within h = 0.6875 in.; its thread below the parts
    // min(LT, L - h) = 0.8125 in. holds the 0.625 in. engaged.
    QTest::newRow("Example 8-5 thread in the grip") << "8-5" << "threadIntoGrip" << 0.6875 << 0.0 << true;
    QTest::newRow("Example 8-5 engagement") << "8-5" << "engagedThread" << 0.625 << 0.8125 << true;
    // A 2 in. screw threaded 1 in.: its shank ends 0.3125 in. below the parts, in the tapped
    // hole, where it cannot go.
    QTest::newRow("cap screw shank in the tapped hole") << "8-5 thread 1" << "threadIntoGrip" << 0.6875 - 1.0 << 0.0 << false;
    // A nut engages its own height: Example 8-4's default engagement is the nut's 35/64 in.;
    // 1.5 in. given claims thread the nut does not have (it passed the stripping check, with
    // the nut itself weaker than the bolt's load).
    QTest::newRow("Example 8-4 engagement, the nut's") << "none" << "engagedThread" << 35.0 / 64 << 35.0 / 64 << true;
    QTest::newRow("engagement longer than the nut") << "engagement 1.5" << "engagedThread" << 1.5 << 35.0 / 64 << false;
    // A bolt as long as the grip reaches no nut at all.
    QTest::newRow("engagement of a bolt as long as the grip") << "length 1.5" << "engagedThread" << 35.0 / 64 << 0.0 << false;
}

void TstJointAnalysis::assemblyChecks()
{
    QFETCH(QString, change);
    QFETCH(QString, key);
    QFETCH(double, value);
    QFETCH(double, limit);
    QFETCH(bool, pass);
    JointSpec s = example84(MemberModel::Frustum);
    if (change == QLatin1String("heavy hex"))
        s.bolt.nut = NutKind::HeavyHex;
    else if (change == QLatin1String("nut 0.5"))
        s.bolt.nutHeight = 0.5;
    else if (change == QLatin1String("length 1.5"))
        s.bolt.length = 1.5;
    else if (change == QLatin1String("thread 0.5"))
        s.bolt.threadLength = 0.5;
    else if (change == QLatin1String("engagement 1.5"))
        s.engagement.length = 1.5;
    else if (change.startsWith(QLatin1String("8-5")))
        s = example85();
    if (change == QLatin1String("8-5 thread 1")) {
        s.bolt.length = 2;
        s.bolt.threadLength = 1;
        s.members.tapped->thickness = 1.5;
        s.engagement.length = 0.625;
    }
    const AnalysisResults r = analysed(s);
    const AnalysisCheck *c = r.check(key);
    QVERIFY2(c, qPrintable(key));
    QVERIFY2(near(c->value, value, 1e-12) || c->value == value, qPrintable(QString::number(c->value, 'g', 12)));
    QVERIFY(near(c->limit, limit, 1e-12) || c->limit == limit);
    QCOMPARE(c->pass, pass);
    QCOMPARE(c->unit, QStringLiteral("in."));
    if (!pass)
        QVERIFY(!r.allPass());
}

void TstJointAnalysis::nutHeightSourceOfAnInchJoint_data()
{
    QTest::addColumn<QString>("nut");
    QTest::addColumn<double>("nutHeight"); // in.; 0: not given
    QTest::addColumn<QString>("source");   // of H, in both checks that take it
    const QString asme = QStringLiteral("H of ASME B18.2.2"), given = QStringLiteral("H as given (bolt.nutHeight)");
    // Example 8-4's 5/8 in. nuts: hex 35/64 in., heavy hex 39/64 in. high.
    QTest::newRow("hex nut, the standard's") << "hex" << 0.0 << asme;
    QTest::newRow("heavy hex nut, the standard's") << "heavy hex" << 0.0 << asme;
    QTest::newRow("nut height given") << "hex" << 0.5 << given;
    QTest::newRow("nut height given, a heavy hex nut") << "heavy hex" << 0.7 << given;
}

// A height given for an inch nut is the user's, not ASME B18.2.2's, in the assembly checks'
// sources; the standard's own heights keep their texts.
void TstJointAnalysis::nutHeightSourceOfAnInchJoint()
{
    QFETCH(QString, nut);
    QFETCH(double, nutHeight);
    QFETCH(QString, source);
    JointSpec s = example84(MemberModel::Frustum);
    if (nut == QLatin1String("heavy hex"))
        s.bolt.nut = NutKind::HeavyHex;
    if (nutHeight > 0)
        s.bolt.nutHeight = nutHeight;
    const AnalysisResults r = analysed(s);
    const AnalysisCheck *end = r.check(QStringLiteral("boltEndPastNut"));
    const AnalysisCheck *engaged = r.check(QStringLiteral("engagedThread"));
    QVERIFY(end && engaged);
    QCOMPARE(end->source, QStringLiteral("Two pitches past the nut; nut height ") + source);
    QCOMPARE(engaged->source, QStringLiteral("Nut height %1, and the bolt past the layers: min(H, L - h)").arg(source));
}

void TstJointAnalysis::threadLongerThanTheBoltIsNoted()
{
    // Example 8-4's 2.25 in. bolt given a 3 in. thread: threaded its whole length, and said so.
    JointSpec s = example84(MemberModel::Frustum);
    s.bolt.threadLength = 3;
    const AnalysisResults r = analysed(s);
    QCOMPARE(r.threadLength, 2.25);
    QVERIFY2(r.notes.contains(QStringLiteral("The thread length given, 3, is longer than the bolt, 2.25: the bolt is taken as "
                                             "threaded its whole length.")),
             qPrintable(r.notes.join(QLatin1Char('\n'))));
    s.bolt.threadLength = 2;
    QVERIFY(!analysed(s).notes.join(QString()).contains(QLatin1String("longer than the bolt")));
}

void TstJointAnalysis::capScrewEngagementCappedAtItsThread()
{
    // A 2 in. screw threaded 0.9 in. through Example 8-5's 0.6875 in. into 1.5 in. of cast
    // iron: it reaches 1.3125 in. below the parts, but its thread only 0.9 in. of it; the
    // default engagement stops there, and the engagement check holds it.
    JointSpec s = example85();
    s.bolt.length = 2;
    s.bolt.threadLength = 0.9;
    s.members.tapped->thickness = 1.5;
    AnalysisResults r = analysed(s);
    QCOMPARE(r.inputs.engagementLength, 0.9);
    QVERIFY(r.check(QStringLiteral("engagedThread"))->pass);
    // Given longer than the thread (but within reach), it fails with its numbers.
    s.engagement.length = 1.2;
    r = analysed(s);
    const AnalysisCheck *c = r.check(QStringLiteral("engagedThread"));
    QVERIFY(!c->pass);
    QCOMPARE(c->value, 1.2);
    QCOMPARE(c->limit, 0.9);
}

void TstJointAnalysis::engagementBeyondTheGeometryRefused_data()
{
    QTest::addColumn<double>("engagement");
    QTest::addColumn<double>("tapped");
    QTest::addColumn<QString>("message");
    // Example 8-5's screw reaches 1.5 - 0.6875 = 0.8125 in. below the parts.
    QTest::newRow("50 in. in a 0.625 in. tapped part") << 50.0 << 0.625
        << "engagement.length: \"50\": is longer than the tapped part, 0.625";
    QTest::newRow("beyond the screw's reach") << 1.0 << 2.0
        << "engagement.length: \"1\": is longer than the screw reaches below the clamped layers, 0.8125";
}

void TstJointAnalysis::engagementBeyondTheGeometryRefused()
{
    QFETCH(double, engagement);
    QFETCH(double, tapped);
    QFETCH(QString, message);
    JointSpec s = example85();
    s.engagement.length = engagement;
    s.members.tapped->thickness = tapped;
    const AnalysisOutcome out = analyseSpec(s, tables());
    QVERIFY(!out.results);
    QCOMPARE(out.error->message(), message);
}

void TstJointAnalysis::bearingAreaIsTheRingOfTheParts()
{
    // 6061-T6 parts 0.66 in. wide around a 0.625 in. hole under a 0.9375 in. head: the head
    // bears on the ring pi/4 (0.66^2 - 0.625^2) = 0.0353 sq. in., not on 0.3835, and the
    // pressure on it is far over the 37.7 ksi allowed.
    JointSpec s = example84(MemberModel::Vdi);
    s.members.layers = {{1.5, QStringLiteral("Aluminium alloy 6061-T6"), std::nullopt}};
    s.members.outerDia = 0.66;
    const AnalysisResults r = analysed(s);
    QVERIFY(near(r.bearingArea, kPi / 4 * (0.66 * 0.66 - 0.625 * 0.625), 1e-12));
    QVERIFY(near(r.bearingArea, 0.0353, 0.002));
    QVERIFY(near(r.bearingPressureHead, r.boltLoadMax / r.bearingArea, 1e-12));
    QVERIFY(!r.check(QStringLiteral("bearingPressureHead"))->pass);
    QVERIFY(r.notes.join(QLatin1Char(' ')).contains(QLatin1String("narrower than the bearing face")));
    // Parts wider than the face: the face's own ring.
    s.members.outerDia = 2.0;
    QVERIFY(near(analysed(s).bearingArea, kPi / 4 * (0.9375 * 0.9375 - 0.625 * 0.625), 1e-12));
}

void TstJointAnalysis::wilemanBesideTheFrustum_data()
{
    QTest::addColumn<double>("grip"); // in. of steel under a 5/8-11 UNC bolt
    QTest::addColumn<bool>("noted");
    QTest::addColumn<bool>("refused");
    // Example 8-4's d/l = 0.42, where fit and frustum agree; 12.5 in., d/l = 0.05, still within
    // a factor 1.4; 0.1 in., d/l = 6.25, the fit 8 times the frustum; 0.0005 in. overflows.
    QTest::newRow("d/l 0.42") << 1.5 << false << false;
    QTest::newRow("d/l 0.05") << 12.5 << false << false;
    QTest::newRow("d/l 6.25") << 0.1 << true << false;
    QTest::newRow("d/l 1250") << 0.0005 << false << true;
}

void TstJointAnalysis::wilemanBesideTheFrustum()
{
    QFETCH(double, grip);
    QFETCH(bool, noted);
    QFETCH(bool, refused);
    JointSpec s = example84(MemberModel::Wileman);
    s.members.layers = {{grip, QStringLiteral("Steel (Shigley Table 8-8)"), std::nullopt}};
    s.bolt.length = grip + 1.0;
    s.bolt.threadLength = 1.0;
    const AnalysisOutcome out = analyseSpec(s, tables());
    QCOMPARE(!out.results, refused);
    if (refused) {
        QVERIFY(out.error->message().startsWith(QLatin1String("members.model: \"wileman\": gives no finite stiffness")));
        return;
    }
    const AnalysisResults &r = *out.results;
    QVERIFY(std::isfinite(r.memberStiffness));
    const QString notes = r.notes.join(QLatin1Char(' '));
    QCOMPARE(notes.contains(QLatin1String("Wileman's fit is used at d/l")), noted);
    if (noted) {
        // The frustum it stands beside is the engine's own frustum model of the members.
        s.members.model = MemberModel::Frustum;
        const QString frustum = formatResult(analysed(s).memberStiffness, 4);
        QVERIFY2(notes.contains(QStringLiteral("against the frustum's %1 lbf/in").arg(frustum)), qPrintable(notes));
    }
}

void TstJointAnalysis::fedStdH28Example902_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<double>("printed");
    QTest::addColumn<int>("decimals");
    // FED-STD-H28/2B Appendix B, 90.2: a 1 1/8-7 UNC-2A cap screw of 60,000 psi steel in cast
    // iron of 20,000 psi: R1 = 0.863, R2 = 0.333, a length of engagement of 1.729 in.
    QTest::newRow("R1") << "R1" << 0.863 << 3;
    QTest::newRow("R2") << "R2" << 0.333 << 3;
    QTest::newRow("LE") << "LE" << 1.729 << 3;
}

void TstJointAnalysis::fedStdH28Example902()
{
    // The example's inputs: As 0.763 sq. in. (ASME B1.1 table 8), D1,min 0.970, dmin 1.1064
    // and D2,max 1.0416 in. (table 3A), n = 7. It takes the screw's shear area by the
    // simplified formula (6b), 3/4 pi D1,min per inch, and the tapped thread's by formula (2a);
    // formula (16) then gives LE = 2 As / (3/4 pi D1,min) x R1/R2.
    QFETCH(QString, quantity);
    QFETCH(double, printed);
    QFETCH(int, decimals);
    const double n = 7, as = 0.763, d1Min = 0.970, dMin = 1.1064, d2Max = 1.0416;
    const double external = 0.75 * kPi * d1Min;
    const EngagementNeeded e = engagementNeeded(as, external, internalShearAreaPerLength(n, dMin, d2Max), 60000, 20000);
    const double actual = quantity == QLatin1String("R1") ? e.areaRatio : quantity == QLatin1String("R2") ? e.strengthRatio : e.length;
    QCOMPARE(QString::number(actual, 'f', decimals), QString::number(printed, 'f', decimals));
    // The shipped 1 1/8-7 UNC record holds the table's 2A dmin and 2B D2,max the example reads.
    JointSpec s = example85();
    s.thread = QStringLiteral("1 1/8-7 UNC");
    s.bolt.length = 3.5;
    s.members.tapped->thickness = 2;
    const ResolvedJoint j = resolveJoint(s, tables());
    QVERIFY(j.inputs);
    QCOMPARE(j.inputs->minMajorExt, dMin);
    QCOMPARE(j.inputs->maxPitchInt, d2Max);
    QCOMPARE(j.inputs->stressArea, as);
}

void TstJointAnalysis::helpStatesTheWorkedFigures()
{
    // The figures the formula topic works, built from the program: the bolt past separation
    // and FED-STD-H28/2B's example 90.2.
    JointSpec s = aluminiumStack(0);
    s.preload.source = PreloadSource::Value;
    s.preload.value = 2000;
    s.service.axialMax = 11000;
    s.service.axialMin = 0;
    s.embedding.percent = 0;
    const AnalysisResults r = analysed(s);
    QCOMPARE(QString::number(r.proofFactor, 'f', 2), QString::number(r.loadFactor, 'f', 2));
    const QString topic = formulaTopic();
    const QString loose = QStringLiteral("a bolt preloaded to %1 lbf under %2 lbf (%3 SAE 5, Fp %4 lbf) has np = nL = %4 / %2 = %5")
                              .arg(formatResult(r.preloadMax, 4), formatResult(r.boltLoadMax, 4), r.inputs.thread,
                                   formatResult(r.proofLoad, 4), QString::number(r.proofFactor, 'f', 2));
    QVERIFY2(topic.contains(loose), qPrintable(loose));
    const EngagementNeeded e = engagementNeeded(0.763, 0.75 * kPi * 0.970, internalShearAreaPerLength(7, 1.1064, 1.0416), 60000, 20000);
    const QString h28 = QStringLiteral("gives R1 %1, R2 %2 and Le %3 in.")
                            .arg(QString::number(e.areaRatio, 'f', 3), QString::number(e.strengthRatio, 'f', 3),
                                 QString::number(e.length, 'f', 3));
    QVERIFY2(topic.contains(h28), qPrintable(h28));
}

namespace {
// Example 8-4 with the default 5 % embedding and a tightening factor of 1.6, so the least,
// nominal and greatest preloads differ; "separated" at 30 kip, "loose" cooled off its preload.
JointSpec preloadBandJoint(const QString &name)
{
    if (name == QLatin1String("loose")) {
        JointSpec s = aluminiumStack(-400);
        s.preload.tighteningFactor = 1.6;
        return s;
    }
    JointSpec s = example84(MemberModel::Frustum);
    s.embedding.percent = 5;
    s.preload.tighteningFactor = 1.6;
    s.service.axialMin = 2000;
    if (name == QLatin1String("separated"))
        s.service.axialMax = 30000;
    return s;
}

void addBandJointRows()
{
    QTest::addColumn<QString>("joint");
    for (const char *j : {"scatter", "separated", "loose"})
        QTest::newRow(j) << QString::fromLatin1(j);
}
} // namespace

void TstJointAnalysis::rowsNameTheirPreload_data() { addBandJointRows(); }

void TstJointAnalysis::rowsNameTheirPreload()
{
    // Each row worked from a preload names it in its formula, and the formula worked on the
    // table's own values of that preload gives the row's value.
    QFETCH(QString, joint);
    const AnalysisResults r = analysed(preloadBandJoint(joint));
    QVERIFY(r.preloadMin < r.preload || joint == QLatin1String("loose"));
    QVERIFY(r.preload < r.preloadMax);
    QHash<QString, double> value;
    QHash<QString, QString> formula;
    for (const AnalysisValue &v : analysisResultValues(r))
        if (v.value)
            value.insert(v.key, *v.value);
    for (const AnalysisLine &l : analysisLines(r))
        formula.insert(l.name, l.source);
    QHash<QString, QString> caption;
    for (const AnalysisValue &v : analysisResultValues(r))
        caption.insert(v.key, v.caption);
    const double phi = value.value(QStringLiteral("loadFactorShare")), at = r.inputs.stressArea;
    const double pmax = r.inputs.axialMax, pmin = r.inputs.axialMin, fp = value.value(QStringLiteral("proofLoad"));
    const double least = value.value(QStringLiteral("preloadMin")), nominal = value.value(QStringLiteral("preload")),
                 greatest = value.value(QStringLiteral("preloadMax"));
    const auto fb = [phi](double fi, double p) { return std::max(fi + phi * p, p); };
    struct Row {
        const char *key, *preload;
        double byFormula;
    };
    const Row rows[] = {
        {"boltLoadMax", "greatest", fb(greatest, pmax)},
        {"boltLoadMin", "greatest", fb(greatest, pmin)},
        {"boltLoadMaxLeast", "least", fb(least, pmax)},
        {"boltLoadMaxNominal", "nominal", fb(nominal, pmax)},
        {"boltLoadMinNominal", "nominal", fb(nominal, pmin)},
        {"memberLoadMax", "least", std::max(0.0, least - (1 - phi) * pmax)},
        {"proofFactor", "greatest", fp / fb(greatest, pmax)},
        {"loadFactor", "greatest", std::min((fp - greatest) / (phi * pmax), fp / pmax)},
        {"separationFactor", "least", least / (pmax * (1 - phi))},
        {"preloadStress", "nominal", nominal / at / 1000},
        {"alternatingStress", "nominal", (fb(nominal, pmax) - fb(nominal, pmin)) / (2 * at) / 1000},
        {"meanStress", "nominal", (fb(nominal, pmax) + fb(nominal, pmin)) / (2 * at) / 1000},
        {"boltStressMax", "greatest", fb(greatest, pmax) / at / 1000},
        {"bearingPressureHead", "greatest",
         std::max(value.value(QStringLiteral("preloadAssemblyMax")), fb(greatest, pmax)) / value.value(QStringLiteral("bearingArea")) / 1000},
    };
    for (const Row &row : rows) {
        const QString key = QLatin1String(row.key);
        // A checked value stands as its check.
        const double shown = r.check(key) ? r.check(key)->value : value.value(key);
        QVERIFY2(near(shown, row.byFormula, 1e-12) || shown == row.byFormula,
                 qPrintable(QStringLiteral("%1: %2, by its formula %3").arg(key).arg(shown).arg(row.byFormula)));
        const QString name = r.check(key) ? r.check(key)->name : caption.value(key);
        QVERIFY2(formula.value(name).contains(QStringLiteral("the %1 preload").arg(QLatin1String(row.preload))),
                 qPrintable(key + QStringLiteral(": ") + formula.value(name)));
    }
}

void TstJointAnalysis::diagramDrawsTheTable_data() { addBandJointRows(); }

void TstJointAnalysis::diagramDrawsTheTable()
{
    // The diagram's preload band, the bolt's share at Pmax and its band from the least to the
    // greatest preload are the table's rows.
    QFETCH(QString, joint);
    const AnalysisResults r = analysed(preloadBandJoint(joint));
    const std::optional<JointDiagram> d = jointDiagram(jointDiagramInputs(r));
    QVERIFY(d);
    QHash<QString, double> value;
    for (const AnalysisValue &v : analysisResultValues(r))
        if (v.value)
            value.insert(v.key, *v.value);
    QCOMPARE(d->bandMin, value.value(QStringLiteral("preloadMin")));
    QCOMPARE(d->bandMax, value.value(QStringLiteral("preloadMax")));
    QCOMPARE(d->preloadPoint.y(), value.value(QStringLiteral("preload")));
    QCOMPARE(d->boltShare.last().y(), value.value(QStringLiteral("boltLoadMaxNominal")));
    QVERIFY(near(d->memberShare.first().y() + r.inputs.axialMax, value.value(QStringLiteral("boltLoadMaxNominal")), 1e-12)
            || d->memberShare.first().y() == 0);
    QCOMPARE(d->boltLoadBand.size(), 2);
    QCOMPARE(d->boltLoadBand.first().y(), value.value(QStringLiteral("boltLoadMaxLeast")));
    QCOMPARE(d->boltLoadBand.last().y(), value.value(QStringLiteral("boltLoadMax")));
    QVERIFY(d->maxForce >= value.value(QStringLiteral("boltLoadMax")));
    QCOMPARE(d->separates, joint != QLatin1String("scatter"));
}

namespace {
// Example 8-4's joint tightened by a dry torque wrench (+-35 %) to 2,035 in-lb at K 0.30: with
// muG 0.15 its yield factor at assembly is 1.097; the muG that K gives is 0.241 and fails it.
JointSpec torqueAtK30(std::optional<double> threadFriction)
{
    JointSpec s = example84(MemberModel::Frustum);
    s.preload.source = PreloadSource::Torque;
    s.preload.torque = 2035;
    s.preload.nutFactor = 0.30;
    s.preload.threadFriction = threadFriction;
    return s;
}
} // namespace

void TstJointAnalysis::threadFrictionFollowsTheNutFactor_data()
{
    QTest::addColumn<double>("given"); // 0: none, muG from K
    QTest::addColumn<QString>("muG");  // as printed, 3 decimals
    QTest::addColumn<QString>("yieldFactor"); // the yield factor at assembly, 3 decimals; empty: not asserted
    QTest::addColumn<bool>("pass");
    QTest::addColumn<bool>("noted"); // muG disagrees with K beyond their rounding
    QTest::newRow("muG 0.15 given, as before") << 0.15 << "0.150" << "1.097" << true << true;
    QTest::newRow("muG from K") << 0.0 << "0.241" << "0.906" << false << false;
    QTest::newRow("muG from K, rounded") << 0.241 << "0.241" << QString() << false << false;
    QTest::newRow("muG off K by a little more than rounding") << 0.2432 << "0.243" << QString() << false << true;
}

void TstJointAnalysis::threadFrictionFollowsTheNutFactor()
{
    QFETCH(double, given);
    QFETCH(QString, muG);
    QFETCH(QString, yieldFactor);
    QFETCH(bool, pass);
    QFETCH(bool, noted);
    const AnalysisResults r = analysed(torqueAtK30(given > 0 ? std::optional<double>(given) : std::nullopt));
    const AnalysisInputs &in = r.inputs;
    if (given == 0) {
        // The long-form relation solved for muG, the head's friction the same, over the mean
        // bearing diameter (1.5 d + d) / 2: K d = p/(2 pi) + muG (E / (2 cos 30) + 1.25 d / 2).
        const double d = 0.625, p = 1.0 / 11;
        const double mu = (0.30 * d - p / (2 * kPi)) / (in.pitchDia / std::sqrt(3.0) + 1.25 * d / 2);
        QVERIFY(qAbs(in.threadFriction - mu) < 1e-12);
        QVERIFY(in.threadFrictionFromNutFactor);
    }
    QCOMPARE(QString::number(in.threadFriction, 'f', 3), muG);
    if (!yieldFactor.isEmpty()) // the issue's figures
        QCOMPARE(QString::number(r.yieldFactorAssembly, 'f', 3), yieldFactor);
    const AnalysisCheck *check = r.check(QStringLiteral("yieldFactorAssembly"));
    QVERIFY(check);
    QCOMPARE(check->pass, pass);
    const bool hasNote = std::any_of(r.notes.cbegin(), r.notes.cend(), [](const QString &n) {
        return n.startsWith(QLatin1String("The thread friction muG"));
    });
    QCOMPARE(hasNote, noted);
}

void TstJointAnalysis::givenPreloadTakesItsScatter_data()
{
    QTest::addColumn<QString>("method"); // a key of the joint file; empty: alpha_A below
    QTest::addColumn<double>("tighteningFactor");
    QTest::addColumn<double>("scatter"); // +-u the band must have around the preload
    QTest::newRow("no method: none, as before") << QString() << 1.0 << 0.0;
    QTest::newRow("alpha_A 1.6") << QString() << 1.6 << 0.6 / 2.6;
    QTest::newRow("dry torque wrench") << "torqueWrenchDry" << 1.0 << 0.35;
    QTest::newRow("lubricated torque wrench") << "torqueWrenchLubricated" << 1.0 << 0.25;
    QTest::newRow("turn of nut") << "turnOfNut" << 1.0 << 0.15;
    QTest::newRow("strain-gauged bolt") << "strainGauge" << 1.0 << 0.01;
}

void TstJointAnalysis::givenPreloadTakesItsScatter()
{
    QFETCH(QString, method);
    QFETCH(double, tighteningFactor);
    QFETCH(double, scatter);
    // The same preload given as 0.75 Fp and as a value: F (1 -+ u) either way.
    JointSpec share = example84(MemberModel::Frustum);
    share.preload.method = method;
    share.preload.tighteningFactor = tighteningFactor;
    const AnalysisResults r = analysed(share);
    const double f = 0.75 * 85000 * 0.226;
    QVERIFY(qAbs(r.preloadNominal - f) < 1e-9 * f);
    QVERIFY2(qAbs(r.preloadAssemblyMin - f * (1 - scatter)) < 1e-9 * f, qPrintable(QString::number(r.preloadAssemblyMin)));
    QVERIFY2(qAbs(r.preloadAssemblyMax - f * (1 + scatter)) < 1e-9 * f, qPrintable(QString::number(r.preloadAssemblyMax)));
    JointSpec value = share;
    value.preload.source = PreloadSource::Value;
    value.preload.value = f;
    const AnalysisResults v = analysed(value);
    QVERIFY(qAbs(v.preloadAssemblyMin - r.preloadAssemblyMin) < 1e-9 * f);
    QVERIFY(qAbs(v.preloadAssemblyMax - r.preloadAssemblyMax) < 1e-9 * f);
    // VDI's FMmax = alpha_A FMmin follows the same band.
    QVERIFY(qAbs(r.preloadRequiredMax - r.preloadRequiredMin * (1 + scatter) / (1 - scatter)) < 1e-9 * f);
    if (method.isEmpty())
        return;
    // A tension-controlled method: the band a torque gives through it, on T / (K d).
    const int m = tighteningMethodKeys().indexOf(method);
    if (tighteningMethods()[m].control != PreloadControl::Tension)
        return;
    JointSpec torque = share;
    torque.preload.source = PreloadSource::Torque;
    torque.preload.nutFactor = 0.2;
    torque.preload.torque = f * 0.2 * 0.625;
    const AnalysisResults t = analysed(torque);
    QVERIFY(qAbs(t.preloadAssemblyMin - r.preloadAssemblyMin) < 1e-9 * f);
    QVERIFY(qAbs(t.preloadAssemblyMax - r.preloadAssemblyMax) < 1e-9 * f);
}

void TstJointAnalysis::torqueTakesATestsVariation_data()
{
    QTest::addColumn<QString>("method");
    QTest::newRow("dry torque wrench") << "torqueWrenchDry";
    // A tension-controlled method's own band lies on T / (K d); a test's Gamma goes through the torque.
    QTest::newRow("turn of nut") << "turnOfNut";
}

void TstJointAnalysis::torqueTakesATestsVariation()
{
    QFETCH(QString, method);
    // NASA-STD-5020B (2021) Eqs. 25 and 26a: Ppi = (1 -+ Gamma) T(max, min) / (Knom D), here
    // Appendix A.2's Gamma 90/95 0.498 on Example 8-4's 5/8-11 bolt at 1,200 +- 50 in-lb, K 0.2.
    const QByteArray json = R"J({"torvex": "joint", "version": 1, "thread": "5/8-11 UNC",
        "bolt": {"material": "SAE J429 Grade 5, 1/4 to 1 in.", "length": 2.25},
        "members": {"layers": [{"thickness": 1.5, "material": "Grey cast iron (Shigley Table 8-8)"}]},
        "preload": {"torque": 1200, "nutFactor": 0.2, "tolerance": 50, "method": ")J" + method.toLatin1()
                            + R"J(", "variation": 0.498}, "service": {"axialMax": 6000}})J";
    const JointFileRead read = parseJointFile(json);
    QVERIFY2(read.spec, read.error ? qPrintable(read.error->message()) : "");
    const AnalysisResults r = analysed(*read.spec);
    const double kd = 0.2 * 0.625;
    QVERIFY(qAbs(r.preloadNominal - 1200 / kd) < 1e-9 * r.preloadNominal);
    QVERIFY(qAbs(r.preloadAssemblyMin - 1150 * (1 - 0.498) / kd) < 1e-9 * r.preloadNominal);
    QVERIFY(qAbs(r.preloadAssemblyMax - 1250 * (1 + 0.498) / kd) < 1e-9 * r.preloadNominal);
    // Written back as given; without it, the method's band again.
    QVERIFY(jointFileJson(*read.spec).contains("\"variation\": 0.498"));
    JointSpec without = *read.spec;
    without.preload.variation.reset();
    const AnalysisResults m = analysed(without);
    QVERIFY(qAbs(m.preloadAssemblyMax - r.preloadAssemblyMax) > 0.01 * r.preloadNominal);
}

QTEST_GUILESS_MAIN(TstJointAnalysis)
#include "tst_joint_analysis.moc"
