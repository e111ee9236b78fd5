#pragma once

#include "base/calculation_state.h"
#include "base/torque.h"
#include "base/value_box.h"

#include <QObject>

#include <array>
#include <optional>

namespace torvex {

namespace test {
struct CalculationAccess;
}

// How the thread window was opened: way A is the picture button beside "Basic Screw
// Dimension Database", way B a double-click on the "Thread Form" caption, which also shows
// the yellow lamp alone until the next selection progress update.
enum class ThreadOpening { WayA, WayB };

// The three traffic-light lamps of the main window; normally exactly one is lit.
struct Lamps {
    bool red = false;
    bool yellow = false;
    bool green = false;
};

// The material part of the calculation as a material window found it when it opened.
struct MaterialChoice {
    QString name;
    float yieldStrength = 0;
    qint16 mark = 0;
    std::optional<float> yieldMpa; // a metric class's, as stored
};

// The shared calculation and what the main window shows of it. Every user action is one
// operation here, carrying the action's whole rule (the state, the value boxes, the torque
// back to 0, the lamps), and is announced by exactly one changed(). The main window is one
// listener among others: it draws its boxes, caption, lamps and Calculate button from here.
class Calculation : public QObject {
    Q_OBJECT
public:
    explicit Calculation(CalculationState &state, QObject *parent = nullptr);

    const CalculationState &state() const { return m_state; }

    // Start-up: the nut factor and yield fraction defaults into the state and their boxes,
    // then the selection progress update (red lamp, no Calculate).
    void startUp();

    // The thread window is about to open: the torque box to 0, and on way B the yellow lamp
    // alone. Zeroed before it opens, since from its first click on the calculation holds a
    // thread the shown torque was not worked for.
    void beginThreadChoice(ThreadOpening way);
    // A designation clicked in the thread window: its whole record, nothing else.
    void clickThread(const ThreadRecord &record);
    // The thread window's OK or double-click: the clicked thread's designation and five of
    // its dimensions into the thread boxes, as the window shows them; the thread counts as
    // chosen when its major diameter is above 0; the selection progress update. A thread of
    // the other system than the one shown before brings its units to the captions: a metric
    // thread the torque caption in N·m, a Unified one after a metric one the caption the
    // window starts with (the torque box is 0 then, as the thread window's opening left it).
    void takeThread();
    // Cancel, the close box or Escape: the thread found when the window opened is put back,
    // so the torque always belongs to the thread the main window shows.
    void cancelThreadChoice(const ThreadRecord &atOpening);

    MaterialChoice materialChoice() const;
    // A material clicked in the material window. A record found under the clicked name sets
    // the name and yield strength; found or not, a positive yield counts the material as chosen.
    void clickMaterial(const std::optional<std::pair<QString, float>> &found);
    // The same with the record's yield strength in its own unit (a metric class's MPa).
    void clickMaterial(const std::optional<std::pair<QString, Strength>> &found);
    // The material window's take-over: name, category and yield strength of one record into
    // the state and the boxes; the material counts as chosen when its yield is above 0; the
    // selection progress update; the torque box to 0.
    void takeMaterial(const QString &name, const QString &category, float yieldStrength);
    // The same with the record's yield strength in its own unit: the yield box shows it in the
    // unit beside the thread (MPa beside a metric thread, ksi beside a Unified one, as
    // strengthNumberText), and a thread of the other system taken later shows it in its unit.
    void takeMaterial(const QString &name, const QString &category, const Strength &yield);
    // Cancel, the close box or Escape: the material found when the window opened is put
    // back, its mark with it; the torque box to 0. The material window zeroes the torque when
    // it closes, whichever way, rather than when it opens: while it is open its clicks
    // change nothing on the main window, and each way out then ends the same.
    void cancelMaterialChoice(const MaterialChoice &atOpening);

    // A nut factor chosen: its value, its text exactly as offered ("0.095"); the torque to 0.
    void takeNutFactor(const QString &text, float value);
    // Options > Nut Factor > ".2 (default)": the default, written as a number.
    void resetNutFactor();
    // A percentage of yield chosen: the fraction, its percent box; the torque to 0.
    void setYieldShare(float yieldShare);
    // Calculate: the main window's torque into the torque box, its unit into the caption.
    void calculate();

    // The selection progress update on its own: the marks decide the lamps and whether
    // Calculate shows. Start-up, a thread's OK and a material's take-over run it.
    void updateSelectionProgress();
    // What the main window shows.
    const QString &boxText(ValueBox box) const { return m_boxes[static_cast<size_t>(box) - 1]; }
    TorqueUnit torqueCaptionUnit() const { return m_captionUnit; }
    // The system of the thread the thread boxes show, whose units their captions name.
    ThreadSystem shownThreadSystem() const { return m_shownSystem; }
    const Lamps &lamps() const { return m_lamps; }
    bool isCalculateShown() const { return m_calculateShown; }
    // The torque the main window shows after Calculate; empty once its box is set back to 0.
    const std::optional<TorqueDisplay> &shownTorque() const { return m_shownTorque; }

signals:
    void changed();

private:
    // No user action writes a box on its own; a test's scene does, through the tests' support.
    friend struct test::CalculationAccess;
    QString &box(ValueBox b) { return m_boxes[static_cast<size_t>(b) - 1]; }
    void zeroTorque();
    void runSelectionProgressUpdate();

    CalculationState &m_state;
    std::array<QString, kValueBoxCount> m_boxes;
    TorqueUnit m_captionUnit = TorqueUnit::FootPounds; // the caption the window starts with
    ThreadSystem m_shownSystem = ThreadSystem::Unified;
    Lamps m_lamps;
    bool m_calculateShown = false;
    std::optional<TorqueDisplay> m_shownTorque;
};

} // namespace torvex
