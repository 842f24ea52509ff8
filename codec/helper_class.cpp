// KorvelHelper: the wire primitives for PHP code (varints, zigzag coding) and a dumper of a value's
// engine representation.
#include "module/module.h"
#include "common/common.h"
#include "schema/schema.h"
#include "codec/wire.h"
#include "codec/helper_arginfo.h"

zend_class_entry *php_korvel_helper_class_entry;

ZEND_METHOD(KorvelHelper, writeVarint32)
{
    zend_long value;
    if (zend_parse_parameters(ZEND_NUM_ARGS(), "l", &value) == FAILURE) {
        RETURN_THROWS();
    }
    if (value > INT32_MAX) {
        zend_throw_exception(spl_ce_InvalidArgumentException, "passed variable exceeds int32 max.", 0);
        RETURN_NULL();
    }
    if (value < INT32_MIN) {
        zend_throw_exception(spl_ce_InvalidArgumentException, "passed variable exceeds int32 min.", 0);
        RETURN_NULL();
    }
    uint8_t bytes[5];
    size_t n = korvel::wire::encode_varint32(bytes, static_cast<uint32_t>(value));
    RETURN_STRINGL_FAST(reinterpret_cast<const char *>(bytes), n);
}

ZEND_METHOD(KorvelHelper, writeVarint64)
{
    zend_long value;
    if (zend_parse_parameters(ZEND_NUM_ARGS(), "l", &value) == FAILURE) {
        RETURN_THROWS();
    }
    uint8_t bytes[10];
    size_t n = korvel::wire::encode_varint64(bytes, static_cast<uint64_t>(static_cast<int64_t>(value)));
    RETURN_STRINGL_FAST(reinterpret_cast<const char *>(bytes), n);
}

ZEND_METHOD(KorvelHelper, zigzagEncode32)
{
    zend_long value;
    if (zend_parse_parameters(ZEND_NUM_ARGS(), "l", &value) == FAILURE) {
        RETURN_THROWS();
    }
    // The low 32 bits as a signed value; the unsigned result fits the 64-bit host integer as it is.
    int32_t n = static_cast<int32_t>(static_cast<uint32_t>(value));
    RETURN_LONG(static_cast<zend_long>(korvel::wire::zigzag_encode32(n)));
}

ZEND_METHOD(KorvelHelper, zigzagDecode32)
{
    zend_long value;
    if (zend_parse_parameters(ZEND_NUM_ARGS(), "l", &value) == FAILURE) {
        RETURN_THROWS();
    }
    RETURN_LONG(static_cast<zend_long>(korvel::wire::zigzag_decode32(static_cast<uint32_t>(value))));
}

ZEND_METHOD(KorvelHelper, zigzagEncode64)
{
    zend_long value;
    if (zend_parse_parameters(ZEND_NUM_ARGS(), "l", &value) == FAILURE) {
        RETURN_THROWS();
    }
    // Results of 2^63 and above come back as negative host integers (the same 64 bits).
    RETURN_LONG(static_cast<zend_long>(korvel::wire::zigzag_encode64(static_cast<int64_t>(value))));
}

ZEND_METHOD(KorvelHelper, zigzagDecode64)
{
    zend_long value;
    if (zend_parse_parameters(ZEND_NUM_ARGS(), "l", &value) == FAILURE) {
        RETURN_THROWS();
    }
    RETURN_LONG(static_cast<zend_long>(korvel::wire::zigzag_decode64(static_cast<uint64_t>(value))));
}

namespace {

// The value word as the old engine layout held it for the value's type: booleans as 0 or 1, integers and
// doubles as themselves, resources by their number, objects by their handle, the other types by the
// address of their data. Null has no payload and shows 0.
uint64_t legacy_value_word(const zval *zv)
{
    switch (Z_TYPE_P(zv)) {
        case IS_TRUE:
            return 1;
        case IS_LONG:
            return static_cast<uint64_t>(Z_LVAL_P(zv));
        case IS_DOUBLE:
            return korvel::wire::double_bits(Z_DVAL_P(zv));
        case IS_STRING:
            return reinterpret_cast<uintptr_t>(Z_STRVAL_P(zv));
        case IS_ARRAY:
            return reinterpret_cast<uintptr_t>(Z_ARRVAL_P(zv));
        case IS_OBJECT:
            return Z_OBJ_HANDLE_P(zv);
        case IS_RESOURCE:
            return static_cast<uint64_t>(Z_RES_HANDLE_P(zv));
        default:
            return 0;
    }
}

// The second word of the old value slot: an object's handler table, a string's length, 0 otherwise.
uint64_t legacy_second_word(const zval *zv)
{
    switch (Z_TYPE_P(zv)) {
        case IS_OBJECT:
            return reinterpret_cast<uintptr_t>(Z_OBJ_HT_P(zv));
        case IS_STRING:
            return Z_STRLEN_P(zv);
        default:
            return 0;
    }
}

}  // namespace

ZEND_METHOD(KorvelHelper, debugZval)
{
    zval *arg;
    if (zend_parse_parameters(ZEND_NUM_ARGS(), "z", &arg) == FAILURE) {
        RETURN_THROWS();
    }
    const int is_ref = Z_ISREF_P(arg) ? 1 : 0;
    zval *zv = arg;
    ZVAL_DEREF(zv);
    // Values without a reference count (integers, interned strings, immutable arrays) have one holder.
    const uint32_t refcount = Z_REFCOUNTED_P(zv) ? GC_REFCOUNT(Z_COUNTED_P(zv)) : 1;
    const uint64_t word = legacy_value_word(zv);

    php_printf("{\n");
    php_printf("  address: 0x%x,\n", static_cast<unsigned>(reinterpret_cast<uintptr_t>(arg)));
    php_printf("  type: %d,\n", korvel::legacy_type_number(zv));
    php_printf("  is_ref: %d,\n", is_ref);
    php_printf("  refcount: %d,\n", static_cast<int>(refcount));
    php_printf("  value: {\n");
    php_printf("    lval: %ld,\n", static_cast<long>(word));
    php_printf("    double: %f,\n", korvel::wire::bits_double(word));
    if (Z_TYPE_P(zv) == IS_ARRAY) {
        const HashTable *ht = Z_ARRVAL_P(zv);
        // An array that never had an integer key has no next free key yet; the old engine said 0.
        const zend_long next = ht->nNextFreeElement == ZEND_LONG_MIN ? 0 : ht->nNextFreeElement;
        php_printf("    ht: {\n");
        php_printf("      address: 0x%x,\n", static_cast<unsigned>(reinterpret_cast<uintptr_t>(ht)));
        php_printf("      num_of_elements: %d,\n", static_cast<int>(zend_hash_num_elements(ht)));
        php_printf("      next_free_elements: %d,\n", static_cast<int>(next));
        php_printf("    },\n");
    }
    php_printf("    object: {\n");
    php_printf("      handle: 0x%x,\n", static_cast<unsigned>(word));
    php_printf("      handlers: 0x%x,\n", static_cast<unsigned>(legacy_second_word(zv)));
    php_printf("    },\n");
    php_printf("  }\n");
    php_printf("}\n");
}

void php_korvel_helper_class_init()
{
    php_korvel_helper_class_entry = register_class_KorvelHelper();
    php_korvel_register_alias("Korvel\\Helper", php_korvel_helper_class_entry);
}
