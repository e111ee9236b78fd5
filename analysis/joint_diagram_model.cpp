#include "analysis/joint_diagram_model.h"

#include <cmath>

#include <algorithm>

namespace torvex {

std::optional<JointDiagram> jointDiagram(const JointDiagramInputs &in)
{
    if (!(in.boltStiffness > 0) || !(in.memberStiffness > 0) || !(in.preload >= 0) || !(in.loadFactor >= 0)
        || !(in.loadFactor < 1) || !(in.serviceLoad >= 0))
        return std::nullopt;
    constexpr double kMils = 1000; // 0.001 in. to the inch
    const double kb = in.boltStiffness / kMils; // lbf per 0.001 in.
    const double fi = in.preload;

    JointDiagram d;
    const double boltStretch = fi / kb;
    d.preloadPoint = QPointF(boltStretch, fi);

    // At separation the members carry nothing: the bolt holds the whole load P0 = Fi / (1 - Phi),
    // having taken Phi · P0 of it on top of the preload.
    const double p0 = fi / (1 - in.loadFactor);
    d.separation = QPointF(boltStretch + in.loadFactor * p0 / kb, p0);
    // The members' line from the preload to no load at the separation's elongation: Fi / km
    // on from the preload where the load comes in under the head and nut (Phi = C), and the
    // line the members' share follows where it comes in within the parts (Phi = n C).
    d.memberLine = {d.preloadPoint, QPointF(d.separation.x(), 0)};
    d.separates = in.serviceLoad >= p0;

    // Up to separation the bolt takes Phi · P; past it, the whole of P: the bent load curve the
    // analysis works with.
    const double boltLoad = boltLoadOnCurve(fi, in.loadFactor, in.serviceLoad);
    const double servicePoint = boltLoad / kb;
    const double memberLoad = clampLeftOnCurve(fi, in.loadFactor, in.serviceLoad);
    d.boltLine = {QPointF(0, 0), d.separation};
    if (servicePoint > d.separation.x())
        d.boltLine << QPointF(servicePoint, boltLoad);
    d.boltShare = {QPointF(servicePoint, std::min(fi, boltLoad)), QPointF(servicePoint, boltLoad)};
    d.memberShare = {QPointF(servicePoint, memberLoad), QPointF(servicePoint, std::min(fi, boltLoad))};
    d.bandMin = in.preloadMin;
    d.bandMax = in.preloadMax;
    // The bolt stretches F / kb whatever its preload: both ends lie on the bolt's line.
    const double least = boltLoadOnCurve(in.preloadMin, in.loadFactor, in.serviceLoad);
    const double greatest = boltLoadOnCurve(in.preloadMax, in.loadFactor, in.serviceLoad);
    d.boltLoadBand = {QPointF(least / kb, least), QPointF(greatest / kb, greatest)};
    if (greatest / kb > d.boltLine.last().x())
        d.boltLine << d.boltLoadBand.last();
    d.maxElongation = std::max({d.memberLine.last().x(), d.boltLine.last().x()});
    d.maxForce = std::max({d.separation.y(), boltLoad, in.preloadMax, greatest});
    return d;
}

JointDiagramInputs jointDiagramInputs(const AnalysisResults &r)
{
    JointDiagramInputs d;
    d.boltStiffness = r.boltStiffness;
    d.memberStiffness = r.memberStiffness;
    d.preload = r.preload;
    d.preloadMin = r.preloadMin;
    d.preloadMax = r.preloadMax;
    d.serviceLoad = r.inputs.axialMax;
    d.loadFactor = r.loadFactorShare;
    return d;
}

namespace {

// 1, 2, 5 or 10 times the power of ten at or below x: the nearest (round) or the first not
// below it (ceiling).
double roundStep(double x, bool ceiling)
{
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double q = x / power;
    double f = 10;
    if (ceiling)
        f = q <= 1 ? 1 : q <= 2 ? 2 : q <= 5 ? 5 : 10;
    else
        f = q < 1.5 ? 1 : q < 3 ? 2 : q < 7 ? 5 : 10;
    return f * power;
}

} // namespace

AxisScale niceAxis(double top, int wantedTicks)
{
    if (!(top > 0) || !std::isfinite(top) || wantedTicks < 2)
        return {};
    const double step = roundStep(roundStep(top, true) / (wantedTicks - 1), false);
    const double steps = std::ceil(top / step);
    return {steps * step, int(steps) + 1};
}

std::pair<QString, QString> diagramAxisTitles(UnitSystem units)
{
    if (units == UnitSystem::Metric)
        return {QStringLiteral("Elongation (um)"), QStringLiteral("Force (N)")};
    return {QStringLiteral("Elongation (0.001 in.)"), QStringLiteral("Force (lbf)")};
}

} // namespace torvex
