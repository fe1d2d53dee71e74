#include "ResizeImageHighQuality.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ktw::UIKit
{
namespace
{
// Lobes of the Lanczos kernel: sinc(x) windowed by sinc(x / lobes), zero beyond |x| = lobes.
constexpr double kernelLobes = 3.0;

double lanczos (double x)
{
    x = std::abs (x);
    if (x < 1.0e-9)
        return 1.0;
    if (x >= kernelLobes)
        return 0.0;
    const auto px = juce::MathConstants<double>::pi * x;
    return kernelLobes * std::sin (px) * std::sin (px / kernelLobes) / (px * px);
}

// The weights of one axis: output sample i takes `count[i]` source samples starting at
// `first[i]`, weighted by weights[i * stride + t]. Taps that fall outside the source are
// left out and the rest normalised, so the edges keep their level without inventing pixels.
struct AxisWeights
{
    std::vector<int> first, count;
    std::vector<float> weights;
    int stride = 0;
};

AxisWeights makeAxisWeights (int sourceSize, int destSize)
{
    AxisWeights a;
    const double ratio = (double) sourceSize / (double) destSize;
    const double widen = std::max (1.0, ratio); // shrinking: the kernel spans more source samples
    const double support = kernelLobes * widen;

    a.stride = (int) std::ceil (2.0 * support) + 2;
    a.first.resize ((size_t) destSize);
    a.count.resize ((size_t) destSize);
    a.weights.assign ((size_t) destSize * (size_t) a.stride, 0.0f);

    std::vector<double> w ((size_t) a.stride);

    for (int i = 0; i < destSize; ++i)
    {
        // Pixel centres line up: the output centre i + 0.5 maps to source position (i + 0.5) * ratio.
        const double centre = ((double) i + 0.5) * ratio - 0.5;
        int lo = std::max (0, (int) std::floor (centre - support) + 1);
        int hi = std::min (sourceSize - 1, (int) std::ceil (centre + support) - 1);
        hi = std::min (hi, lo + a.stride - 1);

        double sum = 0.0;
        for (int s = lo; s <= hi; ++s)
            sum += (w[(size_t) (s - lo)] = lanczos (((double) s - centre) / widen));

        // Zero taps at either end cost time and add nothing (at a ratio of 1 only the
        // centre tap is left).
        constexpr double negligible = 1.0e-7;
        while (lo < hi && std::abs (w[0]) < negligible * std::abs (sum))
        {
            std::rotate (w.begin(), w.begin() + 1, w.end());
            ++lo;
        }
        while (hi > lo && std::abs (w[(size_t) (hi - lo)]) < negligible * std::abs (sum))
            --hi;

        sum = 0.0;
        for (int s = lo; s <= hi; ++s)
            sum += w[(size_t) (s - lo)];
        if (std::abs (sum) < 1.0e-12)
            sum = 1.0;

        a.first[(size_t) i] = lo;
        a.count[(size_t) i] = hi - lo + 1;
        for (int s = lo; s <= hi; ++s)
            a.weights[(size_t) i * (size_t) a.stride + (size_t) (s - lo)] = (float) (w[(size_t) (s - lo)] / sum);
    }
    return a;
}

// Horizontal pass of one row: `in` holds sourceWidth pixels of Channels floats, `out`
// receives destWidth pixels.
template <size_t Channels>
void filterRow (const float* in, float* out, const AxisWeights& a, int destWidth)
{
    constexpr size_t nc = Channels;
    for (int x = 0; x < destWidth; ++x)
    {
        float acc[Channels] = {};
        const float* w = a.weights.data() + (size_t) x * (size_t) a.stride;
        const float* p = in + (size_t) a.first[(size_t) x] * nc;
        const auto n = (size_t) a.count[(size_t) x];
        for (size_t t = 0; t < n; ++t)
            for (size_t c = 0; c < nc; ++c)
                acc[c] += w[t] * p[t * nc + c];
        for (size_t c = 0; c < nc; ++c)
            out[(size_t) x * nc + c] = acc[c];
    }
}

inline uint8_t toByte (float v)
{
    // Round half up, after limiting to the 8-bit range.
    v = std::min (255.0f, std::max (0.0f, v));
    return (uint8_t) (int) (v + 0.5f);
}

template <size_t Channels>
void resizeChannels (const juce::Image::BitmapData& src, juce::Image::BitmapData& dst, int alphaIndex)
{
    constexpr size_t nc = Channels;
    const int sw = src.width, sh = src.height, dw = dst.width, dh = dst.height;
    const auto horizontal = makeAxisWeights (sw, dw);
    const auto vertical = makeAxisWeights (sh, dh);

    // Horizontal pass into a float image of sh rows by dw pixels.
    std::vector<float> rowIn ((size_t) sw * nc);
    std::vector<float> mid ((size_t) sh * (size_t) dw * nc);
    for (int y = 0; y < sh; ++y)
    {
        const uint8_t* line = src.getLinePointer (y);
        for (int x = 0; x < sw; ++x)
            for (size_t c = 0; c < nc; ++c)
                rowIn[(size_t) x * nc + c] = (float) line[(size_t) x * (size_t) src.pixelStride + (size_t) c];
        filterRow<Channels> (rowIn.data(), mid.data() + (size_t) y * (size_t) dw * nc, horizontal, dw);
    }

    // Vertical pass: each output row is a weighted sum of whole rows of the float image.
    const size_t rowLength = (size_t) dw * nc;
    std::vector<float> acc (rowLength);
    for (int y = 0; y < dh; ++y)
    {
        std::fill (acc.begin(), acc.end(), 0.0f);
        const float* w = vertical.weights.data() + (size_t) y * (size_t) vertical.stride;
        const int first = vertical.first[(size_t) y];
        const int n = vertical.count[(size_t) y];
        for (int t = 0; t < n; ++t)
        {
            const float* row = mid.data() + (size_t) (first + t) * rowLength;
            const float wt = w[t];
            for (size_t i = 0; i < rowLength; ++i)
                acc[i] += wt * row[i];
        }

        uint8_t* out = dst.getLinePointer (y);
        for (int x = 0; x < dw; ++x)
        {
            uint8_t* px = out + (size_t) x * (size_t) dst.pixelStride;
            const float* v = acc.data() + (size_t) x * nc;
            for (size_t c = 0; c < nc; ++c)
                px[c] = toByte (v[c]);
            if (alphaIndex >= 0)
            {
                // Premultiplied: the ringing of the kernel must not push colour above alpha.
                const uint8_t alpha = px[(size_t) alphaIndex];
                for (size_t c = 0; c < nc; ++c)
                    px[c] = std::min (px[c], alpha);
            }
        }
    }
}
} // namespace

juce::Image resizeImageHighQuality (const juce::Image& source, int width, int height)
{
    if (! source.isValid() || width < 1 || height < 1)
        return {};

    const auto format = source.getFormat();
    if (format != juce::Image::ARGB && format != juce::Image::RGB && format != juce::Image::SingleChannel)
        return {};

    juce::Image result (format, width, height, true, juce::NativeImageType());
    {
        const juce::Image::BitmapData src (source, juce::Image::BitmapData::readOnly);
        juce::Image::BitmapData dst (result, juce::Image::BitmapData::readWrite);

        if (format == juce::Image::ARGB)
            resizeChannels<4> (src, dst, juce::PixelARGB::indexA);
        else if (format == juce::Image::RGB)
            resizeChannels<3> (src, dst, -1);
        else
            resizeChannels<1> (src, dst, -1);
    }
    return result;
}
} // namespace ktw::UIKit
