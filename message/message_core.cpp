// Field storage of messages (both layouts), field lookup by name, value coercion, the field write and
// clear, params application, and the weak back-reference to the holding message.
#include "message/message.h"
#include "module/module.h"
#include "common/common.h"
#include "unknown/unknown.h"

#include <algorithm>
#include <cstdint>

// ---- back-reference ----

void php_korvel_message_set_holder(zend_object *child, zend_object *holder)
{
    if (!php_korvel_is_message(child)) {
        return;
    }
    php_korvel_message *message = php_korvel_message_from_obj(child);
    message->holder_handle = holder->handle;
    message->holder_serial = php_korvel_is_message(holder) ? php_korvel_message_from_obj(holder)->serial : 0;
}

zend_object *php_korvel_message_get_holder(zend_object *child)
{
    php_korvel_message *message = php_korvel_message_from_obj(child);
    // The holder is only trusted while its object-store bucket still holds a live message with the same
    // serial: a released holder's memory is never read.
    uint32_t handle = message->holder_handle;
    if (!handle || handle >= EG(objects_store).top) {
        return nullptr;
    }
    zend_object *bucket = EG(objects_store).object_buckets[handle];
    if (!IS_OBJ_VALID(bucket)) {
        return nullptr;
    }
    if (!php_korvel_is_message(bucket) || php_korvel_message_from_obj(bucket)->serial != message->holder_serial) {
        return nullptr;
    }
    return bucket;
}

bool php_korvel_object_create(zval *out, zend_class_entry *ce)
{
    if (UNEXPECTED(object_init_ex(out, ce) != SUCCESS)) {
        ZVAL_UNDEF(out);
        return false;
    }
    return true;
}

bool php_korvel_message_create_initialised(zval *out, zend_class_entry *ce)
{
    if (!php_korvel_object_create(out, ce)) {
        return false;
    }
    php_korvel_scheme_container *container;
    if (php_korvel_get_scheme_container_for(ce, &container) ||
        php_korvel_properties_init_fresh(Z_OBJ_P(out), container)) {
        zval_ptr_dtor(out);
        ZVAL_UNDEF(out);
        return false;
    }
    return true;
}

// ---- field storage ----

bool php_korvel_fields_open_slow(php_korvel_fields *f, zend_object *obj, php_korvel_scheme_container *container,
                                 bool for_write, bool copying)
{
    php_korvel_container_bind(container, obj->ce);
    f->obj = obj;
    f->container = container;
    f->single = nullptr;
    if (container->use_single_property <= 0) {
        return true;
    }
    zval *zv;
    if (container->single_slot) {
        zv = OBJ_PROP(obj, container->single_slot);
        if (Z_TYPE_P(zv) == IS_UNDEF) {
            return false;
        }
        // A readonly single property holds every field: no field of it may change.
        if (for_write && !copying && korvel::slot_refuses_change(zv, container->single_slot_info)) {
            return false;
        }
    } else {
        if (!obj->properties) {
            return false;
        }
        if (for_write && UNEXPECTED(GC_REFCOUNT(obj->properties) > 1)) {
            // The table is shared (someone is walking it): separate before changing an entry's value.
            korvel::dynamic_properties(obj);
        }
        zv = zend_hash_find_known_hash(obj->properties, container->single_property_mangled_name);
        if (!zv) {
            return false;
        }
        if (Z_TYPE_P(zv) == IS_INDIRECT) {
            zv = Z_INDIRECT_P(zv);
        }
    }
    ZVAL_DEREF(zv);
    if (Z_TYPE_P(zv) != IS_ARRAY) {
        return false;
    }
    if (for_write) {
        SEPARATE_ARRAY(zv);
    }
    f->single = Z_ARRVAL_P(zv);
    return true;
}

static inline zval *dynamic_find(zend_object *obj, zend_string *key)
{
    if (!obj->properties) {
        return nullptr;
    }
    zval *zv = zend_hash_find_known_hash(obj->properties, key);
    if (zv && Z_TYPE_P(zv) == IS_INDIRECT) {
        zv = Z_INDIRECT_P(zv);
        if (Z_TYPE_P(zv) == IS_UNDEF) {
            return nullptr;
        }
    }
    return zv;
}

zval *php_korvel_fields_find_dynamic(zend_object *obj, zend_string *key)
{
    return dynamic_find(obj, key);
}

bool php_korvel_fields_store(php_korvel_fields *f, const php_korvel_scheme *scheme, zval *value)
{
    if (f->single) {
        return korvel::table_assign(f->single, scheme->name, value);
    }
    if (EXPECTED(scheme->slot)) {
        zval *slot = OBJ_PROP(f->obj, scheme->slot);
        if (EXPECTED(!scheme->slot_info && !Z_ISREF_P(slot))) {
            // An untyped slot that holds no reference takes the value as it is, as slot_assign would:
            // the old value is released once the slot holds the new one.
            zval old;
            ZVAL_COPY_VALUE(&old, slot);
            ZVAL_COPY_VALUE(slot, value);
            zval_ptr_dtor(&old);
            return true;
        }
        return korvel::slot_assign(slot, scheme->slot_info, value);
    }
    return korvel::table_assign(korvel::dynamic_properties(f->obj), scheme->mangled_name, value);
}

HashTable *php_korvel_fields_list(php_korvel_fields *f, const php_korvel_scheme *scheme)
{
    zval *zv = php_korvel_fields_find(f, scheme);
    if (zv && !f->single && korvel::slot_refuses_change(zv, scheme->slot ? scheme->slot_info : nullptr)) {
        return nullptr;
    }
    if (zv) {
        ZVAL_DEREF(zv);
    }
    if (!zv || Z_TYPE_P(zv) != IS_ARRAY) {
        // Releasing the old value may run its destructor, and that user code may move the scheme array
        // or replace the single-property array: keep a copy of the scheme and reopen before looking again.
        php_korvel_scheme local = *scheme;
        zval list;
        array_init(&list);
        if (!php_korvel_fields_store(f, &local, &list) ||
            !php_korvel_fields_open(f, f->obj, f->container, true)) {
            return nullptr;
        }
        zv = php_korvel_fields_find(f, &local);
        if (!zv) {
            return nullptr;
        }
        ZVAL_DEREF(zv);
        if (Z_TYPE_P(zv) != IS_ARRAY) {
            return nullptr;
        }
    }
    SEPARATE_ARRAY(zv);
    return Z_ARRVAL_P(zv);
}

php_korvel_oneof_cleared php_korvel_oneof_clear_others(php_korvel_fields *f, uint16_t oneof, int32_t tag)
{
    php_korvel_scheme_container *c = f->container;
    php_korvel_oneof_cleared result = php_korvel_oneof_cleared::nothing;
    // The oneof's member list is read again after every release: a destructor may register an extension,
    // which re-sorts the scheme array and re-derives the member indices, or replace the single array.
    for (int32_t k = 0; oneof <= c->oneof_cnt && k < c->oneofs[oneof - 1].member_cnt; k++) {
        const php_korvel_scheme *member = &c->scheme[c->oneofs[oneof - 1].members[k]];
        if (member->tag == tag) {
            continue;
        }
        zval *stored = php_korvel_fields_find(f, member);
        if (!stored) {
            continue;
        }
        ZVAL_DEREF(stored);
        if (Z_TYPE_P(stored) == IS_NULL) {
            continue;
        }
        php_korvel_scheme local = *member;
        zval cleared;
        ZVAL_NULL(&cleared);
        result = php_korvel_oneof_cleared::some;
        if (!php_korvel_fields_store(f, &local, &cleared)) {
            return php_korvel_oneof_cleared::failed;
        }
        if (!php_korvel_fields_open(f, f->obj, c, true)) {
            // User code took the single array away: nothing is left to clear, and the store that follows
            // finds no table either.
            return result;
        }
    }
    return result;
}

bool php_korvel_scheme_refind(php_korvel_scheme_container *container, zend_object *obj, int32_t tag,
                              php_korvel_scheme *scheme)
{
    php_korvel_container_bind(container, obj->ce);
    for (int32_t i = 0; i < container->size; i++) {
        if (container->scheme[i].tag == tag && !container->scheme[i].is_extension) {
            *scheme = container->scheme[i];
            return true;
        }
    }
    return false;
}

zval *php_korvel_fields_find_unknown(const php_korvel_fields *f)
{
    if (f->single) {
        return zend_hash_find_known_hash(f->single, korvel::keys::unknown.plain);
    }
    if (f->container->unknown_slot) {
        zval *zv = OBJ_PROP(f->obj, f->container->unknown_slot);
        return Z_TYPE_P(zv) == IS_UNDEF ? nullptr : zv;
    }
    return dynamic_find(f->obj, korvel::keys::unknown.mangled);
}

bool php_korvel_fields_store_unknown(php_korvel_fields *f, zval *value)
{
    if (f->single) {
        return korvel::table_assign(f->single, korvel::keys::unknown.plain, value);
    }
    if (f->container->unknown_slot) {
        return korvel::slot_assign(OBJ_PROP(f->obj, f->container->unknown_slot), f->container->unknown_slot_info,
                                   value);
    }
    return korvel::table_assign(korvel::dynamic_properties(f->obj), korvel::keys::unknown.mangled, value);
}

zval *php_korvel_message_get_unknown_field_set(php_korvel_scheme_container *container, zend_object *obj)
{
    if (!php_korvel_message_settle_unknown_set(obj, container)) {
        return nullptr;
    }
    php_korvel_fields f;
    if (!php_korvel_fields_open(&f, obj, container, false)) {
        return nullptr;
    }
    return php_korvel_fields_find_unknown(&f);
}

bool php_korvel_message_give_unknown_set(zend_object *obj, php_korvel_scheme_container *container)
{
    if (container->process_unknown_fields <= 0) {
        return true;
    }
    php_korvel_fields f;
    if (!php_korvel_fields_open(&f, obj, container, true)) {
        return true;
    }
    zval *existing = php_korvel_fields_find_unknown(&f);
    if (existing) {
        ZVAL_DEREF(existing);
        if (Z_TYPE_P(existing) != IS_NULL) {
            return true;
        }
    }
    zval set;
    php_korvel_unknown_field_set_create(&set);
    return php_korvel_fields_store_unknown(&f, &set);
}

// Only the per-field layout owes: there a set made later sits where an early one would have (its own
// property), while in a single-property array it would come after the decoded fields. A declared "_unknown"
// holding null is owed a set (and made one later only if it still holds null: user code that unset it
// meanwhile removed what would have been there); anything else is settled now, as before the decode.
bool php_korvel_message_owe_unknown_set(zend_object *obj, php_korvel_scheme_container *container)
{
    if (container->process_unknown_fields <= 0) {
        return true;
    }
    if (php_korvel_is_message(obj) && container->use_single_property <= 0) {
        php_korvel_fields f;
        php_korvel_fields_open(&f, obj, container, true);
        const bool owed = container->unknown_slot ? Z_TYPE_P(OBJ_PROP(obj, container->unknown_slot)) == IS_NULL
                                                  : php_korvel_fields_find_unknown(&f) == nullptr;
        if (owed) {
            php_korvel_message_from_obj(obj)->unknown_owed = true;
            return true;
        }
    }
    return php_korvel_message_give_unknown_set(obj, container);
}

bool php_korvel_message_settle_unknown_set_slow(zend_object *obj, php_korvel_scheme_container *container)
{
    php_korvel_message_from_obj(obj)->unknown_owed = false;
    if (container->use_single_property <= 0 && container->unknown_slot) {
        php_korvel_container_bind(container, obj->ce);
        if (container->unknown_slot && Z_TYPE_P(OBJ_PROP(obj, container->unknown_slot)) == IS_UNDEF) {
            return true;
        }
    }
    return php_korvel_message_give_unknown_set(obj, container);
}

// ---- lookup and coercion ----

// The first scheme whose name matches, in array order: exact match on the lower-cased name, or (with a
// raw name) ASCII case-insensitive match on a mixed-case original name.
static php_korvel_scheme *scan_schemes(php_korvel_scheme_container *container, const char *name,
                                       size_t name_len, const char *raw_name, size_t raw_len)
{
    // Names compare up to their first NUL, as C strings do.
    name_len = strnlen(name, name_len);
    if (raw_name) {
        raw_len = strnlen(raw_name, raw_len);
    }
    for (int32_t i = 0; i < container->size; i++) {
        php_korvel_scheme *scheme = &container->scheme[i];
        if (ZSTR_LEN(scheme->name) == name_len && memcmp(ZSTR_VAL(scheme->name), name, name_len) == 0) {
            return scheme;
        }
        if (raw_name && scheme->mixed_case_name && ZSTR_LEN(scheme->original_name) == raw_len &&
            zend_binary_strcasecmp(ZSTR_VAL(scheme->original_name), raw_len, raw_name, raw_len) == 0) {
            return scheme;
        }
    }
    return nullptr;
}

// The container's name index, built again when the scheme array changed since it was last built.
static HashTable *name_index(php_korvel_scheme_container *container)
{
    if (EXPECTED(container->name_index && container->index_scheme == container->scheme &&
                 container->index_size == container->size)) {
        return container->name_index;
    }
    if (container->name_index) {
        zend_hash_clean(container->name_index);
    } else {
        ALLOC_HASHTABLE(container->name_index);
        zend_hash_init(container->name_index, static_cast<uint32_t>(container->size), nullptr, nullptr, 0);
    }
    int32_t mixed = 0;
    for (int32_t i = 0; i < container->size; i++) {
        const php_korvel_scheme *scheme = &container->scheme[i];
        mixed += scheme->mixed_case_name != 0;
        // A name holding a NUL never equals a looked-up name (names compare up to their first NUL): such a
        // scheme is left to the scan.
        if (memchr(ZSTR_VAL(scheme->name), '\0', ZSTR_LEN(scheme->name))) {
            continue;
        }
        zval index;
        ZVAL_LONG(&index, i);
        // Interned, so that a name written literally in PHP code, interned too, is found by its pointer.
        zend_string *key = zend_new_interned_string(zend_string_copy(scheme->name));
        zend_hash_add(container->name_index, key, &index);  // the first scheme of a name stays
        zend_string_release(key);
    }
    container->mixed_case_count = mixed;
    container->index_scheme = container->scheme;
    container->index_size = container->size;
    return container->name_index;
}

php_korvel_scheme *php_korvel_message_find_scheme(php_korvel_scheme_container *container, const char *name,
                                                  size_t name_len, const char *raw_name, size_t raw_len)
{
    // An index hit is the scan's answer: the first scheme with exactly this name (the index holds no name
    // with a NUL, so the looked-up name has none either), and no earlier scheme can match by case unless
    // some name is mixed-case. Misses go to the scan, which also knows the NUL rule.
    HashTable *index = name_index(container);
    if (!raw_name || container->mixed_case_count == 0) {
        zval *hit = zend_hash_str_find(index, name, name_len);
        if (EXPECTED(hit)) {
            return &container->scheme[Z_LVAL_P(hit)];
        }
    }
    return scan_schemes(container, name, name_len, raw_name, raw_len);
}

php_korvel_scheme *php_korvel_message_find_scheme_key(php_korvel_scheme_container *container, zend_string *name)
{
    HashTable *index = name_index(container);
    if (container->mixed_case_count == 0) {
        zval *hit = zend_hash_find(index, name);
        if (EXPECTED(hit)) {
            return &container->scheme[Z_LVAL_P(hit)];
        }
    }
    return scan_schemes(container, ZSTR_VAL(name), ZSTR_LEN(name), ZSTR_VAL(name), ZSTR_LEN(name));
}

void php_korvel_message_coerce_value(int32_t type, zval *value)
{
    switch (type) {
        case 1:  // TYPE_DOUBLE
        case 2:  // TYPE_FLOAT
            if (Z_TYPE_P(value) != IS_DOUBLE && Z_TYPE_P(value) != IS_STRING) {
                convert_to_double(value);
            }
            break;
        case 3:   // TYPE_INT64
        case 4:   // TYPE_UINT64
        case 5:   // TYPE_INT32
        case 13:  // TYPE_UINT32
        case 17:  // TYPE_SINT32
        case 18:  // TYPE_SINT64
            if (Z_TYPE_P(value) != IS_LONG && Z_TYPE_P(value) != IS_STRING) {
                convert_to_long(value);
            }
            break;
        case 8:  // TYPE_BOOL
            if (Z_TYPE_P(value) != IS_TRUE && Z_TYPE_P(value) != IS_FALSE) {
                convert_to_boolean(value);
            }
            break;
        case 9:  // TYPE_STRING
            if (Z_TYPE_P(value) == IS_STRING) {
                break;
            }
            if (Z_TYPE_P(value) == IS_OBJECT &&
                zend_hash_exists(&Z_OBJCE_P(value)->function_table, korvel::keys::lc_tostring)) {
                break;
            }
            convert_to_string(value);
            break;
        default:
            // Fixed-width, enum, bytes and message values are stored exactly as passed.
            break;
    }
}

php_korvel_scheme_container *php_korvel_message_container(zend_object *obj)
{
    php_korvel_scheme_container *container;
    if (EXPECTED(php_korvel_get_scheme_container_for(obj->ce, &container) == 0)) {
        return container;
    }
    if (!EG(exception)) {
        zend_throw_exception_ex(spl_ce_RuntimeException, 0, php_korvel_msg_not_a_message_class,
                                ZSTR_VAL(obj->ce->name));
    }
    return nullptr;
}

// ---- exceptions of walks that go on past a failure ----

namespace {

// Collects the exceptions of a walk that goes on after a failing step (params, clearAll, the elements of a
// repeated message field). Between steps no exception is pending, so the user code of later steps
// (nested constructors, destructors) runs normally; the collected ones are kept here rather than in the
// engine's saved-exception slot, which a throw or catch in that user code would pick up.
struct exception_chain {
    zend_object *held;
};

// Takes the pending exception, if any, into the chain: it gets the ones collected so far as previous.
// Returns false when the walk must stop because the script is exiting (exit() in user code): that
// pending exit stays, and what was collected is dropped, as the engine drops exceptions under an exit.
bool chain_take(exception_chain *chain)
{
    zend_object *e = EG(exception);
    if (!e) {
        return true;
    }
    if (zend_is_unwind_exit(e) || zend_is_graceful_exit(e)) {
        if (chain->held) {
            OBJ_RELEASE(chain->held);
            chain->held = nullptr;
        }
        return false;
    }
    EG(exception) = nullptr;
    if (chain->held) {
        zend_exception_set_previous(e, chain->held);
    }
    chain->held = e;
    return true;
}

// Makes the collected exceptions pending again (after whatever is pending now, if anything).
void chain_finish(exception_chain *chain)
{
    zend_object *held = chain->held;
    chain->held = nullptr;
    if (!held) {
        return;
    }
    if (EG(exception)) {
        zend_exception_set_previous(EG(exception), held);
    } else {
        // The walks run inside an internal method's frame, so the exception needs no opline set-up:
        // this is what zend_exception_restore does.
        EG(exception) = held;
    }
}

bool exiting()
{
    return EG(exception) && (zend_is_unwind_exit(EG(exception)) || zend_is_graceful_exit(EG(exception)));
}

}  // namespace

// ---- the field write ----

// Refuses a value of the wrong kind for a message field: "given X class" for objects, "given X value"
// (the type name) for anything else.
static void throw_wrong_message_value(const char *expected_prefix, zend_class_entry *ce, zval *value)
{
    if (Z_TYPE_P(value) == IS_OBJECT) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "expected %s%s class. given %s class",
                                expected_prefix, ZSTR_VAL(ce->name), ZSTR_VAL(Z_OBJCE_P(value)->name));
    } else {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "expected %s%s class. given %s value",
                                expected_prefix, ZSTR_VAL(ce->name), zend_zval_type_name(value));
    }
}

// True when ce's constructor is KorvelMessage's own (inherited, not overridden).
static bool has_base_constructor(zend_class_entry *ce)
{
    zend_function *ctor = ce->constructor;
    return ctor && ctor->type == ZEND_INTERNAL_FUNCTION &&
           ctor->internal_function.handler == ZEND_MN(KorvelMessage___construct);
}

// Builds a new message of class ce from an array through its constructor. Nesting through constructors is
// bounded like every other recursion of the extension. False (exception pending, *out undefined) when the
// object could not be made; an exception thrown by the constructor itself leaves the partly built object
// in *out and returns true.
static bool build_from_array(zval *out, zend_class_entry *ce, zval *array)
{
    if (KORVEL_G(construct_depth) >= KORVEL_MAX_DEPTH) {
        zend_throw_exception_ex(php_korvel_invalid_protocol_buffer_exception_class_entry, 0,
                                "message nesting exceeds the limit of %d levels", KORVEL_MAX_DEPTH);
        ZVAL_UNDEF(out);
        return false;
    }
    if (!php_korvel_message_create_initialised(out, ce)) {
        return false;
    }
    KORVEL_G(construct_depth)++;
    if (has_base_constructor(ce)) {
        // KorvelMessage::__construct would initialise the properties a second time (which a readonly
        // property refuses) and then apply the params: apply them directly.
        php_korvel_message_apply_params(Z_OBJ_P(out), Z_ARRVAL_P(array));
    } else if (ce->constructor) {
        zval arg;
        ZVAL_COPY(&arg, array);
        zend_call_known_instance_method_with_1_params(ce->constructor, Z_OBJ_P(out), nullptr, &arg);
        zval_ptr_dtor(&arg);
    }
    KORVEL_G(construct_depth)--;
    return true;
}

// The new array of messages for a repeated message field written with a non-empty array: arrays become
// new messages (their constructors all run; their exceptions chain), objects of exactly ce stay, nulls
// are skipped, anything else is refused. False when nothing may be stored (*out undefined).
// `keep_keys` (a map of messages): each message under its element's key instead of the next integer key.
static bool build_message_list(zval *out, zend_object *holder, zend_class_entry *ce, HashTable *given,
                               bool keep_keys = false)
{
    array_init_size(out, zend_hash_num_elements(given));
    exception_chain chain{nullptr};
    zval *element;
    zend_ulong index;
    zend_string *text;
    ZEND_HASH_FOREACH_KEY_VAL(given, index, text, element) {
        ZVAL_DEREF(element);
        zval item;
        if (Z_TYPE_P(element) == IS_NULL) {
            continue;
        }
        if (Z_TYPE_P(element) == IS_ARRAY) {
            if (!build_from_array(&item, ce, element)) {
                break;
            }
        } else if (Z_TYPE_P(element) == IS_OBJECT && Z_OBJCE_P(element) == ce) {
            ZVAL_COPY(&item, element);
        } else {
            throw_wrong_message_value("", ce, element);
            break;
        }
        php_korvel_message_set_holder(Z_OBJ(item), holder);
        if (!keep_keys) {
            zend_hash_next_index_insert_new(Z_ARRVAL_P(out), &item);
        } else if (text) {
            zend_hash_update(Z_ARRVAL_P(out), text, &item);
        } else {
            zend_hash_index_update(Z_ARRVAL_P(out), index, &item);
        }
        if (!chain_take(&chain)) {
            break;
        }
    } ZEND_HASH_FOREACH_END();
    if (EG(exception)) {
        // Refused element, failed build, or exit: nothing is stored.
        chain_finish(&chain);
        zval_ptr_dtor(out);
        ZVAL_UNDEF(out);
        return false;
    }
    // Constructors that threw do not stop the write: the built messages are stored, the exceptions stay.
    chain_finish(&chain);
    return true;
}

// Opens obj's field table for a write of the field of `scheme`. Per-field layout: the field's property
// must be there (a property removed with unset() takes no writes). Single-property layout: the single
// array must be there; the field's entry is added when it lacks one, so that a message made by its
// constructor or by setFrom keeps what it was given.
static bool writable(php_korvel_fields *f, zend_object *obj, php_korvel_scheme_container *container,
                     const php_korvel_scheme *scheme)
{
    if (!php_korvel_fields_open(f, obj, container, true)) {
        return false;
    }
    return f->single || php_korvel_fields_find(f, scheme);
}

namespace {

// Edit distance of two short names, ASCII case ignored, a swap of neighbours counting as one edit (for
// "did you mean").
size_t name_distance(const char *a, size_t la, const char *b, size_t lb)
{
    if (la > 64 || lb > 64) {
        return SIZE_MAX;
    }
    size_t rows[3][65];
    size_t *before = rows[0], *prev = rows[1], *cur = rows[2];
    for (size_t j = 0; j <= lb; j++) {
        prev[j] = j;
    }
    for (size_t i = 1; i <= la; i++) {
        cur[0] = i;
        for (size_t j = 1; j <= lb; j++) {
            const char x = zend_tolower_ascii(a[i - 1]);
            const char y = zend_tolower_ascii(b[j - 1]);
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (x == y ? 0 : 1)});
            if (i > 1 && j > 1 && x == zend_tolower_ascii(b[j - 2]) && zend_tolower_ascii(a[i - 2]) == y) {
                cur[j] = std::min(cur[j], before[j - 2] + 1);
            }
        }
        size_t *t = before;
        before = prev;
        prev = cur;
        cur = t;
    }
    return prev[lb];
}

}  // namespace

ZEND_COLD void php_korvel_throw_no_such_field(zend_object *obj, const php_korvel_scheme_container *container,
                                              const char *name)
{
    // Only fields of the type are listed (extensions have their own accessors), at most 20 of them.
    smart_str help = {};
    smart_str_append_printf(&help, "%s has no field named \"%s\"", ZSTR_VAL(obj->ce->name), name);
    const size_t name_len = strlen(name);
    const zend_string *closest = nullptr;
    size_t closest_distance = SIZE_MAX;
    int32_t listed = 0;
    for (int32_t i = 0; i < container->size; i++) {
        const php_korvel_scheme *s = &container->scheme[i];
        if (s->is_extension) {
            continue;
        }
        size_t d = name_distance(name, name_len, ZSTR_VAL(s->original_name), ZSTR_LEN(s->original_name));
        if (d < closest_distance) {
            closest_distance = d;
            closest = s->original_name;
        }
        if (listed < 20) {
            smart_str_appends(&help, listed == 0 ? "; its fields: " : ", ");
            smart_str_append(&help, s->original_name);
        }
        listed++;
    }
    if (listed > 20) {
        smart_str_append_printf(&help, " and %d more", listed - 20);
    }
    if (listed == 0) {
        smart_str_appends(&help, "; it has no fields");
    } else if (closest && closest_distance <= (name_len > 5 ? 2u : 1u)) {
        smart_str_append_printf(&help, ". Did you mean \"%s\"?", ZSTR_VAL(closest));
    }
    smart_str_0(&help);
    zend_throw_exception(spl_ce_InvalidArgumentException, ZSTR_VAL(help.s), 0);
    smart_str_free(&help);
    // The report callers match on; the engine makes the explanation its previous exception.
    zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "%s does not find", name);
}

void php_korvel_message_set_field(zend_object *obj, php_korvel_scheme_container *container, const char *name,
                                  size_t name_len, const char *raw_name, size_t raw_len, zval *value)
{
    php_korvel_scheme *found = php_korvel_message_find_scheme(container, name, name_len, raw_name, raw_len);
    if (!found) {
        php_korvel_throw_no_such_field(obj, container, name);
        return;
    }
    if (found->is_extension) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "set method can't use for extension value");
        return;
    }
    ZVAL_DEREF(value);
    if (Z_TYPE_P(value) == IS_NULL) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "set method can't pass null value");
        return;
    }

    // User code runs below (nested constructors, error handlers of conversions). It may move the scheme
    // array (an extension registered meanwhile) or bind the container to another class, so work on a copy
    // of the scheme made while the container describes obj's class. It may also change or release the
    // caller's array (through a reference in a params array), so hold a reference of our own to the value.
    php_korvel_container_bind(container, obj->ce);
    php_korvel_scheme scheme = *found;
    zval given;
    ZVAL_COPY(&given, value);
    value = &given;

    zval built;  // what a message field makes: a message built from an array, or a new array of messages
    ZVAL_UNDEF(&built);
    zend_class_entry *ce = scheme.ce;
    bool repeated = scheme.repeated != 0;

    if (ce) {
        if (!repeated) {
            if (Z_TYPE_P(value) == IS_ARRAY) {
                if (!build_from_array(&built, ce, value)) {
                    zval_ptr_dtor(&given);
                    return;
                }
                value = &built;
            }
            if (Z_TYPE_P(value) != IS_OBJECT || Z_OBJCE_P(value) != ce) {
                if (!exiting()) {
                    throw_wrong_message_value("", ce, value);
                }
                zval_ptr_dtor(&built);
                zval_ptr_dtor(&given);
                return;
            }
            php_korvel_message_set_holder(Z_OBJ_P(value), obj);
        } else if (Z_TYPE_P(value) != IS_ARRAY) {
            // A single message or a scalar in a repeated message field would be dropped silently by every
            // later encode and export: refuse it as the singular field refuses a value of the wrong kind.
            throw_wrong_message_value("array of ", ce, value);
            zval_ptr_dtor(&given);
            return;
        } else if (zend_hash_num_elements(Z_ARRVAL_P(value)) > 0) {
            if (!build_message_list(&built, obj, ce, Z_ARRVAL_P(value), scheme.map_key_type != 0)) {
                zval_ptr_dtor(&given);
                return;
            }
            value = &built;
        }
        if (exiting()) {
            zval_ptr_dtor(&built);
            zval_ptr_dtor(&given);
            return;
        }
    }
    // An exception from a nested constructor stays pending while the built messages are stored.
    bool nested_failed = EG(exception) != nullptr;

    php_korvel_fields f;
    if (!writable(&f, obj, container, &scheme)) {
        zval_ptr_dtor(&built);
        zval_ptr_dtor(&given);
        return;
    }

    zval stored;
    ZVAL_COPY(&stored, value);
    if (!repeated) {
        php_korvel_message_coerce_value(scheme.type, &stored);
    } else if (Z_TYPE(stored) == IS_ARRAY && !ce) {
        // Convert the elements of our own copy; the caller's array and its elements stay as they were.
        // A map's elements are its values, converted by its value type; its keys stay.
        const int32_t element_type = scheme.map_key_type ? scheme.map_value_type : scheme.type;
        SEPARATE_ARRAY(&stored);
        zval *element;
        ZEND_HASH_FOREACH_VAL(Z_ARRVAL(stored), element) {
            if (Z_ISREF_P(element)) {
                zval plain;
                ZVAL_COPY(&plain, Z_REFVAL_P(element));
                zval_ptr_dtor(element);
                ZVAL_COPY_VALUE(element, &plain);
            }
            php_korvel_message_coerce_value(element_type, element);
        } ZEND_HASH_FOREACH_END();
    }
    if (EG(exception) && !nested_failed) {
        // A conversion failed (an object without __toString for a string field, a throwing error handler).
        zval_ptr_dtor(&stored);
    } else if (writable(&f, obj, container, &scheme)) {
        // Reopened: a conversion may have run user code (an error handler) that changed the message.
        // A oneof member replaces the other members: they are cleared first, and when that released values
        // (destructors may have run) the table and the scheme are found again before the store.
        php_korvel_oneof_cleared cleared =
            scheme.oneof ? php_korvel_oneof_clear_others(&f, scheme.oneof, scheme.tag) : php_korvel_oneof_cleared::nothing;
        if (cleared == php_korvel_oneof_cleared::failed ||
            (cleared == php_korvel_oneof_cleared::some &&
             (!php_korvel_scheme_refind(container, obj, scheme.tag, &scheme) ||
              !writable(&f, obj, container, &scheme)))) {
            zval_ptr_dtor(&stored);
        } else {
            php_korvel_fields_store(&f, &scheme, &stored);
        }
    } else {
        zval_ptr_dtor(&stored);
    }
    zval_ptr_dtor(&built);
    zval_ptr_dtor(&given);
}

// ---- the field clear ----

// Clears the field of one scheme (not an extension): an empty array for a repeated field, null for a
// singular one (its type's zero value in the single-property layout). A field that is not stored stays
// absent.
static void clear_scheme(zend_object *obj, php_korvel_scheme_container *container, const php_korvel_scheme *scheme)
{
    php_korvel_fields f;
    if (!php_korvel_fields_open(&f, obj, container, true) || !php_korvel_fields_find(&f, scheme)) {
        return;
    }
    zval cleared;
    if (scheme->repeated) {
        ZVAL_EMPTY_ARRAY(&cleared);
    } else {
        ZVAL_NULL(&cleared);
        if (f.single && !scheme->oneof) {
            // In the single-property layout a cleared scalar takes its type's zero value. A oneof member
            // becomes null, as in the per-field layout: a member holding a value is the oneof's case.
            php_korvel_message_coerce_value(scheme->type, &cleared);
        }
    }
    php_korvel_fields_store(&f, scheme, &cleared);
}

void php_korvel_message_clear_field(zend_object *obj, php_korvel_scheme_container *container,
                                    const char *name, size_t name_len, const char *raw_name, size_t raw_len)
{
    php_korvel_scheme *scheme = php_korvel_message_find_scheme(container, name, name_len, raw_name, raw_len);
    if (!scheme) {
        php_korvel_throw_no_such_field(obj, container, name);
        return;
    }
    if (scheme->is_extension) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "clear method can't use for extension value");
        return;
    }
    clear_scheme(obj, container, scheme);
}

void php_korvel_message_clear_all(zend_object *obj, php_korvel_scheme_container *container, bool clear_unknown)
{
    // Every scheme is cleared by itself, not looked up again by its name: two fields whose names differ
    // only in letter case are both cleared. A failing field (every extension field refuses) does not stop
    // the walk; the exceptions chain.
    exception_chain chain{nullptr};
    for (int32_t i = 0; i < container->size; i++) {
        // Re-read each time: a destructor run by a clear may register an extension and move the array.
        php_korvel_scheme *scheme = &container->scheme[i];
        if (scheme->is_extension) {
            zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "clear method can't use for extension value");
        } else {
            clear_scheme(obj, container, scheme);
        }
        if (!chain_take(&chain)) {
            return;
        }
    }
    chain_finish(&chain);
    if (clear_unknown && container->process_unknown_fields > 0) {
        zval *set = php_korvel_message_get_unknown_field_set(container, obj);
        if (set) {
            ZVAL_DEREF(set);
            if (Z_TYPE_P(set) == IS_OBJECT && Z_OBJCE_P(set) == php_korvel_unknown_field_set_class_entry) {
                php_korvel_unknown_field_set_clear(Z_OBJ_P(set));
            }
        }
    }
}

// ---- the whole message back to its start ----

// True when the declared property of `scheme` is typed and cannot hold null.
static bool refuses_null(const php_korvel_scheme *scheme)
{
    return scheme->slot && scheme->slot_info && ZEND_TYPE_IS_SET(scheme->slot_info->type) &&
           !ZEND_TYPE_ALLOW_NULL(scheme->slot_info->type);
}

void php_korvel_message_reset(zend_object *obj, php_korvel_scheme_container *container)
{
    // Held: destructors of the released values run user code that may drop the caller's reference.
    GC_ADDREF(obj);
    exception_chain chain{nullptr};
    if (container->use_single_property > 0) {
        // The single array starts empty, as a new message's does; a kept unknown-field set lives in it,
        // so a message that had one gets an empty one back.
        const bool had_set = container->process_unknown_fields > 0 &&
                             php_korvel_message_get_unknown_field_set(container, obj) != nullptr;
        if (php_korvel_properties_init_with(obj, container) == 0 && had_set) {
            php_korvel_message_give_unknown_set(obj, container);
        }
        chain_take(&chain);
    } else {
        for (int32_t i = 0; i < container->size; i++) {
            // Re-read each time: a destructor run by a store may register an extension and move the array.
            php_korvel_container_bind(container, obj->ce);
            php_korvel_scheme local = container->scheme[i];
            php_korvel_fields f;
            php_korvel_fields_open(&f, obj, container, true);
            zval value;
            if (local.repeated > 0) {
                ZVAL_EMPTY_ARRAY(&value);
            } else if (!local.is_extension && Z_TYPE(local.default_value) != IS_NULL) {
                ZVAL_COPY(&value, &local.default_value);
            } else {
                ZVAL_NULL(&value);
            }
            if (local.is_extension) {
                // Extension values live under their protected key in the dynamic property table.
                if (php_korvel_fields_find(&f, &local)) {
                    korvel::table_assign(korvel::dynamic_properties(obj), local.mangled_name, &value);
                }
            } else if (Z_TYPE(value) == IS_NULL && refuses_null(&local)) {
                // A typed property that cannot hold null goes back to uninitialised, as a new message
                // leaves it: the field is not stored until a value arrives.
                zval *slot = OBJ_PROP(obj, local.slot);
                if (Z_TYPE_P(slot) != IS_UNDEF) {
                    if (local.slot_info->flags & ZEND_ACC_READONLY) {
                        zend_readonly_property_modification_error(local.slot_info);
                    } else if (Z_ISREF_P(slot)) {
                        // A reference cannot be left unset: it is bound to the variable outside.
                        zend_throw_error(nullptr, "Cannot clear field %s held by reference", ZSTR_VAL(local.name));
                    } else {
                        zval old;
                        ZVAL_COPY_VALUE(&old, slot);
                        ZVAL_UNDEF(slot);
                        zval_ptr_dtor(&old);
                    }
                }
            } else if (php_korvel_fields_find(&f, &local) || local.slot) {
                php_korvel_fields_store(&f, &local, &value);
            } else {
                zval_ptr_dtor(&value);
            }
            if (!chain_take(&chain)) {
                OBJ_RELEASE(obj);
                return;
            }
        }
    }
    if (container->process_unknown_fields > 0) {
        zval *set = php_korvel_message_get_unknown_field_set(container, obj);
        if (set) {
            ZVAL_DEREF(set);
            if (Z_TYPE_P(set) == IS_OBJECT && Z_OBJCE_P(set) == php_korvel_unknown_field_set_class_entry) {
                php_korvel_unknown_field_set_clear(Z_OBJ_P(set));
            }
        }
    }
    chain_finish(&chain);
    OBJ_RELEASE(obj);
}

// ---- params ----

void php_korvel_message_apply_params(zend_object *obj, HashTable *params)
{
    php_korvel_scheme_container *container = php_korvel_message_container(obj);
    if (!container) {
        return;
    }
    // Keep the array alive and unchanged while user code (nested constructors) runs.
    GC_TRY_ADDREF(params);
    exception_chain chain{nullptr};
    zend_string *key;
    zval *value;
    ZEND_HASH_FOREACH_STR_KEY_VAL(params, key, value) {
        if (!key) {
            continue;
        }
        // A failing element does not stop the walk; later exceptions get earlier ones as previous.
        php_korvel_message_set_field(obj, container, ZSTR_VAL(key), ZSTR_LEN(key), ZSTR_VAL(key), ZSTR_LEN(key),
                                     value);
        if (!chain_take(&chain)) {
            break;
        }
    } ZEND_HASH_FOREACH_END();
    chain_finish(&chain);
    if (!(GC_FLAGS(params) & IS_ARRAY_IMMUTABLE)) {
        if (GC_DELREF(params) == 0) {
            zend_array_destroy(params);
        }
    }
}
