#pragma once
// Shared helpers: save folder, platform tests, number and text formats, angles, shuffles,
// scene-tree walks and particle firing.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Camera;
class Renderer;
class SpriteRenderer;
class Texture;
}

class clAuxFunctions {
public:
    static constexpr float cRAD_TO_DEG = 57.29578f;
    static constexpr float cDEG_TO_RAD = 0.017453292f;
    // Probed by mIsNetworkAvailable; overridable by the setting "net.probe".
    static constexpr const char* cNETWORK_PROBE_URL = "https://www.google.com/generate_204";

    // The folder for the game's own files, ending in "/": callers append a bare file name.
    static std::string mGetApplicationSavePath();
    static bool mIsMobile();
    static bool mIsApproximately(float aValueA, float aValueB, float aTolerance);
    static float mAngleSigned(const eng::Vec3& aV1, const eng::Vec3& aV2, const eng::Vec3& aN);
    static float mGetSignedAngleOn2DPlane(const eng::Quat& aRotationA, const eng::Quat& aRotationB);

    static std::string mFormatMoneyValue(std::int64_t aValue);
    // "N0": thousands separators, no decimals.
    static std::string mFormatValue(std::int64_t aValue);
    // Zero-padded to 2..7 digits ("0,005" for 5 at 4); other widths give the plain value.
    static std::string mFormatValue(std::int64_t aValue, int aNumDigits);
    static std::string mBoxStringAtCharCount(int aCharCount, const std::string& aString);
    static std::string mBoxStringAtCharCountNoReturnAtTheEnd(int aCharCount, const std::string& aString);

    // Time left until the midnight that ends the start date's day; zero once that day is over.
    static std::chrono::system_clock::duration mAvaliateTime24h(std::chrono::system_clock::time_point aStartDate,
                                                                std::int64_t aOffset);
    // A blocking probe of a public address: true for a 2xx answer (200 to 298).
    static bool mIsNetworkAvailable();
    static std::string mGetUniqueIdentifier();
    static std::u16string mReverseString(const std::u16string& aString);
    static float mGetiOSVersion() { return 0.0f; }
    static int mGetNumberCount(std::int64_t aNumber);
    template <class T>
    static void mShuffle(std::vector<T>& aArray);
    static eng::Transform* mGetTransformParentByName(eng::Transform* aTransform, const std::string& aName);
    // Fills aArray[0..aMaxNumber] with 0..aMaxNumber in random order, reseeding the engine's
    // random source from the clock first.
    static void mGetNumberMixer(std::vector<int>& aArray, int aMaxNumber);
    static float mGetAngleFromVector3(const eng::Vec3& aForward);
    static eng::Vec3 mLerp3Values(const eng::Vec3& aA, const eng::Vec3& aB, const eng::Vec3& aC, float aProgress);
    static std::string mRemoveCharsAfterSpaceInString(const std::string& aValue);
    static eng::Vec3 mRotatePointAroundPivot(const eng::Vec3& aPoint, const eng::Vec3& aPivot, const eng::Vec3& aAngles);
    static void mGetChildRecursive(std::vector<eng::GameObject*>& aList, eng::GameObject* aObject);
    static void mFireParticle(const std::string& aParticle, const eng::Vec3& aPosition);
    static eng::Quat mLookAt2D(const eng::Vec2& aForward);
    // Whether a physics ray from the position along the direction hits a collider of the mask
    // within the distance; with aDraw it also leaves a short-lived red line for debugging.
    static bool mRaycast(const eng::Vec3& aPosition, float aDistance, const eng::Vec3& aDirection,
                         std::int32_t aLayerMask, bool aDraw);
    // The named layer on the object and every descendant, inactive ones included.
    static void mSetLayerRecursively(eng::GameObject* aObject, const std::string& aLayerName);
    // Whether the renderer's world box meets the camera's view frustum.
    static bool mIsObjectVisible(const eng::Camera& aCamera, const eng::Renderer& aRenderer);
    // Overrides the picture of this one renderer only.
    static void mSetTextureOnSpriteRenderer(std::shared_ptr<eng::Texture> aTex, eng::SpriteRenderer& aRenderer);

private:
    static double mShuffleDraw();
};

template <class T>
void clAuxFunctions::mShuffle(std::vector<T>& aArray) {
    const std::size_t n = aArray.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t r = i + static_cast<std::size_t>(mShuffleDraw() * static_cast<double>(n - i));
        if (r >= n) r = n - 1;
        std::swap(aArray[i], aArray[r]);
    }
}
