#pragma once

#include <QString>

namespace torvex {

class Calculation;

// The six texts the thread window hands over, as its fields show them (edited or not).
struct ThreadTexts {
    QString designation;
    QString majorDia;
    QString pitchDia;
    QString minorDia;
    QString minorSection;
    QString tensileArea;
};

// What the other windows may do to the main window. Each operation says what happened and
// carries its whole rule: which boxes it writes, whether the torque goes back to 0, whether
// the lamps follow.
class MainWindowAccess {
public:
    virtual ~MainWindowAccess() = default;

    // The shared calculation: read it, and write it through its operations.
    virtual Calculation &calculation() = 0;

    // The thread window's OK: the six texts into the thread boxes; the thread counts as
    // chosen when the calculation's major diameter is above 0; the lamps follow.
    virtual void takeThread(const ThreadTexts &texts) = 0;
    // The material window's take-over: name, yield strength and category into their boxes,
    // the yield strength into the calculation; the lamps follow.
    virtual void takeMaterial(const QString &name, const QString &category, float yieldStrength) = 0;
    // A nut factor chosen: its text exactly as offered ("0.095"), its value; the torque goes back to 0.
    virtual void takeNutFactor(const QString &text, float value) = 0;

    virtual bool isCalculateShown() const = 0;
    virtual QString torqueCaption() const = 0;
    virtual QString torqueBoxText() const = 0;
    virtual void bringToFront() = 0;
    // Closes every window of the program and ends it.
    virtual void endProgram() = 0;
};

} // namespace torvex
