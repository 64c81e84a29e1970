#!/usr/bin/env bash
# The Debian package holds a game that plays from where it is unpacked: builds the package from the
# build tree given, unpacks it into a temporary root with dpkg -x, runs the unpacked program from
# outside the source tree with no data override, and checks it took its data from the unpacked tree.
#   deb-plays.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack could not build the package"; exit 1; }
deb=$(ls "$work"/out/*.deb)
echo "package: $(basename "$deb")"

depends=$(dpkg-deb --field "$deb" Depends)
echo "depends: $depends"
if grep -q -- '-dev' <<<"$depends"; then
  echo "FAIL: the package depends on development packages"; exit 1
fi
for wanted in libsdl2 libopenal libsqlite3 fonts-dosis; do
  grep -q "$wanted" <<<"$depends" || { echo "FAIL: no dependency on $wanted"; exit 1; }
done

root="$work/root"
dpkg -x "$deb" "$root"
for file in usr/bin/sinkhole-derby usr/share/sinkhole-derby/config/GameConfig.json \
  usr/share/applications/org.sinkholederby.SinkholeDerby.desktop \
  usr/share/metainfo/org.sinkholederby.SinkholeDerby.metainfo.xml \
  usr/share/icons/hicolor/64x64/apps/sinkhole-derby.png usr/share/icons/hicolor/512x512/apps/sinkhole-derby.png; do
  [ -e "$root/$file" ] || { echo "FAIL: the package has no $file"; exit 1; }
done

cd "$work"
status=0
env -u SINKHOLE_DERBY_DATA "$root/usr/bin/sinkhole-derby" --headless --matches 1 --seed 4 --verbose \
  --data-dir "$work/profile" >"$work/run.out" 2>"$work/run.err" || status=$?
if [ "$status" -ne 0 ]; then
  tail -20 "$work/run.err"; echo "FAIL: the unpacked game exited $status"; exit 1
fi
if ! grep -qF "[App] data from $root/usr/share/sinkhole-derby" "$work/run.err"; then
  grep -F "[App] data from" "$work/run.err" || true
  echo "FAIL: the unpacked game did not take its data from the unpacked tree"; exit 1
fi
echo "1 passed, 0 failed"
