// Field accessors of KorvelMessage: the read, the presence test, the append and mutable, the methods that
// take the field name as an argument, the generated-style methods reached through __call, and the
// extension accessors.
#include "message/message.h"
#include "module/module.h"
#include "common/common.h"

namespace {

// Every refusal of this file, in one place.
namespace msg {
constexpr const char get_extension[] = "get method can't use for extension value";
constexpr const char append_extension[] = "append method can't use for extension value";
constexpr const char append_singular[] = "append method can't use for non repeated value";
constexpr const char append_null[] = "append method can't pass null value";
constexpr const char append_map[] = "append method can't use for map value";
constexpr const char wrong_class[] = "expected %s class. given %s class";
constexpr const char wrong_value[] = "expected %s class. given %s value";
constexpr const char not_initialized[] = "not initialized";
constexpr const char undefined_method[] = "Call to undefined method %s::%s()";
constexpr const char missing_argument[] = "%s::%s() expects exactly 1 argument, 0 given";
constexpr const char extension_not_found[] = "extension %s does not find";
constexpr const char oneof_not_found[] = "oneof %s does not find";
}  // namespace msg

// The container of obj's class, straight from the cache of recently used classes when it is there: the
// accessors ask once per call.
inline php_korvel_scheme_container *accessed_container(zend_object *obj)
{
    php_korvel_scheme_container *c = php_korvel_cached_container_inline(obj->ce);
    return EXPECTED(c) ? c : php_korvel_message_container(obj);
}

// The scheme of field `name`, or nullptr. A name given as an interned string (a literal in PHP code) is
// remembered with the answer, so that the next read of that field compares two pointers instead of looking
// the name up; the entry holds only while the container's scheme array is the one it was made for.
php_korvel_scheme *scheme_by_name(php_korvel_scheme_container *container, zend_string *name)
{
    constexpr uintptr_t slots = sizeof(zend_korvel_globals::name_hits) / sizeof(zend_korvel_globals::name_hits[0]);
    auto &hit = KORVEL_G(name_hits)[((reinterpret_cast<uintptr_t>(name) >> 3) ^
                                     (reinterpret_cast<uintptr_t>(container) >> 6)) & (slots - 1)];
    if (EXPECTED(hit.name == name && hit.container == container && hit.schemes == container->scheme &&
                 hit.size == container->size)) {
        return &container->scheme[hit.index];
    }
    php_korvel_scheme *scheme = php_korvel_message_find_scheme_key(container, name);
    if (scheme && ZSTR_IS_INTERNED(name)) {
        hit.container = container;
        hit.name = name;
        hit.schemes = container->scheme;
        hit.size = container->size;
        hit.index = static_cast<int32_t>(scheme - container->scheme);
    }
    return scheme;
}

// A method name as error messages show it: names longer than this are cut, so that a report never
// echoes a huge name back.
constexpr size_t SHOWN_NAME_MAX = 128;

// `name` itself when short enough, else its first SHOWN_NAME_MAX bytes and "..." in `buf`.
const char *shown_name(const zend_string *name, char (&buf)[SHOWN_NAME_MAX + 4])
{
    if (ZSTR_LEN(name) <= SHOWN_NAME_MAX) {
        return ZSTR_VAL(name);
    }
    memcpy(buf, ZSTR_VAL(name), SHOWN_NAME_MAX);
    memcpy(buf + SHOWN_NAME_MAX, "...", 4);
    return buf;
}

inline bool is_upper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
inline bool is_lower(unsigned char c) { return c >= 'a' && c <= 'z'; }

// The first element of a __call arguments array (at its internal position), or nullptr.
zval *first_argument(zval *args)
{
    if (Z_TYPE_P(args) != IS_ARRAY || zend_hash_num_elements(Z_ARRVAL_P(args)) == 0) {
        return nullptr;
    }
    zval *value = zend_hash_get_current_data(Z_ARRVAL_P(args));
    if (!value) {
        return nullptr;
    }
    ZVAL_DEREF(value);
    return value;
}

// The scheme of a getter method remembered for this container, or nullptr.
const php_korvel_scheme *known_getter(php_korvel_scheme_container *container, zend_string *method)
{
    if (!container->getter_index || container->getter_scheme != container->scheme ||
        container->getter_size != container->size) {
        return nullptr;
    }
    zval *index = zend_hash_find(container->getter_index, method);
    return index ? &container->scheme[Z_LVAL_P(index)] : nullptr;
}

// Remembers that `method` reads the field of `scheme`. The index forgets everything it holds once the
// scheme array has changed (an extension registered), as the lookup would then search anew.
void remember_getter(php_korvel_scheme_container *container, zend_string *method, const php_korvel_scheme *scheme)
{
    if (!container->getter_index) {
        ALLOC_HASHTABLE(container->getter_index);
        zend_hash_init(container->getter_index, 8, nullptr, nullptr, 0);
    } else if (container->getter_scheme != container->scheme || container->getter_size != container->size) {
        zend_hash_clean(container->getter_index);
    }
    container->getter_scheme = container->scheme;
    container->getter_size = container->size;
    zval index;
    ZVAL_LONG(&index, scheme - container->scheme);
    zend_hash_update(container->getter_index, method, &index);
}

}  // namespace

// ---- name derivation ----

void php_korvel_message_parse_accessor_name(const char *method, size_t len, php_korvel_accessor_name *out)
{
    struct prefix_rule {
        const char *prefix;
        size_t prefix_len;
        size_t min_len;
        php_korvel_accessor_op op;
    };
    // Matched case-sensitively in this order; the first whose length condition holds wins.
    static const prefix_rule rules[] = {
        {"get", 3, 3, PHP_KORVEL_ACCESSOR_READ},
        {"set", 3, 3, PHP_KORVEL_ACCESSOR_WRITE},
        {"mutable", 7, 8, PHP_KORVEL_ACCESSOR_MUTABLE},
        {"append", 6, 7, PHP_KORVEL_ACCESSOR_APPEND},
        {"clear", 5, 6, PHP_KORVEL_ACCESSOR_CLEAR},
        {"has", 3, 4, PHP_KORVEL_ACCESSOR_HAS},
    };

    out->op = PHP_KORVEL_ACCESSOR_NONE;
    out->raw = method + len;
    out->raw_len = 0;
    out->snake = out->inline_buf;
    out->snake_len = 0;
    out->inline_buf[0] = '\0';

    size_t skip = 0;
    for (const prefix_rule &rule : rules) {
        if (len >= rule.min_len && memcmp(method, rule.prefix, rule.prefix_len) == 0) {
            out->op = rule.op;
            skip = rule.prefix_len;
            break;
        }
    }
    if (out->op == PHP_KORVEL_ACCESSOR_NONE) {
        return;
    }

    const unsigned char *rest = reinterpret_cast<const unsigned char *>(method + skip);
    size_t m = len - skip;
    out->raw = method + skip;
    out->raw_len = m;

    // Every byte yields at most two (an underscore and the letter): short names fit on the stack.
    if (2 * m + 1 > sizeof(out->inline_buf)) {
        out->snake = static_cast<char *>(emalloc(2 * m + 1));
    }
    char *snake = out->snake;
    size_t n = 0;
    bool previous_upper = false;
    for (size_t i = 0; i < m; i++) {
        unsigned char c = rest[i];
        if (is_upper(c)) {
            // A word starts at an upper-case letter followed by a lower-case one (the P of XMLParser), and
            // at a single trailing capital (the B of FooB), but not inside a run of capitals (URL).
            bool last = i + 1 == m;
            if (i != 0 && ((!last && is_lower(rest[i + 1])) || (last && !previous_upper))) {
                snake[n++] = '_';
            }
            snake[n++] = static_cast<char>(c + 32);
            previous_upper = true;
        } else {
            snake[n++] = static_cast<char>(c);
            previous_upper = false;
        }
    }
    snake[n] = '\0';
    out->snake_len = n;
}

void php_korvel_accessor_name_release(php_korvel_accessor_name *name)
{
    if (name->snake != name->inline_buf) {
        efree(name->snake);
    }
    name->snake = name->inline_buf;
    name->inline_buf[0] = '\0';
    name->snake_len = 0;
}

// ---- the read, the presence test, the append, mutable ----

namespace {

// The stored value (dereferenced) that the read and the presence test look at, with `f` open on the
// message; nullptr when there is none: with an exception pending when no field has the name or it is an
// extension field, without one when the field is not stored.
zval *readable_field(zend_object *obj, php_korvel_scheme_container *container, const php_korvel_scheme *scheme,
                     const char *name, php_korvel_fields *f)
{
    if (!scheme) {
        php_korvel_throw_no_such_field(obj, container, name);
        return nullptr;
    }
    if (scheme->is_extension) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, msg::get_extension);
        return nullptr;
    }
    if (!php_korvel_fields_open(f, obj, container, false)) {
        return nullptr;
    }
    zval *stored = php_korvel_fields_find(f, scheme);
    if (stored) {
        ZVAL_DEREF(stored);
    }
    return stored;
}

}  // namespace

void php_korvel_message_get_field(zend_object *obj, php_korvel_scheme_container *container, const char *name,
                                  size_t name_len, const char *raw_name, size_t raw_len, zval *index,
                                  zval *return_value)
{
    php_korvel_message_read_field(obj, container,
                                  php_korvel_message_find_scheme(container, name, name_len, raw_name, raw_len),
                                  name, index, return_value);
}

void php_korvel_message_read_field(zend_object *obj, php_korvel_scheme_container *container,
                                   php_korvel_scheme *scheme, const char *name, zval *index, zval *return_value)
{
    // The common read: a declared property slot of the per-field layout, no element index. It does what
    // the general path below does for it, without opening the field table.
    if (EXPECTED(scheme && !scheme->is_extension && container->use_single_property <= 0 &&
                 (!index || !scheme->repeated))) {
        php_korvel_container_bind(container, obj->ce);
        if (EXPECTED(scheme->slot)) {
            zval *stored = OBJ_PROP(obj, scheme->slot);
            if (Z_TYPE_P(stored) == IS_UNDEF) {
                return;
            }
            ZVAL_DEREF(stored);
            if (EXPECTED(!scheme->ce || Z_TYPE_P(stored) != IS_NULL)) {
                ZVAL_COPY(return_value, stored);
                return;
            }
        }
    }
    php_korvel_fields f;
    zval *stored = readable_field(obj, container, scheme, name, &f);
    if (!stored) {
        return;
    }

    if (scheme->repeated && index && Z_TYPE_P(index) != IS_NULL) {
        // A repeated field written with a scalar holds no elements.
        if (Z_TYPE_P(stored) != IS_ARRAY) {
            return;
        }
        // A map's element is found by its key as PHP finds an array key (a decimal text is an integer).
        zend_string *text = nullptr;
        zend_ulong key = 0;
        if (scheme->map_key_type && Z_TYPE_P(index) == IS_STRING) {
            if (!ZEND_HANDLE_NUMERIC_STR(Z_STRVAL_P(index), Z_STRLEN_P(index), key)) {
                text = Z_STR_P(index);
            }
        } else {
            // zval_get_long converts without touching the caller's index.
            key = static_cast<zend_ulong>(zval_get_long(index));
        }
        if (EG(exception)) {
            return;
        }
        // The conversion may have warned (and a handler may have changed the message): look again.
        if (!php_korvel_fields_open(&f, obj, container, false) || !(stored = php_korvel_fields_find(&f, scheme))) {
            return;
        }
        ZVAL_DEREF(stored);
        if (Z_TYPE_P(stored) != IS_ARRAY) {
            return;
        }
        zval *element = text ? zend_hash_find(Z_ARRVAL_P(stored), text) : zend_hash_index_find(Z_ARRVAL_P(stored), key);
        if (element) {
            ZVAL_COPY_DEREF(return_value, element);
        }
        return;
    }
    if (scheme->ce && Z_TYPE_P(stored) == IS_NULL) {
        // An unset message field reads as a new, empty message that the holder does not keep.
        zval fresh;
        if (php_korvel_message_create_initialised(&fresh, scheme->ce)) {
            ZVAL_COPY_VALUE(return_value, &fresh);
        }
        return;
    }
    ZVAL_COPY(return_value, stored);
}

void php_korvel_message_has_field(zend_object *obj, php_korvel_scheme_container *container, const char *name,
                                  size_t name_len, const char *raw_name, size_t raw_len, zval *return_value)
{
    php_korvel_scheme *scheme = php_korvel_message_find_scheme(container, name, name_len, raw_name, raw_len);
    php_korvel_fields f;
    zval *stored = readable_field(obj, container, scheme, name, &f);
    if (!stored) {
        return;
    }
    if (Z_TYPE_P(stored) == IS_NULL) {
        ZVAL_FALSE(return_value);
    } else if (Z_TYPE_P(stored) == IS_ARRAY) {
        ZVAL_BOOL(return_value, zend_hash_num_elements(Z_ARRVAL_P(stored)) > 0);
    } else {
        ZVAL_TRUE(return_value);
    }
}

void php_korvel_message_append_field(zend_object *obj, php_korvel_scheme_container *container,
                                     const char *name, size_t name_len, const char *raw_name, size_t raw_len,
                                     zval *value)
{
    php_korvel_scheme *scheme = php_korvel_message_find_scheme(container, name, name_len, raw_name, raw_len);
    if (!scheme) {
        php_korvel_throw_no_such_field(obj, container, name);
        return;
    }
    if (scheme->is_extension) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, msg::append_extension);
        return;
    }
    if (scheme->repeated <= 0) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, msg::append_singular);
        return;
    }
    if (scheme->map_key_type) {
        // A map element needs its key: set() the map, or write it through a view of the field.
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, msg::append_map);
        return;
    }
    ZVAL_DEREF(value);
    if (Z_TYPE_P(value) == IS_NULL) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, msg::append_null);
        return;
    }
    if (scheme->ce) {
        // Unlike the write, the append takes only a message of exactly the field's class.
        if (Z_TYPE_P(value) != IS_OBJECT) {
            zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, msg::wrong_value, ZSTR_VAL(scheme->ce->name),
                                    zend_zval_type_name(value));
            return;
        }
        if (Z_OBJCE_P(value) != scheme->ce) {
            zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, msg::wrong_class, ZSTR_VAL(scheme->ce->name),
                                    ZSTR_VAL(Z_OBJCE_P(value)->name));
            return;
        }
        php_korvel_message_set_holder(Z_OBJ_P(value), obj);
    }
    php_korvel_fields f;
    bool opened = php_korvel_fields_open(&f, obj, container, true);
    if (!opened || !php_korvel_fields_find(&f, scheme)) {
        if (container->use_single_property > 0 && !EG(exception)) {
            zend_throw_exception(spl_ce_InvalidArgumentException, msg::not_initialized, 0);
        }
        return;
    }
    // The field's own array: a non-array is replaced by an empty one, a shared one is separated first.
    HashTable *list = php_korvel_fields_list(&f, scheme);
    if (!list) {
        return;
    }
    zval element;
    ZVAL_COPY(&element, value);
    zend_hash_next_index_insert(list, &element);
}

void php_korvel_message_mutable_field(zend_object *obj, php_korvel_scheme_container *container,
                                      const char *name, size_t name_len, const char *raw_name, size_t raw_len,
                                      zval *return_value)
{
    php_korvel_message_get_field(obj, container, name, name_len, raw_name, raw_len, nullptr, return_value);
    // The write-back runs even when the read threw; its own refusal then chains onto the read's.
    php_korvel_message_set_field(obj, container, name, name_len, raw_name, raw_len, return_value);
}

// ---- methods by name ----

ZEND_METHOD(KorvelMessage, has)
{
    zend_string *name;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_STR(name)
    ZEND_PARSE_PARAMETERS_END();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    php_korvel_scheme_container *container = accessed_container(obj);
    if (!container) {
        return;
    }
    php_korvel_message_has_field(obj, container, ZSTR_VAL(name), ZSTR_LEN(name), ZSTR_VAL(name), ZSTR_LEN(name),
                                 return_value);
}

ZEND_METHOD(KorvelMessage, get)
{
    zend_string *name;
    zval *index = nullptr;
    ZEND_PARSE_PARAMETERS_START(1, 2)
        Z_PARAM_STR(name)
        Z_PARAM_OPTIONAL
        Z_PARAM_ZVAL(index)
    ZEND_PARSE_PARAMETERS_END();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    php_korvel_scheme_container *container = accessed_container(obj);
    if (!container) {
        return;
    }
    php_korvel_message_read_field(obj, container, scheme_by_name(container, name), ZSTR_VAL(name), index,
                                  return_value);
}

ZEND_METHOD(KorvelMessage, mutable)
{
    zend_string *name;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_STR(name)
    ZEND_PARSE_PARAMETERS_END();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    php_korvel_scheme_container *container = accessed_container(obj);
    if (!container) {
        return;
    }
    php_korvel_message_mutable_field(obj, container, ZSTR_VAL(name), ZSTR_LEN(name), ZSTR_VAL(name),
                                     ZSTR_LEN(name), return_value);
}

ZEND_METHOD(KorvelMessage, set)
{
    zend_string *name;
    zval *value;
    ZEND_PARSE_PARAMETERS_START(2, 2)
        Z_PARAM_STR(name)
        Z_PARAM_ZVAL(value)
    ZEND_PARSE_PARAMETERS_END();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    php_korvel_scheme_container *container = accessed_container(obj);
    if (!container) {
        return;
    }
    php_korvel_message_set_field(obj, container, ZSTR_VAL(name), ZSTR_LEN(name), ZSTR_VAL(name), ZSTR_LEN(name),
                                 value);
}

ZEND_METHOD(KorvelMessage, append)
{
    zend_string *name;
    zval *value;
    ZEND_PARSE_PARAMETERS_START(2, 2)
        Z_PARAM_STR(name)
        Z_PARAM_ZVAL(value)
    ZEND_PARSE_PARAMETERS_END();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    php_korvel_scheme_container *container = accessed_container(obj);
    if (!container) {
        return;
    }
    php_korvel_message_append_field(obj, container, ZSTR_VAL(name), ZSTR_LEN(name), ZSTR_VAL(name),
                                    ZSTR_LEN(name), value);
}

ZEND_METHOD(KorvelMessage, whichOneof)
{
    zend_string *name;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_STR(name)
    ZEND_PARSE_PARAMETERS_END();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    php_korvel_scheme_container *container = accessed_container(obj);
    if (!container) {
        return;
    }
    // A type has a handful of oneofs at most: their names are compared, not hashed into a table.
    for (int32_t k = 0; k < container->oneof_cnt; k++) {
        const php_korvel_oneof *oneof = &container->oneofs[k];
        if (!zend_string_equals(oneof->name, name)) {
            continue;
        }
        php_korvel_fields f;
        if (php_korvel_fields_open(&f, obj, container, false)) {
            for (int32_t j = 0; j < oneof->member_cnt; j++) {
                const php_korvel_scheme *member = &container->scheme[oneof->members[j]];
                zval *stored = php_korvel_fields_find(&f, member);
                if (stored) {
                    ZVAL_DEREF(stored);
                    if (Z_TYPE_P(stored) != IS_NULL) {
                        RETURN_STR_COPY(member->original_name);
                    }
                }
            }
        }
        RETURN_EMPTY_STRING();
    }
    zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, msg::oneof_not_found, ZSTR_VAL(name));
}

// ---- generated-style methods ----

ZEND_METHOD(KorvelMessage, __call)
{
    zend_string *method;
    zval *args;
    ZEND_PARSE_PARAMETERS_START(2, 2)
        Z_PARAM_STR(method)
        Z_PARAM_ZVAL(args)
    ZEND_PARSE_PARAMETERS_END();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);

    // A getter called before on this type reads its field at once. Everything skipped (name parsing, the
    // container lookup, the field lookup) has no effect of its own.
    php_korvel_scheme_container *known = php_korvel_cached_scheme_container(obj->ce);
    if (known) {
        const php_korvel_scheme *scheme = known_getter(known, method);
        if (scheme) {
            php_korvel_message_read_field(obj, known, const_cast<php_korvel_scheme *>(scheme), "",
                                          first_argument(args), return_value);
            return;
        }
    }

    php_korvel_accessor_name field;
    php_korvel_message_parse_accessor_name(ZSTR_VAL(method), ZSTR_LEN(method), &field);
    char shown[SHOWN_NAME_MAX + 4];
    if (field.op == PHP_KORVEL_ACCESSOR_NONE) {
        // The engine's own report of an undefined method, as an Error that the caller can catch.
        zend_throw_error(nullptr, msg::undefined_method, ZSTR_VAL(obj->ce->name), shown_name(method, shown));
        return;
    }
    php_korvel_scheme_container *container = accessed_container(obj);
    if (!container) {
        php_korvel_accessor_name_release(&field);
        return;
    }
    const char *name = field.snake;
    size_t name_len = field.snake_len;
    zval *value;
    switch (field.op) {
        case PHP_KORVEL_ACCESSOR_READ: {
            php_korvel_scheme *scheme =
                php_korvel_message_find_scheme(container, name, name_len, field.raw, field.raw_len);
            if (scheme) {
                remember_getter(container, method, scheme);
            }
            php_korvel_message_read_field(obj, container, scheme, name, first_argument(args), return_value);
            break;
        }
        case PHP_KORVEL_ACCESSOR_WRITE:
        case PHP_KORVEL_ACCESSOR_APPEND:
            // The dynamic write and append need their value: refuse a call without one the way the
            // engine refuses a declared method called with too few arguments.
            if (Z_TYPE_P(args) != IS_ARRAY) {
                zend_argument_type_error(2, "must be of type array, %s given", zend_zval_type_name(args));
                break;
            }
            value = first_argument(args);
            if (!value) {
                zend_throw_exception_ex(zend_ce_argument_count_error, 0, msg::missing_argument,
                                        ZSTR_VAL(obj->ce->name), shown_name(method, shown));
                break;
            }
            if (field.op == PHP_KORVEL_ACCESSOR_WRITE) {
                php_korvel_message_set_field(obj, container, name, name_len, field.raw, field.raw_len, value);
            } else {
                php_korvel_message_append_field(obj, container, name, name_len, field.raw, field.raw_len, value);
            }
            break;
        case PHP_KORVEL_ACCESSOR_CLEAR:
            php_korvel_message_clear_field(obj, container, name, name_len, field.raw, field.raw_len);
            break;
        case PHP_KORVEL_ACCESSOR_HAS:
            php_korvel_message_has_field(obj, container, name, name_len, field.raw, field.raw_len, return_value);
            break;
        case PHP_KORVEL_ACCESSOR_MUTABLE:
            php_korvel_message_mutable_field(obj, container, name, name_len, field.raw, field.raw_len,
                                             return_value);
            break;
        case PHP_KORVEL_ACCESSOR_NONE:
            break;
    }
    php_korvel_accessor_name_release(&field);
}

// ---- extension accessors ----

namespace {

// Where one extension value of one message lives: the per-field layout keeps it in the object's dynamic
// property table under "\0*\0" + name (the class layout is never changed at run time); the
// single-property layout keeps it in the single array under the name as passed.
struct extension_place {
    zend_object *obj;
    HashTable *single;   // single-property layout: the fields array; else nullptr
    zend_string *key;    // the key in whichever table holds the value (owned)
};

// The common start of the four extension accessors: the name must be registered for the object's class
// (looked up under the class's declared name), and the container must be obtainable. False when the
// method ends here (an exception or fatal error reported, or no single array in the single-property
// layout, which is not an error).
bool extension_open(zend_object *obj, zend_object *registry, zend_string *name, bool for_write,
                    extension_place *place)
{
    HashTable *entry = registry ? php_korvel_extension_registry_get_registry(registry, obj->ce->name) : nullptr;
    if (!entry || !php_korvel_extension_registry_get_descriptor_by_name(entry, ZSTR_VAL(name), ZSTR_LEN(name))) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, msg::extension_not_found, ZSTR_VAL(name));
        return false;
    }
    php_korvel_scheme_container *container = accessed_container(obj);
    if (!container) {
        return false;
    }
    place->obj = obj;
    place->single = nullptr;
    place->key = nullptr;
    if (container->use_single_property > 0) {
        php_korvel_fields f;
        if (!php_korvel_fields_open(&f, obj, container, for_write)) {
            return false;
        }
        place->single = f.single;
        place->key = zend_string_copy(name);
    } else {
        place->key = korvel::mangle_protected(ZSTR_VAL(name), ZSTR_LEN(name));
    }
    return true;
}

void extension_close(extension_place *place)
{
    if (place->key) {
        zend_string_release(place->key);
        place->key = nullptr;
    }
}

// The stored extension value (possibly a reference), or nullptr when the key is absent. Reads never build
// the object's property table.
zval *extension_find(const extension_place *place)
{
    HashTable *ht = place->single ? place->single : place->obj->properties;
    if (!ht) {
        return nullptr;
    }
    zval *zv = zend_hash_find(ht, place->key);
    if (zv && Z_TYPE_P(zv) == IS_INDIRECT) {
        // The class declares a property of that name: its slot holds the value.
        zv = Z_INDIRECT_P(zv);
        if (Z_TYPE_P(zv) == IS_UNDEF) {
            return nullptr;
        }
    }
    return zv;
}

// Stores `value` (consumed) under the extension's key, adding the entry or replacing (and releasing) what
// was there. False with an exception pending when a declared typed property refused the value.
bool extension_store(extension_place *place, zval *value)
{
    if (place->single) {
        return korvel::table_assign(place->single, place->key, value);
    }
    HashTable *ht = korvel::dynamic_properties(place->obj);
    zval *zv = zend_hash_find(ht, place->key);
    if (zv && Z_TYPE_P(zv) == IS_INDIRECT) {
        zval *slot = Z_INDIRECT_P(zv);
        zend_property_info *info = zend_get_property_info_for_slot(place->obj, slot);
        if (info && !ZEND_TYPE_IS_SET(info->type) && !(info->flags & ZEND_ACC_READONLY)) {
            info = nullptr;
        }
        return korvel::slot_assign(slot, info, value);
    }
    return korvel::table_assign(ht, place->key, value);
}

}  // namespace

ZEND_METHOD(KorvelMessage, hasExtension)
{
    zend_object *registry = php_korvel_extension_registry_get_instance();
    zend_string *name;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_STR(name)
    ZEND_PARSE_PARAMETERS_END();
    extension_place place;
    if (!extension_open(Z_OBJ_P(ZEND_THIS), registry, name, false, &place)) {
        return;
    }
    zval *stored = extension_find(&place);
    if (stored) {
        ZVAL_DEREF(stored);
    }
    RETVAL_BOOL(stored && Z_TYPE_P(stored) != IS_NULL);
    extension_close(&place);
}

ZEND_METHOD(KorvelMessage, getExtension)
{
    zend_object *registry = php_korvel_extension_registry_get_instance();
    zend_string *name;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_STR(name)
    ZEND_PARSE_PARAMETERS_END();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    extension_place place;
    if (!extension_open(obj, registry, name, false, &place)) {
        return;
    }
    zval *stored = extension_find(&place);
    if (stored) {
        ZVAL_DEREF(stored);
    }
    if (stored && Z_TYPE_P(stored) != IS_NULL) {
        ZVAL_COPY(return_value, stored);
    } else if (stored) {
        // An unset message-typed extension reads as a new empty message of its class, not stored.
        php_korvel_scheme_container *container = accessed_container(obj);
        zend_class_entry *ce = nullptr;
        for (int32_t i = 0; container && i < container->size; i++) {
            php_korvel_scheme *scheme = &container->scheme[i];
            if (scheme->ce && zend_string_equals(scheme->name, name)) {
                ce = scheme->ce;
                break;
            }
        }
        zval fresh;
        if (ce && php_korvel_message_create_initialised(&fresh, ce)) {
            ZVAL_COPY_VALUE(return_value, &fresh);
        }
    }
    extension_close(&place);
}

ZEND_METHOD(KorvelMessage, setExtension)
{
    zend_object *registry = php_korvel_extension_registry_get_instance();
    zend_string *name;
    zval *value;
    ZEND_PARSE_PARAMETERS_START(2, 2)
        Z_PARAM_STR(name)
        Z_PARAM_ZVAL(value)
    ZEND_PARSE_PARAMETERS_END();
    extension_place place;
    if (!extension_open(Z_OBJ_P(ZEND_THIS), registry, name, true, &place)) {
        return;
    }
    // Stored as given: no copy, no conversion, no class check, no back-reference.
    zval stored;
    ZVAL_COPY_DEREF(&stored, value);
    extension_store(&place, &stored);
    extension_close(&place);
}

ZEND_METHOD(KorvelMessage, clearExtension)
{
    zend_object *registry = php_korvel_extension_registry_get_instance();
    zend_string *name;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_STR(name)
    ZEND_PARSE_PARAMETERS_END();
    extension_place place;
    if (!extension_open(Z_OBJ_P(ZEND_THIS), registry, name, true, &place)) {
        return;
    }
    if (extension_find(&place)) {
        zval cleared;
        ZVAL_NULL(&cleared);
        extension_store(&place, &cleared);
    }
    extension_close(&place);
}
