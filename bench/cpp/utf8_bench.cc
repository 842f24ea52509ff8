// Times korvel's UTF-8 kernels against simdjson's validator on the texts the benchmark workloads use:
// 100-byte ASCII lines (W4), short names, and longer mixed texts. Prints nanoseconds per text.
//   bash bench/utf8.sh
#include "codec/utf8.h"

#include <simdjson.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Receives the result of every timed call; being volatile, it forces each store, so the calls
// cannot be optimised away.
volatile bool sink;

// Returns the lowest nanoseconds per text, not per byte, of five repetitions. `texts` must not be
// empty, or the count would never advance.
template <typename F>
double time_ns(const std::vector<std::string> &texts, F &&f)
{
    double best = 1e30;
    for (int rep = 0; rep < 5; rep++) {
        const auto t0 = std::chrono::steady_clock::now();
        size_t n = 0;
        // Only whole passes are made: 1000 texts take 2000 passes, while the single 64 KiB text is
        // processed 2,000,000 times per repetition.
        while (n < 2000000) {
            for (const auto &s : texts) {
                sink = f(s);
            }
            n += texts.size();
        }
        const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / n;
        // Interruptions can only add time, so the minimum is the least disturbed run.
        best = ns < best ? ns : best;
    }
    return best;
}

}  // namespace

int main()
{
    std::vector<std::pair<const char *, std::vector<std::string>>> sets;
    std::vector<std::string> lines, names, mixed, big;
    for (int i = 0; i < 1000; i++) {
        // 90 letters, 5 characters of "line " and 5 digits make exactly 100 bytes; starting at
        // 10000 keeps the digit count fixed.
        lines.push_back(std::string(90, static_cast<char>('a' + i % 26)) + "line " + std::to_string(10000 + i));
        names.push_back("Person " + std::to_string(i));
        std::string m;
        while (m.size() < 300) {
            // Each round adds 25 bytes, with one two-byte and two three-byte characters, so twelve
            // rounds reach 300 without splitting a character.
            m += "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC plain words ";
        }
        mixed.push_back(m);
    }
    big.push_back(std::string(64 * 1024, 'q'));
    sets.push_back({"W4 line, 100 B ASCII", lines});
    sets.push_back({"name, 10-11 B ASCII", names});
    sets.push_back({"mixed, 300+ B", mixed});
    sets.push_back({"64 KiB ASCII", big});
    // Shared by both copying variants; it must hold the longest text, 64 KiB.
    std::vector<uint8_t> dst(70 * 1024);
    std::printf("| text | simdjson validate | korvel validate | korvel copy+validate | memcpy + korvel validate |\n");
    std::printf("|---|--:|--:|--:|--:|\n");
    for (const auto &set : sets) {
        const double sj = time_ns(set.second, [](const std::string &s) { return simdjson::validate_utf8(s.data(), s.size()); });
        const double kv = time_ns(set.second, [](const std::string &s) { return korvel::utf8_is_valid(s.data(), s.size()); });
        const double kc = time_ns(set.second, [&](const std::string &s) { return korvel::utf8_copy_valid(dst.data(), s.data(), s.size()); });
        // Two separate passes, copy then validation of the source, as the baseline for the
        // combined kernel.
        const double mk = time_ns(set.second, [&](const std::string &s) {
            memcpy(dst.data(), s.data(), s.size());
            return korvel::utf8_is_valid(s.data(), s.size());
        });
        std::printf("| %s | %.1f ns | %.1f ns | %.1f ns | %.1f ns |\n", set.first, sj, kv, kc, mk);
    }
    // The timings depend on which kernels this CPU gets, so the table names them.
    std::printf("\nsimdjson kernel: %s; korvel kernel: %s\n", simdjson::get_active_implementation()->name().c_str(),
                korvel::detail::has_avx2 ? "avx2" : "sse2");
    return 0;
}
