/*
 * Checks that a text's width is the font's exact width rounded up to whole pixels, trailing spaces
 * included.
 */
#include "TextWidth.h"

#include <gtest/gtest.h>

TEST (TextWidth, WholePixelsRoundedUpWithWhitespace)
{
    const juce::Font font (14.0f);

    EXPECT_EQ (ktw::getTextWidth ({}, font), 0);

    for (auto text : { "About...", "1/16T", "Il", "W W W" })
    {
        const auto exact = font.getStringWidthFloat (text);
        const auto width = ktw::getTextWidth (text, font);
        // The 0.01 allows for float error; an exact width of 20.3 has to give 21.
        EXPECT_GE ((float) width, exact - 0.01f) << text;
        EXPECT_LT ((float) width, exact + 1.0f) << text;
    }

    EXPECT_GT (ktw::getTextWidth ("ab   ", font), ktw::getTextWidth ("ab", font));
    EXPECT_GT (ktw::getTextWidth ("ab", font.withHeight (28.0f)), ktw::getTextWidth ("ab", font));
}
