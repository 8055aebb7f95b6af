#pragma once
// RAVav::Matrix4: a 4x4 single-precision matrix, column-major as GL keeps it, whose operations
// round as the driver's matrix stack does: a product sums each element's four terms in order,
// every step in single precision, and the factories build the matrix the matching GL or GLU call
// multiplies by. A transform built here therefore equals, bit for bit, the one the stack would
// hold after the same calls, and draws the same pixels through either GL profile.

namespace RAVav {

struct Matrix4 {
    enum Axis { X_AXIS, Y_AXIS, Z_AXIS };

    float m[16];  // column-major: element (row r, column c) is m[c * 4 + r]

    static Matrix4 identity();
    static Matrix4 fromColumnMajor(const float (&values)[16]);
    // gluPerspective's matrix: computed in double precision and stored in single, as
    // glMultMatrixd stores it.
    static Matrix4 gluPerspective(double fovyDegrees, double aspect, double zNear, double zFar);
    // The symmetric frustum of `fovyDegrees`, computed in single precision.
    static Matrix4 perspective(float fovyDegrees, float aspect, float zNear, float zFar);
    // glOrtho's matrix, computed in single precision from the bounds rounded to it.
    static Matrix4 ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    // this * right, as glMultMatrixf multiplies the current matrix.
    Matrix4 operator*(const Matrix4& right) const;
    // As glTranslatef, glScalef and glRotatef on a coordinate axis do to the current matrix;
    // a turn by 0 degrees leaves it as it is, as the driver does.
    Matrix4 translated(float x, float y, float z) const;
    Matrix4 scaled(float x, float y, float z) const;
    Matrix4 rotated(float degrees, Axis axis) const;

    // glRotatef's sine and cosine of `degrees`: single precision, of the angle in radians
    // computed in double and rounded to single.
    static float turnSine(float degrees);
    static float turnCosine(float degrees);
};

}  // namespace RAVav
