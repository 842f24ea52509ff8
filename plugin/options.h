// Plugin parameters: what `protoc --korvel_out=PARAMS:DIR` (or --korvel_opt) asks of the generator.
#ifndef KORVEL_PLUGIN_OPTIONS_H
#define KORVEL_PLUGIN_OPTIONS_H

#include <string>
#include <vector>

namespace korvel_plugin {

// Chooses message types by their full proto name: every type, or the listed names, where "pkg.*" stands
// for every type whose full name starts with "pkg.".
struct type_selector {
    bool all = false;
    std::vector<std::string> names;

    bool any() const { return all || !names.empty(); }
    bool matches(const std::string& full_name) const;
};

// Which API the generated message classes offer.
enum class api_style {
    protobuf,  // real typed methods named and behaving as protobuf's generated PHP classes do (default)
    korvel,    // korvel's generated-style accessors through __call, listed in the docblock
};

struct options {
    api_style api = api_style::protobuf;
    type_selector unknown_fields;   // keep unknown fields (setProcessUnknownFields)
    type_selector single_property;  // all field values in one array property (setUseSingleProperty)
    type_selector wakeup_sleep;     // call __sleep/__wakeup around encode and decode (setUseWakeupAndSleep)
    std::string single_property_name = "_properties";
    bool no_defaults = false;       // ignore proto2 [default = ...]: every singular field starts as null
    std::string namespace_prefix;   // prepended to every namespace, PHP form ("Vendor\Proto"), may be empty
};

// Parses the comma-separated parameter string. Returns false and sets *error for an unknown or malformed
// parameter.
bool parse_options(const std::string& parameter, options* out, std::string* error);

}  // namespace korvel_plugin

#endif
