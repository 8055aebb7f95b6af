/*
 * Draws edge-heavy numbers and bytes from one seeded engine, damages seed files with them, and
 * reads those seeds from disk. Each draw advances the shared engine, so adding, removing or
 * reordering one changes everything generated after it for the same seed.
 */
#include "RandomInput.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace reliability {
namespace {

constexpr uint32_t edgeNumbers[] = {0u, 1u, 2u, 0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 0xFFFFu,
                                    0x10000u, 255u, 256u, 16384u, 0xFFFFFFFEu};
constexpr uint32_t edgeFloats[] = {0x00000000u, 0x80000000u, 0x3F800000u, 0xBF800000u,
                                   0x7FC00000u, 0xFFC00000u, 0x7F800001u, 0x7F800000u,
                                   0xFF800000u, 0x00000001u, 0x007FFFFFu, 0x7F7FFFFFu,
                                   0xFF7FFFFFu, 0x3F000000u, 0x4F000000u};

}  // namespace

uint32_t RandomInput::edgyNumber() {
    switch (below(4)) {
    case 0: return edgeNumbers[below(std::size(edgeNumbers))];
    // The shift stays within 0 to 31, as a shift by 32 would be undefined.
    case 1: return 1u << below(32);
    case 2: return below(64);
    default: return number();
    }
}

uint32_t RandomInput::edgyFloatBits() {
    return percent(50) ? edgeFloats[below(std::size(edgeFloats))] : number();
}

std::string RandomInput::bytes(size_t count) {
    std::string out(count, '\0');
    for (char& c : out) c = static_cast<char>(below(256));
    return out;
}

std::string RandomInput::mutate(const std::string& seed, const std::vector<std::string>& tokens,
                                const std::vector<std::string>& others, size_t maxSize) {
    std::string data = seed;
    const uint32_t steps = 1 + below(8);
    for (uint32_t step = 0; step < steps; ++step) {
        // Ranges from 0 to the size inclusive: the end is a valid place to insert, and erasing
        // there removes nothing. Overwriting cases take it modulo the size, so the end wraps to
        // byte 0.
        const size_t at = below(static_cast<uint32_t>(data.size() + 1));
        const size_t span = 1 + below(16);
        switch (below(9)) {
        case 0:
            if (!data.empty()) data[at % data.size()] ^= static_cast<char>(1u << below(8));
            break;
        case 1:
            if (!data.empty()) data[at % data.size()] = static_cast<char>(edgyNumber());
            break;
        case 2:
            if (data.size() >= 4) {
                const uint32_t value = edgyNumber();
                // Moved back so that all four bytes fit: with 10 bytes and at 9, bytes 6 to 9 are
                // overwritten.
                std::memcpy(&data[std::min(at, data.size() - 4)], &value, 4);
            }
            break;
        case 3: data.insert(at, bytes(span)); break;
        case 4: data.erase(at, span); break;
        // Repeats up to 64 bytes in place; substr clips the range at the end of the data.
        case 5: data.insert(at, data.substr(at, span * 4)); break;
        case 6:
            if (!tokens.empty()) data.insert(at, tokens[below(static_cast<uint32_t>(tokens.size()))]);
            break;
        case 7:
            if (!others.empty()) {
                const std::string& other = others[below(static_cast<uint32_t>(others.size()))];
                data = data.substr(0, at) + other.substr(below(static_cast<uint32_t>(other.size() + 1)));
            }
            break;
        // Position 0 empties the data, which is why the steps above check for that before they
        // index.
        default: data.resize(at); break;
        }
    }
    // Cut only after the last step, so the data may outgrow the limit in between.
    if (data.size() > maxSize) data.resize(maxSize);
    return data;
}

std::vector<std::string> readCorpus(const std::string& target) {
    const std::string folder = std::string(RELIABILITY_CORPUS) + "/" + target;
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.') names.push_back(entry->d_name);
        closedir(dir);
    }
    // readdir promises no order, and callers pick seeds by index, so sorting keeps a run
    // repeatable across file systems.
    std::sort(names.begin(), names.end());
    std::vector<std::string> files;
    for (const std::string& name : names) {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        // A file that cannot be opened still adds an empty string.
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

}  // namespace reliability
