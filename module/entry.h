// The three entry operations shared by the Korvel facade and KorvelMessage.
#ifndef KORVEL_MODULE_ENTRY_H
#define KORVEL_MODULE_ENTRY_H

#include "common/engine.h"

// Decodes `bytes` into a new object of the named class, into return_value. 0 on success (return_value
// stays null when the input was malformed and the exception was thrown), non-zero on failure.
int php_korvel_decode(const char *class_name, size_t class_name_len, const char *bytes, size_t bytes_len,
                      zval *return_value);
// Decodes `bytes` into the existing message obj, merging: singular values read replace the stored ones,
// repeated fields append, nested messages merge as the decoder merges them. 0 on success; non-zero with
// an exception pending (the malformed-input exception when the bytes are bad; what was read before the
// bad part stays in obj).
int php_korvel_merge_from_string(zend_object *obj, const char *bytes, size_t bytes_len);
// The size in bytes of obj's encoding into *size. 0 on success, non-zero with an exception pending.
int php_korvel_byte_size(zend_object *obj, zend_long *size);
// Encodes obj into a string in return_value ('' for a message with nothing to write; left null on failure).
int php_korvel_encode(zend_class_entry *ce, zend_object *obj, zval *return_value);
// Converts obj to an array in *out (initialised here). 0 on success.
int php_korvel_to_array(zend_class_entry *ce, int throws, zend_object *obj, zval *out);

#endif
