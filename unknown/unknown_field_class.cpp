// PLACEHOLDER: to be written.
#include "module/module.h"
#include "common/common.h"
#include "schema/schema.h"
#include "unknown/unknown_field_arginfo.h"
zend_class_entry *php_korvel_unknown_field_class_entry;

ZEND_METHOD(KorvelUnknownField, getNumber) {}
ZEND_METHOD(KorvelUnknownField, getType) {}
ZEND_METHOD(KorvelUnknownField, isVarint) {}
ZEND_METHOD(KorvelUnknownField, isFixed64) {}
ZEND_METHOD(KorvelUnknownField, isLengthDelimited) {}
ZEND_METHOD(KorvelUnknownField, isFixed32) {}
ZEND_METHOD(KorvelUnknownField, getAsVarintList) {}
ZEND_METHOD(KorvelUnknownField, getAsLengthDelimitedList) {}
ZEND_METHOD(KorvelUnknownField, getAsFloatList) {}
ZEND_METHOD(KorvelUnknownField, getAsDoubleList) {}
ZEND_METHOD(KorvelUnknownField, getAsFixed32List) {}
ZEND_METHOD(KorvelUnknownField, getAsFixed64List) {}
void php_korvel_unknown_field_class_init()
{
    php_korvel_unknown_field_class_entry = register_class_KorvelUnknownField();
    php_korvel_register_alias("Korvel\\UnknownField", php_korvel_unknown_field_class_entry);
}
#include "unknown/unknown.h"
void php_korvel_unknown_field_create(zval *out, uint32_t, uint32_t) { ZVAL_NULL(out); }
void php_korvel_unknown_field_append_varint(php_korvel_unknown_field *, uint64_t) {}
void php_korvel_unknown_field_append_bytes(php_korvel_unknown_field *, const char *, size_t) {}
