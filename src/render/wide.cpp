// The wide loops: each compiled for AVX2 alone (the blend of two rows also for AVX-512) and chosen
// at run time, so the game still runs on a processor without them. A 256-bit register holds eight
// pixels; spread to 16 bits a byte, the low halves of its two 128-bit lanes hold pixels 0, 1 and 4,
// 5, the high halves 2, 3, 6, 7.

#include "render/wide.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define X86_VECTORS 1
#endif

bool wide_loops_off = false;

namespace {

VectorLevel ask_processor() {
#ifdef X86_VECTORS
    __builtin_cpu_init(); // asked among the static constructors
    return __builtin_cpu_supports("avx512bw") ? VECTOR_AVX512
           : __builtin_cpu_supports("avx2")   ? VECTOR_AVX2
                                              : VECTOR_NONE;
#else
    return VECTOR_NONE;
#endif
}

// asked once, at start-up, so that asking costs the loops nothing
const VectorLevel PROCESSOR = ask_processor();

} // namespace

VectorLevel vector_level() { return wide_loops_off ? VECTOR_NONE : PROCESSOR; }

bool wide_loops() { return vector_level() >= VECTOR_AVX2; }

#ifdef X86_VECTORS
namespace {

#define WIDE __attribute__((target("avx2")))
#define WIDEST __attribute__((target("avx512f,avx512bw")))

constexpr int EIGHT = 8;

WIDE inline __m256i load(const void* p) {
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

WIDE inline void store(void* p, __m256i v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }

// eight pixels picked from `from` by eight indices
WIDE inline __m256i pick(const uint32_t* from, const int32_t* at) {
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(from), load(at), 4);
}

// x / 255 rounded in every 16-bit lane, for 0 <= x <= 255 * 255: div255 of render/pixels.h, eight
// pixels at a time
WIDE inline __m256i div255(__m256i x) {
    __m256i h = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(h, _mm256_srli_epi16(h, 8)), 8);
}

// each pixel's opacity in all four of its 16-bit lanes
WIDE inline __m256i opacity(__m256i spread) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(spread, 0xff), 0xff);
}

// (p * w0 + q * w1 + 128) / 256 for four pixels spread to 16 bits a byte
WIDE inline __m256i weigh(__m256i p, __m256i q, __m256i w0, __m256i w1) {
    __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(p, w0), _mm256_mullo_epi16(q, w1));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

// eight pixels filtered between p and q, the weights given for the low and the high halves
WIDE inline __m256i filter(__m256i p, __m256i q, __m256i lo0, __m256i lo1, __m256i hi0,
                           __m256i hi1) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i lo = weigh(_mm256_unpacklo_epi8(p, zero), _mm256_unpacklo_epi8(q, zero), lo0, lo1);
    __m256i hi = weigh(_mm256_unpackhi_epi8(p, zero), _mm256_unpackhi_epi8(q, zero), hi0, hi1);
    return _mm256_packus_epi16(lo, hi);
}

// eight screen columns filtered across from their source pixels p and q, each by its own taps
WIDE inline __m256i filter_columns(__m256i p, __m256i q, const WideTaps& xt, int i) {
    __m256i w0 = load(&xt.w0[i]), w1 = load(&xt.w1[i]);
    return filter(p, q, _mm256_unpacklo_epi32(w0, w0), _mm256_unpacklo_epi32(w1, w1),
                  _mm256_unpackhi_epi32(w0, w0), _mm256_unpackhi_epi32(w1, w1));
}

// premultiplied p laid over d, spread: p + d * (255 - a) / 255 in every lane
WIDE inline __m256i over_premultiplied(__m256i p, __m256i d) {
    return _mm256_add_epi16(
        p, div255(_mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), opacity(p)))));
}

// straight s laid over d, spread: colours s * a + d * (255 - a), opacity a * 255 +
// d * (255 - a), all divided by 255
WIDE inline __m256i over_straight(__m256i s, __m256i d) {
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i alpha_lane =
        _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    __m256i a = opacity(s);
    return div255(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_or_si256(s, alpha_lane), a),
                                   _mm256_mullo_epi16(d, _mm256_sub_epi16(full, a))));
}

WIDE inline bool all_opaque(__m256i v) {
    const __m256i alpha = _mm256_set1_epi32(int(0xff000000u));
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(v, alpha), alpha)) == -1;
}

WIDE inline bool all_clear(__m256i v) {
    return _mm256_testz_si256(v, _mm256_set1_epi32(int(0xff000000u)));
}

WIDE int between_rows_avx2(const uint32_t* above, const uint32_t* below, uint32_t* out, int n,
                           int w0, int w1) {
    const __m256i u = _mm256_set1_epi16(short(w0)), v = _mm256_set1_epi16(short(w1));
    int i = 0;
    for (; i + EIGHT <= n; i += EIGHT)
        store(out + i, filter(load(above + i), load(below + i), u, v, u, v));
    return i;
}

// `weigh` for eight pixels spread to 16 bits a byte
WIDEST inline __m512i weigh16(__m512i p, __m512i q, __m512i w0, __m512i w1) {
    __m512i sum = _mm512_add_epi16(_mm512_mullo_epi16(p, w0), _mm512_mullo_epi16(q, w1));
    return _mm512_srli_epi16(_mm512_add_epi16(sum, _mm512_set1_epi16(128)), 8);
}

// between_rows_avx2 sixteen pixels at a time, then eight
WIDEST int between_rows_avx512(const uint32_t* above, const uint32_t* below, uint32_t* out, int n,
                               int w0, int w1) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i u = _mm512_set1_epi16(short(w0)), v = _mm512_set1_epi16(short(w1));
    int i = 0;
    for (; i + 2 * EIGHT <= n; i += 2 * EIGHT) {
        __m512i p = _mm512_loadu_si512(above + i), q = _mm512_loadu_si512(below + i);
        __m512i lo = weigh16(_mm512_unpacklo_epi8(p, zero), _mm512_unpacklo_epi8(q, zero), u, v);
        __m512i hi = weigh16(_mm512_unpackhi_epi8(p, zero), _mm512_unpackhi_epi8(q, zero), u, v);
        _mm512_storeu_si512(out + i, _mm512_packus_epi16(lo, hi));
    }
    return i + between_rows_avx2(above + i, below + i, out + i, n - i, w0, w1);
}

} // namespace

int between_rows_wide(const uint32_t* above, const uint32_t* below, uint32_t* out, int n, int w0,
                      int w1) {
    switch (vector_level()) {
    case VECTOR_AVX512:
        return between_rows_avx512(above, below, out, n, w0, w1);
    case VECTOR_AVX2:
        return between_rows_avx2(above, below, out, n, w0, w1);
    default:
        return 0;
    }
}

WIDE int lay_row_wide(Uint32* out, const uint32_t* from, const WideTaps& xt, int x0, int a, int b) {
    const __m256i zero = _mm256_setzero_si256();
    int x              = a;
    for (; x + EIGHT <= b; x += EIGHT) {
        int i     = x - x0;
        __m256i s = pick(from, &xt.at0[i]), t = pick(from, &xt.at1[i]);
        if (all_clear(_mm256_or_si256(s, t))) continue; // every source pixel fully transparent
        __m256i p = filter_columns(s, t, xt, i);
        if (!all_opaque(p)) {
            __m256i d = load(out + x);
            __m256i lo =
                over_premultiplied(_mm256_unpacklo_epi8(p, zero), _mm256_unpacklo_epi8(d, zero));
            __m256i hi =
                over_premultiplied(_mm256_unpackhi_epi8(p, zero), _mm256_unpackhi_epi8(d, zero));
            p = _mm256_packus_epi16(lo, hi);
        }
        store(out + x, p);
    }
    return x;
}

WIDE int lay_opaque_wide(Uint32* out, const uint32_t* from, const WideTaps& xt, int x0, int a,
                         int b) {
    int x = a;
    for (; x + EIGHT <= b; x += EIGHT) {
        int i = x - x0;
        store(out + x, filter_columns(pick(from, &xt.at0[i]), pick(from, &xt.at1[i]), xt, i));
    }
    return x;
}

WIDE int over_row_wide(const Uint32* from, Uint32* to, int n) {
    const __m256i zero = _mm256_setzero_si256();
    int px             = 0;
    for (; px + EIGHT <= n; px += EIGHT) {
        __m256i s = load(from + px);
        if (all_opaque(s)) {
            store(to + px, s);
        } else if (!all_clear(s)) {
            __m256i d = load(to + px);
            __m256i lo =
                over_straight(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
            __m256i hi =
                over_straight(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
            store(to + px, _mm256_packus_epi16(lo, hi));
        }
    }
    return px;
}

WIDE int over_premultiplied_row_wide(const Uint32* from, Uint32* to, int n) {
    const __m256i zero = _mm256_setzero_si256();
    int px             = 0;
    for (; px + EIGHT <= n; px += EIGHT) {
        __m256i p = load(from + px);
        if (all_opaque(p)) {
            store(to + px, p);
        } else if (!all_clear(p)) {
            __m256i d = load(to + px);
            __m256i lo =
                over_premultiplied(_mm256_unpacklo_epi8(p, zero), _mm256_unpacklo_epi8(d, zero));
            __m256i hi =
                over_premultiplied(_mm256_unpackhi_epi8(p, zero), _mm256_unpackhi_epi8(d, zero));
            store(to + px, _mm256_packus_epi16(lo, hi));
        }
    }
    return px;
}

#else // no wide loops: everything is left to the narrow ones

int between_rows_wide(const uint32_t*, const uint32_t*, uint32_t*, int, int, int) { return 0; }
int lay_row_wide(Uint32*, const uint32_t*, const WideTaps&, int, int a, int) { return a; }
int lay_opaque_wide(Uint32*, const uint32_t*, const WideTaps&, int, int a, int) { return a; }
int over_row_wide(const Uint32*, Uint32*, int) { return 0; }
int over_premultiplied_row_wide(const Uint32*, Uint32*, int) { return 0; }

#endif
