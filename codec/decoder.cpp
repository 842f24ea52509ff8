// PLACEHOLDER: to be written.
#include "codec/codec.h"
bool php_korvel_decode_message(const char *, const char *, php_korvel_scheme_container *, zend_object *, int) { return false; }
void php_korvel_execute_wakeup(zend_object *, php_korvel_scheme_container *) {}
