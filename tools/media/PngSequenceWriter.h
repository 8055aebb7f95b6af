#pragma once
// Numbered PNG files of consecutive frames: <folder>/<baseName>_00000.png, _00001.png, ...,
// the numbering ffmpeg's "<baseName>_%05d.png" pattern reads back.
#include <string>

#include "media/Image.h"

namespace ffglmedia {

class PngSequenceWriter {
public:
    // Writes into `folder`, which must exist.
    explicit PngSequenceWriter(std::string folder, std::string baseName = "frame");

    // Writes the next file; false with error() set when it could not be written (the number is
    // used up all the same, so that the files keep their frames' numbers).
    bool writeFrame(const Image& frame);

    // The file of frame `index`.
    std::string pathOf(int index) const;
    int nextFrameIndex() const { return nextIndex; }
    const std::string& error() const { return lastError; }

private:
    std::string folder;
    std::string baseName;
    int nextIndex = 0;
    std::string lastError;
};

}  // namespace ffglmedia
