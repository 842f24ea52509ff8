// Shared by field_check.cpp (KorvelCheck) and repeated_view.cpp (the repeated and map views): the value
// checks of protobuf-style setters.
#ifndef KORVEL_MESSAGE_INTERNAL_VALUE_CHECK_H
#define KORVEL_MESSAGE_INTERNAL_VALUE_CHECK_H

#include "common/engine.h"

// How a check names the field in the exception it throws: "scope.name", or `name` alone when scope is
// nullptr. The parts are only put together when a check throws, so that a passing check costs nothing.
struct php_korvel_field_label {
    const char *scope;
    const char *name;
};
// The three printf arguments of a label for a "%s%s%s" in the format.
#define PHP_KORVEL_LABEL_ARGS(l) ((l).scope ? (l).scope : ""), ((l).scope ? "." : ""), (l).name

// Checks `value` (borrowed) against field type `type` (1..18) and writes what the field stores into *out
// (a new reference, caller owns). For message types the value must be an instance of `ce` (or of the class
// named `class_name` when ce is nullptr); null passes when `allow_null`. Returns false after throwing
// InvalidArgumentException whose message names `field`.
bool php_korvel_check_value(int32_t type, zval *value, zend_class_entry *ce, zend_string *class_name,
                            bool allow_null, const php_korvel_field_label &field, zval *out);

// Checks a map key against key type `type` and writes the array key it is stored under: *index for integer
// keys (bool as 0/1) with *str nullptr, else *str (a new reference, caller owns). False after throwing.
bool php_korvel_check_map_key(int32_t type, zval *key, const php_korvel_field_label &field, zend_ulong *index,
                              zend_string **str);

// The elements of an array, KorvelRepeatedField or KorvelMapField in `value`, or nullptr when it is none of
// these (the views give their message's array; an empty array when the field holds none).
HashTable *php_korvel_check_view_array(zval *value);

#endif
