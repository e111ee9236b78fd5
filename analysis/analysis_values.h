#pragma once

#include "analysis/joint_analysis.h"

#include <QJsonObject>
#include <QString>
#include <QVector>

#include <optional>

namespace torvex {

// One input or result as the command, the copy and the window show it: in the shown units
// (ksi for stresses, Mpsi for moduli, micro-in./in./deg F for expansion; for a metric joint mm,
// N, N/mm^2 for stresses, GPa for moduli, um/m/K and N·m, as its joint file gives them), a number or a text, or none where the value does not apply.
struct AnalysisValue {
    QString key;     // the JSON key: "boltStiffness"
    QString caption; // "Bolt stiffness kb"
    std::optional<double> value;
    QString text;    // for a value that is a word ("5/8-11 UNC", "frustum"); empty for numbers
    QString unit;    // empty for factors and words
};

// Every input as the engine used it, defaults filled in, in the order of the joint file.
QVector<AnalysisValue> analysisInputValues(const AnalysisResults &r);
// Every result, in the order of the calculation steps (the frusta and the fatigue lines
// each on their own line).
QVector<AnalysisValue> analysisResultValues(const AnalysisResults &r);

// A value as text with its unit: 4 significant digits, every whole digit ("5,205,032 lbf/in").
QString analysisValueText(const AnalysisValue &v);
// A check as a line: "pass  Load factor nL: 2.177 (at least 2), margin +0.08847; nL 2 required
// (Shigley 9th ed. Example 8-4: ...)"; a margin of safety with its sign as its value.
QString analysisCheckLine(const AnalysisCheck &c);
// A margin of safety with its sign: "+0.2345", "-0.05".
QString analysisMarginText(double margin);
// The factor a check requires and its source: "SD 1.2 required (VDI 2230 Part 1 (2015) R9: SD >= 1.2)";
// empty for a plain limit.
QString analysisRequiredText(const AnalysisCheck &c);
// A check not made as a line: "not checked  Bearing pressure under the head: no allowable ...".
QString analysisNotCheckedLine(const CheckNotMade &c);
// "All checks pass", or the first failing check and by how much; where a check could not be
// made, "All checks made pass; 1 not checked".
QString analysisVerdict(const AnalysisResults &r);

// The plain text of the whole analysis: inputs, results, checks, notes and the verdict.
QString analysisText(const AnalysisResults &r);
// One JSON object: "schema", "inputs", every result by its key (numbers unrounded, null where
// a value does not apply), "layerStiffness", "fatigueFactor", "checks", "notChecked" (key, name
// and reason of each check not made), "notes", the "verdict", and "units", which has an entry
// for each of these keys (the inputs' under "inputs", the fatigue criteria's by criterion): a
// unit, "1" for a pure number, null for words.
QJsonObject analysisJson(const AnalysisResults &r);

} // namespace torvex
