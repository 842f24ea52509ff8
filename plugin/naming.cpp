// PHP naming rules for the generated classes.
#include "naming.h"

#include <google/protobuf/descriptor.pb.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace korvel_plugin {

namespace {

// Reserved as class names in PHP 8 (keywords, type names, magic constants), plus the words that recent
// engines reserve or may reserve; escaping one too many costs nothing.
const char* const k_reserved[] = {
    "__halt_compiler", "abstract", "and", "array", "as", "break", "callable", "case", "catch", "class",
    "clone", "const", "continue", "declare", "default", "die", "do", "echo", "else", "elseif", "empty",
    "enddeclare", "endfor", "endforeach", "endif", "endswitch", "endwhile", "enum", "eval", "exit",
    "extends", "final", "finally", "fn", "for", "foreach", "function", "global", "goto", "if",
    "implements", "include", "include_once", "instanceof", "insteadof", "interface", "isset", "list",
    "match", "namespace", "new", "or", "parent", "print", "private", "protected", "public", "readonly",
    "require", "require_once", "return", "self", "static", "switch", "throw", "trait", "try", "unset",
    "use", "var", "while", "xor", "yield",
    "bool", "false", "float", "int", "iterable", "mixed", "never", "null", "numeric", "object",
    "resource", "string", "true", "void",
    "__class__", "__dir__", "__file__", "__function__", "__line__", "__method__", "__namespace__",
    "__trait__",
};

// Classes, interfaces and traits of a plain PHP 8.2 (php -n) in the global namespace.
const char* const k_builtin[] = {
    "AllowDynamicProperties",
    "AppendIterator",
    "ArgumentCountError",
    "ArithmeticError",
    "ArrayAccess",
    "ArrayIterator",
    "ArrayObject",
    "AssertionError",
    "Attribute",
    "BackedEnum",
    "BadFunctionCallException",
    "BadMethodCallException",
    "CachingIterator",
    "CallbackFilterIterator",
    "ClosedGeneratorException",
    "Closure",
    "CompileError",
    "Countable",
    "DateInterval",
    "DatePeriod",
    "DateTime",
    "DateTimeImmutable",
    "DateTimeInterface",
    "DateTimeZone",
    "DeflateContext",
    "Directory",
    "DirectoryIterator",
    "DivisionByZeroError",
    "DomainException",
    "EmptyIterator",
    "Error",
    "ErrorException",
    "Exception",
    "Fiber",
    "FiberError",
    "FilesystemIterator",
    "FilterIterator",
    "Generator",
    "GlobIterator",
    "HashContext",
    "InfiniteIterator",
    "InflateContext",
    "InternalIterator",
    "InvalidArgumentException",
    "Iterator",
    "IteratorAggregate",
    "IteratorIterator",
    "JsonException",
    "JsonSerializable",
    "LengthException",
    "LibXMLError",
    "LimitIterator",
    "LogicException",
    "MultipleIterator",
    "NoRewindIterator",
    "OpenSSLAsymmetricKey",
    "OpenSSLCertificate",
    "OpenSSLCertificateSigningRequest",
    "OuterIterator",
    "OutOfBoundsException",
    "OutOfRangeException",
    "OverflowException",
    "ParentIterator",
    "ParseError",
    "php_user_filter",
    "Random\\BrokenRandomEngineError",
    "Random\\CryptoSafeEngine",
    "Random\\Engine",
    "Random\\Engine\\Mt19937",
    "Random\\Engine\\PcgOneseq128XslRr64",
    "Random\\Engine\\Secure",
    "Random\\Engine\\Xoshiro256StarStar",
    "Random\\RandomError",
    "Random\\RandomException",
    "Random\\Randomizer",
    "RangeException",
    "RecursiveArrayIterator",
    "RecursiveCachingIterator",
    "RecursiveCallbackFilterIterator",
    "RecursiveDirectoryIterator",
    "RecursiveFilterIterator",
    "RecursiveIterator",
    "RecursiveIteratorIterator",
    "RecursiveRegexIterator",
    "RecursiveTreeIterator",
    "Reflection",
    "ReflectionAttribute",
    "ReflectionClass",
    "ReflectionClassConstant",
    "ReflectionEnum",
    "ReflectionEnumBackedCase",
    "ReflectionEnumUnitCase",
    "ReflectionException",
    "ReflectionExtension",
    "ReflectionFiber",
    "ReflectionFunction",
    "ReflectionFunctionAbstract",
    "ReflectionGenerator",
    "ReflectionIntersectionType",
    "ReflectionMethod",
    "ReflectionNamedType",
    "ReflectionObject",
    "ReflectionParameter",
    "ReflectionProperty",
    "ReflectionReference",
    "ReflectionType",
    "ReflectionUnionType",
    "ReflectionZendExtension",
    "Reflector",
    "RegexIterator",
    "ReturnTypeWillChange",
    "RuntimeException",
    "SeekableIterator",
    "SensitiveParameter",
    "SensitiveParameterValue",
    "Serializable",
    "SessionHandler",
    "SessionHandlerInterface",
    "SessionIdInterface",
    "SessionUpdateTimestampHandlerInterface",
    "SodiumException",
    "SplDoublyLinkedList",
    "SplFileInfo",
    "SplFileObject",
    "SplFixedArray",
    "SplHeap",
    "SplMaxHeap",
    "SplMinHeap",
    "SplObjectStorage",
    "SplObserver",
    "SplPriorityQueue",
    "SplQueue",
    "SplStack",
    "SplSubject",
    "SplTempFileObject",
    "stdClass",
    "Stringable",
    "Throwable",
    "Traversable",
    "TypeError",
    "UnderflowException",
    "UnexpectedValueException",
    "UnhandledMatchError",
    "UnitEnum",
    "ValueError",
    "WeakMap",
    "WeakReference",
    "__PHP_Incomplete_Class",
};

// korvel's own classes and their namespaced aliases.
const char* const k_korvel[] = {
    "Korvel", "KorvelInvalidByteSequenceException", "KorvelInvalidProtocolBufferException",
    "KorvelUninitializedMessageException", "KorvelDescriptor", "KorvelFieldDescriptor", "KorvelMessage",
    "KorvelMessageOptions", "KorvelEnum", "KorvelEnumDescriptor", "KorvelEnumValueDescriptor",
    "KorvelEnumDescriptorBuilder", "KorvelPHPMessageOptions", "KorvelDescriptorBuilder",
    "KorvelUnknownField", "KorvelUnknownFieldSet", "KorvelHelper", "KorvelExtensionRegistry",
    "KorvelDescribable", "KorvelEnumDescribable", "KorvelCheck", "KorvelRepeatedField", "KorvelMapField",
    "Korvel\\InvalidByteSequenceException", "Korvel\\InvalidProtocolBufferException",
    "Korvel\\UninitializedMessageException", "Korvel\\Descriptor", "Korvel\\FieldDescriptor",
    "Korvel\\Message", "Korvel\\MessageOptions", "Korvel\\Enum", "Korvel\\EnumDescriptor",
    "Korvel\\EnumValueDescriptor", "Korvel\\EnumDescriptorBuilder", "Korvel\\PHPMessageOptions",
    "Korvel\\DescriptorBuilder", "Korvel\\UnknownField", "Korvel\\UnknownFieldSet", "Korvel\\Helper",
    "Korvel\\ExtensionRegistry", "Korvel\\Describable", "Korvel\\EnumDescribable", "Korvel\\Check",
    "Korvel\\RepeatedField", "Korvel\\MapField",
};

// Changes only an ASCII a-z first byte, by the fixed distance of 32, so the result never depends
// on the locale. An empty string or a name starting with an underscore or digit comes back as it
// was.
std::string ucfirst(std::string s) {
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 32);
    return s;
}

// The reserved test ignores case but the spelling is kept: "List" becomes "List_", "Listing"
// stays.
std::string escape(const std::string& segment) {
    return is_reserved_class_name(segment) ? segment + "_" : segment;
}

// An empty side adds no separator, so names in the global namespace carry no leading backslash.
// is_builtin_class depends on that, because its tables hold names without one.
std::string join_ns(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + "\\" + b;
}

// Strips backslashes at both ends and collapses doubled ones.
std::string clean_namespace(const std::string& ns) {
    std::string out;
    for (char c : ns) {
        // Testing out.empty() drops leading backslashes, and testing the last kept character
        // collapses runs: "\Foo\\Bar\" leaves this loop as "Foo\Bar\", with only the trailing one
        // still to strip.
        if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == '\\') out.pop_back();
    return out;
}

// The class segment for one type name. korvel style: php_class_prefix in front, a trailing underscore
// when reserved. protobuf style, as protobuf's PHP generator names classes: php_class_prefix in front when
// the file sets one, else "PB" (in package google.protobuf "GPB") in front of a reserved name.
std::string type_segment(const pb::FileDescriptor* file, const std::string& name, const options& opts) {
    const std::string& prefix = file->options().php_class_prefix();
    // The reserved test runs on the prefixed name, so with prefix "X" a message List becomes
    // "XList" and needs no underscore. Without a prefix it becomes "List_".
    if (opts.api == api_style::korvel) return escape(prefix + name);
    // In protobuf style a prefix switches the reserved-word test off altogether; the combined name
    // is used whatever it spells.
    if (!prefix.empty()) return prefix + name;
    if (is_protobuf_reserved_class_name(name)) return (file->package() == "google.protobuf" ? "GPB" : "PB") + name;
    return name;
}

// Folds ASCII letters only. The size test comes first so that names of different length are
// rejected without building two lowered copies.
bool ci_equal(const std::string& a, const std::string& b) {
    return a.size() == b.size() && ascii_lower(a) == ascii_lower(b);
}


// Which field the runtime's lookup finds for a method-name remainder: the first field (in order) whose
// lower-cased name equals the derived snake_case form, or whose name has upper-case letters and equals
// the remainder without regard to case.
long resolve(const std::vector<field_name>& fields, const std::string& remainder) {
    // The snake_case form depends on the remainder alone, so it is computed once for all fields.
    // Both tests below run on one field before the next is tried, so an earlier field wins even
    // when a later one would match more literally.
    std::string snake = derive_snake_case(remainder);
    for (std::size_t i = 0; i < fields.size(); i++) {
        const field_name& f = fields[i];
        if (f.lower == snake) return static_cast<long>(i);
        // Only fields with upper-case letters get this looser comparison. Remainder "FooBar"
        // derives "foo_bar", which misses a field fooBar, but this test finds it; an
        // all-lower-case field foobar is not found by "FooBar".
        if (f.original != f.lower && ci_equal(remainder, f.original)) return static_cast<long>(i);
    }
    // No field answers to this remainder. The value is negative so that it can never equal a real
    // index in find_accessor_names.
    return -1;
}

}  // namespace

// PHP method names ignore case, so the argument is lowered before the lookup and every entry in
// the set has to be written in lower case. An upper-case letter in an entry would make it
// unmatchable.
bool is_message_method(const std::string& method) {
    static const std::set<std::string> methods = {
        "__construct", "serializetostring", "parsefromstring", "mergefrom", "clear", "clearall", "has",
        "get", "mutable", "set", "setfrom", "append", "hasextension", "getextension", "setextension",
        "clearextension", "discardunknownfields", "getunknownfieldset", "containerof", "jsonserialize",
        "toarray", "current", "key", "next", "rewind", "valid", "__call", "getdescriptor",
        "mergefromstring", "whichoneof", "bytesize", "serializetojsonstring", "mergefromjsonstring",
    };
    return methods.count(ascii_lower(method)) > 0;
}

// Shorter than k_reserved: "enum", "numeric", "resource" and the magic constants such as
// "__class__" are absent. A message named Enum therefore keeps its name in protobuf style but
// becomes "Enum_" in korvel style. Merging the two lists would rename generated classes.
bool is_protobuf_reserved_class_name(const std::string& name) {
    // protobuf's list, plus the names PHP refuses as class names that the list lacks.
    static const std::set<std::string> words = {
        "abstract", "and", "array", "as", "break", "callable", "case", "catch", "class", "clone", "const",
        "continue", "declare", "default", "die", "do", "echo", "else", "elseif", "empty", "enddeclare",
        "endfor", "endforeach", "endif", "endswitch", "endwhile", "eval", "exit", "extends", "final",
        "finally", "fn", "for", "foreach", "function", "global", "goto", "if", "implements", "include",
        "include_once", "instanceof", "insteadof", "interface", "isset", "list", "match", "namespace", "new",
        "or", "parent", "print", "private", "protected", "public", "readonly", "require", "require_once",
        "return", "self", "static", "switch", "throw", "trait", "try", "unset", "use", "var", "while", "xor",
        "yield", "int", "float", "bool", "string", "true", "false", "null", "void", "iterable",
        "object", "mixed", "never", "__halt_compiler",
    };
    return words.count(ascii_lower(name)) > 0;
}

// A separate list from the class-name one: type names such as "int" and "string", and also "self",
// "parent" and "readonly", are left alone here. The match ignores case while the spelling is kept,
// so "class" gives "PBclass" and "CLASS" gives "PBCLASS".
std::string protobuf_constant_name(const std::string& name) {
    static const std::set<std::string> words = {
        "abstract", "and", "array", "as", "break", "callable", "case", "catch", "class", "clone", "const",
        "continue", "declare", "default", "die", "do", "echo", "else", "elseif", "empty", "enddeclare",
        "endfor", "endforeach", "endif", "endswitch", "endwhile", "eval", "exit", "extends", "final",
        "finally", "fn", "for", "foreach", "function", "global", "goto", "if", "implements", "include",
        "include_once", "instanceof", "insteadof", "interface", "isset", "list", "match", "namespace", "new",
        "or", "print", "private", "protected", "public", "require", "require_once", "return", "static",
        "switch", "throw", "trait", "try", "unset", "use", "var", "while", "xor", "yield",
    };
    return words.count(ascii_lower(name)) > 0 ? "PB" + name : name;
}

// Builds the name in one pass, with cap_next carrying the decision to capitalise from one
// character to the next. It starts true so that the first letter is raised: "foo_bar2baz" becomes
// "FooBar2Baz".
std::string protobuf_camel_name(const std::string& field_name) {
    std::string out;
    bool cap_next = true;
    for (char c : field_name) {
        if (c >= 'a' && c <= 'z') {
            out += cap_next ? static_cast<char>(c - 32) : c;
            cap_next = false;
        } else if (c >= 'A' && c <= 'Z') {
            // An existing capital is kept as it is, so "fooBar" and "foo_bar" both give "FooBar".
            out += c;
            cap_next = false;
        } else if (c >= '0' && c <= '9') {
            out += c;
            // A digit asks for a capital after it, just as a separator does, but is itself kept.
            cap_next = true;
        } else {
            // Underscores and any other characters are dropped, leaving only the request for a
            // capital; several in a row act like one.
            cap_next = true;
        }
    }
    return out;
}

// Uses explicit ranges instead of std::tolower, so the result is the same in every locale and
// bytes outside A-Z, including those of UTF-8 sequences, pass through unchanged. The name lookups
// in this code all compare through it.
std::string ascii_lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return out;
}

bool is_reserved_class_name(const std::string& name) {
    // The table goes in as written and only the argument is lowered, so new entries in k_reserved
    // must be lower case.
    static const std::set<std::string> words(std::begin(k_reserved), std::end(k_reserved));
    return words.count(ascii_lower(name)) > 0;
}

// Expects the full name with backslashes and no leading one. "Exception" matches, "Foo\Exception"
// does not, since a class in another namespace does not clash.
bool is_builtin_class(const std::string& qualified) {
    static std::set<std::string> names;
    if (names.empty()) {
        // Unlike k_reserved, these tables keep PHP's own spelling, so each entry is lowered on the
        // way in to match the lowered argument.
        for (const char* n : k_builtin) names.insert(ascii_lower(n));
        for (const char* n : k_korvel) names.insert(ascii_lower(n));
    }
    return names.count(ascii_lower(qualified)) > 0;
}

std::string file_namespace(const pb::FileDescriptor* file, const options& opts) {
    std::string ns;
    // Tests presence, not content: a php_namespace set to an empty string puts the classes in the
    // global namespace (below any prefix) instead of falling back to the package. Its segments are
    // not checked against the reserved words; only those derived from the package are.
    if (file->options().has_php_namespace()) {
        ns = clean_namespace(file->options().php_namespace());
    } else {
        std::string pkg = file->package();
        std::string::size_type start = 0;
        while (start < pkg.size()) {
            std::string::size_type dot = pkg.find('.', start);
            // Treats the end of the package as a final dot, so the last part takes the same path
            // as the others. start then moves past the end and the loop stops.
            if (dot == std::string::npos) dot = pkg.size();
            std::string part = pkg.substr(start, dot - start);
            if (!part.empty()) {
                // Each package part becomes one namespace segment, checked for reserved words by
                // itself: "foo.list" gives "Foo\List_" in korvel style and "Foo\PBList" in
                // protobuf style.
                part = ucfirst(part);
                if (opts.api == api_style::protobuf) {
                    ns = join_ns(ns, is_protobuf_reserved_class_name(part) ? "PB" + part : part);
                } else {
                    ns = join_ns(ns, escape(part));
                }
            }
            start = dot + 1;
        }
    }
    // The prefix goes in front of either kind of namespace, and is joined as given, without
    // cleaning or escaping.
    return join_ns(opts.namespace_prefix, ns);
}

// A class that PHP or korvel already defines gets a trailing underscore (korvel style) or "PB" in front
// (protobuf style, as protobuf's generator treats reserved names).
std::string class_in(const std::string& outer, const std::string& segment, const options& opts) {
    // The check needs the full name, because only the namespace decides whether there is a clash.
    // A message Exception without a namespace becomes "Exception_" or "PBException", while
    // "Foo\Exception" is kept.
    std::string qualified = join_ns(outer, segment);
    if (!is_builtin_class(qualified)) return qualified;
    return opts.api == api_style::protobuf ? join_ns(outer, "PB" + segment) : qualified + "_";
}

// Recurses outwards, so the class name of the enclosing message serves as the namespace of a
// nested one, with any renaming included. In package foo, Item inside List becomes
// "Foo\List_\Item" in korvel style. type_segment runs at each level, so a php_class_prefix is
// repeated: "Foo\XList\XItem".
std::string qualified_class(const pb::Descriptor* message, const options& opts) {
    const pb::Descriptor* parent = message->containing_type();
    std::string outer = parent ? qualified_class(parent, opts) : file_namespace(message->file(), opts);
    return class_in(outer, type_segment(message->file(), message->name(), opts), opts);
}

// Must follow the same steps as the message overload, which it calls for the enclosing message;
// otherwise a nested enum would land in a different namespace from its sibling messages.
std::string qualified_class(const pb::EnumDescriptor* en, const options& opts) {
    const pb::Descriptor* parent = en->containing_type();
    std::string outer = parent ? qualified_class(parent, opts) : file_namespace(en->file(), opts);
    return class_in(outer, type_segment(en->file(), en->name(), opts), opts);
}

// Derives the class from the file's base name: "dir/foo_bar.proto" gives "FooBarExtensions" in the
// file's namespace. php_class_prefix is not applied.
std::string extensions_class(const pb::FileDescriptor* file, const options& opts) {
    std::string base = file->name();
    std::string::size_type slash = base.rfind('/');
    if (slash != std::string::npos) base = base.substr(slash + 1);
    // The size test keeps a file named just ".proto" from being cut down to nothing; it yields
    // "ProtoExtensions".
    if (base.size() > 6 && base.compare(base.size() - 6, 6, ".proto") == 0) base.resize(base.size() - 6);
    std::string camel;
    bool upper_next = true;
    for (char c : base) {
        // The cast matters: passing a negative char to the cctype functions is undefined
        // behaviour.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            camel += upper_next ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper_next = false;
        } else {
            upper_next = true;
        }
    }
    // A PHP class name cannot start with a digit, so "2fa.proto" becomes "File2faExtensions". A
    // base name without letters or digits, such as "_", becomes "FileExtensions".
    if (camel.empty() || std::isdigit(static_cast<unsigned char>(camel[0]))) camel = "File" + camel;
    return class_in(file_namespace(file, opts), escape(camel + "Extensions"), opts);
}

// Splits at the last backslash, so a nested class gets its parent's class name as the end of its
// namespace. A global class gets an empty namespace.
void split_qualified(const std::string& qualified, std::string* ns, std::string* short_name) {
    std::string::size_type pos = qualified.rfind('\\');
    if (pos == std::string::npos) {
        ns->clear();
        *short_name = qualified;
    } else {
        *ns = qualified.substr(0, pos);
        *short_name = qualified.substr(pos + 1);
    }
}

// Gives one file per class, with namespaces as directories: "Foo\Outer\Inner" becomes
// "Foo/Outer/Inner.php". The path is relative as long as the name has no leading backslash.
std::string class_file_path(const std::string& qualified) {
    std::string path = qualified;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path + ".php";
}

// resolve uses this to predict the runtime's lookup, so the rule here has to stay in step with the
// runtime's. It does not invert every CamelCase name, which is why find_accessor_names checks each
// candidate.
std::string derive_snake_case(const std::string& remainder) {
    std::string snake;
    bool prev_upper = false;
    std::size_t m = remainder.size();
    for (std::size_t i = 0; i < m; i++) {
        char c = remainder[i];
        if (c >= 'A' && c <= 'Z') {
            bool next_lower = i + 1 < m && remainder[i + 1] >= 'a' && remainder[i + 1] <= 'z';
            bool last = i + 1 == m;
            // A capital starts a new word when a lower-case letter follows, or when it ends the
            // name after a non-capital. "HTTPServer" gives "http_server" and "FooB" gives "foo_b",
            // but "FooAB" gives "fooab". An underscore already present is not merged: "Foo_Bar"
            // gives "foo__bar".
            if (i != 0 && (next_lower || (last && !prev_upper))) snake += '_';
            snake += static_cast<char>(c + 32);
            prev_upper = true;
        } else {
            snake += c;
            prev_upper = false;
        }
    }
    return snake;
}

// Picks a spelling that leads back to this very field, then reports which accessors can use it.
// index must be within fields, and fields must be in the order the lookup sees, since resolve lets
// the first match win.
accessor_names find_accessor_names(const std::vector<field_name>& fields, std::size_t index) {
    accessor_names out;
    const field_name& f = fields[index];

    // CamelCase: an underscore before a letter goes and the letter is capitalised; other underscores
    // stay (foo_bar_2 -> FooBar_2, which the runtime reads back as foo_bar_2).
    std::vector<std::string> candidates;
    std::string camel;
    const std::string& o = f.original;
    for (std::size_t i = 0; i < o.size(); i++) {
        char c = o[i];
        // Looks one character ahead, so in "foo__bar" only the second underscore goes, giving
        // "Foo_Bar", which reads back as "foo__bar". A trailing underscore is kept.
        if (c == '_' && i + 1 < o.size() && std::isalpha(static_cast<unsigned char>(o[i + 1]))) continue;
        bool after_drop = i > 0 && o[i - 1] == '_' && std::isalpha(static_cast<unsigned char>(c));
        camel += ((i == 0 || after_drop) && c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    }
    // Order is preference. For a_b the first candidate "AB" reads back as "ab" and fails, so "A_b"
    // is taken. With fields fb and fB, the second field needs its original spelling: "FB" finds fb
    // first, while "fB" derives "f_b" and reaches fB.
    candidates.push_back(camel);
    candidates.push_back(ucfirst(f.original));
    candidates.push_back(f.original);

    for (const std::string& r : candidates) {
        // A candidate that resolves to another field is refused as firmly as one that resolves to
        // none, since its accessor would act on the wrong field.
        if (r.empty() || resolve(fields, r) != static_cast<long>(index)) continue;
        out.remainder = r;
        break;
    }
    // An empty remainder tells the caller that no spelling reaches the field; the accessor flags
    // are then left at their initial values.
    if (out.remainder.empty()) return out;
    const std::string& r = out.remainder;
    // Each flag is decided separately, so a clash removes only the accessor concerned. Field all
    // loses just clearAll; field extension loses get, set, has and clear but keeps append and
    // mutable. The flags cover name clashes only and say nothing about whether the field is
    // repeated.
    out.get = !is_message_method("get" + r);
    out.set = !is_message_method("set" + r);
    out.has = !is_message_method("has" + r);
    out.clear = !is_message_method("clear" + r);
    out.append = !is_message_method("append" + r);
    out.mutable_ = !is_message_method("mutable" + r);
    return out;
}

}  // namespace korvel_plugin
