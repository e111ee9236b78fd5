#pragma once

#include "base/thread_record.h"

#include <QString>

namespace torvex {

// The unit a standard gives its strengths in: the Unified grades' standards in ksi, the ISO
// property classes in MPa (N/mm^2).
enum class StrengthUnit { Ksi, MPa };

QString strengthUnitText(StrengthUnit unit); // "ksi" / "MPa"
// The unit a strength is shown in beside a thread of `system`: MPa beside a metric thread,
// ksi beside a Unified one.
StrengthUnit strengthUnitBeside(ThreadSystem system);

// A strength as its standard gives it: the number in its own unit, stored once and converted
// only where another unit is asked for (1 ksi = 6.894757293168 MPa, kMegapascalsPerKsi), so a
// published value stays exact in its own unit (class 8.8: 640 MPa, not 92.8 ksi).
struct Strength {
    float value = 0; // in `unit`; 0: not given
    StrengthUnit unit = StrengthUnit::Ksi;

    bool given() const { return value > 0; }
    // The value as the decimal it was written as, in `wanted`.
    double in(StrengthUnit wanted) const;
    double ksi() const { return in(StrengthUnit::Ksi); }
    double mpa() const { return in(StrengthUnit::MPa); }
    double psi() const { return ksi() * 1000.0; }
};

// The strength as a number in `shownIn`: in its own unit as written ("640"); converted, to
// four significant digits but every whole digit ("92.82", "1055"), since a conversion adds
// no digits the standard gave.
QString strengthNumberText(const Strength &strength, StrengthUnit shownIn);
// The same with its unit: "640 MPa", "92.82 ksi".
QString strengthText(const Strength &strength, StrengthUnit shownIn);

} // namespace torvex
