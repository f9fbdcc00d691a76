#pragma once
// The cross-promotion feed: downloads the index of the maker's other games, picks the current one
// (never this game), downloads its video into the save folder and says when it can be shown.
// Which entry it is on, and whether its video was shown, lives in "newsdata.dat", so each launch
// after a showing moves on to the next game.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scheduler.h"
#include "engine/net/download.h"

class clNewsManager : public eng::Component {
public:
    static constexpr std::int32_t cDATA_VERSION = 1;
    static constexpr const char* cDATA_FILENAME = "newsdata.dat";
    static constexpr const char* cINFO_FILENAME = "newsinfo.dat";
    static constexpr const char* cVIDEO_FILENAME = "video.mp4";
    static constexpr const char* cINFO_PATH = "/newsfeed/newsinfo.dat";
    static constexpr int cRESULT_OK = 0;
    static constexpr int cRESULT_NO_CONNECTION = 1;
    static constexpr int cRESULT_USER_CANCEL = 2;
    static constexpr int cRESULT_ERROR_MISC = 3;

    enum class enPrgCtrl { Null = 0, Analize = 1, Idle = 2, Download = 3, Resolver = 4, Show = 5, Ready = 6 };
    enum class enDownType { Null = 0, Info = 1, Video = 2 };

    struct clData {
        std::int32_t pVersion = cDATA_VERSION;
        std::int32_t pEntryIdx = 0;
        bool pInfo = false;
        bool pVideo = false;
        bool pShown = false;
        void mReset() { *this = clData{}; }
    };
    struct stEntry {
        std::int32_t pAppID = 0;
        std::string pName;
        std::string pURL;
        std::string pIOS;
        std::string pAndroid;
    };

    bool mItsReady() const { return pPrgCtrl == enPrgCtrl::Ready; }
    bool mCanShow();
    void mShow();
    std::string mGetGameTitle() const;
    const std::string& mGetVideoFilePath() const { return pVideoFile; }
    void mDownloadFileCallback(int aResult);
    void mEndGameRun();
    static const char* mName(enPrgCtrl s);

    void awake() override;
    void start() override;
    void update() override;

    enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
    clData pData;
    enDownType pDownType = enDownType::Null;
    std::string pDataFile;
    std::string pInfoFile;
    std::string pVideoFile;
    std::vector<stEntry> pEntryList;
    std::string pStoreURL;

private:
    bool mEntryValid() const;
    bool mLoadData();
    bool mSaveData();
    bool mLoadInfo(std::vector<stEntry>& aList, std::string& aError) const;
    void mIndexUnreadable(const char* aOperation, const std::string& aError);
    bool mSkipRefusedEntries();
    void mResolver();
    void mAnalize();
    void mSkipThisGame();
    void mFetchIndexAgain();
    void mStartDownload();
    eng::Routine mDownloadFile(std::string aURL, std::string aPath, eng::DownloadLimits aLimits,
                               eng::DownloadCheck aCheck, std::function<void(int)> aCallback);

    std::set<std::size_t> pRefusalsLogged; // entries already said to be skipped this launch
};
