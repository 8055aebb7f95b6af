// Shader files without GL: #include expansion with the comment rule and its errors, the
// defaultPath fallback, include cycles, and the text of generated headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "gfx/CaseName.h"
#include "gfx/ShaderFolder.h"
#include "gfx/ShaderProgram.h"

using RAVav::ShaderProgram;

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Expected once at the start of each expansion; the texts of included files get no version line of
// their own.
const std::string kVersion = "#version 120\n\n";

struct ExpansionCase {
    const char* name;
    Files files;  // written into the folder; "top.glsl" is expanded
    bool expanded;
    // Failure still leaves output behind: the version line and the text of every file opened so
    // far, up to the directive that failed.
    std::string expected;  // the whole output, or on failure what was expanded before it
};

class Expansion : public testing::TestWithParam<ExpansionCase> {};

TEST_P(Expansion, ExpandsTopFile) {
    ShaderFolder folder;
    // Written before the case's own files, so that the table can include it without listing it.
    folder.write("one.glsl", "float one;\n");
    for (const auto& [name, text] : GetParam().files) folder.write(name, text);

    std::string out;
    EXPECT_EQ(ShaderProgram::createShaderString(out, "top.glsl"), GetParam().expanded);
    EXPECT_EQ(out, GetParam().expected);
}

// An included text replaces its directive up to the line's end, and the line feed stays, so "float
// one;\n" is followed by an empty line. A slash earlier on the same line turns the directive into
// plain text; those cases name a missing file to show that it is not opened. A cycle means a file
// still being expanded, so the same file twice in a row is allowed. It is recognised by the file
// and not by its spelling, and the empty sub/keep.glsl exists only so that "./sub/../top.glsl" can
// be resolved.
INSTANTIATE_TEST_SUITE_P(
    ShaderSources, Expansion,
    testing::Values(
        ExpansionCase{"no_directive", {{"top.glsl", "void main() {}\n// a / b\n"}}, true,
                      kVersion + "void main() {}\n// a / b\n"},
        ExpansionCase{"directive_on_first_line", {{"top.glsl", "#include \"one.glsl\"\nvoid main() {}\n"}}, true,
                      kVersion + "float one;\n\nvoid main() {}\n"},
        ExpansionCase{"rest_of_directive_line_dropped", {{"top.glsl", "#include \"one.glsl\" float lost;\nx\n"}},
                      true, kVersion + "float one;\n\nx\n"},
        ExpansionCase{"line_comment_leaves_directive_as_text",
                      {{"top.glsl", "// #include \"missing.glsl\"\n#include \"one.glsl\"\nx\n"}}, true,
                      kVersion + "// #include \"missing.glsl\"\nfloat one;\n\nx\n"},
        ExpansionCase{"any_slash_before_keyword_on_its_line_is_a_comment",
                      {{"top.glsl", "float h = 1.0 / 2.0; #include \"missing.glsl\"\n"}}, true,
                      kVersion + "float h = 1.0 / 2.0; #include \"missing.glsl\"\n"},
        ExpansionCase{"block_comment_without_slash_on_the_line_still_expands",
                      {{"top.glsl", "/*\n#include \"one.glsl\"\n*/\n"}}, true, kVersion + "/*\nfloat one;\n\n*/\n"},
        ExpansionCase{"nested_includes",
                      {{"top.glsl", "#include \"a.glsl\"\ntop\n"},
                       {"a.glsl", "a1\n#include \"sub/b.glsl\"\na2\n"},
                       {"sub/b.glsl", "b\n"}},
                      true, kVersion + "a1\nb\n\na2\n\ntop\n"},
        ExpansionCase{"same_file_twice_is_no_cycle",
                      {{"top.glsl", "#include \"one.glsl\"\n#include \"one.glsl\"\n"}}, true,
                      kVersion + "float one;\n\nfloat one;\n\n"},
        ExpansionCase{"no_opening_quote", {{"top.glsl", "x\n#include <one.glsl>\n"}}, false, kVersion + "x\n"},
        ExpansionCase{"no_closing_quote", {{"top.glsl", "x\n#include \"one.glsl\n"}}, false, kVersion + "x\n"},
        ExpansionCase{"no_line_feed_after_directive_on_last_line", {{"top.glsl", "x\n#include \"one.glsl\""}},
                      false, kVersion + "x\n"},
        ExpansionCase{"missing_include", {{"top.glsl", "x\n#include \"missing.glsl\"\ny\n"}}, false,
                      kVersion + "x\n"},
        ExpansionCase{"missing_include_two_levels_down",
                      {{"top.glsl", "x\n#include \"a.glsl\"\n"}, {"a.glsl", "a\n#include \"missing.glsl\"\n"}}, false,
                      kVersion + "x\na\n"},
        ExpansionCase{"file_includes_itself", {{"top.glsl", "x\n#include \"top.glsl\"\n"}}, false, kVersion + "x\n"},
        ExpansionCase{"file_includes_itself_under_another_name",
                      {{"top.glsl", "x\n#include \"./sub/../top.glsl\"\n"}, {"sub/keep.glsl", ""}}, false,
                      kVersion + "x\n"},
        ExpansionCase{"cycle_through_another_file",
                      {{"top.glsl", "x\n#include \"a.glsl\"\n"}, {"a.glsl", "a\n#include \"top.glsl\"\n"}}, false,
                      kVersion + "x\na\n"}),
    caseName<ExpansionCase>);

// The path is tried as written first, and only then is its file name looked up in the library
// folder. So no/such/folder/lib.glsl ends at library/lib.glsl, while near/both.glsl exists and
// wins over the library's copy.
TEST(ShaderSources, FileIsLookedForAsGivenThenInDefaultPath) {
    ShaderFolder folder;
    folder.write("library/lib.glsl", "float fromLibrary;\n");
    folder.write("library/top.glsl", "float topFromLibrary;\n");
    folder.write("near/both.glsl", "float asGiven;\n");
    folder.write("library/both.glsl", "float shadowed;\n");
    folder.write("top.glsl", "#include \"no/such/folder/lib.glsl\"\n#include \"near/both.glsl\"\n");

    std::string out;
    ASSERT_TRUE(ShaderProgram::createShaderString(out, "top.glsl"));
    EXPECT_EQ(out, kVersion + "float fromLibrary;\n\nfloat asGiven;\n\n")
        << "an include whose folder is missing comes from defaultPath, an existing one is used as given";

    // The output still holds the first expansion; the exact comparison shows that it is replaced
    // and not added to.
    ASSERT_TRUE(ShaderProgram::createShaderString(out, "elsewhere/top.glsl"));
    EXPECT_EQ(out, kVersion + "float topFromLibrary;\n") << "the top file falls back to defaultPath as well";
}

// Unlike a failing include, a top file that cannot be read leaves the caller's string as it was,
// without even the version line.
TEST(ShaderSources, UnreadableTopFileFailsAndLeavesOutputAlone) {
    ShaderFolder folder;
    // A folder with a shader's name exists as a path but has no text to read.
    std::filesystem::create_directories(folder.root / "folder.glsl");
    // The cast gives all three entries the same type; a bare nullptr would keep the compiler from
    // deducing the list.
    for (const char* path : {"missing.glsl", "folder.glsl", static_cast<const char*>(nullptr)}) {
        std::string out = "untouched";
        EXPECT_FALSE(ShaderProgram::createShaderString(out, path)) << (path ? path : "null path");
        EXPECT_EQ(out, "untouched") << (path ? path : "null path");
    }
}

// Files that include the next one many times over: the expansion grows as the product of the
// fan-outs, so it is bounded by the text it takes in (4 MiB), not by nesting or time.
std::string fanOut(const std::string& included, int times) {
    std::string text;
    // Two inclusions of leaf.glsl give two directive lines, each ending in the line feed that
    // expansion requires.
    for (int i = 0; i < times; ++i) text += "#include \"" + included + "\"\n";
    return text;
}

// Three levels of 200 make 200 * 200 * 200 = 8,000,000 copies of a 12-byte leaf, about 96 MB if
// nothing stopped it. Nesting is only three deep and there is no cycle, so neither of those checks
// would catch it.
TEST(ShaderSources, IncludeFanOutIsBoundedByExpandedSize) {
    ShaderFolder folder;
    folder.write("leaf.glsl", "float leaf;\n");
    folder.write("b.glsl", fanOut("leaf.glsl", 200));
    folder.write("a.glsl", fanOut("b.glsl", 200));
    folder.write("top.glsl", fanOut("a.glsl", 200));
    std::string out;
    EXPECT_FALSE(ShaderProgram::createShaderString(out, "top.glsl")) << "8 million inclusions must be refused";
    EXPECT_LE(out.size(), 4u << 20) << "the output stops at the bound";

    // A big file taken in a few times stays within the bound and expands completely.
    const std::string big(1 << 20, 'x');
    folder.write("big.glsl", big + "\n");
    folder.write("three.glsl", fanOut("big.glsl", 3));
    ASSERT_TRUE(ShaderProgram::createShaderString(out, "three.glsl"));
    // Each inclusion adds the 1,048,576 characters, the file's own line feed and the directive's.
    // Three of them and the 14 characters of the version line make 3,145,748, below the bound of
    // 4,194,304.
    EXPECT_EQ(out.size(), kVersion.size() + 3 * (big.size() + 2));

    folder.write("five.glsl", fanOut("big.glsl", 5));
    EXPECT_FALSE(ShaderProgram::createShaderString(out, "five.glsl")) << "5 MiB of included text passes the bound";
}

struct HeaderCase {
    const char* name;
    // Null leaves that stage out of the header; leaving out both still succeeds and gives an empty
    // file.
    const char* vertexFile;
    const char* fragmentFile;
    // Adds Vert or Frag to the constant's name: glow.vert becomes glowVert with it, and blur.vert
    // becomes blur without it.
    bool suffix;
    bool written;
    std::string expected;  // the whole header, or on failure what was written before it
};

class Header : public testing::TestWithParam<HeaderCase> {};

TEST_P(Header, WritesConstantsOfExpandedTexts) {
    ShaderFolder folder;
    folder.write("shaders/glow.vert", "void main() {}\n");
    folder.write("shaders/glow.frag", "#include \"shaders/common.glsl\"\nvoid main() {}\n");
    folder.write("shaders/common.glsl", "uniform float a;\n");
    // Has no line feed at its end, yet the expected constant shows one before the closing comment.
    // Without it that comment would join the last line of code.
    folder.write("blur.vert", "void main() {}");
    folder.write("quoted.frag", "// say \"hi\" \\ there\r\n\tx\n");
    folder.write("broken.frag", "#include \"missing.glsl\"\n");
    folder.write("library/stored.frag", "void main() {}\n");
    folder.write("my-glow.frag", "void main() {}\n");
    // An older header is already there, so the comparison also shows that it is emptied, even in
    // the cases that write nothing.
    folder.write("out.h", "stale content of an earlier header\n");

    EXPECT_EQ(ShaderProgram::createHeader("out.h", GetParam().vertexFile, GetParam().fragmentFile, GetParam().suffix),
              GetParam().written);
    EXPECT_EQ(folder.read("out.h"), GetParam().expected);
}

// Each line of the text becomes a string literal of its own, and the C++ compiler joins
// neighbouring literals into one. The last holds the closing comment.
const std::string kGlowVert =
    "const char * glowVert = \"#version 120\\n\"\n"
    "\"\\n\"\n"
    "\"void main() {}\\n\"\n"
    "\"//end\";\n\n\n";

INSTANTIATE_TEST_SUITE_P(
    ShaderSources, Header,
    testing::Values(
        HeaderCase{"vertex_only", "shaders/glow.vert", nullptr, true, true, "#pragma once\n\n\n" + kGlowVert},
        HeaderCase{"fragment_only_has_no_pragma", nullptr, "shaders/glow.frag", true, true,
                   "const char * glowFrag = \"#version 120\\n\"\n"
                   "\"\\n\"\n"
                   "\"uniform float a;\\n\"\n"
                   "\"\\n\"\n"
                   "\"void main() {}\\n\"\n"
                   "\"//end\";\n\n\n"},
        // Quotes and backslashes escaped, the carriage return as an octal escape, the tab kept.
        HeaderCase{"both_without_suffix", "blur.vert", "quoted.frag", false, true,
                   "#pragma once\n\n\n"
                   "const char * blur = \"#version 120\\n\"\n"
                   "\"\\n\"\n"
                   "\"void main() {}\\n\"\n"
                   "\"//end\";\n\n\n"
                   "const char * quoted = \"#version 120\\n\"\n"
                   "\"\\n\"\n"
                   "\"// say \\\"hi\\\" \\\\ there\\015\\n\"\n"
                   "\"\tx\\n\"\n"
                   "\"//end\";\n\n\n"},
        HeaderCase{"neither_file_gives_empty_header", nullptr, nullptr, true, true, ""},
        HeaderCase{"vertex_does_not_expand", "broken.frag", "shaders/glow.vert", true, false, ""},
        HeaderCase{"fragment_does_not_expand", "shaders/glow.vert", "broken.frag", true, false,
                   "#pragma once\n\n\n" + kGlowVert},
        HeaderCase{"fragment_found_only_in_default_path", "shaders/glow.vert", "stored.frag", true, false,
                   "#pragma once\n\n\n" + kGlowVert},
        HeaderCase{"name_is_no_identifier", nullptr, "my-glow.frag", true, false, ""}),
    caseName<HeaderCase>);

TEST(ShaderSources, HeaderThatCannotBeCreatedFails) {
    ShaderFolder folder;
    folder.write("glow.vert", "void main() {}\n");
    // The shader itself is good, so the missing output folder is the only reason to fail. It must
    // not be created along the way, which the last check confirms.
    EXPECT_FALSE(ShaderProgram::createHeader("no/such/folder/out.h", "glow.vert", nullptr, true));
    EXPECT_FALSE(ShaderProgram::createHeader(nullptr, "glow.vert", nullptr, true));
    EXPECT_FALSE(std::filesystem::exists(folder.root / "no"));
}

}  // namespace
