#!/usr/bin/env bash
# Tests of protoc-gen-korvel: builds the plugin and the module, generates PHP classes (and the reference's
# Python classes) for tests/plugin/protos in a temporary folder, and checks them: generation and its
# errors, php -l, class shape, descriptors, enums, defaults, accessors, round trips korvel <-> the
# reference python3-protobuf both ways, the plugin parameters, a FileDescriptorSet decoded with classes
# generated from descriptor.proto, and the demo's generated part. Prints every failed check; ends with
# "N passed, M failed".
# Options: -v prints the passed checks too; -k keeps the temporary folder.
# KORVEL_SO: use this module instead of building one.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
PHP=${PHP_BIN:-/usr/bin/php8.2}
PHP_CGI=${PHP_CGI_BIN:-/usr/bin/php-cgi8.2}
PY=/usr/bin/python3
verbose=0
keep=0
for a in "$@"; do
  case $a in
    -v) verbose=1 ;;
    -k) keep=1 ;;
  esac
done

passed=0
failed=0
pass() { passed=$((passed + 1)); [ $verbose -eq 1 ] && echo "PASS: $1"; return 0; }
fail() { failed=$((failed + 1)); echo "FAIL: $1"; }
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit $?
}

# Counts the PASS/FAIL lines a check script prints; a script that stops before its DONE line (a fatal
# error, a crash) counts as one more failure, shown with the end of its output.
run_checks() {
  local label=$1; shift
  local out rc
  out=$("$@" 2>&1)
  rc=$?
  while IFS= read -r line; do
    case $line in
      PASS:*) pass "${line#PASS: }" ;;
      FAIL:*) fail "${line#FAIL: }" ;;
    esac
  done <<<"$out"
  if ! grep -q '^DONE$' <<<"$out"; then
    fail "$label: stopped early (exit code $rc); its last output:"
    grep -v -E '^(PASS|FAIL|HEX) ' <<<"$out" | tail -n 8 | sed 's/^/    /'
  fi
  printf '%s\n' "$out" | grep '^HEX ' >>"$tmp/results.txt"
}

need=()
for p in python3-protobuf protobuf-compiler php8.2-cli php8.2-cgi php-google-protobuf php8.2-bcmath; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null 2>&1 || {
      apt-get update -qq >/dev/null 2>&1 || true
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null 2>&1
    }
  else
    echo "missing packages: ${need[*]} (sudo apt-get install ${need[*]})"
  fi
fi

tmp=$(mktemp -d)
if [ $keep -eq 1 ]; then echo "keeping $tmp"; else trap 'rm -rf "$tmp"' EXIT; fi
: >"$tmp/results.txt"

# 1. Build.
if plugin=$(bash "$top/plugin/build.sh" 2>"$tmp/plugin-build.log"); then
  pass "plugin: builds"
else
  fail "plugin: build failed"; tail -n 20 "$tmp/plugin-build.log"; finish
fi
if [ -n "${KORVEL_SO:-}" ]; then
  so=$KORVEL_SO
elif so=$(bash "$top/scripts/build.sh" 2>"$tmp/module-build.log" | tail -n 1) && [ -f "$so" ]; then
  :
else
  fail "module: build failed"; tail -n 20 "$tmp/module-build.log"; finish
fi
php_run() { timeout 120 "$PHP" -n -d extension="$so" -d precision=17 "$@"; }

protos=$here/protos
gen=$tmp/php
mkdir -p "$gen" "$tmp/py" "$tmp/params" "$tmp/err"
pgen() { timeout 60 protoc --plugin=protoc-gen-korvel="$plugin" "$@"; }

# 2. Generation.
main_protos=()
for f in "$protos"/*.proto; do
  [ "$(basename "$f")" = variants.proto ] || main_protos+=("$f")
done
if pgen -I"$protos" --korvel_out=api=korvel:"$gen" "${main_protos[@]}" 2>"$tmp/gen.log"; then
  pass "generate: classes for $(ls "$protos" | wc -l) test .proto files"
else
  fail "generate: protoc --korvel_out failed: $(head -c 400 "$tmp/gen.log")"; finish
fi
if pgen -I"$protos" --korvel_out=api=korvel,unknown_fields=korvel_test.variants.Keeper,single_property=korvel_test.variants.Flat,single_property_name=_values:"$gen" \
     "$protos/variants.proto" 2>"$tmp/gen-variants.log"; then
  pass "generate: variants.proto with unknown_fields, single_property and single_property_name"
else
  fail "generate: variants.proto with parameters: $(head -c 400 "$tmp/gen-variants.log")"
fi
if pgen -I/usr/include --korvel_out=api=korvel:"$gen" google/protobuf/descriptor.proto 2>"$tmp/gen-desc.log"; then
  pass "generate: classes for google/protobuf/descriptor.proto"
else
  fail "generate: descriptor.proto: $(head -c 400 "$tmp/gen-desc.log")"
fi
if pgen -I"$protos" --korvel_out=api=korvel,no_defaults,wakeup_sleep,namespace_prefix=Vendor.Gen:"$tmp/params" "$protos/scalars2.proto" 2>"$tmp/gen-params.log"; then
  pass "generate: scalars2.proto with no_defaults, wakeup_sleep and namespace_prefix"
else
  fail "generate: scalars2.proto with parameters: $(head -c 400 "$tmp/gen-params.log")"
fi
if ! protoc -I"$protos" --python_out="$tmp/py" "$protos"/*.proto 2>"$tmp/gen-py.log"; then
  fail "reference: protoc --python_out failed: $(head -c 400 "$tmp/gen-py.log")"; finish
fi

# Generation errors: what korvel cannot represent stops protoc with a message that names the culprit.
expect_error() {
  local title=$1 want=$2; shift 2
  local log=$tmp/err/out.log
  if pgen "$@" 2>"$log"; then
    fail "$title: protoc succeeded"
  elif grep -qF -- "$want" "$log"; then
    pass "$title"
  else
    fail "$title: message does not mention \"$want\": $(head -c 300 "$log")"
  fi
}
errs=$here/errors
expect_error "errors: a group field stops the generation and names the field" \
  "field korvel_test.errors.WithGroup.result (group.proto) is a group (Result)" -I"$errs" --korvel_out=api=korvel:"$tmp/err" "$errs/group.proto"
expect_error "errors: a group extension stops the generation and names it" \
  "extension field korvel_test.errors.extra (group_extension.proto) is a group (Extra)" -I"$errs" --korvel_out=api=korvel:"$tmp/err" "$errs/group_extension.proto"
expect_error "errors: two types that differ only in case are refused" \
  "would both become the PHP class" -I"$errs" --korvel_out=api=korvel:"$tmp/err" "$errs/case_collision.proto"
expect_error "errors: with unknown_fields and single_property a field named _Unknown is refused" \
  "field korvel_test.errors.Keeps._Unknown (unknown_name.proto): the name _unknown is where korvel keeps unknown fields" \
  -I"$errs" --korvel_out=api=korvel,unknown_fields,single_property:"$tmp/err" "$errs/unknown_name.proto"
if pgen -I"$errs" --korvel_out=api=korvel,unknown_fields:"$tmp/err" "$errs/unknown_name.proto" 2>"$tmp/err/out.log"; then
  pass "errors: with unknown_fields alone a field named _Unknown is a property of its own and allowed"
else
  fail "errors: with unknown_fields alone a field named _Unknown is refused: $(head -c 300 "$tmp/err/out.log")"
fi
expect_error "errors: protobuf style: two fields whose accessors differ only in case are refused" \
  "field foobar and field foo_bar of korvel_test.errors.Clash (accessor_collision.proto) would both have the accessors" \
  -I"$errs" --korvel_out="$tmp/err" "$errs/accessor_collision.proto"
expect_error "errors: an unknown parameter is refused" \
  'unknown parameter "bogus"' -I"$protos" --korvel_out=bogus:"$tmp/err" "$protos/oneof.proto"
expect_error "errors: a parameter that takes no value is refused with one" \
  "no_defaults takes no value" -I"$protos" --korvel_out=no_defaults=1:"$tmp/err" "$protos/oneof.proto"
expect_error "errors: single_property_name must be a property name" \
  "single_property_name needs a PHP property name" -I"$protos" --korvel_out=single_property_name=1x:"$tmp/err" "$protos/oneof.proto"

# 3. Every generated file is valid PHP.
while IFS= read -r f; do
  rel=${f#"$tmp"/}
  if msg=$("$PHP" -n -l "$f" 2>&1); then pass "php -l $rel"; else fail "php -l $rel: $msg"; fi
done < <(find "$gen" "$tmp/params" -name '*.php' | sort)

# 4. Reference data.
if ! "$PY" "$here/reference.py" schema "$tmp/py" >"$tmp/schema.json" 2>"$tmp/ref.log" ||
   ! "$PY" "$here/reference.py" cases "$tmp/py" >"$tmp/cases.jsonl" 2>>"$tmp/ref.log"; then
  fail "reference: reference.py failed: $(tail -n 5 "$tmp/ref.log")"; finish
fi
set_file=$tmp/descriptor_set.bin
if protoc --descriptor_set_out="$set_file" --include_imports --include_source_info -I"$protos" -I/usr/include \
     "$protos"/*.proto google/protobuf/descriptor.proto google/protobuf/struct.proto google/protobuf/type.proto \
     google/protobuf/api.proto google/protobuf/timestamp.proto 2>"$tmp/set.log" &&
   "$PY" "$here/reference.py" realworld "$set_file" >"$tmp/realworld.jsonl" 2>>"$tmp/set.log"; then
  cat "$tmp/realworld.jsonl" >>"$tmp/cases.jsonl"
else
  fail "real world: cannot write or read the FileDescriptorSet: $(tail -n 5 "$tmp/set.log")"
fi

# 5. Shape (reflection only) and runtime behaviour of the generated classes.
run_checks "shape checks" php_run "$here/inc/shape.php" "$gen" "$tmp/schema.json"
run_checks "runtime checks" php_run "$here/inc/runtime.php" "$gen" "$tmp/schema.json"
run_checks "parameter checks" php_run "$here/inc/params.php" "$tmp/params"

# 6. Round trips, one PHP process per case so that a crash shows which case caused it.
while IFS= read -r id; do
  run_checks "round trip case $id" php_run "$here/inc/roundtrip.php" "$gen" "$tmp/schema.json" "$tmp/cases.jsonl" "$id"
done < <("$PY" -c 'import json,sys; [print(json.loads(l)["id"]) for l in open(sys.argv[1]) if l.strip()]' "$tmp/cases.jsonl")
run_checks "unknown-field checks" php_run "$here/inc/variants.php" "$gen" "$tmp/cases.jsonl"
out=$("$PY" "$here/reference.py" verify "$tmp/py" "$tmp/cases.jsonl" "$tmp/results.txt" 2>&1)
while IFS= read -r line; do
  case $line in
    PASS:*) pass "${line#PASS: }" ;;
    FAIL:*) fail "${line#FAIL: }" ;;
    *) [ -n "$line" ] && echo "    $line" ;;
  esac
done <<<"$out"

# The demo's generated part: its classes generate, encode and decode, and protoc reads the bytes back.
demo=$top/demo/generated
mkdir -p "$tmp/demo"
if ! pgen -I"$demo" --korvel_out=api=korvel:"$tmp/demo" "$demo/shop.proto" 2>"$tmp/demo.log"; then
  fail "demo: generating shop.proto failed: $(head -c 300 "$tmp/demo.log")"
elif ! out=$(php_run "$demo/demo.php" "$tmp/demo" "$tmp/demo/order.bin" 2>&1) ||
     ! grep -q '^re-encodes to the same bytes: true$' <<<"$out"; then
  fail "demo: demo/generated/demo.php: $(tail -n 5 <<<"$out")"
elif ! protoc --decode=demo.shop.Order -I"$demo" "$demo/shop.proto" <"$tmp/demo/order.bin" 2>&1 |
       grep -q '^customer: "Grace Hopper"$'; then
  fail "demo: protoc --decode does not read the order korvel wrote"
else
  pass "demo: demo/generated classes encode and decode an order that protoc reads back"
fi

# 7. protobuf-style classes (api=protobuf, the default): names and methods as protoc --php_out gives them
# for the proto3 files, and their behaviour.
pbgen=$tmp/pb-korvel
pbref=$tmp/pb-protobuf
mkdir -p "$pbgen" "$pbref"
proto3_files=()
for f in "$protos"/*.proto; do
  grep -q '^syntax = "proto3"' "$f" && proto3_files+=("$(basename "$f")")
done
# tests/plugin/pbonly: files only this style is checked with (they import protobuf's own .proto files).
if pgen -I"$protos" --korvel_out="$pbgen" $(cd "$protos" && ls *.proto) 2>"$tmp/pb-gen.log" &&
   pgen -I"$here/pbonly" -I/usr/include --korvel_out="$pbgen" $(cd "$here/pbonly" && ls *.proto) \
     google/protobuf/wrappers.proto 2>>"$tmp/pb-gen.log"; then
  pass "protobuf style: classes for every test .proto file"
else
  fail "protobuf style: generation failed: $(head -c 400 "$tmp/pb-gen.log")"
fi
if pgen -I"$protos" --korvel_out=api=protobuf,single_property:"$tmp/err" "$protos/oneof.proto" 2>"$tmp/err/out.log"; then
  fail "protobuf style: single_property is accepted"
elif grep -qF "single_property needs api=korvel" "$tmp/err/out.log"; then
  pass "protobuf style: single_property is refused"
else
  fail "protobuf style: single_property refused with: $(head -c 300 "$tmp/err/out.log")"
fi
bad=0
while IFS= read -r f; do
  "$PHP" -n -l "$f" >/dev/null 2>&1 || { bad=1; fail "protobuf style: php -l ${f#"$tmp"/}"; }
done < <(find "$pbgen" -name '*.php')
[ $bad -eq 0 ] && pass "protobuf style: every generated file is valid PHP"
if (cd "$protos" && protoc --php_out="$pbref" "${proto3_files[@]}") 2>"$tmp/pb-ref.log" &&
   (cd "$here/pbonly" && protoc -I. -I/usr/include --php_out="$pbref" *.proto) 2>>"$tmp/pb-ref.log"; then
  run_checks "protobuf names" php_run "$here/inc/pb_names.php" "$pbref" "$pbgen"
else
  fail "protobuf style: protoc --php_out failed: $(head -c 300 "$tmp/pb-ref.log")"
fi
run_checks "protobuf-style behaviour" php_run "$here/inc/pb_runtime.php" "$pbgen"
run_checks "gRPC client" php_run "$here/inc/pb_grpc.php" "$pbgen"

# The drop-in program (demo/dropin/program.php), written against protobuf's generated classes: the same
# output on korvel with protoc-gen-korvel's classes as on protobuf's pure-PHP runtime with protoc's, and
# protoc reads the bytes korvel wrote.
if out=$(KORVEL_SO_GIVEN=$so PLUGIN=$plugin bash "$top/demo/dropin/run.sh" "$tmp/dropin" 2>&1) &&
   grep -q '^same output on both runtimes: true$' <<<"$out"; then
  pass "drop-in: the program gives the same output on korvel and on protobuf's runtime"
else
  fail "drop-in: the outputs differ: $(tail -n 12 <<<"$out")"
fi
if protoc --decode=demo.store.Order -I"$top/demo/dropin" "$top/demo/dropin/store.proto" <"$tmp/dropin/korvel.bin" 2>&1 |
     grep -q '^customer: "Grace Hopper"$'; then
  pass "drop-in: protoc --decode reads the order korvel wrote"
else
  fail "drop-in: protoc --decode does not read the order korvel wrote"
fi

# 8. Two requests in one process: descriptors and registrations are made again in the second.
# php-cgi gets a clean environment: CGI variables inherited from a test harness (SCRIPT_FILENAME and
# others) would make it run another script than the one named here.
if [ -x "$PHP_CGI" ] && [ -z "${KORVEL_CGI_CHILD:-}" ]; then
  out=$(env -i PATH=/usr/bin:/bin KORVEL_CGI_CHILD=1 GEN_DIR="$gen" \
        timeout 60 "$PHP_CGI" -n -q -d extension="$so" -T 2 "$here/inc/requests.php" 2>&1)
  if [ "$(grep -c '^request ok$' <<<"$out")" -eq 2 ]; then
    pass "requests: two requests in one process each build descriptors and register extensions"
  else
    fail "requests: two requests in one process: $(head -c 300 <<<"$out")"
  fi
fi

finish
