#pragma once

// A graphics context that draws nothing and records every drawing call with where it
// lands, so a test can say "this image was drawn at (x, y, w, h) at this opacity".
// Coordinates are those of the context's device: the component painted through
// paintInto() starts at (0, 0).

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace qgtest
{
struct DrawCall
{
    enum class Kind
    {
        image,      // drawImage: image, transform, bounds = the image's rectangle on the device
        fillRect,   // fillRect / fillRectList / fillAll: bounds
        fillPath,   // fillPath: path (already on the device), bounds
        line,       // drawLine: line (on the device), bounds
        glyph,      // drawGlyph: glyph, font, transform (baseline origin at the transform's translation)
        textLayout  // drawTextLayout: text, bounds
    };

    Kind kind {};
    juce::Rectangle<float> bounds;  // on the device
    juce::AffineTransform transform; // whole transform to the device, including the call's own
    juce::Rectangle<float> clip;    // clip bounds on the device when the call was made
    juce::FillType fill;
    float opacity = 1.0f;
    juce::Graphics::ResamplingQuality quality = juce::Graphics::mediumResamplingQuality;
    juce::Image image;
    juce::Path path;
    juce::Line<float> line;
    juce::Font font;
    int glyph = 0;
    juce::String text;

    juce::Colour colour() const { return fill.colour; }
    // Where the glyph's baseline origin lands.
    juce::Point<float> origin() const { return { transform.getTranslationX(), transform.getTranslationY() }; }
};

class RecordingGraphics final : public juce::LowLevelGraphicsContext
{
public:
    explicit RecordingGraphics (juce::Rectangle<int> deviceArea = { 0, 0, 4096, 4096 });

    std::vector<DrawCall> calls;

    std::vector<DrawCall> callsOf (DrawCall::Kind kind) const;
    std::vector<DrawCall> images() const { return callsOf (DrawCall::Kind::image); }
    // Glyphs joined into text, one string per run of glyphs drawn with one font.
    juce::String glyphText() const;
    void clear() { calls.clear(); }

    // Paints the component and its children as the framework would paint it on screen.
    static RecordingGraphics paintInto (juce::Component&, bool includeChildren = true);

    bool isVectorDevice() const override { return false; }
    void setOrigin (juce::Point<int>) override;
    void addTransform (const juce::AffineTransform&) override;
    float getPhysicalPixelScaleFactor() override;
    bool clipToRectangle (const juce::Rectangle<int>&) override;
    bool clipToRectangleList (const juce::RectangleList<int>&) override;
    void excludeClipRectangle (const juce::Rectangle<int>&) override {}
    void clipToPath (const juce::Path&, const juce::AffineTransform&) override;
    void clipToImageAlpha (const juce::Image&, const juce::AffineTransform&) override;
    bool clipRegionIntersects (const juce::Rectangle<int>&) override;
    juce::Rectangle<int> getClipBounds() const override;
    bool isClipEmpty() const override;
    void saveState() override { stack.push_back (stack.back()); }
    void restoreState() override;
    void beginTransparencyLayer (float opacity) override;
    void endTransparencyLayer() override { restoreState(); }
    // As in the framework's renderers, a new fill replaces the opacity set before it.
    void setFill (const juce::FillType& f) override
    {
        stack.back().fill = f;
        stack.back().opacity = 1.0f;
    }
    void setOpacity (float o) override { stack.back().opacity = o; }
    void setInterpolationQuality (juce::Graphics::ResamplingQuality q) override { stack.back().quality = q; }
    void fillRect (const juce::Rectangle<int>&, bool replaceExistingContents) override;
    void fillRect (const juce::Rectangle<float>&) override;
    void fillRectList (const juce::RectangleList<float>&) override;
    void fillPath (const juce::Path&, const juce::AffineTransform&) override;
    void drawImage (const juce::Image&, const juce::AffineTransform&) override;
    void drawLine (const juce::Line<float>&) override;
    void setFont (const juce::Font& f) override { stack.back().font = f; }
    const juce::Font& getFont() override { return stack.back().font; }
    void drawGlyph (int glyphNumber, const juce::AffineTransform&) override;

private:
    struct State
    {
        juce::AffineTransform transform;
        juce::Rectangle<float> clip;
        juce::FillType fill;
        float opacity = 1.0f;
        float layerOpacity = 1.0f;
        juce::Graphics::ResamplingQuality quality = juce::Graphics::mediumResamplingQuality;
        juce::Font font;
    };

    DrawCall begin (DrawCall::Kind) const;

    std::vector<State> stack;
};
} // namespace qgtest
