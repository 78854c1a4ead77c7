#include "platform/render/span_blitter.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

#include <cstdlib>
#include <new>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#define ORV_BLIT_X86 1
#endif

namespace orv {

namespace {

// x / 255 rounded, exact for x in 0..65535 + 128.
inline std::uint32_t Div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Per channel factors of a modulation in the byte order of an ARGB pixel (b, g, r, a): colour and
// alpha scale premultiplied colour together, alpha alone scales alpha.
struct Factors {
  std::uint16_t f[4];
  bool isWhite;
};
Factors FactorsOf(Rgba8 m) {
  Factors out;
  out.f[0] = static_cast<std::uint16_t>(Div255(m.b * m.a));
  out.f[1] = static_cast<std::uint16_t>(Div255(m.g * m.a));
  out.f[2] = static_cast<std::uint16_t>(Div255(m.r * m.a));
  out.f[3] = m.a;
  out.isWhite = m.r == 255 && m.g == 255 && m.b == 255 && m.a == 255;
  return out;
}

using RowFn = void (*)(std::uint32_t* d, const std::uint32_t* s, int n, const Factors& f);

template <bool kModulate>
inline std::uint32_t OverOne(std::uint32_t d, std::uint32_t s, const Factors& f) {
  if constexpr (kModulate) {
    std::uint32_t m = 0;
    for (int c = 0; c < 4; ++c) m |= Div255(((s >> (8 * c)) & 255) * f.f[c]) << (8 * c);
    s = m;
  }
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const std::uint32_t ia = 255 - a;
  std::uint32_t out = 0;
  for (int c = 0; c < 4; ++c) {
    const std::uint32_t v = ((s >> (8 * c)) & 255) + Div255(((d >> (8 * c)) & 255) * ia);
    out |= std::min<std::uint32_t>(v, 255) << (8 * c);
  }
  return out;
}

template <bool kModulate>
void RowScalar(std::uint32_t* d, const std::uint32_t* s, int n, const Factors& f) {
  for (int i = 0; i < n; ++i) d[i] = OverOne<kModulate>(d[i], s[i], f);
}

// One premultiplied pixel, partly clear, "over" each of `n` target pixels: the row blenders' arithmetic
// with nothing to load, modulate or test for the source (fills and runs of one pixel).
using ConstFn = void (*)(std::uint32_t* d, std::uint32_t s, int n);
void OverConstScalar(std::uint32_t* d, std::uint32_t s, int n) {
  const Factors white{{255, 255, 255, 255}, true};
  for (int i = 0; i < n; ++i) d[i] = OverOne<false>(d[i], s, white);
}

// `p` multiplied by the modulation `f`, as the row blenders modulate each source pixel.
std::uint32_t Modulated(std::uint32_t p, const Factors& f) {
  std::uint32_t m = 0;
  for (int c = 0; c < 4; ++c) m |= Div255(((p >> (8 * c)) & 255) * f.f[c]) << (8 * c);
  return m;
}

#ifdef ORV_BLIT_X86
// Eight 16-bit lanes: x / 255 rounded, as Div255: with y = x + 128, (y + (y >> 8)) >> 8 equals
// (y * 257) >> 16 for every y below 65536, which is one multiply.
inline __m128i Div255x8(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}
// Each pixel's alpha in all four of its 16-bit lanes.
inline __m128i AlphaLanes(__m128i px16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

template <bool kModulate>
void RowSse2(std::uint32_t* d, const std::uint32_t* s, int n, const Factors& f) {
  const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(255);
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i fac = _mm_setr_epi16(static_cast<short>(f.f[0]), static_cast<short>(f.f[1]), static_cast<short>(f.f[2]),
                                     static_cast<short>(f.f[3]), static_cast<short>(f.f[0]), static_cast<short>(f.f[1]),
                                     static_cast<short>(f.f[2]), static_cast<short>(f.f[3]));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    __m128i slo, shi;
    if constexpr (kModulate) {
      slo = _mm_unpacklo_epi8(src, zero);
      shi = _mm_unpackhi_epi8(src, zero);
      slo = Div255x8(_mm_mullo_epi16(slo, fac));
      shi = Div255x8(_mm_mullo_epi16(shi, fac));
      src = _mm_packus_epi16(slo, shi);
    }
    const __m128i alpha = _mm_and_si128(src, alphaMask);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), src);
      continue;
    }
    if constexpr (!kModulate) {
      slo = _mm_unpacklo_epi8(src, zero);
      shi = _mm_unpackhi_epi8(src, zero);
    }
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i dlo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), _mm_sub_epi16(ff, AlphaLanes(slo))));
    const __m128i dhi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), _mm_sub_epi16(ff, AlphaLanes(shi))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_adds_epu8(src, _mm_packus_epi16(dlo, dhi)));
  }
  RowScalar<kModulate>(d + i, s + i, n - i, f);
}

void OverConstSse2(std::uint32_t* d, std::uint32_t s, int n) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i src = _mm_set1_epi32(static_cast<int>(s));
  const __m128i inverse = _mm_set1_epi16(static_cast<short>(255 - (s >> 24)));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i dlo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), inverse));
    const __m128i dhi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), inverse));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_adds_epu8(src, _mm_packus_epi16(dlo, dhi)));
  }
  OverConstScalar(d + i, s, n - i);
}

__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// The same as RowSse2, eight pixels at a time. Unpacking and packing work within each 128-bit half,
// so pixels come back in their places. 255 - alpha of each pixel comes straight out of the inverted
// source bytes by one byte shuffle per half, spread over its pixel's four 16-bit lanes.
template <bool kModulate>
__attribute__((target("avx2"))) void RowAvx2(std::uint32_t* d, const std::uint32_t* s, int n, const Factors& f) {
  const __m256i zero = _mm256_setzero_si256(), ones = _mm256_set1_epi32(-1);
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  const __m256i loAlpha = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1,  //
                                           3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
  const __m256i hiAlpha = _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1,  //
                                           11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
  const __m256i fac = _mm256_set1_epi64x(static_cast<long long>(f.f[0]) | static_cast<long long>(f.f[1]) << 16 |
                                         static_cast<long long>(f.f[2]) << 32 | static_cast<long long>(f.f[3]) << 48);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    if constexpr (kModulate) {
      const __m256i slo = Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(src, zero), fac));
      const __m256i shi = Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(src, zero), fac));
      src = _mm256_packus_epi16(slo, shi);
    }
    if (_mm256_testz_si256(src, alphaMask)) continue;  // every alpha 0
    if (_mm256_testc_si256(src, alphaMask)) {          // every alpha 255
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), src);
      continue;
    }
    const __m256i inverse = _mm256_xor_si256(src, ones);
    const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
    const __m256i dlo =
        Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dst, zero), _mm256_shuffle_epi8(inverse, loAlpha)));
    const __m256i dhi =
        Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dst, zero), _mm256_shuffle_epi8(inverse, hiAlpha)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_adds_epu8(src, _mm256_packus_epi16(dlo, dhi)));
  }
  // Clean upper halves before the narrower code: legacy SSE after dirty AVX registers runs slowly.
  _mm256_zeroupper();
  RowSse2<kModulate>(d + i, s + i, n - i, f);
}
__attribute__((target("avx2"))) void OverConstAvx2(std::uint32_t* d, std::uint32_t s, int n) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i src = _mm256_set1_epi32(static_cast<int>(s));
  const __m256i inverse = _mm256_set1_epi16(static_cast<short>(255 - (s >> 24)));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
    const __m256i dlo = Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dst, zero), inverse));
    const __m256i dhi = Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dst, zero), inverse));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_adds_epu8(src, _mm256_packus_epi16(dlo, dhi)));
  }
  _mm256_zeroupper();
  OverConstSse2(d + i, s, n - i);
}
#endif

// The image pixels under a run of `n` target pixels whose 16.16 image coordinates start at (u, v) and
// step by (du, dv), all inside the image.
using GatherFn = void (*)(std::uint32_t* out, const std::uint32_t* pixels, std::int32_t width, std::int32_t u,
                          std::int32_t v, std::int32_t du, std::int32_t dv, int n);
void GatherScalar(std::uint32_t* out, const std::uint32_t* pixels, std::int32_t width, std::int32_t u, std::int32_t v,
                  std::int32_t du, std::int32_t dv, int n) {
  for (int i = 0; i < n; ++i, u += du, v += dv) out[i] = pixels[(v >> 16) * width + (u >> 16)];
}

#ifdef ORV_BLIT_X86
__attribute__((target("avx2"))) void GatherAvx2(std::uint32_t* out, const std::uint32_t* pixels, std::int32_t width,
                                                std::int32_t u, std::int32_t v, std::int32_t du, std::int32_t dv, int n) {
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i uu = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(lane, _mm256_set1_epi32(du)));
  __m256i vv = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(lane, _mm256_set1_epi32(dv)));
  const __m256i stepU = _mm256_set1_epi32(du * 8), stepV = _mm256_set1_epi32(dv * 8), w = _mm256_set1_epi32(width);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i index =
        _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(vv, 16), w), _mm256_srai_epi32(uu, 16));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        _mm256_i32gather_epi32(reinterpret_cast<const int*>(pixels), index, 4));
    uu = _mm256_add_epi32(uu, stepU);
    vv = _mm256_add_epi32(vv, stepV);
  }
  _mm256_zeroupper();
  GatherScalar(out + i, pixels, width, u + du * i, v + dv * i, du, dv, n - i);
}
#endif

struct Kernel {
  RowFn plain, modulated;
  ConstFn overConst;
  GatherFn gather;
  const char* name;
};

Kernel KernelFor(BlitKernel k) {
  switch (k) {
#ifdef ORV_BLIT_X86
    case BlitKernel::Avx2: return {RowAvx2<false>, RowAvx2<true>, OverConstAvx2, GatherAvx2, "avx2"};
    case BlitKernel::Sse2: return {RowSse2<false>, RowSse2<true>, OverConstSse2, GatherScalar, "sse2"};
#endif
    default: return {RowScalar<false>, RowScalar<true>, OverConstScalar, GatherScalar, "scalar"};
  }
}

bool CanRun(BlitKernel k) {
#ifdef ORV_BLIT_X86
  if (k == BlitKernel::Avx2) return __builtin_cpu_supports("avx2");
  return true;
#else
  return k == BlitKernel::Scalar;
#endif
}

Kernel& Current() {
  static Kernel k = KernelFor(CanRun(BlitKernel::Avx2) ? BlitKernel::Avx2 : CanRun(BlitKernel::Sse2) ? BlitKernel::Sse2
                                                                                                        : BlitKernel::Scalar);
  return k;
}

}  // namespace

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {
constexpr std::size_t kLargePage = 2u << 20;
}  // namespace
#endif

void* AllocatePixelMemory(std::size_t bytes) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  if (bytes >= 2 * kLargePage) {
    const std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    void* p = std::aligned_alloc(kLargePage, rounded);
    if (!p) throw std::bad_alloc();
    madvise(p, rounded, MADV_HUGEPAGE);  // a hint: without large pages the memory is as good
    return p;
  }
#endif
  return ::operator new(bytes);
}

void FreePixelMemory(void* p, std::size_t bytes) noexcept {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  if (bytes >= 2 * kLargePage) {
    std::free(p);
    return;
  }
#endif
  ::operator delete(p);
}

namespace {
std::atomic<std::uint64_t> gImageSerials{0};
}  // namespace

PremulImage PremulImage::Sized(int width, int height) {
  PremulImage img;
  img.serial = ++gImageSerials;
  img.width = width;
  img.height = height;
  img.pixels.resize(static_cast<size_t>(width) * height);
  img.spans.resize(static_cast<size_t>(height) * 2);
  img.solid.resize(static_cast<size_t>(height) * 2);
  img.runs.resize(static_cast<size_t>(height));
  return img;
}

PremulImage PremulImage::FromPremultiplied(const std::uint32_t* rows, int pitch, int width, int height) {
  PremulImage img = Sized(width, height);
  img.isOpaque = img.ConvertRows(rows, pitch, 0, height);
  img.RowsDone();
  return img;
}

void PremulImage::RowsDone() {
  hasRuns = std::any_of(runs.begin(), runs.end(), [](const std::vector<Run>& r) { return !r.empty(); });
}

bool PremulImage::ConvertRows(const std::uint32_t* rows, int pitch, int y0, int y1) {
  bool opaque = true;
  for (int y = y0; y < y1; ++y) {
    const std::uint32_t* in = rows + static_cast<size_t>(y - y0) * pitch;
    std::uint32_t* out = pixels.data() + static_cast<size_t>(y) * width;
    int first = width, last = 0;
    int runFrom = 0, bestFrom = 0, bestTo = 0;  // the current and the longest opaque run
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = in[x];
      const std::uint32_t a = p >> 24;
      if (a == 0) {
        p = 0;
      } else {
        // Colour above alpha cannot come out of blending onto clear, but would overflow "over".
        std::uint32_t c = p;
        p = a << 24;
        for (int k = 0; k < 3; ++k) p |= std::min((c >> (8 * k)) & 255, a) << (8 * k);
        first = std::min(first, x);
        last = x + 1;
      }
      if (a != 255) {
        opaque = false;
        runFrom = x + 1;
      } else if (x + 1 - runFrom > bestTo - bestFrom) {
        bestFrom = runFrom;
        bestTo = x + 1;
      }
      out[x] = p;
    }
    solid[2 * y] = static_cast<std::uint16_t>(bestFrom);
    solid[2 * y + 1] = static_cast<std::uint16_t>(bestTo);
    spans[2 * y] = static_cast<std::uint16_t>(first < last ? first : 0);
    spans[2 * y + 1] = static_cast<std::uint16_t>(last);
    if (static_cast<size_t>(y) < runs.size()) {
      std::vector<Run>& found = runs[static_cast<size_t>(y)];
      found.clear();
      for (int x = first; x < last;) {
        int end = x + 1;
        while (end < last && out[end] == out[x]) ++end;
        if (end - x >= kRunPixels)
          found.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end), out[x]});
        x = end;
      }
    }
  }
  return opaque;
}

PremulImage PremulImage::MirroredX() const {
  PremulImage m = *this;
  m.serial = ++gImageSerials;
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = m.pixels.data() + static_cast<size_t>(y) * width;
    std::reverse(row, row + width);
    for (const auto* runs : {&spans, &solid}) {
      auto& mirrored = runs == &spans ? m.spans : m.solid;
      const int first = (*runs)[2 * y], last = (*runs)[2 * y + 1];
      mirrored[2 * y] = static_cast<std::uint16_t>(first < last ? width - last : 0);
      mirrored[2 * y + 1] = static_cast<std::uint16_t>(first < last ? width - first : 0);
    }
    if (static_cast<size_t>(y) < runs.size()) {
      std::vector<Run>& r = m.runs[static_cast<size_t>(y)];
      std::reverse(r.begin(), r.end());
      for (Run& run : r)
        run = {static_cast<std::uint16_t>(width - run.to), static_cast<std::uint16_t>(width - run.from), run.pixel};
    }
  }
  return m;
}

void BlitOver(const BlitTarget& dst, const PremulImage& src, int x, int y, bool flipY, Rgba8 modulate) {
  if (modulate.a == 0 || src.width <= 0 || src.height <= 0) return;
  const int y0 = std::max(0, dst.top - y), y1 = std::min(src.height, dst.top + dst.height - y);
  const int xMin = std::max(0, -x), xMax = std::min(src.width, dst.width - x);
  if (y0 >= y1 || xMin >= xMax) return;
  const Factors f = FactorsOf(modulate);
  const Kernel& k = Current();
  const RowFn blend = f.isWhite ? k.plain : k.modulated;
  const bool copy = src.isOpaque && f.isWhite;
  // A run may be blended on past its end up to `safe` (to a whole group of eight pixels, so the row
  // blender needs no narrower tail): what lies there is clear, which "over" leaves as it is, or opaque
  // and drawn anyway.
  auto run = [&](std::uint32_t* out, const std::uint32_t* in, int n, int safe) {
    const int whole = (n + 7) & ~7;
    blend(out, in, whole <= safe ? whole : n, f);
  };
  // Columns [from, to) of image row `sy` drawn from its pixels, at `out` (column `from`); `safe` as above.
  auto pixels = [&](std::uint32_t* out, const std::uint32_t* in, int sy, int from, int to, int safe) {
    if (copy) {
      std::memcpy(out, in, static_cast<size_t>(to - from) * 4);
      return;
    }
    // The row's opaque middle (a body inside its glow) is copied, the rims on each side blended.
    const int s0 = std::max<int>(src.solid[2 * sy], from), s1 = std::min<int>(src.solid[2 * sy + 1], to);
    if (f.isWhite && s1 - s0 >= 16) {
      run(out, in, s0 - from, s1 - from);
      std::memcpy(out + (s0 - from), in + (s0 - from), static_cast<size_t>(s1 - s0) * 4);
      run(out + (s1 - from), in + (s1 - from), to - s1, safe - s1);
    } else {
      run(out, in, to - from, safe - from);
    }
  };
  // A run of one repeated pixel: modulated once, then filled, or blended by the row blenders' own
  // arithmetic (the same pixels as blending the image's row).
  auto same = [&](std::uint32_t* out, std::uint32_t p, int n) {
    if (!f.isWhite) p = Modulated(p, f);
    const std::uint32_t alpha = p >> 24;
    if (alpha == 0) return;
    if (alpha == 255)
      FillRow(out, p, n);
    else
      k.overConst(out, p, n);
  };
  if (!src.hasRuns) {
    // Most sprites: no row long enough for runs, each row drawn from its pixels in one go.
    for (int row = y0; row < y1; ++row) {
      const int sy = flipY ? src.height - 1 - row : row;
      const int spanEnd = src.spans[2 * sy + 1];
      const int a = std::max<int>(src.spans[2 * sy], xMin), b = std::min<int>(spanEnd, xMax);
      if (a >= b) continue;
      const int safeEnd = b == spanEnd ? xMax : b;
      std::uint32_t* out = dst.pixels + static_cast<size_t>(y + row - dst.top) * dst.pitch + x + a;
      const std::uint32_t* in = src.pixels.data() + static_cast<size_t>(sy) * src.width + a;
      if (copy) {
        std::memcpy(out, in, static_cast<size_t>(b - a) * 4);
        continue;
      }
      const int s0 = std::max<int>(src.solid[2 * sy], a), s1 = std::min<int>(src.solid[2 * sy + 1], b);
      if (f.isWhite && s1 - s0 >= 16) {
        run(out, in, s0 - a, s1 - a);
        std::memcpy(out + (s0 - a), in + (s0 - a), static_cast<size_t>(s1 - s0) * 4);
        run(out + (s1 - a), in + (s1 - a), b - s1, safeEnd - s1);
      } else {
        run(out, in, b - a, safeEnd - a);
      }
    }
    return;
  }
  for (int row = y0; row < y1; ++row) {
    const int sy = flipY ? src.height - 1 - row : row;
    const int spanEnd = src.spans[2 * sy + 1];
    const int a = std::max<int>(src.spans[2 * sy], xMin), b = std::min<int>(spanEnd, xMax);
    if (a >= b) continue;
    // Past the row's last non-clear pixel all is clear up to the image's edge, unless the target's
    // edge comes first.
    const int safeEnd = b == spanEnd ? xMax : b;
    std::uint32_t* out = dst.pixels + static_cast<size_t>(y + row - dst.top) * dst.pitch + x;
    const std::uint32_t* in = src.pixels.data() + static_cast<size_t>(sy) * src.width;
    const std::vector<PremulImage::Run>* runs =
        static_cast<size_t>(sy) < src.runs.size() && !src.runs[static_cast<size_t>(sy)].empty()
            ? &src.runs[static_cast<size_t>(sy)]
            : nullptr;
    if (!runs) {
      pixels(out + a, in + a, sy, a, b, safeEnd);
      continue;
    }
    int at = a;
    const auto& list = *runs;
    for (size_t i = 0; i < list.size() && at < b; ++i) {
      const int r0 = std::max<int>(list[i].from, at), r1 = std::min<int>(list[i].to, b);
      if (r0 >= r1) continue;
      // The pixels before the run may be blended on into it where it is clear, or opaque and
      // filled right after.
      const std::uint32_t p = list[i].pixel;
      const bool over = p == 0 || (f.isWhite && p >> 24 == 255);
      if (at < r0) pixels(out + at, in + at, sy, at, r0, over ? r1 : r0);
      same(out + r0, p, r1 - r0);
      at = r1;
    }
    if (at < b) pixels(out + at, in + at, sy, at, b, safeEnd);
  }
}

namespace {

// The image under the centres of target pixels [from, to) along one axis placed as `scale` x + `offset`:
// the first and one past the last pixel that lands inside, and the image index of each.
void Stretch(int from, int to, double scale, double offset, int size, std::vector<int>& index, int& first, int& last) {
  index.resize(static_cast<size_t>(std::max(0, to - from)));
  first = to;
  last = from;
  for (int x = from; x < to; ++x) {
    const double u = (x + 0.5 - offset) / scale;
    if (u < 0 || u >= size) continue;
    index[static_cast<size_t>(x - from)] = std::min(size - 1, static_cast<int>(u));
    first = std::min(first, x);
    last = x + 1;
  }
}

// BlitPlaced without a turn: each row and column of the target picks an image row and column once.
void BlitStretched(const BlitTarget& dst, const PremulImage& src, const ImagePlacement& at, const Factors& f) {
  thread_local std::vector<int> cols, rows;
  thread_local std::vector<std::uint32_t> gathered;
  const double x1 = at.x0 + at.xu * src.width, y1 = at.y0 + at.yv * src.height;
  const int colFrom = std::max(0, static_cast<int>(std::floor(std::min<double>(at.x0, x1)))),
            colTo = std::min(dst.width, static_cast<int>(std::ceil(std::max<double>(at.x0, x1))));
  const int rowFrom = std::max(dst.top, static_cast<int>(std::floor(std::min<double>(at.y0, y1)))),
            rowTo = std::min(dst.top + dst.height, static_cast<int>(std::ceil(std::max<double>(at.y0, y1))));
  if (colFrom >= colTo || rowFrom >= rowTo) return;
  int c0, c1, r0, r1;
  Stretch(colFrom, colTo, at.xu, at.x0, src.width, cols, c0, c1);
  Stretch(rowFrom, rowTo, at.yv, at.y0, src.height, rows, r0, r1);
  if (c0 >= c1 || r0 >= r1) return;
  const int n = c1 - c0;
  const int* col = cols.data() + (c0 - colFrom);
  const bool copy = src.isOpaque && f.isWhite;
  gathered.resize(static_cast<size_t>(n));
  const Kernel& k = Current();
  int lastRow = -1;
  for (int y = r0; y < r1; ++y) {
    const int sv = rows[static_cast<size_t>(y - rowFrom)];
    std::uint32_t* out = dst.pixels + static_cast<size_t>(y - dst.top) * dst.pitch + c0;
    const std::uint32_t* in = src.pixels.data() + static_cast<size_t>(sv) * src.width;
    if (sv != lastRow)
      for (int i = 0; i < n; ++i) gathered[static_cast<size_t>(i)] = in[col[i]];
    lastRow = sv;
    if (copy)
      std::memcpy(out, gathered.data(), static_cast<size_t>(n) * 4);
    else if (f.isWhite)
      k.plain(out, gathered.data(), n, f);
    else
      k.modulated(out, gathered.data(), n, f);
  }
}

}  // namespace

void BlitPlaced(const BlitTarget& dst, const PremulImage& src, const ImagePlacement& at, Rgba8 modulate) {
  if (modulate.a == 0 || src.width <= 0 || src.height <= 0) return;
  if (at.xv == 0 && at.yu == 0 && at.xu != 0 && at.yv != 0) {
    BlitStretched(dst, src, at, FactorsOf(modulate));
    return;
  }
  const double det = static_cast<double>(at.xu) * at.yv - static_cast<double>(at.xv) * at.yu;
  if (std::fabs(det) < 1e-9) return;
  // The inverse: image point of a target point.
  const double ux = at.yv / det, uy = -at.xv / det, vx = -at.yu / det, vy = at.xu / det;
  const double u0 = -(ux * at.x0 + uy * at.y0), v0 = -(vx * at.x0 + vy * at.y0);
  // The target rows and columns the placed corners reach, clipped.
  double minX = 1e30, maxX = -1e30, minY = 1e30, maxY = -1e30;
  for (int k = 0; k < 4; ++k) {
    const double u = (k & 1) ? src.width : 0, v = (k & 2) ? src.height : 0;
    const double x = at.xu * u + at.xv * v + at.x0, y = at.yu * u + at.yv * v + at.y0;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  const int rowFrom = std::max(dst.top, static_cast<int>(std::floor(minY))),
            rowTo = std::min(dst.top + dst.height, static_cast<int>(std::ceil(maxY)));
  const int colFrom = std::max(0, static_cast<int>(std::floor(minX))),
            colTo = std::min(dst.width, static_cast<int>(std::ceil(maxX)));
  if (rowFrom >= rowTo || colFrom >= colTo) return;
  const Factors f = FactorsOf(modulate);
  const Kernel& k = Current();
  thread_local std::vector<std::uint32_t> gathered;
  if (gathered.size() < static_cast<size_t>(colTo - colFrom) + 8) gathered.resize(static_cast<size_t>(colTo - colFrom) + 8);
  const RowFn blend = f.isWhite ? k.plain : k.modulated;
  // Nearest whole number, inline (std::llround is a library call, and this runs for every row).
  auto round = [](double x) {
    const double r = x + 0.5;
    auto t = static_cast<std::int64_t>(r);
    return t > r ? t - 1 : t;
  };
  constexpr double kOne = 65536;  // 16.16 fixed point along each row
  const std::int64_t du = round(ux * kOne), dv = round(vx * kOne);
  const double invUx = std::fabs(ux) < 1e-12 ? 0 : 1 / ux, invVx = std::fabs(vx) < 1e-12 ? 0 : 1 / vx;
  for (int y = rowFrom; y < rowTo; ++y) {
    const double yc = y + 0.5;
    // Columns whose centres map inside 0 <= u < width and 0 <= v < height.
    double lo = colFrom + 0.5, hi = colTo - 0.5;
    auto limit = [&](double base, double step, double inverse, double size) {
      if (std::fabs(step) < 1e-12) {
        if (base < 0 || base >= size) hi = lo - 1;
        return;
      }
      double a = -base * inverse, b = (size - base) * inverse;
      if (a > b) std::swap(a, b);
      lo = std::max(lo, a);
      hi = std::min(hi, b);
    };
    limit(uy * yc + u0, ux, invUx, src.width);
    limit(vy * yc + v0, vx, invVx, src.height);
    if (lo > hi) continue;
    const int first = std::max(colFrom, static_cast<int>(std::ceil(lo - 0.5))),
              last = std::min(colTo - 1, static_cast<int>(std::floor(hi - 0.5)));
    if (first > last) continue;
    const int n = last - first + 1;
    // The columns chosen keep u and v inside the image, so truncation is the floor (clamped below
    // where a centre on the very edge rounds a hair outside).
    std::int64_t u = round((ux * (first + 0.5) + uy * yc + u0) * kOne);
    std::int64_t v = round((vx * (first + 0.5) + vy * yc + v0) * kOne);
    const std::int64_t maxU = src.width - 1, maxV = src.height - 1;
    const std::uint32_t* pixels = src.pixels.data();
    std::uint32_t* row = gathered.data();
    // u and v move along a line, so the pixels whose centres land inside the image are one run:
    // the few at either end that round a hair outside are clamped one by one, the rest gathered
    // without checks (32 bits hold them: images are under 32768 px).
    auto inside = [&](int i) {
      const std::int64_t ui = u + du * i, vi = v + dv * i;
      return ui >= 0 && vi >= 0 && ui >> 16 <= maxU && vi >> 16 <= maxV;
    };
    auto clamped = [&](int i) {
      const std::int64_t su = std::clamp<std::int64_t>((u + du * i) >> 16, 0, maxU),
                         sv = std::clamp<std::int64_t>((v + dv * i) >> 16, 0, maxV);
      row[i] = pixels[sv * src.width + su];
    };
    int i0 = 0, i1 = n;
    for (; i0 < i1 && !inside(i0); ++i0) clamped(i0);
    for (; i1 > i0 && !inside(i1 - 1); --i1) clamped(i1 - 1);
    if (i0 < i1)
      k.gather(row + i0, pixels, src.width, static_cast<std::int32_t>(u + du * i0), static_cast<std::int32_t>(v + dv * i0),
               static_cast<std::int32_t>(du), static_cast<std::int32_t>(dv), i1 - i0);
    std::uint32_t* out = dst.pixels + static_cast<size_t>(y - dst.top) * dst.pitch + first;
    // Clear pixels after the run make it a whole number of groups of eight where the row has room.
    const int whole = (n + 7) & ~7;
    if (first + whole <= dst.width) {
      std::memset(row + n, 0, 8 * sizeof(std::uint32_t));  // the buffer has eight to spare
      blend(out, row, whole, f);
    } else {
      blend(out, row, n, f);
    }
  }
}

void FillOver(const BlitTarget& dst, int x, int y, int width, int height, Rgba8 color) {
  const int x0 = std::max(0, x), y0 = std::max(dst.top, y);
  const int x1 = std::min(dst.width, x + width), y1 = std::min(dst.top + dst.height, y + height);
  if (color.a == 0 || x0 >= x1 || y0 >= y1) return;
  const std::uint32_t a = color.a;
  const std::uint32_t p = a << 24 | Div255(color.r * a) << 16 | Div255(color.g * a) << 8 | Div255(color.b * a);
  const int n = x1 - x0;
  const Kernel& k = Current();
  for (int yy = y0; yy < y1; ++yy) {
    std::uint32_t* out = dst.pixels + static_cast<size_t>(yy - dst.top) * dst.pitch + x0;
    if (a == 255)
      FillRow(out, p, n);
    else
      k.overConst(out, p, n);
  }
}

void FillRow(std::uint32_t* d, std::uint32_t p, int n) {
  int i = 0;
#ifdef ORV_BLIT_X86
  const __m128i v = _mm_set1_epi32(static_cast<int>(p));
  for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), v);
#endif
  for (; i < n; ++i) d[i] = p;
}

void CopyRowStreaming(std::uint32_t* d, const std::uint32_t* s, int n) {
#ifdef ORV_BLIT_X86
  int i = 0;
  for (; i < n && (reinterpret_cast<std::uintptr_t>(d + i) & 15) != 0; ++i) d[i] = s[i];
  for (; i + 4 <= n; i += 4)
    _mm_stream_si128(reinterpret_cast<__m128i*>(d + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
  for (; i < n; ++i) d[i] = s[i];
#else
  std::memcpy(d, s, static_cast<size_t>(n) * 4);
#endif
}

void StreamedCopiesDone() {
#ifdef ORV_BLIT_X86
  _mm_sfence();
#endif
}

bool SetBlitKernel(BlitKernel kernel) {
  if (!CanRun(kernel)) return false;
  Current() = KernelFor(kernel);
  return true;
}

const char* BlitterKind() { return Current().name; }

}  // namespace orv
