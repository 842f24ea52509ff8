// Generation of the PHP classes: checks a run's files, then writes messages, enums and extension
// registrations.
#include "generator.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/io/printer.h>
#include <google/protobuf/io/zero_copy_stream.h>

#include "naming.h"
#include "options.h"
#include "php_types.h"
#include "writer.h"

namespace korvel_plugin {

namespace compiler = google::protobuf::compiler;

bool write_file(compiler::GeneratorContext* context, const std::string& path, const std::string& text) {
    std::unique_ptr<google::protobuf::io::ZeroCopyOutputStream> out(context->Open(path));
    google::protobuf::io::Printer printer(out.get(), '$');
    printer.WriteRaw(text.data(), static_cast<int>(text.size()));
    return !printer.failed();
}

std::string syntax_name(const pb::FileDescriptor* file) {
    return file->syntax() == pb::FileDescriptor::SYNTAX_PROTO3 ? "proto3" : "proto2";
}

// A comment text made safe for a docblock: no "*/", each line prefixed.
std::vector<std::string> comment_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    auto flush = [&]() {
        std::string::size_type pos;
        while ((pos = cur.find("*/")) != std::string::npos) cur.replace(pos, 2, "*\\/");
        while (!cur.empty() && (cur.back() == ' ' || cur.back() == '\r' || cur.back() == '\t')) cur.pop_back();
        if (!cur.empty() && cur[0] == ' ') cur.erase(0, 1);
        lines.push_back(cur);
        cur.clear();
    };
    for (char c : text) {
        if (c == '\n') {
            flush();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) flush();
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
    return lines;
}


std::string label_name(const pb::FieldDescriptor* field) {
    if (field->is_map()) return "";
    if (field->is_repeated()) return "repeated ";
    if (field->is_required()) return "required ";
    if (field->has_presence() && field->file()->syntax() == pb::FileDescriptor::SYNTAX_PROTO3 &&
        field->type() != pb::FieldDescriptor::TYPE_MESSAGE) {
        return "optional ";
    }
    if (field->file()->syntax() == pb::FileDescriptor::SYNTAX_PROTO2) return "optional ";
    return "";
}

// "1: repeated int32 ids" and, for enums and maps, what the values are.
std::string field_summary(const pb::FieldDescriptor* field, const options& opts) {
    std::string s = std::to_string(field->number()) + ": " + label_name(field) + proto_type_name(field) + " " +
                    field->name();
    if (field->is_map()) {
        s += ", as entries of \\" + qualified_class(field->message_type(), opts) + " (key, value)";
    } else if (field->type() == pb::FieldDescriptor::TYPE_ENUM) {
        s += ", values of \\" + qualified_class(field->enum_type(), opts);
    }
    if (field->is_packed()) s += ", packed";
    if (field->real_containing_oneof()) s += ", oneof " + field->real_containing_oneof()->name();
    return s;
}

namespace {

// One field's entry of KorvelDescriptorBuilder::describe(): [number, type, name, flags, json_name, class,
// oneof, default, map], with the nulls at its end left off.
std::string describe_entry(const pb::FieldDescriptor* field, const options& opts) {
    const std::string builder = "\\KorvelDescriptorBuilder::";
    // protobuf-style classes keep unset fields null and let the getters supply the default, and hold a
    // map as a PHP array keyed by the map key (its entries get no class).
    const bool protobuf = opts.api == api_style::protobuf;
    std::vector<std::string> flags;
    if (field->is_required()) flags.push_back(builder + "FIELD_REQUIRED");
    if (field->is_optional()) flags.push_back(builder + "FIELD_OPTIONAL");
    if (field->is_repeated()) flags.push_back(builder + "FIELD_REPEATED");
    if (field->is_packed()) flags.push_back(builder + "FIELD_PACKED");
    // proto3 fields without `optional` outside oneofs leave their zero value out. The key and value of a
    // map entry are written whatever they hold, as protobuf writes entries.
    if (!field->is_repeated() && !field->has_presence() && !field->containing_type()->options().map_entry()) {
        flags.push_back(builder + "FIELD_IMPLICIT_PRESENCE");
    }
    std::string flag_text;
    for (const std::string& f : flags) flag_text += (flag_text.empty() ? "" : " | ") + f;
    std::vector<std::string> v = {std::to_string(field->number()), "\\Korvel::" + korvel_type_constant(field),
                                  php_string_literal(field->name()), flag_text.empty() ? "0" : flag_text};
    // The JSON name only where it is not the name itself (korvel takes the name then, without work).
    v.push_back(field->json_name() == field->name() ? "null" : php_string_literal(field->json_name()));
    const pb::FieldDescriptor* values = field;
    std::string map = "null";
    if (protobuf && field->is_map()) {
        const pb::FieldDescriptor* key = field->message_type()->map_key();
        values = field->message_type()->map_value();
        map = "[\\Korvel::" + korvel_type_constant(key) + ", \\Korvel::" + korvel_type_constant(values) + "]";
    }
    if (values->type() == pb::FieldDescriptor::TYPE_MESSAGE) {
        v.push_back("\\" + qualified_class(values->message_type(), opts) + "::class");
    } else if (values->type() == pb::FieldDescriptor::TYPE_ENUM) {
        // The enum of the values, for their names in JSON.
        v.push_back("\\" + qualified_class(values->enum_type(), opts) + "::class");
    } else {
        v.push_back("null");
    }
    // A proto3 `optional` field's synthetic oneof is no oneof to korvel (the field is a plain field with
    // explicit presence).
    v.push_back(field->real_containing_oneof() ? php_string_literal(field->real_containing_oneof()->name()) : "null");
    v.push_back(protobuf ? std::string("null") : php_default_literal(field, opts));
    v.push_back(map);
    while (v.back() == "null") v.pop_back();
    std::string text;
    for (const std::string& e : v) text += (text.empty() ? "" : ", ") + e;
    return "[" + text + "],";
}

}  // namespace

void write_get_descriptor(code_writer& w, const message_plan& plan, const options& opts) {
    const pb::Descriptor* msg = plan.message;
    const bool protobuf = opts.api == api_style::protobuf;
    // The descriptor lists fields by number, so that korvel writes them in the canonical order.
    std::vector<const pb::FieldDescriptor*> by_number;
    for (int i = 0; i < msg->field_count(); i++) by_number.push_back(msg->field(i));
    std::stable_sort(by_number.begin(), by_number.end(),
                     [](const pb::FieldDescriptor* a, const pb::FieldDescriptor* b) { return a->number() < b->number(); });

    // protobuf keeps unknown fields and gives numbers as PHP numbers; single-property classes need
    // __wakeup() after a decode (see write_single_property_members).
    const bool single = plan.single_property && !protobuf;
    std::vector<std::string> flags;
    if (protobuf || plan.unknown_fields) flags.push_back("\\KorvelDescriptorBuilder::OPTION_UNKNOWN_FIELDS");
    if (protobuf) flags.push_back("\\KorvelDescriptorBuilder::OPTION_NATIVE_VALUES");
    if (plan.wakeup_sleep || single) flags.push_back("\\KorvelDescriptorBuilder::OPTION_WAKEUP_AND_SLEEP");
    if (single) flags.push_back("\\KorvelDescriptorBuilder::OPTION_SINGLE_PROPERTY");
    std::vector<std::string> args;
    std::string flag_text;
    for (const std::string& f : flags) flag_text += (flag_text.empty() ? "" : " | ") + f;
    args.push_back(flag_text.empty() ? "0" : flag_text);
    // A range may end beyond the largest field number (a message_set_wire_format type declares
    // `extensions 4 to max`, whose end is 2^31 - 1): no field number lies there, so the end is clamped to
    // the largest end korvel takes, the one past the largest field number.
    std::string ranges;
    for (int i = 0; i < msg->extension_range_count(); i++) {
        const pb::Descriptor::ExtensionRange* r = msg->extension_range(i);
        const int end = std::min(r->end, pb::FieldDescriptor::kMaxNumber + 1);
        ranges += (ranges.empty() ? "" : ", ") + ("[" + std::to_string(r->start) + ", " + std::to_string(end) + "]");
    }
    args.push_back(ranges.empty() ? "null" : "[" + ranges + "]");
    args.push_back(single ? php_string_literal(opts.single_property_name) : "null");
    while (!args.empty() && args.back() == "null") args.pop_back();
    if (args.size() == 1 && args[0] == "0") args.clear();
    std::string tail;
    for (const std::string& a : args) tail += ", " + a;

    w.line("/** @return \\KorvelDescriptor built once per request */");
    w.line("public static function getDescriptor()");
    w.line("{");
    w.indent();
    w.line("static $descriptor = null;");
    // One call with every field's entry: a literal array, which opcache keeps ready-made, read by position.
    // ("?" "?=": one piece would read as a trigraph to the compiler's warnings.)
    const std::string head = "return $descriptor ?" "?= \\KorvelDescriptorBuilder::describe(" +
                             php_string_literal(msg->full_name()) + ", ";
    if (by_number.empty()) {
        w.line(head + "[]" + tail + ");");
    } else {
        w.line(head + "[");
        w.indent();
        for (const pb::FieldDescriptor* f : by_number) w.line(describe_entry(f, opts));
        w.outdent();
        w.line("]" + tail + ");");
    }
    w.outdent();
    w.line("}");
}

// The settings array of a KorvelFieldDescriptor for a field or an extension.
void write_field_descriptor(code_writer& w, const pb::FieldDescriptor* field, const options& opts,
                            const std::string& name, bool extension) {
    w.line("'type' => \\Korvel::" + korvel_type_constant(field) + ",");
    w.line("'name' => " + php_string_literal(name) + ",");
    w.line(std::string("'required' => ") + (field->is_required() ? "true" : "false") + ",");
    w.line(std::string("'optional' => ") + (field->is_optional() ? "true" : "false") + ",");
    w.line(std::string("'repeated' => ") + (field->is_repeated() ? "true" : "false") + ",");
    w.line(std::string("'packable' => ") + (field->is_packed() ? "true" : "false") + ",");
    // protobuf-style classes keep unset fields null and let the getters supply the default.
    bool protobuf = opts.api == api_style::protobuf && !extension;
    w.line("'default' => " + (protobuf ? std::string("null") : php_default_literal(field, opts)) + ",");
    if (protobuf && field->is_map()) {
        // protobuf-style classes hold a map as a PHP array keyed by the map key; its entries get no class.
        const pb::FieldDescriptor* key = field->message_type()->map_key();
        const pb::FieldDescriptor* value = field->message_type()->map_value();
        std::string map = "'map' => ['key' => \\Korvel::" + korvel_type_constant(key) + ", 'value' => \\Korvel::" +
                          korvel_type_constant(value);
        if (value->type() == pb::FieldDescriptor::TYPE_MESSAGE) {
            map += ", 'message' => \\" + qualified_class(value->message_type(), opts) + "::class";
        }
        w.line(map + "],");
        if (value->type() == pb::FieldDescriptor::TYPE_ENUM) {
            // The enum of the values, for their names in JSON.
            w.line("'enum' => \\" + qualified_class(value->enum_type(), opts) + "::class,");
        }
    } else if (field->type() == pb::FieldDescriptor::TYPE_MESSAGE) {
        w.line("'message' => \\" + qualified_class(field->message_type(), opts) + "::class,");
    }
    if (field->type() == pb::FieldDescriptor::TYPE_ENUM) {
        w.line("'enum' => \\" + qualified_class(field->enum_type(), opts) + "::class,");
    }
    if (extension) w.line("'extension' => true,");
    // proto3 fields without `optional` outside oneofs leave their zero value out. The key and value of a
    // map entry are written whatever they hold, as protobuf writes entries.
    if (!field->is_repeated() && !field->has_presence() && !field->containing_type()->options().map_entry()) {
        w.line("'implicit_presence' => true,");
    }
    // Members of a real oneof name it; a proto3 `optional` field's synthetic oneof is no oneof to korvel (the
    // field is a plain field with explicit presence).
    if (field->real_containing_oneof()) {
        w.line("'oneof' => " + php_string_literal(field->real_containing_oneof()->name()) + ",");
    }
    w.line("'json_name' => " + php_string_literal(field->json_name()) + ",");
}

void begin_file(code_writer& w, const pb::FileDescriptor* file, const std::string& ns) {
    w.line("<?php");
    w.line("// Generated by protoc-gen-korvel from " + file->name() + ". Do not edit.");
    w.line();
    if (!ns.empty()) {
        w.line("namespace " + ns + ";");
        w.line();
    }
}

// The value array of a single-property class and what keeps every field in it. korvel starts that array
// empty for every new or decoded object and its set(), append() and clear() only reach fields already in
// the array (append() to a missing one is a fatal error), so the constructor and __wakeup(), which korvel
// calls after a decode when sleep/wakeup is on, put each field's starting value in: null or the proto2
// default, [] for repeated fields. Keys are lower-cased field names, as korvel keys the array.
void write_single_property_members(code_writer& w, const std::vector<const pb::FieldDescriptor*>& fields,
                                   const options& opts) {
    const std::string prop = "$this->" + opts.single_property_name;
    w.line("/** @var array<string, mixed> all field values, keyed by lower-cased field name */");
    w.line("protected $" + opts.single_property_name + " = [];");
    w.line();
    w.line("/** Starting value of every field, keyed as in $" + opts.single_property_name + " */");
    if (fields.empty()) {
        w.line("private const KORVEL_FIELDS = [];");
    } else {
        w.line("private const KORVEL_FIELDS = [");
        w.indent();
        for (const pb::FieldDescriptor* f : fields) {
            w.line(php_string_literal(ascii_lower(f->name())) + " => " +
                   (f->is_repeated() ? "[]" : php_default_literal(f, opts)) + ",");
        }
        w.outdent();
        w.line("];");
    }
    w.line();
    w.line("/** @param array<string, mixed>|null $params field values by field name */");
    w.line("public function __construct($params = null)");
    w.line("{");
    w.indent();
    w.line("parent::__construct();");
    w.line(prop + " += self::KORVEL_FIELDS;");
    w.line("if ($params !== null) {");
    w.indent();
    w.line("$this->setFrom($params);");
    w.outdent();
    w.line("}");
    w.outdent();
    w.line("}");
    w.line();
    w.line("/** Called by korvel after a decode: fields the bytes did not carry get their starting value. */");
    w.line("public function __wakeup()");
    w.line("{");
    w.indent();
    w.line(prop + " += self::KORVEL_FIELDS;");
    w.outdent();
    w.line("}");
    w.line();
}

namespace {

void write_message(code_writer& w, const message_plan& plan, const options& opts) {
    const pb::Descriptor* msg = plan.message;
    const pb::FileDescriptor* file = msg->file();
    std::string ns, short_name;
    split_qualified(plan.qualified, &ns, &short_name);
    begin_file(w, file, ns);

    std::vector<const pb::FieldDescriptor*> fields;
    for (int i = 0; i < msg->field_count(); i++) fields.push_back(msg->field(i));
    // The descriptor lists fields by number, so that korvel writes them in the canonical order.
    std::vector<const pb::FieldDescriptor*> by_number = fields;
    std::stable_sort(by_number.begin(), by_number.end(),
                     [](const pb::FieldDescriptor* a, const pb::FieldDescriptor* b) { return a->number() < b->number(); });

    // Accessor names resolve against the fields in the runtime's scheme order, which is by_number.
    std::vector<field_name> names;
    for (const pb::FieldDescriptor* f : by_number) names.push_back(field_name{f->name(), ascii_lower(f->name())});
    std::map<const pb::FieldDescriptor*, accessor_names> accessors;
    for (std::size_t i = 0; i < by_number.size(); i++) accessors[by_number[i]] = find_accessor_names(names, i);

    w.line("/**");
    std::string kind = msg->options().map_entry() ? "Map entry" : "Message";
    w.line(" * " + kind + " " + msg->full_name() + " (" + syntax_name(file) + ", " + file->name() + ").");
    std::vector<std::string> doc = leading_comments(msg);
    if (!doc.empty()) {
        w.line(" *");
        for (const std::string& l : doc) w.line(l.empty() ? " *" : " * " + l);
    }
    w.line(" *");
    w.line(" * Decoded numbers are numeric strings (booleans stay booleans, elements of packed enum fields are");
    w.line(" * integers); numbers set from PHP keep their int or float.");
    std::vector<std::string> notes;
    for (const pb::FieldDescriptor* f : fields) {
        const accessor_names& a = accessors[f];
        std::string elem = php_element_type(f, opts);
        std::string param = php_element_param_type(f, opts);
        std::string summary = field_summary(f, opts);
        bool is_msg = f->type() == pb::FieldDescriptor::TYPE_MESSAGE;
        const std::string& r = a.remainder;
        std::vector<std::string> lines, missing;
        auto method = [&](bool usable, const std::string& prefix, const std::string& text) {
            if (r.empty()) return;
            if (usable) {
                lines.push_back(" * @method " + text);
            } else {
                missing.push_back(prefix + r + "()");
            }
        };
        if (f->is_repeated()) {
            std::string list = "array<int, " + elem + ">";
            std::string p = is_msg ? "array<int, " + elem + "|array>" : "array<int, " + param + ">";
            method(a.get, "get", list + "|" + elem + "|null get" + r + "(int|null $index = null) " + summary);
            method(a.set, "set", "void set" + r + "(" + p + " $values)");
            method(a.append, "append", "void append" + r + "(" + param + " $value)");
            method(a.has, "has", "bool has" + r + "() true when it holds at least one element");
            method(a.clear, "clear", "void clear" + r + "()");
        } else if (is_msg) {
            method(a.get, "get", elem + " get" + r + "() " + summary + "; a new empty message when unset");
            method(a.set, "set", "void set" + r + "(" + elem + "|array $value)");
            method(a.has, "has", "bool has" + r + "()");
            method(a.clear, "clear", "void clear" + r + "()");
            method(a.mutable_, "mutable", elem + " mutable" + r + "() the stored message, created when unset");
        } else {
            method(a.get, "get", elem + "|null get" + r + "() " + summary);
            method(a.set, "set", "void set" + r + "(" + param + " $value)");
            method(a.has, "has", "bool has" + r + "()");
            method(a.clear, "clear", "void clear" + r + "()");
        }
        if (!lines.empty()) {
            w.line(" *");
            for (const std::string& l : lines) w.line(l);
        }
        std::string by_name = "get('" + f->name() + "'), set('" + f->name() + "', $value)";
        if (r.empty()) {
            notes.push_back("Field " + f->name() + " (" + summary + ") has no generated-style accessors: no method");
            notes.push_back("name resolves to it alone. Use " + by_name + " and the like.");
        } else if (!missing.empty()) {
            std::string list;
            for (const std::string& m : missing) list += (list.empty() ? "" : ", ") + m;
            notes.push_back("Field " + f->name() + ": " + list + (missing.size() > 1 ? " are methods" : " is a method") +
                            " the class already has;");
            notes.push_back("use " + by_name + " and the like for it.");
        }
    }
    for (int i = 0; i < msg->real_oneof_decl_count(); i++) {
        const pb::OneofDescriptor* o = msg->oneof_decl(i);
        std::string members;
        for (int j = 0; j < o->field_count(); j++) members += (j ? ", " : "") + o->field(j)->name();
        notes.push_back("Oneof " + o->name() + " (" + members + "): setting one member clears the others;");
        notes.push_back("whichOneof('" + o->name() + "') names the member that is set.");
    }
    if (!notes.empty()) {
        w.line(" *");
        for (const std::string& n : notes) w.line(" * " + n);
    }
    w.line(" */");
    w.line("class " + short_name + " extends \\KorvelMessage");
    w.line("{");
    w.indent();

    if (plan.single_property) {
        write_single_property_members(w, fields, opts);
    } else {
        for (const pb::FieldDescriptor* f : fields) {
            std::string elem = php_element_type(f, opts);
            std::string type = f->is_repeated() ? "array<int, " + elem + ">" : elem + "|null";
            std::string note = short_comment(f);
            w.line("/** @var " + type + " " + field_summary(f, opts) + (note.empty() ? "" : " - " + note) + " */");
            w.line("protected $" + f->name() + " = " + (f->is_repeated() ? "[]" : php_default_literal(f, opts)) + ";");
            w.line();
        }
    }

    write_get_descriptor(w, plan, opts);
    w.outdent();
    w.line("}");
}

// Enum value names become class constants; only "class" is refused as a constant name.
std::string constant_name(const std::string& name) {
    return ascii_lower(name) == "class" ? name + "_" : name;
}

}  // namespace

void write_enum_head(code_writer& w, const pb::EnumDescriptor* en, const std::string& qualified,
                     std::string (*constant)(const std::string&)) {
    std::string ns, short_name;
    split_qualified(qualified, &ns, &short_name);
    begin_file(w, en->file(), ns);
    w.line("/**");
    w.line(" * Enum " + en->full_name() + " (" + syntax_name(en->file()) + ", " + en->file()->name() + ").");
    std::vector<std::string> doc = leading_comments(en);
    if (!doc.empty()) {
        w.line(" *");
        for (const std::string& l : doc) w.line(l.empty() ? " *" : " * " + l);
    }
    w.line(" */");
    w.line("class " + short_name + " extends \\KorvelEnum");
    w.line("{");
    w.indent();
    for (int i = 0; i < en->value_count(); i++) {
        const pb::EnumValueDescriptor* v = en->value(i);
        std::string note = short_comment(v);
        if (!note.empty()) w.line("/** " + note + " */");
        w.line("const " + constant(v->name()) + " = " + std::to_string(v->number()) + ";");
    }
}

namespace {

void write_enum(code_writer& w, const pb::EnumDescriptor* en, const std::string& qualified) {
    write_enum_head(w, en, qualified, constant_name);
    if (en->value_count() > 0) w.line();
    w.line("/** @return \\KorvelEnumDescriptor built once per request */");
    w.line("public static function getEnumDescriptor()");
    w.line("{");
    w.indent();
    w.line("static $descriptor = null;");
    w.line("if ($descriptor === null) {");
    w.indent();
    w.line("$builder = new \\KorvelEnumDescriptorBuilder();");
    for (int i = 0; i < en->value_count(); i++) {
        const pb::EnumValueDescriptor* v = en->value(i);
        w.line("$builder->addValue(new \\KorvelEnumValueDescriptor(['name' => " + php_string_literal(v->name()) +
               ", 'value' => " + std::to_string(v->number()) + "]));");
    }
    w.line("$descriptor = $builder->build();");
    w.outdent();
    w.line("}");
    w.line("return $descriptor;");
    w.outdent();
    w.line("}");
    w.outdent();
    w.line("}");
}

void collect_extensions(const pb::Descriptor* msg, std::vector<const pb::FieldDescriptor*>* out) {
    for (int i = 0; i < msg->extension_count(); i++) out->push_back(msg->extension(i));
    for (int i = 0; i < msg->nested_type_count(); i++) collect_extensions(msg->nested_type(i), out);
}

std::vector<const pb::FieldDescriptor*> file_extensions(const pb::FileDescriptor* file) {
    std::vector<const pb::FieldDescriptor*> out;
    for (int i = 0; i < file->extension_count(); i++) out.push_back(file->extension(i));
    for (int i = 0; i < file->message_type_count(); i++) collect_extensions(file->message_type(i), &out);
    return out;
}

void write_extensions(code_writer& w, const pb::FileDescriptor* file, const std::string& qualified,
                      const std::vector<const pb::FieldDescriptor*>& exts, const options& opts) {
    std::string ns, short_name;
    split_qualified(qualified, &ns, &short_name);
    begin_file(w, file, ns);
    w.line("/**");
    w.line(" * Registers the extension fields declared in " + file->name() + " with KorvelExtensionRegistry.");
    w.line(" * Call register() once per request before messages that carry them are encoded or decoded;");
    w.line(" * further calls in the same request do nothing. Values are reached with");
    w.line(" * $message->getExtension($name), setExtension(), hasExtension() and clearExtension(), the name");
    w.line(" * being the extension's full proto name:");
    w.line(" *");
    for (const pb::FieldDescriptor* e : exts) {
        w.line(" * - '" + e->full_name() + "' (" + std::to_string(e->number()) + ": " + label_name(e) +
               proto_type_name(e) + ") on \\" + qualified_class(e->containing_type(), opts));
    }
    w.line(" */");
    w.line("final class " + short_name);
    w.line("{");
    w.indent();
    w.line("/** @return void */");
    w.line("public static function register()");
    w.line("{");
    w.indent();
    w.line("static $registered = false;");
    w.line("if ($registered) {");
    w.indent();
    w.line("return;");
    w.outdent();
    w.line("}");
    w.line("$registered = true;");
    w.line("$registry = \\KorvelExtensionRegistry::getInstance();");
    for (const pb::FieldDescriptor* e : exts) {
        w.line("$registry->add(\\" + qualified_class(e->containing_type(), opts) + "::class, " +
               std::to_string(e->number()) + ", new \\KorvelFieldDescriptor([");
        w.indent();
        write_field_descriptor(w, e, opts, e->full_name(), true);
        w.outdent();
        w.line("]));");
    }
    w.outdent();
    w.line("}");
    w.outdent();
    w.line("}");
}

void collect_types(const pb::Descriptor* msg, std::vector<const pb::Descriptor*>* messages,
                   std::vector<const pb::EnumDescriptor*>* enums) {
    messages->push_back(msg);
    for (int i = 0; i < msg->enum_type_count(); i++) enums->push_back(msg->enum_type(i));
    for (int i = 0; i < msg->nested_type_count(); i++) collect_types(msg->nested_type(i), messages, enums);
}

struct file_plan {
    const pb::FileDescriptor* file;
    std::vector<message_plan> messages;
    std::vector<std::pair<const pb::EnumDescriptor*, std::string>> enums;
    std::vector<const pb::FieldDescriptor*> extensions;
    std::string extensions_class;
};

std::string where(const pb::FieldDescriptor* f) {
    return "field " + f->full_name() + " (" + f->file()->name() + ")";
}

// Builds the plan of one file and checks what the generated code could not represent.
bool plan_file(const pb::FileDescriptor* file, const options& opts, file_plan* plan, std::string* error) {
    plan->file = file;
    std::vector<const pb::Descriptor*> messages;
    std::vector<const pb::EnumDescriptor*> enums;
    for (int i = 0; i < file->message_type_count(); i++) collect_types(file->message_type(i), &messages, &enums);
    for (int i = 0; i < file->enum_type_count(); i++) enums.push_back(file->enum_type(i));
    plan->extensions = file_extensions(file);

    for (const pb::Descriptor* m : messages) {
        message_plan mp;
        mp.message = m;
        mp.qualified = qualified_class(m, opts);
        // protobuf keeps unknown fields: protobuf-style classes always do.
        mp.unknown_fields = opts.api == api_style::protobuf || opts.unknown_fields.matches(m->full_name());
        mp.single_property = opts.single_property.matches(m->full_name());
        mp.wakeup_sleep = opts.wakeup_sleep.matches(m->full_name());
        std::set<std::string> lower_names;
        for (int i = 0; i < m->field_count(); i++) {
            const pb::FieldDescriptor* f = m->field(i);
            if (f->type() == pb::FieldDescriptor::TYPE_GROUP) {
                *error = where(f) + " is a group (" + f->message_type()->name() +
                         "): groups are not supported by korvel; use a nested message field instead";
                return false;
            }
            // korvel keeps the unknown-field set under "_unknown": the property of that name, or the
            // array element of that lower-cased name in the single-property layout.
            const std::string key = mp.single_property ? ascii_lower(f->name()) : f->name();
            if (mp.unknown_fields && key == "_unknown") {
                *error = where(f) + ": the name _unknown is where korvel keeps unknown fields; rename the field "
                         "or generate " + m->full_name() + " without unknown_fields";
                return false;
            }
            if (mp.single_property && !lower_names.insert(ascii_lower(f->name())).second) {
                *error = where(f) + ": with single_property korvel keys fields by lower-cased name, and another "
                         "field of " + m->full_name() + " has the same one";
                return false;
            }
        }
        if (opts.api == api_style::protobuf) {
            // PHP method names ignore case: two fields (or a field and a oneof) whose accessors would share a
            // name cannot both have them.
            std::map<std::string, std::string> accessor_owner;
            auto claim_accessor = [&](const std::string& name, const std::string& what) {
                auto res = accessor_owner.emplace(ascii_lower(protobuf_camel_name(name)), what);
                if (!res.second) {
                    *error = what + " and " + res.first->second + " of " + m->full_name() + " (" + file->name() +
                             ") would both have the accessors get" + protobuf_camel_name(name) +
                             "() and the like (PHP method names ignore case); rename one";
                    return false;
                }
                return true;
            };
            for (int i = 0; i < m->field_count(); i++) {
                if (!claim_accessor(m->field(i)->name(), "field " + m->field(i)->name())) return false;
            }
            for (int i = 0; i < m->real_oneof_decl_count(); i++) {
                if (!claim_accessor(m->oneof_decl(i)->name(), "oneof " + m->oneof_decl(i)->name())) return false;
            }
        }
        plan->messages.push_back(mp);
    }
    for (const pb::FieldDescriptor* e : plan->extensions) {
        if (e->type() == pb::FieldDescriptor::TYPE_GROUP) {
            *error = "extension " + where(e) + " is a group (" + e->message_type()->name() +
                     "): groups are not supported by korvel; use a message instead";
            return false;
        }
    }
    for (const pb::EnumDescriptor* e : enums) {
        std::set<std::string> consts;
        for (int i = 0; i < e->value_count(); i++) {
            if (!consts.insert(constant_name(e->value(i)->name())).second) {
                *error = "enum " + e->full_name() + " (" + file->name() + "): value " + e->value(i)->name() +
                         " gives a PHP constant name that another value already has";
                return false;
            }
        }
        plan->enums.emplace_back(e, qualified_class(e, opts));
    }
    if (!plan->extensions.empty()) plan->extensions_class = extensions_class(file, opts);
    return true;
}

bool generate_files(const std::vector<const pb::FileDescriptor*>& files, const std::string& parameter,
                    compiler::GeneratorContext* context, std::string* error) {
    options opts;
    if (!parse_options(parameter, &opts, error)) return false;
    if (opts.api == api_style::protobuf && opts.single_property.any()) {
        *error = "parameter single_property needs api=korvel: protobuf-style accessors read one property per field";
        return false;
    }

    std::vector<file_plan> plans(files.size());
    for (std::size_t i = 0; i < files.size(); i++) {
        if (!plan_file(files[i], opts, &plans[i], error)) return false;
    }

    // PHP class names ignore case, proto names do not: refuse two types that would share one class.
    std::map<std::string, std::string> taken;
    auto claim = [&](const std::string& qualified, const std::string& what) {
        auto res = taken.emplace(ascii_lower(qualified), what);
        if (!res.second) {
            *error = what + " and " + res.first->second + " would both become the PHP class " + qualified +
                     " (PHP class names ignore case); rename one or set php_namespace / php_class_prefix";
            return false;
        }
        return true;
    };
    for (const file_plan& p : plans) {
        for (const message_plan& m : p.messages) {
            if (!claim(m.qualified, "message " + m.message->full_name())) return false;
        }
        for (const auto& e : p.enums) {
            if (!claim(e.second, "enum " + e.first->full_name())) return false;
        }
        if (!p.extensions.empty() && !claim(p.extensions_class, "the extension registration of " + p.file->name())) {
            return false;
        }
    }

    for (const file_plan& p : plans) {
        for (const message_plan& m : p.messages) {
            if (opts.api == api_style::protobuf && m.message->options().map_entry()) continue;
            code_writer w;
            if (opts.api == api_style::protobuf) {
                write_protobuf_message(w, m, opts);
            } else {
                write_message(w, m, opts);
            }
            if (!write_file(context, class_file_path(m.qualified), w.text())) {
                *error = "cannot write " + class_file_path(m.qualified);
                return false;
            }
        }
        for (const auto& e : p.enums) {
            code_writer w;
            if (opts.api == api_style::protobuf) {
                write_protobuf_enum(w, e.first, e.second);
            } else {
                write_enum(w, e.first, e.second);
            }
            if (!write_file(context, class_file_path(e.second), w.text())) {
                *error = "cannot write " + class_file_path(e.second);
                return false;
            }
        }
        if (!p.extensions.empty()) {
            code_writer w;
            write_extensions(w, p.file, p.extensions_class, p.extensions, opts);
            if (!write_file(context, class_file_path(p.extensions_class), w.text())) {
                *error = "cannot write " + class_file_path(p.extensions_class);
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool generator::Generate(const pb::FileDescriptor* file, const std::string& parameter,
                         compiler::GeneratorContext* context, std::string* error) const {
    return generate_files({file}, parameter, context, error);
}

bool generator::GenerateAll(const std::vector<const pb::FileDescriptor*>& files, const std::string& parameter,
                            compiler::GeneratorContext* context, std::string* error) const {
    return generate_files(files, parameter, context, error);
}

}  // namespace korvel_plugin
