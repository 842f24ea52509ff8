// The compiled records of message types (schemes and containers), their per-request registry, and what the
// schema classes offer the codec and the message runtime.
#ifndef KORVEL_SCHEMA_SCHEMA_H
#define KORVEL_SCHEMA_SCHEMA_H

#include "common/engine.h"
#include <cstdint>

// One field of one message type. All strings are request memory with their hash computed.
struct php_korvel_scheme {
    int32_t tag;                  // field number
    // korvel::encoder_kind of type, repeated and packed (codec/field_type.h); beside the tag, in what
    // would be padding, so the record keeps its size.
    int32_t encoder;
    zend_string *name;            // lower-cased field name: single-property key, accessor and __sleep name
    zend_string *original_name;   // the name as the field descriptor gave it: property name, export key
    // Protected-property key "\0*\0" + original_name, for a value kept in the dynamic property table:
    // made by php_korvel_container_bind for a scheme whose class has no slot for it; nullptr until then.
    zend_string *mangled_name;
    int32_t mixed_case_name;      // 1 when original_name has upper-case letters
    int32_t type;                 // field type 1..18
    int32_t required;
    int32_t optional;
    int32_t repeated;
    int32_t packed;
    int32_t skip;                 // set by __sleep handling: 1 = left out of the encoding
    uint8_t is_extension;         // 1 for schemes added by KorvelExtensionRegistry::add
    // 1 when a zero value (0, 0.0, false, '') is not written: the descriptor's implicit_presence on a
    // singular scalar or enum field outside any oneof; always 0 for repeated, message, map and oneof fields.
    uint8_t implicit_presence;
    // A map field (its descriptor has 'map'): the key and value types (1..18), else both 0. A map field's
    // type is TYPE_MESSAGE (its entries are length-delimited messages, key = 1, value = 2), it is repeated,
    // and ce is the class of message values (nullptr for other value types).
    uint8_t map_key_type;
    uint8_t map_value_type;
    zval default_value;           // owned copy of the descriptor's default (IS_NULL when none)
    zend_class_entry *ce;         // nested message class of a TYPE_MESSAGE field (or map values), else nullptr
    zend_string *enum_class;      // the descriptor's 'enum' (KorvelEnum class name) or nullptr; owned

    // Property slot of this field for the container's bound class (see php_korvel_container_bind):
    // the byte offset of the declared property's slot in the object, or 0 when the class does not declare
    // it (the value then lives under mangled_name in the dynamic property table).
    uint32_t slot;
    // 1 + index of the field's oneof in its container's `oneofs`; 0 when the field is in no oneof.
    uint16_t oneof;
    // The field's JSON name: the descriptor's json_name, or lowerCamelCase of the name as protoc makes it.
    zend_string *json_name;
    // The declared property's info when writes must be checked (typed or readonly), else nullptr.
    zend_property_info *slot_info;
};

// One oneof of a message type: its name and the indices (into the container's scheme array) of its
// members, in scheme order.
struct php_korvel_oneof {
    zend_string *name;       // as the descriptors give it, hash computed
    int32_t *members;        // `member_cnt` scheme indices
    int32_t member_cnt;
};

struct php_korvel_extension_range {
    int32_t begin;
    int32_t end;
};

// One message type.
struct php_korvel_scheme_container {
    php_korvel_scheme *scheme;               // `size` schemes; array order is wire and export order
    int32_t use_single_property;
    zend_string *single_property_name;       // plain name of the single array property
    zend_string *single_property_mangled_name;
    int32_t size;
    int32_t process_unknown_fields;
    int32_t use_wakeup_and_sleep;
    int32_t extension_cnt;
    php_korvel_extension_range *extensions;
    int32_t native_values;                   // KorvelPHPMessageOptions::setNativeValues: 1 when on
    int32_t oneof_cnt;
    php_korvel_oneof *oneofs;                // `oneof_cnt` oneofs in order of first member, or nullptr

    // Slot cache: the class whose property slots the schemes (and the two entries below) describe.
    zend_class_entry *bound_ce;
    uint32_t single_slot;                    // slot of the single property (0: not declared)
    zend_property_info *single_slot_info;
    uint32_t unknown_slot;                   // slot of "_unknown" (0: not declared)
    zend_property_info *unknown_slot_info;
    // True when a message of bound_ce just made by the engine already holds what
    // php_korvel_properties_init_with writes (see php_korvel_properties_init_fresh).
    bool fresh_init_kept;
    // True when a new object of bound_ce is made by the message create handler and its slots are a plain
    // copy of the class defaults (see php_korvel_message_create_fresh).
    bool fresh_defaults_plain;
    int32_t capacity;                        // allocated schemes (>= size)
    int32_t owned_by_registry;               // 1 once the scheme registry owns it

    // Accessor lookup: lower-cased field name -> index of the first scheme with that name, built on the
    // first lookup by name and again whenever the scheme array has changed since (index_scheme and
    // index_size no longer match scheme and size). nullptr until then.
    HashTable *name_index;
    const php_korvel_scheme *index_scheme;
    int32_t index_size;
    int32_t mixed_case_count;                // schemes whose original_name has upper-case letters

    // Generated-style getters seen on this type: method name as called -> index of the field's scheme,
    // valid while scheme and size are getter_scheme and getter_size. nullptr until the first one.
    HashTable *getter_index;
    const php_korvel_scheme *getter_scheme;
    int32_t getter_size;

    // JSON mapping data (field names, enum tables, well-known type), built by json/ on first use and
    // released with the container; nullptr until then.
    struct php_korvel_json_info *json;
};

// Gives a freshly allocated container its initial values: no schemes, no ranges, options off, single
// property "_properties".
void php_korvel_scheme_container_init(php_korvel_scheme_container *container);

// Allocates and initialises a container (request memory).
php_korvel_scheme_container *php_korvel_scheme_container_new();

// Fills one scheme from a KorvelFieldDescriptor object and the tag. Returns 1 on success; 0 after throwing
// RuntimeException, with nothing left allocated for the scheme.
int php_korvel_scheme_init(php_korvel_scheme *scheme, int32_t tag, zend_object *field_descriptor);
// The known settings of an array given to KorvelDescriptorBuilder::addFields(), one pointer each (null
// when absent), found in one walk. Indexed by php_korvel_setting.
enum php_korvel_setting : uint8_t {
    SETTING_TYPE, SETTING_NAME, SETTING_REQUIRED, SETTING_OPTIONAL, SETTING_REPEATED, SETTING_PACKABLE,
    SETTING_EXTENSION, SETTING_MESSAGE, SETTING_DEFAULT, SETTING_IMPLICIT_PRESENCE, SETTING_ONEOF,
    SETTING_JSON_NAME, SETTING_MAP, SETTING_ENUM, SETTING_COUNT
};
struct php_korvel_field_settings {
    zval *v[SETTING_COUNT];
};

// Collects the settings of the array and tells whether every one already has the form
// KorvelFieldDescriptor's constructor stores (type a valid integer, flags booleans, texts strings without
// NUL, a non-empty oneof, no map), so that the array can stand for the descriptor without one being built.
bool php_korvel_field_settings_collect(HashTable *settings, php_korvel_field_settings *out);
inline bool php_korvel_field_settings_are_plain(HashTable *settings)
{
    php_korvel_field_settings unused;
    return php_korvel_field_settings_collect(settings, &unused);
}

// The same as php_korvel_scheme_init from plain settings: it reads as the KorvelFieldDescriptor built
// from them would.
int php_korvel_scheme_init_from_settings(php_korvel_scheme *scheme, int32_t tag,
                                         const php_korvel_field_settings *settings);
// Flags of a field entry given to KorvelDescriptorBuilder::describe() (its FIELD_* constants).
enum php_korvel_field_flag : uint32_t {
    FIELD_REQUIRED = 1,
    FIELD_OPTIONAL = 2,
    FIELD_REPEATED = 4,
    FIELD_PACKED = 8,
    FIELD_IMPLICIT_PRESENCE = 16,
    FIELD_FLAGS_ALL = 31,
};

// One field entry of KorvelDescriptorBuilder::describe(), already checked. The strings are borrowed.
struct php_korvel_field_entry {
    int32_t tag;               // 1 .. max field number
    int32_t type;              // 1..18 but 10; 11 for a map
    uint32_t flags;            // php_korvel_field_flag bits
    zend_string *name;         // non-empty, no NUL
    zend_string *json_name;    // nullptr: protoc's default JSON name of `name`
    zend_string *enum_class;   // the KorvelEnum class of enum values, or nullptr
    zval *default_value;       // nullptr when none (not a reference)
    uint8_t map_key_type;      // a map's key and value types, both 0 when not a map
    uint8_t map_value_type;
};

// Fills one scheme from a checked entry, as php_korvel_scheme_init fills it from the KorvelFieldDescriptor
// of the same settings, except the message class (ce stays nullptr: see php_korvel_scheme_message_class).
// Runs no PHP code and cannot fail.
void php_korvel_scheme_init_from_entry(php_korvel_scheme *scheme, const php_korvel_field_entry *entry);
// Looks up the message class named by class_name for the scheme's message values (autoloading it) and
// sets scheme->ce. False after throwing the RuntimeException build() throws for such a class.
bool php_korvel_scheme_message_class(php_korvel_scheme *scheme, zend_string *class_name);

// Applies the settings to a KorvelFieldDescriptor as its constructor does (may throw).
void php_korvel_field_descriptor_apply(zend_object *field_descriptor, HashTable *settings);

// protoc's default JSON name of a field named `name` (lowerCamelCase: "foo_bar_baz" -> "fooBarBaz").
// Refcount 1, hash computed, caller owns.
zend_string *php_korvel_default_json_name(const char *name, size_t len);

// Fills each oneof's `members` (already allocated for member_cnt indices) from the schemes' oneof ids, in
// scheme order. Called when the container is built and whenever its scheme array was reordered.
void php_korvel_container_index_oneofs(php_korvel_scheme_container *container);

// Sets the scheme's encoder kind from its type, labels and presence (call again after changing them).
void php_korvel_scheme_set_encoder(php_korvel_scheme *scheme);

// Releases what one scheme owns (its strings and default value).
void php_korvel_scheme_release(php_korvel_scheme *scheme);

// Releases a container and everything it owns.
void php_korvel_scheme_container_release(php_korvel_scheme_container *container);

// Sets the single-property name of a container (name of `len` bytes), rebuilding its protected key.
void php_korvel_scheme_container_set_single_property(php_korvel_scheme_container *container,
                                                     const char *name, size_t len);

// Resolves the property slots of every scheme for objects of class `ce`. Cheap when already bound to ce;
// call it before touching field values of an object of that class.
void php_korvel_container_bind_slow(php_korvel_scheme_container *container, zend_class_entry *ce);
static inline void php_korvel_container_bind(php_korvel_scheme_container *container, zend_class_entry *ce)
{
    if (EXPECTED(container->bound_ce == ce)) {
        return;
    }
    php_korvel_container_bind_slow(container, ce);
}

// Grows the scheme array so it can hold one more scheme; returns the new (zeroed) last slot, not yet
// counted in `size`.
php_korvel_scheme *php_korvel_scheme_container_reserve_one(php_korvel_scheme_container *container);

// Reports of the registry that its callers give too (printf formats taking the class name).
extern const char php_korvel_msg_class_not_found[];
extern const char php_korvel_msg_not_a_message_class[];

// The scheme registry. Returns 0 and sets *out on success; 1 with an exception pending (RuntimeException
// for a class that cannot be found or described, or what getDescriptor() threw). `name` is the class name as the caller passes it (no case folding).
int php_korvel_get_scheme_container(const char *name, size_t name_len, int throws,
                                    php_korvel_scheme_container **out);
int php_korvel_get_scheme_container_ex(zend_string *name, php_korvel_scheme_container **out);
// The same for a class entry, answered from a small per-request cache of class entries when it can: the
// registry never drops or replaces the container of a class name within a request.
int php_korvel_get_scheme_container_for(zend_class_entry *ce, php_korvel_scheme_container **out);
// The container of ce when that cache holds it, else nullptr; runs no code.
php_korvel_scheme_container *php_korvel_cached_scheme_container(zend_class_entry *ce);

// Gives a just-created object of class ce its initial field values. 0 on success, 1 when the class's
// container cannot be obtained or a value was refused (exception pending or fatal error raised).
int php_korvel_properties_init(zend_object *object, zend_class_entry *ce);
// Same, with the container already at hand.
int php_korvel_properties_init_with(zend_object *object, php_korvel_scheme_container *container);
// The same for a message the engine has just made (its slots hold the class defaults, no user code ran
// since): nothing is written when the defaults already are the initial values.
static inline int php_korvel_properties_init_fresh(zend_object *object, php_korvel_scheme_container *container)
{
    php_korvel_container_bind(container, object->ce);
    if (EXPECTED(container->fresh_init_kept)) {
        return 0;
    }
    return php_korvel_properties_init_with(object, container);
}

// The KorvelDescriptor object record.
struct php_korvel_descriptor {
    zend_string *name;                        // message name, or nullptr
    int32_t container_taken;                  // 1 once the scheme registry owns the container
    php_korvel_scheme_container *container;   // always present
    // build() leaves the published field objects (the `fields` property) to be made on first look:
    // getFields(), getField() or the property table seen as a whole.
    bool fields_owed;
    zend_object zo;
};

static inline php_korvel_descriptor *php_korvel_descriptor_from_obj(zend_object *obj)
{
    return reinterpret_cast<php_korvel_descriptor *>(reinterpret_cast<char *>(obj) -
                                                     XtOffsetOf(php_korvel_descriptor, zo));
}

// Creates a KorvelDescriptor object without running its constructor (it holds a new empty container).
void php_korvel_descriptor_create(zval *out);
// Makes the `fields` property of a descriptor whose build() left it owed (nothing when it is not owed).
void php_korvel_descriptor_publish_owed(zend_object *descriptor);

// Gives a new KorvelMessageOptions object its empty `extensions` array.
void php_korvel_message_options_init(zend_object *options);

// Field type names "TYPE_DOUBLE" .. "TYPE_SINT64" by type number (1..18).
const char *php_korvel_type_name(int type);

// Extension registry lookups for the message runtime.
zend_object *php_korvel_extension_registry_get_instance();
HashTable *php_korvel_extension_registry_get_registry(zend_object *registry, zend_string *class_name);
zend_object *php_korvel_extension_registry_get_descriptor_by_name(HashTable *entry, const char *name,
                                                                  size_t len);

// Recursion limit of decode, encode, toArray, mergeFrom, nested constructors and getDescriptor() calls.
constexpr int KORVEL_MAX_DEPTH = 100;

#endif
