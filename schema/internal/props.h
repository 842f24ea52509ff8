// Property reads and writes of the schema classes' own state, shared by the files schema/*_class.cpp.
// Writes go through references and respect typed slots that a user subclass may declare.
#ifndef KORVEL_SCHEMA_INTERNAL_PROPS_H
#define KORVEL_SCHEMA_INTERNAL_PROPS_H

#include "common/common.h"

namespace korvel {
namespace schema {

// The declared, non-static property `plain` of ce, or nullptr.
static inline zend_property_info *declared(zend_class_entry *ce, zend_string *plain)
{
    if (!zend_hash_num_elements(&ce->properties_info)) {
        return nullptr;
    }
    auto *info = static_cast<zend_property_info *>(zend_hash_find_ptr(&ce->properties_info, plain));
    return (info && !(info->flags & ZEND_ACC_STATIC)) ? info : nullptr;
}

// Sets the protected property `key` of obj to `value` (consumed) without the property handlers: a
// declared slot is assigned as the class's own non-strict assignment would (typed slots coerce or refuse),
// any other name goes under the protected key of the dynamic property table. A reference held there is
// written through. Returns false with an exception pending when the value was refused.
static inline bool set_protected(zend_object *obj, const prop_key &key, zval *value)
{
    zend_property_info *info = declared(obj->ce, key.plain);
    if (info) {
        bool checked = ZEND_TYPE_IS_SET(info->type) || (info->flags & ZEND_ACC_READONLY);
        return slot_assign(OBJ_PROP(obj, info->offset), checked ? info : nullptr, value);
    }
    HashTable *table = dynamic_properties(obj);
    zval *zv = zend_hash_find_known_hash(table, key.mangled);
    if (zv) {
        if (Z_TYPE_P(zv) == IS_INDIRECT) {
            zv = Z_INDIRECT_P(zv);
        }
        return slot_assign(zv, nullptr, value);
    }
    zend_hash_add_new(table, key.mangled, value);
    return true;
}

// A property found by its plain name, as a public property is stored: the declared slot (nullptr when
// unset) or the dynamic property table's entry. The result may be a reference.
static inline zval *find_plain(zend_object *obj, zend_string *plain)
{
    zend_property_info *info = declared(obj->ce, plain);
    if (info) {
        zval *slot = OBJ_PROP(obj, info->offset);
        return Z_TYPE_P(slot) == IS_UNDEF ? nullptr : slot;
    }
    if (!obj->properties) {
        return nullptr;
    }
    zval *zv = zend_hash_find(obj->properties, plain);
    if (zv && Z_TYPE_P(zv) == IS_INDIRECT) {
        zv = Z_INDIRECT_P(zv);
        if (Z_TYPE_P(zv) == IS_UNDEF) {
            return nullptr;
        }
    }
    return zv;
}

// The declared property slot number `num` of obj (declared by one of korvel's own classes, which keep
// their slots in subclasses), or nullptr when it is unset.
static inline zval *own_slot(zend_object *obj, uint32_t num)
{
    zval *slot = OBJ_PROP_NUM(obj, num);
    return Z_TYPE_P(slot) == IS_UNDEF ? nullptr : slot;
}

// Assigns value (consumed) to the declared slot number `num` of obj, through a reference it may hold.
// The slots of korvel's own classes are untyped; a typed reference in them still gets checked.
static inline bool set_own_slot(zend_object *obj, uint32_t num, zval *value)
{
    return slot_assign(OBJ_PROP_NUM(obj, num), nullptr, value);
}

}  // namespace schema
}  // namespace korvel

#endif
