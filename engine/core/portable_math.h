#pragma once
// The transcendental functions the game calls, computed the same way on every platform. The C
// libraries' versions differ in the last bit between glibc and the browser's, and the simulation
// feeds its results back frame after frame, so a run would drift apart between the builds. These
// work in double precision from IEEE operations alone (+, -, *, /, sqrt, exact scaling), which
// every compiler and machine rounds alike, and round to float once at the end; the results are
// the correctly rounded ones but in rare ties, and always the same bits.
namespace eng::pmath {

float sin(float x);
float cos(float x);
// Both of one angle, for the price of one.
void sinCos(float x, float& s, float& c);
float tan(float x);
float asin(float x);
float acos(float x);
float atan(float x);
float atan2(float y, float x);
float exp(float x);
float log(float x);
float log2(float x);
float pow(float x, float y);
float cbrt(float x);
float hypot(float x, float y);

} // namespace eng::pmath
