// The decoder: one pass over protobuf wire bytes into the field values of a message object, nested
// messages by recursion, unknown fields into the message's KorvelUnknownFieldSet.
#include "codec/codec.h"
#include "codec/field_type.h"
#include "codec/wire.h"
#include "common/common.h"
#include "message/message.h"
#include "module/module.h"
#include "unknown/unknown.h"

extern "C" {
#include "ext/standard/php_incomplete_class.h"
}

namespace {

using korvel::wire::read_status;

using namespace korvel::field_types;

// The decoder's own reports (the decode entry reports every other failure as malformed input).
const char tag_overlong[] = "passed variable contains a field tag longer than ten bytes: it is not protobuf wire data";
const char packed_no_form[] =
    "%s::$%s is declared packable, but a field of its type has no packed form: declare it without packable";

// Where the entries of one unknown-field set are, by (number << 3 | wire type): the position of the first
// entry with that key in the set's entry array. Without it every unknown value scans the set, and an input
// of many distinct unknown field numbers costs quadratic time. It covers the first `synced` positions of
// `list`; the set is held while it is indexed, so its address stays its own. User code run between two
// unknown values (__wakeup, destructors) can only append to a set or give it a new array: a changed or
// shorter array is indexed afresh, and every hit is checked against the entry it points to.
struct unknown_index {
    zend_object *set;   // held
    HashTable *list;
    uint32_t synced;
    HashTable positions;
};

// Sets with fewer entries are scanned: most messages carry a few unknown fields at most.
constexpr uint32_t UNKNOWN_INDEX_FROM = 16;

// State of one message level. Plain values only: user code reached from here (getDescriptor, __wakeup,
// autoloaders, destructors) may bail out, and nothing here needs releasing when it does (the index is
// request memory, released at the end of the level when no bail-out came).
struct decoder {
    const uint8_t *end;
    php_korvel_scheme_container *container;
    zend_object *obj;           // held by the caller for the whole call
    php_korvel_fields fields;   // valid after reopen()
    const uint8_t *at;          // where the key of the field being read starts
    int depth;                  // nesting levels entered above this message (0: top level)
    unknown_index *unknown;     // nullptr until a set grows past UNKNOWN_INDEX_FROM entries
    bool native;                // the type stores numbers as PHP integers and floats, not as texts
};

// The field types that have a packed form (every scalar type).
inline bool has_packed_form(int32_t type)
{
    return (type >= TYPE_DOUBLE && type <= TYPE_BOOL) || (type >= TYPE_UINT32 && type <= TYPE_SINT64);
}

// Throws the decoder's own report of a broken input, which the decode entry passes on as it is (it
// wraps any other pending exception into its malformed-input exception).
ZEND_COLD void throw_decode_error(const char *message)
{
    zend_throw_exception(php_korvel_invalid_protocol_buffer_exception_class_entry, message, 0);
    KORVEL_G(decode_error) = EG(exception);
}

// Reads a tag that does not fit in one byte. A tag longer than ten bytes has an exception of its own.
bool read_tag_slow(const uint8_t **p, const uint8_t *end, uint32_t *tag)
{
    read_status status = korvel::wire::read_varint32(p, end, tag);
    if (EXPECTED(status == read_status::ok)) {
        return true;
    }
    if (status == read_status::overlong) {
        throw_decode_error(tag_overlong);
    }
    return false;
}

inline bool read_tag(const uint8_t **p, const uint8_t *end, uint32_t *tag)
{
    if (EXPECTED(**p < 0x80)) {  // the caller guarantees *p < end
        *tag = **p;
        (*p)++;
        return true;
    }
    return read_tag_slow(p, end, tag);
}

// Index of the scheme with field number `number`: the first in array order, as a plain scan finds it.
// Fields mostly arrive in declaration order and repeated ones one after another, so the previous scheme
// and the one after it are tried before the scan. Schemes share a number only when an extension was
// registered with a field's number, and registering an extension keeps the schemes sorted by tag; so a
// hit whose predecessor has another number is the first scheme with that number.
inline int32_t find_scheme(const php_korvel_scheme_container *c, uint32_t number, int32_t prev)
{
    const php_korvel_scheme *s = c->scheme;
    const int32_t size = c->size;
    // The one after the previous first (the next field in declaration order), then the previous one.
    const int32_t next = prev + 1;
    if (EXPECTED(next < size) && static_cast<uint32_t>(s[next].tag) == number &&
        (next == 0 || static_cast<uint32_t>(s[prev].tag) != number)) {
        return next;
    }
    if (prev >= 0 && static_cast<uint32_t>(s[prev].tag) == number &&
        (prev == 0 || static_cast<uint32_t>(s[prev - 1].tag) != number)) {
        return prev;
    }
    for (int32_t i = 0; i < size; i++) {
        if (static_cast<uint32_t>(s[i].tag) == number) {
            return i;
        }
    }
    return -1;
}

// Throws the single-property layout error of obj (only called when the field table cannot be opened).
ZEND_COLD void throw_single_property_error(zend_object *obj, php_korvel_scheme_container *c)
{
    if (EG(exception) && c->single_slot_info && (c->single_slot_info->flags & ZEND_ACC_READONLY)) {
        return;  // the readonly single property refused the change, with the engine's error
    }
    zval *single = korvel::prop_find(obj, c->single_property_name, c->single_property_mangled_name);
    if (!single) {
        zend_throw_exception(spl_ce_InvalidArgumentException, "the class does not have property.", 0);
        return;
    }
    zend_throw_exception(spl_ce_InvalidArgumentException, "single property is not an array.", 0);
}

// Makes d->fields fit for the next read or write. User code that ran since the last store (nested
// decodes, __wakeup, destructors of replaced values) may have rebound the container to another class
// sharing it, or replaced the single-property array.
inline bool reopen(decoder *d)
{
    if (EXPECTED(d->container->use_single_property <= 0)) {
        php_korvel_container_bind(d->container, d->obj->ce);
        return true;
    }
    if (EXPECTED(php_korvel_fields_open(&d->fields, d->obj, d->container, true))) {
        return true;
    }
    throw_single_property_error(d->obj, d->container);
    return false;
}

// True when zend_hash_next_index_insert_new may append to `ht`: in a packed (or uninitialised) array the
// next key must be the next used slot (after unset() at the end, nNextFreeElement lies above nNumUsed
// and the _new insert would not fill the gap); in a hash the next key must not have reached its
// saturated maximum.
inline bool can_insert_new(const HashTable *ht)
{
    zend_long next = ht->nNextFreeElement == ZEND_LONG_MIN ? 0 : ht->nNextFreeElement;
    // An uninitialised table becomes packed on the first insert, and the _new insert leaves no gap
    // behind: an emptied array whose next key lies further on (mergeFromString into it) takes the
    // general insert.
    if (HT_IS_PACKED(ht) || (HT_FLAGS(ht) & HASH_FLAG_UNINITIALIZED)) {
        return next == static_cast<zend_long>(ht->nNumUsed);
    }
    return next < ZEND_LONG_MAX - static_cast<zend_long>(HT_MAX_SIZE);
}

// Appends `value` (consumed) into a packed array whose next key is its next slot and that has room for
// it, as zend_hash_next_index_insert_new appends there. False (nothing done) for any other array.
zend_always_inline bool append_in_place(HashTable *list, zval *value)
{
    const uint32_t used = list->nNumUsed;
    if (EXPECTED(HT_IS_PACKED(list)) && list->nNextFreeElement == static_cast<zend_long>(used) &&
        EXPECTED(used < list->nTableSize)) {
        ZVAL_COPY_VALUE(list->arPacked + used, value);
        list->nNumUsed = used + 1;
        list->nNumOfElements++;
        list->nNextFreeElement = static_cast<zend_long>(used) + 1;
        return true;
    }
    return false;
}

// Appends `value` (consumed) at the next integer key.
inline bool append(HashTable *list, zval *value)
{
    if (EXPECTED(append_in_place(list, value))) {
        return true;
    }
    if (EXPECTED(can_insert_new(list))) {
        zend_hash_next_index_insert_new(list, value);
        return true;
    }
    if (UNEXPECTED(!zend_hash_next_index_insert(list, value))) {
        zval_ptr_dtor(value);
        return false;
    }
    return true;
}

// The size given to a fresh packed array of `count` elements: the count itself when it is a multiple of
// eight, else the next one (1, 2 and 4 stay as they are). A packed array finds its slots by position only,
// so any size serves it; but the engine keeps the size when the array later becomes a hash (a string key
// written into it), doubling it from there, and clears a hash's index in 64-byte steps once it has 64
// bytes or more: sizes of 8 and more must therefore be multiples of 8, and smaller ones must reach 8
// by doubling.
inline uint32_t fresh_list_size(uint32_t count)
{
    if (count <= 2) {
        return count;
    }
    if (count <= 4) {
        return 4;
    }
    return (count + 7) & ~7u;
}

// Sizes a fresh array of a repeated field, which is taking its first element (the field whose key starts
// at d->at), by the number of elements of that field that follow one another there when there are fewer
// than five: 1, 2 or 4 slots (see fresh_list_size) instead of the engine's first eight. The engine's own
// growth doubles from there when more elements arrive (later in the message, or in a packed run). Longer
// runs are left to the engine's growth, which costs less than counting them (a large array grows in
// place), as is an emptied array whose next key lies further on.
zend_never_inline void size_fresh_list(decoder *d, HashTable *list)
{
    if (list->nNextFreeElement > 0 || list->nNumUsed != 0) {
        return;
    }
    const uint8_t *p = d->at;
    uint32_t key;
    if (korvel::wire::read_varint32(&p, d->end, &key) != read_status::ok) {
        return;
    }
    const uint32_t count = korvel::wire::count_run(d->at, d->end, key, 5);
    if (count == 0 || count > 4) {
        return;
    }
    list->nTableSize = fresh_list_size(count);
    zend_hash_real_init_packed(list);
}

// The array of a repeated field, separated and ready for appending (d->fields reopened). A field that
// is absent or holds something else first gets an empty array. With `sized`, an array that takes its
// first element is sized to the field's element count.
HashTable *field_list(decoder *d, const php_korvel_scheme *scheme, bool sized)
{
    zval *current = php_korvel_fields_find(&d->fields, scheme);
    if (current && !d->fields.single &&
        korvel::slot_refuses_change(current, scheme->slot ? scheme->slot_info : nullptr)) {
        return nullptr;
    }
    if (current) {
        ZVAL_DEREF(current);
        if (EXPECTED(Z_TYPE_P(current) == IS_ARRAY)) {
            SEPARATE_ARRAY(current);
            HashTable *list = Z_ARRVAL_P(current);
            if (sized && (HT_FLAGS(list) & HASH_FLAG_UNINITIALIZED)) {
                size_fresh_list(d, list);
            }
            return list;
        }
    }
    // Replacing the old value may run its destructor, and that user code may move the scheme array or
    // the single-property array: work on a copy of the scheme and reopen before looking again.
    php_korvel_scheme local = *scheme;
    zval list;
    ZVAL_EMPTY_ARRAY(&list);
    if (!php_korvel_fields_store(&d->fields, &local, &list) || !reopen(d)) {
        return nullptr;
    }
    current = php_korvel_fields_find(&d->fields, &local);
    if (!current) {
        return nullptr;
    }
    ZVAL_DEREF(current);
    if (Z_TYPE_P(current) != IS_ARRAY) {
        return nullptr;
    }
    SEPARATE_ARRAY(current);
    if (sized && (HT_FLAGS(Z_ARRVAL_P(current)) & HASH_FLAG_UNINITIALIZED)) {
        size_fresh_list(d, Z_ARRVAL_P(current));
    }
    return Z_ARRVAL_P(current);
}

// Stores a decoded value (consumed) in a oneof member: the member read last is the one that stays, so the
// other members are cleared first. Releasing their values may run destructors: the scheme is then found
// again by its number before the store.
zend_never_inline bool store_oneof_member(decoder *d, const php_korvel_scheme *scheme, zval *value)
{
    php_korvel_scheme local = *scheme;
    switch (php_korvel_oneof_clear_others(&d->fields, local.oneof, local.tag)) {
        case php_korvel_oneof_cleared::failed:
            zval_ptr_dtor(value);
            return false;
        case php_korvel_oneof_cleared::some:
            if (!reopen(d) || !php_korvel_scheme_refind(d->container, d->obj, local.tag, &local)) {
                zval_ptr_dtor(value);
                return !EG(exception);
            }
            break;
        case php_korvel_oneof_cleared::nothing:
            break;
    }
    return php_korvel_fields_store(&d->fields, &local, value);
}

// Stores a decoded value (consumed): a singular field takes it, a repeated field appends it.
bool store_value(decoder *d, const php_korvel_scheme *scheme, zval *value)
{
    if (UNEXPECTED(!reopen(d))) {
        zval_ptr_dtor(value);
        return false;
    }
    if (!scheme->repeated) {
        if (UNEXPECTED(scheme->oneof)) {
            return store_oneof_member(d, scheme, value);
        }
        if (EXPECTED(!d->fields.single && scheme->slot && !scheme->slot_info)) {
            // An untyped declared slot that holds no reference takes the value as it is; the old value
            // is released once the slot holds the new one.
            zval *slot = OBJ_PROP(d->obj, scheme->slot);
            if (EXPECTED(!Z_REFCOUNTED_P(slot))) {
                ZVAL_COPY_VALUE(slot, value);
                return true;
            }
            if (!Z_ISREF_P(slot)) {
                zval old;
                ZVAL_COPY_VALUE(&old, slot);
                ZVAL_COPY_VALUE(slot, value);
                zval_ptr_dtor(&old);
                return true;
            }
        }
        // false: a typed or readonly property refused the value (exception pending).
        return php_korvel_fields_store(&d->fields, scheme, value);
    }
    HashTable *list = field_list(d, scheme, true);
    if (UNEXPECTED(!list)) {
        zval_ptr_dtor(value);
        return false;
    }
    return append(list, value);
}

// store_value for the common case, inlined into the field loop: a singular field outside any oneof whose
// untyped declared slot (of the class the container is bound to) holds nothing that needs releasing.
zend_always_inline bool store_plain(decoder *d, const php_korvel_scheme *scheme, zval *value)
{
    if (EXPECTED(!d->fields.single && !scheme->repeated && !scheme->oneof && scheme->slot && !scheme->slot_info &&
                 d->container->bound_ce == d->obj->ce)) {
        zval *slot = OBJ_PROP(d->obj, scheme->slot);
        if (EXPECTED(!Z_REFCOUNTED_P(slot))) {
            ZVAL_COPY_VALUE(slot, value);
            return true;
        }
    }
    return store_value(d, scheme, value);
}

// Finds the message's KorvelUnknownFieldSet: *set is nullptr when there is none of exactly that class.
// False only when the field table cannot be opened (exception thrown).
bool unknown_set(decoder *d, zend_object **set)
{
    *set = nullptr;
    // The message may still owe its set: the first unknown field makes it.
    if (!php_korvel_message_settle_unknown_set(d->obj, d->container) || !reopen(d)) {
        return false;
    }
    zval *zv = php_korvel_fields_find_unknown(&d->fields);
    if (zv) {
        ZVAL_DEREF(zv);
        if (Z_TYPE_P(zv) == IS_OBJECT && Z_OBJCE_P(zv) == php_korvel_unknown_field_set_class_entry) {
            *set = Z_OBJ_P(zv);
        }
    }
    return true;
}

// The unknown-field record of an entry of a set's array, or nullptr when it holds something else.
php_korvel_unknown_field *entry_field(zval *entry)
{
    ZVAL_DEREF(entry);
    if (Z_TYPE_P(entry) != IS_OBJECT || (Z_OBJCE_P(entry) != php_korvel_unknown_field_class_entry &&
                                         !instanceof_function(Z_OBJCE_P(entry), php_korvel_unknown_field_class_entry))) {
        return nullptr;
    }
    return php_korvel_unknown_field_from_obj(Z_OBJ_P(entry));
}

// The entry that takes the next value of (number, wire type), found through the index, which is brought up
// to date first: the set's last entry for the number when it has that wire type. Answers nullptr when the
// set has no entry for the number or its last one has another wire type (a new entry is then added at the
// end, so that values of one number that alternate between wire types keep their input order);
// `*indexed` false when the index cannot serve this set.
php_korvel_unknown_field *indexed_find(decoder *d, zend_object *set, uint32_t number, uint32_t wire,
                                       bool *indexed)
{
    HashTable *list = php_korvel_unknown_field_set_fields(set);
    unknown_index *ix = d->unknown;
    if (!ix) {
        if (!list || zend_hash_num_elements(list) < UNKNOWN_INDEX_FROM) {
            *indexed = false;
            return nullptr;
        }
        ix = d->unknown = static_cast<unknown_index *>(emalloc(sizeof(unknown_index)));
        ix->set = set;
        GC_ADDREF(set);
        ix->list = nullptr;
        ix->synced = 0;
        zend_hash_init(&ix->positions, 32, nullptr, nullptr, 0);
    }
    if (ix->set != set || !list) {
        *indexed = false;  // user code gave the message another set: scanned from here on
        return nullptr;
    }
    *indexed = true;
    if (ix->list != list || list->nNumUsed < ix->synced) {
        zend_hash_clean(&ix->positions);
        ix->list = list;
        ix->synced = 0;
    }
    for (uint32_t i = ix->synced; i < list->nNumUsed; i++) {
        zval *entry = ZEND_HASH_ELEMENT(list, i);
        php_korvel_unknown_field *field = Z_TYPE_P(entry) == IS_UNDEF ? nullptr : entry_field(entry);
        if (field) {
            zval position;
            ZVAL_LONG(&position, i);
            zend_hash_index_update(&ix->positions, field->number, &position);  // the last entry wins
        }
    }
    ix->synced = list->nNumUsed;
    zval *position = zend_hash_index_find(&ix->positions, number);
    if (!position) {
        return nullptr;
    }
    php_korvel_unknown_field *field = entry_field(ZEND_HASH_ELEMENT(list, Z_LVAL_P(position)));
    if (field && field->number == number) {
        return field->type == wire ? field : nullptr;
    }
    // User code changed the entries behind the index's back: the slow path answers.
    return php_korvel_unknown_field_set_find(set, number, wire);
}

// Releases the index of a message level.
void release_unknown_index(decoder *d)
{
    if (d->unknown) {
        zend_hash_destroy(&d->unknown->positions);
        zend_object *set = d->unknown->set;
        efree(d->unknown);
        d->unknown = nullptr;
        OBJ_RELEASE(set);
    }
}

// The entry that takes the next value of (number, wire type): the set's last entry for the number when it
// has that wire type, else a new entry added at the end. Every value of one entry has the entry's wire
// type, and values of one number that alternate between wire types keep their input order on re-encoding.
php_korvel_unknown_field *unknown_entry(decoder *d, zend_object *set, uint32_t number, uint32_t wire)
{
    bool indexed;
    php_korvel_unknown_field *field = indexed_find(d, set, number, wire, &indexed);
    if (!field && !indexed) {
        field = php_korvel_unknown_field_set_find(set, number, wire);
    }
    if (field) {
        return field;
    }
    zval created;
    php_korvel_unknown_field_create(&created, number, wire);
    field = php_korvel_unknown_field_from_obj(Z_OBJ(created));
    php_korvel_unknown_field_set_add(set, &created);
    return field;
}

// Keeps an unknown varint (only called when the type keeps unknown fields); dropped without a set.
bool store_unknown_varint(decoder *d, uint32_t number, uint64_t value)
{
    zend_object *set;
    if (!unknown_set(d, &set)) {
        return false;
    }
    if (set) {
        php_korvel_unknown_field_append_varint(unknown_entry(d, set, number, korvel::wire::WIRE_VARINT), value);
    }
    return true;
}

// Keeps a copy of an unknown field's bytes (8, 4, or the length-delimited payload).
bool store_unknown_bytes(decoder *d, uint32_t number, uint32_t wire, const uint8_t *bytes,
                                    size_t len)
{
    zend_object *set;
    if (!unknown_set(d, &set)) {
        return false;
    }
    if (set) {
        php_korvel_unknown_field_append_bytes(unknown_entry(d, set, number, wire),
                                              reinterpret_cast<const char *>(bytes), len);
    }
    return true;
}

// Skips a group whose start tag (field `number`) has just been read, up to and including its matching
// end tag. Nested groups are matched by number and count towards the nesting limit like messages.
bool skip_group(const uint8_t **pos, const uint8_t *end, uint32_t number, int depth)
{
    uint32_t open[KORVEL_MAX_DEPTH + 1];
    int level = 0;
    if (depth + 1 > KORVEL_MAX_DEPTH) {
        return false;
    }
    open[0] = number;
    const uint8_t *p = *pos;
    while (p < end) {
        uint32_t tag;
        if (!read_tag(&p, end, &tag)) {
            return false;
        }
        uint32_t field = tag >> 3;
        if (field == 0) {
            return false;
        }
        switch (tag & 7) {
            case korvel::wire::WIRE_START_GROUP:
                if (depth + level + 2 > KORVEL_MAX_DEPTH) {
                    return false;
                }
                open[++level] = field;
                break;
            case korvel::wire::WIRE_END_GROUP:
                if (open[level] != field) {
                    return false;
                }
                if (level == 0) {
                    *pos = p;
                    return true;
                }
                level--;
                break;
            default:
                if (!korvel::wire::skip_value(&p, end, tag & 7)) {
                    return false;
                }
                break;
        }
    }
    return false;  // the range ended inside the group
}

// Native values: integers as PHP integers (a uint64 or fixed64 value of 2^63 and above as the integer
// with the same 64 bits), floats and doubles as PHP floats, booleans as booleans, enums as integers.
// No text is made, so these are a store of the value and nothing else.

// The native value of a wire-type-0 field of `type`; false when the type takes no varint.
inline bool varint_native(int32_t type, uint64_t v, zval *out)
{
    switch (type) {
        case TYPE_INT64:
        case TYPE_UINT64:
            ZVAL_LONG(out, static_cast<zend_long>(v));
            return true;
        case TYPE_INT32:
        case TYPE_ENUM:
            ZVAL_LONG(out, static_cast<int32_t>(static_cast<uint32_t>(v)));
            return true;
        case TYPE_UINT32:
            ZVAL_LONG(out, static_cast<uint32_t>(v));
            return true;
        case TYPE_SINT32:
            ZVAL_LONG(out, korvel::wire::zigzag_decode32(static_cast<uint32_t>(v)));
            return true;
        case TYPE_SINT64:
            ZVAL_LONG(out, korvel::wire::zigzag_decode64(v));
            return true;
        case TYPE_BOOL:
            ZVAL_BOOL(out, v != 0);
            return true;
        default:
            return false;
    }
}

// The PHP value of a wire-type-0 field of `type`; false when the type takes no varint.
inline bool varint_value(int32_t type, uint64_t v, zval *out, bool native)
{
    if (native) {
        return varint_native(type, v, out);
    }
    switch (type) {
        case TYPE_INT64:
            php_korvel_format_int64(out, static_cast<int64_t>(v));
            return true;
        case TYPE_UINT64:
            php_korvel_format_uint64(out, v);
            return true;
        case TYPE_INT32:
        case TYPE_ENUM:
            php_korvel_format_int32(out, static_cast<int32_t>(static_cast<uint32_t>(v)));
            return true;
        case TYPE_UINT32:
            php_korvel_format_uint32(out, static_cast<uint32_t>(v));
            return true;
        case TYPE_SINT32:
            php_korvel_format_int32(out, korvel::wire::zigzag_decode32(static_cast<uint32_t>(v)));
            return true;
        case TYPE_SINT64:
            php_korvel_format_int64(out, korvel::wire::zigzag_decode64(v));
            return true;
        case TYPE_BOOL:
            ZVAL_BOOL(out, v != 0);
            return true;
        default:
            return false;
    }
}

// The native value of an 8-byte field or element of a type with a fixed64 layout.
inline void fixed64_native(int32_t type, uint64_t raw, zval *out)
{
    if (type == TYPE_DOUBLE) {
        ZVAL_DOUBLE(out, korvel::wire::bits_double(raw));
    } else {
        ZVAL_LONG(out, static_cast<zend_long>(raw));  // fixed64: the same 64 bits; sfixed64
    }
}

// The native value of a 4-byte field or element of a type with a fixed32 layout.
inline void fixed32_native(int32_t type, uint32_t raw, zval *out)
{
    if (type == TYPE_FLOAT) {
        ZVAL_DOUBLE(out, static_cast<double>(korvel::wire::bits_float(raw)));
    } else if (type == TYPE_FIXED32) {
        ZVAL_LONG(out, raw);
    } else {
        ZVAL_LONG(out, static_cast<int32_t>(raw));
    }
}

// The PHP value of a wire-type-1 field; false when the type takes no 8-byte value.
inline bool fixed64_value(int32_t type, uint64_t raw, zval *out, bool native)
{
    if (type != TYPE_DOUBLE && type != TYPE_FIXED64 && type != TYPE_SFIXED64) {
        return false;
    }
    if (native) {
        fixed64_native(type, raw, out);
    } else if (type == TYPE_DOUBLE) {
        php_korvel_format_double(out, korvel::wire::bits_double(raw));
    } else if (type == TYPE_FIXED64) {
        php_korvel_format_uint64(out, raw);
    } else {
        php_korvel_format_int64(out, static_cast<int64_t>(raw));
    }
    return true;
}

// The PHP value of a wire-type-5 field; false when the type takes no 4-byte value.
inline bool fixed32_value(int32_t type, uint32_t raw, zval *out, bool native)
{
    if (type != TYPE_FLOAT && type != TYPE_FIXED32 && type != TYPE_SFIXED32) {
        return false;
    }
    if (native) {
        fixed32_native(type, raw, out);
    } else if (type == TYPE_FLOAT) {
        php_korvel_format_float(out, korvel::wire::bits_float(raw));
    } else if (type == TYPE_FIXED32) {
        php_korvel_format_uint32(out, raw);
    } else {
        php_korvel_format_int32(out, static_cast<int32_t>(raw));
    }
    return true;
}

// Width of the elements of a packed run of `type`: 8 or 4 for fixed layouts, 0 for varints.
inline uint32_t packed_width(int32_t type)
{
    switch (type) {
        case TYPE_DOUBLE:
        case TYPE_FIXED64:
        case TYPE_SFIXED64:
            return 8;
        case TYPE_FLOAT:
        case TYPE_FIXED32:
        case TYPE_SFIXED32:
            return 4;
        default:
            return 0;
    }
}

// True for the types whose packed elements are 64-bit varints; the other varint types read 32 bits. A
// bool element is read whole, as a singular bool is: any bit of the 64 makes it true (2^32 and 2^63 too).
constexpr bool packed_varint64(int32_t type)
{
    return type == TYPE_INT64 || type == TYPE_UINT64 || type == TYPE_SINT64 || type == TYPE_BOOL;
}

// Reads one varint element of a packed run of `type`.
zend_always_inline bool packed_varint(int32_t type, const uint8_t **p, const uint8_t *end, uint64_t *v)
{
    using namespace korvel::wire;
    if (packed_varint64(type)) {
        return read_varint64(p, end, v) == read_status::ok;
    }
    uint32_t v32;
    if (read_varint32(p, end, &v32) != read_status::ok) {
        return false;
    }
    *v = v32;
    return true;
}

// Reads one element of a packed run of `type` (a type with a packed form) from [*p, end) into out.
// False when the element is malformed or extends past the payload end.
zend_always_inline bool packed_element(int32_t type, const uint8_t **p, const uint8_t *end, zval *out,
                                       bool native)
{
    using namespace korvel::wire;
    switch (type) {
        case TYPE_DOUBLE:
        case TYPE_FIXED64:
        case TYPE_SFIXED64: {
            if (end - *p < 8) {
                return false;
            }
            uint64_t raw = decode_fixed64(*p);
            *p += 8;
            if (native) {
                fixed64_native(type, raw, out);
            } else if (type == TYPE_DOUBLE) {
                php_korvel_format_double(out, bits_double(raw));
            } else if (type == TYPE_FIXED64) {
                php_korvel_format_uint64(out, raw);
            } else {
                php_korvel_format_int64(out, static_cast<int64_t>(raw));
            }
            return true;
        }
        case TYPE_FLOAT:
        case TYPE_FIXED32:
        case TYPE_SFIXED32: {
            if (end - *p < 4) {
                return false;
            }
            uint32_t raw = decode_fixed32(*p);
            *p += 4;
            if (native) {
                fixed32_native(type, raw, out);
            } else if (type == TYPE_FLOAT) {
                php_korvel_format_packed_float(out, bits_float(raw));
            } else if (type == TYPE_FIXED32) {
                php_korvel_format_uint32(out, raw);
            } else {
                php_korvel_format_int32(out, static_cast<int32_t>(raw));
            }
            return true;
        }
        default: {
            uint64_t v;
            if (!packed_varint(type, p, end, &v)) {
                return false;
            }
            if (native) {
                varint_native(type, v, out);
                return true;
            }
            switch (type) {
                case TYPE_INT64:
                    php_korvel_format_int64(out, static_cast<int64_t>(v));
                    break;
                case TYPE_UINT64:
                    php_korvel_format_uint64(out, v);
                    break;
                case TYPE_SINT64:
                    php_korvel_format_int64(out, zigzag_decode64(v));
                    break;
                case TYPE_INT32:
                    php_korvel_format_int32(out, static_cast<int32_t>(static_cast<uint32_t>(v)));
                    break;
                case TYPE_BOOL:
                    ZVAL_BOOL(out, v != 0);
                    break;
                case TYPE_UINT32:
                    php_korvel_format_uint32(out, static_cast<uint32_t>(v));
                    break;
                case TYPE_ENUM:
                    // A packed enum element is an integer even in the text form.
                    ZVAL_LONG(out, static_cast<int32_t>(static_cast<uint32_t>(v)));
                    break;
                default:
                    php_korvel_format_int32(out, zigzag_decode32(static_cast<uint32_t>(v)));
                    break;
            }
            return true;
        }
    }
}

// Makes room for `count` more elements at once when the element count of a run is known.
inline void reserve(HashTable *list, uint32_t count)
{
    if (count > HT_MAX_SIZE - list->nNumUsed) {
        return;  // beyond what a table can hold: the engine's own growth reports it
    }
    bool packed = (HT_FLAGS(list) & HASH_FLAG_UNINITIALIZED) || HT_IS_PACKED(list);
    zend_hash_extend(list, list->nNumUsed + count, packed);
}

// Prepares `list` (the field's own array) to take `count` elements in place: a packed array with room
// for them behind its last used slot, nothing removed in its middle. False when it cannot be (a hash, a
// gap left by unset(), a count beyond what a table holds): the caller appends one by one then.
// A fresh array is sized to the count (rounded up as fresh_list_size says), not to the next power of two
// (and at least eight) as the engine's sizing rule would: a run of 20 million elements then takes 16 bytes
// per element instead of up to 32, a run of three 64 bytes instead of 128.
bool make_room(HashTable *list, size_t count)
{
    if (count > HT_MAX_SIZE || list->nNumUsed > HT_MAX_SIZE - count) {
        return false;
    }
    if (HT_FLAGS(list) & HASH_FLAG_UNINITIALIZED) {
        if (list->nNextFreeElement > 0) {
            return false;  // an emptied array whose next key is further on: appended one by one
        }
        if (count == 0) {
            return false;
        }
        list->nTableSize = fresh_list_size(static_cast<uint32_t>(count));
        zend_hash_real_init_packed(list);
        return true;
    }
    if (!HT_IS_PACKED(list) || list->nNumOfElements != list->nNumUsed || !can_insert_new(list)) {
        return false;
    }
    if (list->nNumUsed + count > list->nTableSize) {
        zend_hash_extend(list, list->nNumUsed + static_cast<uint32_t>(count), true);
    }
    return true;
}

// Writes the native values of the packed run [p, end) of type T into the slots behind the last used one
// of `list`, which make_room prepared for them. On a malformed element the elements before it stay.
template <int32_t T>
bool fill_native(HashTable *list, const uint8_t *p, const uint8_t *end)
{
    using namespace korvel::wire;
    zval *slot = list->arPacked + list->nNumUsed;
    zval *const first = slot;
    bool ok = true;
    if constexpr (T == TYPE_DOUBLE || T == TYPE_FIXED64 || T == TYPE_SFIXED64) {
        // The run's size is a multiple of 8 (checked by the caller).
        for (; p < end; p += 8) {
            fixed64_native(T, decode_fixed64(p), slot++);
        }
    } else if constexpr (T == TYPE_FLOAT || T == TYPE_FIXED32 || T == TYPE_SFIXED32) {
        for (; p < end; p += 4) {
            fixed32_native(T, decode_fixed32(p), slot++);
        }
    } else {
        while (p < end) {
            uint64_t v;
            if (EXPECTED(*p < 0x80)) {
                v = *p++;
            } else if (!packed_varint64(T) && end - p >= 2 && p[1] < 0x80) {
                // 32-bit values below 2^14 (enums, counts, small ids) in two bytes.
                v = (p[0] & 0x7fu) | (static_cast<uint64_t>(p[1]) << 7);
                p += 2;
            } else if (EXPECTED(end - p >= 8 && korvel::wire::read_varint_word(&p, &v))) {
                if (!packed_varint64(T)) {
                    v = static_cast<uint32_t>(v);  // what the 32-bit reader keeps
                }
            } else if (UNEXPECTED(!packed_varint(T, &p, end, &v))) {
                ok = false;
                break;
            }
            varint_native(T, v, slot++);
        }
    }
    const uint32_t added = static_cast<uint32_t>(slot - first);
    list->nNumUsed += added;
    list->nNumOfElements += added;
    list->nNextFreeElement = static_cast<zend_long>(list->nNumUsed);
    return ok;
}

bool fill_native_run(int32_t type, HashTable *list, const uint8_t *p, const uint8_t *end)
{
    switch (type) {
#define KORVEL_FILL_CASE(T) \
        case T: return fill_native<T>(list, p, end);
        KORVEL_EACH_SCALAR_TYPE(KORVEL_FILL_CASE)
#undef KORVEL_FILL_CASE
        default:
            return false;
    }
}

// A packed run [p, end) for the field of `scheme` (a type with a packed form): each element is stored on
// its own, appended to a repeated field, replacing the previous one in a singular field.
bool decode_packed(decoder *d, const php_korvel_scheme *scheme, const uint8_t *p, const uint8_t *end)
{
    const int32_t type = scheme->type;
    const bool native = d->native;
    zval value;
    if (UNEXPECTED(!scheme->repeated)) {
        // Every store may release a value whose destructor runs user code: keep a copy of the scheme.
        php_korvel_scheme local = *scheme;
        while (p < end) {
            if (!packed_element(type, &p, end, &value, native)) {
                return false;
            }
            if (!store_value(d, &local, &value)) {
                return false;
            }
        }
        return true;
    }
    if (!reopen(d)) {
        return false;
    }
    uint32_t width = packed_width(type);
    size_t size = static_cast<size_t>(end - p);
    if (width && size % width != 0) {
        return false;  // the last element would extend past the payload end
    }
    HashTable *list = field_list(d, scheme, false);
    if (!list) {
        return false;
    }
    // Nothing below runs user code: the list stays valid for the whole run, which is sized once by its
    // element count.
    const size_t count = width ? size / width : korvel::wire::count_varint_ends(p, end);
    if (native) {
        // Native values need no allocation of their own: the run is written straight into the array's
        // slots.
        if (EXPECTED(make_room(list, count))) {
            return fill_native_run(type, list, p, end);
        }
    } else if (!make_room(list, count) && width) {
        reserve(list, static_cast<uint32_t>(count));
    }
    if (EXPECTED(can_insert_new(list))) {
        // Appends keep nNextFreeElement == nNumUsed, so the check holds for the whole run.
        while (p < end) {
            if (!packed_element(type, &p, end, &value, native)) {
                return false;
            }
            if (!append_in_place(list, &value)) {
                zend_hash_next_index_insert_new(list, &value);
            }
        }
        return true;
    }
    while (p < end) {
        if (!packed_element(type, &p, end, &value, native) || !append(list, &value)) {
            return false;
        }
    }
    return true;
}

// The container of a nested message's class. When an exception is pending (a __wakeup() earlier in this
// decode threw and the decode goes on), no user code can run, so only a container the registry already
// holds can be used.
bool nested_container(zend_class_entry *ce, php_korvel_scheme_container **out)
{
    if (UNEXPECTED(EG(exception))) {
        auto *cached =
            static_cast<php_korvel_scheme_container *>(zend_hash_find_ptr(KORVEL_G(scheme_cache), ce->name));
        if (!cached) {
            return false;
        }
        *out = cached;
        return true;
    }
    php_korvel_scheme_container *cached = php_korvel_cached_container_inline(ce);
    if (EXPECTED(cached)) {
        *out = cached;
        return true;
    }
    return php_korvel_get_scheme_container_for(ce, out) == 0;
}

// A nested message in [payload, payload + len) for the scheme at *index (updated when user code moved
// the scheme array).
bool decode_nested(decoder *d, int32_t *index, const uint8_t *payload, uint32_t len)
{
    php_korvel_scheme_container *c = d->container;
    php_korvel_scheme *scheme = &c->scheme[*index];
    const uint32_t number = static_cast<uint32_t>(scheme->tag);
    const bool repeated = scheme->repeated != 0;
    zend_class_entry *ce = scheme->ce;
    if (d->depth >= KORVEL_MAX_DEPTH) {
        return false;  // one more level would pass the nesting limit
    }

    const php_korvel_scheme *schemes_before = c->scheme;
    const int32_t size_before = c->size;
    php_korvel_scheme_container *nested;
    if (!nested_container(ce, &nested)) {
        return false;
    }
    // getDescriptor() may have registered extensions of this type, moving its schemes.
    if (UNEXPECTED(c->scheme != schemes_before || c->size != size_before)) {
        *index = find_scheme(c, number, -1);
        if (*index < 0) {
            return true;
        }
        scheme = &c->scheme[*index];
    }
    if (!reopen(d)) {
        return false;
    }

    // Every occurrence of a singular message field is decoded into the object the earlier ones built,
    // whatever came between them, so their fields merge at every level below as well. Only a message
    // this one holds is decoded into (its back-reference leads here): one made by this decode, the
    // message's own copy of a message default, or one stored by a __wakeup() meanwhile; never an object
    // shared with other messages. The reference taken here keeps the object alive whatever user code does
    // meanwhile.
    zval child;
    ZVAL_UNDEF(&child);
    if (!repeated) {
        zval *existing = php_korvel_fields_find(&d->fields, scheme);
        if (existing) {
            ZVAL_DEREF(existing);
            if (Z_TYPE_P(existing) == IS_OBJECT && Z_OBJCE_P(existing) == ce &&
                php_korvel_is_message(Z_OBJ_P(existing)) &&
                php_korvel_message_get_holder(Z_OBJ_P(existing)) == d->obj) {
                ZVAL_COPY(&child, existing);
            }
        }
    }
    if (Z_TYPE(child) == IS_UNDEF) {
        if (!php_korvel_message_create_fresh(&child, ce, nested)) {
            return false;
        }
        if (!php_korvel_message_owe_unknown_set(Z_OBJ(child), nested)) {
            zval_ptr_dtor(&child);
            return false;
        }
        php_korvel_message_set_holder(Z_OBJ(child), d->obj);
    }

    if (!php_korvel_decode_message(reinterpret_cast<const char *>(payload),
                                   reinterpret_cast<const char *>(payload + len), nested, Z_OBJ(child),
                                   d->depth + 1)) {
        zval_ptr_dtor(&child);
        return false;
    }
    if (nested->use_wakeup_and_sleep > 0) {
        php_korvel_execute_wakeup(Z_OBJ(child), nested);
    }

    // The nested decode and __wakeup() ran user code: find the scheme again if its array moved.
    if (UNEXPECTED(c->scheme != schemes_before || c->size != size_before)) {
        *index = find_scheme(c, number, -1);
        if (*index < 0) {
            zval_ptr_dtor(&child);
            return true;
        }
    }
    return store_value(d, &c->scheme[*index], &child);
}

// Keeps where the decode failed, for the exception that reports it. The innermost message fails first and
// its field is kept; the levels above, which fail in turn, leave it.
ZEND_COLD void note_failure(const uint8_t *at, zend_long number)
{
    if (!KORVEL_G(decode_failed_at)) {
        KORVEL_G(decode_failed_at) = reinterpret_cast<const char *>(at);
        KORVEL_G(decode_failed_number) = number;
    }
}

// ---- maps ----

// Skips one field of wire type `wire` whose tag has just been read. False when it is malformed.
bool skip_field(const uint8_t **p, const uint8_t *end, uint32_t number, uint32_t wire, int depth)
{
    if (wire == korvel::wire::WIRE_START_GROUP) {
        return skip_group(p, end, number, depth);
    }
    return korvel::wire::skip_value(p, end, wire);
}

// The value a map entry without its key or value field reads as: the type's zero value in the form the
// message's type stores (0, 0.0, false or '').
void zero_value(int32_t type, zval *out, bool native)
{
    switch (type) {
        case TYPE_STRING:
        case TYPE_BYTES:
            ZVAL_EMPTY_STRING(out);
            return;
        case TYPE_DOUBLE:
        case TYPE_FIXED64:
        case TYPE_SFIXED64:
            fixed64_value(type, 0, out, native);
            return;
        case TYPE_FLOAT:
        case TYPE_FIXED32:
        case TYPE_SFIXED32:
            fixed32_value(type, 0, out, native);
            return;
        default:
            if (!varint_value(type, 0, out, native)) {
                ZVAL_NULL(out);
            }
            return;
    }
}

// A new message of class ce held by the message being decoded, initialised as the decoder makes nested
// messages. False (nothing in *out) when it cannot be made.
bool new_child(decoder *d, zend_class_entry *ce, php_korvel_scheme_container *nested, zval *out)
{
    if (!php_korvel_message_create_fresh(out, ce, nested)) {
        return false;
    }
    if (!php_korvel_message_owe_unknown_set(Z_OBJ_P(out), nested)) {
        zval_ptr_dtor(out);
        ZVAL_UNDEF(out);
        return false;
    }
    php_korvel_message_set_holder(Z_OBJ_P(out), d->obj);
    return true;
}

// The message value of a map entry, in [payload, payload + len): decoded into *value when it already holds
// a message of class ce (a second value field of the same entry merges into the first), else into a new
// one. The entry counts as a nesting level, as in protobuf, so the value is two levels down.
bool decode_map_message(decoder *d, zend_class_entry *ce, const uint8_t *payload, uint32_t len, zval *value)
{
    if (d->depth + 2 > KORVEL_MAX_DEPTH) {
        return false;
    }
    php_korvel_scheme_container *nested;
    if (!nested_container(ce, &nested)) {
        return false;
    }
    if (Z_TYPE_P(value) != IS_OBJECT || Z_OBJCE_P(value) != ce) {
        zval_ptr_dtor(value);
        ZVAL_UNDEF(value);
        if (!new_child(d, ce, nested, value)) {
            return false;
        }
    }
    if (!php_korvel_decode_message(reinterpret_cast<const char *>(payload),
                                   reinterpret_cast<const char *>(payload + len), nested, Z_OBJ_P(value),
                                   d->depth + 2)) {
        return false;
    }
    if (nested->use_wakeup_and_sleep > 0) {
        php_korvel_execute_wakeup(Z_OBJ_P(value), nested);
    }
    return true;
}

// Reads field 1 (key) or 2 (value) of a map entry, of `type`, whose tag has just been read, into *slot
// (replacing what an earlier occurrence left). False when the entry is malformed (a wire type the type
// does not take, a cut-off value) or the message value fails.
bool read_entry_field(decoder *d, int32_t type, zend_class_entry *ce, uint32_t wire, const uint8_t **p,
                      const uint8_t *end, zval *slot)
{
    zval read;
    switch (wire) {
        case korvel::wire::WIRE_VARINT: {
            uint64_t v;
            if (korvel::wire::read_varint64(p, end, &v) != read_status::ok || !varint_value(type, v, &read, d->native)) {
                return false;
            }
            break;
        }
        case korvel::wire::WIRE_FIXED64:
            if (end - *p < 8 || !fixed64_value(type, korvel::wire::decode_fixed64(*p), &read, d->native)) {
                return false;
            }
            *p += 8;
            break;
        case korvel::wire::WIRE_FIXED32:
            if (end - *p < 4 || !fixed32_value(type, korvel::wire::decode_fixed32(*p), &read, d->native)) {
                return false;
            }
            *p += 4;
            break;
        case korvel::wire::WIRE_LENGTH_DELIMITED: {
            uint32_t len;
            if (korvel::wire::read_varint32(p, end, &len) != read_status::ok || len > static_cast<size_t>(end - *p)) {
                return false;
            }
            const uint8_t *payload = *p;
            *p += len;
            if (type == TYPE_STRING || type == TYPE_BYTES) {
                ZVAL_STRINGL_FAST(&read, reinterpret_cast<const char *>(payload), len);
                break;
            }
            if (type == TYPE_MESSAGE && ce) {
                return decode_map_message(d, ce, payload, len, slot);
            }
            // A length-delimited payload for a scalar is skipped, as for a singular scalar field.
            return true;
        }
        default:
            return false;
    }
    zval_ptr_dtor(slot);
    ZVAL_COPY_VALUE(slot, &read);
    return true;
}

// Stores `value` (consumed) under the map key `key` (consumed) of the map field of *scheme: the last
// entry of a key wins. Integer keys and bool keys (0 and 1) are integer keys; texts are read as PHP reads
// an array key, so a decimal text is an integer key.
bool store_map_entry(decoder *d, const php_korvel_scheme *scheme, zval *key, zval *value)
{
    if (!reopen(d)) {
        zval_ptr_dtor(key);
        zval_ptr_dtor(value);
        return false;
    }
    HashTable *map = field_list(d, scheme, false);
    if (UNEXPECTED(!map)) {
        zval_ptr_dtor(key);
        zval_ptr_dtor(value);
        return false;
    }
    zval *existing;
    zend_ulong index = 0;
    zend_string *text = nullptr;
    switch (Z_TYPE_P(key)) {
        case IS_LONG:
            index = static_cast<zend_ulong>(Z_LVAL_P(key));
            break;
        case IS_TRUE:
            index = 1;
            break;
        case IS_FALSE:
            index = 0;
            break;
        default:
            text = Z_STR_P(key);
            if (ZEND_HANDLE_NUMERIC_STR(ZSTR_VAL(text), ZSTR_LEN(text), index)) {
                text = nullptr;
            }
            break;
    }
    // One lookup that adds a null entry for a new key.
    existing = text ? zend_hash_lookup(map, text) : zend_hash_index_lookup(map, index);
    bool ok = true;
    if (Z_TYPE_P(existing) == IS_NULL) {
        ZVAL_COPY_VALUE(existing, value);
    } else {
        // The old value is released after the new one is in place: its destructor may change the map.
        ok = korvel::slot_assign(existing, nullptr, value);
    }
    zval_ptr_dtor(key);
    return ok;
}

// One entry of a map field, in [payload, payload + len): a message whose field 1 is the key and field 2
// the value, with the key and value types of the map; other fields are skipped. A missing key or value
// reads as its type's zero value (a new empty message for message values).
bool decode_map_entry(decoder *d, int32_t index, const uint8_t *payload, uint32_t len)
{
    php_korvel_scheme_container *c = d->container;
    const php_korvel_scheme *scheme = &c->scheme[index];
    // Copied: user code run below (getDescriptor() of the value class, __wakeup) may move the schemes.
    const uint32_t number = static_cast<uint32_t>(scheme->tag);
    const int32_t key_type = scheme->map_key_type;
    const int32_t value_type = scheme->map_value_type;
    zend_class_entry *ce = scheme->ce;
    if (d->depth + 1 > KORVEL_MAX_DEPTH) {
        return false;
    }
    zval key, value;
    ZVAL_UNDEF(&key);
    ZVAL_UNDEF(&value);
    const uint8_t *p = payload;
    const uint8_t *end = payload + len;
    bool ok = true;
    while (ok && p < end) {
        uint32_t tag;
        if (!read_tag(&p, end, &tag) || (tag >> 3) == 0) {
            ok = false;
            break;
        }
        const uint32_t field = tag >> 3;
        const uint32_t wire = tag & 7;
        if (field == 1) {
            ok = read_entry_field(d, key_type, nullptr, wire, &p, end, &key);
        } else if (field == 2) {
            ok = read_entry_field(d, value_type, ce, wire, &p, end, &value);
        } else {
            ok = skip_field(&p, end, field, wire, d->depth + 1);
        }
    }
    if (ok && Z_TYPE(key) == IS_UNDEF) {
        zero_value(key_type, &key, d->native);
    }
    if (ok && Z_TYPE(value) == IS_UNDEF) {
        if (value_type == TYPE_MESSAGE) {
            php_korvel_scheme_container *nested;
            ok = ce && nested_container(ce, &nested) && new_child(d, ce, nested, &value);
        } else {
            zero_value(value_type, &value, d->native);
        }
    }
    if (!ok) {
        zval_ptr_dtor(&key);
        zval_ptr_dtor(&value);
        return false;
    }
    // The value's class may have registered extensions of this type, moving its schemes.
    int32_t at = index;
    if (UNEXPECTED(at >= c->size || static_cast<uint32_t>(c->scheme[at].tag) != number)) {
        at = find_scheme(c, number, -1);
        if (at < 0) {
            zval_ptr_dtor(&key);
            zval_ptr_dtor(&value);
            return true;
        }
    }
    return store_map_entry(d, &c->scheme[at], &key, &value);
}

// The main loop over [p, d->end).
bool decode_fields(decoder *d, const uint8_t *p)
{
    php_korvel_scheme_container *c = d->container;
    const uint8_t *end = d->end;
    const bool keep_unknown = c->process_unknown_fields > 0;
    int32_t prev = -1;
    zval value;
    // The field being read, for the report of a failure: where its tag starts, and its number.
    const uint8_t *field_start = p;
    zend_long field_number = -1;

    while (p < end) {
        field_start = p;
        d->at = p;
        field_number = -1;
        uint32_t tag;
        if (!read_tag(&p, end, &tag)) {
            goto failed;
        }
        const uint32_t number = tag >> 3;
        field_number = number;
        if (UNEXPECTED(number == 0)) {
            goto failed;
        }
        int32_t index = find_scheme(c, number, prev);

        switch (tag & 7) {
            case korvel::wire::WIRE_VARINT: {
                uint64_t v;
                if (korvel::wire::read_varint64(&p, end, &v) != read_status::ok) {
                    goto failed;
                }
                if (index < 0) {
                    if (keep_unknown && !store_unknown_varint(d, number, v)) {
                        goto failed;
                    }
                    break;
                }
                const php_korvel_scheme *scheme = &c->scheme[index];
                if (!varint_value(scheme->type, v, &value, d->native) || !store_plain(d, scheme, &value)) {
                    goto failed;
                }
                break;
            }
            case korvel::wire::WIRE_LENGTH_DELIMITED: {
                uint32_t len;
                if (korvel::wire::read_varint32(&p, end, &len) != read_status::ok) {
                    goto failed;
                }
                // Checked against the bytes that remain before anything is sized by it.
                if (len > static_cast<size_t>(end - p)) {
                    goto failed;
                }
                const uint8_t *payload = p;
                p += len;
                if (index < 0) {
                    if (keep_unknown &&
                        !store_unknown_bytes(d, number, korvel::wire::WIRE_LENGTH_DELIMITED, payload,
                                                        len)) {
                        goto failed;
                    }
                    break;
                }
                const php_korvel_scheme *scheme = &c->scheme[index];
                const int32_t type = scheme->type;
                if (type == TYPE_STRING || type == TYPE_BYTES) {
                    ZVAL_STRINGL_FAST(&value, reinterpret_cast<const char *>(payload), len);
                    if (!store_plain(d, scheme, &value)) {
                        goto failed;
                    }
                } else if (scheme->map_key_type) {
                    if (!decode_map_entry(d, index, payload, len)) {
                        goto failed;
                    }
                } else if (type == TYPE_MESSAGE) {
                    if (!decode_nested(d, &index, payload, len)) {
                        goto failed;
                    }
                } else if (scheme->packed > 0 || (scheme->repeated && has_packed_form(type))) {
                    // A repeated scalar field accepts a packed run whether or not its scheme says packed.
                    if (len == 0) {
                        break;
                    }
                    if (UNEXPECTED(!has_packed_form(type))) {
                        zend_throw_exception_ex(php_korvel_invalid_protocol_buffer_exception_class_entry, 0,
                                                packed_no_form, ZSTR_VAL(d->obj->ce->name),
                                                ZSTR_VAL(scheme->original_name));
                        KORVEL_G(decode_error) = EG(exception);
                        goto failed;
                    }
                    if (!decode_packed(d, scheme, payload, payload + len)) {
                        goto failed;
                    }
                }
                // Otherwise (a singular scalar field that is not packed) the payload is skipped.
                break;
            }
            case korvel::wire::WIRE_FIXED64: {
                if (end - p < 8) {
                    goto failed;
                }
                const uint8_t *bytes = p;
                p += 8;
                if (index < 0) {
                    if (keep_unknown &&
                        !store_unknown_bytes(d, number, korvel::wire::WIRE_FIXED64, bytes, 8)) {
                        goto failed;
                    }
                    break;
                }
                const php_korvel_scheme *scheme = &c->scheme[index];
                if (!fixed64_value(scheme->type, korvel::wire::decode_fixed64(bytes), &value, d->native) ||
                    !store_plain(d, scheme, &value)) {
                    goto failed;
                }
                break;
            }
            case korvel::wire::WIRE_FIXED32: {
                if (end - p < 4) {
                    goto failed;
                }
                const uint8_t *bytes = p;
                p += 4;
                if (index < 0) {
                    if (keep_unknown &&
                        !store_unknown_bytes(d, number, korvel::wire::WIRE_FIXED32, bytes, 4)) {
                        goto failed;
                    }
                    break;
                }
                const php_korvel_scheme *scheme = &c->scheme[index];
                if (!fixed32_value(scheme->type, korvel::wire::decode_fixed32(bytes), &value, d->native) ||
                    !store_plain(d, scheme, &value)) {
                    goto failed;
                }
                break;
            }
            case korvel::wire::WIRE_START_GROUP:
                // Groups are skipped whole; nothing of them is stored, not even as an unknown field.
                if (!skip_group(&p, end, number, d->depth)) {
                    goto failed;
                }
                break;
            default:
                // An end-group tag without its start, or wire type 6 or 7.
                goto failed;
        }
        prev = index;
    }
    return true;

failed:
    note_failure(field_start, field_number);
    return false;
}

}  // namespace

bool php_korvel_decode_message(const char *begin, const char *end, php_korvel_scheme_container *container,
                               zend_object *obj, int depth)
{
    if (depth > KORVEL_MAX_DEPTH) {
        return false;
    }
    decoder d;
    d.end = reinterpret_cast<const uint8_t *>(end);
    d.at = reinterpret_cast<const uint8_t *>(begin);
    d.container = container;
    d.obj = obj;
    d.depth = depth;
    d.unknown = nullptr;
    d.native = container->native_values > 0;
    if (!php_korvel_fields_open(&d.fields, obj, container, true)) {
        throw_single_property_error(obj, container);
        return false;
    }
    bool ok = decode_fields(&d, reinterpret_cast<const uint8_t *>(begin));
    release_unknown_index(&d);
    return ok;
}

void php_korvel_execute_wakeup(zend_object *obj, php_korvel_scheme_container *container)
{
    (void)container;
    zend_class_entry *ce = obj->ce;
    if (ce == php_ce_incomplete_class) {
        return;
    }
    auto *fn = static_cast<zend_function *>(zend_hash_find_ptr(&ce->function_table, korvel::keys::lc_wakeup));
    if (!fn) {
        return;
    }
    zval retval;
    GC_ADDREF(obj);
    zend_call_known_instance_method(fn, obj, &retval, 0, nullptr);
    zval_ptr_dtor(&retval);
    // An exception thrown by __wakeup() stays pending; the decode goes on.
    OBJ_RELEASE(obj);
}

