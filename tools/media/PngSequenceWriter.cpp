/*
 * Numbers frames from 0 and passes each to writePng under its own path.
 */
#include "media/PngSequenceWriter.h"

#include <cstdio>
#include <utility>

#include "media/PngFile.h"

namespace ffglmedia {

PngSequenceWriter::PngSequenceWriter(std::string folder, std::string baseName)
    : folder(std::move(folder)), baseName(std::move(baseName)) {}

bool PngSequenceWriter::writeFrame(const Image& frame) {
    return writePng(pathOf(nextIndex++), frame, lastError);
}

std::string PngSequenceWriter::pathOf(int index) const {
    // Fits the largest int: underscore, 10 digits, ".png" and the terminator make 16 bytes.
    char number[16];
    std::snprintf(number, sizeof number, "_%05d.png", index);
    return folder + "/" + baseName + number;
}

}  // namespace ffglmedia
