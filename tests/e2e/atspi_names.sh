#!/usr/bin/env bash
# The names a screen reader gets, read from the AT-SPI tree as Orca reads it: the real abonix on
# Xvfb with its accessibility bridge on, a private session bus with the accessibility bus behind
# it, and the tree walked with gdbus. Prints the tree (role and name, one object a line, indented
# by depth) into $ATSPI_TREE when that is set, and fails when an expected name is missing.
#
#   atspi_names.sh BIN_DIR
set -u
bin=$(cd "${1:?usage: atspi_names.sh BIN_DIR}" && pwd)
for tool in Xvfb gdbus dbus-run-session; do
  command -v $tool >/dev/null || { echo "atspi: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "atspi: at-spi2-core is missing (scripts/deps.sh installs it)" >&2; exit 1; }

if [ -z "${ATSPI_INNER:-}" ]; then
  # A session bus of our own, which starts the accessibility bus when asked for it.
  ATSPI_INNER=1 exec dbus-run-session -- "$0" "$@"
fi

tmp=$(mktemp -d /tmp/abonix-atspi.XXXXXX)
xpid= apid=
cleanup() {
  [ -n "$apid" ] && kill "$apid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
xpid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
[ -s "$tmp/display" ] || { echo "atspi: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -1 "$tmp/display")
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache XDG_STATE_HOME=$tmp/state XDG_DATA_HOME=$tmp/data
unset QT_SCALE_FACTOR

address=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.a11y.Bus.GetAddress 2>"$tmp/bus.log" | sed -n "s/^('\(.*\)',)$/\1/p")
[ -n "$address" ] || { echo "atspi: no accessibility bus: $(cat "$tmp/bus.log")" >&2; exit 1; }

"$bin/abonix-mkcity" --quiet --folder "$tmp/city" --apartments 2000 --organizations 100 \
  --pagers 100 --notebook 10 >/dev/null || exit 1
"$bin/abonix" --folder "$tmp/city" >"$tmp/abonix.log" 2>&1 &
apid=$!

call() {  # DEST PATH METHOD [ARGS...]
  local dest=$1 path=$2 method=$3
  shift 3
  gdbus call --address "$address" --dest "$dest" --object-path "$path" --method "$method" "$@" 2>/dev/null
}
# The application's root: the registry lists it once its bridge has registered.
app=
for _ in $(seq 100); do
  app=$(call org.a11y.atspi.Registry /org/a11y/atspi/accessible/root \
    org.a11y.atspi.Accessible.GetChildren | grep -o "('[^']*', objectpath '[^']*')" | head -1)
  [ -n "$app" ] && break
  sleep 0.1
done
[ -n "$app" ] || { echo "atspi: the program did not register on the accessibility bus" >&2; exit 1; }
dest=$(sed "s/^('\([^']*\)'.*/\1/" <<<"$app")


tree=$tmp/tree
walk() {  # PATH DEPTH
  local path=$1 depth=$2 role name child
  role=$(call "$dest" "$path" org.a11y.atspi.Accessible.GetRoleName |
    sed -n "s/^([\"']\(.*\)[\"'],)$/\1/p")
  name=$(call "$dest" "$path" org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Name |
    sed -n "s/^(<[\"']\(.*\)[\"']>,)$/\1/p")
  printf '%*s%s\t%s\n' $((2 * depth)) '' "$role" "$name" >>"$tree"
  [ "$depth" -ge 12 ] && return
  # Menus and the grid's cells would make the walk long: the names that matter are elsewhere.
  case $role in menu | "menu bar" | table) return ;; esac
  for child in $(call "$dest" "$path" org.a11y.atspi.Accessible.GetChildren |
    grep -o "'/org/a11y/atspi/accessible/[^']*'" | tr -d "'"); do
    walk "$child" $((depth + 1))
  done
}
root=$(sed "s/.*objectpath '\([^']*\)'.*/\1/" <<<"$app")
expected=$(cat <<'NAMES'
text|Фамилия
text|Вторая фамилия
text|Улица
text|Телефон
combo box|Режим поиска фамилии
combo box|Режим поиска квартиры
combo box|Город
text|Ключевое слово 6
table|Записи
push button|Начать поиск
list item|маска '?'
NAMES
)
missing() {  # prints the expected names the tree lacks
  while IFS='|' read -r role name; do
    grep -qP "^\s*\Q$role\E\t\Q$name\E$" "$tree" || echo "no $role named \"$name\""
  done <<<"$expected"
}
# The main window comes up after the splash: walk again until it is there.
for _ in $(seq 20); do
  : >"$tree"
  walk "$root" 0
  [ -z "$(missing)" ] && break
  sleep 1
done
[ -n "${ATSPI_TREE:-}" ] && cp "$tree" "$ATSPI_TREE"
gaps=$(missing)
[ -n "$gaps" ] && { sed 's/^/atspi: /' <<<"$gaps" >&2; exit 1; }
echo "atspi: $(wc -l <"$tree") objects, every expected name present"
