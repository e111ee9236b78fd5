#include "chart/torque_chart_model.h"

#include "ui/widgets.h"

namespace torvex {

TorqueChartModel::TorqueChartModel(QObject *parent) : QAbstractTableModel(parent), m_headers(chartHeaders()) {}

void TorqueChartModel::setChart(const TorqueChart &chart)
{
    beginResetModel();
    m_chart = chart;
    m_headers = chartHeaders(seriesInfo(chart.inputs.series).system);
    // A row's texts are made when the view first asks for them and kept for the chart: a
    // view shows a screenful of rows, and a table of thousands would otherwise format every
    // number of every row on each rebuild.
    m_cells = QVector<QStringList>(m_chart.rows.size());
    endResetModel();
}

const QStringList &TorqueChartModel::rowTexts(int row) const
{
    QStringList &texts = m_cells[row];
    if (texts.isEmpty()) {
        // Every column, shown or not: the view hides the ones the chart does not show, so
        // the columns keep their places and widths whatever the basis.
        texts.reserve(kChartColumnCount);
        for (int c = 0; c < kChartColumnCount; ++c)
            texts << m_chart.rows[row].cell(ChartColumn(c));
    }
    return texts;
}

int TorqueChartModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_chart.rows.size());
}

int TorqueChartModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kChartColumnCount;
}

bool TorqueChartModel::isShown(int column) const { return m_chart.columns().contains(ChartColumn(column)); }

std::optional<QColor> TorqueChartModel::rowColour(const ChartRow &row)
{
    if (row.overLimit)
        return overLimitColour();
    if (row.applying.fit == RecordFit::OutsideStandard)
        return outsideColour();
    if (row.applying.fit == RecordFit::OtherOfGrade || row.applying.fit == RecordFit::MetricStandard)
        return otherRecordColour();
    return std::nullopt;
}

QVariant TorqueChartModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_chart.rows.size() || index.column() >= kChartColumnCount)
        return QVariant();
    const ChartColumn column = ChartColumn(index.column());
    const ChartRow &row = m_chart.rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return rowTexts(index.row())[index.column()];
    case Qt::TextAlignmentRole:
        if (column == ChartColumn::Designation || column == ChartColumn::SizeRange || column == ChartColumn::Check)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    case Qt::BackgroundRole:
        if (const std::optional<QColor> colour = rowColour(row))
            return *colour;
        break;
    case Qt::ToolTipRole: {
        QString why;
        if (row.overLimit)
            why = tr("The clamp load of %1 lies over the %2 load of %3")
                      .arg(row.designation, row.checkText().section(QLatin1Char(' '), 1), row.applying.record ? row.applying.record->name : m_chart.inputs.materialName);
        else if (row.applying.fit == RecordFit::OutsideStandard)
            why = tr("%1 lies outside the sizes of every record of %2: no values hold, no torque is given")
                      .arg(row.designation, row.applying.own->grade);
        else if (row.applying.fit != RecordFit::Own && row.applying.fit != RecordFit::Unknown)
            why = tr("%1: %2").arg(row.designation, row.applying.text());
        if (!why.isEmpty())
            return plainToolTip(why);
        break;
    }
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
        return section >= 0 && section < m_headers.size() ? QVariant(m_headers[section]) : QVariant();
    return section + 1;
}

} // namespace torvex
