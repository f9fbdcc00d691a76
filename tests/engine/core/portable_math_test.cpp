// The engine's own maths functions: the correctly rounded result against the C library's double
// precision rounded to float over wide samples, the C standard's special cases, and a few results
// pinned to their bits, which every platform's build must give alike.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "engine/core/portable_math.h"

namespace {

namespace pm = eng::pmath;

// How many floats apart two results are (0: the same bits; NaN equals NaN).
std::int64_t ulps(float a, float b) {
    // Lets a table expect NaN, which == could never match.
    if (std::isnan(a) && std::isnan(b)) return 0;
    // NaN on one side only is as far apart as can be, so no limit lets it through.
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<std::int64_t>::max();
    std::int32_t ia, ib;
    std::memcpy(&ia, &a, 4);
    std::memcpy(&ib, &b, 4);
    // Float bits are sign and magnitude, so negative ones are mirrored to make neighbouring floats
    // neighbouring integers. The smallest negative float, bits 0x80000001, becomes -1, and both
    // zeros become 0. 64 bits are needed because the gap between large floats of opposite sign
    // overflows 32.
    const std::int64_t la = ia < 0 ? std::int64_t(INT32_MIN) - ia : ia,
                       lb = ib < 0 ? std::int64_t(INT32_MIN) - ib : ib;
    return la > lb ? la - lb : lb - la;
}

// Draws 200000 arguments for each function and keeps the largest distance from the reference, so
// one bad argument fails the test and a failure gives a single line instead of thousands.
TEST(PortableMath, MatchesTheDoubleLibraryRoundedToFloat) {
    const struct {
        const char* name;
        float (*ours)(float);
        double (*reference)(double);
        // Arguments are drawn from lo up to hi, chosen to stay where the function has a finite
        // result: asin and acos within 1 of zero, exp up to 88 because e to the 88.8 no longer
        // fits a float.
        float lo, hi;
    } cases[] = {
        {"sin", pm::sin, ::sin, -200, 200},       {"cos", pm::cos, ::cos, -200, 200},
        {"sin far", pm::sin, ::sin, -1e5f, 1e5f}, {"tan", pm::tan, ::tan, -10, 10},
        {"asin", pm::asin, ::asin, -1, 1},        {"acos", pm::acos, ::acos, -1, 1},
        {"atan", pm::atan, ::atan, -100, 100},    {"exp", pm::exp, ::exp, -100, 88},
        {"log", pm::log, ::log, 0, 1e6f},         {"log near 1", pm::log, ::log, 0.5f, 2},
        {"log2", pm::log2, ::log2, 0, 1e4f},      {"cbrt", pm::cbrt, ::cbrt, -1e4f, 1e4f},
    };
    // A fixed seed, so a failure comes back on the next run. The distributions are left to the
    // standard library, so another library may draw other arguments.
    std::mt19937 random(7);
    for (const auto& c : cases) {
        std::uniform_real_distribution<float> pick(c.lo, c.hi);
        std::int64_t worst = 0;
        float worstAt = 0;
        for (int i = 0; i < 200000; ++i) {
            const float x = pick(random);
            const std::int64_t u = ulps(c.ours(x), static_cast<float>(c.reference(x)));
            // Keeps the argument with the distance, so the message names an input to try by hand.
            if (u > worst) worst = u, worstAt = x;
        }
        // Rounding a double result to float can tie differently in rare cases: one float at most.
        EXPECT_LE(worst, 1) << c.name << " at " << worstAt;
    }
    // The base of pow stays positive, as a negative one with a fractional exponent gives only NaN.
    std::uniform_real_distribution<float> wide(-50, 50), positive(0, 20);
    std::int64_t atan2Worst = 0, powWorst = 0, hypotWorst = 0;
    for (int i = 0; i < 200000; ++i) {
        // The exponent stays within 20 of zero, so the largest powers, about 20 to the 20th or
        // 1e26, fit a float. Separate declarators are evaluated in order, which keeps the sequence
        // of draws fixed.
        const float y = wide(random), x = wide(random), b = positive(random), e = wide(random) * 0.4f;
        atan2Worst = std::max(atan2Worst, ulps(pm::atan2(y, x), static_cast<float>(::atan2(y, x))));
        powWorst = std::max(powWorst, ulps(pm::pow(b, e), static_cast<float>(::pow(b, e))));
        hypotWorst = std::max(hypotWorst, ulps(pm::hypot(x, y), static_cast<float>(::hypot(x, y))));
    }
    EXPECT_LE(atan2Worst, 1);
    EXPECT_LE(powWorst, 1);
    EXPECT_LE(hypotWorst, 1);
}

// Zeros, infinities, NaN and arguments outside the domain, which random draws hardly ever hit. Two
// go against intuition: pow gives 1 for NaN to the 0 and for 1 to the NaN, and hypot gives
// infinity when one side is infinite, even if the other is NaN.
TEST(PortableMath, KeepsTheSpecialCasesOfTheCLibrary) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        float got, want;
    } cases[] = {
        {"sin 0", pm::sin(0.0f), 0.0f},
        {"cos 0", pm::cos(0.0f), 1.0f},
        {"sin inf", pm::sin(inf), nan},
        {"cos nan", pm::cos(nan), nan},
        {"atan2 0 -1", pm::atan2(0.0f, -1.0f), 3.14159274f},
        {"atan2 -0 -1", pm::atan2(-0.0f, -1.0f), -3.14159274f},
        {"atan2 1 0", pm::atan2(1.0f, 0.0f), 1.57079637f},
        {"atan2 inf inf", pm::atan2(inf, inf), 0.785398185f},
        {"asin 2", pm::asin(2.0f), nan},
        {"acos 1", pm::acos(1.0f), 0.0f},
        {"exp -200", pm::exp(-200.0f), 0.0f},
        {"exp 100", pm::exp(100.0f), inf},
        {"log 0", pm::log(0.0f), -inf},
        {"log -1", pm::log(-1.0f), nan},
        {"log2 1024", pm::log2(1024.0f), 10.0f},
        {"log 1", pm::log(1.0f), 0.0f},
        {"pow x 0", pm::pow(nan, 0.0f), 1.0f},
        {"pow 1 y", pm::pow(1.0f, nan), 1.0f},
        {"pow -2 3", pm::pow(-2.0f, 3.0f), -8.0f},
        {"pow -2 0.5", pm::pow(-2.0f, 0.5f), nan},
        {"pow 0 -1", pm::pow(0.0f, -1.0f), inf},
        {"pow 2 -inf", pm::pow(2.0f, -inf), 0.0f},
        {"pow 0.5 -inf", pm::pow(0.5f, -inf), inf},
        {"pow 2 10", pm::pow(2.0f, 10.0f), 1024.0f},
        {"cbrt -27", pm::cbrt(-27.0f), -3.0f},
        {"cbrt 0", pm::cbrt(0.0f), 0.0f},
        {"hypot inf nan", pm::hypot(inf, nan), inf},
        {"hypot 3 4", pm::hypot(3.0f, 4.0f), 5.0f},
    };
    // Compared by distance, not by ==, so that a wanted NaN matches; 0 still demands the exact
    // float.
    for (const auto& c : cases)
        EXPECT_EQ(ulps(c.got, c.want), 0) << c.what << ": " << c.got;
    // The distance counts both zeros as equal, so the sign is asked for directly: these odd
    // functions must return -0 for -0.
    for (float (*odd)(float) : {pm::sin, pm::tan, pm::asin, pm::atan, pm::cbrt})
        EXPECT_TRUE(std::signbit(odd(-0.0f)));
}

// The bits themselves: the same on every compiler, machine and build.
TEST(PortableMath, GivesTheSameBitsEverywhere) {
    // Hexadecimal floats spell the bits exactly, with no decimal rounding: 0x1.4p+1f is 1.25 times
    // 2, or 2.5. The last two rows, 100.125 and about 12345.7, lie many turns out, so they also
    // pin how large angles are reduced.
    const struct {
        float x, sin, cos, atan2;
    } cases[] = {
        {0x1p-1f, 0x1.eaee88p-2f, 0x1.c1528p-1f, 0x1.4978fap-2f},
        {0x1p+0f, 0x1.aed548p-1f, 0x1.14a28p-1f, 0x1.2d0eaep-1f},
        {0x1.4p+1f, 0x1.326afp-1f, -0x1.9a2f7ep-1f, 0x1.07c6c6p+0f},
        {-0x1.ep+1f, 0x1.24a3bp-1f, -0x1.a4205cp-1f, -0x1.30b6d8p+0f},
        {0x1.908p+6f, -0x1.946216p-2f, 0x1.d662b4p-1f, 0x1.8e49f8p+0f},
        {0x1.81cd6cp+13f, -0x1.68961p-1f, 0x1.6b7c4p-1f, 0x1.9217bep+0f},
    };
    for (const auto& c : cases) {
        // Exact equality on purpose: a result one float away, which the sampling test accepts,
        // fails here.
        EXPECT_EQ(pm::sin(c.x), c.sin) << c.x;
        EXPECT_EQ(pm::cos(c.x), c.cos) << c.x;
        // The second argument is fixed at 1.5, so the first row is atan2(0.5, 1.5), about 0.3218.
        EXPECT_EQ(pm::atan2(c.x, 1.5f), c.atan2) << c.x;
    }
    // One ordinary argument for each remaining function. A change to an algorithm that moves a
    // last bit shows here, even if the new result is as close to the true one.
    EXPECT_EQ(pm::exp(1.25f), 0x1.bec38ep+1f);
    EXPECT_EQ(pm::log(7.5f), 0x1.01e858p+1f);
    EXPECT_EQ(pm::pow(2.5f, 1.7f), 0x1.2fdcf6p+2f);
    EXPECT_EQ(pm::cbrt(10.0f), 0x1.13c484p+1f);
    EXPECT_EQ(pm::asin(0.3f), 0x1.38015ap-2f);
    EXPECT_EQ(pm::acos(-0.7f), 0x1.2c5014p+1f);
    EXPECT_EQ(pm::tan(1.2f), 0x1.493c46p+1f);
    EXPECT_EQ(pm::log2(10.0f), 0x1.a934fp+1f);
    EXPECT_EQ(pm::hypot(3.5f, 1.25f), 0x1.dbb6d6p+1f);
    EXPECT_EQ(pm::atan(-4.0f), -0x1.5368cap+0f);
}

} // namespace
