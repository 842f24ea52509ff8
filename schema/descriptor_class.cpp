// KorvelDescriptor: the object that carries one compiled message type (its scheme container), with
// read-only inspection and a text dump.
#include "module/module.h"
#include "common/common.h"
#include "schema/schema.h"
#include "schema/descriptor_arginfo.h"

// Wraps a compiled scheme container in a PHP object, so that scripts can ask for its name, its
// field objects or a text dump. Each object gets a fresh container in descriptor_create and
// releases it in descriptor_free, unless container_taken says it no longer belongs to the
// descriptor. getField, getFields and the property-table handler call
// php_korvel_descriptor_publish_owed before they read, while the dump reads the container
// directly. php_korvel_descriptor_class_init must run before an object is created, since it sets
// the class entry and fills the shared handler table.
zend_class_entry *php_korvel_descriptor_class_entry;

namespace {

zend_object_handlers descriptor_handlers;

// name, container and container_taken get their values here because descriptor_free and
// descriptor_get_gc read them even if nothing was ever compiled into the descriptor.
zend_object *descriptor_create(zend_class_entry *ce)
{
    auto *descriptor = static_cast<php_korvel_descriptor *>(zend_object_alloc(sizeof(php_korvel_descriptor), ce));
    descriptor->name = nullptr;
    descriptor->container_taken = 0;
    descriptor->fields_owed = false;
    descriptor->container = php_korvel_scheme_container_new();
    zend_object_std_init(&descriptor->zo, ce);
    object_properties_init(&descriptor->zo, ce);
    // With the standard handlers the container would leak and the allocation would be freed from
    // the wrong address.
    descriptor->zo.handlers = &descriptor_handlers;
    return &descriptor->zo;
}

void descriptor_free(zend_object *obj)
{
    php_korvel_descriptor *descriptor = php_korvel_descriptor_from_obj(obj);
    if (descriptor->name) {
        zend_string_release(descriptor->name);
        descriptor->name = nullptr;
    }
    // A taken container is skipped: it has another holder, which would be left with released
    // memory.
    if (!descriptor->container_taken && descriptor->container) {
        php_korvel_scheme_container_release(descriptor->container);
    }
    descriptor->container = nullptr;
    zend_object_std_dtor(obj);
}

// The default values of a container the descriptor still owns may hold objects: report them so that a
// cycle through a default value can be collected.
HashTable *descriptor_get_gc(zend_object *obj, zval **table, int *n)
{
    php_korvel_descriptor *descriptor = php_korvel_descriptor_from_obj(obj);
    php_korvel_scheme_container *container = descriptor->container;
    zend_get_gc_buffer *buffer = zend_get_gc_buffer_create();
    for (uint32_t i = 0; i < static_cast<uint32_t>(obj->ce->default_properties_count); i++) {
        zend_get_gc_buffer_add_zval(buffer, &obj->properties_table[i]);
    }
    // Same ownership test as in descriptor_free. The collector subtracts one reference for each
    // value reported, so the values of a taken container must not be counted here.
    if (!descriptor->container_taken && container) {
        for (int32_t i = 0; i < container->size; i++) {
            zend_get_gc_buffer_add_zval(buffer, &container->scheme[i].default_value);
        }
    }
    zend_get_gc_buffer_use(buffer, table, n);
    return obj->properties;
}

// The published field objects are made before the properties are seen as a whole (var_dump,
// get_object_vars, array casts).
HashTable *descriptor_get_properties(zend_object *obj)
{
    php_korvel_descriptor_publish_owed(obj);
    return zend_std_get_properties(obj);
}

// The result points into the object's own storage with a PHP reference unwrapped, so callers copy
// it before returning it to a script. It is null when the property is not found.
zval *fields_property(zend_object *obj)
{
    php_korvel_descriptor_publish_owed(obj);
    zval *zv = korvel::prop_find(obj, korvel::keys::fields);
    if (zv) {
        ZVAL_DEREF(zv);
    }
    return zv;
}

// The text only resembles JSON, as inner keys such as type are unquoted. The container is read
// without a null test, so the descriptor must still have one.
void dump_container(const php_korvel_descriptor *descriptor)
{
    const php_korvel_scheme_container *container = descriptor->container;
    php_printf("{\n");
    if (descriptor->name && ZSTR_LEN(descriptor->name) > 0) {
        php_printf("  \"name\": \"%s\",\n", ZSTR_VAL(descriptor->name));
    } else {
        php_printf("  \"name\": \"\",\n");
    }
    if (container->native_values) {
        php_printf("  \"native_values\": true,\n");
    }
    php_printf("  \"fields\": {\n");
    for (int32_t i = 0; i < container->size; i++) {
        const php_korvel_scheme *scheme = &container->scheme[i];
        php_printf("    \"%d\": {\n", scheme->tag);
        php_printf("      type: \"%s\",\n", php_korvel_type_name(scheme->type));
        php_printf("      name: \"%s\",\n", ZSTR_VAL(scheme->name));
        // A nonzero key type marks a map, whose output line is put together from two or three
        // prints. Testing it first keeps a map from also getting the separate message line below.
        if (scheme->map_key_type) {
            php_printf("      map: {key: \"%s\", value: \"%s\"", php_korvel_type_name(scheme->map_key_type),
                       php_korvel_type_name(scheme->map_value_type));
            if (scheme->ce) {
                php_printf(", message: \"%s\"", ZSTR_VAL(scheme->ce->name));
            }
            php_printf("},\n");
        } else if (scheme->type == 11 && scheme->ce) {
            php_printf("      message: \"%s\",\n", ZSTR_VAL(scheme->ce->name));
        }
        // oneof counts from one, with 0 for none: a field with oneof 2 takes its name from
        // oneofs[1].
        if (scheme->oneof) {
            php_printf("      oneof: \"%s\",\n", ZSTR_VAL(container->oneofs[scheme->oneof - 1].name));
        }
        if (scheme->implicit_presence) {
            php_printf("      implicit_presence: true,\n");
        }
        // The JSON name only when it is not the one the field's name implies.
        zend_string *implied =
            php_korvel_default_json_name(ZSTR_VAL(scheme->original_name), ZSTR_LEN(scheme->original_name));
        if (!zend_string_equals(implied, scheme->json_name)) {
            php_printf("      json_name: \"%s\",\n", ZSTR_VAL(scheme->json_name));
        }
        zend_string_release(implied);
        php_printf("      repeated: %s,\n", scheme->repeated == 1 ? "true" : "false");
        php_printf("      packed: %s\n", scheme->packed == 1 ? "true" : "false");
        // A comma follows each entry but the last: with size 3, i = 1 gives 2 < 3 and a comma, i =
        // 2 gives 3 < 3 and none.
        php_printf("    }%s", i + 1 < container->size ? ",\n" : "\n");
    }
    php_printf("  }\n");
    php_printf("  \"extension_ranges\": {\n");
    for (int32_t i = 0; i < container->extension_cnt; i++) {
        const php_korvel_extension_range *range = &container->extensions[i];
        // The key is the position in the array, from 0, whereas fields are keyed by their tag.
        php_printf("    \"%d\": {\n", i);
        php_printf("      begin: %d,\n", range->begin);
        php_printf("      end: %d,\n", range->end);
        php_printf("    }%s", i + 1 < container->extension_cnt ? ",\n" : "\n");
    }
    php_printf("  }\n");
    php_printf("}\n");
}

}  // namespace

// object_init_ex goes through descriptor_create but runs no constructor, so out receives an object
// that already has its container.
void php_korvel_descriptor_create(zval *out)
{
    object_init_ex(out, php_korvel_descriptor_class_entry);
}

ZEND_METHOD(KorvelDescriptor, __construct)
{
    ZEND_PARSE_PARAMETERS_NONE();
}

ZEND_METHOD(KorvelDescriptor, getName)
{
    ZEND_PARSE_PARAMETERS_NONE();
    php_korvel_descriptor *descriptor = php_korvel_descriptor_from_obj(Z_OBJ_P(ZEND_THIS));
    if (!descriptor->name) {
        RETURN_EMPTY_STRING();
    }
    RETURN_STR_COPY(descriptor->name);
}

ZEND_METHOD(KorvelDescriptor, getField)
{
    zend_long tag;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_LONG(tag)
    ZEND_PARSE_PARAMETERS_END();

    zval *fields = fields_property(Z_OBJ_P(ZEND_THIS));
    if (!fields || Z_TYPE_P(fields) != IS_ARRAY) {
        RETURN_NULL();
    }
    // A tag without an entry gives null, not an exception.
    zval *field = zend_hash_index_find(Z_ARRVAL_P(fields), tag);
    if (!field) {
        RETURN_NULL();
    }
    RETURN_COPY_DEREF(field);
}

ZEND_METHOD(KorvelDescriptor, getFields)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zval *fields = fields_property(Z_OBJ_P(ZEND_THIS));
    if (!fields) {
        RETURN_NULL();
    }
    // Returns whatever the property holds, without getField's array check. Copy-on-write keeps a
    // script's later changes to the returned array out of the descriptor.
    RETURN_COPY(fields);
}

ZEND_METHOD(KorvelDescriptor, dump)
{
    ZEND_PARSE_PARAMETERS_NONE();
    dump_container(php_korvel_descriptor_from_obj(Z_OBJ_P(ZEND_THIS)));
}

void php_korvel_descriptor_class_init()
{
    php_korvel_descriptor_class_entry = register_class_KorvelDescriptor();
    php_korvel_register_alias("Korvel\\Descriptor", php_korvel_descriptor_class_entry);
    php_korvel_descriptor_class_entry->create_object = descriptor_create;

    // The copy has to come before the overrides below, or it would wipe them out.
    memcpy(&descriptor_handlers, &std_object_handlers, sizeof(zend_object_handlers));
    // zo lies inside the larger struct, and the engine needs this offset to find the start of the
    // allocation when it frees the object.
    descriptor_handlers.offset = XtOffsetOf(php_korvel_descriptor, zo);
    descriptor_handlers.free_obj = descriptor_free;
    // A null handler makes the engine refuse `clone`, so two descriptors cannot end up with one
    // container pointer that way.
    descriptor_handlers.clone_obj = nullptr;
    descriptor_handlers.get_gc = descriptor_get_gc;
    descriptor_handlers.get_properties = descriptor_get_properties;
}
