// The C++ side of the reference: protobuf's C++ library with the classes that protoc --cpp_out makes
// from the conformance schema. A long-lived helper of campaign.py: it reads framed requests on stdin
// (4-byte big-endian length, then the request) and answers each one the same way on stdout.
//
// Request: one operation byte, the full message type name (for example "korvelconf.P2All"), a NUL,
// then the wire bytes.
//   'c'  parse the bytes; answer "1" and the canonical form of the message (below), or "0" and the
//        parser's complaint when the bytes do not parse.
//   's'  parse the bytes and serialize the message again with the C++ library's own serializer;
//        answer "1" and the bytes, or "0".
//
// Canonical form: JSON that campaign.py turns into the form ref.canon gives for the Python reference.
// A message is an object keyed by field number (extensions included) over the fields it holds, plus
// "unknown": [[number, wire type, value], ...] for unknown fields. Values: integers and bools as JSON
// numbers and booleans (64-bit ones as strings of decimal digits, to keep them exact), enums as their
// numbers, strings and bytes as {"h": hex}, doubles and floats as {"f": the bits of the value as a
// double} or {"nan": sign}, nested messages as objects, repeated fields as arrays, and map fields as
// arrays of [key, value] pairs. Unknown values: varints and fixed values as decimal strings, length-
// delimited ones as {"h": hex}, groups as {"g": [[number, wire type, value], ...]}.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>
#include <google/protobuf/unknown_field_set.h>

#include "korvelconf2.pb.h"
#include "korvelconf3.pb.h"

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::MessageFactory;
using google::protobuf::Reflection;
using google::protobuf::UnknownField;
using google::protobuf::UnknownFieldSet;

namespace {

void hex(std::string *out, const std::string &bytes)
{
    static const char digits[] = "0123456789abcdef";
    out->append("{\"h\":\"");
    for (unsigned char c : bytes) {
        out->push_back(digits[c >> 4]);
        out->push_back(digits[c & 15]);
    }
    out->append("\"}");
}

void number(std::string *out, unsigned long long v) { out->append("\"" + std::to_string(v) + "\""); }
void number(std::string *out, long long v) { out->append("\"" + std::to_string(v) + "\""); }

void real(std::string *out, double v)
{
    if (std::isnan(v)) {
        out->append(std::signbit(v) ? "{\"nan\":true}" : "{\"nan\":false}");
        return;
    }
    uint64_t bits;
    memcpy(&bits, &v, 8);
    out->append("{\"f\":\"" + std::to_string(bits) + "\"}");
}

// The wire type of an unknown field (the library numbers its kinds in another order).
int wire_type(UnknownField::Type t)
{
    switch (t) {
        case UnknownField::TYPE_VARINT:
            return 0;
        case UnknownField::TYPE_FIXED64:
            return 1;
        case UnknownField::TYPE_LENGTH_DELIMITED:
            return 2;
        case UnknownField::TYPE_GROUP:
            return 3;
        case UnknownField::TYPE_FIXED32:
            return 5;
    }
    return -1;
}

void unknown_set(std::string *out, const UnknownFieldSet &set)
{
    out->push_back('[');
    for (int i = 0; i < set.field_count(); i++) {
        const UnknownField &f = set.field(i);
        if (i) {
            out->push_back(',');
        }
        out->append("[" + std::to_string(f.number()) + "," + std::to_string(wire_type(f.type())) + ",");
        switch (f.type()) {
            case UnknownField::TYPE_VARINT:
                number(out, static_cast<unsigned long long>(f.varint()));
                break;
            case UnknownField::TYPE_FIXED32:
                number(out, static_cast<unsigned long long>(f.fixed32()));
                break;
            case UnknownField::TYPE_FIXED64:
                number(out, static_cast<unsigned long long>(f.fixed64()));
                break;
            case UnknownField::TYPE_LENGTH_DELIMITED:
                hex(out, f.length_delimited());
                break;
            case UnknownField::TYPE_GROUP:
                out->append("{\"g\":");
                unknown_set(out, f.group());
                out->push_back('}');
                break;
        }
        out->push_back(']');
    }
    out->push_back(']');
}

void canon(std::string *out, const Message &m);

// One value of a field: element `index` of a repeated field, or the singular value when index < 0.
void value(std::string *out, const Message &m, const FieldDescriptor *fd, int index)
{
    const Reflection *r = m.GetReflection();
    const bool rep = index >= 0;
    switch (fd->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            out->append(std::to_string(rep ? r->GetRepeatedInt32(m, fd, index) : r->GetInt32(m, fd)));
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            out->append(std::to_string(rep ? r->GetRepeatedUInt32(m, fd, index) : r->GetUInt32(m, fd)));
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            number(out, static_cast<long long>(rep ? r->GetRepeatedInt64(m, fd, index) : r->GetInt64(m, fd)));
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            number(out, static_cast<unsigned long long>(rep ? r->GetRepeatedUInt64(m, fd, index)
                                                            : r->GetUInt64(m, fd)));
            break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            real(out, rep ? r->GetRepeatedDouble(m, fd, index) : r->GetDouble(m, fd));
            break;
        case FieldDescriptor::CPPTYPE_FLOAT:
            real(out, static_cast<double>(rep ? r->GetRepeatedFloat(m, fd, index) : r->GetFloat(m, fd)));
            break;
        case FieldDescriptor::CPPTYPE_BOOL:
            out->append((rep ? r->GetRepeatedBool(m, fd, index) : r->GetBool(m, fd)) ? "true" : "false");
            break;
        case FieldDescriptor::CPPTYPE_ENUM:
            out->append(std::to_string(rep ? r->GetRepeatedEnumValue(m, fd, index) : r->GetEnumValue(m, fd)));
            break;
        case FieldDescriptor::CPPTYPE_STRING:
            hex(out, rep ? r->GetRepeatedString(m, fd, index) : r->GetString(m, fd));
            break;
        case FieldDescriptor::CPPTYPE_MESSAGE:
            canon(out, rep ? r->GetRepeatedMessage(m, fd, index) : r->GetMessage(m, fd));
            break;
    }
}

void canon(std::string *out, const Message &m)
{
    const Reflection *r = m.GetReflection();
    std::vector<const FieldDescriptor *> fields;
    r->ListFields(m, &fields);
    out->push_back('{');
    bool first = true;
    for (const FieldDescriptor *fd : fields) {
        if (!first) {
            out->push_back(',');
        }
        first = false;
        out->append("\"" + std::to_string(fd->number()) + "\":");
        if (!fd->is_repeated()) {
            value(out, m, fd, -1);
            continue;
        }
        const bool map = fd->is_map();
        out->push_back('[');
        for (int i = 0, n = r->FieldSize(m, fd); i < n; i++) {
            if (i) {
                out->push_back(',');
            }
            if (map) {
                const Message &entry = r->GetRepeatedMessage(m, fd, i);
                const Descriptor *ed = entry.GetDescriptor();
                out->push_back('[');
                value(out, entry, ed->FindFieldByNumber(1), -1);
                out->push_back(',');
                value(out, entry, ed->FindFieldByNumber(2), -1);
                out->push_back(']');
            } else {
                value(out, m, fd, i);
            }
        }
        out->push_back(']');
    }
    const UnknownFieldSet &unknown = r->GetUnknownFields(m);
    if (!unknown.empty()) {
        if (!first) {
            out->push_back(',');
        }
        out->append("\"unknown\":");
        unknown_set(out, unknown);
    }
    out->push_back('}');
}

bool read_exact(void *buf, size_t n)
{
    return n == 0 || fread(buf, 1, n, stdin) == n;
}

void answer(const std::string &body)
{
    unsigned char len[4] = {static_cast<unsigned char>(body.size() >> 24), static_cast<unsigned char>(body.size() >> 16),
                            static_cast<unsigned char>(body.size() >> 8), static_cast<unsigned char>(body.size())};
    fwrite(len, 1, 4, stdout);
    fwrite(body.data(), 1, body.size(), stdout);
    fflush(stdout);
}

}  // namespace

int main()
{
    GOOGLE_PROTOBUF_VERIFY_VERSION;
    // The generated classes register their descriptors in the generated pool; touch both files.
    korvelconf::P2All p2;
    korvelconf::P3All p3;
    (void)p2;
    (void)p3;
    for (;;) {
        unsigned char len[4];
        if (!read_exact(len, 4)) {
            return 0;
        }
        const size_t n = (size_t{len[0]} << 24) | (size_t{len[1]} << 16) | (size_t{len[2]} << 8) | len[3];
        std::string req(n, '\0');
        if (!read_exact(&req[0], n) || n < 2) {
            return 1;
        }
        const char op = req[0];
        const size_t nul = req.find('\0', 1);
        if (nul == std::string::npos) {
            return 1;
        }
        const std::string type = req.substr(1, nul - 1);
        const std::string data = req.substr(nul + 1);
        const Descriptor *d = DescriptorPool::generated_pool()->FindMessageTypeByName(type);
        if (!d) {
            answer("0no such type " + type);
            continue;
        }
        std::unique_ptr<Message> m(MessageFactory::generated_factory()->GetPrototype(d)->New());
        // ParsePartialFromString: a missing required field is no parse error here; the campaign
        // compares what was read.
        if (!m->ParsePartialFromString(data)) {
            answer("0the C++ library cannot parse it");
            continue;
        }
        std::string out = "1";
        if (op == 'c') {
            canon(&out, *m);
        } else if (op == 's') {
            std::string bytes;
            m->SerializePartialToString(&bytes);
            out += bytes;
        } else {
            out = "0unknown operation";
        }
        answer(out);
    }
}
