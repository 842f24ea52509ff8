// PLACEHOLDER: to be written.
#include "module/module.h"
#include "common/common.h"
#include "schema/schema.h"
#include "codec/helper_arginfo.h"
zend_class_entry *php_korvel_helper_class_entry;

ZEND_METHOD(KorvelHelper, writeVarint32) {}
ZEND_METHOD(KorvelHelper, writeVarint64) {}
ZEND_METHOD(KorvelHelper, zigzagEncode32) {}
ZEND_METHOD(KorvelHelper, zigzagDecode32) {}
ZEND_METHOD(KorvelHelper, zigzagEncode64) {}
ZEND_METHOD(KorvelHelper, zigzagDecode64) {}
ZEND_METHOD(KorvelHelper, debugZval) {}
void php_korvel_helper_class_init()
{
    php_korvel_helper_class_entry = register_class_KorvelHelper();
    php_korvel_register_alias("Korvel\\Helper", php_korvel_helper_class_entry);
}
