// PLACEHOLDER: to be written.
#include "codec/codec.h"
void php_korvel_format_value(zval *, int, uint64_t) {}
double php_korvel_string_to_double(const zend_string *) { return 0; }
bool php_korvel_utf8_is_valid(const char *, size_t) { return true; }
