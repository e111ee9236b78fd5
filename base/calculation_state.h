#pragma once

#include "base/thread_record.h"

#include <QString>

namespace torvex {

// The values every window shares, from program start to end. At start every number
// is 0 and every text empty; the main window's start-up then sets the two defaults.
struct CalculationState {
    ThreadRecord thread;       // the thread last clicked in the thread window
    QString materialName;      // the material last clicked in the material window
    float yieldStrength = 0;   // ksi
    float nutFactor = 0;       // K
    float yieldFraction = 0;   // 0.5 = 50 %
    qint16 threadMark = 0;     // 5 once a thread with a positive major diameter is accepted
    qint16 materialMark = 0;   // 5 once a material with a positive yield strength is chosen
    qint16 selectionProgress = 0;

    static constexpr qint16 kChosen = 5;
};

} // namespace torvex
