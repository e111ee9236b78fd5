#pragma once

#include "app/main_window_names.h"
#include "base/calculation.h"
#include "ui/app_services.h"
#include "ui/main_window_access.h"
#include "ui/widgets.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <map>

class QLabel;
class QPushButton;

namespace torvex {

enum class BoltHeadChart;

// Form1: the window the program starts with. It owns the calculation state's defaults,
// shows the chosen thread, material, options and torque, and opens every other window.
class MainWindow : public QMainWindow, public MainWindowAccess {
    Q_OBJECT
public:
    MainWindow(CalculationState &state, AppServices services, QWidget *parent = nullptr);
    ~MainWindow() override;

    // MainWindowAccess
    Calculation &calculation() override { return m_calc; }
    bool isCalculateShown() const override;
    QString torqueCaption() const override;
    QString torqueBoxText() const override { return valueBoxText(ValueBox::Torque); }
    void bringToFront() override;
    void endProgram() override;

    // The selection progress update: the marks decide the lamps and whether Calculate shows.
    void runSelectionProgressUpdate() { m_calc.updateSelectionProgress(); }
    // A box's text, letter for letter, as shown.
    QString valueBoxText(ValueBox box) const;

    CalculationState &state() { return m_state; }
    const AppServices &services() const { return m_services; }

    // Places the client area at its start position on the screen.
    void placeAtStartPosition();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildClientArea();
    void startUp();

    // One handler per event.
    // The two ways into the thread window (ThreadOpening): way A, the picture button, sets
    // the torque box to 0 and opens it; way B, a double-click on "Thread Form", also shows
    // the yellow lamp alone until the next selection progress update.
    void onThreadButtonClicked();
    void onThreadCaptionDoubleClicked();
    void onMaterialOpen();
    void onCalculateClicked();
    void onExit();
    void onNutFactorDefault();
    void onNutFactorTable();
    void onNutFactorFriction();
    void onJointDetails();
    void onJointAnalysis();
    void onYieldShare(float fraction);
    void onBoltHeadChart(BoltHeadChart chart);
    void onProfileDiagram();
    void onTorqueChart();
    void onHelpContents();
    void onAbout();
    void onPrintReport();

    void openThreadWindow(ThreadOpening way);
    // Draws the boxes, the torque caption, the lamps and Calculate from the calculation.
    void showCalculation();

    CalculationState &m_state;
    Calculation m_calc;
    AppServices m_services;
    std::array<QLabel *, kValueBoxCount> m_boxes{}; // Text1 first
    QLabel *m_torqueCaption = nullptr;
    UnitCaptions m_unitCaptions; // of the thread boxes
    QLabel *m_green = nullptr;  // Picture1
    QLabel *m_yellow = nullptr; // Picture2
    QLabel *m_red = nullptr;    // Picture3
    QPushButton *m_calculate = nullptr;
    QWidget *m_client = nullptr;
    // The non-modal windows, one copy each (showSingle): each deletes itself when closed.
    QPointer<QWidget> m_nutFactorWindow;
    QPointer<QWidget> m_jointDetails;
    QPointer<QWidget> m_torqueChart;
    QPointer<QWidget> m_profileWindow;
    QPointer<QWidget> m_jointAnalysis;
    std::map<BoltHeadChart, QPointer<QWidget>> m_boltHeadCharts;
    bool m_ending = false;
};

} // namespace torvex
