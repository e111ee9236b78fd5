#pragma once

#include "chart/torque_chart.h"

#include <QAbstractTableModel>
#include <QColor>

namespace torvex {

// The chart's rows for a table view: the shown texts, numbers flush right, and rows outside
// the material's size range on a colour of their own.
class TorqueChartModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TorqueChartModel(QObject *parent = nullptr);

    // The colour behind a row outside the size range.
    static QColor outsideColour() { return QColor(255, 214, 153); }

    void setChart(const TorqueChart &chart);
    const TorqueChart &chart() const { return m_chart; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TorqueChart m_chart;
    QVector<QStringList> m_cells; // the header row, then each row's texts
};

} // namespace torvex
