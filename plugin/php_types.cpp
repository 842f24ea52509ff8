// Field types, docblock types and default literals for the generated PHP.
#include "php_types.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "naming.h"

namespace korvel_plugin {

// Translates field descriptors into the pieces of text that generated PHP needs: type constants,
// proto and docblock type names, and default literals. The type functions each switch on the
// field's declared type, and the parameter type falls back on the element type where the two
// agree. php_default_literal switches on the coarser C++ type instead and hands the value to the
// integer, float or string helper, each of which returns PHP source that evaluates to the same
// value. Nothing is kept between calls.
std::string korvel_type_constant(const pb::FieldDescriptor* field) {
    switch (field->type()) {
        case pb::FieldDescriptor::TYPE_DOUBLE: return "TYPE_DOUBLE";
        case pb::FieldDescriptor::TYPE_FLOAT: return "TYPE_FLOAT";
        case pb::FieldDescriptor::TYPE_INT64: return "TYPE_INT64";
        case pb::FieldDescriptor::TYPE_UINT64: return "TYPE_UINT64";
        case pb::FieldDescriptor::TYPE_INT32: return "TYPE_INT32";
        case pb::FieldDescriptor::TYPE_FIXED64: return "TYPE_FIXED64";
        case pb::FieldDescriptor::TYPE_FIXED32: return "TYPE_FIXED32";
        case pb::FieldDescriptor::TYPE_BOOL: return "TYPE_BOOL";
        case pb::FieldDescriptor::TYPE_STRING: return "TYPE_STRING";
        case pb::FieldDescriptor::TYPE_GROUP: return "TYPE_GROUP";
        case pb::FieldDescriptor::TYPE_MESSAGE: return "TYPE_MESSAGE";
        case pb::FieldDescriptor::TYPE_BYTES: return "TYPE_BYTES";
        case pb::FieldDescriptor::TYPE_UINT32: return "TYPE_UINT32";
        case pb::FieldDescriptor::TYPE_ENUM: return "TYPE_ENUM";
        case pb::FieldDescriptor::TYPE_SFIXED32: return "TYPE_SFIXED32";
        case pb::FieldDescriptor::TYPE_SFIXED64: return "TYPE_SFIXED64";
        case pb::FieldDescriptor::TYPE_SINT32: return "TYPE_SINT32";
        case pb::FieldDescriptor::TYPE_SINT64: return "TYPE_SINT64";
    }
    // Reached only by a value outside the cases above; the function must still return something.
    return "TYPE_GROUP";
}

// Maps are tested first because a map field is also of TYPE_MESSAGE and would otherwise show the
// name of its synthetic entry type. The recursion goes one level, since a map's key and value
// cannot be maps: the result looks like "map<string, pkg.Item>".
std::string proto_type_name(const pb::FieldDescriptor* field) {
    if (field->is_map()) {
        const pb::Descriptor* entry = field->message_type();
        return "map<" + proto_type_name(entry->map_key()) + ", " + proto_type_name(entry->map_value()) + ">";
    }
    if (field->type() == pb::FieldDescriptor::TYPE_MESSAGE || field->type() == pb::FieldDescriptor::TYPE_GROUP) {
        return field->message_type()->full_name();
    }
    if (field->type() == pb::FieldDescriptor::TYPE_ENUM) return field->enum_type()->full_name();
    return field->type_name();
}

// Describes one element: the repeated label is not looked at, and a map field passed in directly
// gives the class of its entry type.
std::string php_element_type(const pb::FieldDescriptor* field, const options& opts) {
    switch (field->type()) {
        case pb::FieldDescriptor::TYPE_DOUBLE:
        case pb::FieldDescriptor::TYPE_FLOAT:
            return "float|string";
        case pb::FieldDescriptor::TYPE_INT64:
        case pb::FieldDescriptor::TYPE_UINT64:
        case pb::FieldDescriptor::TYPE_INT32:
        case pb::FieldDescriptor::TYPE_FIXED64:
        case pb::FieldDescriptor::TYPE_FIXED32:
        case pb::FieldDescriptor::TYPE_UINT32:
        case pb::FieldDescriptor::TYPE_SFIXED32:
        case pb::FieldDescriptor::TYPE_SFIXED64:
        case pb::FieldDescriptor::TYPE_SINT32:
        case pb::FieldDescriptor::TYPE_SINT64:
        case pb::FieldDescriptor::TYPE_ENUM:
            return "int|string";
        case pb::FieldDescriptor::TYPE_BOOL:
            return "bool";
        case pb::FieldDescriptor::TYPE_STRING:
            return "string|\\Stringable";
        case pb::FieldDescriptor::TYPE_BYTES:
            return "string";
        case pb::FieldDescriptor::TYPE_MESSAGE:
        case pb::FieldDescriptor::TYPE_GROUP:
            // qualified_class returns no leading backslash; with one added, PHP resolves the name
            // from the global namespace and not from the generated file's own.
            return "\\" + qualified_class(field->message_type(), opts);
    }
    return "mixed";
}

// Differs from php_element_type only for double and float, where int is accepted as well.
std::string php_element_param_type(const pb::FieldDescriptor* field, const options& opts) {
    switch (field->type()) {
        case pb::FieldDescriptor::TYPE_DOUBLE:
        case pb::FieldDescriptor::TYPE_FLOAT:
            return "float|int|string";
        case pb::FieldDescriptor::TYPE_STRING:
            return "string|\\Stringable";
        default:
            return php_element_type(field, opts);
    }
}

namespace {

// Shortest decimal text of a double that reads back to the same value.
std::string shortest_double(double v, bool single) {
    char buf[64];
    // Tries more digits until the text reads back as the same value. 0.1 stops at once as "0.1",
    // while the double sum 0.1 + 0.2 needs 17 digits, 0.30000000000000004. Seventeen digits
    // suffice for any finite double, so the last try is right even without a break.
    for (int prec = single ? 6 : 15; prec <= 17; prec++) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, v);
        // A float arrives widened to double, so it is compared at float precision; otherwise 0.1f
        // would come out as a long run of digits instead of "0.1".
        if (single ? std::strtof(buf, nullptr) == static_cast<float>(v) : std::strtod(buf, nullptr) == v) break;
    }
    std::string s = buf;
    // "%g" prints 3.0 as "3", which PHP would read as an int; ".0" keeps it a float. Text with an
    // exponent, such as "1e+20", is a float already.
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

std::string float_literal(double v, bool single) {
    // NaN and the infinities must be caught before printf formatting, whose "nan" and "inf" are
    // not PHP number literals.
    if (std::isnan(v)) return "\\NAN";
    if (std::isinf(v)) return v > 0 ? "\\INF" : "-\\INF";
    return shortest_double(v, single);
}

std::string int_literal(int64_t v) {
    // PHP reads -9223372036854775808 as a minus applied to a literal that overflows to float, so
    // the smallest value needs the constant.
    if (v == std::numeric_limits<int64_t>::min()) return "\\PHP_INT_MIN";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%" PRId64, v);
    return buf;
}

}  // namespace

// Printable ASCII goes in single quotes, where only the quote and the backslash need escaping:
// it's becomes 'it\'s'. One byte outside that range switches the whole literal to double quotes,
// because single quotes have no hex escapes. Empty input gives ''.
std::string php_string_literal(const std::string& bytes) {
    bool plain = true;
    for (unsigned char c : bytes) {
        if (c < 0x20 || c > 0x7e) plain = false;
    }
    std::string out;
    if (plain) {
        out = "'";
        for (char c : bytes) {
            if (c == '\'' || c == '\\') out += '\\';
            out += c;
        }
        return out + "'";
    }
    out = "\"";
    for (unsigned char c : bytes) {
        // The dollar sign is escaped as well, since double quotes would otherwise interpolate a
        // variable.
        if (c == '"' || c == '\\' || c == '$') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c <= 0x7e) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            // Two digits are written each time, the most PHP reads after \x, so a following
            // character such as "1" is not absorbed: a newline and "1" give \x0A1. UTF-8 text is
            // written byte by byte.
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out + "\"";
}

std::string php_default_literal(const pb::FieldDescriptor* field, const options& opts) {
    // Only a default written in the proto file yields a literal; without one the result is null,
    // not the type's zero value.
    if (field->is_repeated() || !field->has_default_value() || opts.no_defaults) return "null";
    switch (field->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32: return int_literal(field->default_value_int32());
        case pb::FieldDescriptor::CPPTYPE_INT64: return int_literal(field->default_value_int64());
        // Widening to int64_t keeps the full unsigned range, up to 4294967295.
        case pb::FieldDescriptor::CPPTYPE_UINT32: return int_literal(field->default_value_uint32());
        case pb::FieldDescriptor::CPPTYPE_UINT64: {
            uint64_t v = field->default_value_uint64();
            if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
                // Beyond PHP's integer: korvel carries such values as decimal strings.
                char buf[32];
                std::snprintf(buf, sizeof buf, "'%" PRIu64 "'", v);
                return buf;
            }
            // At most 9223372036854775807 here, so the cast does not change the value.
            return int_literal(static_cast<int64_t>(v));
        }
        case pb::FieldDescriptor::CPPTYPE_DOUBLE: return float_literal(field->default_value_double(), false);
        case pb::FieldDescriptor::CPPTYPE_FLOAT: return float_literal(field->default_value_float(), true);
        case pb::FieldDescriptor::CPPTYPE_BOOL: return field->default_value_bool() ? "true" : "false";
        case pb::FieldDescriptor::CPPTYPE_ENUM: return int_literal(field->default_value_enum()->number());
        // Covers bytes fields as well as strings, so the value may hold arbitrary bytes.
        case pb::FieldDescriptor::CPPTYPE_STRING: return php_string_literal(field->default_value_string());
        case pb::FieldDescriptor::CPPTYPE_MESSAGE: return "null";
    }
    return "null";
}

}  // namespace korvel_plugin
