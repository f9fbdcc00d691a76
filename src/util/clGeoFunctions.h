#pragma once
// 2D rotation and point-in-shape tests on plain floats.

struct stRect {
    float pX = 0, pY = 0, pWidth = 0, pHeight = 0;
    float xMin() const { return pX; }
    float xMax() const { return pX + pWidth; }
    float yMin() const { return pY; }
    float yMax() const { return pY + pHeight; }
};

class clGeoFunctions {
public:
    // Counter-clockwise about the origin, angle in degrees.
    static void mRotate(float RotAng, float x, float y, float& Nx, float& Ny);
    // Counter-clockwise about the point (ox, oy).
    static void mRotate(float RotAng, float x, float y, float ox, float oy, float& Nx, float& Ny);
    // Strict: points on the border are outside.
    static bool mPointInRect(float aPx, float aPy, const stRect& aRect);
    static bool mPointInRect(float aPx, float aPy, float aX, float aY, float aWidth, float aHeight);
    // The circle line counts as inside.
    static bool mPointInCircle(float pX, float pY, float cX, float cY, float cR);
    // 1 left of, -1 right of, 0 on the line from point 1 to point 2.
    static int mOrientation(float x1, float y1, float x2, float y2, float Px, float Py);
    // Edges and corners count as inside, in either winding.
    static bool mPointInTriangle(float Px, float Py, float x1, float y1, float x2, float y2, float x3,
                                 float y3);
};
