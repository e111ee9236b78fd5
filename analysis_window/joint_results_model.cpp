#include "analysis_window/joint_results_model.h"

#include "ui/widgets.h"

#include <QBrush>

namespace torvex {

JointResultsModel::JointResultsModel(AnalysisTable table, QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_columns(analysisColumns(table))
{
}

void JointResultsModel::setLines(const QVector<AnalysisLine> &lines)
{
    // Most changes keep the rows and change their texts: say only that, so the view keeps
    // its place and its column widths.
    bool sameRows = lines.size() == m_lines.size();
    for (int i = 0; sameRows && i < lines.size(); ++i)
        sameRows = lines[i].name == m_lines[i].name;
    if (sameRows) {
        m_lines = lines;
        if (!m_lines.isEmpty())
            emit dataChanged(index(0, 0), index(int(m_lines.size()) - 1, int(m_columns.size()) - 1));
        return;
    }
    beginResetModel();
    m_lines = lines;
    endResetModel();
}

int JointResultsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_lines.size()); }

int JointResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant JointResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size() || index.column() >= m_columns.size())
        return QVariant();
    const AnalysisLine &line = m_lines[index.row()];
    const AnalysisColumn column = m_columns[index.column()];
    const bool verdictCell = column == AnalysisColumn::Pass && line.pass.has_value();
    if (line.heading) {
        if (role == Qt::DisplayRole && column == AnalysisColumn::Name)
            return line.name;
        if (role == Qt::FontRole)
            return m_headingFont;
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
        return line.cell(column);
    case Qt::TextAlignmentRole:
        if (column == AnalysisColumn::Name || column == AnalysisColumn::Unit || column == AnalysisColumn::Pass
            || column == AnalysisColumn::Source)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    case Qt::BackgroundRole:
        if (verdictCell)
            return QBrush(*line.pass ? passColour() : failColour());
        if (column == AnalysisColumn::Pass && line.notChecked)
            return QBrush(notCheckedColour());
        break;
    case Qt::ForegroundRole:
        if (verdictCell && !*line.pass)
            return QBrush(Qt::white);
        break;
    case Qt::ToolTipRole:
        if (!line.source.isEmpty())
            return plainToolTip(line.source);
        break;
    default:
        break;
    }
    return QVariant();
}

QVariant JointResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The sources' column is as wide as its longest source: its title at its left, in sight.
    if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal && m_columns.value(section) == AnalysisColumn::Source)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < m_columns.size() ? QVariant(analysisColumnTitle(m_table, m_columns[section]))
                                                      : QVariant();
}

} // namespace torvex
