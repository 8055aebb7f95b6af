#pragma once
// Bounded, repeatable random input: a seeded generator of numbers and bytes, and a mutator
// that turns the small files of a seed corpus (tests/reliability/corpus/<target>/) into
// damaged variants, the way a fuzzer does: bits flipped, bytes and 32-bit fields set to edge
// values, ranges erased, repeated or cut off, tokens of the format inserted, files spliced.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace reliability {

class RandomInput {
public:
    explicit RandomInput(uint32_t seed) : engine(seed) {}

    uint32_t number() { return static_cast<uint32_t>(engine()); }
    // 0 .. limit - 1 (0 for a limit of 0).
    uint32_t below(uint32_t limit) { return limit == 0 ? 0 : number() % limit; }
    bool percent(uint32_t chance) { return below(100) < chance; }
    // A 32-bit word that is often an edge value: 0, 1, -1, the sign bit, the largest int,
    // a power of two, or small; otherwise any.
    uint32_t edgyNumber();
    // The bits of a float that is often special: zeros, ±1, NaNs, infinities, denormals,
    // the largest and smallest; otherwise any bit pattern.
    uint32_t edgyFloatBits();
    std::string bytes(size_t count);

    // One to eight mutations of `seed`; `tokens` are pieces of the format worth inserting,
    // `others` files to splice from. The result is at most `maxSize` bytes.
    std::string mutate(const std::string& seed, const std::vector<std::string>& tokens,
                       const std::vector<std::string>& others, size_t maxSize = 4096);

private:
    std::mt19937 engine;
};

// The contents of the files in corpus/<target>, in the order of their names; none when the
// folder is missing or empty.
std::vector<std::string> readCorpus(const std::string& target);

}  // namespace reliability
