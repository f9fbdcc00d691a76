/*
 * Reads a level out of an NRBF stream in a single pass, without building the object graph. Each
 * class gets a role from its members' names and types, and objects with a role are kept in compact
 * tables that an id table points into. Once the end record is reached, mDecode follows the ids
 * from the root through the lists and patterns to the elements and copies them into the result.
 * Whatever does not fit the expected form throws stDecline, which mTryRead turns into an empty
 * optional.
 */
#include "level/nrbf/clNrbfLevelReader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include <sys/mman.h>

#include "engine/core/std_compat.h"
#include "level/nrbf/clNrbfGraph.h"
#include "level/nrbf/clNrbfReader.h"

namespace {

// Anything the one pass does not take; the graph reader then reads (and words) it.
struct stDecline {};
// Marked noreturn so that functions with a result, such as mMetadataClass, may end in this call.
[[noreturn]] void mDecline() {
    throw stDecline{};
}

// What the decoder may take an object of a class for, from the names and types of its members.
enum class enRole : std::uint8_t { None, Root, List, Pattern, Element, Vector };

// How a member's value is read: skipped by size, or kept in a capture slot.
enum class enOp : std::uint8_t { Skip1, Skip2, Skip4, Skip8, Decimal, Char, Record };
// One step in reading an object. The steps stand in stream order, so the names are looked at once
// per class and not again for each object.
struct stMember {
    enOp pOp;
    std::int8_t pSlot; // capture slot, -1: not kept
};
struct stClass {
    std::vector<stMember> pMembers;
    enRole pRole = enRole::None;
};

// A kept member value. Left unset where it is made for every member of a class (each role's
// members are all there), so that nothing is cleared per object.
struct stCapture {
    enum class enKind : std::uint8_t { Null, Primitive, Reference, Inline };
    enKind pKind;
    bool pVector;         // an inline object read as a vector: pXyz holds it
    std::int32_t pId;     // Reference, Inline
    // Kept as raw bits because the slot's role decides later whether they are an integer or a
    // float.
    std::uint32_t pBits;  // Primitive: the four bytes of an Int32 or Single
    // Stays 1 for a single value, so mArray can subtract it from the slots left whatever was read.
    std::uint32_t pCount; // null runs in arrays
    float pXyz[3];
};

// The members each role reads, in capture-slot order, with the primitive type each must have
// (Null: a record value).
struct stNeed {
    const char* pName;
    enNrbfPrimitive pType;
};
constexpr stNeed cROOT[] = {{"pPattern", enNrbfPrimitive::Null}};
constexpr stNeed cLIST[] = {{"_items", enNrbfPrimitive::Null}, {"_size", enNrbfPrimitive::Int32}};
constexpr stNeed cPATTERN[] = {{"pElement", enNrbfPrimitive::Null}};
// The order fixes the slot numbers that mElement reads: pPosition is slot 2 and pDelayRun slot 5.
// A change here needs the same change there.
constexpr stNeed cELEMENT[] = {
    {"pType", enNrbfPrimitive::Int32},      {"pID", enNrbfPrimitive::Int32},
    {"pPosition", enNrbfPrimitive::Null},   {"pRotation", enNrbfPrimitive::Null},
    {"pBehavior", enNrbfPrimitive::Int32},  {"pDelayRun", enNrbfPrimitive::Single},
    {"pMoveCtrl", enNrbfPrimitive::Int32},  {"pRotateCtrl", enNrbfPrimitive::Int32},
    {"pScaleCtrl", enNrbfPrimitive::Int32}, {"pJumpCtrl", enNrbfPrimitive::Int32}};
constexpr stNeed cVECTOR[] = {
    {"pX", enNrbfPrimitive::Single}, {"pY", enNrbfPrimitive::Single}, {"pZ", enNrbfPrimitive::Single}};
// The element role has the most members, ten, so a capture array of this size holds any role.
constexpr std::size_t cSLOTS = std::size(cELEMENT);

// A root, list or pattern object: the members the decoder follows.
struct stRefObject {
    enRole pRole;
    stCapture pFirst;       // pPattern, _items or pElement
    std::int32_t pSize = 0; // lists
};
// pLength counts all slots including nulls, while a run of nulls takes just two entries in pSlots,
// so the two numbers can differ.
struct stArray {
    std::uint32_t pFirstSlot = 0, pSlotCount = 0; // in pSlots
    std::uint32_t pLength = 0;
    bool pRankOne = true;
};

// Room for a table of megabytes filled once, in huge pages where the system lends them on
// request: in small pages every 4 kB written first costs a page fault.
template <typename T> void mReserveLarge(std::vector<T>& aTable, std::size_t aCount) {
    aTable.reserve(aCount);
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t cPAGE = 4096;
    // The advice has to cover whole pages, so the start is rounded up and the end down: a table
    // from address 5000 to 20000 is advised from 8192 to 16384.
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(aTable.data()) + cPAGE - 1) & ~(cPAGE - 1);
    const std::uintptr_t end =
        reinterpret_cast<std::uintptr_t>(aTable.data() + aTable.capacity()) & ~(cPAGE - 1);
    // A table smaller than a page can leave nothing between the two bounds. The result is ignored
    // because the advice affects only speed; the reserved memory works either way.
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

// Good for one mRead call: pAt only moves forward and the tables are not reset.
class clOnePass {
public:
    // The id limit follows the size of the stream, so a stray large id cannot blow up the table:
    // 4000 bytes allow ids up to 1000 + 1024 = 2024, in either sign. The budget is one unit per
    // byte and is spent in mDecode.
    explicit clOnePass(std::span<const std::uint8_t> aData)
        : pBegin(aData.data()), pAt(aData.data()), pEnd(aData.data() + aData.size()),
          pIdLimit(aData.size() / 4 + 1024), pBudget(aData.size()) {}

    clLevelDefs mRead() {
        if (pEnd - pBegin > std::numeric_limits<std::int32_t>::max()) mDecline();
        // An element record takes some 50 to 100 bytes, and the lists' arrays hold spare default
        // elements too: room for the most there can be, since pages never written cost nothing,
        // while growing a full table copies it into fresh pages.
        mReserveLarge(pElements, static_cast<std::size_t>(pEnd - pBegin) / 48);
        pSlots.reserve(static_cast<std::size_t>(pEnd - pBegin) / 48);
        // Ids are numbered from 1 in the order written: the table grows in place up to its limit.
        mReserveLarge(pPositive, pIdLimit + 1);
        mHeader();
        for (;;) {
            const std::uint8_t kind = mU8();
            switch (kind) {
            case 12:
                mLibrary();
                break;
            case 1:
            case 4:
            case 5:
            case 7:
                // No capture is passed, as a top-level object has no member waiting for its value.
                mObject(kind, 0, nullptr);
                break;
            case 11:
                // The end record has to be the last byte. Decoding waits until here because a
                // reference may stand before the object it names.
                if (pAt != pEnd) mDecline();
                return mDecode();
            default:
                mDecline();
            }
        }
    }

private:
    // Object table entries: kind in the low bits, index above.
    enum enKind : std::uint32_t {
        cUNDEFINED = 0,
        // An object without a role: its members are not kept, and the entry only tells that the id
        // exists.
        cOTHER = 1,
        cREFS = 2,
        cELEMENT_KIND = 3,
        cARRAY = 4,
        // Has no index either, since the floats go into the capture of the member that holds the
        // vector inline.
        cVECTOR_KIND = 5
    };
    // Marks a null run in pSlots. mArray declines an object with this id, so the marker cannot be
    // mistaken for one.
    static constexpr std::int32_t cNULL_SLOT = std::numeric_limits<std::int32_t>::min();

    const std::uint8_t* pBegin;
    const std::uint8_t* pAt;
    const std::uint8_t* pEnd;
    std::size_t pIdLimit;
    std::size_t pBudget;
    std::int32_t pRootId = 0;
    std::vector<std::int32_t> pLibraries;
    std::vector<stClass> pClasses;
    std::vector<std::pair<std::int32_t, std::uint32_t>> pMetadata; // object id -> class
    // Row of pMetadata found last, tried first by the next search.
    std::size_t pLastMetadata = 0;
    std::vector<std::uint32_t> pPositive, pNegative; // object id -> entry
    std::vector<std::int32_t> pReferences;           // every member reference, checked at the end
    std::vector<stRefObject> pRefObjects;
    std::vector<clBaseDefs::stElementEntry> pElements;
    std::vector<stArray> pArrays;
    std::vector<std::int32_t> pSlots; // ids; a null run is cNULL_SLOT then its count
    std::vector<std::int32_t> pPath;  // objects being decoded, for cycles

    // ---- bytes ----
    std::size_t mLeft() const { return static_cast<std::size_t>(pEnd - pAt); }
    // Compares with the bytes left instead of moving pAt ahead, so a huge count cannot overflow
    // the pointer.
    void mNeed(std::size_t aBytes) const {
        if (aBytes > mLeft()) mDecline();
    }
    std::uint8_t mU8() {
        mNeed(1);
        return *pAt++;
    }
    std::uint32_t mU32() {
        mNeed(4);
        std::uint32_t v;
        // The stream is little-endian whatever the machine is. The copy also works where pAt is
        // not on a four-byte boundary.
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, pAt, 4);
        } else {
            v = static_cast<std::uint32_t>(pAt[0]) | static_cast<std::uint32_t>(pAt[1]) << 8 |
                static_cast<std::uint32_t>(pAt[2]) << 16 | static_cast<std::uint32_t>(pAt[3]) << 24;
        }
        pAt += 4;
        return v;
    }
    std::int32_t mI32() { return static_cast<std::int32_t>(mU32()); }
    // The length comes first, seven bits per byte with the low ones leading, and a set top bit
    // announces another byte: 0xAC 0x02 gives 44 + 2 * 128 = 300. The view points into the input,
    // so it lasts as long as that does.
    std::string_view mString() {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t b = mU8();
            // The fifth byte may add only bits 28 to 30. A set top bit is refused here as well,
            // which ends the loop after five bytes at most.
            if (i == 4 && (b & 0xF8) != 0) mDecline();
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        mNeed(length);
        std::string_view s(reinterpret_cast<const char*>(pAt), length);
        pAt += length;
        return s;
    }

    // ---- records ----
    void mHeader() {
        if (mU8() != 0) mDecline();
        pRootId = mI32();
        // The header id, read only to get to the version numbers behind it.
        mI32();
        const std::int32_t major = mI32(), minor = mI32();
        if (major != 1 || minor != 0) mDecline();
    }

    void mLibrary() {
        const std::int32_t id = mI32();
        // The name is passed over; the id is enough for mCheckLibrary.
        mString();
        if (std::find(pLibraries.begin(), pLibraries.end(), id) != pLibraries.end()) mDecline();
        pLibraries.push_back(id);
    }

    // The library record has to come earlier in the stream than a class or type that names it.
    void mCheckLibrary(std::int32_t aId) const {
        if (std::find(pLibraries.begin(), pLibraries.end(), aId) == pLibraries.end()) mDecline();
    }

    enNrbfPrimitive mPrimitiveType() {
        const std::uint8_t p = mU8();
        // 4 is a gap in the enum, and 17 and 18, Null and String, are not accepted as declared
        // types.
        if (p < 1 || p > 16 || p == 4) mDecline();
        return static_cast<enNrbfPrimitive>(p);
    }

    // The type information of a member or of an array's elements; the primitive type, or Null.
    enNrbfPrimitive mTypeInfo(std::uint8_t aBinary) {
        switch (static_cast<enNrbfBinaryType>(aBinary)) {
        case enNrbfBinaryType::Primitive:
        case enNrbfBinaryType::PrimitiveArray:
            return mPrimitiveType();
        case enNrbfBinaryType::SystemClass:
            mString();
            break;
        case enNrbfBinaryType::Class:
            mString();
            mCheckLibrary(mI32());
            break;
        // Strings, plain objects and arrays of either carry nothing beyond the type byte, so
        // nothing may be read here or all that follows would shift.
        default:
            break;
        }
        return enNrbfPrimitive::Null;
    }

    std::uint8_t mBinaryType() {
        const std::uint8_t b = mU8();
        if (b > 7) mDecline();
        return b;
    }

    // Sizes are those in the stream, not in memory. Null and String cannot arrive, as
    // mPrimitiveType refuses them, so the default stands for Boolean, Byte and SByte.
    static enOp mOpOf(enNrbfPrimitive aType) {
        switch (aType) {
        case enNrbfPrimitive::Int16:
        case enNrbfPrimitive::UInt16:
            return enOp::Skip2;
        case enNrbfPrimitive::Int32:
        case enNrbfPrimitive::UInt32:
        case enNrbfPrimitive::Single:
            return enOp::Skip4;
        case enNrbfPrimitive::Int64:
        case enNrbfPrimitive::UInt64:
        case enNrbfPrimitive::Double:
        case enNrbfPrimitive::TimeSpan:
        case enNrbfPrimitive::DateTime:
            return enOp::Skip8;
        case enNrbfPrimitive::Decimal:
            return enOp::Decimal;
        case enNrbfPrimitive::Char:
            return enOp::Char;
        default:
            return enOp::Skip1;
        }
    }

    void mSkipPrimitive(enOp aOp) {
        switch (aOp) {
        case enOp::Skip1:
            mNeed(1);
            pAt += 1;
            break;
        case enOp::Skip2:
            mNeed(2);
            pAt += 2;
            break;
        case enOp::Skip4:
            mNeed(4);
            pAt += 4;
            break;
        case enOp::Skip8:
            mNeed(8);
            pAt += 8;
            break;
        case enOp::Decimal:
            // A Decimal is written as text with a length in front, so its size is not fixed.
            mString();
            break;
        case enOp::Char: {
            const std::uint8_t lead = mU8();
            // A Char is UTF-8, and its first byte tells how many follow: 0xE2 >> 4 is 14, so two
            // more. A byte such as 0x80, which can only continue a character, gives -1.
            const int extra = lead < 0x80         ? 0
                              : (lead >> 5) == 6  ? 1
                              : (lead >> 4) == 14 ? 2
                              : (lead >> 3) == 30 ? 3
                                                  : -1;
            if (extra < 0) mDecline();
            for (int i = 0; i < extra; ++i)
                if ((mU8() & 0xC0) != 0x80) mDecline();
            break;
        }
        // Not passed here: record values go through mRecordValue, since their size is known only
        // by reading them.
        case enOp::Record:
            break;
        }
    }

    // The stream gives all names, then all type bytes, then the extra type information member by
    // member, and last the library id unless it is a system class. The loops have to stay apart to
    // follow that order.
    std::uint32_t mClassMetadata(bool aSystem) {
        mString(); // the class's name: members are found by name, whatever the class is called
        const std::int32_t count = mI32();
        // A member needs at least two bytes, one for its name's length and one for its type, so
        // with 100 bytes left a count of 51 cannot be true. Checked before the vectors are sized
        // by it.
        if (count < 0 || static_cast<std::size_t>(count) > mLeft() / 2) mDecline();
        std::vector<std::string_view> names(static_cast<std::size_t>(count));
        for (auto& n : names)
            n = mString();
        std::vector<std::uint8_t> binary(static_cast<std::size_t>(count));
        for (auto& b : binary)
            b = mBinaryType();
        stClass cls;
        std::vector<enNrbfPrimitive> types(static_cast<std::size_t>(count));
        cls.pMembers.reserve(binary.size());
        for (std::size_t i = 0; i < binary.size(); ++i) {
            types[i] = mTypeInfo(binary[i]);
            const bool primitive = binary[i] == static_cast<std::uint8_t>(enNrbfBinaryType::Primitive);
            // mTypeInfo also returns the element type of a primitive array, but such a member's
            // value is a record. Without this an Int32 array could pass for an Int32 in
            // mAssignRole.
            if (!primitive) types[i] = enNrbfPrimitive::Null;
            cls.pMembers.push_back({primitive ? mOpOf(types[i]) : enOp::Record, -1});
        }
        if (!aSystem) mCheckLibrary(mI32());
        mAssignRole(cls, names, types);
        // Callers get the index and not a reference, because pClasses moves when it grows.
        pClasses.push_back(std::move(cls));
        return static_cast<std::uint32_t>(pClasses.size() - 1);
    }

    // The role whose members the class has, first by name, of the right types. A class fit for
    // two roles is declined: no level file has one.
    static void mAssignRole(stClass& aClass, const std::vector<std::string_view>& aNames,
                            const std::vector<enNrbfPrimitive>& aTypes) {
        auto fits = [&](std::span<const stNeed> aNeeds) {
            for (const stNeed& need : aNeeds) {
                auto it = std::find(aNames.begin(), aNames.end(), need.pName);
                if (it == aNames.end() || aTypes[static_cast<std::size_t>(it - aNames.begin())] != need.pType)
                    return false;
            }
            // Further members do no harm: they keep slot -1 and are read past.
            return true;
        };
        struct stCandidate {
            enRole pRole;
            std::span<const stNeed> pNeeds;
        };
        const stCandidate candidates[] = {{enRole::Root, cROOT},
                                          {enRole::List, cLIST},
                                          {enRole::Pattern, cPATTERN},
                                          {enRole::Element, cELEMENT},
                                          {enRole::Vector, cVECTOR}};
        for (const stCandidate& c : candidates) {
            if (!fits(c.pNeeds)) continue;
            if (aClass.pRole != enRole::None) mDecline();
            aClass.pRole = c.pRole;
            for (std::size_t s = 0; s < c.pNeeds.size(); ++s) {
                auto it = std::find(aNames.begin(), aNames.end(), c.pNeeds[s].pName);
                // The slot is the place in the role's list, not in the class: a pY stored first
                // still gets slot 1.
                aClass.pMembers[static_cast<std::size_t>(it - aNames.begin())].pSlot =
                    static_cast<std::int8_t>(s);
            }
        }
    }

    // Entry of an id for writing, made if missing. The reference holds only until the next call,
    // which may grow the table.
    std::uint32_t& mEntry(std::int32_t aId) {
        const bool negative = aId < 0;
        // Negative ids have their own table, by absolute value: -3 is entry 3 of pNegative. The id
        // is widened first because the lowest 32-bit value has no positive counterpart in 32 bits.
        const std::uint64_t index = negative ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(aId))
                                             : static_cast<std::uint64_t>(aId);
        if (index > pIdLimit) mDecline();
        std::vector<std::uint32_t>& table = negative ? pNegative : pPositive;
        // Inside reserved room the table grows just as far as needed; beyond it, at least to
        // double. pNegative starts without room: id -1 makes it 2 long, -2 makes it 4, and -3 then
        // fits without a copy.
        if (index >= table.size())
            table.resize(index < table.capacity()
                             ? static_cast<std::size_t>(index) + 1
                             : std::max<std::size_t>(static_cast<std::size_t>(index) + 1, table.size() * 2),
                         cUNDEFINED);
        return table[static_cast<std::size_t>(index)];
    }

    // Lookup that does not grow the table: an id past its end counts as undefined.
    std::uint32_t mFind(std::int32_t aId) const {
        const bool negative = aId < 0;
        const std::uint64_t index = negative ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(aId))
                                             : static_cast<std::uint64_t>(aId);
        const std::vector<std::uint32_t>& table = negative ? pNegative : pPositive;
        return index < table.size() ? table[static_cast<std::size_t>(index)] : cUNDEFINED;
    }

    void mDefine(std::int32_t aId, std::uint32_t aKind, std::size_t aIndex) {
        std::uint32_t& e = mEntry(aId);
        if (e != cUNDEFINED) mDecline(); // an id used twice
        // The kind takes the low three bits and the index the rest: element 5 becomes 3 | 5 << 3 =
        // 43, from which mKindOf gets 3 and mIndexOf 5.
        e = aKind | static_cast<std::uint32_t>(aIndex) << 3;
    }

    // Finds the class of an earlier object whose metadata a later one shares. A run of objects
    // that name the same one is served by the remembered row without a search.
    std::uint32_t mMetadataClass(std::int32_t aId) {
        if (pLastMetadata < pMetadata.size() && pMetadata[pLastMetadata].first == aId)
            return pMetadata[pLastMetadata].second;
        for (std::size_t i = 0; i < pMetadata.size(); ++i)
            if (pMetadata[i].first == aId) {
                pLastMetadata = i;
                return pMetadata[i].second;
            }
        // The id has to belong to an object already met with its full metadata; one that comes
        // later is not waited for.
        mDecline();
    }

    // A value that is a record: a reference, a null, an inline object or (in arrays, at most
    // aSlots) a run of nulls.
    stCapture mRecordValue(int aDepth, std::uint32_t aSlots) {
        // Starts out as a single null, which is the finished answer for record 10.
        stCapture c{stCapture::enKind::Null, false, 0, 0, 1, {0, 0, 0}};
        for (;;) {
            const std::uint8_t kind = mU8();
            switch (kind) {
            case 12:
                mLibrary();
                // A library record may stand in front of the value that needs it. It is no value
                // itself, so reading goes on.
                continue;
            case 10:
                return c;
            case 9:
                c.pKind = stCapture::enKind::Reference;
                c.pId = mI32();
                // The target may come later in the stream, so mDecode checks that it exists.
                pReferences.push_back(c.pId);
                return c;
            case 1:
            case 4:
            case 5:
            case 7:
                c.pKind = stCapture::enKind::Inline;
                // The capture goes along so that a vector can leave its floats in it.
                c.pId = mObject(kind, aDepth + 1, &c);
                return c;
            case 13:
            case 14: {
                // Members pass 0, since a member is one value and cannot take a run.
                if (aSlots == 0) mDecline();
                const std::uint32_t n = kind == 13 ? mU8() : mU32();
                // A run longer than the slots left would make the unsigned count in mArray wrap
                // round.
                if (n == 0 || n > aSlots) mDecline();
                c.pCount = n;
                return c;
            }
            // Strings and typed primitives end up here too, so a stream with such a value is left
            // to the graph reader.
            default:
                mDecline();
            }
        }
    }

    // One object record, its kind byte read; its id. A vector read inline is also left in aInto.
    std::int32_t mObject(std::uint8_t aKind, int aDepth, stCapture* aInto) {
        // Inline objects and arrays are read by recursion, and this bounds the stack they use.
        if (aDepth > clNrbfReader::cMAX_DEPTH) mDecline();
        if (aKind == 7) return mArray(aDepth);
        const std::int32_t id = mI32();
        std::uint32_t cls;
        if (aKind == 1) {
            cls = mMetadataClass(mI32());
        } else {
            cls = mClassMetadata(aKind == 4);
            // Entered before the members are read, so that an object nested in this one can
            // already share its class.
            pMetadata.emplace_back(id, cls);
        }
        stCapture kept[cSLOTS]; // every slot of the class's role is set below
        const std::size_t count = pClasses[cls].pMembers.size(); // by index: nested records add classes
        for (std::size_t i = 0; i < count; ++i) {
            // A copy, because a reference would dangle once a nested record makes pClasses grow.
            const stMember m = pClasses[cls].pMembers[i];
            if (m.pOp == enOp::Record) {
                // Read even when the member is not kept, as the objects nested in it still have to
                // enter the tables.
                stCapture v = mRecordValue(aDepth, 0);
                if (m.pSlot >= 0) kept[m.pSlot] = v;
            } else if (m.pSlot >= 0) {
                kept[m.pSlot].pKind = stCapture::enKind::Primitive;
                kept[m.pSlot].pBits = mU32(); // kept members are all Int32 or Single
            } else {
                mSkipPrimitive(m.pOp);
            }
        }
        switch (pClasses[cls].pRole) {
        case enRole::Root:
        case enRole::List:
        case enRole::Pattern:
            mDefine(id, cREFS, pRefObjects.size());
            // kept[1] is set only for lists, where it is _size; for the other roles it must not be
            // read.
            pRefObjects.push_back(
                {pClasses[cls].pRole, kept[0],
                 pClasses[cls].pRole == enRole::List ? static_cast<std::int32_t>(kept[1].pBits) : 0});
            break;
        case enRole::Element:
            mDefine(id, cELEMENT_KIND, pElements.size());
            pElements.push_back(mElement(kept));
            break;
        case enRole::Vector:
            mDefine(id, cVECTOR_KIND, 0);
            // Null for a vector at top level. Its floats are then dropped, and an element that
            // refers to it is declined by mVector.
            if (aInto) {
                aInto->pVector = true;
                for (int k = 0; k < 3; ++k)
                    aInto->pXyz[k] = std::bit_cast<float>(kept[k].pBits);
            }
            break;
        case enRole::None:
            mDefine(id, cOTHER, 0);
            break;
        }
        return id;
    }

    static clBaseDefs::stVector3 mVector(const stCapture& aValue) {
        // A null is declined here as well, and so is an inline object of some other class.
        if (aValue.pKind != stCapture::enKind::Inline || !aValue.pVector)
            mDecline(); // by reference: rare, left to the graph
        clBaseDefs::stVector3 v;
        v.pX = aValue.pXyz[0];
        v.pY = aValue.pXyz[1];
        v.pZ = aValue.pXyz[2];
        return v;
    }

    // Slot numbers follow the order of cELEMENT, all of whose members are set by the time this
    // runs.
    static clBaseDefs::stElementEntry mElement(const stCapture (&aKept)[cSLOTS]) {
        auto i32 = [&](int s) { return static_cast<std::int32_t>(aKept[s].pBits); };
        clBaseDefs::stElementEntry e;
        e.pType = i32(0);
        e.pID = i32(1);
        e.pPosition = mVector(aKept[2]);
        e.pRotation = mVector(aKept[3]);
        e.pBehavior = i32(4);
        // Takes the bits over unchanged instead of converting a number: 0x3F800000 becomes 1.0.
        e.pDelayRun = std::bit_cast<float>(aKept[5].pBits);
        e.pMoveCtrl = i32(6);
        e.pRotateCtrl = i32(7);
        e.pScaleCtrl = i32(8);
        e.pJumpCtrl = i32(9);
        return e;
    }

    std::int32_t mArray(int aDepth) {
        const std::int32_t id = mI32();
        const std::uint8_t shape = mU8();
        if (shape > 5) mDecline();
        const std::int32_t rank = mI32();
        if (rank < 1 || rank > 32) mDecline();
        // Single and jagged arrays have one dimension, with or without lower bounds. Only the
        // rectangular shapes, 2 and 5, may have more.
        if ((shape == 0 || shape == 1 || shape == 3 || shape == 4) && rank != 1) mDecline();
        std::uint64_t total = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            const std::int32_t n = mI32();
            if (n < 0) mDecline();
            // Both factors fit in 31 bits, so the 64-bit product cannot overflow before it is
            // tested: 50000 by 50000 gives 2500000000 and is declined.
            total *= static_cast<std::uint64_t>(n);
            if (total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) mDecline();
        }
        // Shapes from 3 up give a lower bound for each dimension after the lengths. The bounds are
        // passed over.
        if (shape >= 3)
            for (std::int32_t i = 0; i < rank; ++i)
                mI32();
        const std::uint8_t binary = mBinaryType();
        const enNrbfPrimitive element = mTypeInfo(binary);
        stArray a;
        a.pLength = static_cast<std::uint32_t>(total);
        a.pRankOne = rank == 1;
        std::uint32_t left = a.pLength;
        if (binary == static_cast<std::uint8_t>(enNrbfBinaryType::Primitive)) {
            const enOp op = mOpOf(element);
            // The least an element can take, 1 for Char and Decimal whose size varies. With 100
            // bytes left, 26 Int32 values are refused before the loop starts.
            const std::size_t least = op == enOp::Skip2   ? 2
                                      : op == enOp::Skip4 ? 4
                                      : op == enOp::Skip8 ? 8
                                                          : 1;
            if (total > mLeft() / least) mDecline();
            for (; left > 0; --left)
                mSkipPrimitive(op);
        } else {
            a.pFirstSlot = static_cast<std::uint32_t>(pSlots.size());
            while (left > 0) {
                // The slots left are the limit for a null run, so the count comes down to exactly
                // 0.
                const stCapture v = mRecordValue(aDepth, left);
                left -= v.pCount;
                if (v.pKind == stCapture::enKind::Null) {
                    // A run takes two entries whatever its length: 1000 nulls become the marker
                    // and 1000.
                    pSlots.push_back(cNULL_SLOT);
                    pSlots.push_back(static_cast<std::int32_t>(v.pCount));
                } else {
                    if (v.pId == cNULL_SLOT) mDecline();
                    pSlots.push_back(v.pId);
                }
            }
            a.pSlotCount = static_cast<std::uint32_t>(pSlots.size()) - a.pFirstSlot;
        }
        mDefine(id, cARRAY, pArrays.size());
        pArrays.push_back(a);
        return id;
    }

    // ---- the records into the game's ----
    std::uint32_t mKindOf(std::uint32_t aEntry) const { return aEntry & 7u; }
    std::size_t mIndexOf(std::uint32_t aEntry) const { return aEntry >> 3; }

    // pPath holds the ids from the root down to the object being decoded, so meeting one again
    // means it contains itself. A pattern listed twice is accepted, because its id is taken off in
    // between.
    void mEnter(std::int32_t aId) {
        if (std::find(pPath.begin(), pPath.end(), aId) != pPath.end()) mDecline();
        pPath.push_back(aId);
    }

    // Paid once for each pattern and element put into the result. Shared ones are copied at every
    // mention, so this keeps the result from having more entries than the stream has bytes.
    void mSpend() {
        if (pBudget == 0) mDecline();
        --pBudget;
    }

    const stRefObject& mRefObject(std::int32_t aId, enRole aRole) const {
        const std::uint32_t e = mFind(aId);
        // The kind is tested first because the index means a row of pRefObjects only for cREFS. An
        // undefined id has kind 0 and is declined here too.
        if (mKindOf(e) != cREFS || pRefObjects[mIndexOf(e)].pRole != aRole) mDecline();
        return pRefObjects[mIndexOf(e)];
    }

    // The first _size slots of a list's _items array, each an object id, after aSize(_size) once
    // the list is known sound; a null list is empty.
    template <typename Size, typename Visit> void mList(const stCapture& aRef, Size aSize, Visit aVisit) {
        if (aRef.pKind == stCapture::enKind::Null) return;
        if (aRef.pKind == stCapture::enKind::Primitive) mDecline();
        const stRefObject& list = mRefObject(aRef.pId, enRole::List);
        mEnter(aRef.pId);
        const std::int32_t size = list.pSize;
        if (size < 0) mDecline();
        // A list without an array is accepted only if it claims no items.
        if (list.pFirst.pKind == stCapture::enKind::Null && size == 0) {
            pPath.pop_back();
            return;
        }
        if (list.pFirst.pKind == stCapture::enKind::Null || list.pFirst.pKind == stCapture::enKind::Primitive)
            mDecline();
        const std::uint32_t e = mFind(list.pFirst.pId);
        if (mKindOf(e) != cARRAY) mDecline();
        const stArray& items = pArrays[mIndexOf(e)];
        // Spare slots are normal: a _size of 5 in an array of 8 is accepted, a _size of 9 is not.
        if (!items.pRankOne || static_cast<std::uint32_t>(size) > items.pLength) mDecline();
        mEnter(list.pFirst.pId);
        aSize(static_cast<std::size_t>(size));
        std::uint32_t index = 0;
        for (std::uint32_t s = items.pFirstSlot; index < static_cast<std::uint32_t>(size); ++s) {
            if (pSlots[s] == cNULL_SLOT) mDecline(); // a null inside the list
            aVisit(pSlots[s]);
            ++index;
        }
        // Takes off the array and the list entered above. The visitor has removed its own entries
        // by now, so these two are the last.
        pPath.resize(pPath.size() - 2);
    }

    clLevelDefs mDecode() {
        if (mFind(pRootId) == cUNDEFINED) mDecline();
        // Covers references from objects the level does not use as well, so a stream with a
        // dangling one is declined even if the level itself could be put together.
        for (std::int32_t id : pReferences)
            if (mFind(id) == cUNDEFINED) mDecline();
        clLevelDefs defs;
        // Holding references into the tables is fine from here on, since reading is over and they
        // no longer grow.
        const stRefObject& root = mRefObject(pRootId, enRole::Root);
        mEnter(pRootId);
        mList(
            root.pFirst, [&](std::size_t aCount) { defs.pPattern.reserve(aCount); },
            [&](std::int32_t aPatternId) {
                const stRefObject& pattern = mRefObject(aPatternId, enRole::Pattern);
                mEnter(aPatternId);
                mSpend();
                // Stays valid while the inner list is read, as the next pattern is added only
                // after that.
                auto& elements = defs.pPattern.emplace_back().pElement;
                // Each course's elements in one allocation, not grown by doubling into fresh pages.
                mList(
                    pattern.pFirst, [&](std::size_t aCount) { elements.reserve(aCount); },
                    [&](std::int32_t aElementId) {
                        mSpend();
                        const std::uint32_t e = mFind(aElementId);
                        if (mKindOf(e) != cELEMENT_KIND) mDecline();
                        // Copied and not moved, since another list may name the same element.
                        elements.push_back(pElements[mIndexOf(e)]);
                    });
                pPath.pop_back();
            });
        return defs;
    }
};

} // namespace

// An empty result says only that this pass declined, not that the stream is malformed. Other
// exceptions, such as std::bad_alloc from a reserve, go on to the caller.
std::optional<clLevelDefs> clNrbfLevelReader::mTryRead(std::span<const std::uint8_t> aData) {
    try {
        return clOnePass(aData).mRead();
    } catch (const stDecline&) {
        return std::nullopt;
    }
}
