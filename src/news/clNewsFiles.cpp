/*
 * Converts the local news state and the downloaded entry index between bytes and structs. Reading
 * goes through clReader, a cursor that checks how much is left before it takes a field; the calls
 * are chained with &&, so the first failure ends the read and its reason stays in aError. Writing
 * goes through mPutInt32 and mPutText, which mirror the reader. The bytes hold no field tags or
 * record count, so a change of field order or type must be made on both sides together.
 */
#include "news/clNewsFiles.h"

#include <cstring>

namespace {

// Borrows the bytes, so the caller's buffer must outlive it. pPos never passes pSize, which keeps
// the unsigned pSize - pPos from wrapping round.
class clReader {
public:
    clReader(const std::uint8_t* aBytes, std::size_t aSize) : pBytes(aBytes), pSize(aSize) {}
    bool mAtEnd() const { return pPos >= pSize; }

    bool mInt32(std::int32_t& aOut, std::string& aError) {
        if (pSize - pPos < 4)
            return mFail("the file ends inside a 4-byte number at byte " + std::to_string(pPos), aError);
        // The low byte comes first in the file, so the loop runs from the last byte down: 01 02 00
        // 00 gives 0x0201, which is 513.
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | pBytes[pPos + static_cast<std::size_t>(i)];
        pPos += 4;
        // Copies the bits unchanged, so FF FF FF FF becomes -1.
        std::memcpy(&aOut, &v, 4);
        return true;
    }
    bool mBool(bool& aOut, std::string& aError) {
        if (mAtEnd()) return mFail("the file ends before a flag at byte " + std::to_string(pPos), aError);
        aOut = pBytes[pPos++] != 0;
        return true;
    }
    // A byte count in 7-bit groups (low group first), then that many bytes of UTF-8, at most
    // `aLimit` characters of it (a broken byte is one character, the replacement).
    bool mText(std::string& aOut, std::size_t aLimit, const char* aWhat, std::string& aError) {
        // Kept for the messages, which name where the length prefix starts even after pPos has
        // moved on.
        const std::size_t at = pPos;
        std::uint64_t length = 0;
        for (int shift = 0;; shift += 7) {
            // Five groups hold any 32-bit count; a sixth means a broken prefix, never a huge text.
            if (shift > 28)
                return mFail("the text length at byte " + std::to_string(at) + " is too long", aError);
            if (mAtEnd())
                return mFail("the file ends inside a text length at byte " + std::to_string(at), aError);
            const std::uint8_t b = pBytes[pPos++];
            // The bytes AC 02 give 0x2c plus 2 << 7, that is 44 + 256 = 300; the clear top bit of
            // 02 ends the prefix.
            length |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        // Five groups carry up to 35 bits, so a prefix that passed the shift check can still be
        // too large.
        if (length > 0x7fffffffu)
            return mFail("the text length at byte " + std::to_string(at) + " is too long", aError);
        if (length > pSize - pPos)
            return mFail("the text at byte " + std::to_string(at) + " says " + std::to_string(length) +
                             " bytes but only " + std::to_string(pSize - pPos) + " are left",
                         aError);
        const std::string what = std::string("the ") + aWhat + " at byte " + std::to_string(at);
        // A UTF-8 character takes at most four bytes, so a text limited to 48 characters is turned
        // down at 193 bytes, before any decoding or copying.
        if (length > 4 * aLimit)
            return mFail(what + " is " + std::to_string(length) + " bytes, more than " +
                             std::to_string(aLimit) + " characters can take",
                         aError);
        aOut = mValidUtf8(pBytes + pPos, static_cast<std::size_t>(length));
        pPos += static_cast<std::size_t>(length);
        // Counted on the repaired text, so each replacement character counts towards the limit.
        // aOut is already filled if this check fails.
        const std::size_t characters = mCharacters(aOut);
        if (characters > aLimit)
            return mFail(what + " has " + std::to_string(characters) + " characters, more than the " +
                             std::to_string(aLimit) + " it may hold",
                         aError);
        return true;
    }

private:
    static bool mFail(std::string aWhy, std::string& aError) {
        aError = std::move(aWhy);
        return false;
    }
    static std::size_t mCharacters(const std::string& aValid) {
        std::size_t n = 0;
        // Continuation bytes look like 10xxxxxx and are left out, so the two bytes C3 A9 count as
        // one character.
        for (const char c : aValid)
            n += (static_cast<std::uint8_t>(c) & 0xc0) != 0x80;
        return n;
    }
    // Broken sequences become U+FFFD, as a UTF-8 decoder reads them.
    static std::string mValidUtf8(const std::uint8_t* s, std::size_t n) {
        std::string out;
        out.reserve(n);
        std::size_t i = 0;
        while (i < n) {
            const std::uint8_t c = s[i];
            // The lead byte's top bits give the sequence length; 0 marks a byte that cannot start
            // one, such as a stray continuation byte.
            std::size_t len = c < 0x80           ? 1
                              : (c >> 5) == 0x6  ? 2
                              : (c >> 4) == 0xe  ? 3
                              : (c >> 3) == 0x1e ? 4
                                                 : 0;
            // Settled before the loop below, so a sequence cut off by the end of the text is never
            // read past it.
            bool ok = len > 0 && i + len <= n;
            std::uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1fu) : len == 3 ? (c & 0x0fu) : (c & 0x07u);
            for (std::size_t k = 1; ok && k < len; ++k) {
                ok = (s[i + k] & 0xc0) == 0x80;
                // Each continuation byte adds six bits: E2 82 AC goes 2, 130, 8364, which is
                // U+20AC.
                cp = (cp << 6) | (s[i + k] & 0x3fu);
            }
            // No overlong forms, surrogates or values past U+10FFFF.
            if (ok && len > 1)
                ok = !(len == 2 && cp < 0x80) && !(len == 3 && cp < 0x800) && !(len == 4 && cp < 0x10000) &&
                     !(cp >= 0xd800 && cp <= 0xdfff) && cp <= 0x10ffff;
            if (ok) {
                out.append(reinterpret_cast<const char*>(s + i), len);
                i += len;
            } else {
                out += "\xef\xbf\xbd";
                // Steps over one byte only, so what follows a bad lead byte is still tried: C3 41
                // gives U+FFFD and then "A".
                ++i;
            }
        }
        return out;
    }

    const std::uint8_t* pBytes;
    std::size_t pSize;
    std::size_t pPos = 0;
};

std::string mTrim(const std::string& s) {
    const char* ws = " \t\n\v\f\r";
    const std::size_t a = s.find_first_not_of(ws);
    // Text of nothing but whitespace becomes empty; substr would throw on npos.
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(ws) - a + 1);
}

void mPutInt32(std::vector<std::uint8_t>& out, std::int32_t v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// The do-while writes a length byte even for an empty text, a single 0, which the reader needs to
// stay in step. A size of 300 is written as AC 02.
void mPutText(std::vector<std::uint8_t>& out, const std::string& s) {
    std::uint64_t n = s.size();
    do {
        std::uint8_t b = n & 0x7f;
        n >>= 7;
        if (n) b |= 0x80;
        out.push_back(b);
    } while (n);
    out.insert(out.end(), s.begin(), s.end());
}

} // namespace

// Fields go straight into aData as they are read, two numbers and three flags making 4 + 4 + 3 =
// 11 bytes. Bytes after those are ignored.
bool clNewsFiles::mReadData(const std::uint8_t* aBytes, std::size_t aSize, clNewsManager::clData& aData,
                            std::string& aError) {
    clReader r(aBytes, aSize);
    return r.mInt32(aData.pVersion, aError) && r.mInt32(aData.pEntryIdx, aError) &&
           r.mBool(aData.pInfo, aError) && r.mBool(aData.pVideo, aError) && r.mBool(aData.pShown, aError);
}

std::vector<std::uint8_t> clNewsFiles::mWriteData(const clNewsManager::clData& aData) {
    std::vector<std::uint8_t> out;
    mPutInt32(out, aData.pVersion);
    mPutInt32(out, aData.pEntryIdx);
    for (bool b : {aData.pInfo, aData.pVideo, aData.pShown})
        out.push_back(b ? 1 : 0);
    return out;
}

// Appends to aList without clearing it. Zero bytes are a valid index with no entries.
bool clNewsFiles::mReadInfo(const std::uint8_t* aBytes, std::size_t aSize,
                            std::vector<clNewsManager::stEntry>& aList, std::string& aError) {
    if (aSize > cMAX_INFO_BYTES) {
        aError = "the index is " + std::to_string(aSize) + " bytes, more than the " +
                 std::to_string(cMAX_INFO_BYTES) + " it may hold";
        return false;
    }
    clReader r(aBytes, aSize);
    while (!r.mAtEnd()) {
        // Tested while bytes remain, so exactly cMAX_ENTRIES entries pass and one more record
        // fails before it is parsed. Entries the caller already had in aList count too.
        if (aList.size() >= cMAX_ENTRIES) {
            aError = "the index holds more than " + std::to_string(cMAX_ENTRIES) + " entries";
            return false;
        }
        // Filled apart from the list, so a record that fails halfway is dropped and aList holds
        // whole entries.
        clNewsManager::stEntry e;
        if (!(r.mInt32(e.pAppID, aError) && r.mText(e.pName, cMAX_NAME_CHARACTERS, "name", aError) &&
              r.mText(e.pURL, cMAX_ADDRESS_CHARACTERS, "video address", aError) &&
              r.mText(e.pIOS, cMAX_ADDRESS_CHARACTERS, "iOS store address", aError) &&
              r.mText(e.pAndroid, cMAX_ADDRESS_CHARACTERS, "store address", aError)))
            return false;
        // Trimming comes after the limits were checked, so surrounding spaces count towards them.
        for (std::string* s : {&e.pName, &e.pURL, &e.pIOS, &e.pAndroid})
            *s = mTrim(*s);
        aList.push_back(std::move(e));
    }
    return true;
}

// An entry with four empty texts takes 8 bytes: four for pAppID and one zero length for each text.
std::vector<std::uint8_t> clNewsFiles::mWriteInfo(const std::vector<clNewsManager::stEntry>& aList) {
    std::vector<std::uint8_t> out;
    for (const auto& e : aList) {
        mPutInt32(out, e.pAppID);
        for (const std::string* s : {&e.pName, &e.pURL, &e.pIOS, &e.pAndroid})
            mPutText(out, *s);
    }
    return out;
}
