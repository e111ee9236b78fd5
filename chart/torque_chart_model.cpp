#include "chart/torque_chart_model.h"

#include "ui/widgets.h"

namespace torvex {

TorqueChartModel::TorqueChartModel(QObject *parent) : QAbstractTableModel(parent), m_cells(m_chart.cells()) {}

void TorqueChartModel::setChart(const TorqueChart &chart)
{
    beginResetModel();
    m_chart = chart;
    // The texts are made once per chart, not on every paint of a cell.
    m_cells = m_chart.cells();
    endResetModel();
}

int TorqueChartModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_chart.rows.size());
}

int TorqueChartModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kChartColumnCount;
}

QVariant TorqueChartModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_chart.rows.size() || index.column() >= kChartColumnCount)
        return QVariant();
    const ChartColumn column = ChartColumn(index.column());
    const ChartRow &row = m_chart.rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return m_cells[index.row() + 1][index.column()];
    case Qt::TextAlignmentRole:
        if (column == ChartColumn::Designation || column == ChartColumn::SizeRange)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    case Qt::BackgroundRole:
        if (row.outsideSizeRange())
            return outsideColour();
        break;
    case Qt::ToolTipRole:
        if (row.outsideSizeRange())
            return plainToolTip(tr("%1 lies outside the sizes the strength values of %2 hold for")
                                    .arg(row.designation, m_chart.inputs.materialName));
        break;
    default:
        break;
    }
    return QVariant();
}

QVariant TorqueChartModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < kChartColumnCount ? QVariant(m_cells[0][section]) : QVariant();
    return section + 1;
}

} // namespace torvex
