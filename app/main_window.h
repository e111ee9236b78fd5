#pragma once

#include "app/app_services.h"
#include "app/calculation_state.h"
#include "app/main_window_access.h"

#include <QMainWindow>
#include <QPointer>

#include <array>

class QLabel;
class QPushButton;
class QAction;
class QMenu;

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
    void setValueBox(int box, const QString &text) override;
    QString valueBoxText(int box) const override;
    QString torqueCaption() const override;
    void runSelectionProgressUpdate() override;
    bool isCalculateShown() const override;
    void bringToFront() override;
    void endProgram() override;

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
    void onThreadButtonClicked();      // way A
    void onThreadCaptionDoubleClicked(); // way B
    void onMaterialOpen();
    void onCalculateClicked();
    void onExit();
    void onNutFactorDefault();
    void onNutFactorTable();
    void onYieldFraction(float fraction);
    void onBoltHeadChart(BoltHeadChart chart);
    void onProfileDiagram();
    void onHelpContents();
    void onAbout();
    void onPrintReport();

    void openThreadWindow();

    CalculationState &m_state;
    AppServices m_services;
    std::array<QLabel *, 13> m_boxes{}; // index 1..12
    QLabel *m_torqueCaption = nullptr;
    QLabel *m_green = nullptr;  // Picture1
    QLabel *m_yellow = nullptr; // Picture2
    QLabel *m_red = nullptr;    // Picture3
    QPushButton *m_calculate = nullptr;
    QWidget *m_client = nullptr;
    bool m_ending = false;
};

} // namespace torvex
