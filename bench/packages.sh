# shellcheck shell=bash
# Sourced by the bench scripts.

# Installs those of the given Debian packages that are missing.
install_missing_packages() {
  "$(dirname "${BASH_SOURCE[0]}")/../scripts/install-packages.sh" "$@"
}

# Sets the program up (scripts/setup.sh installs what it needs) and builds it
# for speed, with the benchmarks, into the given folder; the build's output
# goes to the log given and is shown only when the build fails.
build_release() {
  local root
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  install_missing_packages libbenchmark-dev
  QUILLMERE_BUILD_DIR="$1" QUILLMERE_BUILD_TYPE=Release "$root/scripts/setup.sh" -DQUILLMERE_BENCHMARKS=ON >"$2" 2>&1 || {
    cat "$2" >&2
    return 1
  }
}
