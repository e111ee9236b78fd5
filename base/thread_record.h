#pragma once

#include <QString>

#include <array>
#include <cstddef>

namespace torvex {

// Field numbers as they stand in a record of the thread tables (1 is the designation).
enum ThreadField : int {
    Designation = 1,
    BasicMajorDia,
    ThreadsPerInch,
    BasicPitchDia,
    UnrMinorDiaExt,
    BasicMinorDiaInt,
    LeadAngleDeg,
    LeadAngleMin,
    MinorSectionArea,
    TensileStressArea,
    MinMajorDiaExt1,
    MinPitchDiaExt1,
    MaxMinorDiaInt1,
    MaxPitchDiaInt1,
    MinMajorDiaExt2,
    MinPitchDiaExt2,
    MaxMinorDiaInt2,
    MaxPitchDiaInt2,
    MinMajorDiaExt3,
    MinPitchDiaExt3,
    MaxMinorDiaInt3,
    MaxPitchDiaInt3,
};

constexpr int kThreadFieldCount = MaxPitchDiaInt3;

// Class limits are stored class by class, four quantities each.
enum class LimitQuantity { MinMajorExt = 0, MinPitchExt = 1, MaxMinorInt = 2, MaxPitchInt = 3 };
constexpr ThreadField limitField(LimitQuantity q, int threadClass)
{
    return static_cast<ThreadField>(MinMajorDiaExt1 + 4 * (threadClass - 1) + static_cast<int>(q));
}

// One row of a thread table: the designation and 21 single-precision numbers.
struct ThreadRecord {
    QString designation;
    std::array<float, kThreadFieldCount - 1> numbers{}; // fields 2 to 22

    float value(ThreadField f) const { return numbers[static_cast<std::size_t>(f) - 2]; }
    float &value(ThreadField f) { return numbers[static_cast<std::size_t>(f) - 2]; }
};

} // namespace torvex
