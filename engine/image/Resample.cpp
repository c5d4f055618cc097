/*
 * Scales images with alpha-weighted colour, so transparent pixels do not tint their neighbours.
 * MakeTaps works out for one axis which source pixels feed each output pixel and with what weight.
 * RowShrinker applies this to rows as they arrive, top to bottom, holding only the sums of
 * unfinished output rows; Add must have seen every source row before Take gives the image.
 * Resample crops to an area, sends pure shrinking through a RowShrinker and does everything else
 * in two passes, first across and then down.
 */
#include "engine/image/Resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

// The source pixels (first index, weights summing to 1) that make each output pixel on one axis.
struct Taps {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weights;  // count[i] entries per output pixel, in order
    std::vector<size_t> offset;  // where output pixel i's weights start
};

// Shrinking averages the covered source pixels; otherwise two neighbours are blended linearly.
// From 5 pixels to 2 the scale is 2.5: output 0 covers [0, 2.5) and takes pixels 0, 1, 2 with
// weights 0.4, 0.4, 0.2, while output 1 starts at pixel 2 with 0.2, 0.4, 0.4. Both lengths must be
// positive.
Taps MakeTaps(int sourceLength, int length) {
    Taps t;
    t.first.resize(static_cast<size_t>(length));
    t.count.resize(static_cast<size_t>(length));
    t.offset.resize(static_cast<size_t>(length));
    const double scale = static_cast<double>(sourceLength) / length;
    for (int i = 0; i < length; ++i) {
        const size_t at = static_cast<size_t>(i);
        t.offset[at] = t.weights.size();
        if (scale > 1.0) {
            // The covered span [a, b) of source pixels, partial pixels by their covered share.
            const double a = i * scale, b = (i + 1) * scale;
            const int j0 = static_cast<int>(std::floor(a));
            // The limit matters when rounding puts b slightly above sourceLength, where ceil would
            // add a pixel past the end.
            const int j1 = std::min(static_cast<int>(std::ceil(b)), sourceLength);
            t.first[at] = j0;
            for (int j = j0; j < j1; ++j) {
                const double cover = std::min<double>(b, j + 1) - std::max<double>(a, j);
                t.weights.push_back(static_cast<float>(cover / scale));
            }
        } else {
            // Maps pixel centres onto each other. From 2 pixels to 4, output 1 lands at 0.25 and
            // blends pixels 0 and 1 as 0.75 and 0.25. At equal lengths c is i itself, giving a
            // single tap of weight 1.
            const double c = (i + 0.5) * scale - 0.5;
            int j0 = static_cast<int>(std::floor(c));
            float f = static_cast<float>(c - j0);
            // Past the outer centres the edge pixel is used alone. Setting f to 0 also prevents a
            // second tap, which at the last pixel would read beyond the source.
            if (j0 < 0) j0 = 0, f = 0.0f;
            if (j0 >= sourceLength - 1) j0 = sourceLength - 1, f = 0.0f;
            t.first[at] = j0;
            t.weights.push_back(1.0f - f);
            if (f > 0.0f) t.weights.push_back(f);
        }
        t.count[at] = static_cast<int>(t.weights.size() - t.offset[at]);
    }
    return t;
}

}  // namespace

struct RowShrinker::State {
    int sourceWidth = 0, sourceHeight = 0, width = 0, height = 0;
    int whole = 0;  // the factor when both axes shrink by the same whole number, else 0
    Taps tx, ty;
    int row = 0;    // source rows taken so far
    Image out;
    std::vector<uint32_t> wholeSums;  // whole: the output row being summed (r, g, b, a per pixel)
    std::vector<float> across;        // the source row at the output's columns, premultiplied
    std::vector<float> sums[2];       // the (at most two) output rows a source row adds to
};

RowShrinker::RowShrinker(int sourceWidth, int sourceHeight, int width, int height) : _state(std::make_unique<State>()) {
    State& s = *_state;
    s.sourceWidth = sourceWidth, s.sourceHeight = sourceHeight, s.width = width, s.height = height;
    // A size that is not a shrink leaves out empty; Add then ignores its rows and Take returns an
    // empty image.
    if (width <= 0 || height <= 0 || width > sourceWidth || height > sourceHeight) return;
    s.out = Image(width, height, 4);
    // Taken when both axes share a factor of 2 or more: 1080 x 1920 to 360 x 640 gives 3. The taps
    // stay unbuilt in that case, as Add leaves before using them.
    if (sourceWidth % width == 0 && sourceWidth / width >= 2 && sourceHeight == height * (sourceWidth / width)) {
        s.whole = sourceWidth / width;
        s.wholeSums.assign(static_cast<size_t>(width) * 4, 0);
        return;
    }
    s.tx = MakeTaps(sourceWidth, width);
    s.ty = MakeTaps(sourceHeight, height);
    s.across.assign(static_cast<size_t>(width) * 4, 0.0f);
    for (auto& sum : s.sums) sum.assign(static_cast<size_t>(width) * 4, 0.0f);
}

RowShrinker::~RowShrinker() = default;

void RowShrinker::Add(const uint8_t* rgba) {
    State& s = *_state;
    // Rows beyond sourceHeight are ignored, and so are rows added after Take, which empties out.
    if (s.out.Empty() || s.row >= s.sourceHeight) return;
    const int y = s.row++;
    if (s.whole > 0) {
        // Whole factor k: the alpha-weighted mean of each k x k block, in integers.
        const int k = s.whole;
        for (int x = 0; x < s.width; ++x) {
            uint32_t* sum = s.wholeSums.data() + static_cast<size_t>(x) * 4;
            const uint8_t* p = rgba + static_cast<size_t>(x) * k * 4;
            for (int i = 0; i < k; ++i, p += 4) {
                const uint32_t pa = p[3];
                // Colour is summed times alpha and divided by the alpha sum later. In a 2 x 2
                // block with one opaque pixel of red 200 and three clear ones, the sums are 51000
                // and 255, so red stays 200 and alpha becomes (255 + 2) / 4 = 64.
                sum[0] += p[0] * pa, sum[1] += p[1] * pa, sum[2] += p[2] * pa, sum[3] += pa;
            }
        }
        // The block is complete only with its k-th row: for k = 3, source rows 2 and 5 finish
        // output rows 0 and 1.
        if ((y + 1) % k != 0) return;
        const uint32_t cells = static_cast<uint32_t>(k * k);
        uint8_t* out = s.out.Row(y / k);
        for (int x = 0; x < s.width; ++x) {
            uint32_t* sum = s.wholeSums.data() + static_cast<size_t>(x) * 4;
            uint8_t* d = out + static_cast<size_t>(x) * 4;
            const uint32_t a = sum[3];
            if (a == 0) {
                d[0] = d[1] = d[2] = d[3] = 0;
            } else {
                d[0] = static_cast<uint8_t>((sum[0] + a / 2) / a);
                d[1] = static_cast<uint8_t>((sum[1] + a / 2) / a);
                d[2] = static_cast<uint8_t>((sum[2] + a / 2) / a);
                d[3] = static_cast<uint8_t>((a + cells / 2) / cells);
            }
            sum[0] = sum[1] = sum[2] = sum[3] = 0;
        }
        return;
    }
    // Across: premultiplied colour and alpha of this row at the output's columns.
    for (int x = 0; x < s.width; ++x) {
        const size_t at = static_cast<size_t>(x);
        float r = 0, g = 0, b = 0, a = 0;
        const float* w = s.tx.weights.data() + s.tx.offset[at];
        const uint8_t* p = rgba + static_cast<size_t>(s.tx.first[at]) * 4;
        for (int k = 0; k < s.tx.count[at]; ++k, p += 4) {
            const float pa = p[3] * w[k];
            r += p[0] * pa;
            g += p[1] * pa;
            b += p[2] * pa;
            a += pa;
        }
        s.across[x * 4] = r, s.across[x * 4 + 1] = g, s.across[x * 4 + 2] = b, s.across[x * 4 + 3] = a;
    }
    // Down: into every output row that covers this row (two at most when shrinking), each row
    // finished, back to straight alpha, with its last source row.
    const int firstOut = std::max(0, static_cast<int>(static_cast<int64_t>(y) * s.height / s.sourceHeight) - 1);
    // firstOut begins one row early to make up for integer division, and the loop stops at the
    // first output row starting below y. From 5 rows to 2, source row 2 is the last of output row
    // 0 and the first of row 1, adding 0.2 of itself to each.
    for (int i = firstOut; i < s.height && s.ty.first[static_cast<size_t>(i)] <= y; ++i) {
        const size_t at = static_cast<size_t>(i);
        const int k = y - s.ty.first[at];
        // An output row already finished, reached because of the early start.
        if (k >= s.ty.count[at]) continue;
        // Neighbouring output rows alternate between the two sums. Row i is finished and cleared
        // before row i + 2 begins, because each output row spans at least one source row.
        std::vector<float>& sum = s.sums[i % 2];
        const float w = s.ty.weights[s.ty.offset[at] + static_cast<size_t>(k)];
        for (size_t j = 0; j < sum.size(); ++j) sum[j] += s.across[j] * w;
        if (k + 1 < s.ty.count[at]) continue;
        uint8_t* out = s.out.Row(i);
        for (int x = 0; x < s.width; ++x) {
            const float* px = sum.data() + static_cast<size_t>(x) * 4;
            const float a = px[3];
            uint8_t* d = out + static_cast<size_t>(x) * 4;
            if (a <= 0.0f) {
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            // Rounds to nearest; the clamp catches float sums that end slightly above 255.
            auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
            d[0] = byte(px[0] / a);
            d[1] = byte(px[1] / a);
            d[2] = byte(px[2] / a);
            d[3] = byte(a);
        }
        std::fill(sum.begin(), sum.end(), 0.0f);
    }
}

Image RowShrinker::Take(std::string name) {
    State& s = *_state;
    // Gives an empty image if rows are missing. A second Take does too, since the move below
    // leaves the pixel buffer empty.
    if (s.out.Empty() || s.row != s.sourceHeight) return {};
    Image out = std::move(s.out);
    out.name = std::move(name);
    return out;
}

Image Resample(const Image& image, RectInt area, int width, int height) {
    const int x0 = std::clamp(area.x, 0, image.width), y0 = std::clamp(area.y, 0, image.height);
    // Using x0 as the lower bound keeps the width from going negative. An area with x = -10 and
    // width 50 on a 100-pixel image becomes columns 0 to 39.
    const int x1 = std::clamp(area.x + area.width, x0, image.width);
    const int y1 = std::clamp(area.y + area.height, y0, image.height);
    const int sw = x1 - x0, sh = y1 - y0;
    if (sw <= 0 || sh <= 0 || width <= 0 || height <= 0 || !image.IsValid()) return {};
    if (width <= sw && height <= sh) {
        // Shrinking: the rows of the area through a RowShrinker.
        RowShrinker shrinker(sw, sh, width, height);
        // Add expects RGBA, so RGB rows are widened here with alpha 255; RGBA rows are passed
        // directly and need no buffer.
        std::vector<uint8_t> row(image.channels == 4 ? 0 : static_cast<size_t>(sw) * 4);
        for (int y = y0; y < y1; ++y) {
            const uint8_t* p = image.Row(y) + static_cast<size_t>(x0) * image.channels;
            if (image.channels != 4) {
                for (int x = 0; x < sw; ++x) {
                    std::copy_n(p + x * 3, 3, row.data() + x * 4);
                    row[static_cast<size_t>(x) * 4 + 3] = 255;
                }
                p = row.data();
            }
            shrinker.Add(p);
        }
        return shrinker.Take(image.name);
    }
    // Reached when at least one axis grows; the other may still be averaged. The taps count from
    // the area's corner and stop at its edges, so pixels outside the area never blend in.
    const Taps tx = MakeTaps(sw, width), ty = MakeTaps(sh, height);
    const int ch = image.channels;

    // Across: premultiplied colour and alpha of every source row at the output's columns.
    std::vector<float> across(static_cast<size_t>(width) * sh * 4);
    // Each source row is resampled across just once and kept, since several output rows may use it
    // when the height grows.
    for (int y = 0; y < sh; ++y) {
        const uint8_t* row = image.Row(y0 + y) + static_cast<size_t>(x0) * ch;
        float* out = across.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const size_t at = static_cast<size_t>(x);
            float r = 0, g = 0, b = 0, a = 0;
            const float* w = tx.weights.data() + tx.offset[at];
            const uint8_t* p = row + static_cast<size_t>(tx.first[at]) * ch;
            for (int k = 0; k < tx.count[at]; ++k, p += ch) {
                // RGB pixels count as opaque, so the result has four channels whatever the input
                // had.
                const float pa = (ch == 4 ? p[3] : 255.0f) * w[k];
                r += p[0] * pa;
                g += p[1] * pa;
                b += p[2] * pa;
                a += pa;
            }
            out[x * 4] = r, out[x * 4 + 1] = g, out[x * 4 + 2] = b, out[x * 4 + 3] = a;
        }
    }
    // Down: the rows combined, then back to straight alpha.
    Image result(width, height, 4, image.name);
    std::vector<float> sum(static_cast<size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        const size_t at = static_cast<size_t>(y);
        std::fill(sum.begin(), sum.end(), 0.0f);
        const float* w = ty.weights.data() + ty.offset[at];
        for (int k = 0; k < ty.count[at]; ++k) {
            const float* in = across.data() + static_cast<size_t>(ty.first[at] + k) * width * 4;
            for (size_t i = 0; i < sum.size(); ++i) sum[i] += in[i] * w[k];
        }
        uint8_t* out = result.Row(y);
        for (int x = 0; x < width; ++x) {
            const float* s = sum.data() + static_cast<size_t>(x) * 4;
            const float a = s[3];
            uint8_t* d = out + static_cast<size_t>(x) * 4;
            // Nothing visible contributed, so the pixel becomes fully clear and the division by
            // zero alpha is avoided.
            if (a <= 0.0f) {
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
            d[0] = byte(s[0] / a);
            d[1] = byte(s[1] / a);
            d[2] = byte(s[2] / a);
            d[3] = byte(a);
        }
    }
    return result;
}

}  // namespace Engine
