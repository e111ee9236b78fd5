#pragma once

namespace torvex {

// Where a thread's basic major diameter lies against the diameters a material standard's
// strength values hold for. Unknown when the material has no size range on file.
enum class SizeRange { InRange, BelowRange, AboveRange, Unknown };

} // namespace torvex
