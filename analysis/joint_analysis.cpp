#include "analysis/joint_analysis.h"

#include "analysis/iso_head_sizes.h"
#include "analysis/joint_file.h"
#include "analysis/nut_heights.h"
#include "base/number_format.h"
#include "base/table_reader.h"
#include "joint/joint_details.h"

#include <algorithm>
#include <cmath>

namespace torvex {

namespace {

// The share of the tightening torsion left in the bolt in service, VDI 2230 Part 1 R8's kτ.
constexpr double kTorsionLeftInService = 0.5;

constexpr double kPi = 3.14159265358979323846;
constexpr double kMmPerInch = 25.4;
constexpr double kMpaPerPsi = 0.00689475729;

// Wileman, Choudury and Green's fit km / (E d) = A exp(B d / l): Shigley 9th ed. Table 8-8.
struct WilemanConstants {
    double a, b;
};
WilemanConstants wilemanConstants(WilemanFamily f)
{
    switch (f) {
    case WilemanFamily::Steel: return {0.78715, 0.62873};
    case WilemanFamily::Aluminium: return {0.79670, 0.63816};
    case WilemanFamily::Copper: return {0.79568, 0.63553};
    case WilemanFamily::GreyCastIron: return {0.77871, 0.61616};
    case WilemanFamily::General: break;
    }
    return {0.78952, 0.62914};
}

// VDI 2230 Part 1 (2015) Table 5: guide values of the amount of embedding, in micrometres,
// in the thread, per head or nut bearing face and per inner interface.
struct EmbeddingAmounts {
    double thread, bearing, interface;
};
EmbeddingAmounts embeddingAmounts(Roughness r, LoadDirection load)
{
    const bool axial = load == LoadDirection::Axial;
    switch (r) {
    case Roughness::Below10: return axial ? EmbeddingAmounts{3, 2.5, 1.5} : EmbeddingAmounts{3, 3, 2};
    case Roughness::Below40: return axial ? EmbeddingAmounts{3, 3, 2} : EmbeddingAmounts{3, 4.5, 2.5};
    case Roughness::Below160: break;
    }
    return axial ? EmbeddingAmounts{3, 4, 3} : EmbeddingAmounts{3, 6.5, 3.5};
}

QString number(double v) { return formatNumber(v); }

AnalysisError fault(const QString &key, double value, const QString &what) { return {key, formatMessageNumber(value), what}; }

// One piece of the pressure cone (or frustum) in one material: from diameter D1 to D2 over
// the length of the piece, a hollow cone of half-angle phi around a hole dh. Its compliance
// is the integral of dx / (E A(x)):
//   delta = ln[(D2 - dh)(D1 + dh) / ((D2 + dh)(D1 - dh))] / (E pi dh tan phi),
// which is Shigley 9th ed. Eq. 8-19 written as a compliance, and with D2 = D1 + 2 t tan phi
// the cone term of VDI 2230 Part 1 (2015) Eqs. 40 and 41.
double conePieceCompliance(double d1, double d2, double dh, double tanPhi, double modulus)
{
    return std::log((d2 - dh) * (d1 + dh) / ((d2 + dh) * (d1 - dh))) / (modulus * kPi * dh * tanPhi);
}
// A sleeve of outer diameter DA over a length: VDI 2230 Part 1 (2015) Eq. 41's sleeve term,
// 4 l / (E pi (DA^2 - dh^2)).
double sleeveCompliance(double length, double outerDia, double dh, double modulus)
{
    return 4 * length / (modulus * kPi * (outerDia * outerDia - dh * dh));
}

struct Piece {
    double thickness;
    double modulus;
};

struct Cone {
    double start; // position along the grip from the head where the cone has diameter dw
    int direction; // +1 grows downwards, -1 grows upwards
    double from, to; // the stretch of the grip it covers
};

struct Frustum {
    double compliance = 0;
    double modulus = 0;
};

// The members' stiffness from their frusta in series, and each frustum's own.
void takeFrusta(AnalysisResults &r, const QVector<Frustum> &frusta)
{
    double compliance = 0;
    for (const Frustum &f : frusta) {
        compliance += f.compliance;
        r.layerStiffness.push_back(1 / f.compliance);
    }
    r.memberStiffness = 1 / compliance;
}

// The compliance of the clamped pieces under the cones, one frustum per stretch of one
// modulus within one cone (adjacent pieces of one modulus make one frustum, as Shigley's
// Example 8-5 counts them; the sum is the same either way). With an outer diameter the cone
// stops growing there and goes on as a sleeve (VDI 2230 Part 1 (2015) Eq. 41).
QVector<Frustum> coneFrusta(const QVector<Piece> &pieces, const QVector<Cone> &cones, double dw, double dh,
                            double tanPhi, std::optional<double> outerDia)
{
    QVector<Frustum> out;
    for (const Cone &cone : cones) {
        double top = 0;
        int lastFrustum = -1;
        for (const Piece &piece : pieces) {
            const double a = std::max(top, cone.from), b = std::min(top + piece.thickness, cone.to);
            top += piece.thickness;
            if (!(b > a))
                continue;
            // Distances of the stretch's ends from the cone's start, and where the cone reaches
            // the outer diameter: a sleeve from there on (at once when DA is at or under dw).
            const double x1 = std::min(std::abs(a - cone.start), std::abs(b - cone.start));
            const double x2 = std::max(std::abs(a - cone.start), std::abs(b - cone.start));
            const double xCap = outerDia ? std::max(0.0, (*outerDia - dw) / (2 * tanPhi)) : x2;
            const double coneEnd = std::clamp(xCap, x1, x2);
            double compliance = 0;
            if (coneEnd > x1)
                compliance += conePieceCompliance(dw + 2 * x1 * tanPhi, dw + 2 * coneEnd * tanPhi, dh, tanPhi, piece.modulus);
            if (x2 > coneEnd)
                compliance += sleeveCompliance(x2 - coneEnd, *outerDia, dh, piece.modulus);
            if (lastFrustum >= 0 && out[lastFrustum].modulus == piece.modulus) {
                out[lastFrustum].compliance += compliance;
            } else {
                out.push_back({compliance, piece.modulus});
                lastFrustum = out.size() - 1;
            }
        }
    }
    return out;
}

// VDI 2230 Part 1 (2015) Eq. 43 (through bolt, w = 1, tan phi_D) and Eq. 42 (tapped, w = 2,
// tan phi_E): the tangent of the cone angle from beta_L = lK / dw and y = D'A / dw. It grows
// without bound with y, so no width stands for parts of unknown width: the cone needs D'A.
double vdiConeTan(bool tapped, double clampLength, double dw, double outerDia)
{
    const double betaL = clampLength / dw, y = outerDia / dw;
    return tapped ? 0.348 + 0.013 * std::log(betaL) + 0.193 * std::log(y)
                  : 0.362 + 0.032 * std::log(betaL / 2) + 0.153 * std::log(y);
}

// The intersection of the load line from (sigma_i, 0) through (sigma_m, sigma_a) with a
// failure line, as the multiple t of the alternating stress (Shigley 9th ed. Section 8-11:
// the fatigue factor nf along a load line that starts at the preload stress).
double positiveRoot(double a, double b, double c)
{
    if (std::abs(a) < 1e-300)
        return -c / b;
    const double disc = b * b - 4 * a * c;
    if (disc < 0)
        return 0;
    return (-b + std::sqrt(disc)) / (2 * a);
}

} // namespace

double boltLoadOnCurve(double preload, double phi, double load) { return std::max(preload + phi * load, load); }

double clampLeftOnCurve(double preload, double phi, double load) { return std::max(0.0, preload - (1 - phi) * load); }

double loadFactorOnCurve(double proofLoad, double preload, double phi, double load)
{
    return std::min((proofLoad - preload) / (phi * load), proofLoad / load);
}

double externalShearAreaPerLength(double n, double knMax, double esMin)
{
    return kPi * n * knMax * (1 / (2 * n) + 0.57735 * (esMin - knMax));
}

double internalShearAreaPerLength(double n, double dsMin, double enMax)
{
    return kPi * n * dsMin * (1 / (2 * n) + 0.57735 * (dsMin - enMax));
}

EngagementNeeded engagementNeeded(double stressArea, double externalPerLength, double internalPerLength, double tensileExternal,
                                  double tensileInternal)
{
    EngagementNeeded e;
    e.areaRatio = externalPerLength / internalPerLength;
    e.strengthRatio = tensileInternal / tensileExternal;
    e.length = 2 * stressArea / externalPerLength * std::max(1.0, e.areaRatio / e.strengthRatio);
    return e;
}

double standardThreadLength(UnitSystem units, double d, double length)
{
    if (units == UnitSystem::Inch)
        return std::min(length, 2 * d + (length <= 6 ? 0.25 : 0.5));
    return std::min(length, 2 * d + (length <= 125 ? 6 : length <= 200 ? 12 : 25));
}

double boltThreadLength(const AnalysisInputs &in)
{
    return in.threadLength ? std::min(*in.threadLength, in.length) : standardThreadLength(in.units, in.d, in.length);
}

// VDI 2230 Part 1 (2015) R12: the slip factor SG an alternating transverse load requires.
constexpr double kAlternatingSlipFactor = 1.8;

const QVector<DesignFactor> &designFactors()
{
    using C = Criteria;
    const std::optional<double> none;
    // The factors of each set. Shigley's are the factors of its Section 8-9 at 1 (a joint that
    // does not open, a bolt below its proof load), with the load factor its Example 8-4 designs
    // for; the VDI checks it has none of stand at 1. VDI 2230 Part 1 (2015) gives its own
    // safety margins with each step R7 to R12. NASA-STD-5020B leaves the factors of safety to
    // the program or project (4.2.1, Figure 1), so they have no default and must be given.
    static const QVector<DesignFactor> factors{
        {C::Shigley, "proof", "np", "Proof factor required", 1.0, 1, 10, false, "Shigley 9th ed. Eq. 8-28: np >= 1"},
        {C::Shigley, "load", "nL", "Load factor required", 2.0, 1, 10, false,
         "Shigley 9th ed. Example 8-4: bolts for a load factor of 2"},
        {C::Shigley, "separation", "n0", "Separation factor required", 1.0, 1, 10, false, "Shigley 9th ed. Eq. 8-30: n0 >= 1"},
        {C::Shigley, "fatigue", "nf", "Fatigue factor required", 1.0, 1, 10, false, "Shigley 9th ed. Section 8-11: nf >= 1"},
        {C::Shigley, "slip", "SG", "Slip factor required", 1.0, 1, 10, false, "Shigley gives none: 1"},
        {C::Shigley, "yieldAssembly", "S", "Yield factor at assembly required", 1.0, 1, 10, false,
         "Shigley gives none: 1"},
        {C::Shigley, "workingStress", "SF", "Yield factor in service required", 1.0, 1, 10, false,
         "Shigley gives none: 1"},
        {C::Shigley, "bearing", "Sp", "Bearing pressure factor required", 1.0, 1, 10, false,
         "Shigley gives none: 1"},
        {C::Vdi2230, "utilisation", "nu", "Utilisation of the yield strength at assembly", 0.9, 0, 1, true,
         "VDI 2230 Part 1 (2015) R7: FMzul at nu = 0.9"},
        {C::Vdi2230, "workingStress", "SF", "Yield factor in service required", 1.0, 1, 10, false,
         "VDI 2230 Part 1 (2015) R8: SF >= 1.0"},
        {C::Vdi2230, "fatigue", "SD", "Fatigue factor required", 1.2, 1, 10, false, "VDI 2230 Part 1 (2015) R9: SD >= 1.2"},
        {C::Vdi2230, "bearing", "Sp", "Bearing pressure factor required", 1.0, 1, 10, false,
         "VDI 2230 Part 1 (2015) R10: Sp >= 1.0"},
        {C::Vdi2230, "slip", "SG", "Slip factor required", 1.2, 1, 10, false,
         "VDI 2230 Part 1 (2015) R12: SG >= 1.2 static, 1.8 under an alternating transverse load (service.transverseLoad alternating)"},
        {C::Vdi2230, "separation", "n0", "Separation factor required", 1.0, 1, 10, false,
         "VDI 2230 gives none; its FMmin (R7/1) holds the clamp load: 1"},
        {C::Vdi2230, "proof", "np", "Proof factor required", 1.0, 1, 10, false, "Shigley 9th ed. Eq. 8-28: np >= 1"},
        {C::Vdi2230, "load", "nL", "Load factor required", 1.0, 1, 10, false, "Shigley 9th ed. Eq. 8-29: nL >= 1, VDI 2230 gives none"},
        {C::Vdi2230, "yieldAssembly", "S", "Yield factor at assembly required", 1.0, 1, 10, false,
         "VDI 2230 R7 holds the assembly preload to FMzul instead: 1"},
        {C::Nasa5020b, "ultimate", "FSu", "Ultimate factor of safety", none, 1, 10, false,
         "NASA-STD-5020B 4.2.1: the program's or project's, e.g. NASA-STD-5001", "4.2.1"},
        {C::Nasa5020b, "yield", "FSy", "Yield factor of safety", none, 1, 10, false,
         "NASA-STD-5020B 4.2.1: the program's or project's, e.g. NASA-STD-5001", "4.2.1"},
        {C::Nasa5020b, "fitting", "FF", "Fitting factor", 1.15, 1.15, 10, false, "NASA-STD-5020B 4.2.2: at least 1.15"},
        {C::Nasa5020b, "separation", "FSsep", "Separation factor of safety", none, 1, 10, false,
         "NASA-STD-5020B 4.2.3, Figure 1: the program's FSu, the greater of 1.2 and its FSy, or of 1.0 and its test factor", "4.2.3"},
        {C::Nasa5020b, "slip", "FS", "Slip factor of safety", none, 1, 10, false,
         "NASA-STD-5020B Eq. 86: the factor of safety of the failure mode slip affects", "Eq. 86"},
        {C::Nasa5020b, "preloadUncertainty", "Gamma", "Preload uncertainty", none, 0, 1, false,
         "NASA-STD-5020B Table 3: torque control 0.25 lubricated, 0.35 not; turn of nut 0.25; bolt stretch 0.10"},
    };
    return factors;
}

const DesignFactor *designFactor(Criteria criteria, const QString &key)
{
    for (const DesignFactor &f : designFactors())
        if (f.criteria == criteria && key == QLatin1String(f.key))
            return &f;
    return nullptr;
}

QString notAFactorText(Criteria criteria)
{
    QStringList keys;
    for (const DesignFactor &d : designFactors())
        if (d.criteria == criteria)
            keys << QLatin1String(d.key);
    return QStringLiteral("is no factor of criteria \"%1\"; its factors are %2")
        .arg(jointFileWord(criteria), keys.join(QStringLiteral(", ")));
}

std::optional<double> factorDefault(Criteria criteria, const QString &key, bool transverseAlternates)
{
    const DesignFactor *f = designFactor(criteria, key);
    if (!f)
        return std::nullopt;
    // VDI 2230 Part 1 (2015) R12 asks SG >= 1.8 of a joint whose transverse load alternates.
    if (criteria == Criteria::Vdi2230 && key == QLatin1String("slip") && transverseAlternates)
        return kAlternatingSlipFactor;
    return f->byDefault;
}

Criteria defaultCriteria(StiffnessMethod method)
{
    return method == StiffnessMethod::Vdi2230 ? Criteria::Vdi2230 : Criteria::Shigley;
}

Criteria criteriaOf(std::optional<Criteria> named, StiffnessMethod method) { return named ? *named : defaultCriteria(method); }

Criteria criteriaOf(const AnalysisInputs &in) { return criteriaOf(in.criteria, in.method); }

std::optional<double> factorOf(const AnalysisInputs &in, const QString &key)
{
    const DesignFactor *f = designFactor(criteriaOf(in), key);
    if (!f)
        return std::nullopt;
    if (in.factors.contains(key))
        return in.factors.value(key);
    return factorDefault(f->criteria, key, in.transverseAlternates);
}

QString AnalysisError::message() const
{
    // A key of our own reads as it is; one from a file that is none of ours (an unknown key,
    // or one given twice) is quoted and cut as a value is, so it cannot break the line.
    const bool plainKey = key.size() <= kQuotedValueChars && std::all_of(key.cbegin(), key.cend(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               QStringView(u"_.[]").contains(c);
    });
    const QString shownKey = plainKey ? key : quotedValue(key);
    return value.isEmpty() ? QStringLiteral("%1: %2").arg(shownKey, what)
                           : QStringLiteral("%1: %2: %3").arg(shownKey, quotedValue(value), what);
}

std::optional<AnalysisError> factorsFault(Criteria criteria, const QMap<QString, double> &factors)
{
    for (auto it = factors.cbegin(); it != factors.cend(); ++it) {
        const QString key = QStringLiteral("factors.") + it.key();
        const double v = it.value();
        const DesignFactor *f = designFactor(criteria, it.key());
        if (!f)
            return fault(key, v, notAFactorText(criteria));
        if (!std::isfinite(v) || !(f->lowOpen ? v > f->low : v >= f->low) || !(v <= f->high))
            return fault(key, v, f->lowOpen ? QStringLiteral("must lie above %1 and at most %2").arg(number(f->low), number(f->high))
                                            : QStringLiteral("must lie from %1 to %2").arg(number(f->low), number(f->high)));
    }
    return std::nullopt;
}

bool AnalysisResults::allPass() const
{
    return std::all_of(checks.cbegin(), checks.cend(), [](const AnalysisCheck &c) { return c.pass; });
}

const AnalysisCheck *AnalysisResults::check(const QString &key) const
{
    for (const AnalysisCheck &c : checks)
        if (c.key == key)
            return &c;
    return nullptr;
}

namespace {

// The bolt and member models must describe one joint. A through bolt's grip is the clamped
// thickness under every model, so any pair holds. A cap screw's is not: Shigley's bolt
// stiffness, frustum and Wileman's fit take the effective grip h + t2/2 (Table 8-7) with the
// tapped part's share among the members, VDI's bolt model the clamp length with the tapped
// thread's own compliance deltaM and its cone the clamp length alone. A mix of the two counts
// the tapped part twice or not at all, so it is refused; a given stiffness takes one side out.
// VDI's cone also needs the parts' width (vdiConeTan).
std::optional<AnalysisError> checkMemberModel(const AnalysisInputs &in)
{
    const bool worked = !in.boltStiffnessGiven && !in.memberStiffnessGiven;
    const bool vdiBolt = in.method == StiffnessMethod::Vdi2230, vdiCone = in.model == MemberModel::Vdi;
    if (in.kind == BoltKind::CapScrew && worked && vdiBolt != vdiCone)
        return AnalysisError{QStringLiteral("members.model"), jointFileWord(in.model),
                             QStringLiteral("is not defined for a cap screw under method \"%1\": Shigley's models take the "
                                            "effective grip h + t2/2 with the tapped part among the members, VDI's the clamp "
                                            "length with the tapped thread's compliance in the bolt; take %2")
                                 .arg(jointFileWord(in.method),
                                      vdiBolt ? QStringLiteral("members.model \"vdi\" or method \"shigley\"")
                                              : QStringLiteral("method \"vdi2230\" or members.model \"frustum\" or \"wileman\""))};
    if (in.supportDia) {
        const QString key = QStringLiteral("members.supportDia");
        if (in.kind != BoltKind::CapScrew)
            return fault(key, *in.supportDia, QStringLiteral("is a cap screw's tapped part's shoulder; a through bolt has none"));
        if (!vdiCone)
            return fault(key, *in.supportDia, QStringLiteral("is taken by members.model \"vdi\" only"));
        if (!(*in.supportDia > in.holeDia) || !std::isfinite(*in.supportDia))
            return fault(key, *in.supportDia, QStringLiteral("must exceed the hole diameter %1").arg(number(in.holeDia)));
    }
    if (vdiCone && !in.memberStiffnessGiven && !in.outerDia)
        return AnalysisError{QStringLiteral("members.outerDia"), QString(),
                             QStringLiteral("is needed by the VDI cone: its angle grows without bound with the parts' width "
                                            "(VDI 2230 Part 1 (2015) Eqs. 42, 43), so parts of unknown width have none; give "
                                            "the parts' outer diameter, or take Shigley's frustum or Wileman's fit")};
    return std::nullopt;
}

std::optional<AnalysisError> checkCriteria(const AnalysisInputs &in);

// A torque's range of nut factors: both ends or neither, around its K, and taken by the
// NASA-STD-5020B preloads only (the other criteria take the tightening method's scatter).
std::optional<AnalysisError> checkNutFactorRange(const AnalysisInputs &in)
{
    if (!in.nutFactorMin && !in.nutFactorMax)
        return std::nullopt;
    const QString minKey = QStringLiteral("preload.nutFactorMin"), maxKey = QStringLiteral("preload.nutFactorMax");
    if (!in.nutFactorMin || !in.nutFactorMax)
        return AnalysisError{in.nutFactorMin ? maxKey : minKey, QString(),
                             QStringLiteral("is needed beside %1: a range of K has both ends").arg(in.nutFactorMin ? minKey : maxKey)};
    if (criteriaOf(in) != Criteria::Nasa5020b)
        return fault(minKey, *in.nutFactorMin,
                     QStringLiteral("is taken by criteria \"nasa5020b\" only (NASA-STD-5020B Eqs. 25, 26a); the others take "
                                    "the tightening method's scatter"));
    if (!(*in.nutFactorMin > 0) || !(*in.nutFactorMin <= in.nutFactor))
        return fault(minKey, *in.nutFactorMin, QStringLiteral("must lie above 0 and at most K %1").arg(number(in.nutFactor)));
    if (!(*in.nutFactorMax >= in.nutFactor) || !std::isfinite(*in.nutFactorMax))
        return fault(maxKey, *in.nutFactorMax, QStringLiteral("must be K %1 or above").arg(number(in.nutFactor)));
    return std::nullopt;
}

std::optional<AnalysisError> checkInputs(const AnalysisInputs &in)
{
    const auto positive = [](const QString &key, double v) -> std::optional<AnalysisError> {
        if (!(v > 0) || !std::isfinite(v))
            return fault(key, v, QStringLiteral("must be above 0"));
        return std::nullopt;
    };
    const auto atLeastZero = [](const QString &key, double v) -> std::optional<AnalysisError> {
        if (!(v >= 0) || !std::isfinite(v))
            return fault(key, v, QStringLiteral("must be 0 or above"));
        return std::nullopt;
    };
    for (const auto &[key, v] : {std::pair{QStringLiteral("thread.majorDia"), in.d}, {QStringLiteral("thread.pitch"), in.pitch},
                                 {QStringLiteral("thread.pitchDia"), in.pitchDia}, {QStringLiteral("thread.minorDia"), in.minorDiaExt},
                                 {QStringLiteral("thread.stressArea"), in.stressArea}})
        if (auto e = positive(key, v))
            return e;
    if (in.threadClass != 2 && in.threadClass != 3)
        return fault(QStringLiteral("engagement.class"), in.threadClass, QStringLiteral("must be 2 or 3"));
    if (auto e = positive(QStringLiteral("bolt.yieldStrength"), in.yieldStrength))
        return e;
    if (auto e = atLeastZero(QStringLiteral("bolt.proofStrength"), in.proofStrength))
        return e;
    if (auto e = positive(QStringLiteral("bolt.tensileStrength"), in.tensileStrength))
        return e;
    if (auto e = positive(QStringLiteral("bolt.modulus"), in.boltModulus))
        return e;
    if (in.boltStiffnessGiven) {
        if (auto e = positive(QStringLiteral("bolt.stiffness"), *in.boltStiffnessGiven))
            return e;
    }
    if (in.memberStiffnessGiven) {
        if (auto e = positive(QStringLiteral("members.stiffness"), *in.memberStiffnessGiven))
            return e;
    }
    const bool needMembers = !in.memberStiffnessGiven;
    if (needMembers && in.layers.isEmpty())
        return AnalysisError{QStringLiteral("members.layers"), QString(), QStringLiteral("needs at least one layer")};
    // The bolt's stiffness is worked out over the grip the layers make: with none it has no length.
    if (!in.boltStiffnessGiven && in.layers.isEmpty())
        return AnalysisError{QStringLiteral("members.layers"), QString(),
                             QStringLiteral("are needed for the bolt's stiffness over the grip: give the clamped layers "
                                            "or bolt.stiffness")};
    for (int i = 0; i < in.layers.size(); ++i) {
        const QString k = QStringLiteral("members.layers[%1].").arg(i + 1);
        if (auto e = positive(k + QStringLiteral("thickness"), in.layers[i].thickness))
            return e;
        if (auto e = positive(k + QStringLiteral("modulus"), in.layers[i].modulus))
            return e;
    }
    if (in.kind == BoltKind::CapScrew && !in.memberStiffnessGiven) {
        if (!in.tapped)
            return AnalysisError{QStringLiteral("members.tapped"), QString(), QStringLiteral("a cap screw needs its tapped part")};
        if (auto e = positive(QStringLiteral("members.tapped.thickness"), in.tapped->thickness))
            return e;
        if (auto e = positive(QStringLiteral("members.tapped.modulus"), in.tapped->modulus))
            return e;
    }
    if (in.kind == BoltKind::Bolt && in.tapped)
        return AnalysisError{QStringLiteral("members.tapped"), QString(), QStringLiteral("only a cap screw has a tapped part")};
    if (!in.boltStiffnessGiven) {
        if (auto e = positive(QStringLiteral("bolt.length"), in.length))
            return e;
        if (in.threadLength) {
            if (auto e = positive(QStringLiteral("bolt.threadLength"), *in.threadLength))
                return e;
        }
        double h = 0;
        for (const AnalysisLayer &l : in.layers)
            h += l.thickness;
        if (in.kind == BoltKind::Bolt && in.length < h)
            return fault(QStringLiteral("bolt.length"), in.length, QStringLiteral("is shorter than the grip %1").arg(number(h)));
        if (in.kind == BoltKind::CapScrew && !(in.length > h))
            return fault(QStringLiteral("bolt.length"), in.length,
                         QStringLiteral("does not reach past the clamped layers, %1").arg(number(h)));
    }
    if (!(in.coneAngleDeg > 0 && in.coneAngleDeg < 90))
        return fault(QStringLiteral("members.coneAngle"), in.coneAngleDeg, QStringLiteral("must lie between 0 and 90 deg"));
    if (auto e = positive(QStringLiteral("members.bearingDia"), in.bearingDia))
        return e;
    if (auto e = atLeastZero(QStringLiteral("members.holeDia"), in.holeDia))
        return e;
    if (in.holeDia < in.d)
        return fault(QStringLiteral("members.holeDia"), in.holeDia,
                     QStringLiteral("is below the bolt's diameter %1").arg(number(in.d)));
    if (!(in.bearingDia > in.holeDia))
        return fault(QStringLiteral("members.bearingDia"), in.bearingDia,
                     QStringLiteral("must exceed the hole diameter %1").arg(number(in.holeDia)));
    if (in.outerDia && !(*in.outerDia > in.holeDia))
        return fault(QStringLiteral("members.outerDia"), *in.outerDia,
                     QStringLiteral("must exceed the hole diameter %1").arg(number(in.holeDia)));
    if (auto e = checkMemberModel(in))
        return e;
    switch (in.preloadSource) {
    case PreloadSource::Value:
        if (auto e = positive(QStringLiteral("preload.value"), in.preloadValue))
            return e;
        break;
    case PreloadSource::ProofShare:
        if (!(in.proofShare > 0 && in.proofShare <= 1))
            return fault(QStringLiteral("preload.proofShare"), in.proofShare, QStringLiteral("must lie above 0 and at most 1"));
        break;
    case PreloadSource::Torque:
        if (auto e = positive(QStringLiteral("preload.torque"), in.torque))
            return e;
        if (auto e = positive(QStringLiteral("preload.nutFactor"), in.nutFactor))
            return e;
        if (auto e = atLeastZero(QStringLiteral("preload.tolerance"), in.torqueTolerance))
            return e;
        if (in.torqueTolerance >= in.torque)
            return fault(QStringLiteral("preload.tolerance"), in.torqueTolerance,
                         QStringLiteral("must be below the torque %1").arg(number(in.torque)));
        if (in.tighteningMethod < 0 || in.tighteningMethod >= tighteningMethods().size())
            return fault(QStringLiteral("preload.method"), in.tighteningMethod, QStringLiteral("is no tightening method"));
        if (in.preloadVariation && !(*in.preloadVariation >= 0 && *in.preloadVariation < 1))
            return fault(QStringLiteral("preload.variation"), *in.preloadVariation, QStringLiteral("must lie from 0 to below 1"));
        if (auto e = checkNutFactorRange(in))
            return e;
        break;
    }
    if (!(in.tighteningFactor >= 1) || !std::isfinite(in.tighteningFactor))
        return fault(QStringLiteral("preload.tighteningFactor"), in.tighteningFactor, QStringLiteral("must be 1 or above"));
    if (auto e = atLeastZero(QStringLiteral("preload.threadFriction"), in.threadFriction))
        return e;
    if (auto e = atLeastZero(QStringLiteral("service.axialMax"), in.axialMax))
        return e;
    if (auto e = atLeastZero(QStringLiteral("service.axialMin"), in.axialMin))
        return e;
    if (in.axialMin > in.axialMax)
        return fault(QStringLiteral("service.axialMin"), in.axialMin,
                     QStringLiteral("is above service.axialMax %1").arg(number(in.axialMax)));
    if (!(in.loadIntroduction > 0 && in.loadIntroduction <= 1))
        return fault(QStringLiteral("service.loadIntroduction"), in.loadIntroduction, QStringLiteral("must lie above 0 and at most 1"));
    if (auto e = atLeastZero(QStringLiteral("service.transverse"), in.transverse))
        return e;
    if (auto e = positive(QStringLiteral("service.interfaceFriction"), in.interfaceFriction))
        return e;
    if (in.interfaces < 1)
        return fault(QStringLiteral("service.interfaces"), in.interfaces, QStringLiteral("must be 1 or more"));
    if (!std::isfinite(in.temperatureChange))
        return fault(QStringLiteral("service.temperatureChange"), in.temperatureChange, QStringLiteral("must be a number"));
    if (!(in.embeddingPercent >= 0 && in.embeddingPercent < 100))
        return fault(QStringLiteral("embedding.percent"), in.embeddingPercent, QStringLiteral("must lie from 0 to below 100"));
    if (in.endurance) {
        if (auto e = positive(QStringLiteral("fatigue.endurance"), *in.endurance))
            return e;
    }
    if (auto e = positive(QStringLiteral("engagement.length"), in.engagementLength))
        return e;
    // A cap screw's thread cannot engage deeper than the tapped part, nor further than the
    // screw reaches below the clamped layers.
    if (in.kind == BoltKind::CapScrew && in.tapped && in.engagementLength > in.tapped->thickness)
        return fault(QStringLiteral("engagement.length"), in.engagementLength,
                     QStringLiteral("is longer than the tapped part, %1").arg(number(in.tapped->thickness)));
    if (in.kind == BoltKind::CapScrew && in.length > 0) {
        double h = 0;
        for (const AnalysisLayer &l : in.layers)
            h += l.thickness;
        if (in.engagementLength > in.length - h)
            return fault(QStringLiteral("engagement.length"), in.engagementLength,
                         QStringLiteral("is longer than the screw reaches below the clamped layers, %1").arg(number(in.length - h)));
    }
    if (in.nutHeight) {
        if (auto e = positive(QStringLiteral("bolt.nutHeight"), *in.nutHeight))
            return e;
    }
    if (auto e = positive(QStringLiteral("engagement.internalTensile"), in.internalTensile))
        return e;
    if (in.shearStrength) {
        if (auto e = positive(QStringLiteral("bolt.shearStrength"), *in.shearStrength))
            return e;
    }
    return checkCriteria(in);
}

// A check that cannot be made: listed as not checked with its reason, and said in a note.
void addNotChecked(AnalysisResults &r, const QString &key, const QString &name, const QString &reason, const QString &note)
{
    r.notChecked.push_back({key, name, reason});
    r.notes << note;
}

// The last guard before a result is shown or written: one that is not a finite number (an
// input far outside any joint, past what the bounds of the joint file catch) refuses the
// analysis, naming the inputs it comes from, rather than print "inf" or a digit string.
std::optional<AnalysisError> nonFiniteResult(const AnalysisResults &r)
{
    struct Entry {
        const char *result;
        double value;
        const char *inputs;
    };
    const Entry entries[] = {
        {"majorArea", r.majorArea, "thread"},
        {"grip", r.grip, "members.layers"},
        {"threadLength", r.threadLength, "bolt.threadLength"},
        {"shankLength", r.shankLength, "bolt.length"},
        {"threadInGrip", r.threadInGrip, "bolt.length"},
        {"proofLoad", r.proofLoad, "bolt.material"},
        {"preloadNominal", r.preloadNominal, "preload"},
        {"preloadAssemblyMin", r.preloadAssemblyMin, "preload"},
        {"preloadAssemblyMax", r.preloadAssemblyMax, "preload"},
        {"embeddingLoss", r.embeddingLoss, "embedding"},
        {"embeddingAmount", r.embeddingAmount, "embedding"},
        {"thermalChange", r.thermalChange, "service.temperatureChange"},
        {"preloadMin", r.preloadMin, "preload"},
        {"preloadMax", r.preloadMax, "preload"},
        {"preload", r.preload, "preload"},
        {"boltStiffness", r.boltStiffness, "bolt"},
        {"boltCompliance", r.boltCompliance, "bolt"},
        {"complianceHead", r.complianceHead, "bolt"},
        {"complianceShank", r.complianceShank, "bolt"},
        {"complianceFreeThread", r.complianceFreeThread, "bolt"},
        {"complianceEngaged", r.complianceEngaged, "bolt"},
        {"complianceNut", r.complianceNut, "bolt"},
        {"complianceTappedExtra", r.complianceTappedExtra, "members.tapped"},
        {"memberStiffness", r.memberStiffness, "members"},
        {"memberCompliance", r.memberCompliance, "members"},
        {"coneTan", r.coneTan, "members"},
        {"coneLimitDia", r.coneLimitDia, "members"},
        {"coneBearingDia", r.coneBearingDia, "members.supportDia"},
        {"jointConstant", r.jointConstant, "members"},
        {"loadFactorShare", r.loadFactorShare, "service.loadIntroduction"},
        {"boltLoadMax", r.boltLoadMax, "service.axialMax"},
        {"boltLoadMin", r.boltLoadMin, "service.axialMin"},
        {"boltLoadMaxLeast", r.boltLoadMaxLeast, "service.axialMax"},
        {"boltLoadMaxNominal", r.boltLoadMaxNominal, "service.axialMax"},
        {"boltLoadMinNominal", r.boltLoadMinNominal, "service.axialMin"},
        {"memberLoadMax", r.memberLoadMax, "service.axialMax"},
        {"boltStressMax", r.boltStressMax, "service.axialMax"},
        {"separationFactor", r.separationFactor, "service.axialMax"},
        {"clampRequired", r.clampRequired, "service.transverse"},
        {"slipFactor", r.slipFactor, "service.transverse"},
        {"preloadRequiredMin", r.preloadRequiredMin, "service"},
        {"preloadRequiredMax", r.preloadRequiredMax, "service"},
        {"preloadAllowable", r.preloadAllowable, "preload.threadFriction"},
        {"proofFactor", r.proofFactor, "preload"},
        {"loadFactor", r.loadFactor, "service.axialMax"},
        {"threadTorque", r.threadTorque, "preload.threadFriction"},
        {"torsionStress", r.torsionStress, "preload.threadFriction"},
        {"assemblyStress", r.assemblyStress, "preload"},
        {"equivalentStressAssembly", r.equivalentStressAssembly, "preload"},
        {"yieldFactorAssembly", r.yieldFactorAssembly, "preload"},
        {"equivalentStressService", r.equivalentStressService, "service.axialMax"},
        {"yieldFactorService", r.yieldFactorService, "service.axialMax"},
        {"preloadStress", r.preloadStress, "preload"},
        {"alternatingStress", r.alternatingStress, "service"},
        {"meanStress", r.meanStress, "service"},
        {"endurance", r.endurance.value_or(0), "fatigue.endurance"},
        {"enduranceVdi", r.enduranceVdi, "thread"},
        {"bearingArea", r.bearingArea, "members.bearingDia"},
        {"bearingPressureAssembly", r.bearingPressureAssembly, "members.bearingDia"},
        {"bearingPressureHead", r.bearingPressureHead, "members.bearingDia"},
        {"bearingPressureNut", r.bearingPressureNut, "members.bearingDia"},
        {"threadShearAreaExternal", r.threadShearAreaExternal, "engagement.length"},
        {"threadShearAreaInternal", r.threadShearAreaInternal, "engagement.length"},
        {"strengthRatio", r.strengthRatio, "engagement.internalTensile"},
        {"engagementNeeded", r.engagementNeeded, "engagement"},
        {"boltBreakLoad", r.boltBreakLoad, "bolt.material"},
        {"stripLoadExternal", r.stripLoadExternal, "engagement.length"},
        {"stripLoadInternal", r.stripLoadInternal, "engagement.length"},
    };
    const auto refusal = [](const QString &inputs, const QString &result) {
        return AnalysisError{inputs, QString(),
                             QStringLiteral("give %1 no finite value: the joint lies beyond what the analysis works out").arg(result)};
    };
    for (const Entry &e : entries)
        if (!std::isfinite(e.value))
            return refusal(QLatin1String(e.inputs), QLatin1String(e.result));
    for (int i = 0; i < r.layerStiffness.size(); ++i)
        if (!std::isfinite(r.layerStiffness[i]))
            return refusal(QStringLiteral("members.layers"), QStringLiteral("the stiffness of frustum %1").arg(i + 1));
    for (const FatigueCriterion &f : r.fatigue)
        if (!std::isfinite(f.factor) || !std::isfinite(f.strengthAmplitude))
            return refusal(QStringLiteral("service"), QStringLiteral("the fatigue factor %1").arg(f.name));
    for (const AnalysisCheck &c : r.checks)
        if (!std::isfinite(c.value) || !std::isfinite(c.limit) || (c.margin && !std::isfinite(*c.margin)))
            return refusal(QStringLiteral("joint"), c.name);
    return std::nullopt;
}

// The factor a check is held to: the criteria's factor of that key, or a plain limit (1, no
// name) where the set has none.
struct Requirement {
    double factor = 1;
    QString name, source;
};
Requirement requirement(const AnalysisInputs &in, const char *key)
{
    const DesignFactor *f = designFactor(criteriaOf(in), QLatin1String(key));
    const std::optional<double> v = factorOf(in, QLatin1String(key));
    if (!f || !v)
        return {};
    return {*v, QLatin1String(f->symbol), QLatin1String(f->source)};
}

// A check of a value against its limit. Its margin of safety is the limit's share of the value
// less 1 (value / limit - 1 for a least value, limit / value - 1 for a greatest), so it is
// 0 or above exactly where the check passes; a limit of 0 (a position) has none.
void addCheck(AnalysisResults &r, const QString &key, const QString &name, double value, double limit,
              AnalysisCheck::Sense sense, const QString &unit, const QString &source, const Requirement &req = {})
{
    const bool atLeast = sense == AnalysisCheck::Sense::AtLeast;
    const bool pass = atLeast ? value >= limit : value <= limit;
    // Where the thread and the bolt's end lie is a position, not a load: it has no margin.
    const bool position = key == QLatin1String("threadIntoGrip") || key == QLatin1String("boltEndPastNut")
                          || key == QLatin1String("engagedThread");
    std::optional<double> margin;
    if (!position && atLeast && limit > 0)
        margin = value / limit - 1;
    else if (!position && !atLeast && value > 0)
        margin = limit / value - 1;
    r.checks.push_back({key, name, value, limit, sense, pass, unit, source, req.factor, req.name, req.source, margin});
}

// A NASA-STD-5020B margin of safety: passes at 0 and above; the check's value is the margin.
void addMargin(AnalysisResults &r, const QString &key, const QString &name, double margin, const Requirement &req,
               const QString &source)
{
    r.checks.push_back({key, name, margin, 0, AnalysisCheck::Sense::AtLeast, margin >= 0, QString(), source, req.factor,
                        req.name, req.source, margin, true});
}

// NASA-STD-5020B Table 3's preload uncertainty for the tightening method, where the standard
// gives one (the alternate, not statistical, values for a joint not separation-critical):
// torque control 0.35 not lubricated and 0.25 lubricated, turn of nut 0.25, bolt stretch 0.10.
std::optional<double> tableThreeUncertainty(const AnalysisInputs &in)
{
    if (in.preloadSource != PreloadSource::Torque)
        return std::nullopt;
    const QString method = tighteningMethodKeys().value(in.tighteningMethod);
    if (method == QLatin1String("torqueWrenchDry"))
        return 0.35;
    if (method == QLatin1String("torqueWrenchLubricated") || method == QLatin1String("turnOfNut"))
        return 0.25;
    if (method == QLatin1String("boltElongation"))
        return 0.10;
    return std::nullopt;
}

} // namespace

double utilisationOf(const AnalysisInputs &in)
{
    const QString key = QStringLiteral("utilisation");
    return factorOf(in, key).value_or(*designFactor(Criteria::Vdi2230, key)->byDefault);
}

std::optional<double> preloadUncertaintyOf(const AnalysisInputs &in)
{
    if (auto given = factorOf(in, QStringLiteral("preloadUncertainty")))
        return given;
    // A torque's variation measured in a torque-tension test is its uncertainty (NASA-STD-5020B
    // Appendix A), as the preload band takes it: Table 3 only where no test gives one.
    if (in.preloadSource == PreloadSource::Torque && in.preloadVariation)
        return in.preloadVariation;
    return tableThreeUncertainty(in);
}

std::optional<NasaInitialPreload> nasaInitialPreload(const AnalysisInputs &in, double nominal)
{
    const std::optional<double> gamma = preloadUncertaintyOf(in);
    if (criteriaOf(in) != Criteria::Nasa5020b || !gamma)
        return std::nullopt;
    NasaInitialPreload p;
    p.uncertainty = *gamma;
    // c_max, c_min: the installation parameter's tolerance, (T + dT) / T and (T - dT) / T for
    // torque control (4.3.1's example); a method that sets the tension itself has none.
    const bool torque = in.preloadSource == PreloadSource::Torque;
    if (torque && tighteningMethods()[in.tighteningMethod].control == PreloadControl::Torque) {
        p.cMax = (in.torque + in.torqueTolerance) / in.torque;
        p.cMin = (in.torque - in.torqueTolerance) / in.torque;
    }
    // Eqs. 25 and 26a are Eqs. 3 and 4 with Ppi-nom = T / (Knom D) (Eq. 24); a range of K puts
    // its least value under the greatest preload and its greatest under the least.
    p.nutFactorMin = torque ? in.nutFactorMin.value_or(in.nutFactor) : 0;
    p.nutFactorMax = torque ? in.nutFactorMax.value_or(in.nutFactor) : 0;
    const double nominalAtMin = torque ? in.torque / (p.nutFactorMin * in.d) : nominal;
    const double nominalAtMax = torque ? in.torque / (p.nutFactorMax * in.d) : nominal;
    p.max = p.cMax * (1 + p.uncertainty) * nominalAtMin; // Eq. 3 (Eq. 25)
    p.min = p.cMin * (1 - p.uncertainty) * nominalAtMax; // Eq. 4 (Eq. 26a)
    return p;
}

namespace {

// The factors of the criteria and what a NASA-STD-5020B joint needs given: the factors of
// safety its loads call for (the standard leaves them to the program) and a preload
// uncertainty where Table 3 gives none for the method.
std::optional<AnalysisError> checkCriteria(const AnalysisInputs &in)
{
    if (auto e = factorsFault(criteriaOf(in), in.factors))
        return e;
    if (criteriaOf(in) != Criteria::Nasa5020b)
        return std::nullopt;
    const bool axial = in.axialMax > 0, shear = in.transverse > 0;
    const auto need = [&in](const char *key, bool needed) -> std::optional<AnalysisError> {
        if (!needed || factorOf(in, QLatin1String(key)))
            return std::nullopt;
        const DesignFactor *f = designFactor(Criteria::Nasa5020b, QLatin1String(key));
        return AnalysisError{QStringLiteral("factors.") + QLatin1String(key), QString(),
                             QStringLiteral("is needed by criteria \"nasa5020b\" (%1 %2): %3; give it")
                                 .arg(QLatin1String(f->caption), QLatin1String(f->symbol), QLatin1String(f->source))};
    };
    for (const auto &[key, needed] : {std::pair{"ultimate", axial || shear}, {"yield", axial}, {"separation", axial}, {"slip", shear}})
        if (auto e = need(key, needed))
            return e;
    if ((axial || shear) && !preloadUncertaintyOf(in))
        return AnalysisError{QStringLiteral("factors.preloadUncertainty"), QString(),
                             QStringLiteral("is needed by criteria \"nasa5020b\": NASA-STD-5020B Table 3 gives Gamma for "
                                            "torque control (0.25 lubricated, 0.35 not), turn of nut (0.25) and bolt stretch "
                                            "(0.10) only, or from a torque-tension test (Appendix A.2); give it")};
    return std::nullopt;
}

// The load multiple a at which (a Rs)^p + (a Rt)^q = 1: the interaction equation's loads grown
// together until it holds with equality (as NASA-STD-5020B Eq. 82 grows tension and shear
// together for slip), so that a - 1 is the interaction's margin of safety. Rs, Rt > 0.
double interactionMultiple(double rs, double p, double rt, double q)
{
    double lo = 0, hi = 1 / std::max(rs, rt); // at hi one term alone reaches 1
    for (int i = 0; i < 200; ++i) {
        const double a = (lo + hi) / 2;
        (std::pow(a * rs, p) + std::pow(a * rt, q) > 1 ? hi : lo) = a;
    }
    return (lo + hi) / 2;
}

// NASA-STD-5020B (2021): the preloads of Eqs. 1 to 4 and the margins of safety
// MS = allowable / (FF FS load) - 1 of ultimate (tension, shear, their interaction), yield,
// separation and slip, per bolt, with the limit loads Pmax and FQ.
void addNasaMargins(AnalysisResults &r)
{
    const AnalysisInputs &in = r.inputs;
    const bool axial = in.axialMax > 0, shear = in.transverse > 0;
    if (!axial && !shear)
        return;
    // The preload step worked the band, the relaxation and the temperature on the standard's
    // own basis (preloadStep): the engine's least and greatest preloads are Eqs. 1 to 4's.
    const NasaInitialPreload initial = *nasaInitialPreload(in, r.preloadNominal);
    AnalysisResults::Nasa n;
    n.uncertainty = initial.uncertainty;
    n.cMax = initial.cMax;
    n.cMin = initial.cMin;
    n.nutFactorMin = initial.nutFactorMin;
    n.nutFactorMax = initial.nutFactorMax;
    n.initialMax = r.preloadAssemblyMax; // Eq. 3 (Eq. 25)
    n.initialMin = r.preloadAssemblyMin; // Eq. 4 (Eq. 26a; Eq. 5 with one fastener)
    n.relaxation = r.embeddingLoss;      // Ppr, Table 1; no creep loss Ppc
    n.preloadMax = r.preloadMax;         // Eq. 1
    n.preloadMin = r.preloadMin;         // Eq. 2
    const double phi = r.loadFactorShare; // n phi
    n.tensileUltimate = in.stressArea * in.tensileStrength;                     // the threaded section, At Ftu
    n.tensileYield = in.yieldStrength / in.tensileStrength * n.tensileUltimate; // Eq. 18
    n.ruptureLoad = (n.tensileUltimate - n.preloadMax) / phi;                   // Eq. 10
    n.yieldLoad = (n.tensileYield - n.preloadMax) / phi;                        // Eq. 17
    n.separationLoad = n.preloadMax / (1 - phi);                               // Eq. 11
    const double ff = *factorOf(in, QStringLiteral("fitting"));
    const auto req = [&in, ff](const char *key) {
        const DesignFactor *f = designFactor(Criteria::Nasa5020b, QLatin1String(key));
        const double fs = *factorOf(in, QLatin1String(key));
        return Requirement{ff * fs, QStringLiteral("FF x %1").arg(QLatin1String(f->symbol)),
                           QStringLiteral("FF %1 x %2 %3, NASA-STD-5020B 4.2.2 and %4")
                               .arg(number(ff), QLatin1String(f->symbol), number(fs), QLatin1String(f->reference))};
    };
    const Requirement ultimate = req("ultimate");
    if (axial) {
        const double ptl = in.axialMax;
        // Eq. 6 where the joint separates before the bolt breaks (P'sep < P'tu), else Eq. 7.
        const bool separatesFirst = n.separationLoad < n.ruptureLoad;
        addMargin(r, QStringLiteral("nasa.ultimateTension"), QStringLiteral("Margin of safety, ultimate tension MSu"),
                  (separatesFirst ? n.tensileUltimate : n.ruptureLoad) / (ultimate.factor * ptl) - 1, ultimate,
                  separatesFirst ? QStringLiteral("NASA-STD-5020B Eq. 6 (separation before rupture, Eqs. 10, 11)")
                                 : QStringLiteral("NASA-STD-5020B Eq. 7 (rupture before separation, Eqs. 10, 11)"));
        // Eq. 15 where the joint separates before the bolt yields, else Eq. 16.
        const Requirement yield = req("yield");
        const bool separatesBeforeYield = n.separationLoad < n.yieldLoad;
        addMargin(r, QStringLiteral("nasa.yieldTension"), QStringLiteral("Margin of safety, yield MSy"),
                  (separatesBeforeYield ? n.tensileYield : n.yieldLoad) / (yield.factor * ptl) - 1, yield,
                  separatesBeforeYield ? QStringLiteral("NASA-STD-5020B Eq. 15 (separation before yield, Eqs. 17, 18)")
                                       : QStringLiteral("NASA-STD-5020B Eq. 16 (yield before separation, Eqs. 17, 18)"));
        const Requirement separation = req("separation");
        addMargin(r, QStringLiteral("nasa.separation"), QStringLiteral("Margin of safety, separation MSsep"),
                  n.preloadMin / (separation.factor * ptl) - 1, separation, QStringLiteral("NASA-STD-5020B Eq. 19, Pp-min of Eq. 2"));
    }
    if (shear) {
        const double psl = in.transverse;
        const QString shearName = QStringLiteral("Margin of safety, ultimate shear MSu");
        const QString interactionName = QStringLiteral("Margin of safety, tension and shear interaction");
        if (in.shearStrength && in.shearPlane) {
            // Eq. 12 with the full-diameter body in the shear plane, Eq. 13 with the threads (Am
            // at the external thread's design minor diameter). Friction carries nothing at
            // ultimate (TFSR 13): the bolt takes the whole shear.
            const bool shank = *in.shearPlane == ShearPlane::Shank;
            const double dia = shank ? in.d : in.minorDiaExt;
            n.shearUltimate = kPi * dia * dia / 4 * *in.shearStrength;
            addMargin(r, QStringLiteral("nasa.ultimateShear"), shearName, n.shearUltimate / (ultimate.factor * psl) - 1, ultimate,
                      shank ? QStringLiteral("NASA-STD-5020B Eqs. 12, 14") : QStringLiteral("NASA-STD-5020B Eqs. 13, 14"));
            if (axial) {
                // Eq. 20 (body in the shear plane) or Eq. 22 (threads), without bending, the
                // preload left out as 4.4.4 allows; the ultimate design loads FF FSu P.
                const double rs = ultimate.factor * psl / n.shearUltimate, rt = ultimate.factor * in.axialMax / n.tensileUltimate;
                const double a = shank ? interactionMultiple(rs, 2.5, rt, 1.5) : interactionMultiple(rs, 1.2, rt, 2);
                addMargin(r, QStringLiteral("nasa.interaction"), interactionName, a - 1, ultimate,
                          shank ? QStringLiteral("NASA-STD-5020B Eq. 20 without bending: (Psu/Psu-allow)^2.5 + (Ptu/Ptu-allow)^1.5 <= 1")
                                : QStringLiteral("NASA-STD-5020B Eq. 22 without bending: (Psu/Psu-allow)^1.2 + (Ptu/Ptu-allow)^2 <= 1"));
            }
        } else {
            const QString reason = !in.shearStrength ? QStringLiteral("no shear strength Fsu: give bolt.shearStrength")
                                                     : QStringLiteral("no shear plane: give service.shearPlane");
            addNotChecked(r, QStringLiteral("nasa.ultimateShear"), shearName, reason,
                          QStringLiteral("The bolt's ultimate shear (NASA-STD-5020B Eqs. 12 to 14) and its interaction with "
                                         "tension (Eqs. 20, 22) are not checked: %1.").arg(reason));
            if (axial)
                r.notChecked.push_back({QStringLiteral("nasa.interaction"), interactionName, reason});
        }
        // Eq. 86 at each fastener, over qF faying surfaces: the friction qF mu (Pp-min - a FS PtL)
        // against the shear a FS PsL, grown together.
        const Requirement slip = req("slip");
        const double muq = in.interfaceFriction * in.interfaces;
        addMargin(r, QStringLiteral("nasa.slip"), QStringLiteral("Margin of safety, slip MSslip"),
                  muq * n.preloadMin / (slip.factor * (psl + muq * in.axialMax)) - 1, slip,
                  QStringLiteral("NASA-STD-5020B Eq. 86, Pp-min of Eq. 2"));
        if (in.interfaceFriction > 0.2)
            r.notes << QStringLiteral("NASA-STD-5020B TFSR 14 takes the friction for slip at most 0.20 (clean, uncoated "
                                      "metal) or 0.10 (any other surface) unless a test gives more: muT %1 is above it.")
                           .arg(number(in.interfaceFriction));
    }
    // The margin that governs: the least of them.
    for (const AnalysisCheck &c : r.checks)
        if (c.marginCheck && (n.governing.isEmpty() || c.value < n.governingMargin)) {
            n.governing = c.name;
            n.governingMargin = c.value;
        }
    r.nasa = n;
}

} // namespace

namespace {

using Sense = AnalysisCheck::Sense;

// The clamped layers' thickness h, head down.
double clampedThickness(const AnalysisInputs &in)
{
    double h = 0;
    for (const AnalysisLayer &l : in.layers)
        h += l.thickness;
    return h;
}

// A cap screw's tapped part's share of its effective grip, Shigley 9th ed. Table 8-7: t2/2 for
// t2 < d, else d/2; none for a through bolt.
double tappedShareOfGrip(const AnalysisInputs &in)
{
    if (in.kind != BoltKind::CapScrew || !in.tapped)
        return 0;
    return in.tapped->thickness < in.d ? in.tapped->thickness / 2 : in.d / 2;
}

// The stress diameter: the diameter whose circle is As, d_S of VDI 2230 (2015) Eq. 5.
double stressDiameter(const AnalysisInputs &in) { return std::sqrt(4 * in.stressArea / kPi); }

// The proof strength the analysis takes: the material's, or 0.85 Sy without one (Shigley 9th ed.
// Section 8-9).
double proofStrengthTaken(const AnalysisInputs &in) { return in.proofStrength > 0 ? in.proofStrength : 0.85 * in.yieldStrength; }

// Step 0: geometry. Grip: Shigley 9th ed. Table 8-7, a bolt's grip is the clamped thickness; a
// cap screw's effective grip is h + t2/2 for t2 < d, else h + d/2.
void geometryStep(AnalysisResults &r)
{
    const AnalysisInputs &in = r.inputs;
    r.majorArea = kPi * in.d * in.d / 4;
    const double h = clampedThickness(in);
    r.grip = h;
    if (in.kind == BoltKind::CapScrew && in.tapped && in.method == StiffnessMethod::Shigley)
        r.grip = h + tappedShareOfGrip(in);
}

// Step 1: bolt stiffness, Shigley 9th ed. Eq. 8-17 or VDI 2230 Part 1 (2015) Eqs. 19 to 30.
void boltStiffnessStep(AnalysisResults &r)
{
    const AnalysisInputs &in = r.inputs;
    const bool capScrew = in.kind == BoltKind::CapScrew;
    const double d = in.d, at = in.stressArea, h = clampedThickness(in);
    if (in.boltStiffnessGiven) {
        r.boltStiffness = *in.boltStiffnessGiven;
    } else {
        r.threadLength = boltThreadLength(in);
        if (in.threadLength && *in.threadLength > in.length)
            r.notes << QStringLiteral("The thread length given, %1, is longer than the bolt, %2: the bolt is taken as threaded "
                                      "its whole length.")
                           .arg(number(*in.threadLength), number(in.length));
        // Table 8-7: ld = L - LT, lt = l - ld; a shank longer than the grip stands wholly in it.
        const double clamp = in.method == StiffnessMethod::Shigley ? r.grip : h;
        r.shankLength = std::clamp(in.length - r.threadLength, 0.0, clamp);
        r.threadInGrip = clamp - r.shankLength;
        const double e = in.boltModulus;
        if (in.method == StiffnessMethod::Shigley) {
            // Shigley 9th ed. Eq. 8-17: kb = Ad At E / (Ad lt + At ld).
            r.boltStiffness = r.majorArea * at * e / (r.majorArea * r.threadInGrip + at * r.shankLength);
        } else {
            // VDI 2230 Part 1 (2015) Section 5.1.1.1, Eqs. 19 to 30: head (0.5 d hex, 0.4 d socket),
            // shank, free loaded thread at the minor diameter, the engaged thread (0.5 d) and the
            // nut (0.4 d) or tapped part (0.33 d, with the tapped part's modulus).
            const double minorA = kPi * in.minorDiaExt * in.minorDiaExt / 4;
            r.complianceHead = (in.head == HeadType::Hex ? 0.5 : 0.4) * d / (e * r.majorArea);
            r.complianceShank = r.shankLength / (e * r.majorArea);
            r.complianceFreeThread = r.threadInGrip / (e * minorA);
            r.complianceEngaged = 0.5 * d / (e * minorA);
            r.complianceNut = capScrew ? 0.33 * d / ((in.tapped ? in.tapped->modulus : e) * r.majorArea)
                                       : 0.4 * d / (e * r.majorArea);
            r.boltCompliance = r.complianceHead + r.complianceShank + r.complianceFreeThread + r.complianceEngaged + r.complianceNut;
            r.boltStiffness = 1 / r.boltCompliance;
        }
    }
    r.boltCompliance = 1 / r.boltStiffness;
}

// Step 2: members, Shigley 9th ed. Eqs. 8-18 to 8-23 or VDI 2230 Part 1 (2015) Section 5.1.2.2.
std::optional<AnalysisError> memberStiffnessStep(AnalysisResults &r)
{
    const AnalysisInputs &in = r.inputs;
    const bool inch = in.units == UnitSystem::Inch;
    const bool capScrew = in.kind == BoltKind::CapScrew;
    const double d = in.d, h = clampedThickness(in), tappedInGrip = tappedShareOfGrip(in);
    const double dw = in.bearingDia, dh = in.holeDia;
    if (in.memberStiffnessGiven) {
        r.memberStiffness = *in.memberStiffnessGiven;
    } else {
        QVector<Piece> pieces;
        for (int i = 0; i < in.layers.size(); ++i)
            pieces.push_back({in.layers[i].thickness, in.layers[i].modulus});
        switch (in.model) {
        case MemberModel::Frustum: {
            // Shigley 9th ed. Eq. 8-19 per frustum, two cones of half-angle alpha meeting at
            // mid-grip, the frusta in series (Eq. 8-18). A cap screw's tapped part counts
            // with the share the effective grip gives it.
            if (capScrew && in.method == StiffnessMethod::Shigley)
                pieces.push_back({tappedInGrip, in.tapped->modulus});
            double grip = 0;
            for (const Piece &p : pieces)
                grip += p.thickness;
            const QVector<Cone> cones{{0, +1, 0, grip / 2}, {grip, -1, grip / 2, grip}};
            const double tanA = std::tan(in.coneAngleDeg * kPi / 180);
            const QVector<Frustum> frusta = coneFrusta(pieces, cones, dw, dh, tanA, std::nullopt);
            takeFrusta(r, frusta);
            r.coneTan = tanA;
            break;
        }
        case MemberModel::Wileman: {
            // Shigley 9th ed. Eq. 8-23: km = E d A exp(B d / l), for members of one material.
            QVector<AnalysisLayer> all = in.layers;
            if (capScrew && in.tapped)
                all.push_back(*in.tapped);
            for (const AnalysisLayer &l : all)
                if (l.modulus != all.first().modulus)
                    return AnalysisError{QStringLiteral("members.model"), QStringLiteral("wileman"),
                                         QStringLiteral("needs members of one modulus; the layers have %1 and %2 %3")
                                             .arg(number(all.first().modulus / (inch ? 1e6 : 1e3)),
                                                  number(l.modulus / (inch ? 1e6 : 1e3)),
                                                  inch ? QStringLiteral("Mpsi") : QStringLiteral("GPa"))};
            WilemanFamily family = all.first().family;
            for (const AnalysisLayer &l : all)
                if (l.family != family)
                    family = WilemanFamily::General;
            const WilemanConstants c = wilemanConstants(family);
            r.memberStiffness = all.first().modulus * d * c.a * std::exp(c.b * d / r.grip);
            // The fit is a curve through finite-element results (Wileman, Choudury and Green
            // 1991) that agree with the 30 degree frustum near d/l = 0.4 (Shigley 9th ed.
            // Section 8-5, Fig. 8-17; for steel at d/l = 0.4 the two give km / (E d) = 1.012
            // and 1.006); its exponential runs away outside their range, which is not at
            // hand here. So it stands beside the frustum of the same members, Eq. 8-20
            // (km = pi E dh tan 30 / (2 ln[(l tan 30 + dw - dh)(dw + dh) / ((l tan 30 + dw + dh)(dw - dh))])):
            // past twice or half of it (our own bound, where the two models of the same members
            // part by a factor of 2, near d/l = 4 for steel) the fit is said to be out of its
            // range; an infinite one is refused.
            const double t30 = std::tan(kPi / 6), l = r.grip;
            const double frustum = all.first().modulus * kPi * dh * t30
                                   / (2 * std::log((l * t30 + dw - dh) * (dw + dh) / ((l * t30 + dw + dh) * (dw - dh))));
            if (!std::isfinite(r.memberStiffness))
                return AnalysisError{QStringLiteral("members.model"), QStringLiteral("wileman"),
                                     QStringLiteral("gives no finite stiffness for a grip of %1: take the frustum")
                                         .arg(number(l))};
            const double ratio = r.memberStiffness / frustum;
            if (ratio > 2 || ratio < 0.5)
                r.notes << QStringLiteral("Wileman's fit is used at d/l = %1, outside the range where it agrees with the "
                                          "30 deg frustum: km %2 %5 against the frustum's %3 %5 (%4 times); the range of "
                                          "validity of the fit is not known here. Compare with members.model \"frustum\".")
                               .arg(formatResult(d / l, 3), formatResult(r.memberStiffness, 4), formatResult(frustum, 4),
                                    formatResult(ratio, 3), inch ? QStringLiteral("lbf/in") : QStringLiteral("N/mm"));
            break;
        }
        case MemberModel::Vdi: {
            // VDI 2230 Part 1 (2015) Section 5.1.2.2: a through bolt (w = 1) has two cones
            // meeting at mid-clamp, a tapped part (w = 2) one cone over the clamp length. Parts
            // pressed between the head and a tapped part's shoulder take the through-bolted cone
            // from both faces at the mean bearing diameter (Example B1: (17.23 + 25) / 2 = 21.11 mm).
            const double lk = h;
            const bool twoFaces = !capScrew || in.supportDia;
            const double w = twoFaces ? 1 : 2;
            const double dwCone = in.supportDia ? (dw + *in.supportDia) / 2 : dw;
            const double tanPhi = vdiConeTan(!twoFaces, lk, dwCone, *in.outerDia);
            if (!(tanPhi > 0) || !std::isfinite(tanPhi))
                return fault(QStringLiteral("members.outerDia"), *in.outerDia,
                             QStringLiteral("leaves no pressure cone (tan phi %1)").arg(number(tanPhi)));
            r.coneTan = tanPhi;
            r.coneBearingDia = dwCone;
            // Eq. 39: DA,Gr = dw + w lK tan phi. Parts at least that wide hold the whole cone
            // (Eq. 40); narrower ones end it in a sleeve of DA (Eq. 41), at or under dw all sleeve.
            r.coneLimitDia = dwCone + w * lk * tanPhi;
            const QVector<Cone> cones = twoFaces ? QVector<Cone>{{0, +1, 0, lk / 2}, {lk, -1, lk / 2, lk}}
                                                 : QVector<Cone>{{0, +1, 0, lk}};
            std::optional<double> cap;
            if (*in.outerDia < r.coneLimitDia)
                cap = *in.outerDia;
            const QVector<Frustum> frusta = coneFrusta(pieces, cones, dwCone, dh, tanPhi, cap);
            takeFrusta(r, frusta);
            break;
        }
        }
    }
    r.memberCompliance = 1 / r.memberStiffness;
    return std::nullopt;
}

// Step 3: load share. Shigley 9th ed. Eq. 8-24: C = kb / (kb + km); VDI 2230 (2015)
// Eq. 61: Phi_n = n Phi_K. A tapped joint under VDI's bolt model counts the tapped thread's
// compliance on the parts' side (Eqs. 80, 81): Phi_K = (deltaP + deltaPZu) / (deltaS + deltaP)
// with deltaPZu = deltaM, as Example B1 prints it (0.161).
void loadShareStep(AnalysisResults &r)
{
    const AnalysisInputs &in = r.inputs;
    const bool capScrew = in.kind == BoltKind::CapScrew;
    if (capScrew && in.method == StiffnessMethod::Vdi2230 && !in.boltStiffnessGiven)
        r.complianceTappedExtra = r.complianceNut;
    else if (capScrew && in.method == StiffnessMethod::Vdi2230)
        r.notes << QStringLiteral("The bolt stiffness is given: the tapped thread's own compliance deltaM, which VDI 2230 "
                                  "adds to the parts' side of a cap screw's load share, is not known and is left out.");
    r.jointConstant = r.complianceTappedExtra > 0
                          ? (r.memberCompliance + r.complianceTappedExtra) / (r.boltCompliance + r.memberCompliance)
                          : r.boltStiffness / (r.boltStiffness + r.memberStiffness);
    r.loadFactorShare = in.loadIntroduction * r.jointConstant;
}

// Step 4: preload at assembly, after the stiffnesses because embedding and temperature act
// through both springs. Shigley 9th ed. Eq. 8-31: Fp = At Sp; without a proof strength,
// Sp = 0.85 Sy (Shigley 9th ed. Section 8-9).
void preloadStep(AnalysisResults &r)
{
    const AnalysisInputs &in = r.inputs;
    const bool inch = in.units == UnitSystem::Inch;
    const bool capScrew = in.kind == BoltKind::CapScrew;
    const double d = in.d, at = in.stressArea, h = clampedThickness(in);
    const double sp = proofStrengthTaken(in);
    if (!(in.proofStrength > 0))
        r.notes << QStringLiteral("The material's standard gives no proof strength: 0.85 Sy = %1 stands for it.")
                       .arg(number(sp / (inch ? 1000 : 1)) + (inch ? QStringLiteral(" ksi") : QStringLiteral(" N/mm^2")));
    r.proofLoad = at * sp;
    switch (in.preloadSource) {
    case PreloadSource::Value:
    case PreloadSource::ProofShare: {
        r.preloadNominal = in.preloadSource == PreloadSource::Value ? in.preloadValue : in.proofShare * r.proofLoad;
        // VDI 2230 (2015) Eq. R7/2: alpha_A = FMmax / FMmin, around the nominal value.
        r.preloadAssemblyMin = 2 * r.preloadNominal / (1 + in.tighteningFactor);
        r.preloadAssemblyMax = in.tighteningFactor * r.preloadAssemblyMin;
        break;
    }
    case PreloadSource::Torque: {
        // The joint details' arithmetic: F = T / (K D); the band (T -+ dT)(1 -+ u) / (K D) for a
        // torque-controlled method, F (1 -+ u) for a tension-controlled one.
        r.preloadNominal = in.torque / (in.nutFactor * d);
        // A variation from a torque-tension test stands for the method's scatter, through the
        // torque: NASA-STD-5020B (2021) Eqs. 25 and 26a, (1 -+ Gamma) T(max, min) / (Knom D).
        const auto band = in.preloadVariation
                              ? preloadBand(in.torque, in.torqueTolerance, *in.preloadVariation, in.nutFactor, d)
                              : methodPreloadBand(tighteningMethods()[in.tighteningMethod], in.torque, in.torqueTolerance,
                                                  in.nutFactor, d);
        r.preloadAssemblyMin = band->min;
        r.preloadAssemblyMax = band->max;
        break;
    }
    }
    // Under NASA-STD-5020B the band is its Eqs. 3 and 4 (25 and 26a) with its Gamma, so that
    // the least and greatest preloads the checks and the margins take are one pair.
    const std::optional<NasaInitialPreload> nasaInitial = nasaInitialPreload(in, r.preloadNominal);
    if (nasaInitial) {
        // The band the tightening factor or the method's scatter gives is not taken: say so
        // where it differs, so no input is shown as used that is not.
        const double tolerance = 1e-9 * nasaInitial->max;
        if (std::abs(r.preloadAssemblyMin - nasaInitial->min) > tolerance || std::abs(r.preloadAssemblyMax - nasaInitial->max) > tolerance)
            r.notes << QStringLiteral("Under criteria \"nasa5020b\" the preload at assembly is NASA-STD-5020B's, Eqs. 3 and 4 "
                                      "with Gamma %1%2, not the band of %3.")
                           .arg(number(nasaInitial->uncertainty),
                                in.nutFactorMin ? QStringLiteral(" and K from %1 to %2 (Eqs. 25, 26a)")
                                                      .arg(number(nasaInitial->nutFactorMin), number(nasaInitial->nutFactorMax))
                                                : QString(),
                                in.preloadSource == PreloadSource::Torque ? QStringLiteral("the tightening method's scatter")
                                                                          : QStringLiteral("the tightening factor alpha_A"));
        r.preloadAssemblyMin = nasaInitial->min;
        r.preloadAssemblyMax = nasaInitial->max;
    }

    // Embedding: a share of the preload (NASA-STD-5020B Table 1 takes 5 %), or VDI 2230
    // (2015) Eq. 104, FZ = fZ / (deltaS + deltaP), with Table 5's amounts.
    const double deltaSum = r.boltCompliance + r.memberCompliance;
    if (in.embeddingMode == EmbeddingMode::Percent) {
        // NASA-STD-5020B Table 1 takes its short-term relaxation Ppr as a share of the least
        // initial preload Ppi-min, the share given; otherwise it is a share of the nominal.
        r.embeddingLoss = in.embeddingPercent / 100 * (nasaInitial ? r.preloadAssemblyMin : r.preloadNominal);
    } else {
        const EmbeddingAmounts a = embeddingAmounts(in.roughness, in.loadDirection);
        const int bearings = capScrew ? 1 : 2;
        const int inner = std::max(0, int(in.layers.size()) - 1) + (capScrew ? 1 : 0);
        const double um = a.thread + bearings * a.bearing + inner * a.interface;
        r.embeddingAmount = um * (inch ? 1e-3 / kMmPerInch : 1e-3);
        r.embeddingLoss = r.embeddingAmount / deltaSum;
    }

    // Temperature: the layers' free growth against the bolt's over the clamp length, taken
    // up by both springs in series (VDI 2230 (2015) Eq. 114 for one temperature change):
    // dF = (sum alpha_i t_i - alpha_S lK) dT / (deltaS + deltaP). + : the preload rises.
    double layersGrowth = 0;
    for (const AnalysisLayer &l : in.layers)
        layersGrowth += l.expansion * l.thickness;
    r.thermalChange = (layersGrowth - in.boltExpansion * h) * in.temperatureChange / deltaSum;
    // Each end of the band takes only the change that hurts it. A preload is a tension: what
    // embedding and temperature take beyond it leaves the bolt loose (0), carrying the whole
    // load range itself.
    r.preloadMin = r.preloadAssemblyMin - r.embeddingLoss + std::min(0.0, r.thermalChange);
    r.preloadMax = std::max(0.0, r.preloadAssemblyMax + std::max(0.0, r.thermalChange));
    r.preload = r.preloadNominal - r.embeddingLoss + r.thermalChange;
    if (r.preload <= 0)
        r.notes << QStringLiteral("Embedding and temperature take the whole nominal preload: the bolt is loose and "
                                  "carries the whole load range.");
    else if (r.preloadMin <= 0)
        r.notes << QStringLiteral("Embedding and temperature take the whole least preload: nothing is left to clamp.");
    r.preloadMin = std::max(0.0, r.preloadMin);
    r.preload = std::max(0.0, r.preload);
}

// Step 5: loads on the bolt's real load curve (Shigley 9th ed. Eqs. 8-24, 8-25; VDI 2230
// (2015) Eq. R8/1 and Fig. 3): once the parts separate the bolt carries the whole load.
// The greatest preload gives the greatest bolt load, the least the least clamp left.
void boltLoadsStep(AnalysisResults &r)
{
    const AnalysisInputs &in = r.inputs;
    const double at = in.stressArea, phi = r.loadFactorShare;
    r.boltLoadMax = boltLoadOnCurve(r.preloadMax, phi, in.axialMax);
    r.boltLoadMin = boltLoadOnCurve(r.preloadMax, phi, in.axialMin);
    r.boltLoadMaxLeast = boltLoadOnCurve(r.preloadMin, phi, in.axialMax);
    r.memberLoadMax = clampLeftOnCurve(r.preloadMin, phi, in.axialMax);
    if (in.axialMax > 0 && r.preloadMin - (1 - phi) * in.axialMax < 0)
        r.notes << QStringLiteral("The parts separate at the highest load: the bolt then carries all of it.");
    r.boltStressMax = r.boltLoadMax / at;
}

// Step 6: separation (Shigley 9th ed. Eq. 8-30, n0 = Fi / (P (1 - C))) and slip
// (VDI 2230 (2015) Eq. R2/1: FKQerf = FQ / (qF muT)).
void separationStep(AnalysisResults &r)
{
    const AnalysisInputs &in = r.inputs;
    const double phi = r.loadFactorShare;
    const double residualClamp = r.memberLoadMax;
    r.clampRequired = in.transverse / (in.interfaces * in.interfaceFriction);
    if (in.axialMax > 0)
        r.separationFactor = r.preloadMin / (in.axialMax * (1 - phi));
    if (in.transverse > 0)
        r.slipFactor = residualClamp / r.clampRequired;
    // VDI 2230 (2015) Eqs. R7/1 and R7/2: FMmin = FKerf + (1 - Phi_n) FA + FZ + thermal loss,
    // FMmax = alpha_A FMmin.
    const double alphaA = r.preloadAssemblyMin > 0 ? r.preloadAssemblyMax / r.preloadAssemblyMin : 1;
    r.preloadRequiredMin = r.clampRequired + (1 - phi) * in.axialMax + r.embeddingLoss + std::max(0.0, -r.thermalChange);
    r.preloadRequiredMax = alphaA * r.preloadRequiredMin;
}

// Step 7: static factors at the greatest preload, on the bent load curve. Shigley 9th ed.
// Eq. 8-28, np = Fp / Fb, with Fb = max(Fi,max + Phi_n Pmax, Pmax); Eq. 8-29's nL is the
// multiple of Pmax whose bolt load reaches Fp: (Fp - Fi,max) / (Phi_n Pmax) while the
// parts hold, Fp / Pmax once they separate first (loadFactorOnCurve).
void staticStep(AnalysisResults &r)
{
    const AnalysisInputs &in = r.inputs;
    const double at = in.stressArea, ds = stressDiameter(in), phi = r.loadFactorShare;
    r.proofFactor = r.proofLoad / r.boltLoadMax;
    if (in.axialMax > 0)
        r.loadFactor = loadFactorOnCurve(r.proofLoad, r.preloadMax, phi, in.axialMax);

    // Yield with the thread torque, VDI 2230 (2015) R8: MG = F d2/2 (P/(pi d2) + 1.155 muG)
    // (Eq. R8/4's torque), tau = MG / Wp with Wp = pi d0^3 / 16 at d0 = dS (Eq. R8/3),
    // sigma_red = sqrt(sigma^2 + 3 (k_tau tau)^2) (Eq. R8/2), k_tau 1 at assembly and 0.5 in
    // service; and FMzul, Eq. R7/3 (Eq. 141) with nu = 0.9.
    const double d2 = in.pitchDia;
    const double leadFriction = in.pitch / (kPi * d2) + 1.155 * in.threadFriction;
    r.threadTorque = r.preloadAssemblyMax * d2 / 2 * leadFriction;
    const double wp = kPi * ds * ds * ds / 16;
    r.torsionStress = r.threadTorque / wp;
    r.assemblyStress = r.preloadAssemblyMax / at;
    r.equivalentStressAssembly = std::sqrt(r.assemblyStress * r.assemblyStress + 3 * r.torsionStress * r.torsionStress);
    r.yieldFactorAssembly = in.yieldStrength / r.equivalentStressAssembly;
    const double kt = kTorsionLeftInService * r.torsionStress;
    r.equivalentStressService = std::sqrt(r.boltStressMax * r.boltStressMax + 3 * kt * kt);
    r.yieldFactorService = in.yieldStrength / r.equivalentStressService;
    const double shape = 1.5 * d2 / ds * leadFriction;
    r.preloadAllowable = at * utilisationOf(in) * in.yieldStrength / std::sqrt(1 + 3 * shape * shape);
}

// Step 8: fatigue at the nominal preload, Shigley 9th ed. Eqs. 8-35 (sigma_a), 8-36
// (sigma_m), 8-37 (sigma_i), with the bolt loads of the bent curve: sigma_a = (Fb(Pmax) -
// Fb(Pmin)) / (2 At), sigma_m = (Fb(Pmax) + Fb(Pmin)) / (2 At), which are the linear
// equations while the parts hold. The load line still starts at sigma_i.
void fatigueStep(AnalysisResults &r)
{
    const AnalysisInputs &in = r.inputs;
    const bool inch = in.units == UnitSystem::Inch;
    const double d = in.d, at = in.stressArea, phi = r.loadFactorShare, sp = proofStrengthTaken(in);
    r.preloadStress = r.preload / at;
    r.boltLoadMaxNominal = boltLoadOnCurve(r.preload, phi, in.axialMax);
    r.boltLoadMinNominal = boltLoadOnCurve(r.preload, phi, in.axialMin);
    r.alternatingStress = (r.boltLoadMaxNominal - r.boltLoadMinNominal) / (2 * at);
    r.meanStress = (r.boltLoadMaxNominal + r.boltLoadMinNominal) / (2 * at);
    r.endurance = in.endurance;
    // VDI 2230 (2015) Eq. R9/1, threads rolled before heat treatment: 0.85 (150/d + 45) N/mm^2, d in mm.
    const double dMm = inch ? d * kMmPerInch : d;
    const double asvMpa = 0.85 * (150 / dMm + 45);
    r.enduranceVdi = inch ? asvMpa / kMpaPerPsi : asvMpa;
    if (r.alternatingStress > 0 && in.endurance) {
        const double se = *in.endurance, sut = in.tensileStrength, si = r.preloadStress;
        const double sa = r.alternatingStress, dm = r.meanStress - si;
        struct Line {
            const char *key, *name, *source;
            double t;
        };
        const Line lines[] = {
            // Sa/Se + Sm/Sut = 1; with dm = sa this is Eq. 8-38's Sa = Se (Sut - sigma_i) / (Sut + Se).
            {"goodman", "Goodman", "Shigley 9th ed. Eqs. 8-38, 8-39", (1 - si / sut) / (sa / se + dm / sut)},
            // Sa/Se + (Sm/Sut)^2 = 1: Eq. 8-40 for dm = sa.
            {"gerber", "Gerber", "Shigley 9th ed. Eqs. 8-40, 8-41",
             positiveRoot(dm * dm / (sut * sut), sa / se + 2 * si * dm / (sut * sut), si * si / (sut * sut) - 1)},
            // (Sa/Se)^2 + (Sm/Sp)^2 = 1: Eq. 8-49 for dm = sa.
            {"asmeElliptic", "ASME elliptic", "Shigley 9th ed. Eq. 8-49",
             positiveRoot(sa * sa / (se * se) + dm * dm / (sp * sp), 2 * si * dm / (sp * sp), si * si / (sp * sp) - 1)},
            // Sa + Sm = Sp: the proof-strength line, Sa = (Sp - sigma_i) / 2 for dm = sa (Fig. 8-22).
            {"proof", "Proof strength (yield)", "Shigley 9th ed. Section 8-11, Fig. 8-22", (sp - si) / (sa + dm)},
        };
        for (const Line &l : lines) {
            const double t = std::max(0.0, l.t);
            r.fatigue.push_back({QLatin1String(l.key), QLatin1String(l.name), t, t * sa, QLatin1String(l.source)});
        }
    } else if (r.alternatingStress > 0) {
        addNotChecked(r, QStringLiteral("fatigue"), QStringLiteral("Fatigue factors"),
                      QStringLiteral("no endurance strength on file"),
                      !in.enduranceMissing.isEmpty()
                          ? in.enduranceMissing
                          : QStringLiteral("No endurance strength of rolled threads is published for this bolt material: the "
                                           "fatigue factors are not worked out (give fatigue.endurance to work them out)."));
    }
}

// Step 9: bearing pressure, VDI 2230 (2015) Eqs. R10/1 to R10/4 with Ap = pi/4 (dw^2 - dh^2),
// where dw is the bearing face the parts offer: no wider than the parts themselves.
void bearingStep(AnalysisResults &r)
{
    const AnalysisInputs &in = r.inputs;
    const bool capScrew = in.kind == BoltKind::CapScrew;
    const double dw = in.bearingDia, dh = in.holeDia;
    const double bearingOuter = in.outerDia ? std::min(dw, *in.outerDia) : dw;
    if (bearingOuter < dw)
        r.notes << QStringLiteral("The parts (%1) are narrower than the bearing face (%2): the bearing area is the ring "
                                  "between the hole and the parts' outer diameter.")
                       .arg(number(*in.outerDia), number(dw));
    r.bearingArea = kPi / 4 * (bearingOuter * bearingOuter - dh * dh);
    r.bearingPressureAssembly = r.preloadAssemblyMax / r.bearingArea;
    r.bearingPressureHead = std::max(r.bearingPressureAssembly, r.boltLoadMax / r.bearingArea);
    if (!capScrew)
        r.bearingPressureNut = r.bearingPressureHead;
    if (!in.layers.isEmpty()) {
        r.bearingAllowableHead = in.layers.first().bearingAllowable;
        if (!capScrew)
            r.bearingAllowableNut = in.layers.last().bearingAllowable;
    }
}

// Step 10: thread stripping, ASME B1.1-2019 Appendix B (FED-STD-H28/2B Appendix A):
//   ASs = pi n Le Kn,max [1/(2n) + 0.57735 (Es,min - Kn,max)]   (Eq. B-4)
//   ASn = pi n Le Ds,min [1/(2n) + 0.57735 (Ds,min - En,max)]   (Eq. B-5)
// with the shear strength half the tensile strength, so the length that makes the external
// thread as strong as the bolt is Le = 2 At / (pi Kn,max [1/2 + 0.57735 n (Es,min - Kn,max)])
// (Eq. B-6), and J = ASs Sut,s / (ASn Sut,n) lengthens it where the internal thread is the
// weaker (Machinery's Handbook, "Length of engagement": Q = J Le).
void strippingStep(AnalysisResults &r)
{
    const AnalysisInputs &in = r.inputs;
    const double at = in.stressArea;
    const double n = 1 / in.pitch, le = in.engagementLength;
    const double kn = in.maxMinorInt, es = in.minPitchExt, dsMin = in.minMajorExt, en = in.maxPitchInt;
    const double perLengthExt = externalShearAreaPerLength(n, kn, es);
    const double perLengthInt = internalShearAreaPerLength(n, dsMin, en);
    if (perLengthExt > 0 && perLengthInt > 0) {
        r.threadShearAreaExternal = perLengthExt * le;
        r.threadShearAreaInternal = perLengthInt * le;
        const EngagementNeeded need = engagementNeeded(at, perLengthExt, perLengthInt, in.tensileStrength, in.internalTensile);
        r.strengthRatio = need.areaRatio / need.strengthRatio;
        r.engagementNeeded = need.length;
        r.boltBreakLoad = at * in.tensileStrength;
        r.stripLoadExternal = 0.5 * in.tensileStrength * r.threadShearAreaExternal;
        r.stripLoadInternal = 0.5 * in.internalTensile * r.threadShearAreaInternal;
        const double weakest = std::min({r.boltBreakLoad, r.stripLoadExternal, r.stripLoadInternal});
        r.firstFailure = weakest == r.boltBreakLoad       ? QStringLiteral("bolt")
                         : weakest == r.stripLoadExternal ? QStringLiteral("external thread")
                                                          : QStringLiteral("internal thread");
    } else {
        addNotChecked(r, QStringLiteral("threadStripping"), QStringLiteral("Length of engagement"),
                      QStringLiteral("no shear area in the limits"),
                      QStringLiteral("The thread's class limits leave no shear area: the stripping check is not worked out."));
    }
}

// The units the checks show their values in: stresses as the results are, ksi or N/mm^2.
struct CheckUnits {
    QString force, stress, length;
    double stressShown = 1; // the engine's stress to the stress shown
};
CheckUnits checkUnits(const AnalysisInputs &in)
{
    const bool inch = in.units == UnitSystem::Inch;
    return {inch ? QStringLiteral("lbf") : QStringLiteral("N"), inch ? QStringLiteral("ksi") : QStringLiteral("N/mm^2"),
            inch ? QStringLiteral("in.") : QStringLiteral("mm"), inch ? 1.0 / 1000 : 1.0};
}

// Assembly first: a bolt that cannot be put together fails before anything it would carry.
// The nut or the tapped thread tightens on thread only, so the thread starts within the
// clamped layers (L - LT at most their thickness h); a through bolt stands out of its nut
// (ASME B18.2.2's height) by two pitches at least, so every thread of the nut carries; a
// cap screw engages no more than its thread below the parts, min(LT, L - h).
void addAssemblyChecks(AnalysisResults &r, const CheckUnits &u)
{
    const AnalysisInputs &in = r.inputs;
    const bool capScrew = in.kind == BoltKind::CapScrew;
    const double h = clampedThickness(in), le = in.engagementLength;
    const QString threadIntoGripName = QStringLiteral("Thread reaching into the clamped layers, h - (L - LT)");
    const QString boltEndName = QStringLiteral("Bolt end past the nut, L - h - H");
    // ASME B18.2.2's nuts are the Unified threads', ISO 4032's the metric ones: a height other
    // than the standard lists for d is the user's (the inputs keep the height, not where it
    // came from).
    const bool metric = in.units == UnitSystem::Metric;
    const bool givenHeight = metric ? in.nutHeight != iso4032NutHeight(in.d, in.pitch)
                                    : (in.nutHeight && in.nutHeight != asmeNutHeight(NutKind::Hex, in.d)
                                       && in.nutHeight != asmeNutHeight(NutKind::HeavyHex, in.d));
    const QString nutHeightH = givenHeight ? QStringLiteral("H as given (bolt.nutHeight)")
                               : metric    ? QStringLiteral("m of ISO 4032")
                                           : QStringLiteral("H of ASME B18.2.2");
    if (in.length > 0 && !in.layers.isEmpty()) {
        const double thread = boltThreadLength(in);
        addCheck(r, QStringLiteral("threadIntoGrip"), threadIntoGripName, h - (in.length - thread), 0, Sense::AtLeast,
                 u.length, QStringLiteral("The nut or tapped thread tightens on thread: the shank L - LT ends within h"));
        if (!capScrew && in.nutHeight)
            addCheck(r, QStringLiteral("boltEndPastNut"), boltEndName, in.length - h - *in.nutHeight, 2 * in.pitch,
                     Sense::AtLeast, u.length, QStringLiteral("Two pitches past the nut; nut height ") + nutHeightH);
        else if (!capScrew)
            addNotChecked(r, QStringLiteral("boltEndPastNut"), boltEndName,
                          QStringLiteral("no nut height: give bolt.nutHeight"),
                          (metric ? QStringLiteral("No nut height is stored for this metric nut: the bolt's end past the "
                                                   "nut of %1 is not checked (give bolt.nutHeight, or bolt.nut \"iso 4032\").")
                                  : QStringLiteral("ASME B18.2.2 lists no nut of this kind for %1: the bolt's end past the "
                                                   "nut is not checked (give bolt.nutHeight)."))
                              .arg(in.thread));
        if (capScrew && in.tapped)
            addCheck(r, QStringLiteral("engagedThread"), QStringLiteral("Engagement within the screw's thread below the parts"), le,
                     std::min(thread, in.length - h), Sense::AtMost, u.length,
                     QStringLiteral("Thread below the clamped layers: min(LT, L - h)"));
        // A nut engages no more than its own height, nor more than the bolt reaches past the
        // layers: a longer engagement given would claim thread that is not there.
        if (!capScrew)
            addCheck(r, QStringLiteral("engagedThread"), QStringLiteral("Engagement within the nut and the bolt's reach"), le,
                     in.nutHeight ? std::min(*in.nutHeight, in.length - h) : in.length - h, Sense::AtMost, u.length,
                     metric && !in.nutHeight
                         ? QStringLiteral("The bolt past the layers, L - h: no nut height is given")
                         : QStringLiteral("Nut height %1, and the bolt past the layers: min(H, L - h)").arg(nutHeightH));
    } else {
        // A given stiffness may stand for the bolt's length or the layers: without both, where
        // the thread and the bolt's end lie is not known.
        const QString reason = in.layers.isEmpty() ? QStringLiteral("no clamped layers are given")
                                                   : QStringLiteral("no bolt length is given");
        addNotChecked(r, QStringLiteral("threadIntoGrip"), threadIntoGripName, reason,
                      QStringLiteral("The assembly (thread within the clamped layers, the bolt's end past its nut) is not "
                                     "checked: %1.")
                          .arg(reason));
    }
}

// The preload, separation, slip, proof, load and yield checks, each held to the criteria's
// factor; NASA-STD-5020B's margins of safety on separation and slip take the place of the factors.
void addStaticChecks(AnalysisResults &r, const CheckUnits &u)
{
    const AnalysisInputs &in = r.inputs;
    addCheck(r, QStringLiteral("preloadRequired"), QStringLiteral("Least preload at assembly FMmin"), r.preloadAssemblyMin,
             r.preloadRequiredMin, Sense::AtLeast, u.force, QStringLiteral("VDI 2230 Part 1 (2015) Eq. R7/1"));
    const bool nasa = criteriaOf(in) == Criteria::Nasa5020b;
    if (in.axialMax > 0 && !nasa)
        addCheck(r, QStringLiteral("separationFactor"), QStringLiteral("Separation factor n0"), r.separationFactor,
                 requirement(in, "separation").factor, Sense::AtLeast, QString(),
                 QStringLiteral("Shigley 9th ed. Eq. 8-30, least preload"), requirement(in, "separation"));
    if (in.transverse > 0 && !nasa)
        addCheck(r, QStringLiteral("slipFactor"), QStringLiteral("Slip factor"), r.slipFactor, requirement(in, "slip").factor,
                 Sense::AtLeast, QString(), QStringLiteral("VDI 2230 Part 1 (2015) Eq. R2/1, FKQerf = FQ / (qF muT)"),
                 requirement(in, "slip"));
    addCheck(r, QStringLiteral("proofFactor"), QStringLiteral("Proof factor np"), r.proofFactor, requirement(in, "proof").factor,
             Sense::AtLeast, QString(), QStringLiteral("Shigley 9th ed. Eq. 8-28 on the bent load curve, greatest preload"),
             requirement(in, "proof"));
    if (in.axialMax > 0)
        addCheck(r, QStringLiteral("loadFactor"), QStringLiteral("Load factor nL"), r.loadFactor, requirement(in, "load").factor,
                 Sense::AtLeast, QString(), QStringLiteral("Shigley 9th ed. Eq. 8-29 on the bent load curve, greatest preload"),
                 requirement(in, "load"));
    // VDI 2230 R7: the greatest assembly preload within FMzul, the preload that uses nu of the
    // yield strength with the thread's torsion.
    if (criteriaOf(in) == Criteria::Vdi2230)
        addCheck(r, QStringLiteral("preloadAllowable"), QStringLiteral("Greatest assembly preload FMmax within FMzul"),
                 r.preloadAssemblyMax, r.preloadAllowable, Sense::AtMost, u.force,
                 QStringLiteral("VDI 2230 Part 1 (2015) R7, Eq. R7/3"), requirement(in, "utilisation"));
    addCheck(r, QStringLiteral("yieldFactorAssembly"), QStringLiteral("Yield factor at assembly (torsion)"), r.yieldFactorAssembly,
             requirement(in, "yieldAssembly").factor, Sense::AtLeast, QString(), QStringLiteral("VDI 2230 Part 1 (2015) R8, k_tau = 1"),
             requirement(in, "yieldAssembly"));
    addCheck(r, QStringLiteral("yieldFactorService"), QStringLiteral("Yield factor in service SF"), r.yieldFactorService,
             requirement(in, "workingStress").factor, Sense::AtLeast, QString(),
             QStringLiteral("VDI 2230 Part 1 (2015) Eq. R8/2, k_tau = 0.5"), requirement(in, "workingStress"));
}

// The fatigue factors against each failure line, and VDI 2230's alternating stress.
void addFatigueChecks(AnalysisResults &r, const CheckUnits &u)
{
    const AnalysisInputs &in = r.inputs;
    const bool inch = in.units == UnitSystem::Inch;
    const Requirement fatigueFactor = requirement(in, "fatigue");
    for (const FatigueCriterion &f : r.fatigue)
        addCheck(r, QStringLiteral("fatigue.") + f.key, QStringLiteral("Fatigue factor, ") + f.name, f.factor, fatigueFactor.factor,
                 Sense::AtLeast, QString(), f.source, fatigueFactor);
    // VDI's endurance is that of high-strength steel bolts, 8.8 to 12.9 (Rm from 800 N/mm^2).
    const bool vdiEnduranceHolds = in.steelBolt && (inch ? in.tensileStrength * kMpaPerPsi : in.tensileStrength) >= 800;
    if (r.alternatingStress > 0 && !vdiEnduranceHolds)
        addNotChecked(r, QStringLiteral("fatigue.vdi"), QStringLiteral("Alternating stress against sigma_ASV"),
                      QStringLiteral("for steel of 8.8 to 12.9 only"),
                      QStringLiteral("VDI 2230's sigma_ASV holds for steel bolts of property classes 8.8 to 12.9 "
                                     "(Sut from 116 ksi): the alternating stress is not checked against it."));
    // SD = sigma_ASV / sigma_a >= SD required: the alternating stress at most sigma_ASV / SD.
    if (r.alternatingStress > 0 && vdiEnduranceHolds)
        addCheck(r, QStringLiteral("fatigue.vdi"), QStringLiteral("Alternating stress against sigma_ASV"),
                 r.alternatingStress * u.stressShown,
                 r.enduranceVdi * u.stressShown / fatigueFactor.factor, Sense::AtMost, u.stress,
                 QStringLiteral("VDI 2230 Part 1 (2015) Eq. R9/1"), fatigueFactor);
}

// Under the head, and under the nut of a through bolt: checked against the layer's
// allowable pressure, or listed as not checked with the reason.
void addBearingChecks(AnalysisResults &r, const CheckUnits &u)
{
    const AnalysisInputs &in = r.inputs;
    const bool capScrew = in.kind == BoltKind::CapScrew;
    struct BearingFace {
        const char *key, *name, *where;
        double pressure, allowable;
        bool present;
    };
    const BearingFace faces[] = {
        {"bearingPressureHead", "Bearing pressure under the head", "head", r.bearingPressureHead, r.bearingAllowableHead, true},
        {"bearingPressureNut", "Bearing pressure under the nut", "nut", r.bearingPressureNut, r.bearingAllowableNut, !capScrew},
    };
    for (const BearingFace &f : faces) {
        if (!f.present)
            continue;
        const QString key = QLatin1String(f.key), name = QLatin1String(f.name), where = QLatin1String(f.where);
        if (f.allowable > 0)
            addCheck(r, key, name, f.pressure * u.stressShown, f.allowable * u.stressShown / requirement(in, "bearing").factor,
                     Sense::AtMost, u.stress, QStringLiteral("VDI 2230 Part 1 (2015) R10"), requirement(in, "bearing"));
        else if (in.layers.isEmpty())
            addNotChecked(r, key, name, QStringLiteral("no clamped layers are given, only the member stiffness"),
                          QStringLiteral("No clamped layers are given, only the member stiffness: the bearing pressure "
                                         "under the %1 is not checked.").arg(where));
        else
            addNotChecked(r, key, name,
                          QStringLiteral("no allowable bearing pressure is known for the layer under the %1").arg(where),
                          QStringLiteral("No allowable bearing pressure is known for the layer under the %1: not checked.").arg(where));
    }
}

// The length of engagement against the length that develops the bolt's strength.
void addStrippingCheck(AnalysisResults &r, const CheckUnits &u)
{
    const AnalysisInputs &in = r.inputs;
    const double le = in.engagementLength;
    if (r.engagementNeeded > 0)
        addCheck(r, QStringLiteral("threadStripping"), QStringLiteral("Length of engagement"), le, r.engagementNeeded,
                 Sense::AtLeast, u.length, QStringLiteral("ASME B1.1-2019 Appendix B; Machinery's Handbook"));
}

} // namespace

// The steps in the order the header numbers them, then the checks in the same order: assembly
// first (a bolt that cannot be put together fails before anything it would carry), the criteria's
// factors or NASA-STD-5020B's margins, fatigue, bearing and stripping.
AnalysisOutcome analyseJoint(const AnalysisInputs &in)
{
    if (auto e = checkInputs(in))
        return {std::nullopt, e};
    AnalysisResults r;
    r.inputs = in;
    r.notes = in.notes;
    geometryStep(r);
    boltStiffnessStep(r);
    if (auto e = memberStiffnessStep(r))
        return {std::nullopt, e};
    loadShareStep(r);
    preloadStep(r);
    boltLoadsStep(r);
    separationStep(r);
    staticStep(r);
    fatigueStep(r);
    bearingStep(r);
    strippingStep(r);

    const CheckUnits units = checkUnits(in);
    addAssemblyChecks(r, units);
    addStaticChecks(r, units);
    if (criteriaOf(in) == Criteria::Nasa5020b)
        addNasaMargins(r);
    addFatigueChecks(r, units);
    addBearingChecks(r, units);
    addStrippingCheck(r, units);
    if (auto e = nonFiniteResult(r))
        return {std::nullopt, e};
    return {r, std::nullopt};
}

} // namespace torvex
