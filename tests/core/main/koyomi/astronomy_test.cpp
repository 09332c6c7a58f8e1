// The Sun, the Moon and ΔT against independent figures: observed ΔT, and new
// moons and solar terms from another ephemeris (PyEphem's libastro, made
// into tests/data/ephem-events.txt by scripts/make-koyomi-reference.py).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "main/koyomi/new_moon.h"
#include "main/koyomi/solar_longitude.h"
#include "main/koyomi/time_scales.h"

namespace kelmora::astro {
namespace {

constexpr double kMinute = 60.0;

TEST(DeltaT, FollowsTheObservedValuesOfTheTwentiethCentury) {
    // Observed ΔT on 1 January, seconds.
    const struct {
        double year, seconds;
    } observed[] = {{1900, -2.72}, {1910, 10.46}, {1920, 21.16}, {1930, 24.02}, {1940, 24.33}, {1950, 29.15},
                    {1960, 33.15}, {1970, 40.18}, {1980, 50.54}, {1990, 56.86}, {2000, 63.83}, {2010, 66.07}};
    for (const auto& o : observed) EXPECT_NEAR(deltaTSeconds(o.year), o.seconds, 1.0) << o.year;
}

TEST(NewMoon, MatchesTheWorkedExampleOfTheAlgorithm) {
    // New moon of February 1977: JDE 2443192.65118 (1977-02-18 03:37:42 TD).
    EXPECT_NEAR(newMoonTime(-283), 2443192.65118, 1.0 / kSecondsPerDay);
    EXPECT_EQ(lunationAtOrBefore(2443192.66), -283);
    EXPECT_EQ(lunationAtOrBefore(2443192.64), -284);
}

TEST(SolarTerm, FindsTheNearestCrossingFromEitherSide) {
    const double equinox = sunLongitudeTime(0.0, 2461120.0);  // March 2026
    EXPECT_NEAR(sunApparentLongitude(equinox + 1e-9), 0.0, 1e-5);
    EXPECT_NEAR(sunLongitudeTime(0.0, equinox - 12), equinox, 1e-6);
    EXPECT_NEAR(sunLongitudeTime(0.0, equinox + 12), equinox, 1e-6);
    EXPECT_NEAR(sunLongitudeTime(359.999, equinox), equinox - 0.001 / 0.9856, 0.0005);
}

struct Worst {
    double tt = 0, ut = 0;
    std::string where;
    void note(double ttSeconds, double utSeconds, const std::string& line) {
        if (std::fabs(ttSeconds) > std::fabs(tt)) where = line;
        tt = std::max(tt, std::fabs(ttSeconds));
        ut = std::max(ut, std::fabs(utSeconds));
    }
};

// Every new moon and solar term of 53 years from 1900 to 2100 to the minute,
// both as an instant of TT (the astronomy) and in UT (with ΔT, as the
// calendar's days come from it).
TEST(Ephemeris, NewMoonsAndSolarTermsAgreeWithAnotherEphemerisToTheMinute) {
    std::ifstream in(KELMORA_TEST_DATA_DIR "/ephem-events.txt");
    ASSERT_TRUE(in) << "cannot read ephem-events.txt";
    Worst newMoons, terms;
    int newMoonCount = 0, termCount = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        char kind = 0;
        fields >> kind;
        double tt = 0, ut = 0, mine = 0;
        if (kind == 'N') {
            fields >> tt >> ut;
            mine = newMoonTime(lunationAtOrBefore(tt + 0.5));
            ++newMoonCount;
        } else if (kind == 'T') {
            int year = 0, index = 0;
            fields >> year >> index >> tt >> ut;
            mine = sunLongitudeTime(std::fmod(285.0 + 15.0 * index, 360.0), tt + 5);
            ++termCount;
        }
        ASSERT_TRUE(fields && (kind == 'N' || kind == 'T')) << "unreadable line: " << line;
        const double ttError = (mine - tt) * kSecondsPerDay;
        const double utError = (universalTimeOf(mine) - ut) * kSecondsPerDay;
        EXPECT_LT(std::fabs(ttError), kMinute) << line;
        EXPECT_LT(std::fabs(utError), kMinute) << line;
        (kind == 'N' ? newMoons : terms).note(ttError, utError, line);
    }
    EXPECT_GT(newMoonCount, 600);
    EXPECT_GT(termCount, 1200);
    std::printf("largest differences, TT / UT: new moons %.1f s / %.1f s (%s), solar terms %.1f s / %.1f s (%s)\n",
                newMoons.tt, newMoons.ut, newMoons.where.c_str(), terms.tt, terms.ut, terms.where.c_str());
}

}  // namespace
}  // namespace kelmora::astro
