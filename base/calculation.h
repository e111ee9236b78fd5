#pragma once

#include "base/calculation_state.h"
#include "base/torque.h"

#include <QObject>

#include <optional>

namespace torvex {

// The shared calculation state with every change made through one of its operations, each
// carrying its whole rule, and announced once by changed(). Windows that only show the
// calculation listen to changed() instead of being called by every writer.
class Calculation : public QObject {
    Q_OBJECT
public:
    explicit Calculation(CalculationState &state, QObject *parent = nullptr);

    const CalculationState &state() const { return m_state; }

    // A designation clicked in the thread window: its whole record, nothing else.
    void clickThread(const ThreadRecord &record);
    // The thread window's take-over: the thread counts as chosen when its major diameter is above 0.
    void acceptThread();
    // A material clicked in the material window. A record found under the clicked name sets
    // the name and yield strength; found or not, a positive yield counts the material as chosen.
    void clickMaterial(const std::optional<std::pair<QString, float>> &found);
    // The material window's take-over: the yield strength only (the name is the clicked one).
    void takeMaterialYield(float yieldStrength);
    void setNutFactor(float nutFactor);
    void setYieldFraction(float yieldFraction);
    // Material mark plus thread mark, stored and returned.
    qint16 updateSelectionProgress();

    // The torque the main window shows after Calculate; empty once its box is set back to 0.
    const std::optional<TorqueDisplay> &shownTorque() const { return m_shownTorque; }
    void setShownTorque(const std::optional<TorqueDisplay> &torque);

signals:
    void changed();

private:
    CalculationState &m_state;
    std::optional<TorqueDisplay> m_shownTorque;
};

} // namespace torvex
