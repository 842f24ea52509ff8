// The decode, encode and to-array entries shared by the Korvel facade and KorvelMessage.
#include "module/entry.h"
#include "module/module.h"
#include "schema/schema.h"
#include "codec/codec.h"
#include "message/message.h"
#include "unknown/unknown.h"

static const char *const container_failed = php_korvel_msg_not_a_message_class;
static const char malformed[] = "passed variable contains malformed byte sequence. or it contains unsupported tag";

// The registry reports its failures with an exception; this covers a failure it left unreported.
static ZEND_COLD void report_container_failed(const char *class_name)
{
    if (!EG(exception)) {
        zend_throw_exception_ex(spl_ce_RuntimeException, 0, container_failed, class_name);
    }
}

// A decode that failed because of the class's properties (a typed or readonly property refusing its
// initial value, a throwing __set for an undeclared field): the malformed-input exception, with the
// property's error as its previous exception.
static ZEND_COLD void report_decode_failed()
{
    zend_throw_exception(php_korvel_invalid_protocol_buffer_exception_class_entry, malformed, 0);
}

// Where the decode of [bytes, bytes + len) failed, recorded on the malformed-input exception just thrown
// for it (its getOffset() and getFieldNumber()).
static ZEND_COLD void report_position(const char *bytes, size_t len)
{
    zend_object *ex = EG(exception);
    const char *at = KORVEL_G(decode_failed_at);
    if (!ex || !at || at < bytes || at > bytes + len ||
        !instanceof_function(ex->ce, php_korvel_invalid_protocol_buffer_exception_class_entry)) {
        return;
    }
    php_korvel_exception_set_position(ex, static_cast<zend_long>(at - bytes), KORVEL_G(decode_failed_number));
}

// The decoder's record of where it failed belongs to one top-level decode; user code run by a decode
// (__wakeup, autoloaders) may start another, which keeps its own.
struct failure_record {
    const char *at;
    zend_long number;
};

static inline failure_record start_failure_record()
{
    failure_record saved{KORVEL_G(decode_failed_at), KORVEL_G(decode_failed_number)};
    KORVEL_G(decode_failed_at) = nullptr;
    KORVEL_G(decode_failed_number) = -1;
    return saved;
}

static inline void end_failure_record(failure_record saved)
{
    KORVEL_G(decode_failed_at) = saved.at;
    KORVEL_G(decode_failed_number) = saved.number;
}

int php_korvel_decode(const char *class_name, size_t class_name_len, const char *bytes, size_t bytes_len,
                      zval *return_value)
{
    // An empty input is the encoding of a message with no field set.
    php_korvel_scheme_container *container;
    if (php_korvel_get_scheme_container(class_name, class_name_len, 0, &container)) {
        report_container_failed(class_name);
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
                zend_throw_exception_ex(spl_ce_RuntimeException, 0, php_korvel_msg_class_not_found, class_name);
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
    if (php_korvel_properties_init_fresh(obj, container)) {
        zval_ptr_dtor(&object);
        report_decode_failed();
        return 1;
    }

    if (!php_korvel_message_owe_unknown_set(obj, container)) {
        zval_ptr_dtor(&object);
        report_decode_failed();
        return 1;
    }

    KORVEL_G(decode_error) = nullptr;
    failure_record saved = start_failure_record();
    if (!php_korvel_decode_message(bytes, bytes + bytes_len, container, obj, 0)) {
        zval_ptr_dtor(&object);
        // An exception already pending (thrown inside the decoder) becomes the previous exception, unless
        // it is the decoder's own report of the input (an overlong tag), which the caller gets as it is.
        if (!EG(exception) || EG(exception) != KORVEL_G(decode_error)) {
            report_decode_failed();
        }
        report_position(bytes, bytes_len);
        end_failure_record(saved);
        KORVEL_G(decode_error) = nullptr;
        return 0;
    }
    end_failure_record(saved);
    if (container->use_wakeup_and_sleep > 0) {
        php_korvel_execute_wakeup(obj, container);
    }
    ZVAL_COPY_VALUE(return_value, &object);
    return 0;
}

int php_korvel_merge_from_string(zend_object *obj, const char *bytes, size_t bytes_len)
{
    php_korvel_scheme_container *container;
    if (php_korvel_get_scheme_container_for(obj->ce, &container)) {
        report_container_failed(ZSTR_VAL(obj->ce->name));
        return 1;
    }
    // Held: user code run by the decode (__wakeup of nested messages, destructors of replaced values)
    // may drop the caller's reference.
    GC_ADDREF(obj);
    int status = 0;
    KORVEL_G(decode_error) = nullptr;
    failure_record saved = start_failure_record();
    if (!php_korvel_message_owe_unknown_set(obj, container)) {
        report_decode_failed();
        status = 1;
    } else if (!php_korvel_decode_message(bytes, bytes + bytes_len, container, obj, 0)) {
        // What was read before the malformed part stays merged, as protobuf's parsers leave it. An
        // exception already pending (thrown inside the decoder) becomes the previous exception, unless it
        // is the decoder's own report of the input (an overlong tag).
        if (!EG(exception) || EG(exception) != KORVEL_G(decode_error)) {
            report_decode_failed();
        }
        report_position(bytes, bytes_len);
        status = 1;
    } else if (container->use_wakeup_and_sleep > 0) {
        php_korvel_execute_wakeup(obj, container);
    }
    end_failure_record(saved);
    KORVEL_G(decode_error) = nullptr;
    OBJ_RELEASE(obj);
    return status;
}

int php_korvel_byte_size(zend_object *obj, zend_long *size)
{
    php_korvel_scheme_container *container;
    if (php_korvel_get_scheme_container_for(obj->ce, &container)) {
        report_container_failed(ZSTR_VAL(obj->ce->name));
        return 1;
    }
    // The size is that of the encoding: the message is encoded, and the bytes are dropped.
    uint8_t storage[korvel::buffer::INITIAL_CAPACITY];
    php_korvel_serializer buffer;
    korvel::buffer::init_borrowed(&buffer, storage);
    int status = php_korvel_encode_message(obj, container, &buffer, 0);
    *size = status == 0 ? static_cast<zend_long>(buffer.buffer_size) : 0;
    korvel::buffer::release(&buffer);
    return status > 0 || EG(exception) ? 1 : 0;
}

int php_korvel_encode(zend_class_entry *ce, zend_object *obj, zval *return_value)
{
    // The cache of recently used classes answers first, without a call; the lookup fills it.
    php_korvel_scheme_container *container = php_korvel_cached_container_inline(ce);
    if (!container && php_korvel_get_scheme_container_for(ce, &container)) {
        report_container_failed(ZSTR_VAL(ce->name));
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
            // With the throw flag this is the engine's Exception; without it (jsonSerialize) the same text
            // comes as RuntimeException, which callers catching Exception catch too.
            zend_throw_exception_ex(throws ? zend_ce_exception : spl_ce_RuntimeException, 0, container_failed,
                                    ZSTR_VAL(ce->name));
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
