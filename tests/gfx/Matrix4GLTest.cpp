// Matrix4 against the driver's own matrix stack: each row applies the same steps once through GL
// and GLU calls and once through Matrix4, and the sixteen elements must be equal, not just close,
// as the frames drawn through either are compared byte for byte. The odd values make every
// rounding step show.
#include "gfx/Matrix4.h"
#include "support/GLCanvas.h"

#include "gfx/GLEntryPoints.h"
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <functional>

using RAVav::Matrix4;

namespace {

// One row of the table: the same steps written twice. The first function leaves its result in the
// driver's current matrix, the second returns its own.
struct MatrixCase {
    const char* name;
    std::function<void()> throughGL;  // on the projection stack, from identity
    std::function<Matrix4()> throughMatrix4;
};

// GoogleTest finds this by argument lookup and prints the row's name in its messages instead of
// the struct's raw bytes.
void PrintTo(const MatrixCase& c, std::ostream* os) { *os << c.name; }

class Matrix4GLTest : public testing::TestWithParam<MatrixCase> {
protected:
    // Leaves an identity projection and the modelview mode, GL's default, so no row's matrix
    // reaches a later test.
    void TearDown() override {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "the steps left a GL error behind";
    }
};

// The driver's result is read back before the Matrix4 side runs, and EXPECT_EQ allows no
// tolerance, where EXPECT_FLOAT_EQ would let a few units in the last place pass.
TEST_P(Matrix4GLTest, EqualsTheDriversMatrixBitForBit) {
    const MatrixCase& c = GetParam();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    c.throughGL();
    float driver[16];
    glGetFloatv(GL_PROJECTION_MATRIX, driver);
    const Matrix4 ours = c.throughMatrix4();
    // Both arrays are column-major, so i % 4 is the row and i / 4 the column: element 14 is row 2,
    // column 3, the z translation.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(ours.m[i], driver[i]) << "element " << i << " (row " << i % 4 << ", column " << i / 4
                                         << ") rounds unlike the driver's";
}

// Each quotient is rounded to float once here, so both sides of a row start from the same aspect
// value.
const float kFlakeAspect = 1920.0f / 1080.0f;
const float kOddAspect = 333.0f / 197.0f;
// Column-major, four values to a column: the last column is 3.141, -2.718, -0.2, 1 and the bottom
// row 0, 0, -1, 1, so this is not an affine matrix.
const float kArbitrary[16] = {0.913f, -0.117f, 0.0031f, 0.0f, 0.21f,   1.77f,   -0.333f, 0.0f,
                              -0.07f, 0.419f,  -1.003f, -1.0f, 3.141f, -2.718f, -0.2f,   1.0f};

// The steps are lambdas because the table is built when the tests are registered, while the GL
// calls must wait for the test body. The last lambda turns each name into part of the test's name,
// so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, Matrix4GLTest,
    testing::Values(
        MatrixCase{"glu_perspective_of_an_odd_size",
                   [] { gluPerspective(45.0, kOddAspect, 1.0, 500.0); },
                   [] { return Matrix4::gluPerspective(45.0, kOddAspect, 1.0, 500.0); }},
        MatrixCase{"flake_through_the_camera",
                   [] {
                       // Each GL call multiplies on the right, so the chained calls below must
                       // keep this order. The two translations stay separate: merged into one with
                       // z -25.81, they could round differently.
                       gluPerspective(45.0, kFlakeAspect, 1.0, 500.0);
                       glTranslatef(0.0f, 0.0f, -30.0f);
                       glTranslatef(13.71f, -22.37f, 4.19f);
                       glRotatef(237.31f, 0.0f, 0.0f, 1.0f);
                       glScalef(0.45f, 0.45f, 1.0f);
                   },
                   [] {
                       return Matrix4::gluPerspective(45.0, kFlakeAspect, 1.0, 500.0)
                           .translated(0.0f, 0.0f, -30.0f)
                           .translated(13.71f, -22.37f, 4.19f)
                           .rotated(237.31f, Matrix4::Z_AXIS)
                           .scaled(0.45f, 0.45f, 1.0f);
                   }},
        MatrixCase{"turns_about_each_axis_and_both_ways",
                   [] {
                       // The two turns about z are not merged into one of 115.63 degrees, because
                       // each product has to round as the driver's does.
                       glRotatef(17.3f, 1.0f, 0.0f, 0.0f);
                       glRotatef(-41.9f, 0.0f, 1.0f, 0.0f);
                       glRotatef(123.4f, 0.0f, 0.0f, 1.0f);
                       glRotatef(-7.77f, 0.0f, 0.0f, 1.0f);
                   },
                   [] {
                       return Matrix4::identity()
                           .rotated(17.3f, Matrix4::X_AXIS)
                           .rotated(-41.9f, Matrix4::Y_AXIS)
                           .rotated(123.4f, Matrix4::Z_AXIS)
                           .rotated(-7.77f, Matrix4::Z_AXIS);
                   }},
        MatrixCase{"a_turn_by_nothing_changes_nothing",
                   [] {
                       // Starting from a general matrix instead of identity lets any element that
                       // the zero turn disturbs show up.
                       glMultMatrixf(kArbitrary);
                       glRotatef(0.0f, 0.0f, 0.0f, 1.0f);
                   },
                   [] { return Matrix4::fromColumnMajor(kArbitrary).rotated(0.0f, Matrix4::Z_AXIS); }},
        MatrixCase{"jittered_picture_in_perspective",
                   [] {
                       // Both sides start from Matrix4's own perspective, so this row compares
                       // only the three steps that follow it.
                       glMultMatrixf(Matrix4::perspective(45.0f, kOddAspect, 0.1f, 100.0f).m);
                       glTranslatef(0.0731f, 0.0f, -1.0f);
                       glRotatef(-6.43f, 0.0f, 0.0f, 1.0f);
                       glScalef(0.2318f, 0.2318f, 1.0f);
                   },
                   [] {
                       return Matrix4::perspective(45.0f, kOddAspect, 0.1f, 100.0f)
                           .translated(0.0731f, 0.0f, -1.0f)
                           .rotated(-6.43f, Matrix4::Z_AXIS)
                           .scaled(0.2318f, 0.2318f, 1.0f);
                   }},
        MatrixCase{"ortho_with_y_down",
                   [] {
                       // Bottom 359 above top 0 makes the y scale negative, 2 / (0 - 359). The sum
                       // 3 + 641 is exactly 644, so the float arguments below lose nothing.
                       glOrtho(3.0, 3.0 + 641.0, 359.0, 0.0, -1.0, 1.0);
                       glTranslatef(0.5f, 0.25f, 0.0f);
                   },
                   [] { return Matrix4::ortho(3.0f, 644.0f, 359.0f, 0.0f, -1.0f, 1.0f).translated(0.5f, 0.25f, 0.0f); }},
        MatrixCase{"product_of_two_general_matrices",
                   [] {
                       // glMultMatrixf puts its argument on the right, hence kArbitrary as the
                       // left factor below. The perspective comes from Matrix4 on both sides,
                       // which leaves the multiplication alone to be compared.
                       glMultMatrixf(kArbitrary);
                       glMultMatrixf(Matrix4::gluPerspective(60.0, 0.77, 0.3, 77.0).m);
                   },
                   [] { return Matrix4::fromColumnMajor(kArbitrary) * Matrix4::gluPerspective(60.0, 0.77, 0.3, 77.0); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
