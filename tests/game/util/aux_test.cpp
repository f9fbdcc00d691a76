/*
 * Pins down the exact results of the general and geometry helpers, mostly with tables of inputs
 * and expected outputs. The text, number and shape checks call static functions directly, while
 * the scene walks, shuffles and day timer first set up a context. Edge cases carry much of the
 * weight: borders of shapes, zero and negative values, angles that wrap, and null roots. Random
 * results are checked by their contents and not by their order.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "util/clAuxFunctions.h"
#include "util/clGeoFunctions.h"

namespace {

TEST(AuxFunctions, SavePathIsTheSaveFolderWithItsSlash) {
    eng::Platform::setSaveFolder("/tmp/tollimere-aux-test");
    EXPECT_EQ(clAuxFunctions::mGetApplicationSavePath(), "/tmp/tollimere-aux-test/");
    EXPECT_EQ(clAuxFunctions::mGetApplicationSavePath() + "profiles.dat",
              "/tmp/tollimere-aux-test/profiles.dat");
}

TEST(AuxFunctions, NumberFormats) {
    struct Case {
        std::int64_t value;
        int digits; // 0: the plain "N0" format
        const char* text;
    };
    // The digit count is a minimum: 5 at 4 is padded to "0,005", while 123456789 at 4 keeps all
    // its digits. In the last two rows, at 8 and at 1, the number comes out plain, with neither
    // padding nor separators.
    const Case cases[] = {
        {0, 0, "0"},
        {999, 0, "999"},
        {1000, 0, "1,000"},
        {1234567, 0, "1,234,567"},
        {-1234, 0, "-1,234"},
        {5, 2, "05"},
        {5, 3, "005"},
        {5, 4, "0,005"},
        {5, 5, "00,005"},
        {5, 6, "000,005"},
        {5, 7, "0,000,005"},
        {1234567, 7, "1,234,567"},
        {123456789, 4, "123,456,789"},
        {5, 8, "5"},
        {1234, 1, "1234"},
    };
    for (const auto& c : cases) {
        std::string got = c.digits == 0 ? clAuxFunctions::mFormatValue(c.value)
                                        : clAuxFunctions::mFormatValue(c.value, c.digits);
        EXPECT_EQ(got, c.text) << c.value << " at " << c.digits;
    }
    EXPECT_EQ(clAuxFunctions::mFormatMoneyValue(25000), "$25,000");
}

TEST(AuxFunctions, NumberCount) {
    // Zero counts as one digit, and so does -50, so the count does not give the width of a
    // negative number.
    const std::pair<std::int64_t, int> cases[] = {{0, 1},  {-50, 1}, {7, 1},
                                                  {10, 2}, {999, 3}, {1000000000, 10}};
    for (auto [value, count] : cases)
        EXPECT_EQ(clAuxFunctions::mGetNumberCount(value), count) << value;
}

TEST(AuxFunctions, WordWrap) {
    struct Case {
        int width;
        const char* in;
        const char* out;
        const char* outNoReturn;
    };
    // A break falls after the space, which stays at the end of its line. Newlines in the input
    // split it into pieces wrapped on their own. The first function ends each piece with a newline
    // and the second does not, so "aa bb\ncc dd" loses its own newline there and "bb" runs into
    // "cc".
    const Case cases[] = {
        {4, "aaa bbb ccc", "aaa \nbbb \nccc\n", "aaa \nbbb \nccc"},
        {20, "short line", "short line\n", "short line"},
        {4, "aa bb\ncc dd", "aa \nbb\ncc \ndd\n", "aa \nbbcc \ndd"},
        {3, "ab cd ", "ab \ncd \n", "ab \ncd "}, // a space at the end of a piece adds no break
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clAuxFunctions::mBoxStringAtCharCount(c.width, c.in), c.out) << c.in;
        EXPECT_EQ(clAuxFunctions::mBoxStringAtCharCountNoReturnAtTheEnd(c.width, c.in), c.outNoReturn)
            << c.in;
    }
}

TEST(AuxFunctions, TextHelpers) {
    EXPECT_EQ(clAuxFunctions::mRemoveCharsAfterSpaceInString("Level 12"), "Level");
    EXPECT_EQ(clAuxFunctions::mRemoveCharsAfterSpaceInString("Level"), "Level");
    EXPECT_EQ(clAuxFunctions::mReverseString(u"abc"), u"cba");
    EXPECT_TRUE(std::regex_match(clAuxFunctions::mGetUniqueIdentifier(),
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    EXPECT_NE(clAuxFunctions::mGetUniqueIdentifier(), clAuxFunctions::mGetUniqueIdentifier());
    EXPECT_TRUE(clAuxFunctions::mIsApproximately(1.0f, 1.05f, 0.1f));
    // In float, 1.1f - 1.0f is slightly more than 0.1f, so this is false whether or not the limit
    // itself counts as near.
    EXPECT_FALSE(clAuxFunctions::mIsApproximately(1.0f, 1.1f, 0.1f));
}

TEST(AuxFunctions, Angles) {
    // Turning from +z to +x about the up axis is positive, and swapping the two vectors flips the
    // sign.
    EXPECT_NEAR(clAuxFunctions::mAngleSigned({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4);
    EXPECT_NEAR(clAuxFunctions::mAngleSigned({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90.0f, 1e-4);
    EXPECT_NEAR(clAuxFunctions::mGetAngleFromVector3({1, 0, 0}), 90.0f, 1e-4);
    // Headings run from 0 to 360, so -x gives 270 and not -90.
    EXPECT_NEAR(clAuxFunctions::mGetAngleFromVector3({-1, 0, 0}), 270.0f, 1e-4);
    EXPECT_NEAR(clAuxFunctions::mGetAngleFromVector3({0, 0, -1}), 180.0f, 1e-4);
    // The difference takes the short way round: from 170 to -170 is -340 by subtraction, which
    // wraps to 20.
    EXPECT_NEAR(clAuxFunctions::mGetSignedAngleOn2DPlane(eng::euler(0, 170, 0), eng::euler(0, -170, 0)),
                20.0f, 1e-3);
    EXPECT_NEAR(clAuxFunctions::mGetSignedAngleOn2DPlane(eng::euler(0, 10, 0), eng::euler(0, -30, 0)), -40.0f,
                1e-3);
    // The point is (1,0,0) from the pivot. A quarter turn about y makes that (0,0,-1), and adding
    // the pivot (0,0,1) back gives the origin.
    eng::Vec3 p = clAuxFunctions::mRotatePointAroundPivot({1, 0, 1}, {0, 0, 1}, {0, 90, 0});
    EXPECT_TRUE(eng::samePosition(p, {0, 0, 0})) << p.x << " " << p.y << " " << p.z;
    // Each half of the range covers one leg, so 0.75 is halfway from the second point to the
    // third.
    eng::Vec3 m = clAuxFunctions::mLerp3Values({0, 0, 0}, {1, 0, 0}, {1, 2, 0}, 0.75f);
    EXPECT_TRUE(eng::samePosition(m, {1, 1, 0}));
}

TEST(AuxFunctions, SceneWalks) {
    eng::Context ctx{1};
    auto* root = ctx.scene().createObject("ENGINE_root");
    auto* mid = ctx.scene().createObject("Middle", &root->transform());
    auto* leafA = ctx.scene().createObject("LeafA", &mid->transform());
    auto* leafB = ctx.scene().createObject("LeafB", &root->transform());
    // Case is ignored and the start of a name is enough, but a search text longer than the name
    // finds nothing.
    EXPECT_EQ(clAuxFunctions::mGetTransformParentByName(&leafA->transform(), "eng"), &root->transform());
    EXPECT_EQ(clAuxFunctions::mGetTransformParentByName(&leafA->transform(), "mid"), &mid->transform());
    EXPECT_EQ(clAuxFunctions::mGetTransformParentByName(&leafA->transform(), "ENGINE_root_and_more"),
              nullptr);
    std::vector<eng::GameObject*> all;
    clAuxFunctions::mGetChildRecursive(all, root);
    // Children come depth first, each before its own descendants, and the root itself is left out.
    EXPECT_EQ(all, (std::vector<eng::GameObject*>{mid, leafA, leafB}));
    clAuxFunctions::mGetChildRecursive(all, nullptr);
    // A null root adds nothing, and the entries already in the list stay.
    EXPECT_EQ(all.size(), 3u);
}

TEST(AuxFunctions, ShufflesKeepEveryEntry) {
    eng::Context ctx{1};
    std::vector<int> v{0, 1, 2, 3, 4, 5, 6, 7};
    clAuxFunctions::mShuffle(v);
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // The argument 5 is the highest number, not the count, so six slots are needed. A slot left
    // unfilled would keep its -1 and fail the comparison.
    std::vector<int> mixed(6, -1);
    clAuxFunctions::mGetNumberMixer(mixed, 5);
    std::sort(mixed.begin(), mixed.end());
    EXPECT_EQ(mixed, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(AuxFunctions, DayTimerCountsDownToMidnight) {
    eng::Context ctx{1};
    using namespace std::chrono;
    // At 22:00 two hours remain. The second argument shifts that in seconds, and taking off three
    // hours stops at zero instead of going negative.
    const system_clock::time_point start = sys_days{2024y / March / 5} + hours(22);
    EXPECT_EQ(clAuxFunctions::mAvaliateTime24h(start, 0), hours(2));
    EXPECT_EQ(clAuxFunctions::mAvaliateTime24h(start, -3600), hours(1));
    EXPECT_EQ(clAuxFunctions::mAvaliateTime24h(start, -3 * 3600), system_clock::duration::zero());
}

TEST(GeoFunctions, PointInShapes) {
    struct Case {
        const char* what;
        bool got, want;
    };
    const stRect r{0, 0, 10, 5};
    // Points on a rectangle's edge are outside, but points on a circle's line are inside.
    const Case cases[] = {
        {"rect inside", clGeoFunctions::mPointInRect(5, 2, r), true},
        {"rect on left edge", clGeoFunctions::mPointInRect(0, 2, r), false},
        {"rect on top edge", clGeoFunctions::mPointInRect(5, 5, r), false},
        {"rect by numbers", clGeoFunctions::mPointInRect(1, 1, 0, 0, 2, 2), true},
        {"rect by numbers on corner", clGeoFunctions::mPointInRect(2, 2, 0, 0, 2, 2), false},
        {"circle inside", clGeoFunctions::mPointInCircle(1, 1, 0, 0, 2), true},
        {"circle on the line", clGeoFunctions::mPointInCircle(2, 0, 0, 0, 2), true},
        {"circle outside", clGeoFunctions::mPointInCircle(2, 0.1f, 0, 0, 2), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;

    const float tri[2][6] = {{0, 0, 4, 0, 0, 4}, {0, 0, 0, 4, 4, 0}}; // both windings
    for (const auto& t : tri) {
        // All six points belong to the triangle, corners and edges included: (2,2) lies on the
        // slanted side x + y = 4, while (3,3) below is past it.
        const float points[][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {2, 2}, {1, 1}};
        for (const auto& p : points)
            EXPECT_TRUE(clGeoFunctions::mPointInTriangle(p[0], p[1], t[0], t[1], t[2], t[3], t[4], t[5]))
                << p[0] << "," << p[1];
        EXPECT_FALSE(clGeoFunctions::mPointInTriangle(3, 3, t[0], t[1], t[2], t[3], t[4], t[5]));
        EXPECT_FALSE(clGeoFunctions::mPointInTriangle(-1, 1, t[0], t[1], t[2], t[3], t[4], t[5]));
    }
    // The sign gives the turn from the first two points to the third: 1 counter-clockwise, -1
    // clockwise, 0 in a straight line.
    EXPECT_EQ(clGeoFunctions::mOrientation(0, 0, 1, 0, 0, 1), 1);
    EXPECT_EQ(clGeoFunctions::mOrientation(0, 0, 1, 0, 0, -1), -1);
    EXPECT_EQ(clGeoFunctions::mOrientation(0, 0, 1, 0, 2, 0), 0);
}

TEST(GeoFunctions, RotationIsCounterClockwise) {
    float x, y;
    clGeoFunctions::mRotate(90, 1, 0, x, y);
    EXPECT_NEAR(x, 0, 1e-6);
    EXPECT_NEAR(y, 1, 1e-6);
    // Here (2,1) turns about the pivot (1,1): the offset (1,0) becomes (0,1), which lands on
    // (1,2).
    clGeoFunctions::mRotate(90, 2, 1, 1, 1, x, y);
    EXPECT_NEAR(x, 1, 1e-6);
    EXPECT_NEAR(y, 2, 1e-6);
}

} // namespace
