#pragma once
// Numbers and texts as the interface shows them.
#include <cstdint>
#include <string>

class clTextFormat {
public:
    static std::string mFormatMoneyValue(std::int64_t aValue);
    // "N0": thousands separators, no decimals.
    static std::string mFormatValue(std::int64_t aValue);
    // Zero-padded to 2..7 digits ("0,005" for 5 at 4); other widths give the plain value.
    static std::string mFormatValue(std::int64_t aValue, int aNumDigits);
    static std::string mBoxStringAtCharCount(int aCharCount, const std::string& aString);
    static std::string mBoxStringAtCharCountNoReturnAtTheEnd(int aCharCount, const std::string& aString);
    static std::u16string mReverseString(const std::u16string& aString);
    static int mGetNumberCount(std::int64_t aNumber);
    static std::string mRemoveCharsAfterSpaceInString(const std::string& aValue);
};
