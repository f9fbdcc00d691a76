#include "engine/core/portable_math.h"

#include <cmath>
#include <limits>

// Only operations IEEE 754 rounds exactly are used below (and std::floor, std::frexp, std::ldexp,
// std::sqrt, std::fmod and conversions to integers, which are exact too). The polynomials' coefficients
// are the classic minimax ones of Sun's freely distributable fdlibm.
namespace eng::pmath {

namespace {

constexpr double kPiO2Hi = 1.57079632673412561417e+00;   // the first 33 bits of pi/2
constexpr double kPiO2Rest = 6.07710050650619224932e-11; // pi/2 less those
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kLn2Hi = 6.93147180369123816490e-01; // ln 2 with trailing zero bits
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896338700e+00;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// sin and cos of r, |r| <= pi/4, by the minimax polynomials a float result needs (relative
// errors below 2^-34, where a float's last bit is 2^-24).
double sinKernel(double r) {
    const double z = r * r, w = z * z, s = z * r;
    return (r + s * (-0x15555554cbac77.0p-55 + z * 0x111110896efbb2.0p-59)) +
           s * w * (-0x1a00f9e2cae774.0p-65 + z * 0x16cd878c3b46a7.0p-71);
}
double cosKernel(double r) {
    const double z = r * r, w = z * z;
    return ((1.0 + z * -0x1ffffffd0c5e81.0p-54) + w * 0x155553e1053a42.0p-57) +
           (w * z) * (-0x16c087e80f1e27.0p-62 + z * 0x199342e0ee5069.0p-68);
}

// The nearest whole number to t, |t| < 2^52, and its last two bits: a truncating conversion,
// where std::floor would be a library call on a plain x86-64.
double nearest(double t, int& lowBits) {
    const long long i = static_cast<long long>(t + (t >= 0 ? 0.5 : -0.5));
    lowBits = static_cast<int>(i & 3);
    return static_cast<double>(i);
}

// x = n pi/2 + r with |r| <= pi/4, n's last two bits in quadrant. n times the 33-bit part is
// exact below 2^20 (floats up to 1.6 million); further out the reduction loses accuracy, never
// its sameness.
double reduce(double x, int& quadrant) {
    const double t = x * kTwoOverPi;
    double n;
    if (std::fabs(t) < 4.5e15) {
        n = nearest(t, quadrant);
    } else { // whole already
        n = t;
        const double m = std::fmod(t, 4.0);
        quadrant = static_cast<int>(m < 0 ? m + 4 : m);
    }
    return (x - n * kPiO2Hi) - n * kPiO2Rest;
}

struct SinCos {
    double s, c;
};
// Both at once: one reduction, both polynomials, then the quadrant's swap and signs picked from
// a table (a branch on the quadrant would be mispredicted half the time).
SinCos sinCosD(double x) {
    int q;
    const double r = reduce(x, q);
    const double s = sinKernel(r), c = cosKernel(r);
    const double sines[] = {s, c, -s, -c}, cosines[] = {c, -s, -c, s};
    return {sines[q], cosines[q]};
}

// atan for x >= 0, after fdlibm: a reduction to one of four breakpoints and an odd polynomial.
double atanPositive(double x) {
    static constexpr double hi[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                                    9.82793723247329054082e-01, 1.57079632679489655800e+00};
    static constexpr double lo[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                                    1.39033110312309984516e-17, 6.12323399573676603587e-17};
    int id = -1;
    if (x >= 0.4375) {
        if (x < 0.6875)
            id = 0, x = (2.0 * x - 1.0) / (2.0 + x);
        else if (x < 1.1875)
            id = 1, x = (x - 1.0) / (x + 1.0);
        else if (x < 2.4375)
            id = 2, x = (x - 1.5) / (1.0 + 1.5 * x);
        else
            id = 3, x = -1.0 / x;
    }
    const double z = x * x, w = z * z;
    const double s1 =
        z * (3.33333333333329318027e-01 +
             w * (1.42857142725034663711e-01 +
                  w * (9.09088713343650656196e-02 +
                       w * (6.66107313738753120669e-02 +
                            w * (4.97687799461593236017e-02 + w * 1.62858201153657823623e-02)))));
    const double s2 = w * (-1.99999999998764832476e-01 +
                           w * (-1.11111104054623557880e-01 +
                                w * (-7.69187620504482999495e-02 +
                                     w * (-5.83357013379057348645e-02 + w * -3.65315727442169155270e-02))));
    if (id < 0) return x - x * (s1 + s2);
    return hi[id] - ((x * (s1 + s2) - lo[id]) - x);
}

double atan2D(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const double pi = 2.0 * 1.57079632679489655800e+00;
    if (y == 0) return std::signbit(x) ? std::copysign(pi, y) : y;
    if (x == 0) return std::copysign(pi / 2, y);
    const double ay = std::fabs(y), ax = std::fabs(x);
    double a;
    if (std::isinf(ax))
        a = std::isinf(ay) ? pi / 4 : 0.0;
    else if (std::isinf(ay))
        a = pi / 2;
    else
        a = atanPositive(ay / ax);
    if (x < 0) a = pi - a;
    return std::copysign(a, y);
}

// 1/n, for the series below.
constexpr double kInverse[] = {0,        1.0,      1.0 / 2,  1.0 / 3,  1.0 / 4,  1.0 / 5,
                               1.0 / 6,  1.0 / 7,  1.0 / 8,  1.0 / 9,  1.0 / 10, 1.0 / 11,
                               1.0 / 12, 1.0 / 13, 1.0 / 14, 1.0 / 15, 1.0 / 16, 1.0 / 17,
                               1.0 / 18, 1.0 / 19, 1.0 / 20, 1.0 / 21, 1.0 / 22, 1.0 / 23};

// e^x, |x| well inside the double range: x = k ln 2 + r with |r| <= ln 2 / 2, and e^r by its
// series to r^13 / 13!, below 1e-17.
double expD(double x) {
    int unused;
    const double k = nearest(x * kInvLn2, unused);
    const double r = (x - k * kLn2Hi) - k * kLn2Lo;
    double p = 1.0;
    for (int n = 13; n >= 1; --n)
        p = 1.0 + r * kInverse[n] * p;
    return std::ldexp(p, static_cast<int>(k));
}

// ln x for finite x > 0: x = 2^e m with m near 1, ln m = 2 atanh(s), s = (m - 1)/(m + 1).
double logD(double x, double& exponent) {
    int e;
    double m = std::frexp(x, &e);
    if (m < 0.70710678118654752440) m *= 2.0, --e;
    const double f = m - 1.0, s = f / (2.0 + f), z = s * s;
    double series = 0;
    for (int k = 11; k >= 1; --k)
        series = z * (kInverse[2 * k + 1] + series);
    exponent = e;
    return 2.0 * s + 2.0 * s * series;
}

float finiteLog(float x, bool base2) {
    if (std::isnan(x) || x < 0) return kNaN;
    if (x == 0) return -std::numeric_limits<float>::infinity();
    if (std::isinf(x)) return x;
    double e;
    const double m = logD(x, e);
    if (base2) return static_cast<float>(e + m * kInvLn2);
    return static_cast<float>((e * kLn2Hi + (e * kLn2Lo + m)));
}

} // namespace

// A zero keeps its sign through the odd functions.
float sin(float x) {
    return x == 0 ? x : std::isfinite(x) ? static_cast<float>(sinCosD(x).s) : kNaN;
}
float cos(float x) {
    return std::isfinite(x) ? static_cast<float>(sinCosD(x).c) : kNaN;
}
void sinCos(float x, float& s, float& c) {
    if (!std::isfinite(x)) {
        s = c = kNaN;
        return;
    }
    const SinCos both = sinCosD(x);
    s = x == 0 ? x : static_cast<float>(both.s);
    c = static_cast<float>(both.c);
}
float tan(float x) {
    if (x == 0 || !std::isfinite(x)) return x == 0 ? x : kNaN;
    const SinCos both = sinCosD(x);
    return static_cast<float>(both.s / both.c);
}

float asin(float x) {
    if (x == 0 || !(std::fabs(x) <= 1.0f)) return x == 0 ? x : kNaN;
    const double d = x;
    return static_cast<float>(atan2D(d, std::sqrt((1.0 - d) * (1.0 + d))));
}
float acos(float x) {
    if (!(std::fabs(x) <= 1.0f)) return kNaN;
    const double d = x;
    return static_cast<float>(atan2D(std::sqrt((1.0 - d) * (1.0 + d)), d));
}
float atan(float x) {
    if (std::isnan(x) || x == 0) return x;
    return static_cast<float>(
        std::copysign(atanPositive(std::fabs(static_cast<double>(x))), static_cast<double>(x)));
}
float atan2(float y, float x) {
    return static_cast<float>(atan2D(y, x));
}

float exp(float x) {
    if (std::isnan(x)) return x;
    if (x > 89.0f) return std::numeric_limits<float>::infinity();
    if (x < -104.0f) return 0.0f;
    return static_cast<float>(expD(x));
}
float log(float x) {
    return finiteLog(x, false);
}
float log2(float x) {
    return finiteLog(x, true);
}

float pow(float x, float y) {
    if (y == 0 || x == 1.0f) return 1.0f;
    if (std::isnan(x) || std::isnan(y)) return kNaN;
    const bool integral = std::floor(y) == y;
    const bool odd = integral && std::fabs(y) < 1.6777216e7f && std::fmod(std::fabs(y), 2.0f) == 1.0f;
    if (x < 0 && !integral && std::isfinite(x)) return kNaN;
    const float sign = (x < 0 && odd) ? -1.0f : 1.0f;
    const float ax = std::fabs(x);
    if (ax == 0) return y < 0 ? sign * std::numeric_limits<float>::infinity() : sign * 0.0f;
    if (std::isinf(ax) || std::isinf(y)) {
        // The limits: |x| above or below 1 raised towards either infinity.
        const bool big = std::isinf(ax) ? y > 0 : ((ax > 1) == (y > 0));
        if (ax == 1.0f) return 1.0f;
        return big ? sign * std::numeric_limits<float>::infinity() : sign * 0.0f;
    }
    double e;
    const double m = logD(ax, e);
    const double t = static_cast<double>(y) * (e * kLn2Hi + (e * kLn2Lo + m));
    if (t > 89.0) return sign * std::numeric_limits<float>::infinity();
    if (t < -104.0) return sign * 0.0f;
    return sign * static_cast<float>(expD(t));
}

float cbrt(float x) {
    if (x == 0 || !std::isfinite(x)) return x;
    const double a = std::fabs(static_cast<double>(x));
    double e;
    const double m = logD(a, e);
    double r = expD((e * kLn2Hi + (e * kLn2Lo + m)) / 3.0);
    r -= (r * r * r - a) / (3.0 * r * r); // one Newton step: the series' last bits
    return static_cast<float>(std::copysign(r, static_cast<double>(x)));
}

float hypot(float x, float y) {
    if (std::isinf(x) || std::isinf(y)) return std::numeric_limits<float>::infinity();
    const double a = x, b = y; // their squares and sum are exact in double or nearly so
    return static_cast<float>(std::sqrt(a * a + b * b));
}

} // namespace eng::pmath
