#pragma once

#include "analysis/joint_analysis.h"

#include <QPointF>
#include <QVector>

#include <optional>
#include <utility>

namespace torvex {

// The joint diagram of a preloaded joint: force against elongation, the bolt's line rising
// from the origin and the members' line falling to where their compression is gone, the two
// meeting at the preload. Elongations in 0.001 in., forces in lbf; a metric joint's in um
// (0.001 mm) and N, the same arithmetic.
//
// The service load P is shared as the analysis shares it: the bolt takes Phi · P (Phi the
// load factor n · C), the members are relieved of the rest (Shigley 9th ed. Section 8-7,
// Eqs. 8-24 and 8-25; VDI 2230 Part 1 (2015) Section 3.2, Fig. 3 for the diagram).
struct JointDiagramInputs {
    double boltStiffness = 0;   // kb, lbf/in.
    double memberStiffness = 0; // km, lbf/in.
    double preload = 0;         // Fi, lbf, nominal after embedding
    double preloadMin = 0;      // lbf
    double preloadMax = 0;      // lbf
    double serviceLoad = 0;     // P, lbf, the largest axial load
    double loadFactor = 0;      // Phi = n · C
};

// The diagram of an analysed joint: its nominal preload in service, its band of least to
// greatest, its highest load and its Phi, so it draws the numbers the results list.
JointDiagramInputs jointDiagramInputs(const AnalysisResults &r);

struct JointDiagram {
    QVector<QPointF> boltLine;    // origin to the separation point, through the preload
    QVector<QPointF> memberLine;  // the preload down to no compression left
    QVector<QPointF> boltShare;   // at the service point: preload up to the bolt's load
    QVector<QPointF> memberShare; // at the service point: the members' load up to the preload
    QPointF preloadPoint;
    QPointF separation;           // where the members' load is gone: P0 = Fi / (1 - Phi)
    double bandMin = 0, bandMax = 0; // the preload scatter, lbf
    // Along the bolt line, the bolt's load at P from the least to the greatest preload: the
    // results' "Bolt load at Pmax, least preload" and "Bolt load, greatest Fb".
    QVector<QPointF> boltLoadBand;
    bool separates = false;          // P reaches P0: the service point lies past separation
    double maxElongation = 0, maxForce = 0; // what the axes must hold
};

// None when a stiffness is not positive, the preload is negative, or Phi is outside 0 to 1.
std::optional<JointDiagram> jointDiagram(const JointDiagramInputs &in);

// An axis from 0 that holds `top`, ending on a round number, and its tick marks: steps of 1, 2
// or 5 times a power of ten, about `wantedTicks` marks in all. Worked out here, once, rather
// than by the chart after it has been laid out for the unrounded range.
struct AxisScale {
    double max = 1;
    int ticks = 2; // marks, both ends included
};
AxisScale niceAxis(double top, int wantedTicks = 5);

// The axes' titles in the joint's units: elongation and force.
std::pair<QString, QString> diagramAxisTitles(UnitSystem units);

} // namespace torvex
