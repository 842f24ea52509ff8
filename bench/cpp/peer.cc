// The native limit: the benchmark workloads through protoc-generated C++ classes and libprotobuf.
//   peer check DIR          parses DIR/w1.bin .. w5.bin (w5: the series of prices), writes each one's canonical values (.cpp.canon,
//                           the form of bench/readers.php) and its re-encoding (.cpp.bin)
//   peer time DIR SEC REPS  prints "wN decode|encode OPS": median over REPS repetitions of at least SEC s
//   peer memory FILE        prints the resident-memory growth (bytes) of one AddressBook decode
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "bench.pb.h"

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Every timed operation, and the decode in memory mode, adds a number taken from its result here.
// A volatile write is an observable effect, so the optimizer cannot drop the work as unused; the
// total is never printed.
volatile uint64_t sink;

// Reads in binary mode, so the bytes arrive unchanged. A file that cannot be opened yields an
// empty string, with no error reported here.
std::string read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void write_file(const std::string &path, const std::string &data)
{
    std::ofstream out(path, std::ios::binary);
    out << data;
}

std::string hex(const std::string &s)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: where char is signed, a byte of 0x80 or more would give a
    // negative index into digits. Byte 0xC3 gives index 12, then 3: "c3".
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Declared ahead because canonical and canonical_value call each other, one level of recursion per
// nested message.
void canonical(const Message &m, std::string &out);

// Appends one value as a type letter, a colon and the value, ending in a newline. `index` is used
// only for repeated fields; singular callers pass 0.
void canonical_value(const Message &m, const FieldDescriptor *f, int index, std::string &out)
{
    const Reflection *r = m.GetReflection();
    char buf[64];
    bool rep = f->is_repeated();
    switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            snprintf(buf, sizeof buf, "i:%" PRId32 "\n", rep ? r->GetRepeatedInt32(m, f, index) : r->GetInt32(m, f));
            out += buf;
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            snprintf(buf, sizeof buf, "i:%" PRId64 "\n", rep ? r->GetRepeatedInt64(m, f, index) : r->GetInt64(m, f));
            out += buf;
            break;
        case FieldDescriptor::CPPTYPE_DOUBLE: {
            double d = rep ? r->GetRepeatedDouble(m, f, index) : r->GetDouble(m, f);
            uint64_t bits;
            // The raw bits are written rather than decimal text, so nothing is rounded and 0.0
            // differs from -0.0. 1.0 becomes d:3ff0000000000000.
            memcpy(&bits, &d, 8);
            snprintf(buf, sizeof buf, "d:%016" PRIx64 "\n", bits);
            out += buf;
            break;
        }
        case FieldDescriptor::CPPTYPE_BOOL:
            out += (rep ? r->GetRepeatedBool(m, f, index) : r->GetBool(m, f)) ? "b:1\n" : "b:0\n";
            break;
        case FieldDescriptor::CPPTYPE_STRING:
            // Hex keeps a newline inside a string from breaking the one-value-per-line form: "a"
            // followed by a newline is s:610a.
            out += "s:" + hex(rep ? r->GetRepeatedString(m, f, index) : r->GetString(m, f)) + "\n";
            break;
        case FieldDescriptor::CPPTYPE_MESSAGE:
            // GetMessage on an unset field returns the default instance, which would print like a
            // present but empty message. The presence test keeps the two apart.
            if (!rep && !r->HasField(m, f)) {
                out += "null\n";
            } else {
                canonical(rep ? r->GetRepeatedMessage(m, f, index) : r->GetMessage(m, f), out);
            }
            break;
        default:
            // Types without a case above, such as float, uint32 or enum, leave this marker in the
            // output instead of being silently left out.
            out += "bad-type\n";
    }
}

// Walks the descriptor, not the fields that are set, so unset scalars appear with their defaults
// and an empty repeated field as a bare bracket pair. Fields come in their .proto declaration
// order, which need not be number order.
void canonical(const Message &m, std::string &out)
{
    const auto *d = m.GetDescriptor();
    out += "{\n";
    for (int i = 0; i < d->field_count(); i++) {
        const FieldDescriptor *f = d->field(i);
        if (f->is_repeated()) {
            out += "[\n";
            int n = m.GetReflection()->FieldSize(m, f);
            for (int j = 0; j < n; j++) {
                canonical_value(m, f, j, out);
            }
            out += "]\n";
        } else {
            canonical_value(m, f, 0, out);
        }
    }
    out += "}\n";
}

// Readers: every field once, through the generated accessors.
uint64_t read(const korvelbench::Phone &p)
{
    return p.number().size() + static_cast<uint64_t>(p.type());
}

uint64_t read(const korvelbench::Person &p)
{
    // The sum is unsigned and wraps modulo 2^64, so overflow is well defined. Strings count by
    // length; their bytes are not visited.
    uint64_t n = static_cast<uint64_t>(p.id()) + p.name().size() + p.email().size();
    for (const auto &ph : p.phones()) {
        n += read(ph);
    }
    n += static_cast<uint64_t>(p.created_at()) + static_cast<uint64_t>(p.score()) + p.active();
    for (int32_t t : p.tags()) {
        n += static_cast<uint64_t>(t);
    }
    return n;
}

uint64_t read(const korvelbench::AddressBook &b)
{
    uint64_t n = 0;
    for (const auto &p : b.people()) {
        n += read(p);
    }
    return n;
}

uint64_t read(const korvelbench::Series &s)
{
    uint64_t n = 0;
    for (int64_t t : s.ts()) {
        n += static_cast<uint64_t>(t);
    }
    for (double v : s.values()) {
        // The conversion drops the fraction: 101.75 adds 101.
        n += static_cast<uint64_t>(v);
    }
    return n;
}

uint64_t read(const korvelbench::Lines &l)
{
    uint64_t n = 0;
    for (const auto &s : l.lines()) {
        n += s.size();
    }
    return n;
}

// Returns the median operations per second over `reps` runs, which must be at least 1. The clock
// is read after every operation, so that cost is part of the result.
template <typename F>
double rate(F op, double seconds, int reps)
{
    std::vector<double> rates;
    for (int r = 0; r < reps; r++) {
        auto start = std::chrono::steady_clock::now();
        uint64_t n = 0;
        double elapsed;
        do {
            op();
            n++;
            elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        } while (elapsed < seconds);
        // Divides by the time really spent, since the last operation overruns the limit: three
        // operations ending at 1.2 s with a limit of 1 s give 2.5 per second, not 3.
        rates.push_back(static_cast<double>(n) / elapsed);
    }
    std::sort(rates.begin(), rates.end());
    // The middle of an odd count; for an even count the upper of the two middle values, so index 2
    // of 4.
    return rates[rates.size() / 2];
}

template <typename M>
void time_workload(const std::string &name, const std::string &bytes, double seconds, int reps)
{
    double dec = rate(
        [&] {
            // A new message per operation, so building and destroying it count towards decoding
            // and no storage is reused from the previous round.
            M m;
            m.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
            sink = sink + read(m);
        },
        seconds, reps);
    // Parsed once, outside the timed part, so encoding is measured alone on the same message each
    // time.
    M built;
    built.ParseFromString(bytes);
    double enc = rate(
        [&] {
            std::string out = built.SerializeAsString();
            sink = sink + out.size();
        },
        seconds, reps);
    printf("%s decode %.3f\n%s encode %.3f\n", name.c_str(), dec, name.c_str(), enc);
}

// Writes the two output files only after a successful parse; on failure it leaves both untouched.
template <typename M>
bool check_workload(const std::string &base)
{
    M m;
    if (!m.ParseFromString(read_file(base + ".bin"))) {
        fprintf(stderr, "peer: %s.bin does not parse\n", base.c_str());
        return false;
    }
    std::string canon;
    canonical(m, canon);
    write_file(base + ".cpp.canon", canon);
    write_file(base + ".cpp.bin", m.SerializeAsString());
    return true;
}

long status_kb(const char *key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    size_t n = strlen(key);
    while (std::getline(in, line)) {
        if (line.compare(0, n, key) == 0) {
            // The key includes its colon; one more character, the separator, is skipped. stol then
            // passes over leading blanks and stops before the unit: "VmRSS: 1234 kB" gives 1234.
            return std::stol(line.substr(n + 1));
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && strcmp(argv[1], "check") == 0) {
        std::string dir = argv[2];
        // The && chain stops at the first failure, so later workloads then write nothing.
        bool ok = check_workload<korvelbench::Person>(dir + "/w1") &&
                  check_workload<korvelbench::AddressBook>(dir + "/w2") &&
                  check_workload<korvelbench::Series>(dir + "/w3") &&
                  check_workload<korvelbench::Lines>(dir + "/w4") &&
                  check_workload<korvelbench::Series>(dir + "/w5");
        return ok ? 0 : 1;
    }
    if (argc >= 5 && strcmp(argv[1], "time") == 0) {
        std::string dir = argv[2];
        double seconds = atof(argv[3]);
        int reps = atoi(argv[4]);
        time_workload<korvelbench::Person>("w1", read_file(dir + "/w1.bin"), seconds, reps);
        time_workload<korvelbench::AddressBook>("w2", read_file(dir + "/w2.bin"), seconds, reps);
        time_workload<korvelbench::Series>("w3", read_file(dir + "/w3.bin"), seconds, reps);
        time_workload<korvelbench::Lines>("w4", read_file(dir + "/w4.bin"), seconds, reps);
        time_workload<korvelbench::Series>("w5", read_file(dir + "/w5.bin"), seconds, reps);
        return 0;
    }
    if (argc >= 3 && strcmp(argv[1], "memory") == 0) {
        std::string bytes = read_file(argv[2]);
        {
            // The inner block closes the stream, which flushes the write, so the peak is reset
            // before the first measurement below.
            std::ofstream clear("/proc/self/clear_refs");
            clear << "5";  // resets the peak resident size to the current one
        }
        // Taken after the input has been read, so the input's own bytes belong to the baseline and
        // not to the growth.
        long before = status_kb("VmRSS:");
        auto book = std::make_unique<korvelbench::AddressBook>();
        book->ParseFromString(bytes);
        sink = sink + read(*book);
        // The peak, unlike the current size, also covers memory that parsing used and gave back.
        long peak = status_kb("VmHWM:");
        // The status values are in kB: 5000 before and a peak of 5600 print 614400.
        printf("%ld\n", (peak - before) * 1024);
        return 0;
    }
    fprintf(stderr, "usage: peer check DIR | peer time DIR SECONDS REPS | peer memory FILE\n");
    return 2;
}
