// PLACEHOLDER: to be written.
#include "module/entry.h"
int php_korvel_decode(const char *, size_t, const char *, size_t, zval *) { return 1; }
int php_korvel_encode(zend_class_entry *, zend_object *, zval *) { return 1; }
int php_korvel_to_array(zend_class_entry *, int, zend_object *, zval *) { return 1; }
