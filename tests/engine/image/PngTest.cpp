/*
 * Tests the PNG encoder and decoder in three ways: against each other, against files written by
 * libpng directly in layouts the encoder does not produce, and against damaged input. Pattern
 * makes the test images and Encode turns them into bytes, while WriteRaw and HeaderOnly build
 * files that bypass the encoder. Most decoding checks run both the whole-image decoder and the
 * row-by-row one, which DecodeRows collects into an RGBA image. A refused file must give false and
 * a reason, and leave the caller's image as it was.
 */
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdint>
#include <string>
#include <vector>

#include <png.h>
#include <zlib.h>

#include "common/TempFolder.h"
#include "engine/image/Png.h"
#include "engine/log/Log.h"
#include "engine/storage/FileSystem.h"

using namespace Engine;

namespace {

// Gradients plus a pseudo-random component, so every row filter and the matcher have work.
Image Pattern(int w, int h, int channels, uint32_t seed = 1) {
    Image img(w, h, channels, "pattern");
    uint32_t r = seed;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Unsigned overflow wraps, so a given seed yields the same image on any machine. Only
            // the top byte is used below, because the low bits of such a generator repeat after a
            // few steps.
            r = r * 1664525u + 1013904223u;
            uint8_t* p = img.At(x, y);
            p[0] = static_cast<uint8_t>(x * 7 + y);
            p[1] = static_cast<uint8_t>(y * 5);
            p[2] = static_cast<uint8_t>(r >> 24);
            // Alpha changes along the row, so a decoder that drops it or fills in a constant is
            // caught.
            if (channels == 4) p[3] = static_cast<uint8_t>(255 - x * 3);
        }
    }
    return img;
}

std::string Encode(const Image& img, const PngOptions& options = {}) {
    std::string bytes;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(EncodePng(img, bytes, options));
    return bytes;
}

// A file written by libpng directly, in layouts our encoder never makes. `rows` holds the raw
// (packed) bytes of each row as PNG stores them.
struct RawPng {
    int width = 1;
    int height = 1;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    std::vector<uint8_t> rows = {};
    std::vector<png_color> palette = {};
    std::vector<uint8_t> paletteAlpha = {};   // tRNS for palettes
    // -1 means no tRNS chunk. Zero cannot serve for that, since it is a valid gray level and the
    // "gray tRNS" case makes it transparent.
    int transparentGray = -1;              // tRNS for gray
    bool interlaced = false;
};

// Write callback for libpng, which hands over the output in pieces; the io pointer is the string
// registered in WriteRaw.
void AppendBytes(png_structp png, png_bytep data, size_t n) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), n);
}

// Writes the file with libpng, which reports an error by jumping back to the setjmp below. Such a
// jump skips C++ destructors, so this function creates only plain values; the string and the row
// vector belong to the overload further down. Keep it that way when adding code here.
bool WriteRaw(const RawPng& raw, std::string* out, png_bytepp rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendBytes, nullptr);
    png_set_IHDR(png, info, raw.width, raw.height, raw.bitDepth, raw.colorType,
                 raw.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!raw.palette.empty()) png_set_PLTE(png, info, raw.palette.data(), static_cast<int>(raw.palette.size()));
    if (!raw.paletteAlpha.empty()) {
        png_set_tRNS(png, info, raw.paletteAlpha.data(), static_cast<int>(raw.paletteAlpha.size()), nullptr);
    }
    if (raw.transparentGray >= 0) {
        png_color_16 gray{};
        gray.gray = static_cast<png_uint_16>(raw.transparentGray);
        png_set_tRNS(png, info, nullptr, 0, &gray);
    }
    png_write_info(png, info);
    if (raw.interlaced) png_set_interlace_handling(png);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Takes its argument by value because libpng wants row pointers to non-const bytes, and this gives
// it a private copy to point into.
std::string WriteRaw(RawPng raw) {
    // Bytes per row follow from the data, which works for packed layouts too: the 9x9 RGB case has
    // 243 / 9 = 27, and four 2-bit pixels take a single byte.
    const size_t stride = raw.rows.size() / raw.height;
    std::vector<png_bytep> rows(raw.height);
    for (int y = 0; y < raw.height; ++y) rows[y] = raw.rows.data() + y * stride;
    std::string out;
    EXPECT_TRUE(WriteRaw(raw, &out, rows.data()));
    return out;
}

// A chunk is the data length, a four-letter type, the data and a CRC, with both numbers
// big-endian. The length counts the data alone, while the CRC covers type and data, which is why
// those two are joined in body first. For example, a 13-byte IHDR starts with 00 00 00 0D.
void AppendChunk(std::string& file, const char* type, const std::string& data) {
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) file.push_back(static_cast<char>(v >> s));
    };
    be32(static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    file += body;
    be32(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// A well-formed signature and IHDR (correct CRC) with the given size, then IEND.
std::string HeaderOnly(uint32_t w, uint32_t h) {
    // The CRCs are right on purpose, so a decoder cannot reject the file for a bad checksum before
    // it looks at the size or misses the image data.
    std::string ihdr;
    for (uint32_t v : {w, h}) {
        for (int s = 24; s >= 0; s -= 8) ihdr.push_back(static_cast<char>(v >> s));
    }
    // The explicit length is needed because the literal contains zero bytes, at which a plain
    // conversion would stop.
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, deflate, no interlace
    std::string file("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(file, "IHDR", ihdr);
    AppendChunk(file, "IEND", "");
    return file;
}

}  // namespace

TEST(Png, RoundTripKeepsEveryPixel) {
    struct Case {
        int w, h, channels;
        PngOptions options;
    };
    // Sizes go down to a single pixel, and both channel counts meet various filters, levels and
    // strategies. None of these options may change a pixel, as PNG is lossless; they affect only
    // the size and speed of the encoding.
    const Case cases[] = {
        {1, 1, 3, {}},
        {1, 1, 4, {}},
        {7, 3, 3, {}},
        {7, 3, 4, {}},
        {64, 33, 3, {.compressionLevel = 6, .filter = PngFilter::Adaptive}},
        {33, 64, 4, {.compressionLevel = 9, .filter = PngFilter::Paeth}},
        {16, 16, 3, {.compressionLevel = 0, .filter = PngFilter::None}},
        {40, 20, 3, {.filter = PngFilter::Up, .strategy = PngStrategy::Rle}},
        {20, 40, 4, {.filter = PngFilter::Average, .strategy = PngStrategy::HuffmanOnly}},
        {300, 200, 3, {.strategy = PngStrategy::Filtered}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << "x" << c.channels);
        const Image src = Pattern(c.w, c.h, c.channels);
        Image back;
        std::string error;
        ASSERT_TRUE(DecodePng(Encode(src, c.options), back, &error)) << error;
        EXPECT_EQ(back.width, c.w);
        EXPECT_EQ(back.height, c.h);
        EXPECT_EQ(back.channels, c.channels);
        EXPECT_EQ(back.pixels, src.pixels);
    }
}

TEST(Png, EncodeRefusesABrokenBuffer) {
    Log::SetCapture(true);
    // Three ways for the fields and the buffer to disagree or be unusable: 47 bytes where 4 x 4 x
    // 3 needs 48, a channel count of 1, and an image with nothing in it.
    Image shortBuffer = Pattern(4, 4, 3);
    shortBuffer.pixels.pop_back();
    Image gray = Pattern(4, 4, 3);
    gray.channels = 1;
    std::string out = "untouched";
    EXPECT_FALSE(EncodePng(shortBuffer, out));
    EXPECT_FALSE(EncodePng(gray, out));
    EXPECT_FALSE(EncodePng(Image{}, out));
    EXPECT_EQ(out, "untouched");
    Log::SetCapture(false);
    Log::ClearCaptured();
}

// DecodePngRows into an RGBA image.
bool DecodeRows(std::string_view bytes, Image& out, std::string* error) {
    Image image;
    int row = 0;
    // The first callback gets the size and allocates the image; the second gets one RGBA row at a
    // time, top to bottom, and row counts how many have arrived.
    const bool ok = DecodePngRows(
        bytes, [&](int w, int h) { image = Image(w, h, 4); return true; },
        [&](const uint8_t* rgba) { std::copy_n(rgba, image.Stride(), image.Row(row++)); }, error);
    // Rows may already have arrived when a decode fails, so they are gathered in a local image and
    // handed over only on success.
    if (ok) out = std::move(image);
    // Success also requires that as many rows came as the image is high; a decoder that stopped
    // early without an error would fail here.
    return ok && row == out.height;
}

TEST(Png, DecodeExpandsEveryLayoutTo8BitRgbOrRgba) {
    struct Case {
        const char* name;
        RawPng raw;
        int channels;
        std::vector<uint8_t> expected;
    };
    const std::vector<png_color> pal = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 8, 7}};
    // Packed samples are read from the highest bits down. 0xA0 is 1010 0000, so four 1-bit pixels
    // are white, black, white, black. 0x1B is 00 01 10 11, which picks palette entries 0 to 3 in
    // turn. 16-bit samples keep their high byte, so 0x1234 becomes 18. A tRNS chunk adds an alpha
    // channel: the palette one lists only 255 and 128, and the two entries it leaves out are
    // opaque.
    std::vector<Case> cases = {
        {"gray 8", {.width = 3, .height = 1, .colorType = PNG_COLOR_TYPE_GRAY, .rows = {0, 128, 255}},
         3, {0, 0, 0, 128, 128, 128, 255, 255, 255}},
        {"gray 1", {.width = 4, .height = 1, .colorType = PNG_COLOR_TYPE_GRAY, .bitDepth = 1, .rows = {0xA0}},
         3, {255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0}},
        {"gray alpha", {.width = 2, .height = 1, .colorType = PNG_COLOR_TYPE_GRAY_ALPHA, .rows = {50, 200, 100, 0}},
         4, {50, 50, 50, 200, 100, 100, 100, 0}},
        {"gray tRNS", {.width = 2, .height = 1, .colorType = PNG_COLOR_TYPE_GRAY, .rows = {0, 77}, .transparentGray = 0},
         4, {0, 0, 0, 0, 77, 77, 77, 255}},
        {"palette 2", {.width = 4, .height = 1, .colorType = PNG_COLOR_TYPE_PALETTE, .bitDepth = 2, .rows = {0x1B}, .palette = pal},
         3, {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7}},
        {"palette tRNS", {.width = 4, .height = 1, .colorType = PNG_COLOR_TYPE_PALETTE, .bitDepth = 2, .rows = {0x1B}, .palette = pal, .paletteAlpha = {255, 128}},
         4, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 9, 8, 7, 255}},
        {"rgb 16", {.width = 1, .height = 1, .colorType = PNG_COLOR_TYPE_RGB, .bitDepth = 16, .rows = {0x12, 0x34, 0xFF, 0xFF, 0x40, 0x00}},
         3, {18, 255, 64}},
        {"rgba 16", {.width = 1, .height = 1, .colorType = PNG_COLOR_TYPE_RGB_ALPHA, .bitDepth = 16, .rows = {0, 0, 0xFF, 0xFF, 0x12, 0x34, 0x40, 0x00}},
         4, {0, 255, 18, 64}},
    };
    // Adam7 interlacing: the decoder must reassemble the passes.
    const Image interlaced = Pattern(9, 9, 3);
    // The rows are given in normal order; libpng splits them into the seven passes while writing,
    // and the decoded pixels must match the original image.
    cases.push_back({"interlaced", {.width = 9, .height = 9, .rows = interlaced.pixels, .interlaced = true}, 3, interlaced.pixels});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image out;
        std::string error;
        ASSERT_TRUE(DecodePng(WriteRaw(c.raw), out, &error)) << error;
        EXPECT_EQ(out.width, c.raw.width);
        EXPECT_EQ(out.height, c.raw.height);
        EXPECT_EQ(out.channels, c.channels);
        EXPECT_EQ(out.pixels, c.expected);
        // Row by row: the same pixels as RGBA, opaque where the file has no alpha; interlaced
        // files are left to DecodePng.
        Image rows;
        error.clear();
        if (c.raw.interlaced) {
            EXPECT_FALSE(DecodeRows(WriteRaw(c.raw), rows, &error));
            // An interlaced file has no complete rows until its later passes, so the row decoder
            // refuses it with exactly this reason.
            EXPECT_EQ(error, "interlaced");
            continue;
        }
        ASSERT_TRUE(DecodeRows(WriteRaw(c.raw), rows, &error)) << error;
        EXPECT_EQ(rows.pixels, out.WithChannels(4).pixels);
    }
}

TEST(Png, DecodeRejectsGarbageWithAReason) {
    const std::string good = Encode(Pattern(12, 9, 3));
    std::string flippedIdat = good;
    // The chunk data starts four bytes after the start of "IDAT", so +10 lands on the seventh byte
    // of the compressed data.
    flippedIdat[good.find("IDAT") + 10] ^= 0x20;
    std::string badIhdrCrc = good;
    // 8 bytes of signature, 8 of length and type, and 13 of IHDR data make 29, the offset of the
    // first CRC byte.
    badIhdrCrc[8 + 8 + 13] ^= 0x01;
    std::string noise(200, '\0');
    uint32_t r = 7;
    for (char& c : noise) c = static_cast<char>((r = r * 1103515245u + 12345u) >> 16);

    // The rows go from input that is no PNG at all, through single damaged bytes, to headers with
    // valid checksums whose size is refused, such as 10000 x 10000 for 100 million pixels. The
    // last one has an acceptable size but goes from IHDR straight to IEND.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "hello, this is not an image"},
        {"noise", noise},
        {"signature then noise", good.substr(0, 8) + noise},
        {"flipped IDAT byte", flippedIdat},
        {"bad IHDR CRC", badIhdrCrc},
        {"zero width", HeaderOnly(0, 10)},
        {"side over the limit", HeaderOnly(kPngMaxSide + 1, 4)},
        {"too many pixels", HeaderOnly(10000, 10000)},
        {"no image data", HeaderOnly(4, 4)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // A recognisable name and size, so that any write to the output during a failed decode
        // shows up below.
        Image out(2, 2, 3, "sentinel");
        std::string error;
        EXPECT_FALSE(DecodePng(bytes, out, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out.name, "sentinel");  // untouched on failure
        EXPECT_EQ(out.width, 2);
    }
}

TEST(Png, DecodeRejectsEveryTruncationAndEveryFlippedByte) {
    // A half-written file must never decode: cut at every length, and every single byte damaged
    // (all chunks of our files are critical, so each is CRC-checked).
    const std::string good = Encode(Pattern(17, 11, 4));
    Image out;
    std::string error;
    ASSERT_TRUE(DecodePng(good, out, &error)) << error;
    // Stops one short of the full length, so the longest cut lacks only the last byte of the final
    // CRC, and even that must fail.
    for (size_t n = 0; n < good.size(); ++n) {
        error.clear();
        EXPECT_FALSE(DecodePng(std::string_view(good).substr(0, n), out, &error)) << "cut at " << n;
        EXPECT_FALSE(error.empty()) << "cut at " << n;
        error.clear();
        EXPECT_FALSE(DecodeRows(std::string_view(good).substr(0, n), out, &error)) << "rows, cut at " << n;
        EXPECT_FALSE(error.empty()) << "rows, cut at " << n;
    }
    for (size_t i = 0; i < good.size(); ++i) {
        std::string bad = good;
        // XOR with a non-zero value always changes the byte, so no round tests an intact file by
        // accident.
        bad[i] ^= 0x5A;
        // Passing null for the error is allowed in both decoders, and this loop exercises that
        // too.
        EXPECT_FALSE(DecodePng(bad, out, nullptr)) << "byte " << i;
        EXPECT_FALSE(DecodeRows(bad, out, nullptr)) << "rows, byte " << i;
    }
}

TEST(Png, LoadFileNamesTheImageAndLogsFailuresWithThePath) {
    TempFolder dir;
    const std::string good = dir.File("bg_01.png");
    const std::string junk = dir.File("junk.png");
    const std::string missing = dir.File("missing.png");
    const Image src = Pattern(5, 4, 4);
    ASSERT_TRUE(FileSystem::WriteFile(good, Encode(src)));
    ASSERT_TRUE(FileSystem::WriteFile(junk, "not a png"));

    Image img;
    ASSERT_TRUE(LoadPngFile(good, img));
    // The name is the file name without its folder and extension.
    EXPECT_EQ(img.name, "bg_01");
    EXPECT_EQ(img.pixels, src.pixels);

    Log::SetCapture(true);
    Log::ClearCaptured();
    // Loads into the image that already holds bg_01, so the check at the end can tell whether a
    // failed load touched it.
    EXPECT_FALSE(LoadPngFile(junk, img));
    EXPECT_NE(Log::Captured().find(junk), std::string::npos) << Log::Captured();
    Log::ClearCaptured();
    EXPECT_FALSE(LoadPngFile(missing, img));
    EXPECT_NE(Log::Captured().find(missing), std::string::npos) << Log::Captured();
    Log::SetCapture(false);
    Log::ClearCaptured();
    EXPECT_EQ(img.name, "bg_01");  // failures leave the image as it was
}
