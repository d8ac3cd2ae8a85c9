# install_missing_packages PACKAGE...: installs the Debian packages of the
# list that are not installed yet (apt-get, as root or through sudo).
# Sourced by the build and CI scripts.
#
# apt_wait: the options with which every apt-get here waits up to ten
# minutes for the package system when another apt-get or dpkg holds it (an
# update running on the machine), instead of failing at once.
apt_wait=(-o DPkg::Lock::Timeout=600)

install_missing_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get "${apt_wait[@]}" update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${apt_wait[@]}" install -y --no-install-recommends "${missing[@]}"
}
