dnl korvel: protobuf wire-format codec for PHP message classes described at run time.
PHP_ARG_ENABLE([korvel], [whether to enable korvel],
  [AS_HELP_STRING([--enable-korvel], [Enable the korvel protobuf codec])], [no])

if test "$PHP_KORVEL" != "no"; then
  PHP_REQUIRE_CXX()
  PHP_CXX_COMPILE_STDCXX(17, mandatory, PHP_KORVEL_STDCXX)

  KORVEL_SOURCES="module/korvel.cpp module/facade_class.cpp module/entry.cpp \
    common/properties.cpp \
    schema/scheme.cpp schema/registry.cpp schema/field_descriptor_class.cpp \
    schema/descriptor_builder_class.cpp schema/descriptor_class.cpp schema/enum_class.cpp \
    schema/extension_registry_class.cpp schema/message_options_class.cpp \
    codec/helper_class.cpp codec/format.cpp codec/decoder.cpp codec/serializer.cpp codec/to_array.cpp \
    message/message_class.cpp message/message_core.cpp message/accessors.cpp message/export.cpp \
    message/field_check.cpp message/repeated_view.cpp \
    unknown/unknown_field_class.cpp unknown/unknown_field_set_class.cpp \
    json/json_info.cpp json/json_print.cpp json/json_parse.cpp json/json_wkt.cpp"

  dnl The JSON reader is built on simdjson (Debian: libsimdjson-dev).
  PKG_CHECK_MODULES([SIMDJSON], [simdjson >= 3.0], [],
    [AC_MSG_ERROR([korvel needs simdjson 3.0 or later for its JSON mapping: install libsimdjson-dev])])
  PHP_EVAL_LIBLINE($SIMDJSON_LIBS, KORVEL_SHARED_LIBADD)
  PHP_SUBST(KORVEL_SHARED_LIBADD)

  dnl The library's flags (SIMDJSON_THREADS_ENABLED) shape its classes: the module must see them too.
  KORVEL_CXXFLAGS="$SIMDJSON_CFLAGS $PHP_KORVEL_STDCXX -fno-exceptions -fno-rtti -Wall -Wextra -Wshadow -Wno-unused-parameter -Wno-missing-field-initializers -I@ext_srcdir@ -DZEND_ENABLE_STATIC_TSRMLS_CACHE=1"
  PHP_NEW_EXTENSION(korvel, $KORVEL_SOURCES, $ext_shared,, $KORVEL_CXXFLAGS, cxx)
  PHP_ADD_BUILD_DIR($ext_builddir/module, 1)
  PHP_ADD_BUILD_DIR($ext_builddir/common, 1)
  PHP_ADD_BUILD_DIR($ext_builddir/schema, 1)
  PHP_ADD_BUILD_DIR($ext_builddir/codec, 1)
  PHP_ADD_BUILD_DIR($ext_builddir/message, 1)
  PHP_ADD_BUILD_DIR($ext_builddir/unknown, 1)
  PHP_ADD_BUILD_DIR($ext_builddir/json, 1)
fi
