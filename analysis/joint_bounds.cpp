// The one check of a joint's numbers against their bounds (joint_file.h lists them), for the
// joint file and the Joint Analysis window alike.

#include "analysis/joint_file.h"

#include "base/number_format.h"

#include <cmath>

namespace torvex {

namespace {

struct Bounds {
    double low, high;
    bool zeroToo = false;      // 0 is allowed beside the range
    bool eitherSign = false;   // the range holds for the magnitude
};

constexpr Bounds kLength{1e-6, 1e4};
constexpr Bounds kModulus{1e-6, 1000};
constexpr Bounds kStiffness{1e-3, 1e12};
constexpr Bounds kForce{1e-6, 1e18};
constexpr Bounds kForceOrZero{1e-6, 1e18, true};
constexpr Bounds kTorque{1e-6, 1e18};
constexpr Bounds kTorqueOrZero{1e-6, 1e18, true};
constexpr Bounds kStrength{1e-6, 1000};
// A metric joint's strengths in MPa: the same reach, 1000 ksi being some 6895 MPa.
constexpr Bounds kStrengthMetric{1e-6, 1e4};
constexpr Bounds kShare{1e-6, 1};
constexpr Bounds kShareOrZero{1e-6, 1, true};
constexpr Bounds kInterfaceFriction{1e-6, 2};
constexpr Bounds kTighteningFactor{1, 10};
constexpr Bounds kConeAngle{1, 89};
constexpr Bounds kExpansion{1e-6, 100, true};
constexpr Bounds kTemperature{1e-6, 1000, true, true};
constexpr Bounds kPercent{1e-6, 99, true};
// A preload variation: at 1 no least preload would be left.
constexpr Bounds kVariation{1e-6, 0.99, true};

bool within(double v, const Bounds &b)
{
    if (!std::isfinite(v))
        return false;
    if (b.zeroToo && v == 0)
        return true;
    const double x = b.eitherSign ? std::abs(v) : v;
    return x >= b.low && x <= b.high;
}

QString boundsText(const Bounds &b)
{
    const QString range = QStringLiteral("%1 to %2").arg(formatNumber(b.low), formatNumber(b.high));
    if (b.eitherSign)
        return QStringLiteral("must be 0 or lie from %1 either way").arg(range);
    if (b.zeroToo)
        return QStringLiteral("must be 0 or lie from %1").arg(range);
    return QStringLiteral("must lie from %1").arg(range);
}

class Check {
public:
    void operator()(const QString &key, double v, const Bounds &b)
    {
        if (!m_fault && !within(v, b))
            m_fault = AnalysisError{key, formatMessageNumber(v), boundsText(b)};
    }
    void operator()(const QString &key, const std::optional<double> &v, const Bounds &b)
    {
        if (v)
            (*this)(key, *v, b);
    }
    std::optional<AnalysisError> fault() const { return m_fault; }

private:
    std::optional<AnalysisError> m_fault;
};

void checkLayer(Check &check, const QString &key, const LayerSpec &l)
{
    check(key + QStringLiteral(".thickness"), l.thickness, kLength);
    check(key + QStringLiteral(".modulus"), l.modulus, kModulus);
    check(key + QStringLiteral(".expansion"), l.expansion, kExpansion);
}

} // namespace

std::optional<AnalysisError> jointSpecFault(const JointSpec &spec)
{
    Check check;
    // The other bounds are far enough from any joint to hold in either system's units.
    const Bounds &strength = spec.units == UnitSystem::Metric ? kStrengthMetric : kStrength;
    const auto &b = spec.bolt;
    // A given bolt stiffness needs no length.
    if (!(b.stiffness && b.length == 0))
        check(QStringLiteral("bolt.length"), b.length, kLength);
    check(QStringLiteral("bolt.threadLength"), b.threadLength, kLength);
    check(QStringLiteral("bolt.modulus"), b.modulus, kModulus);
    check(QStringLiteral("bolt.stiffness"), b.stiffness, kStiffness);
    check(QStringLiteral("bolt.expansion"), b.expansion, kExpansion);
    check(QStringLiteral("bolt.nutHeight"), b.nutHeight, kLength);

    const auto &m = spec.members;
    check(QStringLiteral("members.coneAngle"), m.coneAngle, kConeAngle);
    check(QStringLiteral("members.bearingDia"), m.bearingDia, kLength);
    check(QStringLiteral("members.holeDia"), m.holeDia, kLength);
    check(QStringLiteral("members.outerDia"), m.outerDia, kLength);
    check(QStringLiteral("members.supportDia"), m.supportDia, kLength);
    check(QStringLiteral("members.stiffness"), m.stiffness, kStiffness);
    for (int i = 0; i < m.layers.size(); ++i)
        checkLayer(check, QStringLiteral("members.layers[%1]").arg(i + 1), m.layers[i]);
    if (m.tapped)
        checkLayer(check, QStringLiteral("members.tapped"), *m.tapped);

    const auto &p = spec.preload;
    switch (p.source) {
    case PreloadSource::Value:
        check(QStringLiteral("preload.value"), p.value, kForce);
        check(QStringLiteral("preload.tighteningFactor"), p.tighteningFactor, kTighteningFactor);
        break;
    case PreloadSource::ProofShare:
        check(QStringLiteral("preload.proofShare"), p.proofShare, kShare);
        check(QStringLiteral("preload.tighteningFactor"), p.tighteningFactor, kTighteningFactor);
        break;
    case PreloadSource::Torque:
        check(QStringLiteral("preload.torque"), p.torque, kTorque);
        check(QStringLiteral("preload.nutFactor"), p.nutFactor, kShare);
        check(QStringLiteral("preload.tolerance"), p.tolerance, kTorqueOrZero);
        check(QStringLiteral("preload.variation"), p.variation, kVariation);
        check(QStringLiteral("preload.nutFactorMin"), p.nutFactorMin, kShare);
        check(QStringLiteral("preload.nutFactorMax"), p.nutFactorMax, kShare);
        check(QStringLiteral("preload.headFriction"), p.headFriction, kShareOrZero);
        break;
    }
    check(QStringLiteral("preload.threadFriction"), p.threadFriction, kShareOrZero);

    const auto &s = spec.service;
    // A total first: the per-bolt share is worked from it, and the file gave the total.
    check(QStringLiteral("service.axialTotal"), s.axialTotal, kForceOrZero);
    check(QStringLiteral("service.axialMinTotal"), s.axialMinTotal, kForceOrZero);
    check(QStringLiteral("service.transverseTotal"), s.transverseTotal, kForceOrZero);
    check(QStringLiteral("service.axialMax"), s.axialMax, kForceOrZero);
    check(QStringLiteral("service.axialMin"), s.axialMin, kForceOrZero);
    check(QStringLiteral("service.loadIntroduction"), s.loadIntroduction, kShare);
    check(QStringLiteral("service.transverse"), s.transverse, kForceOrZero);
    check(QStringLiteral("service.interfaceFriction"), s.interfaceFriction, kInterfaceFriction);
    check(QStringLiteral("service.temperatureChange"), s.temperatureChange, kTemperature);
    if (spec.embedding.mode == EmbeddingMode::Percent)
        check(QStringLiteral("embedding.percent"), spec.embedding.percent, kPercent);
    check(QStringLiteral("fatigue.endurance"), spec.fatigue.endurance, strength);
    check(QStringLiteral("engagement.length"), spec.engagement.length, kLength);
    check(QStringLiteral("engagement.internalTensile"), spec.engagement.internalTensile, strength);
    check(QStringLiteral("bolt.shearStrength"), b.shearStrength, strength);
    // The design factors, each in its own range (the engine's, designFactors()).
    if (check.fault())
        return check.fault();
    return factorsFault(criteriaOf(spec.criteria, spec.method), spec.factors);
}

} // namespace torvex
