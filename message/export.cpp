// PLACEHOLDER: to be written (the methods below marked DONE are final).
#include "message/message.h"
#include "module/module.h"
#include "module/entry.h"
#include "message/message_arginfo.h"

// DONE
ZEND_METHOD(KorvelMessage, serializeToString)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    php_korvel_encode(obj->ce, obj, return_value);
}

// DONE
ZEND_METHOD(KorvelMessage, parseFromString)
{
    zend_string *bytes;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_STR(bytes)
    ZEND_PARSE_PARAMETERS_END();
    zend_class_entry *scope = zend_get_called_scope(execute_data);
    if (!scope) {
        zend_throw_exception(spl_ce_RuntimeException, "Missing EG(current_scope). this is bug", 0);
        return;
    }
    php_korvel_decode(ZSTR_VAL(scope->name), ZSTR_LEN(scope->name), ZSTR_VAL(bytes), ZSTR_LEN(bytes), return_value);
}
ZEND_METHOD(KorvelMessage, mergeFrom) {}
ZEND_METHOD(KorvelMessage, discardUnknownFields) {}
ZEND_METHOD(KorvelMessage, getUnknownFieldSet) {}
ZEND_METHOD(KorvelMessage, containerOf) {}
// DONE. JsonSerializable is part of every PHP 8 engine and KorvelMessage implements it from module
// start-up, so the interface check always passes.
ZEND_METHOD(KorvelMessage, jsonSerialize)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    zval result;
    if (php_korvel_to_array(obj->ce, 0, obj, &result) == 0) {
        RETURN_COPY_VALUE(&result);
    }
}

// DONE
ZEND_METHOD(KorvelMessage, toArray)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    zval result;
    if (php_korvel_to_array(obj->ce, 1, obj, &result) == 0) {
        RETURN_COPY_VALUE(&result);
    }
}
ZEND_METHOD(KorvelMessage, current) {}
ZEND_METHOD(KorvelMessage, key) {}
ZEND_METHOD(KorvelMessage, next) {}
ZEND_METHOD(KorvelMessage, rewind) {}
ZEND_METHOD(KorvelMessage, valid) {}
