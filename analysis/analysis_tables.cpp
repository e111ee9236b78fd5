#include "analysis/analysis_tables.h"

#include <QRegularExpression>

#include "analysis/iso_head_sizes.h"
#include "base/bolt_load.h"
#include "base/number_format.h"
#include "joint/joint_details.h"

#include <cmath>
#include <tuple>

namespace torvex {

namespace {

constexpr double kPerMicro = 1e-6;
// A coefficient per deg F is 1.8 times as much per K.
constexpr double kFahrenheitPerKelvin = 1.8;

// The joint file's units and the tables' (ksi, Mpsi, micro-in./in./deg F, diameters in inches)
// turned into the engine's system, inch or metric: one set of factors at the edge, so the
// engine keeps one arithmetic. Lengths, forces, stiffnesses and temperature changes are in
// the engine's own units in either file (deg C and K change alike).
struct FileUnits {
    UnitSystem system = UnitSystem::Inch;
    double stress = 1000;          // ksi to psi; MPa is N/mm^2
    double modulus = 1e6;          // Mpsi to psi; GPa to N/mm^2
    double torque = 1;             // in-lb; N·m to N·mm
    double tableStress = 1000;     // the tables' ksi
    double tableModulus = 1e6;     // the tables' Mpsi
    double tableExpansion = kPerMicro; // the tables' micro-in./in./deg F
    // As the file writes them, for the notes.
    QString length, force, modulusUnit, expansionUnit;

    explicit FileUnits(UnitSystem s) : system(s)
    {
        const bool inch = s == UnitSystem::Inch;
        if (!inch) {
            stress = 1;
            modulus = 1000;
            torque = 1000;
            tableStress = kMegapascalsPerKsi;
            tableModulus = kMegapascalsPerKsi * 1000;
            tableExpansion = kPerMicro * kFahrenheitPerKelvin;
        }
        length = inch ? QStringLiteral("in.") : QStringLiteral("mm");
        force = inch ? QStringLiteral("lbf") : QStringLiteral("N");
        modulusUnit = inch ? QStringLiteral("Mpsi") : QStringLiteral("GPa");
        expansionUnit = inch ? QStringLiteral("micro-in./in./deg F") : QStringLiteral("um/m/K");
    }
    // A size as the notes write it: an inch fraction, or mm.
    QString sizeText(double length) const
    {
        return system == UnitSystem::Inch ? inchFraction(length) : formatNumber(length);
    }
};
// Carbon and alloy steel bolts: E 30 Mpsi (Shigley 9th ed. Table A-5), 6.5 micro-in./in./deg F.
constexpr double kSteelExpansion = 6.5;
// Where ASME B18.2.2 lists no nut for the size and none is given, the engagement of a through
// bolt is taken as 7/8 d, the hex nut's height up to 5/8 in.
constexpr double kNutHeightPerDia = 0.875;

// The bolt standards of carbon and alloy steel, whose modulus and expansion the defaults are;
// their austenitic grades (B8, B8M) are stainless.
bool carbonOrAlloySteel(const MaterialRecord &m)
{
    static const QStringList kSteel{QStringLiteral("SAE J429"),  QStringLiteral("ASTM A193"), QStringLiteral("ASTM A320"),
                                    QStringLiteral("ASTM A325"), QStringLiteral("ASTM A354"), QStringLiteral("ASTM A449"),
                                    QStringLiteral("ASTM A490"), QStringLiteral("ASTM A574"), QStringLiteral("ASTM F3125"),
                                    QStringLiteral("ISO 898-1")};
    return kSteel.contains(m.category) && !m.name.contains(QStringLiteral(" B8"));
}
// Shigley 9th ed. Table 8-7 and Eq. 8-19's bearing face, 1.5 d.
constexpr double kBearingPerDia = 1.5;


// The thread friction muG the analysis takes: as given, or for a torque the one its nut factor
// gives by the long-form torque relation (joint/joint_details.h, nutFactorFromFriction, Joint
// Details' friction dialog) solved for muG, the head taking its friction muK where one is
// given and else muG's own, over the mean bearing diameter of the head's ring, (dw + dh) / 2
// (VDI 2230 (2015) Eq. 25's DKm). A given muG that gives another nut factor than the torque's
// (with that muK), by more than the third decimal of each, is noted. A given or proof-share
// preload has no nut factor: kDefaultThreadFriction.
std::optional<AnalysisError> resolveThreadFriction(const JointSpec &spec, AnalysisInputs &in)
{
    const auto &p = spec.preload;
    const bool torque = p.source == PreloadSource::Torque;
    const double tpi = 1 / in.pitch;
    const double meanBearing = (in.bearingDia + in.holeDia) / 2;
    if (!torque) {
        in.threadFriction = p.threadFriction.value_or(kDefaultThreadFriction);
        return std::nullopt;
    }
    if (!p.threadFriction) {
        const std::optional<double> mu =
            threadFrictionFromNutFactor(in.d, in.pitchDia, tpi, p.nutFactor, p.headFriction, meanBearing);
        if (!mu && p.headFriction)
            return AnalysisError{QStringLiteral("preload.nutFactor"), formatNumber(p.nutFactor),
                                 QStringLiteral("is below what the thread's lead and the head's friction muK %1 give: no "
                                                "thread friction follows from it; give preload.threadFriction or a lesser "
                                                "preload.headFriction").arg(formatNumber(*p.headFriction))};
        if (!mu)
            return AnalysisError{QStringLiteral("preload.nutFactor"), formatNumber(p.nutFactor),
                                 QStringLiteral("is below what the thread's lead alone gives: no thread friction follows "
                                                "from it; give preload.threadFriction")};
        in.threadFriction = *mu;
        in.threadFrictionFromNutFactor = true;
        return std::nullopt;
    }
    in.threadFriction = *p.threadFriction;
    constexpr double kHalfDigit = 0.0005; // half a unit of the third decimal, as K and muG are written
    const auto k = [&](double mu) {
        return nutFactorFromFriction(in.d, in.pitchDia, tpi, mu, p.headFriction.value_or(mu), meanBearing);
    };
    const double implied = k(in.threadFriction);
    const double rounding = kHalfDigit + (k(in.threadFriction + kHalfDigit) - implied);
    const QString head = p.headFriction ? QStringLiteral("the head's friction muK %1").arg(formatNumber(*p.headFriction))
                                        : QStringLiteral("the head's friction the same");
    if (std::abs(implied - p.nutFactor) > rounding)
        in.notes << QStringLiteral("The thread friction muG %1 gives a nut factor K of %2 by the long-form relation (%3), "
                                   "not the K %4 given: the torque's preload takes K, the torsion at assembly muG.")
                        .arg(formatNumber(in.threadFriction), nutFactorText(implied), head, formatNumber(p.nutFactor));
    return std::nullopt;
}

} // namespace

const ThreadRecord *AnalysisTables::thread(const QString &designation) const
{
    for (const ThreadTable &t : threads)
        if (const ThreadRecord *r = t.lastWith(designation))
            return r;
    return nullptr;
}

AnalysisTablesRead readAnalysisTables(const QString &dataDir)
{
    AnalysisTablesRead out;
    for (std::size_t i = 0; i < std::size(kSeriesTable); ++i) {
        ThreadLoad load = loadThreadTable(dataDir, kSeriesTable[i].series);
        if (load.error) {
            out.error = load.error;
            return out;
        }
        out.tables.threads[i] = std::move(load.table);
    }
    MaterialRead materials = readMaterialTable(dataDir);
    if (materials.error) {
        out.error = materials.error;
        return out;
    }
    MaterialPropertiesRead properties = readMaterialProperties(dataDir, materials);
    out.tables.materials = std::move(materials.records);
    if (properties.error) {
        out.error = properties.error;
        return out;
    }
    out.tables.properties = std::move(properties.records);
    ClampedMaterialRead clamped = readClampedMaterials(dataDir);
    if (clamped.error) {
        out.error = clamped.error;
        return out;
    }
    out.tables.clamped = std::move(clamped.records);
    return out;
}

namespace {

struct LayerResolve {
    std::optional<AnalysisLayer> layer;
    const ClampedMaterial *material = nullptr;
    std::optional<AnalysisError> error;
};

LayerResolve resolveLayer(const LayerSpec &spec, const QString &key, const AnalysisTables &tables, double boltExpansion,
                          const FileUnits &u)
{
    LayerResolve out;
    AnalysisLayer l;
    l.thickness = spec.thickness;
    if (!spec.material.isEmpty()) {
        out.material = clampedMaterialNamed(tables.clamped, spec.material);
        if (!out.material) {
            out.error = AnalysisError{key + QStringLiteral(".material"), spec.material,
                                      QStringLiteral("is no material of %1").arg(clampedMaterialFileName())};
            return out;
        }
        l.material = spec.material;
        l.modulus = decimalValue(out.material->modulusMpsi) * u.tableModulus;
        l.expansion = spec.expansion ? *spec.expansion * kPerMicro : decimalValue(out.material->expansion) * u.tableExpansion;
        l.bearingAllowable = decimalValue(out.material->bearingKsi) * u.tableStress;
        l.family = out.material->family;
    } else {
        l.modulus = *spec.modulus * u.modulus;
        // A layer known only by its modulus grows with the bolt unless its expansion is
        // given: it then adds no thermal change (resolveJoint says so under a temperature change).
        l.expansion = spec.expansion ? *spec.expansion * kPerMicro : boltExpansion;
        l.family = WilemanFamily::General;
    }
    out.layer = l;
    return out;
}

// The thread: its basic sizes and the chosen class's limits, from the thread tables.
std::optional<AnalysisError> resolveThread(const JointSpec &spec, const AnalysisTables &tables, AnalysisInputs &in)
{
    const ThreadRecord *record = tables.thread(spec.thread);
    if (!record) {
        // An ISO metric size without its pitch ("M12") is told how the tables write it.
        const bool metric = QRegularExpression(QStringLiteral("^M[0-9.]+$")).match(spec.thread.trimmed()).hasMatch();
        return AnalysisError{QStringLiteral("thread"), spec.thread,
                             metric ? QStringLiteral("is in none of the thread tables: a metric thread is named with its "
                                                     "pitch, as M12x1.75")
                                    : QStringLiteral("is in none of the thread tables")};
    }
    // The file's numbers are in its units, the thread's in its system's: a file of the other
    // system would put millimetres beside inches, so it is refused with the key to change.
    const bool metric = record->system == ThreadSystem::Metric;
    if (metric != (spec.units == UnitSystem::Metric)) {
        return AnalysisError{QStringLiteral("thread"), spec.thread,
                             metric ? QStringLiteral("is an ISO metric thread: its joint is given in mm, N and MPa, with "
                                                     "\"units\": \"metric\" in the joint file")
                                    : QStringLiteral("is a Unified inch thread: its joint is given in inches, lbf and ksi, "
                                                     "without \"units\": \"metric\"")};
    }
    const auto v = [record](ThreadField f) { return decimalValue(record->value(f)); };
    in.thread = record->designation;
    in.d = v(BasicMajorDia);
    // A metric record holds its pitch where a Unified one holds its threads per inch.
    if (metric)
        in.pitch = v(ThreadsPerInch);
    else
        in.pitch = v(ThreadsPerInch) > 0 ? 1 / v(ThreadsPerInch) : 0;
    in.pitchDia = v(BasicPitchDia);
    in.minorDiaExt = v(UnrMinorDiaExt);
    in.stressArea = v(TensileStressArea);
    in.threadClass = spec.engagement.threadClass;
    in.minMajorExt = v(limitField(LimitQuantity::MinMajorExt, in.threadClass));
    in.minPitchExt = v(limitField(LimitQuantity::MinPitchExt, in.threadClass));
    in.maxMinorInt = v(limitField(LimitQuantity::MaxMinorInt, in.threadClass));
    in.maxPitchInt = v(limitField(LimitQuantity::MaxPitchInt, in.threadClass));
    return std::nullopt;
}

// The record that holds for the engine's diameter, held against each record's range in the
// record's own unit (a metric class's mm, an inch grade's in.), the thread being of the file's
// system.
ApplyingRecord applyingRecordAt(const QVector<MaterialProperties> &records, const QString &material, const FileUnits &u,
                                double d)
{
    return applyingRecord(records, material, float(d),
                          u.system == UnitSystem::Metric ? ThreadSystem::Metric : ThreadSystem::Unified);
}

// A stored strength in the engine's stress unit: psi, or N/mm^2 for a metric joint.
double engineStress(const FileUnits &u, const Strength &s) { return u.system == UnitSystem::Metric ? s.mpa() : s.psi(); }

// The bolt: yield from the material table, proof, tensile and endurance from the property
// table; its kind, length, modulus and expansion.
std::optional<AnalysisError> resolveBolt(const JointSpec &spec, const AnalysisTables &tables, const FileUnits &u,
                                         AnalysisInputs &in)
{
    const MaterialRecord *material = lastMaterialNamed(tables.materials, spec.bolt.material);
    if (!material) {
        return AnalysisError{QStringLiteral("bolt.material"), spec.bolt.material,
                             QStringLiteral("is no material of %1").arg(materialFileName())};
    }
    // The values that hold for this diameter: the material's own record, or the record of its
    // grade that covers the diameter (as the joint details take them).
    const ApplyingRecord applying = applyingRecordAt(tables.properties, spec.bolt.material, u, in.d);
    const std::optional<MaterialProperties> &properties = applying.record ? applying.record : applying.own;
    if (!properties || !(properties->tensileKsi > 0)) {
        return AnalysisError{QStringLiteral("bolt.material"), spec.bolt.material,
                             QStringLiteral("has no tensile strength in %1").arg(materialPropertiesFileName())};
    }
    in.boltMaterial = spec.bolt.material;
    // The yield of the record whose proof and tensile strength are taken (another of the grade,
    // a metric class's for another size), not the chosen record's beside them.
    const bool otherRecord = applying.record && !applying.ownValues() && properties->yieldKsi > 0;
    // Each strength from its one stored value, converted here into the engine's units.
    in.yieldStrength = engineStress(u, otherRecord ? properties->yield() : material->yield());
    in.proofStrength = engineStress(u, properties->proof());
    in.tensileStrength = engineStress(u, properties->tensile());
    const ThreadSystem system = u.system == UnitSystem::Metric ? ThreadSystem::Metric : ThreadSystem::Unified;
    if (spec.fatigue.endurance) {
        in.endurance = *spec.fatigue.endurance * u.stress;
    } else if (properties->enduranceHoldsFor(float(in.d), system)) {
        in.endurance = engineStress(u, properties->endurance());
    } else if (properties->enduranceKsi > 0 && properties->metric) {
        // A metric class's endurance is published for fewer sizes than its standard covers
        // (Shigley 9th ed. Table 8-17): outside them no source holds one, so none is taken, and
        // the fatigue, where the load alternates, says which sizes it is published for.
        const double dMm = system == ThreadSystem::Metric ? in.d : in.d * kMillimetresPerInch;
        in.enduranceMissing = QStringLiteral("The endurance strength %1 MPa of %2 is published for %3 to %4 mm only; this thread is "
                                   "%5 mm: give fatigue.endurance for it.")
                        .arg(formatNumber(properties->metric->enduranceMpa), properties->name,
                             formatNumber(properties->metric->enduranceMinDiaMm),
                             formatNumber(properties->metric->enduranceMaxDiaMm), formatResult(dMm, 4));
    }
    switch (applying.fit) {
    case RecordFit::Own:
    case RecordFit::Unknown:
        break;
    case RecordFit::OtherOfGrade:
        in.notes << QStringLiteral("The values of %1 hold for this %2 %3 thread.").arg(properties->name, u.sizeText(in.d), u.length);
        break;
    case RecordFit::OutsideStandard:
        // Analysed all the same, and said so: the standard gives no values for this size. A
        // record of the thread's own kind: its range is in the file's length unit.
        in.materialOutsideItsSizes = true;
        in.notes << QStringLiteral("The values of %1 hold from %2 to %3 %5; this thread is %4 %5: they may not apply.")
                        .arg(in.boltMaterial, u.sizeText(decimalValue(properties->ownMinDia())),
                             u.sizeText(decimalValue(properties->ownMaxDia())), u.sizeText(in.d), u.length);
        break;
    case RecordFit::MetricStandard:
    case RecordFit::InchStandard:
        in.notes << QStringLiteral("%1: %2.").arg(in.boltMaterial, applying.text());
        break;
    }
    in.kind = spec.bolt.kind;
    in.head = spec.bolt.head;
    in.length = spec.bolt.length;
    in.threadLength = spec.bolt.threadLength;
    // Steel's defaults, as the tables' units hold them, converted like the tables' values.
    in.boltModulus = spec.bolt.modulus ? *spec.bolt.modulus * u.modulus : kSteelModulusMpsi * u.tableModulus;
    in.boltExpansion = spec.bolt.expansion ? *spec.bolt.expansion * kPerMicro : kSteelExpansion * u.tableExpansion;
    in.steelBolt = carbonOrAlloySteel(*material);
    // The defaults are steel's: for a bolt of another metal they are said to be so.
    if (!in.steelBolt && !spec.bolt.modulus && !spec.bolt.stiffness)
        in.notes << QStringLiteral("The bolt modulus %1 %2 is carbon and alloy steel's, not that of %3: give the "
                                   "bolt's own modulus.")
                        .arg(formatResult(in.boltModulus / u.modulus, 4), u.modulusUnit, in.boltMaterial);
    if (!in.steelBolt && !spec.bolt.expansion && spec.service.temperatureChange != 0)
        in.notes << QStringLiteral("The bolt expansion %1 %2 is carbon and alloy steel's, not that of "
                                   "%3: give the bolt's own (bolt.expansion in the joint file).")
                        .arg(formatResult(in.boltExpansion / kPerMicro, 4), u.expansionUnit, in.boltMaterial);
    in.boltStiffnessGiven = spec.bolt.stiffness;
    return std::nullopt;
}

// Members: the bearing face and hole, the layers head down, and the tapped part with the tensile
// strength its material gives the internal thread.
std::optional<AnalysisError> resolveMembers(const JointSpec &spec, const AnalysisTables &tables, const FileUnits &u,
                                            AnalysisInputs &in, std::optional<double> &tappedTensile)
{
    in.method = spec.method;
    in.model = spec.members.model;
    in.coneAngleDeg = spec.members.coneAngle;
    // Shigley's 1.5 d is the washer face of the Unified hex heads. A metric head takes its
    // standard's dw min where the size is held: ISO 4762's for a socket head (VDI 2230 Part 1
    // (2015) Example B1 takes the same dW for its M12 screw), ISO 4014's product grade A for a
    // hex head; another size names its own.
    std::optional<double> bearingDia = spec.members.bearingDia;
    if (!bearingDia && u.system == UnitSystem::Metric && !spec.members.stiffness) {
        const bool socket = in.head == HeadType::Socket;
        const QString standard = socket ? QStringLiteral("ISO 4762's") : QStringLiteral("ISO 4014's (product grade A)");
        bearingDia = socket ? iso4762BearingDia(in.d, in.pitch) : iso4014BearingDia(in.d, in.pitch);
        if (!bearingDia)
            return AnalysisError{QStringLiteral("members.bearingDia"), QString(),
                                 QStringLiteral("is needed: %1 bearing face dw is held for %2 of coarse pitch, not for %3; "
                                                "give the head's dw (%4 or the part's drawing)")
                                     .arg(standard, socket ? iso4762Sizes() : iso4014Sizes(), in.thread,
                                          socket ? QStringLiteral("ISO 4762") : QStringLiteral("ISO 4014, ISO 4017"))};
        in.notes << QStringLiteral("The bearing face dw is %1 dw min for %2: %3 mm.")
                        .arg(standard, in.thread, formatNumber(*bearingDia));
    }
    in.bearingDia = bearingDia.value_or(kBearingPerDia * in.d);
    in.holeDia = spec.members.holeDia.value_or(in.d);
    // A hole as wide as the default bearing face: the face the user never gave is what is missing.
    if (!spec.members.bearingDia && spec.members.holeDia && !(in.bearingDia > in.holeDia)) {
        return AnalysisError{QStringLiteral("members.bearingDia"), QString(),
                             QStringLiteral("is needed: the default 1.5 d, %1, does not exceed members.holeDia %2; give "
                                            "members.bearingDia")
                                 .arg(formatNumber(in.bearingDia), formatNumber(in.holeDia))};
    }
    in.outerDia = spec.members.outerDia;
    in.supportDia = spec.members.supportDia;
    in.memberStiffnessGiven = spec.members.stiffness;
    for (int i = 0; i < spec.members.layers.size(); ++i) {
        LayerResolve l = resolveLayer(spec.members.layers[i], QStringLiteral("members.layers[%1]").arg(i + 1), tables,
                                      in.boltExpansion, u);
        if (l.error)
            return l.error;
        in.layers.push_back(*l.layer);
        const LayerSpec &given = spec.members.layers[i];
        if (given.material.isEmpty() && !given.expansion && spec.service.temperatureChange != 0)
            in.notes << QStringLiteral("Layer %1 is given by its modulus alone: it takes the bolt's expansion, %2 "
                                       "%3, and adds no preload change with temperature (choose its "
                                       "material, or give members.layers[%1].expansion in the joint file).")
                            .arg(i + 1)
                            .arg(formatNumber(in.boltExpansion / kPerMicro), u.expansionUnit);
    }
    if (spec.members.tapped) {
        LayerResolve l = resolveLayer(*spec.members.tapped, QStringLiteral("members.tapped"), tables, in.boltExpansion, u);
        if (l.error)
            return l.error;
        in.tapped = l.layer;
        if (l.material && l.material->tensileKsi > 0)
            tappedTensile = decimalValue(l.material->tensileKsi) * u.tableStress;
    }
    return std::nullopt;
}

// Preload: its source, the method's scatter and the thread friction.
std::optional<AnalysisError> resolvePreload(const JointSpec &spec, const FileUnits &u, AnalysisInputs &in)
{
    const auto &p = spec.preload;
    in.preloadSource = p.source;
    in.preloadValue = p.value;
    in.proofShare = p.proofShare;
    in.torque = p.torque * u.torque;
    in.nutFactor = p.nutFactor;
    in.torqueTolerance = p.tolerance * u.torque;
    in.tighteningFactor = p.tighteningFactor;
    if (in.preloadSource == PreloadSource::Torque) {
        in.preloadVariation = p.variation;
        in.nutFactorMin = p.nutFactorMin;
        in.nutFactorMax = p.nutFactorMax;
        in.headFriction = p.headFriction;
    }
    if (p.method.isEmpty()) {
        in.tighteningMethod = defaultMethod(p.nutFactor);
    } else {
        in.tighteningMethod = tighteningMethodKeys().indexOf(p.method);
        if (in.tighteningMethod < 0) {
            return AnalysisError{QStringLiteral("preload.method"), p.method, QStringLiteral("is no tightening method")};
        }
    }
    if (in.preloadSource != PreloadSource::Torque && !p.method.isEmpty()) {
        in.tighteningFactor = tighteningFactorOfScatter(tighteningMethods()[in.tighteningMethod].scatter);
        in.tighteningFactorFromMethod = true;
    }
    return resolveThreadFriction(spec, in);
}

// Service, criteria and embedding.
void resolveService(const JointSpec &spec, const FileUnits &u, AnalysisInputs &in)
{
    const auto &s = spec.service;
    in.axialMax = s.axialMax;
    in.axialMin = s.axialMin;
    in.loadIntroduction = s.loadIntroduction;
    in.transverse = s.transverse;
    in.transverseAlternates = s.transverseAlternates;
    in.interfaceFriction = s.interfaceFriction;
    in.interfaces = s.interfaces;
    in.temperatureChange = s.temperatureChange;
    if (s.givesTotals()) {
        // The engine works on one bolt: say what each bolt takes of the totals given.
        QStringList shares;
        const std::tuple<const char *, std::optional<double>, double> loads[] = {
            {"the greatest axial load", s.axialTotal, s.axialMax},
            {"the least axial load", s.axialMinTotal, s.axialMin},
            {"the transverse load", s.transverseTotal, s.transverse},
        };
        for (const auto &[what, total, perBolt] : loads)
            if (total)
                shares << QStringLiteral("%1 %2 %4 in total, %3 %4 per bolt")
                              .arg(QLatin1String(what), formatResult(*total, 4), formatResult(perBolt, 4), u.force);
        in.notes << QStringLiteral("The loads given are the joint's totals, shared by %1 bolts: %2.")
                        .arg(s.bolts)
                        .arg(shares.join(QStringLiteral("; ")));
    }
    in.shearPlane = s.shearPlane;
    if (spec.bolt.shearStrength)
        in.shearStrength = *spec.bolt.shearStrength * u.stress;
    // Criteria: the file's, or the method's; the factors it gives.
    in.criteria = spec.criteria;
    in.factors = spec.factors;
    in.embeddingMode = spec.embedding.mode;
    in.embeddingPercent = spec.embedding.percent;
    in.roughness = spec.embedding.roughness;
    in.loadDirection = spec.embedding.load;
}

// Engagement: a hex nut's height, or as far as the screw reaches into the tapped part;
// the nut matches the bolt's grade, a tapped part has its material's strength.
std::optional<AnalysisError> resolveEngagement(const JointSpec &spec, const FileUnits &u, AnalysisInputs &in,
                                               const std::optional<double> &tappedTensile)
{
    double clamped = 0;
    for (const AnalysisLayer &l : in.layers)
        clamped += l.thickness;
    // Where the default cannot be worked out from what the file gives, the error names what
    // to give, not the default's own key and a number the user never wrote.
    const auto needed = [](const QString &key, const QString &why) {
        return AnalysisError{key, QString(), QStringLiteral("is needed: %1").arg(why)};
    };
    const bool capScrew = in.kind == BoltKind::CapScrew;
    // ASME B18.2.2's nuts are the Unified threads', ISO 4032's style 1 a metric one's where the
    // file names it and its size is held (no source at hand gives ISO 4033's style 2): else a
    // metric nut's height is given, or the engagement.
    const bool isoNut = spec.bolt.nut == NutKind::Iso4032;
    if (!capScrew && isoNut && u.system == UnitSystem::Inch)
        return AnalysisError{QStringLiteral("bolt.nut"), jointFileWord(spec.bolt.nut),
                             QStringLiteral("is a metric nut: a Unified inch thread takes \"hex\" or \"heavy hex\"")};
    if (!capScrew && spec.bolt.nutHeight)
        in.nutHeight = spec.bolt.nutHeight;
    else if (!capScrew && u.system == UnitSystem::Inch)
        in.nutHeight = asmeNutHeight(spec.bolt.nut, in.d);
    else if (!capScrew && isoNut && (in.nutHeight = iso4032NutHeight(in.d, in.pitch)))
        in.notes << QStringLiteral("The nut's height m is ISO 4032's m max for %1: %2 mm.").arg(in.thread, formatNumber(*in.nutHeight));
    if (spec.engagement.length) {
        in.engagementLength = *spec.engagement.length;
    } else if (!capScrew && u.system == UnitSystem::Metric && !in.nutHeight) {
        return needed(QStringLiteral("engagement.length"),
                      (isoNut ? QStringLiteral("ISO 4032's nut height m is held for %1 of coarse pitch, not for %2; ")
                                    .arg(iso4032Sizes(), in.thread)
                              : QString())
                          + QStringLiteral("a metric through bolt's engagement is its nut's height: give bolt.nutHeight "
                                           "or engagement.length"));
    } else if (!capScrew) {
        in.engagementLength = in.nutHeight.value_or(kNutHeightPerDia * in.d);
    } else if (in.tapped && in.length > clamped) {
        // No further than the tapped part, nor than the screw's thread below the layers,
        // min(LT, L - h).
        in.engagementLength = std::min({in.tapped->thickness, in.length - clamped, boltThreadLength(in)});
    } else if (in.tapped && spec.bolt.stiffness) {
        // Without a given stiffness the analysis refuses the bolt length itself.
        // A screw that does not reach past the layers engages nothing, whatever length is given.
        if (spec.bolt.length > 0)
            return AnalysisError{QStringLiteral("bolt.length"), formatNumber(spec.bolt.length),
                                 QStringLiteral("does not reach past the clamped layers, %1").arg(formatNumber(clamped))};
        return needed(QStringLiteral("engagement.length"),
                      QStringLiteral("a cap screw's engagement is worked out from bolt.length, which is not given: give "
                                     "engagement.length or bolt.length"));
    } else if (!in.tapped && spec.members.stiffness) {
        // Without a given member stiffness the analysis asks for the tapped part itself.
        return needed(QStringLiteral("engagement.length"),
                      QStringLiteral("a cap screw's engagement is worked out from members.tapped, which is not given: give "
                                     "engagement.length or members.tapped"));
    }
    if (spec.engagement.internalTensile) {
        in.internalTensile = *spec.engagement.internalTensile * u.stress;
    } else if (in.kind == BoltKind::Bolt) {
        in.internalTensile = in.tensileStrength;
    } else if (tappedTensile) {
        in.internalTensile = *tappedTensile;
    } else if (in.tapped) {
        return AnalysisError{QStringLiteral("engagement.internalTensile"), QString(),
                             in.tapped->material.isEmpty()
                                 ? QStringLiteral("is needed for a tapped part given only by its modulus")
                                 : QStringLiteral("is needed: %1 gives no tensile strength of %2, the tapped part's "
                                                  "material")
                                       .arg(clampedMaterialFileName(), quotedValue(in.tapped->material))};
    } else if (spec.members.stiffness) {
        return needed(QStringLiteral("engagement.internalTensile"),
                      QStringLiteral("a cap screw's internal thread takes the strength of the members.tapped material, which "
                                     "is not given: give engagement.internalTensile or members.tapped"));
    }
    return std::nullopt;
}
} // namespace

ResolvedJoint resolveJoint(const JointSpec &spec, const AnalysisTables &tables)
{
    ResolvedJoint out;
    // The file's bounds hold for the window's joint too: one check for both.
    if ((out.error = jointSpecFault(spec)))
        return out;
    AnalysisInputs in;
    const FileUnits u(spec.units);
    in.units = spec.units;
    std::optional<double> tappedTensile;
    if ((out.error = resolveThread(spec, tables, in)) || (out.error = resolveBolt(spec, tables, u, in))
        || (out.error = resolveMembers(spec, tables, u, in, tappedTensile)) || (out.error = resolvePreload(spec, u, in)))
        return out;
    resolveService(spec, u, in);
    if ((out.error = resolveEngagement(spec, u, in, tappedTensile)))
        return out;
    out.inputs = in;
    return out;
}

AnalysisOutcome analyseSpec(const JointSpec &spec, const AnalysisTables &tables)
{
    const ResolvedJoint resolved = resolveJoint(spec, tables);
    if (resolved.error)
        return {std::nullopt, resolved.error};
    return analyseJoint(*resolved.inputs);
}

QString choiceChangedInTables(const CalculationState &state, const AnalysisTables &tables)
{
    const QString again = QStringLiteral("%1 has changed since %2 was chosen: choose it again.");
    if (state.threadMark == CalculationState::kChosen) {
        const ThreadRecord *found = tables.thread(state.thread.designation);
        if (found && found->numbers != state.thread.numbers)
            return again.arg(QStringLiteral("The thread table"), state.thread.designation);
    }
    if (state.materialMark == CalculationState::kChosen) {
        const MaterialRecord *found = lastMaterialNamed(tables.materials, state.materialName);
        if (found && found->yieldStrength != state.yieldStrength)
            return again.arg(QStringLiteral("The material table"), state.materialName);
    }
    return QString();
}

} // namespace torvex
