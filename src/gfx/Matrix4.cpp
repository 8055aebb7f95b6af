/*
 * Builds and combines column-major 4x4 matrices. The projection factories fill in a whole matrix,
 * while translated, scaled and rotated return a copy of the current one multiplied on the right,
 * so the step added last acts on a vertex first. The order of the sums and the places where double
 * is rounded to float decide the last bits, so rearranging an expression can change results.
 */
#include "gfx/Matrix4.h"

#include <cmath>

namespace RAVav {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The product is formed in double and rounded once, at the end; doing it in float could give a
// different last bit.
float radians(float degrees) { return static_cast<float>(degrees * kPi / 180.0); }

}  // namespace

Matrix4 Matrix4::identity() {
    return {{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}};
}

Matrix4 Matrix4::fromColumnMajor(const float (&values)[16]) {
    Matrix4 result;
    for (int i = 0; i < 16; ++i) result.m[i] = values[i];
    return result;
}

Matrix4 Matrix4::gluPerspective(double fovyDegrees, double aspect, double zNear, double zFar) {
    const double angle = fovyDegrees / 2 * kPi / 180;
    const double deltaZ = zFar - zNear;
    const double sine = std::sin(angle);
    // Starting from identity makes the early return below a matrix that changes nothing when
    // multiplied.
    Matrix4 result = identity();
    // GLU multiplies by nothing for a degenerate frustum.
    if (deltaZ == 0 || sine == 0 || aspect == 0) return result;
    const double cotangent = std::cos(angle) / sine;
    result.m[0] = static_cast<float>(cotangent / aspect);
    result.m[5] = static_cast<float>(cotangent);
    result.m[10] = static_cast<float>(-(zFar + zNear) / deltaZ);
    // Copies -z into w for the perspective division. With zNear 1 and zFar 3, m[10] is -2 and
    // m[14] is -3, so z = -1 gives (2 - 3) / 1 = -1 and z = -3 gives (6 - 3) / 3 = 1.
    result.m[11] = -1.0f;
    result.m[14] = static_cast<float>(-2 * zNear * zFar / deltaZ);
    result.m[15] = 0.0f;
    return result;
}

Matrix4 Matrix4::perspective(float fovyDegrees, float aspect, float zNear, float zFar) {
    constexpr float kPiFloat = static_cast<float>(kPi);
    // Dividing by 360 and not 180 takes half the field of view; top is then the half height of the
    // near plane. The angle, aspect and zNear must not be zero, nor zNear equal zFar, since they
    // end up in divisors.
    const float top = std::tan(fovyDegrees * kPiFloat / 360.0f) * zNear;
    const float right = top * aspect;
    Matrix4 result = {};
    result.m[0] = 2.0f * zNear / (2.0f * right);
    result.m[5] = 2.0f * zNear / (2.0f * top);
    result.m[10] = -(zFar + zNear) / (zFar - zNear);
    result.m[11] = -1.0f;
    result.m[14] = -2.0f * zFar * zNear / (zFar - zNear);
    return result;
}

Matrix4 Matrix4::ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4 result = identity();
    // Each axis is scaled to a length of 2 and then shifted: left 0 and right 640 give m[0] =
    // 0.003125 and m[12] = -1, so x = 640 becomes 2 - 1 = 1. A bottom greater than top makes m[5]
    // negative, which setOrtho uses to let y grow downwards. Opposite bounds must differ.
    result.m[0] = 2.0f / (right - left);
    result.m[5] = 2.0f / (top - bottom);
    result.m[10] = -2.0f / (zFar - zNear);
    result.m[12] = -(right + left) / (right - left);
    result.m[13] = -(top + bottom) / (top - bottom);
    result.m[14] = -(zFar + zNear) / (zFar - zNear);
    return result;
}

Matrix4 Matrix4::operator*(const Matrix4& right) const {
    // Left uninitialised because the loops write all 16 elements.
    Matrix4 result;
    for (int column = 0; column < 4; ++column) {
        const float* b = &right.m[column * 4];
        for (int row = 0; row < 4; ++row)
            result.m[column * 4 + row] = m[row] * b[0] + m[4 + row] * b[1] + m[8 + row] * b[2] + m[12 + row] * b[3];
    }
    return result;
}

Matrix4 Matrix4::translated(float x, float y, float z) const {
    Matrix4 result = *this;
    // Only the last column changes. The terms are added in the same order as in operator*, with
    // the old column last.
    for (int row = 0; row < 4; ++row) result.m[12 + row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
    return result;
}

Matrix4 Matrix4::scaled(float x, float y, float z) const {
    Matrix4 result = *this;
    // Scales the first three columns and leaves the fourth, so a translation already in the matrix
    // keeps its length.
    for (int row = 0; row < 4; ++row) {
        result.m[row] *= x;
        result.m[4 + row] *= y;
        result.m[8 + row] *= z;
    }
    return result;
}

Matrix4 Matrix4::rotated(float degrees, Axis axis) const {
    if (degrees == 0.0f) return *this;
    const float s = turnSine(degrees), c = turnCosine(degrees);
    // The two axes that turn, the first towards the second.
    const int first = axis == X_AXIS ? 1 : axis == Y_AXIS ? 2 : 0;
    // The pair follows the cycle x, y, z: a turn about X takes y towards z, about Y takes z
    // towards x, about Z takes x towards y.
    const int second = axis == X_AXIS ? 2 : axis == Y_AXIS ? 0 : 1;
    Matrix4 turn = identity();
    turn.m[first * 4 + first] = c;
    turn.m[second * 4 + second] = c;
    // For Z this sets m[1] to s and m[4] to -s, so 90 degrees takes (1, 0) to (0, 1).
    turn.m[first * 4 + second] = s;
    turn.m[second * 4 + first] = -s;
    return *this * turn;
}

float Matrix4::turnSine(float degrees) { return std::sin(radians(degrees)); }

float Matrix4::turnCosine(float degrees) { return std::cos(radians(degrees)); }

}  // namespace RAVav
