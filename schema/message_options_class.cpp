// PLACEHOLDER: to be written.
#include "module/module.h"
#include "common/common.h"
#include "schema/schema.h"
#include "schema/message_options_arginfo.h"
zend_class_entry *php_korvel_message_options_class_entry;
zend_class_entry *php_korvel_php_message_options_class_entry;

ZEND_METHOD(KorvelMessageOptions, getExtension) {}
ZEND_METHOD(KorvelPHPMessageOptions, setUseSingleProperty) {}
ZEND_METHOD(KorvelPHPMessageOptions, setUseWakeupAndSleep) {}
ZEND_METHOD(KorvelPHPMessageOptions, setSinglePropertyName) {}
ZEND_METHOD(KorvelPHPMessageOptions, setProcessUnknownFields) {}
void php_korvel_message_options_class_init()
{
    php_korvel_message_options_class_entry = register_class_KorvelMessageOptions();
    php_korvel_register_alias("Korvel\\MessageOptions", php_korvel_message_options_class_entry);
}
void php_korvel_php_message_options_class_init()
{
    php_korvel_php_message_options_class_entry = register_class_KorvelPHPMessageOptions();
    php_korvel_register_alias("Korvel\\PHPMessageOptions", php_korvel_php_message_options_class_entry);
}
