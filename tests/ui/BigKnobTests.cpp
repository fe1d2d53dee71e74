/*
 * Checks a large rotary knob whose Marker is a separate child component turned by a transform.
 * Setting the bounds places the hit circle and the Marker, and each value change turns the Marker
 * about the knob's centre. The tests build their own knobs, change value, size or enabled state,
 * then read the geometry directly or paint into a RecordingGraphics and sort the recorded images
 * into lamps and Marker. Mouse events are passed straight to the handlers, so no window or message
 * loop is needed.
 */
#include "BigKnob.h"
#include "KnobTestSupport.h"

#include <gtest/gtest.h>

using ktw::UIKit::BigKnob;

TEST (BigKnob, GeometryAtTheModeKnobsSize)
{
    BigKnob knob (false);
    knob.setRange (0.0, 2.0, 1.0);
    // The sweep runs through a full turn: 305 to 415 degrees is 110 degrees wide with its middle
    // at 360, where the value 1 of 0 to 2 sits.
    knob.startAngleDegrees = 305;
    knob.endAngleDegrees = 415;
    knob.markCount = 3;
    knob.markMode = BigKnob::MarkMode::nearestGlow;
    // Called once angles and mark count are set, since the mark directions are worked out from
    // them. Tests that look only at the Marker leave it out.
    knob.updateMarkDirections();
    knob.setBounds (0, 0, 385, 385);

    // Half of 385 is 192.5, cut to 192. The Marker's corner is cut in the same way: (385 - 194) /
    // 2 = 95.5 becomes 95.
    EXPECT_EQ (knob.hitCentre, juce::Point<int> (192, 192));
    EXPECT_EQ (knob.hitRadius, 79.0f);
    EXPECT_EQ (knob.marker.getBounds(), juce::Rectangle<int> (95, 95, 194, 194));
    EXPECT_TRUE (knob.marker.isVisible());
    EXPECT_EQ (knob.marker.getParentComponent(), &knob);

    auto rec = qgtest::RecordingGraphics::paintInto (knob, false);
    auto lamps = qgtest::lampsOf (knob, rec);
    ASSERT_EQ (lamps.size(), 6u); // unlit and glow lamp per mark
    const float k = 385.0f / 800.0f;
    // 385 / 800 has no exact float form, but its product with 180 must still round to exactly
    // 86.625, the value the next check passes on.
    EXPECT_EQ ((double) (k * 180.0f), 86.625);
    EXPECT_EQ (qgtest::markOrigin (knob, lamps[0], k, 86.625), juce::Point<float> (192.0f, 192.0f));
}

TEST (BigKnob, MarkerTurnsAboutTheKnobsCentreWithEveryValueChange)
{
    BigKnob knob (false);
    knob.setRange (0.0, 2.0, 1.0);
    knob.startAngleDegrees = 305;
    knob.endAngleDegrees = 415;
    knob.setBounds (0, 0, 385, 385);

    // Reads the knob's angle afresh on each call, so it has to be called after the value change it
    // checks. The pivot is the true centre, 192.5, not the whole-pixel hitCentre of 192.
    auto expected = [&] { return juce::AffineTransform::rotation (knob.valueToAngle(), 192.5f, 192.5f); };
    EXPECT_TRUE (qgtest::sameTransform (knob.marker.getTransform(), expected()));

    knob.setValue (2.0, juce::sendNotificationSync); // as the parameter attachment does
    EXPECT_TRUE (qgtest::sameTransform (knob.marker.getTransform(), expected()));
    EXPECT_NEAR (knob.valueToAngle(), 415.0 * BigKnob::degreesToRadians, 1e-5);

    // Dragging moves it the same way.
    knob.setValue (0.0, juce::sendNotificationSync);
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    auto now = juce::Time::getCurrentTime();
    const auto left = juce::ModifierKeys::leftButtonModifier;
    // The press lies about 3 px from the centre, well inside the hit circle. The drag then goes
    // 190 px up, enough to carry the value from 0 to its maximum of 2.
    knob.mouseDown ({ source, { 190, 190 }, left, 0, 0, 0, 0, 0, &knob, &knob, now, { 190, 190 }, now, 1, false });
    knob.mouseDrag ({ source, { 190, 0 }, left, 0, 0, 0, 0, 0, &knob, &knob, now, { 190, 190 }, now, 1, true });
    knob.mouseUp ({ source, { 190, 0 }, left, 0, 0, 0, 0, 0, &knob, &knob, now, { 190, 190 }, now, 1, true });
    EXPECT_EQ (knob.getValue(), 2.0);
    EXPECT_TRUE (qgtest::sameTransform (knob.marker.getTransform(), expected()));

    // A new size keeps it turned, about the new centre.
    knob.setBounds (0, 0, 256, 256);
    EXPECT_TRUE (qgtest::sameTransform (knob.marker.getTransform(),
                                        juce::AffineTransform::rotation (knob.valueToAngle(), 128.0f, 128.0f)));
}

TEST (BigKnob, MarkerDrawsItsImageOverItsBoundsAndTakesNoClicks)
{
    juce::Component parent, behind;
    BigKnob knob (true);
    parent.setBounds (0, 0, 400, 400);
    parent.setVisible (true);
    behind.setBounds (parent.getLocalBounds());
    // Added before the knob, so it lies underneath and receives whatever the knob's hit test turns
    // away.
    parent.addAndMakeVisible (behind);
    parent.addAndMakeVisible (knob);
    knob.setBounds (0, 0, 385, 385);

    EXPECT_EQ (knob.imageName, "lightbigknob");
    // Both start as true so that a false afterwards must have been written by the call.
    bool clicksOnMarker = true, clicksOnChildren = true;
    knob.marker.getInterceptsMouseClicks (clicksOnMarker, clicksOnChildren);
    EXPECT_FALSE (clicksOnMarker);
    EXPECT_FALSE (clicksOnChildren);
    EXPECT_EQ (parent.getComponentAt (192, 192), &knob); // the Marker's centre: the knob gets it
    // About 53 px from the centre, inside the radius of 79. The point (10, 10) below is some 257
    // px away: within the knob's bounds but outside its circle.
    EXPECT_EQ (parent.getComponentAt (160, 150), &knob);
    EXPECT_EQ (parent.getComponentAt (10, 10), &behind); // the corner of the square is not the knob's

    knob.setValue (knob.getMinimum());
    auto rec = qgtest::RecordingGraphics::paintInto (knob.marker, false);
    auto images = rec.images();
    ASSERT_EQ (images.size(), 1u);
    EXPECT_TRUE (qgtest::drewCached (knob, images[0], BigKnob::Marker::cacheName));
    EXPECT_EQ (images[0].image.getBounds(), juce::Rectangle<int> (194, 194)); // cached at its drawn size
    // The rectangle is upright and at the origin although the value is at its minimum, because the
    // turn belongs to the component's transform and not to its own paint.
    EXPECT_EQ (images[0].bounds, juce::Rectangle<float> (0, 0, 194, 194));
}

TEST (BigKnob, DisabledDimsTheMarkerAndKeepsTheDragCursor)
{
    BigKnob knob (false);
    knob.markMode = BigKnob::MarkMode::fillToValue;
    // At the maximum, so that the lamps found unlit below are not unlit merely because the value
    // is at the bottom.
    knob.setValue (knob.getMaximum());
    knob.setBounds (0, 0, 385, 385);
    knob.setEnabled (false);

    EXPECT_NEAR (knob.marker.getAlpha(), 0.25f, 1.0f / 255); // the framework keeps alpha in 8 bits
    EXPECT_EQ (knob.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));
    auto lamps = qgtest::lampsOf (knob, qgtest::RecordingGraphics::paintInto (knob));
    EXPECT_EQ (lamps.size(), 2u);
    for (auto& lamp : lamps)
        EXPECT_EQ (qgtest::lampOf (knob, lamp), 'u');

    // Painted as a whole, the Marker's draw carries its alpha.
    auto rec = qgtest::RecordingGraphics::paintInto (knob);
    // Without this flag the loop would pass silently if no Marker image had been drawn at all.
    bool sawMarker = false;
    for (auto& c : rec.images())
        if (qgtest::drewCached (knob, c, BigKnob::Marker::cacheName))
        {
            sawMarker = true;
            EXPECT_NEAR (c.opacity, 0.25f, 1.0f / 255);
        }
    EXPECT_TRUE (sawMarker);

    knob.setEnabled (true);
    // Needs no tolerance: full opacity survives storage in 8 bits exactly.
    EXPECT_EQ (knob.marker.getAlpha(), 1.0f);
}
