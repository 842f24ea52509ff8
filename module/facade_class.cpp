// Korvel::decode and Korvel::encode: the static facade over the entry operations.
#include "module/module.h"
#include "module/entry.h"

ZEND_METHOD(Korvel, decode);
ZEND_METHOD(Korvel, encode);

ZEND_METHOD(Korvel, decode)
{
    zend_string *class_name;
    zend_string *bytes;
    ZEND_PARSE_PARAMETERS_START(2, 2)
        Z_PARAM_STR(class_name)
        Z_PARAM_STR(bytes)
    ZEND_PARSE_PARAMETERS_END();

    const char *name = ZSTR_VAL(class_name);
    size_t name_len = ZSTR_LEN(class_name);
    // One leading backslash is dropped; the caller's string is left as it is.
    if (name_len > 0 && name[0] == '\\') {
        name++;
        name_len--;
    }
    php_korvel_decode(name, name_len, ZSTR_VAL(bytes), ZSTR_LEN(bytes), return_value);
}

ZEND_METHOD(Korvel, encode)
{
    zval *object;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_OBJECT(object)
    ZEND_PARSE_PARAMETERS_END();
    php_korvel_encode(Z_OBJCE_P(object), Z_OBJ_P(object), return_value);
}
