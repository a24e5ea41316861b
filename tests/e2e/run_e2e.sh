#!/usr/bin/env bash
# End-to-end tests: the real abonix on a real X server (Xvfb, no window manager) driven with real
# X input (xdotool), every check read from outside the program (window titles and geometry, the
# clipboard, files on disk, Phone.cfg). The scenarios are the rows of scenarios.txt; its head says
# how to write one.
#
#   run_e2e.sh BIN_DIR [NAME_REGEX]
#
# BIN_DIR holds abonix and abonix-mkcity; NAME_REGEX runs only the scenarios whose name matches.
# E2E_SHARD=K/N runs every Nth scenario from the Kth on (K in 1..N), so that N runners, each on a
# display of its own, share the table.
# Prints one line per scenario and "N passed, N failed"; exits 1 when any failed. E2E_KEEP=1 keeps
# the temporary folder (each scenario's folder and the program's output); E2E_TRACE=1 prints each
# step with its time.
set -u
bin=$(cd "${1:?usage: run_e2e.sh BIN_DIR [NAME_REGEX]}" && pwd)
only=${2:-}
shard=${E2E_SHARD:-1/1}
shard_index=$((${shard%/*} - 1)) shard_count=${shard#*/}
here=$(cd "$(dirname "$0")" && pwd)
table=$here/scenarios.txt

for tool in Xvfb xdotool xwininfo xprop xclip setxkbmap xdpyinfo; do
  command -v $tool >/dev/null || { echo "e2e: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done

tmp=$(mktemp -d /tmp/abonix-e2e.XXXXXX)
xpid= apid=
cleanup() {
  [ -n "$apid" ] && kill "$apid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  [ "${E2E_KEEP:-0}" = 1 ] && echo "kept $tmp" || rm -rf "$tmp"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and tells it.
exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$tmp/xvfb.log" 2>&1 &
xpid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
[ -s "$tmp/display" ] || { echo "e2e: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -1 "$tmp/display")
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
# Cyrillic keys on the map: xdotool drops letters it would have to remap. (-noreset above keeps
# the map: the server would reset it when its last client, setxkbmap, leaves.)
setxkbmap ru,us && setxkbmap -query | grep -q "^layout: *ru" || { echo "e2e: setxkbmap ru,us did not take" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8
unset QT_SCALE_FACTOR
export XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache XDG_STATE_HOME=$tmp/state
export XDG_DATA_HOME=$tmp/data

# The sample cities, written once per run: a small one (copied for every scenario) and, when a
# scenario asks for it, a large one whose whole-directory search takes seconds (linked, never
# written to).
"$bin/abonix-mkcity" --quiet --folder "$tmp/small" --apartments 20000 --apartments-win 5000 \
  --organizations 1000 --pagers 1000 --notebook 50 >/dev/null || exit 1

main_title='Абоникс'
folder= failure=

# --- reading the screen ---------------------------------------------------------------------------

# The visible windows whose title begins with $1 (fixed text).
windows_titled() {
  local w
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    case "$(xdotool getwindowname "$w" 2>/dev/null)" in "$1"*) echo "$w" ;; esac
  done
}
visible_titles() {
  local w
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    printf '"%s" ' "$(xdotool getwindowname "$w" 2>/dev/null)"
  done
}
# Polls the command in "$@" every 50 ms for $1 seconds.
poll() {
  local limit=$1; shift
  local end=$((SECONDS + limit))
  while :; do
    "$@" && return 0
    [ $SECONDS -ge $end ] && return 1
    sleep 0.05
  done
}
has_window() { [ -n "$(windows_titled "$1")" ]; }
no_window() { [ -z "$(windows_titled "$1")" ]; }
# One window titled $1, else fails.
the_window() {
  local w
  w=$(windows_titled "$1" | head -1)
  [ -n "$w" ] || { failure="no window titled '$1'"; return 1; }
  echo "$w"
}
# X Y WIDTH HEIGHT of window $1 on the screen.
geometry_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}
# An offset into a length: N from the start, -N from the end, c the middle, c+N / c-N beside it.
offset_in() {
  local place=$1 length=$2
  case $place in
    c) echo $((length / 2)) ;;
    c[+-]*) echo $((length / 2 + ${place#c})) ;;
    -*) echo $((length + place)) ;;
    *) echo "$place" ;;
  esac
}
click_at() {
  xdotool mousemove "$1" "$2" click 1
}
# Clicks window $1 at offsets $2 $3 (see offset_in).
click_in() {
  local w x y width height
  w=$(the_window "$1") || return 1
  read -r x y width height < <(geometry_of "$w")
  click_at $((x + $(offset_in "$2" "$width"))) $((y + $(offset_in "$3" "$height")))
}
clipboard() { xclip -o -selection clipboard 2>/dev/null; }

# The message dialog's buttons sit in one centred row at its bottom; with the message font of this
# display (cx the average letter width, cy its height) each is 50*cx/4 wide and 14*cy/8 high, 4*cx/4
# apart, one cy above the bottom edge.
msg_cx=7 msg_cy=14
# Clicks button $2 of the $3 buttons of the message dialog titled $1.
click_message_button() {
  local w x y width height bw gap row left
  w=$(the_window "$1") || return 1
  read -r x y width height < <(geometry_of "$w")
  bw=$((50 * msg_cx / 4)) gap=$msg_cx
  row=$(($3 * bw + ($3 - 1) * gap))
  left=$(((width - row) / 2 + ($2 - 1) * (bw + gap)))
  click_at $((x + left + bw / 2)) $((y + height - msg_cy - 14 * msg_cy / 16))
}

# The surname box, at this offset from the main window's bottom-left corner.
surname_x=64 surname_from_bottom=117
# Its text: a digit is put after it, so that an empty box also has text to copy (the window's own
# select-all and copy would take Ctrl+A and Ctrl+C), and taken away again.
surname_text() {
  click_in "$main_title" $surname_x -$surname_from_bottom || return 1
  xdotool key End type 0
  xdotool key ctrl+a ctrl+c
  sleep 0.2
  xdotool key End BackSpace
  local text
  text=$(clipboard)
  echo "${text%0}"
}

# Polls up to $2 seconds until the surname box, emptied and given TEXT $1 by the keyboard, holds it:
# the program takes input again.
takes_typing() {
  local end=$((SECONDS + $2))
  while :; do
    click_in "$main_title" $surname_x -$surname_from_bottom 2>/dev/null &&
      xdotool key ctrl+a && xdotool type --delay 15 "$1" && xdotool key ctrl+a ctrl+c &&
      sleep 0.1 && [ "$(clipboard)" = "$1" ] && return 0
    [ $SECONDS -ge $end ] && return 1
    sleep 0.2
  done
}
# Polls up to $1 seconds until Ctrl+A Ctrl+C (select all, copy) gives $2 lines.
copies_rows() {
  local end=$((SECONDS + $1)) got
  while :; do
    xdotool key ctrl+a ctrl+c
    sleep 0.1
    got=$(clipboard | tr -d '\r' | grep -c .)
    [ "$got" = "$2" ] && return 0
    [ $SECONDS -ge $end ] && { failure="Ctrl+A Ctrl+C copies $got lines, not $2"; return 1; }
    sleep 0.2
  done
}

# Ctrl+A Ctrl+C copies exactly the text kept (the keep step).
copies_kept() {
  xdotool key ctrl+a ctrl+c
  sleep 0.1
  [ "$(clipboard | tr -d '\r')" = "$(cat "$tmp/run/kept")" ]
}
# Ctrl+A Ctrl+C copies the row kept among rows that all have its telephone number (the fifth
# cell's digits after the city code).
local_number() { cut -f5 | sed 's/^([^)]*)//; s/[^0-9]//g'; }
copies_kept_phone() {
  local kept number copied
  kept=$(head -1 "$tmp/run/kept")
  number=$(local_number <<<"$kept")
  xdotool key ctrl+a ctrl+c
  sleep 0.1
  copied=$(clipboard | tr -d '\r')
  [ -n "$number" ] && grep -qxF -- "$kept" <<<"$copied" &&
    ! local_number <<<"$copied" | grep -qvxF -- "$number"
}

# --- the program ----------------------------------------------------------------------------------

start_program() {
  local city=${1%% *} cfg=$2 name=$3 environment=()
  # Words after the city kind are the program's environment (QT_SCALE_FACTOR=2).
  [ "$city" != "$1" ] && read -ra environment <<<"${1#* }"
  folder=$tmp/run/$name
  rm -rf "$folder"
  mkdir -p "$folder"
  if [ "$city" = empty ]; then
    :
  elif [ "$city" = large ]; then
    [ -d "$tmp/large" ] || "$bin/abonix-mkcity" --quiet --folder "$tmp/large" --seed 2 \
      --apartments 3000000 --apartments-win 0 --organizations 100 --pagers 100 --notebook 10 \
      >/dev/null || { failure="abonix-mkcity failed"; return 1; }
    cp -rs "$tmp/large/." "$folder/"
  else cp -r "$tmp/small/." "$folder/"; fi
  rm -f "$folder/Phone.cfg"
  if [ -n "$cfg" ]; then
    local line lines
    IFS=';' read -ra lines <<<"$cfg"
    for line in "${lines[@]}"; do printf '%s\r\n' "${line//\~/ }"; done >"$folder/Phone.cfg"
  fi
  printf '' | xclip -selection clipboard 2>/dev/null
  env "${environment[@]}" "$bin/abonix" --folder "$folder" </dev/null >"$tmp/run/$name.log" 2>&1 &
  apid=$!
  poll 15 has_window "$main_title" || { failure="the main window did not appear"; return 1; }
  # Input goes to the main window once start-up has given it the focus; the splash window
  # ("Abonix") hands the focus to the main window again when it goes, so the steps wait for that.
  poll 10 no_window Abonix || { failure="the splash window stayed"; return 1; }
  poll 5 focused_on "$main_title" || { failure="the main window did not take the focus"; return 1; }
}
focused_on() {
  local w
  w=$(xdotool getwindowfocus 2>/dev/null) || return 1
  case "$(xdotool getwindowname "$w" 2>/dev/null)" in "$1"*) return 0 ;; esac
  return 1
}
# A window whose title begins with $1 carries exactly $1 as its caption (_NET_WM_NAME, what a
# window manager shows).
titled_exactly() {
  local w
  for w in $(windows_titled "$1"); do
    [ "$(xprop -id "$w" _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"$1\"" ] && return 0
  done
  return 1
}
# The window titled $1 is at most $2 pixels wide and lies across the screen; prints its
# X,Y WIDTHxHEIGHT.
fits_on_screen() {
  local w x y width height screen
  w=$(the_window "$1") || return 1
  read -r x y width height < <(geometry_of "$w")
  screen=$(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1]; exit}')
  echo "$x,$y ${width}x$height"
  [ "$width" -le "$2" ] && [ "$x" -ge 0 ] && [ $((x + width)) -le "$screen" ]
}
# File $1 of the folder is neither as alter left it nor as the sample city wrote it.
written_over() { ! cmp -s "$tmp/run/altered" "$folder/$1" && ! cmp -s "$tmp/small/$1" "$folder/$1"; }
running() { kill -0 "$apid" 2>/dev/null; }
stopped() { ! running; }
stop_program() {
  [ -z "$apid" ] && return
  kill "$apid" 2>/dev/null
  wait "$apid" 2>/dev/null
  apid=
}

# --- steps ----------------------------------------------------------------------------------------

# Runs one step; on failure sets $failure and returns 1.
run_step() {
  local step=$1 arg=${1#*:} title where got
  arg=${arg//\~/ }
  failure=
  case $step in
    type:*) xdotool type --delay 15 "$arg" ;;
    key:*) xdotool key "$arg" ;;
    sleep:*) sleep "$arg" ;;
    click:*@*)
      title=${arg%@*} where=${arg##*@}
      click_in "$title" "${where%,*}" "${where#*,}" || return 1 ;;
    button:*@*)
      title=${arg%@*} where=${arg##*@}
      click_message_button "$title" "${where%/*}" "${where#*/}" || return 1 ;;
    wait:*) poll 10 has_window "$arg" || { failure="no window titled '$arg' appeared"; return 1; } ;;
    gone:*) poll 5 no_window "$arg" || { failure="the window titled '$arg' stayed"; return 1; } ;;
    never:*) ! poll 1 has_window "$arg" || { failure="a window titled '$arg' showed"; return 1; } ;;
    focus:*) poll 5 focused_on "$arg" || { failure="the focus is not on '$arg'"; return 1; } ;;
    xfocus:*)
      # The input focus set on the X server directly, as a window manager or a click may set it.
      title=$(windows_titled "$arg" | head -1)
      [ -n "$title" ] && xdotool windowfocus --sync "$title" ||
        { failure="no window titled '$arg' to focus"; return 1; } ;;
    title:*) poll 5 titled_exactly "$arg" || { failure="no window's caption is exactly '$arg'"; return 1; } ;;
    fits:*@*)
      title=${arg%@*}
      got=$(fits_on_screen "$title" "${arg##*@}") || { failure=${failure:-"'$title' is $got: wider than ${arg##*@} or off the screen"}; return 1; } ;;
    surname:*)
      got=$(surname_text) || return 1
      [ "$got" = "$arg" ] || { failure="the surname box holds '$got', not '$arg'"; return 1; } ;;
    typed:*) takes_typing "$arg" 4 || { failure="the surname box took no typing within 4 s"; return 1; } ;;
    rows:*) copies_rows 10 "$arg" || return 1 ;;
    clip:*)
      got=$(clipboard | tr -d '\r')
      [ "$got" = "$arg" ] || { failure="the clipboard holds '$got', not '$arg'"; return 1; } ;;
    keep) clipboard | tr -d '\r' >"$tmp/run/kept" ;;
    kept) poll 10 copies_kept || { failure="Ctrl+A Ctrl+C copies '$(clipboard | head -3)', not the text kept"; return 1; } ;;
    kept-phone)
      poll 10 copies_kept_phone ||
        { failure="Ctrl+A Ctrl+C copies '$(clipboard | head -3)': not the row kept, or rows with another telephone"; return 1; } ;;
    alive) running || { failure="the program ended"; return 1; } ;;
    exit) poll 10 stopped || { failure="the program did not end"; return 1; } ;;
    file:*) [ -e "$folder/$arg" ] || { failure="no file $arg"; return 1; } ;;
    nofile:*) [ ! -e "$folder/$arg" ] || { failure="the file $arg exists"; return 1; } ;;
    same:*) cmp -s "$tmp/small/$arg" "$folder/$arg" || { failure="$arg changed"; return 1; } ;;
    changed:*) ! cmp -s "$tmp/small/$arg" "$folder/$arg" || { failure="$arg did not change"; return 1; } ;;
    alter:*)
      # Another program adds a copy of the file's last 128 bytes (a record of a fixed notebook).
      tail -c 128 "$folder/$arg" >>"$folder/$arg" && cp "$folder/$arg" "$tmp/run/altered" ||
        { failure="could not change $arg"; return 1; } ;;
    altered:*) cmp -s "$tmp/run/altered" "$folder/$arg" || { failure="$arg is not as the other program left it"; return 1; } ;;
    overwritten:*) poll 5 written_over "$arg" || { failure="$arg was not written over"; return 1; } ;;
    signal:*) kill -"$arg" "$apid" 2>/dev/null || { failure="no program to signal"; return 1; } ;;
    restart)
      # The program once more on the same folder, as it was left; a question may take the focus.
      "$bin/abonix" --folder "$folder" </dev/null >>"$tmp/run/$name.log" 2>&1 &
      apid=$!
      # Its caption may be notebook mode's; the splash window (Abonix) comes first.
      poll 15 has_window "" || { failure="the program showed no window"; return 1; } ;;
    cfg:*)
      tr -d '\r' <"$folder/Phone.cfg" 2>/dev/null | grep -qxF -- "$arg" ||
        { failure="Phone.cfg has no line '$arg'"; return 1; } ;;
    *) failure="unknown step"; return 1 ;;
  esac
}

# --- the table ------------------------------------------------------------------------------------

trim() {
  local s=$1
  s=${s#"${s%%[![:space:]]*}"}
  echo "${s%"${s##*[![:space:]]}"}"
}
passed=0 failed=0 row=-1
mkdir -p "$tmp/run"
while IFS='|' read -r -u 4 name city cfg steps; do
  name=$(trim "$name")
  case $name in '' | '#'*) continue ;; esac
  row=$((row + 1))
  [ $((row % shard_count)) -eq $shard_index ] || continue
  [ -n "$only" ] && ! [[ $name =~ $only ]] && continue
  city=$(trim "$city") cfg=$(trim "$cfg")
  began=$EPOCHREALTIME
  result=ok
  if ! start_program "$city" "$cfg" "$name"; then
    result="FAIL at start: $failure"
  else
    n=0
    for step in $steps; do
      n=$((n + 1))
      [ "${E2E_TRACE:-0}" = 1 ] && echo "  $(awk "BEGIN{printf \"%.2f\", $EPOCHREALTIME - $began}") $step"
      if ! run_step "$step"; then
        result="FAIL at step $n '$step': $failure; windows: $(visible_titles)"
        break
      fi
    done
  fi
  stop_program
  took=$(awk "BEGIN{print $EPOCHREALTIME - $began}")
  if [ "$result" = ok ]; then
    passed=$((passed + 1))
    printf 'ok    %-32s %5.1f s\n' "$name" "$took"
  else
    failed=$((failed + 1))
    printf 'FAIL  %-32s %5.1f s  %s\n' "$name" "$took" "$result"
  fi
done 4<"$table"

echo "$passed passed, $failed failed"
[ $failed -eq 0 ] && [ $passed -gt 0 ]
