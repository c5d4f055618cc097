/*
 * Paints a textured or flat parallelogram into a 32-bit frame row by row. DrawSoftwareQuad first
 * rejects shapes it can't map with a single linear transform, then inverts the two edge vectors so
 * that a screen point yields its position (a, b) along them. For each row, Narrow cuts the clip
 * range down to the pixel centres with both values in 0..1. The inner loop then steps fixed-point
 * texel coordinates, mixes four neighbouring texels with Lerp, applies the tint and blends over
 * the frame.
 */
#include "engine/render/SoftwareQuad.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Narrows the row's range [x0, x1) of pixel-centre positions to those where 0 <= a0 + da * x < 1.
void Narrow(double a0, double da, double& x0, double& x1) {
    // With almost no slope the value is constant along the row, so the row is wholly in or wholly
    // out; dividing by da would blow up. Otherwise the range may come back inverted, so callers
    // must treat x1 <= x0 as empty.
    if (std::abs(da) < 1e-12) {
        if (a0 < 0.0 || a0 >= 1.0) x1 = x0;
        return;
    }
    double lo = (0.0 - a0) / da, hi = (1.0 - a0) / da;
    if (lo > hi) std::swap(lo, hi);
    x0 = std::max(x0, lo);
    x1 = std::min(x1, hi);
}

// a + (b - a) * f / 256 on each byte of two packed pixels, f in 0..256.
uint32_t Lerp(uint32_t a, uint32_t b, unsigned f) {
    // Two bytes are handled per multiply, each with 16 bits of room. As the weights add up to 256,
    // a field reaches at most 255 * 256 = 65280 and can't carry into its neighbour. Halfway
    // between 0 and 255, f = 128 gives 32640 >> 8 = 127.
    const unsigned g = 256 - f;
    const uint32_t lo = (((a & 0x00ff00ffu) * g + (b & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
    // These products already sit in the upper byte of each field, which is where the bytes came
    // from, so masking replaces the shift.
    const uint32_t hi = ((((a >> 8) & 0x00ff00ffu) * g + ((b >> 8) & 0x00ff00ffu) * f)) & 0xff00ff00u;
    return lo | hi;
}

}  // namespace

// True also covers quads that leave no mark, such as zero area or zero alpha, so the caller
// doesn't send them down the general path. Both false returns come before the first write to the
// frame.
bool DrawSoftwareQuad(const FramePixels& frame, const Image* texture, const std::array<RenderBackend::Vertex, 4>& q) {
    const Color c = q[0].color;
    if (!(q[1].color == c && q[2].color == c && q[3].color == c)) return false;
    // Corners 0, 1, 2, 3 of a parallelogram: 0 + 2 = 1 + 3.
    const Vector2 e1{q[1].screen.x - q[0].screen.x, q[1].screen.y - q[0].screen.y};
    const Vector2 e3{q[3].screen.x - q[0].screen.x, q[3].screen.y - q[0].screen.y};
    if (std::abs(q[0].screen.x + q[2].screen.x - q[1].screen.x - q[3].screen.x) > 1e-2f ||
        std::abs(q[0].screen.y + q[2].screen.y - q[1].screen.y - q[3].screen.y) > 1e-2f ||
        std::abs(q[0].uv.x + q[2].uv.x - q[1].uv.x - q[3].uv.x) > 1e-4f ||
        std::abs(q[0].uv.y + q[2].uv.y - q[1].uv.y - q[3].uv.y) > 1e-4f) {
        return false;
    }
    // RGBA art of at least 2 x 2 texels (the filter reads a texel's right and lower neighbours).
    if (texture && (!texture->IsValid() || texture->channels != 4 || texture->width < 2 || texture->height < 2)) {
        return false;
    }
    // The sign of det follows the winding of the corners; dividing by it signed makes both
    // windings work.
    const double det = double(e1.x) * e3.y - double(e1.y) * e3.x;
    if (std::abs(det) < 1e-9) return true;  // no area: nothing to draw
    // Screen point p -> (a, b) with p = q0 + a * e1 + b * e3.
    const double ia_x = e3.y / det, ia_y = -e3.x / det;
    const double ib_x = -e1.y / det, ib_y = e1.x / det;

    const unsigned tint[4] = {static_cast<unsigned>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f)),
                              static_cast<unsigned>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f)),
                              static_cast<unsigned>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f)),
                              static_cast<unsigned>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f))};
    if (tint[3] == 0) return true;
    const bool white = tint[0] == 255 && tint[1] == 255 && tint[2] == 255;

    // Texel coordinates (texel centres at whole numbers) in 16.16 fixed point, clamped to the
    // texels the uv area covers so that filtering never reads past it.
    const int tw = texture ? texture->width : 2, th = texture ? texture->height : 2;
    // The half texel moves from edge-based to centre-based coordinates: uv 0 is the left edge of
    // texel 0, which is -0.5 here.
    const double u0 = double(q[0].uv.x) * tw - 0.5, v0 = double(q[0].uv.y) * th - 0.5;
    const double du_a = double(q[1].uv.x - q[0].uv.x) * tw, dv_a = double(q[1].uv.y - q[0].uv.y) * th;
    const double du_b = double(q[3].uv.x - q[0].uv.x) * tw, dv_b = double(q[3].uv.y - q[0].uv.y) * th;
    auto fixedClamp = [](double lo, double hi, int size) {
        // Stopping one step short of the last texel keeps the whole part at size - 2 or less, so
        // the right or lower neighbour exists. For size 4, top is 196607, whose whole part is 2;
        // its fraction rounds up to a weight of 256, so texel 3 still shows in full.
        const double top = static_cast<double>(size - 1) * 65536.0 - 1.0;
        return std::pair<int32_t, int32_t>{static_cast<int32_t>(std::clamp(lo * 65536.0, 0.0, top)),
                                           static_cast<int32_t>(std::clamp(hi * 65536.0, 0.0, top))};
    };
    // An area from texel edge 8 to edge 16 covers texels 8 to 15, hence the - 1 on the upper end.
    // At exactly 15 the weight of texel 16 is zero, so neighbouring art in an atlas doesn't bleed
    // in.
    const auto [uLo, uHi] = fixedClamp(std::min({q[0].uv.x, q[1].uv.x, q[2].uv.x}) * double(tw),
                                       std::max({q[0].uv.x, q[1].uv.x, q[2].uv.x}) * double(tw) - 1.0, tw);
    const auto [vLo, vHi] = fixedClamp(std::min({q[0].uv.y, q[1].uv.y, q[2].uv.y}) * double(th),
                                       std::max({q[0].uv.y, q[1].uv.y, q[2].uv.y}) * double(th) - 1.0, th);
    const auto* texels = texture ? reinterpret_cast<const uint32_t*>(texture->pixels.data()) : nullptr;
    // One screen pixel to the right, in texels.
    const auto duX = static_cast<int32_t>(std::lround((du_a * ia_x + du_b * ib_x) * 65536.0));
    const auto dvX = static_cast<int32_t>(std::lround((dv_a * ia_x + dv_b * ib_x) * 65536.0));

    float minY = q[0].screen.y, maxY = minY;
    for (const auto& v : q) minY = std::min(minY, v.screen.y), maxY = std::max(maxY, v.screen.y);
    // These are only outer limits; Narrow decides which pixels of each row are inside.
    const int y0 = std::max(frame.clip.y, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(frame.clip.y + frame.clip.height, static_cast<int>(std::ceil(maxY)));
    for (int y = y0; y < y1; ++y) {
        const double py = y + 0.5 - q[0].screen.y;
        // a and b along this row: a = aRow + ia_x * (x + 0.5).
        const double aRow = ia_y * py - ia_x * q[0].screen.x, bRow = ib_y * py - ib_x * q[0].screen.x;
        double xs = frame.clip.x + 0.5, xe = frame.clip.x + frame.clip.width + 0.5;
        Narrow(aRow, ia_x, xs, xe);
        Narrow(bRow, ib_x, xs, xe);
        // Picks the first pixel whose centre is at or past the bound: xs = 3.2 gives pixel 3
        // (centre 3.5), while xe = 7.5 gives 7, which is excluded.
        const int x0 = std::max(static_cast<int>(std::ceil(xs - 0.5)), frame.clip.x);
        const int x1 = std::min(static_cast<int>(std::ceil(xe - 0.5)), frame.clip.x + frame.clip.width);
        if (x1 <= x0) continue;
        const double a = aRow + ia_x * (x0 + 0.5), b = bRow + ib_x * (x0 + 0.5);
        // Each row starts afresh from the exact mapping, so the rounding in duX and dvX builds up
        // only along one row, by at most half of 1/65536 texel per pixel.
        auto u = static_cast<int32_t>(std::lround((u0 + du_a * a + du_b * b) * 65536.0));
        auto v = static_cast<int32_t>(std::lround((v0 + dv_a * a + dv_b * b) * 65536.0));
        uint32_t* out = frame.pixels + static_cast<size_t>(y) * static_cast<size_t>(frame.pitch);
        for (int x = x0; x < x1; ++x, u += duX, v += dvX) {
            uint32_t s = 0xffffffffu;  // RGBA bytes: R in the low byte
            if (texels) {
                const int32_t cu = std::clamp(u, uLo, uHi), cv = std::clamp(v, vLo, vHi);
                const int ix = cu >> 16, iy = cv >> 16;
                // Rounds the 16-bit fraction to the weight Lerp expects: 0x8000 becomes 128 and
                // 0xffff becomes 256.
                const unsigned fx = ((static_cast<uint32_t>(cu) & 0xffffu) + 128) >> 8;  // 0..256
                const unsigned fy = ((static_cast<uint32_t>(cv) & 0xffffu) + 128) >> 8;
                const uint32_t* r0 = texels + static_cast<size_t>(iy) * static_cast<size_t>(tw) + ix;
                const uint32_t* r1 = r0 + tw;
                const uint32_t t00 = r0[0], t10 = r0[1], t01 = r1[0], t11 = r1[1];
                // The step of u and v is in the loop header, so skipped pixels still advance them.
                if (((t00 | t10 | t01 | t11) >> 24) == 0) continue;  // clear all round
                // Flat art has large areas of one colour: nothing to filter there.
                s = t00 == t10 && t00 == t01 && t00 == t11 ? t00 : Lerp(Lerp(t00, t10, fx), Lerp(t01, t11, fx), fy);
            }
            unsigned sa = s >> 24;
            // Adding 127 rounds the division to nearest: 200 * 128 gives 25727 / 255 = 100.
            if (tint[3] != 255) sa = (sa * tint[3] + 127) / 255;
            if (sa == 0) continue;
            unsigned sr = s & 0xff, sg = (s >> 8) & 0xff, sb = (s >> 16) & 0xff;
            if (!white) sr = (sr * tint[0] + 127) / 255, sg = (sg * tint[1] + 127) / 255, sb = (sb * tint[2] + 127) / 255;
            const uint32_t src = (sr << 16) | (sg << 8) | sb;
            uint32_t& d = out[x];
            if (sa == 255) {
                d = src;
                continue;
            }
            // Stretches alpha to a 0..256 scale so that a shift can replace division by 255: 127
            // stays 127, 128 becomes 129. As k + inv is 256, blending a colour over itself leaves
            // it unchanged.
            const unsigned k = sa + (sa >> 7), inv = 256 - k;
            const uint32_t rb = (((src & 0xff00ffu) * k + (d & 0xff00ffu) * inv) >> 8) & 0xff00ffu;
            const uint32_t g = (((src & 0xff00u) * k + (d & 0xff00u) * inv) >> 8) & 0xff00u;
            d = rb | g;
        }
    }
    return true;
}

}  // namespace Engine
