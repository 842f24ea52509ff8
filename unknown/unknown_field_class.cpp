// KorvelUnknownField: the kept values of one field number that a message's schema does not name.
#include "module/module.h"
#include "common/common.h"
#include "schema/schema.h"
#include "codec/codec.h"
#include "codec/wire.h"
#include "unknown/unknown.h"
#include "unknown/unknown_field_arginfo.h"

// Null until php_korvel_unknown_field_class_init has run, so no record may be created earlier. The
// set class also compares against it to recognise entries.
zend_class_entry *php_korvel_unknown_field_class_entry;

namespace {

using korvel::wire::WIRE_FIXED32;
using korvel::wire::WIRE_FIXED64;
using korvel::wire::WIRE_LENGTH_DELIMITED;
using korvel::wire::WIRE_VARINT;

// Text kinds of php_korvel_format_value used by the list getters.
enum text_kind : int {
    // These numbers go unchanged to php_korvel_format_value, so they must match the kinds that
    // function knows and cannot be renumbered here alone.
    KIND_DOUBLE = 1,
    KIND_FLOAT = 2,
    KIND_INT64 = 3,
    KIND_UINT64 = 4,
    KIND_UINT32 = 13,
};

// One table shared by all records. It is filled once in php_korvel_unknown_field_class_init, and
// unknown_field_create points each object at it.
zend_object_handlers unknown_field_handlers;

// The creation path for `new`, unserialize(), clones and php_korvel_unknown_field_create alike.
// The allocation adds room behind the record for the declared properties of `ce`, which may be a
// subclass, so `zo` must remain the last member of the struct.
zend_object *unknown_field_create(zend_class_entry *ce)
{
    auto *field = static_cast<php_korvel_unknown_field *>(zend_object_alloc(sizeof(php_korvel_unknown_field), ce));
    field->number = 0;
    field->type = WIRE_VARINT;
    field->count = 0;
    field->capacity = 0;
    // A null array with count and capacity 0 is the valid empty state: unknown_field_free skips
    // it, and the first reserve_one allocates from it.
    field->elements = nullptr;
    zend_object_std_init(&field->zo, ce);
    object_properties_init(&field->zo, ce);
    // Without this table the engine would not reach unknown_field_free, nor know how far `zo` lies
    // from the start of the allocation.
    field->zo.handlers = &unknown_field_handlers;
    return &field->zo;
}

// Releases what the record owns: one reference for each byte string, then the array. Varint values
// have null `bytes` and need no release.
void unknown_field_free(zend_object *obj)
{
    php_korvel_unknown_field *field = php_korvel_unknown_field_from_obj(obj);
    for (uint32_t i = 0; i < field->count; i++) {
        if (field->elements[i].bytes) {
            zend_string_release(field->elements[i].bytes);
        }
    }
    if (field->elements) {
        efree(field->elements);
    }
    // The record is emptied before zend_object_std_dtor releases the PHP properties, because that
    // can run destructors of other objects, which must not meet freed values.
    field->elements = nullptr;
    field->count = 0;
    field->capacity = 0;
    // This ends only the standard part. The engine frees the memory block itself afterwards, using
    // the handler table's offset, so the record must not be freed here.
    zend_object_std_dtor(obj);
}

// A clone holds its own copy of every value; the byte strings are shared, as they are never changed.
zend_object *unknown_field_clone(zend_object *old_obj)
{
    php_korvel_unknown_field *old_field = php_korvel_unknown_field_from_obj(old_obj);
    // Taking the class from the old object keeps a cloned subclass instance in its subclass, with
    // room for that class's properties.
    zend_object *new_obj = unknown_field_create(old_obj->ce);
    php_korvel_unknown_field *new_field = php_korvel_unknown_field_from_obj(new_obj);
    new_field->number = old_field->number;
    new_field->type = old_field->type;
    if (old_field->count) {
        // Sized to the count, not the old capacity: a record with 5 values in room for 8 gives a
        // clone with capacity 5, whose next append grows it to 10.
        new_field->elements = static_cast<php_korvel_unknown_value *>(
            safe_emalloc(old_field->count, sizeof(php_korvel_unknown_value), 0));
        for (uint32_t i = 0; i < old_field->count; i++) {
            new_field->elements[i].varint = old_field->elements[i].varint;
            // This only adds a reference. Each record later releases its own, so either one can be
            // freed first.
            new_field->elements[i].bytes =
                old_field->elements[i].bytes ? zend_string_copy(old_field->elements[i].bytes) : nullptr;
        }
        new_field->count = old_field->count;
        new_field->capacity = old_field->count;
    }
    // Done last because it copies the PHP properties and then calls a subclass's __clone, if there
    // is one, which should see the new record already filled.
    zend_objects_clone_members(new_obj, old_obj);
    return new_obj;
}

// What var_dump and print_r show: the number, the wire type and how many values are kept.
HashTable *unknown_field_debug_info(zend_object *obj, int *is_temp)
{
    php_korvel_unknown_field *field = php_korvel_unknown_field_from_obj(obj);
    HashTable *info = zend_new_array(3);
    zval zv;
    ZVAL_LONG(&zv, field->number);
    // The add_new variant skips the check for an existing key, which holds here because the three
    // keys differ.
    zend_hash_str_add_new(info, "number", sizeof("number") - 1, &zv);
    ZVAL_LONG(&zv, field->type);
    zend_hash_str_add_new(info, "type", sizeof("type") - 1, &zv);
    ZVAL_LONG(&zv, field->count);
    zend_hash_str_add_new(info, "count", sizeof("count") - 1, &zv);
    *is_temp = 1;
    // With *is_temp set to 1 the caller frees this array after use. Properties declared by a
    // subclass do not appear in it.
    return info;
}

// Makes room for one more value.
void reserve_one(php_korvel_unknown_field *field)
{
    // The append functions call this before writing to elements[count]. It may move the array, so
    // a pointer to an element must not be kept across an append.
    if (field->count < field->capacity) {
        return;
    }
    // Keeps the doubling below within uint32_t. Starting from 4, a capacity of 1073741824 still
    // doubles to 2147483648, and the next growth stops here. The fatal error does not return, so
    // callers have no failure to check.
    if (UNEXPECTED(field->capacity >= UINT32_MAX / 2)) {
        zend_error_noreturn(E_ERROR, "KorvelUnknownField cannot hold more than %u values", field->capacity);
    }
    // Grows 0, 4, 8, 16 and so on, which keeps reallocations rare over many appends. A capacity
    // set by a clone or by __unserialize doubles from its own value, such as 5 to 10.
    uint32_t capacity = field->capacity ? field->capacity * 2 : 4;
    field->elements = static_cast<php_korvel_unknown_value *>(
        safe_erealloc(field->elements, capacity, sizeof(php_korvel_unknown_value), 0));
    // Stored only after the reallocation succeeded, so if that hits the memory limit the capacity
    // still describes the old block.
    field->capacity = capacity;
}

// Reads up to `width` little-endian bytes of a stored value; a shorter value reads as zero-extended.
uint64_t stored_fixed(const php_korvel_unknown_value &value, size_t width)
{
    // The zeroed buffer supplies the missing high bytes. With width 4, the stored bytes 01 02
    // become 01 02 00 00 and read as 513; a value without bytes reads as 0.
    uint8_t raw[8] = {0};
    if (value.bytes) {
        // Taking the smaller of length and width keeps the copy inside both the string and `raw`,
        // so `width` must not exceed 8. Bytes beyond the width are ignored.
        memcpy(raw, ZSTR_VAL(value.bytes), ZSTR_LEN(value.bytes) < width ? ZSTR_LEN(value.bytes) : width);
    }
    return width == 4 ? korvel::wire::decode_fixed32(raw) : korvel::wire::decode_fixed64(raw);
}

// Throws the mismatch exception unless the record holds values of wire type `expected`.
bool require_type(const php_korvel_unknown_field *field, uint32_t expected)
{
    if (field->type == expected) {
        return true;
    }
    // Throwing only marks the exception as pending and execution goes on, so callers must return
    // on false. Asking for varints from a length-delimited record reports "expected 0. but 2".
    zend_throw_exception_ex(spl_ce_RuntimeException, 0, "wiretype mismatched. expected %d. but %d",
                            static_cast<int>(expected), static_cast<int>(field->type));
    return false;
}

// Returns the values of a record of wire type `expected` as texts of `kind`: a varint as it is, a fixed
// value as its 4 or 8 little-endian bytes.
void return_text_list(zval *return_value, zend_object *obj, uint32_t expected, int kind)
{
    php_korvel_unknown_field *field = php_korvel_unknown_field_from_obj(obj);
    // The type is checked before the count, so a record of the wrong type throws even when it is
    // empty.
    if (!require_type(field, expected)) {
        RETURN_NULL();
    }
    array_init_size(return_value, field->count);
    if (!field->count) {
        return;
    }
    // Allocates the list storage once, in packed form, for keys 0 to count - 1.
    zend_hash_real_init_packed(Z_ARRVAL_P(return_value));
    for (uint32_t i = 0; i < field->count; i++) {
        const php_korvel_unknown_value &value = field->elements[i];
        uint64_t raw;
        // After require_type, `expected` equals the record's own type. The callers pass varint,
        // fixed32 or fixed64, so the default branch handles varints.
        switch (expected) {
            case WIRE_FIXED32: raw = stored_fixed(value, 4); break;
            case WIRE_FIXED64: raw = stored_fixed(value, 8); break;
            default: raw = value.varint; break;
        }
        zval text;
        // Gives the cleanup below a valid value to destroy should the formatter fail before
        // writing its result.
        ZVAL_NULL(&text);
        php_korvel_format_value(&text, kind, raw);
        // A failure partway drops the unfinished list too. RETURN_NULL then overwrites the
        // released array pointer, so the engine never sees it.
        if (UNEXPECTED(EG(exception))) {
            zval_ptr_dtor(&text);
            zval_ptr_dtor(return_value);
            RETURN_NULL();
        }
        // The list takes over the reference to `text`, so it is not released here.
        zend_hash_next_index_insert_new(Z_ARRVAL_P(return_value), &text);
    }
}

}  // namespace

// Builds the plain KorvelUnknownField class, never a subclass. `out` is overwritten without
// releasing an earlier value, and the caller owns the single reference. Neither number nor type is
// checked here.
void php_korvel_unknown_field_create(zval *out, uint32_t number, uint32_t type)
{
    zend_object *obj = unknown_field_create(php_korvel_unknown_field_class_entry);
    php_korvel_unknown_field *field = php_korvel_unknown_field_from_obj(obj);
    field->number = number;
    field->type = type;
    ZVAL_OBJ(out, obj);
}

// The record's type is not checked, so the caller must pass one of wire type 0. In another type
// the null `bytes` would read as zero or as an empty string.
void php_korvel_unknown_field_append_varint(php_korvel_unknown_field *field, uint64_t value)
{
    reserve_one(field);
    field->elements[field->count].varint = value;
    field->elements[field->count].bytes = nullptr;
    // Raised last, so the count covers only slots that are completely written.
    field->count++;
}

void php_korvel_unknown_field_append_bytes(php_korvel_unknown_field *field, const char *bytes, size_t len)
{
    // The string is made first: should it reach the memory limit, the record is still consistent.
    zend_string *copy = len ? zend_string_init(bytes, len, 0) : ZSTR_EMPTY_ALLOC();
    // The slot takes over the reference to `copy`, which unknown_field_free releases. Even a
    // zero-length payload has a non-null string, so null `bytes` remains the mark of a varint.
    reserve_one(field);
    field->elements[field->count].varint = 0;
    field->elements[field->count].bytes = copy;
    field->count++;
}

ZEND_METHOD(KorvelUnknownField, getNumber)
{
    ZEND_PARSE_PARAMETERS_NONE();
    RETURN_LONG(php_korvel_unknown_field_from_obj(Z_OBJ_P(ZEND_THIS))->number);
}

ZEND_METHOD(KorvelUnknownField, getType)
{
    ZEND_PARSE_PARAMETERS_NONE();
    RETURN_LONG(php_korvel_unknown_field_from_obj(Z_OBJ_P(ZEND_THIS))->type);
}

ZEND_METHOD(KorvelUnknownField, isVarint)
{
    ZEND_PARSE_PARAMETERS_NONE();
    // Also true for an object fresh from `new`, since unknown_field_create starts with the varint
    // type.
    RETURN_BOOL(php_korvel_unknown_field_from_obj(Z_OBJ_P(ZEND_THIS))->type == WIRE_VARINT);
}

ZEND_METHOD(KorvelUnknownField, isFixed64)
{
    ZEND_PARSE_PARAMETERS_NONE();
    RETURN_BOOL(php_korvel_unknown_field_from_obj(Z_OBJ_P(ZEND_THIS))->type == WIRE_FIXED64);
}

ZEND_METHOD(KorvelUnknownField, isLengthDelimited)
{
    ZEND_PARSE_PARAMETERS_NONE();
    RETURN_BOOL(php_korvel_unknown_field_from_obj(Z_OBJ_P(ZEND_THIS))->type == WIRE_LENGTH_DELIMITED);
}

ZEND_METHOD(KorvelUnknownField, isFixed32)
{
    ZEND_PARSE_PARAMETERS_NONE();
    RETURN_BOOL(php_korvel_unknown_field_from_obj(Z_OBJ_P(ZEND_THIS))->type == WIRE_FIXED32);
}

ZEND_METHOD(KorvelUnknownField, getAsVarintList)
{
    ZEND_PARSE_PARAMETERS_NONE();
    // The 64 stored bits go to the formatter as they are; no zigzag decoding takes place here.
    return_text_list(return_value, Z_OBJ_P(ZEND_THIS), WIRE_VARINT, KIND_INT64);
}

// The raw bytes of each value. Fixed-width records give their 8 or 4 bytes; varint records keep numbers,
// not bytes, and are refused like a mismatch of any other getter.
ZEND_METHOD(KorvelUnknownField, getAsLengthDelimitedList)
{
    ZEND_PARSE_PARAMETERS_NONE();
    php_korvel_unknown_field *field = php_korvel_unknown_field_from_obj(Z_OBJ_P(ZEND_THIS));
    // Passing the record's own type makes the check succeed for wire types 1, 2 and 5. For a
    // varint record it asks for 2 instead, which forces the mismatch exception.
    if (!require_type(field, field->type == WIRE_VARINT ? WIRE_LENGTH_DELIMITED : field->type)) {
        RETURN_NULL();
    }
    array_init_size(return_value, field->count);
    if (!field->count) {
        return;
    }
    zend_hash_real_init_packed(Z_ARRVAL_P(return_value));
    for (uint32_t i = 0; i < field->count; i++) {
        zend_string *bytes = field->elements[i].bytes;
        zval zv;
        if (bytes) {
            // Shares the stored string by reference. PHP separates a shared string before changing
            // it, so scripts cannot alter the record through the list.
            ZVAL_STR_COPY(&zv, bytes);
        } else {
            ZVAL_EMPTY_STRING(&zv);
        }
        zend_hash_next_index_insert_new(Z_ARRVAL_P(return_value), &zv);
    }
}

ZEND_METHOD(KorvelUnknownField, getAsFloatList)
{
    ZEND_PARSE_PARAMETERS_NONE();
    // Reads the same 4 bytes as getAsFixed32List and differs only in the text kind: bytes 00 00 80
    // 3F give 0x3F800000, which is 1 as a float and 1065353216 as an unsigned integer.
    return_text_list(return_value, Z_OBJ_P(ZEND_THIS), WIRE_FIXED32, KIND_FLOAT);
}

ZEND_METHOD(KorvelUnknownField, getAsDoubleList)
{
    ZEND_PARSE_PARAMETERS_NONE();
    // The 8-byte counterpart: it shares its stored bytes with getAsFixed64List, so both work on
    // any fixed64 record and the caller picks the reading.
    return_text_list(return_value, Z_OBJ_P(ZEND_THIS), WIRE_FIXED64, KIND_DOUBLE);
}

ZEND_METHOD(KorvelUnknownField, getAsFixed32List)
{
    ZEND_PARSE_PARAMETERS_NONE();
    return_text_list(return_value, Z_OBJ_P(ZEND_THIS), WIRE_FIXED32, KIND_UINT32);
}

ZEND_METHOD(KorvelUnknownField, getAsFixed64List)
{
    ZEND_PARSE_PARAMETERS_NONE();
    return_text_list(return_value, Z_OBJ_P(ZEND_THIS), WIRE_FIXED64, KIND_UINT64);
}

// serialize() form: ["number" => int, "type" => int, "values" => list], each value an integer (the varint's
// 64 bits) for wire type 0, else its bytes (8 for wire type 1, 4 for wire type 5).
ZEND_METHOD(KorvelUnknownField, __serialize)
{
    ZEND_PARSE_PARAMETERS_NONE();
    php_korvel_unknown_field *field = php_korvel_unknown_field_from_obj(Z_OBJ_P(ZEND_THIS));
    zval values;
    array_init_size(&values, field->count);
    for (uint32_t i = 0; i < field->count; i++) {
        zval value;
        if (field->type == WIRE_VARINT) {
            // The cast keeps the bits, not the number: on a 64-bit build 2^64 - 1 is written as
            // -1, and __unserialize casts it back.
            ZVAL_LONG(&value, static_cast<zend_long>(field->elements[i].varint));
        } else if (field->elements[i].bytes) {
            ZVAL_STR_COPY(&value, field->elements[i].bytes);
        } else {
            ZVAL_EMPTY_STRING(&value);
        }
        zend_hash_next_index_insert_new(Z_ARRVAL(values), &value);
    }
    array_init_size(return_value, 3);
    add_assoc_long(return_value, "number", field->number);
    add_assoc_long(return_value, "type", field->type);
    // Hands the inner list over to the result. Only these three keys are written, so a subclass
    // that has state of its own must extend the form itself.
    add_assoc_zval(return_value, "values", &values);
}

namespace {

// Only raises the exception; each caller still has to return right after it.
ZEND_COLD void refuse_serialized(const char *what)
{
    zend_throw_exception_ex(spl_ce_UnexpectedValueException, 0, "KorvelUnknownField cannot be restored: %s", what);
}

// An integer entry of the serialized form within [min, max], or false after refusing it.
bool serialized_number(HashTable *data, const char *key, zend_long min, zend_long max, zend_long *out)
{
    zval *zv = zend_hash_str_find_deref(data, key, strlen(key));
    // The type test is strict: a numeric string such as "5" is refused, not converted.
    if (!zv || Z_TYPE_P(zv) != IS_LONG || Z_LVAL_P(zv) < min || Z_LVAL_P(zv) > max) {
        // Any key other than "number" gets the wire type message, so a further integer key would
        // need its own text here.
        refuse_serialized(strcmp(key, "number") == 0 ? "the field number is missing or out of range"
                                                     : "the wire type is missing or not 0, 1, 2 or 5");
        return false;
    }
    *out = Z_LVAL_P(zv);
    return true;
}

}  // namespace

// Checks the whole serialized form before anything changes: a refused form leaves the object as it was
// (an object that unserialize() made is then dropped with the exception).
ZEND_METHOD(KorvelUnknownField, __unserialize)
{
    HashTable *data;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_ARRAY_HT(data)
    ZEND_PARSE_PARAMETERS_END();
    zend_long number, type;
    // The || stops at the first refusal, so at most one exception is raised. Field number 0 is
    // refused because the minimum is 1.
    if (!serialized_number(data, "number", 1, korvel::wire::MAX_FIELD_NUMBER, &number) ||
        !serialized_number(data, "type", 0, 5, &type)) {
        RETURN_THROWS();
    }
    // The range check above lets 3 and 4 through; this line refuses them.
    if (type != WIRE_VARINT && type != WIRE_FIXED64 && type != WIRE_LENGTH_DELIMITED && type != WIRE_FIXED32) {
        refuse_serialized("the wire type is missing or not 0, 1, 2 or 5");
        RETURN_THROWS();
    }
    zval *values = zend_hash_str_find_deref(data, ZEND_STRL("values"));
    if (!values || Z_TYPE_P(values) != IS_ARRAY) {
        refuse_serialized("the values are missing");
        RETURN_THROWS();
    }
    // Zero means that any length is accepted, as for length-delimited payloads.
    const size_t width = type == WIRE_FIXED64 ? 8 : type == WIRE_FIXED32 ? 4 : 0;
    zval *value;
    ZEND_HASH_FOREACH_VAL(Z_ARRVAL_P(values), value) {
        ZVAL_DEREF(value);
        bool fits = type == WIRE_VARINT ? Z_TYPE_P(value) == IS_LONG
                                        : Z_TYPE_P(value) == IS_STRING && (!width || Z_STRLEN_P(value) == width);
        if (!fits) {
            refuse_serialized(type == WIRE_VARINT ? "a varint value is not an integer"
                              : width ? "a fixed-width value does not have its width in bytes"
                                      : "a length-delimited value is not a string");
            RETURN_THROWS();
        }
    } ZEND_HASH_FOREACH_END();

    php_korvel_unknown_field *field = php_korvel_unknown_field_from_obj(Z_OBJ_P(ZEND_THIS));
    // Counts live elements, and the loop below skips deleted slots likewise, so `i` ends exactly
    // at `count`. The keys of the list play no part; iteration order becomes value order.
    uint32_t count = zend_hash_num_elements(Z_ARRVAL_P(values));
    auto *elements = count ? static_cast<php_korvel_unknown_value *>(
                                 safe_emalloc(count, sizeof(php_korvel_unknown_value), 0))
                           : nullptr;
    uint32_t i = 0;
    ZEND_HASH_FOREACH_VAL(Z_ARRVAL_P(values), value) {
        ZVAL_DEREF(value);
        if (type == WIRE_VARINT) {
            elements[i].varint = static_cast<uint64_t>(Z_LVAL_P(value));
            elements[i].bytes = nullptr;
        } else {
            elements[i].varint = 0;
            // Takes a reference of the record's own, so the bytes outlive the array passed in.
            elements[i].bytes = zend_string_copy(Z_STR_P(value));
        }
        i++;
    } ZEND_HASH_FOREACH_END();
    // The old values (when called on a live object) go only once the new ones are complete.
    for (uint32_t j = 0; j < field->count; j++) {
        if (field->elements[j].bytes) {
            zend_string_release(field->elements[j].bytes);
        }
    }
    if (field->elements) {
        efree(field->elements);
    }
    // Both casts are lossless, as the values were range-checked above.
    field->number = static_cast<uint32_t>(number);
    field->type = static_cast<uint32_t>(type);
    field->elements = elements;
    field->count = count;
    // No spare room is recorded, since the array was sized to fit. An empty list gives a null
    // array with capacity 0, the same state as a new object.
    field->capacity = count;
}

// Must run at startup before the first record is made. Registration comes first because the
// creation hook is set on the entry it returns.
void php_korvel_unknown_field_class_init()
{
    php_korvel_unknown_field_class_entry = register_class_KorvelUnknownField();
    php_korvel_unknown_field_class_entry->create_object = unknown_field_create;
    // The standard handlers are copied first and then overridden one by one; copying later would
    // wipe out the overrides.
    memcpy(&unknown_field_handlers, zend_get_std_object_handlers(), sizeof(zend_object_handlers));
    // Lets the engine step back from `zo` to the start of the record when it frees the memory.
    unknown_field_handlers.offset = XtOffsetOf(php_korvel_unknown_field, zo);
    unknown_field_handlers.free_obj = unknown_field_free;
    unknown_field_handlers.clone_obj = unknown_field_clone;
    unknown_field_handlers.get_debug_info = unknown_field_debug_info;
    php_korvel_register_alias("Korvel\\UnknownField", php_korvel_unknown_field_class_entry);
}
