#pragma once

#include "threads/series.h"
#include "threads/thread_window_names.h"

#include <iterator>

namespace torvex {

// The thread window's button of each series: its object name and its place in the window's
// client area, its caption being the series' name (kSeriesTable). Kept apart from what a
// series is, so the widget-free code that reads kSeriesTable names no window.
struct SeriesButton {
    Series series;
    const char *objectName;
    int top;
    int width;
};

// In kSeriesTable's order. The client area of the thread window had room for three buttons
// of 57 pixels: the metric ones, whose captions are longer, stand below them, wider, and the
// window grows by their two rows.
inline constexpr SeriesButton kSeriesButtons[] = {
    {Series::Coarse, threadwin::kCoarse, 8, 57},
    {Series::Fine, threadwin::kFine, 32, 57},
    {Series::ExtraFine, threadwin::kExtraFine, 56, 57},
    {Series::MetricCoarse, threadwin::kMetricCoarse, 80, 80},
    {Series::MetricFine, threadwin::kMetricFine, 104, 80},
};

namespace detail {
constexpr bool buttonsFollowTheSeries()
{
    if (std::size(kSeriesButtons) != std::size(kSeriesTable))
        return false;
    for (std::size_t i = 0; i < std::size(kSeriesTable); ++i)
        if (kSeriesButtons[i].series != kSeriesTable[i].series)
            return false;
    return true;
}
} // namespace detail
// A series without its button, or buttons in another order, would not build.
static_assert(detail::buttonsFollowTheSeries(), "kSeriesButtons holds one button per series, in kSeriesTable's order");

} // namespace torvex
