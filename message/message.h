// The KorvelMessage object record, where a message keeps its field values, and the message operations
// that the codec and the other message files share.
#ifndef KORVEL_MESSAGE_MESSAGE_H
#define KORVEL_MESSAGE_MESSAGE_H

#include "common/engine.h"
#include "schema/schema.h"

// The object record of every KorvelMessage instance: 24 bytes in front of the engine's object, so that a
// message with one declared property takes a 96-byte block and one with eight a 192-byte block.
struct php_korvel_message {
    // Unique per message object within the process (the low 47 bits of a counter that starts at 1).
    uint64_t serial : 47;
    // Set by the decoder instead of storing an empty KorvelUnknownFieldSet: the message owes one, made when
    // first needed (an unknown field met, the set asked for, the property table inspected).
    uint64_t unknown_owed : 1;
    uint64_t max_low : 16;
    // Weak back-reference to the message holding this one in a message-typed field: valid only while the
    // object-store bucket `holder_handle` (0: none) holds a message whose serial is `holder_serial`, so a
    // released holder is never touched.
    uint64_t holder_serial : 48;
    uint64_t max_high : 16;
    uint32_t holder_handle;
    int32_t offset;    // iteration position
    zend_object zo;
};

// Iteration: the number of schemes walked, fixed at the first rewind() (0 before it).
static inline int32_t php_korvel_message_iteration_max(const php_korvel_message *message)
{
    return static_cast<int32_t>(static_cast<uint32_t>(message->max_low) | (static_cast<uint32_t>(message->max_high) << 16));
}

static inline void php_korvel_message_set_iteration_max(php_korvel_message *message, int32_t max)
{
    message->max_low = static_cast<uint32_t>(max) & 0xffff;
    message->max_high = static_cast<uint32_t>(max) >> 16;
}

extern zend_object_handlers php_korvel_message_handlers;

static inline php_korvel_message *php_korvel_message_from_obj(zend_object *obj)
{
    return reinterpret_cast<php_korvel_message *>(reinterpret_cast<char *>(obj) -
                                                  XtOffsetOf(php_korvel_message, zo));
}

// True when obj carries a php_korvel_message record (an instance of KorvelMessage or a subclass).
static inline bool php_korvel_is_message(const zend_object *obj)
{
    return obj->handlers == &php_korvel_message_handlers;
}

// Sets the back-reference of `child` (when it is a message) to `holder`; no reference is added.
void php_korvel_message_set_holder(zend_object *child, zend_object *holder);
// The live holder of `child`, or nullptr when it has none or the holder has been released.
zend_object *php_korvel_message_get_holder(zend_object *child);

// Creates a new object of class ce without running its constructor (the create handler runs).
// Returns false with an exception pending when the class cannot be instantiated.
bool php_korvel_object_create(zval *out, zend_class_entry *ce);
// The same, then gives the object its initial field values (php_korvel_properties_init), still without
// its constructor. False (exception pending or after a fatal error, *out undefined) when it cannot be made.
bool php_korvel_message_create_initialised(zval *out, zend_class_entry *ce);
// The same for a class whose container is known: a message of a class that can be instantiated and whose
// defaults are plain values is made without the engine's generic object creation, with the same result.
bool php_korvel_message_create_fresh(zval *out, zend_class_entry *ce, php_korvel_scheme_container *container);

// Where the field values of one message live.
// Per-field layout: declared property slots (scheme->slot) or, for names the class does not declare, the
// dynamic property table under the protected key. Single-property layout: the array held by the single
// property, keyed by the lower-cased field names.
struct php_korvel_fields {
    zend_object *obj;
    php_korvel_scheme_container *container;
    HashTable *single;  // single-property layout: the fields array; nullptr in the per-field layout
};

// Opens the field table of obj (binds the container to obj's class first). In the single-property layout
// it fails (returns false, no message) when the single property is missing or not an array. With
// `for_write`, a shared single array is separated so writes never show through other variables.
// User code can replace the single array: reopen after running any. A readonly single property refuses
// the opening for writing (the engine's error is thrown) unless `copying`: the clone handler filling the
// clone's own copy.
bool php_korvel_fields_open_slow(php_korvel_fields *f, zend_object *obj, php_korvel_scheme_container *container,
                                 bool for_write, bool copying = false);
static inline bool php_korvel_fields_open(php_korvel_fields *f, zend_object *obj,
                                          php_korvel_scheme_container *container, bool for_write)
{
    if (EXPECTED(container->use_single_property <= 0)) {
        php_korvel_container_bind(container, obj->ce);
        f->obj = obj;
        f->container = container;
        f->single = nullptr;
        return true;
    }
    return php_korvel_fields_open_slow(f, obj, container, for_write);
}

// The value stored under the protected key `key` in obj's dynamic property table, or nullptr.
zval *php_korvel_fields_find_dynamic(zend_object *obj, zend_string *key);

// The stored value of a field (may be a reference: ZVAL_DEREF before reading), or nullptr when the field
// is not stored. Inline: the encoder and the accessors ask once per field.
static inline zval *php_korvel_fields_find(const php_korvel_fields *f, const php_korvel_scheme *scheme)
{
    if (f->single) {
        return zend_hash_find_known_hash(f->single, scheme->name);
    }
    if (EXPECTED(scheme->slot)) {
        zval *zv = OBJ_PROP(f->obj, scheme->slot);
        return Z_TYPE_P(zv) == IS_UNDEF ? nullptr : zv;
    }
    return php_korvel_fields_find_dynamic(f->obj, scheme->mangled_name);
}

// Stores `value` (consumed) as the field's value, adding the entry when it is absent and releasing what it
// replaces. Returns false with an exception pending when a typed or readonly property refused the value.
bool php_korvel_fields_store(php_korvel_fields *f, const php_korvel_scheme *scheme, zval *value);

// The field's own array, ready for appending: created when the field is absent, replaced by an empty
// array when it holds a non-array (f is reopened then: releasing the old value may run user code),
// separated when shared. nullptr when refused (exception pending) or when the field is gone meanwhile.
HashTable *php_korvel_fields_list(php_korvel_fields *f, const php_korvel_scheme *scheme);

// Result of php_korvel_oneof_clear_others.
enum class php_korvel_oneof_cleared {
    failed,    // a property refused null: exception pending
    nothing,   // no other member held a value: no user code ran
    some,      // values were released: user code may have run (f is reopened; re-find schemes by number)
};

// Before a value is stored in the oneof member numbered `tag` of oneof `oneof` (the scheme's 1-based
// id), sets every other member of that oneof that holds a value to null, in the message f is open on.
php_korvel_oneof_cleared php_korvel_oneof_clear_others(php_korvel_fields *f, uint16_t oneof, int32_t tag);

// The scheme of field number `tag` (not an extension) as it is now, for objects of obj's class: copied
// into *scheme. False when the type no longer has that field.
bool php_korvel_scheme_refind(php_korvel_scheme_container *container, zend_object *obj, int32_t tag,
                              php_korvel_scheme *scheme);

// The value stored under "_unknown" (the KorvelUnknownFieldSet), or nullptr.
zval *php_korvel_fields_find_unknown(const php_korvel_fields *f);
// Stores `value` (consumed) under "_unknown".
bool php_korvel_fields_store_unknown(php_korvel_fields *f, zval *value);

// Finds a field by name: exact match on the lower-cased name, or (when raw_name is given and the field's
// name has upper-case letters) an ASCII case-insensitive match on the original name.
php_korvel_scheme *php_korvel_message_find_scheme(php_korvel_scheme_container *container, const char *name,
                                                  size_t name_len, const char *raw_name, size_t raw_len);
// The same lookup with `name` as both forms (as get(), has() and set() pass their argument).
php_korvel_scheme *php_korvel_message_find_scheme_key(php_korvel_scheme_container *container, zend_string *name);

// Throws InvalidArgumentException "<name> does not find" for a field name that obj's type does not have.
// Its previous exception says what to do: the class, the fields it has, and the closest one to the name.
ZEND_COLD void php_korvel_throw_no_such_field(zend_object *obj, const php_korvel_scheme_container *container,
                                              const char *name);

// Converts a value in place to what a field of `type` stores.
void php_korvel_message_coerce_value(int32_t type, zval *value);

// The container rule: obtains the container of obj's class. Returns nullptr on failure, with an exception
// pending (the registry's, or RuntimeException when it reported none).
php_korvel_scheme_container *php_korvel_message_container(zend_object *obj);

// The field write: `value` is borrowed. Throws InvalidArgumentException on refusal.
void php_korvel_message_set_field(zend_object *obj, php_korvel_scheme_container *container, const char *name,
                                  size_t name_len, const char *raw_name, size_t raw_len, zval *value);
// The field clear.
void php_korvel_message_clear_field(zend_object *obj, php_korvel_scheme_container *container,
                                    const char *name, size_t name_len, const char *raw_name, size_t raw_len);
// clearAll: clears every field (extension fields refuse; the exceptions chain), then empties the
// KorvelUnknownFieldSet when `clear_unknown` is set and the type keeps unknown fields.
void php_korvel_message_clear_all(zend_object *obj, php_korvel_scheme_container *container, bool clear_unknown);
// Gives obj an empty KorvelUnknownFieldSet when its type keeps unknown fields and it holds none (null
// counts as none). False with an exception pending when the store was refused; true, doing nothing, when
// the field table cannot be opened (the decode that follows reports the layout error).
bool php_korvel_message_give_unknown_set(zend_object *obj, php_korvel_scheme_container *container);
// What the decoder does instead of giving a new message its set: a message record only notes that it owes
// one (most decoded messages never meet an unknown field, and an empty set is an object of its own).
// Other objects get the set at once. False (exception pending) only when that store is refused.
bool php_korvel_message_owe_unknown_set(zend_object *obj, php_korvel_scheme_container *container);
// Gives obj the set it owes, if it owes one (nothing else changes). False (exception pending) when the
// store is refused.
bool php_korvel_message_settle_unknown_set_slow(zend_object *obj, php_korvel_scheme_container *container);
static inline bool php_korvel_message_settle_unknown_set(zend_object *obj, php_korvel_scheme_container *container)
{
    if (EXPECTED(!php_korvel_is_message(obj) || !php_korvel_message_from_obj(obj)->unknown_owed)) {
        return true;
    }
    return php_korvel_message_settle_unknown_set_slow(obj, container);
}
// clear(): every field back to what a new message holds (its default, null, or an empty array; a typed
// property that cannot hold null uninitialised), extension values null, kept unknown fields dropped.
// Refusals (readonly properties) chain; the other fields are still reset.
void php_korvel_message_reset(zend_object *obj, php_korvel_scheme_container *container);
// Applies a params array (string keys) through the field write; failures chain.
void php_korvel_message_apply_params(zend_object *obj, HashTable *params);
// KorvelMessage::__construct (message_class.cpp); the field write recognises classes that inherit it.
ZEND_METHOD(KorvelMessage, __construct);
// The message's KorvelUnknownFieldSet zval, or nullptr.
zval *php_korvel_message_get_unknown_field_set(php_korvel_scheme_container *container, zend_object *obj);

// ---- accessors by name (message/accessors.cpp) ----

// The operation that a generated-style method name selects through its prefix.
enum php_korvel_accessor_op {
    PHP_KORVEL_ACCESSOR_NONE = 0,
    PHP_KORVEL_ACCESSOR_READ,      // "get"
    PHP_KORVEL_ACCESSOR_WRITE,     // "set"
    PHP_KORVEL_ACCESSOR_MUTABLE,   // "mutable"
    PHP_KORVEL_ACCESSOR_APPEND,    // "append"
    PHP_KORVEL_ACCESSOR_CLEAR,     // "clear"
    PHP_KORVEL_ACCESSOR_HAS,       // "has"
};

// A method name split into its operation and the two forms of the field name. `raw` points into the
// method name (it is its remainder); `snake` points into `inline_buf` for short names and to request memory
// for long ones: release with php_korvel_accessor_name_release.
struct php_korvel_accessor_name {
    php_korvel_accessor_op op;
    const char *raw;
    size_t raw_len;
    char *snake;        // NUL-terminated
    size_t snake_len;
    char inline_buf[128];
};

// Splits `method` (len bytes, NUL-terminated) into prefix operation, snake_case form and raw form. With no
// known prefix, op is PHP_KORVEL_ACCESSOR_NONE and both forms are empty.
void php_korvel_message_parse_accessor_name(const char *method, size_t len, php_korvel_accessor_name *out);
void php_korvel_accessor_name_release(php_korvel_accessor_name *name);

// The read: the field's value (or element `index` of a repeated field; index may be nullptr) into
// return_value, which the caller initialised to null. Throws InvalidArgumentException on refusal.
void php_korvel_message_get_field(zend_object *obj, php_korvel_scheme_container *container, const char *name,
                                  size_t name_len, const char *raw_name, size_t raw_len, zval *index,
                                  zval *return_value);
// The read of a field already looked up by `name` (scheme nullptr: not found).
void php_korvel_message_read_field(zend_object *obj, php_korvel_scheme_container *container,
                                   php_korvel_scheme *scheme, const char *name, zval *index, zval *return_value);
// The presence test: true, false, or null (not stored) into return_value.
void php_korvel_message_has_field(zend_object *obj, php_korvel_scheme_container *container, const char *name,
                                  size_t name_len, const char *raw_name, size_t raw_len, zval *return_value);
// The append: `value` is borrowed.
void php_korvel_message_append_field(zend_object *obj, php_korvel_scheme_container *container,
                                     const char *name, size_t name_len, const char *raw_name, size_t raw_len,
                                     zval *value);
// mutable: the read, then the write of what it read; the read's result into return_value.
void php_korvel_message_mutable_field(zend_object *obj, php_korvel_scheme_container *container,
                                      const char *name, size_t name_len, const char *raw_name, size_t raw_len,
                                      zval *return_value);

// ---- merge (message/export.cpp) ----

// Merges the field values of `src` into `dst`, both objects of the class that `container` describes:
// numbers, booleans and strings replace, arrays concatenate (dst first, elements shared), nested messages
// merge recursively, an object where dst holds none (or one of another class) is shared. `depth` is the
// nesting level of dst (0 for the message mergeFrom was called on, as for decode, encode and toArray);
// beyond KORVEL_MAX_DEPTH the merge throws KorvelInvalidProtocolBufferException. Returns 0, or non-zero with an exception pending.
int php_korvel_message_merge(php_korvel_scheme_container *container, zend_object *dst, zend_object *src,
                             int depth);

#endif
