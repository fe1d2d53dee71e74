// The comparison, mix ramp and tick grid the sequencer is built from.
#include "ApproximatelyEqual.h"
#include "MixRamp.h"
#include "TickGrid.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <random>

namespace
{
// Checks the sequencer's arithmetic against values worked out by hand, from float comparison
// through ramp steps to tick numbers on 64-bit positions. The comparison runs as a parameterized
// table, and the ramp and the tick helpers are called directly with edge values. The last test
// instead generates random grids and checks the search for the next tick change against a division
// at every sample. These constants supply the non-finite and borderline inputs.
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
// For floats, min() is the smallest positive normal value, not the most negative number.
constexpr float smallestNormal = std::numeric_limits<float>::min();
constexpr float epsilon = std::numeric_limits<float>::epsilon();
} // namespace

struct EqualCase
{
    float a, b;
    bool expected;
};

class ApproximatelyEqualCases : public testing::TestWithParam<EqualCase>
{
};

TEST_P (ApproximatelyEqualCases, MatchesTheDefinitionBothWays)
{
    // Each pair is tried in both orders, so a tolerance taken from only one argument would show
    // up.
    const auto c = GetParam();
    EXPECT_EQ (ktw::approximatelyEqual (c.a, c.b), c.expected) << c.a << " " << c.b;
    EXPECT_EQ (ktw::approximatelyEqual (c.b, c.a), c.expected) << c.b << " " << c.a;
}

// Around 1.0 the tolerance is one epsilon, so a gap of epsilon passes and a gap of two fails.
// Against 0.0 a relative tolerance shrinks to almost nothing, so the absolute limit of one
// smallest normal value decides.
INSTANTIATE_TEST_SUITE_P (
    Table, ApproximatelyEqualCases,
    testing::Values (EqualCase { 0.5f, 0.5f, true }, EqualCase { 1.0f, 1.0f + epsilon, true },
                     EqualCase { 1.0f, 1.0f + 2.0f * epsilon, false },
                     // Scaled by the larger magnitude, so negative values compare like positive ones.
                     EqualCase { -1.0f, -1.0f - epsilon, true }, EqualCase { -100.0f, -100.00001f, true },
                     EqualCase { -100.0f, -100.01f, false },
                     EqualCase { 0.0f, smallestNormal, true }, EqualCase { 0.0f, 2.0f * smallestNormal, false },
                     EqualCase { 0.0f, -smallestNormal, true }, EqualCase { 0.0f, 1.0e-30f, false },
                     EqualCase { infinity, infinity, true }, EqualCase { -infinity, -infinity, true }, EqualCase { infinity, -infinity, false },
                     EqualCase { infinity, std::numeric_limits<float>::max(), false }, EqualCase { notANumber, notANumber, false },
                     EqualCase { notANumber, 0.0f, false }, EqualCase { 0.3f, 0.29999998f, true }));

TEST (MixRamp, StepsEquallyAndLandsExactlyOnTheTarget)
{
    MixRamp ramp;
    // The step is (0 - 1) / 4 = -0.25, which binary floats hold exactly, so exact comparison is
    // fair here. The first value fetched is already one step in, 0.75 rather than 1.0.
    ramp.start (1.0f, 0.0f, 4);
    EXPECT_TRUE (ramp.isRamping());
    EXPECT_EQ (ramp.getCurrentValue(), 1.0f);
    const float expected[] = { 0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f };
    for (auto value : expected)
        EXPECT_EQ (ramp.getNextValue(), value);
    EXPECT_FALSE (ramp.isRamping());

    // Steps that do not add up exactly still end on the target.
    ramp.start (0.1f, 0.7f, 3);
    // A step of about 0.2 has no exact binary form, so repeated adding may miss 0.7 by a rounding
    // error. Exact equality needs the last step to assign the target.
    float last = 0.0f;
    for (int i = 0; i < 3; ++i)
        last = ramp.getNextValue();
    EXPECT_EQ (last, 0.7f);
}

TEST (MixRamp, NoRampWhenTheTargetIsApproximatelyTheStartOrNoSamples)
{
    MixRamp ramp;
    const auto start = 0.37f;
    // Neighbouring floats near 0.37 lie about 3.0e-8 apart, inside the relative tolerance of about
    // 4.4e-8, so no ramp starts.
    ramp.start (start, std::nextafter (start, 1.0f), 16);
    EXPECT_FALSE (ramp.isRamping());
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ (ramp.getNextValue(), start); // the previous value, not the new one

    // A length of zero must not lead to a division by the sample count, and the value stays at the
    // start.
    ramp.start (0.0f, 1.0f, 0);
    EXPECT_FALSE (ramp.isRamping());
    EXPECT_EQ (ramp.getNextValue(), 0.0f);
}

TEST (TickGrid, TickIndexIsTheTruncatedFloatQuotient)
{
    EXPECT_EQ (TickGrid::tickIndexOf (1500, 1500.0f), 1);
    EXPECT_EQ (TickGrid::tickIndexOf (1499, 1500.0f), 0);
    // Truncation makes tick 0 cover -1499 to 1499, almost twice the width of any other tick.
    EXPECT_EQ (TickGrid::tickIndexOf (-1499, 1500.0f), 0);  // toward zero
    EXPECT_EQ (TickGrid::tickIndexOf (-1500, 1500.0f), -1);
    EXPECT_EQ (TickGrid::tickIndexOf (16777217, 1.0f), 16777216); // the position passes through a float
    EXPECT_EQ (TickGrid::tickIndexOf (123456, infinity), 0);
    EXPECT_EQ (TickGrid::tickIndexOf (123456, notANumber), 0);
    // Dividing by zero gives an infinity, which no integer can hold, so the result is clamped by
    // sign. 0 / 0 is NaN and gives tick 0.
    EXPECT_EQ (TickGrid::tickIndexOf (123456, 0.0f), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ (TickGrid::tickIndexOf (-123456, 0.0f), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ (TickGrid::tickIndexOf (0, 0.0f), 0);
    EXPECT_EQ (TickGrid::tickIndexOf (std::numeric_limits<std::int64_t>::max(), 1.0e-3f), std::numeric_limits<std::int64_t>::max());
}

TEST (TickGrid, WrapAndSaturatingArithmetic)
{
    EXPECT_EQ (TickGrid::wrapTick (-1, 12), 11);
    EXPECT_EQ (TickGrid::wrapTick (-12, 12), 0);
    EXPECT_EQ (TickGrid::wrapTick (77, 64), 13);
    // The remainder of the lowest value by 60 is -8, and adding 60 gives 52.
    EXPECT_EQ (TickGrid::wrapTick (std::numeric_limits<std::int64_t>::min(), 60), 52);
    constexpr auto highest = std::numeric_limits<std::int64_t>::max();
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ (TickGrid::offsetPosition (highest - 2, 5), highest);
    EXPECT_EQ (TickGrid::offsetPosition (lowest + 2, -5), lowest);
    EXPECT_EQ (TickGrid::offsetPosition (-7, 5), -2);
    // The distance is the first argument minus the second. The true result here needs more than 64
    // bits, so it stops at the limit.
    EXPECT_EQ (TickGrid::distance (highest, lowest), highest);
    EXPECT_EQ (TickGrid::distance (lowest, 1), lowest);
    EXPECT_EQ (TickGrid::distance (1000, 1512), -512);
}

// The next change the grid finds is exactly where the per-sample division changes,
// over random tick lengths, block starts and lengths, with and without flushed denormals.
TEST (TickGrid, NextChangeMatchesDividingAtEverySample)
{
    std::mt19937_64 random (20240611);
    std::uniform_real_distribution<double> unit (0.0, 1.0);

    // 1.0e-40f is denormal and acts as zero while flushing is on. At 0.37 a tick is shorter than a
    // sample, so the tick number can change at each one.
    const float specialLengths[] = { 0.0f, -0.0f, infinity, -infinity, notANumber, 1.0e-40f, -1.0e-40f, 0.37f, 1.0f, 1500.0f,
                                     1378.125f, 1.0e30f, -1500.0f, 3.0e38f };

    auto randomLength = [&]() -> float
    {
        if (random() % 8 == 0)
            return specialLengths[random() % std::size (specialLengths)];
        // A uniform exponent gives every decade of lengths the same share; a uniform length would
        // hardly ever be short.
        const auto magnitude = std::pow (10.0, unit (random) * 7.0 - 1.0); // 0.1 .. 1e6 samples
        return (float) (random() % 6 == 0 ? -magnitude : magnitude);
    };

    auto randomStart = [&]() -> std::int64_t
    {
        // The starts cover both sides of zero, powers of two where float spacing changes, and both
        // ends of the range, where adding the sample offset saturates.
        switch (random() % 6)
        {
            case 0: return (std::int64_t) (random() % 200000) - 100000;
            case 1: return ((std::int64_t) 1 << (16 + random() % 40)) - (std::int64_t) (random() % 5000);
            case 2: return -((std::int64_t) 1 << (16 + random() % 40)) + (std::int64_t) (random() % 5000);
            case 3: return std::numeric_limits<std::int64_t>::max() - (std::int64_t) (random() % 3000);
            case 4: return std::numeric_limits<std::int64_t>::min() + (std::int64_t) (random() % 3000);
            default: return (std::int64_t) (random() >> 1);
        }
    };

    std::int64_t changesSeen = 0;

    for (int run = 0; run < 3000; ++run)
    {
        // The pointer lets flushing be switched on conditionally and still last until the end of
        // this run.
        std::unique_ptr<juce::ScopedNoDenormals> flush;
        if (run % 2 == 0)
            flush = std::make_unique<juce::ScopedNoDenormals>();

        const auto length = randomLength();
        const auto start = randomStart();
        const auto numSamples = (int) (random() % 5000);
        const TickGrid grid (start, length);

        std::vector<std::int64_t> ticks ((size_t) numSamples);
        for (int i = 0; i < numSamples; ++i)
        {
            const auto position = TickGrid::offsetPosition (start, i);
            ticks[(size_t) i] = TickGrid::tickIndexOf (position, length);
            ASSERT_EQ (grid.tickAt (i), ticks[(size_t) i]);
        }

        for (int i = 0; i < numSamples;)
        {
            // The brute-force answer is the first later sample with another tick, or numSamples if
            // there is none.
            int expected = i + 1;
            while (expected < numSamples && ticks[(size_t) expected] == ticks[(size_t) i])
                ++expected;

            ASSERT_EQ (grid.nextChange (i, numSamples), expected)
                << "length " << length << " start " << start << " offset " << i;

            // Also from a point inside the run.
            if (expected - i > 2)
            {
                // For a run from 10 to 20 this asks again from 15 and must still get 20.
                ASSERT_EQ (grid.nextChange (i + (expected - i) / 2, numSamples), expected);
            }

            // Reaching the end of the block is not a tick change and is not counted.
            changesSeen += expected < numSamples ? 1 : 0;
            i = expected;
        }
    }

    EXPECT_GT (changesSeen, 100000); // the runs really crossed many tick boundaries
}
