// A looping clip's playhead is std::fmod's answer bit for bit: poses, state hashes and replays
// were made with it. The cheap path must agree on every input, the hard ones included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "engine/anim/LoopTime.h"

namespace {

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(LoopTime, IsFmodBitForBit) {
    // Clip lengths of the game's clips and awkward ones; times at, just around and far past
    // whole loops, where the quotient rounds across a whole number.
    const double lengths[] = {0.48, 0.5, 1.0, 0.2, 1.0 / 3.0, 0.1, 7.25, 1e-3, 0.016666666666666666};
    for (double d : lengths) {
        for (long k : {0L, 1L, 2L, 3L, 10L, 999L, 123456L, 1L << 40}) {
            const double at = static_cast<double>(k) * d;
            for (double t : {at, std::nextafter(at, 0.0), std::nextafter(at, 1e300), at + d * 0.5}) {
                if (t < 0.0) continue;
                EXPECT_TRUE(sameBits(eng::loopTime(t, d), std::fmod(t, d)))
                    << "time " << t << " length " << d;
            }
        }
    }
    // Times as the animators reach them: sums of frame deltas, run for a long while.
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> length(1e-3, 10.0), step(0.0, 0.05);
    for (int run = 0; run < 200; ++run) {
        const double d = length(random);
        double t = 0.0;
        for (int i = 0; i < 2000; ++i) {
            t += step(random);
            ASSERT_TRUE(sameBits(eng::loopTime(t, d), std::fmod(t, d))) << "time " << t << " length " << d;
        }
    }
    // Random bit patterns of every size (and what std::fmod does with the rest).
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 200000; ++i) {
        double t, d;
        const std::uint64_t a = bits(random), b = bits(random);
        std::memcpy(&t, &a, sizeof t);
        std::memcpy(&d, &b, sizeof d);
        t = std::fabs(t);
        d = std::fabs(d);
        if (!std::isfinite(t) || !std::isfinite(d) || d == 0.0) continue;
        ASSERT_TRUE(sameBits(eng::loopTime(t, d), std::fmod(t, d))) << "time " << t << " length " << d;
    }
}

}  // namespace
