// PLACEHOLDER: to be written.
#include "module/module.h"
#include "common/common.h"
#include "schema/schema.h"
#include "schema/descriptor_builder_arginfo.h"
zend_class_entry *php_korvel_descriptor_builder_class_entry;

ZEND_METHOD(KorvelDescriptorBuilder, __construct) {}
ZEND_METHOD(KorvelDescriptorBuilder, addField) {}
ZEND_METHOD(KorvelDescriptorBuilder, getName) {}
ZEND_METHOD(KorvelDescriptorBuilder, setName) {}
ZEND_METHOD(KorvelDescriptorBuilder, build) {}
ZEND_METHOD(KorvelDescriptorBuilder, addExtensionRange) {}
ZEND_METHOD(KorvelDescriptorBuilder, getOptions) {}
void php_korvel_descriptor_builder_class_init()
{
    php_korvel_descriptor_builder_class_entry = register_class_KorvelDescriptorBuilder();
    php_korvel_register_alias("Korvel\\DescriptorBuilder", php_korvel_descriptor_builder_class_entry);
}
