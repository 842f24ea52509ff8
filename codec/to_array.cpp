// PLACEHOLDER: to be written.
#include "codec/codec.h"
int php_korvel_encode_to_array(zend_object *, php_korvel_scheme_container *, int, zval *, int) { return -1; }
