#pragma once

#include "chart/torque_chart.h"
#include "ui/app_services.h"

#include <QWidget>

class QChart;
class QChartView;
class QComboBox;
class QFontMetricsF;
class QHBoxLayout;
class QLabel;
class QLogValueAxis;
class QScatterSeries;
class QSplitter;
class QTableView;
class QVBoxLayout;

namespace torvex {

class Calculation;
class TorqueChartModel;

// The torque chart of a whole series for the main window's material, nut factor and
// fraction of yield: a table, a plot of torque against diameter, and its export, copy and
// print. It follows every change of the calculation while it is open.
class TorqueChartWindow : public QWidget {
    Q_OBJECT
public:
    TorqueChartWindow(const Calculation &calculation, const AppServices &services, QWidget *owner = nullptr);
    ~TorqueChartWindow() override;

    const TorqueChart &chart() const;
    // Builds the chart afresh from the calculation and the files and shows it.
    void rebuild();

private:
    // The window's parts, made in the order the constructor lays them out.
    QHBoxLayout *buildControls(Series opening);
    void buildTable();
    void buildPlot();
    // Each column as wide as its header and the widest text it can come to hold.
    void sizeColumns(const QFontMetricsF &metrics, int padding);
    // Wide enough for every column, the table above a plot of useful height.
    void placeWindow(const QHBoxLayout *controls, const QVBoxLayout *layout, QSplitter *split);

    void onExport();
    void onCopy();
    void onPrint();

    ChartInputs inputs(const MaterialPropertiesRead &properties, QString &propertyNote) const;
    void showReason(const QString &reason); // on the empty plot instead of a legend
    int chosenRow() const;
    void showChosenRow(int row);
    void updatePlot(int chosen);
    void warnOfThreadFault();

    const Calculation &m_calc;
    AppServices m_services;
    QComboBox *m_series = nullptr;
    QComboBox *m_basis = nullptr;
    QComboBox *m_units = nullptr; // a metric series' torques with ft-lb and in-lb or not
    QLabel *m_unitsCaption = nullptr;
    QLabel *m_message = nullptr;
    QTableView *m_table = nullptr;
    TorqueChartModel *m_model = nullptr;
    QChartView *m_plot = nullptr;
    QScatterSeries *m_inRange = nullptr;
    QScatterSeries *m_otherRecord = nullptr;
    QScatterSeries *m_metric = nullptr;
    QScatterSeries *m_overLimit = nullptr;
    QScatterSeries *m_chosen = nullptr;
    QLogValueAxis *m_diameterAxis = nullptr;
    QLogValueAxis *m_torqueAxis = nullptr;
    int m_designationWidth = 0; // pixels for the longest designation of the three tables
    QString m_warnedFault; // the thread file's fault last told of; empty once a file read well
    // The property table's records as the last rebuild read them: the opening sizes the Size
    // Range column from them rather than reading matlprop.CSV and matl2.CSV once more.
    QVector<MaterialProperties> m_properties;
};

} // namespace torvex
