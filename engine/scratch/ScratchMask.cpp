/*
 * Stores the card's alpha and a mask of equal size, and changes the mask by stamping a brush over
 * it. A stroke is cut into stamps by StampSegment, Stamp clips each one to the card, and StampRow
 * changes the pixels and reports what changed. Those reports feed the running erased weight, the
 * frame's change flag and the dirty box, so none of them needs a pass over the whole card. Code
 * that writes the mask must keep the weight and the dirty box in step with it.
 */
#include "engine/scratch/ScratchMask.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/Log.h"

namespace Engine {

namespace {

// Larger brushes are clamped: a stamp that size would already cover any card on a phone.
constexpr int kMaxBrushSide = 4096;

// Copies the alpha of `image` into `out` (width x height, row-major). False, with `out` left
// empty, when the view is malformed or holds too few pixels for its size.
bool ReadAlpha(const AlphaImage& image, std::vector<uint8_t>& out) {
    out.clear();
    if (image.width < 0 || image.height < 0 || image.channels < 1 || image.channels > 4) {
        return false;
    }
    if (image.width == 0 || image.height == 0) {
        return true;
    }
    const int64_t rowBytes = int64_t{image.width} * image.channels;
    const int64_t stride = image.rowStride == 0 ? rowBytes : image.rowStride;
    // The last row needs only its own pixels, not a full stride, so a sub-rect may end at the
    // atlas's edge. Ten RGBA pixels by 3 rows with a stride of 400 need 2 * 400 + 40 = 840 bytes.
    if (stride < rowBytes || (image.height - 1) * stride + rowBytes > static_cast<int64_t>(image.pixels.size())) {
        return false;
    }
    out.resize(static_cast<size_t>(image.width) * image.height);
    const bool hasAlpha = image.channels != 3;
    const int channel = image.channels - 1;
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* src = image.pixels.data() + y * stride;
        uint8_t* dst = out.data() + static_cast<size_t>(y) * image.width;
        if (!hasAlpha) {
            std::memset(dst, 255, static_cast<size_t>(image.width));
        } else if (image.channels == 1) {
            std::memcpy(dst, src, static_cast<size_t>(image.width));
        } else {
            for (int x = 0; x < image.width; ++x) {
                dst[x] = src[x * image.channels + channel];
            }
        }
    }
    return true;
}

struct RowResult {
    int64_t erasedDelta = 0;  // change of sum(alpha * (255 - mask))
    int first = -1;           // first and last changed column, -1 when none
    int last = -1;
};

// Applies `count` brush pixels to as many card pixels of one row. Columns in the result count from
// the first of them.
template <ScratchMode kMode>
RowResult StampRow(uint8_t* mask, const uint8_t* alpha, const uint8_t* brush, int count) {
    RowResult r;
    for (int x = 0; x < count; ++x) {
        const int a = alpha[x];
        if (a == 0) {
            continue;
        }
        const int before = mask[x];
        int after = 0;
        if constexpr (kMode == ScratchMode::Erase) {
            after = std::max(0, before - brush[x]);
        } else {
            after = std::min(255, before + brush[x]);
        }
        // Pixels already at the limit, or under a clear brush pixel, do not count as changed,
        // which keeps them out of the dirty box and the change flag.
        if (after == before) {
            continue;
        }
        mask[x] = static_cast<uint8_t>(after);
        // Lowering the mask from 255 to 155 under alpha 200 adds 200 * 100 = 20000. Painting back
        // gives a negative amount.
        r.erasedDelta += a * (before - after);
        if (r.first < 0) {
            r.first = x;
        }
        r.last = x;
    }
    return r;
}

}  // namespace

void ScratchMask::Rebuild(const AlphaImage& card) {
    if (!ReadAlpha(card, _alpha)) {
        Log::Error("scratch", "card image of ", card.width, " x ", card.height, " with ", card.channels,
                   " channels and ", card.pixels.size(), " bytes is malformed; the card is left empty");
        _width = 0;
        _height = 0;
    } else {
        _width = card.width;
        _height = card.height;
    }
    // A 0 x 5 image passes ReadAlpha with no pixels. Zeroing both sides lets the other methods
    // test _width alone for an empty card.
    if (_alpha.empty()) {
        _width = 0;
        _height = 0;
    }
    _mask.assign(_alpha.size(), 255);
    _totalWeight = 0;
    // The box starts inside out, so the first opaque pixel sets every side, and x1 stays -1 when
    // there is none.
    int x0 = _width, y0 = _height, x1 = -1, y1 = -1;
    for (int y = 0; y < _height; ++y) {
        const uint8_t* row = _alpha.data() + static_cast<size_t>(y) * _width;
        for (int x = 0; x < _width; ++x) {
            if (row[x] != 0) {
                // The sum needs 64 bits: a fully opaque card of 182 x 182 already reaches
                // 2153888100, more than a 32-bit int holds.
                _totalWeight += int64_t{row[x]} * 255;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = y;
            }
        }
    }
    _opaqueBounds = x1 < 0 ? RectInt{} : RectInt{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    _erasedWeight = 0;
    _stroking = false;
    _changedThisFrame = false;
    _dirty = false;
    if (_width > 0) {
        MarkDirty(0, 0, _width - 1, _height - 1);
    }
}

void ScratchMask::SetBrush(const AlphaImage& brush, float scale) {
    // The old brush goes first, so each early return below leaves no brush rather than a stale
    // one.
    _brush.clear();
    _brushSpans.clear();
    _brushWidth = 0;
    _brushHeight = 0;
    std::vector<uint8_t> source;
    if (!ReadAlpha(brush, source)) {
        Log::Error("scratch", "brush image of ", brush.width, " x ", brush.height, " with ", brush.channels,
                   " channels and ", brush.pixels.size(), " bytes is malformed; no brush");
        return;
    }
    if (source.empty()) {
        return;
    }
    if (!std::isfinite(scale) || scale <= 0.0f) {
        Log::Error("scratch", "brush scale ", scale, " is not a positive number; no brush");
        return;
    }
    const auto scaled = [scale](int side) {
        const double s = std::round(static_cast<double>(side) * scale);
        // Clamping happens in double, before the cast, because converting an out-of-range value to
        // int is undefined. A side of 3 at scale 0.1 rounds to 0 and is raised to 1.
        return static_cast<int>(std::clamp(s, 1.0, static_cast<double>(kMaxBrushSide)));
    };
    _brushWidth = scaled(brush.width);
    _brushHeight = scaled(brush.height);
    _brush.resize(static_cast<size_t>(_brushWidth) * _brushHeight);
    _brushSpans.resize(static_cast<size_t>(_brushHeight) * 2);
    for (int y = 0; y < _brushHeight; ++y) {
        // Nearest source pixel to the centre of the destination pixel.
        const int64_t sy = (int64_t{2} * y + 1) * brush.height / (int64_t{2} * _brushHeight);
        int first = _brushWidth, last = -1;
        for (int x = 0; x < _brushWidth; ++x) {
            // Shrinking 4 columns to 2 picks source columns 1 and 3; growing 2 to 4 picks 0, 0, 1,
            // 1. The result stays below brush.width, since 2 * x + 1 is less than 2 * _brushWidth.
            const int64_t sx = (int64_t{2} * x + 1) * brush.width / (int64_t{2} * _brushWidth);
            const uint8_t b = source[static_cast<size_t>(sy) * brush.width + static_cast<size_t>(sx)];
            _brush[static_cast<size_t>(y) * _brushWidth + x] = b;
            if (b != 0) {
                first = std::min(first, x);
                last = x;
            }
        }
        // A row with no alpha gets the span 0 to 0, which Stamp skips as empty.
        _brushSpans[2 * y] = last < 0 ? 0 : first;
        _brushSpans[2 * y + 1] = last + 1;
    }
}

bool ScratchMask::Stamp(float x, float y) {
    if (_brush.empty() || _width == 0 || !std::isfinite(x) || !std::isfinite(y)) {
        return false;
    }
    const float brushW = static_cast<float>(_brushWidth), brushH = static_cast<float>(_brushHeight);
    // At x = 5.2 a brush 3 wide starts at floor(4.2) = 4 and covers columns 4 to 6; one 4 wide
    // starts at floor(3.7) = 3 and covers 3 to 6.
    const float left = std::floor(x - brushW * 0.5f + 0.5f);
    const float top = std::floor(y - brushH * 0.5f + 0.5f);
    // Tested as floats, so a far-off point is rejected before the casts to int, which could not
    // hold it.
    if (left >= static_cast<float>(_width) || top >= static_cast<float>(_height) || left + brushW <= 0 ||
        top + brushH <= 0) {
        return false;
    }
    const int bx = static_cast<int>(left);
    const int by = static_cast<int>(top);
    const int rowBegin = std::max(0, -by);
    const int rowEnd = std::min(_brushHeight, _height - by);
    int64_t erasedDelta = 0;
    int x0 = _width, y0 = -1, x1 = -1, y1 = -1;
    for (int r = rowBegin; r < rowEnd; ++r) {
        const int cy = by + r;
        // Card columns this brush row reaches, clipped to the card.
        const int begin = std::max(bx + _brushSpans[2 * r], 0);
        const int end = std::min(bx + _brushSpans[2 * r + 1], _width);
        if (begin >= end) {
            continue;
        }
        const size_t at = static_cast<size_t>(cy) * _width + begin;
        // Skips the brush columns cut off at the card's left edge, so brush, mask and alpha
        // pointers line up on the same pixel.
        const uint8_t* brushRow = _brush.data() + static_cast<size_t>(r) * _brushWidth + (begin - bx);
        const RowResult row =
            _mode == ScratchMode::Erase
                ? StampRow<ScratchMode::Erase>(_mask.data() + at, _alpha.data() + at, brushRow, end - begin)
                : StampRow<ScratchMode::PaintBack>(_mask.data() + at, _alpha.data() + at, brushRow, end - begin);
        if (row.first < 0) {
            continue;
        }
        erasedDelta += row.erasedDelta;
        x0 = std::min(x0, begin + row.first);
        x1 = std::max(x1, begin + row.last);
        // Rows are visited top to bottom, so the first changed row is the top of the box and the
        // latest one its bottom.
        if (y0 < 0) {
            y0 = cy;
        }
        y1 = cy;
    }
    if (y0 < 0) {
        return false;
    }
    _erasedWeight += erasedDelta;
    _changedThisFrame = true;
    MarkDirty(x0, y0, x1, y1);
    return true;
}

void ScratchMask::BeginStroke(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return;
    }
    _stroking = true;
    _lastX = x;
    _lastY = y;
    Stamp(x, y);
}

void ScratchMask::StrokeTo(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return;
    }
    if (!_stroking) {
        BeginStroke(x, y);
        return;
    }
    // A pointer held still adds no stamps; otherwise a soft brush would go on erasing the same
    // spot frame after frame.
    if (x == _lastX && y == _lastY) {
        return;
    }
    StampSegment(_lastX, _lastY, x, y);
    _lastX = x;
    _lastY = y;
}

void ScratchMask::StampSegment(float x0, float y0, float x1, float y1) {
    if (_brush.empty() || _width == 0) {
        return;
    }
    const double dx = static_cast<double>(x1) - x0;
    const double dy = static_cast<double>(y1) - y0;
    // Clip the segment to the area where a stamp centre can reach the card (the card grown by half
    // a brush and a pixel), so a drag from far off the card costs no more than one across it.
    const double marginX = _brushWidth * 0.5 + 1.0;
    const double marginY = _brushHeight * 0.5 + 1.0;
    double t0 = 0.0, t1 = 1.0;
    // Liang-Barsky clipping: t runs from 0 at the start to 1 at the end, a negative p raises the
    // entry t0 and a positive p lowers the exit t1. With a card 100 wide, a brush 20 wide and a
    // drag from x = -211 to 189, the margin is 11 and t0 becomes 200 / 400 = 0.5, which is x =
    // -11.
    const auto clip = [&t0, &t1](double p, double q) {
        if (p == 0.0) {
            return q >= 0.0;
        }
        const double t = q / p;
        if (p < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        return t0 <= t1;
    };
    if (!clip(-dx, x0 + marginX) || !clip(dx, _width + marginX - x0) || !clip(-dy, y0 + marginY) ||
        !clip(dy, _height + marginY - y0)) {
        return;
    }
    const double spacing = std::max(1.0, std::min(_brushWidth, _brushHeight) * double{kStrokeSpacing});
    const double length = std::hypot(dx, dy) * (t1 - t0);
    // Rounding up keeps gaps within the spacing: 12 pixels with a 20 x 40 brush, spaced 5 apart,
    // take 3 steps of 4. At least one step is made, so a tiny move still stamps its end point.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / spacing)));
    // The segment's start was stamped by the call before; a clipped-in start was not.
    for (int k = t0 > 0.0 ? 0 : 1; k <= steps; ++k) {
        const double t = t0 + (t1 - t0) * k / steps;
        Stamp(static_cast<float>(x0 + dx * t), static_cast<float>(y0 + dy * t));
    }
}

void ScratchMask::EraseAll() {
    if (IsFullyErased()) {
        return;
    }
    std::fill(_mask.begin(), _mask.end(), uint8_t{0});
    _erasedWeight = _totalWeight;
    const RectInt& o = _opaqueBounds;
    // The box cannot be empty here, because a card with no opaque pixel has both weights at 0 and
    // returned above.
    MarkDirty(o.x, o.y, o.x + o.width - 1, o.y + o.height - 1);
}

void ScratchMask::CoverAll() {
    if (IsFullyCovered()) {
        return;
    }
    std::fill(_mask.begin(), _mask.end(), uint8_t{255});
    _erasedWeight = 0;
    const RectInt& o = _opaqueBounds;
    MarkDirty(o.x, o.y, o.x + o.width - 1, o.y + o.height - 1);
}

RectInt ScratchMask::DirtyRect() const {
    if (!_dirty) {
        return {};
    }
    return {_dirtyX0, _dirtyY0, _dirtyX1 - _dirtyX0 + 1, _dirtyY1 - _dirtyY0 + 1};
}

RectInt ScratchMask::TakeDirtyRect() {
    const RectInt r = DirtyRect();
    // The old bounds can stay, as the next MarkDirty overwrites them while _dirty is false.
    _dirty = false;
    return r;
}

float ScratchMask::RecountErasedFraction() const {
    int64_t erased = 0;
    for (size_t i = 0; i < _alpha.size(); ++i) {
        erased += _alpha[i] * (255 - _mask[i]);
    }
    return Fraction(erased);
}

float ScratchMask::Fraction(int64_t erasedWeight) const {
    // Avoids 0 / 0, which would give NaN, on a card with no opaque pixel.
    if (_totalWeight == 0) {
        return 0.0f;
    }
    // A value just under 1 can round to 1.0f, so test for the exact end state with IsFullyErased,
    // which compares the integers.
    return static_cast<float>(static_cast<double>(erasedWeight) / static_cast<double>(_totalWeight));
}

void ScratchMask::MarkDirty(int x0, int y0, int x1, int y1) {
    if (!_dirty) {
        _dirty = true;
        _dirtyX0 = x0;
        _dirtyY0 = y0;
        _dirtyX1 = x1;
        _dirtyY1 = y1;
        return;
    }
    // Grows one box around all changes, so two small stamps in opposite corners make nearly the
    // whole card dirty.
    _dirtyX0 = std::min(_dirtyX0, x0);
    _dirtyY0 = std::min(_dirtyY0, y0);
    _dirtyX1 = std::max(_dirtyX1, x1);
    _dirtyY1 = std::max(_dirtyY1, y1);
}

}  // namespace Engine
