#pragma once

#include <optional>

namespace torvex {

// A through bolt's nut: ASME B18.2.2's hex and heavy hex (Unified threads), ISO 4032's hex
// nut, style 1 (metric threads).
enum class NutKind { Hex, HeavyHex, Iso4032 };

// The basic thickness of an ASME B18.2.2 nut for a Unified inch thread of basic major diameter
// d (in.), in inches: hex nuts 1/4 to 1 1/2 in., heavy hex nuts 1/4 to 4 in. None for a size
// the standard does not list, and for an ISO 4032 nut.
std::optional<double> asmeNutHeight(NutKind kind, double d);

} // namespace torvex
