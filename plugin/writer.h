// Shared by generator.cpp and protobuf_api.cpp: the text collector of one generated file, PHP templates
// with $name$ variables, and the pieces both class styles write alike.
#ifndef KORVEL_PLUGIN_WRITER_H
#define KORVEL_PLUGIN_WRITER_H

#include <map>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>

#include "options.h"

namespace korvel_plugin {

namespace pb = google::protobuf;

// Collects the text of one generated file with block indentation.
class code_writer {
public:
    void line(const std::string& text = std::string()) {
        if (!text.empty()) text_.append(indent_ * 4, ' ');
        text_ += text;
        text_ += '\n';
    }
    void indent() { indent_++; }
    void outdent() { indent_--; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    int indent_ = 0;
};

using template_vars = std::map<std::string, std::string>;

// Writes a multi-line template at the current indentation, each $name$ replaced by its variable ("$$"
// gives one "$"). The template's own indentation is kept relative to the writer's.
void emit(code_writer& w, const char* tmpl, const template_vars& vars);

// What one message type is generated with.
struct message_plan {
    const pb::Descriptor* message;
    std::string qualified;
    bool unknown_fields, single_property, wakeup_sleep;
};

std::string syntax_name(const pb::FileDescriptor* file);
// A comment text made safe for a docblock: no "*/", one entry per line.
std::vector<std::string> comment_lines(const std::string& text);
// "1: repeated int32 ids" and, for enums and maps, what the values are.
std::string field_summary(const pb::FieldDescriptor* field, const options& opts);
// "<?php", the generated-by line and the namespace statement.
void begin_file(code_writer& w, const pb::FileDescriptor* file, const std::string& ns);
// The enum class file up to its constants: the file start, the docblock, "class X extends \\KorvelEnum {"
// and one constant per value, named by `constant`.
void write_enum_head(code_writer& w, const pb::EnumDescriptor* en, const std::string& qualified,
                     std::string (*constant)(const std::string&));
// The static getDescriptor() of a message class: one KorvelDescriptorBuilder::describe() call with the
// fields by number, the class style's options and the extension ranges.
void write_get_descriptor(code_writer& w, const message_plan& plan, const options& opts);
// The settings array of a KorvelFieldDescriptor for a field or an extension.
void write_field_descriptor(code_writer& w, const pb::FieldDescriptor* field, const options& opts,
                            const std::string& name, bool extension);

template <typename D>
std::vector<std::string> leading_comments(const D* d) {
    pb::SourceLocation loc;
    if (!d->GetSourceLocation(&loc)) return {};
    return comment_lines(loc.leading_comments);
}

// One line comment: the first line of the leading comment, if any.
template <typename D>
std::string short_comment(const D* d) {
    for (const std::string& l : leading_comments(d)) {
        if (!l.empty()) return l;
    }
    return std::string();
}

// The protobuf-style classes (protobuf_api.cpp).
void write_protobuf_message(code_writer& w, const message_plan& plan, const options& opts);
void write_protobuf_enum(code_writer& w, const pb::EnumDescriptor* en, const std::string& qualified);

}  // namespace korvel_plugin

#endif
