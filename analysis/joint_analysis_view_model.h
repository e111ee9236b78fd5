#pragma once

#include "analysis/joint_form_model.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace torvex {

// What the joint analysis shows, as text: one line per input as used and per result, each
// check with its limit, margin and verdict, the verdict of the whole, and the same for the
// clipboard and the printer. The window, the copy and the print all show these lines.

enum class AnalysisColumn { Name, Value, Unit, Limit, Margin, Pass, Source };
inline constexpr int kAnalysisColumnCount = 7;
QString analysisColumnTitle(AnalysisColumn column);

// The two tables of the page: the checks first, then the results under their group headings.
// Each table's columns are listed here once; the window, the copy and the print all take
// them from here, so a column added to a list is added everywhere.
enum class AnalysisTable { Checks, Results };
QVector<AnalysisColumn> analysisColumns(AnalysisTable table);
// The column's title in that table: "Check" or "Quantity", "Required", ...
QString analysisColumnTitle(AnalysisTable table, AnalysisColumn column);

struct AnalysisLine {
    QString name;
    QString value;  // the number as shown; empty when it cannot be worked out
    QString unit;
    QString limit;  // a check's limit ("at least 1", "at most 120"); empty for a plain value
    QString margin; // how far the value lies inside (+) or outside (-) its limit, in per cent
    std::optional<bool> pass; // set for a check
    bool notChecked = false;  // a check the analysis could not make; `source` gives the reason
    QString source; // the formula and where it comes from
    QString key;    // the value's or the check's key; empty for a heading
    bool heading = false; // a group's heading in the results ("Stiffness"), no value
    QString cell(AnalysisColumn column) const;
    bool isCheck() const { return pass.has_value() || notChecked; }
};
// "pass" or "FAIL": the word carries the verdict where no colour is seen.
QString passText(bool pass);

// An input as the analysis used it, defaults filled in.
struct InputLine {
    QString name;
    QString value;
    QString unit;
};

struct AnalysisResults;

// Every value an engineer checks by hand, then every check of the engine in its order, as
// the analyse command shows them (analysis_values), each with the source of its formula;
// a check with its limit, its margin and its verdict; then each check not made, "not checked".
QVector<AnalysisLine> analysisLines(const AnalysisResults &results);
// The inputs as the analysis used them, defaults filled in.
QVector<InputLine> inputLines(const AnalysisResults &results);
// The inputs that change the answer most, for the line under the verdict, each with its
// value and unit as the results show them: the preload and its scatter, the preload at
// assembly that gives, the embedding, and the design criteria with the factors given.
QString analysisSummary(const AnalysisResults &results);

// The results page: every check (made or not) in a table of its own, then the other values
// under the headings of their groups, in the order a hand calculation takes them.
struct AnalysisPage {
    QString summary; // analysisSummary's line, under the verdict
    QVector<AnalysisLine> checks;
    QVector<AnalysisLine> results; // headings among them
};
AnalysisPage analysisPage(const QVector<AnalysisLine> &lines);
// The groups of the results, in their order: "Geometry", "Stiffness", ... "Thread".
QStringList analysisGroups();
// The group of a result by its key; an unknown key ("" for one) gives an empty text.
QString analysisGroupOf(const QString &key);

// Inputs, checks, results, the verdict and its notes as tab-separated lines, pasted by a
// spreadsheet as cells.
QString analysisTabText(const QString &title, const QVector<InputLine> &inputs, const AnalysisPage &page,
                        const QString &verdict, const QStringList &notes);

// The printed analysis: the title, the inputs, the checks and the results as tables whose
// header starts every page (`linesPerPage` 0: pages without a known end), then the verdict
// and its notes. The sources stay off paper: they would run past the page's edge.
QStringList analysisPrintLines(const QString &title, const QVector<InputLine> &inputs, const AnalysisPage &page,
                               const QString &verdict, const QStringList &notes, int linesPerPage);

// Why the page shows no analysis, the reasons in the order they are looked for: the main
// window's missing input, a table that cannot be read, a choice the tables no longer hold,
// then the form's first problem. Empty: nothing holds the analysis back.
QString holdBackBeforeAnalysis(const QString &missing, const std::optional<QString> &tablesError,
                               const QString &changed, const FormProblems &problems);
struct AnalysisError;
// The analysis's own refusal: marked in `problems` at the field or layer cell its key names,
// and the line the verdict shows, the field by its caption where the form has one.
QString holdBackForError(const AnalysisError &error, FormProblems &problems, Criteria criteria = Criteria::Vdi2230);
// "0.75 in. in 2 layers": the layers' thickness as the analysis takes them, and how many
// layers the form holds.
QString gripCaption(const QVector<LayerSpec> &layers, int layersShown, UnitSystem units = UnitSystem::Inch);

} // namespace torvex
