#!/usr/bin/env bash
# Tests of the ways korvel is installed: the file list of package.xml, the PECL archive made by
# `pecl package`, `pecl install` of that archive and a phpize build of it installed with
# `make install INSTALL_ROOT=...` (each into a folder of its own, then loaded from there through
# korvel.ini), composer.json for PIE, the IDE stub file, and the refusal of a PHP older than 8.1.
# Work and logs go to build/packaging. Prints every failed check; ends with "N passed, M failed".
# Options: -v prints the passed checks too.
set -uo pipefail
source "$(dirname "$0")/../../scripts/lib.sh"
verbose=0
[ "${1:-}" = "-v" ] && verbose=1
korvel_need php-pear composer

passed=0
failed=0
pass() { passed=$((passed + 1)); [ $verbose -eq 1 ] && echo "PASS: $1"; return 0; }
fail() { failed=$((failed + 1)); echo "FAIL: $1"; }
# check NAME LOG COMMAND...: runs the command with its output in LOG; fails with the end of the log.
check() {
  local name=$1 log=$2; shift 2
  if "$@" >"$log" 2>&1; then
    pass "$name"
  else
    fail "$name (output in $log):"
    tail -n 8 "$log" | sed 's/^/    /'
  fi
}

work=$KORVEL_BUILD/packaging
rm -rf "$work"
mkdir -p "$work"
version=$(sed -n 's/^#define PHP_KORVEL_VERSION "\(.*\)"/\1/p' "$KORVEL_TOP/module/module.h")
extdir=$("$PHP_CONFIG" --extension-dir)

# The package description and the module agree.
check "package.xml lists every file of the package" "$work/list.log" \
  bash "$KORVEL_TOP/scripts/gen-package-xml.sh" --check
pkg_release=$(sed -n 's|^ *<release>\([0-9.]*\)</release>|\1|p' "$KORVEL_TOP/package.xml")
pkg_php=$(sed -n '/<php>/,/<\/php>/s|^ *<min>\(.*\)</min>|\1|p' "$KORVEL_TOP/package.xml")
if [ "$pkg_release" = "$version" ]; then pass "package.xml version is the module's"; else
  fail "package.xml says version $pkg_release, the module $version"; fi
if [ "$pkg_php" = "8.1.0" ] && [ "$KORVEL_MIN_PHP_VERNUM" = 80100 ]; then pass "package.xml needs PHP 8.1"; else
  fail "package.xml needs PHP $pkg_php, the scripts $KORVEL_MIN_PHP_VERNUM"; fi

# composer.json, as PIE reads it. Debian's composer predates the php-ext section and warns that it does
# not know it; the rest of the file must be valid.
mkdir -p "$work/composer"
cp "$KORVEL_TOP/composer.json" "$work/composer/"
check "composer validate accepts composer.json" "$work/composer.log" \
  env HOME="$work/composer" COMPOSER_HOME="$work/composer/.composer" \
  composer validate --no-check-publish --no-interaction -d "$work/composer"
check "composer.json describes a PHP extension for PIE" "$work/composer-fields.log" "$PHP_BIN" -n -r '
  $j = json_decode(file_get_contents($argv[1]), true, 16, JSON_THROW_ON_ERROR);
  $ok = $j["type"] === "php-ext" && $j["require"] === ["php" => ">=8.1"]
    && $j["php-ext"]["extension-name"] === "korvel"
    && count($j["php-ext"]["configure-options"]) === 1
    && $j["php-ext"]["configure-options"][0]["name"] === "enable-korvel"
    && $j["php-ext"]["configure-options"][0]["needs-value"] === false
    && strlen($j["php-ext"]["configure-options"][0]["description"]) > 0;
  echo $ok ? "ok\n" : json_encode($j, JSON_PRETTY_PRINT) . "\n";
  exit($ok ? 0 : 1);' "$KORVEL_TOP/composer.json"

# The IDE stubs are what the generator makes of the *.stub.php files, and describe the loaded module.
check "stubs/korvel.php is up to date and matches the module" "$work/stubs.log" \
  bash "$KORVEL_TOP/scripts/gen-ide-stubs.sh" --check

# The archive, as `pecl package` makes it; it holds the files package.xml lists.
archive=$work/korvel-$version.tgz
check "pecl package makes korvel-$version.tgz" "$work/pecl-package.log" \
  bash -c 'cd "$1" && pecl package "$2"' _ "$work" "$KORVEL_TOP/package.xml"
if [ -f "$archive" ]; then
  listed=$(sed -n 's|^ *<file name="\([^"]*\)".*|korvel-'"$version"'/\1|p' "$KORVEL_TOP/package.xml" | LC_ALL=C sort)
  held=$(tar tzf "$archive" | grep -v '^package.xml$' | LC_ALL=C sort)
  if [ "$listed" = "$held" ]; then pass "the archive holds the listed files"; else
    fail "the archive holds other files than package.xml lists:"
    diff <(echo "$listed") <(echo "$held") | grep '^[<>]' | head -n 10 | sed 's/^/    /'
  fi
fi

# load_check NAME MODULE_DIR: loads the module from MODULE_DIR through a copy of korvel.ini (with the
# settings changed, to see that they are read) and checks what the request sees and does.
load_check() {
  local name=$1 dir=$2 conf=$work/conf-$1
  mkdir -p "$conf"
  sed -e 's/^korvel.validate_string = 1/korvel.validate_string = 0/' \
      -e 's/^korvel.strict_mode = 1/korvel.strict_mode = 0/' "$KORVEL_TOP/korvel.ini" >"$conf/korvel.ini"
  : >"$conf/php.ini"
  # php.ini is the empty one, the extra ini folder holds korvel.ini alone.
  check "$name: loads through korvel.ini" "$work/load-$name.log" \
    env PHP_INI_SCAN_DIR="$conf" "$PHP_BIN" -c "$conf/php.ini" -d "extension_dir=$dir" -r '
      $want = [phpversion("korvel"), ini_get("korvel.validate_string"), ini_get("korvel.strict_mode")];
      echo implode(" ", $want), "\n";
      $ini = php_ini_scanned_files();
      // With korvel.validate_string = 0 from the ini file, a string that is not UTF-8 is written.
      class T extends KorvelMessage {
          protected $s;
          public static function getDescriptor() {
              $b = new KorvelDescriptorBuilder();
              $b->addField(1, new KorvelFieldDescriptor(["type" => Korvel::TYPE_STRING, "name" => "s"]));
              return $b->build();
          }
      }
      $bytes = Korvel::encode(new T(["s" => "\xff"]));
      echo bin2hex((string) $bytes), "\n";
      exit($want === [$argv[1], "0", "0"] && strpos((string) $ini, "korvel.ini") !== false
        && (new ReflectionExtension("korvel"))->getVersion() === $argv[1] && $bytes === "\x0a\x01\xff" ? 0 : 1);' "$version"
}

if [ -f "$archive" ]; then
  # pecl install into a root of its own (--packagingroot), with PEAR's temporary folders in it too
  # (a private .pearrc). PEAR unpacks below the root but builds from the unprefixed temporary path: a link
  # makes the two the same place.
  pear_home=$work/pecl
  mkdir -p "$pear_home$pear_home/temp"
  ln -s "$pear_home$pear_home/temp" "$pear_home/temp"
  cfg_base=$(basename "$PHP_CONFIG")
  "$PHP_BIN" -n -r 'echo "#PEAR_Config 0.9\n", serialize(["temp_dir" => "$argv[1]/temp",
    "download_dir" => "$argv[1]/download", "cache_dir" => "$argv[1]/cache", "php_bin" => $argv[2],
    "php_suffix" => $argv[3]]);' "$pear_home" "$PHP_BIN" "${cfg_base#*php-config}" >"$pear_home/.pearrc"
  check "pecl install korvel-$version.tgz" "$work/pecl-install.log" \
    env HOME="$pear_home" PATH="$(dirname "$PHP_CONFIG"):$PATH" MAKEFLAGS="-j$(korvel_jobs)" \
    pecl install --packagingroot="$pear_home" "$archive"
  if [ -f "$pear_home$extdir/korvel.so" ]; then
    load_check pecl "$pear_home$extdir"
  else
    fail "pecl install left no $pear_home$extdir/korvel.so"
  fi

  # The archive built by hand: phpize, configure, make, make install into a temporary root.
  mkdir -p "$work/phpize"
  root=$work/phpize/root
  check "phpize && ./configure && make && make install INSTALL_ROOT=..." "$work/phpize.log" bash -c '
    set -e
    cd "$1" && tar xzf "$2" && cd "korvel-$3"
    "$4" && ./configure --with-php-config="$5" && make -j"$6" && make install INSTALL_ROOT="$7"' _ \
    "$work/phpize" "$archive" "$version" "$PHPIZE" "$PHP_CONFIG" "$(korvel_jobs)" "$root"
  if [ -f "$root$extdir/korvel.so" ]; then
    load_check phpize "$root$extdir"
  else
    fail "make install left no $root$extdir/korvel.so"
  fi
fi

# A PHP older than 8.1 is refused, with a message that says what to do.
fake=$work/old-php/php-config
mkdir -p "$(dirname "$fake")"
printf '#!/bin/sh\ncase $1 in --vernum) echo 80030 ;; --version) echo 8.0.30 ;; *) exit 1 ;; esac\n' >"$fake"
chmod +x "$fake"
if out=$(PHP_CONFIG=$fake KORVEL_BUILD_DIR=$work/old-php/build bash "$KORVEL_TOP/scripts/build.sh" 2>&1); then
  fail "a build for PHP 8.0 went ahead"
elif grep -q "is PHP 8.0.30; korvel needs PHP 8.1 or later" <<<"$out" && grep -q PHP_CONFIG <<<"$out"; then
  pass "PHP 8.0 is refused"
else
  fail "PHP 8.0 is refused without saying why: $out"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
