// Parsing of the plugin parameter string.
#include "options.h"

#include <cctype>

namespace korvel_plugin {

namespace {

// Turns the comma-separated parameter text into an options struct, and decides which message types
// a selector covers. parse_options cuts the text at commas, divides each item at its first '=' and
// branches on the key; selector keys go through parse_selector, which fills the state that
// type_selector::matches reads. Values go into *out as they are parsed, so after a false return it
// may already hold earlier items. split keeps empty parts and returns one part more than there are
// separators, so its callers decide whether an empty part is skipped or refused.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type end = text.find(sep, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

std::string trim(const std::string& s) {
    std::string::size_type b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) b++;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) e--;
    // Text made only of blanks leaves b equal to e, which gives an empty string.
    return s.substr(b, e - b);
}

// A key without '=' selects every type, while "key=" is an error, because splitting the empty
// value still yields one empty name. Names are appended, so repeating a key widens its selection.
bool parse_selector(const std::string& key, const std::string& value, bool has_value, type_selector* sel,
                    std::string* error) {
    if (!has_value) {
        sel->all = true;
        return true;
    }
    for (const std::string& raw : split(value, '+')) {
        std::string name = trim(raw);
        // Descriptor full names carry no leading dot, so ".pkg.Item" is stored as "pkg.Item";
        // otherwise matches would not find it.
        if (!name.empty() && name[0] == '.') name.erase(0, 1);
        if (name.empty()) {
            *error = "parameter " + key + ": empty type name in \"" + value + "\"";
            return false;
        }
        if (name == "*") {
            sel->all = true;
        } else {
            sel->names.push_back(name);
        }
    }
    return true;
}

bool valid_php_identifier(const std::string& s) {
    if (s.empty()) return false;
    for (std::string::size_type i = 0; i < s.size(); i++) {
        // The cast keeps bytes from 0x80 up, which PHP allows in names, from turning negative, a
        // value std::isalpha may not be given.
        unsigned char c = static_cast<unsigned char>(s[i]);
        bool ok = c == '_' || std::isalpha(c) || c >= 0x80 || (i > 0 && std::isdigit(c));
        if (!ok) return false;
    }
    return true;
}

}  // namespace

bool type_selector::matches(const std::string& full_name) const {
    if (all) return true;
    for (const std::string& n : names) {
        if (n.size() >= 2 && n.compare(n.size() - 2, 2, ".*") == 0) {
            // "pkg.*" becomes the prefix "pkg.", which takes in "pkg.Item" and "pkg.sub.Item" but
            // not "pkgs.Item".
            std::string prefix = n.substr(0, n.size() - 1);  // keeps the dot
            if (full_name.compare(0, prefix.size(), prefix) == 0) return true;
        } else if (n == full_name) {
            return true;
        }
    }
    return false;
}

bool parse_options(const std::string& parameter, options* out, std::string* error) {
    if (trim(parameter).empty()) return true;
    for (const std::string& raw : split(parameter, ',')) {
        std::string item = trim(raw);
        // Stray commas are tolerated: "api=korvel,,no_defaults," gives two items.
        if (item.empty()) continue;
        // Only the first '=' divides the item; a later one stays in the value.
        std::string::size_type eq = item.find('=');
        bool has_value = eq != std::string::npos;
        std::string key = trim(has_value ? item.substr(0, eq) : item);
        std::string value = has_value ? trim(item.substr(eq + 1)) : std::string();

        if (key == "api") {
            if (value == "protobuf") {
                out->api = api_style::protobuf;
            } else if (value == "korvel") {
                out->api = api_style::korvel;
            } else {
                *error = "parameter api takes protobuf or korvel, got \"" + value + "\"";
                return false;
            }
        } else if (key == "unknown_fields") {
            if (!parse_selector(key, value, has_value, &out->unknown_fields, error)) return false;
        } else if (key == "single_property") {
            if (!parse_selector(key, value, has_value, &out->single_property, error)) return false;
        } else if (key == "wakeup_sleep") {
            if (!parse_selector(key, value, has_value, &out->wakeup_sleep, error)) return false;
        } else if (key == "single_property_name") {
            // An empty name fails this test too, so the key without a value is refused.
            if (!valid_php_identifier(value)) {
                *error = "parameter single_property_name needs a PHP property name, got \"" + value + "\"";
                return false;
            }
            out->single_property_name = value;
        } else if (key == "no_defaults") {
            if (has_value) {
                *error = "parameter no_defaults takes no value";
                return false;
            }
            out->no_defaults = true;
        } else if (key == "namespace_prefix") {
            // Accept "Vendor\Proto", "Vendor.Proto" and "Vendor/Proto".
            std::string ns;
            // Splitting by each separator in turn lets them be mixed: "Vendor.Proto/V1" ends up as
            // "Vendor\Proto\V1". Empty parts are dropped, so leading, trailing and doubled
            // separators vanish.
            for (const std::string& seg : split(value, '\\')) {
                for (const std::string& seg2 : split(seg, '.')) {
                    for (const std::string& part : split(seg2, '/')) {
                        if (part.empty()) continue;
                        if (!valid_php_identifier(part)) {
                            *error = "parameter namespace_prefix: \"" + part + "\" is not a PHP name";
                            return false;
                        }
                        if (!ns.empty()) ns += '\\';
                        ns += part;
                    }
                }
            }
            // Replaces any earlier prefix; an empty value sets it back to none.
            out->namespace_prefix = ns;
        } else {
            *error = "unknown parameter \"" + key +
                     "\" (known: api, unknown_fields, single_property, single_property_name, wakeup_sleep, "
                     "no_defaults, namespace_prefix)";
            return false;
        }
    }
    return true;
}

}  // namespace korvel_plugin
