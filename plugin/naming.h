// PHP names for proto types: namespaces, class names, escaping of reserved words, file paths and the
// generated-style accessor names that korvel's __call resolves back to a field.
#ifndef KORVEL_PLUGIN_NAMING_H
#define KORVEL_PLUGIN_NAMING_H

#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>

#include "options.h"

namespace korvel_plugin {

namespace pb = google::protobuf;

// True when the name (compared without regard to case) cannot be a PHP class name: keywords, the
// reserved type names and the magic constants.
bool is_reserved_class_name(const std::string& name);

// True when a class of this fully qualified name (no leading backslash) already exists in a plain PHP
// with korvel loaded: the engine's own classes in the global namespace and korvel's classes and aliases.
bool is_builtin_class(const std::string& qualified);

// The PHP namespace of the classes generated for a file (no leading or trailing backslash; empty for the
// global namespace): the file's php_namespace option when set, else the proto package with each segment
// capitalised and escaped; the namespace_prefix parameter goes in front.
std::string file_namespace(const pb::FileDescriptor* file, const options& opts);

// Fully qualified PHP class name (no leading backslash) of a message or enum. A nested type lives in the
// namespace named after its containing class: pkg.Outer.Inner becomes Pkg\Outer\Inner.
std::string qualified_class(const pb::Descriptor* message, const options& opts);
std::string qualified_class(const pb::EnumDescriptor* en, const options& opts);

// The class that registers a file's extension fields: <FileName>Extensions in the file's namespace.
std::string extensions_class(const pb::FileDescriptor* file, const options& opts);

// Splits "A\B\C" into namespace "A\B" and short name "C".
void split_qualified(const std::string& qualified, std::string* ns, std::string* short_name);

// Output path of a class for PSR-4 autoloading from the output folder: A\B\C -> A/B/C.php.
std::string class_file_path(const std::string& qualified);

// The bytes the runtime derives from the remainder of a generated-style method name (after get/set/...):
// the snake_case form that it matches against the lower-cased field names.
std::string derive_snake_case(const std::string& remainder);

// ASCII lower-case copy.
std::string ascii_lower(const std::string& s);

// True for the lower-cased names of KorvelMessage's own methods (and getDescriptor, which every generated
// class declares): a generated method of that name would clash with them.
bool is_message_method(const std::string& method);

// True when protobuf's PHP generator puts a prefix in front of this class or namespace name (compared
// without regard to case), or when PHP refuses it as a class name.
bool is_protobuf_reserved_class_name(const std::string& name);

// An enum value's constant name as protobuf's PHP generator gives it: "PB" in front of reserved words.
std::string protobuf_constant_name(const std::string& name);

// The CamelCase part of protobuf's accessor names: underscores go, the letter after one, after a digit
// and at the start is capitalised (foo_bar -> FooBar, foo2bar -> Foo2Bar, _x -> X).
std::string protobuf_camel_name(const std::string& field_name);

// A field as the runtime's name lookup sees it.
struct field_name {
    std::string original;  // the proto field name
    std::string lower;     // its ASCII lower-case form
};

// Accessor methods of one field: the remainder to put after get/set/has/clear/append/mutable, and which
// prefixes are usable (a prefix is not usable when prefix + remainder is a real method of the class, since
// then __call is never reached).
struct accessor_names {
    std::string remainder;  // empty when no remainder resolves to the field
    bool get = false, set = false, has = false, clear = false, append = false, mutable_ = false;
};

// Finds, for fields[index], a method-name remainder that the runtime resolves to exactly that field
// (walking the fields in the given order, as the runtime walks its schemes). Prefers CamelCase.
accessor_names find_accessor_names(const std::vector<field_name>& fields, std::size_t index);

}  // namespace korvel_plugin

#endif
