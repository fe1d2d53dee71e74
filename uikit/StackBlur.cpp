#include "StackBlur.h"

#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
#endif

namespace ktw::UIKit
{
namespace
{
// Rounded division by the kernel's weight total (r + 1)², in single precision so that it runs
// on many lanes at once. It is exact: for radii up to 254 the dividend sum + total / 2 stays
// below 2^24 and so is a float as it is, the quotient is at most 255.5, and the distance from
// a quotient that is not whole to the next whole number (at least 1 / total) is more than
// half a float step there (2^-17), so the correctly rounded float quotient truncates to the
// exact integer quotient.
struct KernelDivider
{
    explicit KernelDivider (int radius)
        : total ((uint32_t) ((radius + 1) * (radius + 1))), half (total / 2), totalAsFloat ((float) total)
    {
    }

    uint8_t operator() (uint32_t sum) const noexcept
    {
        return (uint8_t) (int) ((float) (int) (sum + half) / totalAsFloat);
    }

    uint32_t total, half;
    float totalAsFloat;
};

// The row window slid along one padded line (padded[i] is pixel i - r), writing `width`
// pixels to `out`.
template <int channels>
void slidePixels (int width, const KernelDivider divide, uint8_t* __restrict out, uint32_t* sum, uint32_t* leftHalf,
                  uint32_t* rightHalf, const uint8_t* padded, int r)
{
    constexpr auto n = (size_t) channels;
    const uint8_t* leaving = padded;                                 // x - r
    const uint8_t* centreNext = padded + (size_t) (r + 1) * n;       // x + 1
    const uint8_t* entering = padded + (size_t) (2 * r + 1) * n;     // x + r + 1
    for (int x = 0; x < width; ++x)
    {
        for (size_t c = 0; c < n; ++c)
        {
            out[c] = divide (sum[c]);
            rightHalf[c] += entering[c];
            sum[c] += rightHalf[c] - leftHalf[c];
            leftHalf[c] += (uint32_t) centreNext[c] - leaving[c];
            rightHalf[c] -= centreNext[c];
        }
        out += n;
        leaving += n;
        centreNext += n;
        entering += n;
    }
}

#if defined(__SSE2__) || defined(_M_X64)
// Four channels a pixel are one four-lane vector: the same steps and the same exact division,
// a pixel at a time.
template <>
void slidePixels<4> (int width, const KernelDivider divide, uint8_t* __restrict out, uint32_t* sum, uint32_t* leftHalf,
                     uint32_t* rightHalf, const uint8_t* padded, int r)
{
    const __m128i zero = _mm_setzero_si128();
    auto widen = [zero] (const uint8_t* p) {
        int32_t bytes;
        std::memcpy (&bytes, p, 4);
        return _mm_unpacklo_epi16 (_mm_unpacklo_epi8 (_mm_cvtsi32_si128 (bytes), zero), zero);
    };

    __m128i s = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (sum));
    __m128i left = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (leftHalf));
    __m128i right = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (rightHalf));
    const __m128i half = _mm_set1_epi32 ((int) divide.half);
    const __m128 total = _mm_set1_ps (divide.totalAsFloat);

    const uint8_t* leaving = padded;
    const uint8_t* centreNext = padded + (size_t) (r + 1) * 4;
    const uint8_t* entering = padded + (size_t) (2 * r + 1) * 4;
    for (int x = 0; x < width; ++x)
    {
        const __m128i q = _mm_cvttps_epi32 (_mm_div_ps (_mm_cvtepi32_ps (_mm_add_epi32 (s, half)), total));
        const __m128i q8 = _mm_packus_epi16 (_mm_packs_epi32 (q, q), zero);
        const int32_t bytes = _mm_cvtsi128_si32 (q8);
        std::memcpy (out, &bytes, 4);

        const __m128i next = widen (centreNext);
        right = _mm_add_epi32 (right, widen (entering));
        s = _mm_add_epi32 (s, _mm_sub_epi32 (right, left));
        left = _mm_add_epi32 (left, _mm_sub_epi32 (next, widen (leaving)));
        right = _mm_sub_epi32 (right, next);

        out += 4;
        leaving += 4;
        centreNext += 4;
        entering += 4;
    }
}
#endif

// Along each row: the row is copied with r copies of its edge pixels on each side (and one
// more on the right, so the window never reads past it), then the window's weighted sum
// slides one pixel at a time: the left half (centre included) loses a weight, the right
// half gains one. Results go to `out`, packed `channels` bytes a pixel.
template <int channels>
void blurRows (const juce::Image::BitmapData& bitmap, int r, const KernelDivider divide, uint8_t* out)
{
    constexpr auto n = (size_t) channels;
    const int width = bitmap.width;
    const int padded = width + 2 * r + 1;
    thread_local std::vector<uint8_t> line;
    line.resize ((size_t) padded * n);

    for (int y = 0; y < bitmap.height; ++y)
    {
        const uint8_t* row = bitmap.getLinePointer (y);
        auto copyPixel = [&] (int i, int x) {
            std::memcpy (line.data() + (size_t) i * n, row + (ptrdiff_t) x * bitmap.pixelStride, n);
        };
        for (int i = 0; i < r; ++i)
            copyPixel (i, 0);
        if (bitmap.pixelStride == channels)
            std::memcpy (line.data() + (size_t) r * n, row, (size_t) width * n);
        else
            for (int x = 0; x < width; ++x)
                copyPixel (r + x, x);
        for (int i = r + width; i < padded; ++i)
            copyPixel (i, width - 1);

        // At x = 0 the window covers padded[0 .. 2r]; padded[r] is the centre.
        uint32_t sum[n] = {}, leftHalf[n] = {}, rightHalf[n] = {};
        for (int j = 0; j <= 2 * r; ++j)
        {
            const auto weight = (uint32_t) (r + 1 - std::abs (j - r));
            for (size_t c = 0; c < n; ++c)
            {
                const uint32_t v = line[(size_t) j * n + c];
                sum[c] += weight * v;
                (j <= r ? leftHalf : rightHalf)[c] += v;
            }
        }

        slidePixels<channels> (width, divide, out, sum, leftHalf, rightHalf, line.data(), r);
        out += (size_t) width * n;
    }
}

// One step of the column window on every byte of a row. The pointers never overlap; saying
// so (and keeping the divider's constants local) lets the compiler run many lanes at once,
// since byte stores could otherwise alias the sums.
void slideLanes (size_t lanes, KernelDivider divide, uint8_t* __restrict out, uint32_t* __restrict sum,
                 uint32_t* __restrict leftHalf, uint32_t* __restrict rightHalf, const uint8_t* __restrict leaving,
                 const uint8_t* __restrict centreNext, const uint8_t* __restrict entering)
{
    const int half = (int) divide.half;
    const float total = divide.totalAsFloat;
    for (size_t i = 0; i < lanes; ++i)
    {
        out[i] = (uint8_t) (int) ((float) ((int) sum[i] + half) / total);
        const uint32_t right = rightHalf[i] + entering[i];
        sum[i] += right - leftHalf[i];
        leftHalf[i] += (uint32_t) centreNext[i] - leaving[i];
        rightHalf[i] = right - centreNext[i];
    }
}

// Down each column, all columns at once, row by row from the packed row results `in` back
// into the image: the same sliding window, with one running sum per byte of a row.
template <int channels>
void blurColumns (juce::Image::BitmapData& bitmap, int r, const KernelDivider& divide, const uint8_t* in)
{
    constexpr auto n = (size_t) channels;
    const int height = bitmap.height;
    const auto lanes = (size_t) bitmap.width * n;
    auto row = [&] (int y) { return in + (size_t) juce::jlimit (0, height - 1, y) * lanes; };

    std::vector<uint32_t> sum (lanes), leftHalf (lanes), rightHalf (lanes);
    std::vector<uint8_t> packed (lanes);
    for (int j = -r; j <= r; ++j)
    {
        const auto weight = (uint32_t) (r + 1 - std::abs (j));
        const uint8_t* v = row (j);
        auto& half = j <= 0 ? leftHalf : rightHalf;
        for (size_t i = 0; i < lanes; ++i)
        {
            sum[i] += weight * v[i];
            half[i] += v[i];
        }
    }

    for (int y = 0; y < height; ++y)
    {
        const uint8_t* leaving = row (y - r);
        const uint8_t* centreNext = row (y + 1);
        const uint8_t* entering = row (y + r + 1);
        uint8_t* line = bitmap.getLinePointer (y);
        uint8_t* out = bitmap.pixelStride == channels ? line : packed.data();

        slideLanes (lanes, divide, out, sum.data(), leftHalf.data(), rightHalf.data(), leaving, centreNext, entering);

        if (out != line)
            for (int x = 0; x < bitmap.width; ++x)
                for (size_t c = 0; c < n; ++c)
                    line[(ptrdiff_t) x * bitmap.pixelStride + (ptrdiff_t) c] = packed[(size_t) x * n + c];
    }
}

template <int channels>
void blurImage (juce::Image::BitmapData& bitmap, int radius)
{
    const KernelDivider divide (radius);
    // Kept between calls: the overlay blurs once per fade tick, and a fresh buffer this size
    // would be fresh pages from the system every time.
    thread_local std::vector<uint8_t> rows;
    rows.resize ((size_t) bitmap.width * (size_t) bitmap.height * (size_t) channels);
    blurRows<channels> (bitmap, radius, divide, rows.data());
    blurColumns<channels> (bitmap, radius, divide, rows.data());
}
} // namespace

void stackBlur (juce::Image& image, int radius)
{
    if (! image.isValid() || image.getWidth() < 1 || image.getHeight() < 1 || radius < 1)
        return;
    radius = juce::jmin (radius, stackBlurMaxRadius);

    const auto format = image.getFormat();
    if (format != juce::Image::ARGB && format != juce::Image::RGB && format != juce::Image::SingleChannel)
        return;

    juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readWrite);
    switch (format)
    {
        case juce::Image::ARGB:          blurImage<4> (bitmap, radius); break;
        case juce::Image::RGB:           blurImage<3> (bitmap, radius); break;
        case juce::Image::SingleChannel: blurImage<1> (bitmap, radius); break;
        case juce::Image::UnknownFormat: break;
    }
}
} // namespace ktw::UIKit
