#pragma once
// QVMath::_Color: an RGBA colour of four channels. Full is the integer value of a full channel
// in the colour's byte form (255 for eight bits); it is part of the type so that colours of
// different ranges do not mix by accident. The library uses _Color<float, 255> with channels
// from 0 to 1.

namespace QVMath {

template <typename T, int Full>
struct _Color {
    _Color() = default;
    _Color(T red, T green, T blue, T alpha) : r(red), g(green), b(blue), a(alpha) {}

    T r = T();
    T g = T();
    T b = T();
    T a = T();
};

}  // namespace QVMath
