#pragma once
// One picture of labelled frames: a title line, then the frames as thumbnails in a grid,
// each with its label under it, on a dark background.
//
// Layout, in pixels from the top: kTitleHeight for the title, then one row per `columns`
// frames of (tallest thumbnail + kLabelHeight + kMargin). The width is
// kMargin + columns x (thumbnailWidth + kMargin), with fewer columns when fewer frames.
// A thumbnail is centred in the tallest one's height, kMargin from its column's left.
#include <string>
#include <vector>

#include "media/Image.h"

namespace ffglmedia {

class ContactSheet {
public:
    static constexpr int kMargin = 16;
    static constexpr int kTitleHeight = 44;
    static constexpr int kLabelHeight = 26;

    // columns and thumbnailWidth are at least 1.
    explicit ContactSheet(std::string title, int columns = 3, int thumbnailWidth = 320);

    // Adds `frame`, scaled now to the thumbnail width with its shape kept; false, adding
    // nothing, for an empty frame.
    bool add(const Image& frame, const std::string& label);
    int frameCount() const { return int(thumbnails.size()); }

    // The sheet; with no frame, the title alone.
    Image render() const;
    // render() as a PNG file; false with `error` set as writePng sets it.
    bool write(const std::string& path, std::string& error) const;

private:
    struct Thumbnail {
        Image image;
        std::string label;
    };

    std::string title;
    int columns;
    int thumbnailWidth;
    std::vector<Thumbnail> thumbnails;
};

}  // namespace ffglmedia
