#!/usr/bin/env bash
# The long fuzzing run: every fuzz target for FUZZ_SECONDS (default 600) seconds, two at once.
# What it finds is kept in build/fuzz/findings/; the corpus it grows in build/fuzz/corpus/.
#
#   bench/fuzz.sh [TARGET…]
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ_SECONDS="${FUZZ_SECONDS:-600}" FUZZ_JOBS="${FUZZ_JOBS:-2}" exec scripts/fuzz.sh "$@"
