#pragma once
// The profile store: everything the game remembers between launches, kept in "profiles.dat".
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "profile/clProfileManagerDefs.h"

class clProfileManager : public eng::Component {
public:
    using clData = clProfileManagerDefs::clData;
    using stShop = clProfileManagerDefs::stShop;

    static constexpr std::int32_t cRATE_AT_RUN_A = 10;
    static constexpr std::int32_t cRATE_AT_RUN_B = 20;
    // The most a profile file may hold: the record and a margin for a longer future version.
    static constexpr std::size_t cDATA_FILE_LIMIT = clProfileManagerDefs::cDATA_FILE_SIZE + 4096;

    std::string pFilePath;
    clData pData;
    bool pDataExists = false;
    // The last save failed: progress made now is not kept.
    bool pSaveFailed = false;

    // Loads the profile, or writes the defaults when there is none yet.
    void awake() override;

    bool mLoadData();
    // Writes the whole record to a temporary file beside the profile and renames it over the
    // old one, so a failed save never leaves a torn profile.
    bool mSaveData();

    void mSetTutorial(bool aEnabled) { pData.pTutorial = aEnabled; }
    bool mGetTutorial() const { return pData.pTutorial; }
    void mSetPrefsLanguage(std::int32_t aIdx);
    std::int32_t mGetPrefsLanguage() const { return pData.pPrefs.pLanguage; }
    void mSetVibration(bool aValue);
    bool mGetVibration() const { return pData.pPrefs.pVibration; }
    void mSetStageNumberIndex(std::int32_t aValue) { pData.pProperties.pStageIdx = aValue; }
    std::int32_t mGetStageNumberIndex() const { return pData.pProperties.pStageIdx; }
    void mSetStageNumberDisplay(std::int32_t aValue) { pData.pProperties.pStageNum = aValue; }
    std::int32_t mGetStageNumberDisplay() const { return pData.pProperties.pStageNum; }

    void mSetScore(std::int32_t aValue);
    void mGetScore(std::int32_t& aPrevious, std::int32_t& aCurrent, std::int32_t& aBest,
                   bool& aNewBest) const;
    std::int32_t mGetScoreCurrent() const { return pData.pProperties.pScore.pCurrent; }
    std::int32_t mGetScoreBest() const { return pData.pProperties.pScore.pBest; }

    // The shop record; its product array is the store's own (a reference, not a copy).
    struct stShopView {
        std::int32_t pTokens;
        std::int32_t pIndex;
        decltype(stShop::pProduct)& pProduct;
    };
    stShopView mGetShopData() { return {pData.pShop.pTokens, pData.pShop.pIndex, pData.pShop.pProduct}; }
    void mSetShopData(const stShopView& aData);
    bool mGetShopPurchaseState(std::int32_t aID) const;
    std::int32_t mGetShopIndex() const { return pData.pShop.pIndex; }
    void mSetShopIndex(std::int32_t aValue) { pData.pShop.pIndex = aValue; }
    std::int32_t mGetShopTokens() const { return pData.pShop.pTokens; }
    void mSetShopTokens(std::int32_t aValue) { pData.pShop.pTokens = aValue; }
    void mAddShopTokens(std::int32_t aValue) { pData.pShop.pTokens += aValue; }
    void mDecShopTokens(std::int32_t aValue);
    bool mGetProductsAvailableForPurchase() const;
    std::int32_t mGetRandomProductForPurchase() const;

    void mSetNoAds() { pData.pStore.pNoAds = true; }
    bool mGetNoAds() const { return pData.pStore.pNoAds; }
    // 1: the player went to rate; 2: never ask again; saved in every case.
    void mSetRate(std::int32_t aAction);
    bool mGetRate();
    bool mGetRateReview() const { return pData.pRate.pReview; }

private:
    std::vector<std::int32_t> mGetProductsForPurchase() const;
};
