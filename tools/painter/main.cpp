// frostmirth_painter [--coff] <font file> <source folder> <preview folder>
//
// Paints the globe picture and the snowflake strip, and writes into the source folder the
// LZF-compressed pixels, in bands of rows, and the C++ sources that embed them (GlobePicture.cpp for
// `g_imageData`, FlakeStrip.cpp for `flake::g_imageData`), and into the preview folder the
// PNG previews globe.png and flakes.png. The same font gives the same bytes on every run.
// The sources are for a Linux (ELF) module, or with --coff for a Windows one.
#include "EmbeddedSource.h"
#include "FlakeStrip.h"
#include "FontFace.h"
#include "GlobePicture.h"
#include "Preview.h"

#include <cstdio>

namespace {

constexpr int kGlobeBands = 8;

}  // namespace

int main(int argc, char** argv) {
    const bool coff = argc > 1 && std::string(argv[1]) == "--coff";
    if (coff) {
        --argc;
        ++argv;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s [--coff] <font file> <source folder> <preview folder>\n", argv[0]);
        return 2;
    }
    const ObjectFormat format = coff ? ObjectFormat::Coff : ObjectFormat::Elf;
    const std::string sourceFolder = argv[2], previewFolder = argv[3];
    FontFace font(argv[1]);
    if (!font.face()) {
        std::fprintf(stderr, "frostmirth_painter: cannot read the font %s\n", argv[1]);
        return 1;
    }
    cairo_surface_t* globe = paintGlobePicture(font.face());
    cairo_surface_t* strip = paintFlakeStrip();
    bool ok = cairo_surface_status(globe) == CAIRO_STATUS_SUCCESS && cairo_surface_status(strip) == CAIRO_STATUS_SUCCESS;
    // The globe's bands unpack side by side when an instance starts; the small strip is one band.
    ok = ok && writeEmbeddedPicture(globe, sourceFolder, "GlobePicture", "", "the globe picture, 1920x1080",
                                    kGlobeBands, format);
    ok = ok && writeEmbeddedPicture(strip, sourceFolder, "FlakeStrip", "flake", "the snowflake strip, 512x64", 1,
                                    format);
    if (ok && !writeGlobePreview(globe, strip, previewFolder + "/globe.png")) {
        std::fprintf(stderr, "frostmirth_painter: cannot write %s/globe.png\n", previewFolder.c_str());
        ok = false;
    }
    if (ok && !writeStripPreview(strip, previewFolder + "/flakes.png")) {
        std::fprintf(stderr, "frostmirth_painter: cannot write %s/flakes.png\n", previewFolder.c_str());
        ok = false;
    }
    cairo_surface_destroy(strip);
    cairo_surface_destroy(globe);
    return ok ? 0 : 1;
}
