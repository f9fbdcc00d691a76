/*
 * Holds the player's record in memory and mirrors it to disk. On awake, pData gets the defaults,
 * then the file is read over them or, when there is none, they are written out as the first one.
 * Getters and setters then work on pData. Language, vibration and the rating calls save at once,
 * while score and shop changes stay in memory until something calls mSaveData. A run learns its
 * stage through mReadStage, which mProfileManager installs as the shared stage reader.
 */
#include "profile/clProfileManager.h"

#include <filesystem>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "profile/clProfileFile.h"
#include "profile/clProfileTypes.h"
#include "shared/clGameData.h"
#include "shared/clGameRefs.h"
#include "util/clAuxFunctions.h"

namespace {

// Every run takes its stage from the profile the registry holds.
void mReadStage(clGameData::stStage& aStage) {
    // With no manager in the registry, aStage keeps the values it came in with.
    if (clProfileManager* profile = clGameRefs::pProfileManager.get()) {
        aStage.pNumber = profile->mGetStageNumberIndex();
        aStage.pDisplay = profile->mGetStageNumberDisplay();
    }
}

} // namespace

void clProfileManager::awake() {
    // Defaults go in before the load because a file that ends early leaves its remaining fields
    // untouched. This also turns the unsaved pActive back on.
    pData = clData();
    pFilePath = clAuxFunctions::mGetApplicationSavePath() + clProfileManagerDefs::cDATA_FILENAME;
    // A save killed half-way leaves its temporary file; the profile itself is still whole.
    eng::removeStaleTemporary(pFilePath);
    std::error_code ec;
    // Links are not followed here, so a link counts as existing even when its target is gone.
    pDataExists = std::filesystem::exists(std::filesystem::symlink_status(pFilePath, ec));
    if (pDataExists)
        mLoadData();
    else
        mSaveData();
}

bool clProfileManager::mLoadData() {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // A failed read skips mDecode, so pData then stays as it was.
    if (!eng::readFileLimited(pFilePath, cDATA_FILE_LIMIT, bytes, error) ||
        !clProfileFile::mDecode(bytes, pData, error)) {
        eng::logLine("clProfiles::mLoadData -> Exception: " + error);
        return false;
    }
    return true;
}

bool clProfileManager::mSaveData() {
    std::string error;
    // Set on each save, so a later success clears an earlier failure.
    pSaveFailed = !eng::writeFileReplacing(pFilePath, clProfileFile::mEncode(pData), error);
    if (pSaveFailed) clAuxFunctions::mLogSaveFailure("clProfiles::mSaveData -> Exception: " + error);
    return !pSaveFailed;
}

void clProfileManager::mSetPrefsLanguage(std::int32_t aIdx) {
    pData.pPrefs.pLanguage = aIdx;
    mSaveData();
}

void clProfileManager::mSetVibration(bool aValue) {
    pData.pPrefs.pVibration = aValue;
    mSaveData();
}

// A tie is no new best. With a best of 50, scoring 70 gives previous 50, best 70 and the flag set;
// scoring 60 next changes only the current score and clears the flag.
void clProfileManager::mSetScore(std::int32_t aValue) {
    auto& s = pData.pProperties.pScore;
    s.pNewBest = false;
    s.pCurrent = aValue;
    if (aValue > s.pBest) {
        s.pPrevious = s.pBest;
        s.pBest = aValue;
        s.pNewBest = true;
    }
}

void clProfileManager::mGetScore(std::int32_t& aPrevious, std::int32_t& aCurrent, std::int32_t& aBest,
                                 bool& aNewBest) const {
    const auto& s = pData.pProperties.pScore;
    aPrevious = s.pPrevious;
    aCurrent = s.pCurrent;
    aBest = s.pBest;
    aNewBest = s.pNewBest;
}

void clProfileManager::mSetShopData(const stShopView& aData) {
    pData.pShop.pTokens = aData.pTokens;
    pData.pShop.pIndex = aData.pIndex;
    // When aData came from mGetShopData its pProduct is this same array, and the loop writes each
    // flag onto itself.
    for (std::size_t i = 0; i < pData.pShop.pProduct.size(); ++i)
        pData.pShop.pProduct[i] = aData.pProduct[i];
}

bool clProfileManager::mGetShopPurchaseState(std::int32_t aID) const {
    // An id outside the array, negative ones included, makes at() throw std::out_of_range.
    return pData.pShop.pProduct.at(static_cast<std::size_t>(aID));
}

void clProfileManager::mDecShopTokens(std::int32_t aValue) {
    // Spending more than is held ends at zero: 30 tokens less 50 leaves 0.
    pData.pShop.pTokens -= aValue;
    if (pData.pShop.pTokens < 0) pData.pShop.pTokens = 0;
}

// Unowned products in id order; the social product is never offered.
std::vector<std::int32_t> clProfileManager::mGetProductsForPurchase() const {
    std::vector<std::int32_t> free;
    for (std::int32_t id = 0; id < clGameDefs::cNUMBER_PRODUCTS; ++id)
        if (id != clProfileManagerDefs::cFACEBOOK_UNLOCKABLE_PRODUCT_ID && !mGetShopPurchaseState(id))
            free.push_back(id);
    return free;
}

bool clProfileManager::mGetProductsAvailableForPurchase() const {
    return !mGetProductsForPurchase().empty();
}

std::int32_t clProfileManager::mGetRandomProductForPurchase() const {
    const std::vector<std::int32_t> free = mGetProductsForPurchase();
    // The fallback 0 is also a real product id, so callers tell the empty case apart with
    // mGetProductsAvailableForPurchase.
    if (free.empty()) {
        eng::logLine("ERROR: There are no more products available for unlock!");
        return 0;
    }
    return free[static_cast<std::size_t>(eng::random().range(0, static_cast<int>(free.size())))];
}

void clProfileManager::mSetRate(std::int32_t aAction) {
    if (aAction == 2) {
        pData.pRate.pEnabled = false;
    } else if (aAction == 1) {
        pData.pRate.pEnabled = false;
        pData.pRate.pReview = true;
    }
    mSaveData();
}

bool clProfileManager::mGetRate() {
    auto& r = pData.pRate;
    if (!r.pEnabled || !r.pActive) return false;
    r.pCount += 1;
    // Saved before the test, so a restart cannot reach the same count twice. Counts 10 and 20
    // return true; 21 switches asking off for good.
    mSaveData();
    if (r.pCount == cRATE_AT_RUN_A || r.pCount == cRATE_AT_RUN_B) {
        // After asking, further calls in this launch return false without counting; the next
        // launch goes on from 11.
        r.pActive = false;
        return true;
    }
    if (r.pCount > cRATE_AT_RUN_B) {
        r.pEnabled = false;
        mSaveData();
    }
    return false;
}

void clProfileTypes::mProfileManager() {
    clGameData::pStageReader = &mReadStage;
}
