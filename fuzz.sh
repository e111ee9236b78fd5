#!/usr/bin/env bash
# Builds the table-reader fuzz target with clang (libFuzzer, address and undefined-behaviour
# sanitizers) in fuzz-build/ and runs it for SECONDS seconds, seeded from tests/fuzz_corpus.
# New inputs go to fuzz-build/corpus; a crash, hang or leak is saved in fuzz-build/artifacts/.
#   ./fuzz.sh SECONDS         e.g. ./fuzz.sh 1800
#   FUZZ_FORKS=4 ./fuzz.sh 600    runs four fuzzing processes at once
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

mkdir -p fuzz-build/corpus fuzz-build/artifacts
forks=()
if [ "${FUZZ_FORKS:-1}" -gt 1 ]; then
  forks=(-fork="$FUZZ_FORKS" -ignore_crashes=0)
fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
status=0
fuzz-build/fuzz_tables \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
  -dict=fuzz/tables.dict -print_final_stats=1 \
  -artifact_prefix=fuzz-build/artifacts/ "${forks[@]}" \
  fuzz-build/corpus tests/fuzz_corpus || status=$?
if [ "$status" -ne 0 ]; then
  echo "The fuzzer stopped on a fault; the input is in fuzz-build/artifacts/:" >&2
  ls -l fuzz-build/artifacts/ >&2
fi
exit "$status"
