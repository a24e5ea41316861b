#!/usr/bin/env bash
# Runs a window test where Qt's accessibility is live, as under a screen reader: on a display of
# its own (Xvfb), with a private session bus that starts the accessibility bus, the bridge on.
#
#   on_accessibility_bus.sh COMMAND [ARG ...]
set -u
for tool in Xvfb dbus-run-session gdbus; do
  command -v $tool >/dev/null || { echo "$tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "at-spi2-core is missing (scripts/deps.sh installs it)" >&2; exit 1; }
if [ -z "${ABONIX_ON_BUS:-}" ]; then
  # The accessibility bus keeps its socket under the runtime folder: one of our own.
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/abonix-a11y.XXXXXX)
  export XDG_RUNTIME_DIR
  ABONIX_ON_BUS=1 dbus-run-session -- "$0" "$@"
  status=$?
  rm -rf "$XDG_RUNTIME_DIR"
  exit $status
fi
# The display comes first: the accessibility bus, started on demand, takes it from the session.
exec 3>"$XDG_RUNTIME_DIR/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$XDG_RUNTIME_DIR/xvfb.log" 2>&1 &
xpid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$XDG_RUNTIME_DIR/display" ] && break; sleep 0.05; done
[ -s "$XDG_RUNTIME_DIR/display" ] || { echo "Xvfb did not start" >&2; kill $xpid; exit 1; }
export DISPLAY=:$(head -1 "$XDG_RUNTIME_DIR/display")
dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR 2>/dev/null || true
# Started now, so that the program's bridge finds it at once.
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.a11y.Bus.GetAddress >/dev/null 2>&1 || { echo "no accessibility bus" >&2; kill $xpid; exit 1; }
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_SCALE_FACTOR
"$@"
status=$?
kill $xpid 2>/dev/null
exit $status
