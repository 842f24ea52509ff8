// KorvelDescriptorBuilder: collects a message type's fields, extension ranges and options in public
// properties, and compiles them into a KorvelDescriptor with its scheme container.
#include "module/module.h"
#include "common/common.h"
#include "schema/schema.h"
#include "schema/internal/props.h"
#include "schema/descriptor_builder_arginfo.h"

zend_class_entry *php_korvel_descriptor_builder_class_entry;

namespace {

using korvel::schema::own_slot;
using korvel::schema::set_own_slot;
using korvel::schema::find_plain;

// Slots of the builder's declared properties, in declaration order (subclasses keep them).
enum builder_slot : uint32_t { slot_name = 0, slot_fields = 1, slot_options = 2, slot_extension_ranges = 3 };
// Slots of KorvelPHPMessageOptions's declared properties.
enum php_options_slot : uint32_t {
    slot_use_single_property = 0,
    slot_single_property_name = 1,
    slot_process_unknown_fields = 2,
    slot_use_wakeup_and_sleep = 3,
    slot_native_values = 4,
};
// KorvelDescriptor's only declared property, `fields`.
constexpr uint32_t descriptor_slot_fields = 0;

constexpr zend_long max_field_number = 536870911;
constexpr zend_long max_range_end = 536870912;

zval *builder_slot(zend_object *builder, uint32_t num)
{
    zval *zv = own_slot(builder, num);
    if (zv) {
        ZVAL_DEREF(zv);
    }
    return zv;
}

// An option value read as an integer; a huge value stays on its side of 0 in the 32-bit record field.
int32_t option_int(zend_object *options, uint32_t num)
{
    zval *zv = own_slot(options, num);
    if (!zv) {
        return 0;
    }
    // Booleans (the usual option values) are read inline; zval_get_long converts them out of line.
    zend_long value = Z_TYPE_P(zv) == IS_TRUE ? 1 : Z_TYPE_P(zv) == IS_FALSE ? 0 : zval_get_long(zv);
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

// Applies one KorvelPHPMessageOptions object to the container. False with an exception pending when a
// value could not be read (user code reached through a conversion threw).
bool apply_php_options(php_korvel_scheme_container *container, zend_object *options)
{
    container->use_single_property = option_int(options, slot_use_single_property);
    container->use_wakeup_and_sleep = option_int(options, slot_use_wakeup_and_sleep);
    zval *native = own_slot(options, slot_native_values);
    container->native_values = native && zend_is_true(native);
    if (container->use_single_property > 0) {
        zval *zv = own_slot(options, slot_single_property_name);
        zend_string *name = zv ? zval_try_get_string(zv) : ZSTR_EMPTY_ALLOC();
        if (!name) {
            return false;
        }
        php_korvel_scheme_container_set_single_property(container, ZSTR_VAL(name), ZSTR_LEN(name));
        zend_string_release(name);
    }
    zval *zv = own_slot(options, slot_process_unknown_fields);
    if (zv) {
        ZVAL_DEREF(zv);
        if (Z_TYPE_P(zv) == IS_TRUE) {
            container->process_unknown_fields = 1;
        } else if (Z_TYPE_P(zv) == IS_FALSE) {
            container->process_unknown_fields = 0;
        }
    }
    return !EG(exception);
}

// Puts the field just compiled into its oneof (`zv`, its descriptor's 'oneof'), adding the oneof on its first
// member. `ids` maps oneof names to their ids (1 + index) while the fields are compiled.
bool join_oneof(php_korvel_scheme_container *container, HashTable *ids, zval *zv)
{
    if (zv) {
        ZVAL_DEREF(zv);
    }
    if (!zv || Z_TYPE_P(zv) != IS_STRING || Z_STRLEN_P(zv) == 0) {
        return true;
    }
    php_korvel_scheme *scheme = &container->scheme[container->size - 1];
    if (scheme->repeated) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0,
                                "field %d: a oneof member can not be repeated or a map", scheme->tag);
        return false;
    }
    zval *found = zend_hash_find(ids, Z_STR_P(zv));
    zend_long id;
    if (found) {
        id = Z_LVAL_P(found);
    } else {
        if (container->oneof_cnt >= UINT16_MAX) {
            zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "a message type has at most %d oneofs",
                                    static_cast<int>(UINT16_MAX));
            return false;
        }
        // Room for every field: a type never has more oneofs than fields.
        if (!container->oneofs) {
            container->oneofs = static_cast<php_korvel_oneof *>(
                ecalloc(static_cast<size_t>(container->capacity), sizeof(php_korvel_oneof)));
        }
        php_korvel_oneof *oneof = &container->oneofs[container->oneof_cnt++];
        oneof->name = zend_string_init(Z_STRVAL_P(zv), Z_STRLEN_P(zv), 0);
        zend_string_hash_val(oneof->name);
        id = container->oneof_cnt;
        zval idv;
        ZVAL_LONG(&idv, id);
        zend_hash_add_new(ids, oneof->name, &idv);
    }
    scheme->oneof = static_cast<uint16_t>(id);
    // Oneof members always have explicit presence.
    scheme->implicit_presence = 0;
    php_korvel_scheme_set_encoder(scheme);
    container->oneofs[id - 1].member_cnt++;
    return true;
}

// Compiles one element of the builder's `fields` into the next scheme of the container.
bool compile_field(php_korvel_scheme_container *container, HashTable *ids, zend_ulong index, zend_string *key,
                   zval *element)
{
    // The builder's own methods store only valid numbers and field descriptors; PHP code may have put
    // anything into the public array.
    if (key || index < 1 || index > static_cast<zend_ulong>(max_field_number)) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "index should be in %d - %d", 1,
                                static_cast<int>(max_field_number));
        return false;
    }
    ZVAL_DEREF(element);
    // addFields() stores arrays of settings: a plain one is read as it is; any other is read through the
    // KorvelFieldDescriptor its constructor makes of it, exceptions included. Anything else must be a
    // field descriptor.
    php_korvel_field_settings found;
    const bool settings = Z_TYPE_P(element) == IS_ARRAY && php_korvel_field_settings_collect(Z_ARRVAL_P(element), &found);
    if (!settings && Z_TYPE_P(element) == IS_ARRAY) {
        zval made;
        object_init_ex(&made, php_korvel_field_descriptor_class_entry);
        // Conversions may reach user code: walk a reference of our own.
        zval held;
        ZVAL_COPY(&held, element);
        php_korvel_field_descriptor_apply(Z_OBJ(made), Z_ARRVAL(held));
        zval_ptr_dtor(&held);
        bool ok = !EG(exception) && compile_field(container, ids, index, key, &made);
        zval_ptr_dtor(&made);
        return ok;
    }
    if (!settings && (Z_TYPE_P(element) != IS_OBJECT ||
                      !instanceof_function(Z_OBJCE_P(element), php_korvel_field_descriptor_class_entry))) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "field %d expects KorvelFieldDescriptor",
                                static_cast<int>(index));
        return false;
    }
    // The descriptor under construction is not reachable from PHP code yet, so autoloaders run by the
    // scheme step cannot move the scheme array.
    php_korvel_scheme *scheme = &container->scheme[container->size];
    if (!(settings ? php_korvel_scheme_init_from_settings(scheme, static_cast<int32_t>(index), &found)
                   : php_korvel_scheme_init(scheme, static_cast<int32_t>(index), Z_OBJ_P(element)))) {
        return false;
    }
    container->size++;
    return join_oneof(container, ids,
                      settings ? found.v[SETTING_ONEOF] : korvel::prop_find(Z_OBJ_P(element), korvel::keys::oneof));
}

// Sizes and fills the member lists of the oneofs that join_oneof counted.
void index_oneofs(php_korvel_scheme_container *container)
{
    for (int32_t k = 0; k < container->oneof_cnt; k++) {
        php_korvel_oneof *oneof = &container->oneofs[k];
        oneof->members = static_cast<int32_t *>(safe_emalloc(static_cast<size_t>(oneof->member_cnt),
                                                             sizeof(int32_t), 0));
    }
    php_korvel_container_index_oneofs(container);
}

bool compile_fields(php_korvel_scheme_container *container, HashTable *fields)
{
    uint32_t count = zend_hash_num_elements(fields);
    if (count) {
        container->scheme = static_cast<php_korvel_scheme *>(ecalloc(count, sizeof(php_korvel_scheme)));
        container->capacity = static_cast<int32_t>(count);
    }
    HashTable ids;
    zend_hash_init(&ids, 0, nullptr, nullptr, 0);
    bool ok = true;
    zend_ulong index;
    zend_string *key;
    zval *element;
    ZEND_HASH_FOREACH_KEY_VAL(fields, index, key, element) {
        if (container->size >= static_cast<int32_t>(count)) {
            break;
        }
        if (!compile_field(container, &ids, index, key, element)) {
            ok = false;
            break;
        }
    } ZEND_HASH_FOREACH_END();
    zend_hash_destroy(&ids);
    // Even after a failure the member lists are allocated, so the container releases consistently.
    index_oneofs(container);
    return ok;
}

bool compile_options(php_korvel_scheme_container *container, zval *options)
{
    if (!options || Z_TYPE_P(options) != IS_OBJECT) {
        return true;
    }
    zend_string *plain = zend_string_init(ZEND_STRL("extensions"), 0);
    zval *extensions = find_plain(Z_OBJ_P(options), plain);
    zend_string_release(plain);
    if (!extensions) {
        return true;
    }
    ZVAL_DEREF(extensions);
    if (Z_TYPE_P(extensions) != IS_ARRAY) {
        return true;
    }
    // Conversions may reach user code (error handlers, __toString): walk a reference of our own.
    zval held;
    ZVAL_COPY(&held, extensions);
    bool ok = true;
    zval *element;
    ZEND_HASH_FOREACH_VAL(Z_ARRVAL(held), element) {
        ZVAL_DEREF(element);
        if (Z_TYPE_P(element) != IS_OBJECT || Z_OBJCE_P(element) != php_korvel_php_message_options_class_entry) {
            continue;
        }
        if (!apply_php_options(container, Z_OBJ_P(element))) {
            ok = false;
            break;
        }
    } ZEND_HASH_FOREACH_END();
    zval_ptr_dtor(&held);
    return ok;
}

int32_t range_bound(HashTable *range, const char *name, size_t len)
{
    zval *zv = zend_hash_str_find_deref(range, name, len);
    return zv ? static_cast<int32_t>(zval_get_long(zv)) : 0;
}

bool compile_ranges(php_korvel_scheme_container *container, zval *ranges)
{
    if (!ranges || Z_TYPE_P(ranges) != IS_ARRAY) {
        return true;
    }
    uint32_t count = zend_hash_num_elements(Z_ARRVAL_P(ranges));
    if (!count) {
        return true;
    }
    zval held;
    ZVAL_COPY(&held, ranges);
    container->extensions =
        static_cast<php_korvel_extension_range *>(ecalloc(count, sizeof(php_korvel_extension_range)));
    container->extension_cnt = static_cast<int32_t>(count);
    uint32_t i = 0;
    zval *element;
    ZEND_HASH_FOREACH_VAL(Z_ARRVAL(held), element) {
        if (i >= count) {
            break;
        }
        ZVAL_DEREF(element);
        if (Z_TYPE_P(element) == IS_ARRAY) {
            container->extensions[i].begin = range_bound(Z_ARRVAL_P(element), ZEND_STRL("begin"));
            container->extensions[i].end = range_bound(Z_ARRVAL_P(element), ZEND_STRL("end"));
        }
        i++;
    } ZEND_HASH_FOREACH_END();
    zval_ptr_dtor(&held);
    return !EG(exception);
}

// Stores a setting of a field object publish_fields() just made: straight into its property table when
// the class declares no properties (always, unless a subclass of KorvelFieldDescriptor is published one
// day), otherwise through prop_set.
void put_setting(zend_object *field, const korvel::prop_key &key, zval *value)
{
    if (field->properties && field->ce->default_properties_count == 0) {
        zend_hash_add_new(field->properties, key.mangled, value);
    } else {
        korvel::prop_set(field, key, value);
    }
}

// The settings a published field shows only when they are set: implicit presence, oneof, map, and a JSON
// name other than the one its (lower-cased) name gives.
void publish_new_keys(zend_object *field, const php_korvel_scheme_container *container,
                      const php_korvel_scheme *scheme)
{
    namespace keys = korvel::keys;
    zval value;
    if (scheme->implicit_presence) {
        ZVAL_TRUE(&value);
        put_setting(field, keys::implicit_presence, &value);
    }
    if (scheme->oneof) {
        ZVAL_STR_COPY(&value, container->oneofs[scheme->oneof - 1].name);
        put_setting(field, keys::oneof, &value);
    }
    if (scheme->map_key_type) {
        array_init_size(&value, 3);
        add_assoc_long(&value, "key", scheme->map_key_type);
        add_assoc_long(&value, "value", scheme->map_value_type);
        if (scheme->ce) {
            add_assoc_str(&value, "message", zend_string_copy(scheme->ce->name));
        }
        put_setting(field, keys::map, &value);
    }
    // Without an underscore the implied JSON name is the name itself: no string to make.
    if (!memchr(ZSTR_VAL(scheme->name), '_', ZSTR_LEN(scheme->name))) {
        if (!zend_string_equals(scheme->name, scheme->json_name)) {
            ZVAL_STR_COPY(&value, scheme->json_name);
            put_setting(field, keys::json_name, &value);
        }
        return;
    }
    zend_string *implied = php_korvel_default_json_name(ZSTR_VAL(scheme->name), ZSTR_LEN(scheme->name));
    if (!zend_string_equals(implied, scheme->json_name)) {
        ZVAL_STR_COPY(&value, scheme->json_name);
        put_setting(field, keys::json_name, &value);
    }
    zend_string_release(implied);
}

// The descriptor's `fields`: one new KorvelFieldDescriptor per scheme build() made (constructor not run)
// with its lower-cased name, its type and its extension flag. Extensions registered later are not among
// them: build() makes no extension schemes, so skipping them gives what build() would have published.
void publish_fields(zend_object *descriptor, const php_korvel_scheme_container *container)
{
    namespace keys = korvel::keys;
    zval list;
    array_init_size(&list, static_cast<uint32_t>(container->size));
    for (int32_t i = 0; i < container->size; i++) {
        const php_korvel_scheme *scheme = &container->scheme[i];
        if (scheme->is_extension) {
            continue;
        }
        zval field, value;
        object_init_ex(&field, php_korvel_field_descriptor_class_entry);
        // Sized for the three settings every field shows, with room for those shown only when set.
        if (!Z_OBJ(field)->properties && Z_OBJ(field)->ce->default_properties_count == 0) {
            Z_OBJ(field)->properties = zend_new_array(8);
        }
        ZVAL_STR_COPY(&value, scheme->name);
        put_setting(Z_OBJ(field), keys::name, &value);
        ZVAL_LONG(&value, scheme->type);
        put_setting(Z_OBJ(field), keys::type, &value);
        ZVAL_BOOL(&value, scheme->is_extension != 0);
        put_setting(Z_OBJ(field), keys::extension, &value);
        publish_new_keys(Z_OBJ(field), container, scheme);
        zend_hash_index_update(Z_ARRVAL(list), static_cast<zend_ulong>(scheme->tag), &field);
    }
    set_own_slot(descriptor, descriptor_slot_fields, &list);
}

// One entry of addFields(): its number checked as addField() checks it, its array of settings kept as it
// is (generated code passes literals, which cost nothing to keep; build() reads them). False with an
// exception pending.
bool add_settings(zend_object *builder, zend_ulong index, zend_string *key, zval *settings)
{
    ZVAL_DEREF(settings);
    if (key || index < 1 || index > static_cast<zend_ulong>(max_field_number)) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "index should be in %d - %d", 1,
                                static_cast<int>(max_field_number));
        return false;
    }
    if (Z_TYPE_P(settings) != IS_ARRAY) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0,
                                "field %d expects an array of KorvelFieldDescriptor settings", static_cast<int>(index));
        return false;
    }
    zval *fields = builder_slot(builder, slot_fields);
    if (!fields || Z_TYPE_P(fields) != IS_ARRAY) {
        return true;
    }
    if (zend_hash_index_exists(Z_ARRVAL_P(fields), index)) {
        zend_throw_exception_ex(spl_ce_RuntimeException, 0, "tag number `%d` has already registered.",
                                static_cast<int>(index));
        return false;
    }
    zval value;
    ZVAL_COPY(&value, settings);
    // The array may be shared with a copy PHP code took: separate before writing.
    SEPARATE_ARRAY(fields);
    zend_hash_index_update(Z_ARRVAL_P(fields), index, &value);
    return true;
}

// Whether every entry of an addFields() array would be stored as it is: a field number in range with an
// array (not a reference to one) of settings.
bool fields_shareable(HashTable *given)
{
    zend_ulong index;
    zend_string *key;
    zval *settings;
    ZEND_HASH_FOREACH_KEY_VAL(given, index, key, settings) {
        if (key || index < 1 || index > static_cast<zend_ulong>(max_field_number) || Z_TYPE_P(settings) != IS_ARRAY) {
            return false;
        }
    } ZEND_HASH_FOREACH_END();
    return true;
}

// Options of describe() (its OPTION_* constants).
enum describe_option : zend_long {
    option_unknown_fields = 1,
    option_native_values = 2,
    option_wakeup_and_sleep = 4,
    option_single_property = 8,
    option_all = 15,
};

// The positions of a describe() field entry.
enum entry_position : uint32_t {
    at_number, at_type, at_name, at_flags, at_json_name, at_class, at_oneof, at_default, at_map, entry_size
};

// The values of a describe() entry by position, null values as absent. False when the array holds
// anything else than a list of 4 to 9 values.
bool entry_values(HashTable *entry, zval *(&v)[entry_size])
{
    for (zval *&slot : v) {
        slot = nullptr;
    }
    uint32_t count = zend_hash_num_elements(entry);
    if (count < at_json_name || count > entry_size) {
        return false;
    }
#if PHP_VERSION_ID >= 80200
    // Literal lists of generated code: read by position.
    if (HT_IS_PACKED(entry) && entry->nNumUsed == count) {
        for (uint32_t i = 0; i < count; i++) {
            zval *zv = &entry->arPacked[i];
            ZVAL_DEREF(zv);
            v[i] = Z_TYPE_P(zv) == IS_NULL ? nullptr : zv;
        }
        return v[at_number] && v[at_type] && v[at_name] && v[at_flags];
    }
#endif
    zend_ulong index;
    zend_string *key;
    zval *zv;
    ZEND_HASH_FOREACH_KEY_VAL(entry, index, key, zv) {
        if (key || index >= entry_size) {
            return false;
        }
        ZVAL_DEREF(zv);
        v[index] = Z_TYPE_P(zv) == IS_NULL ? nullptr : zv;
    } ZEND_HASH_FOREACH_END();
    return v[at_number] && v[at_type] && v[at_name] && v[at_flags];
}

// A string value without NUL bytes (and, unless `empty_ok`, not empty).
bool plain_text(const zval *zv, bool empty_ok)
{
    return Z_TYPE_P(zv) == IS_STRING && (empty_ok || Z_STRLEN_P(zv) > 0) &&
           !memchr(Z_STRVAL_P(zv), '\0', Z_STRLEN_P(zv));
}

bool valid_field_type(const zval *zv)
{
    return Z_TYPE_P(zv) == IS_LONG && Z_LVAL_P(zv) >= 1 && Z_LVAL_P(zv) <= 18 && Z_LVAL_P(zv) != 10;
}

// Types a map key may have: the integer types, bool and string.
bool valid_map_key_type(const zval *zv)
{
    if (Z_TYPE_P(zv) != IS_LONG) {
        return false;
    }
    switch (Z_LVAL_P(zv)) {
        case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 13: case 15: case 16: case 17: case 18:
            return true;
        default:
            return false;
    }
}

ZEND_COLD void entry_error(uint32_t position, const zval *number, const char *what)
{
    if (number && Z_TYPE_P(number) == IS_LONG) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0,
                                "KorvelDescriptorBuilder::describe(): field " ZEND_LONG_FMT ": %s", Z_LVAL_P(number),
                                what);
    } else {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0,
                                "KorvelDescriptorBuilder::describe(): the entry at index %u of the field list: %s",
                                position, what);
    }
}

// Checks the values of one entry and gathers them into `out`; `class_name` receives the message class
// to look up (nullptr when the values are no messages), `oneof` the oneof name (or nullptr). False after
// throwing InvalidArgumentException.
bool read_entry(uint32_t position, zval *element, php_korvel_field_entry *out, zend_string **class_name,
                zval **oneof)
{
    ZVAL_DEREF(element);
    zval *v[entry_size];
    if (Z_TYPE_P(element) != IS_ARRAY || !entry_values(Z_ARRVAL_P(element), v)) {
        entry_error(position, nullptr,
                    "an entry is a list of 4 to 9 values: [number, type, name, flags, json_name, class, oneof, "
                    "default, map], the first four not null");
        return false;
    }
    zval *number = v[at_number];
    if (Z_TYPE_P(number) != IS_LONG || Z_LVAL_P(number) < 1 || Z_LVAL_P(number) > max_field_number) {
        entry_error(position, nullptr, "the field number must be an integer in 1 - 536870911");
        return false;
    }
    if (!valid_field_type(v[at_type])) {
        entry_error(position, number, "the type must be an integer in 1 - 18 but 10 (groups are not supported)");
        return false;
    }
    if (!plain_text(v[at_name], false)) {
        entry_error(position, number, "the name must be a non-empty string without NUL bytes");
        return false;
    }
    zval *flags = v[at_flags];
    if (Z_TYPE_P(flags) != IS_LONG || (Z_LVAL_P(flags) & ~static_cast<zend_long>(FIELD_FLAGS_ALL))) {
        entry_error(position, number, "the flags must be an integer made of FIELD_* constants");
        return false;
    }
    if (v[at_json_name] && !plain_text(v[at_json_name], true)) {
        entry_error(position, number, "the JSON name must be null or a string without NUL bytes");
        return false;
    }
    if (v[at_oneof] && !plain_text(v[at_oneof], false)) {
        entry_error(position, number, "the oneof must be null or a non-empty string without NUL bytes");
        return false;
    }
    zend_long type = Z_LVAL_P(v[at_type]);
    zend_long values = type;  // the type of the values a class names
    out->map_key_type = 0;
    out->map_value_type = 0;
    if (zval *map = v[at_map]) {
        zval *key = nullptr, *value = nullptr;
        if (Z_TYPE_P(map) == IS_ARRAY && zend_hash_num_elements(Z_ARRVAL_P(map)) == 2) {
            key = zend_hash_index_find_deref(Z_ARRVAL_P(map), 0);
            value = zend_hash_index_find_deref(Z_ARRVAL_P(map), 1);
        }
        if (!key || !value) {
            entry_error(position, number, "the map must be null or a list [key type, value type]");
            return false;
        }
        if (type != 11) {
            entry_error(position, number, "a map field has the type TYPE_MESSAGE");
            return false;
        }
        if (!valid_map_key_type(key)) {
            entry_error(position, number, "the map key type must be an integer, bool or string type");
            return false;
        }
        if (!valid_field_type(value)) {
            entry_error(position, number,
                        "the map value type must be an integer in 1 - 18 but 10 (groups are not supported)");
            return false;
        }
        out->map_key_type = static_cast<uint8_t>(Z_LVAL_P(key));
        out->map_value_type = static_cast<uint8_t>(Z_LVAL_P(value));
        values = Z_LVAL_P(value);
    }
    zval *klass = v[at_class];
    if (klass && (values != 11 && values != 14)) {
        entry_error(position, number, "only message and enum values name a class");
        return false;
    }
    // A message class name is checked by its lookup (which refuses names no class can have).
    if (klass && (values == 11 ? Z_TYPE_P(klass) != IS_STRING || Z_STRLEN_P(klass) == 0 : !plain_text(klass, false))) {
        entry_error(position, number, "the class must be null or a non-empty string without NUL bytes");
        return false;
    }
    if (!klass && values == 11) {
        entry_error(position, number, "message values need their message class");
        return false;
    }
    out->tag = static_cast<int32_t>(Z_LVAL_P(number));
    out->type = static_cast<int32_t>(type);
    out->flags = static_cast<uint32_t>(Z_LVAL_P(flags));
    out->name = Z_STR_P(v[at_name]);
    out->json_name = v[at_json_name] ? Z_STR_P(v[at_json_name]) : nullptr;
    out->enum_class = values == 14 && klass ? Z_STR_P(klass) : nullptr;
    out->default_value = v[at_default];
    *class_name = values == 11 ? Z_STR_P(klass) : nullptr;
    *oneof = v[at_oneof];
    return true;
}

// Compiles describe()'s field list into the container. False with an exception pending; *ascending
// tells whether the numbers came in ascending order.
bool describe_fields(php_korvel_scheme_container *container, HashTable *fields, bool *ascending)
{
    *ascending = true;
    uint32_t count = zend_hash_num_elements(fields);
    if (!count) {
        return true;
    }
    container->scheme = static_cast<php_korvel_scheme *>(safe_emalloc(count, sizeof(php_korvel_scheme), 0));
    container->capacity = static_cast<int32_t>(count);
    // Oneof names -> ids, made for the first oneof member.
    HashTable ids;
    bool ids_made = false;
    // Numbers in ascending order (what generated code gives) are checked against the previous one; from
    // the first that is not, every number is looked for among those before it.
    HashTable *seen = nullptr;
    int32_t last = 0;
    bool ok = true;
    uint32_t position = 0;
    zval *element;
    ZEND_HASH_FOREACH_VAL(fields, element) {
        if (container->size >= static_cast<int32_t>(count)) {
            break;
        }
        php_korvel_field_entry entry;
        zend_string *class_name;
        zval *oneof;
        if (!read_entry(position, element, &entry, &class_name, &oneof)) {
            ok = false;
            break;
        }
        if (entry.tag <= last && !seen) {
            seen = zend_new_array(count);
            for (int32_t i = 0; i < container->size; i++) {
                zend_hash_index_add_empty_element(seen, static_cast<zend_ulong>(container->scheme[i].tag));
            }
        }
        if (seen && !zend_hash_index_add_empty_element(seen, static_cast<zend_ulong>(entry.tag))) {
            zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0,
                                    "KorvelDescriptorBuilder::describe(): field %d: the number is given twice",
                                    entry.tag);
            ok = false;
            break;
        }
        last = entry.tag;
        php_korvel_scheme *scheme = &container->scheme[container->size];
        php_korvel_scheme_init_from_entry(scheme, &entry);
        container->size++;
        if (oneof && !ids_made) {
            zend_hash_init(&ids, 0, nullptr, nullptr, 0);
            ids_made = true;
        }
        // The class lookup comes last: an autoloader it runs may change what the entry's references hold,
        // and nothing read from the entry is used after it.
        if ((oneof && !join_oneof(container, &ids, oneof)) ||
            (class_name && !php_korvel_scheme_message_class(scheme, class_name))) {
            ok = false;
            break;
        }
        position++;
    } ZEND_HASH_FOREACH_END();
    if (seen) {
        *ascending = false;
        zend_hash_destroy(seen);
        FREE_HASHTABLE(seen);
    }
    if (ids_made) {
        zend_hash_destroy(&ids);
    }
    index_oneofs(container);
    return ok;
}

// Applies describe()'s options and single property name. False after throwing.
bool describe_options(php_korvel_scheme_container *container, zend_long options, zend_string *single)
{
    if (options & ~static_cast<zend_long>(option_all)) {
        zend_throw_exception(spl_ce_InvalidArgumentException,
                             "KorvelDescriptorBuilder::describe(): the options must be an integer made of OPTION_* "
                             "constants",
                             0);
        return false;
    }
    if (single && !(options & option_single_property)) {
        zend_throw_exception(spl_ce_InvalidArgumentException,
                             "KorvelDescriptorBuilder::describe(): a single property name needs "
                             "OPTION_SINGLE_PROPERTY",
                             0);
        return false;
    }
    if (single && (ZSTR_LEN(single) == 0 || memchr(ZSTR_VAL(single), '\0', ZSTR_LEN(single)))) {
        zend_throw_exception(spl_ce_InvalidArgumentException,
                             "KorvelDescriptorBuilder::describe(): the single property name must be a non-empty "
                             "string without NUL bytes",
                             0);
        return false;
    }
    container->process_unknown_fields = (options & option_unknown_fields) != 0;
    container->native_values = (options & option_native_values) != 0;
    container->use_wakeup_and_sleep = (options & option_wakeup_and_sleep) != 0;
    container->use_single_property = (options & option_single_property) != 0;
    if (single) {
        php_korvel_scheme_container_set_single_property(container, ZSTR_VAL(single), ZSTR_LEN(single));
    }
    return true;
}

// Checks describe()'s extension ranges as addExtensionRange() checks each one, and that no field number
// lies in one; copies them into the container. False after throwing.
bool describe_ranges(php_korvel_scheme_container *container, HashTable *ranges)
{
    uint32_t count = ranges ? zend_hash_num_elements(ranges) : 0;
    if (!count) {
        return true;
    }
    container->extensions =
        static_cast<php_korvel_extension_range *>(safe_emalloc(count, sizeof(php_korvel_extension_range), 0));
    int32_t n = 0;
    zval *element;
    ZEND_HASH_FOREACH_VAL(ranges, element) {
        ZVAL_DEREF(element);
        zval *begin = nullptr, *end = nullptr;
        if (Z_TYPE_P(element) == IS_ARRAY && zend_hash_num_elements(Z_ARRVAL_P(element)) == 2) {
            begin = zend_hash_index_find_deref(Z_ARRVAL_P(element), 0);
            end = zend_hash_index_find_deref(Z_ARRVAL_P(element), 1);
        }
        if (!begin || !end || Z_TYPE_P(begin) != IS_LONG || Z_TYPE_P(end) != IS_LONG) {
            zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0,
                                    "KorvelDescriptorBuilder::describe(): extension range %d is not a list of two "
                                    "integers [begin, end]",
                                    n);
            return false;
        }
        const zend_long b = Z_LVAL_P(begin), e = Z_LVAL_P(end);
        const char *refused = b >= e ? "range end must be bigger than range begin."
                              : e > max_range_end ? "range end must be at most 536870912"
                              : b < 1 ? "range must be greater than zero" : nullptr;
        if (refused) {
            zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0,
                                    "KorvelDescriptorBuilder::describe(): extension range %d: %s", n, refused);
            return false;
        }
        for (int32_t i = 0; i < container->size; i++) {
            if (b <= container->scheme[i].tag && container->scheme[i].tag < e) {
                zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0,
                                        "KorvelDescriptorBuilder::describe(): extension range %d holds field %d",
                                        n, container->scheme[i].tag);
                return false;
            }
        }
        container->extensions[n].begin = static_cast<int32_t>(b);
        container->extensions[n].end = static_cast<int32_t>(e);
        container->extension_cnt = ++n;
    } ZEND_HASH_FOREACH_END();
    return true;
}

// Leaves the published field objects to be made on first look when the schemes are in ascending
// number order (as build() does), else makes them now.
void publish_or_owe(zend_object *obj, php_korvel_descriptor *descriptor, bool ascending)
{
    php_korvel_scheme_container *container = descriptor->container;
    if (container->size == 0) {
        return;
    }
    if (ascending) {
        descriptor->fields_owed = true;
    } else {
        publish_fields(obj, container);
    }
}

}  // namespace

void php_korvel_descriptor_publish_owed(zend_object *obj)
{
    php_korvel_descriptor *descriptor = php_korvel_descriptor_from_obj(obj);
    if (!descriptor->fields_owed) {
        return;
    }
    descriptor->fields_owed = false;
    if (descriptor->container) {
        publish_fields(obj, descriptor->container);
    }
}

ZEND_METHOD(KorvelDescriptorBuilder, __construct)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zend_object *builder = Z_OBJ_P(ZEND_THIS);
    zval value;
    ZVAL_NULL(&value);
    if (!set_own_slot(builder, slot_name, &value)) {
        RETURN_THROWS();
    }
    array_init(&value);
    if (!set_own_slot(builder, slot_fields, &value)) {
        RETURN_THROWS();
    }
    object_init_ex(&value, php_korvel_message_options_class_entry);
    php_korvel_message_options_init(Z_OBJ(value));
    if (!set_own_slot(builder, slot_options, &value)) {
        RETURN_THROWS();
    }
    array_init(&value);
    if (!set_own_slot(builder, slot_extension_ranges, &value)) {
        RETURN_THROWS();
    }
}

ZEND_METHOD(KorvelDescriptorBuilder, addField)
{
    zend_long index;
    zend_object *field;
    bool force_add = false;
    ZEND_PARSE_PARAMETERS_START(2, 3)
        Z_PARAM_LONG(index)
        Z_PARAM_OBJ_OF_CLASS(field, php_korvel_field_descriptor_class_entry)
        Z_PARAM_OPTIONAL
        Z_PARAM_BOOL(force_add)
    ZEND_PARSE_PARAMETERS_END();

    if (index < 1 || index > max_field_number) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "index should be in %d - %d", 1,
                                static_cast<int>(max_field_number));
        RETURN_THROWS();
    }
    zval *fields = builder_slot(Z_OBJ_P(ZEND_THIS), slot_fields);
    if (!fields || Z_TYPE_P(fields) != IS_ARRAY) {
        return;
    }
    if (zend_hash_index_exists(Z_ARRVAL_P(fields), static_cast<zend_ulong>(index))) {
        if (force_add) {
            return;
        }
        zend_throw_exception_ex(spl_ce_RuntimeException, 0, "tag number `%d` has already registered.",
                                static_cast<int>(index));
        RETURN_THROWS();
    }
    // The array may be shared with a copy PHP code took: separate before writing.
    SEPARATE_ARRAY(fields);
    zval value;
    ZVAL_OBJ_COPY(&value, field);
    zend_hash_index_add_new(Z_ARRVAL_P(fields), static_cast<zend_ulong>(index), &value);
}

ZEND_METHOD(KorvelDescriptorBuilder, addFields)
{
    zval *given_zv;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_ARRAY(given_zv)
    ZEND_PARSE_PARAMETERS_END();
    HashTable *given = Z_ARRVAL_P(given_zv);

    // A first call whose entries all pass (numbers in range, arrays held directly) hands its array to the
    // builder as it is: generated code passes an immutable literal, which then costs no copy and no
    // insertions. The entries are the same ones the walk below would store, in the same order.
    zval *slot = OBJ_PROP_NUM(Z_OBJ_P(ZEND_THIS), slot_fields);
    if (Z_TYPE_P(slot) == IS_ARRAY && zend_hash_num_elements(Z_ARRVAL_P(slot)) == 0 &&
        zend_hash_num_elements(given) > 0 && fields_shareable(given)) {
        zval old;
        ZVAL_COPY_VALUE(&old, slot);
        // Copied as a zval: an immutable array stays marked as not reference counted.
        ZVAL_COPY(slot, given_zv);
        zval_ptr_dtor(&old);
        return;
    }
    // In order; an entry that fails leaves the ones before it added.
    zend_ulong index;
    zend_string *key;
    zval *settings;
    ZEND_HASH_FOREACH_KEY_VAL(given, index, key, settings) {
        if (!add_settings(Z_OBJ_P(ZEND_THIS), index, key, settings)) {
            RETURN_THROWS();
        }
    } ZEND_HASH_FOREACH_END();
}

ZEND_METHOD(KorvelDescriptorBuilder, getName)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zval *name = builder_slot(Z_OBJ_P(ZEND_THIS), slot_name);
    if (!name) {
        RETURN_EMPTY_STRING();
    }
    zend_string *str = zval_try_get_string(name);
    if (!str) {
        RETURN_THROWS();
    }
    RETURN_STR(str);
}

ZEND_METHOD(KorvelDescriptorBuilder, setName)
{
    zend_string *name;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_STR(name)
    ZEND_PARSE_PARAMETERS_END();

    if (ZSTR_LEN(name) == 0) {
        return;
    }
    zval value;
    ZVAL_STR_COPY(&value, name);
    set_own_slot(Z_OBJ_P(ZEND_THIS), slot_name, &value);
}

// A new descriptor in *result with no fields published yet; build() and describe() fill its container.
static php_korvel_descriptor *new_descriptor(zval *result)
{
    php_korvel_descriptor_create(result);
    zval empty;
    ZVAL_EMPTY_ARRAY(&empty);
    set_own_slot(Z_OBJ_P(result), descriptor_slot_fields, &empty);
    return php_korvel_descriptor_from_obj(Z_OBJ_P(result));
}

ZEND_METHOD(KorvelDescriptorBuilder, build)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zend_object *builder = Z_OBJ_P(ZEND_THIS);

    zval result;
    php_korvel_descriptor *descriptor = new_descriptor(&result);
    php_korvel_scheme_container *container = descriptor->container;

    zval *name = builder_slot(builder, slot_name);
    if (name && Z_TYPE_P(name) == IS_STRING && Z_STRLEN_P(name) > 0) {
        descriptor->name = zend_string_copy(Z_STR_P(name));
    }

    zval *fields = builder_slot(builder, slot_fields);
    if (!fields || Z_TYPE_P(fields) != IS_ARRAY) {
        zval_ptr_dtor(&result);
        RETURN_NULL();
    }
    // Autoloaders run while message classes are looked up: hold our own reference to the array so that
    // PHP code changing the builder meanwhile cannot pull it away under the walk.
    zval held;
    ZVAL_COPY(&held, fields);
    bool ok = compile_fields(container, Z_ARRVAL(held));
    zval_ptr_dtor(&held);
    // A failing field leaves its exception pending; the descriptor releases what was built so far.
    ok = ok && compile_options(container, builder_slot(builder, slot_options));
    ok = ok && compile_ranges(container, builder_slot(builder, slot_extension_ranges));
    if (!ok) {
        zval_ptr_dtor(&result);
        RETURN_NULL();
    }
    // Most descriptors are built for the codec and never inspected: their field objects are made when
    // first looked at. Registering an extension sorts the schemes by number, so only schemes already in
    // that order can be published later in the order build() saw them; others are published now.
    bool ascending = true;
    for (int32_t i = 1; i < container->size && ascending; i++) {
        ascending = container->scheme[i - 1].tag < container->scheme[i].tag;
    }
    publish_or_owe(Z_OBJ(result), descriptor, ascending);
    RETURN_COPY_VALUE(&result);
}

ZEND_METHOD(KorvelDescriptorBuilder, describe)
{
    zend_string *name;
    HashTable *fields;
    zend_long options = 0;
    HashTable *ranges = nullptr;
    zend_string *single = nullptr;
    ZEND_PARSE_PARAMETERS_START(2, 5)
        Z_PARAM_STR(name)
        Z_PARAM_ARRAY_HT(fields)
        Z_PARAM_OPTIONAL
        Z_PARAM_LONG(options)
        Z_PARAM_ARRAY_HT_OR_NULL(ranges)
        Z_PARAM_STR_OR_NULL(single)
    ZEND_PARSE_PARAMETERS_END();

    zval result;
    php_korvel_descriptor *descriptor = new_descriptor(&result);
    php_korvel_scheme_container *container = descriptor->container;
    if (ZSTR_LEN(name) > 0) {
        descriptor->name = zend_string_copy(name);
    }
    // The arguments stay referenced by the call frame while autoloaders run during the class lookups.
    bool ascending;
    if (!describe_fields(container, fields, &ascending) || !describe_options(container, options, single) ||
        !describe_ranges(container, ranges)) {
        zval_ptr_dtor(&result);
        RETURN_THROWS();
    }
    publish_or_owe(Z_OBJ(result), descriptor, ascending);
    RETURN_COPY_VALUE(&result);
}

ZEND_METHOD(KorvelDescriptorBuilder, addExtensionRange)
{
    zend_long begin, end;
    ZEND_PARSE_PARAMETERS_START(2, 2)
        Z_PARAM_LONG(begin)
        Z_PARAM_LONG(end)
    ZEND_PARSE_PARAMETERS_END();

    if (begin >= end) {
        zend_throw_exception(spl_ce_InvalidArgumentException, "range end must be bigger than range begin.", 0);
        RETURN_THROWS();
    }
    if (end > max_range_end) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "range end must be smaller than %d",
                                static_cast<int>(max_range_end));
        RETURN_THROWS();
    }
    if (begin < 1 || end < 1) {
        zend_throw_exception(spl_ce_InvalidArgumentException, "range must be greater than zero", 0);
        RETURN_THROWS();
    }
    zend_object *builder = Z_OBJ_P(ZEND_THIS);
    zval *fields = builder_slot(builder, slot_fields);
    if (fields && Z_TYPE_P(fields) == IS_ARRAY) {
        zend_ulong index;
        zend_string *key;
        ZEND_HASH_FOREACH_KEY(Z_ARRVAL_P(fields), index, key) {
            if (key) {
                zend_throw_exception(spl_ce_InvalidArgumentException, "extension range expects long key.", 0);
                RETURN_THROWS();
            }
            zend_long number = static_cast<zend_long>(index);
            if (begin <= number && number <= end) {
                zend_throw_exception(spl_ce_InvalidArgumentException,
                                     "extension range must be greater than existing tag number", 0);
                RETURN_THROWS();
            }
        } ZEND_HASH_FOREACH_END();
    }

    zval *ranges = builder_slot(builder, slot_extension_ranges);
    if (!ranges || Z_TYPE_P(ranges) == IS_NULL) {
        // PHP code set the property to null (or unset it): start a new list, as `[]=` would.
        zval list;
        array_init(&list);
        if (!set_own_slot(builder, slot_extension_ranges, &list)) {
            RETURN_THROWS();
        }
        ranges = builder_slot(builder, slot_extension_ranges);
    }
    if (Z_TYPE_P(ranges) != IS_ARRAY) {
        return;
    }
    zval range;
    array_init_size(&range, 2);
    add_assoc_long(&range, "begin", begin);
    add_assoc_long(&range, "end", end);
    SEPARATE_ARRAY(ranges);
    if (!zend_hash_next_index_insert(Z_ARRVAL_P(ranges), &range)) {
        zval_ptr_dtor(&range);
    }
}

ZEND_METHOD(KorvelDescriptorBuilder, getOptions)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zval *options = builder_slot(Z_OBJ_P(ZEND_THIS), slot_options);
    if (!options) {
        RETURN_NULL();
    }
    RETURN_COPY(options);
}

void php_korvel_descriptor_builder_class_init()
{
    php_korvel_descriptor_builder_class_entry = register_class_KorvelDescriptorBuilder();
    php_korvel_register_alias("Korvel\\DescriptorBuilder", php_korvel_descriptor_builder_class_entry);
}
