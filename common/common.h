// Helpers shared by every subsystem: well-known keys and direct access to protected properties.
#ifndef KORVEL_COMMON_COMMON_H
#define KORVEL_COMMON_COMMON_H

#include "common/engine.h"

namespace korvel {

// Interned strings made once at module start-up. `plain` is the bare name, `mangled` the protected-property
// key ("\0*\0" + name) as zend_mangle_property_name builds it. Both carry their hash.
struct prop_key {
    zend_string *plain;
    zend_string *mangled;
};

namespace keys {
extern prop_key unknown;     // "_unknown": where a message keeps its KorvelUnknownFieldSet
extern prop_key fields;      // "fields"
extern prop_key type;        // "type"
extern prop_key name;        // "name"
extern prop_key required;    // "required"
extern prop_key optional;    // "optional"
extern prop_key repeated;    // "repeated"
extern prop_key packable;    // "packable"
extern prop_key extension;   // "extension"
extern prop_key message;     // "message"
extern prop_key enum_;       // "enum": the KorvelEnum class of an enum field
extern prop_key default_;    // "default"
extern prop_key values;      // "values"
extern prop_key value;       // "value"
extern prop_key implicit_presence;  // "implicit_presence"
extern prop_key oneof;       // "oneof"
extern prop_key json_name;   // "json_name"
extern prop_key map;         // "map"
extern zend_string *single_property_default;  // "_properties"
extern zend_string *single_property_default_mangled;  // "\0*\0_properties"
extern zend_string *lc_wakeup;   // "__wakeup"
extern zend_string *lc_sleep;    // "__sleep"
extern zend_string *lc_tostring; // "__tostring"
extern zend_string *lc_construct; // "__construct"
extern zend_string *lc_getdescriptor;  // "getdescriptor"
}  // namespace keys

// Creates the interned keys; called once from module start-up.
void keys_startup();

// Builds a protected-property key "\0*\0" + name of request memory, hash computed. Refcount 1, caller owns.
zend_string *mangle_protected(const char *name, size_t len);

// Finds the protected property `key` of obj without materialising the property table: a declared
// property of that name is read in its slot (nullptr when the slot is unset), anything else is looked up
// under the protected key in the dynamic property table. The result may be a reference.
zval *prop_find(zend_object *obj, const prop_key &key);
zval *prop_find(zend_object *obj, zend_string *plain, zend_string *mangled);

// Sets the protected property `key` of obj to `value` (consumed), bypassing the property handlers: a
// declared slot is written in place, any other name goes under the protected key of the dynamic property
// table. Meant for the extension's own classes, whose properties are untyped.
void prop_set(zend_object *obj, const prop_key &key, zval *value);
void prop_set(zend_object *obj, zend_string *plain, zend_string *mangled, zval *value);

// The engine's type numbering as korvel reports it to PHP code: 0 null, 1 integer, 2 double, 3 boolean,
// 4 array, 5 object, 6 string, 7 resource.
int legacy_type_number(const zval *zv);

// A readonly property that holds its value refuses changes made in place too (appending to its array,
// merging into it), as `$this->list[] = $x` does. True after throwing the engine's "Cannot modify readonly
// property" error for such a slot; false (nothing thrown) for any other.
static inline bool slot_refuses_change(const zval *slot, zend_property_info *info)
{
    if (UNEXPECTED(info && (info->flags & ZEND_ACC_READONLY) && Z_TYPE_P(slot) != IS_UNDEF)) {
        zend_readonly_property_modification_error(info);
        return true;
    }
    return false;
}

}  // namespace korvel

#endif

namespace korvel {

// Assigns `value` (consumed) to a declared property slot of obj, as a non-strict assignment from the
// class's own scope would: typed properties coerce or refuse (TypeError), an initialised readonly
// property refuses, a slot holding a reference is written through it. Returns false with an exception
// pending when the engine refused the value (the value is then released).
bool slot_assign(zval *slot, zend_property_info *info, zval *value);

// The dynamic property table of obj, created the engine's way when the object has none yet.
HashTable *dynamic_properties(zend_object *obj);

// Stores `value` (consumed) under `key` of ht as an assignment does: an absent key is added; a present
// entry is written in place (through a reference, with the reference's type constraints) and the old
// value is released only afterwards, so that a destructor run by that release may change or free the
// table. (zend_hash_update releases first and writes after, into a table the destructor may have freed.)
// Returns false with an exception pending when a typed reference refused the value.
bool table_assign(HashTable *ht, zend_string *key, zval *value);

}  // namespace korvel
