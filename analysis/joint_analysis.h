#pragma once

#include "base/thread_record.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace torvex {

// The analysis of a bolted joint in service: stiffness of bolt and members, the share of the
// service load the bolt sees, separation, slip, yield under the tightening torque, fatigue,
// bearing pressure under head and nut, and thread stripping.
//
// The engine works in one consistent system of units and never converts: the joint file's
// inch system is inch, lbf, psi (lbf per square inch, also the moduli), lbf/in, in-lb and
// deg F; the same arithmetic in mm, N, N/mm^2 (MPa), N/mm, N-mm and K works a metric joint
// (VDI 2230's examples). `units` names the system only for the few empirical relations
// whose constants carry units (the standard thread length, VDI's endurance strength and its
// embedding amounts in micrometres).

enum class UnitSystem { Inch, Metric };
enum class BoltKind { Bolt, CapScrew };         // through bolt and nut, or screwed into a tapped part
enum class HeadType { Hex, Socket };
enum class StiffnessMethod { Shigley, Vdi2230 }; // the bolt stiffness model
enum class MemberModel { Frustum, Wileman, Vdi };
enum class PreloadSource { Value, ProofShare, Torque };
enum class EmbeddingMode { Percent, Vdi };     // a share of the preload, or VDI 2230 Table 5 amounts
enum class Roughness { Below10, Below40, Below160 }; // VDI 2230 Table 5: Rz < 10, 10..40, 40..160 um
enum class LoadDirection { Axial, Transverse };  // VDI 2230 Table 5: tension/compression or shear
// Wileman's constants (Shigley 9th ed. Table 8-8) by member material.
enum class WilemanFamily { Steel, Aluminium, Copper, GreyCastIron, General };
// The design criteria the checks are held to: the factors of safety each check requires.
enum class Criteria { Vdi2230, Shigley, Nasa5020b };
// Where a bolt's shear plane lies, for NASA-STD-5020B's shear allowable (Eqs. 12, 13) and
// its interaction equations (Eqs. 20, 22).
enum class ShearPlane { Threads, Shank };

// One factor a criteria set asks for: its key in the joint file's "factors", its symbol, its
// default (none: the standard leaves it to the program or project, and it must be given)
// and where the value comes from.
struct DesignFactor {
    Criteria criteria;
    const char *key;     // "fatigue"
    const char *symbol;  // "SD"
    const char *caption; // "Fatigue factor required"
    std::optional<double> byDefault;
    double low, high;    // the range a given value must lie in (low excluded when lowOpen)
    bool lowOpen;
    const char *source;  // "VDI 2230 Part 1 (2015) R9: SD >= 1.2"
    const char *reference = ""; // the clause alone, for a margin's factors: "4.2.1"
};
// Every factor of every criteria set, in the order the inputs list them.
const QVector<DesignFactor> &designFactors();
// The factor of `criteria` named `key`; null when the set has none of that name.
const DesignFactor *designFactor(Criteria criteria, const QString &key);
// Why a key is refused as a factor of `criteria`: "is no factor of criteria "vdi2230"; its
// factors are utilisation, ...".
QString notAFactorText(Criteria criteria);
// The criteria a method is held to where the joint names none: VDI 2230's for its method,
// Shigley's for Shigley's.
Criteria defaultCriteria(StiffnessMethod method);
struct AnalysisInputs;
struct AnalysisError;
// The criteria a joint is held to: those it names, or its method's.
Criteria criteriaOf(std::optional<Criteria> named, StiffnessMethod method);
Criteria criteriaOf(const AnalysisInputs &in);
// The first of `factors` that is none of the criteria's own or lies outside its range ("must
// lie from 1 to 10"), keyed "factors.KEY"; none where every one holds.
std::optional<AnalysisError> factorsFault(Criteria criteria, const QMap<QString, double> &factors);
// The factor `key` of the inputs' criteria: given, or the set's default; none when the set
// has no such factor or it has no default and was not given.
std::optional<double> factorOf(const AnalysisInputs &in, const QString &key);
// The default of a set's factor where none is given: its own, VDI 2230's slip factor 1.8 under
// an alternating transverse load; none where the set has no such factor or leaves it open.
std::optional<double> factorDefault(Criteria criteria, const QString &key, bool transverseAlternates);
// The share nu of the yield strength FMzul is worked at: the criteria's, or VDI 2230's default
// where a set has none.
double utilisationOf(const AnalysisInputs &in);
// NASA-STD-5020B's preload uncertainty Gamma of the inputs: given, or its Table 3 value for
// the tightening method; none where neither is.
std::optional<double> preloadUncertaintyOf(const AnalysisInputs &in);
// NASA-STD-5020B's initial preloads of a joint under criteria nasa5020b with a Gamma: Ppi-max
// = cmax (1 + Gamma) Ppi-nom (Eq. 3) and Ppi-min = cmin (1 - Gamma) Ppi-nom (Eq. 4), for a
// torque (1 + Gamma) Tmax / (K D) and (1 - Gamma) Tmin / (K D) (Eqs. 25, 26a) with the least
// and the greatest nut factor of its range. None under other criteria or without a Gamma.
struct NasaInitialPreload {
    double uncertainty = 0, cMax = 1, cMin = 1, nutFactorMin = 0, nutFactorMax = 0;
    double max = 0, min = 0;
};
std::optional<NasaInitialPreload> nasaInitialPreload(const AnalysisInputs &in, double nominal);

// One clamped layer, from the head down (a washer is a layer).
struct AnalysisLayer {
    QString material;        // the clamped.CSV name, empty when the modulus was given
    double thickness = 0;    // length
    double modulus = 0;      // stress
    double expansion = 0;    // 1/deg
    double bearingAllowable = 0; // allowable bearing pressure (stress); 0: unknown
    WilemanFamily family = WilemanFamily::General;
};

// Every input as the engine uses it: numbers, defaults filled in, names resolved.
struct AnalysisInputs {
    UnitSystem units = UnitSystem::Inch;

    // Thread (step 0): from the thread record, or given directly for a metric thread.
    QString thread;               // designation
    double d = 0;                 // basic major diameter
    double pitch = 0;             // 1 / threads per inch
    double pitchDia = 0;          // basic pitch diameter E (d2)
    double minorDiaExt = 0;       // UNR design minor diameter Ks (d3)
    double stressArea = 0;        // As = At
    int threadClass = 2;          // 2: 2A/2B limits, 3: 3A/3B
    // The class limits of the chosen class (ASME B1.1), for the stripping areas.
    double minMajorExt = 0;       // Ds,min
    double minPitchExt = 0;       // Es,min
    double maxMinorInt = 0;       // Kn,max
    double maxPitchInt = 0;       // En,max

    // Bolt.
    QString boltMaterial;
    BoltKind kind = BoltKind::Bolt;
    HeadType head = HeadType::Hex;
    double length = 0;            // under the head
    std::optional<double> threadLength; // none: the standard length (Shigley Table 8-7)
    double boltModulus = 0;
    double boltExpansion = 0;     // 1/deg
    std::optional<double> boltStiffnessGiven; // kb given instead of worked out (Shigley Example 8-3)
    double yieldStrength = 0;     // Sy (Rp0.2)
    double proofStrength = 0;     // Sp; 0: the standard gives none
    double tensileStrength = 0;   // Sut
    // Carbon or alloy steel, as VDI 2230's endurance sigma_ASV (property classes 8.8 to 12.9)
    // requires; false for stainless, nickel, titanium, aluminium and copper alloy bolts.
    bool steelBolt = true;
    std::optional<double> endurance; // Se of rolled threads; none: no published value
    // Why there is none where the material has one for other sizes: the note the fatigue's
    // not-checked line gives; empty: none is published for the material at all.
    QString enduranceMissing;

    // Members.
    StiffnessMethod method = StiffnessMethod::Shigley;
    MemberModel model = MemberModel::Frustum;
    double coneAngleDeg = 30;
    double bearingDia = 0;        // dw, 1.5 d by default
    double holeDia = 0;           // dh; d by default, as Shigley's frustum takes it
    // DA of the parts, VDI cone and sleeve; none: no width known (Shigley's frustum and Wileman's
    // fit take the parts as wide; VDI's cone angle needs the width and is refused without it).
    std::optional<double> outerDia;
    // The diameter of the shoulder of a cap screw's tapped part the clamped parts bear on
    // (VDI 2230 Example B1's piston rod, DSt): the parts are then pressed between two faces,
    // and VDI's cone is the through-bolted one from both, at the mean bearing diameter.
    // None: the tapped part is wider than the cone, which then is a tapped joint's one.
    std::optional<double> supportDia;
    QVector<AnalysisLayer> layers;  // head down
    std::optional<AnalysisLayer> tapped; // the tapped part of a cap screw
    std::optional<double> memberStiffnessGiven; // km given instead of worked out

    // Preload (step 4).
    PreloadSource preloadSource = PreloadSource::ProofShare;
    double preloadValue = 0;      // force, for Value
    double proofShare = 0.75;     // for ProofShare
    // VDI's tightening factor alpha_A = max / min for Value and ProofShare: the band lies
    // around the value, min = 2F / (1 + alpha_A), max = alpha_A min. 1: no scatter.
    double tighteningFactor = 1;
    double torque = 0;            // for Torque
    double nutFactor = 0.2;
    double torqueTolerance = 0;   // +/- torque
    int tighteningMethod = 1;     // index into tighteningMethods() (joint/joint_details.h), a dry torque wrench
    // A torque's preload variation Gamma from a torque-tension test, in place of the method's
    // scatter: (T -+ dT)(1 -+ Gamma) / (K d), NASA-STD-5020B (2021) Eqs. 25 and 26a. None: the method's.
    std::optional<double> preloadVariation;
    // The nut factor's least and greatest values for a torque under criteria nasa5020b: its
    // greatest initial preload takes the least K, its least the greatest (NASA-STD-5020B
    // Eqs. 25 and 26a); none: nutFactor, Knom, for both.
    std::optional<double> nutFactorMin, nutFactorMax;
    double threadFriction = 0.15; // muG, for the thread torque at assembly (VDI R8)
    // muK under the head or nut, from which muG follows the nut factor; none: muG's own.
    std::optional<double> headFriction;
    // How the joint file's preload came to these: alpha_A from tighteningMethod's scatter (a
    // given or proof-share preload), muG from the torque's nut factor.
    bool tighteningFactorFromMethod = false;
    bool threadFrictionFromNutFactor = false;

    // Service.
    double axialMax = 0, axialMin = 0; // force
    double loadIntroduction = 1;  // n
    double transverse = 0;        // FQ
    bool transverseAlternates = false; // FQ changes sign in service (VDI 2230's SG 1.8), else static
    double interfaceFriction = 0.2; // muT
    int interfaces = 1;           // qF
    double temperatureChange = 0; // deg

    // Embedding.
    EmbeddingMode embeddingMode = EmbeddingMode::Percent;
    double embeddingPercent = 5;  // NASA-STD-5020B Table 1
    Roughness roughness = Roughness::Below10;
    LoadDirection loadDirection = LoadDirection::Axial;

    // Engagement (thread stripping).
    double engagementLength = 0;
    double internalTensile = 0;   // tensile strength of the nut or tapped material
    // The nut's height (through bolt), for the bolt's end past the nut: ASME B18.2.2's hex or
    // heavy hex nut, or given; none: no nut of the standard fits and none was given.
    std::optional<double> nutHeight;

    // Design criteria: the set, and every factor it uses by its key, given or its default; a
    // factor without a default that was not given is absent (a check that needs it says so).
    // The set (none: the method's, defaultCriteria) and the factors given by their key; a
    // factor not given takes the set's default, and one without a default must be given
    // where a check needs it.
    std::optional<Criteria> criteria;
    QMap<QString, double> factors;
    // NASA-STD-5020B's shear check: the bolt's ultimate shear strength Fsu (stress; none: not
    // known) and where the shear plane lies (none: not given).
    std::optional<double> shearStrength;
    std::optional<ShearPlane> shearPlane;

    QStringList notes; // what the look-up of the inputs found worth saying; the results repeat it
    bool materialOutsideItsSizes = false; // no record of the bolt's grade covers d: its values are used as given
};

// One check of the joint: the value against its limit.
struct AnalysisCheck {
    enum class Sense { AtLeast, AtMost }; // value >= limit passes, or value <= limit
    QString key;    // stable name for files and scripts: "proofFactor"
    QString name;   // as shown: "Proof factor np"
    double value = 0;
    double limit = 0;
    Sense sense = Sense::AtLeast;
    bool pass = false;
    QString unit;   // of value and limit, as shown (stresses in ksi or N/mm^2); empty for factors
    QString source; // formula and source: "Shigley 9th ed. Eq. 8-28"
    // The factor of safety the criteria require of this check (SD 1.2; for a margin of safety
    // the product FF x FS it applies), its symbol and where it comes from; an empty symbol:
    // a plain limit of geometry or of a formula, no factor.
    double required = 1;
    QString requiredName;   // "SD", "FF x FSu"
    QString requiredSource; // "VDI 2230 Part 1 (2015) R9"
    // The margin of safety: how far the load could grow before the check fails, MS = allowable /
    // (required x load) - 1 (NASA-STD-5020B's form); none where the limit is a position (0).
    std::optional<double> margin;
    bool marginCheck = false; // the value is a margin of safety itself (NASA-STD-5020B), passing at 0
};

// A check the analysis could not make, and why: it is neither a pass nor a fail, and the
// verdict counts it.
struct CheckNotMade {
    QString key;    // as the check would have it: "bearingPressureHead"
    QString name;   // "Bearing pressure under the head"
    QString reason; // short, for a table's cell where no value stands ("no endurance strength on
                    // file"); the note says it at length
};

// A fatigue factor against one failure line (Shigley 9th ed. Section 8-11).
struct FatigueCriterion {
    QString key;             // "goodman", "gerber", "asmeElliptic", "proof"
    QString name;            // "Goodman"
    double factor = 0;       // nf along the load line
    double strengthAmplitude = 0; // Sa where the load line meets the failure line
    QString source;
};

struct AnalysisResults {
    AnalysisInputs inputs;

    // Step 0: geometry.
    double majorArea = 0;       // Ad = pi d^2 / 4
    double grip = 0;            // l: the layers, or h + t2/2 (h + d/2) for a cap screw
    // Worked out with the bolt's stiffness (step 1), and only there: 0 for a given kb.
    double threadLength = 0;    // LT, given or standard
    double shankLength = 0;     // ld
    double threadInGrip = 0;    // lt

    // Step 1: bolt.
    double boltStiffness = 0;   // kb
    // VDI 2230 compliances (0 under Shigley): head, shank, free thread, engaged thread, nut.
    double complianceHead = 0, complianceShank = 0, complianceFreeThread = 0;
    double complianceEngaged = 0, complianceNut = 0;
    double boltCompliance = 0;  // deltaS = 1/kb

    // Step 2: members.
    QVector<double> layerStiffness; // the frusta, head down (empty for Wileman or a given km)
    double memberStiffness = 0;     // km
    double memberCompliance = 0;    // deltaP = 1/km
    double coneTan = 0;             // tan phi, VDI cone
    double coneLimitDia = 0;        // DA,Gr, VDI
    double coneBearingDia = 0;      // dw of the VDI cone: dw, or the mean of dw and the shoulder's

    // Step 3: load share.
    double jointConstant = 0;   // C = kb / (kb + km); a VDI cap screw's (deltaP + deltaPZu) / (deltaS + deltaP)
    double loadFactorShare = 0; // Phi_n = n C
    // VDI's deltaPZu: the tapped part's extra compliance on the parts' side of a cap screw's
    // load share, deltaM of the VDI bolt model (0 for a through bolt or a given kb).
    double complianceTappedExtra = 0;

    // Step 4: preload, after the stiffnesses: embedding and temperature act through both springs.
    double proofLoad = 0;       // Fp = As Sp
    double preloadNominal = 0;  // Fi at assembly
    double preloadAssemblyMin = 0, preloadAssemblyMax = 0; // the method's scatter
    double embeddingLoss = 0;   // FZ
    double embeddingAmount = 0; // fZ (length), VDI mode
    double thermalChange = 0;   // change of preload in service (+: rises)
    double preloadMin = 0, preloadMax = 0; // in service, after embedding and temperature
    double preload = 0;         // nominal in service

    // Step 5: the bolt's loads on its real (bent) load curve, boltLoadOnCurve: Fi + n C P up to
    // separation, the whole P past it.
    double boltLoadMax = 0;     // at Pmax with the greatest preload
    double boltLoadMin = 0;     // at Pmin with the greatest preload
    double boltLoadMaxLeast = 0; // at Pmax with the least preload: the foot of the diagram's band
    double memberLoadMax = 0;   // clamp left at Pmax with the least preload: max(0, Fi - (1 - nC) P)
    double boltStressMax = 0;   // sigma_b = boltLoadMax / At

    // Step 6: separation and slip.
    double separationFactor = 0;    // n0
    double clampRequired = 0;       // FKerf = FQ / (qF muT)
    double slipFactor = 0;          // residual clamp / FKerf
    // VDI 2230 R2/R7: the least assembly preload the service needs, FKerf + (1 - nC) P + FZ
    // + thermal loss, and alpha_A times it.
    double preloadRequiredMin = 0, preloadRequiredMax = 0;

    // Step 7: static factors and yield at assembly.
    double preloadAllowable = 0;    // FMzul (VDI 2230 R7): 90 % of Rp0.2 with the thread torsion
    double proofFactor = 0;         // np
    double loadFactor = 0;          // nL
    double threadTorque = 0;        // MG at preloadAssemblyMax
    double torsionStress = 0;       // tau = MG / Wp
    double assemblyStress = 0;      // sigma at preloadAssemblyMax
    double equivalentStressAssembly = 0; // sigma_red with k_tau 1
    double yieldFactorAssembly = 0;
    double equivalentStressService = 0;  // sigma_red,B with k_tau, at boltLoadMax
    double yieldFactorService = 0;

    // Step 8: fatigue.
    double preloadStress = 0;       // sigma_i = Fi / At
    // The bolt's loads at Pmax and Pmin with the nominal preload: the fatigue cycle and the
    // diagram's shares.
    double boltLoadMaxNominal = 0, boltLoadMinNominal = 0;
    double alternatingStress = 0;   // sigma_a
    double meanStress = 0;          // sigma_m
    std::optional<double> endurance; // Se used; none: no published value
    QVector<FatigueCriterion> fatigue; // empty without endurance or alternating load
    double enduranceVdi = 0;        // sigma_ASV, rolled before heat treatment

    // Step 9: bearing.
    double bearingArea = 0;         // Ap = pi/4 (min(dw, DA)^2 - dh^2)
    double bearingPressureAssembly = 0; // at preloadAssemblyMax
    double bearingPressureHead = 0, bearingPressureNut = 0;
    double bearingAllowableHead = 0, bearingAllowableNut = 0; // 0: unknown

    // Step 10: stripping.
    double threadShearAreaExternal = 0; // ASs
    double threadShearAreaInternal = 0; // ASn
    double strengthRatio = 0;           // J
    double engagementNeeded = 0;
    double boltBreakLoad = 0;           // At Sut
    double stripLoadExternal = 0, stripLoadInternal = 0; // 0.5 Sut ASs, 0.5 Sut,n ASn (shear strength 0.5 Sut)
    QString firstFailure;               // "bolt", "external thread", "internal thread"

    // NASA-STD-5020B (criteria nasa5020b): the preloads of its Eqs. 1 to 4 and the
    // allowables and loads its margins of safety are worked from.
    struct Nasa {
        double uncertainty = 0;          // Gamma
        double cMax = 1, cMin = 1;       // the installation parameter's tolerance, (T +- dT) / T
        double nutFactorMin = 0, nutFactorMax = 0; // the K of the greatest and least preloads (Knom without a range)
        double initialMax = 0, initialMin = 0; // Ppi-max, Ppi-min (Eqs. 3, 4)
        double relaxation = 0;           // Ppr (Table 1)
        double preloadMax = 0, preloadMin = 0; // Pp-max, Pp-min (Eqs. 1, 2)
        double tensileUltimate = 0;      // Ptu-allow = At Ftu
        double tensileYield = 0;         // Pty-allow (Eq. 18)
        double ruptureLoad = 0;          // P'tu (Eq. 10)
        double yieldLoad = 0;            // P'ty (Eq. 17)
        double separationLoad = 0;       // P'sep (Eq. 11)
        double shearUltimate = 0;        // Psu-allow (Eq. 12 or 13); 0: not known
        QString governing;               // the name of the margin of safety that is least
        double governingMargin = 0;      // and that margin
    };
    std::optional<Nasa> nasa;

    QVector<AnalysisCheck> checks;
    QVector<CheckNotMade> notChecked; // in the order of the steps; each has its note too
    QStringList notes;   // what the analysis could not do and why, in plain words

    bool allPass() const;
    const AnalysisCheck *check(const QString &key) const;
};

// The bolt's load at the external load P on its real load curve (Shigley 9th ed. Section 8-7,
// Eq. 8-24 up to separation; VDI 2230 Part 1 (2015) Fig. 3): Fi + Phi P while the members
// still hold a clamp load, the whole of P once they separate at P0 = Fi / (1 - Phi). The
// curve bends at P0, where both give P0: Fb = max(Fi + Phi P, P).
double boltLoadOnCurve(double preload, double phi, double load);
// The members' clamp load left at P: Fi - (1 - Phi) P (Eq. 8-25), never below 0.
double clampLeftOnCurve(double preload, double phi, double load);
// The load factor on the bent curve: the multiple n of P whose bolt load reaches the proof
// load Fp. Both branches rise with n, so the curve reaches Fp at the lesser of the two
// branches' multiples: nL = min((Fp - Fi) / (Phi P), Fp / P) (Eq. 8-29 for the first). P > 0.
double loadFactorOnCurve(double proofLoad, double preload, double phi, double load);

// Thread shear areas per unit length of engagement, ASME B1.1-2019 Appendix B (FED-STD-H28/2B
// Appendix B formulas (6a) and (2a)), n threads per unit length:
//   external, at the internal thread's minor diameter: pi n Kn,max [1/(2n) + 0.57735 (Es,min - Kn,max)]
//   internal, at the external thread's major diameter: pi n Ds,min [1/(2n) + 0.57735 (Ds,min - En,max)]
double externalShearAreaPerLength(double n, double knMax, double esMin);
double internalShearAreaPerLength(double n, double dsMin, double enMax);
// The length of engagement that develops the screw's strength, the shear strength half the
// tensile: FED-STD-H28/2B Appendix B formula (16), LE = 2 As / ASs' x R1/R2, where R1 = ASs'/ASn'
// (the areas per unit length) and R2 = UTSn / UTSs; formula (15), LE = 2 As / ASs', where
// R1/R2 is 1 or below and the screw's thread governs.
struct EngagementNeeded {
    double areaRatio = 0;     // R1
    double strengthRatio = 0; // R2
    double length = 0;        // LE
};
EngagementNeeded engagementNeeded(double stressArea, double externalPerLength, double internalPerLength, double tensileExternal,
                                  double tensileInternal);

// The thread length Shigley 9th ed. Table 8-7 gives a bolt of length L: 2d + 1/4 in. up to
// 6 in., 2d + 1/2 in. above; in mm 2d + 6 up to 125, 2d + 12 up to 200, 2d + 25 above; at most L.
double standardThreadLength(UnitSystem units, double d, double length);
// The bolt's thread length: as given (at most L), or the standard one.
double boltThreadLength(const AnalysisInputs &in);

// What is wrong with the inputs, naming the input and its value.
struct AnalysisError {
    QString key;   // "members.layers[1].thickness"
    QString value; // as given
    QString what;  // "must be above 0"
    QString message() const; // "members.layers[1].thickness: -0.5: must be above 0"
};

struct AnalysisOutcome {
    std::optional<AnalysisResults> results;
    std::optional<AnalysisError> error;
};

// The whole analysis: a pure function of its inputs. It runs the steps AnalysisResults numbers,
// 0 to 10 in that order (the preload, step 4, after the stiffnesses, steps 1 to 3, since
// embedding and temperature act through both springs), then the checks in the same order.
AnalysisOutcome analyseJoint(const AnalysisInputs &inputs);

} // namespace torvex
