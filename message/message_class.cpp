// PLACEHOLDER: to be written.
#include "module/module.h"
extern "C" {
#include "ext/json/php_json.h"
}
#include "common/common.h"
#include "schema/schema.h"
#include "message/message_arginfo.h"
zend_class_entry *php_korvel_message_class_entry;

ZEND_METHOD(KorvelMessage, __construct) {}
ZEND_METHOD(KorvelMessage, serializeToString) {}
ZEND_METHOD(KorvelMessage, parseFromString) {}
ZEND_METHOD(KorvelMessage, mergeFrom) {}
ZEND_METHOD(KorvelMessage, clear) {}
ZEND_METHOD(KorvelMessage, clearAll) {}
ZEND_METHOD(KorvelMessage, has) {}
ZEND_METHOD(KorvelMessage, get) {}
ZEND_METHOD(KorvelMessage, mutable) {}
ZEND_METHOD(KorvelMessage, set) {}
ZEND_METHOD(KorvelMessage, setFrom) {}
ZEND_METHOD(KorvelMessage, append) {}
ZEND_METHOD(KorvelMessage, hasExtension) {}
ZEND_METHOD(KorvelMessage, getExtension) {}
ZEND_METHOD(KorvelMessage, setExtension) {}
ZEND_METHOD(KorvelMessage, clearExtension) {}
ZEND_METHOD(KorvelMessage, discardUnknownFields) {}
ZEND_METHOD(KorvelMessage, getUnknownFieldSet) {}
ZEND_METHOD(KorvelMessage, containerOf) {}
ZEND_METHOD(KorvelMessage, jsonSerialize) {}
ZEND_METHOD(KorvelMessage, toArray) {}
ZEND_METHOD(KorvelMessage, current) {}
ZEND_METHOD(KorvelMessage, key) {}
ZEND_METHOD(KorvelMessage, next) {}
ZEND_METHOD(KorvelMessage, rewind) {}
ZEND_METHOD(KorvelMessage, valid) {}
ZEND_METHOD(KorvelMessage, __call) {}
void php_korvel_message_class_init()
{
    php_korvel_message_class_entry = register_class_KorvelMessage(zend_ce_iterator, php_korvel_describable_class_entry, php_json_serializable_ce);
    php_korvel_register_alias("Korvel\\Message", php_korvel_message_class_entry);
}
#include "message/message.h"
zend_object_handlers php_korvel_message_handlers;
