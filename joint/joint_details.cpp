#include "joint/joint_details.h"

#include "base/number_format.h"
#include "base/table_reader.h"

#include <cmath>
#include <numeric>

namespace torvex {

const QVector<TighteningMethod> &tighteningMethods()
{
    static const QString handbook = QStringLiteral("Machinery's Handbook");
    static const QString nasa = QStringLiteral("NASA-STD-5020B, Table 3 (torque-controlled installation)");
    static const QString nsts = QStringLiteral("NSTS 08307 (NASA), typical preload uncertainties");
    using C = PreloadControl;
    static const QVector<TighteningMethod> methods{
        {QStringLiteral("By feel (±35 %)"), 0.35, C::Torque, handbook},
        {QStringLiteral("Torque wrench, not lubricated (±35 %)"), 0.35, C::Torque, nasa},
        {QStringLiteral("Torque wrench, lubricated (±25 %)"), 0.25, C::Torque,
         nasa + QStringLiteral("; Machinery's Handbook gives ±25 % for a torque wrench")},
        {QStringLiteral("Turn of nut (±15 %)"), 0.15, C::Tension, handbook},
        {QStringLiteral("Hydraulic tensioner (±15 %)"), 0.15, C::Tension, nsts},
        {QStringLiteral("Load-indicating washer (±10 %)"), 0.10, C::Tension, handbook},
        {QStringLiteral("Ultrasonic measurement (±10 %)"), 0.10, C::Tension,
         nsts + QStringLiteral("; Machinery's Handbook gives ±1 % for ultrasonic sensing in the laboratory")},
        // The handbook gives 3 to 5 %; the band takes the wider end.
        {QStringLiteral("Bolt elongation measured (±3 to 5 %, band at ±5 %)"), 0.05, C::Tension, handbook},
        {QStringLiteral("Strain-gauged bolt (±1 %)"), 0.01, C::Tension, handbook},
    };
    return methods;
}

int defaultMethod(double nutFactor)
{
    return nutFactor >= kDryNutFactor ? kTorqueWrenchDryMethod : kTorqueWrenchLubricatedMethod;
}

namespace {

bool scatterValid(double scatter) { return scatter >= 0 && scatter <= 1; }

} // namespace

std::optional<PreloadBand> preloadBand(double torqueInLb, double torqueTolerance, double scatter,
                                       double nutFactor, double basicMajorDia)
{
    const double kd = nutFactor * basicMajorDia;
    if (!(kd > 0) || !(torqueTolerance >= 0) || !scatterValid(scatter))
        return std::nullopt;
    // A tolerance wider than the torque itself leaves no lower preload at all.
    const double low = std::max(0.0, (torqueInLb - torqueTolerance) * (1 - scatter) / kd);
    return PreloadBand{low, (torqueInLb + torqueTolerance) * (1 + scatter) / kd};
}

double tighteningFactorOfScatter(double scatter) { return (1 + scatter) / (1 - scatter); }

std::optional<PreloadBand> tensionBand(double preloadLbf, double scatter)
{
    if (!(preloadLbf >= 0) || !scatterValid(scatter))
        return std::nullopt;
    return PreloadBand{preloadLbf * (1 - scatter), preloadLbf * (1 + scatter)};
}

double nutFactorFromFriction(double basicMajorDia, double basicPitchDia, double threadsPerInch,
                             double muThread, double muHead, double bearingDia)
{
    const double pi = 3.14159265358979323846;
    const double pitch = 1.0 / threadsPerInch;
    const double cos30 = std::sqrt(3.0) / 2.0; // half the 60° thread angle
    return (pitch / (2 * pi) + muThread * basicPitchDia / (2 * cos30) + muHead * bearingDia / 2) / basicMajorDia;
}

std::optional<double> threadFrictionFromNutFactor(double basicMajorDia, double basicPitchDia, double threadsPerInch,
                                                  double nutFactor, std::optional<double> muHead, double bearingDia)
{
    if (!(basicMajorDia > 0) || !(basicPitchDia > 0) || !(threadsPerInch > 0) || !(bearingDia > 0) || !(nutFactor > 0))
        return std::nullopt;
    const double pi = 3.14159265358979323846;
    const double cos30 = std::sqrt(3.0) / 2.0;
    const double threadArm = basicPitchDia / (2 * cos30); // μt's factor in K · D
    const double headArm = bearingDia / 2;                // μb's
    double rest = nutFactor * basicMajorDia - 1.0 / threadsPerInch / (2 * pi);
    double arm = threadArm + headArm;
    if (muHead) {
        rest -= *muHead * headArm;
        arm = threadArm;
    }
    const double mu = rest / arm;
    if (!(mu > 0) || !std::isfinite(mu))
        return std::nullopt;
    return mu;
}

double defaultBearingDia(double basicMajorDia) { return 1.25 * basicMajorDia; }

QString nutFactorText(double nutFactor) { return QString::number(nutFactor, 'f', 3); }

std::optional<double> parseFieldNumber(const QString &text)
{
    // Letters outside Latin-1 become '?', which no number contains.
    const auto value = parsePlainNumber(text.toLatin1());
    if (!value)
        return std::nullopt;
    return decimalValue(*value);
}

FrictionNutFactor frictionNutFactor(double basicMajorDia, double basicPitchDia, double threadsPerInch,
                                    const QString &muThread, const QString &muHead, const QString &bearingDia)
{
    if (!(basicMajorDia > 0) || !(basicPitchDia > 0) || !(threadsPerInch > 0))
        return {std::nullopt, QStringLiteral("Choose a thread first: the nut factor needs its diameters and pitch.")};

    struct Field {
        const QString &text;
        const char *name;
        std::optional<double> value;
    };
    Field fields[] = {{muThread, "thread friction coefficient", {}},
                      {muHead, "under-head friction coefficient", {}},
                      {bearingDia, "bearing diameter", {}}};
    for (Field &field : fields) {
        field.value = parseFieldNumber(field.text);
        if (!field.value)
            return {std::nullopt, QStringLiteral("The %1 is not a number.").arg(QLatin1String(field.name))};
    }
    for (int i = 0; i < 2; ++i)
        if (!(*fields[i].value >= 0 && *fields[i].value <= 1))
            return {std::nullopt,
                    QStringLiteral("The %1 must lie from 0 to 1.").arg(QLatin1String(fields[i].name))};
    if (!(*fields[2].value > basicMajorDia))
        return {std::nullopt, QStringLiteral("The bearing diameter must be greater than the thread's major "
                                             "diameter, %1 in.")
                                  .arg(inchFraction(basicMajorDia))};
    return {nutFactorFromFriction(basicMajorDia, basicPitchDia, threadsPerInch, *fields[0].value,
                                  *fields[1].value, *fields[2].value),
            QString()};
}

namespace {

bool threadChosen(const CalculationState &state) { return state.threadMark == CalculationState::kChosen; }

// The friction dialog asks for the bearing diameter in inches and reads the pitch as threads
// per inch: a metric thread's millimetres and pitch would give a wrong nut factor.
bool metricThreadChosen(const CalculationState &state)
{
    return threadChosen(state) && state.thread.system == ThreadSystem::Metric;
}

} // namespace

FrictionNutFactor frictionNutFactor(const CalculationState &state, const QString &muThread, const QString &muHead,
                                    const QString &bearingDia)
{
    if (metricThreadChosen(state))
        return {std::nullopt, QStringLiteral("Metric threads are not yet covered here: the nut factor from friction "
                                             "coefficients is worked in inches. Choose a Unified thread (UNC, UNF or UNEF).")};
    if (!threadChosen(state))
        return frictionNutFactor(0, 0, 0, muThread, muHead, bearingDia);
    const ThreadRecord &t = state.thread;
    return frictionNutFactor(decimalValue(t.value(BasicMajorDia)), decimalValue(t.value(BasicPitchDia)),
                             decimalValue(t.value(ThreadsPerInch)), muThread, muHead, bearingDia);
}

QString defaultBearingText(const CalculationState &state)
{
    const double d = decimalValue(state.thread.value(BasicMajorDia));
    if (!threadChosen(state) || metricThreadChosen(state) || !(d > 0))
        return QString();
    return formatNumber(defaultBearingDia(d));
}

QString inchFraction(double inches)
{
    const double sixtyFourths = std::round(inches * 64);
    if (!(inches > 0) || std::fabs(inches * 64 - sixtyFourths) > 1e-4 || sixtyFourths > 1e9)
        return formatNumber(inches);
    const long long n = static_cast<long long>(sixtyFourths);
    const long long whole = n / 64;
    long long num = n % 64;
    if (num == 0)
        return QString::number(whole);
    const long long divisor = std::gcd(num, 64LL);
    num /= divisor;
    const QString fraction = QStringLiteral("%1/%2").arg(num).arg(64 / divisor);
    return whole == 0 ? fraction : QStringLiteral("%1 %2").arg(whole).arg(fraction);
}

QString sizeRangeSentence(const QString &whose, SizeRange range, double minDia, double maxDia, double basicMajorDia)
{
    const QString thread = QStringLiteral("this thread is %1 in.").arg(inchFraction(basicMajorDia));
    const QString holds = QStringLiteral("%1 values hold from %2 to %3 in.; %4")
                              .arg(whose, inchFraction(minDia), inchFraction(maxDia), thread);
    switch (range) {
    case SizeRange::InRange:
        return holds + QStringLiteral(": inside");
    case SizeRange::BelowRange:
    case SizeRange::AboveRange:
        return holds + QStringLiteral(": outside");
    case SizeRange::Unknown:
        break;
    }
    return QStringLiteral("No size range is known for %1 values; %2").arg(whose, thread);
}

namespace {

// A record's name that states its own upper end ("..., over 1 to 1 1/2 in.") needs no range
// beside it; another gets both ends.
QString recordWithRange(const MaterialProperties &record)
{
    if (record.name.contains(inchFraction(decimalValue(record.maxDia)) + QStringLiteral(" in.")))
        return record.name;
    return QStringLiteral("%1 (%2 to %3 in.)")
        .arg(record.name, inchFraction(decimalValue(record.minDia)), inchFraction(decimalValue(record.maxDia)));
}

} // namespace

QString sizeRangeSentence(const ApplyingRecord &applying, double basicMajorDia)
{
    // The material's name stands in the box above, often with its range: the sentence names
    // the range once, as numbers, and no name twice.
    const QString whose = QStringLiteral("The material's");
    if (!applying.own)
        return QStringLiteral("No size range is known for the material; this thread is %1 in.")
            .arg(inchFraction(basicMajorDia));
    const MaterialProperties &own = *applying.own;
    const double minDia = decimalValue(own.minDia), maxDia = decimalValue(own.maxDia);
    if (applying.fit == RecordFit::MetricStandard)
        return QStringLiteral("%1 values hold from %2 to %3 in. of metric sizes; this thread is %4 in.: %5")
            .arg(whose, inchFraction(minDia), inchFraction(maxDia), inchFraction(basicMajorDia), applying.text());
    const QString sentence = sizeRangeSentence(whose, sizeRangeOf(own, float(basicMajorDia)), minDia, maxDia, basicMajorDia);
    switch (applying.fit) {
    case RecordFit::OtherOfGrade:
        return sentence + QStringLiteral("; the values of %1 are used").arg(recordWithRange(*applying.record));
    case RecordFit::OutsideStandard:
        return sentence + QStringLiteral(" the standard, no record of %1 covers it; no torque is given")
                              .arg(own.grade.isEmpty() ? own.name : own.grade);
    default:
        return sentence;
    }
}

namespace {

QString metricNotCovered()
{
    // Also the joint analysis window's reason to hold its analysis back.
    return QStringLiteral("Metric threads are not yet covered here: this is worked in inches. Choose a Unified "
                          "thread (UNC, UNF or UNEF).");
}

QString missingText(bool thread, bool material)
{
    if (!thread && !material)
        return QStringLiteral("Choose a thread and a material.");
    if (!thread)
        return QStringLiteral("Choose a thread.");
    if (!material)
        return QStringLiteral("Choose a material.");
    return QString();
}

} // namespace

JointLoad jointLoad(double tensileStressArea, double yieldStrength, double yieldFraction, double nutFactor,
                    double basicMajorDia)
{
    JointLoad out;
    if (!(tensileStressArea > 0 && yieldStrength > 0))
        return out;
    out.clampLoadLbf = clampLoadLbf(yieldFraction, yieldStrength, tensileStressArea);
    if (nutFactor > 0 && basicMajorDia > 0)
        out.torque = torqueUnits(torqueInLb(nutFactor, basicMajorDia, *out.clampLoadLbf));
    return out;
}

JointLoad jointLoad(const JointInputs &in)
{
    return jointLoad(in.tensileStressArea, in.yieldStrength, in.yieldFraction, in.nutFactor, in.basicMajorDia);
}

JointDetails jointDetails(const JointInputs &in)
{
    JointDetails out;
    out.inputs = in;
    out.missing = in.metricThread ? metricNotCovered() : missingText(!in.designation.isEmpty(), !in.materialName.isEmpty());
    if (!out.missing.isEmpty())
        return out;

    const double d = in.basicMajorDia;
    const double as = in.tensileStressArea;
    const double k = in.nutFactor;
    out.sizeRange = jointSizeRange(in);
    if (!(as > 0))
        return out;

    std::optional<double> proofLoad;
    if (in.proofStrength && *in.proofStrength > 0)
        proofLoad = loadLbf(*in.proofStrength, as);
    if (proofLoad && k > 0 && d > 0)
        out.chartTorque = torqueUnits(torqueInLb(k, d, kSupplierChartProofShare * *proofLoad));
    if (!(in.yieldStrength > 0))
        return out;

    const JointLoad load = jointLoad(in);
    const double f = *load.clampLoadLbf;
    out.clampLoadLbf = f;
    out.clampLoadKN = kiloNewtons(f);
    if (proofLoad)
        out.proofShare = 100 * f / *proofLoad;
    if (!load.torque)
        return out;

    const double t = load.torque->inLb;
    out.torque = load.torque;
    const auto &methods = tighteningMethods();
    if (in.method < 0 || in.method >= methods.size())
        return out;
    const TighteningMethod &method = methods[in.method];
    if (method.control == PreloadControl::Torque)
        out.toleranceInLb =
            in.toleranceUnit == ToleranceUnit::Percent ? in.torqueTolerance / 100 * t : in.torqueTolerance;
    out.preload = methodPreloadBand(method, t, out.toleranceInLb.value_or(0), k, d);
    if (!out.preload)
        return out;
    out.yieldShare = 100 * out.preload->max / loadLbf(in.yieldStrength, as);
    out.mayYield = *out.yieldShare >= 100;
    out.exceedsProof = proofLoad && out.preload->max > *proofLoad;
    return out;
}

QString jointSizeRange(const JointInputs &in)
{
    if (in.basicMajorDia > 0 && in.propertiesProblem.isEmpty())
        return sizeRangeSentence(in.applying, in.basicMajorDia);
    return QString();
}

std::optional<PreloadBand> methodPreloadBand(const TighteningMethod &method, double torqueInLb, double toleranceInLb,
                                             double nutFactor, double basicMajorDia)
{
    if (method.control == PreloadControl::Torque)
        return preloadBand(torqueInLb, toleranceInLb, method.scatter, nutFactor, basicMajorDia);
    const double kd = nutFactor * basicMajorDia;
    if (!(kd > 0))
        return std::nullopt;
    return tensionBand(torqueInLb / kd, method.scatter);
}

QStringList jointWarnings(const JointDetails &details)
{
    QStringList out;
    if (details.mayYield)
        out << QStringLiteral("The highest preload reaches the yield load: the bolt may yield.");
    if (details.exceedsProof)
        out << QStringLiteral("The highest preload exceeds the proof load.");
    return out;
}

namespace {

QString withUnit(const QString &number, const QString &unit)
{
    return unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
}

// A worked-out value.
QString value(const std::optional<double> &v, const QString &unit)
{
    return v ? withUnit(formatResult(*v, 4), unit) : QString();
}

// An input as the calculation holds it.
QString given(const std::optional<double> &v, const QString &unit)
{
    return v ? withUnit(formatNumber(*v), unit) : QString();
}

} // namespace

QVector<JointLine> jointDetailsLines(const JointDetails &details)
{
    const JointInputs &in = details.inputs;
    // Before both choices the inputs of the one made are shown, nothing worked from them.
    const bool thread = !in.designation.isEmpty(), material = !in.materialName.isEmpty();
    const bool chosen = details.missing.isEmpty();
    const auto known = [](bool isKnown, double v) { return isKnown ? std::optional<double>(v) : std::nullopt; };
    const auto torquePart = [](const std::optional<Torque> &t, double Torque::*unit) {
        return t ? std::optional<double>((*t).*unit) : std::nullopt;
    };
    const auto bandPart = [](const std::optional<PreloadBand> &b, double PreloadBand::*end) {
        return b ? std::optional<double>((*b).*end) : std::nullopt;
    };
    // Values that depend on the property file say so when it could not be read.
    const bool unknown = !in.propertiesProblem.isEmpty() && chosen;
    const QString inLb = QStringLiteral("in-lb"), ftLb = QStringLiteral("ft-lb"), percent = QStringLiteral("%");

    QString shown;
    if (in.shownTorque) {
        shown = in.shownTorque->text();
        // The main window works from the chosen record's yield strength; beside another
        // record's values its torque says so.
        // The yield is the calculation's own, not the record's as the file now reads.
        if (in.applying.fit == RecordFit::OtherOfGrade && in.applying.own)
            shown += QStringLiteral(" at the chosen material's %1 ksi").arg(formatNumber(in.shownTorqueYield));
        // Beyond every record of the grade no value holds, the main window's included.
        else if (in.applying.fit == RecordFit::OutsideStandard && in.applying.own)
            shown += QStringLiteral(" at the chosen material's %1 ksi, which does not hold for this size")
                         .arg(formatNumber(in.shownTorqueYield));
    } else if (chosen) {
        shown = QStringLiteral("not calculated yet");
    }
    const TighteningMethod *method = nullptr;
    if (in.method >= 0 && in.method < tighteningMethods().size())
        method = &tighteningMethods()[in.method];
    const bool byTorque = method && method->control == PreloadControl::Torque;

    // A quantity the material's standard does not give, or a file that could not be read,
    // is said once for the row instead of leaving its boxes empty.
    QString proofRemark;
    const QString outsideStandard = QStringLiteral("none for this size: outside the standard");
    if (chosen && unknown)
        proofRemark = QStringLiteral("unknown");
    else if (chosen && in.applying.fit == RecordFit::OutsideStandard)
        proofRemark = outsideStandard;
    else if (chosen && !(in.proofStrength && *in.proofStrength > 0))
        proofRemark = QStringLiteral("no proof strength on file");

    QString tolerance;
    if (method && !byTorque)
        tolerance = QStringLiteral("not used by this method");
    else if (in.toleranceUnit == ToleranceUnit::Percent)
        tolerance = given(in.torqueTolerance, percent)
                    + (details.toleranceInLb ? QStringLiteral(" (%1)").arg(value(details.toleranceInLb, inLb)) : QString());
    else
        tolerance = given(in.torqueTolerance, inLb);
    QString basis;
    if (method)
        basis = byTorque ? QStringLiteral("torque-controlled: (T ± ΔT)(1 ± u) / (K · D)")
                         : QStringLiteral("tension-controlled: F (1 ± u), no torque tolerance");

    const QString torque = QStringLiteral("Torque T = K · D · F");
    const QString chart = QStringLiteral("Torque at %1 % of proof load").arg(formatNumber(kSupplierChartProofShare * 100));
    const QString clamp = QStringLiteral("Clamp load F");
    const std::optional<PreloadBand> &band = details.preload;
    using I = JointItem;
    QVector<JointLine> lines{
        {I::Thread, QStringLiteral("Thread"), in.designation},
        {I::MajorDia, QStringLiteral("Basic major diameter D"), given(known(thread, in.basicMajorDia), QStringLiteral("in."))},
        {I::StressArea, QStringLiteral("Tensile stress area As"), given(known(thread, in.tensileStressArea), QStringLiteral("sq. in."))},
        {I::Material, QStringLiteral("Material"), in.materialName},
        {I::YieldStrength, QStringLiteral("Yield strength Sy"),
         chosen && in.applying.fit == RecordFit::OutsideStandard
             ? outsideStandard
             : given(known(material, in.yieldStrength), QStringLiteral("ksi"))},
        {I::NutFactor, QStringLiteral("Nut factor K"), given(in.nutFactor, QString())},
        {I::YieldFraction, QStringLiteral("Yield fraction f"), given(in.yieldFraction * 100, percent)},
        {I::ClampLoadLbf, clamp, value(details.clampLoadLbf, QStringLiteral("lbf"))},
        {I::ClampLoadKN, clamp, value(details.clampLoadKN, QStringLiteral("kN"))},
        {I::TorqueInLb, torque, value(torquePart(details.torque, &Torque::inLb), inLb)},
        {I::TorqueFtLb, torque, value(torquePart(details.torque, &Torque::ftLb), ftLb)},
        {I::TorqueNm, torque, value(torquePart(details.torque, &Torque::nm), QStringLiteral("N·m"))},
        {I::ShownTorque, QStringLiteral("Recommended torque shown"), shown},
        {I::SizeRange, QStringLiteral("Size range"), unknown && details.sizeRange.isEmpty() ? QStringLiteral("unknown") : details.sizeRange},
        {I::ProofShare, QStringLiteral("Clamp load as share of proof load"), value(details.proofShare, percent)},
        {I::ChartTorqueInLb, chart, value(torquePart(details.chartTorque, &Torque::inLb), inLb)},
        {I::ChartTorqueFtLb, chart, value(torquePart(details.chartTorque, &Torque::ftLb), ftLb)},
        {I::ChartTorqueNm, chart, value(torquePart(details.chartTorque, &Torque::nm), QStringLiteral("N·m"))},
        {I::Method, QStringLiteral("Tightening method"), method ? method->label : QString()},
        {I::PreloadBasis, QStringLiteral("Preload range"), basis},
        {I::TorqueTolerance, QStringLiteral("Torque tolerance ±ΔT"), tolerance},
        {I::PreloadMin, QStringLiteral("Preload min"), value(bandPart(band, &PreloadBand::min), QStringLiteral("lbf"))},
        {I::PreloadMax, QStringLiteral("Preload max"), value(bandPart(band, &PreloadBand::max), QStringLiteral("lbf"))},
        {I::YieldShare, QStringLiteral("Preload max as share of yield load"), value(details.yieldShare, percent)},
    };
    if (!proofRemark.isEmpty())
        for (JointLine &line : lines)
            if (line.item == I::ProofShare || line.item == I::ChartTorqueInLb || line.item == I::ChartTorqueFtLb
                || line.item == I::ChartTorqueNm) {
                line.value = proofRemark;
                line.remark = true;
            }
    return lines;
}

QString jointDetailsText(const JointDetails &details)
{
    QStringList out;
    if (!details.missing.isEmpty())
        out << details.missing;
    if (!details.inputs.propertiesProblem.isEmpty())
        out << details.inputs.propertiesProblem;
    QString lastRemark;
    for (const JointLine &line : jointDetailsLines(details)) {
        const QString text = line.caption + QStringLiteral(": ")
                             + (line.value.isEmpty() ? QStringLiteral("not available") : line.value);
        if (line.remark && text == lastRemark)
            continue; // one remark for the units of one caption
        lastRemark = line.remark ? text : QString();
        out << text;
    }
    for (const QString &warning : jointWarnings(details))
        out << QStringLiteral("Warning: ") + warning;
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

JointInputs jointInputs(const CalculationState &state, const MaterialPropertiesRead &properties)
{
    JointInputs in;
    const bool thread = state.threadMark == CalculationState::kChosen;
    const bool material = state.materialMark == CalculationState::kChosen;
    // The lines below are worked in inches and pounds: a metric thread's millimetres would
    // stand beside inch captions, so its values are not taken at all.
    in.metricThread = thread && state.thread.system == ThreadSystem::Metric;
    if (thread && !in.metricThread) {
        in.designation = state.thread.designation;
        in.basicMajorDia = decimalValue(state.thread.value(BasicMajorDia));
        in.tensileStressArea = decimalValue(state.thread.value(TensileStressArea));
    }
    if (material) {
        in.materialName = state.materialName;
        in.yieldStrength = decimalValue(state.yieldStrength);
        in.shownTorqueYield = in.yieldStrength;
    }
    in.nutFactor = decimalValue(state.nutFactor);
    in.yieldFraction = decimalValue(state.yieldFraction);
    if (properties.error) {
        in.propertiesProblem = properties.error->message();
    } else if (thread && material) {
        const float d = state.thread.value(BasicMajorDia);
        in.applying = applyingRecord(properties.records, state.materialName, d);
        if (const std::optional<MaterialProperties> &own = in.applying.own) {
            in.minDia = decimalValue(own->minDia);
            in.maxDia = decimalValue(own->maxDia);
            in.sizeRange = sizeRangeOf(*own, d);
        }
        // The values of the record that applies: the calculation's own yield for the chosen
        // record, another record's yield and proof for a size of the grade it covers.
        if (in.applying.fit == RecordFit::OutsideStandard) {
            in.yieldStrength = 0;
        } else if (const std::optional<MaterialProperties> &applies = in.applying.record) {
            if (!in.applying.ownValues())
                in.yieldStrength = decimalValue(applies->yieldKsi);
            if (applies->proofKsi > 0)
                in.proofStrength = decimalValue(applies->proofKsi);
        }
    }
    return in;
}

} // namespace torvex
