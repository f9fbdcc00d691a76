/*
 * Converts the profile between its data structure and a packed byte stream. mFields names the
 * fields once in file order, and mEncode and mDecode run it with a writer or a reader, so both
 * directions share one layout. The stream takes 45 bytes plus one per product: ten 4-byte integers
 * and five single-byte flags, with the product flags between them.
 */
#include "profile/clProfileFile.h"

namespace {

class clWriter {
public:
    std::vector<std::uint8_t> pBytes;
    void mInt(std::int32_t aValue) {
        // Unsigned, so the shifts work on the plain bit pattern of a negative value; the lowest
        // byte goes first, whatever the machine: 258 becomes 2, 1, 0, 0.
        auto u = static_cast<std::uint32_t>(aValue);
        for (int i = 0; i < 4; ++i)
            pBytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void mBool(bool aValue) { pBytes.push_back(aValue ? 1 : 0); }
};

class clReader {
public:
    explicit clReader(std::span<const std::uint8_t> aBytes) : pBytes(aBytes) {}
    bool mInt(std::int32_t& aValue) {
        // Checked before any change, so a short read leaves both aValue and the position alone.
        if (pPos + 4 > pBytes.size()) return false;
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<std::uint32_t>(pBytes[pPos + static_cast<std::size_t>(i)]) << (8 * i);
        aValue = static_cast<std::int32_t>(u);
        pPos += 4;
        return true;
    }
    // Any non-zero byte reads as true.
    bool mBool(bool& aValue) {
        if (pPos + 1 > pBytes.size()) return false;
        aValue = pBytes[pPos++] != 0;
        return true;
    }
    std::size_t mPos() const { return pPos; }

private:
    std::span<const std::uint8_t> pBytes;
    std::size_t pPos = 0;
};

// One walk over the fields in file order, shared by writing and reading.
template <class Io, class Data> bool mFields(Io& io, Data& d) {
    // The order is the file format, and no names or lengths are stored: moving or inserting a
    // field shifts everything after it. The || chain stops at the first failed read.
    if (!io.mInt(d.pVersion) || !io.mBool(d.pTutorial) || !io.mInt(d.pPrefs.pLanguage) ||
        !io.mBool(d.pPrefs.pVibration) || !io.mInt(d.pProperties.pStageIdx) ||
        !io.mInt(d.pProperties.pStageNum) || !io.mInt(d.pProperties.pScore.pPrevious) ||
        !io.mInt(d.pProperties.pScore.pCurrent) || !io.mInt(d.pProperties.pScore.pBest) ||
        !io.mInt(d.pShop.pTokens) || !io.mInt(d.pShop.pIndex))
        return false;
    for (auto& owned : d.pShop.pProduct) {
        bool v = owned;
        if (!io.mBool(v)) return false;
        owned = v;
    }
    return io.mBool(d.pStore.pNoAds) && io.mBool(d.pRate.pEnabled) && io.mBool(d.pRate.pReview) &&
           io.mInt(d.pRate.pCount);
}

// Writing never fails; these adapt the writer to the shared walk.
struct clWriteIo {
    clWriter& w;
    bool mInt(std::int32_t v) {
        w.mInt(v);
        return true;
    }
    bool mBool(bool v) {
        w.mBool(v);
        return true;
    }
};

} // namespace

std::vector<std::uint8_t> clProfileFile::mEncode(const clProfileManagerDefs::clData& aData) {
    clWriter w;
    w.pBytes.reserve(clProfileManagerDefs::cDATA_FILE_SIZE);
    clWriteIo io{w};
    // mFields assigns to its data even when writing, so it needs a copy that is not const.
    clProfileManagerDefs::clData copy = aData;
    mFields(io, copy);
    return w.pBytes;
}

bool clProfileFile::mDecode(std::span<const std::uint8_t> aBytes, clProfileManagerDefs::clData& aData,
                            std::string& aError) {
    clReader r(aBytes);
    // Reads straight into aData, so after a failure the fields before the break are already
    // overwritten. Bytes past the last field are ignored.
    if (mFields(r, aData)) return true;
    aError = "Unable to read beyond the end of the stream (" + std::to_string(aBytes.size()) + " of " +
             std::to_string(clProfileManagerDefs::cDATA_FILE_SIZE) + " bytes).";
    return false;
}
