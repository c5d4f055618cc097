#include "engine/render/SoftwareQuad.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <tuple>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {
namespace {

QuadLoop gLoop = QuadLoop::Fast;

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

// What every pixel of one quad shares: the texels, where sampling may read, the step from one
// pixel to the next (texel coordinates in 16.16 fixed point, texel centres at whole numbers) and
// the tint.
struct Sampler {
    const uint32_t* texels = nullptr;  // RGBA, R in the low byte; null: a flat quad
    int tw = 2;
    int32_t uLo = 0, uHi = 0, vLo = 0, vHi = 0;
    int32_t duX = 0, dvX = 0;
    unsigned tint[4] = {255, 255, 255, 255};
    bool white = true;
    bool bgra = false;  // texel bytes B, G, R, A
    bool narrow = true;  // rows and pitch under 32768: the SIMD loop's 16-bit indexing holds
};

// The texel (RGBA bytes) pixel (u, v) shows: bilinear between the four around it.
inline uint32_t Sample(const Sampler& s, int32_t u, int32_t v, bool& clear) {
    const int32_t cu = std::clamp(u, s.uLo, s.uHi), cv = std::clamp(v, s.vLo, s.vHi);
    const int ix = cu >> 16, iy = cv >> 16;
    const unsigned fx = ((static_cast<uint32_t>(cu) & 0xffffu) + 128) >> 8;  // 0..256
    const unsigned fy = ((static_cast<uint32_t>(cv) & 0xffffu) + 128) >> 8;
    const uint32_t* r0 = s.texels + static_cast<size_t>(iy) * static_cast<size_t>(s.tw) + ix;
    const uint32_t* r1 = r0 + s.tw;
    const uint32_t t00 = r0[0], t10 = r0[1], t01 = r1[0], t11 = r1[1];
    clear = ((t00 | t10 | t01 | t11) >> 24) == 0;
    if (clear) return 0;
    // Flat art has large areas of one colour: nothing to filter there.
    return t00 == t10 && t00 == t01 && t00 == t11 ? t00 : Lerp(Lerp(t00, t10, fx), Lerp(t01, t11, fx), fy);
}

// The plain loop: `n` pixels from `out` on, the first sampling texel position (u, v).
void SpanPlain(const Sampler& s, uint32_t* out, int n, int32_t u, int32_t v) {
    const unsigned* tint = s.tint;
    for (int x = 0; x < n; ++x, u += s.duX, v += s.dvX) {
        uint32_t px = 0xffffffffu;  // RGBA bytes: R in the low byte
        if (s.texels) {
            bool clear = false;
            px = Sample(s, u, v, clear);
            if (clear) continue;
        }
        unsigned sa = px >> 24;
        if (tint[3] != 255) sa = (sa * tint[3] + 127) / 255;
        if (sa == 0) continue;
        unsigned sr = px & 0xff, sg = (px >> 8) & 0xff, sb = (px >> 16) & 0xff;
        if (s.bgra && s.texels) std::swap(sr, sb);
        if (!s.white) sr = (sr * tint[0] + 127) / 255, sg = (sg * tint[1] + 127) / 255, sb = (sb * tint[2] + 127) / 255;
        const uint32_t src = (sr << 16) | (sg << 8) | sb;
        uint32_t& d = out[x];
        if (sa == 255) {
            d = src;
            continue;
        }
        const unsigned k = sa + (sa >> 7), inv = 256 - k;
        const uint32_t rb = (((src & 0xff00ffu) * k + (d & 0xff00ffu) * inv) >> 8) & 0xff00ffu;
        const uint32_t g = (((src & 0xff00u) * k + (d & 0xff00u) * inv) >> 8) & 0xff00u;
        d = rb | g;
    }
}

#if defined(__SSE2__)
// (x + 127) / 255 on each 16-bit lane, for x up to 255 * 255.
inline __m128i Div255(__m128i x) {
    const __m128i y = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(y, _mm_srli_epi16(y, 8)), 8);
}

// a * (256 - f) + b * f, / 256, on each 16-bit lane (values 0..255, f 0..256): the plain loop's
// Lerp, exactly.
inline __m128i Lerp16(__m128i a, __m128i b, __m128i f) {
    const __m128i g = _mm_sub_epi16(_mm_set1_epi16(256), f);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, g), _mm_mullo_epi16(b, f)), 8);
}

// Blends two pixels, RGBA in 16-bit lanes (BGRA when `Bgra`; pixel 0 low), into out[0], out[1]:
// the same arithmetic as the plain loop, so the same frame.
template <bool Bgra>
inline void Blend2(__m128i px, uint32_t* out) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i k = _mm_add_epi16(alpha, _mm_srli_epi16(alpha, 7));
    // The frame's byte order (B, G, R, X), X taken as 0.
    __m128i src = Bgra ? px : _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
    src = _mm_and_si128(src, _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1));
    // Both opaque (the inside of most art): the texels as they are, as k = 256 would give.
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(alpha, _mm_set1_epi16(255))) == 0xffff) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(src, zero));
        return;
    }
    const __m128i dst = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out)), zero);
    const __m128i mixed = Lerp16(dst, src, k);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(mixed, zero));
}

// The pixels k of a row (u + k * du, from k = 0) whose texel position stays within [lo, hi]:
// [first, end), possibly empty.
void Inside(int32_t u, int32_t du, int32_t lo, int32_t hi, int n, int& first, int& end) {
    if (du == 0) {
        if (u < lo || u > hi) first = end = 0;
        return;
    }
    // k * du >= lo - u and k * du <= hi - u, in whole pixels.
    const double a = static_cast<double>(int64_t(lo) - u) / du, b = static_cast<double>(int64_t(hi) - u) / du;
    const double k0 = std::ceil(std::min(a, b)), k1 = std::floor(std::max(a, b)) + 1.0;
    first = std::max(first, static_cast<int>(std::clamp(k0, 0.0, static_cast<double>(n))));
    end = std::min(end, static_cast<int>(std::clamp(k1, 0.0, static_cast<double>(n))));
    // Rounding of the division: step back to the pixels that really lie inside.
    auto in = [&](int k) {
        const int64_t at = int64_t(u) + int64_t(du) * k;
        return at >= lo && at <= hi;
    };
    while (first < end && !in(first)) ++first;
    while (end > first && !in(end - 1)) --end;
}

// Each 32-bit lane kept within [lo, hi].
inline __m128i Clamp32(__m128i x, __m128i lo, __m128i hi) {
    __m128i m = _mm_cmpgt_epi32(lo, x);
    x = _mm_or_si128(_mm_and_si128(m, lo), _mm_andnot_si128(m, x));
    m = _mm_cmpgt_epi32(x, hi);
    return _mm_or_si128(_mm_and_si128(m, hi), _mm_andnot_si128(m, x));
}

// Four pixels a step: their texel positions side by side, two 64-bit reads a pixel (a texel and
// its right neighbour lie side by side, in this row and the next), the filter and the blend on
// two pixels' channels at once.
template <bool Bgra>
void SpanSse2(const Sampler& s, uint32_t* out, int n, int32_t u, int32_t v) {
    const __m128i zero = _mm_setzero_si128();
    const bool tinted = !s.white || s.tint[3] != 255;
    const auto t = [&](int i) { return static_cast<short>(s.tint[i]); };
    // The tint in the texels' channel order.
    const __m128i tint = Bgra ? _mm_set_epi16(t(3), t(0), t(1), t(2), t(3), t(0), t(1), t(2))
                              : _mm_set_epi16(t(3), t(2), t(1), t(0), t(3), t(2), t(1), t(0));
    int x = 0;
    if (!s.texels) {
        // One colour: the tinted white, blended two pixels at a time.
        __m128i px = _mm_set1_epi16(255);
        if (tinted) px = Div255(_mm_mullo_epi16(px, tint));
        if (_mm_extract_epi16(px, 3) == 0) return;
        for (; x + 2 <= n; x += 2) Blend2<Bgra>(px, out + x);
        if (x < n) SpanPlain(s, out + x, n - x, u, v);
        return;
    }
    const __m128i uLo = _mm_set1_epi32(s.uLo), uHi = _mm_set1_epi32(s.uHi);
    const __m128i vLo = _mm_set1_epi32(s.vLo), vHi = _mm_set1_epi32(s.vHi);
    const __m128i du4 = _mm_set1_epi32(static_cast<int>(4u * static_cast<uint32_t>(s.duX)));
    const __m128i dv4 = _mm_set1_epi32(static_cast<int>(4u * static_cast<uint32_t>(s.dvX)));
    auto steps = [](int32_t a, int32_t d) {
        const auto at = [&](uint32_t k) { return static_cast<int>(static_cast<uint32_t>(a) + k * static_cast<uint32_t>(d)); };
        return _mm_setr_epi32(at(0), at(1), at(2), at(3));
    };
    __m128i uu = steps(u, s.duX), vv = steps(v, s.dvX);
    // Texel index = row * tw + column, from (row, column) in the two halves of each lane.
    const __m128i rowWeights = _mm_set1_epi32(static_cast<int>((s.tw & 0xffff) | (1 << 16)));
    const __m128i high16 = _mm_set1_epi32(static_cast<int>(0xffff0000u));
    const __m128i fraction = _mm_set1_epi32(0xffff), half = _mm_set1_epi32(128);
    const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const uint32_t* texels = s.texels;
    const size_t below = static_cast<size_t>(s.tw);
    // Most of a row samples well inside the art: no clamping there.
    int inFirst = 0, inEnd = n;
    Inside(u, s.duX, s.uLo, s.uHi, n, inFirst, inEnd);
    Inside(v, s.dvX, s.vLo, s.vHi, n, inFirst, inEnd);
    for (; x + 4 <= n; x += 4) {
        __m128i cu = uu, cv = vv;
        if (x < inFirst || x + 4 > inEnd) {
            cu = Clamp32(uu, uLo, uHi);
            cv = Clamp32(vv, vLo, vHi);
        }
        uu = _mm_add_epi32(uu, du4);
        vv = _mm_add_epi32(vv, dv4);
        const __m128i at = _mm_madd_epi16(_mm_or_si128(_mm_srli_epi32(cv, 16), _mm_and_si128(cu, high16)), rowWeights);
        const uint32_t* p0 = texels + _mm_cvtsi128_si32(at);
        const uint32_t* p1 = texels + _mm_cvtsi128_si32(_mm_shuffle_epi32(at, 0x55));
        const uint32_t* p2 = texels + _mm_cvtsi128_si32(_mm_shuffle_epi32(at, 0xaa));
        const uint32_t* p3 = texels + _mm_cvtsi128_si32(_mm_shuffle_epi32(at, 0xff));
        auto load = [](const uint32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
        // Per pair of pixels: [left texel of each, right texel of each], this row and the next.
        const __m128i top01 = _mm_unpacklo_epi32(load(p0), load(p1));
        const __m128i top23 = _mm_unpacklo_epi32(load(p2), load(p3));
        const __m128i bot01 = _mm_unpacklo_epi32(load(p0 + below), load(p1 + below));
        const __m128i bot23 = _mm_unpacklo_epi32(load(p2 + below), load(p3 + below));
        const __m128i any = _mm_and_si128(_mm_or_si128(_mm_or_si128(top01, top23), _mm_or_si128(bot01, bot23)), alphas);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xffff) continue;  // clear all round
        // Filter weights 0..256, each pixel's in its four channel lanes.
        const __m128i fx = _mm_srli_epi32(_mm_add_epi32(_mm_and_si128(cu, fraction), half), 8);
        const __m128i fy = _mm_srli_epi32(_mm_add_epi32(_mm_and_si128(cv, fraction), half), 8);
        const __m128i fx16 = _mm_unpacklo_epi16(_mm_packs_epi32(fx, fx), _mm_packs_epi32(fx, fx));
        const __m128i fy16 = _mm_unpacklo_epi16(_mm_packs_epi32(fy, fy), _mm_packs_epi32(fy, fy));
        const __m128i wx01 = _mm_unpacklo_epi32(fx16, fx16), wx23 = _mm_unpackhi_epi32(fx16, fx16);
        const __m128i wy01 = _mm_unpacklo_epi32(fy16, fy16), wy23 = _mm_unpackhi_epi32(fy16, fy16);
        auto filter = [&](__m128i top, __m128i bot, __m128i wx, __m128i wy) {
            const __m128i upper = Lerp16(_mm_unpacklo_epi8(top, zero), _mm_unpackhi_epi8(top, zero), wx);
            const __m128i lower = Lerp16(_mm_unpacklo_epi8(bot, zero), _mm_unpackhi_epi8(bot, zero), wx);
            __m128i px = Lerp16(upper, lower, wy);
            if (tinted) px = Div255(_mm_mullo_epi16(px, tint));
            return px;
        };
        Blend2<Bgra>(filter(top01, bot01, wx01, wy01), out + x);
        Blend2<Bgra>(filter(top23, bot23, wx23, wy23), out + x + 2);
    }
    if (x < n) {
        const auto k = static_cast<uint32_t>(x);
        SpanPlain(s, out + x, n - x, static_cast<int32_t>(static_cast<uint32_t>(u) + k * static_cast<uint32_t>(s.duX)),
                  static_cast<int32_t>(static_cast<uint32_t>(v) + k * static_cast<uint32_t>(s.dvX)));
    }
}
#endif

void Span(const Sampler& s, uint32_t* out, int n, int32_t u, int32_t v) {
#if defined(__SSE2__)
    if (gLoop == QuadLoop::Fast && s.narrow) {
        if (s.bgra && s.texels) {
            SpanSse2<true>(s, out, n, u, v);
        } else {
            SpanSse2<false>(s, out, n, u, v);
        }
        return;
    }
#endif
    SpanPlain(s, out, n, u, v);
}

// Narrows a row of `n` pixels starting at texel position (u, v) to the pixels whose samples can
// touch a visible texel of `spans`, a pixel of margin on either side. False when none can.
bool NarrowToVisible(const Sampler& s, const std::vector<VisibleSpan>& spans, int& x0, int& n, int32_t& u,
                     int32_t& v) {
    const int64_t last = n - 1;
    const int32_t vA = std::clamp(v, s.vLo, s.vHi);
    const int32_t vB = std::clamp(static_cast<int32_t>(v + s.dvX * last), s.vLo, s.vHi);
    const int rowA = std::min(vA, vB) >> 16, rowB = (std::max(vA, vB) >> 16) + 1;  // the filter reads a row below
    if (rowB - rowA > 32) return true;  // steep across the art: left to the per-pixel test
    int32_t first = INT32_MAX, end = INT32_MIN;
    for (int r = rowA; r <= rowB && r < static_cast<int>(spans.size()); ++r) {
        const VisibleSpan& span = spans[static_cast<size_t>(r)];
        if (span.first >= span.end) continue;
        first = std::min(first, span.first);
        end = std::max(end, span.end);
    }
    if (first >= end) return false;
    // Texel columns ix with ix or ix + 1 in [first, end): u within [lo, hi).
    const int64_t lo = (int64_t(first) - 1) * 65536, hi = int64_t(end) * 65536;
    double k0 = 0.0, k1 = static_cast<double>(last);
    auto bound = [&](int64_t limit, bool below) {  // keeps the k where u(k) >= limit (below: < limit)
        if (s.duX == 0) {
            if (below ? !(u < limit) : !(u >= limit)) k1 = -1.0;
            return;
        }
        const double at = static_cast<double>(limit - u) / s.duX;
        if ((s.duX > 0) != below) {
            k0 = std::max(k0, std::floor(at) - 1.0);
        } else {
            k1 = std::min(k1, std::ceil(at) + 1.0);
        }
    };
    if (lo > s.uLo) bound(lo, false);
    if (hi <= s.uHi) bound(hi, true);
    if (k1 < k0) return false;
    const int skip = static_cast<int>(k0);
    n = static_cast<int>(k1) - skip + 1;
    x0 += skip;
    u = static_cast<int32_t>(u + int64_t(s.duX) * skip);
    v = static_cast<int32_t>(v + int64_t(s.dvX) * skip);
    return true;
}

// Rows drawn together by one band; quads of at least kBandedPixels (their box on the frame) are
// shared among the bands.
constexpr int kBandRows = 8;
constexpr double kBandedPixels = 16 * 1024;
constexpr int kBands = 8;  // bands of such a quad, shared among the threads

// Helper threads that run bands of one quad beside the thread drawing it, which takes bands too
// and returns once every band has run: a helper slow to wake leaves its bands to the others.
// Threads wait on a condition between quads.
class BandPool {
public:
    BandPool() {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
        const unsigned cores = std::thread::hardware_concurrency();
        const int helpers = cores > 1 ? static_cast<int>(std::min(cores - 1, 3u)) : 0;
        for (int i = 0; i < helpers; ++i) _threads.emplace_back([this] { Serve(); });
#endif
    }
    ~BandPool() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        for (std::thread& t : _threads) t.join();
    }
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    // body(band) once for each band 0 .. bands - 1, in any order and on any of the threads. A
    // second caller while one runs does all its bands itself.
    void Run(int bands, const std::function<void(int)>& body) {
        std::unique_lock busy(_busy, std::try_to_lock);
        if (!busy || _threads.empty()) {
            for (int band = 0; band < bands; ++band) body(band);
            return;
        }
        std::unique_lock lock(_mutex);
        _body = &body;
        _bands = bands;
        _next = _finished = 0;
        ++_generation;
        _wake.notify_all();
        RunBands(lock);
        _done.wait(lock, [&] { return _finished == _bands; });
        _body = nullptr;
    }

private:
    // Takes bands of the current run until none is left; `lock` held on entry and on return.
    void RunBands(std::unique_lock<std::mutex>& lock) {
        while (_body && _next < _bands) {
            const int band = _next++;
            const std::function<void(int)>* body = _body;
            lock.unlock();
            (*body)(band);
            lock.lock();
            if (++_finished == _bands) _done.notify_one();
        }
    }

    void Serve() {
        uint64_t seen = 0;
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [&] { return _stop || _generation != seen; });
            if (_stop) return;
            seen = _generation;
            RunBands(lock);
        }
    }

    std::mutex _busy;  // held by the caller of Run
    std::mutex _mutex;
    std::condition_variable _wake, _done;
    const std::function<void(int)>* _body = nullptr;
    int _bands = 0, _next = 0, _finished = 0;
    uint64_t _generation = 0;
    bool _stop = false;
    std::vector<std::thread> _threads;  // last: they start once the rest exists
};

BandPool& Bands() {
    static BandPool pool;
    return pool;
}

// row(y) for each row y0 .. y1 - 1 of an area of about `pixels` pixels. Rows go in runs of
// kBandRows dealt out in turn to the bands, so each pixel is written by the one band its row
// belongs to and the frame does not depend on how the bands are shared out: large areas are
// drawn by several threads at once.
template <class Row>
void ForEachRow(int y0, int y1, double pixels, const Row& row) {
    auto rows = [&](int band, int bands) {
        for (int start = y0 + band * kBandRows; start < y1; start += bands * kBandRows) {
            for (int y = start; y < std::min(start + kBandRows, y1); ++y) row(y);
        }
    };
    const int bands = pixels >= kBandedPixels ? std::min(kBands, (y1 - y0 + kBandRows - 1) / kBandRows) : 1;
    if (bands <= 1) {
        rows(0, 1);
    } else {
        Bands().Run(bands, [&](int band) { rows(band, bands); });
    }
}

// The rows of BlitSoftware: texels (RGBA) onto the frame (XRGB).
// Blend without a tint, as SDL's per-pixel alpha blit: a clear texel leaves the pixel, an opaque
// one replaces it, others give s * a / 256 + d * (255 - a) / 256 on each channel, each rounded
// down.
inline uint32_t BlendPlain(uint32_t s, uint32_t d) {
    const unsigned a = s >> 24;
    const uint32_t bgr = ((s & 0xffu) << 16) | (s & 0xff00u) | ((s >> 16) & 0xffu);
    if (a == 0) return d;
    if (a == 255) return bgr;
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned sc = (bgr >> shift) & 0xffu, dc = (d >> shift) & 0xffu;
        out |= (((sc * a) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    return out;
}

// Blend with a tint, as SDL's general blit: the colour and the alpha scaled by the tint (x * t /
// 255, rounded down), the colour by the alpha, then s + d * (255 - a) / 255.
inline uint32_t BlendTinted(uint32_t s, uint32_t d, const std::array<uint8_t, 4>& tint) {
    const unsigned a = (s >> 24) * tint[3] / 255;
    const unsigned channel[3] = {(s >> 16) & 0xffu, (s >> 8) & 0xffu, s & 0xffu};  // B, G, R
    const unsigned mod[3] = {tint[2], tint[1], tint[0]};
    uint32_t out = 0;
    for (int i = 0; i < 3; ++i) {
        unsigned c = channel[i] * mod[i] / 255;
        c = c * a / 255;
        const unsigned dc = (d >> (8 * i)) & 0xffu;
        out |= (c + dc * (255 - a) / 255) << (8 * i);
    }
    return out;
}

#if defined(__SSE2__)
// RGBA texels (R in the low byte) as the frame's B, G, R order, alpha kept on top.
inline __m128i Swizzle(__m128i p) {
    const __m128i ga = _mm_and_si128(p, _mm_set1_epi32(static_cast<int>(0xff00ff00u)));
    const __m128i r = _mm_and_si128(_mm_srli_epi32(p, 16), _mm_set1_epi32(0xff));
    const __m128i b = _mm_and_si128(_mm_slli_epi32(p, 16), _mm_set1_epi32(0xff0000));
    return _mm_or_si128(ga, _mm_or_si128(r, b));
}

// x / 255 rounded down on each 16-bit lane, exactly, for any x up to 65535.
inline __m128i Div255Floor(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7); }

// Each pixel's alpha (the top byte of its 32 bits) in its four 16-bit lanes, two pixels.
inline __m128i Alpha16(__m128i px16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3)); }
#endif

// R and B of one texel swapped: RGBA bytes as B, G, R, A and back.
inline uint32_t SwapRedBlue(uint32_t s) { return (s & 0xff00ff00u) | ((s >> 16) & 0xffu) | ((s & 0xffu) << 16); }

// The row functions read RGBA texels, or B, G, R, A ones (the frame's own order) when Bgra.
template <bool Bgra>
void BlitRowCopy(const uint32_t* in, uint32_t* out, int n) {
    if constexpr (Bgra) {
        std::copy_n(in, n, out);
        return;
    }
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= n; x += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), Swizzle(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x))));
    }
#endif
    for (; x < n; ++x) out[x] = SwapRedBlue(in[x]);
}

template <bool Bgra>
void BlitRowBlend(const uint32_t* in, uint32_t* out, int n) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i all = _mm_set1_epi16(255);
    for (; x + 4 <= n; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        const __m128i a = _mm_and_si128(s, alphas);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xffff) continue;  // all clear
        const __m128i src = Bgra ? s : Swizzle(s);
        const __m128i opaque = _mm_cmpeq_epi32(a, alphas);
        if (_mm_movemask_epi8(opaque) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), src);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
        auto mix = [&](__m128i s16, __m128i d16) {
            const __m128i alpha = Alpha16(s16);
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, alpha), 8),
                                 _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(all, alpha)), 8));
        };
        __m128i mixed = _mm_packus_epi16(mix(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(d, zero)),
                                         mix(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(d, zero)));
        // Clear texels leave the pixel, opaque ones replace it.
        const __m128i clear = _mm_cmpeq_epi32(a, zero);
        mixed = _mm_or_si128(_mm_and_si128(opaque, src), _mm_andnot_si128(opaque, mixed));
        mixed = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, mixed));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), mixed);
    }
#endif
    for (; x < n; ++x) out[x] = BlendPlain(Bgra ? SwapRedBlue(in[x]) : in[x], out[x]);
}

template <bool Bgra>
void BlitRowTinted(const uint32_t* in, uint32_t* out, int n, const std::array<uint8_t, 4>& tint) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i all = _mm_set1_epi16(255);
    // The tint in the frame's channel order, alpha on top: B, G, R, A.
    const auto t = [&](int i) { return static_cast<short>(tint[static_cast<size_t>(i)]); };
    const __m128i mod = _mm_set_epi16(t(3), t(0), t(1), t(2), t(3), t(0), t(1), t(2));
    const __m128i colour = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    for (; x + 4 <= n; x += 4) {
        const __m128i loaded = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        const __m128i s = Bgra ? loaded : Swizzle(loaded);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
        auto mix = [&](__m128i s16, __m128i d16) {
            const __m128i m = Div255Floor(_mm_mullo_epi16(s16, mod));  // colour and alpha tinted
            const __m128i a = Alpha16(m);
            const __m128i c = Div255Floor(_mm_mullo_epi16(m, a));
            const __m128i r = _mm_add_epi16(c, Div255Floor(_mm_mullo_epi16(d16, _mm_sub_epi16(all, a))));
            return _mm_and_si128(r, colour);
        };
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm_packus_epi16(mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                          mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero))));
    }
#endif
    for (; x < n; ++x) out[x] = BlendTinted(Bgra ? SwapRedBlue(in[x]) : in[x], out[x], tint);
}

template <bool Bgra>
void BlitRow(BlitMode mode, bool tinted, const uint32_t* in, uint32_t* out, int n, const std::array<uint8_t, 4>& tint) {
    if (mode == BlitMode::Copy) {
        BlitRowCopy<Bgra>(in, out, n);
    } else if (tinted) {
        BlitRowTinted<Bgra>(in, out, n, tint);
    } else {
        BlitRowBlend<Bgra>(in, out, n);
    }
}

}  // namespace

void SetSoftwareQuadLoop(QuadLoop loop) { gLoop = loop; }
QuadLoop SoftwareQuadLoop() { return gLoop; }

bool DrawSoftwareQuad(const FramePixels& frame, const Image* texture, const std::array<RenderBackend::Vertex, 4>& quad,
                      const std::vector<VisibleSpan>* spans) {
    if (!texture) return DrawSoftwareQuad(frame, static_cast<const TexelView*>(nullptr), quad, spans);
    if (!texture->IsValid() || texture->channels != 4) return false;
    const TexelView view{.texels = reinterpret_cast<const uint32_t*>(texture->pixels.data()),
                         .width = texture->width,
                         .height = texture->height,
                         .pitch = texture->width};
    return DrawSoftwareQuad(frame, &view, quad, spans);
}

bool DrawSoftwareQuad(const FramePixels& frame, const TexelView* texture, const std::array<RenderBackend::Vertex, 4>& quad,
                      const std::vector<VisibleSpan>* spans) {
    // Corner 0 is where the quad's own coordinates (a, b) are 0; a pixel centre exactly on an edge
    // counts as inside on corner 0's sides only. Starting from the corner towards the top left
    // of the screen, a centre on an edge belongs to the quad right of it or below it, whichever
    // way the quad is turned or mirrored, as for the rectangle copies: quads that share an edge
    // meet without a gap or an overlap.
    std::array<RenderBackend::Vertex, 4> q = quad;
    {
        const Vector2 a{q[1].screen.x - q[0].screen.x, q[1].screen.y - q[0].screen.y};
        const Vector2 b{q[3].screen.x - q[0].screen.x, q[3].screen.y - q[0].screen.y};
        const bool aAcross = std::abs(a.x) >= std::abs(b.x);
        if (aAcross ? a.x < 0.0f : a.y < 0.0f) q = {q[1], q[0], q[3], q[2]};
        if (aAcross ? b.y < 0.0f : b.x < 0.0f) q = {q[3], q[2], q[1], q[0]};
    }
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
    // At least 2 x 2 texels (the filter reads a texel's right and lower neighbours).
    if (texture && (!texture->texels || texture->width < 2 || texture->height < 2 || texture->pitch < texture->width)) {
        return false;
    }
    const double det = double(e1.x) * e3.y - double(e1.y) * e3.x;
    if (std::abs(det) < 1e-9) return true;  // no area: nothing to draw
    // Screen point p -> (a, b) with p = q0 + a * e1 + b * e3.
    const double ia_x = e3.y / det, ia_y = -e3.x / det;
    const double ib_x = -e1.y / det, ib_y = e1.x / det;

    Sampler s;
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    s.tint[0] = byte(c.r), s.tint[1] = byte(c.g), s.tint[2] = byte(c.b), s.tint[3] = byte(c.a);
    if (s.tint[3] == 0) return true;
    s.white = s.tint[0] == 255 && s.tint[1] == 255 && s.tint[2] == 255;

    // Texel coordinates in 16.16 fixed point, clamped to the texels the uv area covers so that
    // filtering never reads past it.
    const int tw = texture ? texture->width : 2, th = texture ? texture->height : 2;
    const double u0 = double(q[0].uv.x) * tw - 0.5, v0 = double(q[0].uv.y) * th - 0.5;
    const double du_a = double(q[1].uv.x - q[0].uv.x) * tw, dv_a = double(q[1].uv.y - q[0].uv.y) * th;
    const double du_b = double(q[3].uv.x - q[0].uv.x) * tw, dv_b = double(q[3].uv.y - q[0].uv.y) * th;
    auto fixedClamp = [](double lo, double hi, int size) {
        const double top = static_cast<double>(size - 1) * 65536.0 - 1.0;
        return std::pair<int32_t, int32_t>{static_cast<int32_t>(std::clamp(lo * 65536.0, 0.0, top)),
                                           static_cast<int32_t>(std::clamp(hi * 65536.0, 0.0, top))};
    };
    std::tie(s.uLo, s.uHi) = fixedClamp(std::min({q[0].uv.x, q[1].uv.x, q[2].uv.x}) * double(tw),
                                        std::max({q[0].uv.x, q[1].uv.x, q[2].uv.x}) * double(tw) - 1.0, tw);
    std::tie(s.vLo, s.vHi) = fixedClamp(std::min({q[0].uv.y, q[1].uv.y, q[2].uv.y}) * double(th),
                                        std::max({q[0].uv.y, q[1].uv.y, q[2].uv.y}) * double(th) - 1.0, th);
    s.texels = texture ? texture->texels : nullptr;
    s.tw = texture ? texture->pitch : 2;
    s.bgra = texture && texture->bgra;
    s.narrow = !texture || (texture->pitch < 32768 && texture->height < 32768);
    // One screen pixel to the right, in texels.
    s.duX = static_cast<int32_t>(std::lround((du_a * ia_x + du_b * ib_x) * 65536.0));
    s.dvX = static_cast<int32_t>(std::lround((dv_a * ia_x + dv_b * ib_x) * 65536.0));
    const bool skipClear = texture && spans && spans->size() == static_cast<size_t>(th) && gLoop == QuadLoop::Fast;

    float minY = q[0].screen.y, maxY = minY, minX = q[0].screen.x, maxX = minX;
    for (const auto& p : q) {
        minY = std::min(minY, p.screen.y), maxY = std::max(maxY, p.screen.y);
        minX = std::min(minX, p.screen.x), maxX = std::max(maxX, p.screen.x);
    }
    const int y0 = std::max(frame.clip.y, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(frame.clip.y + frame.clip.height, static_cast<int>(std::ceil(maxY)));
    if (y1 <= y0) return true;
    const double width = std::min<double>(maxX, frame.clip.x + frame.clip.width) - std::max<double>(minX, frame.clip.x);
    ForEachRow(y0, y1, width * (y1 - y0), [&](int y) {
        const double py = y + 0.5 - q[0].screen.y;
        // a and b along this row: a = aRow + ia_x * (x + 0.5).
        const double aRow = ia_y * py - ia_x * q[0].screen.x, bRow = ib_y * py - ib_x * q[0].screen.x;
        double xs = frame.clip.x + 0.5, xe = frame.clip.x + frame.clip.width + 0.5;
        Narrow(aRow, ia_x, xs, xe);
        Narrow(bRow, ib_x, xs, xe);
        int x0 = std::max(static_cast<int>(std::ceil(xs - 0.5)), frame.clip.x);
        const int x1 = std::min(static_cast<int>(std::ceil(xe - 0.5)), frame.clip.x + frame.clip.width);
        if (x1 <= x0) return;
        const double a = aRow + ia_x * (x0 + 0.5), b = bRow + ib_x * (x0 + 0.5);
        auto u = static_cast<int32_t>(std::lround((u0 + du_a * a + du_b * b) * 65536.0));
        auto v = static_cast<int32_t>(std::lround((v0 + dv_a * a + dv_b * b) * 65536.0));
        int n = x1 - x0;
        if (skipClear && !NarrowToVisible(s, *spans, x0, n, u, v)) return;
        if (n <= 0) return;
        Span(s, frame.pixels + static_cast<size_t>(y) * static_cast<size_t>(frame.pitch) + x0, n, u, v);
    });
    return true;
}

bool BlitSoftware(const FramePixels& frame, const TexelView& texels, BlitArea area, BlitMode mode,
                  std::array<uint8_t, 4> tint) {
    const bool white = tint[0] == 255 && tint[1] == 255 && tint[2] == 255;
    if (!texels.texels || (mode == BlitMode::Copy && !(white && tint[3] == 255))) return false;
    // The area within the texels, then within the clip.
    if (area.srcX < 0) area.width += area.srcX, area.dstX -= area.srcX, area.srcX = 0;
    if (area.srcY < 0) area.height += area.srcY, area.dstY -= area.srcY, area.srcY = 0;
    area.width = std::min(area.width, texels.width - area.srcX);
    area.height = std::min(area.height, texels.height - area.srcY);
    const RectInt& c = frame.clip;
    if (area.dstX < c.x) area.width -= c.x - area.dstX, area.srcX += c.x - area.dstX, area.dstX = c.x;
    if (area.dstY < c.y) area.height -= c.y - area.dstY, area.srcY += c.y - area.dstY, area.dstY = c.y;
    area.width = std::min(area.width, c.x + c.width - area.dstX);
    area.height = std::min(area.height, c.y + c.height - area.dstY);
    if (area.width <= 0 || area.height <= 0) return true;
    const bool tinted = mode == BlitMode::Blend && !(white && tint[3] == 255);
    ForEachRow(0, area.height, double(area.width) * area.height, [&](int y) {
        const uint32_t* in = texels.texels + static_cast<size_t>(area.srcY + y) * static_cast<size_t>(texels.pitch) +
                             static_cast<size_t>(area.srcX);
        uint32_t* out = frame.pixels + static_cast<size_t>(area.dstY + y) * static_cast<size_t>(frame.pitch) +
                        static_cast<size_t>(area.dstX);
        if (texels.bgra) {
            BlitRow<true>(mode, tinted, in, out, area.width, tint);
        } else {
            BlitRow<false>(mode, tinted, in, out, area.width, tint);
        }
    });
    return true;
}

}  // namespace Engine
