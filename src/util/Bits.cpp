/*
 * Works on the 32-bit pattern of a value with shifts, masks and x & (x - 1), which clears the
 * lowest set bit. The signed functions switch to unsigned for the additions that can overflow.
 * ceilLog2 builds on floorLog2, which in turn builds on ones32.
 */
#include "util/Bits.h"

namespace QV {

namespace {

// Unsigned arithmetic gives the documented wrap-around without signed overflow.
int roundUpToMultiple(int x, int multiple) {
    const int remainder = x % multiple;
    if (remainder == 0)
        return x;
    return static_cast<int>(static_cast<unsigned int>(x - remainder) +
                            static_cast<unsigned int>(multiple));
}

}  // namespace

bool isPowerOf2(unsigned int x) {
    return x != 0 && (x & (x - 1)) == 0;
}

int nextPowerOf2(int x) {
    unsigned int bits = static_cast<unsigned int>(x);
    if (isPowerOf2(bits))
        return x;
    // Clears the lowest set bit until only the highest is left: 20 (binary 10100) becomes 16, and
    // doubling that gives 32.
    while ((bits & (bits - 1)) != 0)
        bits &= bits - 1;
    return static_cast<int>(bits + bits);
}

int nd16(int x) {
    return roundUpToMultiple(x, 16);
}

int nd4(int x) {
    return roundUpToMultiple(x, 4);
}

unsigned int reverse32(unsigned int x) {
    x = ((x << 1) & 0xAAAAAAAAu) | ((x >> 1) & 0x55555555u);
    x = ((x << 2) & 0xCCCCCCCCu) | ((x >> 2) & 0x33333333u);
    x = ((x << 4) & 0xF0F0F0F0u) | ((x >> 4) & 0x0F0F0F0Fu);
    x = ((x << 8) & 0xFF00FF00u) | ((x >> 8) & 0x00FF00FFu);
    return (x << 16) | (x >> 16);
}

int ones32(unsigned int x) {
    x -= (x >> 1) & 0x55555555u;
    x = ((x >> 2) & 0x33333333u) + (x & 0x33333333u);
    x = ((x >> 4) + x) & 0x0F0F0F0Fu;
    x += x >> 8;
    x += x >> 16;
    return static_cast<int>(x & 0x3Fu);
}

int floorLog2(unsigned int x) {
    x |= x >> 1;
    x |= x >> 2;
    x |= x >> 4;
    x |= x >> 8;
    x |= x >> 16;
    // The shifts above copied the highest set bit into every place below it, so dropping one bit
    // and counting the rest gives its index: 20 becomes 31, then 15, which has 4 ones.
    return ones32(x >> 1);
}

int ceilLog2(unsigned int x) {
    return floorLog2(x) + ((x & (x - 1)) != 0 ? 1 : 0);
}

}  // namespace QV
