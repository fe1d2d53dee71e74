/*
 * Copies a rectangle of the screen into a JUCE image, measures how far two images differ, and
 * saves images as PNG files. captureScreen has one version per window system; both turn native
 * pixels into an RGB image whose (0, 0) is the area's top left corner. The functions keep no state
 * between calls, so captures can be compared or written in whatever order a test needs.
 */
#include "ScreenCapture.h"

#include "PlatformHeaders.h"

namespace qgtest
{
#if JUCE_WINDOWS
juce::Image captureScreen (juce::Rectangle<int> area)
{
    juce::Image result (juce::Image::RGB, area.getWidth(), area.getHeight(), true);
    auto* screen = GetDC (nullptr);
    auto* memory = CreateCompatibleDC (screen);
    auto* bitmap = CreateCompatibleBitmap (screen, area.getWidth(), area.getHeight());
    auto* previous = SelectObject (memory, bitmap);
    BitBlt (memory, 0, 0, area.getWidth(), area.getHeight(), screen, area.getX(), area.getY(), SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a device context, and DeleteObject
    // below needs it released as well.
    SelectObject (memory, previous);

    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (info.bmiHeader);
    info.bmiHeader.biWidth = area.getWidth();
    info.bmiHeader.biHeight = -area.getHeight(); // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // At 32 bits a pixel the rows need no padding, so a row is exactly width * 4 bytes. In an area
    // 100 wide, pixel (3, 2) starts at byte 4 * (2 * 100 + 3) = 812.
    std::vector<juce::uint8> pixels ((size_t) (area.getWidth() * area.getHeight() * 4));
    GetDIBits (memory, bitmap, 0, (UINT) area.getHeight(), pixels.data(), &info, DIB_RGB_COLORS);

    DeleteObject (bitmap);
    DeleteDC (memory);
    ReleaseDC (nullptr, screen);

    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto* p = pixels.data() + 4 * (y * area.getWidth() + x); // blue, green, red, unused
            result.setPixelAt (x, y, juce::Colour (p[2], p[1], p[0]));
        }

    return result;
}
#else
juce::Image captureScreen (juce::Rectangle<int> area)
{
    juce::Image result (juce::Image::RGB, area.getWidth(), area.getHeight(), true);
    auto* display = XOpenDisplay (nullptr);

    // No display gives a null image, which meanDifference answers with -1. A null result from
    // XGetImage below instead leaves the cleared, black image at the requested size.
    if (display == nullptr)
        return {};

    if (auto* image = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                                 (unsigned) area.getWidth(), (unsigned) area.getHeight(), AllPlanes, ZPixmap))
    {
        // The channel masks say where each colour sits in a pixel; shift each down to 8 bits.
        const auto channel = [] (unsigned long pixel, unsigned long mask) {
            // Example for a 5-bit channel with mask 0xf800: shift becomes 11 and mask 31, so a
            // stored 31 gives 255 and 16 gives 16 * 255 / 31 = 131. A zero mask gives 0, and the
            // divisor 1 avoids dividing by zero.
            int shift = 0;
            while (mask != 0 && (mask & 1) == 0)
            {
                mask >>= 1;
                ++shift;
            }
            return (juce::uint8) (((pixel >> shift) & mask) * 255 / (mask == 0 ? 1 : mask));
        };

        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto pixel = XGetPixel (image, x, y);
                result.setPixelAt (x, y, juce::Colour (channel (pixel, image->red_mask), channel (pixel, image->green_mask),
                                                       channel (pixel, image->blue_mask)));
            }

        XDestroyImage (image);
    }

    XCloseDisplay (display);
    return result;
}
#endif

double meanDifference (const juce::Image& a, const juce::Image& b)
{
    // Two null images have equal bounds, so the separate null test is what keeps the division
    // below from being 0 / 0.
    if (a.getBounds() != b.getBounds() || a.isNull())
        return -1.0;

    double sum = 0.0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            sum += std::abs ((int) p.getRed() - (int) q.getRed()) + std::abs ((int) p.getGreen() - (int) q.getGreen())
                   + std::abs ((int) p.getBlue() - (int) q.getBlue());
        }

    // Three channels per pixel: if red differs by 30 everywhere and green and blue match, the
    // result is 10.
    return sum / (3.0 * a.getWidth() * a.getHeight());
}

juce::File screenshotFolder()
{
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("QG_SCREENSHOT_DIR", {});
    auto folder = fromEnvironment.isNotEmpty() ? juce::File (fromEnvironment)
                                               : juce::File::getCurrentWorkingDirectory().getChildFile ("screenshots");
    folder.createDirectory();
    return folder;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    // FileOutputStream appends to an existing file, so an old picture has to go first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace qgtest
