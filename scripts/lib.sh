# Shared by the build, demo and test scripts: finds PHP, installs what is missing and builds the module out
# of tree, quietly (phpize, configure and the compiler write to build/build.log).
# shellcheck shell=bash
KORVEL_TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KORVEL_BUILD=${KORVEL_BUILD_DIR:-$KORVEL_TOP/build}
KORVEL_SO=$KORVEL_BUILD/src/modules/korvel.so

# Debian packages. The build needs these besides PHP's development files; the test suite needs the second
# list as well. New dependencies go here.
KORVEL_BUILD_PACKAGES=(g++ make autoconf pkg-config libsimdjson-dev)
KORVEL_TEST_PACKAGES=(php-parser libgtest-dev python3-protobuf protobuf-compiler libprotobuf-dev php-pear
  composer)
# The PHP installed from Debian when no php-config is found (Debian 12 ships 8.2).
KORVEL_DEBIAN_PHP=8.2
# The oldest PHP korvel builds against, as php-config --vernum prints it.
KORVEL_MIN_PHP_VERNUM=80100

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

korvel_die() {
  echo "korvel: $*" >&2
  exit 1
}

# Finds the PHP to build for and sets PHP_CONFIG, PHPIZE, PHP_BIN, PHP_CGI_BIN, PHP_VERSION and
# PHP_VERNUM. PHP_CONFIG (a path or a command name) selects one; otherwise the php-config on PATH, and on
# a machine without one Debian's php$KORVEL_DEBIAN_PHP-dev. PHP older than 8.1 is refused.
korvel_find_php() {
  local cfg=${PHP_CONFIG:-} dir base
  if [ -n "$cfg" ]; then
    cfg=$(command -v "$cfg") || korvel_die "PHP_CONFIG=$PHP_CONFIG is not a php-config program"
  else
    cfg=$(command -v php-config 2>/dev/null) || {
      korvel_need "php$KORVEL_DEBIAN_PHP-dev" "php$KORVEL_DEBIAN_PHP-cli"
      cfg=/usr/bin/php-config$KORVEL_DEBIAN_PHP
    }
  fi
  PHP_VERNUM=$("$cfg" --vernum 2>/dev/null) || korvel_die "$cfg does not answer --vernum: is it a php-config?"
  PHP_VERSION=$("$cfg" --version)
  if [ "$PHP_VERNUM" -lt "$KORVEL_MIN_PHP_VERNUM" ]; then
    korvel_die "$cfg is PHP $PHP_VERSION; korvel needs PHP 8.1 or later." \
      "Point PHP_CONFIG at the php-config of a newer PHP" \
      "(on Debian 12: apt-get install php$KORVEL_DEBIAN_PHP-dev; PHP_CONFIG=php-config$KORVEL_DEBIAN_PHP)."
  fi
  # phpize and php-config come in pairs with the same suffix (php-config8.2, phpize8.2).
  dir=$(dirname "$cfg")
  base=$(basename "$cfg")
  PHPIZE=$dir/${base/php-config/phpize}
  [ -x "$PHPIZE" ] || korvel_die "no phpize beside $cfg (looked for $PHPIZE)"
  PHP_CONFIG=$cfg
  PHP_BIN=${PHP_BIN:-$("$cfg" --php-binary)}
  if [ ! -x "$PHP_BIN" ]; then
    case $PHP_BIN in
      /usr/bin/php[0-9].[0-9]) korvel_need "${PHP_BIN#/usr/bin/}-cli" ;;
      *) korvel_die "$cfg names $PHP_BIN as its PHP binary, which is not installed" ;;
    esac
  fi
  # The CGI binary sits beside the CLI one: php8.2 -> php-cgi8.2, php -> php-cgi.
  base=$(basename "$PHP_BIN")
  PHP_CGI_BIN=${PHP_CGI_BIN:-$(dirname "$PHP_BIN")/${base/php/php-cgi}}
  export PHP_CONFIG PHP_BIN PHP_CGI_BIN
  export KORVEL_PHP=${KORVEL_PHP:-$PHP_BIN}
}

# korvel_need_cgi: makes sure PHP_CGI_BIN exists (Debian's phpX.Y-cgi is installed when it is missing).
korvel_need_cgi() {
  [ -x "$PHP_CGI_BIN" ] && return 0
  case $PHP_CGI_BIN in
    /usr/bin/php-cgi[0-9].[0-9]) korvel_need "php${PHP_CGI_BIN#/usr/bin/php-cgi}-cgi" ;;
    *) echo "korvel: $PHP_CGI_BIN not found; the tests of several requests in one process are skipped" >&2 ;;
  esac
}

# The folder of PHP's build support (run-tests.php, gen_stub.php), as phpize names it.
korvel_php_build_dir() {
  local d
  d=$(sed -n 's/^phpdir="\(.*\)"$/\1/p' "$PHPIZE")
  d=${d//\$prefix/$("$PHP_CONFIG" --prefix)}
  echo "$d"
}

korvel_run_tests_php() {
  echo "$(korvel_php_build_dir)/run-tests.php"
}

# The source folders, as config.m4 adds them to the build.
korvel_source_dirs() {
  sed -n 's/.*PHP_ADD_BUILD_DIR(\$ext_builddir\/\([A-Za-z0-9_]*\).*/\1/p' "$KORVEL_TOP/config.m4"
}

# Copies the sources into the build folder (keeping times, so make stays incremental) and builds there;
# the source tree stays clean. Compiler warnings stop the build (KORVEL_WERROR=0 lets them through).
# Prints nothing on success; on failure the first errors and the path of the log.
korvel_build() {
  korvel_need "${KORVEL_BUILD_PACKAGES[@]}"
  local src=$KORVEL_BUILD/src
  local log=$KORVEL_BUILD/build.log
  local flags=${KORVEL_CXXFLAGS:--O2 -g} werror=
  # -Werror only for korvel's own files (make's EXTRA_CXXFLAGS), not for configure's test programs.
  [ "${KORVEL_WERROR:-1}" != 0 ] && werror=-Werror
  local stamp="$PHP_CONFIG $PHP_VERSION ${CXX:-c++} $flags $werror"
  # Another PHP or other flags: start from a clean folder.
  if [ -f "$src/Makefile" ] && [ "$(cat "$src/.korvel-configured" 2>/dev/null)" != "$stamp" ]; then
    rm -rf "$src"
  fi
  mkdir -p "$src"
  local dirs
  mapfile -t dirs < <(korvel_source_dirs)
  (cd "$KORVEL_TOP" && tar --format=posix -cf - config.m4 "${dirs[@]}" | tar xpf - -C "$src")
  : >"$log"
  if [ ! -f "$src/Makefile" ] || [ "$src/config.m4" -nt "$src/Makefile" ]; then
    if ! (cd "$src" && "$PHPIZE" && ./configure --enable-korvel --with-php-config="$PHP_CONFIG" \
          CXXFLAGS="$flags") >>"$log" 2>&1; then
      rm -f "$src/Makefile"
      echo "korvel: configure failed for PHP $PHP_VERSION ($PHP_CONFIG); its output is in $log" >&2
      return 1
    fi
    echo "$stamp" >"$src/.korvel-configured"
  fi
  if ! (cd "$src" && make -j"$(korvel_jobs)" EXTRA_CXXFLAGS="$werror") >>"$log" 2>&1; then
    grep -E ': (fatal )?(error|warning):' "$log" | head -n 10 >&2
    echo "korvel: the build failed (warnings count as errors; KORVEL_WERROR=0 lets them through);" \
      "the compiler's output is in $log" >&2
    return 1
  fi
}

# Parallel jobs for builds and test runs: the processors there are, at most 8 (the machine is shared).
korvel_jobs() {
  local n
  n=$(nproc 2>/dev/null || echo 2)
  [ "$n" -gt "${KORVEL_MAX_JOBS:-8}" ] && n=${KORVEL_MAX_JOBS:-8}
  echo "$n"
}

korvel_find_php
