#!/usr/bin/env bash
# Tries the Debian package as a new user gets it:
#
#   packaging/linux/test-deb.sh [quimrys_<version>_amd64.deb]
#
# Without a package it builds one (build-deb.sh). Needs root and apt-get;
# without them it says so and exits with 77 (skipped). It installs the tools
# it looks with when missing, and leaves the machine without the package.
#  1. lintian reports no error; the desktop entry and the metainfo validate.
#  2. apt-get installs the package with its dependencies.
#  3. A new user starts the program with the desktop entry's command under
#     Xvfb: the window appears and nothing is told; the files the program
#     writes go to the user's folder and the installation folder stays as it
#     was; the program ends from its menu and keeps its default data there.
#  4. The job file type is known by the extension and by the file's tag and
#     opens in the program: xdg-open starts it with the job.
#  5. apt-get remove leaves no file of the package, and the desktop's
#     file type and menu caches forget it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)

if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null; then
  echo "test-deb: skipped (needs root and apt-get)"
  exit 77
fi
deb=${1:-}
[ -n "$deb" ] || deb=$("$here/build-deb.sh" | tail -n 1)
deb=$(realpath "$deb")

source "$repo/tools/packages.sh"
install_missing_packages lintian desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl \
  xvfb xdotool

app_id=jp.tessaly.quimrys
mime=application/x-quimrys-job
title='QUIM-Rys /木造梁桁断面算定'
user=quimrys-try-$$
home=/home/$user
pids=()
installed=0

fail() {
  echo "test-deb: FAILED: $*" >&2
  exit 1
}
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  if id "$user" >/dev/null 2>&1; then userdel -r "$user" 2>/dev/null || true; fi
  if [ "$installed" = 1 ]; then DEBIAN_FRONTEND=noninteractive apt-get "${apt_wait[@]}" remove -y -qq quimrys >/dev/null || true; fi
}
trap cleanup EXIT

# As the new user, in a login's environment of its own.
as_user() {
  runuser -u "$user" -- env -i HOME="$home" USER="$user" LOGNAME="$user" PATH=/usr/bin:/bin LANG=C.UTF-8 \
    XDG_RUNTIME_DIR="$home/.run" DISPLAY="$DISPLAY" "$@"
}
# The id of the first window whose caption matches, waiting up to 30 s.
window_named() {
  timeout 30 xdotool search --sync --name "$1" | head -n 1
}
# Ends the program from its menu (ﾌｧｲﾙ, 終了) and answers the question Yes.
quit_program() {
  local wid=$1 pid=$2 i
  xdotool windowfocus --sync "$wid"
  xdotool key --clearmodifiers alt+f
  sleep 0.5
  xdotool key --clearmodifiers x
  window_named '^確認' >/dev/null || fail "no close question"
  sleep 0.5
  xdotool key --clearmodifiers Return
  for i in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  fail "the program did not end"
}
# Runs the command as the user and waits for the main window with the job
# named `caption` in its caption; nothing may be told. Sets wid and pid (the
# program's, from its window).
start_program() {
  local caption=$1
  shift
  as_user "$@" &
  pids+=($!)
  wid=$(window_named "^$title   $caption\$") || true
  [ -n "$wid" ] || fail "no main window on '$caption' after: $*"
  pid=$(xdotool getwindowpid "$wid")
  nothing_told
}
# Nothing told: no message box appeared.
nothing_told() {
  sleep 1
  if xdotool search --name '確認' >/dev/null 2>&1; then
    fail "a message box appeared: $(xdotool search --name '確認' getwindowname %@)"
  fi
}

echo "== 1. lintian, desktop entry, metainfo"
lintian_out=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges' || true)
[ -z "$lintian_out" ] || echo "$lintian_out"
! grep -q '^E:' <<<"$lintian_out" || fail "lintian reports errors"
package_files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print substr($6, 2)}')

echo "== 2. apt-get install"
if dpkg-query -W -f='${Status}' quimrys 2>/dev/null | grep -qE 'ok (installed|config-files)'; then
  DEBIAN_FRONTEND=noninteractive apt-get "${apt_wait[@]}" purge -y -qq quimrys >/dev/null
fi
installed=1
DEBIAN_FRONTEND=noninteractive apt-get "${apt_wait[@]}" install -y -qq "$deb" >/dev/null
desktop=/usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop"
appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml"
[ -x /usr/bin/quimrys ] && [ -x /usr/bin/quimrys-batch ] || fail "the commands are not on the path"
install_sums=$(find /usr/lib/quimrys -type f -exec md5sum {} + | sort)

echo "== 3. started from the menu entry by a new user"
useradd -m "$user"
install -d -m 700 -o "$user" "$home/.run"
for d in $(seq 90 120); do [ -e /tmp/.X11-unix/X$d ] || [ -e /tmp/.X$d-lock ] || break; done
export DISPLAY=:$d
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for i in $(seq 1 50); do [ -e /tmp/.X11-unix/X$d ] && break; sleep 0.1; done
command=$(sed -n 's/^Exec=//p' "$desktop")
read -r -a argv <<<"${command//%f/}"
start_program 新規データ "${argv[@]}"
data=$home/.local/share/Tessaly/QUIM-Rys
[ -f "$data/QuimRys.TBL" ] || fail "the species table is not in the user's folder"
quit_program "$wid" "$pid"
[ -f "$data/QuimRys.Def" ] || fail "the default data is not in the user's folder"
version=$(dpkg-deb -f "$deb" Version)
grep -qx "Ver=${version//./}" "$home/.config/Tessaly/QUIM-Rys.conf" || fail "the version value was not kept"
[ "$(find /usr/lib/quimrys -type f -exec md5sum {} + | sort)" = "$install_sums" ] ||
  fail "the installation folder changed"
# Started again: the user's files are read back, nothing told.
def=$(md5sum <"$data/QuimRys.Def")
start_program 新規データ "${argv[@]}"
quit_program "$wid" "$pid"
[ "$(md5sum <"$data/QuimRys.Def")" = "$def" ] || fail "the user's default data changed at a start without a change"

echo "== 4. the job file type and xdg-open"
job="$home/梁 検討.Rys"
cp "$repo/examples/simple_uniform.Rys" "$job"
cp "$repo/examples/simple_uniform.Rys" "$home/job-without-extension"
chown "$user:" "$job" "$home/job-without-extension"
[ "$(as_user xdg-mime query filetype "$job")" = "$mime" ] || fail "the extension is not known"
[ "$(as_user xdg-mime query filetype "$home/job-without-extension")" = "$mime" ] || fail "the file's tag is not known"
[ "$(as_user xdg-mime query default "$mime")" = "$app_id.desktop" ] || fail "the job type does not open in the program"
start_program "梁 検討.Rys" xdg-open "$job"
quit_program "$wid" "$pid"

echo "== 5. apt-get remove"
DEBIAN_FRONTEND=noninteractive apt-get "${apt_wait[@]}" remove -y -qq quimrys >/dev/null
installed=0
left=()
while read -r f; do [ -e "/$f" ] || [ -L "/$f" ] && left+=("/$f"); done <<<"$package_files"
[ -d /usr/lib/quimrys ] && left+=(/usr/lib/quimrys)
[ ${#left[@]} -eq 0 ] || fail "left behind: ${left[*]}"
[ ! -e /usr/share/mime/application/x-quimrys-job.xml ] || fail "the file type is still in the MIME database"
! grep -qs "$app_id" /usr/share/applications/mimeinfo.cache || fail "the desktop entry is still in mimeinfo.cache"
! dpkg-query -W -f='${Status}' quimrys 2>/dev/null | grep -qE 'ok (installed|config-files)' || fail "dpkg still lists the package"
echo "test-deb: passed"
