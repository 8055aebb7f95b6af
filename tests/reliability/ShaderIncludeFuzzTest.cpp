// Shader files from outside: folder trees of files whose lines come from the seeds in
// corpus/shader-includes, mutated, with #include lines naming random targets (files of the
// tree by absolute path, by bare name through defaultPath, folders, missing files, the file
// itself), and each seed's INCLUDE replaced by such a target. Expanding any file of the tree
// ends, crashes nothing, and a success starts with the version line.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "RandomInput.h"
#include "ScaledCount.h"
#include "extras/TempFolder.h"
#include "gfx/ShaderProgram.h"
#include "gfx/ShaderSources.h"

namespace reliability {
namespace {

constexpr int filesPerTree = 6;
// Includes per file: with at most two, even a tree whose files all include each other without
// a cycle expands to at most 2^6 copies of a file.
constexpr int includesPerFile = 2;

const std::vector<std::string> shaderTokens = {
    "#include", "#include \"", "\"\n", "//", "/*", "*/", "\n", "\"", "<", ">", "#version 120\n",
};

class ShaderTree {
public:
    explicit ShaderTree(const testsupport::TempFolder& root) {
        const std::string folders[] = {root.path(), root.path() + "/a", root.path() + "/a/b"};
        for (const std::string& folder : folders) mkdir(folder.c_str(), 0755);
        for (int i = 0; i < filesPerTree; ++i)
            files.push_back(folders[i % 3] + "/f" + std::to_string(i) + (i % 2 ? ".frag" : ".glsl"));
        folderNames.assign(std::begin(folders), std::end(folders));
    }

    // A name for an #include line.
    std::string target(RandomInput& random) const {
        const std::string& file = files[random.below(filesPerTree)];
        switch (random.below(5)) {
        case 0: return file;
        case 1: return file.substr(file.rfind('/') + 1);  // found through defaultPath only at the top
        case 2: return "missing/" + file.substr(file.rfind('/') + 1);
        case 3: return folderNames[random.below(3)];
        default: return "no-such-file.glsl";
        }
    }

    // Writes every file anew from the seeds.
    void write(RandomInput& random, const std::vector<std::string>& seeds) const {
        for (const std::string& file : files) {
            std::string text = random.mutate(seeds[random.below(uint32_t(seeds.size()))], shaderTokens, seeds, 1024);
            for (size_t at; (at = text.find("INCLUDE")) != std::string::npos;) text.replace(at, 7, target(random));
            for (uint32_t n = random.below(includesPerFile + 1); n > 0; --n) {
                const size_t lineStart = text.rfind('\n', random.below(uint32_t(text.size() + 1)));
                text.insert(lineStart == std::string::npos ? 0 : lineStart + 1,
                            "#include \"" + target(random) + "\"\n");
            }
            std::ofstream(file, std::ios::binary) << text;
        }
    }

    std::vector<std::string> files;
    std::vector<std::string> folderNames;
};

TEST(ShaderIncludeFuzz, RandomIncludeTreesExpandOrFailWithoutEndlessRecursion) {
    const std::vector<std::string> seeds = readCorpus("shader-includes");
    ASSERT_FALSE(seeds.empty()) << "no seeds in corpus/shader-includes";
    testsupport::TempFolder root;
    ASSERT_TRUE(root.exists());
    const ShaderTree tree(root);
    const std::string lastDefaultPath = RAVav::ShaderProgram::defaultPath;
    RAVav::ShaderProgram::defaultPath = root.path();
    RandomInput random(0x5eed0002);
    const int iterations = scaledCount(3000, 1000);
    int expanded = 0;
    for (int i = 0; i < iterations; ++i) {
        tree.write(random, seeds);
        for (const std::string& file : tree.files) {
            std::string out;
            if (!RAVav::ShaderProgram::createShaderString(out, file.c_str())) continue;
            ++expanded;
            ASSERT_EQ(out.compare(0, std::strlen(RAVav::shaderVersionPrefix), RAVav::shaderVersionPrefix), 0) << "an expansion lost its version line";
        }
    }
    RAVav::ShaderProgram::defaultPath = lastDefaultPath;
    EXPECT_GT(expanded, 0) << "no tree expanded at all: the driver tests only the failures";
}

}  // namespace
}  // namespace reliability
