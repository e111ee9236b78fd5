#pragma once

#include "app/number_format.h"

#include <QString>

namespace torvex {

// What the other windows may do to the main window: write its value boxes, run the
// selection progress update, ask whether "Calculate" is shown, bring it to the front.
class MainWindowAccess {
public:
    virtual ~MainWindowAccess() = default;

    // Box 1 to 12 (Text1 to Text12); the text is shown letter for letter.
    virtual void setValueBox(int box, const QString &text) = 0;
    void setValueBoxNumber(int box, double number) { setValueBox(box, formatNumber(number)); }
    virtual QString valueBoxText(int box) const = 0;
    virtual QString torqueCaption() const = 0;

    virtual void runSelectionProgressUpdate() = 0;
    virtual bool isCalculateShown() const = 0;
    virtual void bringToFront() = 0;
    // Closes every window of the program and ends it.
    virtual void endProgram() = 0;
};

// The value boxes by their role.
namespace box {
constexpr int ThreadForm = 1, MajorDia = 2, PitchDia = 3, MinorDia = 4, MinorSection = 5, TensileArea = 6,
              Material = 7, YieldStrength = 8, MaterialCategory = 9, Torque = 10, NutFactor = 11, PercentYield = 12;
}

} // namespace torvex
