#pragma once
// An embedded picture unpacked once per process and shared by every instance that holds it:
// the first holder unpacks it, later ones take the same pixels, and the memory goes with the
// last holder. Calls for one picture come from one thread at a time, as every call into the
// plug-in does, save that the globe may be unpacked on another thread meanwhile
// (globeInBackground).
#include <future>
#include <memory>

struct PackedBand;

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;  // GL's rows: y counts from the bottom
    bool isEmpty() const { return width <= 0 || height <= 0; }
};

class UnpackedPicture {
public:
    static constexpr int kGlobeWidth = 1920;
    static constexpr int kGlobeHeight = 1080;
    static constexpr int kStripWidth = 512;
    static constexpr int kStripHeight = 64;

    // The globe picture and the snowflake strip; null when the embedded data does not unpack.
    static std::shared_ptr<const UnpackedPicture> globe();
    static std::shared_ptr<const UnpackedPicture> flakes();
    // globe() on another thread, while the caller goes on with other work; on the calling thread
    // at get() when the picture is held already or no thread can start. The caller gets the
    // result before it asks for the globe again.
    static std::future<std::shared_ptr<const UnpackedPicture>> globeInBackground();

    UnpackedPicture(int width, int height);
    UnpackedPicture(const UnpackedPicture&) = delete;
    UnpackedPicture& operator=(const UnpackedPicture&) = delete;

    // Unpacks a picture of width × height blue, green, red, alpha pixels, rows from the top,
    // from `bandCount` bands of rows in `packed`, each LZF data of its own (see
    // EmbeddedPictures.h), the bands side by side on short-lived threads. Bytes a band leaves
    // short and rows below the last band stay zero. False without bands, when a band's bytes
    // lie outside `packed`, when the bands hold more rows than the picture, or when a band
    // unpacks nothing.
    bool unpack(const unsigned char* packed, unsigned int packedSize, const PackedBand* bands, unsigned int bandCount);

    // Blue, green, red, alpha, rows from the top of the picture, without padding.
    const unsigned char* pixels() const { return bytes.get(); }
    int width() const { return pictureWidth; }
    int height() const { return pictureHeight; }
    // The smallest rectangle, in GL's row order when the picture is drawn upright over a target
    // of its own size, that holds every pixel whose alpha is below 255, grown by `margin` pixels
    // on each side and kept inside the picture. Empty when the picture is opaque.
    PixelRect translucentBounds(int margin) const;

private:
    // Rows from the top of the picture, as unpack finds them band by band.
    struct TranslucentRows {
        int left, right, top, bottom;  // right and bottom -1: none
    };

    bool unpackBand(const unsigned char* packed, unsigned int packedSize, int firstRow, int rows,
                    TranslucentRows& found);
    TranslucentRows findTranslucentRows(int firstRow, int endRow) const;

    int pictureWidth;
    int pictureHeight;
    std::unique_ptr<unsigned char[]> bytes;
    PixelRect translucent;
};
