#!/usr/bin/env bash
# The timed fuzzing run, by hand (./test only replays the corpora): builds the libFuzzer targets
# (clang-14, AddressSanitizer + UBSan, the core instrumented too) in build/fuzz/ and runs each for
# FUZZ_SECONDS seconds (default 600), seeded from tests/fuzz/corpus/TARGET/ and
# tests/fuzz/findings/TARGET/. Exits non-zero on any finding; the input that caused it is kept as
# build/fuzz/findings/TARGET-crash-… (or -timeout-, -oom-, -leak-), the corpus it grew in
# build/fuzz/corpus/TARGET/.
#
# Usage: bench/fuzz.sh [TARGET…]   (default: every target)
# Environment: FUZZ_SECONDS, FUZZ_JOBS (targets run at once, default one per core),
# FUZZ_BUILD (build folder).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

seconds="${FUZZ_SECONDS:-600}"
jobs="${FUZZ_JOBS:-$(nproc)}"
build="${FUZZ_BUILD:-$root/build/fuzz}"
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all"
flags+=" -fno-omit-frame-pointer -g -O1"

for p in clang-14 llvm-14 libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
    { echo "$p is missing: apt-get install clang-14 llvm-14 libclang-rt-14-dev" >&2; exit 1; }
done

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_CXX_FLAGS="$flags" -DABONIX_FUZZ=ON -DABONIX_BUILD_UI=OFF -DABONIX_BUILD_TESTS=OFF \
  -DABONIX_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target fuzz_all

if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(grep -v '^$' "$build/fuzz/targets.txt")
fi

mkdir -p "$build/findings"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

# Runs one target; its log goes to build/fuzz/logs/TARGET.log, its summary line to stdout.
run_one() {
  local t=$1 work="$build/corpus/$1" seeds=() dict=() d
  mkdir -p "$work" "$build/logs"
  for d in "$root/tests/fuzz/corpus/$1" "$root/tests/fuzz/findings/$1"; do
    [ -d "$d" ] && seeds+=("$d")
  done
  [ -f "$root/tests/fuzz/abonix.dict" ] && dict=(-dict="$root/tests/fuzz/abonix.dict")
  local status=0
  "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$t-" "${dict[@]}" "$work" "${seeds[@]}" \
    >"$build/logs/$t.log" 2>&1 || status=$?
  local execs
  execs=$(awk '/stat::number_of_executed_units/ { n = $2 } END { print n }' "$build/logs/$t.log")
  if [ "$status" -eq 0 ]; then
    printf '%-28s %10s runs  clean\n' "$t" "${execs:-?}"
  else
    printf '%-28s %10s runs  FINDING (exit %d), see %s\n' "$t" "${execs:-?}" "$status" \
      "$build/logs/$t.log"
    grep -m 5 -E 'ERROR|SUMMARY|runtime error|Test unit written' "$build/logs/$t.log" || true
    return 1
  fi
}
export -f run_one
export root build seconds

failed=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} || failed=1
[ "$failed" -eq 0 ] || { echo "fuzzing found faults" >&2; exit 1; }
echo "every fuzz target ran clean"
