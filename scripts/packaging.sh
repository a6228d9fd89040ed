#!/usr/bin/env bash
# Checks the installed game and its Debian package from a finished build:
# the menu entry and the metainfo pass their validators, the manual page
# formats without warnings, `cpack -G DEB` builds a package that holds the
# executable, its data, the menu entry, the metainfo, the icons and the
# manual page, the copyright file and the changelog, with run-time
# dependencies worked out from the executable; lintian finds no error and no
# warning in it; and the game unpacked from that package saves and takes
# screenshots into the home folder of an unprivileged player (the install
# tests' game test).
#   scripts/packaging.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
work="$(mktemp -d /tmp/vantile-packaging-XXXXXX)"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT

cmake --install "$BUILD" --prefix "$work/prefix" >/dev/null
desktop-file-validate "$work/prefix/share/applications/vantile.desktop"
appstreamcli validate --no-net "$work/prefix/share/metainfo/org.vantile.Vantile.metainfo.xml"
warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$work/prefix/share/man/man6/vantile.6.gz" 2>&1 >/dev/null)"
if [ -n "$warnings" ]; then echo "vantile.6: $warnings" >&2; exit 1; fi
echo "menu entry, metainfo and manual page: valid"

rm -f "$BUILD"/vantile_*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
deb="$(ls "$BUILD"/vantile_*.deb)"
dpkg-deb -c "$deb" | awk '{print $NF}' > "$work/contents"
expected=(./usr/games/vantile ./usr/share/applications/vantile.desktop
  ./usr/share/metainfo/org.vantile.Vantile.metainfo.xml ./usr/share/man/man6/vantile.6.gz
  ./usr/share/doc/vantile/copyright ./usr/share/doc/vantile/changelog.gz
  ./usr/share/vantile/fonts/vantile-signs.ttf
  ./usr/share/vantile/shaders/grid.frag ./usr/share/vantile/textures/goldgrain.jpg
  ./usr/share/vantile/fonts/arial.ttf ./usr/share/vantile/fonts/LICENSE-DejaVu.txt
  ./usr/share/vantile/campaign/howtoplay.vtcamp ./usr/share/vantile/icons/vantile-32.png)
for size in 16 24 32 48 64 128 256 512; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/vantile.png")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" "$work/contents" || { echo "$deb lacks $path" >&2; exit 1; }
done
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libglfw3 libglew libfreetype6 libsoil1 libc6; do
  [[ "$depends" == *"$library"* ]] || { echo "$deb does not depend on $library: $depends" >&2; exit 1; }
done
echo "$(basename "$deb"): ${#expected[@]} files checked; Depends: $depends"

# What Debian's archive checks: any error or warning fails (the notes
# lintian marks I: or lower are shown, not counted).
if ! lintian --fail-on error,warning --display-info "$deb" > "$work/lintian" 2>&1; then
  cat "$work/lintian" >&2
  echo "lintian: errors or warnings in $(basename "$deb")" >&2
  exit 1
fi
grep -v '^running with root privileges' "$work/lintian" || true
echo "lintian: no error, no warning"

dpkg-deb -x "$deb" "$work/unpacked"
VANTILE_INSTALL_TREE="$work/unpacked/usr" LIBGL_ALWAYS_SOFTWARE=1 \
  "$BUILD/tests/install/install_tests" --gtest_filter='InstalledGameTest.*'
