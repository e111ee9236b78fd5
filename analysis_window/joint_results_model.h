#pragma once

#include "analysis/joint_analysis_view_model.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>

namespace torvex {

// The analysis's lines for a table view, in the columns of one table of the page (the checks
// or the grouped results), the source of each formula as its tooltip, a check's verdict on a
// colour of its own, a group's heading in bold. The colours differ in lightness as well as
// hue, so pass and fail still read apart in grey.
class JointResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit JointResultsModel(AnalysisTable table, QObject *parent = nullptr);
    AnalysisTable table() const { return m_table; }
    // The model's column of a table's column; -1 where the table has none.
    int columnOf(AnalysisColumn column) const { return int(m_columns.indexOf(column)); }
    AnalysisColumn column(int section) const { return m_columns.value(section); }
    // The headings' font: the view's own, in bold.
    void setHeadingFont(const QFont &font) { m_headingFont = font; }

    static QColor passColour() { return QColor(200, 240, 200); } // light
    static QColor failColour() { return QColor(150, 20, 20); }   // dark, with white text
    static QColor notCheckedColour() { return QColor(240, 220, 170); } // light, of another hue
    // The verdict's text: green only when every check was made and passes; brown when the
    // checks made pass but one or more could not be made; red when one fails.
    static QColor verdictColour(bool pass, bool everyCheckMade)
    {
        return !pass ? QColor(150, 20, 20) : everyCheckMade ? QColor(0, 100, 0) : QColor(130, 80, 0);
    }

    void setLines(const QVector<AnalysisLine> &lines);
    const QVector<AnalysisLine> &lines() const { return m_lines; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    AnalysisTable m_table;
    QVector<AnalysisColumn> m_columns;
    QVector<AnalysisLine> m_lines;
    QFont m_headingFont;
};

} // namespace torvex
