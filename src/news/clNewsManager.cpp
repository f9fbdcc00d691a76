#include "news/clNewsManager.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "engine/core/context.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/device/links.h"
#include "engine/net/download.h"
#include "engine/net/url.h"
#include "engine/video/video_decoder.h"
#include "news/clNewsFiles.h"
#include "news/clNewsTypes.h"
#include "shared/clGameDefs.h"
#include "shared/clGameRefs.h"
#include "ui/framework/clMenuManager.h"
#include "util/clAuxFunctions.h"

namespace {

// The error_code form makes a failed lookup count as absent instead of throwing; a directory is
// refused too.
bool mExists(const std::string& aPath) {
    std::error_code ec;
    return std::filesystem::is_regular_file(aPath, ec);
}

// Why the platform would not open a store address; empty when it would. An empty address is no
// refusal: that entry simply has no store page.
std::string mStoreRefusal(const std::string& aURL) {
    if (aURL.empty() || eng::Links::allowed(aURL)) return {};
    const std::string scheme = eng::urlScheme(aURL);
    const bool known = scheme.empty() || scheme == "http" || scheme == "https" || scheme == "market";
    return (known ? "\"" + aURL + "\" is not an address" : "refused address scheme \"" + scheme + "\"") +
           " (only http, https and market addresses are opened)";
}

// The largest local state read; it is 11 bytes.
constexpr std::size_t cMAX_DATA_BYTES = 4096;

// A downloaded index is kept only when it reads whole within its bounds.
bool mCheckIndex(const std::string& aPath, std::string& aWhy) {
    std::vector<std::uint8_t> bytes;
    std::vector<clNewsManager::stEntry> list;
    return eng::readFileLimited(aPath, clNewsFiles::cMAX_INFO_BYTES, bytes, aWhy) &&
           clNewsFiles::mReadInfo(bytes.data(), bytes.size(), list, aWhy);
}

} // namespace

const char* clNewsManager::mName(enPrgCtrl s) {
    switch (s) {
    case enPrgCtrl::Null:
        return "Null";
    case enPrgCtrl::Analize:
        return "Analize";
    case enPrgCtrl::Idle:
        return "Idle";
    case enPrgCtrl::Download:
        return "Download";
    case enPrgCtrl::Resolver:
        return "Resolver";
    case enPrgCtrl::Show:
        return "Show";
    case enPrgCtrl::Ready:
        return "Ready";
    }
    return "?";
}

void clNewsManager::awake() {
    clMenuManager::pNewsStoreURL = [] {
        clNewsManager* n = clGameRefs::pNewsManager.get();
        return n ? n->pStoreURL : std::string();
    };
    pEntryList.clear();
    pData = clData();
    const std::string folder = clAuxFunctions::mGetApplicationSavePath();
    pDataFile = folder + cDATA_FILENAME;
    pInfoFile = folder + cINFO_FILENAME;
    pVideoFile = folder + cVIDEO_FILENAME;
    if (mExists(pDataFile))
        mLoadData();
    else
        mSaveData();
    std::string error;
    if (mExists(pInfoFile) && !mLoadInfo(pEntryList, error))
        eng::logLine("clNewsManager::mLoadInfo -> Exception: " + error);
}

void clNewsManager::start() {
    // A fresh install talks to no server until one is configured.
    if (eng::settings().getString("news.server", "").empty()) {
        eng::logLine("NF: no news server configured (news.server); the news feed stays off");
        pPrgCtrl = enPrgCtrl::Null;
        return;
    }
    // The order of the tests matters: the index comes before the video, and pShown counts only
    // when both are there. With pInfo and pVideo set, pShown clear and a valid entry, no download
    // is needed and the state is Ready.
    if (!pData.pInfo) {
        pDownType = enDownType::Info;
        pPrgCtrl = enPrgCtrl::Download;
    } else if (!pData.pVideo) {
        pDownType = enDownType::Video;
        pPrgCtrl = enPrgCtrl::Download;
    } else if (pData.pShown) {
        mEndGameRun();
    } else if (mEntryValid()) {
        pPrgCtrl = enPrgCtrl::Ready;
    } else {
        pData.mReset();
        pDownType = enDownType::Info;
        pPrgCtrl = enPrgCtrl::Download;
    }
}

void clNewsManager::update() {
    switch (pPrgCtrl) {
    case enPrgCtrl::Download:
        mStartDownload();
        pPrgCtrl = enPrgCtrl::Idle;
        break;
    case enPrgCtrl::Resolver:
        mResolver();
        break;
    case enPrgCtrl::Analize:
        mAnalize();
        break;
    default:
        break;
    }
}

// With three entries, 0 to 2 are valid; with an empty list nothing is. Code that indexes
// pEntryList with pEntryIdx relies on this check.
bool clNewsManager::mEntryValid() const {
    return pData.pEntryIdx >= 0 && static_cast<std::size_t>(pData.pEntryIdx) < pEntryList.size();
}

// One step past this game's own entry, back to 0 past the end (only one step is taken).
void clNewsManager::mSkipThisGame() {
    // Needs a valid pEntryIdx, which both callers check first. With three entries and this game at
    // index 2, the step gives 3 and wraps to 0.
    if (pEntryList[static_cast<std::size_t>(pData.pEntryIdx)].pAppID != clGameDefs::cAPP_ID) return;
    pData.pEntryIdx += 1;
    if (static_cast<std::size_t>(pData.pEntryIdx) >= pEntryList.size()) pData.pEntryIdx = 0;
}

void clNewsManager::mFetchIndexAgain() {
    pData.mReset();
    mSaveData();
    pDownType = enDownType::Info;
    pPrgCtrl = enPrgCtrl::Download;
}

void clNewsManager::mStartDownload() {
    // The saved flags may promise an index that is gone or shorter than they say: fetch it again.
    if (pDownType == enDownType::Video && !mEntryValid()) mFetchIndexAgain();
    auto done = [this](int aResult) { mDownloadFileCallback(aResult); };
    std::string server = eng::settings().getString("news.server", "");
    while (!server.empty() && server.back() == '/')
        server.pop_back();
    eng::DownloadLimits limits = eng::DownloadLimits::fromSettings(eng::settings());
    if (pDownType == enDownType::Video) {
        // A clip's address may be written relative to the index, which then works on any port
        // the feed is served from; it never leads to another server. A video replaces the old
        // one only once it opens as the tile plays it and shows a picture.
        const stEntry& e = pEntryList[static_cast<std::size_t>(pData.pEntryIdx)];
        std::string url = eng::resolveUrl(server + cINFO_PATH, e.pURL);
        if (url.empty()) url = e.pURL; // refused below, with the reason
        eng::scheduler().start(this, mDownloadFile(url, pVideoFile, limits, eng::checkVideo, done));
    } else if (pDownType == enDownType::Info) {
        limits.maxBytes = std::min<std::uint64_t>(limits.maxBytes, clNewsFiles::cMAX_INFO_BYTES);
        eng::scheduler().start(this,
                               mDownloadFile(server + cINFO_PATH, pInfoFile, limits, mCheckIndex, done));
    }
}

eng::Routine clNewsManager::mDownloadFile(std::string aURL, std::string aPath, eng::DownloadLimits aLimits,
                                          eng::DownloadCheck aCheck, std::function<void(int)> aCallback) {
    std::shared_ptr<eng::Download> d = eng::ctx().service<eng::Downloader>().fetch(
        std::move(aURL), std::move(aPath), aLimits, std::move(aCheck));
    co_await eng::downloaded(d);
    if (d->outcome() == eng::Download::Outcome::WriteFailed) {
        // The routine ends without a completion: nothing more this launch.
        clAuxFunctions::mLogSaveFailure("clNewsManager::mDownloadFile -> Exception: " + d->error());
        co_return;
    }
    // A refused file leaves the old one. An index that does not read is the resolver's failure.
    const bool refused = d->outcome() == eng::Download::Outcome::Refused;
    if (refused && pDownType == enDownType::Info) {
        mIndexUnreadable("clNewsManager::mResolver", d->error());
        co_return;
    }
    if (!d->ok()) {
        eng::logLine("NF: Error: " + (refused ? "refused the video from " + d->url() + ": " : std::string()) +
                     d->error());
        aCallback(cRESULT_ERROR_MISC);
        co_return;
    }
    aCallback(cRESULT_OK);
}

void clNewsManager::mDownloadFileCallback(int aResult) {
    if (aResult != cRESULT_OK) {
        eng::logLine("NF: DownloadFile.Error");
        // The saved flags stay as they were, so the next launch tries the missing file again.
        pPrgCtrl = enPrgCtrl::Ready;
        return;
    }
    eng::logLine("NF: DownloadFile.OK");
    pPrgCtrl = enPrgCtrl::Resolver;
}

void clNewsManager::mResolver() {
    if (pDownType == enDownType::Video) {
        // The download was checked before it replaced the file; it must still be there.
        pData.pVideo = mExists(pVideoFile);
        pPrgCtrl = enPrgCtrl::Ready;
    } else if (pDownType == enDownType::Info) {
        std::vector<stEntry> list;
        std::string error;
        if (mLoadInfo(list, error)) {
            pEntryList = std::move(list);
            pData.mReset();
            pData.pInfo = true;
            pPrgCtrl = enPrgCtrl::Analize;
        } else {
            return mIndexUnreadable("clNewsManager::mResolver", error);
        }
    }
    mSaveData();
}

// The manager stops for the rest of the launch and tries again at the next, as pInfo is still false.
void clNewsManager::mIndexUnreadable(const char* aOperation, const std::string& aError) {
    eng::logLine(std::string(aOperation) + " -> Exception: " + aError);
    pPrgCtrl = enPrgCtrl::Null;
    mSaveData();
}

void clNewsManager::mAnalize() {
    if (!mEntryValid()) {
        eng::logLine("clNewsfeed:Analize -> Invalid EntryIdx");
        return;
    }
    mSkipThisGame();
    if (!mSkipRefusedEntries()) {
        eng::logLine("NF: no entry of the index has a store address that may be opened; nothing to show");
        pData.pVideo = false;
        mSaveData();
        pPrgCtrl = enPrgCtrl::Ready;
        return;
    }
    pDownType = pData.pInfo ? enDownType::Video : enDownType::Info;
    pPrgCtrl = enPrgCtrl::Download;
}

// An entry whose store address would be refused can never be shown: it is passed over (said once
// with its reason) and the next one taken. False when every entry is such.
bool clNewsManager::mSkipRefusedEntries() {
    for (std::size_t tries = 0; tries < pEntryList.size(); ++tries) {
        const std::size_t idx = static_cast<std::size_t>(pData.pEntryIdx);
        const stEntry& e = pEntryList[idx];
        const std::string why = mStoreRefusal(e.pAndroid);
        if (why.empty()) return true;
        if (pRefusalsLogged.insert(idx).second)
            eng::logLine("NF: skipped entry " + std::to_string(idx) + " (game " + std::to_string(e.pAppID) +
                         "): " + why);
        pData.pEntryIdx = static_cast<std::int32_t>((idx + 1) % pEntryList.size());
        mSkipThisGame();
    }
    return mStoreRefusal(pEntryList[static_cast<std::size_t>(pData.pEntryIdx)].pAndroid).empty();
}

void clNewsManager::mEndGameRun() {
    if (!pData.pShown) {
        pPrgCtrl = enPrgCtrl::Ready;
        return;
    }
    // Moves past the game already shown. In a list of three, index 2 becomes 3, fails mEntryValid
    // and causes a reset. The bound avoids signed overflow, which is undefined.
    if (pData.pEntryIdx < INT32_MAX) pData.pEntryIdx += 1; // a damaged index past any list resets below
    // The video on disk belongs to the previous entry, so the new one needs its own download.
    pData.pVideo = false;
    pData.pShown = false;
    if (!mEntryValid()) pData.mReset();
    // An index that is gone or empty cannot say which game comes next: fetch it again.
    if (!mEntryValid()) {
        mFetchIndexAgain();
        return;
    }
    mSkipThisGame();
    // Saved before the download starts, so quitting now does not bring the shown game back.
    mSaveData();
    pPrgCtrl = enPrgCtrl::Analize;
}

bool clNewsManager::mCanShow() {
    if (!pData.pVideo || !mEntryValid() || !mExists(pVideoFile)) return false;
    const std::string& store = pEntryList[static_cast<std::size_t>(pData.pEntryIdx)].pAndroid;
    if (store.empty() || !mStoreRefusal(store).empty()) return false;
    pStoreURL = store;
    return true;
}

void clNewsManager::mShow() {
    // Saved at once, so if the game quits before mEndGameRun, the next start sees the flag and
    // moves on to another entry.
    pData.pShown = true;
    mSaveData();
}

std::string clNewsManager::mGetGameTitle() const {
    return mEntryValid() ? pEntryList[static_cast<std::size_t>(pData.pEntryIdx)].pName : std::string();
}

bool clNewsManager::mLoadData() {
    std::vector<std::uint8_t> bytes;
    std::string error;
    bool ok = eng::readFileLimited(pDataFile, cMAX_DATA_BYTES, bytes, error) &&
              clNewsFiles::mReadData(bytes.data(), bytes.size(), pData, error);
    pData.pVersion = cDATA_VERSION;
    if (!ok) eng::logLine("clNewsfeed::mLoadData -> Exception: " + error);
    return ok;
}

bool clNewsManager::mSaveData() {
    std::string error;
    if (!eng::writeFileReplacing(pDataFile, clNewsFiles::mWriteData(pData), error)) {
        clAuxFunctions::mLogSaveFailure("clNewsfeed::mSaveData -> Exception: " + error);
        return false;
    }
    return true;
}

bool clNewsManager::mLoadInfo(std::vector<stEntry>& aList, std::string& aError) const {
    std::vector<std::uint8_t> bytes;
    return eng::readFileLimited(pInfoFile, clNewsFiles::cMAX_INFO_BYTES, bytes, aError) &&
           clNewsFiles::mReadInfo(bytes.data(), bytes.size(), aList, aError);
}

void clNewsTypes::mNewsManager() {
    eng::Trace::add("news", [](eng::JsonWriter& w) {
        clNewsManager* n = clGameRefs::pNewsManager.get();
        if (!n) return false;
        w.beginObject().field("entries", n->pEntryList.size()).key("pData").beginObject();
        w.field("pEntryIdx", n->pData.pEntryIdx)
            .field("pInfo", n->pData.pInfo)
            .field("pShown", n->pData.pShown)
            .field("pVersion", n->pData.pVersion)
            .field("pVideo", n->pData.pVideo);
        w.endObject()
            .field("pPrgCtrl", clNewsManager::mName(n->pPrgCtrl))
            .field("pStoreURL", n->pStoreURL)
            .endObject();
        return true;
    });
}
