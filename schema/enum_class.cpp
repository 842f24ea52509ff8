// PLACEHOLDER: to be written.
#include "module/module.h"
#include "common/common.h"
#include "schema/schema.h"
#include "schema/enum_arginfo.h"
zend_class_entry *php_korvel_enum_class_entry;
zend_class_entry *php_korvel_enum_descriptor_class_entry;
zend_class_entry *php_korvel_enum_value_descriptor_class_entry;
zend_class_entry *php_korvel_enum_descriptor_builder_class_entry;

ZEND_METHOD(KorvelEnum, __construct) {}
ZEND_METHOD(KorvelEnum, isValid) {}
ZEND_METHOD(KorvelEnum, getName) {}
ZEND_METHOD(KorvelEnumDescriptor, __construct) {}
ZEND_METHOD(KorvelEnumValueDescriptor, __construct) {}
ZEND_METHOD(KorvelEnumDescriptorBuilder, __construct) {}
ZEND_METHOD(KorvelEnumDescriptorBuilder, addValue) {}
ZEND_METHOD(KorvelEnumDescriptorBuilder, build) {}
void php_korvel_enum_classes_init()
{
    php_korvel_enum_class_entry = register_class_KorvelEnum(php_korvel_enum_describable_class_entry);
    php_korvel_register_alias("Korvel\\Enum", php_korvel_enum_class_entry);
    php_korvel_enum_descriptor_class_entry = register_class_KorvelEnumDescriptor();
    php_korvel_register_alias("Korvel\\EnumDescriptor", php_korvel_enum_descriptor_class_entry);
    php_korvel_enum_value_descriptor_class_entry = register_class_KorvelEnumValueDescriptor();
    php_korvel_register_alias("Korvel\\EnumValueDescriptor", php_korvel_enum_value_descriptor_class_entry);
    php_korvel_enum_descriptor_builder_class_entry = register_class_KorvelEnumDescriptorBuilder();
    php_korvel_register_alias("Korvel\\EnumDescriptorBuilder", php_korvel_enum_descriptor_builder_class_entry);
}
