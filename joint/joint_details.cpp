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

namespace {

// A length of a thread's own system with its unit: "7/16 in.", "10 mm".
QString lengthText(ThreadSystem system, double length)
{
    return system == ThreadSystem::Metric ? formatNumber(length) + QStringLiteral(" mm")
                                          : inchFraction(length) + QStringLiteral(" in.");
}

// A sentence ending in a length ends with one full stop: "1/2 in.", "10 mm.".
QString sentenceEnd(const QString &text)
{
    return text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.');
}

} // namespace

FrictionNutFactor frictionNutFactor(double basicMajorDia, double basicPitchDia, double threadsPerInch,
                                    const QString &muThread, const QString &muHead, const QString &bearingDia,
                                    ThreadSystem lengthUnit)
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
                                             "diameter, %1")
                                  .arg(sentenceEnd(lengthText(lengthUnit, basicMajorDia)))};
    return {nutFactorFromFriction(basicMajorDia, basicPitchDia, threadsPerInch, *fields[0].value,
                                  *fields[1].value, *fields[2].value),
            QString()};
}

namespace {

bool threadChosen(const CalculationState &state) { return state.threadMark == CalculationState::kChosen; }

} // namespace

FrictionNutFactor frictionNutFactor(const CalculationState &state, const QString &muThread, const QString &muHead,
                                    const QString &bearingDia)
{
    if (!threadChosen(state))
        return frictionNutFactor(0, 0, 0, muThread, muHead, bearingDia);
    const ThreadRecord &t = state.thread;
    // K is a ratio of lengths: a metric thread's are all in mm, its pitch P in mm is 1 / (1 / P).
    const double third = decimalValue(t.value(ThreadsPerInch));
    const bool metric = t.system == ThreadSystem::Metric;
    return frictionNutFactor(decimalValue(t.value(BasicMajorDia)), decimalValue(t.value(BasicPitchDia)),
                             metric && third > 0 ? 1 / third : third, muThread, muHead, bearingDia, t.system);
}

QString defaultBearingText(const CalculationState &state)
{
    const double d = decimalValue(state.thread.value(BasicMajorDia));
    if (!threadChosen(state) || !(d > 0))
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

// The size range sentence ended as the record that applies says: another record's values used
// (named with its range by `withRange`), or none where no record of the grade covers the size.
QString withFit(const QString &sentence, const ApplyingRecord &applying, QString (*withRange)(const MaterialProperties &))
{
    const MaterialProperties &own = *applying.own;
    switch (applying.fit) {
    case RecordFit::OtherOfGrade:
        return sentence + QStringLiteral("; the values of %1 are used").arg(withRange(*applying.record));
    case RecordFit::OutsideStandard:
        return sentence + QStringLiteral(" the standard, no record of %1 covers it; no torque is given")
                              .arg(own.grade.isEmpty() ? own.name : own.grade);
    default:
        return sentence;
    }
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
    // A metric class's range in its own millimetres, as its standard gives it.
    if (applying.fit == RecordFit::MetricStandard && own.metric)
        return QStringLiteral("%1 values hold from %2 to %3 mm; this thread is %4 in.: %5")
            .arg(whose, formatNumber(decimalValue(own.ownMinDia())), formatNumber(decimalValue(own.ownMaxDia())),
                 inchFraction(basicMajorDia), applying.text());
    if (applying.fit == RecordFit::MetricStandard)
        return QStringLiteral("%1 values hold from %2 to %3 in. of metric sizes; this thread is %4 in.: %5")
            .arg(whose, inchFraction(minDia), inchFraction(maxDia), inchFraction(basicMajorDia), applying.text());
    const QString sentence = sizeRangeSentence(whose, sizeRangeOf(own, float(basicMajorDia)), minDia, maxDia, basicMajorDia);
    return withFit(sentence, applying, recordWithRange);
}

double sizeRangeEndMm(double inches) { return std::round(inches * kMillimetresPerInch * 100) / 100; }

namespace {

// A record's end in mm: a metric class's as stored (1.6, 16.01), an inch grade's converted to
// the hundredth.
double recordEndMm(const MaterialProperties &record, float ownDia)
{
    return record.metric ? decimalValue(ownDia) : sizeRangeEndMm(decimalValue(ownDia));
}

QString metricRecordWithRange(const MaterialProperties &record)
{
    const QString maxEnd = formatNumber(recordEndMm(record, record.ownMaxDia())) + QStringLiteral(" mm");
    if (record.name.contains(maxEnd))
        return record.name;
    return QStringLiteral("%1 (%2 to %3)")
        .arg(record.name, formatNumber(recordEndMm(record, record.ownMinDia())), maxEnd);
}

} // namespace

QString metricSizeRangeSentence(const ApplyingRecord &applying, double majorDiaMm)
{
    const QString thread = QStringLiteral("this thread is %1 mm").arg(formatNumber(majorDiaMm));
    if (!applying.own)
        return QStringLiteral("No size range is known for the material; %1").arg(thread);
    const MaterialProperties &own = *applying.own;
    QString sentence = QStringLiteral("The material's values hold from %1 to %2 mm; %3: %4")
                           .arg(formatNumber(recordEndMm(own, own.ownMinDia())), formatNumber(recordEndMm(own, own.ownMaxDia())),
                                thread,
                                sizeRangeOf(own, float(majorDiaMm), ThreadSystem::Metric) == SizeRange::InRange
                                    ? QStringLiteral("inside")
                                    : QStringLiteral("outside"));
    // An inch grade's values are used as given on a metric thread, as its record says.
    if (applying.fit == RecordFit::InchStandard)
        return sentence + QStringLiteral("; ") + applying.text();
    return withFit(sentence, applying, metricRecordWithRange);
}

namespace {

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

JointLoad jointLoad(double tensileStressArea, double yieldStrength, double yieldShare, double nutFactor,
                    double basicMajorDia)
{
    JointLoad out;
    if (!(tensileStressArea > 0 && yieldStrength > 0))
        return out;
    out.clampLoadLbf = clampLoadLbf(yieldShare, yieldStrength, tensileStressArea);
    if (nutFactor > 0 && basicMajorDia > 0)
        out.torque = torqueUnits(torqueInLb(nutFactor, basicMajorDia, *out.clampLoadLbf));
    return out;
}

JointLoad jointLoad(const JointInputs &in)
{
    return jointLoad(in.tensileStressArea, in.yieldStrength, in.yieldShare, in.nutFactor, in.basicMajorDia);
}

JointDetails jointDetails(const JointInputs &in)
{
    JointDetails out;
    out.inputs = in;
    out.missing = missingText(!in.designation.isEmpty(), !in.materialName.isEmpty());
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
        out.torqueAt75PercentProof = torqueUnits(torqueInLb(k, d, kSupplierChartProofShare * *proofLoad));
    if (!(in.yieldStrength > 0))
        return out;

    const JointLoad load = jointLoad(in);
    const double f = *load.clampLoadLbf;
    out.clampLoadLbf = f;
    out.clampLoadKN = kiloNewtons(f);
    if (proofLoad)
        out.proofPercent = 100 * f / *proofLoad;
    if (!load.torque)
        return out;

    const double t = load.torque->inLb;
    out.torque = load.torque;
    const auto &methods = tighteningMethods();
    if (in.method < 0 || in.method >= methods.size())
        return out;
    const TighteningMethod &method = methods[in.method];
    if (method.control == PreloadControl::Torque)
        out.toleranceInLb = in.toleranceUnit == ToleranceUnit::Percent        ? in.torqueTolerance / 100 * t
                            : in.toleranceUnit == ToleranceUnit::NewtonMetres ? in.torqueTolerance / kNewtonMetresPerInchPound
                                                                              : in.torqueTolerance;
    out.preload = methodPreloadBand(method, t, out.toleranceInLb.value_or(0), k, d);
    if (!out.preload)
        return out;
    out.preloadMaxYieldPercent = 100 * out.preload->max / loadLbf(in.yieldStrength, as);
    out.mayYield = *out.preloadMaxYieldPercent >= 100;
    out.exceedsProof = proofLoad && out.preload->max > *proofLoad;
    return out;
}

QString jointSizeRange(const JointInputs &in)
{
    if (!(in.basicMajorDia > 0) || !in.propertiesProblem.isEmpty())
        return QString();
    return in.system == ThreadSystem::Metric ? metricSizeRangeSentence(in.applying, in.threadMajorDia)
                                             : sizeRangeSentence(in.applying, in.basicMajorDia);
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

// A stored strength in the unit beside the thread, each conversion to four significant digits:
// beside an inch thread in ksi ("92 ksi", a class's "92.82 ksi"), beside a metric thread in MPa,
// with the ksi beside it where the inch units are ("640 MPa (92.82 ksi)", an inch grade's
// "634.3 MPa (92 ksi)").
QString shownStrength(const Strength &s, bool metric, bool inchBeside)
{
    const QString ksi = strengthText(s, StrengthUnit::Ksi);
    if (!metric)
        return ksi;
    const QString mpa = strengthText(s, StrengthUnit::MPa);
    return inchBeside ? QStringLiteral("%1 (%2)").arg(mpa, ksi) : mpa;
}

// The yield the details work from, as stored; the inputs' ksi where no stored value is given.
Strength workedYield(const JointInputs &in)
{
    return in.yield.given() ? in.yield : Strength{float(in.yieldStrength), StrengthUnit::Ksi};
}

} // namespace

QVector<JointLine> jointDetailsLines(const JointDetails &details, OtherUnits other)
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
    const QString nm = QStringLiteral("N·m");
    // A metric thread's own units first, the inch ones beside them; its diameter is d.
    const bool metric = in.system == ThreadSystem::Metric;
    // The other system's units: a metric thread's inch ones, an inch thread's clamp load in N.
    const bool beside = other == OtherUnits::Beside || (other == OtherUnits::AsWindow && metric);
    const auto newtons = [](const std::optional<double> &lbf) {
        return lbf ? std::optional<double>(*lbf * kNewtonsPerPound) : std::nullopt;
    };
    const QString dia = metric ? QStringLiteral("d") : QStringLiteral("D");

    QString shown;
    if (in.shownTorque) {
        shown = in.shownTorque->text();
        // The main window works from the chosen record's yield strength; beside another
        // record's values its torque says so.
        // The yield is the calculation's own, not the record's as the file now reads.
        if (in.applying.fit == RecordFit::OtherOfGrade && in.applying.own)
            shown += QStringLiteral(" at the chosen material's %1").arg(shownStrength(in.shownTorqueYield, metric, beside));
        // Beyond every record of the grade no value holds, the main window's included.
        else if (in.applying.fit == RecordFit::OutsideStandard && in.applying.own)
            shown += QStringLiteral(" at the chosen material's %1, which does not hold for this size")
                         .arg(shownStrength(in.shownTorqueYield, metric, beside));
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
                    + (details.toleranceInLb
                           ? QStringLiteral(" (%1)").arg(metric ? value(*details.toleranceInLb * kNewtonMetresPerInchPound, nm)
                                                                : value(details.toleranceInLb, inLb))
                           : QString());
    else
        tolerance = given(in.torqueTolerance, in.toleranceUnit == ToleranceUnit::NewtonMetres ? nm : inLb);
    QString basis;
    if (method)
        basis = byTorque ? QStringLiteral("torque-controlled: (T ± ΔT)(1 ± u) / (K · %1)").arg(dia)
                         : QStringLiteral("tension-controlled: F (1 ± u), no torque tolerance");

    const QString torque = QStringLiteral("Torque T = K · %1 · F").arg(dia);
    const QString chart = QStringLiteral("Torque at %1 % of proof load").arg(formatNumber(kSupplierChartProofShare * 100));
    const QString clamp = QStringLiteral("Clamp load F");
    const std::optional<PreloadBand> &band = details.preload;
    using I = JointItem;
    // A quantity in three units: its own system's first.
    const auto torqueRow = [&](const QString &caption, const std::optional<Torque> &t, I inLbItem, I ftLbItem, I nmItem) {
        const JointLine inLbLine{inLbItem, caption, value(torquePart(t, &Torque::inLb), inLb)};
        const JointLine ftLbLine{ftLbItem, caption, value(torquePart(t, &Torque::ftLb), ftLb)};
        const JointLine nmLine{nmItem, caption, value(torquePart(t, &Torque::nm), nm)};
        if (!metric)
            return QVector<JointLine>{inLbLine, ftLbLine, nmLine};
        return beside ? QVector<JointLine>{nmLine, ftLbLine, inLbLine} : QVector<JointLine>{nmLine};
    };
    const JointLine clampLbf{I::ClampLoadLbf, clamp, value(details.clampLoadLbf, QStringLiteral("lbf"))};
    const JointLine clampKN{I::ClampLoadKN, clamp, value(details.clampLoadKN, QStringLiteral("kN"))};
    const JointLine clampN{I::ClampLoadN, clamp, value(newtons(details.clampLoadLbf), QStringLiteral("N"))};
    QVector<JointLine> clampRow = metric ? QVector<JointLine>{clampN, clampKN} : QVector<JointLine>{clampLbf, clampKN};
    if (beside)
        clampRow << (metric ? clampLbf : clampN);
    const auto preloadEnd = [&](double PreloadBand::*end) {
        const std::optional<double> lbf = bandPart(band, end);
        return metric ? value(newtons(lbf), QStringLiteral("N")) : value(lbf, QStringLiteral("lbf"));
    };
    QVector<JointLine> lines{
        {I::Thread, QStringLiteral("Thread"), in.designation},
        {I::MajorDia, QStringLiteral("Basic major diameter ") + dia,
         metric ? given(known(thread, in.threadMajorDia), QStringLiteral("mm"))
                : given(known(thread, in.basicMajorDia), QStringLiteral("in."))},
        {I::StressArea, QStringLiteral("Tensile stress area As"),
         metric ? given(known(thread, in.threadStressArea), QStringLiteral("mm²"))
                : given(known(thread, in.tensileStressArea), QStringLiteral("sq. in."))},
        {I::Material, QStringLiteral("Material"), in.materialName},
        {I::YieldStrength, QStringLiteral("Yield strength Sy"),
         chosen && in.applying.fit == RecordFit::OutsideStandard ? outsideStandard
         : material                                              ? shownStrength(workedYield(in), metric, beside)
                                                                 : QString()},
        {I::NutFactor, QStringLiteral("Nut factor K"), given(in.nutFactor, QString())},
        {I::YieldFraction, QStringLiteral("Yield fraction f"), given(in.yieldShare * 100, percent)},
    };
    lines += clampRow;
    lines += torqueRow(torque, details.torque, I::TorqueInLb, I::TorqueFtLb, I::TorqueNm);
    lines += QVector<JointLine>{
        {I::ShownTorque, QStringLiteral("Recommended torque shown"), shown},
        {I::SizeRange, QStringLiteral("Size range"), unknown && details.sizeRange.isEmpty() ? QStringLiteral("unknown") : details.sizeRange},
        {I::ProofPercent, QStringLiteral("Clamp load as share of proof load"), value(details.proofPercent, percent)},
    };
    lines += torqueRow(chart, details.torqueAt75PercentProof, I::TorqueAt75PercentProofInLb, I::TorqueAt75PercentProofFtLb, I::TorqueAt75PercentProofNm);
    lines += QVector<JointLine>{
        {I::Method, QStringLiteral("Tightening method"), method ? method->label : QString()},
        {I::PreloadBasis, QStringLiteral("Preload range"), basis},
        {I::TorqueTolerance, QStringLiteral("Torque tolerance ±ΔT"), tolerance},
        {I::PreloadMin, QStringLiteral("Preload min"), preloadEnd(&PreloadBand::min)},
        {I::PreloadMax, QStringLiteral("Preload max"), preloadEnd(&PreloadBand::max)},
        {I::PreloadMaxYieldPercent, QStringLiteral("Preload max as share of yield load"), value(details.preloadMaxYieldPercent, percent)},
    };
    if (!proofRemark.isEmpty())
        for (JointLine &line : lines)
            if (line.item == I::ProofPercent || line.item == I::TorqueAt75PercentProofInLb || line.item == I::TorqueAt75PercentProofFtLb
                || line.item == I::TorqueAt75PercentProofNm) {
                line.value = proofRemark;
                line.remark = true;
            }
    return lines;
}

QString jointDetailsText(const JointDetails &details, OtherUnits other)
{
    QStringList out;
    if (!details.missing.isEmpty())
        out << details.missing;
    if (!details.inputs.propertiesProblem.isEmpty())
        out << details.inputs.propertiesProblem;
    QString lastRemark;
    for (const JointLine &line : jointDetailsLines(details, other)) {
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
    const bool metric = thread && state.thread.system == ThreadSystem::Metric;
    if (thread) {
        in.system = state.thread.system;
        in.designation = state.thread.designation;
        in.threadMajorDia = decimalValue(state.thread.value(BasicMajorDia));
        in.threadStressArea = decimalValue(state.thread.value(TensileStressArea));
        // One arithmetic, in inches: a metric thread's mm and mm² are converted here, at its edge.
        in.basicMajorDia = metric ? in.threadMajorDia / kMillimetresPerInch : in.threadMajorDia;
        in.tensileStressArea =
            metric ? in.threadStressArea / (kMillimetresPerInch * kMillimetresPerInch) : in.threadStressArea;
    }
    if (material) {
        in.materialName = state.materialName;
        // From the one stored value: a metric class's MPa converted here, not its ksi float.
        in.yield = state.yield();
        in.yieldStrength = in.yield.ksi();
        in.shownTorqueYield = in.yield;
    }
    in.nutFactor = decimalValue(state.nutFactor);
    in.yieldShare = decimalValue(state.yieldShare);
    if (properties.error) {
        in.propertiesProblem = properties.error->message();
    } else if (thread && material) {
        // Held against each record's range in the record's own unit.
        const float d = state.thread.value(BasicMajorDia);
        in.applying = applyingRecord(properties.records, state.materialName, d, in.system);
        if (const std::optional<MaterialProperties> &own = in.applying.own) {
            in.minDia = decimalValue(own->minDia);
            in.maxDia = decimalValue(own->maxDia);
            in.sizeRange = sizeRangeOf(*own, d, in.system);
        }
        // The values of the record that applies: the calculation's own yield for the chosen
        // record, another record's yield and proof for a size of the grade it covers.
        if (in.applying.fit == RecordFit::OutsideStandard) {
            in.yieldStrength = 0;
            in.yield = {};
        } else if (const std::optional<MaterialProperties> &applies = in.applying.record) {
            // From the record's one stored value, a metric class's MPa converted here.
            if (!in.applying.ownValues()) {
                in.yield = applies->yield();
                in.yieldStrength = in.yield.ksi();
            }
            if (applies->proof().given())
                in.proofStrength = applies->proof().ksi();
        }
    }
    return in;
}

} // namespace torvex
