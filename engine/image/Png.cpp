/*
 * Turns Image buffers into PNG bytes and back through libpng, working in memory. The public
 * functions own the buffers and the libpng structs, and lend a PngIo to the callbacks, which move
 * the bytes. On an error OnError stores the text in PngIo and jumps into the small function that
 * made the call; that returns false, and its caller destroys the structs and reports the text.
 * Decoding has a fixed order: signature, header with its transforms, size checks, pixel memory,
 * rows, end of file.
 */
#include "engine/image/Png.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <utility>
#include <vector>

#include <png.h>
#include <zlib.h>

#include "engine/log/Log.h"
#include "engine/storage/FileSystem.h"

// libpng reports errors by longjmp back to the setjmp of the function that called it. The rule
// kept here: every setjmp sits in a small function (WriteRows, ReadHeader, ReadRows) that holds
// no C++ objects, and every callback libpng may leave by longjmp (OnError, OnWrite, OnRead) has
// none alive either, so no destructor is ever skipped. Buffers are owned one level up.

namespace Engine {
namespace {

// Shared with libpng's callbacks; plain data only.
struct PngIo {
    std::string* sink = nullptr;       // encoder: bytes are appended here
    const uint8_t* source = nullptr;   // decoder: the whole file
    size_t size = 0;
    // The next byte to read. It never passes size, which OnRead's subtraction relies on.
    size_t offset = 0;
    char message[192] = {};            // the last libpng error
};

// libpng requires that its error handler does not return, hence the jump. The text is copied, cut
// to 191 characters, so that it outlives both the jump and the png struct.
void OnError(png_structp png, png_const_charp message) {
    auto* io = static_cast<PngIo*>(png_get_error_ptr(png));
    std::snprintf(io->message, sizeof io->message, "%s", message ? message : "libpng error");
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp message) {
    Log::Debug("image", "libpng: ", message ? message : "");
}

// An exception must not travel through libpng's C frames, so a failed append becomes a libpng
// error. png_error is called after the catch block has ended, because jumping out of the handler
// would skip the release of the caught exception.
void OnWrite(png_structp png, png_bytep data, size_t length) {
    auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
    bool ok = true;
    try {
        io->sink->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok) png_error(png, "out of memory");
}

// Nothing is buffered here, but the function has to exist: given a null flush callback, libpng
// falls back to its own, which treats the io pointer as a FILE*.
void OnFlush(png_structp) {}

void OnRead(png_structp png, png_bytep data, size_t length) {
    auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
    // Compares with what is left instead of adding length to offset, a sum that could wrap. With
    // size 100 and offset 90, a request for 12 bytes exceeds the remaining 10 and ends the decode.
    if (length > io->size - io->offset) png_error(png, "truncated file");
    std::memcpy(data, io->source + io->offset, length);
    io->offset += length;
}

int FilterFlags(PngFilter filter) {
    switch (filter) {
        case PngFilter::None: return PNG_FILTER_NONE;
        case PngFilter::Sub: return PNG_FILTER_SUB;
        case PngFilter::Up: return PNG_FILTER_UP;
        case PngFilter::Average: return PNG_FILTER_AVG;
        case PngFilter::Paeth: return PNG_FILTER_PAETH;
        case PngFilter::Adaptive: return PNG_ALL_FILTERS;
    }
    // Reached only by a value outside the enumerators; it gets the same filter as the PngOptions
    // default.
    return PNG_FILTER_SUB;
}

int ZlibStrategy(PngStrategy strategy) {
    switch (strategy) {
        case PngStrategy::Default: return Z_DEFAULT_STRATEGY;
        case PngStrategy::Filtered: return Z_FILTERED;
        case PngStrategy::Rle: return Z_RLE;
        case PngStrategy::HuffmanOnly: return Z_HUFFMAN_ONLY;
    }
    return Z_DEFAULT_STRATEGY;
}

bool WriteRows(png_structp png, png_infop info, const Image& image, const PngOptions& options,
               png_bytepp rows) {
    // Has to be set before the first libpng call below, since any of them may jump back here. The
    // settings that follow must in turn precede png_write_info and the first row.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8,
                 image.channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, FilterFlags(options.filter));
    // Out-of-range levels are pulled to the nearest end, so zlib's -1 for "default level" turns
    // into 0, which stores without compressing.
    png_set_compression_level(png, std::clamp(options.compressionLevel, 0, 9));
    png_set_compression_strategy(png, ZlibStrategy(options.strategy));
    // Fewer, larger IDAT chunks: less per-chunk CRC and callback work.
    png_set_compression_buffer_size(png, 1 << 17);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

// Describes the rows libpng will deliver after the transforms, not the file: an 8-bit palette file
// shows 3 channels here, or 4 if it has a transparency chunk.
struct DecodeHeader {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int channels = 0;
    int bitDepth = 0;
};

// Reads up to the first image data and sets the transforms that give 8-bit RGB or RGBA.
bool ReadHeader(png_structp png, png_infop info, DecodeHeader* header) {
    if (setjmp(png_jmpbuf(png))) return false;
    // Makes png_read_info fail when either side is over the limit, so the later casts of width and
    // height to int cannot overflow.
    png_set_user_limits(png, kPngMaxSide, kPngMaxSide);
    png_read_info(png, info);
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    // Turns a transparency chunk into a real alpha channel, which is how palette, gray or RGB
    // files without one come out as RGBA.
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    // Lets libpng combine the passes of an interlaced file itself, so ReadRows ends up with
    // complete rows. It must be requested before png_read_update_info.
    png_set_interlace_handling(png);
    // Applies the transforms to info. Read before this call, the getters below would still
    // describe the file's own layout, and the buffers would be sized wrongly.
    png_read_update_info(png, info);
    header->width = png_get_image_width(png, info);
    header->height = png_get_image_height(png, info);
    header->channels = png_get_channels(png, info);
    header->bitDepth = png_get_bit_depth(png, info);
    return true;
}

// ReadHeader for row-by-row reading: RGBA rows always (an alpha of 255 added to RGB), and false
// for an interlaced file (its rows come in passes).
bool ReadHeaderRgba(png_structp png, png_infop info, DecodeHeader* header, bool* interlaced) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, kPngMaxSide, kPngMaxSide);
    png_read_info(png, info);
    *interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    // No libpng error was raised here, so io.message is empty; the flag is how DecodePngRows tells
    // this case from a jump.
    if (*interlaced) return false;
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);  // no effect where there is alpha already
    png_read_update_info(png, info);
    header->width = png_get_image_width(png, info);
    header->height = png_get_image_height(png, info);
    header->channels = png_get_channels(png, info);
    header->bitDepth = png_get_bit_depth(png, info);
    return true;
}

// Sets its own jump target for each row, because the one set in ReadHeaderRgba died when that
// function returned. The caller's row callback runs between these calls, outside the reach of any
// jump.
bool ReadOneRow(png_structp png, png_bytep row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_row(png, row, nullptr);
    return true;
}

bool ReadEnd(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_end(png, info);
    return true;
}

// Reads every row, then the rest of the file through IEND: a file cut anywhere fails here.
bool ReadRows(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

// Returns false in every case so that callers can report and leave in one statement; a null error
// just drops the text.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

bool EncodePng(const Image& image, std::string& out, const PngOptions& options) {
    if (!image.IsValid()) {
        Log::Error("image", "cannot encode '", image.name, "': not an RGB or RGBA image (",
                   image.width, "x", image.height, "x", image.channels, ", ", image.pixels.size(),
                   " bytes)");
        return false;
    }
    std::string bytes;
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    // png_write_image wants non-const row pointers but only reads through them, so the const image
    // stays unchanged.
    for (int y = 0; y < image.height; ++y) rows[y] = const_cast<png_bytep>(image.Row(y));
    // A starting guess that saves regrowth; the string still grows when needed. A 1080 x 1920 RGB
    // image has 6,220,800 bytes and reserves 1,556,224. The allocations up to here come before the
    // png struct exists, so one that throws leaves nothing to destroy.
    bytes.reserve(image.pixels.size() / 4 + 1024);

    PngIo io;
    io.sink = &bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &io, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // One test covers both failures, as info is also null when png is. The destroy call accepts a
    // null png.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        Log::Error("image", "cannot encode '", image.name, "': out of memory");
        return false;
    }
    png_set_write_fn(png, &io, OnWrite, OnFlush);
    const bool ok = WriteRows(png, info, image, options, rows.data());
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        Log::Error("image", "cannot encode '", image.name, "': ", io.message);
        return false;
    }
    out = std::move(bytes);
    return true;
}

bool DecodePng(std::string_view bytes, Image& out, std::string* error) {
    // Only peeks at the signature: io.offset still starts at 0, and libpng reads these 8 bytes
    // again itself.
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
        return Fail(error, "not a PNG file");
    }
    PngIo io;
    io.source = reinterpret_cast<const uint8_t*>(bytes.data());
    io.size = bytes.size();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return Fail(error, "out of memory");
    }
    png_set_read_fn(png, &io, OnRead);

    Image image;
    std::string problem;
    DecodeHeader header;
    bool ok = ReadHeader(png, info, &header);
    if (!ok) {
        problem = io.message;
    } else if (static_cast<int64_t>(header.width) * header.height > kPngMaxPixels) {
        // Each side can be within its limit while the product is not: 16384 x 16384 is 268,435,456
        // pixels against a maximum of 33,554,432. The multiplication is done in 64 bits.
        ok = false;
        problem = "image too large: " + std::to_string(header.width) + "x" + std::to_string(header.height);
    } else if ((header.channels != 3 && header.channels != 4) || header.bitDepth != 8) {
        ok = false;
        problem = "unsupported pixel layout";
    } else {
        std::vector<png_bytep> rows;
        // Caught here so that control still reaches png_destroy_read_struct below; an exception
        // leaving the function would leak the libpng structs.
        try {
            image = Image(static_cast<int>(header.width), static_cast<int>(header.height), header.channels);
            rows.resize(header.height);
        } catch (const std::bad_alloc&) {
            ok = false;
            problem = "out of memory";
        }
        if (ok) {
            // The row pointers lead straight into image.pixels, so libpng decodes in place. The
            // buffer must not be resized or moved until ReadRows is done.
            for (int y = 0; y < image.height; ++y) rows[y] = image.Row(y);
            ok = ReadRows(png, info, rows.data());
            if (!ok) problem = io.message;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) return Fail(error, problem.empty() ? "libpng error" : problem);
    // Assigned only after the last row and the end chunk were read, which keeps out untouched on
    // failure. It also replaces out.name with an empty name.
    out = std::move(image);
    return true;
}

// Rows are handed over as they are decoded, so a false result can come after many onRow calls. For
// a file cut off in row 500, counted from 0, the caller has already received 500 rows and must
// discard them.
bool DecodePngRows(std::string_view bytes, const std::function<bool(int width, int height)>& onSize,
                   const std::function<void(const uint8_t* rgba)>& onRow, std::string* error) {
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
        return Fail(error, "not a PNG file");
    }
    PngIo io;
    io.source = reinterpret_cast<const uint8_t*>(bytes.data());
    io.size = bytes.size();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return Fail(error, "out of memory");
    }
    png_set_read_fn(png, &io, OnRead);
    std::string problem;
    DecodeHeader header;
    bool interlaced = false;
    bool ok = ReadHeaderRgba(png, info, &header, &interlaced);
    if (!ok) {
        problem = interlaced ? "interlaced" : io.message;
    } else if (static_cast<int64_t>(header.width) * header.height > kPngMaxPixels) {
        ok = false;
        problem = "image too large: " + std::to_string(header.width) + "x" + std::to_string(header.height);
    } else if (header.channels != 4 || header.bitDepth != 8) {
        ok = false;
        problem = "unsupported pixel layout";
    } else if (!onSize(static_cast<int>(header.width), static_cast<int>(header.height))) {
        ok = false;
        problem = "stopped";
    } else {
        // One buffer serves all rows, 4320 bytes for a width of 1080. The pointer given to onRow
        // is overwritten by the next row, so the callback has to copy what it wants to keep.
        std::vector<uint8_t> row(static_cast<size_t>(header.width) * 4);
        for (png_uint_32 y = 0; y < header.height && ok; ++y) {
            ok = ReadOneRow(png, row.data());
            if (ok) onRow(row.data());
        }
        if (ok) ok = ReadEnd(png, info);
        if (!ok) problem = io.message;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) return Fail(error, problem.empty() ? "libpng error" : problem);
    return true;
}

bool ReadPngHeader(const std::string& path, PngHeader& out) {
    // Signature (8), the IHDR chunk's length (4) and type (4), then width, height (4 each, big
    // endian), bit depth and colour type.
    unsigned char head[26];
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got != sizeof head || std::memcmp(head, kSignature, 8) != 0) return false;
    // Widens each byte before shifting, since a plain unsigned char would become a signed int and
    // could overflow at 24 bits. The bytes 00 00 04 38 give 1080.
    auto be32 = [&](int at) {
        return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) |
               uint32_t(head[at + 3]);
    };
    if (be32(8) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    const uint32_t w = be32(16), h = be32(20);
    // Compared as unsigned, before the casts to int, so a side of 2^31 or more is refused instead
    // of turning negative.
    if (w == 0 || h == 0 || w > uint32_t(kPngMaxSide) || h > uint32_t(kPngMaxSide)) return false;
    if (int64_t(w) * int64_t(h) > kPngMaxPixels) return false;
    const unsigned colourType = head[25];
    // Bit 4 of the colour type marks an alpha channel: set in 4 (gray with alpha) and 6 (RGBA),
    // clear in 0, 2 and 3.
    out = {.width = int(w), .height = int(h), .hasAlpha = (colourType & 4) != 0};
    return true;
}

bool LoadPngFile(const std::string& path, Image& out) {
    std::string bytes;
    if (!FileSystem::ReadFile(path, bytes)) {
        Log::Warning("image", "cannot load ", path);
        return false;
    }
    Image image;
    std::string error;
    if (!DecodePng(bytes, image, &error)) {
        Log::Warning("image", "cannot decode ", path, ": ", error);
        return false;
    }
    // DecodePng leaves the name empty, so it is set afterwards, on the local image; out changes
    // only once everything has succeeded.
    image.name = std::filesystem::path(path).stem().string();
    out = std::move(image);
    return true;
}

}  // namespace Engine
