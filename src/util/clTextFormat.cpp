/*
 * Turns numbers into grouped or padded text, and wraps or trims strings. The number formats go
 * through mGrouped, apart from widths it is not meant for, and both boxing functions share mWrap
 * and differ only in its flag.
 */
#include "util/clTextFormat.h"

#include <string>

namespace {
// Digits grouped by three with ","; at least aMinDigits digits, zero-padded.
std::string mGrouped(std::int64_t aValue, int aMinDigits, bool aGroup) {
    const bool negative = aValue < 0;
    // Negating as unsigned avoids the overflow that the lowest 64-bit value would cause.
    std::string digits = std::to_string(negative ? -static_cast<unsigned long long>(aValue)
                                                 : static_cast<unsigned long long>(aValue));
    // The sign is not counted as a digit: -5 at four digits gives "-0,005".
    if (static_cast<int>(digits.size()) < aMinDigits)
        digits.insert(0, static_cast<std::size_t>(aMinDigits) - digits.size(), '0');
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one before
        // the 2 and one before the 5.
        if (aGroup && i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

// Handles each line of the input separately and counts afresh in each. With aReturnAtTheEnd a
// newline follows each of them, the last included.
std::string mWrap(int aCharCount, const std::string& aString, bool aReturnAtTheEnd) {
    std::string out;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = aString.find('\n', start);
        std::string piece = aString.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int count = 0;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            out += piece[i];
            ++count;
            // Breaks only after a space, so words stay whole and a line can exceed aCharCount.
            // With 5, "ab cd ef" breaks after the second space, at count 6. A space that ends the
            // piece causes no break.
            if (count >= aCharCount - 1 && piece[i] == ' ' && i + 1 < piece.size()) {
                out += '\n';
                count = 0;
            }
        }
        if (aReturnAtTheEnd) out += '\n';
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}
} // namespace

std::string clTextFormat::mFormatMoneyValue(std::int64_t aValue) {
    return "$" + mFormatValue(aValue);
}

std::string clTextFormat::mFormatValue(std::int64_t aValue) {
    return mGrouped(aValue, 1, true);
}

std::string clTextFormat::mFormatValue(std::int64_t aValue, int aNumDigits) {
    if (aNumDigits < 2 || aNumDigits > 7) return std::to_string(aValue);
    // Commas start at width 4: 1234 gives "1234" at width 3 and "1,234" at width 4.
    return mGrouped(aValue, aNumDigits, aNumDigits >= 4);
}

std::string clTextFormat::mBoxStringAtCharCount(int aCharCount, const std::string& aString) {
    return mWrap(aCharCount, aString, true);
}

std::string clTextFormat::mBoxStringAtCharCountNoReturnAtTheEnd(int aCharCount, const std::string& aString) {
    return mWrap(aCharCount, aString, false);
}

std::u16string clTextFormat::mReverseString(const std::u16string& aString) {
    return std::u16string(aString.rbegin(), aString.rend());
}

int clTextFormat::mGetNumberCount(std::int64_t aNumber) {
    // Zero has one digit, though the loop would count none; negative numbers also give 1.
    if (aNumber <= 0) return 1;
    int n = 0;
    for (; aNumber > 0; aNumber /= 10)
        ++n;
    return n;
}

std::string clTextFormat::mRemoveCharsAfterSpaceInString(const std::string& aValue) {
    // Without a space find returns npos, and substr then keeps the whole text.
    return aValue.substr(0, aValue.find(' '));
}
