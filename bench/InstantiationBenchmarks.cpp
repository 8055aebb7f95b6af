// FF_INSTANTIATEGL as a whole through plugMain, and its pieces timed one by one with the
// library calls Plugin::init makes: unpacking the two embedded pictures (their bands side by
// side), making their textures, building the fisheye program and making the 1920x1080 render
// target (not zero-filled). Each GL piece ends with glFinish; what a piece made is released
// outside the timed part. In init the globe unpacks on other threads while the host's thread
// makes the rest, so the pieces add up to more than the whole. The pieces run in the first
// module's context; the whole FF_INSTANTIATEGL runs for each module in its own context beside
// the unit of the instantiation's goal there, one upload of a 1920x1080 picture into GL_RGBA8
// storage (BM_Upload1080p).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>
#include <memory>

#include "BenchmarkHost.h"
#include "EmbeddedPictures.h"
#include "FrameRig.h"
#include "PictureTexture.h"
#include "media/TestPattern.h"
#include "Plugin.h"
#include "UnpackedPicture.h"
#include "gfx/RenderTarget.h"
#include "gfx/ShaderProgram.h"
#include "gfx/Texture.h"

namespace {

constexpr int stripWidth = 512;
constexpr int stripHeight = 64;

struct Picture {
    const unsigned char* packed;
    unsigned int packedSize;
    const PackedBand* bands;
    unsigned int bandCount;
    int width;
    int height;

    bool unpackInto(UnpackedPicture& pixels) const { return pixels.unpack(packed, packedSize, bands, bandCount); }
};

const Picture globe = {g_imageData, g_imageDataSize, g_imageBands, g_imageBandCount, Plugin::kSceneWidth,
                       Plugin::kSceneHeight};
const Picture strip = {flake::g_imageData, flake::g_imageDataSize, flake::g_imageBands, flake::g_imageBandCount,
                       stripWidth, stripHeight};

template <typename Work>
double timed(Work&& work) {
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// As init unpacks a picture for the first instance of a process.
void BM_InitUnpack(benchmark::State& state, const Picture& picture) {
    for (auto _ : state) {
        bool unpacked = false;
        state.SetIterationTime(timed([&] {
            UnpackedPicture pixels(picture.width, picture.height);
            unpacked = picture.unpackInto(pixels);
        }));
        if (!unpacked) return state.SkipWithError("the picture does not unpack");
    }
}

// Into GL_RGBA8 storage with the mipmap chain, as the scene made its pictures once.
void BM_InitUpload(benchmark::State& state, const Picture& picture) {
    UnpackedPicture pixels(picture.width, picture.height);
    if (!picture.unpackInto(pixels)) return state.SkipWithError("the picture does not unpack");
    for (auto _ : state) {
        RAVav::Texture texture;
        state.SetIterationTime(timed([&] {
            texture.create(pixels.pixels(), picture.width, picture.height, RAVav::Texture::FORMAT_A8R8G8B8, 0);
            glFinish();
        }));
        if (!texture.isValid()) return state.SkipWithError("the texture is not valid");
    }
}

// As init makes the texture of a picture: level 0 in the byte order the driver picks.
void BM_InitPictureTexture(benchmark::State& state, const Picture& picture) {
    UnpackedPicture pixels(picture.width, picture.height);
    if (!picture.unpackInto(pixels)) return state.SkipWithError("the picture does not unpack");
    for (auto _ : state) {
        std::unique_ptr<RAVav::Texture> texture;
        state.SetIterationTime(timed([&] {
            texture.reset(createPictureTexture(pixels));
            glFinish();
        }));
        if (!texture->isValid()) return state.SkipWithError("the texture is not valid");
    }
}

void BM_InitShaderBuild(benchmark::State& state) {
    for (auto _ : state) {
        RAVav::ShaderProgram program;
        bool built = false;
        state.SetIterationTime(timed([&] {
            built = program.loadPortable(vertexShader, pixelShader);
            glFinish();
        }));
        if (!built) return state.SkipWithError("the fisheye program does not build");
    }
}

void BM_InitRenderTarget(benchmark::State& state) {
    for (auto _ : state) {
        RAVav::RenderTarget target;
        state.SetIterationTime(timed([&] {
            target.create2D(Plugin::kSceneWidth, Plugin::kSceneHeight, RAVav::Texture::FORMAT_A8R8G8B8,
                            true, RAVav::DepthStencilBuffer::DEPTH24, false);
            glFinish();
        }));
        if (!target.isValid()) return state.SkipWithError("the render target is not valid");
    }
}

// One 1920x1080 picture into new GL_RGBA8 storage, level 0 alone, in the host's context.
// range(0): 0 its pixels given as RGBA, as a host uploads its frames (a copy); 1 the same bytes
// given as blue-first BGRA, as the unit of the runs before uploaded the globe (a swap of red and
// blue in every pixel).
void BM_Upload1080p(benchmark::State& state, BenchHost&) {
    const ffglhost::Image picture = ffglmedia::TestPattern(Plugin::kSceneWidth, Plugin::kSceneHeight).frameAt(0.0);
    if (picture.isEmpty()) return state.SkipWithError("no picture");
    const GLenum format = state.range(0) != 0 ? GL_BGRA : GL_RGBA;
    for (auto _ : state) {
        GLuint texture = 0;
        state.SetIterationTime(timed([&] {
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, format, GL_UNSIGNED_BYTE,
                         picture.rgba.data());
            glFinish();
        }));
        glBindTexture(GL_TEXTURE_2D, 0);
        glDeleteTextures(1, &texture);
        if (glGetError() != GL_NO_ERROR) return state.SkipWithError("the upload failed");
    }
}

// range(0): 0 the only instance of the process, 1 a second one beside a live instance, which
// shares its unpacked pictures.
void BM_InstantiateGL(benchmark::State& state, BenchHost& host) {
    FrameRig first(host, Plugin::kSceneWidth, Plugin::kSceneHeight);
    if (state.range(0) != 0 && !first.start()) return state.SkipWithError("the plug-in does not draw");
    FrameRig rig(host, Plugin::kSceneWidth, Plugin::kSceneHeight);
    if (!rig.start()) return state.SkipWithError("the plug-in does not draw");
    for (auto _ : state) {
        rig.deinstantiate();
        bool live = false;
        state.SetIterationTime(timed([&] {
            live = rig.instantiate();
            glFinish();
        }));
        if (!live) return state.SkipWithError("FF_INSTANTIATEGL failed");
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_InitUnpack, globe, globe)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_InitUnpack, flakes, strip)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_InitUpload, globe, globe)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_InitUpload, flakes, strip)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_InitPictureTexture, globe, globe)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_InitPictureTexture, flakes, strip)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_InitShaderBuild)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_InitRenderTarget)->Unit(benchmark::kMillisecond)->UseManualTime();

void registerInstantiationBenchmarks(BenchHost& host) {
    moduleBenchmark("BM_Upload1080p", host, BM_Upload1080p)
        ->ArgName("blue_first")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
    moduleBenchmark("BM_InstantiateGL", host, BM_InstantiateGL)
        ->ArgName("beside_another")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
}
