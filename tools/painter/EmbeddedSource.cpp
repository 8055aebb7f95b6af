#include "EmbeddedSource.h"

#include <lzf.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "cairo's ARGB32 pixels are blue, green, red, alpha in memory only on little-endian machines");

namespace {

std::vector<unsigned char> pixelsOf(cairo_surface_t* picture) {
    cairo_surface_flush(picture);
    const int width = cairo_image_surface_get_width(picture), height = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        std::copy(data + y * stride, data + y * stride + width * 4, pixels.begin() + static_cast<long>(y) * width * 4);
    return pixels;
}

// liblzf keeps its hash table on the stack without clearing it, so stale stack bytes can steer
// which matches it finds. Zeroing the stack it is about to use makes its output depend on the
// input alone, so every build embeds the same bytes. Not instrumented, so that the area lies
// on the real stack under AddressSanitizer too.
__attribute__((noinline, no_sanitize_address)) void clearStackBelow() {
    volatile unsigned char area[1 << 20];
    for (size_t i = 0; i < sizeof area; ++i) area[i] = 0;
}

// Appends the LZF-compressed bytes [begin, end) to out; their packed size, 0 when they do not compress.
__attribute__((noinline)) unsigned int compress(const unsigned char* begin, const unsigned char* end,
                                                std::vector<unsigned char>& out) {
    const size_t start = out.size(), size = static_cast<size_t>(end - begin);
    out.resize(start + size + size / 16 + 64);
    clearStackBelow();
    const unsigned int packed = lzf_compress(begin, static_cast<unsigned int>(size), out.data() + start,
                                             static_cast<unsigned int>(out.size() - start));
    out.resize(start + packed);
    return packed;
}

struct Band {
    unsigned int offset, size, rows;
};

// The rows split into `count` bands as even as can be, each compressed on its own and appended
// to packed; empty when a band does not compress.
std::vector<Band> compressBands(const std::vector<unsigned char>& pixels, int width, int height, int count,
                                std::vector<unsigned char>& packed) {
    std::vector<Band> bands;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int i = 0, firstRow = 0; i < count; ++i) {
        const int nextRow = static_cast<int>(static_cast<long>(height) * (i + 1) / count);
        const unsigned int offset = static_cast<unsigned int>(packed.size());
        const unsigned int size =
            compress(pixels.data() + firstRow * rowBytes, pixels.data() + nextRow * rowBytes, packed);
        if (size == 0) return {};
        bands.push_back({offset, size, static_cast<unsigned int>(nextRow - firstRow)});
        firstRow = nextRow;
    }
    return bands;
}

std::string bandTable(const std::vector<Band>& bands) {
    std::string table = "const PackedBand g_imageBands[] = {\n";
    for (const Band& band : bands)
        table += "    {" + std::to_string(band.offset) + "u, " + std::to_string(band.size) + "u, " +
                 std::to_string(band.rows) + "u},\n";
    return table + "};\nconst unsigned int g_imageBandCount = " + std::to_string(bands.size()) + "u;\n";
}

// The linker's name of a variable at namespace scope (the Itanium C++ ABI).
std::string linkName(const std::string& nameSpace, const std::string& name) {
    if (nameSpace.empty()) return name;
    return "_ZN" + std::to_string(nameSpace.size()) + nameSpace + std::to_string(name.size()) + name + "E";
}

std::string quoted(const std::string& path) {
    std::string out = "\"";
    for (char c : path) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The assembler's directives that place the file's bytes under symbol, read-only. ELF symbols
// are hidden, like everything but the plug-in's entry point; a Windows module exports only what
// its definition file names.
std::string assembly(ObjectFormat format, const std::string& stem, const std::string& symbol, unsigned int size,
                     const std::string& dataPath) {
    if (format == ObjectFormat::Coff)
        return "    .section .rdata$" + stem + ",\"dr\"\n"
               "    .balign 16\n"
               "    .globl " + symbol + "\n" +
               symbol + ":\n"
               "    .incbin " + quoted(dataPath) + "\n";
    return "    .pushsection .rodata." + stem + ",\"a\",@progbits\n"
           "    .balign 16\n"
           "    .globl " + symbol + "\n"
           "    .hidden " + symbol + "\n"
           "    .type " + symbol + ", @object\n"
           "    .size " + symbol + ", " + std::to_string(size) + "\n" +
           symbol + ":\n"
           "    .incbin " + quoted(dataPath) + "\n"
           "    .popsection\n";
}

}  // namespace

bool writeEmbeddedPicture(cairo_surface_t* picture, const std::string& folder, const std::string& stem,
                          const std::string& nameSpace, const std::string& description, int bandCount,
                          ObjectFormat format) {
    const std::vector<unsigned char> pixels = pixelsOf(picture);
    std::vector<unsigned char> packed;
    const std::vector<Band> bands = compressBands(pixels, cairo_image_surface_get_width(picture),
                                                  cairo_image_surface_get_height(picture), bandCount, packed);
    const unsigned int size = static_cast<unsigned int>(packed.size());
    if (bands.empty()) {
        std::fprintf(stderr, "frostmirth_painter: %s does not compress\n", stem.c_str());
        return false;
    }
    const std::string dataPath = folder + "/" + stem + ".lzf";
    std::ofstream data(dataPath, std::ios::binary);
    data.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    data.close();

    const std::string symbol = linkName(nameSpace, "g_imageData");
    std::ofstream source(folder + "/" + stem + ".cpp");
    source << "// Generated by frostmirth_painter: " << description << ", LZF-compressed in " << bands.size()
           << " bands of rows. Do not edit.\n"
           << "#include \"EmbeddedPictures.h\"\n\n"
           << "// The bytes come straight from " << stem << ".lzf.\n"
           << "asm(R\"(\n"
           << assembly(format, stem, symbol, size, dataPath)
           << ")\");\n\n";
    const std::string sizes = "const unsigned int g_imageDataSize = " + std::to_string(size) + "u;\n" + bandTable(bands);
    if (nameSpace.empty())
        source << sizes;
    else
        source << "namespace " << nameSpace << " {\n" << sizes << "}\n";
    source.close();
    if (!data || !source) {
        std::fprintf(stderr, "frostmirth_painter: cannot write %s in %s\n", stem.c_str(), folder.c_str());
        return false;
    }
    return true;
}
