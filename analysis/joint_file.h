#pragma once

#include "analysis/joint_analysis.h"
#include "analysis/nut_heights.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

namespace torvex {

// A joint as the joint file (*.torvexjoint) and the Joint Analysis window hold it: what the
// user chose, in the file's units, names not yet looked up. A key the file leaves out takes
// the default written here. "units" names them: "inch" (the default) in., lbf, lbf/in, in-lb,
// Mpsi, ksi, micro-in./in./deg F and deg F, as every comment below gives them; "metric" mm, N,
// N/mm, N·m, GPa for moduli, MPa for strengths, um/m/K and deg C (a change of temperature, so
// K) in their places. An inch joint takes a Unified thread, a metric one an ISO metric thread.
//
// {"torvex": "joint", "version": 1, "units"?: "inch"|"metric", "thread": "1/2-13 UNC",
//  "bolt": {"material", "kind": "bolt"|"cap screw", "head": "hex"|"socket", "length",
//           "threadLength"?, "modulus"?, "stiffness"?, "expansion"?, "nut"?: "hex"|"heavy hex"|"iso 4032",
//           "nutHeight"?},
//  "method": "shigley"|"vdi2230",
//  "members": {"model": "frustum"|"wileman"|"vdi", "coneAngle", "bearingDia"?, "holeDia"?,
//              "outerDia"?, "supportDia"?, "layers": [{"thickness", "modulus" | "material", "expansion"?}...],
//              "tapped": {"thickness", "modulus" | "material"}?, "stiffness"?},
//  "preload": {"value" | "proofShare", "tighteningFactor"? | "method"?, "threadFriction"?}
//             | {"torque", "nutFactor", "tolerance", "method", "variation"?, "threadFriction"?},
//  "service": {"axialMax" | "axialTotal", "axialMin" | "axialMinTotal", "loadIntroduction",
//              "transverse" | "transverseTotal", "bolts"?, "interfaceFriction", "interfaces",
//              "temperatureChange"},
//  "embedding": {"percent"} | {"roughness": "rz10"|"rz40"|"rz160", "load": "axial"|"transverse"},
//  "fatigue": {"endurance"?}, "engagement": {"length"?, "internalTensile"?, "class": 2|3},
//  "criteria"?: "vdi2230"|"shigley"|"nasa5020b", "factors"?: {"<factor of the criteria>": number, ...}}
// with "bolt" also {"shearStrength"?} and "service" {"shearPlane"?: "threads"|"shank"}, for
// NASA-STD-5020B's shear check.

inline constexpr int kJointFileVersion = 1;
QString jointFileSuffix(); // "torvexjoint"

struct LayerSpec {
    double thickness = 0;            // in.
    QString material;                // a clamped.CSV name, or empty
    std::optional<double> modulus;   // Mpsi, when no material is named
    std::optional<double> expansion; // micro-in./in./deg F; none: the material's, or for a layer
                                     // given by its modulus the bolt's (and a note says so).
                                     // Clamped layers only: the tapped part's takes no part.
};

struct JointSpec {
    UnitSystem units = UnitSystem::Inch; // of every number below
    QString thread;                  // designation, looked up in the series of the units' system
    struct Bolt {
        QString material;            // a matl2.CSV name
        BoltKind kind = BoltKind::Bolt;
        HeadType head = HeadType::Hex;
        double length = 0;           // in., under the head
        std::optional<double> threadLength; // in.; none: the standard length
        std::optional<double> modulus;      // Mpsi; none: 30 (steel)
        std::optional<double> stiffness;    // lbf/in, given instead of worked out
        std::optional<double> expansion;    // micro-in./in./deg F; none: 6.5 (carbon and alloy steel)
        NutKind nut = NutKind::Hex;         // a through bolt's nut, ASME B18.2.2 or ISO 4032
        std::optional<double> nutHeight;    // in.; none: the standard's height of that nut
        std::optional<double> shearStrength; // ksi, Fsu; none: not known (NASA's shear check is not made)
    } bolt;
    StiffnessMethod method = StiffnessMethod::Shigley;
    struct Members {
        MemberModel model = MemberModel::Frustum;
        double coneAngle = 30;                 // deg
        std::optional<double> bearingDia;      // in.; none: 1.5 d (a metric head: its ISO standard's dw min)
        std::optional<double> holeDia;         // in.; none: d, as Shigley's frustum takes it
        std::optional<double> outerDia;        // in.; none: no width known (the VDI cone needs it)
        std::optional<double> supportDia;      // in.; the tapped part's shoulder under the parts (VDI cone)
        QVector<LayerSpec> layers;
        std::optional<LayerSpec> tapped;       // cap screw only
        std::optional<double> stiffness;       // lbf/in, given instead of worked out
    } members;
    struct Preload {
        PreloadSource source = PreloadSource::ProofShare;
        double value = 0;            // lbf
        double proofShare = 0.75;
        double torque = 0;           // in-lb
        double nutFactor = 0.2;
        double tolerance = 0;        // +/- in-lb
        QString method;              // a key of tighteningMethodKeys(); empty: a torque wrench,
                                     // dry or lubricated as the nut factor says (defaultMethod).
                                     // For value and proofShare, the method whose scatter +-u
                                     // the preload takes (alpha_A = (1 + u) / (1 - u)); empty:
                                     // tighteningFactor's
        double tighteningFactor = 1; // alpha_A, for value and proofShare without a method
        // Gamma of a torque, from a torque-tension test (NASA-STD-5020B Appendix A.2), in place
        // of its method's scatter; none: the method's.
        std::optional<double> variation;
        // The least and greatest nut factor of a torque, for criteria nasa5020b's preloads;
        // none: nutFactor alone.
        std::optional<double> nutFactorMin, nutFactorMax;
        // muG, for the torsion at assembly; none: for a torque, the thread friction that gives
        // its nut factor by the long-form relation (the head's friction headFriction, or else
        // the thread's own), otherwise kDefaultThreadFriction.
        std::optional<double> threadFriction;
        std::optional<double> headFriction; // muK under the head or nut
    } preload;
    struct Service {
        double axialMax = 0, axialMin = 0; // lbf, per bolt
        double loadIntroduction = 1;
        double transverse = 0;       // lbf, per bolt
        bool transverseAlternates = false; // "transverseLoad": "alternating"; else "static"
        // A load may be given as the joint's total on `bolts` bolts sharing it equally
        // (Shigley, 9th ed., Example 8-4: 36 kip on six bolts, 6 kip per bolt); the per-bolt
        // value above is then the total's share, as shareTotals() works it out.
        int bolts = 1;
        std::optional<double> axialTotal, axialMinTotal, transverseTotal; // lbf, on all the bolts
        void shareTotals();
        bool givesTotals() const { return axialTotal || axialMinTotal || transverseTotal; }
        double interfaceFriction = 0.2;
        int interfaces = 1;
        double temperatureChange = 0; // deg F
        std::optional<ShearPlane> shearPlane; // none: not given
    } service;
    struct Embedding {
        EmbeddingMode mode = EmbeddingMode::Percent;
        double percent = 5;
        Roughness roughness = Roughness::Below10;
        LoadDirection load = LoadDirection::Axial;
    } embedding;
    struct Fatigue {
        std::optional<double> endurance; // ksi; none: the material's
    } fatigue;
    struct Engagement {
        std::optional<double> length;          // in.; none: the nut's height, or the screw's
                                               // thread in the tapped part
        std::optional<double> internalTensile; // ksi; none: the nut's or tapped material's
        int threadClass = 2;
    } engagement;
    std::optional<Criteria> criteria; // none: the method's (defaultCriteria)
    QMap<QString, double> factors;    // the factors given, by their key in designFactors()
};

// The thread friction of a given or proof-share preload, which has no nut factor to follow.
inline constexpr double kDefaultThreadFriction = 0.15;

// The keys of "preload"."method", in the order of tighteningMethods().
const QStringList &tighteningMethodKeys();

struct JointFileRead {
    std::optional<JointSpec> spec;
    std::optional<AnalysisError> error; // key and value at fault, or the file's fault
};

// The bounds of every number of a joint, in the file's units (the same numbers in a metric
// joint's, but its strengths 1e-6 to 1e4 MPa), for the file and the Joint
// Analysis window alike: far beyond any real joint and far inside what double arithmetic
// holds (no product or quotient of the analysis can overflow to infinity or sink into the
// denormals), so every result is a finite number:
//   lengths and diameters                     1e-6 to 1e4 in.
//   moduli                                    1e-6 to 1000 Mpsi (1 psi to 1e9 psi)
//   given stiffnesses                         1e-3 to 1e12 lbf/in
//   the given preload                         1e-6 to 1e18 lbf
//   service loads                             0, or 1e-6 to 1e18 lbf
//   the tightening torque                     1e-6 to 1e18 in-lb; its tolerance 0, or 1e-6 to 1e18
//   strengths (endurance, internal thread,
//   the bolt's shear strength)                1e-6 to 1000 ksi
//   design factors                            each in its own range (designFactors())
//   share of proof, nut factor, load
//   introduction                              1e-6 to 1
//   interface friction                        1e-6 to 2; thread friction 0, or 1e-6 to 1
//   tightening factor                         1 to 10
//   cone angle                                1 to 89 deg
//   the bolt's expansion                      0, or 1e-6 to 100 micro-in./in./deg F
//   temperature change                        0, or 1e-6 to 1000 deg F either way
//   embedding                                 0, or 1e-6 to 99 % of the preload
// The first number outside its bounds, by its key and value.
std::optional<AnalysisError> jointSpecFault(const JointSpec &spec);

// Strict: not JSON, not a joint, a newer version, an unknown key, a key given twice, a number
// JSON does not allow, a wrong type or an impossible value (outside the bounds above) is
// refused with one error naming the key and value.
JointFileRead parseJointFile(const QByteArray &json);
JointFileRead readJointFile(const QString &path);
// The longest joint file read; far above any joint a person writes.
inline constexpr qint64 kMaxJointFileBytes = 1 << 20;
// The file's JSON, every key written, indented.
QByteArray jointFileJson(const JointSpec &spec);

// The joint file's word for a choice ("cap screw", "socket", "vdi2230", "wileman", "rz40"),
// as it reads and writes it.
QString jointFileWord(BoltKind kind);
QString jointFileWord(HeadType head);
QString jointFileWord(StiffnessMethod method);
QString jointFileWord(MemberModel model);
QString jointFileWord(Roughness roughness);
QString jointFileWord(NutKind nut);
QString jointFileWord(Criteria criteria);
QString jointFileWord(ShearPlane plane);
QString jointFileWord(UnitSystem units);
// Writes through a temporary file and a rename; on failure the old file stays and the
// error says why.
std::optional<QString> writeJointFile(const QString &path, const JointSpec &spec);

} // namespace torvex
