// PLACEHOLDER: to be written.
#include "module/module.h"
#include "common/common.h"
#include "schema/schema.h"
#include "schema/descriptor_arginfo.h"
zend_class_entry *php_korvel_descriptor_class_entry;

ZEND_METHOD(KorvelDescriptor, __construct) {}
ZEND_METHOD(KorvelDescriptor, getName) {}
ZEND_METHOD(KorvelDescriptor, getField) {}
ZEND_METHOD(KorvelDescriptor, getFields) {}
ZEND_METHOD(KorvelDescriptor, dump) {}
void php_korvel_descriptor_class_init()
{
    php_korvel_descriptor_class_entry = register_class_KorvelDescriptor();
    php_korvel_register_alias("Korvel\\Descriptor", php_korvel_descriptor_class_entry);
}
void php_korvel_descriptor_create(zval *out) { ZVAL_NULL(out); }
