#include "media/PictureFile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "extras/ImageDecoder.h"
#include "media/RenderBounds.h"

namespace ffglmedia {

namespace {

// The whole file, if it is a regular one of at most largestPictureFileBytes; false with the
// reason. Opened without waiting, so that a FIFO without a writer is refused, not waited for.
bool readContents(const std::string& path, std::vector<unsigned char>& contents, std::string& reason) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat status;
    if (fstat(fd, &status) != 0) reason = std::strerror(errno);
    else if (S_ISDIR(status.st_mode)) reason = "it is a folder";
    else if (!S_ISREG(status.st_mode)) reason = "it is not a regular file";
    else if (size_t(status.st_size) > largestPictureFileBytes)
        reason = "its " + std::to_string(status.st_size) + " bytes are more than any picture read (" +
                 std::to_string(largestPictureFileBytes) + ")";
    else {
        contents.resize(size_t(status.st_size));
        size_t done = 0;
        // The file may have grown since: what lies past the size is not read.
        while (done < contents.size()) {
            const ssize_t count = read(fd, contents.data() + done, contents.size() - done);
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) reason = std::strerror(errno);
            if (count <= 0) break;
            done += size_t(count);
        }
        contents.resize(done);
    }
    close(fd);
    return reason.empty();
}

}  // namespace

// Decoded by the plug-in library's image decoder, which refuses what would harm the process
// (damaged headers, absurd sizes, formats not read), in the decoder's top-down row order.
bool readPicture(const std::string& path, Image& picture, std::string& error) {
    std::vector<unsigned char> contents;
    std::string reason;
    if (!readContents(path, contents, reason)) {
        error = "cannot read picture " + path + ": " + reason;
        return false;
    }
    int width = 0, height = 0, components = 0;
    unsigned char* pixels = decodeImage(contents, &width, &height, &components, 4);
    if (pixels == nullptr) {
        error = "cannot read picture " + path + ": " + imageDecodeFailure();
        return false;
    }
    if (width > largestSide || height > largestSide) {
        std::free(pixels);
        error = "cannot read picture " + path + ": it is " + std::to_string(width) + "x" + std::to_string(height) +
                ", more than " + std::to_string(largestSide) + " pixels a side";
        return false;
    }
    picture = Image(width, height);
    const size_t rowBytes = size_t(width) * 4;
    for (int row = 0; row < height; ++row)
        std::memcpy(&picture.rgba[size_t(height - 1 - row) * rowBytes], pixels + size_t(row) * rowBytes,
                    rowBytes);
    std::free(pixels);
    return true;
}

}  // namespace ffglmedia
