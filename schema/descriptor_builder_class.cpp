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

ZEND_METHOD(KorvelDescriptorBuilder, build)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zend_object *builder = Z_OBJ_P(ZEND_THIS);

    zval result;
    php_korvel_descriptor_create(&result);
    php_korvel_descriptor *descriptor = php_korvel_descriptor_from_obj(Z_OBJ(result));
    php_korvel_scheme_container *container = descriptor->container;
    zval empty;
    ZVAL_EMPTY_ARRAY(&empty);
    set_own_slot(Z_OBJ(result), descriptor_slot_fields, &empty);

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
    if (container->size > 0) {
        // Most descriptors are built for the codec and never inspected: their field objects are made when
        // first looked at. Registering an extension sorts the schemes by number, so only schemes already
        // in that order can be published later in the order build() saw them; others are published now.
        bool ascending = true;
        for (int32_t i = 1; i < container->size && ascending; i++) {
            ascending = container->scheme[i - 1].tag < container->scheme[i].tag;
        }
        if (ascending) {
            descriptor->fields_owed = true;
        } else {
            publish_fields(Z_OBJ(result), container);
        }
    }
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
