#!/usr/bin/env bash
# Tries the Windows installer as a user gets it, under Wine in a fresh prefix:
#
#   packaging/windows/test-installer.sh build-win/QuimRys-<version>-setup.exe
#
# The installer is a 32-bit program: Wine runs it with its 32-bit half
# (wine32:i386, installed when missing, with the i386 architecture).
#  1. A silent install (/S) puts the program into Program Files\QuimRys, with
#     its Start menu entry, its uninstaller and the .Rys file type; its
#     programs and DLLs carry no debug information.
#  2. The installed program starts: its window appears with its caption and
#     nothing is told.
#  3. A job in the user's documents, opened through its file type (as a
#     double-click does), shows in the program's caption.
#  4. A silent uninstall removes the program, its folder, its Start menu entry,
#     the file type and its uninstall entry; the user's job stays.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
installer=$(realpath "$1")

source "$repo/tools/packages.sh"
# wine32:i386 needs the i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" dpkg --add-architecture i386
fi
install_missing_packages wine32:i386 wine wine64 xvfb xauth openbox xdotool binutils-mingw-w64-x86-64

title='QUIM-Rys /木造梁桁断面算定'
scratch=$(mktemp -d)
pids=()
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM WINEPATH
cleanup() {
  wineserver -k 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
# A failure keeps a screenshot of the display (TEST_INSTALLER_SHOT, when set).
fail() {
  [ -z "${TEST_INSTALLER_SHOT:-}" ] || import -window root "$TEST_INSTALLER_SHOT" 2>/dev/null || true
  echo "test-installer: FAIL: $*" >&2
  exit 1
}

display=120
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=:$display
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
wineboot -i </dev/null >/dev/null 2>&1

drive_c=$WINEPREFIX/drive_c
program_dir="$drive_c/Program Files/QuimRys"
menu_entry="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/QUIM-Rys.lnk"

# Waits up to 60 s for a window whose caption is exactly $1.
wait_for_caption() {
  local caption=$1 id
  for _ in $(seq 120); do
    for id in $(xdotool search --name 'QUIM-Rys' 2>/dev/null); do
      [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$caption" ] && return 0
    done
    sleep 0.5
  done
  echo "windows shown:" >&2
  for id in $(xdotool search --name '.' 2>/dev/null); do xdotool getwindowname "$id" >&2 || true; done
  return 1
}
# Ends the program by closing its window and answering "はい" to its
# question whether to end (nothing was changed, so nothing else is asked).
close_program() {
  local id
  for id in $(xdotool search --name "^$title" 2>/dev/null); do
    xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4 2>/dev/null || true
  done
  for _ in $(seq 40); do
    pgrep -f 'quimrys.exe' >/dev/null || return 0
    for id in $(xdotool search --name '確認' 2>/dev/null); do
      xdotool windowactivate --sync "$id" key --clearmodifiers Return 2>/dev/null || true
    done
    sleep 0.5
  done
  fail "the program did not end when its window was closed"
}

# 1. Silent install.
wine "$installer" /S || fail "the installer exited with $?"
for f in quimrys.exe quimrys-batch.exe uninstall.exe Qt6Core.dll libstdc++-6.dll platforms/qwindows.dll \
  styles/qwindowsvistastyle.dll translations/qtbase_ja.qm fonts/ipam.ttf fonts/IPA_Font_License.txt QUIMRys.ICO \
  集中荷重.JPG; do
  [ -f "$program_dir/$f" ] || fail "not installed: $f"
done
for f in "$program_dir"/*.exe "$program_dir"/*.dll "$program_dir"/*/*.dll; do
  sections=$(x86_64-w64-mingw32-objdump -h "$f") || fail "not a Windows program: ${f#"$program_dir"/}"
  [[ $sections != *" .debug_"* ]] || fail "installed with its debug information: ${f#"$program_dir"/}"
done
[ -f "$menu_entry" ] || fail "no Start menu entry"
wine reg query 'HKCR\QuimRys.Job\shell\open\command' 2>/dev/null | grep -q 'quimrys.exe" "%1"' ||
  fail "the .Rys file type does not open in the program"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\QuimRys' /reg:64 2>/dev/null |
  grep -q DisplayVersion || fail "no uninstall entry"

# 2. The installed program starts with its caption; nothing is told.
wine 'C:\Program Files\QuimRys\quimrys.exe' >"$scratch/start.log" 2>&1 &
wait_for_caption "$title   新規データ" || fail "the program's window did not appear"
sleep 1
if xdotool search --name '確認ﾒｯｾｰｼﾞ|ｴﾗｰ|エラー' >/dev/null 2>&1; then fail "the program told something at start"; fi
close_program

# 3. A job opened through its file type, from the user's documents.
documents=$drive_c/users/${USER:-$(id -un)}/Documents
[ -d "$documents" ] || documents=$(find "$drive_c/users" -maxdepth 2 -name Documents -type d | head -n 1)
cp "$repo/examples/simple_uniform.Rys" "$documents/梁伏図.Rys"
job_windows=$(winepath -w "$documents/梁伏図.Rys")
wine start "$job_windows" >/dev/null 2>&1 || fail "start did not open the job"
wait_for_caption "$title   梁伏図.Rys" || fail "the job opened through its file type is not shown"
close_program

# 4. Silent uninstall; the user's job stays.
wine 'C:\Program Files\QuimRys\uninstall.exe' /S
# The uninstaller copies itself away and ends at once; its copy does the work.
for _ in $(seq 60); do [ -e "$program_dir" ] || break; sleep 0.5; done
[ ! -e "$program_dir" ] || fail "left in Program Files: $(cd "$program_dir" && find . -type f | head)"
[ ! -e "$menu_entry" ] || fail "the Start menu entry stays"
! wine reg query 'HKCR\QuimRys.Job' >/dev/null 2>&1 || fail "the file type stays"
! wine reg query 'HKCR\.Rys' >/dev/null 2>&1 || fail "the extension stays"
! wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\QuimRys' /reg:64 >/dev/null 2>&1 ||
  fail "the uninstall entry stays"
[ -f "$documents/梁伏図.Rys" ] || fail "the user's job was removed"
echo "test-installer: installed, started, opened a job through its file type and uninstalled"
