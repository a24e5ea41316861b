#!/usr/bin/env bash
# Installs the built tree into a temporary DESTDIR and checks what a desktop user gets: the
# programs, the desktop entry, the icons, the metainfo and the manual pages, each validated by the
# tools the desktop uses; then runs the installed programs with --help and --version, and starts
# abonix offscreen with an empty home and no database beside it.
#
#   check_install.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null
root=$dest/usr

for f in bin/abonix bin/abonix-find bin/abonix-mkcity \
         share/applications/abonix.desktop share/metainfo/io.github.abonix.abonix.metainfo.xml \
         share/icons/hicolor/scalable/apps/abonix.svg \
         share/man/man1/abonix.1 share/man/man1/abonix-find.1 share/man/man1/abonix-mkcity.1; do
  [ -s "$root/$f" ] || fail "missing or empty: /usr/$f"
done
for size in 16 22 24 32 48 64 128 256; do
  png=$root/share/icons/hicolor/${size}x${size}/apps/abonix.png
  [ -s "$png" ] || fail "missing icon $png"
  # PNG header: width and height are the big-endian words at bytes 16 and 20.
  got=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$got" = "${size}x${size}" ] || fail "icon ${size}: is $got"
done
# Nothing else lands in the tree: a stray file would stay behind on the user's system.
count=$(find "$dest" -type f | wc -l)
[ "$count" -eq 17 ] || { find "$dest" -type f >&2; fail "expected 17 files, found $count"; }

desktop-file-validate "$root/share/applications/abonix.desktop" || fail "desktop-file-validate"
grep -qx 'Exec=abonix' "$root/share/applications/abonix.desktop" || fail "Exec line"
appstreamcli validate --no-net --explain "$root/share/metainfo/io.github.abonix.abonix.metainfo.xml" ||
  fail "appstreamcli validate"
grep -q "release version=\"$version\"" "$root/share/metainfo/io.github.abonix.abonix.metainfo.xml" ||
  fail "metainfo release is not $version"

for page in abonix abonix-find abonix-mkcity; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/share/man/man1/$page.1" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $page: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/share/man/man1/$page.1" 2>/dev/null)
  for section in SYNOPSIS OPTIONS "EXIT STATUS" FILES EXAMPLES; do
    grep -q "^$section" <<<"$text" || fail "man $page has no $section"
  done
done

for p in abonix abonix-find abonix-mkcity; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/bin/$p" --version) || fail "$p --version: exit $?"
  [ "$out" = "$p $version" ] || fail "$p --version printed '$out'"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/bin/$p" --help) || fail "$p --help: exit $?"
  grep -q -- --folder <<<"$out" || fail "$p --help names no --folder"
  grep -q -- --version <<<"$out" || fail "$p --help names no --version"
  set +e
  "$root/bin/$p" --no-such-option >/dev/null 2>&1
  status=$?
  set -e
  [ "$status" -eq 2 ] || fail "$p --no-such-option: exit $status, not 2"
done

# The installed program, no database beside it, an empty home: it makes its data folder there.
home=$dest/home
mkdir "$home"
(
  cd "$dest"
  HOME=$home XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen timeout -s TERM 4 "$root/bin/abonix" \
    >/dev/null 2>&1 || true
)
[ -d "$home/.local/share/abonix" ] || fail "abonix made no $home/.local/share/abonix"
# abonix-find looks in the same folder: found nothing there (exit 1), then finds the sample city.
set +e
HOME=$home "$root/bin/abonix-find" --surname А >/dev/null 2>&1
status=$?
set -e
[ "$status" -eq 1 ] || fail "abonix-find in the empty data folder: exit $status, not 1"
"$root/bin/abonix-mkcity" --quiet --folder "$home/.local/share/abonix" --apartments 200 \
  --apartments-win 0 --organizations 20 --pagers 20 --notebook 5 --streets 50
HOME=$home "$root/bin/abonix-find" --count --surname "" >/dev/null ||
  fail "abonix-find finds nothing in the sample city of the data folder"
echo "installed tree: OK ($count files)"
