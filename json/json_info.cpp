// The per-type data of the JSON mapping: field names in both forms, printed keys, enum tables and the
// well-known type a class stands for; the error report with its JSON path; the classes JSON registers.
#include "json/internal/info.h"
#include "json/json_text.h"
#include "codec/field_type.h"
#include "common/common.h"
#include "module/module.h"
#include "json/json_arginfo.h"

// Builds, for each message type, the lookup data that the JSON reader and printer share, and
// caches it on the type's container. info_for makes the data on first use and again when the
// scheme pointer or size changes, chaining the older data behind the new. load_enum and entry_map
// complete a field's entry only when asked, because they may load other classes and so run user
// code. The release function frees the whole chain with the container. throw_at reports failures
// with their JSON path, and needs the exception class registered at module start-up.
zend_class_entry *php_korvel_json_exception_class_entry;
zend_class_entry *php_korvel_json_class_entry;

namespace korvel::json {

namespace {

struct wkt_name {
    const char *lc_class;
    wkt kind;
};

// Lower-cased class names of the well-known types as protobuf's PHP naming gives them.
const wkt_name wkt_names[] = {
    {"google\\protobuf\\timestamp", wkt::timestamp},
    {"google\\protobuf\\duration", wkt::duration},
    {"google\\protobuf\\fieldmask", wkt::field_mask},
    {"google\\protobuf\\struct", wkt::struct_},
    {"google\\protobuf\\value", wkt::value},
    {"google\\protobuf\\listvalue", wkt::list_value},
    {"google\\protobuf\\any", wkt::any},
    {"google\\protobuf\\doublevalue", wkt::double_value},
    {"google\\protobuf\\floatvalue", wkt::float_value},
    {"google\\protobuf\\int64value", wkt::int64_value},
    {"google\\protobuf\\uint64value", wkt::uint64_value},
    {"google\\protobuf\\int32value", wkt::int32_value},
    {"google\\protobuf\\uint32value", wkt::uint32_value},
    {"google\\protobuf\\boolvalue", wkt::bool_value},
    {"google\\protobuf\\stringvalue", wkt::string_value},
    {"google\\protobuf\\bytesvalue", wkt::bytes_value},
};

// PHP class names ignore case, so both comparisons do too. The 16-byte prefix test spares other
// classes the walk through the table. Google\Protobuf\GPBEmpty passes the prefix but matches no
// row, so it gives wkt::none.
wkt kind_of(zend_class_entry *ce)
{
    const zend_string *name = ce->name;
    if (ZSTR_LEN(name) < 16 || zend_binary_strncasecmp(ZSTR_VAL(name), 16, "Google\\Protobuf\\", 16, 16) != 0) {
        return wkt::none;
    }
    for (const wkt_name &w : wkt_names) {
        // The lengths must match first, because the comparison reads as many bytes of lc_class as
        // the class name has.
        if (strlen(w.lc_class) == ZSTR_LEN(name) &&
            zend_binary_strcasecmp(ZSTR_VAL(name), ZSTR_LEN(name), w.lc_class, ZSTR_LEN(name)) == 0) {
            return w.kind;
        }
    }
    return wkt::none;
}

// Builds the member key once so that printing can append it in one piece: id becomes "id": with 2
// + 3 = 5 bytes. The allocation has room for the terminating NUL on top of the length asked for.
zend_string *quoted_key(const zend_string *name)
{
    zend_string *s = zend_string_alloc(ZSTR_LEN(name) + 3, 0);
    char *p = ZSTR_VAL(s);
    *p++ = '"';
    memcpy(p, ZSTR_VAL(name), ZSTR_LEN(name));
    p += ZSTR_LEN(name);
    *p++ = '"';
    *p++ = ':';
    *p = '\0';
    return s;
}

// Frees one info and what it owns, but not the one in previous: the caller must read that pointer
// beforehand.
void release_one(php_korvel_json_info *info)
{
    for (int32_t i = 0; i < info->size; i++) {
        field_info &f = info->fields[i];
        zend_string_release(f.json_name);
        zend_string_release(f.key_json);
        zend_string_release(f.key_proto);
        // The enum tables stay null until load_enum has filled them.
        if (f.enum_by_number) {
            zend_array_destroy(f.enum_by_number);
        }
        if (f.enum_by_name) {
            zend_array_destroy(f.enum_by_name);
        }
    }
    if (info->fields) {
        efree(info->fields);
    }
    zend_hash_destroy(&info->names);
    efree(info);
}

void add_number(HashTable *by_name, zend_string *name, zend_long n)
{
    zval zn;
    ZVAL_LONG(&zn, n);
    zend_hash_update(by_name, name, &zn);
}

// The first name of a number wins (aliases print as the first one declared).
void add_name(HashTable *by_number, zend_long n, zend_string *name)
{
    zval zs;
    ZVAL_STR_COPY(&zs, name);
    // The add fails when the number already has a name, and the reference taken above is then
    // given back. With STARTED = 1 followed by RUNNING = 1, the table by name holds both, while 1
    // keeps STARTED.
    if (!zend_hash_index_add(by_number, static_cast<zend_ulong>(n), &zs)) {
        zval_ptr_dtor(&zs);
    }
}

}  // namespace

php_korvel_json_info *info_for(php_korvel_scheme_container *container, zend_class_entry *ce)
{
    php_korvel_json_info *old = container->json;
    // Both the scheme pointer and the size must match, since the entries are indexed by field
    // position in that scheme.
    if (EXPECTED(old && old->scheme == container->scheme && old->size == container->size)) {
        return old;
    }
    auto *info = static_cast<php_korvel_json_info *>(ecalloc(1, sizeof(php_korvel_json_info)));
    info->scheme = container->scheme;
    info->size = container->size;
    // The kind depends on the class name alone, so a rebuild can carry it over.
    info->kind = old ? old->kind : kind_of(ce);
    // The old info is kept rather than freed, because a walk further up the stack may still hold a
    // pointer to it or to its fields.
    info->previous = old;
    info->fields = info->size ? static_cast<field_info *>(ecalloc(static_cast<size_t>(info->size), sizeof(field_info)))
                              : nullptr;
    // Each field can add two names, hence twice the size. The values are plain integers and need
    // no destructor.
    zend_hash_init(&info->names, static_cast<uint32_t>(info->size) * 2, nullptr, nullptr, 0);
    char stack_buf[128];
    for (int32_t i = 0; i < info->size; i++) {
        const php_korvel_scheme *scheme = &container->scheme[i];
        field_info &f = info->fields[i];
        const zend_string *proto = scheme->original_name;
        if (scheme->json_name) {
            f.json_name = zend_string_copy(scheme->json_name);
        } else {
            // The buffer is as long as the proto name, so json_name_of must not write more bytes
            // than it reads. Names of up to 128 bytes need no heap allocation.
            char *buf = ZSTR_LEN(proto) <= sizeof stack_buf ? stack_buf : static_cast<char *>(emalloc(ZSTR_LEN(proto)));
            const size_t n = json_name_of(ZSTR_VAL(proto), ZSTR_LEN(proto), buf);
            f.json_name = zend_string_init(buf, n, 0);
            if (buf != stack_buf) {
                efree(buf);
            }
        }
        zend_string_hash_val(f.json_name);
        f.key_json = quoted_key(f.json_name);
        f.key_proto = quoted_key(proto);
        // State 0 means load_enum still has to look, 1 that the tables are ready, and 2 that there
        // is nothing to look up.
        f.enum_state = (scheme->type == 14 || scheme->map_value_type == 14) && scheme->enum_class ? 0 : 2;
        f.null_value_enum = scheme->enum_class && zend_string_equals_literal_ci(scheme->enum_class,
                                                                                "Google\\Protobuf\\NullValue");
        // An extension gets its printed keys but no row in names, so that table does not resolve a
        // plain name to it.
        if (scheme->is_extension) {
            continue;
        }
        // The first field that answers to a name keeps it.
        zval index;
        ZVAL_LONG(&index, i);
        // An add leaves an existing row alone. For foo_bar both fooBar and foo_bar lead to i; for
        // id the two forms are equal and the second add does nothing.
        zend_hash_add(&info->names, f.json_name, &index);
        zend_hash_add(&info->names, const_cast<zend_string *>(proto), &index);
    }
    // Set last, so the container does not point at half-filled data.
    container->json = info;
    return info;
}

// Fills the enum tables of field i on the first call. False means an exception is pending; true
// does not promise tables, so callers must check that enum_state is 1.
bool load_enum(php_korvel_json_info *info, const php_korvel_scheme *scheme, int32_t i)
{
    field_info &f = info->fields[i];
    if (f.enum_state != 0) {
        return true;
    }
    // Settled before any user code runs: a nested call for the same field returns at once, and a
    // failed lookup is not repeated.
    f.enum_state = 2;
    // The lookup may run an autoloader that changes the scheme, so the name is held by a reference
    // of its own. The scheme is not read after this line.
    zend_string *class_name = zend_string_copy(scheme->enum_class);
    zend_class_entry *ce = zend_lookup_class(class_name);
    zend_string_release(class_name);
    if (!ce) {
        // A class that does not exist is no error here; the field just has no names.
        return !EG(exception);
    }
    // Function tables are keyed by lower-cased names.
    auto *fn = static_cast<zend_function *>(zend_hash_str_find_ptr(&ce->function_table,
                                                                  ZEND_STRL("getenumdescriptor")));
    // Only a static method with a body can be called without an object.
    if (!fn || (fn->common.fn_flags & ZEND_ACC_ABSTRACT) || !(fn->common.fn_flags & ZEND_ACC_STATIC)) {
        // A plain enum class (protobuf's style): its integer constants are the values.
        HashTable *by_number = zend_new_array(zend_hash_num_elements(&ce->constants_table));
        HashTable *by_name = zend_new_array(zend_hash_num_elements(&ce->constants_table));
        zend_string *name;
        void *ptr;
        ZEND_HASH_FOREACH_STR_KEY_PTR(&ce->constants_table, name, ptr) {
            auto *c = static_cast<zend_class_constant *>(ptr);
            if (name && Z_TYPE(c->value) == IS_LONG) {
                add_number(by_name, name, Z_LVAL(c->value));
                add_name(by_number, Z_LVAL(c->value), name);
            }
        } ZEND_HASH_FOREACH_END();
        f.enum_by_number = by_number;
        f.enum_by_name = by_name;
        f.enum_state = 1;
        return true;
    }
    zval descriptor;
    ZVAL_UNDEF(&descriptor);
    zend_call_known_function(fn, nullptr, ce, &descriptor, 0, nullptr, nullptr);
    if (EG(exception)) {
        // The descriptor may still be undefined here, which the destructor call accepts.
        zval_ptr_dtor(&descriptor);
        return false;
    }
    if (Z_TYPE(descriptor) == IS_OBJECT &&
        instanceof_function(Z_OBJCE(descriptor), php_korvel_enum_descriptor_class_entry)) {
        zval *values = korvel::prop_find(Z_OBJ(descriptor), korvel::keys::values);
        if (values) {
            ZVAL_DEREF(values);
        }
        if (values && Z_TYPE_P(values) == IS_ARRAY) {
            HashTable *by_number = zend_new_array(zend_hash_num_elements(Z_ARRVAL_P(values)));
            HashTable *by_name = zend_new_array(zend_hash_num_elements(Z_ARRVAL_P(values)));
            zend_ulong index;
            zend_string *key;
            zval *number;
            ZEND_HASH_FOREACH_KEY_VAL(Z_ARRVAL_P(values), index, key, number) {
                // PHP turns array keys such as "5" into integers, so an integer key is turned back
                // into text. Either way the loop owns one reference, released below once the
                // tables have taken theirs.
                zend_string *name = key ? zend_string_copy(key) : zend_long_to_str(static_cast<zend_long>(index));
                const zend_long n = zval_get_long(number);
                add_number(by_name, name, n);
                add_name(by_number, n, name);
                zend_string_release(name);
            } ZEND_HASH_FOREACH_END();
            // A walk that rebuilt the info meanwhile still fills the entry it asked for.
            f.enum_by_number = by_number;
            f.enum_by_name = by_name;
            f.enum_state = 1;
        }
    }
    zval_ptr_dtor(&descriptor);
    return true;
}

// Tells whether a repeated message field is really a map stored as entry messages. entry_state
// remembers the answer: 0 undecided, 1 map, 2 ordinary list. *entry may be used only when *is_map
// is true, and false is returned only with an exception pending.
bool entry_map(php_korvel_json_info *info, const php_korvel_scheme *scheme, int32_t i,
               php_korvel_scheme_container **entry, bool *is_map)
{
    field_info &f = info->fields[i];
    *is_map = false;
    if (f.entry_state == 2 || scheme->map_key_type || !scheme->repeated || scheme->type != TYPE_MESSAGE || !scheme->ce) {
        f.entry_state = 2;
        return true;
    }
    const zend_string *name = scheme->ce->name;
    // The name test avoids loading the container of an ordinary message class. The length is
    // checked first because the comparison starts five bytes before the end.
    if (f.entry_state == 0 && (ZSTR_LEN(name) < 5 || memcmp(ZSTR_VAL(name) + ZSTR_LEN(name) - 5, "Entry", 5) != 0)) {
        f.entry_state = 2;
        return true;
    }
    // Needed in state 1 as well, since the caller wants the container each time. A failure without
    // an exception leaves the state as it was, so an undecided field is tried again.
    if (php_korvel_get_scheme_container_for(scheme->ce, entry) != 0) {
        return !EG(exception);
    }
    if (f.entry_state == 0) {
        const php_korvel_scheme *k = (*entry)->size == 2 ? &(*entry)->scheme[0] : nullptr;
        const php_korvel_scheme *v = k ? &(*entry)->scheme[1] : nullptr;
        // The name alone proves nothing: a LogEntry message with three fields stays a list. The
        // excluded key types are those protobuf does not allow as map keys.
        const bool shaped = k && k->tag == 1 && v->tag == 2 && !k->repeated && !v->repeated &&
                            zend_string_equals_literal(k->original_name, "key") &&
                            zend_string_equals_literal(v->original_name, "value") && k->type != TYPE_MESSAGE &&
                            k->type != TYPE_ENUM && k->type != TYPE_BYTES && k->type != TYPE_FLOAT &&
                            k->type != TYPE_DOUBLE;
        f.entry_state = shaped ? 1 : 2;
    }
    *is_map = f.entry_state == 1;
    return true;
}

// Writes the path, then the formatted text: the steps items, 2 and price give "$.items[2].price:
// integer out of range". An empty path gives just "$: " before the text.
void throw_at(const path *p, const char *format, ...)
{
    smart_str s = {};
    smart_str_appendc(&s, '$');
    // depth may count past the stored steps, so the walk stops at MAX_PATH and "..." marks the
    // rest.
    const int depth = p->depth < MAX_PATH ? p->depth : MAX_PATH;
    for (int i = 0; i < depth; i++) {
        const path_step &step = p->steps[i];
        // Which pointer is set tells the kind of step: a field name, a map key, or neither for a
        // list index.
        if (step.name) {
            smart_str_appendc(&s, '.');
            smart_str_appendl(&s, step.name, step.len);
        } else if (step.key) {
            smart_str_appends(&s, "[\"");
            smart_str_appendl(&s, step.key, step.len);
            smart_str_appends(&s, "\"]");
        } else {
            smart_str_appendc(&s, '[');
            smart_str_append_long(&s, static_cast<zend_long>(step.index));
            smart_str_appendc(&s, ']');
        }
    }
    if (p->depth > MAX_PATH) {
        smart_str_appends(&s, "...");
    }
    smart_str_appends(&s, ": ");
    va_list args;
    va_start(args, format);
    zend_string *text = zend_vstrpprintf(0, format, args);
    va_end(args);
    smart_str_append(&s, text);
    zend_string_release(text);
    smart_str_0(&s);
    // If an exception is already pending, the engine attaches it as the previous one, which
    // php_korvel_json_merge uses to wrap errors from user code.
    zend_throw_exception(php_korvel_json_exception_class_entry, ZSTR_VAL(s.s), 0);
    smart_str_free(&s);
}

}  // namespace korvel::json

void php_korvel_json_info_release(php_korvel_json_info *info)
{
    while (info) {
        // Read before the release, which frees the memory that holds the link.
        php_korvel_json_info *previous = info->previous;
        korvel::json::release_one(info);
        info = previous;
    }
}

// The codec's exception must be registered before this runs, as it is the parent here. Each alias
// names the same class entry, so catching either name works.
void php_korvel_json_class_init()
{
    php_korvel_json_exception_class_entry =
        register_class_KorvelJsonException(php_korvel_invalid_protocol_buffer_exception_class_entry);
    php_korvel_register_alias("Korvel\\JsonException", php_korvel_json_exception_class_entry);
    php_korvel_json_class_entry = register_class_KorvelJson();
    php_korvel_register_alias("Korvel\\Json", php_korvel_json_class_entry);
}
