#!/usr/bin/env bash
# Builds the benchmarks (Google Benchmark, never part of the tests) in a Release build of
# their own and prints one table: the table reads, the reader beside Python's csv module,
# the torque chart window opened and rebuilt, the joint analysis window opened and changed,
# and start-up to the first shown main window beside a bare QMainWindow, a batch of 10,000
# bolts through the command line (and 100,000 random ones beside a Python csv script doing the
# same arithmetic, bench/batch_torque.py, with the batch's peak memory for 10,000 and
# 1,000,000 rows), and two joint analyses (inch and metric), the metric coarse chart beside the inch one.
set -euo pipefail
cd "$(dirname "$0")"
TORVEX_EXTRA_PACKAGES="libbenchmark-dev python3 time" source scripts/setup.sh
build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTORVEX_BENCH=ON >/dev/null
jobs=$(torvex_jobs 8)  # other builds share the machine
cmake --build "$build" -j"$jobs" --target torvex_bench torvex_chart_bench torvex_help_bench torvex_analysis_window_bench torvex_cli_bench torvex_analysis_bench torvex torvex_startup torvex_startup_bare >/dev/null
python3 bench/report.py "$build"
