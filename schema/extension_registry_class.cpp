// KorvelExtensionRegistry: the request's registry of extension fields. add() records a field descriptor
// under its message class, number and name, and appends its scheme to the class's cached container.
// The message class itself is never changed: extension values live in each message's dynamic property
// table under their protected key (see php_korvel_properties_init_with and the fields API).
#include "module/module.h"
#include "common/common.h"
#include "schema/schema.h"
#include "schema/extension_registry_arginfo.h"

zend_class_entry *php_korvel_extension_registry_class_entry;

namespace {

struct extension_registry {
    // class name as given to add() (one leading backslash removed) -> array with "map", "index", "emap"
    HashTable *class_map;
    zend_object zo;
};

zend_object_handlers registry_handlers;

extension_registry *registry_from_obj(zend_object *obj)
{
    return reinterpret_cast<extension_registry *>(reinterpret_cast<char *>(obj) -
                                                  XtOffsetOf(extension_registry, zo));
}

zend_object *registry_create(zend_class_entry *ce)
{
    auto *registry = static_cast<extension_registry *>(zend_object_alloc(sizeof(extension_registry), ce));
    zend_object_std_init(&registry->zo, ce);
    object_properties_init(&registry->zo, ce);
    registry->zo.handlers = &registry_handlers;
    ALLOC_HASHTABLE(registry->class_map);
    zend_hash_init(registry->class_map, 8, nullptr, ZVAL_PTR_DTOR, 0);
    return &registry->zo;
}

void registry_free(zend_object *obj)
{
    extension_registry *registry = registry_from_obj(obj);
    if (registry->class_map) {
        zend_hash_destroy(registry->class_map);
        FREE_HASHTABLE(registry->class_map);
        registry->class_map = nullptr;
    }
    zend_object_std_dtor(obj);
}

HashTable *registry_get_gc(zend_object *obj, zval **table, int *n)
{
    extension_registry *registry = registry_from_obj(obj);
    zend_get_gc_buffer *buffer = zend_get_gc_buffer_create();
    if (registry->class_map) {
        zval *entry;
        ZEND_HASH_FOREACH_VAL(registry->class_map, entry) {
            zend_get_gc_buffer_add_zval(buffer, entry);
        } ZEND_HASH_FOREACH_END();
    }
    zend_get_gc_buffer_use(buffer, table, n);
    return obj->properties;
}

HashTable *entry_part(HashTable *entry, const char *part, size_t len)
{
    zval *zv = zend_hash_str_find(entry, part, len);
    return (zv && Z_TYPE_P(zv) == IS_ARRAY) ? Z_ARRVAL_P(zv) : nullptr;
}

HashTable *class_entry_for(extension_registry *registry, zend_string *class_name)
{
    zval *entry = zend_hash_find(registry->class_map, class_name);
    if (!entry) {
        zval created, part;
        array_init_size(&created, 3);
        array_init(&part);
        add_assoc_zval(&created, "map", &part);
        array_init(&part);
        add_assoc_zval(&created, "index", &part);
        array_init(&part);
        add_assoc_zval(&created, "emap", &part);
        entry = zend_hash_add_new(registry->class_map, class_name, &created);
    }
    return Z_ARRVAL_P(entry);
}

// Sorts the schemes by tag, keeping the order of equal tags (a few elements: insertion sort).
void sort_by_tag(php_korvel_scheme_container *container)
{
    php_korvel_scheme *schemes = container->scheme;
    for (int32_t i = 1; i < container->size; i++) {
        php_korvel_scheme moving = schemes[i];
        int32_t j = i;
        while (j > 0 && schemes[j - 1].tag > moving.tag) {
            schemes[j] = schemes[j - 1];
            j--;
        }
        schemes[j] = moving;
    }
}

const char *already_exists = "can't override specified extension number: already exists";

// True when an extension scheme of the container has number `tag` or the name `name` (in any letter
// case: both name the same accessors).
bool container_taken(const php_korvel_scheme_container *container, int32_t tag, const zend_string *name)
{
    for (int32_t i = 0; i < container->size; i++) {
        const php_korvel_scheme *scheme = &container->scheme[i];
        if (scheme->is_extension &&
            (scheme->tag == tag || zend_string_equals_ci(scheme->original_name, name))) {
            return true;
        }
    }
    return false;
}

// Takes back what a refused add() recorded under the class name (its number and its name).
void forget(extension_registry *registry, zend_string *class_name, zend_long extension, zend_string *field_name)
{
    zval *entry = zend_hash_find(registry->class_map, class_name);
    if (!entry || Z_TYPE_P(entry) != IS_ARRAY) {
        return;
    }
    HashTable *parts = Z_ARRVAL_P(entry);
    HashTable *index = entry_part(parts, ZEND_STRL("index"));
    HashTable *map = entry_part(parts, ZEND_STRL("map"));
    HashTable *emap = entry_part(parts, ZEND_STRL("emap"));
    if (index) {
        zend_hash_index_del(index, static_cast<zend_ulong>(extension));
    }
    if (map) {
        zend_hash_del(map, field_name);
    }
    if (emap) {
        zend_hash_del(emap, field_name);
    }
}

}  // namespace

zend_object *php_korvel_extension_registry_get_instance()
{
    if (!KORVEL_G(extension_registry)) {
        zval *registry = static_cast<zval *>(emalloc(sizeof(zval)));
        object_init_ex(registry, php_korvel_extension_registry_class_entry);
        KORVEL_G(extension_registry) = registry;
    }
    return Z_OBJ_P(KORVEL_G(extension_registry));
}

HashTable *php_korvel_extension_registry_get_registry(zend_object *registry, zend_string *class_name)
{
    zval *entry = zend_hash_find(registry_from_obj(registry)->class_map, class_name);
    return (entry && Z_TYPE_P(entry) == IS_ARRAY) ? Z_ARRVAL_P(entry) : nullptr;
}

zend_object *php_korvel_extension_registry_get_descriptor_by_name(HashTable *entry, const char *name, size_t len)
{
    HashTable *map = entry_part(entry, ZEND_STRL("map"));
    if (!map) {
        return nullptr;
    }
    zval *descriptor = zend_hash_str_find(map, name, len);
    return (descriptor && Z_TYPE_P(descriptor) == IS_OBJECT) ? Z_OBJ_P(descriptor) : nullptr;
}

ZEND_METHOD(KorvelExtensionRegistry, __construct)
{
    ZEND_PARSE_PARAMETERS_NONE();
}

ZEND_METHOD(KorvelExtensionRegistry, getInstance)
{
    ZEND_PARSE_PARAMETERS_NONE();
    RETURN_OBJ_COPY(php_korvel_extension_registry_get_instance());
}

ZEND_METHOD(KorvelExtensionRegistry, add)
{
    zend_string *given;
    zend_long extension;
    zend_object *descriptor;
    ZEND_PARSE_PARAMETERS_START(3, 3)
        Z_PARAM_STR(given)
        Z_PARAM_LONG(extension)
        Z_PARAM_OBJ_OF_CLASS(descriptor, php_korvel_field_descriptor_class_entry)
    ZEND_PARSE_PARAMETERS_END();

    extension_registry *registry = registry_from_obj(Z_OBJ_P(ZEND_THIS));

    zend_string *class_name = (ZSTR_LEN(given) > 0 && ZSTR_VAL(given)[0] == '\\')
                                  ? zend_string_init(ZSTR_VAL(given) + 1, ZSTR_LEN(given) - 1, 0)
                                  : zend_string_copy(given);
    zend_class_entry *ce = zend_lookup_class(class_name);
    if (!ce) {
        if (!EG(exception)) {
            zend_throw_exception_ex(spl_ce_RuntimeException, 0, "%s class does not find", ZSTR_VAL(class_name));
        }
        zend_string_release(class_name);
        RETURN_THROWS();
    }

    // The field's name keys the registration and names the message's property: a descriptor without
    // one is refused before anything is recorded, as its getName() would refuse.
    zval *name_zv = korvel::prop_find(descriptor, korvel::keys::name);
    if (!name_zv) {
        zend_string_release(class_name);
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "%s does not have values", "name");
        RETURN_THROWS();
    }
    zend_string *field_name = zval_get_string(name_zv);

    HashTable *entry = class_entry_for(registry, class_name);
    HashTable *index = entry_part(entry, ZEND_STRL("index"));
    HashTable *map = entry_part(entry, ZEND_STRL("map"));
    HashTable *emap = entry_part(entry, ZEND_STRL("emap"));

    if (zend_hash_index_exists(index, static_cast<zend_ulong>(extension))) {
        zend_string_release(class_name);
        zend_string_release(field_name);
        zend_throw_exception(spl_ce_RuntimeException, already_exists, 0);
        RETURN_THROWS();
    }
    zval value;
    ZVAL_OBJ_COPY(&value, descriptor);
    zend_hash_index_add_new(index, static_cast<zend_ulong>(extension), &value);

    if (zend_hash_exists(map, field_name)) {
        // The number stays recorded in "index" although the registration fails.
        zend_string_release(class_name);
        zend_string_release(field_name);
        zend_throw_exception(spl_ce_RuntimeException, already_exists, 0);
        RETURN_THROWS();
    }
    ZVAL_OBJ_COPY(&value, descriptor);
    zend_hash_add_new(map, field_name, &value);
    ZVAL_LONG(&value, extension);
    zend_hash_add_new(emap, field_name, &value);

    php_korvel_scheme_container *container;
    if (php_korvel_get_scheme_container_ex(ce->name, &container)) {
        zend_string_release(class_name);
        zend_string_release(field_name);
        RETURN_THROWS();
    }

    // Built aside: the scheme step may run autoloaders, whose code may register further extensions of
    // this class and so move the container's scheme array.
    php_korvel_scheme scheme;
    if (!php_korvel_scheme_init(&scheme, static_cast<int32_t>(extension), descriptor)) {
        // As when the name is taken, the number stays recorded under the class name.
        zend_string_release(class_name);
        zend_string_release(field_name);
        RETURN_THROWS();
    }
    // Classes that share a descriptor (a subclass using its parent's getDescriptor()) share one container,
    // whose extensions the registry lists under each class name: a number or a name already taken in the
    // container is refused whichever class name took it.
    if (container_taken(container, scheme.tag, scheme.original_name)) {
        php_korvel_scheme_release(&scheme);
        forget(registry, class_name, extension, field_name);
        zend_string_release(class_name);
        zend_string_release(field_name);
        zend_throw_exception(spl_ce_RuntimeException, already_exists, 0);
        RETURN_THROWS();
    }
    zend_string_release(class_name);
    zend_string_release(field_name);
    scheme.is_extension = 1;
    // Extensions are never oneof members.
    scheme.oneof = 0;
    php_korvel_scheme *slot = php_korvel_scheme_container_reserve_one(container);
    *slot = scheme;
    container->size++;
    sort_by_tag(container);
    php_korvel_container_index_oneofs(container);
    // The schemes moved: slots are resolved again on the next use.
    container->bound_ce = nullptr;
}

void php_korvel_extension_registry_class_init()
{
    php_korvel_extension_registry_class_entry = register_class_KorvelExtensionRegistry();
    php_korvel_register_alias("Korvel\\ExtensionRegistry", php_korvel_extension_registry_class_entry);
    php_korvel_extension_registry_class_entry->create_object = registry_create;

    memcpy(&registry_handlers, &std_object_handlers, sizeof(zend_object_handlers));
    registry_handlers.offset = XtOffsetOf(extension_registry, zo);
    registry_handlers.free_obj = registry_free;
    registry_handlers.clone_obj = nullptr;
    registry_handlers.get_gc = registry_get_gc;
}
