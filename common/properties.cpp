// Well-known keys and direct access to protected properties without the engine's property handlers.
#include "common/common.h"

namespace korvel {

namespace keys {
// The zend_string pointers in these keys are null until keys_startup has run.
prop_key unknown, fields, type, name, required, optional, repeated, packable, extension, message, enum_, default_,
    values, value, implicit_presence, oneof, json_name, map;
zend_string *single_property_default;
zend_string *single_property_default_mangled;
zend_string *lc_wakeup;
zend_string *lc_sleep;
zend_string *lc_tostring;
zend_string *lc_construct;
zend_string *lc_getdescriptor;
}  // namespace keys

static zend_string *interned(const char *s, size_t len)
{
    // The last argument asks for a persistent string, so the key outlives any single request.
    zend_string *str = zend_string_init_interned(s, len, 1);
    zend_string_hash_val(str);
    return str;
}

static prop_key make_key(const char *name)
{
    prop_key key;
    size_t len = strlen(name);
    key.plain = interned(name, len);
    zend_string *mangled = zend_mangle_property_name("*", 1, name, len, 1);
    // Interning takes over the string passed in and may hand back an equal one already in the
    // table, so only the returned pointer may be used afterwards.
    key.mangled = zend_new_interned_string(mangled);
    zend_string_hash_val(key.mangled);
    return key;
}

void keys_startup()
{
    keys::unknown = make_key("_unknown");
    keys::fields = make_key("fields");
    keys::type = make_key("type");
    keys::enum_ = make_key("enum");
    keys::name = make_key("name");
    keys::required = make_key("required");
    keys::optional = make_key("optional");
    keys::repeated = make_key("repeated");
    keys::packable = make_key("packable");
    keys::extension = make_key("extension");
    keys::message = make_key("message");
    keys::default_ = make_key("default");
    keys::values = make_key("values");
    keys::value = make_key("value");
    keys::implicit_presence = make_key("implicit_presence");
    keys::oneof = make_key("oneof");
    keys::json_name = make_key("json_name");
    keys::map = make_key("map");
    const prop_key single_property = make_key("_properties");
    keys::single_property_default = single_property.plain;
    keys::single_property_default_mangled = single_property.mangled;
    // sizeof counts the terminating NUL, hence the - 1. The names are lower case because the
    // engine keys its method tables that way.
    keys::lc_wakeup = interned("__wakeup", sizeof("__wakeup") - 1);
    keys::lc_sleep = interned("__sleep", sizeof("__sleep") - 1);
    keys::lc_tostring = interned("__tostring", sizeof("__tostring") - 1);
    keys::lc_construct = interned("__construct", sizeof("__construct") - 1);
    keys::lc_getdescriptor = interned("getdescriptor", sizeof("getdescriptor") - 1);
}

zend_string *mangle_protected(const char *name, size_t len)
{
    // The three extra bytes hold the NUL, '*', NUL prefix: "name" gives a length of 7.
    // zend_string_alloc adds room for the terminator itself, so writing p[len + 3] stays inside
    // the block.
    zend_string *mangled = zend_string_alloc(len + 3, 0);
    char *p = ZSTR_VAL(mangled);
    p[0] = '\0';
    p[1] = '*';
    p[2] = '\0';
    memcpy(p + 3, name, len);
    p[len + 3] = '\0';
    zend_string_hash_val(mangled);
    return mangled;
}

static zend_property_info *declared_property(zend_class_entry *ce, zend_string *plain)
{
    if (!zend_hash_num_elements(&ce->properties_info)) {
        return nullptr;
    }
    zend_property_info *info =
        static_cast<zend_property_info *>(zend_hash_find_ptr(&ce->properties_info, plain));
    // A static property's offset indexes the class's static table, not the object's slots, so
    // using it with OBJ_PROP would hit the wrong memory.
    if (info && !(info->flags & ZEND_ACC_STATIC)) {
        return info;
    }
    return nullptr;
}

zval *prop_find(zend_object *obj, zend_string *plain, zend_string *mangled)
{
    zend_property_info *info = declared_property(obj->ce, plain);
    if (info) {
        zval *slot = OBJ_PROP(obj, info->offset);
        return Z_TYPE_P(slot) == IS_UNDEF ? nullptr : slot;
    }
    if (!obj->properties) {
        return nullptr;
    }
    // The known-hash lookup doesn't compute a missing hash, so every mangled key passed in must
    // already carry one, as those from make_key and mangle_protected do.
    zval *zv = zend_hash_find_known_hash(obj->properties, mangled);
    // A property table built by the engine refers to declared slots through INDIRECT entries. Such
    // an entry can stay in the table while its slot is unset, which counts as absent here.
    if (zv && Z_TYPE_P(zv) == IS_INDIRECT) {
        zv = Z_INDIRECT_P(zv);
        if (Z_TYPE_P(zv) == IS_UNDEF) {
            return nullptr;
        }
    }
    return zv;
}

zval *prop_find(zend_object *obj, const prop_key &key)
{
    return prop_find(obj, key.plain, key.mangled);
}

HashTable *dynamic_properties(zend_object *obj)
{
    if (!obj->properties) {
        rebuild_object_properties(obj);
    } else if (UNEXPECTED(GC_REFCOUNT(obj->properties) > 1)) {
        if (EXPECTED(!(GC_FLAGS(obj->properties) & IS_ARRAY_IMMUTABLE))) {
            GC_DELREF(obj->properties);
        }
        obj->properties = zend_array_dup(obj->properties);
    }
    return obj->properties;
}

void prop_set(zend_object *obj, zend_string *plain, zend_string *mangled, zval *value)
{
    zend_property_info *info = declared_property(obj->ce, plain);
    if (info) {
        zval *slot = OBJ_PROP(obj, info->offset);
        // The old value is released last, so a destructor it triggers finds the new value in
        // place. Unlike slot_assign, this replaces a reference held in the slot instead of writing
        // through it, and checks neither type nor readonly.
        zval old;
        ZVAL_COPY_VALUE(&old, slot);
        ZVAL_COPY_VALUE(slot, value);
        zval_ptr_dtor(&old);
        return;
    }
    table_assign(dynamic_properties(obj), mangled, value);
}

void prop_set(zend_object *obj, const prop_key &key, zval *value)
{
    prop_set(obj, key.plain, key.mangled, value);
}

int legacy_type_number(const zval *zv)
{
    switch (Z_TYPE_P(zv)) {
        case IS_UNDEF:
        case IS_NULL: return 0;
        case IS_LONG: return 1;
        case IS_DOUBLE: return 2;
        // The engine has separate types for false and true; both report as boolean.
        case IS_FALSE:
        case IS_TRUE: return 3;
        case IS_ARRAY: return 4;
        case IS_OBJECT: return 5;
        case IS_STRING: return 6;
        case IS_RESOURCE: return 7;
        case IS_REFERENCE: return legacy_type_number(Z_REFVAL_P(zv));
        default: return Z_TYPE_P(zv);
    }
}

bool slot_assign(zval *slot, zend_property_info *info, zval *value)
{
    if (Z_ISREF_P(slot)) {
        zend_reference *ref = Z_REF_P(slot);
        if (ZEND_REF_HAS_TYPE_SOURCES(ref)) {
            // Consumes the value on success and on failure.
            return zend_try_assign_typed_ref(ref, value) == SUCCESS;
        }
        // Writing to the value inside the reference lets every other holder of it see the change.
        slot = &ref->val;
    } else if (info) {
        if ((info->flags & ZEND_ACC_READONLY) && Z_TYPE_P(slot) != IS_UNDEF) {
            zend_readonly_property_modification_error(info);
            zval_ptr_dtor(value);
            return false;
        }
        // A non-strict check may convert value in place, for example "5" to 5 for an int property,
        // so the copy below must come after it.
        if (ZEND_TYPE_IS_SET(info->type) && !zend_verify_property_type(info, value, /* strict */ false)) {
            zval_ptr_dtor(value);
            return false;
        }
    }
    zval old;
    ZVAL_COPY_VALUE(&old, slot);
    ZVAL_COPY_VALUE(slot, value);
    // Released after the slot holds the new value: a destructor run here sees a consistent object.
    zval_ptr_dtor(&old);
    return true;
}

bool table_assign(HashTable *ht, zend_string *key, zval *value)
{
    zval *slot = zend_hash_find(ht, key);
    if (!slot) {
        // Adding without a duplicate check is valid only because the lookup above has just missed.
        zend_hash_add_new(ht, key, value);
        return true;
    }
    // Following the pointer updates the declared slot itself; overwriting the entry would detach
    // the table from it.
    if (Z_TYPE_P(slot) == IS_INDIRECT) {
        slot = Z_INDIRECT_P(slot);
    }
    // With no property info, only a typed reference can refuse the value.
    return slot_assign(slot, nullptr, value);
}

}  // namespace korvel
