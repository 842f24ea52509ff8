// KorvelRepeatedField and KorvelMapField: what protobuf-style getters give for repeated and map fields. A
// view holds its message and the field's position in the message's descriptor; every operation finds the
// field's array in the message again (a property slot read), so views are cheap to make, never go stale
// and write straight into the message. Reads go through object handlers, not PHP method calls; generated
// getters make views through the static of(), and a view released by everyone is kept for the next one.
#include "message/internal/value_check.h"
#include "message/message.h"
#include "module/module.h"
#include "common/common.h"
extern "C" {
#include "ext/spl/spl_exceptions.h"
#include "ext/spl/spl_array.h"
#include "zend_interfaces.h"
}
#include "message/repeated_view_arginfo.h"

zend_class_entry *php_korvel_repeated_field_class_entry;
zend_class_entry *php_korvel_map_field_class_entry;

namespace {

zend_object_handlers view_handlers;

struct view {
    zval message;              // the message (a reference is held)
    int32_t index;             // the field's scheme index
    int32_t is_map;
    int32_t key_type;          // map views: key and value types, value class
    int32_t value_type;
    zend_string *value_class;
    zend_object zo;
};

view *view_from(zend_object *obj)
{
    return reinterpret_cast<view *>(reinterpret_cast<char *>(obj) - XtOffsetOf(view, zo));
}

// Views are made by every repeated or map getter call and most live only as long as one foreach or one
// append: instead of freeing a view that nobody holds any more, its destructor hook keeps it (with its
// message released) for the next view of the same class, which then costs no allocation and no
// object-store slot. A view that was weakly referenced or given dynamic properties is freed as usual.
constexpr uint32_t spare_view_slots = sizeof(zend_korvel_globals::spare_views) / sizeof(zend_object *);

zend_object *view_new(zend_class_entry *ce)
{
    uint32_t n = KORVEL_G(spare_view_count);
    if (n && KORVEL_G(spare_views)[n - 1]->ce == ce) {
        // The spare's one reference passes to the caller; its record was reset when it was kept.
        KORVEL_G(spare_view_count) = n - 1;
        return KORVEL_G(spare_views)[n - 1];
    }
    auto *v = static_cast<view *>(zend_object_alloc(sizeof(view), ce));
    memset(v, 0, XtOffsetOf(view, zo));
    ZVAL_UNDEF(&v->message);
    zend_object_std_init(&v->zo, ce);
    v->zo.handlers = &view_handlers;
    return &v->zo;
}

// Drops what the record holds (the message reference, the value class); the view stays usable as an
// unconstructed one.
void view_reset(view *v)
{
    if (v->value_class) zend_string_release(v->value_class);
    v->value_class = nullptr;
    v->is_map = 0;
    zval message;
    ZVAL_COPY_VALUE(&message, &v->message);
    ZVAL_UNDEF(&v->message);
    // Last: releasing the message may free it and run user code.
    i_zval_ptr_dtor(&message);
}

// The engine calls this when the last reference goes (with the count set to 1 for the call), and also
// for objects still alive when the request ends or when the cycle collector frees garbage (the count is
// then higher): only the first case keeps the view.
void view_dtor(zend_object *obj)
{
    if (GC_REFCOUNT(obj) != 1 || obj->properties || (GC_FLAGS(obj) & IS_OBJ_WEAKLY_REFERENCED) ||
        (EG(flags) & EG_FLAGS_OBJECT_STORE_NO_REUSE) || KORVEL_G(spare_view_count) >= spare_view_slots) {
        return;
    }
    view_reset(view_from(obj));
    // Releasing the message may have run code that kept views or ended the request's object reuse.
    if (GC_REFCOUNT(obj) != 1 || (EG(flags) & EG_FLAGS_OBJECT_STORE_NO_REUSE) ||
        KORVEL_G(spare_view_count) >= spare_view_slots) {
        return;
    }
    // The kept reference makes the engine's release stop short of freeing; the destructor hook must run
    // again when the view is given out and released once more.
    GC_ADDREF(obj);
    GC_DEL_FLAGS(obj, IS_OBJ_DESTRUCTOR_CALLED);
    GC_REMOVE_FROM_BUFFER(obj);
    KORVEL_G(spare_views)[KORVEL_G(spare_view_count)++] = obj;
}

void view_free(zend_object *obj)
{
    view *v = view_from(obj);
    zval_ptr_dtor(&v->message);
    ZVAL_UNDEF(&v->message);
    if (v->value_class) zend_string_release(v->value_class);
    v->value_class = nullptr;
    zend_object_std_dtor(obj);
}

HashTable *view_get_gc(zend_object *obj, zval **table, int *n)
{
    view *v = view_from(obj);
    *table = Z_ISUNDEF(v->message) ? nullptr : &v->message;
    *n = Z_ISUNDEF(v->message) ? 0 : 1;
    return nullptr;
}

// The view's scheme, or nullptr after throwing (a view made without its constructor, or a field that the
// message's type does not have).
const php_korvel_scheme *view_scheme(view *v, php_korvel_fields *f, bool for_write)
{
    if (Z_ISUNDEF(v->message)) {
        zend_throw_error(nullptr, "%s was not constructed", ZSTR_VAL(v->zo.ce->name));
        return nullptr;
    }
    zend_object *obj = Z_OBJ(v->message);
    php_korvel_scheme_container *c = php_korvel_cached_container_inline(obj->ce);
    if (!c && !(c = php_korvel_message_container(obj))) return nullptr;
    if (v->index < 0 || v->index >= c->size || !c->scheme[v->index].repeated) {
        zend_throw_exception_ex(spl_ce_OutOfRangeException, 0, "%s has no repeated field at index %d",
                                ZSTR_VAL(obj->ce->name), static_cast<int>(v->index));
        return nullptr;
    }
    if (!php_korvel_fields_open(f, obj, c, for_write)) {
        zend_throw_exception(spl_ce_InvalidArgumentException, "the message's fields cannot be opened", 0);
        return nullptr;
    }
    return &c->scheme[v->index];
}

HashTable *empty_array()
{
    return const_cast<HashTable *>(&zend_empty_array);
}

// The field's elements for reading (never nullptr unless an exception is pending).
HashTable *view_read_slow(view *v)
{
    php_korvel_fields f;
    const php_korvel_scheme *scheme = view_scheme(v, &f, false);
    if (!scheme) return nullptr;
    zval *zv = php_korvel_fields_find(&f, scheme);
    if (!zv) return empty_array();
    ZVAL_DEREF(zv);
    return Z_TYPE_P(zv) == IS_ARRAY ? Z_ARRVAL_P(zv) : empty_array();
}

// The same; inline for the common case of a declared slot of a class whose container is at hand (the
// checks of view_scheme hold then), every other case takes the general path.
inline HashTable *view_read(view *v)
{
    if (EXPECTED(Z_TYPE(v->message) == IS_OBJECT)) {
        zend_object *obj = Z_OBJ(v->message);
        php_korvel_scheme_container *c = php_korvel_cached_container_inline(obj->ce);
        if (EXPECTED(c && c->bound_ce == obj->ce && c->use_single_property <= 0 &&
                     static_cast<uint32_t>(v->index) < static_cast<uint32_t>(c->size))) {
            const php_korvel_scheme *scheme = &c->scheme[v->index];
            if (EXPECTED(scheme->repeated && scheme->slot)) {
                zval *zv = OBJ_PROP(obj, scheme->slot);
                ZVAL_DEREF(zv);
                return EXPECTED(Z_TYPE_P(zv) == IS_ARRAY) ? Z_ARRVAL_P(zv) : empty_array();
            }
        }
    }
    return view_read_slow(v);
}

// The field's own array, ready for writing (created, separated), or nullptr after throwing.
HashTable *view_write(view *v)
{
    php_korvel_fields f;
    const php_korvel_scheme *scheme = view_scheme(v, &f, true);
    if (!scheme) return nullptr;
    HashTable *ht = php_korvel_fields_list(&f, scheme);
    if (!ht && !EG(exception)) {
        zend_throw_exception(spl_ce_InvalidArgumentException, "the field cannot be written", 0);
    }
    return ht;
}

// The label that exceptions name the field by: Class.field (both strings live as long as the request).
// False after throwing, as view_scheme.
bool view_label(view *v, php_korvel_field_label *label)
{
    php_korvel_fields f;
    const php_korvel_scheme *scheme = view_scheme(v, &f, false);
    if (!scheme) return false;
    *label = {ZSTR_VAL(Z_OBJCE(v->message)->name), ZSTR_VAL(scheme->original_name)};
    return true;
}

// An index of a repeated view: an int or an integral numeric string.
bool list_index(zval *offset, zend_long *out)
{
    ZVAL_DEREF(offset);
    if (Z_TYPE_P(offset) == IS_LONG) {
        *out = Z_LVAL_P(offset);
        return true;
    }
    if (Z_TYPE_P(offset) == IS_STRING &&
        is_numeric_string(Z_STRVAL_P(offset), Z_STRLEN_P(offset), out, nullptr, false) == IS_LONG) {
        return true;
    }
    if (Z_TYPE_P(offset) == IS_DOUBLE) {
        *out = zend_dval_to_lval(Z_DVAL_P(offset));
        return true;
    }
    zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "a repeated field's index must be an integer, got %s",
                            zend_zval_type_name(offset));
    return false;
}

// The element stored for `offset`, or nullptr (no exception) when there is none; false after throwing.
bool view_find(view *v, zval *offset, zval **found)
{
    *found = nullptr;
    HashTable *ht = view_read(v);
    if (!ht) return false;
    if (!v->is_map) {
        zend_long i;
        if (!list_index(offset, &i)) return false;
        if (i >= 0) *found = zend_hash_index_find(ht, static_cast<zend_ulong>(i));
        return true;
    }
    php_korvel_field_label label;
    if (!view_label(v, &label)) return false;
    zend_ulong index;
    zend_string *key;
    if (!php_korvel_check_map_key(v->key_type, offset, label, &index, &key)) return false;
    // Checking the key may have run user code (__toString): the array is found again after it.
    ht = view_read(v);
    if (!ht) {
        if (key) zend_string_release(key);
        return false;
    }
    if (key) {
        *found = zend_hash_find(ht, key);
        zend_string_release(key);
    } else {
        *found = zend_hash_index_find(ht, index);
    }
    return true;
}

zval *view_read_dimension(zend_object *obj, zval *offset, int type, zval *rv)
{
    if (!offset) {
        zend_throw_error(nullptr, "Cannot use [] for reading");
        return &EG(uninitialized_zval);
    }
    zval *found;
    if (!view_find(view_from(obj), offset, &found)) return &EG(uninitialized_zval);
    if (!found) {
        if (type != BP_VAR_IS && view_from(obj)->is_map) {
            zend_throw_exception(spl_ce_OutOfBoundsException, "the map has no entry for this key", 0);
        }
        return &EG(uninitialized_zval);
    }
    ZVAL_COPY_DEREF(rv, found);
    return rv;
}

int view_has_dimension(zend_object *obj, zval *offset, int check_empty)
{
    zval *found;
    if (!view_find(view_from(obj), offset, &found) || !found) return 0;
    ZVAL_DEREF(found);
    return check_empty ? i_zend_is_true(found) : Z_TYPE_P(found) != IS_NULL;
}

void view_write_dimension(zend_object *obj, zval *offset, zval *value)
{
    view *v = view_from(obj);
    php_korvel_fields f;
    const php_korvel_scheme *scheme = view_scheme(v, &f, false);
    if (!scheme) return;
    php_korvel_field_label label = {ZSTR_VAL(Z_OBJCE(v->message)->name), ZSTR_VAL(scheme->original_name)};
    if (!v->is_map) {
        int32_t type = scheme->type;
        zend_class_entry *ce = scheme->ce;
        zend_long i = 0;
        if (offset && !list_index(offset, &i)) return;
        zval checked;
        if (!php_korvel_check_value(type, value, ce, nullptr, false, label, &checked)) return;
        // The check may have run user code (__toString): the array is found again after it.
        HashTable *ht = view_write(v);
        if (!ht) {
            zval_ptr_dtor(&checked);
            return;
        }
        if (!offset || i == static_cast<zend_long>(zend_hash_num_elements(ht))) {
            zend_hash_next_index_insert(ht, &checked);
        } else if (i >= 0 && zend_hash_index_exists(ht, static_cast<zend_ulong>(i))) {
            zend_hash_index_update(ht, static_cast<zend_ulong>(i), &checked);
        } else {
            zval_ptr_dtor(&checked);
            zend_throw_exception(spl_ce_OutOfRangeException, "Cannot modify element at the given index", 0);
        }
        return;
    }
    if (!offset) {
        zend_throw_exception(spl_ce_InvalidArgumentException, "a map field takes values by key: $map[$key] = $value", 0);
        return;
    }
    zend_ulong index;
    zend_string *key;
    if (!php_korvel_check_map_key(v->key_type, offset, label, &index, &key)) return;
    zval checked;
    if (!php_korvel_check_value(v->value_type, value, nullptr, v->value_class, false, label, &checked)) {
        if (key) zend_string_release(key);
        return;
    }
    HashTable *ht = view_write(v);
    if (ht) {
        if (key) {
            zend_hash_update(ht, key, &checked);
        } else {
            zend_hash_index_update(ht, index, &checked);
        }
    } else {
        zval_ptr_dtor(&checked);
    }
    if (key) zend_string_release(key);
}

void view_unset_dimension(zend_object *obj, zval *offset)
{
    view *v = view_from(obj);
    if (!v->is_map) {
        zend_long i;
        if (!list_index(offset, &i)) return;
        HashTable *ht = view_write(v);
        if (!ht) return;
        uint32_t n = zend_hash_num_elements(ht);
        // As protobuf's RepeatedField: only the last element can go, so the list stays a list.
        if (n == 0 || i != static_cast<zend_long>(n) - 1 || !zend_hash_index_exists(ht, static_cast<zend_ulong>(i))) {
            zend_throw_exception(spl_ce_OutOfRangeException, "Cannot remove element at the given index", 0);
            return;
        }
        zend_hash_index_del(ht, static_cast<zend_ulong>(i));
        ht->nNextFreeElement = static_cast<zend_long>(n) - 1;
        return;
    }
    php_korvel_field_label label;
    if (!view_label(v, &label)) return;
    zend_ulong index;
    zend_string *key;
    if (!php_korvel_check_map_key(v->key_type, offset, label, &index, &key)) return;
    HashTable *ht = view_write(v);
    if (ht) {
        if (key) {
            zend_hash_del(ht, key);
        } else {
            zend_hash_index_del(ht, index);
        }
    }
    if (key) zend_string_release(key);
}

zend_result view_count_elements(zend_object *obj, zend_long *count)
{
    HashTable *ht = view_read(view_from(obj));
    if (!ht) return FAILURE;
    *count = zend_hash_num_elements(ht);
    return SUCCESS;
}

HashTable *view_debug_info(zend_object *obj, int *is_temp)
{
    *is_temp = 1;
    HashTable *ht = view_read(view_from(obj));
    if (!ht) {
        zend_clear_exception();
        return zend_new_array(0);
    }
    return zend_array_dup(ht);
}

// foreach over a view walks the array the field held when the loop began, as foreach over an array does.
// The iterator holds that array, so nothing changes it while the loop runs (a write separates it): where
// its slots are, how many are used and whether any is a hole are read once. Positions index the slots
// directly (a packed slot is a zval, a hash slot a Bucket that starts with its zval).
struct view_iterator {
    zend_object_iterator it;
    zval array;
    char *slots;
    uint32_t stride;
    uint32_t end;   // slots in use
    uint32_t pos;
    bool holes;     // some slot below end is a removed one
};

zval *iter_slot(view_iterator *vi, uint32_t pos)
{
    return reinterpret_cast<zval *>(vi->slots + static_cast<size_t>(pos) * vi->stride);
}

// Moves pos past removed slots; the slot at pos is then live, or pos is the end.
void iter_settle(view_iterator *vi)
{
    if (EXPECTED(!vi->holes)) return;
    while (vi->pos < vi->end && Z_TYPE_P(iter_slot(vi, vi->pos)) == IS_UNDEF) vi->pos++;
}

void iter_dtor(zend_object_iterator *it)
{
    auto *vi = reinterpret_cast<view_iterator *>(it);
    zval_ptr_dtor(&vi->array);
}

int iter_valid(zend_object_iterator *it)
{
    auto *vi = reinterpret_cast<view_iterator *>(it);
    return vi->pos < vi->end ? SUCCESS : FAILURE;
}

zval *iter_current(zend_object_iterator *it)
{
    zval *zv = iter_slot(reinterpret_cast<view_iterator *>(it), reinterpret_cast<view_iterator *>(it)->pos);
    ZVAL_DEREF(zv);
    return zv;
}

void iter_key(zend_object_iterator *it, zval *key)
{
    auto *vi = reinterpret_cast<view_iterator *>(it);
    HashTable *ht = Z_ARRVAL(vi->array);
    if (HT_IS_PACKED(ht)) {
        ZVAL_LONG(key, vi->pos);
        return;
    }
    Bucket *b = &ht->arData[vi->pos];
    if (b->key) {
        ZVAL_STR_COPY(key, b->key);
    } else {
        ZVAL_LONG(key, static_cast<zend_long>(b->h));
    }
}

void iter_forward(zend_object_iterator *it)
{
    auto *vi = reinterpret_cast<view_iterator *>(it);
    vi->pos++;
    iter_settle(vi);
}

void iter_rewind(zend_object_iterator *it)
{
    auto *vi = reinterpret_cast<view_iterator *>(it);
    vi->pos = 0;
    iter_settle(vi);
}

const zend_object_iterator_funcs iter_funcs = {
    iter_dtor, iter_valid, iter_current, iter_key, iter_forward, iter_rewind, nullptr, nullptr,
};

zend_object_iterator *view_get_iterator(zend_class_entry *ce, zval *object, int by_ref)
{
    if (by_ref) {
        zend_throw_error(nullptr, "An iterator cannot be used with foreach by reference");
        return nullptr;
    }
    HashTable *ht = view_read(view_from(Z_OBJ_P(object)));
    if (!ht) return nullptr;
    auto *vi = static_cast<view_iterator *>(emalloc(sizeof(view_iterator)));
    zend_iterator_init(&vi->it);
    // The loop needs only the array: the view may go (and be reused) while it runs.
    ZVAL_UNDEF(&vi->it.data);
    vi->it.funcs = &iter_funcs;
    ZVAL_ARR(&vi->array, ht);
    if (GC_FLAGS(ht) & IS_ARRAY_IMMUTABLE) {
        Z_TYPE_INFO(vi->array) = IS_ARRAY;  // not refcounted: the dtor leaves it alone
    } else {
        GC_ADDREF(ht);
    }
    if (HT_IS_PACKED(ht)) {
        vi->slots = reinterpret_cast<char *>(ht->arPacked);
        vi->stride = sizeof(zval);
    } else {
        vi->slots = reinterpret_cast<char *>(ht->arData);
        vi->stride = sizeof(Bucket);
    }
    vi->end = ht->nNumUsed;
    vi->holes = ht->nNumUsed != ht->nNumOfElements;
    vi->pos = 0;
    iter_settle(vi);
    return &vi->it;
}

// Generated getters make a view per call: the index is checked against the message's type when the view
// is used (every use finds the field again), not here.
bool view_construct(view *v, zend_object *message, zend_long index)
{
    if (index < 0 || index > INT32_MAX) {
        zend_throw_exception_ex(spl_ce_OutOfRangeException, 0, "%s has no repeated field at index " ZEND_LONG_FMT,
                                ZSTR_VAL(message->ce->name), index);
        return false;
    }
    zval_ptr_dtor(&v->message);
    ZVAL_OBJ_COPY(&v->message, message);
    v->index = static_cast<int32_t>(index);
    return true;
}

}  // namespace

void php_korvel_repeated_view_request_startup()
{
    KORVEL_G(spare_view_count) = 0;
}

void php_korvel_repeated_view_request_shutdown()
{
    // The spares are live objects holding nothing; marked as destructed, their release frees them.
    uint32_t n = KORVEL_G(spare_view_count);
    KORVEL_G(spare_view_count) = 0;
    while (n) {
        zend_object *obj = KORVEL_G(spare_views)[--n];
        GC_ADD_FLAGS(obj, IS_OBJ_DESTRUCTOR_CALLED);
        OBJ_RELEASE(obj);
    }
}

HashTable *php_korvel_view_elements(zend_object *obj)
{
    HashTable *ht = view_read(view_from(obj));
    return ht ? ht : empty_array();
}

ZEND_METHOD(KorvelRepeatedField, __construct)
{
    zend_object *message;
    zend_long index;
    ZEND_PARSE_PARAMETERS_START(2, 2)
        Z_PARAM_OBJ_OF_CLASS(message, php_korvel_message_class_entry)
        Z_PARAM_LONG(index)
    ZEND_PARSE_PARAMETERS_END();
    view_construct(view_from(Z_OBJ_P(ZEND_THIS)), message, index);
}

// What generated getters call: no constructor frame, and a spare view when there is one. Every
// KorvelMessage carries the message handlers, so they tell a message without walking the class's parents.
ZEND_METHOD(KorvelRepeatedField, of)
{
    zval *message;
    zend_long index;
    ZEND_PARSE_PARAMETERS_START(2, 2)
        Z_PARAM_ZVAL(message)
        Z_PARAM_LONG(index)
    ZEND_PARSE_PARAMETERS_END();
    if (UNEXPECTED(Z_TYPE_P(message) != IS_OBJECT || !php_korvel_is_message(Z_OBJ_P(message)))) {
        zend_wrong_parameter_class_error(1, ZSTR_VAL(php_korvel_message_class_entry->name), message);
        RETURN_THROWS();
    }
    zend_object *obj = view_new(php_korvel_repeated_field_class_entry);
    if (!view_construct(view_from(obj), Z_OBJ_P(message), index)) {
        OBJ_RELEASE(obj);
        RETURN_THROWS();
    }
    RETURN_OBJ(obj);
}

namespace {

void map_construct(INTERNAL_FUNCTION_PARAMETERS, zend_object *obj)
{
    zend_object *message;
    zend_long index, key_type, value_type;
    zend_string *value_class = nullptr;
    ZEND_PARSE_PARAMETERS_START(4, 5)
        Z_PARAM_OBJ_OF_CLASS(message, php_korvel_message_class_entry)
        Z_PARAM_LONG(index)
        Z_PARAM_LONG(key_type)
        Z_PARAM_LONG(value_type)
        Z_PARAM_OPTIONAL
        Z_PARAM_STR_OR_NULL(value_class)
    ZEND_PARSE_PARAMETERS_END();
    view *v = view_from(obj);
    if (!view_construct(v, message, index)) return;
    v->is_map = 1;
    v->key_type = static_cast<int32_t>(key_type);
    v->value_type = static_cast<int32_t>(value_type);
    if (v->value_class) zend_string_release(v->value_class);
    v->value_class = value_class ? zend_string_copy(value_class) : nullptr;
}

}  // namespace

ZEND_METHOD(KorvelMapField, __construct)
{
    map_construct(INTERNAL_FUNCTION_PARAM_PASSTHRU, Z_OBJ_P(ZEND_THIS));
}

ZEND_METHOD(KorvelMapField, of)
{
    zend_object *obj = view_new(php_korvel_map_field_class_entry);
    map_construct(INTERNAL_FUNCTION_PARAM_PASSTHRU, obj);
    if (EG(exception)) {
        OBJ_RELEASE(obj);
        RETURN_THROWS();
    }
    RETURN_OBJ(obj);
}

#define KORVEL_VIEW_METHODS(cls)                                                                       \
    ZEND_METHOD(cls, offsetExists)                                                                     \
    {                                                                                                  \
        zval *offset;                                                                                  \
        ZEND_PARSE_PARAMETERS_START(1, 1)                                                              \
            Z_PARAM_ZVAL(offset)                                                                       \
        ZEND_PARSE_PARAMETERS_END();                                                                   \
        RETURN_BOOL(view_has_dimension(Z_OBJ_P(ZEND_THIS), offset, 0));                                \
    }                                                                                                  \
    ZEND_METHOD(cls, offsetGet)                                                                        \
    {                                                                                                  \
        zval *offset;                                                                                  \
        ZEND_PARSE_PARAMETERS_START(1, 1)                                                              \
            Z_PARAM_ZVAL(offset)                                                                       \
        ZEND_PARSE_PARAMETERS_END();                                                                   \
        zval rv;                                                                                       \
        zval *got = view_read_dimension(Z_OBJ_P(ZEND_THIS), offset, BP_VAR_R, &rv);                    \
        if (got == &rv) {                                                                              \
            RETURN_COPY_VALUE(&rv);                                                                    \
        }                                                                                              \
        RETURN_NULL();                                                                                 \
    }                                                                                                  \
    ZEND_METHOD(cls, offsetSet)                                                                        \
    {                                                                                                  \
        zval *offset, *value;                                                                          \
        ZEND_PARSE_PARAMETERS_START(2, 2)                                                              \
            Z_PARAM_ZVAL(offset)                                                                       \
            Z_PARAM_ZVAL(value)                                                                        \
        ZEND_PARSE_PARAMETERS_END();                                                                   \
        view_write_dimension(Z_OBJ_P(ZEND_THIS), Z_TYPE_P(offset) == IS_NULL ? nullptr : offset, value); \
    }                                                                                                  \
    ZEND_METHOD(cls, offsetUnset)                                                                      \
    {                                                                                                  \
        zval *offset;                                                                                  \
        ZEND_PARSE_PARAMETERS_START(1, 1)                                                              \
            Z_PARAM_ZVAL(offset)                                                                       \
        ZEND_PARSE_PARAMETERS_END();                                                                   \
        view_unset_dimension(Z_OBJ_P(ZEND_THIS), offset);                                              \
    }                                                                                                  \
    ZEND_METHOD(cls, count)                                                                            \
    {                                                                                                  \
        ZEND_PARSE_PARAMETERS_NONE();                                                                  \
        zend_long n = 0;                                                                               \
        if (view_count_elements(Z_OBJ_P(ZEND_THIS), &n) == SUCCESS) {                                  \
            RETURN_LONG(n);                                                                            \
        }                                                                                              \
    }                                                                                                  \
    ZEND_METHOD(cls, getIterator)                                                                      \
    {                                                                                                  \
        ZEND_PARSE_PARAMETERS_NONE();                                                                  \
        HashTable *ht = view_read(view_from(Z_OBJ_P(ZEND_THIS)));                                      \
        if (!ht) RETURN_THROWS();                                                                      \
        zval arr;                                                                                      \
        ZVAL_ARR(&arr, zend_array_dup(ht));                                                            \
        object_init_ex(return_value, spl_ce_ArrayIterator);                                            \
        zend_call_known_instance_method_with_1_params(spl_ce_ArrayIterator->constructor,               \
                                                      Z_OBJ_P(return_value), nullptr, &arr);           \
        zval_ptr_dtor(&arr);                                                                           \
    }                                                                                                  \
    ZEND_METHOD(cls, toArray)                                                                          \
    {                                                                                                  \
        ZEND_PARSE_PARAMETERS_NONE();                                                                  \
        HashTable *ht = view_read(view_from(Z_OBJ_P(ZEND_THIS)));                                      \
        if (!ht) RETURN_THROWS();                                                                      \
        RETURN_ARR(zend_array_dup(ht));                                                                \
    }

KORVEL_VIEW_METHODS(KorvelRepeatedField)
KORVEL_VIEW_METHODS(KorvelMapField)

void php_korvel_repeated_view_class_init()
{
    memcpy(&view_handlers, zend_get_std_object_handlers(), sizeof(zend_object_handlers));
    view_handlers.offset = XtOffsetOf(view, zo);
    view_handlers.free_obj = view_free;
    view_handlers.dtor_obj = view_dtor;
    view_handlers.clone_obj = nullptr;
    view_handlers.get_gc = view_get_gc;
    view_handlers.read_dimension = view_read_dimension;
    view_handlers.write_dimension = view_write_dimension;
    view_handlers.has_dimension = view_has_dimension;
    view_handlers.unset_dimension = view_unset_dimension;
    view_handlers.count_elements = view_count_elements;
    view_handlers.get_debug_info = view_debug_info;

    php_korvel_repeated_field_class_entry =
        register_class_KorvelRepeatedField(zend_ce_arrayaccess, zend_ce_countable, zend_ce_aggregate);
    php_korvel_repeated_field_class_entry->create_object = view_new;
    php_korvel_repeated_field_class_entry->get_iterator = view_get_iterator;
    php_korvel_register_alias("Korvel\\RepeatedField", php_korvel_repeated_field_class_entry);

    php_korvel_map_field_class_entry =
        register_class_KorvelMapField(zend_ce_arrayaccess, zend_ce_countable, zend_ce_aggregate);
    php_korvel_map_field_class_entry->create_object = view_new;
    php_korvel_map_field_class_entry->get_iterator = view_get_iterator;
    php_korvel_register_alias("Korvel\\MapField", php_korvel_map_field_class_entry);
}
