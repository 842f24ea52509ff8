# Shared by the build, demo and test scripts: installs what is missing and builds the module out of tree.
# shellcheck shell=bash
KORVEL_TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KORVEL_BUILD=${KORVEL_BUILD_DIR:-$KORVEL_TOP/build}
KORVEL_SO=$KORVEL_BUILD/src/modules/korvel.so
PHP_BIN=${PHP_BIN:-/usr/bin/php8.2}
PHP_CGI_BIN=${PHP_CGI_BIN:-/usr/bin/php-cgi8.2}

# korvel_need PACKAGE... : installs the Debian packages that are missing (as root), or says what to install.
korvel_need() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "korvel: installing ${missing[*]}" >&2
    if ! DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null 2>&1; then
      apt-get update -qq >/dev/null 2>&1 || true
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
    fi
  else
    echo "korvel: missing packages: ${missing[*]}" >&2
    echo "korvel: install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

korvel_build_deps() {
  korvel_need php8.2-dev php8.2-cli g++ make autoconf pkg-config libsimdjson-dev
}

# Copies the sources into the build folder (keeping times, so make stays incremental) and builds there;
# the source tree stays clean.
korvel_build() {
  korvel_build_deps
  local src=$KORVEL_BUILD/src
  mkdir -p "$src"
  (cd "$KORVEL_TOP" && tar --format=posix -cf - config.m4 module common schema codec message unknown json | tar xpf - -C "$src")
  if [ ! -f "$src/Makefile" ] || [ "$src/config.m4" -nt "$src/Makefile" ]; then
    (cd "$src" && phpize8.2 >/dev/null && ./configure --enable-korvel --with-php-config=php-config8.2 \
        CXXFLAGS="${KORVEL_CXXFLAGS:--O2 -g}" >/dev/null)
  fi
  (cd "$src" && make -s -j"$(nproc)" >/dev/null) || { (cd "$src" && make 2>&1 | grep -E 'error|Error' | head -n 40) >&2; return 1; }
}
