// What the unknown-field classes offer the codec and the message runtime.
#ifndef KORVEL_UNKNOWN_UNKNOWN_H
#define KORVEL_UNKNOWN_UNKNOWN_H

#include "common/engine.h"
#include <cstdint>

// One stored value of an unknown field: the varint for wire type 0, else the raw payload bytes.
struct php_korvel_unknown_value {
    uint64_t varint;
    zend_string *bytes;   // wire types 1, 2, 5: 8 bytes, the payload, or 4 bytes; nullptr for wire type 0
};

// The KorvelUnknownField object record.
struct php_korvel_unknown_field {
    uint32_t number;
    uint32_t type;                      // wire type 0, 1, 2 or 5
    uint32_t count;
    uint32_t capacity;
    php_korvel_unknown_value *elements; // `count` values, oldest first; all of wire type `type`
    zend_object zo;
};

static inline php_korvel_unknown_field *php_korvel_unknown_field_from_obj(zend_object *obj)
{
    return reinterpret_cast<php_korvel_unknown_field *>(reinterpret_cast<char *>(obj) -
                                                        XtOffsetOf(php_korvel_unknown_field, zo));
}

// The KorvelUnknownFieldSet object record. Its entries live in the declared property `fields` (slot 0
// of the set class and of every subclass), so the standard object part owns them.
struct php_korvel_unknown_field_set {
    int32_t offset;                     // iteration position, 0 at creation
    zend_object zo;
};

static inline php_korvel_unknown_field_set *php_korvel_unknown_field_set_from_obj(zend_object *obj)
{
    return reinterpret_cast<php_korvel_unknown_field_set *>(reinterpret_cast<char *>(obj) -
                                                            XtOffsetOf(php_korvel_unknown_field_set, zo));
}

// Creates a KorvelUnknownField object with number and wire type set and no values.
void php_korvel_unknown_field_create(zval *out, uint32_t number, uint32_t type);
void php_korvel_unknown_field_append_varint(php_korvel_unknown_field *field, uint64_t value);
// Appends a copy of `len` bytes.
void php_korvel_unknown_field_append_bytes(php_korvel_unknown_field *field, const char *bytes, size_t len);

// The set functions below take any object: one that is not a KorvelUnknownFieldSet (or subclass) is left
// alone (find and fields answer nullptr, add releases the field).

// Creates a KorvelUnknownFieldSet object whose `fields` is an empty array. Refcount 1, caller owns.
void php_korvel_unknown_field_set_create(zval *out);
// Replaces the set's `fields` by a new empty array.
void php_korvel_unknown_field_set_clear(zend_object *set);
// A copy of the set for a cloned message: a set of the same class whose entries are clones of the set's
// KorvelUnknownField entries (other values are shared as they are), so that neither message's later
// decode, merge or discardUnknownFields changes the other's fields. Refcount 1, caller owns.
void php_korvel_unknown_field_set_copy(zval *out, zend_object *set);
// Appends a field object to the set; takes over the caller's reference.
void php_korvel_unknown_field_set_add(zend_object *set, zval *field);
// The entry that the next value of field `number` with wire type `type` joins: the last entry of the set
// for that number when its wire type is `type`, else nullptr (the value then starts an entry of its own).
// A field that arrives in turns with two wire types (a repeated field sent partly packed) thus keeps its
// values in input order when the set is written out. Entries that are not KorvelUnknownField objects are
// skipped.
php_korvel_unknown_field *php_korvel_unknown_field_set_find(zend_object *set, uint32_t number, uint32_t type);
// The set's `fields` array, or nullptr when it has none. A subclass may have put other values (or
// references) into it: deref each entry and check that it is a KorvelUnknownField before reading it.
HashTable *php_korvel_unknown_field_set_fields(zend_object *set);

#endif
