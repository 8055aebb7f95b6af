#include "extras/ImageFiles.h"

#include "extras/ImageDecoder.h"
#include "util/Debug.h"
#include "util/Files.h"

#include <stb_image_write.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using RAVav::Texture;

namespace {

using DecodedPixels = std::unique_ptr<unsigned char, decltype(&std::free)>;

// The bytes actually read, which may be fewer than the length reported if the file shrinks
// meanwhile. False when there is no length to learn (a folder) or it exceeds an int, which is
// all the decoder takes.
bool readWholeFile(FILE* file, std::vector<unsigned char>& contents) {
    const int length = QV::getFileSize(file);
    if (length < 0)
        return false;
    contents.resize(length);
    contents.resize(std::fread(contents.data(), 1, contents.size(), file));
    return true;
}

Texture::FORMAT formatForComponents(int components) {
    switch (components) {
    case 1: return Texture::FORMAT_L8;
    case 3: return Texture::FORMAT_R8G8B8;
    case 4: return Texture::FORMAT_A8R8G8B8;
    default: return Texture::FORMAT_UNKNOWN;
    }
}

// Bytes per pixel of the formats that can be written to files; 0 for any other format.
int componentsOfFormat(Texture::FORMAT format) {
    switch (format) {
    case Texture::FORMAT_L8: return 1;
    case Texture::FORMAT_R8G8B8: return 3;
    case Texture::FORMAT_A8R8G8B8: return 4;
    default: return 0;
    }
}

// What the encoders can take: positive sizes whose byte count fits an int, 1 to 4 components.
bool isWritablePicture(const char* path, int width, int height, int components, const void* data) {
    return path != nullptr && data != nullptr && width > 0 && height > 0 && components >= 1 &&
           components <= 4 && static_cast<long long>(width) * height * components <= INT_MAX;
}

// Locks `texture` for reading and hands the storage from (x, y) to its far corner to `write`
// (first pixel, width, height, components, row stride), then unlocks.
template <typename Write>
bool writeTextureStorage(Texture& texture, int x, int y, Write write) {
    const int components = componentsOfFormat(texture.format);
    if (components != 0 && !texture.isValid()) {
        QV::debugPrint("writeTexture: empty texture!\n");
        return false;
    }
    // The lock buffer holds bytesPerPixel per pixel: a hand-filled description must agree.
    if (components == 0 || texture.bytesPerPixel != components) {
        QV::debugPrint("Unsupported texture format!\n");
        return false;
    }
    if (x < 0 || y < 0 || x >= texture.storageWidth || y >= texture.storageHeight) {
        QV::debugPrint("writeTexture: first pixel (%d, %d) outside the %dx%d storage!\n", x, y,
                       texture.storageWidth, texture.storageHeight);
        return false;
    }
    const unsigned char* storage = texture.lock(Texture::LOCK_READ, 0);
    const int stride = texture.storageWidth * components;
    const bool written = write(storage + y * stride + x * components, texture.storageWidth - x,
                               texture.storageHeight - y, components, stride);
    texture.unlock();
    return written;
}

}  // namespace

unsigned char* loadImage(const char* path, int* width, int* height, int* components, int requested) {
    // Only some of the decoder's formats check this; the others abort on other counts.
    if (requested < 0 || requested > 4) {
        QV::debugPrint("loadImage: %d components requested, 0 to 4 can be delivered\n", requested);
        return nullptr;
    }
    FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
    if (file == nullptr) {
        QV::debugPrint("Could not open file %s\n", path != nullptr ? path : "(null)");
        return nullptr;
    }
    std::vector<unsigned char> contents;
    const bool read = readWholeFile(file, contents);
    std::fclose(file);
    if (!read) {
        QV::debugPrint("Could not read file %s\n", path);
        return nullptr;
    }

    int decodedWidth = 0, decodedHeight = 0, stored = 0;
    unsigned char* pixels = decodeImage(contents, &decodedWidth, &decodedHeight, &stored, requested);
    if (pixels == nullptr)
        return nullptr;
    const int delivered = requested != 0 ? requested : stored;
    if (delivered == 4)
        swizzleRGB(pixels, decodedWidth, decodedHeight, 4);
    flip(pixels, decodedWidth, decodedHeight, delivered);

    if (width != nullptr)
        *width = decodedWidth;
    if (height != nullptr)
        *height = decodedHeight;
    if (components != nullptr)
        *components = stored;
    return pixels;
}

Texture* textureFromImage(const char* path, int requested, int mipmapMode) {
    int width = 0, height = 0, stored = 0;
    DecodedPixels pixels(loadImage(path, &width, &height, &stored, requested), &std::free);
    if (!pixels)
        return nullptr;
    const Texture::FORMAT format = formatForComponents(requested != 0 ? requested : stored);
    if (format == Texture::FORMAT_UNKNOWN) {
        QV::debugPrint("textureFromImage: Unknown format!\n");
        return nullptr;
    }
    auto texture = std::make_unique<Texture>();
    if (!texture->create(pixels.get(), width, height, format, mipmapMode)) {
        QV::debugPrint("textureFromImage: could not create texture!\n");
        return nullptr;
    }
    return texture.release();
}

bool writeTextureToTga(const char* path, Texture& texture) {
    auto write = [path](const unsigned char* first, int width, int height, int components, int) {
        return writeToTga(path, width, height, components, first);
    };
    return writeTextureStorage(texture, 0, 0, write);
}

bool writeTextureToPng(const char* path, Texture& texture, int x, int y) {
    auto write = [path](const unsigned char* first, int width, int height, int components, int stride) {
        return writeToPng(path, width, height, components, first, stride);
    };
    return writeTextureStorage(texture, x, y, write);
}

bool writeToTga(const char* path, int width, int height, int components, const void* data) {
    if (!isWritablePicture(path, width, height, components, data))
        return false;
    return stbi_write_tga(path, width, height, components, data) != 0;
}

bool writeToPng(const char* path, int width, int height, int components, const void* data, int rowStride) {
    if (!isWritablePicture(path, width, height, components, data))
        return false;
    const int stride = rowStride != 0 ? rowStride : width * components;
    return stbi_write_png(path, width, height, components, data, stride) != 0;
}
