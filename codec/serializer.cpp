// PLACEHOLDER: to be written.
#include "codec/codec.h"
int php_korvel_encode_message(zend_object *, php_korvel_scheme_container *, php_korvel_serializer *, int) { return -1; }
