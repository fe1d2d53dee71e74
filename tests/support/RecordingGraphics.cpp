/*
 * Stands in for a renderer: it follows the graphics state as painting code changes it and appends
 * a DrawCall for each drawing operation. The top of the state stack holds the current transform,
 * clip, fill, opacity and font; begin() copies it into a call, and the drawing methods add their
 * own geometry. Transforms map local coordinates to the device, while clips are stored in device
 * coordinates, so a later transform does not move them. Clips are kept as plain rectangles, so a
 * recorded clip can be larger than the shape asked for.
 */
#include "RecordingGraphics.h"

#include <map>

namespace qgtest
{
RecordingGraphics::RecordingGraphics (juce::Rectangle<int> deviceArea)
{
    // This bottom state must stay on the stack, since the other methods read stack.back() without
    // checking; restoreState refuses to pop it.
    stack.push_back ({});
    stack.back().clip = deviceArea.toFloat();
}

RecordingGraphics RecordingGraphics::paintInto (juce::Component& c, bool includeChildren)
{
    // At least 1 by 1, because an empty component would otherwise start with an empty clip.
    RecordingGraphics rec ({ 0, 0, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()) });
    juce::Graphics g (rec);
    // The true argument ignores the component's own alpha, so that alpha does not show up in the
    // recorded opacities. Without children, paint() runs alone.
    if (includeChildren)
        c.paintEntireComponent (g, true);
    else
        c.paint (g);
    return rec;
}

std::vector<DrawCall> RecordingGraphics::callsOf (DrawCall::Kind kind) const
{
    std::vector<DrawCall> out;
    for (auto& c : calls)
        if (c.kind == kind)
            out.push_back (c);
    return out;
}

juce::String RecordingGraphics::glyphText() const
{
    // Glyph numbers back to characters, per face, over Latin-1 and the punctuation block.
    std::map<const juce::Typeface*, std::map<int, juce::juce_wchar>> reverse;
    juce::String out;
    for (auto& c : calls)
    {
        if (c.kind != DrawCall::Kind::glyph)
            continue;
        auto tf = c.font.getTypefacePtr();
        if (tf == nullptr)
            continue;
        auto& map = reverse[tf.get()];
        // The table is filled once per typeface by asking for the glyph of each candidate
        // character. After 0xff the loop jumps to 0x2000 and ends at 0x202f. When several
        // characters share a glyph, the lowest one is kept.
        if (map.empty())
        {
            for (juce::juce_wchar ch = 32; ch < 0x2030; ch = (ch == 0xff ? 0x2000 : ch + 1))
            {
                juce::Array<int> glyphs;
                juce::Array<float> offsets;
                tf->getGlyphPositions (juce::String::charToString (ch), glyphs, offsets);
                if (glyphs.size() == 1 && map.count (glyphs[0]) == 0)
                    map[glyphs[0]] = ch;
            }
        }
        auto found = map.find (c.glyph);
        // Glyphs outside the table are left out of the text; the others follow in drawing order
        // with nothing put between them.
        if (found != map.end())
            out += juce::String::charToString (found->second);
    }
    return out;
}

void RecordingGraphics::setOrigin (juce::Point<int> p)
{
    auto& s = stack.back();
    // The new offset applies before the existing transform: under a scale of 2, an origin of (10,
    // 5) lands at (20, 10) on the device.
    s.transform = juce::AffineTransform::translation ((float) p.x, (float) p.y).followedBy (s.transform);
}

void RecordingGraphics::addTransform (const juce::AffineTransform& t)
{
    auto& s = stack.back();
    s.transform = t.followedBy (s.transform);
}

float RecordingGraphics::getPhysicalPixelScaleFactor()
{
    auto& t = stack.back().transform;
    // The determinant is the area scale, so its root is the length scale: a uniform scale of 2 has
    // determinant 4 and returns 2. abs() covers mirrored transforms, whose determinant is
    // negative.
    return std::sqrt (std::abs (t.getDeterminant()));
}

bool RecordingGraphics::clipToRectangle (const juce::Rectangle<int>& r)
{
    auto& s = stack.back();
    s.clip = s.clip.getIntersection (r.toFloat().transformedBy (s.transform));
    return ! isClipEmpty();
}

bool RecordingGraphics::clipToRectangleList (const juce::RectangleList<int>& list)
{
    // The list is reduced to its bounding box, so gaps between its rectangles still count as
    // inside the clip.
    return clipToRectangle (list.getBounds());
}

void RecordingGraphics::clipToPath (const juce::Path& p, const juce::AffineTransform& t)
{
    auto& s = stack.back();
    s.clip = s.clip.getIntersection (p.getBoundsTransformed (t.followedBy (s.transform)));
}

void RecordingGraphics::clipToImageAlpha (const juce::Image& im, const juce::AffineTransform& t)
{
    auto& s = stack.back();
    s.clip = s.clip.getIntersection (im.getBounds().toFloat().transformedBy (t.followedBy (s.transform)));
}

bool RecordingGraphics::clipRegionIntersects (const juce::Rectangle<int>& r)
{
    auto& s = stack.back();
    return s.clip.intersects (r.toFloat().transformedBy (s.transform));
}

juce::Rectangle<int> RecordingGraphics::getClipBounds() const
{
    auto& s = stack.back();
    // Back to local coordinates, rounded outwards: a device clip 101 wide starting at 0 under a
    // scale of 2 is 50.5 wide, reported as 51.
    return s.clip.transformedBy (s.transform.inverted()).getSmallestIntegerContainer();
}

bool RecordingGraphics::isClipEmpty() const
{
    return stack.back().clip.isEmpty();
}

void RecordingGraphics::restoreState()
{
    if (stack.size() > 1)
        stack.pop_back();
}

void RecordingGraphics::beginTransparencyLayer (float opacity)
{
    saveState();
    // Multiplying makes nested layers combine, so 0.5 inside 0.5 records 0.25. It is kept apart
    // from opacity because setFill and setOpacity overwrite that value and must not cancel the
    // layer. The pushed state is popped by endTransparencyLayer.
    stack.back().layerOpacity *= opacity;
}

DrawCall RecordingGraphics::begin (DrawCall::Kind kind) const
{
    auto& s = stack.back();
    DrawCall c;
    c.kind = kind;
    c.transform = s.transform;
    c.clip = s.clip;
    c.fill = s.fill;
    c.opacity = s.opacity * s.layerOpacity;
    c.quality = s.quality;
    c.font = s.font;
    return c;
}

void RecordingGraphics::fillRect (const juce::Rectangle<int>& r, bool)
{
    fillRect (r.toFloat());
}

void RecordingGraphics::fillRect (const juce::Rectangle<float>& r)
{
    auto c = begin (DrawCall::Kind::fillRect);
    c.bounds = r.transformedBy (c.transform);
    calls.push_back (c);
}

void RecordingGraphics::fillRectList (const juce::RectangleList<float>& list)
{
    for (auto& r : list)
        fillRect (r);
}

void RecordingGraphics::fillPath (const juce::Path& p, const juce::AffineTransform& t)
{
    auto c = begin (DrawCall::Kind::fillPath);
    c.transform = t.followedBy (c.transform);
    c.path = p;
    // The stored path is already on the device, so c.transform must not be applied to it again.
    c.path.applyTransform (c.transform);
    c.bounds = c.path.getBounds();
    calls.push_back (c);
}

void RecordingGraphics::drawImage (const juce::Image& im, const juce::AffineTransform& t)
{
    auto c = begin (DrawCall::Kind::image);
    c.transform = t.followedBy (c.transform);
    c.image = im;
    // For a rotated image this is the box around it; c.transform holds the exact placement.
    c.bounds = im.getBounds().toFloat().transformedBy (c.transform);
    calls.push_back (c);
}

void RecordingGraphics::drawLine (const juce::Line<float>& l)
{
    auto c = begin (DrawCall::Kind::line);
    auto a = l.getStart(), b = l.getEnd();
    c.transform.transformPoints (a.x, a.y, b.x, b.y);
    c.line = { a, b };
    // The rectangle is built from two opposite corners, so the line's direction does not matter; a
    // horizontal line gives zero height.
    c.bounds = juce::Rectangle<float> (a, b);
    calls.push_back (c);
}

void RecordingGraphics::drawGlyph (int glyphNumber, const juce::AffineTransform& t)
{
    auto c = begin (DrawCall::Kind::glyph);
    c.transform = t.followedBy (c.transform);
    c.glyph = glyphNumber;
    // Only the baseline origin is known here, so the bounds have no size and cannot be used for
    // overlap tests.
    c.bounds = { c.origin().x, c.origin().y, 0.0f, 0.0f };
    calls.push_back (c);
}
} // namespace qgtest
