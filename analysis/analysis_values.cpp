#include "analysis/analysis_values.h"

#include "analysis/clamped_materials.h"
#include "analysis/joint_file.h"
#include "base/number_format.h"
#include "joint/joint_details.h"

#include <QJsonArray>

namespace torvex {

namespace {

constexpr int kShownDigits = 4;

// The shown units of each kind of quantity, and the factor from the engine's value.
enum class Kind { None, Length, Area, Force, Stress, Modulus, Expansion, Stiffness, Compliance, Torque, Angle, Temperature };

struct Units {
    bool inch;
    QString unit(Kind k) const
    {
        switch (k) {
        case Kind::None: return QString();
        case Kind::Length: return inch ? QStringLiteral("in.") : QStringLiteral("mm");
        case Kind::Area: return inch ? QStringLiteral("sq. in.") : QStringLiteral("mm^2");
        case Kind::Force: return inch ? QStringLiteral("lbf") : QStringLiteral("N");
        case Kind::Stress: return inch ? QStringLiteral("ksi") : QStringLiteral("N/mm^2");
        case Kind::Modulus: return inch ? QStringLiteral("Mpsi") : QStringLiteral("GPa");
        case Kind::Expansion: return inch ? QStringLiteral("micro-in./in./deg F") : QStringLiteral("um/m/K");
        case Kind::Stiffness: return inch ? QStringLiteral("lbf/in") : QStringLiteral("N/mm");
        case Kind::Compliance: return inch ? QStringLiteral("in./lbf") : QStringLiteral("mm/N");
        case Kind::Torque: return inch ? QStringLiteral("in-lb") : QStringLiteral("N·m");
        case Kind::Angle: return QStringLiteral("deg");
        case Kind::Temperature: return inch ? QStringLiteral("deg F") : QStringLiteral("K");
        }
        return QString();
    }
    double scale(Kind k) const
    {
        switch (k) {
        case Kind::Stress: return inch ? 1e-3 : 1;
        // Moduli and torques as a metric joint file gives them: GPa, N·m.
        case Kind::Modulus: return inch ? 1e-6 : 1e-3;
        case Kind::Torque: return inch ? 1 : 1e-3;
        case Kind::Expansion: return 1e6;
        default: return 1;
        }
    }
};

class List {
public:
    explicit List(bool inch) : m_u{inch} {}
    void num(const QString &key, const QString &caption, double v, Kind k = Kind::None)
    {
        m_out.push_back({key, caption, v * m_u.scale(k), QString(), m_u.unit(k)});
    }
    void opt(const QString &key, const QString &caption, std::optional<double> v, Kind k = Kind::None)
    {
        m_out.push_back({key, caption, v ? std::optional<double>(*v * m_u.scale(k)) : std::nullopt, QString(), m_u.unit(k)});
    }
    void word(const QString &key, const QString &caption, const QString &text)
    {
        m_out.push_back({key, caption, std::nullopt, text, QString()});
    }
    QVector<AnalysisValue> take() { return std::move(m_out); }

private:
    Units m_u;
    QVector<AnalysisValue> m_out;
};

QJsonValue jsonNumber(const std::optional<double> &v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }

} // namespace

QVector<AnalysisValue> analysisInputValues(const AnalysisResults &r)
{
    const AnalysisInputs &in = r.inputs;
    List l(in.units == UnitSystem::Inch);
    l.word(QStringLiteral("thread"), QStringLiteral("Thread"), in.thread);
    l.num(QStringLiteral("majorDia"), QStringLiteral("Basic major diameter d"), in.d, Kind::Length);
    l.num(QStringLiteral("pitch"), QStringLiteral("Pitch p"), in.pitch, Kind::Length);
    l.num(QStringLiteral("pitchDia"), QStringLiteral("Basic pitch diameter E (d2)"), in.pitchDia, Kind::Length);
    l.num(QStringLiteral("minorDia"), QStringLiteral("Minor diameter of the external thread Ks (d3)"), in.minorDiaExt, Kind::Length);
    l.num(QStringLiteral("stressArea"), QStringLiteral("Tensile stress area At"), in.stressArea, Kind::Area);
    l.num(QStringLiteral("class"), in.units == UnitSystem::Inch ? QStringLiteral("Thread class (A/B)")
                                                                : QStringLiteral("Thread class (2: 6g/6H, 3: 4h/5H)"),
          in.threadClass);
    l.num(QStringLiteral("minMajorExt"), QStringLiteral("Min. major diameter, external Ds,min"), in.minMajorExt, Kind::Length);
    l.num(QStringLiteral("minPitchExt"), QStringLiteral("Min. pitch diameter, external Es,min"), in.minPitchExt, Kind::Length);
    l.num(QStringLiteral("maxMinorInt"), QStringLiteral("Max. minor diameter, internal Kn,max"), in.maxMinorInt, Kind::Length);
    l.num(QStringLiteral("maxPitchInt"), QStringLiteral("Max. pitch diameter, internal En,max"), in.maxPitchInt, Kind::Length);
    l.word(QStringLiteral("bolt.material"), QStringLiteral("Bolt material"), in.boltMaterial);
    l.num(QStringLiteral("bolt.yieldStrength"), QStringLiteral("Yield strength Sy"), in.yieldStrength, Kind::Stress);
    l.num(QStringLiteral("bolt.proofStrength"), QStringLiteral("Proof strength Sp (0: none given)"), in.proofStrength, Kind::Stress);
    l.num(QStringLiteral("bolt.tensileStrength"), QStringLiteral("Tensile strength Sut"), in.tensileStrength, Kind::Stress);
    l.word(QStringLiteral("bolt.kind"), QStringLiteral("Bolt kind"), jointFileWord(in.kind));
    l.word(QStringLiteral("bolt.head"), QStringLiteral("Head"), jointFileWord(in.head));
    if (in.boltStiffnessGiven) {
        l.num(QStringLiteral("bolt.stiffness"), QStringLiteral("Bolt stiffness, given"), *in.boltStiffnessGiven, Kind::Stiffness);
    } else {
        l.num(QStringLiteral("bolt.length"), QStringLiteral("Bolt length L"), in.length, Kind::Length);
        if (in.threadLength)
            l.num(QStringLiteral("bolt.threadLength"), QStringLiteral("Thread length, given"), *in.threadLength, Kind::Length);
        else
            l.word(QStringLiteral("bolt.threadLength"), QStringLiteral("Thread length"), QStringLiteral("standard (Shigley Table 8-7)"));
    }
    if (in.kind == BoltKind::Bolt)
        l.opt(QStringLiteral("bolt.nutHeight"), QStringLiteral("Nut height H"), in.nutHeight, Kind::Length);
    l.num(QStringLiteral("bolt.modulus"), QStringLiteral("Bolt modulus E"), in.boltModulus, Kind::Modulus);
    l.num(QStringLiteral("bolt.expansion"), QStringLiteral("Bolt expansion coefficient"), in.boltExpansion, Kind::Expansion);
    l.word(QStringLiteral("method"), QStringLiteral("Stiffness method"), jointFileWord(in.method));
    if (in.memberStiffnessGiven) {
        l.num(QStringLiteral("members.stiffness"), QStringLiteral("Member stiffness, given"), *in.memberStiffnessGiven, Kind::Stiffness);
    } else {
        l.word(QStringLiteral("members.model"), QStringLiteral("Member model"), jointFileWord(in.model));
        if (in.model == MemberModel::Frustum)
            l.num(QStringLiteral("members.coneAngle"), QStringLiteral("Cone half-angle"), in.coneAngleDeg, Kind::Angle);
    }
    l.num(QStringLiteral("members.bearingDia"), QStringLiteral("Bearing diameter dw"), in.bearingDia, Kind::Length);
    l.num(QStringLiteral("members.holeDia"), QStringLiteral("Hole diameter dh"), in.holeDia, Kind::Length);
    if (in.outerDia)
        l.num(QStringLiteral("members.outerDia"), QStringLiteral("Outer diameter of the parts DA"), *in.outerDia, Kind::Length);
    else
        l.word(QStringLiteral("members.outerDia"), QStringLiteral("Outer diameter of the parts DA"), QStringLiteral("not given"));
    if (in.supportDia)
        l.num(QStringLiteral("members.supportDia"), QStringLiteral("Shoulder of the tapped part DSt"), *in.supportDia, Kind::Length);
    for (int i = 0; i < in.layers.size(); ++i) {
        const AnalysisLayer &layer = in.layers[i];
        const QString k = QStringLiteral("members.layers[%1].").arg(i + 1);
        const QString c = QStringLiteral("Layer %1 ").arg(i + 1);
        if (!layer.material.isEmpty())
            l.word(k + QStringLiteral("material"), c + QStringLiteral("material"), layer.material);
        l.num(k + QStringLiteral("thickness"), c + QStringLiteral("thickness"), layer.thickness, Kind::Length);
        l.num(k + QStringLiteral("modulus"), c + QStringLiteral("modulus"), layer.modulus, Kind::Modulus);
        l.num(k + QStringLiteral("expansion"), c + QStringLiteral("expansion coefficient"), layer.expansion, Kind::Expansion);
    }
    if (in.tapped) {
        if (!in.tapped->material.isEmpty())
            l.word(QStringLiteral("members.tapped.material"), QStringLiteral("Tapped part material"), in.tapped->material);
        l.num(QStringLiteral("members.tapped.thickness"), QStringLiteral("Tapped part thickness"), in.tapped->thickness, Kind::Length);
        l.num(QStringLiteral("members.tapped.modulus"), QStringLiteral("Tapped part modulus"), in.tapped->modulus, Kind::Modulus);
    }
    switch (in.preloadSource) {
    case PreloadSource::Value:
    case PreloadSource::ProofShare:
        if (in.preloadSource == PreloadSource::Value)
            l.num(QStringLiteral("preload.value"), QStringLiteral("Preload, given"), in.preloadValue, Kind::Force);
        else
            l.num(QStringLiteral("preload.proofShare"), QStringLiteral("Preload, share of the proof load"), in.proofShare);
        if (in.tighteningFactorFromMethod)
            l.word(QStringLiteral("preload.method"), QStringLiteral("Tightening method"),
                   tighteningMethods().value(in.tighteningMethod).label);
        l.num(QStringLiteral("preload.tighteningFactor"),
              in.tighteningFactorFromMethod ? QStringLiteral("Tightening factor alpha_A = (1 + u) / (1 - u)")
                                            : QStringLiteral("Tightening factor alpha_A"),
              in.tighteningFactor);
        break;
    case PreloadSource::Torque:
        l.num(QStringLiteral("preload.torque"), QStringLiteral("Tightening torque T"), in.torque, Kind::Torque);
        l.num(QStringLiteral("preload.nutFactor"), QStringLiteral("Nut factor K"), in.nutFactor);
        l.num(QStringLiteral("preload.tolerance"), QStringLiteral("Torque tolerance"), in.torqueTolerance, Kind::Torque);
        l.word(QStringLiteral("preload.method"), QStringLiteral("Tightening method"),
               tighteningMethods().value(in.tighteningMethod).label);
        if (in.preloadVariation)
            l.num(QStringLiteral("preload.variation"), QStringLiteral("Preload variation Gamma, from a test, for the method's"),
                  *in.preloadVariation);
        if (in.nutFactorMin && in.nutFactorMax) {
            l.num(QStringLiteral("preload.nutFactorMin"), QStringLiteral("Nut factor, least Kmin"), *in.nutFactorMin);
            l.num(QStringLiteral("preload.nutFactorMax"), QStringLiteral("Nut factor, greatest Kmax"), *in.nutFactorMax);
        }
        if (in.headFriction)
            l.num(QStringLiteral("preload.headFriction"), QStringLiteral("Head friction muK"), *in.headFriction);
        break;
    }
    l.num(QStringLiteral("preload.threadFriction"),
          in.threadFrictionFromNutFactor ? QStringLiteral("Thread friction muG, from K (long-form relation)")
                                         : QStringLiteral("Thread friction muG"),
          in.threadFriction);
    l.num(QStringLiteral("service.axialMax"), QStringLiteral("Axial load per bolt, highest Pmax"), in.axialMax, Kind::Force);
    l.num(QStringLiteral("service.axialMin"), QStringLiteral("Axial load per bolt, lowest Pmin"), in.axialMin, Kind::Force);
    l.num(QStringLiteral("service.loadIntroduction"), QStringLiteral("Load introduction factor n"), in.loadIntroduction);
    l.num(QStringLiteral("service.transverse"), QStringLiteral("Transverse load per bolt FQ"), in.transverse, Kind::Force);
    if (in.transverse > 0)
        l.word(QStringLiteral("service.transverseLoad"), QStringLiteral("Transverse load"),
               in.transverseAlternates ? QStringLiteral("alternating") : QStringLiteral("static"));
    l.num(QStringLiteral("service.interfaceFriction"), QStringLiteral("Interface friction muT"), in.interfaceFriction);
    l.num(QStringLiteral("service.interfaces"), QStringLiteral("Interfaces qF"), in.interfaces);
    l.num(QStringLiteral("service.temperatureChange"), QStringLiteral("Temperature change"), in.temperatureChange, Kind::Temperature);
    if (in.embeddingMode == EmbeddingMode::Percent) {
        // NASA-STD-5020B Table 1 takes the share of the least initial preload.
        l.num(QStringLiteral("embedding.percent"),
              nasaInitialPreload(in, 0) ? QStringLiteral("Embedding loss, percent of the least initial preload (NASA Table 1)")
                                        : QStringLiteral("Embedding loss, percent of the preload"),
              in.embeddingPercent);
    } else {
        l.word(QStringLiteral("embedding.roughness"), QStringLiteral("Surface roughness class"), jointFileWord(in.roughness));
        l.word(QStringLiteral("embedding.load"), QStringLiteral("Load direction"),
               in.loadDirection == LoadDirection::Axial ? QStringLiteral("axial") : QStringLiteral("transverse"));
    }
    if (in.endurance)
        l.num(QStringLiteral("fatigue.endurance"), QStringLiteral("Endurance strength Se, rolled threads"), *in.endurance, Kind::Stress);
    else
        l.word(QStringLiteral("fatigue.endurance"), QStringLiteral("Endurance strength Se, rolled threads"), QStringLiteral("none published"));
    l.num(QStringLiteral("engagement.length"), QStringLiteral("Length of engagement Le"), in.engagementLength, Kind::Length);
    l.num(QStringLiteral("engagement.internalTensile"), QStringLiteral("Tensile strength of the internal thread"),
          in.internalTensile, Kind::Stress);
    // The criteria and every factor they use, as given or by default; NASA-STD-5020B's
    // factors of safety have none and are "not given" until given.
    const Criteria criteria = criteriaOf(in);
    l.word(QStringLiteral("criteria"), QStringLiteral("Design criteria"), jointFileWord(criteria));
    for (const DesignFactor &f : designFactors()) {
        if (f.criteria != criteria)
            continue;
        const QString key = QStringLiteral("factors.") + QLatin1String(f.key);
        const QString caption = QStringLiteral("%1 %2").arg(QLatin1String(f.caption), QLatin1String(f.symbol));
        std::optional<double> v = factorOf(in, QLatin1String(f.key));
        if (!v && QLatin1String(f.key) == QLatin1String("preloadUncertainty"))
            v = preloadUncertaintyOf(in);
        if (v)
            l.num(key, caption, *v);
        else
            l.word(key, caption, QStringLiteral("not given"));
    }
    if (criteria == Criteria::Nasa5020b || in.shearStrength)
        l.opt(QStringLiteral("bolt.shearStrength"), QStringLiteral("Ultimate shear strength Fsu"), in.shearStrength, Kind::Stress);
    if (criteria == Criteria::Nasa5020b || in.shearPlane)
        l.word(QStringLiteral("service.shearPlane"), QStringLiteral("Shear plane"),
               in.shearPlane ? jointFileWord(*in.shearPlane) : QStringLiteral("not given"));
    return l.take();
}

QVector<AnalysisValue> analysisResultValues(const AnalysisResults &r)
{
    const AnalysisInputs &in = r.inputs;
    const bool vdiBolt = in.method == StiffnessMethod::Vdi2230 && !in.boltStiffnessGiven;
    List l(in.units == UnitSystem::Inch);
    l.num(QStringLiteral("majorArea"), QStringLiteral("Major-diameter area Ad"), r.majorArea, Kind::Area);
    l.num(QStringLiteral("grip"), QStringLiteral("Grip l"), r.grip, Kind::Length);
    if (!in.boltStiffnessGiven) {
        l.num(QStringLiteral("threadLength"), QStringLiteral("Thread length LT"), r.threadLength, Kind::Length);
        l.num(QStringLiteral("shankLength"), QStringLiteral("Shank length in the grip ld"), r.shankLength, Kind::Length);
        l.num(QStringLiteral("threadInGrip"), QStringLiteral("Thread length in the grip lt"), r.threadInGrip, Kind::Length);
    }
    if (vdiBolt) {
        l.num(QStringLiteral("complianceHead"), QStringLiteral("Compliance of the head"), r.complianceHead, Kind::Compliance);
        l.num(QStringLiteral("complianceShank"), QStringLiteral("Compliance of the shank"), r.complianceShank, Kind::Compliance);
        l.num(QStringLiteral("complianceFreeThread"), QStringLiteral("Compliance of the free thread"), r.complianceFreeThread,
              Kind::Compliance);
        l.num(QStringLiteral("complianceEngaged"), QStringLiteral("Compliance of the engaged thread"), r.complianceEngaged,
              Kind::Compliance);
        l.num(QStringLiteral("complianceNut"), in.kind == BoltKind::Bolt ? QStringLiteral("Compliance of the nut")
                                                                          : QStringLiteral("Compliance of the tapped thread"),
              r.complianceNut, Kind::Compliance);
    }
    l.num(QStringLiteral("boltCompliance"), QStringLiteral("Bolt compliance deltaS"), r.boltCompliance, Kind::Compliance);
    l.num(QStringLiteral("boltStiffness"), QStringLiteral("Bolt stiffness kb"), r.boltStiffness, Kind::Stiffness);
    for (int i = 0; i < r.layerStiffness.size(); ++i)
        l.num(QStringLiteral("layerStiffness[%1]").arg(i + 1), QStringLiteral("Frustum %1 stiffness").arg(i + 1),
              r.layerStiffness[i], Kind::Stiffness);
    if (r.coneTan > 0 && in.model == MemberModel::Vdi)
        l.num(QStringLiteral("coneTan"), QStringLiteral("Cone angle tan phi"), r.coneTan);
    if (in.supportDia && r.coneBearingDia > 0)
        l.num(QStringLiteral("coneBearingDia"), QStringLiteral("Bearing diameter of the cone dW,m"), r.coneBearingDia, Kind::Length);
    if (r.coneLimitDia > 0)
        l.num(QStringLiteral("coneLimitDia"), QStringLiteral("Limit diameter of the cone DA,Gr"), r.coneLimitDia, Kind::Length);
    l.num(QStringLiteral("memberCompliance"), QStringLiteral("Member compliance deltaP"), r.memberCompliance, Kind::Compliance);
    l.num(QStringLiteral("memberStiffness"), QStringLiteral("Member stiffness km"), r.memberStiffness, Kind::Stiffness);
    if (r.complianceTappedExtra > 0)
        l.num(QStringLiteral("complianceTappedExtra"), QStringLiteral("Extra compliance of the tapped part deltaPZu"),
              r.complianceTappedExtra, Kind::Compliance);
    l.num(QStringLiteral("jointConstant"), QStringLiteral("Joint constant C"), r.jointConstant);
    l.num(QStringLiteral("loadFactorShare"), QStringLiteral("Load share of the bolt n C"), r.loadFactorShare);
    l.num(QStringLiteral("proofLoad"), QStringLiteral("Proof load Fp"), r.proofLoad, Kind::Force);
    l.num(QStringLiteral("preloadNominal"), QStringLiteral("Preload at assembly, nominal"), r.preloadNominal, Kind::Force);
    l.num(QStringLiteral("preloadAssemblyMin"), QStringLiteral("Preload at assembly, least"), r.preloadAssemblyMin, Kind::Force);
    l.num(QStringLiteral("preloadAssemblyMax"), QStringLiteral("Preload at assembly, greatest"), r.preloadAssemblyMax, Kind::Force);
    if (in.embeddingMode == EmbeddingMode::Vdi)
        l.num(QStringLiteral("embeddingAmount"), QStringLiteral("Amount of embedding fZ"), r.embeddingAmount, Kind::Length);
    l.num(QStringLiteral("embeddingLoss"), QStringLiteral("Preload lost to embedding FZ"), r.embeddingLoss, Kind::Force);
    l.num(QStringLiteral("thermalChange"), QStringLiteral("Preload change with temperature"), r.thermalChange, Kind::Force);
    l.num(QStringLiteral("preloadMin"), QStringLiteral("Preload in service, least"), r.preloadMin, Kind::Force);
    l.num(QStringLiteral("preload"), QStringLiteral("Preload in service, nominal Fi"), r.preload, Kind::Force);
    l.num(QStringLiteral("preloadMax"), QStringLiteral("Preload in service, greatest"), r.preloadMax, Kind::Force);
    l.num(QStringLiteral("boltLoadMax"), QStringLiteral("Bolt load, greatest Fb"), r.boltLoadMax, Kind::Force);
    l.num(QStringLiteral("boltLoadMin"), QStringLiteral("Bolt load at Pmin, greatest preload"), r.boltLoadMin, Kind::Force);
    l.num(QStringLiteral("boltLoadMaxLeast"), QStringLiteral("Bolt load at Pmax, least preload"), r.boltLoadMaxLeast, Kind::Force);
    l.num(QStringLiteral("boltLoadMaxNominal"), QStringLiteral("Bolt load at Pmax, nominal preload"), r.boltLoadMaxNominal, Kind::Force);
    l.num(QStringLiteral("boltLoadMinNominal"), QStringLiteral("Bolt load at Pmin, nominal preload"), r.boltLoadMinNominal, Kind::Force);
    l.num(QStringLiteral("memberLoadMax"), QStringLiteral("Clamp load left at Pmax"), r.memberLoadMax, Kind::Force);
    l.num(QStringLiteral("boltStressMax"), QStringLiteral("Bolt stress, greatest sigma_b"), r.boltStressMax, Kind::Stress);
    const bool axial = in.axialMax > 0, transverse = in.transverse > 0;
    l.opt(QStringLiteral("separationFactor"), QStringLiteral("Separation factor n0"),
          axial ? std::optional<double>(r.separationFactor) : std::nullopt);
    l.num(QStringLiteral("clampRequired"), QStringLiteral("Clamp load needed against slip FKerf"), r.clampRequired, Kind::Force);
    l.opt(QStringLiteral("slipFactor"), QStringLiteral("Slip factor"), transverse ? std::optional<double>(r.slipFactor) : std::nullopt);
    l.num(QStringLiteral("preloadRequiredMin"), QStringLiteral("Least assembly preload needed FMmin"), r.preloadRequiredMin, Kind::Force);
    l.num(QStringLiteral("preloadRequiredMax"), QStringLiteral("Greatest assembly preload with it FMmax"), r.preloadRequiredMax,
          Kind::Force);
    l.num(QStringLiteral("preloadAllowable"), QStringLiteral("Permissible assembly preload FMzul (nu %1)").arg(formatNumber(utilisationOf(in))), r.preloadAllowable,
          Kind::Force);
    l.num(QStringLiteral("proofFactor"), QStringLiteral("Proof factor np"), r.proofFactor);
    l.opt(QStringLiteral("loadFactor"), QStringLiteral("Load factor nL"), axial ? std::optional<double>(r.loadFactor) : std::nullopt);
    l.num(QStringLiteral("threadTorque"), QStringLiteral("Thread torque MG at the greatest preload"), r.threadTorque, Kind::Torque);
    l.num(QStringLiteral("torsionStress"), QStringLiteral("Torsion stress tau"), r.torsionStress, Kind::Stress);
    l.num(QStringLiteral("assemblyStress"), QStringLiteral("Tensile stress at assembly"), r.assemblyStress, Kind::Stress);
    l.num(QStringLiteral("equivalentStressAssembly"), QStringLiteral("Equivalent stress at assembly"), r.equivalentStressAssembly,
          Kind::Stress);
    l.num(QStringLiteral("yieldFactorAssembly"), QStringLiteral("Yield factor at assembly"), r.yieldFactorAssembly);
    l.num(QStringLiteral("equivalentStressService"), QStringLiteral("Equivalent stress in service sigma_red,B"),
          r.equivalentStressService, Kind::Stress);
    l.num(QStringLiteral("yieldFactorService"), QStringLiteral("Yield factor in service SF"), r.yieldFactorService);
    l.num(QStringLiteral("preloadStress"), QStringLiteral("Preload stress sigma_i"), r.preloadStress, Kind::Stress);
    l.num(QStringLiteral("alternatingStress"), QStringLiteral("Alternating stress sigma_a"), r.alternatingStress, Kind::Stress);
    l.num(QStringLiteral("meanStress"), QStringLiteral("Mean stress sigma_m"), r.meanStress, Kind::Stress);
    l.opt(QStringLiteral("endurance"), QStringLiteral("Endurance strength Se"), r.endurance, Kind::Stress);
    for (const FatigueCriterion &f : r.fatigue) {
        l.num(QStringLiteral("fatigueFactor.") + f.key, QStringLiteral("Fatigue factor, ") + f.name, f.factor);
        l.num(QStringLiteral("fatigueStrength.") + f.key, QStringLiteral("Strength amplitude Sa, ") + f.name, f.strengthAmplitude,
              Kind::Stress);
    }
    l.num(QStringLiteral("enduranceVdi"), QStringLiteral("Endurance sigma_ASV (VDI, rolled before heat treatment)"), r.enduranceVdi,
          Kind::Stress);
    l.num(QStringLiteral("bearingArea"), QStringLiteral("Bearing area Ap"), r.bearingArea, Kind::Area);
    l.num(QStringLiteral("bearingPressureAssembly"), QStringLiteral("Bearing pressure at assembly"), r.bearingPressureAssembly,
          Kind::Stress);
    l.num(QStringLiteral("bearingPressureHead"), QStringLiteral("Bearing pressure under the head"), r.bearingPressureHead, Kind::Stress);
    l.opt(QStringLiteral("bearingPressureNut"), QStringLiteral("Bearing pressure under the nut"),
          in.kind == BoltKind::Bolt ? std::optional<double>(r.bearingPressureNut) : std::nullopt, Kind::Stress);
    l.opt(QStringLiteral("bearingAllowableHead"), QStringLiteral("Allowable bearing pressure, head"),
          r.bearingAllowableHead > 0 ? std::optional<double>(r.bearingAllowableHead) : std::nullopt, Kind::Stress);
    l.opt(QStringLiteral("bearingAllowableNut"), QStringLiteral("Allowable bearing pressure, nut"),
          r.bearingAllowableNut > 0 ? std::optional<double>(r.bearingAllowableNut) : std::nullopt, Kind::Stress);
    l.num(QStringLiteral("threadShearAreaExternal"), QStringLiteral("Shear area, external thread ASs"), r.threadShearAreaExternal,
          Kind::Area);
    l.num(QStringLiteral("threadShearAreaInternal"), QStringLiteral("Shear area, internal thread ASn"), r.threadShearAreaInternal,
          Kind::Area);
    l.num(QStringLiteral("strengthRatio"), QStringLiteral("Strength ratio J"), r.strengthRatio);
    l.num(QStringLiteral("engagementNeeded"), QStringLiteral("Length of engagement needed"), r.engagementNeeded, Kind::Length);
    l.num(QStringLiteral("boltBreakLoad"), QStringLiteral("Bolt breaking load At Sut"), r.boltBreakLoad, Kind::Force);
    l.num(QStringLiteral("stripLoadExternal"), QStringLiteral("Stripping load, external thread"), r.stripLoadExternal, Kind::Force);
    l.num(QStringLiteral("stripLoadInternal"), QStringLiteral("Stripping load, internal thread"), r.stripLoadInternal, Kind::Force);
    l.word(QStringLiteral("firstFailure"), QStringLiteral("Fails first"), r.firstFailure);
    if (r.nasa) {
        const AnalysisResults::Nasa &n = *r.nasa;
        const bool torque = in.preloadSource == PreloadSource::Torque;
        if (torque && in.nutFactorMin && in.nutFactorMax) {
            l.num(QStringLiteral("nasa.nutFactorMin"), QStringLiteral("Nut factor of Ppi-max, least K (NASA Eq. 25)"), n.nutFactorMin);
            l.num(QStringLiteral("nasa.nutFactorMax"), QStringLiteral("Nut factor of Ppi-min, greatest K (NASA Eq. 26a)"), n.nutFactorMax);
        }
        l.num(QStringLiteral("nasa.initialMax"),
              torque ? QStringLiteral("Greatest initial preload Ppi-max (NASA Eqs. 3, 25)")
                     : QStringLiteral("Greatest initial preload Ppi-max (NASA Eq. 3)"),
              n.initialMax, Kind::Force);
        l.num(QStringLiteral("nasa.initialMin"),
              torque ? QStringLiteral("Least initial preload Ppi-min (NASA Eqs. 4, 26a)")
                     : QStringLiteral("Least initial preload Ppi-min (NASA Eq. 4)"),
              n.initialMin, Kind::Force);
        l.num(QStringLiteral("nasa.relaxation"), QStringLiteral("Short-term relaxation Ppr (NASA Table 1)"), n.relaxation, Kind::Force);
        l.num(QStringLiteral("nasa.preloadMax"), QStringLiteral("Greatest preload Pp-max (NASA Eq. 1)"), n.preloadMax, Kind::Force);
        l.num(QStringLiteral("nasa.preloadMin"), QStringLiteral("Least preload Pp-min (NASA Eq. 2)"), n.preloadMin, Kind::Force);
        l.num(QStringLiteral("nasa.tensileUltimate"), QStringLiteral("Allowable ultimate tension Ptu-allow = At Ftu"),
              n.tensileUltimate, Kind::Force);
        l.num(QStringLiteral("nasa.tensileYield"), QStringLiteral("Allowable yield tension Pty-allow (NASA Eq. 18)"), n.tensileYield,
              Kind::Force);
        l.num(QStringLiteral("nasa.ruptureLoad"), QStringLiteral("Applied load at rupture P'tu (NASA Eq. 10)"), n.ruptureLoad, Kind::Force);
        l.num(QStringLiteral("nasa.yieldLoad"), QStringLiteral("Applied load at yield P'ty (NASA Eq. 17)"), n.yieldLoad, Kind::Force);
        l.num(QStringLiteral("nasa.separationLoad"), QStringLiteral("Applied load at separation P'sep (NASA Eq. 11)"), n.separationLoad,
              Kind::Force);
        l.opt(QStringLiteral("nasa.shearUltimate"), QStringLiteral("Allowable ultimate shear Psu-allow (NASA Eq. 12 or 13)"),
              n.shearUltimate > 0 ? std::optional<double>(n.shearUltimate) : std::nullopt, Kind::Force);
        l.word(QStringLiteral("nasa.governing"), QStringLiteral("Governing margin of safety"), n.governing);
        l.num(QStringLiteral("nasa.governingMargin"), QStringLiteral("Governing margin of safety, value"), n.governingMargin);
    }
    return l.take();
}

QString analysisValueText(const AnalysisValue &v)
{
    if (!v.text.isEmpty() || !v.value)
        return v.value ? v.text : (v.text.isEmpty() ? QStringLiteral("not applicable") : v.text);
    const QString n = formatResult(*v.value, kShownDigits);
    return v.unit.isEmpty() ? n : n + QLatin1Char(' ') + v.unit;
}

namespace {
// A check's value or limit as shown, with the check's unit.
QString checkNumberText(const AnalysisCheck &c, double x)
{
    const QString n = formatResult(x, kShownDigits);
    return c.unit.isEmpty() ? n : n + QLatin1Char(' ') + c.unit;
}
} // namespace

QString analysisMarginText(double margin)
{
    return (margin >= 0 ? QStringLiteral("+") : QString()) + formatResult(margin, kShownDigits);
}

QString analysisRequiredText(const AnalysisCheck &c)
{
    if (c.requiredName.isEmpty())
        return QString();
    return QStringLiteral("%1 %2 required (%3)").arg(c.requiredName, formatResult(c.required, kShownDigits), c.requiredSource);
}

QString analysisCheckLine(const AnalysisCheck &c)
{
    const auto withUnit = [&c](double x) { return checkNumberText(c, x); };
    // A margin of safety is shown with its sign; another check gives its margin after its limit.
    QString line = QStringLiteral("%1  %2: %3 (%4 %5)")
                       .arg(c.pass ? QStringLiteral("pass") : QStringLiteral("FAIL"), c.name,
                            c.marginCheck ? analysisMarginText(c.value) : withUnit(c.value),
                            c.sense == AnalysisCheck::Sense::AtLeast ? QStringLiteral("at least") : QStringLiteral("at most"),
                            withUnit(c.limit));
    if (c.margin && !c.marginCheck)
        line += QStringLiteral(", margin ") + analysisMarginText(*c.margin);
    const QString required = analysisRequiredText(c);
    if (!required.isEmpty())
        line += QStringLiteral("; ") + required;
    return line;
}

QString analysisVerdict(const AnalysisResults &r)
{
    // The first failing check governs: the checks stand in the order of the steps, assembly
    // first. Value and limit carry the check's unit; the distance is a share of the limit
    // (none for a limit of 0, where a share means nothing).
    for (const AnalysisCheck &c : r.checks) {
        if (c.pass)
            continue;
        const auto withUnit = [&c](double x) { return checkNumberText(c, x); };
        const QString side = c.sense == AnalysisCheck::Sense::AtLeast ? QStringLiteral("below") : QStringLiteral("above");
        if (c.limit == 0)
            return QStringLiteral("%1 fails: %2 is %3 the limit %4").arg(c.name, withUnit(c.value), side, withUnit(c.limit));
        const double by = 100 * std::abs(c.value - c.limit) / std::abs(c.limit);
        return QStringLiteral("%1 fails: %2 is %3 % %4 the limit %5")
            .arg(c.name, withUnit(c.value), formatResult(by, 2), side, withUnit(c.limit));
    }
    // A check not made is no pass: the verdict says how many were not made.
    QString verdict = r.notChecked.isEmpty() ? QStringLiteral("All checks pass") : QStringLiteral("All checks made pass");
    // Checks worked from values the standard does not give for this size cannot vouch for it.
    if (r.inputs.materialOutsideItsSizes)
        verdict += QStringLiteral(", on material values that do not hold for this size (see the notes)");
    if (!r.notChecked.isEmpty())
        verdict += QStringLiteral("; %1 not checked").arg(r.notChecked.size());
    return verdict;
}

QString analysisNotCheckedLine(const CheckNotMade &c)
{
    return QStringLiteral("not checked  %1: %2").arg(c.name, c.reason);
}

QString analysisText(const AnalysisResults &r)
{
    QStringList lines;
    lines << QStringLiteral("Inputs");
    for (const AnalysisValue &v : analysisInputValues(r))
        lines << QStringLiteral("  %1: %2").arg(v.caption, analysisValueText(v));
    lines << QStringLiteral("Results");
    for (const AnalysisValue &v : analysisResultValues(r))
        lines << QStringLiteral("  %1: %2").arg(v.caption, analysisValueText(v));
    lines << QStringLiteral("Checks");
    for (const AnalysisCheck &c : r.checks)
        lines << QStringLiteral("  ") + analysisCheckLine(c);
    for (const CheckNotMade &c : r.notChecked)
        lines << QStringLiteral("  ") + analysisNotCheckedLine(c);
    if (!r.notes.isEmpty()) {
        lines << QStringLiteral("Notes");
        for (const QString &n : r.notes)
            lines << QStringLiteral("  ") + n;
    }
    lines << analysisVerdict(r);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

namespace {

// The layout of `analyse --json`: raised when a key is renamed, removed or changes its meaning
// (1 was the layout whose units named only the results that have one).
constexpr int kAnalysisJsonSchema = 2;

// A value's entry in "units": its unit, "1" for a pure number (a factor), null for a word.
QJsonValue jsonUnit(const AnalysisValue &v)
{
    if (!v.text.isEmpty())
        return QJsonValue();
    return v.unit.isEmpty() ? QStringLiteral("1") : v.unit;
}

} // namespace

QJsonObject analysisJson(const AnalysisResults &r)
{
    QJsonObject inputs, inputUnits;
    for (const AnalysisValue &v : analysisInputValues(r)) {
        inputs.insert(v.key, v.text.isEmpty() ? jsonNumber(v.value) : QJsonValue(v.text));
        inputUnits.insert(v.key, jsonUnit(v));
    }
    QJsonObject out{{QStringLiteral("schema"), kAnalysisJsonSchema}, {QStringLiteral("inputs"), inputs}};
    // Every key has its entry: the inputs' units under "inputs", as their values are.
    QJsonObject units{{QStringLiteral("schema"), QJsonValue()}, {QStringLiteral("inputs"), inputUnits}};
    QString stiffnessUnit, stressUnit = r.inputs.units == UnitSystem::Inch ? QStringLiteral("ksi") : QStringLiteral("N/mm^2");
    for (const AnalysisValue &v : analysisResultValues(r)) {
        if (v.key.startsWith(QLatin1String("layerStiffness[")) || v.key.startsWith(QLatin1String("fatigue"))) {
            if (v.key.startsWith(QLatin1String("layerStiffness[")))
                stiffnessUnit = v.unit;
            continue;
        }
        out.insert(v.key, v.text.isEmpty() ? jsonNumber(v.value) : QJsonValue(v.text));
        units.insert(v.key, jsonUnit(v));
    }
    QJsonArray layers;
    for (double k : r.layerStiffness)
        layers.append(k);
    out.insert(QStringLiteral("layerStiffness"), layers);
    units.insert(QStringLiteral("layerStiffness"), stiffnessUnit.isEmpty() ? units.value(QStringLiteral("boltStiffness")) : QJsonValue(stiffnessUnit));
    QJsonObject fatigue, fatigueUnits;
    const double stress = r.inputs.units == UnitSystem::Inch ? 1e-3 : 1;
    for (const FatigueCriterion &f : r.fatigue) {
        fatigue.insert(f.key, QJsonObject{{QStringLiteral("factor"), f.factor},
                                          {QStringLiteral("strengthAmplitude"), f.strengthAmplitude * stress}});
        fatigueUnits.insert(f.key, QJsonObject{{QStringLiteral("factor"), QStringLiteral("1")},
                                               {QStringLiteral("strengthAmplitude"), stressUnit}});
    }
    out.insert(QStringLiteral("fatigueFactor"), fatigue);
    units.insert(QStringLiteral("fatigueFactor"), fatigueUnits);
    QJsonArray checks;
    for (const AnalysisCheck &c : r.checks)
        checks.append(QJsonObject{{QStringLiteral("key"), c.key},
                                  {QStringLiteral("name"), c.name},
                                  {QStringLiteral("value"), c.value},
                                  {QStringLiteral("limit"), c.limit},
                                  {QStringLiteral("sense"), c.sense == AnalysisCheck::Sense::AtLeast ? QStringLiteral("atLeast")
                                                                                                    : QStringLiteral("atMost")},
                                  {QStringLiteral("unit"), c.unit},
                                  {QStringLiteral("pass"), c.pass},
                                  {QStringLiteral("source"), c.source},
                                  {QStringLiteral("required"), c.required},
                                  {QStringLiteral("requiredName"), c.requiredName},
                                  {QStringLiteral("requiredSource"), c.requiredSource},
                                  {QStringLiteral("margin"), jsonNumber(c.margin)},
                                  {QStringLiteral("marginCheck"), c.marginCheck}});
    out.insert(QStringLiteral("checks"), checks);
    QJsonArray notChecked;
    for (const CheckNotMade &c : r.notChecked)
        notChecked.append(QJsonObject{{QStringLiteral("key"), c.key}, {QStringLiteral("name"), c.name},
                                      {QStringLiteral("reason"), c.reason}});
    out.insert(QStringLiteral("notChecked"), notChecked);
    out.insert(QStringLiteral("notes"), QJsonArray::fromStringList(r.notes));
    out.insert(QStringLiteral("verdict"), analysisVerdict(r));
    out.insert(QStringLiteral("pass"), r.allPass());
    // "pass" speaks of the checks made; a script that must know every check was made reads this.
    out.insert(QStringLiteral("allChecked"), r.notChecked.isEmpty());
    // Each check carries its own unit; the checks not made, notes, verdict and pass are words.
    for (const char *word : {"checks", "notChecked", "notes", "verdict", "pass", "allChecked"})
        units.insert(QLatin1String(word), QJsonValue());
    out.insert(QStringLiteral("units"), units);
    return out;
}

} // namespace torvex
