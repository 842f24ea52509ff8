// The protobuf-style classes (api=protobuf): real typed accessors with the names and behaviour of
// protobuf's generated PHP classes, over korvel's message core. Getters read the declared property and give
// the field's default when it is unset; setters check their argument through KorvelCheck, store it and
// return $this; repeated and map getters give a KorvelRepeatedField / KorvelMapField view that writes
// through to the message.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>

#include "naming.h"
#include "php_types.h"
#include "writer.h"

namespace korvel_plugin {

// Expands the whole template into one string before splitting it into lines, so a value that holds
// newlines, such as a setter's body, gets the writer's indentation on each of its lines. Inserted
// values are not scanned again, so PHP variables in them keep a single dollar, while the template
// itself must double each one.
void emit(code_writer& w, const char* tmpl, const template_vars& vars) {
    std::string text;
    for (const char* p = tmpl; *p; p++) {
        if (*p != '$') {
            text += *p;
            continue;
        }
        // For "$$this->$prop$" with prop = id, the first pair encloses an empty name and gives one
        // "$", "this->" is copied, and "$prop$" gives "id", so the result is "$this->id".
        const char* end = p + 1;
        while (*end && *end != '$') end++;
        std::string name(p + 1, end - p - 1);
        if (name.empty()) {
            text += '$';
        } else {
            auto it = vars.find(name);
            // A name without a variable is written back with both its dollars, so a misspelt
            // marker shows up in the generated PHP instead of vanishing.
            text += it == vars.end() ? "$" + name + "$" : it->second;
        }
        // Without a closing dollar, end stands on the terminating NUL. Stepping back by one lets
        // the loop's p++ land on that NUL instead of running past it.
        p = *end ? end : end - 1;
    }
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type nl = text.find('\n', start);
        // The last line needs no newline of its own, and a final newline adds no empty line,
        // because start then equals the size and the loop ends.
        if (nl == std::string::npos) nl = text.size();
        w.line(text.substr(start, nl - start));
        start = nl + 1;
    }
}

namespace {

using FD = pb::FieldDescriptor;

// PHP reads -9223372036854775808 as a minus applied to 9223372036854775808, which is too large for
// an int and becomes a float. The smallest value is therefore written as the constant.
std::string int_text(int64_t v) {
    if (v == std::numeric_limits<int64_t>::min()) return "\\PHP_INT_MIN";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%" PRId64, v);
    return buf;
}

// Tries growing precisions and stops at the first text that reads back as the same number. The
// float 0.1 widened to double is 0.10000000149..., but with single set, "0.1" already matches
// after strtof and is used. 17 digits are enough for each finite double, so the loop's last text
// is exact.
std::string double_text(double v, bool single) {
    // NaN and the infinities have to leave before the loop: printf's spellings of them are not PHP
    // literals, and NaN never equals itself.
    if (std::isnan(v)) return "\\NAN";
    if (std::isinf(v)) return v > 0 ? "\\INF" : "-\\INF";
    char buf[64];
    for (int prec = single ? 6 : 15; prec <= 17; prec++) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, v);
        if (single ? std::strtof(buf, nullptr) == static_cast<float>(v) : std::strtod(buf, nullptr) == v) break;
    }
    std::string s = buf;
    // A whole number such as 3 prints as "3", which PHP would read as an int. The suffix makes it
    // "3.0"; a text like "1e+20" is a float already.
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
    return s;
}

// What a getter gives for an unset singular field: the proto2 default, else the type's zero (the first
// value of a proto2 enum). uint64 defaults above PHP's integer range give the int with the same 64 bits,
// as native values hold them.
std::string getter_default(const FD* f) {
    switch (f->cpp_type()) {
        case FD::CPPTYPE_INT32: return int_text(f->default_value_int32());
        case FD::CPPTYPE_INT64: return int_text(f->default_value_int64());
        case FD::CPPTYPE_UINT32: return int_text(f->default_value_uint32());
        // The cast keeps the bits: 18446744073709551615 becomes -1, and 9223372036854775808
        // becomes the smallest int, which int_text writes as \PHP_INT_MIN.
        case FD::CPPTYPE_UINT64: return int_text(static_cast<int64_t>(f->default_value_uint64()));
        case FD::CPPTYPE_DOUBLE: return double_text(f->default_value_double(), false);
        case FD::CPPTYPE_FLOAT: return double_text(f->default_value_float(), true);
        case FD::CPPTYPE_BOOL: return f->default_value_bool() ? "true" : "false";
        case FD::CPPTYPE_ENUM: return int_text(f->default_value_enum()->number());
        case FD::CPPTYPE_STRING: return php_string_literal(f->default_value_string());
        case FD::CPPTYPE_MESSAGE: return "null";
    }
    return "null";
}

// The KorvelCheck method that checks and converts one value of the field's type.
std::string check_kind(const FD* f) {
    // Types are grouped by the values they hold, not by their wire encoding, so sint32 and
    // sfixed32 share the check of int32. The result is pasted into the PHP as a method name and
    // also selects the shortcut in check_call, so the two must use the same words.
    switch (f->type()) {
        case FD::TYPE_INT32: case FD::TYPE_SINT32: case FD::TYPE_SFIXED32: return "int32";
        case FD::TYPE_UINT32: case FD::TYPE_FIXED32: return "uint32";
        case FD::TYPE_INT64: case FD::TYPE_SINT64: case FD::TYPE_SFIXED64: return "int64";
        case FD::TYPE_UINT64: case FD::TYPE_FIXED64: return "uint64";
        case FD::TYPE_ENUM: return "enum";
        case FD::TYPE_FLOAT: return "float";
        case FD::TYPE_DOUBLE: return "double";
        case FD::TYPE_BOOL: return "bool";
        case FD::TYPE_STRING: return "string";
        case FD::TYPE_BYTES: return "bytes";
        case FD::TYPE_MESSAGE: case FD::TYPE_GROUP: return "message";
    }
    return "bytes";
}

// Docblock type of one value as the getters give it.
std::string doc_type(const FD* f, const options& opts) {
    // 64-bit types are documented as int like the smaller ones. This includes uint64, whose values
    // above the signed range appear as negative ints, as in getter_default.
    switch (f->type()) {
        case FD::TYPE_INT64: case FD::TYPE_SINT64: case FD::TYPE_SFIXED64:
        case FD::TYPE_UINT64: case FD::TYPE_FIXED64:
            return "int";
        case FD::TYPE_INT32: case FD::TYPE_SINT32: case FD::TYPE_SFIXED32:
        case FD::TYPE_UINT32: case FD::TYPE_FIXED32: case FD::TYPE_ENUM:
            return "int";
        case FD::TYPE_FLOAT: case FD::TYPE_DOUBLE: return "float";
        case FD::TYPE_BOOL: return "bool";
        case FD::TYPE_STRING: case FD::TYPE_BYTES: return "string";
        case FD::TYPE_MESSAGE: case FD::TYPE_GROUP: return "\\" + qualified_class(f->message_type(), opts);
    }
    return "mixed";
}

// Setters take more than getters give: 64-bit fields also accept a string, and message fields also
// accept null. The other types are documented as in doc_type.
std::string param_doc_type(const FD* f, const options& opts) {
    switch (f->type()) {
        case FD::TYPE_INT64: case FD::TYPE_SINT64: case FD::TYPE_SFIXED64:
        case FD::TYPE_UINT64: case FD::TYPE_FIXED64:
            return "int|string";
        case FD::TYPE_MESSAGE: case FD::TYPE_GROUP:
            return "\\" + qualified_class(f->message_type(), opts) + "|null";
        default:
            return doc_type(f, opts);
    }
}

// The checked form of $var for a singular field: KorvelCheck::kind($var, label) (message fields also pass
// their class).
// The checked value of `var` (a plain variable) as a setter stores it. The values the check would return
// unchanged (an int in range, a float for a double, a bool, an instance of the message class) are taken
// by a type test in PHP, which costs a few opcodes where the call costs a frame; the rest go to KorvelCheck.
std::string check_call(const FD* f, const options& opts, const std::string& var, const std::string& label) {
    std::string kind = check_kind(f);
    if (kind == "message") {
        std::string cls = "\\" + qualified_class(f->message_type(), opts);
        // The class name is written twice, once as the operand of instanceof and once with ::class
        // as an argument, so it must be the bare name with its leading backslash.
        return var + " instanceof " + cls + " ? " + var + " : \\KorvelCheck::message(" + var + ", " + cls +
               "::class, " + label + ")";
    }
    std::string call = "\\KorvelCheck::" + kind + "(" + var + ", " + label + ")";
    if (kind == "int32" || kind == "enum") {
        // For an enum only the 32-bit range is tested, so a number that the enum does not declare
        // is stored without a call. 2147483648 is one past the upper bound and goes to
        // KorvelCheck.
        return "\\is_int(" + var + ") && " + var + " >= -0x80000000 && " + var + " <= 0x7fffffff ? " + var + " : " +
               call;
    }
    if (kind == "uint32") {
        return "\\is_int(" + var + ") && " + var + " >= 0 && " + var + " <= 0xffffffff ? " + var + " : " + call;
    }
    // An int of either sign is taken as it is, for uint64 too, where a negative int stands for the
    // upper half of the range. Strings and other types go to the call.
    if (kind == "int64" || kind == "uint64") return "\\is_int(" + var + ") ? " + var + " : " + call;
    if (kind == "double") return "\\is_float(" + var + ") ? " + var + " : " + call;
    if (kind == "bool") return "\\is_bool(" + var + ") ? " + var + " : " + call;
    // float, string and bytes go to KorvelCheck each time. A type test would not be enough for
    // float, for instance: a PHP float has 64 bits, so \is_float() does not tell whether the value
    // fits in 32.
    return call;
}

// Gives PHP source text, not a value: "null" is the word written into the argument list, which
// keeps the label after it in its place when the elements are not messages.
std::string class_arg(const FD* f, const options& opts) {
    if (f->type() != FD::TYPE_MESSAGE) return "null";
    return "\\" + qualified_class(f->message_type(), opts) + "::class";
}

// google.protobuf's wrapper types: protobuf's classes give fields of these types Unwrapped accessors, and
// their constructors take the bare value for them.
bool is_wrapper(const FD* f) {
    // A map field also has TYPE_MESSAGE, because its entries are messages, so it is excluded by
    // name. Repeated wrapper fields do count: the constructor wraps their elements, and the
    // accessor code excludes them by itself.
    if (f->type() != FD::TYPE_MESSAGE || f->is_map()) return false;
    static const char* const names[] = {
        "google.protobuf.DoubleValue", "google.protobuf.FloatValue", "google.protobuf.Int64Value",
        "google.protobuf.UInt64Value", "google.protobuf.Int32Value", "google.protobuf.UInt32Value",
        "google.protobuf.BoolValue", "google.protobuf.StringValue", "google.protobuf.BytesValue",
    };
    for (const char* n : names) {
        if (f->message_type()->full_name() == n) return true;
    }
    return false;
}

// The wrapped value type of a wrapper field, for docblocks.
std::string wrapped_doc_type(const FD* f, const options& opts) {
    // Takes the setter's type of the inner field, so a UInt64Value is documented as int|string and
    // a BoolValue as bool.
    const FD* value = f->message_type()->FindFieldByName("value");
    return value ? param_doc_type(value, opts) : "mixed";
}

// Added after the ordinary accessors of a singular wrapper field. The setter goes through
// set$camel$(), so the class check and the unsetting of other oneof members are not repeated here.
// The getter tests for null first because an unset field has no object to call getValue() on.
const char* const k_unwrapped = R"(/**
 * $summary$
 * @return $wrapped$|null the wrapped value, null when the field is unset
 */
public function get$camel$Unwrapped()
{
    return $$this->$prop$ === null ? null : $$this->$prop$->getValue();
}

/**
 * Wraps the value in a new $wrapper$ (null unsets the field).
 * @param $wrapped$|null $$var
 * @return $$this
 */
public function set$camel$Unwrapped($$var)
{
    return $$this->set$camel$($$var === null ? null : (new $wrapper$())->setValue($$var));
}
)";

// One record per field, made at the start of write_protobuf_message and then read by the passes
// that write the properties, the constructor and the accessors, so that they agree on names and on
// left-out methods.
struct field_plan {
    const FD* field;
    int index;               // position in the descriptor (field-number order)
    std::string camel;       // accessor name after get/set/has/clear
    // has starts as false because it depends on the field's presence. The other three start as
    // true and are turned off only when KorvelMessage already has a method of that name.
    bool get = true, set = true, has = false, clear = true;
};

const char* const k_getter = R"(/**
 * $summary$
 * @return $type$
 */
public function get$camel$()
{
    return $$this->$prop$$default$;
}
)";

// $view_args$ follows $index$ directly, so a value that is not empty must begin with its own
// comma.
const char* const k_view_getter = R"(/**
 * $summary$
 * @return $view$ a view that reads and writes the message's $prop$
 */
public function get$camel$()
{
    return $view$::of($$this, $index$$view_args$);
}
)";

// $body$ stands at the start of the line without indentation, so each body has to bring its four
// spaces and end in a newline. Without that newline the return would run on in the same line.
const char* const k_setter = R"(/**
 * $summary$
 * @param $param$ $$var
 * @return $$this
 */
public function set$camel$($$var)
{
$body$    return $$this;
}
)";

// isset() is false only for null here, so a field explicitly set to 0, false or '' still counts as
// set.
const char* const k_has = R"(/** @return bool whether $prop$ is set */
public function has$camel$()
{
    return isset($$this->$prop$);
}
)";

// $empty$ must equal the property's initial value: [] for repeated and map fields, null for the
// others.
const char* const k_clear = R"(/** Sets $prop$ back to unset. */
public function clear$camel$()
{
    $$this->$prop$ = $empty$;
}
)";

// The template indents only the first line of $body$; the later lines must carry their own spaces.
const char* const k_oneof = R"(/** @return string the name of the set member of oneof $name$, '' when none is */
public function get$camel$()
{
    $body$
}
)";


}  // namespace

// Plans all the fields first, because the class docblock lists the left-out methods and comes
// before the code that leaves them out. Then it writes the properties, the constructor, the
// accessors, the oneof getters and the descriptor. Output goes straight to the writer, so the
// order of the statements is the order in the PHP file, and each indent() needs its outdent().
void write_protobuf_message(code_writer& w, const message_plan& plan, const options& opts) {
    const pb::Descriptor* msg = plan.message;
    const pb::FileDescriptor* file = msg->file();
    std::string ns, short_name;
    split_qualified(plan.qualified, &ns, &short_name);
    begin_file(w, file, ns);

    // Fields can be declared in a different order than their numbers. With b = 5 declared before a
    // = 2, this list is a, b, so b gets index 1, while the generated members still follow the
    // declaration order.
    std::vector<const FD*> by_number;
    for (int i = 0; i < msg->field_count(); i++) by_number.push_back(msg->field(i));
    std::stable_sort(by_number.begin(), by_number.end(),
                     [](const FD* a, const FD* b) { return a->number() < b->number(); });
    std::vector<field_plan> fields;
    std::vector<std::string> notes;
    for (int i = 0; i < msg->field_count(); i++) {
        field_plan fp;
        fp.field = msg->field(i);
        // The search always succeeds, since by_number holds the same descriptor pointers as the
        // message.
        fp.index = static_cast<int>(std::find(by_number.begin(), by_number.end(), fp.field) - by_number.begin());
        fp.camel = protobuf_camel_name(fp.field->name());
        // A proto3 scalar without "optional" has no presence and gets no has method, though its
        // property also starts as null.
        fp.has = fp.field->has_presence() && !fp.field->is_repeated();
        // A method that KorvelMessage already has (a field named descriptor, extension, all, ...) is left out.
        std::vector<std::string> skipped;
        // Checks the full method name, so a field can lose one accessor and keep the others. The
        // flag is tested first, so a has method that was not due anyway is not reported as left
        // out.
        auto keep = [&](bool* flag, const std::string& prefix) {
            if (*flag && is_message_method(prefix + fp.camel)) {
                *flag = false;
                skipped.push_back(prefix + fp.camel + "()");
            }
        };
        keep(&fp.get, "get");
        keep(&fp.set, "set");
        keep(&fp.has, "has");
        keep(&fp.clear, "clear");
        if (!skipped.empty()) {
            std::string list;
            for (const std::string& m : skipped) list += (list.empty() ? "" : ", ") + m;
            notes.push_back("Field " + fp.field->name() + ": " + list +
                            " would be a method of KorvelMessage; use get('" + fp.field->name() +
                            "') and the like for it.");
        }
        fields.push_back(fp);
    }

    w.line("/**");
    w.line(" * Message " + msg->full_name() + " (" + syntax_name(file) + ", " + file->name() + ").");
    std::vector<std::string> doc = leading_comments(msg);
    if (!doc.empty()) {
        w.line(" *");
        for (const std::string& l : doc) w.line(l.empty() ? " *" : " * " + l);
    }
    for (const std::string& n : notes) {
        w.line(" *");
        w.line(" * " + n);
    }
    w.line(" */");
    w.line("class " + short_name + " extends \\KorvelMessage");
    w.line("{");
    w.indent();

    for (const field_plan& fp : fields) {
        const FD* f = fp.field;
        std::string note = short_comment(f);
        // The order of the tests matters: a map field is also repeated, and would otherwise be
        // documented as a list of its entry messages.
        std::string type = f->is_map() ? "array" : f->is_repeated() ? "array<int, " + doc_type(f, opts) + ">"
                                                                     : doc_type(f, opts) + "|null";
        w.line("/** @var " + type + " " + field_summary(f, opts) + (note.empty() ? "" : " - " + note) + " */");
        // The property has the proto field name unchanged; only method names use the camel form.
        // Setters, getters and the oneof code refer to it by this name.
        w.line("protected $" + f->name() + " = " + (f->is_repeated() ? "[]" : "null") + ";");
    }
    // Where korvel keeps the unknown fields: a declared slot, so that no message needs a table of dynamic
    // properties for it.
    w.line("/** @var \\KorvelUnknownFieldSet|null the fields that the type does not declare, as read */");
    w.line("protected $_unknown = null;");
    w.line();

    // Constructor: field name => value through the setters; nested arrays become messages.
    w.line("/**");
    w.line(" * @param array|null $data field name => value; arrays for message fields (and for the elements");
    w.line(" *                         of repeated message fields) are turned into those messages");
    w.line(" */");
    w.line("public function __construct($data = null)");
    w.line("{");
    w.indent();
    w.line("parent::__construct();");
    w.line("if ($data === null) {");
    w.line("    return;");
    w.line("}");
    w.line("foreach ($data as $field => $value) {");
    w.indent();
    w.line("switch ($field) {");
    w.indent();
    for (const field_plan& fp : fields) {
        const FD* f = fp.field;
        std::string value = "$value";
        // For a map the type of the field says nothing about its values, since it is a message in
        // any case, so the value type is looked up in the entry.
        bool msg_value = f->type() == FD::TYPE_MESSAGE &&
                         (!f->is_map() || f->message_type()->map_value()->type() == FD::TYPE_MESSAGE);
        if (msg_value) {
            std::string cls = "\\" + qualified_class(f->is_map() ? f->message_type()->map_value()->message_type()
                                                                 : f->message_type(), opts);
            // A bare value given for a wrapper type is wrapped, as protobuf's constructors do.
            std::string bare = is_wrapper(f) ? " : (\\is_object($e) || $e === null ? $e : (new " + cls + "())->setValue($e))"
                                             : " : $e";
            if (f->is_repeated() && !f->is_map()) {
                // For a repeated field of class \Foo this gives "\is_array($value) ?
                // \array_map(static fn($e) => \is_array($e) ? new \Foo($e) : $e, $value) :
                // $value". Something other than an array, such as a KorvelRepeatedField, reaches
                // the setter as it is.
                value = "\\is_array($value) ? \\array_map(static fn($e) => \\is_array($e) ? new " + cls + "($e)" +
                        bare + ", $value) : $value";
            } else if (!f->is_map()) {
                // The text in bare is written for the closure's $e. A singular field has no
                // closure, so the name is replaced by $value. The loop ends because "$value" does
                // not contain "$e".
                std::string single = bare;
                std::string::size_type pos;
                while ((pos = single.find("$e")) != std::string::npos) single.replace(pos, 2, "$value");
                value = "\\is_array($value) ? new " + cls + "($value)" + single;
            }
        }
        w.line("case " + php_string_literal(f->name()) + ":");
        // When the setter is left out, a call to its name would reach the method of KorvelMessage,
        // so the value goes through the generic set() with the field name instead.
        if (fp.set) {
            w.line("    $this->set" + fp.camel + "(" + value + ");");
        } else {
            w.line("    $this->set(" + php_string_literal(f->name()) + ", " + value + ");");
        }
        w.line("    break;");
    }
    w.line("default:");
    // A key that is not a field name stops the construction, so a misspelt name is not silently
    // dropped.
    w.line("    throw new \\UnexpectedValueException('Invalid message property: ' . $field);");
    w.outdent();
    w.line("}");
    w.outdent();
    w.line("}");
    w.outdent();
    w.line("}");

    for (const field_plan& fp : fields) {
        const FD* f = fp.field;
        // Made anew for each field, so no value of an earlier field can slip into a template.
        // Variables that a template does not use do no harm.
        template_vars v;
        v["summary"] = field_summary(f, opts);
        v["camel"] = fp.camel;
        v["prop"] = f->name();
        v["index"] = std::to_string(fp.index);
        // Already a quoted PHP literal such as 'pkg.Foo.id', so it is pasted into the check calls
        // without further quoting.
        std::string label = php_string_literal(msg->full_name() + "." + f->name());
        if (f->is_repeated()) {
            v["view"] = f->is_map() ? "\\KorvelMapField" : "\\KorvelRepeatedField";
            v["param"] = "array|" + v["view"];
            v["empty"] = "[]";
            v["view_args"] = "";
            if (f->is_map()) {
                const FD* key = f->message_type()->map_key();
                const FD* val = f->message_type()->map_value();
                // For map<string, int32> this is ", \Korvel::TYPE_STRING, \Korvel::TYPE_INT32". A
                // class follows only for message values, whereas the map check below always gets
                // one or the word null, because its label comes after it.
                v["view_args"] = ", \\Korvel::" + korvel_type_constant(key) + ", \\Korvel::" +
                                 korvel_type_constant(val) + (val->type() == FD::TYPE_MESSAGE ? ", " + class_arg(val, opts) : "");
                v["body"] = "    $this->" + f->name() + " = \\KorvelCheck::map($var, \\Korvel::" +
                            korvel_type_constant(key) + ", \\Korvel::" + korvel_type_constant(val) + ", " +
                            class_arg(val, opts) + ", " + label + ");\n";
            } else {
                v["body"] = "    $this->" + f->name() + " = \\KorvelCheck::repeated($var, \\Korvel::" +
                            korvel_type_constant(f) + ", " + class_arg(f, opts) + ", " + label + ");\n";
            }
            w.line();
            if (fp.get) emit(w, k_view_getter, v);
        } else {
            v["type"] = f->type() == FD::TYPE_MESSAGE ? doc_type(f, opts) + "|null" : doc_type(f, opts);
            // A message getter returns the property as it is, so an unset message reads as null
            // and not as an empty object.
            v["default"] = f->type() == FD::TYPE_MESSAGE ? "" : " ?? " + getter_default(f);
            v["param"] = param_doc_type(f, opts);
            v["empty"] = "null";
            std::string body;
            // protobuf puts each proto3 "optional" field into a synthetic oneof of its own. The
            // real_ form ignores those, so such a field gets the plain one-line setter.
            const pb::OneofDescriptor* oneof = f->real_containing_oneof();
            if (oneof) {
                // Setting a member unsets the others.
                body += "    $var = " + check_call(f, opts, "$var", label) + ";\n";
                // The check has already put its result into $var at this point. If it throws, no
                // member has been touched, and the old choice of the oneof stays. Passing null
                // unsets the other members as well.
                for (int j = 0; j < oneof->field_count(); j++) {
                    if (oneof->field(j) != f) body += "    $this->" + oneof->field(j)->name() + " = null;\n";
                }
                body += "    $this->" + f->name() + " = $var;\n";
            } else {
                body = "    $this->" + f->name() + " = " + check_call(f, opts, "$var", label) + ";\n";
            }
            v["body"] = body;
            w.line();
            if (fp.get) emit(w, k_getter, v);
        }
        if (fp.set) {
            w.line();
            emit(w, k_setter, v);
        }
        if (fp.has) {
            w.line();
            emit(w, k_has, v);
        }
        if (fp.clear) {
            w.line();
            emit(w, k_clear, v);
        }
        // Both Unwrapped methods are written together, and the second one calls the ordinary
        // setter, so they are added only when neither ordinary accessor was left out.
        if (!f->is_repeated() && is_wrapper(f) && fp.get && fp.set) {
            v["wrapped"] = wrapped_doc_type(f, opts);
            v["wrapper"] = "\\" + qualified_class(f->message_type(), opts);
            w.line();
            emit(w, k_unwrapped, v);
        }
    }

    // protobuf keeps the real oneofs before the synthetic ones, so the indexes below this count
    // reach no synthetic oneof.
    for (int i = 0; i < msg->real_oneof_decl_count(); i++) {
        const pb::OneofDescriptor* o = msg->oneof_decl(i);
        std::string camel = protobuf_camel_name(o->name());
        if (is_message_method("get" + camel)) continue;
        std::string body;
        for (int j = 0; j < o->field_count(); j++) {
            const std::string& n = o->field(j)->name();
            // For members a and b the PHP tests a, then b, and returns the name of the first one
            // that is not null. The setters keep at most one of them set, so the order does not
            // change the answer.
            body += "if (isset($this->" + n + ")) {\n        return " + php_string_literal(n) + ";\n    }\n    ";
        }
        body += "return '';";
        w.line();
        emit(w, k_oneof, {{"name", o->name()}, {"camel", camel}, {"body", body}});
    }

    w.line();
    // The view getters pass positions counted in field-number order, so the descriptor written
    // here must list the fields in that same order.
    write_get_descriptor(w, plan, opts);
    w.outdent();
    w.line("}");
}

// Writes two lookup tables because aliases make the relation uneven: with FOO = 1 and BAR = 1,
// number 1 maps to FOO only, while both names map to 1.
void write_protobuf_enum(code_writer& w, const pb::EnumDescriptor* en, const std::string& qualified) {
    // A KorvelEnum, so that korvel's descriptors (isValid(), getName(), the JSON names) know its values too.
    write_enum_head(w, en, qualified, protobuf_constant_name);
    w.line();
    w.line("private static $valueToName = [");
    std::vector<int> seen;
    for (int i = 0; i < en->value_count(); i++) {
        const pb::EnumValueDescriptor* v = en->value(i);
        // An alias (allow_alias) keeps the first name of its number.
        if (std::find(seen.begin(), seen.end(), v->number()) != seen.end()) continue;
        seen.push_back(v->number());
        w.line("    " + std::to_string(v->number()) + " => " + php_string_literal(v->name()) + ",");
    }
    w.line("];");
    w.line();
    w.line("private static $nameToValue = [");
    // Aliases are not skipped here, so value() finds each declared name.
    for (int i = 0; i < en->value_count(); i++) {
        const pb::EnumValueDescriptor* v = en->value(i);
        w.line("    " + php_string_literal(v->name()) + " => " + std::to_string(v->number()) + ",");
    }
    w.line("];");
    w.line();
    emit(w, R"(/**
 * @param int $$value
 * @return string the name of the value
 * @throws \UnexpectedValueException when no value has that number
 */
public static function name($$value)
{
    if (!isset(self::$$valueToName[$$value])) {
        throw new \UnexpectedValueException(\sprintf('Enum %s has no name defined for value %s', __CLASS__, $$value));
    }
    return self::$$valueToName[$$value];
}

/**
 * @param string $$name the value's name, as declared or in upper case
 * @return int
 * @throws \UnexpectedValueException when no value has that name
 */
public static function value($$name)
{
    $$value = self::$$nameToValue[$$name] ?? self::$$nameToValue[\strtoupper($$name)] ?? null;
    if ($$value === null) {
        throw new \UnexpectedValueException(\sprintf('Enum %s has no value defined for name %s', __CLASS__, $$name));
    }
    return $$value;
}

/** @return \KorvelEnumDescriptor built once per request */
public static function getEnumDescriptor()
{
    static $$descriptor = null;
    if ($$descriptor === null) {
        $$builder = new \KorvelEnumDescriptorBuilder();
        foreach (self::$$valueToName as $$value => $$name) {
            $$builder->addValue(new \KorvelEnumValueDescriptor(['name' => $$name, 'value' => $$value]));
        }
        $$descriptor = $$builder->build();
    }
    return $$descriptor;
})", {});
    // Closes the class that write_enum_head() opened, together with its level of indentation.
    w.outdent();
    w.line("}");
}

}  // namespace korvel_plugin
