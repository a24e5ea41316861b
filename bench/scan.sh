#!/usr/bin/env bash
# The scan benchmark: whole-process timings of abonix-find over a large sample city, from the page
# cache, against ripgrep over a UTF-8 text export of the same apartments.
#
# Builds Release in build/bench/, writes with abonix-mkcity a city of 1,000,000 format-2 records,
# the same people in format 6, 50,000 organizations and 100,000 pagers, one folder per database
# (each with its Street), exports the format-2 folder with abonix-find --max 2000000, then times
# every search RUNS times (after one warm-up run) and prints the medians.
#
# Environment: RUNS (default 11), SEED (default 1), BENCH_DIR (default build/bench/city).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

runs="${RUNS:-11}"
seed="${SEED:-1}"
build="$root/build/bench"
city="${BENCH_DIR:-$build/city}"

# Microseconds of the wall clock, read without starting a process (bash's EPOCHREALTIME).
now_us() {
  local t=${EPOCHREALTIME/[.,]/}
  echo $((10#$t))
}

command -v rg >/dev/null || { echo "ripgrep (rg) is missing: apt-get install ripgrep" >&2; exit 1; }

echo "== build (Release, $build)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DABONIX_BUILD_UI=OFF \
  -DABONIX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target abonix-mkcity abonix-find >/dev/null
mkcity="$build/bin/abonix-mkcity"
find="$build/bin/abonix-find"

echo "== city ($city)"
rm -rf "$city"
t0=$(now_us)
"$mkcity" --folder "$city" --seed "$seed" --apartments 1000000 --win-copy --organizations 50000 \
  --pagers 100000 --notebook 0 --split | tee "$city.log"
t1=$(now_us)
echo "written in $(((t1 - t0) / 1000)) ms (whole process)"

# Records and bytes of a database, from what abonix-mkcity reported.
records_of() { awk -v f="$1" 'index($0, f ":") == 1 { print $4 }' "$city.log"; }
bytes_of() { stat -c %s "$1"; }

flats="$city/flats"
win="$city/flats-win"
firms="$city/firms"
pagers="$city/pagers"
export_file="$city/flats.txt"

echo "== export ($export_file)"
t0=$(now_us)
"$find" --folder "$flats" --max 2000000 >"$export_file"
t1=$(now_us)
echo "$(wc -l <"$export_file") lines, $(bytes_of "$export_file") bytes in $(((t1 - t0) / 1000)) ms"

# Times RUNS runs of a command after one warm-up run, which also brings its files into the page
# cache: $ns is the median wall time in nanoseconds, $out what the warm-up run printed.
measure() {
  local times=() t0 t1 i
  out="$("$@" 2>/dev/null)" || true
  for ((i = 0; i < runs; i++)); do
    t0=${EPOCHREALTIME/[.,]/}
    "$@" >/dev/null 2>&1 || true
    t1=${EPOCHREALTIME/[.,]/}
    times+=($(((10#$t1 - 10#$t0) * 1000)))
  done
  ns=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
}

printf '\n== searches (median of %d runs, whole process, page cache; MB = 10^6 bytes)\n' "$runs"
printf '%8s %9s %10s %9s %12s %8s  %s\n' ms "MB" records "MB/s" "records/s" rows search
row() {  # search, file searched, records, median ns, rows
  awk -v name="$1" -v bytes="$(bytes_of "$2")" -v rec="$3" -v ns="$4" -v rows="$5" 'BEGIN {
    s = ns / 1e9
    printf "%8.1f %9.1f %10d %9.0f %12.0f %8s  %s\n", s * 1e3, bytes / 1e6, rec, bytes / 1e6 / s,
      rec / s, rows, name
  }'
}

surname="ИВАНОВ"
measure "$find" --folder "$flats" --count --surname "$surname"
surname_ns=$ns
surname_rows=$out
row "abonix-find, format 2, surname prefix $surname" "$flats/Flats.Phn" \
  "$(records_of "$flats/Flats.Phn")" "$ns" "$out"

measure "$find" --folder "$win" --count --phone 45
row "abonix-find, format 6, telephone prefix 45" "$win/FlatsWin.Phn" \
  "$(records_of "$win/FlatsWin.Phn")" "$ns" "$out"

measure "$find" --folder "$win" --count --street "Ленина" --house 12
row "abonix-find, format 6, street Ленина, house 12" "$win/FlatsWin.Phn" \
  "$(records_of "$win/FlatsWin.Phn")" "$ns" "$out"

measure "$find" --folder "$firms" --count --keyword "РЕМОНТ"
row "abonix-find, format 3, key word РЕМОНТ (records: main and lines)" "$firms/Firms.Phn" \
  "$(records_of "$firms/Firms.Phn")" "$ns" "$out"

measure "$find" --folder "$pagers" --count --surname "$surname"
row "abonix-find, format 4, surname prefix $surname" "$pagers/Pagers.Phn" \
  "$(records_of "$pagers/Pagers.Phn")" "$ns" "$out"

# What a process costs before it scans anything: a folder holding only Street.
mkdir -p "$city/street-only"
cp "$flats/Street" "$city/street-only/"
measure "$find" --folder "$city/street-only" --count --surname "$surname"
printf '%8.1f %9s %10s %9s %12s %8s  %s\n' "$(awk -v ns="$ns" 'BEGIN { print ns / 1e6 }')" - - - - \
  "$out" "abonix-find, a folder with Street only (start-up and end of a process)"

# The same search in the text: the surname at the start of the "Абонент" cell, after the
# row number and its TAB.
measure rg -c $'\t'"$surname" "$export_file"
rg_ns=$ns
rg_rows=$out
row "rg -c TAB$surname over the text export (MB of text)" "$export_file" \
  "$(records_of "$flats/Flats.Phn")" "$ns" "$out"

echo
awk -v a="$surname_ns" -v b="$rg_ns" 'BEGIN {
  printf "surname search: abonix-find / rg = %.3f  (target <= 0.5)\n", a / b
}'
[ "$surname_rows" = "$rg_rows" ] || echo "note: abonix-find counted $surname_rows rows, rg $rg_rows lines"
