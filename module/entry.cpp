// The decode, encode and to-array entries shared by the Korvel facade and KorvelMessage.
#include "module/entry.h"
#include "module/module.h"
#include "schema/schema.h"
#include "codec/codec.h"
#include "message/message.h"
#include "unknown/unknown.h"

static const char container_failed[] = "php_korvel_get_scheme_container failed. %s does not have getDescriptor method";

int php_korvel_decode(const char *class_name, size_t class_name_len, const char *bytes, size_t bytes_len,
                      zval *return_value)
{
    // An empty input is the encoding of a message with no field set.
    php_korvel_scheme_container *container;
    if (php_korvel_get_scheme_container(class_name, class_name_len, 0, &container)) {
        if (!EG(exception)) {
            zend_error(E_ERROR, container_failed, class_name);
        }
        return 1;
    }

    HashTable *class_cache = KORVEL_G(class_cache);
    auto *ce = static_cast<zend_class_entry *>(zend_hash_str_find_ptr(class_cache, class_name, class_name_len));
    if (!ce) {
        zend_string *name = zend_string_init(class_name, class_name_len, 0);
        ce = zend_lookup_class(name);
        zend_string_release(name);
        if (!ce) {
            if (!EG(exception)) {
                zend_error(E_ERROR, "class lookup failed. %s does exist", class_name);
            }
            return 1;
        }
        zend_hash_str_update_ptr(class_cache, class_name, class_name_len, ce);
    }

    zval object;
    if (!php_korvel_object_create(&object, ce)) {
        return 1;
    }
    zend_object *obj = Z_OBJ(object);
    if (php_korvel_properties_init_with(obj, container)) {
        zval_ptr_dtor(&object);
        return 1;
    }

    if (container->process_unknown_fields > 0) {
        php_korvel_fields f;
        if (php_korvel_fields_open(&f, obj, container, true)) {
            zval *existing = php_korvel_fields_find_unknown(&f);
            if (existing) {
                ZVAL_DEREF(existing);
            }
            if (!existing || Z_TYPE_P(existing) == IS_NULL) {
                zval set;
                php_korvel_unknown_field_set_create(&set);
                if (!php_korvel_fields_store_unknown(&f, &set)) {
                    zval_ptr_dtor(&object);
                    return 1;
                }
            }
        }
    }

    if (!php_korvel_decode_message(bytes, bytes + bytes_len, container, obj, 0)) {
        zval_ptr_dtor(&object);
        // An exception already pending (thrown inside the decoder) becomes the previous exception.
        zend_throw_exception(php_korvel_invalid_protocol_buffer_exception_class_entry,
                             "passed variable contains malformed byte sequence. or it contains unsupported tag", 0);
        return 0;
    }
    if (container->use_wakeup_and_sleep > 0) {
        php_korvel_execute_wakeup(obj, container);
    }
    ZVAL_COPY_VALUE(return_value, &object);
    return 0;
}

int php_korvel_encode(zend_class_entry *ce, zend_object *obj, zval *return_value)
{
    php_korvel_scheme_container *container;
    if (php_korvel_get_scheme_container_for(ce, &container)) {
        if (!EG(exception)) {
            zend_error(E_ERROR, container_failed, ZSTR_VAL(ce->name));
        }
        return 1;
    }
    // Small messages are written on the stack and copied once into the result string; larger ones move
    // to request memory when they outgrow it.
    uint8_t storage[korvel::buffer::INITIAL_CAPACITY];
    php_korvel_serializer buffer;
    korvel::buffer::init_borrowed(&buffer, storage);
    int status = php_korvel_encode_message(obj, container, &buffer, 0);
    // -1 without an exception: a type with nothing to encode, written as the empty message.
    if (status == 1 || EG(exception)) {
        korvel::buffer::release(&buffer);
        return 1;
    }
    if (buffer.buffer_size > 0) {
        RETVAL_STR(php_korvel_serializer_take_string(&buffer));
    } else {
        korvel::buffer::release(&buffer);
        RETVAL_EMPTY_STRING();
    }
    return 0;
}

int php_korvel_to_array(zend_class_entry *ce, int throws, zend_object *obj, zval *out)
{
    ZVAL_NULL(out);
    php_korvel_scheme_container *container;
    if (php_korvel_get_scheme_container_for(ce, &container)) {
        if (!EG(exception)) {
            if (throws) {
                zend_throw_exception_ex(zend_ce_exception, 0, container_failed, ZSTR_VAL(ce->name));
            } else {
                zend_error(E_ERROR, container_failed, ZSTR_VAL(ce->name));
            }
        }
        return 1;
    }
    array_init(out);
    if (php_korvel_encode_to_array(obj, container, throws, out, 0) != 0) {
        zval_ptr_dtor(out);
        ZVAL_NULL(out);
        return 1;
    }
    return 0;
}
