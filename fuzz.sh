#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-behaviour sanitizers)
# in fuzz-build/ and runs them side by side for SECONDS seconds, seeded from tests/fuzz_corpus:
# fuzz_tables (the table readers) and fuzz_help (the help file's check and the browser behind
# it, on the offscreen platform). New inputs go to fuzz-build/corpus-NAME; a crash, hang or
# leak is saved in fuzz-build/artifacts/NAME-*.
#   ./fuzz.sh SECONDS                     e.g. ./fuzz.sh 1800
#   FUZZ_FORKS=4 ./fuzz.sh 600            four fuzzing processes per target
#   FUZZ_TARGETS=help ./fuzz.sh 600       only one of the targets (tables, help)
set -euo pipefail
cd "$(dirname "$0")"
seconds="${1:-}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: $0 SECONDS" >&2
  exit 2
fi
TORVEX_EXTRA_PACKAGES="clang libclang-rt-14-dev" source scripts/setup.sh

cmake -S fuzz -B fuzz-build -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build fuzz-build -j"$(nproc)"

mkdir -p fuzz-build/artifacts
forks=()
if [ "${FUZZ_FORKS:-1}" -gt 1 ]; then
  forks=(-fork="$FUZZ_FORKS" -ignore_crashes=0)
fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:${LSAN_OPTIONS:-}"
pids=()
for target in ${FUZZ_TARGETS:-tables help}; do
  mkdir -p "fuzz-build/corpus-$target"
  fuzz-build/"fuzz_$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -dict=fuzz/"$target".dict -print_final_stats=1 \
    -artifact_prefix=fuzz-build/artifacts/"$target"- "${forks[@]}" \
    "fuzz-build/corpus-$target" tests/fuzz_corpus > "fuzz-build/$target.log" 2>&1 &
  pids+=("$!")
done
status=0
for pid in "${pids[@]}"; do
  wait "$pid" || status=$?
done
for target in ${FUZZ_TARGETS:-tables help}; do
  echo "== fuzz_$target (log: fuzz-build/$target.log)"
  grep -E '^(stat::|Done|INFO: fuzzed for|==[0-9]+==ERROR|SUMMARY)' "fuzz-build/$target.log" || tail -n 5 "fuzz-build/$target.log"
  echo "corpus: $(ls "fuzz-build/corpus-$target" | wc -l) inputs"
done
if [ "$status" -ne 0 ]; then
  echo "A fuzzer stopped on a fault; the input is in fuzz-build/artifacts/:" >&2
  ls -l fuzz-build/artifacts/ >&2
fi
exit "$status"
