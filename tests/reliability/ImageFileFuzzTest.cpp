// Image files from outside: the seeds in corpus/images (one tiny file of each format
// stb_image reads) mutated, and random bytes, written to a file and loaded with every
// component count, the invalid ones included. A load answers null or a picture of the size it
// reports, whose every byte can be read; nothing crashes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "RandomInput.h"
#include "ScaledCount.h"
#include "extras/ImageFiles.h"
#include "extras/TempFolder.h"

namespace reliability {
namespace {

const std::vector<std::string> imageTokens = {
    "\x89PNG\r\n\x1a\n", "IHDR", "IDAT", "IEND", "PLTE", "tRNS", "GIF89a", "BM", "P6\n", "P5\n",
    "255\n", "65535 65535\n", "\xff\xd8\xff\xe0", "\xff\xc0", "\xff\xda", "\xff\xd9", "#?RADIANCE\n",
    "8BPS", "\x53\x80\xf6\x34",
};

TEST(ImageFileFuzz, DamagedFilesLoadAsNullOrAsTheSizeTheyReport) {
    const std::vector<std::string> seeds = readCorpus("images");
    ASSERT_FALSE(seeds.empty()) << "no seeds in corpus/images";
    testsupport::TempFolder folder;
    ASSERT_TRUE(folder.exists());
    const std::string path = folder.file("image");
    RandomInput random(0x5eed0003);
    const int iterations = scaledCount(20000, 5000);
    int decoded = 0;
    for (int i = 0; i < iterations; ++i) {
        const std::string bytes = random.percent(5)
                                      ? random.bytes(random.below(256))
                                      : random.mutate(seeds[random.below(uint32_t(seeds.size()))], imageTokens, seeds);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        const int requested = static_cast<int>(random.below(7)) - 1;
        int width = -1, height = -1, components = -1;
        unsigned char* pixels = loadImage(path.c_str(), &width, &height, &components, requested);
        if (pixels == nullptr) continue;
        ++decoded;
        ASSERT_GT(width, 0) << "a picture without width decoded";
        ASSERT_GT(height, 0) << "a picture without height decoded";
        ASSERT_TRUE(components >= 1 && components <= 4) << components << " components stored";
        ASSERT_TRUE(requested >= 0 && requested <= 4) << "a load with " << requested << " components answered";
        // Every byte of the reported size is read: AddressSanitizer stops a shorter buffer.
        const size_t size = size_t(width) * size_t(height) * size_t(requested != 0 ? requested : components);
        unsigned checksum = 0;
        for (size_t b = 0; b < size; ++b) checksum += pixels[b];
        asm volatile("" : : "r"(checksum));
        std::free(pixels);
    }
    EXPECT_GT(decoded, iterations / 100) << "hardly any damaged file decoded: the driver tests only the refusals";
}

}  // namespace
}  // namespace reliability
