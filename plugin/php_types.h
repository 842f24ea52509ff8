// How proto field types appear in the generated PHP: the Korvel::TYPE_* constants, the value types that
// korvel stores and returns (for docblocks), and PHP literals for proto2 default values.
#ifndef KORVEL_PLUGIN_PHP_TYPES_H
#define KORVEL_PLUGIN_PHP_TYPES_H

#include <string>

#include <google/protobuf/descriptor.h>

#include "options.h"

namespace korvel_plugin {

namespace pb = google::protobuf;

// "TYPE_INT32" etc.: the name of the Korvel class constant for the field's type.
std::string korvel_type_constant(const pb::FieldDescriptor* field);

// The proto spelling of a field's type for comments: "int32", "map<string, int32>", "pkg.Foo".
std::string proto_type_name(const pb::FieldDescriptor* field);

// The type of one element as the message holds it (docblock form, classes fully qualified with a
// leading backslash): decoded numbers are numeric strings, values set from PHP keep their int or float.
std::string php_element_type(const pb::FieldDescriptor* field, const options& opts);

// The type a setter accepts for one element.
std::string php_element_param_type(const pb::FieldDescriptor* field, const options& opts);

// PHP literal of the field's initial value: the proto2 default when the field has one (and the
// no_defaults parameter is off), else "null". Repeated fields give "null" too: korvel starts them as an
// empty array by itself.
std::string php_default_literal(const pb::FieldDescriptor* field, const options& opts);

// A single-quoted PHP string literal of arbitrary bytes (double-quoted with escapes when the bytes are not
// all printable ASCII).
std::string php_string_literal(const std::string& bytes);

}  // namespace korvel_plugin

#endif
