/*
 * Turns a byte span into a clNrbfGraph in one forward pass, or throws clNrbfError with the offset
 * of the fault. The parse loop takes top-level records and hands object records to mObject, which
 * reads members or elements through mPrimitive and mRecordValue; the latter calls mObject again
 * for an inline object. These methods share one read position, the graph being built and a scratch
 * stack that keeps the values of unfinished objects apart. Libraries and class metadata have to
 * come before the records that use them, while object references may point forward and are checked
 * only once the message end is reached.
 */
#include "level/nrbf/clNrbfReader.h"

#include <limits>
#include <type_traits>
#include <unordered_map>

#include "engine/core/std_compat.h"

namespace {

// Holds the state of a single parse. mParse moves the graph out when it is done, so a parser
// serves one call.
class clParser {
public:
    // The span is only viewed, not copied, so the bytes must outlive the parser.
    explicit clParser(std::span<const std::uint8_t> aData) : pData(aData) {}

    // Reads the header, then records until the message end. A null or a member reference is
    // refused at this level, because it has meaning only as a member or an element.
    clNrbfGraph mParse() {
        // Offsets are stored in 32 bits in values and objects; this limit is what keeps those
        // casts from cutting them off.
        if (pData.size() > std::numeric_limits<std::int32_t>::max())
            throw clNrbfError(0, "the data is larger than 2 GB");
        // Every value takes at least a byte and every object a dozen: reserve what the size allows.
        pGraph.pValues.reserve(pData.size() / 5);
        pGraph.pObjects.reserve(pData.size() / 24);
        mHeader();
        for (;;) {
            // Taken before the kind byte is consumed, so errors and the object's stored offset
            // point at the start of the record.
            const std::size_t at = pPos;
            const std::uint8_t kind = mU8("a record");
            switch (static_cast<enNrbfRecord>(kind)) {
            case enNrbfRecord::BinaryLibrary:
                mLibrary();
                break;
            case enNrbfRecord::ClassWithId:
            case enNrbfRecord::SystemClassWithMembersAndTypes:
            case enNrbfRecord::ClassWithMembersAndTypes:
            case enNrbfRecord::BinaryArray:
                mObject(kind, at, 0);
                break;
            case enNrbfRecord::MessageEnd:
                if (pPos != pData.size())
                    throw clNrbfError(pPos, "expected the end of the data after the message end, found " +
                                                std::to_string(pData.size() - pPos) + " more bytes");
                // Has to wait until here: a reference may name an object that is defined later in
                // the data.
                mResolve();
                return std::move(pGraph);
            default:
                throw clNrbfError(
                    at,
                    std::string("expected an object record, a binary library or the message end, found ") +
                        mDescribe(kind));
            }
        }
    }

private:
    std::span<const std::uint8_t> pData;
    std::size_t pPos = 0;
    clNrbfGraph pGraph;
    // Used as a stack: mObject notes the size on entry and cuts back to it on leaving, so nested
    // objects can share it.
    std::vector<stNrbfValue> pScratch; // values of the objects being read, innermost last
    // Only objects whose record spells out the class are entered, not those that borrow a class by
    // id.
    std::unordered_map<std::int32_t, std::size_t> pMetadata; // object id -> class index
    // Library id to its index in pGraph.pLibraries; here it serves to find duplicates and
    // undeclared ids.
    std::unordered_map<std::int32_t, std::size_t> pLibraryIndex;

    static std::string mDescribe(std::uint8_t aKind) {
        return "record kind " + std::to_string(aKind) + " (" + mNrbfRecordName(aKind) + ")";
    }

    // Cannot wrap below zero, because pPos moves forward only after a check that the bytes are
    // there.
    std::size_t mLeft() const { return pData.size() - pPos; }

    // Call it before touching pData. It compares with what is left instead of adding to pPos, so a
    // huge size cannot overflow the sum.
    void mNeed(std::size_t aBytes, const char* aWhat) {
        if (aBytes > mLeft())
            throw clNrbfError(pPos, std::string("expected ") + aWhat + " (" + std::to_string(aBytes) +
                                        " bytes), but the data ends after " + std::to_string(mLeft()));
    }

    std::uint8_t mU8(const char* aWhat) {
        mNeed(1, aWhat);
        return pData[pPos++];
    }

    // Reads an integer of the width of T. The bytes are gathered unsigned and narrowed through the
    // unsigned type of the same width, which restores the sign: FF FF gives 65535 and, as int16,
    // -1.
    template <typename T> T mRaw(const char* aWhat) {
        mNeed(sizeof(T), aWhat);
        std::uint64_t u = 0; // little-endian whatever the host
        for (std::size_t i = 0; i < sizeof(T); ++i)
            u |= static_cast<std::uint64_t>(pData[pPos + i]) << (8 * i);
        pPos += sizeof(T);
        using U = std::make_unsigned_t<T>;
        return static_cast<T>(static_cast<U>(u));
    }

    std::int32_t mI32(const char* aWhat) { return mRaw<std::int32_t>(aWhat); }

    // Reads a count and refuses it if the remaining data could not hold that many items of at
    // least aMinBytesEach bytes. This runs before the caller reserves memory, so a false count
    // cannot cause a large allocation. With 15 bytes left and 2 bytes each, 7 passes and 8 throws.
    std::int32_t mCount(const char* aWhat, std::size_t aMinBytesEach) {
        const std::size_t at = pPos;
        const std::int32_t n = mI32(aWhat);
        if (n < 0)
            throw clNrbfError(at,
                              std::string("expected ") + aWhat + ", found the negative " + std::to_string(n));
        if (static_cast<std::size_t>(n) > mLeft() / aMinBytesEach)
            throw clNrbfError(at, std::string(aWhat) + " " + std::to_string(n) +
                                      " is more than the remaining " + std::to_string(mLeft()) +
                                      " bytes can hold");
        return n;
    }

    // Reads a length in groups of 7 bits, lowest first, then that many bytes as they are, with no
    // check of their encoding. The high bit of a length byte says that another follows: AC 02 is
    // 0x2C + (2 << 7) = 300.
    std::string mString(const char* aWhat) {
        const std::size_t at = pPos;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t b = mU8(aWhat);
            // The fifth byte starts at bit 28, so only its low 3 bits fit in 31. The mask also
            // refuses its continuation bit, which ends the loop after five bytes at the latest.
            if (i == 4 && (b & 0xF8) != 0)
                throw clNrbfError(at, std::string("the length of ") + aWhat + " exceeds 2^31 - 1");
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        if (length > mLeft())
            throw clNrbfError(at, std::string(aWhat) + " of " + std::to_string(length) +
                                      " bytes runs past the end of the data (" + std::to_string(mLeft()) +
                                      " left)");
        std::string s(reinterpret_cast<const char*>(pData.data() + pPos), length);
        pPos += length;
        return s;
    }

    // Must run first, as it leaves pPos at the first record. The header id is read only to step
    // over it; the root id is kept and checked in mResolve.
    void mHeader() {
        const std::uint8_t kind = mU8("the serialization header");
        if (kind != 0)
            throw clNrbfError(0, "expected the serialization header (kind 0), found " + mDescribe(kind));
        pGraph.pRootId = mI32("the root id");
        mI32("the header id");
        const std::size_t at = pPos;
        const std::int32_t major = mI32("the major version");
        const std::int32_t minor = mI32("the minor version");
        if (major != 1 || minor != 0)
            throw clNrbfError(at, "expected format version 1.0, found " + std::to_string(major) + "." +
                                      std::to_string(minor));
    }

    void mLibrary() {
        const std::size_t at = pPos;
        stNrbfLibrary lib;
        lib.pId = mI32("the library id");
        lib.pName = mString("the library name");
        // The size before the push is the index the new library will get, so the push has to
        // follow.
        if (!pLibraryIndex.emplace(lib.pId, pGraph.pLibraries.size()).second)
            throw clNrbfError(at, "library id " + std::to_string(lib.pId) + " is declared twice");
        pGraph.pLibraries.push_back(std::move(lib));
    }

    // aAt is the position of the id itself, noted by the caller before reading it, so that the
    // error points there.
    void mCheckLibrary(std::size_t aAt, std::int32_t aId) {
        if (!pLibraryIndex.count(aId))
            throw clNrbfError(aAt, "expected a library id declared earlier, found " + std::to_string(aId));
    }

    enNrbfPrimitive mPrimitiveType(const char* aWhat) {
        const std::size_t at = pPos;
        const std::uint8_t p = mU8(aWhat);
        if (p < 1 || p > 16 || p == 4)
            throw clNrbfError(at, std::string("expected ") + aWhat +
                                      " (a primitive type 1-16 but 4), found " + std::to_string(p));
        return static_cast<enNrbfPrimitive>(p);
    }

    // Reads the extra data that follows a binary type. What is read depends on the type, and types
    // in the default case have no bytes here; reading too much or too little would shift
    // everything after it.
    stNrbfType mTypeInfo(enNrbfBinaryType aBinary, const char* aWhat) {
        stNrbfType t;
        t.pBinary = aBinary;
        switch (aBinary) {
        case enNrbfBinaryType::Primitive:
        case enNrbfBinaryType::PrimitiveArray:
            t.pPrimitive = mPrimitiveType(aWhat);
            break;
        case enNrbfBinaryType::SystemClass:
            t.pClassName = mString("a system class name");
            break;
        case enNrbfBinaryType::Class: {
            t.pClassName = mString("a class name");
            const std::size_t at = pPos;
            t.pLibraryId = mI32("a library id");
            mCheckLibrary(at, t.pLibraryId);
            break;
        }
        default:
            break;
        }
        return t;
    }

    enNrbfBinaryType mBinaryType(const char* aWhat) {
        const std::size_t at = pPos;
        const std::uint8_t b = mU8(aWhat);
        if (b > 7)
            throw clNrbfError(at, std::string("expected ") + aWhat + " (a binary type 0-7), found " +
                                      std::to_string(b));
        return static_cast<enNrbfBinaryType>(b);
    }

    // Reads one value without a record kind byte; the type comes from the class metadata or the
    // array header. Signed types, Boolean, Char and the two time types go to pInt, unsigned ones
    // to pUInt and floating ones to pReal, so a consumer has to pick the field by pPrimitive.
    stNrbfValue mPrimitive(enNrbfPrimitive aType) {
        stNrbfValue v;
        v.pKind = stNrbfValue::enKind::Primitive;
        v.pPrimitive = aType;
        v.pOffset = static_cast<std::uint32_t>(pPos);
        const char* what = mNrbfPrimitiveName(aType);
        switch (aType) {
        case enNrbfPrimitive::Boolean:
            v.pInt = mU8(what) != 0;
            break;
        case enNrbfPrimitive::Byte:
            v.pUInt = mU8(what);
            break;
        case enNrbfPrimitive::SByte:
            v.pInt = static_cast<std::int8_t>(mU8(what));
            break;
        case enNrbfPrimitive::Int16:
            v.pInt = mRaw<std::int16_t>(what);
            break;
        case enNrbfPrimitive::UInt16:
            v.pUInt = mRaw<std::uint16_t>(what);
            break;
        case enNrbfPrimitive::Int32:
            v.pInt = mRaw<std::int32_t>(what);
            break;
        case enNrbfPrimitive::UInt32:
            v.pUInt = mRaw<std::uint32_t>(what);
            break;
        case enNrbfPrimitive::Int64:
        case enNrbfPrimitive::TimeSpan:
        case enNrbfPrimitive::DateTime:
            v.pInt = mRaw<std::int64_t>(what);
            break;
        case enNrbfPrimitive::UInt64:
            v.pUInt = mRaw<std::uint64_t>(what);
            break;
        case enNrbfPrimitive::Single:
            v.pReal = std::bit_cast<float>(mRaw<std::uint32_t>(what));
            break;
        case enNrbfPrimitive::Double:
            v.pReal = std::bit_cast<double>(mRaw<std::uint64_t>(what));
            break;
        case enNrbfPrimitive::Decimal:
            // Decimal is stored as length-prefixed text; reading it and dropping the result moves
            // pPos past it.
            mString("a Decimal");
            break; // kept as its offset only
        case enNrbfPrimitive::Char: {
            const std::uint8_t lead = mU8(what);
            // The lead byte tells how many continuation bytes follow: 0xxxxxxx none, 110xxxxx one,
            // 1110xxxx two, 11110xxx three. Anything else, such as a stray continuation byte, is
            // refused.
            const int extra = lead < 0x80         ? 0
                              : (lead >> 5) == 6  ? 1
                              : (lead >> 4) == 14 ? 2
                              : (lead >> 3) == 30 ? 3
                                                  : -1;
            if (extra < 0)
                throw clNrbfError(v.pOffset, "expected a UTF-8 Char, found the byte " + std::to_string(lead));
            // The mask keeps the payload bits of the lead byte, and each further byte adds six.
            // For E2 82 AC, extra is 2 and the mask 0x0F, giving 2, then 2 * 64 + 2 = 130, then
            // 130 * 64 + 44 = 8364 (U+20AC).
            std::int64_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
            for (int i = 0; i < extra; ++i) {
                const std::uint8_t b = mU8(what);
                if ((b & 0xC0) != 0x80)
                    throw clNrbfError(pPos - 1, "expected a UTF-8 continuation byte in a Char");
                cp = (cp << 6) | (b & 0x3F);
            }
            v.pInt = cp;
            break;
        }
        default:
            throw clNrbfError(v.pOffset, std::string("a member cannot hold the primitive type ") + what);
        }
        return v;
    }

    // A value that is a record: a reference, a null or an inline object. In arrays a run of
    // nulls may cover several slots, at most aSlots.
    stNrbfValue mRecordValue(int aDepth, std::uint32_t aSlots) {
        // Loops only because library records may stand before the value; each is stored and the
        // next record tried. Every other kind returns or throws.
        for (;;) {
            stNrbfValue v;
            const std::size_t at = pPos;
            v.pOffset = static_cast<std::uint32_t>(at);
            const std::uint8_t kind = mU8("a member value record");
            switch (static_cast<enNrbfRecord>(kind)) {
            case enNrbfRecord::BinaryLibrary:
                mLibrary();
                continue;
            case enNrbfRecord::ObjectNull:
                // The untouched value stands for a null.
                return v;
            case enNrbfRecord::MemberReference:
                v.pKind = stNrbfValue::enKind::Reference;
                v.pRef = mI32("the referenced object id");
                return v;
            case enNrbfRecord::ClassWithId:
            case enNrbfRecord::SystemClassWithMembersAndTypes:
            case enNrbfRecord::ClassWithMembersAndTypes:
            case enNrbfRecord::BinaryArray:
                v.pKind = stNrbfValue::enKind::Reference;
                // An inline object is stored as an object of its own, and the slot keeps just a
                // reference to its id, the same form a member reference takes.
                v.pRef = mObject(kind, at, aDepth + 1);
                return v;
            case enNrbfRecord::ObjectNullMultiple256:
            case enNrbfRecord::ObjectNullMultiple: {
                // Class members pass 0 slots, since a run of nulls would have to spill over into
                // the following members.
                if (aSlots == 0)
                    throw clNrbfError(at, "expected a member value, found " + mDescribe(kind) +
                                              " outside an array");
                const std::size_t countAt = pPos;
                // The short form has a one-byte count, the long form four bytes. A negative count
                // turns into a huge unsigned one, -1 into 4294967295, and so fails the check
                // against aSlots; the message casts it back to show the sign.
                const std::uint32_t n =
                    kind == 13 ? mU8("the null count") : static_cast<std::uint32_t>(mI32("the null count"));
                if (n == 0 || n > aSlots)
                    throw clNrbfError(countAt, "a run of " + std::to_string(static_cast<std::int32_t>(n)) +
                                                   " nulls does not fit the array's remaining " +
                                                   std::to_string(aSlots) + " slots");
                // One value stands for the whole run, so a long run costs a single entry.
                v.pCount = n;
                return v;
            }
            default:
                throw clNrbfError(at, "expected a member reference, a null or an object record, found " +
                                          mDescribe(kind));
            }
        }
    }

    // Reads one object record (its kind byte already consumed at aAt) and answers its id.
    std::int32_t mObject(std::uint8_t aKind, std::size_t aAt, int aDepth) {
        // Bounds the recursion through mRecordValue and mArray, and with it the stack. Top-level
        // objects have depth 0, so depth 64 is accepted and 65 throws.
        if (aDepth > clNrbfReader::cMAX_DEPTH)
            throw clNrbfError(aAt, "inline objects nest deeper than " +
                                       std::to_string(clNrbfReader::cMAX_DEPTH) + " levels");
        stNrbfObject obj;
        obj.pOffset = static_cast<std::uint32_t>(aAt);
        // Everything above this mark belongs to this object; what lies below belongs to the
        // objects that enclose it.
        const std::size_t mark = pScratch.size();
        if (aKind == static_cast<std::uint8_t>(enNrbfRecord::BinaryArray)) {
            mArray(obj, aDepth);
        } else {
            obj.pId = mI32("the object id");
            if (aKind == static_cast<std::uint8_t>(enNrbfRecord::ClassWithId)) {
                const std::size_t at = pPos;
                const std::int32_t meta = mI32("the metadata id");
                auto it = pMetadata.find(meta);
                // The id has to name an object that carried the full metadata. One that was itself
                // written by id is not in the map and is refused.
                if (it == pMetadata.end())
                    throw clNrbfError(at, "expected the id of an earlier object with class metadata, found " +
                                              std::to_string(meta));
                obj.pClass = it->second;
            } else {
                obj.pClass = mClassMetadata(
                    aKind == static_cast<std::uint8_t>(enNrbfRecord::SystemClassWithMembersAndTypes));
                // Entered before the members are read, so an object nested among them can already
                // refer to this class.
                pMetadata.emplace(obj.pId, obj.pClass);
            }
            // By index: a nested record may add classes and move the vector.
            const std::size_t count = pGraph.pClasses[obj.pClass].pMemberTypes.size();
            // Each turn reads one member in metadata order. Only primitives lie bare in the data;
            // all other types come as records.
            for (std::size_t i = 0; i < count; ++i) {
                const stNrbfType& t = pGraph.pClasses[obj.pClass].pMemberTypes[i];
                const stNrbfValue v = t.pBinary == enNrbfBinaryType::Primitive ? mPrimitive(t.pPrimitive)
                                                                               : mRecordValue(aDepth, 0);
                pScratch.push_back(v);
            }
        }
        // Taken only now, because nested objects have put their own values into pValues meanwhile.
        // This keeps each object's values in one block: for members 1, an inner object {7, 8} and
        // 2, the inner object gets entries 0-1 and the outer one 2-4, its middle entry being the
        // reference.
        obj.pFirst = pGraph.pValues.size();
        // Counts entries, not slots; in an array with runs of nulls it can be smaller than
        // pLength.
        obj.pValueCount = pScratch.size() - mark;
        pGraph.pValues.insert(pGraph.pValues.end(), pScratch.begin() + static_cast<std::ptrdiff_t>(mark),
                              pScratch.end());
        // Gives the stack back to the enclosing object as it was before this one.
        pScratch.resize(mark);
        // Copied first, as the object is moved away before the error text needs its id.
        const std::int32_t id = obj.pId;
        if (!pGraph.mAddObject(std::move(obj)))
            throw clNrbfError(aAt, "object id " + std::to_string(id) + " is used twice");
        return id;
    }

    // Reads a full class description and returns its index in pGraph.pClasses. The index, unlike a
    // reference, stays valid when later classes are added.
    std::size_t mClassMetadata(bool aSystem) {
        stNrbfClass cls;
        cls.pSystem = aSystem;
        cls.pName = mString("the class name");
        const std::int32_t count = mCount("the member count", 2); // a name byte and a type byte each
        cls.pMemberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i)
            cls.pMemberNames.push_back(mString("a member name"));
        std::vector<enNrbfBinaryType> binary;
        binary.reserve(static_cast<std::size_t>(count));
        // The binary types of all members come first as a block, and only then the extra data for
        // each, so they are held in a list between the two loops.
        for (std::int32_t i = 0; i < count; ++i)
            binary.push_back(mBinaryType("a member's binary type"));
        cls.pMemberTypes.reserve(static_cast<std::size_t>(count));
        for (auto b : binary)
            cls.pMemberTypes.push_back(mTypeInfo(b, "a member's primitive type"));
        // System classes carry no library id; reading one would swallow the first bytes of the
        // member values.
        if (!aSystem) {
            const std::size_t at = pPos;
            cls.pLibraryId = mI32("the class's library id");
            mCheckLibrary(at, cls.pLibraryId);
        }
        pGraph.pClasses.push_back(std::move(cls));
        return pGraph.pClasses.size() - 1;
    }

    // The fewest bytes one value can take, used to test an array length before reading. Char and
    // Decimal vary in size and fall under the default of 1, as do the one-byte types.
    static std::size_t mPrimitiveMinSize(enNrbfPrimitive aType) {
        switch (aType) {
        case enNrbfPrimitive::Int16:
        case enNrbfPrimitive::UInt16:
            return 2;
        case enNrbfPrimitive::Int32:
        case enNrbfPrimitive::UInt32:
        case enNrbfPrimitive::Single:
            return 4;
        case enNrbfPrimitive::Int64:
        case enNrbfPrimitive::UInt64:
        case enNrbfPrimitive::Double:
        case enNrbfPrimitive::TimeSpan:
        case enNrbfPrimitive::DateTime:
            return 8;
        default:
            return 1;
        }
    }

    // Reads the array header into aObj and pushes the elements on pScratch; mObject then moves
    // them into the graph. Elements of a multidimensional array are kept flat, in the order of the
    // data.
    void mArray(stNrbfObject& aObj, int aDepth) {
        aObj.pIsArray = true;
        aObj.pId = mI32("the array's object id");
        std::size_t at = pPos;
        const std::uint8_t shape = mU8("the array's shape");
        if (shape > 5) throw clNrbfError(at, "expected an array shape 0-5, found " + std::to_string(shape));
        at = pPos;
        const std::int32_t rank = mI32("the array's rank");
        if (rank < 1 || rank > 32)
            throw clNrbfError(at, "expected an array rank of 1 to 32, found " + std::to_string(rank));
        // Shapes 2 and 5 are left as the ones that may have several dimensions.
        if ((shape == 0 || shape == 1 || shape == 3 || shape == 4) && rank != 1)
            throw clNrbfError(at, "a single or jagged array must have rank 1, found " + std::to_string(rank));
        // The product cannot overflow 64 bits: total and n are each below 2^31 when multiplied.
        // Lengths 65536 and 65536 give 2^32 and throw. A zero length makes the total 0, yet the
        // lengths after it are still read and checked.
        std::uint64_t total = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            at = pPos;
            const std::int32_t n = mI32("an array length");
            if (n < 0)
                throw clNrbfError(at, "expected an array length, found the negative " + std::to_string(n));
            aObj.pLengths.push_back(n);
            total *= static_cast<std::uint64_t>(n);
            if (total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                throw clNrbfError(at, "the array has more than 2^31 - 1 slots");
        }
        // These shapes carry one lower bound per dimension. The bounds are not kept, but must be
        // read to reach the element type.
        if (shape >= 3)
            for (std::int32_t i = 0; i < rank; ++i)
                mI32("an array lower bound");
        aObj.pLength = static_cast<std::uint32_t>(total);
        aObj.pElementType = mTypeInfo(mBinaryType("the array's element type"), "the array's primitive type");
        const stNrbfType element = aObj.pElementType;
        if (element.pBinary == enNrbfBinaryType::Primitive) {
            at = pPos;
            // For Int32 with 3000 bytes left, at most 750 values pass. Arrays of records get no
            // such test, since a run of nulls covers many slots with a few bytes.
            if (total > mLeft() / mPrimitiveMinSize(element.pPrimitive))
                throw clNrbfError(at, "an array of " + std::to_string(total) + " " +
                                          mNrbfPrimitiveName(element.pPrimitive) +
                                          " values is more than the remaining " + std::to_string(mLeft()) +
                                          " bytes can hold");
        }
        std::uint32_t left = aObj.pLength;
        // Each entry takes at least one byte, so the bytes left also bound the entries, however
        // many slots the array claims.
        pScratch.reserve(pScratch.size() + std::min<std::size_t>(left, mLeft()));
        while (left > 0) {
            const stNrbfValue v = element.pBinary == enNrbfBinaryType::Primitive
                                      ? mPrimitive(element.pPrimitive)
                                      : mRecordValue(aDepth, left);
            // A run of nulls uses up several slots at once. mRecordValue was given left as its
            // limit, so this cannot go below zero.
            left -= v.pCount;
            pScratch.push_back(v);
        }
    }

    // Checks that the root and every stored reference name a defined object. Afterwards a consumer
    // can look up any reference in the graph and find its object.
    void mResolve() const {
        // The root id directly follows the header's kind byte, hence offset 1 in the error.
        if (!pGraph.mFind(pGraph.pRootId))
            throw clNrbfError(1, "the root object " + std::to_string(pGraph.pRootId) + " is never defined");
        for (const auto& v : pGraph.pValues)
            if (v.pKind == stNrbfValue::enKind::Reference && !pGraph.mFind(v.pRef))
                throw clNrbfError(v.pOffset, "reference to object " + std::to_string(v.pRef) +
                                                 ", which the data never defines");
    }
};

} // namespace

// A fresh parser for each call, so calls share no state.
clNrbfGraph clNrbfReader::mRead(std::span<const std::uint8_t> aData) {
    return clParser(aData).mParse();
}
