#pragma once
// Integer bit arithmetic on 32-bit values, used to size textures and buffers. Where a
// result does not fit, the 32-bit pattern wraps around.

namespace QV {

// x is not 0 and has exactly one bit set.
bool isPowerOf2(unsigned int x);
// x when it is a power of two, else the next power of two above it; 0 gives 0, values
// above 2^30 give the pattern 0x80000000, negative values other than INT_MIN give 0.
int nextPowerOf2(int x);
// x rounded up to a multiple of 16 / 4 by the truncating remainder: -5 gives 16 / 0.
int nd16(int x);
int nd4(int x);
// The bits of x in reverse order (bit 0 becomes bit 31).
unsigned int reverse32(unsigned int x);
// The number of set bits, 0 to 32.
int ones32(unsigned int x);
// The index of the highest set bit; 0 for 0.
int floorLog2(unsigned int x);
// floorLog2(x), plus 1 when x is not 0 and not a power of two.
int ceilLog2(unsigned int x);

}  // namespace QV
