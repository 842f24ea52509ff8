// PLACEHOLDER: to be written.
#include "module/module.h"
#include "common/common.h"
#include "schema/schema.h"
#include "unknown/unknown_field_set_arginfo.h"
zend_class_entry *php_korvel_unknown_field_set_class_entry;

ZEND_METHOD(KorvelUnknownFieldSet, count) {}
ZEND_METHOD(KorvelUnknownFieldSet, getField) {}
ZEND_METHOD(KorvelUnknownFieldSet, addField) {}
ZEND_METHOD(KorvelUnknownFieldSet, current) {}
ZEND_METHOD(KorvelUnknownFieldSet, key) {}
ZEND_METHOD(KorvelUnknownFieldSet, next) {}
ZEND_METHOD(KorvelUnknownFieldSet, rewind) {}
ZEND_METHOD(KorvelUnknownFieldSet, valid) {}
void php_korvel_unknown_field_set_class_init()
{
    php_korvel_unknown_field_set_class_entry = register_class_KorvelUnknownFieldSet(zend_ce_iterator);
    php_korvel_register_alias("Korvel\\UnknownFieldSet", php_korvel_unknown_field_set_class_entry);
}
#include "unknown/unknown.h"
void php_korvel_unknown_field_set_create(zval *out) { ZVAL_NULL(out); }
void php_korvel_unknown_field_set_clear(zend_object *) {}
void php_korvel_unknown_field_set_add(zend_object *, zval *) {}
php_korvel_unknown_field *php_korvel_unknown_field_set_find(zend_object *, uint32_t, uint32_t) { return nullptr; }
HashTable *php_korvel_unknown_field_set_fields(zend_object *) { return nullptr; }
