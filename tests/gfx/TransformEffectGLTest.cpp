// TransformEffect on real GL: pictures drawn into a host framebuffer and read back. The input
// pattern encodes each texel's coordinates in its colour, so every output pixel tells which
// input texel landed on it.
#include "gfx/TransformEffect.h"

#include "gfx/GLEntryPoints.h"
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/CaseName.h"
#include "gfx/GLState.h"
#include "gfx/HostCanvas.h"
#include "gfx/RenderTarget.h"
#include "gfx/Texture.h"
#include "support/GLCallCounter.h"

namespace {

// The tests set up a TransformEffect, render it once into a host canvas and compare what they read
// back with a placement worked out separately. The pattern and its decoder work as a pair: one
// writes coordinates into colours, the other turns a wrong pixel back into the texel it shows.
// Faults are gathered over the whole picture and reported in one expectation. Besides placement,
// the tests cover exact copying, a composite that must make no GL objects, and passes that must
// leave the host's picture alone.
constexpr std::uint32_t kOpaque = 0xFF000000u;

// Bytes B, G, R, A: R and G the low 8 bits of x and y, B their high 4 bits each.
std::uint32_t texelCode(int x, int y) {
    // Four bits for each coordinate limit the pattern to 4096 texels a side; a larger x would
    // spill into the bits of y. Texel (1919, 1079) is (0x77F, 0x437): R is 0x7F, G is 0x37 and B
    // is 0x47, giving 0xFF7F3747.
    const std::uint32_t high = static_cast<std::uint32_t>((x >> 8) | ((y >> 8) << 4));
    return kOpaque | static_cast<std::uint32_t>(x & 0xFF) << 16 |
           static_cast<std::uint32_t>(y & 0xFF) << 8 | high;
}

// Undoes texelCode: 0xFF7F3747 gives 0x7F | 0x7 << 8 = 1919. The result means something only for a
// colour that is one unblended texel.
int codeX(std::uint32_t code) { return static_cast<int>(((code >> 16) & 0xFF) | ((code & 0x0F) << 8)); }
// The high bits of y already sit four places up in B, so a shift by 4 is enough: 0x40 << 4 | 0x37
// = 1079.
int codeY(std::uint32_t code) { return static_cast<int>(((code >> 8) & 0xFF) | ((code & 0xF0) << 4)); }

bool makePattern(RAVav::Texture& texture, int width, int height) {
    // The cast comes before the multiplication, so the product is computed as size_t and not as
    // int.
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) texels[static_cast<std::size_t>(y) * width + x] = texelCode(x, y);
    return texture.create(texels.data(), width, height, RAVav::Texture::FORMAT_A8R8G8B8, 1);
}

// Linear filtering would mix neighbouring codes, and a mixture decodes to nonsense: between x 255
// and 256 the red byte falls from 0xFF to 0 while the blue byte rises by one. Texture parameters
// go to the texture that is bound, hence the bind around the two setters.
void useNearestFilter(RAVav::Texture& texture) {
    texture.bind(0);
    texture.setMagFilter(RAVav::Texture::FILTER_NEAREST);
    texture.setMinFilter(RAVav::Texture::FILTER_NEAREST);
    texture.unbind();
}

// Lists the first few faults and counts them all.
class FaultList {
public:
    void add(const std::string& fault) {
        // The count rises whether or not the text is kept, so a picture that is wrong in two
        // million pixels still gives a short message with the true total.
        if (count++ < 5) text += fault + "\n";
    }
    int size() const { return count; }
    std::string str() const { return text + std::to_string(count) + " pixels wrong"; }

private:
    int count = 0;
    std::string text;
};

std::string pixelName(int x, int y) {
    return "output pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// One row of the mapping test. The first fields go into the effect; those from centreX on state
// the expected result as plain numbers, so the test does not repeat the effect's own matrix
// arithmetic.
struct TransformCase {
    const char* name;
    int inputWidth, inputHeight;
    int outputWidth, outputHeight;
    float translation[3];
    float rotation[3];
    float scale[2];
    float localTranslation[3];
    // Where the picture must appear, in output pixels with y up.
    float centreX, centreY;
    // The overall enlargement on screen, whatever causes it: the case with translation z 0.5
    // expects 2 although its scale is 1.
    float pixelsPerTexel;
    float turnDegrees;  // counter-clockwise
    // When set, every output pixel must be opaque, those in the unchecked band at the picture's
    // edge included.
    bool fillsOutput;
};

// The rows fix the units of the transform. Translation x 0.2 moves the centre by 0.2 * 960 = 192
// pixels and y 0.5 by 0.5 * 540 = 270, and halving the scale leaves the move at 192. Local
// translation counts in half sizes of the input and follows the rotation: 1 on a 400 texel wide
// picture is 200 pixels, which a turn of 90 degrees points upwards.
const TransformCase kTransformCases[] = {
    {"neutral_covers_output", 1920, 1080, 1920, 1080,
     {0, 0, 0}, {0, 0, 0}, {1, 1}, {0, 0, 0}, 960, 540, 1, 0, true},
    {"scale_two_thirds_fills_720p", 1920, 1080, 1280, 720,
     {0, 0, 0}, {0, 0, 0}, {2.0f / 3.0f, 2.0f / 3.0f}, {0, 0, 0}, 640, 360, 2.0f / 3.0f, 0, true},
    {"translation_x_moves_192_pixels", 1920, 1080, 1920, 1080,
     {0.2f, 0, 0}, {0, 0, 0}, {1, 1}, {0, 0, 0}, 960 + 192, 540, 1, 0, false},
    {"translation_x_moves_192_pixels_at_half_scale", 1920, 1080, 1920, 1080,
     {0.2f, 0, 0}, {0, 0, 0}, {0.5f, 0.5f}, {0, 0, 0}, 960 + 192, 540, 0.5f, 0, false},
    {"translation_y_moves_up_by_half_heights", 1920, 1080, 1920, 1080,
     {0, 0.5f, 0}, {0, 0, 0}, {0.5f, 0.5f}, {0, 0, 0}, 960, 540 + 270, 0.5f, 0, false},
    {"translation_z_brings_picture_nearer", 480, 270, 1920, 1080,
     {0, 0, 0.5f}, {0, 0, 0}, {1, 1}, {0, 0, 0}, 960, 540, 2, 0, false},
    {"rotation_z_turns_counter_clockwise", 1920, 1080, 1920, 1080,
     {0, 0, 0}, {0, 0, 10}, {0.5f, 0.5f}, {0, 0, 0}, 960, 540, 0.5f, 10, false},
    {"local_translation_moves_along_turned_x_axis", 400, 200, 1920, 1080,
     {0, 0, 0}, {0, 0, 90}, {1, 1}, {1, 0, 0}, 960, 540 + 200, 1, 90, false},
};

// GoogleTest finds this by argument type and prints the case's name where it would otherwise dump
// the bytes of the struct.
void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }

class TransformEffectMapping : public testing::TestWithParam<TransformCase> {};

TEST_P(TransformEffectMapping, PlacesEveryInputTexelWhereTheTransformSays) {
    const TransformCase& c = GetParam();
    RAVav::Texture input;
    ASSERT_TRUE(makePattern(input, c.inputWidth, c.inputHeight));
    useNearestFilter(input);
    gltest::HostCanvas host(c.outputWidth, c.outputHeight);

    RAVav::TransformEffect effect;
    effect.init(c.outputWidth, c.outputHeight);
    effect.setScreenOutput(0, 0);
    effect.setInput(0, &input, 0, 0);
    for (int i = 0; i < 3; ++i) {
        effect.translation[i] = c.translation[i];
        effect.rotation[i] = c.rotation[i];
        effect.localTranslation[i] = c.localTranslation[i];
    }
    effect.scale[0] = c.scale[0];
    effect.scale[1] = c.scale[1];
    effect.render();
    // An assertion and not an expectation: after a GL error the pixel comparison below would only
    // add noise.
    ASSERT_EQ(GLenum(GL_NO_ERROR), glGetError());
    const gltest::Pixels out = host.read();

    // Each output pixel centre, taken back through the expected placement into texel space.
    const double turn = c.turnDegrees * M_PI / 180.0;
    // One output pixel measured in texels, plus one texel. At half scale that is 3 texels, at
    // double scale 1.5. Pixels this close to the picture's edge may fall either way when
    // rasterised.
    const double margin = 1.0 / c.pixelsPerTexel + 1.0;
    FaultList faults;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const double dx = x + 0.5 - c.centreX;
            const double dy = y + 0.5 - c.centreY;
            // Turns the offset by the opposite angle, divides by the scale and moves the origin
            // from the centre to the corner of the input. In the 90 degree case the centre is
            // (960, 740): pixel (960, 790) has the offset (0.5, 50.5), so u = 50.5 + 200 = 250.5
            // and v = -0.5 + 100 = 99.5, which is texel (250, 99).
            const double u = (dx * std::cos(turn) + dy * std::sin(turn)) / c.pixelsPerTexel + c.inputWidth / 2.0;
            const double v = (-dx * std::sin(turn) + dy * std::cos(turn)) / c.pixelsPerTexel + c.inputHeight / 2.0;
            const std::uint32_t pixel = out.at(x, y);
            // The pattern is opaque throughout and the cleared background has alpha 0, so alpha
            // alone tells picture from background.
            const bool covered = (pixel >> 24) == 0xFF;
            if (c.fillsOutput && !covered) {
                faults.add(pixelName(x, y) + " is not covered by the picture");
                // Skips the placement check, which would report the same pixel a second time.
                continue;
            }
            // Inside and outside are not opposites: between them lies a band of two margins around
            // the edge where neither check applies.
            const bool inside = u >= margin && u <= c.inputWidth - margin && v >= margin &&
                                v <= c.inputHeight - margin;
            const bool outside = u < -margin || u > c.inputWidth + margin || v < -margin ||
                                 v > c.inputHeight + margin;
            // Compares all four channels, so opaque black around the picture is a fault too.
            if (outside && pixel != 0) {
                faults.add(pixelName(x, y) + " should be cleared to transparent black");
            } else if (inside) {
                const int expectedX = static_cast<int>(std::floor(u));
                const int expectedY = static_cast<int>(std::floor(v));
                // One texel of tolerance, because a pixel centre can land exactly on the border of
                // two texels. At half scale the pixel right of the centre has u = 0.5 / 0.5 + 960
                // = 961, and rounding decides between texels 960 and 961.
                if (!covered || std::abs(codeX(pixel) - expectedX) > 1 || std::abs(codeY(pixel) - expectedY) > 1) {
                    std::ostringstream fault;
                    fault << pixelName(x, y) << " shows input texel (" << codeX(pixel) << ", "
                          << codeY(pixel) << ") alpha " << (pixel >> 24) << ", expected ("
                          << expectedX << ", " << expectedY << ")";
                    faults.add(fault.str());
                }
            }
        }
    }
    EXPECT_EQ(0, faults.size()) << faults.str();
}

INSTANTIATE_TEST_SUITE_P(Cases, TransformEffectMapping, testing::ValuesIn(kTransformCases),
                         caseName<TransformCase>);

TEST(TransformEffect, NeutralTransformCopiesInputPixelForPixel) {
    RAVav::Texture input;
    ASSERT_TRUE(makePattern(input, 1920, 1080));  // the linear filter the scene draws with
    gltest::HostCanvas host(1920, 1080);

    RAVav::TransformEffect effect;
    effect.init(1920, 1080);
    effect.setScreenOutput(0, 0);
    effect.setInput(0, &input, 0, 0);
    // No transform field has been set, so this also holds the effect's default values to the
    // neutral transform.
    effect.render();
    const gltest::Pixels out = host.read();

    // No tolerance here: linear filtering returns a pure texel only when it samples exactly at the
    // texel's centre, so a shift by a fraction of a pixel shows up as blended codes.
    FaultList faults;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            if (out.at(x, y) != texelCode(x, y))
                faults.add(pixelName(x, y) + " does not show input pixel (" + std::to_string(x) +
                           ", " + std::to_string(y) + ")");
    EXPECT_EQ(0, faults.size()) << faults.str();
}

// The composite of the scene, every frame: offscreen picture, back to the host's framebuffer,
// a transform effect built on the stack that fits the picture to the host's viewport.
TEST(TransformEffect, SceneCompositeDrawsIntoHostFramebufferWithoutMakingGLObjects) {
    gltest::HostCanvas host(1280, 720);
    RAVav::RenderTarget offscreen;
    ASSERT_TRUE(offscreen.create2D(1920, 1080, RAVav::Texture::FORMAT_A8R8G8B8, true,
                                   RAVav::DepthStencilBuffer::DEPTH24));
    ASSERT_TRUE(offscreen.bind());
    RAVav::clear(0.2f, 0.4f, 0.6f, 1.0f, true, 1.0f);
    RAVav::RenderTarget::resetAll();
    // Red differs from the offscreen colour, so a pixel the composite misses stays recognisable.
    host.fill(1.0f, 0.0f, 0.0f, 1.0f);
    RAVav::Texture* picture = offscreen.colorBuffers[offscreen.current][0]->texture;

    // Both counts start only now, after the canvas and the offscreen target have made their own
    // objects.
    const int texturesBefore = RAVav::Texture::textureCount;
    testsupport::resetGLCalls();
    {
        const float r = 720.0f / 1080.0f;
        // The block ends the effect's life before the counts are read, so its destructor is
        // measured along with its set-up and drawing.
        RAVav::TransformEffect effect;
        effect.init(1280, 720);
        effect.setScreenOutput(0, 0);
        effect.setInput(0, picture, 0, 0);
        // 1920 * (2/3) / 1920 = 2/3, which shows the 1920x1080 picture at 1280x720, the whole
        // canvas.
        effect.scale[0] = (1920 * r / 1920) * 1.0f;
        effect.scale[1] = (1080 * r / 1080) * 1.0f;
        effect.render();
    }
    EXPECT_EQ(0, testsupport::glObjectsMade())
        << "the composite made GL objects: " << testsupport::glCallSummary();
    EXPECT_EQ(texturesBefore, RAVav::Texture::textureCount) << "the composite registered textures";
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());

    EXPECT_EQ("", host.drawingFault());
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << "render leaves depth testing on";

    const gltest::Pixels out = host.read();
    // The clear colour as bytes: 0.2 * 255 = 51 = 0x33, 0.4 * 255 = 102 = 0x66 and 0.6 * 255 = 153
    // = 0x99.
    const std::uint32_t picked = 0xFF336699u;
    FaultList faults;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            if (out.at(x, y) != picked) faults.add(pixelName(x, y) + " does not show the offscreen picture");
    EXPECT_EQ(0, faults.size()) << faults.str();
}

TEST(TransformEffect, RenderWithoutInputOrSizeDrawsNothing) {
    gltest::HostCanvas host(64, 64);
    host.fill(1.0f, 0.0f, 0.0f, 1.0f);
    RAVav::Texture input;
    ASSERT_TRUE(makePattern(input, 64, 64));

    // Has a size and an output but no input.
    RAVav::TransformEffect withoutInput;
    withoutInput.init(64, 64);
    withoutInput.setScreenOutput(0, 0);
    withoutInput.render();

    // Has an input and an output but was never given a size by init.
    RAVav::TransformEffect withoutSize;
    withoutSize.setScreenOutput(0, 0);
    withoutSize.setInput(0, &input, 0, 0);
    withoutSize.render();

    const gltest::Pixels out = host.read();
    // One pixel is enough: the red fill must survive both passes, while drawing the pattern would
    // leave 0xFF202000 here and clearing would leave 0.
    EXPECT_EQ(0xFFFF0000u, out.at(32, 32)) << "a pass that cannot draw cleared or drew on the host's picture";
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

}  // namespace
