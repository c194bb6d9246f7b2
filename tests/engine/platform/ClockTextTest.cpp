// The texts that put a test's clock where it wants it, and the clock that follows them: strict
// reading (a near miss is refused, not guessed), and a clock that moves with the frames.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/ClockText.h"
#include "engine/platform/ScriptClock.h"
#include "engine/time/Time.h"

namespace {

using namespace std::chrono;

// Checks the reading of UTC moments and clock steps from text, and a clock that starts at a given
// moment and follows a Time object. This helper builds the expected moments from calendar parts,
// so the parser is compared with the standard library's calendar and not with itself. Both parsers
// return an empty result for text they refuse.
eng::ClockMoment at(int y, unsigned mo, unsigned d, int h, int mi, int s, int ms = 0) {
    return eng::ClockMoment{sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms}};
}

TEST(ClockTextTest, ReadsUtcMomentsExactlyAndRefusesNearMisses) {
    EXPECT_EQ(eng::parseUtcMoment("2026-03-05T23:59:00Z"), at(2026, 3, 5, 23, 59, 0));
    EXPECT_EQ(eng::parseUtcMoment("2024-02-29T00:00:00.5Z"), at(2024, 2, 29, 0, 0, 0, 500));
    EXPECT_EQ(eng::parseUtcMoment("1970-01-01T00:00:00.125Z"), at(1970, 1, 1, 0, 0, 0, 125));
    // 29 February is refused for 2026 but read above for 2024, a leap year. A fraction needs one
    // to three digits, and moments before 1970 are refused.
    for (const char* bad : {"", "2026-03-05T23:59:00", "2026-03-05 23:59:00Z", "2026-3-05T23:59:00Z",
                            "2026-02-29T10:00:00Z", "2026-03-05T24:00:00Z", "2026-03-05T23:60:00Z",
                            "2026-03-05T23:59:60Z", "2026-03-05T23:59:00.Z", "2026-03-05T23:59:00.1234Z",
                            "1969-12-31T23:59:59Z", "2026-03-05T23:59:00+01Z", "+026-03-05T23:59:00Z",
                            "2026-03-05T23:59:00ZZ"})
        EXPECT_FALSE(eng::parseUtcMoment(bad)) << bad;
    // Writing a parsed moment must give back the same text, with a fraction only where there was
    // one.
    for (const char* text : {"2026-03-05T23:59:00Z", "2024-12-17T07:08:09.250Z"})
        EXPECT_EQ(eng::utcMomentText(*eng::parseUtcMoment(text)), text);
}

TEST(ClockTextTest, ReadsStepsInHoursMinutesAndSeconds) {
    struct Case {
        const char* text;
        milliseconds step;
    } good[] = {
        {"+2h", hours{2}},
        {"+90s", seconds{90}},
        {"+1h30m", hours{1} + minutes{30}},
        {"+5h59m50s", hours{5} + minutes{59} + seconds{50}},
        {"+10.5s", milliseconds{10'500}},
        {"+0s", milliseconds{0}},
        {"+48h", hours{48}},
    };
    for (const auto& c : good) EXPECT_EQ(eng::parseClockStep(c.text), c.step) << c.text;
    // Units must go from large to small, each at most once, and only seconds may carry a fraction.
    for (const char* bad : {"", "+", "2h", "-2h", "+h", "+2", "+2d", "+30m1h", "+1h1h", "+1.5h", "+1.s",
                            "+1.2345s", "+ 2h", "+2h ", "+999999999h"})
        EXPECT_FALSE(eng::parseClockStep(bad)) << bad;
}

TEST(ClockTextTest, AScriptClockMovesWithRealTimeAndWhenSetOrMovedOn) {
    eng::Time time;
    const auto start = at(2026, 3, 5, 23, 59, 0);
    // The clock follows this Time object, which is declared first and so outlives it.
    eng::ScriptClock clock(time, start);
    EXPECT_EQ(clock.now(), start);
    for (int i = 0; i < 60; ++i) time.advance(1.0 / 60.0);
    EXPECT_NEAR(duration<double>(clock.now() - start).count(), 1.0, 0.002);

    clock.set(at(2026, 3, 6, 0, 1, 0));
    EXPECT_EQ(clock.now(), at(2026, 3, 6, 0, 1, 0));  // no frame since: exactly what was set
    clock.moveOn(hours{2});
    EXPECT_EQ(clock.now(), at(2026, 3, 6, 2, 1, 0));
    clock.set(start);  // set back, as a player may set a phone's clock
    for (int i = 0; i < 5; ++i) time.advance(0.1);
    // Five advances of 0.1 s count from the moment set last, not from the clock's creation.
    EXPECT_EQ(clock.now(), start + milliseconds{500});
}

}  // namespace
