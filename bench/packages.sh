# shellcheck shell=bash
# Sourced by the bench scripts.

# Installs those of the given Debian packages that are missing, with apt-get,
# as root or through sudo.
install_missing_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Sets the program up (scripts/setup.sh installs what it needs) and builds it
# for speed into the given folder; the build's output goes to the log given
# and is shown only when the build fails.
build_release() {
  local root
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  QUILLMERE_BUILD_DIR="$1" QUILLMERE_BUILD_TYPE=Release "$root/scripts/setup.sh" >"$2" 2>&1 || {
    cat "$2" >&2
    return 1
  }
}
