#pragma once

#include "app/app_services.h"
#include "threads/thread_table.h"

#include <QDialog>

#include <array>
#include <optional>

class QLineEdit;

namespace torvex {

struct CalculationState;
class MainWindowAccess;
class ChoiceList;

// Form2: the modal dialog in which a thread is chosen. A series button lists the
// series' designations; choosing one copies its record into the calculation state and
// shows its 22 values; OK (or a double-click) hands six of them to the main window.
class ThreadWindow : public QDialog {
    Q_OBJECT
public:
    ThreadWindow(CalculationState &state, MainWindowAccess &main, const AppServices &services, QWidget *parent = nullptr);

    void reject() override; // Cancel, the close box and Escape

private:
    void onSeriesPressed(Series s);
    void onDesignationChosen();
    void onTakeOver(); // OK or a double-click
    void onExit();

    void buildTable(QWidget *client);

    CalculationState &m_state;
    MainWindowAccess &m_main;
    const AppServices &m_services;
    std::optional<Series> m_series;
    ThreadTable m_table;
    ChoiceList *m_list = nullptr;
    std::array<QLineEdit *, kThreadFieldCount + 1> m_fields{}; // index 1..22
};

QPixmap threadWindowIcon();

} // namespace torvex
