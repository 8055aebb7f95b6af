/*
 * Checks the process-wide working path, the resolving of names against it, and the cutting of
 * paths into file name, stem and extension. setWorkingPath normalizes what it is given, and
 * toWorkingPath then puts the stored text in front of relative names. Tests that set the path
 * derive from WorkingPath, whose TearDown resets it, so their order does not matter. The cutting
 * functions are checked together, one table row for all three.
 */
#include "util/Paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The working path is process-wide: every test that sets it clears it again.
class WorkingPath : public testing::Test {
protected:
    // Relies on an empty path clearing the setting, the behaviour that
    // anEmptyPathClearsTheWorkingPath checks.
    void TearDown() override { QV::setWorkingPath(""); }
};

TEST_F(WorkingPath, isEmptyAtStartAndLeavesNamesAsGiven) {
    EXPECT_STREQ(QV::getWorkingPath(), "");
    EXPECT_EQ(QV::toWorkingPath("shader.glsl"), "shader.glsl");
    EXPECT_EQ(QV::toWorkingPath(""), "");
}

TEST_F(WorkingPath, setWorkingPathUsesSlashesAndEndsInExactlyOneSlash) {
    QV::setWorkingPath("C:\\data\\shaders");
    EXPECT_STREQ(QV::getWorkingPath(), "C:/data/shaders/");
    QV::setWorkingPath("/data/shaders/");
    EXPECT_STREQ(QV::getWorkingPath(), "/data/shaders/") << "a second slash was appended";
    QV::setWorkingPath("/");
    EXPECT_STREQ(QV::getWorkingPath(), "/");
}

TEST_F(WorkingPath, anEmptyPathClearsTheWorkingPath) {
    QV::setWorkingPath("/data");
    QV::setWorkingPath("");
    EXPECT_STREQ(QV::getWorkingPath(), "") << "an empty path must not become the root folder";
    EXPECT_EQ(QV::toWorkingPath("a.txt"), "a.txt");
}

struct ResolveCase {
    const char* name;
    const char* expected;
};

// Takes WithParamInterface rather than TestWithParam, because WorkingPath already derives from
// testing::Test and a second such base would be ambiguous.
class ToWorkingPath : public WorkingPath, public testing::WithParamInterface<ResolveCase> {};

TEST_P(ToWorkingPath, prefixesOnlyRelativeNamesNotYetResolved) {
    QV::setWorkingPath("data\\shaders");
    EXPECT_EQ(QV::toWorkingPath(GetParam().name), GetParam().expected)
        << "name \"" << GetParam().name << "\" against \"data/shaders/\"";
}

// A name that already begins with the whole working path stays as it is, so resolving twice does
// no harm. "data/other.glsl" shares just the first folder and is still prefixed.
INSTANTIATE_TEST_SUITE_P(Paths, ToWorkingPath, testing::Values(
    ResolveCase{"blur.glsl", "data/shaders/blur.glsl"},
    ResolveCase{"sub/blur.glsl", "data/shaders/sub/blur.glsl"},
    ResolveCase{"/abs/blur.glsl", "/abs/blur.glsl"},
    ResolveCase{"D:/blur.glsl", "D:/blur.glsl"},
    ResolveCase{"data/shaders/blur.glsl", "data/shaders/blur.glsl"},
    ResolveCase{"data/other.glsl", "data/shaders/data/other.glsl"},
    ResolveCase{"", "data/shaders/"}));

TEST(Paths, makePathNiceReplacesEveryBackslash) {
    // Two backslashes in a row become two slashes; repeated separators are not merged.
    EXPECT_EQ(QV::makePathNice("a\\b\\\\c/d\\"), "a/b//c/d/");
    EXPECT_EQ(QV::makePathNice(""), "");
}

struct SplitCase {
    const char* input;
    const char* filename;
    const char* withoutExt;
    const char* ext;
};

class Split : public testing::TestWithParam<SplitCase> {};

TEST_P(Split, cutsAtTheLastSlashTheFirstDotAndTheLastDot) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(QV::getFilenameFromPath(c.input), c.filename) << "file name of \"" << c.input << "\"";
    EXPECT_EQ(QV::getFilenameWithoutExt(c.input), c.withoutExt)
        << "name without extension of \"" << c.input << "\"";
    EXPECT_EQ(QV::getFileExt(c.input), c.ext) << "extension of \"" << c.input << "\"";
}

// The stem ends at the first dot of the whole path and the extension starts after the last:
// "archive.tar.gz" gives "archive" and "gz". Folder names count too, so "my.dir/file" gives "my"
// and "dir/file". Without a dot both results are the whole input, so an extension equal to the
// input means there is none.
INSTANTIATE_TEST_SUITE_P(Paths, Split, testing::Values(
    SplitCase{"dir/sub/image.png", "image.png", "dir/sub/image", "png"},
    SplitCase{"image.png", "image.png", "image", "png"},
    SplitCase{"archive.tar.gz", "archive.tar.gz", "archive", "gz"},
    SplitCase{"README", "README", "README", "README"},
    SplitCase{"dir/", "", "dir/", "dir/"},
    SplitCase{"my.dir/file", "file", "my", "dir/file"},
    SplitCase{".hidden", ".hidden", "", "hidden"},
    SplitCase{"", "", "", ""}));

}  // namespace
