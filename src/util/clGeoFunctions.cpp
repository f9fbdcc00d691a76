/*
 * Rotates points and tests them against rectangles, circles and triangles, with plain arithmetic
 * and no stored state. The pivot rotation builds on the one about the origin, and the triangle
 * test on mOrientation.
 */
#include "util/clGeoFunctions.h"

#include <cmath>

#include "engine/core/portable_math.h"

// x and y are copies, so a caller may pass the same variables as Nx and Ny. (1, 0) turned by 90
// degrees gives about (0, 1).
void clGeoFunctions::mRotate(float RotAng, float x, float y, float& Nx, float& Ny) {
    const float a = RotAng * 0.017453292f;
    float s, c;
    eng::pmath::sinCos(a, s, c);
    Nx = c * x - s * y;
    Ny = s * x + c * y;
}

// Shifts the pivot to the origin, rotates, and shifts back: (3, 2) about (2, 2) by 90 degrees
// becomes the offset (1, 0), then (0, 1), then (2, 3).
void clGeoFunctions::mRotate(float RotAng, float x, float y, float ox, float oy, float& Nx, float& Ny) {
    mRotate(RotAng, x - ox, y - oy, Nx, Ny);
    Nx += ox;
    Ny += oy;
}

bool clGeoFunctions::mPointInRect(float aPx, float aPy, const stRect& aRect) {
    return aRect.xMin() < aPx && aPx < aRect.xMax() && aRect.yMin() < aPy && aPy < aRect.yMax();
}

bool clGeoFunctions::mPointInRect(float aPx, float aPy, float aX, float aY, float aWidth, float aHeight) {
    return aX < aPx && aPx < aX + aWidth && aY < aPy && aPy < aY + aHeight;
}

// Compares squares to spare the root: (3, 4) against radius 5 at the origin gives 25 <= 25,
// inside.
bool clGeoFunctions::mPointInCircle(float pX, float pY, float cX, float cY, float cR) {
    return (cX - pX) * (cX - pX) + (cY - pY) * (cY - pY) <= cR * cR;
}

// The sign of the cross product of the edge and the vector to the point, compared with exact zero
// and no tolerance.
int clGeoFunctions::mOrientation(float x1, float y1, float x2, float y2, float Px, float Py) {
    const float v = (x2 - x1) * (Py - y1) - (y2 - y1) * (Px - x1);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

bool clGeoFunctions::mPointInTriangle(float Px, float Py, float x1, float y1, float x2, float y2, float x3,
                                      float y3) {
    const int o1 = mOrientation(x1, y1, x2, y2, Px, Py);
    const int o2 = mOrientation(x2, y2, x3, y3, Px, Py);
    const int o3 = mOrientation(x3, y3, x1, y1, Px, Py);
    // A point outside sees edges on both sides. For (0,0), (4,0), (0,4) the point (1,1) gives 1,
    // 1, 1, while (5,5) gives 1, -1, 1 and is rejected. Reversing the winding flips all signs
    // together, so the answer stays.
    const bool hasPos = o1 > 0 || o2 > 0 || o3 > 0;
    const bool hasNeg = o1 < 0 || o2 < 0 || o3 < 0;
    return !(hasPos && hasNeg);
}
