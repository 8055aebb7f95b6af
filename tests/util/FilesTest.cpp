/*
 * Exercises the file helpers on real files, folders, pipes and in-memory text. The FilesTest
 * fixture gives a test its own temporary folder, and tests put their files there with write before
 * calling the helper. Two forms of readLine are covered: one reads from a FILE and returns a bool,
 * the other walks through a string and returns the next position or -1. Several tests start with
 * filled vectors or strings, which shows whether a helper appends, clears or leaves its output
 * alone.
 */
#include "util/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards together with anything made inside it; the
// current directory is put back too, for tests that change it.
class FilesTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "qv_files_XXXXXX";
        // mkdtemp replaces the X's in the buffer itself, so pattern holds the real path from here
        // on. A failed ASSERT in SetUp keeps the test body from running.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "no temporary folder";
        folder = pattern;
        original = fs::current_path();
    }
    void TearDown() override {
        // The process has to leave the folder before it is deleted, or later tests would start in
        // a directory that no longer exists.
        fs::current_path(original);
        fs::remove_all(folder);
    }
    void write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, so it is flushed and closed by the end of this statement and
        // the helper under test sees the complete file.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    fs::path folder;
    fs::path original;
};

TEST_F(FilesTest, getFilesInFolderAppendsRegularFilesOnly) {
    write("a.txt", "a");
    write("b.bin", "bb");
    write(".DS_Store", "finder");
    write("x.DS_Store", "kept: only the exact name is skipped");
    fs::create_directory(folder / "sub");
    fs::create_symlink(folder / "a.txt", folder / "link");
    // A named pipe is neither a regular file nor a folder, so it checks that the listing picks
    // regular files instead of merely leaving out folders.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);

    std::vector<std::string> files = {"earlier"};
    QV::getFilesInFolder(files, folder.c_str());
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.front(), "earlier") << "the list was cleared first";
    // Directory order is unspecified, so the new entries are sorted before the comparison; the
    // first element stays out of the sort because its place proves that the list was appended to.
    std::sort(files.begin() + 1, files.end());
    const std::string prefix = folder.string() + "/";
    EXPECT_EQ(files, (std::vector<std::string>{"earlier", prefix + "a.txt", prefix + "b.bin",
                                               prefix + "x.DS_Store"}))
        << "folders, links, pipes, \".\", \"..\" and \".DS_Store\" must be left out";
}

// The helper adds its own slash without looking at the end of the folder name, so the result has
// two. Code that compares these paths as text depends on that.
TEST_F(FilesTest, getFilesInFolderJoinsWithASlashEvenAfterOne) {
    write("only", "");
    std::vector<std::string> files;
    const std::string withSlash = folder.string() + "/";
    QV::getFilesInFolder(files, withSlash.c_str());
    EXPECT_EQ(files, (std::vector<std::string>{folder.string() + "//only"}));
}

TEST_F(FilesTest, getFilesInFolderOfAMissingFolderAppendsNothing) {
    std::vector<std::string> files = {"kept"};
    // A missing folder, a plain file and a null name must each leave the list as it was, with no
    // error entry added.
    QV::getFilesInFolder(files, (folder / "missing").c_str());
    write("plain", "not a folder");
    QV::getFilesInFolder(files, (folder / "plain").c_str());
    QV::getFilesInFolder(files, nullptr);
    EXPECT_EQ(files, (std::vector<std::string>{"kept"}));
}

TEST_F(FilesTest, doesFileExistTellsWhetherTheFileOpens) {
    write("here", "x");
    write("empty", "");
    EXPECT_TRUE(QV::doesFileExist((folder / "here").c_str()));
    EXPECT_TRUE(QV::doesFileExist((folder / "empty").c_str()));
    EXPECT_FALSE(QV::doesFileExist((folder / "missing").c_str()));
    EXPECT_FALSE(QV::doesFileExist(nullptr));
}

TEST_F(FilesTest, getFileSizeMeasuresAndLeavesThePositionAtTheStart) {
    write("sized", std::string(1234, 'q') + "!");
    FILE* file = std::fopen((folder / "sized").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // Starting at offset 100 shows that the size does not depend on the position: measuring from
    // there would give 1135 instead of 1234 + 1 = 1235.
    std::fseek(file, 100, SEEK_SET);
    EXPECT_EQ(QV::getFileSize(file), 1235);
    EXPECT_EQ(std::ftell(file), 0L) << "the position was not put back at the start";
    std::fclose(file);

    write("empty", "");
    file = std::fopen((folder / "empty").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(QV::getFileSize(file), 0);
    std::fclose(file);
}

TEST_F(FilesTest, getFileSizeOfAFileWithoutASizeIsMinusOne) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // fdopen hands ends[0] to the stream, so fclose closes it and just ends[1] is left to close by
    // hand.
    FILE* pipeEnd = fdopen(ends[0], "rb");
    ASSERT_NE(pipeEnd, nullptr);
    EXPECT_EQ(QV::getFileSize(pipeEnd), -1) << "a pipe cannot be measured";
    std::fclose(pipeEnd);
    close(ends[1]);

    // A folder can be opened for reading as a stream here, so a successful fopen alone does not
    // prove that there is a file to measure.
    FILE* folderStream = std::fopen(folder.c_str(), "rb");
    ASSERT_NE(folderStream, nullptr) << "a folder opens as a stream";
    EXPECT_EQ(QV::getFileSize(folderStream), -1) << "a folder has no size to read";
    std::fclose(folderStream);
    EXPECT_EQ(QV::getFileSize(nullptr), -1);
}

TEST_F(FilesTest, getCurrentDirectoryEndsInASlash) {
    EXPECT_EQ(QV::getCurrentDirectory(), original.string() + "/");
    fs::current_path("/");
    EXPECT_EQ(QV::getCurrentDirectory(), "/") << "the root folder got a second slash";
}

TEST_F(FilesTest, getCurrentDirectoryThatCannotBeReadIsEmpty) {
    fs::current_path(folder);
    const std::string component(200, 'd');
    // Each level adds 200 characters and a slash, so six levels add 1206 to the path and pass the
    // 1023 limit whatever the length of the temporary folder's name.
    for (int level = 0; level < 6; ++level) {
        ASSERT_EQ(mkdir(component.c_str(), 0700), 0);
        ASSERT_EQ(chdir(component.c_str()), 0);
    }
    EXPECT_EQ(QV::getCurrentDirectory(), "") << "a path of more than 1023 characters";

    fs::create_directory(folder / "gone");
    fs::current_path(folder / "gone");
    // An empty folder can be removed while it is the current directory; the process then stands in
    // a place without a path, and the lookup has to fail.
    fs::remove(folder / "gone");
    EXPECT_EQ(QV::getCurrentDirectory(), "") << "a removed current directory";
}

struct FileLinesCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

class ReadFileLines : public testing::TestWithParam<FileLinesCase> {};

TEST_P(ReadFileLines, givesEveryLineThenFalse) {
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const std::string& bytes = GetParam().bytes;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Writing leaves the position at the end; without the rewind the first read would find no
    // data.
    std::rewind(file);

    std::vector<std::string> lines;
    // The old content shows that readLine clears its output at the end of the file, even when the
    // file is empty.
    std::string line = "stale";
    while (QV::readLine(line, file))
        lines.push_back(line);
    EXPECT_EQ(lines, GetParam().lines);
    EXPECT_EQ(line, "") << "the line after the end must be empty";
    EXPECT_FALSE(QV::readLine(line, file)) << "a second read at the end";
    std::fclose(file);
}

// A carriage return and a line feed each end a line on their own, so "a\r\nb\r\n" gives an empty
// line after each letter. The byte 0xFF must not be mistaken for EOF, and the strings that contain
// a zero byte need an explicit length, since construction from a plain literal would stop there.
INSTANTIATE_TEST_SUITE_P(Files, ReadFileLines, testing::Values(
    FileLinesCase{"NoFinalLineFeed", "one\ntwo", {"one", "two"}},
    FileLinesCase{"FinalLineFeed", "one\ntwo\n", {"one", "two"}},
    FileLinesCase{"CarriageReturnLineFeed", "a\r\nb\r\n", {"a", "", "b", ""}},
    FileLinesCase{"OldMacEndings", "a\rb", {"a", "b"}},
    FileLinesCase{"EmptyLines", "\n\nx", {"", "", "x"}},
    FileLinesCase{"Empty", "", {}},
    FileLinesCase{"ByteFFAndZeroAreData", std::string("\xFF\0z\n\xFF", 5),
                  {std::string("\xFF\0z", 3), "\xFF"}}),
    [](const testing::TestParamInfo<FileLinesCase>& info) { return info.param.name; });

TEST(Files, readLineOfANullFileIsFalse) {
    std::string line = "stale";
    EXPECT_FALSE(QV::readLine(line, static_cast<FILE*>(nullptr)));
    EXPECT_EQ(line, "");
}

// Collects what a full walk through a text produced: the lines, the position returned with each,
// and what readLine printed meanwhile.
struct TextLines {
    std::vector<std::string> lines;
    std::vector<int> positions;
    std::string echo;
};

TextLines readAllLines(const std::string& text) {
    TextLines result;
    std::string line;
    testing::internal::CaptureStdout();
    // The returned position is the start of the next call, and -1 ends the walk. Standard output
    // is captured around the loop because this form of readLine prints lines as it reads them.
    for (int pos = 0; (pos = QV::readLine(line, text, pos)) != -1;) {
        result.lines.push_back(line);
        result.positions.push_back(pos);
    }
    result.echo = testing::internal::GetCapturedStdout();
    return result;
}

TEST(Files, readLineOfATextGivesTheLastLineWithoutLineFeedThenMinusOne) {
    const TextLines read = readAllLines("one\ntwo");
    EXPECT_EQ(read.lines, (std::vector<std::string>{"one", "two"}));
    // 4 is the index after the line feed and 7 is the length of the text; the echo ends in a line
    // feed although the text does not.
    EXPECT_EQ(read.positions, (std::vector<int>{4, 7}));
    EXPECT_EQ(read.echo, "one\ntwo\n");
}

TEST(Files, readLineOfATextKeepsCarriageReturnsAndEchoesAllButALeadingEmptyLine) {
    const TextLines read = readAllLines("\nab\r\n\nc\n");
    // Here just the line feed ends a line, unlike in the FILE form, so "ab\r" keeps its carriage
    // return. The empty line at position 0 is missing from the echo, while the later one is
    // printed.
    EXPECT_EQ(read.lines, (std::vector<std::string>{"", "ab\r", "", "c"}));
    EXPECT_EQ(read.positions, (std::vector<int>{1, 5, 6, 8}));
    EXPECT_EQ(read.echo, "ab\r\n\nc\n");
}

TEST(Files, readLineOfATextOutsideItsRangeIsMinusOne) {
    std::string line = "untouched";
    EXPECT_EQ(QV::readLine(line, "", 0), -1);
    // A position equal to the length is already past the last character, so it ends the walk just
    // as 99 does.
    EXPECT_EQ(QV::readLine(line, "abc", 3), -1);
    EXPECT_EQ(QV::readLine(line, "abc", 99), -1);
    EXPECT_EQ(QV::readLine(line, "abc", -1), -1) << "a negative position must not index the text";
    EXPECT_EQ(line, "untouched");
}

}  // namespace
