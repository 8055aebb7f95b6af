// The frames of a render reach every output whole and in the order drawn, although reading
// them back, handing them to the outputs, encoding the PNG files and feeding the video's encoder
// overlap: the test plug-in at full tint passes a clip through unchanged, so every PNG file must
// be its clip frame exactly, and the video must decode to what the video writer makes of those
// PNG files when it is given them one at a time. Frames of 640x480 (1.2 MB) take more than one
// write into the encoder's pipe; every frame of the clip differs from the one before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolRun.h"
#include "MediaTestSupport.h"
#include "media/PictureFile.h"
#include "media/VideoReader.h"
#include "media/VideoWriter.h"

namespace hosttest {
namespace {

using ffglhost::Image;

constexpr int frames = 24;
constexpr int width = 640;
constexpr int height = 480;

struct VideoRow {
    const char* name;
    const char* file;
    const char* codec;
};

class PipelinedRender : public ToolFolder, public ::testing::WithParamInterface<VideoRow> {};

std::vector<Image> decoded(const std::string& path) {
    ffglmedia::VideoReader reader;
    EXPECT_TRUE(reader.open(path)) << reader.error();
    std::vector<Image> pictures;
    for (Image picture; reader.readFrame(picture);) pictures.push_back(picture);
    EXPECT_EQ(reader.error(), "");
    return pictures;
}

TEST_P(PipelinedRender, HandsEveryOutputTheFramesWholeAndInOrder) {
    const VideoRow& row = GetParam();
    bool made = false;
    mediatest::runProgram({"ffmpeg", "-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                           "testsrc2=s=" + std::to_string(width) + "x" + std::to_string(height) + ":r=30",
                           "-frames:v", std::to_string(frames), "-c:v", "libx264", "-pix_fmt", "yuv444p", "-qp", "0",
                           file("clip.mp4")},
                          made);
    ASSERT_TRUE(made);
    const ToolRun run = runTool("render " + std::string(TINT_TEST_PLUGIN) + " --input " + file("clip.mp4") +
                                " --set tint=1 --output " + file("f-##.png") + " --video " + file(row.file) +
                                " --codec " + row.codec);
    ASSERT_EQ(run.status, 0) << run.output;

    const std::vector<Image> clip = decoded(file("clip.mp4"));
    ASSERT_EQ(clip.size(), size_t(frames));
    ffglmedia::VideoSettings settings;
    settings.codec = row.codec;
    ffglmedia::VideoWriter oneAtATime;
    ASSERT_TRUE(oneAtATime.open(file(std::string("reference-") + row.file), width, height, 30, settings))
        << oneAtATime.error();
    for (int frame = 1; frame <= frames; ++frame) {
        Image png;
        std::string error;
        const std::string name = file("f-" + std::to_string(100 + frame).substr(1) + ".png");
        ASSERT_TRUE(ffglmedia::readPicture(name, png, error)) << error;
        EXPECT_EQ(ffglhost::differingPixels(png, clip[size_t(frame - 1)]), 0)
            << "PNG file " << frame << " is not the clip's frame " << frame;
        ASSERT_TRUE(oneAtATime.writeFrame(png)) << oneAtATime.error();
    }
    ASSERT_TRUE(oneAtATime.close()) << oneAtATime.error();

    const std::vector<Image> video = decoded(file(row.file));
    const std::vector<Image> reference = decoded(file(std::string("reference-") + row.file));
    ASSERT_EQ(video.size(), size_t(frames));
    ASSERT_EQ(reference.size(), size_t(frames));
    for (size_t i = 0; i < video.size(); ++i)
        EXPECT_EQ(ffglhost::differingPixels(video[i], reference[i]), 0)
            << "video frame " << i + 1 << " is not what the PNG file of its frame encodes to";
}

INSTANTIATE_TEST_SUITE_P(Videos, PipelinedRender,
                         ::testing::Values(VideoRow{"Hap", "v.mov", "hap"}, VideoRow{"H264", "v.mp4", "h264"},
                                           VideoRow{"ProRes", "v.mov", "prores-4444"}),
                         [](const ::testing::TestParamInfo<VideoRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hosttest
