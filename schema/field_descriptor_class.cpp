// PLACEHOLDER: to be written.
#include "module/module.h"
#include "common/common.h"
#include "schema/schema.h"
#include "schema/field_descriptor_arginfo.h"
zend_class_entry *php_korvel_field_descriptor_class_entry;

ZEND_METHOD(KorvelFieldDescriptor, __construct) {}
ZEND_METHOD(KorvelFieldDescriptor, getName) {}
ZEND_METHOD(KorvelFieldDescriptor, getType) {}
ZEND_METHOD(KorvelFieldDescriptor, getDefault) {}
ZEND_METHOD(KorvelFieldDescriptor, isExtension) {}
void php_korvel_field_descriptor_class_init()
{
    php_korvel_field_descriptor_class_entry = register_class_KorvelFieldDescriptor();
    php_korvel_register_alias("Korvel\\FieldDescriptor", php_korvel_field_descriptor_class_entry);
}
