#pragma once

namespace torvex {

enum class SizeRange { InRange, BelowRange, AboveRange, Unknown };

} // namespace torvex
