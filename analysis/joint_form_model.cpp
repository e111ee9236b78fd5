#include "analysis/joint_form_model.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

namespace torvex {

namespace {
auto tied(const JointForm &f)
{
    return std::tie(f.method, f.memberModel, f.coneAngle, f.boltKind, f.head, f.boltLength, f.threadLength,
                    f.bearingDia, f.holeDia, f.outerDia, f.layers, f.tappedMaterial, f.tappedModulus,
                    f.tappedThickness, f.preload, f.preloadTorque, f.preloadNutFactor, f.tighteningMethod,
                    f.torqueTolerance, f.preloadValue, f.tighteningFactor, f.threadFriction, f.tighteningFactorFromMethod, f.preloadVariation,
                    f.otherProofShare, f.totalLoads, f.bolts, f.axialMax, f.axialMin, f.loadIntroduction, f.transverse,
                    f.interfaceFriction, f.interfaces, f.temperatureChange, f.embedding, f.embeddingPercent,
                    f.boltModulus, f.endurance, f.engagementLength, f.internalTensile, f.threadClass, f.nutFactorMin,
                    f.nutFactorMax, f.headFriction, f.transverseAlternates, f.criteria, f.factors, f.shearStrength,
                    f.shearPlane);
}
} // namespace

bool JointForm::operator==(const JointForm &o) const { return tied(*this) == tied(o); }

} // namespace torvex

#include "analysis/joint_analysis_names.h"
#include "base/bolt_load.h"
#include "base/number_format.h"
#include "joint/joint_details.h"

#include <QRegularExpression>

namespace torvex {

namespace {

struct EmbeddingClass {
    Roughness roughness;
    LoadDirection load;
    const char *text;
};
constexpr EmbeddingClass kEmbeddingClasses[] = {
    {Roughness::Below10, LoadDirection::Axial, "VDI: Rz under 10 um, axial load"},
    {Roughness::Below10, LoadDirection::Transverse, "VDI: Rz under 10 um, transverse load"},
    {Roughness::Below40, LoadDirection::Axial, "VDI: Rz 10 to 40 um, axial load"},
    {Roughness::Below40, LoadDirection::Transverse, "VDI: Rz 10 to 40 um, transverse load"},
    {Roughness::Below160, LoadDirection::Axial, "VDI: Rz 40 to 160 um, axial load"},
    {Roughness::Below160, LoadDirection::Transverse, "VDI: Rz 40 to 160 um, transverse load"},
};

// Reads the number fields of a form, collecting the reason of each that cannot be read.
class FieldReader {
public:
    explicit FieldReader(FormProblems &problems) : m_problems(problems) {}

    // An empty text gives `fallback` (none: the field must be filled in).
    double number(const char *field, const QString &text, std::optional<double> fallback = std::nullopt)
    {
        if (text.trimmed().isEmpty()) {
            if (!fallback)
                m_problems.fields.insert(QString::fromLatin1(field), QStringLiteral("needed"));
            return fallback.value_or(0);
        }
        return parsed(QString::fromLatin1(field), text);
    }
    // An empty text gives none: the analysis takes its own default.
    std::optional<double> optional(const char *field, const QString &text)
    {
        if (text.trimmed().isEmpty())
            return std::nullopt;
        return parsed(QString::fromLatin1(field), text);
    }
    double layerNumber(int row, int column, const QString &text)
    {
        if (text.trimmed().isEmpty()) {
            m_problems.layers[row].insert(column, QStringLiteral("needed"));
            return 0;
        }
        const std::optional<double> v = parseFieldNumber(text);
        if (!v)
            m_problems.layers[row].insert(column, QStringLiteral("not a number"));
        return v.value_or(0);
    }

private:
    double parsed(const QString &field, const QString &text)
    {
        const std::optional<double> v = parseFieldNumber(text);
        if (!v)
            m_problems.fields.insert(field, QStringLiteral("not a number"));
        return v.value_or(0);
    }
    FormProblems &m_problems;
};

QString numberText(double value) { return formatNumber(value); }
// Empty where the value is the field's default, which the field then shows in grey.
QString numberText(double value, double fallback) { return value == fallback ? QString() : formatNumber(value); }
QString numberText(const std::optional<double> &value) { return value ? formatNumber(*value) : QString(); }

constexpr int kThicknessColumn = 0, kMaterialColumn = 1, kModulusColumn = 2;

} // namespace

QStringList embeddingChoices()
{
    QStringList out{QStringLiteral("Percent of the preload")};
    for (const EmbeddingClass &c : kEmbeddingClasses)
        out << QString::fromLatin1(c.text);
    return out;
}

QString factorField(Criteria criteria, const QString &key)
{
    QString set = jointFileWord(criteria);
    set[0] = set[0].toUpper();
    return QLatin1String(analysiswin::kFactorPrefix) + set + key.left(1).toUpper() + key.mid(1);
}

namespace {

// A field's unit in an inch joint and in a metric one, and how many of the metric unit one of
// the inch unit makes: 1 Mpsi is 1000 ksi, 6.894757 GPa; a temperature change of 1 deg F is
// 5/9 of one of 1 deg C.
struct UnitPair {
    const char *inch;
    const char *metric;
    double metricPerInch;
};
constexpr UnitPair kUnitPairs[] = {
    {"in.", "mm", kMillimetresPerInch},          {"lbf", "N", kNewtonsPerPound},
    {"in-lb", "N·m", kNewtonMetresPerInchPound}, {"Mpsi", "GPa", kMegapascalsPerKsi},
    {"ksi", "MPa", kMegapascalsPerKsi},          {"deg F", "deg C", 1 / 1.8},
};
const UnitPair *unitPair(const QString &inchUnit)
{
    for (const UnitPair &u : kUnitPairs)
        if (inchUnit == QLatin1String(u.inch))
            return &u;
    return nullptr;
}

// A field's unit and help in a metric joint's units, where they differ from the inch ones.
FieldLabel metricLabel(const QString &field, FieldLabel label)
{
    using namespace analysiswin;
    if (const UnitPair *u = unitPair(label.unit))
        label.unit = QString::fromUtf8(u->metric);
    static const QMap<QString, QString> kHelp{
        {QString::fromLatin1(kThreadLength),
         QStringLiteral("Threaded length LT; empty: the standard 2d + 6 mm up to 125 mm, 2d + 12 mm up to 200 mm, "
                        "2d + 25 mm above (Shigley, 9th ed., Table 8-7)")},
        {QString::fromLatin1(kBoltModulus),
         QStringLiteral("Young's modulus E of the bolt; empty: 206.8 GPa (30 Mpsi), carbon and alloy steel")},
        {QString::fromLatin1(kBearingDia),
         QStringLiteral("Outer diameter dw of the bearing face of head and nut; empty for a metric head: "
                        "its standard's dw min, ISO 4762's for a socket head (M1.6 to M64), ISO 4014's product grade A "
                        "for a hex head (M1.6 to M24), coarse threads; other sizes need it")},
        {QString::fromLatin1(kEngagementLength),
         QStringLiteral("Length of engagement Le; empty: the screw's thread in the tapped part; needed for a metric "
                        "bolt and nut (the nut's height)")},
    };
    label.help = kHelp.value(field, label.help);
    return label;
}

} // namespace

FieldLabel fieldLabel(const QString &field, bool totals, UnitSystem units)
{
    const FieldLabel label = fieldLabel(field, totals);
    return units == UnitSystem::Metric ? metricLabel(field, label) : label;
}

UnitSystem formUnits(const CalculationState &state)
{
    return state.threadMark == CalculationState::kChosen && state.thread.system == ThreadSystem::Metric ? UnitSystem::Metric
                                                                                                        : UnitSystem::Inch;
}

FieldLabel fieldLabel(const QString &field, bool totals)
{
    using namespace analysiswin;
    // A factor of a set: its caption and symbol, its default and its source.
    for (const DesignFactor &f : designFactors())
        if (field == factorField(f.criteria, QLatin1String(f.key)))
            return {QStringLiteral("%1 %2").arg(QString::fromUtf8(f.caption), QString::fromUtf8(f.symbol)), QString(),
                    QStringLiteral("Criteria %1, factor \"%2\": %3; %4")
                        .arg(jointFileWord(f.criteria), QLatin1String(f.key),
                             f.byDefault ? formatNumber(*f.byDefault) + QStringLiteral(" unless given")
                                         : QStringLiteral("no default, give it"),
                             QString::fromUtf8(f.source))};
    struct Entry {
        const char *field;
        const char *caption;
        const char *unit;
        const char *help;
    };
    static constexpr Entry kLabels[] = {
        {kMethod, "Analysis", "",
         "Shigley's bolt of shank and thread (Mechanical Engineering Design, 9th ed., Table 8-7), or VDI 2230 "
         "Part 1 (2015)'s bolt of head, shank, free thread, engaged thread and nut"},
        {kMemberModel, "Member model", "",
         "How the stiffness of the clamped parts is worked out: the frustum (Shigley, 9th ed., Eq. 8-19) or "
         "Wileman's fit (Eq. 8-23) for Shigley; the cone and sleeve of VDI 2230 Part 1 (2015), Eqs. 40, 41"},
        {kConeAngle, "Cone angle", "deg",
         "Half-angle of the frustum of pressure; 30 deg unless given (Shigley, 9th ed., Section 8-5)"},
        {kBoltKind, "Bolt kind", "", "A through bolt and nut, or a cap screw in a tapped part (Shigley, 9th ed., Table 8-7)"},
        {kHeadType, "Head", "",
         "Hex or socket head: the head's compliance, 0.5 d or 0.4 d (VDI 2230 Part 1 (2015), Eqs. 20, 21)"},
        {kBoltLength, "Bolt length", "in.", "Length under the head; needed"},
        {kThreadLength, "Thread length", "in.",
         "Threaded length LT; empty: the standard 2d + 1/4 in. up to 6 in., 2d + 1/2 in. above (Shigley, 9th ed., "
         "Table 8-7)"},
        {kBoltModulus, "Bolt modulus", "Mpsi", "Young's modulus E of the bolt; empty: 30 Mpsi, carbon and alloy steel"},
        {kBearingDia, "Bearing diameter", "in.",
         "Outer diameter of the bearing face of head and nut; empty: 1.5 d (Shigley, 9th ed., Section 8-5)"},
        {kHoleDia, "Hole diameter", "in.", "Diameter of the clearance hole; empty: d, as Shigley's frustum takes it"},
        {kOuterDia, "Outside diameter", "in.",
         "Outside diameter DA of the clamped parts, needed by the cone and sleeve (VDI 2230 Part 1 (2015), Eq. 39)"},
        {kLayers, "Clamped layers", "",
         "The clamped layers from the head down, a washer being one: thickness, material from clamped.CSV, or Other "
         "and its modulus"},
        {kTappedMaterial, "Tapped part", "",
         "Material of the part a cap screw is screwed into, from clamped.CSV, or Other and its modulus"},
        {kTappedModulus, "Tapped part's modulus", "Mpsi", "Young's modulus of the tapped part, for Other"},
        {kTappedThickness, "Tapped part's thickness", "in.",
         "Thickness of the tapped part: the grip takes half of it, or d/2 when it is d or more (Shigley, 9th ed., "
         "Table 8-7)"},
        {kPreloadSource, "Preload", "",
         "Where the preload comes from: the main window's share of yield, 75 % or 90 % of the proof load (Shigley, "
         "9th ed., Eq. 8-31), a torque, or a value given"},
        {kPreloadTorque, "Tightening torque", "in-lb", "Torque T; the preload is T / (K d) (Shigley, 9th ed., Eq. 8-27)"},
        {kPreloadNutFactor, "Nut factor", "", "Nut factor K of T = K Fi d; empty: the main window's"},
        {kTighteningMethod, "Tightening method", "",
         "How the torque is applied, which sets the scatter of the preload, as Joint Details gives it"},
        {kTorqueTolerance, "Torque tolerance", "in-lb", "Plus or minus band of the torque; 0 unless given"},
        {kPreloadValue, "Given preload", "lbf", "Preload Fi at assembly, as given"},
        {kTighteningFactor, "Tightening factor αA", "",
         "Tightening factor alphaA = FMmax / FMmin of a given or proof-share preload (VDI 2230 Part 1 (2015), "
         "Eq. R7/2); empty: the tightening method's scatter, or 1 where none is chosen"},
        {kThreadFriction, "Thread friction μG", "",
         "Thread friction muG of the thread torque at assembly (VDI 2230 Part 1 (2015), R8); empty: from the nut "
         "factor by the long-form torque relation for a torque, 0.15 otherwise"},
        {kPreloadVariation, "Preload variation Γ", "",
         "Preload variation Gamma of a torque from a torque-tension test, in place of the method's scatter "
         "(NASA-STD-5020B Eqs. 25, 26a; Appendix A)"},
        {kNutFactorMin, "Nut factor, least", "",
         "Least nut factor Kmin of a torque: its greatest initial preload (1 + Gamma) Tmax / (Kmin d), "
         "NASA-STD-5020B Eq. 25; criteria nasa5020b only; empty: K"},
        {kNutFactorMax, "Nut factor, greatest", "",
         "Greatest nut factor Kmax of a torque: its least initial preload (1 - Gamma) Tmin / (Kmax d), "
         "NASA-STD-5020B Eq. 26a; criteria nasa5020b only; empty: K"},
        {kHeadFriction, "Head friction μK", "",
         "Friction muK under the head or nut, from which the thread friction muG follows the nut factor by the "
         "long-form torque relation (Joint Details' friction dialog); empty: the thread's own"},
        {kCriteria, "Design criteria", "",
         "The factors of safety the checks are held to: the method's own (VDI 2230 Part 1 (2015) for VDI, "
         "Shigley 9th ed. for Shigley), or VDI 2230, Shigley or NASA-STD-5020B's margins of safety"},
        {kShearStrength, "Shear strength Fsu", "ksi",
         "Ultimate shear strength Fsu of the bolt, for the shear margin (NASA-STD-5020B Eqs. 12, 13); "
         "criteria nasa5020b only; empty: not checked"},
        {kShearPlane, "Shear plane", "",
         "Where the bolt's shear plane lies, in the threads or the shank (NASA-STD-5020B Eqs. 12, 13, 20, 22); "
         "not given: not checked"},
        {kTransverseKind, "Transverse load is", "",
         "Static, or alternating in direction: VDI 2230 Part 1 (2015) R12 then asks a slip factor SG of 1.8 "
         "in place of 1.2"},
        {kLoadsGiven, "Loads given", "",
         "The service loads per bolt, or the joint's totals shared equally by its bolts (Shigley, 9th ed., Example "
         "8-4: 36 kip on six bolts, 6 kip per bolt)"},
        {kBoltCount, "Number of bolts", "", "The bolts that share the total loads equally; needed for totals"},
        {kAxialLoadMax, "Axial load per bolt, max.", "lbf", "Greatest axial service load on one bolt, Pmax; 0 unless given"},
        {kAxialLoadMin, "Axial load per bolt, min.", "lbf", "Least axial service load on one bolt, Pmin; 0 unless given"},
        {kLoadIntroduction, "Load introduction n", "",
         "Load introduction factor n: 1 where the load enters under head and nut, less where it enters inside the "
         "parts (VDI 2230 Part 1 (2015), Section 5.2.2; Shigley's n C); 1 unless given"},
        {kTransverseLoad, "Transverse load per bolt", "lbf",
         "Transverse (shear) load on one bolt FQ, carried by friction (VDI 2230 Part 1 (2015), Eq. R2/1); 0 unless given"},
        {kInterfaceFriction, "Interface friction", "",
         "Friction coefficient muT of the faces that carry the transverse load (VDI 2230 Part 1 (2015), Eq. R2/1); "
         "0.2 unless given"},
        {kInterfaces, "Interfaces", "",
         "Number qF of faces that carry the transverse load by friction (VDI 2230 Part 1 (2015), Eq. R2/1); 1 unless given"},
        {kTemperatureChange, "Temperature change", "deg F",
         "From assembly to service; bolt and parts expand by their own coefficients (VDI 2230 Part 1 (2015), "
         "Section 5.4.2.3); 0 unless given"},
        {kEmbedding, "Embedding", "",
         "Preload lost as the faces settle: a percent of the preload (NASA-STD-5020B Table 1), or by roughness and "
         "load direction (VDI 2230 Part 1 (2015), Table 5)"},
        {kEmbeddingPercent, "Embedding loss", "%", "Share of the preload lost to embedding; 5 % unless given (NASA-STD-5020B Table 1)"},
        {kEndurance, "Endurance strength", "ksi",
         "Endurance strength Se of the rolled thread; empty: the material's from matlprop.CSV (Shigley, 9th ed., "
         "Table 8-17)"},
        {kEngagementLength, "Engagement length", "in.",
         "Length of engagement Le; empty: the nut's height (ASME B18.2.2) or the screw's thread in the tapped part"},
        {kInternalMaterial, "Internal thread material", "", "Writes the tensile strength of the nut or tapped part from clamped.CSV"},
        {kInternalTensile, "Internal thread tensile strength", "ksi",
         "Tensile strength of the nut or tapped part, against the stripping of its thread (ASME B1.1 Appendix B); "
         "empty: the nut's or part's"},
        {kThreadClass, "Thread class", "", "The class whose limits set the shear areas of the thread (ASME B1.1 Appendix B)"},
    };
    // The loads as totals: the same fields, named for what they then hold.
    static constexpr Entry kTotals[] = {
        {kAxialLoadMax, "Axial load in total, max.", "lbf",
         "Greatest axial service load on the joint, shared equally by its bolts; 0 unless given"},
        {kAxialLoadMin, "Axial load in total, min.", "lbf",
         "Least axial service load on the joint, shared equally by its bolts; 0 unless given"},
        {kTransverseLoad, "Transverse load in total", "lbf",
         "Transverse (shear) load on the joint, shared equally by its bolts and carried by friction (VDI 2230 Part 1 "
         "(2015), Eq. R2/1); 0 unless given"},
    };
    if (totals)
        for (const Entry &e : kTotals)
            if (field == QLatin1String(e.field))
                return {QString::fromUtf8(e.caption), QString::fromUtf8(e.unit), QString::fromUtf8(e.help)};
    for (const Entry &e : kLabels)
        if (field == QLatin1String(e.field))
            return {QString::fromUtf8(e.caption), QString::fromUtf8(e.unit), QString::fromUtf8(e.help)};
    return {field, QString(), QString()};
}

QString fieldToolTip(const QString &field, const QString &problem, bool totals, UnitSystem units)
{
    const FieldLabel label = fieldLabel(field, totals, units);
    QString tip = label.caption;
    if (!label.unit.isEmpty())
        tip += QStringLiteral(" (%1)").arg(label.unit);
    if (!label.help.isEmpty())
        tip += QStringLiteral(": ") + label.help;
    if (!problem.isEmpty())
        tip = label.caption + QStringLiteral(": ") + problem + QLatin1Char('\n') + tip;
    return tip;
}

const std::vector<FormTextField> &formTextFields()
{
    using namespace analysiswin;
    static const std::vector<FormTextField> fields{
        {kConeAngle, &JointForm::coneAngle},
        {kBoltLength, &JointForm::boltLength},
        {kThreadLength, &JointForm::threadLength},
        {kBoltModulus, &JointForm::boltModulus},
        {kBearingDia, &JointForm::bearingDia},
        {kHoleDia, &JointForm::holeDia},
        {kOuterDia, &JointForm::outerDia},
        {kTappedModulus, &JointForm::tappedModulus},
        {kTappedThickness, &JointForm::tappedThickness},
        {kPreloadTorque, &JointForm::preloadTorque},
        {kPreloadNutFactor, &JointForm::preloadNutFactor},
        {kTorqueTolerance, &JointForm::torqueTolerance},
        {kPreloadValue, &JointForm::preloadValue},
        {kTighteningFactor, &JointForm::tighteningFactor},
        {kThreadFriction, &JointForm::threadFriction},
        {kPreloadVariation, &JointForm::preloadVariation},
        {kNutFactorMin, &JointForm::nutFactorMin},
        {kNutFactorMax, &JointForm::nutFactorMax},
        {kHeadFriction, &JointForm::headFriction},
        {kShearStrength, &JointForm::shearStrength},
        {kBoltCount, &JointForm::bolts},
        {kAxialLoadMax, &JointForm::axialMax},
        {kAxialLoadMin, &JointForm::axialMin},
        {kLoadIntroduction, &JointForm::loadIntroduction},
        {kTransverseLoad, &JointForm::transverse},
        {kInterfaceFriction, &JointForm::interfaceFriction},
        {kInterfaces, &JointForm::interfaces},
        {kTemperatureChange, &JointForm::temperatureChange},
        {kEmbeddingPercent, &JointForm::embeddingPercent},
        {kEndurance, &JointForm::endurance},
        {kEngagementLength, &JointForm::engagementLength},
        {kInternalTensile, &JointForm::internalTensile},
    };
    return fields;
}

JointForm FormConverter::convert(const JointForm &shown, UnitSystem from, UnitSystem to)
{
    JointForm f = shown;
    if (from == to)
        return f;
    // The unit of each field is the one its caption shows, so the two cannot part.
    for (const auto &[name, member] : formTextFields()) {
        const QString field = QString::fromLatin1(name);
        f.*member = converted(field, fieldLabel(field).unit, f.*member, from, to);
    }
    // The layer table's columns are in in. and Mpsi (mm and GPa); a table material's modulus
    // is the table's, not typed, and a modulus kept from "Other" goes with its layer.
    for (int i = 0; i < f.layers.size(); ++i) {
        const QString layer = QStringLiteral("members.layers[%1].").arg(i + 1);
        f.layers[i].thickness = converted(layer + QStringLiteral("thickness"), QStringLiteral("in."),
                                          f.layers[i].thickness, from, to);
        f.layers[i].modulus = converted(layer + QStringLiteral("modulus"), QStringLiteral("Mpsi"), f.layers[i].modulus, from, to);
    }
    return f;
}

QString FormConverter::converted(const QString &key, const QString &inchUnit, const QString &text, UnitSystem from,
                                 UnitSystem to)
{
    const UnitPair *pair = unitPair(inchUnit);
    if (!pair)
        return text;
    // The text shown last, unchanged since, stands for the value typed before it.
    const auto it = m_typed.constFind(key);
    const Typed typed = it != m_typed.cend() && it->shown == text ? *it : Typed{text, from, text};
    QString out = typed.text;
    if (typed.units != to)
        if (const std::optional<double> v = parseFieldNumber(typed.text))
            out = formatNumber(to == UnitSystem::Metric ? *v * pair->metricPerInch : *v / pair->metricPerInch);
    m_typed.insert(key, Typed{typed.text, typed.units, out});
    return out;
}

QString FormProblems::first() const
{
    if (!fields.isEmpty())
        return QStringLiteral("%1: %2").arg(fieldLabel(fields.firstKey(), totals).caption, fields.first());
    if (!layers.isEmpty() && !layers.first().isEmpty())
        return QStringLiteral("Layer %1: %2").arg(layers.firstKey() + 1).arg(layers.first().first());
    return QString();
}

QString tighteningFactorText(int method)
{
    return formatNumber(tighteningFactorOfScatter(tighteningMethods().value(method).scatter));
}

namespace {

// alpha_A and muG. A given or proof-share preload whose alpha_A its method wrote, unchanged,
// keeps the method, so its band stays exact.
void readScatterFields(const JointForm &form, FieldReader &read, JointSpec::Preload &p)
{
    using namespace analysiswin;
    p.threadFriction = read.optional(kThreadFriction, form.threadFriction);
    if (p.source == PreloadSource::Torque) {
        p.variation = read.optional(kPreloadVariation, form.preloadVariation);
        p.nutFactorMin = read.optional(kNutFactorMin, form.nutFactorMin);
        p.nutFactorMax = read.optional(kNutFactorMax, form.nutFactorMax);
        p.headFriction = read.optional(kHeadFriction, form.headFriction);
        return;
    }
    p.method.clear();
    if (form.tighteningFactorFromMethod && form.tighteningFactor.trimmed() == tighteningFactorText(form.tighteningMethod))
        p.method = tighteningMethodKeys().value(form.tighteningMethod);
    else
        p.tighteningFactor = read.number(kTighteningFactor, form.tighteningFactor, JointSpec::Preload().tighteningFactor);
}

void showScatterFields(const JointSpec::Preload &p, JointForm &f)
{
    f.threadFriction = numberText(p.threadFriction);
    if (p.source == PreloadSource::Torque) {
        f.preloadVariation = numberText(p.variation);
        f.nutFactorMin = numberText(p.nutFactorMin);
        f.nutFactorMax = numberText(p.nutFactorMax);
        f.headFriction = numberText(p.headFriction);
        return;
    }
    const int method = tighteningMethodKeys().indexOf(p.method);
    if (method >= 0) {
        f.tighteningMethod = method;
        f.tighteningFactor = tighteningFactorText(method);
        f.tighteningFactorFromMethod = true;
    } else if (p.tighteningFactor != JointSpec::Preload().tighteningFactor) {
        f.tighteningFactor = numberText(p.tighteningFactor);
    }
}

} // namespace

FormSpec specFromForm(const JointForm &form, const CalculationState &state, const MaterialPropertiesRead &properties)
{
    FormSpec out;
    JointSpec &spec = out.spec;
    FieldReader read(out.problems);
    using namespace analysiswin;
    // The form's numbers are in the units of the thread chosen, as its captions say.
    spec.units = formUnits(state);
    if (state.threadMark == CalculationState::kChosen)
        spec.thread = state.thread.designation;
    if (state.materialMark == CalculationState::kChosen)
        spec.bolt.material = state.materialName;

    spec.bolt.kind = form.boltKind == FormBoltKind::CapScrew ? BoltKind::CapScrew : BoltKind::Bolt;
    spec.bolt.head = form.head == FormHead::Socket ? HeadType::Socket : HeadType::Hex;
    spec.bolt.length = read.number(kBoltLength, form.boltLength);
    spec.bolt.threadLength = read.optional(kThreadLength, form.threadLength);
    spec.bolt.modulus = read.optional(kBoltModulus, form.boltModulus);

    spec.method = form.method == FormMethod::Vdi2230 ? StiffnessMethod::Vdi2230 : StiffnessMethod::Shigley;
    switch (form.method == FormMethod::Vdi2230 ? FormMemberModel::VdiCone : form.memberModel) {
    case FormMemberModel::Frustum: spec.members.model = MemberModel::Frustum; break;
    case FormMemberModel::Wileman: spec.members.model = MemberModel::Wileman; break;
    case FormMemberModel::VdiCone: spec.members.model = MemberModel::Vdi; break;
    }
    spec.members.coneAngle = read.number(kConeAngle, form.coneAngle, JointSpec::Members().coneAngle);
    spec.members.bearingDia = read.optional(kBearingDia, form.bearingDia);
    spec.members.holeDia = read.optional(kHoleDia, form.holeDia);
    spec.members.outerDia = read.optional(kOuterDia, form.outerDia);
    for (int row = 0; row < form.layers.size(); ++row) {
        const LayerEntry &entry = form.layers[row];
        LayerSpec layer;
        layer.thickness = read.layerNumber(row, kThicknessColumn, entry.thickness);
        if (entry.material == kOtherMaterial || entry.material.isEmpty())
            layer.modulus = read.layerNumber(row, kModulusColumn, entry.modulus);
        else
            layer.material = entry.material;
        spec.members.layers << layer;
    }
    if (form.layers.isEmpty())
        out.problems.fields.insert(QString::fromLatin1(kLayers), QStringLiteral("at least one layer is needed"));
    if (spec.bolt.kind == BoltKind::CapScrew) {
        LayerSpec tapped;
        tapped.thickness = read.number(kTappedThickness, form.tappedThickness);
        if (form.tappedMaterial == kOtherMaterial || form.tappedMaterial.isEmpty())
            tapped.modulus = read.number(kTappedModulus, form.tappedModulus);
        else
            tapped.material = form.tappedMaterial;
        spec.members.tapped = tapped;
    }

    const JointSpec::Preload defaults;
    switch (form.preload) {
    case FormPreload::ShareOfYield:
    {
        // The clamp load the main window's torque is meant to buy, as Joint Details gives it:
        // from the yield strength of the record that holds for the size.
        spec.preload.source = PreloadSource::Value;
        // A metric bolt's in N: F = f Sy As from the stored MPa, Joint Details' one arithmetic.
        const std::optional<double> lbf = jointDetails(jointInputs(state, properties)).clampLoadLbf;
        const std::optional<double> clamp =
            lbf && spec.units == UnitSystem::Metric ? std::optional<double>(*lbf * kNewtonsPerPound) : lbf;
        if (clamp)
            spec.preload.value = *clamp;
        else if (state.threadMark == CalculationState::kChosen && state.materialMark == CalculationState::kChosen)
            out.problems.fields.insert(QString::fromLatin1(kPreloadSource),
                                       QStringLiteral("no yield strength of the material holds for this size"));
        break;
    }
    case FormPreload::ProofShare75:
        spec.preload.source = PreloadSource::ProofShare;
        spec.preload.proofShare = 0.75;
        break;
    case FormPreload::ProofShare90:
        spec.preload.source = PreloadSource::ProofShare;
        spec.preload.proofShare = 0.90;
        break;
    case FormPreload::OtherProofShare:
        spec.preload.source = PreloadSource::ProofShare;
        spec.preload.proofShare = form.otherProofShare;
        break;
    case FormPreload::FromTorque:
        spec.preload.source = PreloadSource::Torque;
        spec.preload.torque = read.number(kPreloadTorque, form.preloadTorque);
        spec.preload.nutFactor = read.number(kPreloadNutFactor, form.preloadNutFactor, decimalValue(state.nutFactor));
        spec.preload.tolerance = read.number(kTorqueTolerance, form.torqueTolerance, JointSpec::Preload().tolerance);
        spec.preload.method = tighteningMethodKeys().value(form.tighteningMethod, defaults.method);
        break;
    case FormPreload::Given:
        spec.preload.source = PreloadSource::Value;
        spec.preload.value = read.number(kPreloadValue, form.preloadValue);
        break;
    }

    readScatterFields(form, read, spec.preload);

    const JointSpec::Service service;
    spec.service.axialMax = read.number(kAxialLoadMax, form.axialMax, service.axialMax);
    spec.service.axialMin = read.number(kAxialLoadMin, form.axialMin, service.axialMin);
    spec.service.loadIntroduction = read.number(kLoadIntroduction, form.loadIntroduction, service.loadIntroduction);
    spec.service.transverse = read.number(kTransverseLoad, form.transverse, service.transverse);
    if (form.totalLoads) {
        // The fields hold the joint's totals; each bolt takes its equal share.
        out.problems.totals = true;
        const double bolts = read.number(kBoltCount, form.bolts);
        if (out.problems.fields.contains(QString::fromLatin1(kBoltCount)))
            ; // said already
        else if (bolts != std::floor(bolts) || bolts < 1 || bolts > 1000)
            out.problems.fields.insert(QString::fromLatin1(kBoltCount), QStringLiteral("a whole number from 1 to 1000 is needed"));
        else
            spec.service.bolts = int(bolts);
        // A field left to its default, 0, is no total: the file keeps it per bolt.
        const auto total = [](const QString &text, double value) {
            return text.trimmed().isEmpty() ? std::nullopt : std::optional<double>(value);
        };
        spec.service.axialTotal = total(form.axialMax, spec.service.axialMax);
        spec.service.axialMinTotal = total(form.axialMin, spec.service.axialMin);
        spec.service.transverseTotal = total(form.transverse, spec.service.transverse);
        spec.service.shareTotals();
    }
    spec.service.interfaceFriction =
        read.number(kInterfaceFriction, form.interfaceFriction, service.interfaceFriction);
    const double interfaces = read.number(kInterfaces, form.interfaces, service.interfaces);
    if (interfaces != std::floor(interfaces))
        out.problems.fields.insert(QString::fromLatin1(kInterfaces), QStringLiteral("a whole number is needed"));
    spec.service.interfaces = int(std::clamp(interfaces, -1e6, 1e6));
    spec.service.temperatureChange =
        read.number(kTemperatureChange, form.temperatureChange, service.temperatureChange);

    if (form.embedding <= 0 || form.embedding > int(std::size(kEmbeddingClasses))) {
        spec.embedding.mode = EmbeddingMode::Percent;
        spec.embedding.percent = read.number(kEmbeddingPercent, form.embeddingPercent, JointSpec::Embedding().percent);
    } else {
        const EmbeddingClass &c = kEmbeddingClasses[form.embedding - 1];
        spec.embedding.mode = EmbeddingMode::Vdi;
        spec.embedding.roughness = c.roughness;
        spec.embedding.load = c.load;
    }
    spec.fatigue.endurance = read.optional(kEndurance, form.endurance);
    spec.engagement.length = read.optional(kEngagementLength, form.engagementLength);
    spec.engagement.internalTensile = read.optional(kInternalTensile, form.internalTensile);
    spec.engagement.threadClass = form.threadClass;
    spec.service.transverseAlternates = form.transverseAlternates;

    // The criteria, and the factors of the set they name; the shear inputs are NASA's.
    spec.criteria = form.criteria;
    const Criteria set = criteriaOf(form.criteria, spec.method);
    for (const DesignFactor &d : designFactors()) {
        const QString key = QLatin1String(d.key), field = factorField(set, key);
        if (d.criteria == set)
            if (auto v = read.optional(field.toLatin1().constData(), form.factors.value(field)))
                spec.factors.insert(key, *v);
    }
    if (set == Criteria::Nasa5020b) {
        spec.bolt.shearStrength = read.optional(kShearStrength, form.shearStrength);
        spec.service.shearPlane = form.shearPlane;
    }
    return out;
}

JointForm formFromSpec(const JointSpec &spec)
{
    JointForm f;
    f.method = spec.method == StiffnessMethod::Vdi2230 ? FormMethod::Vdi2230 : FormMethod::Shigley;
    switch (spec.members.model) {
    case MemberModel::Frustum: f.memberModel = FormMemberModel::Frustum; break;
    case MemberModel::Wileman: f.memberModel = FormMemberModel::Wileman; break;
    case MemberModel::Vdi: f.memberModel = FormMemberModel::VdiCone; break;
    }
    const JointSpec defaults;
    f.coneAngle = numberText(spec.members.coneAngle, defaults.members.coneAngle);
    f.boltKind = spec.bolt.kind == BoltKind::CapScrew ? FormBoltKind::CapScrew : FormBoltKind::BoltAndNut;
    f.head = spec.bolt.head == HeadType::Socket ? FormHead::Socket : FormHead::Hex;
    f.boltLength = numberText(spec.bolt.length);
    f.threadLength = numberText(spec.bolt.threadLength);
    f.boltModulus = numberText(spec.bolt.modulus);
    f.bearingDia = numberText(spec.members.bearingDia);
    f.holeDia = numberText(spec.members.holeDia);
    f.outerDia = numberText(spec.members.outerDia);
    for (const LayerSpec &l : spec.members.layers)
        f.layers << LayerEntry{numberText(l.thickness), l.material.isEmpty() ? kOtherMaterial : l.material,
                               l.material.isEmpty() ? numberText(l.modulus) : QString()};
    if (spec.members.tapped) {
        f.tappedThickness = numberText(spec.members.tapped->thickness);
        f.tappedMaterial = spec.members.tapped->material.isEmpty() ? kOtherMaterial : spec.members.tapped->material;
        f.tappedModulus = numberText(spec.members.tapped->modulus);
    }
    switch (spec.preload.source) {
    case PreloadSource::Value:
        f.preload = FormPreload::Given;
        f.preloadValue = numberText(spec.preload.value);
        break;
    case PreloadSource::ProofShare:
        if (spec.preload.proofShare == 0.75)
            f.preload = FormPreload::ProofShare75;
        else if (spec.preload.proofShare == 0.90)
            f.preload = FormPreload::ProofShare90;
        else {
            f.preload = FormPreload::OtherProofShare;
            f.otherProofShare = spec.preload.proofShare;
        }
        break;
    case PreloadSource::Torque:
        f.preload = FormPreload::FromTorque;
        f.preloadTorque = numberText(spec.preload.torque);
        f.preloadNutFactor = numberText(spec.preload.nutFactor);
        f.torqueTolerance = numberText(spec.preload.tolerance, defaults.preload.tolerance);
        // No method named: the one the nut factor gives, as the analysis itself takes it.
        f.tighteningMethod = spec.preload.method.isEmpty() ? defaultMethod(spec.preload.nutFactor)
                                                           : std::max(0, int(tighteningMethodKeys().indexOf(spec.preload.method)));
        break;
    }
    showScatterFields(spec.preload, f);
    const JointSpec::Service &service = defaults.service;
    const JointSpec::Service &s = spec.service;
    f.totalLoads = s.givesTotals();
    // As totals, a load the file gives per bolt shows as the whole joint's.
    const auto load = [&](double perBolt, const std::optional<double> &total, double fallback) {
        return numberText(f.totalLoads ? total.value_or(perBolt * s.bolts) : perBolt, fallback);
    };
    if (f.totalLoads)
        f.bolts = QString::number(s.bolts);
    f.axialMax = load(s.axialMax, s.axialTotal, service.axialMax);
    f.axialMin = load(s.axialMin, s.axialMinTotal, service.axialMin);
    f.loadIntroduction = numberText(spec.service.loadIntroduction, service.loadIntroduction);
    f.transverse = load(s.transverse, s.transverseTotal, service.transverse);
    f.interfaceFriction = numberText(spec.service.interfaceFriction, service.interfaceFriction);
    f.interfaces = spec.service.interfaces == service.interfaces ? QString() : QString::number(spec.service.interfaces);
    f.temperatureChange = numberText(spec.service.temperatureChange, service.temperatureChange);
    if (spec.embedding.mode == EmbeddingMode::Percent) {
        f.embedding = 0;
        f.embeddingPercent = numberText(spec.embedding.percent, defaults.embedding.percent);
    } else {
        for (int i = 0; i < int(std::size(kEmbeddingClasses)); ++i)
            if (kEmbeddingClasses[i].roughness == spec.embedding.roughness && kEmbeddingClasses[i].load == spec.embedding.load)
                f.embedding = i + 1;
    }
    f.endurance = numberText(spec.fatigue.endurance);
    f.engagementLength = numberText(spec.engagement.length);
    f.internalTensile = numberText(spec.engagement.internalTensile);
    f.threadClass = spec.engagement.threadClass;
    f.transverseAlternates = spec.service.transverseAlternates;
    f.criteria = spec.criteria;
    for (auto it = spec.factors.cbegin(); it != spec.factors.cend(); ++it)
        f.factors.insert(factorField(criteriaOf(spec.criteria, spec.method), it.key()), numberText(it.value()));
    f.shearStrength = numberText(spec.bolt.shearStrength);
    f.shearPlane = spec.service.shearPlane;
    return f;
}

FieldOfKey fieldOfKey(const QString &key, Criteria criteria)
{
    using namespace analysiswin;
    static const QRegularExpression layer(QStringLiteral("^members\\.layers\\[(\\d+)\\]\\.(\\w+)$"));
    if (const QRegularExpressionMatch m = layer.match(key); m.hasMatch()) {
        const QString part = m.captured(2);
        const int column = part == QLatin1String("thickness") ? kThicknessColumn
                           : part == QLatin1String("modulus") ? kModulusColumn
                                                               : kMaterialColumn;
        // The keys count layers from 1, as a reader of the file does.
        return {QString::fromLatin1(kLayers), m.captured(1).toInt() - 1, column};
    }
    struct Entry {
        const char *key;
        const char *field;
    };
    static constexpr Entry kFields[] = {
        {"bolt.length", kBoltLength},
        {"bolt.threadLength", kThreadLength},
        {"bolt.modulus", kBoltModulus},
        {"members.model", kMemberModel},
        {"method", kMethod},
        {"bolt.kind", kBoltKind},
        {"bolt.head", kHeadType},
        {"members.coneAngle", kConeAngle},
        {"members.bearingDia", kBearingDia},
        {"members.holeDia", kHoleDia},
        {"members.outerDia", kOuterDia},
        {"members.layers", kLayers},
        {"members.tapped.thickness", kTappedThickness},
        {"members.tapped.modulus", kTappedModulus},
        {"members.tapped.material", kTappedMaterial},
        {"members.tapped", kTappedMaterial},
        {"preload.value", kPreloadValue},
        {"preload.torque", kPreloadTorque},
        {"preload.nutFactor", kPreloadNutFactor},
        {"preload.tolerance", kTorqueTolerance},
        {"preload.method", kTighteningMethod},
        {"preload.tighteningFactor", kTighteningFactor},
        {"preload.threadFriction", kThreadFriction},
        {"preload.variation", kPreloadVariation},
        {"preload.nutFactorMin", kNutFactorMin},
        {"preload.nutFactorMax", kNutFactorMax},
        {"preload.headFriction", kHeadFriction},
        {"criteria", kCriteria},
        {"bolt.shearStrength", kShearStrength},
        {"service.shearPlane", kShearPlane},
        {"service.transverseLoad", kTransverseKind},
        {"service.axialMax", kAxialLoadMax},
        {"service.axialMin", kAxialLoadMin},
        {"service.axialTotal", kAxialLoadMax},
        {"service.axialMinTotal", kAxialLoadMin},
        {"service.transverseTotal", kTransverseLoad},
        {"service.bolts", kBoltCount},
        {"service.loadIntroduction", kLoadIntroduction},
        {"service.transverse", kTransverseLoad},
        {"service.interfaceFriction", kInterfaceFriction},
        {"service.interfaces", kInterfaces},
        {"service.temperatureChange", kTemperatureChange},
        {"embedding.percent", kEmbeddingPercent},
        {"fatigue.endurance", kEndurance},
        {"engagement.length", kEngagementLength},
        {"engagement.internalTensile", kInternalTensile},
        {"engagement.class", kThreadClass},
    };
    for (const Entry &e : kFields)
        if (key == QLatin1String(e.key))
            return {QString::fromLatin1(e.field)};
    if (key.startsWith(QLatin1String("factors.")) && designFactor(criteria, key.mid(8)))
        return {factorField(criteria, key.mid(8))};
    return {};
}

namespace {

// The window takes NASA-STD-5020B's shear inputs under its criteria only, where they count.
QStringList criteriaKeysWithoutAField(const JointSpec &spec)
{
    QStringList keys;
    if (criteriaOf(spec.criteria, spec.method) == Criteria::Nasa5020b)
        return keys;
    if (spec.bolt.shearStrength)
        keys << QStringLiteral("bolt.shearStrength");
    if (spec.service.shearPlane)
        keys << QStringLiteral("service.shearPlane");
    return keys;
}

} // namespace

QStringList keysWithoutAField(const JointSpec &spec)
{
    const JointSpec defaults;
    QStringList keys;
    if (spec.bolt.stiffness)
        keys << QStringLiteral("bolt.stiffness");
    if (spec.bolt.expansion)
        keys << QStringLiteral("bolt.expansion");
    for (int i = 0; i < spec.members.layers.size(); ++i)
        if (spec.members.layers[i].expansion)
            keys << QStringLiteral("members.layers[%1].expansion").arg(i + 1);
    if (spec.bolt.nut != defaults.bolt.nut)
        keys << QStringLiteral("bolt.nut");
    if (spec.bolt.nutHeight)
        keys << QStringLiteral("bolt.nutHeight");
    if (spec.members.stiffness)
        keys << QStringLiteral("members.stiffness");
    if (spec.members.supportDia)
        keys << QStringLiteral("members.supportDia");
    // The window offers Shigley's bolt with the frustum or Wileman, VDI's with the VDI cone;
    // another pair would open as one of these.
    if ((spec.method == StiffnessMethod::Vdi2230) != (spec.members.model == MemberModel::Vdi))
        keys << QStringLiteral("members.model \"%1\" with method \"%2\"")
                    .arg(jointFileWord(spec.members.model), jointFileWord(spec.method));
    keys << criteriaKeysWithoutAField(spec);
    return keys;
}

} // namespace torvex
