#pragma once

#include "base/thread_record.h"

namespace torvex {

enum class Series : int { Coarse = 1, Fine = 2, ExtraFine = 3, MetricCoarse = 4, MetricFine = 5 };

// What a thread series is, in one row: the table file it reads, the letters its designations
// end in (which also name the chart's export file), and its name as its button in the thread
// window and the torque chart show it ("<button text> (<letters>)"). A series added here gets
// its chart entry, its command-line name and its export file, and its button once it has its
// row in kSeriesButtons (threads/series_buttons.h, which the thread window reads); its table
// comes from tools/threadgen.cpp and its file name goes into TORVEX_THREAD_TABLES
// (data/CMakeLists.txt), which a test holds against this table.
struct SeriesInfo {
    Series series;
    ThreadSystem system;    // the units of the table's numbers
    const char *fileName;   // as the load names it; the look-up finds it by case-free match
    const char *letters;    // "UNC": the last word of every designation of a Unified series;
                            // a metric series' short name ("M", "MF"), its designations
                            // being "M10x1.5"
    const char *buttonText; // the series' name: its button's caption and the chart's list
};

// In the order of the thread window's buttons and the chart's list. The first is the series
// the chart starts at when no thread is chosen.
inline constexpr SeriesInfo kSeriesTable[] = {
    {Series::Coarse, ThreadSystem::Unified, "DIMUNC.CSV", "UNC", "Coarse"},
    {Series::Fine, ThreadSystem::Unified, "DIMUNF.CSV", "UNF", "Fine"},
    {Series::ExtraFine, ThreadSystem::Unified, "DIMUNEF.CSV", "UNEF", "Extra Fine"},
    {Series::MetricCoarse, ThreadSystem::Metric, "DIMMC.CSV", "M", "Metric Coarse"},
    {Series::MetricFine, ThreadSystem::Metric, "DIMMF.CSV", "MF", "Metric Fine"},
};
inline constexpr Series kFirstSeries = kSeriesTable[0].series;

// The row of `s`.
constexpr const SeriesInfo &seriesInfo(Series s)
{
    for (const SeriesInfo &info : kSeriesTable)
        if (info.series == s)
            return info;
    return kSeriesTable[0]; // unreachable: every series has its row
}

} // namespace torvex
