// What FFGL 2 hosts see of the Frostmirth module: ffgl-host's info and check of it, its
// thumbnail against the globe picture, and its messages in the host's log; and that the FFGL
// 1.5 module still writes them on standard output as it always did.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "HeadlessGLContext.h"
#include "ToolRun.h"
#include "UnpackedPicture.h"
#include "ffgl/FFGL2.h"
#include "ffglhost/Ffgl2Queries.h"
#include "ffglhost/PluginInstance.h"
#include "ffglhost/PluginLibrary.h"

namespace hosttest {
namespace {

// Runs the host tool on the FFGL 2 module and searches its output for fragments, then loads the
// module in-process for the rest. The thumbnail is compared word by word with one computed here
// from the globe picture. The message tests need a current GL context, then load, identify and
// initialise the module in that order, and make an instance while standard output is captured. The
// two viewport lines below end in newlines on standard output, whereas the log callback gets each
// without one.
const std::string viewportLines = "The fuckin input viewport is 0 0 64 64\nThe fuckin app viewport is 0 0 64 64\n";

TEST(FrostmirthFfgl2, InfoShowsTheModuleForFfgl2Hosts) {
    // Standard error is dropped here so that only the JSON is searched; the check below merges it
    // in instead.
    const ToolRun run = runTool(std::string("info --json ") + FROSTMIRTH_FFGL2_PLUGIN + " 2>/dev/null");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* part :
         {"\"name\": \"Frostmirth\", \"id\": \"V179\", \"type\": \"effect\", \"apiVersion\": \"2.1\"",
          "\"topLeftOrientation\": false, \"thumbnail\": [160, 120]", "\"minInputs\": 1, \"maxInputs\": 1",
          "{\"number\": 0, \"name\": \"shake\", \"type\": \"event\", \"default\": 0, \"display\": \"0\", "
          "\"range\": [0, 1], \"group\": null, \"displayName\": \"shake\", \"visible\": true, \"elementCount\": 1"})
        EXPECT_NE(run.output.find(part), std::string::npos) << "missing: " << part << "\nin:\n" << run.output;
}

TEST(FrostmirthFfgl2, PassesTheChecks) {
    const ToolRun run = runTool(std::string("check ") + FROSTMIRTH_FFGL2_PLUGIN + " 2>&1");
    EXPECT_EQ(run.status, 0) << run.output;
    // The leading space matters: without it "10 failed" would match as well.
    EXPECT_NE(run.output.find(" 0 failed"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ok   FFGL 2 protocol: thumbnail written within its size"), std::string::npos)
        << run.output;
}

// The crop around the globe shrunk 8 to 1 in alpha-weighted averages, straight alpha out, as
// red, green, blue, alpha per pixel, rows top first.
std::vector<unsigned char> referenceThumbnail(const UnpackedPicture& globe) {
    // 160 x 120 blocks of 8 cover columns 320 to 1599 and rows 64 to 1023, so the picture must be
    // at least 1600 x 1024.
    constexpr int left = 320, top = 64, width = 160, height = 120, block = 8;
    std::vector<double> sums(size_t(width) * height * 4, 0.0);  // red, green, blue weighted, alpha
    for (int y = top; y < top + height * block; ++y)
        for (int x = left; x < left + width * block; ++x) {
            const unsigned char* bgra = globe.pixels() + (size_t(y) * globe.width() + x) * 4;
            // Finds the block's four sums: source pixel (329, 72) falls in block (1, 1), which
            // starts at (1 * 160 + 1) * 4 = 644.
            double* sum = &sums[(size_t((y - top) / block) * width + (x - left) / block) * 4];
            // The source is blue, green, red, alpha, so red is read from byte 2. Weighting by
            // alpha keeps the colour of transparent pixels out of the average.
            sum[0] += double(bgra[2]) * bgra[3];
            sum[1] += double(bgra[1]) * bgra[3];
            sum[2] += double(bgra[0]) * bgra[3];
            sum[3] += bgra[3];
        }
    std::vector<unsigned char> rgba(sums.size());
    for (size_t pixel = 0; pixel < sums.size(); pixel += 4) {
        const double alpha = sums[pixel + 3];
        // Dividing by the summed alpha undoes the weighting. With 32 opaque pixels of red 200 and
        // 32 transparent ones, red is 200 * 255 * 32 / (255 * 32) = 200, and alpha is 255 * 32 /
        // 64 = 127.5, rounded to 128. A wholly transparent block gives 0 rather than a division by
        // zero.
        for (int channel = 0; channel < 3; ++channel)
            rgba[pixel + channel] = alpha == 0 ? 0 : static_cast<unsigned char>(std::lround(sums[pixel + channel] / alpha));
        rgba[pixel + 3] = static_cast<unsigned char>(std::lround(alpha / (block * block)));
    }
    return rgba;
}

TEST(FrostmirthFfgl2, ThumbnailIsTheGlobeCutTo4By3InNativeWordsTopRowFirst) {
    ffglhost::PluginLibrary library;
    ASSERT_TRUE(library.load(FROSTMIRTH_FFGL2_PLUGIN)) << library.error();
    ASSERT_TRUE(library.identify()) << library.error();
    ffglhost::Thumbnail thumbnail;
    std::string error;
    ASSERT_TRUE(ffglhost::readThumbnail(library, true, thumbnail, error)) << error;
    // The size is asserted, not just expected, because the loop below indexes the 160 x 120
    // reference by the thumbnail's own pixel count.
    ASSERT_EQ(thumbnail.width, 160u);
    ASSERT_EQ(thumbnail.height, 120u);

    const auto globe = UnpackedPicture::globe();
    ASSERT_TRUE(globe);
    const std::vector<unsigned char> expected = referenceThumbnail(*globe);
    int differing = 0;
    std::string first;
    for (size_t i = 0; i < thumbnail.pixels.size(); ++i) {
        const uint32_t word = thumbnail.pixels[i];
        const unsigned char* rgba = &expected[i * 4];
        // Red sits in the highest byte of the word and alpha in the lowest, whatever the machine's
        // byte order.
        const uint32_t wanted = uint32_t(rgba[0]) << 24 | uint32_t(rgba[1]) << 16 | uint32_t(rgba[2]) << 8 | rgba[3];
        // The count goes up only for unequal words, and the position is kept for the first of them
        // alone.
        if (word != wanted && differing++ == 0)
            first = "pixel (" + std::to_string(i % 160) + ", " + std::to_string(i / 160) + ")";
    }
    EXPECT_EQ(differing, 0) << "pixels unlike the shrunk globe picture, the first at " << first;

    // Looks at the same word as bytes in memory, where a little-endian machine puts the lowest
    // byte, alpha, first.
    unsigned char corner[4];
    std::memcpy(corner, thumbnail.pixels.data(), sizeof corner);
    EXPECT_EQ(corner[0], 255) << "an x86 host reads alpha from the word's first byte: the corner is opaque";
    EXPECT_EQ(corner[3], expected[0]) << "and red from its last";
    const auto pixel = [&](int x, int y) { return thumbnail.pixels[size_t(y) * 160 + x]; };
    const auto red = [](uint32_t word) { return int(word >> 24); };
    const auto blue = [](uint32_t word) { return int(word >> 8 & 0xFF); };
    // These two checks don't use the reference, so a crop or row order wrong in both pictures
    // still shows. Thumbnail row 110 comes from source rows 944 to 951, row 9 from 136 to 143.
    EXPECT_GT(red(pixel(60, 110)), blue(pixel(60, 110)) + 30) << "the wooden pedestal is at the bottom";
    EXPECT_LT(red(pixel(60, 9)), blue(pixel(60, 9))) << "the blue glass rim is at the top";
}

// The module's SetLogCallback, found in the module the library has loaded.
FFGL2SetLogCallback setLogCallbackOf(const char* path) {
    // RTLD_NOLOAD yields a handle only if the module is already loaded, so this can't bring in a
    // second copy. The handle adds a reference, which dlclose gives back; the function stays valid
    // only while the PluginLibrary keeps the module loaded.
    void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) return nullptr;
    auto function = reinterpret_cast<FFGL2SetLogCallback>(dlsym(handle, "SetLogCallback"));
    dlclose(handle);
    return function;
}

// An instance at 64 x 64 that is asked for the display of a parameter it does not have, which
// makes it say "No param!"; false when it cannot be made. Nothing in it fails the test, so that
// it can run while standard output is captured.
bool instantiateAndAskForNoParameter(ffglhost::PluginLibrary& library) {
    ffglhost::PluginInstance instance(library);
    if (!instance.instantiate({0, 0, 64, 64})) return false;
    return instance.getParameterDisplay(7) == nullptr;
}

// Global because the callback is a plain function pointer and can carry no context.
std::vector<std::string> logged;

void logLine(const char* line) {
    logged.push_back(line);
}

TEST(FrostmirthFfgl2, MessagesGoToTheHostsLogWhenItGivesOne) {
    headless::HeadlessGLContext context;
    ASSERT_TRUE(context.create(64, 64, headless::GLProfile::Core)) << context.error();
    ffglhost::PluginLibrary library;
    ASSERT_TRUE(library.load(FROSTMIRTH_FFGL2_PLUGIN)) << library.error();
    ASSERT_TRUE(library.identify()) << library.error();
    ASSERT_TRUE(library.initialise());
    const FFGL2SetLogCallback setLogCallback = setLogCallbackOf(FROSTMIRTH_FFGL2_PLUGIN);
    ASSERT_NE(setLogCallback, nullptr) << "the module exports no SetLogCallback";

    logged.clear();
    setLogCallback(logLine);
    ::testing::internal::CaptureStdout();
    // The result is kept and asserted only after the capture has ended, since an ASSERT returns at
    // once and would leave standard output captured.
    bool instantiated = instantiateAndAskForNoParameter(library);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "messages on standard output beside the host's log";
    ASSERT_TRUE(instantiated) << library.error();
    EXPECT_EQ(logged, (std::vector<std::string>{"The fuckin input viewport is 0 0 64 64",
                                                "The fuckin app viewport is 0 0 64 64", "No param!"}));

    // Takes the callback away again, so the same steps must now print to standard output.
    setLogCallback(nullptr);
    ::testing::internal::CaptureStdout();
    instantiated = instantiateAndAskForNoParameter(library);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), viewportLines + "No param!")
        << "without a log, where FFGL 1.5 writes them";
    EXPECT_TRUE(instantiated);
}

TEST(Frostmirth, WritesItsMessagesOnStandardOutputAsEver) {
    headless::HeadlessGLContext context;
    ASSERT_TRUE(context.create(64, 64)) << context.error();
    ffglhost::PluginLibrary library;
    ASSERT_TRUE(library.load(FROSTMIRTH_PLUGIN)) << library.error();
    ASSERT_TRUE(library.identify()) << library.error();
    ASSERT_TRUE(library.initialise());
    EXPECT_EQ(setLogCallbackOf(FROSTMIRTH_PLUGIN), nullptr) << "FFGL 1.5 modules export plugMain alone";
    ::testing::internal::CaptureStdout();
    const bool instantiated = instantiateAndAskForNoParameter(library);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), viewportLines + "No param!");
    EXPECT_TRUE(instantiated) << library.error();
}

}  // namespace
}  // namespace hosttest
