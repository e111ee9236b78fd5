// The design criteria: each check held to the factor of safety its criteria set requires
// (VDI 2230 Part 1 (2015), Shigley 9th ed., NASA-STD-5020B (2021)), with its margin of safety
// and source. One joint is worked by hand here for each set: its margins come from the
// standards' equations written out below, on the engine's preloads and the thread's and
// material's table values only. Then the joint file's "criteria" and "factors", what a NASA
// joint must be given, the text and JSON, and the window's refusal of what it cannot show.

#include "analysis/analyse_command.h"
#include "analysis/analysis_tables.h"
#include "analysis/analysis_values.h"
#include "analysis/joint_analysis.h"
#include "analysis/joint_analysis_view_model.h"
#include "analysis/joint_file.h"
#include "analysis/joint_form_model.h"
#include "base/number_format.h"
#include "joint/joint_details.h"

#include <QFile>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <cmath>

using namespace torvex;

namespace {

const QString kDataDir = QStringLiteral(TORVEX_SOURCE_DIR "/data");
constexpr double kPi = 3.14159265358979323846;
constexpr double kMpaPerPsi = 0.00689475729;

const AnalysisTables &tables()
{
    static const AnalysisTablesRead read = readAnalysisTables(kDataDir);
    return read.tables;
}

AnalysisInputs resolved(const JointSpec &spec)
{
    const ResolvedJoint j = resolveJoint(spec, tables());
    if (j.error)
        qFatal("%s", qPrintable(j.error->message()));
    return *j.inputs;
}

AnalysisResults analysed(const AnalysisInputs &in)
{
    const AnalysisOutcome out = analyseJoint(in);
    if (out.error)
        qFatal("%s", qPrintable(out.error->message()));
    return *out.results;
}

AnalysisResults analysed(const JointSpec &spec) { return analysed(resolved(spec)); }

const AnalysisCheck &checkOf(const AnalysisResults &r, const char *key)
{
    const AnalysisCheck *c = r.check(QLatin1String(key));
    if (!c)
        qFatal("no check %s", key);
    return *c;
}

// A margin as the check holds it, against the one worked out here.
bool sameMargin(const AnalysisCheck &c, double byHand)
{
    return c.margin && std::abs(*c.margin - byHand) <= 1e-9 * std::max(1.0, std::abs(byHand));
}

// The joint worked by hand: a 1/2-13 UNC SAE J429 Grade 5 bolt, its stiffness given as
// 5 Mlbf/in and the members' as 15 Mlbf/in (C = 0.25 exactly, n = 1), one steel layer 1 in.
// thick under the head and the nut (its allowable bearing pressure from clamped.CSV), torqued
// to 900 +- 45 in-lb with K 0.2 by a lubricated torque wrench, under 1,000 to 4,000 lbf of axial
// and 500 lbf of transverse load per bolt, muT 0.2 on one interface, 5 % embedding.
constexpr double kC = 0.25, kPmax = 4000, kPmin = 1000, kShear = 500, kTorque = 900, kTolerance = 45, kNutFactor = 0.2;

JointSpec handJoint(std::optional<Criteria> criteria)
{
    JointSpec s;
    s.thread = QStringLiteral("1/2-13 UNC");
    s.bolt.material = QStringLiteral("SAE J429 Grade 5, 1/4 to 1 in.");
    s.bolt.length = 2;
    s.bolt.stiffness = 5e6;
    s.members.stiffness = 15e6;
    s.members.layers = {{1.0, QStringLiteral("Steel (Shigley Table 8-8)"), std::nullopt, std::nullopt}};
    s.preload.source = PreloadSource::Torque;
    s.preload.torque = kTorque;
    s.preload.tolerance = kTolerance;
    s.preload.nutFactor = kNutFactor;
    s.preload.method = QStringLiteral("torqueWrenchLubricated");
    s.service.axialMax = kPmax;
    s.service.axialMin = kPmin;
    s.service.transverse = kShear;
    s.embedding.percent = 5;
    s.criteria = criteria;
    return s;
}

// The NASA-STD-5020B joint: the program's factors of safety FSu 1.4, FSy 1.0, FSsep 1.2 and
// 1.0 for slip (none of them the standard's), Fsu 72 ksi, the threads in the shear plane.
JointSpec nasaJoint()
{
    JointSpec s = handJoint(Criteria::Nasa5020b);
    s.factors = {{QStringLiteral("ultimate"), 1.4}, {QStringLiteral("yield"), 1.0}, {QStringLiteral("separation"), 1.2},
                 {QStringLiteral("slip"), 1.0}};
    s.bolt.shearStrength = 72;
    s.service.shearPlane = ShearPlane::Threads;
    return s;
}

// VDI 2230 Part 1 (2015) R7, Eq. R7/3: FMzul = A0 nu Rp0.2 / sqrt(1 + 3 [3/2 d2/d0 (P/(pi d2) + 1.155 muG)]^2),
// d0 the diameter of the stress area.
double fmzul(const AnalysisInputs &in, double nu)
{
    const double d0 = std::sqrt(4 * in.stressArea / kPi);
    const double shape = 1.5 * in.pitchDia / d0 * (in.pitch / (kPi * in.pitchDia) + 1.155 * in.threadFriction);
    return in.stressArea * nu * in.yieldStrength / std::sqrt(1 + 3 * shape * shape);
}

// The load multiple x at which (x rs)^p + (x rt)^q = 1, by Newton's method from 0.
double interactionRoot(double rs, double p, double rt, double q)
{
    double x = 0.5 / std::max(rs, rt);
    for (int i = 0; i < 100; ++i) {
        const double f = std::pow(x * rs, p) + std::pow(x * rt, q) - 1;
        const double df = p * rs * std::pow(x * rs, p - 1) + q * rt * std::pow(x * rt, q - 1);
        x -= f / df;
    }
    return x;
}

} // namespace

class TstDesignCriteria : public QObject {
    Q_OBJECT
private slots:
    void vdiJointByHand();
    void shigleyJointByHand();
    void nasaJointByHand();
    void fmzulIsChecked();
    void defaultCriteriaByMethod_data();
    void defaultCriteriaByMethod();
    void factorsOverrideTheDefaults();
    void nasaNeedsWhatTheStandardLeavesOpen_data();
    void nasaNeedsWhatTheStandardLeavesOpen();
    void nasaTakesATestsVariation();
    void fmzulNamesItsUtilisation();
    void nasaShearNotCheckedWithoutItsInputs();
    void jointFileReadsCriteria_data();
    void jointFileReadsCriteria();
    void jointFileRefusesFactors_data();
    void jointFileRefusesFactors();
    void textAndJsonGiveRequiredAndMargin();
    void windowNamesWhatItCannotShow_data();
    void windowNamesWhatItCannotShow();
    void helpTableIsTheFactors();
    void analyseCommandOnTheNasaJoint();
    void nasaPreloadsFromANutFactorRange();
    void nutFactorRangeRefused_data();
    void nutFactorRangeRefused();
    void nasaLeastPreloadIsTheStandards_data();
    void nasaLeastPreloadIsTheStandards();
    void headFrictionGivesMuG_data();
    void headFrictionGivesMuG();
    void alternatingTransverseLoadAsksSG18_data();
    void alternatingTransverseLoadAsksSG18();
};

void TstDesignCriteria::vdiJointByHand()
{
    const AnalysisResults r = analysed(handJoint(Criteria::Vdi2230));
    const AnalysisInputs &in = r.inputs;
    const double at = in.stressArea, sy = in.yieldStrength, fmMax = r.preloadAssemblyMax;
    QVERIFY(r.preloadMin - (1 - kC) * kPmax > 0); // the joint holds: the linear load share applies

    // R7: the greatest assembly preload within FMzul at nu 0.9.
    const AnalysisCheck &zul = checkOf(r, "preloadAllowable");
    QVERIFY(std::abs(zul.limit - fmzul(in, 0.9)) <= 1e-9 * zul.limit);
    QVERIFY(sameMargin(zul, fmzul(in, 0.9) / fmMax - 1));
    QCOMPARE(zul.pass, fmMax <= fmzul(in, 0.9));
    QCOMPARE(zul.requiredName, QStringLiteral("nu"));
    QCOMPARE(zul.required, 0.9);

    // R8: SF = Rp0.2 / sigma_red,B >= 1.0, sigma_red,B = sqrt(sigma^2 + 3 (k_tau tau)^2), k_tau 0.5,
    // tau = MG / Wp at FMmax, MG = F d2/2 (P/(pi d2) + 1.155 muG), Wp = pi d0^3 / 16.
    const double d0 = std::sqrt(4 * at / kPi);
    const double mg = fmMax * in.pitchDia / 2 * (in.pitch / (kPi * in.pitchDia) + 1.155 * in.threadFriction);
    const double tau = mg / (kPi * d0 * d0 * d0 / 16);
    const double fb = r.preloadMax + kC * kPmax;
    const double sigmaRed = std::sqrt(std::pow(fb / at, 2) + 3 * std::pow(0.5 * tau, 2));
    const AnalysisCheck &sf = checkOf(r, "yieldFactorService");
    QCOMPARE(sf.limit, 1.0);
    QVERIFY(sameMargin(sf, sy / sigmaRed / 1.0 - 1));

    // R9: SD = sigma_ASV / sigma_a >= 1.2, sigma_ASV = 0.85 (150/d + 45) N/mm^2 (d in mm),
    // sigma_a = C (Pmax - Pmin) / (2 At).
    const double asv = 0.85 * (150 / (in.d * 25.4) + 45) / kMpaPerPsi;
    const double sa = kC * (kPmax - kPmin) / (2 * at);
    const AnalysisCheck &sd = checkOf(r, "fatigue.vdi");
    QVERIFY(std::abs(sd.limit - asv / 1.2 / 1000) <= 1e-9 * sd.limit); // ksi
    QVERIFY(sameMargin(sd, asv / (1.2 * sa) - 1));
    QCOMPARE(sd.required, 1.2);
    for (const AnalysisCheck &c : r.checks)
        if (c.key.startsWith(QLatin1String("fatigue.")) && c.key != QLatin1String("fatigue.vdi"))
            QCOMPARE(c.limit, 1.2); // SD holds every fatigue line

    // R12: SG = residual clamp / FKQerf >= 1.2, FKQerf = FQ / (qF muT).
    const double residual = r.preloadMin - (1 - kC) * kPmax;
    const AnalysisCheck &sg = checkOf(r, "slipFactor");
    QCOMPARE(sg.limit, 1.2);
    QVERIFY(sameMargin(sg, residual / (1.2 * kShear / 0.2) - 1));
    QCOMPARE(sg.pass, residual / (kShear / 0.2) >= 1.2);

    // R10: Sp = pG / p >= 1.0, p = max(FMmax, Fb) / Ap, Ap = pi/4 (dw^2 - dh^2), dw 1.5 d, dh d.
    const double ap = kPi / 4 * (std::pow(1.5 * in.d, 2) - in.d * in.d);
    const double p = std::max(fmMax, fb) / ap;
    QVERIFY(r.bearingAllowableHead > 0);
    QVERIFY(sameMargin(checkOf(r, "bearingPressureHead"), r.bearingAllowableHead / p - 1));
    QVERIFY(sameMargin(checkOf(r, "bearingPressureNut"), r.bearingAllowableHead / p - 1));
    // Every check's pass is its margin's sign.
    for (const AnalysisCheck &c : r.checks)
        if (c.margin)
            QCOMPARE(c.pass, *c.margin >= 0);
}

void TstDesignCriteria::shigleyJointByHand()
{
    const AnalysisResults r = analysed(handJoint(Criteria::Shigley));
    const AnalysisInputs &in = r.inputs;
    const double fp = in.stressArea * in.proofStrength; // Eq. 8-31's Fp = At Sp
    // Eq. 8-28: np = Fp / (Fi + C P) at the greatest preload, >= 1.
    QVERIFY(sameMargin(checkOf(r, "proofFactor"), fp / (r.preloadMax + kC * kPmax) - 1));
    // Eq. 8-29: nL = (Fp - Fi) / (C P), held to 2 (Example 8-4's load factor).
    const double nL = (fp - r.preloadMax) / (kC * kPmax);
    const AnalysisCheck &load = checkOf(r, "loadFactor");
    QCOMPARE(load.limit, 2.0);
    QCOMPARE(load.requiredName, QStringLiteral("nL"));
    QVERIFY(load.requiredSource.contains(QLatin1String("Example 8-4")));
    QVERIFY(sameMargin(load, nL / 2 - 1));
    QCOMPARE(load.pass, nL >= 2);
    // Eq. 8-30: n0 = Fi,min / (P (1 - C)) >= 1.
    QVERIFY(sameMargin(checkOf(r, "separationFactor"), r.preloadMin / (kPmax * (1 - kC)) - 1));
    // Shigley's fatigue factors at 1; no FMzul check.
    for (const AnalysisCheck &c : r.checks)
        if (c.key.startsWith(QLatin1String("fatigue.")) && c.key != QLatin1String("fatigue.vdi"))
            QCOMPARE(c.limit, 1.0);
    QVERIFY(!r.check(QStringLiteral("preloadAllowable")));
    QVERIFY(!r.nasa);
}

void TstDesignCriteria::nasaJointByHand()
{
    const AnalysisResults r = analysed(nasaJoint());
    QVERIFY(r.nasa);
    const AnalysisInputs &in = r.inputs;
    const double ff = 1.15, fsu = 1.4, fsy = 1.0, fsSep = 1.2, fsSlip = 1.0, gamma = 0.25, mu = 0.2;
    // Eq. 24 Ppi-nom = T / (K D); Eq. 3 and 4 with c = (T +- dT) / T and Table 3's Gamma for a
    // lubricated torque wrench; Eq. 1 and 2 with Table 1's relaxation, 5 % of Ppi-min.
    const double nominal = kTorque / (kNutFactor * in.d);
    const double ppiMax = (kTorque + kTolerance) / kTorque * (1 + gamma) * nominal;
    const double ppiMin = (kTorque - kTolerance) / kTorque * (1 - gamma) * nominal;
    const double ppMax = ppiMax, ppMin = ppiMin - 0.05 * ppiMin;
    QVERIFY(std::abs(r.nasa->preloadMax - ppMax) <= 1e-9 * ppMax);
    QVERIFY(std::abs(r.nasa->preloadMin - ppMin) <= 1e-9 * ppMin);
    QCOMPARE(r.nasa->uncertainty, gamma);

    const double ptuAllow = in.stressArea * in.tensileStrength;
    const double ptyAllow = in.yieldStrength / in.tensileStrength * ptuAllow; // Eq. 18
    const double pTu = (ptuAllow - ppMax) / kC, pTy = (ptyAllow - ppMax) / kC; // Eqs. 10, 17
    const double pSep = ppMax / (1 - kC);                                      // Eq. 11
    // Eq. 6 where P'sep < P'tu, else Eq. 7; Eq. 15 where P'sep < P'ty, else Eq. 16.
    const double msu = (pSep < pTu ? ptuAllow : pTu) / (ff * fsu * kPmax) - 1;
    const double msy = (pSep < pTy ? ptyAllow : pTy) / (ff * fsy * kPmax) - 1;
    QVERIFY(pSep < pTu && pSep > pTy); // this joint takes Eq. 6 and Eq. 16
    QVERIFY(sameMargin(checkOf(r, "nasa.ultimateTension"), msu));
    QVERIFY(sameMargin(checkOf(r, "nasa.yieldTension"), msy));
    QVERIFY(checkOf(r, "nasa.ultimateTension").source.contains(QLatin1String("Eq. 6")));
    QVERIFY(checkOf(r, "nasa.yieldTension").source.contains(QLatin1String("Eq. 16")));
    // Eq. 19: MSsep = Pp-min / (FF FSsep PtL) - 1.
    QVERIFY(sameMargin(checkOf(r, "nasa.separation"), ppMin / (ff * fsSep * kPmax) - 1));
    // Eqs. 13, 14: Psu-allow = Fsu Am (threads in the shear plane), MSu = Psu-allow / (FF FSu PsL) - 1.
    const double psuAllow = 72000 * kPi / 4 * in.minorDiaExt * in.minorDiaExt;
    QVERIFY(sameMargin(checkOf(r, "nasa.ultimateShear"), psuAllow / (ff * fsu * kShear) - 1));
    // Eq. 22 without bending, the design loads FF FSu P grown together until it holds with equality.
    const double rs = ff * fsu * kShear / psuAllow, rt = ff * fsu * kPmax / ptuAllow;
    const double a = interactionRoot(rs, 1.2, rt, 2);
    QVERIFY(std::abs(std::pow(a * rs, 1.2) + std::pow(a * rt, 2) - 1) < 1e-12);
    QVERIFY(std::abs(*checkOf(r, "nasa.interaction").margin - (a - 1)) < 1e-9);
    // Eq. 86: MSslip = mu Pp-min / (FF FS (PsL + mu PtL)) - 1.
    QVERIFY(sameMargin(checkOf(r, "nasa.slip"), mu * ppMin / (ff * fsSlip * (kShear + mu * kPmax)) - 1));
    // A margin of safety passes at 0 and above, and carries FF x FS as its required factor.
    for (const char *key : {"nasa.ultimateTension", "nasa.yieldTension", "nasa.separation", "nasa.ultimateShear", "nasa.slip"}) {
        const AnalysisCheck &c = checkOf(r, key);
        QVERIFY(c.marginCheck);
        QCOMPARE(c.limit, 0.0);
        QCOMPARE(c.pass, c.value >= 0);
    }
    QCOMPARE(checkOf(r, "nasa.ultimateTension").required, ff * fsu);
    QCOMPARE(checkOf(r, "nasa.separation").requiredName, QStringLiteral("FF x FSsep"));
    // The least margin governs: here slip's.
    QCOMPARE(r.nasa->governing, checkOf(r, "nasa.slip").name);
    QCOMPARE(r.nasa->governingMargin, checkOf(r, "nasa.slip").value);
    for (const AnalysisCheck &c : r.checks)
        if (c.marginCheck)
            QVERIFY(c.value >= r.nasa->governingMargin);
    // The margins of separation and slip stand for Shigley's n0 and the slip factor.
    QVERIFY(!r.check(QStringLiteral("separationFactor")));
    QVERIFY(!r.check(QStringLiteral("slipFactor")));
}

// VDI 2230's FMzul is printed and checked: a greatest preload above it fails, though the yield
// factor at assembly and every other check pass (as "All checks pass" said before).
void TstDesignCriteria::fmzulIsChecked()
{
    JointSpec s = handJoint(Criteria::Vdi2230);
    s.service = {};
    AnalysisInputs in = resolved(s);
    in.preloadSource = PreloadSource::Value;
    in.tighteningFactor = 1;
    // The preload at which the yield factor at assembly (k_tau 1, tau = MG / Wp) reaches 1:
    // FY = At Rp0.2 / sqrt(1 + 3 (2 d2/d0 (P/(pi d2) + 1.155 muG))^2). Above FMzul, below FY.
    const double d0 = std::sqrt(4 * in.stressArea / kPi);
    const double lead = 2 * in.pitchDia / d0 * (in.pitch / (kPi * in.pitchDia) + 1.155 * in.threadFriction);
    const double fy = in.stressArea * in.yieldStrength / std::sqrt(1 + 3 * lead * lead);
    QVERIFY(fy > fmzul(in, 0.9));
    in.preloadValue = (fmzul(in, 0.9) + fy) / 2;
    const AnalysisResults r = analysed(in);
    const AnalysisCheck &zul = checkOf(r, "preloadAllowable");
    QCOMPARE(r.preloadAssemblyMax, in.preloadValue);
    QVERIFY(!zul.pass);
    QVERIFY(sameMargin(zul, fmzul(in, 0.9) / in.preloadValue - 1));
    QVERIFY(analysisVerdict(r).startsWith(QStringLiteral("Greatest assembly preload FMmax within FMzul fails")));
    for (const AnalysisCheck &c : r.checks)
        if (c.key != QLatin1String("preloadAllowable"))
            QVERIFY2(c.pass, qPrintable(c.key));
    // Under the preload FMzul allows, it passes.
    in.preloadValue = 0.99 * fmzul(in, 0.9);
    QVERIFY(checkOf(analysed(in), "preloadAllowable").pass);
}

void TstDesignCriteria::defaultCriteriaByMethod_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<double>("loadFactor");
    QTest::addColumn<double>("slipFactor");
    QTest::newRow("Shigley") << int(StiffnessMethod::Shigley) << "shigley" << 2.0 << 1.0;
    QTest::newRow("VDI 2230") << int(StiffnessMethod::Vdi2230) << "vdi2230" << 1.0 << 1.2;
}

// A joint that names no criteria (every file from before) takes its method's.
void TstDesignCriteria::defaultCriteriaByMethod()
{
    QFETCH(int, method);
    QFETCH(QString, criteria);
    QFETCH(double, loadFactor);
    QFETCH(double, slipFactor);
    JointSpec s = handJoint(std::nullopt);
    s.method = StiffnessMethod(method);
    const AnalysisResults r = analysed(s);
    QCOMPARE(jointFileWord(criteriaOf(r.inputs)), criteria);
    QCOMPARE(checkOf(r, "loadFactor").limit, loadFactor);
    QCOMPARE(checkOf(r, "slipFactor").limit, slipFactor);
    QCOMPARE(bool(r.check(QStringLiteral("preloadAllowable"))), criteria == QLatin1String("vdi2230"));
}

void TstDesignCriteria::factorsOverrideTheDefaults()
{
    JointSpec s = handJoint(Criteria::Vdi2230);
    s.factors = {{QStringLiteral("slip"), 1.8}, {QStringLiteral("utilisation"), 0.8}};
    const AnalysisResults r = analysed(s);
    QCOMPARE(checkOf(r, "slipFactor").limit, 1.8); // an alternating transverse load
    QVERIFY(std::abs(checkOf(r, "preloadAllowable").limit - fmzul(r.inputs, 0.8)) <= 1e-9 * fmzul(r.inputs, 0.8));
    QVERIFY(std::abs(r.preloadAllowable - fmzul(r.inputs, 0.8)) <= 1e-9 * r.preloadAllowable);
    QCOMPARE(checkOf(r, "fatigue.vdi").required, 1.2); // what is not given keeps its default
}

void TstDesignCriteria::nasaNeedsWhatTheStandardLeavesOpen_data()
{
    QTest::addColumn<QString>("leftOut");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("key");
    QTest::newRow("ultimate") << "ultimate" << "torqueWrenchLubricated" << "factors.ultimate: is needed";
    QTest::newRow("yield") << "yield" << "torqueWrenchLubricated" << "factors.yield: is needed";
    QTest::newRow("separation") << "separation" << "torqueWrenchLubricated" << "factors.separation: is needed";
    QTest::newRow("slip") << "slip" << "torqueWrenchLubricated" << "factors.slip: is needed";
    // Table 3 gives no Gamma for a hydraulic tensioner.
    QTest::newRow("Gamma of a tensioner") << "" << "hydraulicTensioner" << "factors.preloadUncertainty: is needed";
}

// The standard leaves the factors of safety to the program: none is made up.
void TstDesignCriteria::nasaNeedsWhatTheStandardLeavesOpen()
{
    QFETCH(QString, leftOut);
    QFETCH(QString, method);
    QFETCH(QString, key);
    JointSpec s = nasaJoint();
    s.factors.remove(leftOut);
    s.preload.method = method;
    const AnalysisOutcome out = analyseSpec(s, tables());
    QVERIFY(!out.results);
    QVERIFY2(out.error && out.error->message().startsWith(key), qPrintable(out.error ? out.error->message() : QString()));
    // Given, the joint is worked out.
    s.factors.insert(leftOut.isEmpty() ? QStringLiteral("preloadUncertainty") : leftOut, leftOut.isEmpty() ? 0.15 : 1.25);
    QVERIFY(analyseSpec(s, tables()).results);
}

// A torque's variation from a torque-tension test is NASA-STD-5020B's Gamma too, not Table 3's
// for the method: the margins are worked from the band the preload takes.
void TstDesignCriteria::nasaTakesATestsVariation()
{
    JointSpec s = nasaJoint();
    QCOMPARE(s.preload.source, PreloadSource::Torque);
    const AnalysisResults table3 = analysed(s);
    s.preload.variation = 0.45;
    const AnalysisResults tested = analysed(s);
    QVERIFY(tested.nasa && table3.nasa);
    QCOMPARE(tested.nasa->uncertainty, 0.45);
    QVERIFY(table3.nasa->uncertainty != 0.45);
    QVERIFY(tested.nasa->preloadMin < table3.nasa->preloadMin);
    QVERIFY(tested.nasa->preloadMax > table3.nasa->preloadMax);
}

// FMzul's caption names the nu its value is worked at, the criteria's given one too.
void TstDesignCriteria::fmzulNamesItsUtilisation()
{
    JointSpec s = handJoint(Criteria::Vdi2230);
    const auto caption = [](const AnalysisResults &r) {
        for (const AnalysisValue &v : analysisResultValues(r))
            if (v.key == QLatin1String("preloadAllowable"))
                return v.caption;
        return QString();
    };
    const AnalysisResults byDefault = analysed(s);
    QCOMPARE(caption(byDefault), QStringLiteral("Permissible assembly preload FMzul (nu 0.9)"));
    s.factors.insert(QStringLiteral("utilisation"), 0.7);
    const AnalysisResults given = analysed(s);
    QCOMPARE(caption(given), QStringLiteral("Permissible assembly preload FMzul (nu 0.7)"));
    QVERIFY(std::abs(given.preloadAllowable / byDefault.preloadAllowable - 0.7 / 0.9) < 1e-12);
}

void TstDesignCriteria::nasaShearNotCheckedWithoutItsInputs()
{
    JointSpec s = nasaJoint();
    s.bolt.shearStrength.reset();
    const AnalysisResults r = analysed(s);
    QVERIFY(!r.check(QStringLiteral("nasa.ultimateShear")));
    QStringList notChecked;
    for (const CheckNotMade &c : r.notChecked)
        notChecked << c.key;
    QVERIFY(notChecked.contains(QStringLiteral("nasa.ultimateShear")));
    QVERIFY(notChecked.contains(QStringLiteral("nasa.interaction")));
    QVERIFY(r.check(QStringLiteral("nasa.slip"))); // slip needs no shear strength
    QVERIFY(!analysisVerdict(r).startsWith(QStringLiteral("All checks pass")));
}

void TstDesignCriteria::jointFileReadsCriteria_data()
{
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<int>("criteria"); // -1: none given
    QTest::addColumn<QString>("factor");
    QTest::addColumn<double>("value");
    QTest::newRow("none: an old file") << QByteArray() << -1 << QString() << 0.0;
    QTest::newRow("vdi2230") << QByteArray(R"(, "criteria": "vdi2230", "factors": {"slip": 1.8})") << int(Criteria::Vdi2230)
                             << "slip" << 1.8;
    QTest::newRow("shigley, method's own") << QByteArray(R"(, "criteria": "shigley", "factors": {"load": 2.5})")
                                           << int(Criteria::Shigley) << "load" << 2.5;
    QTest::newRow("nasa5020b") << QByteArray(R"(, "criteria": "nasa5020b", "factors": {"ultimate": 1.4, "fitting": 1.25})")
                               << int(Criteria::Nasa5020b) << "fitting" << 1.25;
}

QByteArray jointText(const QByteArray &extra)
{
    return QByteArray(R"({"torvex": "joint", "version": 1, "thread": "1/2-13 UNC",
        "bolt": {"material": "SAE J429 Grade 5, 1/4 to 1 in.", "length": 2},
        "members": {"layers": [{"thickness": 1, "modulus": 30}]})")
           + extra + "}";
}

void TstDesignCriteria::jointFileReadsCriteria()
{
    QFETCH(QByteArray, extra);
    QFETCH(int, criteria);
    QFETCH(QString, factor);
    QFETCH(double, value);
    const JointFileRead read = parseJointFile(jointText(extra));
    QVERIFY2(read.spec, qPrintable(read.error ? read.error->message() : QString()));
    QCOMPARE(read.spec->criteria ? int(*read.spec->criteria) : -1, criteria);
    if (!factor.isEmpty())
        QCOMPARE(read.spec->factors.value(factor), value);
    // Written and read again, the same.
    const JointFileRead again = parseJointFile(jointFileJson(*read.spec));
    QVERIFY(again.spec);
    QCOMPARE(again.spec->criteria, read.spec->criteria);
    QCOMPARE(again.spec->factors, read.spec->factors);
}

void TstDesignCriteria::jointFileRefusesFactors_data()
{
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown criteria") << QByteArray(R"(, "criteria": "asme")")
                                      << R"(criteria: "asme": must be one of "vdi2230", "shigley", "nasa5020b")";
    QTest::newRow("a NASA factor under Shigley") << QByteArray(R"(, "factors": {"ultimate": 1.4})")
                                                 << R"(factors.ultimate: "1.4": is no factor of criteria "shigley"; its factors are)";
    QTest::newRow("a VDI factor under NASA") << QByteArray(R"(, "criteria": "nasa5020b", "factors": {"utilisation": 0.9})")
                                             << R"(factors.utilisation: "0.9": is no factor of criteria "nasa5020b")";
    QTest::newRow("below 1") << QByteArray(R"(, "criteria": "vdi2230", "factors": {"fatigue": 0.9})")
                             << R"(factors.fatigue: "0.9": must lie from 1 to 10)";
    // NASA-STD-5020B 4.2.2 asks a fitting factor of 1.15 at least.
    QTest::newRow("a fitting factor under 1.15") << QByteArray(R"(, "criteria": "nasa5020b", "factors": {"fitting": 1.0})")
                                                 << R"(factors.fitting: "1": must lie from 1.15 to 10)";
    QTest::newRow("nu above 1") << QByteArray(R"(, "criteria": "vdi2230", "factors": {"utilisation": 1.2})")
                                << R"(factors.utilisation: "1.2": must lie above 0 and at most 1)";
    QTest::newRow("a text") << QByteArray(R"(, "factors": {"load": "2"})") << R"(factors.load: "2": must be a number)";
    QTest::newRow("not an object") << QByteArray(R"(, "factors": 2)") << R"(factors: "2": must be an object)";
    QTest::newRow("shear plane") << QByteArray(R"(, "service": {"shearPlane": "head"})")
                                 << R"(service.shearPlane: "head": must be one of "threads", "shank")";
}

void TstDesignCriteria::jointFileRefusesFactors()
{
    QFETCH(QByteArray, extra);
    QFETCH(QString, message);
    const JointFileRead read = parseJointFile(jointText(extra));
    QVERIFY(!read.spec);
    QVERIFY2(read.error && read.error->message().startsWith(message), qPrintable(read.error ? read.error->message() : QString()));
}

void TstDesignCriteria::textAndJsonGiveRequiredAndMargin()
{
    const AnalysisResults vdi = analysed(handJoint(Criteria::Vdi2230));
    const AnalysisCheck &sd = checkOf(vdi, "fatigue.vdi");
    const QString line = analysisCheckLine(sd);
    QVERIFY2(line.contains(QStringLiteral(", margin +") + formatResult(*sd.margin, 4)), qPrintable(line));
    QVERIFY2(line.endsWith(QStringLiteral("; SD 1.2 required (VDI 2230 Part 1 (2015) R9: SD >= 1.2)")), qPrintable(line));
    QVERIFY(analysisText(vdi).contains(line));
    // The window's table: the limit says the factor it holds, the margin column the margin.
    const QVector<AnalysisLine> lines = analysisLines(vdi);
    const auto row = std::find_if(lines.cbegin(), lines.cend(), [&sd](const AnalysisLine &l) { return l.name == sd.name; });
    QVERIFY(row != lines.cend());
    QVERIFY2(row->limit.endsWith(QStringLiteral(" (SD 1.2)")), qPrintable(row->limit));
    QCOMPARE(row->margin, analysisMarginText(*sd.margin));
    QVERIFY(row->source.contains(QLatin1String("SD 1.2 required")));
    // The copy and the print carry the same cells.
    const QString cells = QStringList{row->name, row->value, row->unit, row->limit, row->margin, passText(sd.pass)}.join('\t');
    QVERIFY2(analysisTabText(QStringLiteral("t"), inputLines(vdi), analysisPage(lines), analysisVerdict(vdi), vdi.notes).contains(cells),
             qPrintable(cells));
    const QStringList printed = analysisPrintLines(QStringLiteral("t"), inputLines(vdi), analysisPage(lines), analysisVerdict(vdi), vdi.notes, 0);
    QVERIFY(std::any_of(printed.cbegin(), printed.cend(), [&](const QString &l) {
        return l.contains(row->limit) && l.contains(row->margin);
    }));

    const AnalysisResults nasa = analysed(nasaJoint());
    const QJsonObject json = analysisJson(nasa);
    QCOMPARE(json.value(QStringLiteral("inputs")).toObject().value(QStringLiteral("criteria")).toString(), QStringLiteral("nasa5020b"));
    QCOMPARE(json.value(QStringLiteral("inputs")).toObject().value(QStringLiteral("factors.preloadUncertainty")).toDouble(), 0.25);
    QCOMPARE(json.value(QStringLiteral("inputs")).toObject().value(QStringLiteral("factors.fitting")).toDouble(), 1.15);
    QCOMPARE(json.value(QStringLiteral("nasa.preloadMin")).toDouble(), nasa.nasa->preloadMin);
    bool seen = false;
    for (const QJsonValue &v : json.value(QStringLiteral("checks")).toArray()) {
        const QJsonObject c = v.toObject();
        QVERIFY(c.contains(QStringLiteral("required")) && c.contains(QStringLiteral("margin")));
        if (c.value(QStringLiteral("key")).toString() != QLatin1String("nasa.separation"))
            continue;
        seen = true;
        const AnalysisCheck &sep = checkOf(nasa, "nasa.separation");
        QCOMPARE(c.value(QStringLiteral("margin")).toDouble(), *sep.margin);
        QCOMPARE(c.value(QStringLiteral("required")).toDouble(), 1.15 * 1.2);
        QCOMPARE(c.value(QStringLiteral("requiredName")).toString(), QStringLiteral("FF x FSsep"));
        QVERIFY(c.value(QStringLiteral("source")).toString().contains(QLatin1String("Eq. 19")));
        // The text gives the margin with its sign as the value.
        QVERIFY(analysisCheckLine(sep).contains(QStringLiteral("separation MSsep: ") + analysisMarginText(sep.value) + QStringLiteral(" (at least 0)")));
    }
    QVERIFY(seen);
}

void TstDesignCriteria::windowNamesWhatItCannotShow_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("named");
    QTest::newRow("method's own criteria") << "vdi for vdi" << "";
    QTest::newRow("another set") << "nasa" << "";
    QTest::newRow("a factor") << "factor" << "";
    QTest::newRow("shear strength under VDI") << "shear" << "bolt.shearStrength";
    QTest::newRow("shear strength under NASA") << "nasa shear" << "";
}

// The window has a field for the criteria and each factor; NASA-STD-5020B's shear strength,
// which counts under its criteria alone, is named where another set holds the joint, and the
// window opens no such file.
void TstDesignCriteria::windowNamesWhatItCannotShow()
{
    QFETCH(QString, what);
    QFETCH(QString, named);
    JointSpec s = handJoint(std::nullopt);
    s.bolt.stiffness.reset();
    s.members.stiffness.reset();
    s.method = StiffnessMethod::Vdi2230;
    s.members.model = MemberModel::Vdi;
    if (what == QLatin1String("vdi for vdi"))
        s.criteria = Criteria::Vdi2230;
    else if (what == QLatin1String("nasa"))
        s.criteria = Criteria::Nasa5020b;
    else if (what == QLatin1String("factor"))
        s.factors.insert(QStringLiteral("fatigue"), 1.5);
    else
        s.bolt.shearStrength = 72;
    if (what == QLatin1String("nasa shear"))
        s.criteria = Criteria::Nasa5020b;
    const QStringList keys = keysWithoutAField(s);
    QCOMPARE(keys, named.isEmpty() ? QStringList() : QStringList{named});
}

// The help's table of factors is the engine's, row by row: criteria, key, symbol, default
// (a factor without one says so, in words) and source.
void TstDesignCriteria::helpTableIsTheFactors()
{
    QFile f(kDataDir + QStringLiteral("/VELMAR1.hlp"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(f.readAll());
    const int start = help.indexOf(QStringLiteral("<tr><th>Criteria</th><th>Key</th>"));
    QVERIFY(start >= 0);
    static const QRegularExpression row(QStringLiteral(
        "<tr><td>(vdi2230|shigley|nasa5020b)</td><td>([^<]*)</td><td>([^<]*)</td><td>([^<]*)</td><td>([^<]*)</td></tr>"));
    int i = 0;
    for (auto it = row.globalMatch(help, start); it.hasNext(); ++i) {
        const auto m = it.next();
        QVERIFY2(i < designFactors().size(), qPrintable(m.captured(0)));
        const DesignFactor &d = designFactors()[i];
        QCOMPARE(m.captured(1), jointFileWord(d.criteria));
        QCOMPARE(m.captured(2), QLatin1String(d.key));
        QCOMPARE(m.captured(3), QLatin1String(d.symbol));
        if (d.byDefault)
            QCOMPARE(m.captured(4), formatNumber(*d.byDefault));
        else
            QVERIFY2(m.captured(4).contains(QLatin1String("none: give it")), qPrintable(m.captured(4)));
        QString source = m.captured(5);
        source.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        QCOMPARE(source, QLatin1String(d.source));
    }
    QCOMPARE(i, designFactors().size());
}

// The shipped NASA-STD-5020B joint on the command line: the criteria and factors as used,
// each margin with its sign and required factor, the failing slip margin in the verdict and
// the status; and the same file without a factor it needs is refused naming the key.
void TstDesignCriteria::analyseCommandOnTheNasaJoint()
{
    const QString path = QStringLiteral(TORVEX_SOURCE_DIR "/tests/joints/nasa-5020b.torvexjoint");
    const AnalyseOutput text = runAnalyse(kDataDir, path, false);
    const QString out = QString::fromUtf8(text.out);
    const AnalysisResults r = analysed(*readJointFile(path).spec);
    const AnalysisCheck &slip = checkOf(r, "nasa.slip");
    QVERIFY(!slip.pass);
    QCOMPARE(text.status, 1);
    QVERIFY(out.contains(QStringLiteral("  Design criteria: nasa5020b\n")));
    QVERIFY(out.contains(QStringLiteral("  Fitting factor FF: 1.15\n")));
    QVERIFY(out.contains(QStringLiteral("  Preload uncertainty Gamma: 0.25\n")));
    QVERIFY(out.contains(QStringLiteral("  FAIL  Margin of safety, slip MSslip: ") + analysisMarginText(slip.value)
                         + QStringLiteral(" (at least 0); FF x FS 1.15 required (FF 1.15 x FS 1, NASA-STD-5020B 4.2.2 and Eq. 86)\n")));
    QVERIFY(out.contains(QStringLiteral("  pass  Margin of safety, ultimate tension MSu: +")));
    QVERIFY(out.endsWith(analysisVerdict(r) + QLatin1Char('\n')));
    const AnalyseOutput json = runAnalyse(kDataDir, path, true);
    QCOMPARE(json.status, 1);
    const QJsonObject o = QJsonDocument::fromJson(json.out).object();
    QCOMPARE(o.value(QStringLiteral("nasa.preloadMax")).toDouble(), r.nasa->preloadMax);

    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    bytes.replace(R"("ultimate": 1.4, )", "");
    QTemporaryDir dir;
    QFile without(dir.filePath(QStringLiteral("without.torvexjoint")));
    QVERIFY(without.open(QIODevice::WriteOnly) && without.write(bytes) == bytes.size());
    without.close();
    const AnalyseOutput refused = runAnalyse(kDataDir, without.fileName(), false);
    QCOMPARE(refused.status, 2);
    QVERIFY2(QString::fromUtf8(refused.err).contains(QLatin1String("factors.ultimate: is needed by criteria \"nasa5020b\"")),
             refused.err.constData());
}

// A range of K: the greatest initial preload from the least K and the least from the greatest,
// each with Gamma and the torque's tolerance (NASA-STD-5020B Eqs. 25, 26a), Table 1's
// relaxation on the least, and the margins of separation and yield from them (Eqs. 19, 16).
void TstDesignCriteria::nasaPreloadsFromANutFactorRange()
{
    JointSpec s = nasaJoint();
    s.preload.nutFactorMin = 0.17;
    s.preload.nutFactorMax = 0.24;
    const AnalysisResults r = analysed(s);
    QVERIFY(r.nasa);
    const double d = 0.5, gamma = 0.25, ff = 1.15, fsSep = 1.2, fsy = 1.0;
    const double ppiMax = (1 + gamma) * (kTorque + kTolerance) / (0.17 * d); // Eq. 25: 13,897 lbf
    const double ppiMin = (1 - gamma) * (kTorque - kTolerance) / (0.24 * d); // Eq. 26a: 5,343.75 lbf
    const double ppMin = ppiMin - 0.05 * ppiMin;                             // Eq. 2, Table 1
    QVERIFY(std::abs(r.nasa->initialMax - ppiMax) <= 1e-9 * ppiMax);
    QVERIFY(std::abs(r.nasa->initialMin - ppiMin) <= 1e-9 * ppiMin);
    QVERIFY(std::abs(r.nasa->preloadMin - ppMin) <= 1e-9 * ppMin);
    QCOMPARE(r.nasa->nutFactorMin, 0.17);
    QCOMPARE(r.nasa->nutFactorMax, 0.24);
    // The nominal stays Eq. 24's, T / (Knom D), Knom the file's K.
    QVERIFY(std::abs(r.preloadNominal - kTorque / (kNutFactor * d)) <= 1e-9 * r.preloadNominal);
    QVERIFY(sameMargin(checkOf(r, "nasa.separation"), ppMin / (ff * fsSep * kPmax) - 1));
    const double ptyAllow = r.inputs.yieldStrength / r.inputs.tensileStrength * r.inputs.stressArea * r.inputs.tensileStrength;
    const double pTy = (ptyAllow - ppiMax) / kC, pSep = ppiMax / (1 - kC);
    QVERIFY(sameMargin(checkOf(r, "nasa.yieldTension"), (pSep < pTy ? ptyAllow : pTy) / (ff * fsy * kPmax) - 1));
    // Wider than K alone on both sides.
    const AnalysisResults single = analysed(nasaJoint());
    QVERIFY(r.nasa->preloadMin < single.nasa->preloadMin && r.nasa->preloadMax > single.nasa->preloadMax);
    QCOMPARE(single.nasa->nutFactorMin, kNutFactor);
    // Written and read back, the range is kept.
    const JointFileRead back = parseJointFile(jointFileJson(s));
    QVERIFY(back.spec);
    QCOMPARE(back.spec->preload.nutFactorMin, s.preload.nutFactorMin);
    QCOMPARE(back.spec->preload.nutFactorMax, s.preload.nutFactorMax);
}

void TstDesignCriteria::nutFactorRangeRefused_data()
{
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<double>("kMin"); // 0: not given
    QTest::addColumn<double>("kMax");
    QTest::addColumn<QString>("message");
    QTest::newRow("one end") << "nasa5020b" << 0.17 << 0.0 << "preload.nutFactorMax: is needed beside preload.nutFactorMin";
    QTest::newRow("least above K") << "nasa5020b" << 0.21 << 0.24 << "preload.nutFactorMin: \"0.21\": must lie above 0 and at most K 0.2";
    QTest::newRow("greatest below K") << "nasa5020b" << 0.17 << 0.19 << "preload.nutFactorMax: \"0.19\": must be K 0.2 or above";
    QTest::newRow("under VDI 2230") << "vdi2230" << 0.17 << 0.24 << "preload.nutFactorMin: \"0.17\": is taken by criteria \"nasa5020b\" only";
}

void TstDesignCriteria::nutFactorRangeRefused()
{
    QFETCH(QString, criteria);
    QFETCH(double, kMin);
    QFETCH(double, kMax);
    QFETCH(QString, message);
    JointSpec s = nasaJoint();
    if (criteria == QLatin1String("vdi2230")) {
        s.criteria = Criteria::Vdi2230;
        s.factors.clear();
    }
    if (kMin > 0)
        s.preload.nutFactorMin = kMin;
    if (kMax > 0)
        s.preload.nutFactorMax = kMax;
    const AnalysisOutcome out = analyseSpec(s, tables());
    QVERIFY(!out.results);
    QVERIFY2(out.error && out.error->message().startsWith(message), qPrintable(out.error ? out.error->message() : QString()));
    // A given preload has no nut factor, and no range of it.
    const JointFileRead read = parseJointFile(jointText(R"(, "preload": {"value": 9000, "nutFactorMin": 0.17})"));
    QVERIFY(!read.spec);
    QVERIFY2(read.error->message().startsWith(QLatin1String(R"(preload.nutFactorMin: "0.17": belongs to a preload from a torque)")),
             qPrintable(read.error->message()));
}

void TstDesignCriteria::nasaLeastPreloadIsTheStandards_data()
{
    QTest::addColumn<bool>("givenValue");
    // The hand joint: Ppi-min = 0.95 x 0.75 x 9,000 = 6,412.5 lbf; Table 1 takes 5 % of it,
    // 320.6, not 5 % of the nominal 9,000 (450): Pp-min 6,091.9 lbf, where 5,962.5 stood.
    QTest::newRow("torque") << false;
    // A given 9,000 lbf with Gamma 0.25 is 9,000 (1 -+ 0.25) (Eqs. 3, 4), not its alpha_A's band.
    QTest::newRow("given preload") << true;
}

// Under NASA-STD-5020B the engine's least and greatest preloads are the standard's Eqs. 1 to
// 4 with Table 1's relaxation, a share of the least initial preload: one pair, which the
// checks, the diagram and the margins all take.
void TstDesignCriteria::nasaLeastPreloadIsTheStandards()
{
    QFETCH(bool, givenValue);
    JointSpec s = nasaJoint();
    double ppiMin = 0.95 * 0.75 * 9000, ppiMax = 1.05 * 1.25 * 9000;
    if (givenValue) {
        s.preload.source = PreloadSource::Value;
        s.preload.value = 9000;
        s.preload.method.clear();
        s.preload.tighteningFactor = 1.2;
        s.factors.insert(QStringLiteral("preloadUncertainty"), 0.25);
        ppiMin = 0.75 * 9000;
        ppiMax = 1.25 * 9000;
    }
    const AnalysisResults r = analysed(s);
    QVERIFY(r.nasa);
    QVERIFY(std::abs(r.preloadAssemblyMin - ppiMin) <= 1e-9 * ppiMin);
    QVERIFY(std::abs(r.preloadAssemblyMax - ppiMax) <= 1e-9 * ppiMax);
    QVERIFY(std::abs(r.embeddingLoss - 0.05 * ppiMin) <= 1e-9 * ppiMin);
    QVERIFY(std::abs(r.preloadMin - 0.95 * ppiMin) <= 1e-9 * ppiMin);
    QCOMPARE(r.nasa->preloadMin, r.preloadMin);
    QCOMPARE(r.nasa->preloadMax, r.preloadMax);
    QCOMPARE(r.nasa->relaxation, r.embeddingLoss);
    // A given preload's alpha_A 1.2 is not the band taken, and a note says so; a lubricated
    // wrench's +-25 % is Table 3's Gamma itself, and nothing is said.
    const bool noted = std::any_of(r.notes.cbegin(), r.notes.cend(), [](const QString &n) {
        return n.startsWith(QLatin1String("Under criteria \"nasa5020b\" the preload at assembly is NASA-STD-5020B's"))
               && n.endsWith(QLatin1String("not the band of the tightening factor alpha_A."));
    });
    QCOMPARE(noted, givenValue);
    if (!givenValue) {
        QVERIFY(std::abs(r.preloadMin - 6091.875) < 1e-6);
        // As the review read it: Pp-min 6,092 lbf, and the analysis's least preload the same.
        const QString text = analysisText(r);
        QVERIFY2(text.contains(QLatin1String("Least preload Pp-min (NASA Eq. 2): 6,092 lbf\n")), qPrintable(text));
        QVERIFY(!text.contains(QLatin1String("5,963")));
    }
    // Other criteria keep the share of the nominal preload.
    s.criteria = Criteria::Shigley;
    s.factors.clear();
    const AnalysisResults shigley = analysed(s);
    QVERIFY(std::abs(shigley.embeddingLoss - 0.05 * 9000) <= 1e-9 * 9000);
}

void TstDesignCriteria::headFrictionGivesMuG_data()
{
    QTest::addColumn<double>("muK");        // the head's friction given
    QTest::addColumn<double>("muG");        // muG given; 0: from K
    QTest::addColumn<bool>("noted");
    QTest::newRow("muG from K with muK 0.10") << 0.10 << 0.0 << false;
    QTest::newRow("muG from K with muK 0.20") << 0.20 << 0.0 << false;
    // K 0.2 with muK 0.10 gives muG 0.2175: 0.217 (K 0.1997) agrees within the rounding, 0.20 (K 0.191) does not.
    QTest::newRow("muG given, agreeing") << 0.10 << 0.217 << false;
    QTest::newRow("muG given, disagreeing") << 0.10 << 0.20 << true;
}

// The head's friction muK given: muG is the long-form relation K D = P / (2 pi) + muG E / (2 cos
// 30 deg) + muK Db / 2 solved for muG, Db the mean of the bearing and hole diameters; a given
// muG that gives another K with that muK is noted, naming it.
void TstDesignCriteria::headFrictionGivesMuG()
{
    QFETCH(double, muK);
    QFETCH(double, muG);
    QFETCH(bool, noted);
    JointSpec s = handJoint(Criteria::Shigley);
    s.preload.headFriction = muK;
    if (muG > 0)
        s.preload.threadFriction = muG;
    const AnalysisInputs in = resolved(s);
    const double tpi = 13, d = 0.5, e = in.pitchDia, db = (0.75 + 0.5) / 2;
    const double cos30 = std::sqrt(3.0) / 2;
    const double fromK = (kNutFactor * d - 1 / (2 * kPi * tpi) - muK * db / 2) * 2 * cos30 / e;
    QCOMPARE(in.threadFrictionFromNutFactor, muG == 0);
    if (muG == 0)
        QVERIFY(std::abs(in.threadFriction - fromK) < 1e-12);
    else
        QCOMPARE(in.threadFriction, muG);
    const bool hasNote = std::any_of(in.notes.cbegin(), in.notes.cend(), [](const QString &n) {
        return n.startsWith(QLatin1String("The thread friction muG")) && n.contains(QLatin1String("the head's friction muK 0.1)"));
    });
    QCOMPARE(hasNote, noted);
    // The same muG put back in the relation gives K again.
    QVERIFY(std::abs(nutFactorFromFriction(d, e, tpi, fromK, muK, db) - kNutFactor) < 1e-12);
    const JointFileRead back = parseJointFile(jointFileJson(s));
    QVERIFY(back.spec);
    QCOMPARE(back.spec->preload.headFriction, s.preload.headFriction);
}

void TstDesignCriteria::alternatingTransverseLoadAsksSG18_data()
{
    QTest::addColumn<int>("criteria");
    QTest::addColumn<bool>("alternating");
    QTest::addColumn<double>("given"); // factors.slip; 0: not given
    QTest::addColumn<double>("required");
    QTest::newRow("VDI, static") << int(Criteria::Vdi2230) << false << 0.0 << 1.2;
    QTest::newRow("VDI, alternating") << int(Criteria::Vdi2230) << true << 0.0 << 1.8;
    QTest::newRow("VDI, alternating, SG given") << int(Criteria::Vdi2230) << true << 1.5 << 1.5;
    QTest::newRow("Shigley, alternating") << int(Criteria::Shigley) << true << 0.0 << 1.0;
}

// VDI 2230 Part 1 (2015) R12: SG 1.8 where the file says the transverse load alternates, 1.2
// for a static one; a factor given wins, and Shigley's set has no such rule.
void TstDesignCriteria::alternatingTransverseLoadAsksSG18()
{
    QFETCH(int, criteria);
    QFETCH(bool, alternating);
    QFETCH(double, given);
    QFETCH(double, required);
    JointSpec s = handJoint(static_cast<Criteria>(criteria));
    s.service.transverseAlternates = alternating;
    if (given > 0)
        s.factors.insert(QStringLiteral("slip"), given);
    const AnalysisResults r = analysed(s);
    const AnalysisCheck &slip = checkOf(r, "slipFactor");
    QCOMPARE(slip.limit, required);
    QCOMPARE(slip.required, required);
    QCOMPARE(slip.pass, r.slipFactor >= required);
    QVERIFY(sameMargin(slip, r.slipFactor / required - 1));
    // The file says it as "transverseLoad": "alternating", and says nothing of a static load.
    const QJsonObject service = QJsonDocument::fromJson(jointFileJson(s)).object().value("service").toObject();
    QCOMPARE(service.value("transverseLoad").toString(), alternating ? QStringLiteral("alternating") : QString());
    const JointFileRead back = parseJointFile(jointFileJson(s));
    QVERIFY(back.spec);
    QCOMPARE(back.spec->service.transverseAlternates, alternating);
    QVERIFY(analysisText(r).contains(alternating ? QLatin1String("  Transverse load: alternating\n")
                                                 : QLatin1String("  Transverse load: static\n")));
}

QTEST_GUILESS_MAIN(TstDesignCriteria)
#include "tst_design_criteria.moc"
