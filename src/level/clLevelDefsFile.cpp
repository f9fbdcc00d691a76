/*
 * Turns the bytes of a level file into clLevelDefs and back, in the .NET binary serialization
 * format. Reading tries clNrbfLevelReader first and otherwise builds an object graph that
 * clDecoder walks from the root down to the elements, throwing clNrbfError with an offset on what
 * does not fit. Writing runs clEncoder, which works through a queue of lists and arrays. Both
 * sides use the same member names, so a renamed or added member has to change in the decoder and
 * the encoder alike.
 */
#include "level/clLevelDefsFile.h"

#include "level/nrbf/clNrbfLevelReader.h"
#include "level/nrbf/clNrbfReader.h"
#include "level/nrbf/clNrbfWriter.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <functional>
#include <optional>

namespace {

constexpr const char* cPATTERN_NAME = "clBaseDefs+stPatternEntry";
constexpr const char* cELEMENT_NAME = "clBaseDefs+stElementEntry";
constexpr const char* cVECTOR_NAME = "clBaseDefs+stVector3";

// The full .NET name of a list of aElement: one type argument, given with the library it lives in.
std::string mListName(const char* aElement) {
    return std::string("System.Collections.Generic.List`1[[") + aElement + ", " +
           clLevelDefsFile::cLIBRARY_NAME + "]]";
}

// ---- reading ---------------------------------------------------------------------------

class clDecoder {
public:
    clDecoder(const clNrbfGraph& aGraph, std::size_t aBudget) : pGraph(aGraph), pBudget(aBudget) {}

    clLevelDefs mDecode() {
        clLevelDefs defs;
        const stNrbfObject& root = *pGraph.mFind(pGraph.pRootId);
        mEnter(root, "the root clLevelDefs object");
        mList(mMember(root, "pPattern"), "pPattern", [&](const stNrbfValue& aSlot, std::uint32_t aIndex) {
            const stNrbfObject& pattern = mStruct(aSlot, [&] { return "pattern " + std::to_string(aIndex); });
            mEnter(pattern, "a pattern");
            mSpend(aSlot);
            // The reference stays good while the inner list is visited, because defs.pPattern
            // grows only when the next pattern begins.
            auto& elements = defs.pPattern.emplace_back().pElement;
            mList(mMember(pattern, "pElement"), "pElement",
                  [&](const stNrbfValue& aElement, std::uint32_t aAt) {
                      mSpend(aElement);
                      elements.push_back(mElement(aElement, aIndex, aAt));
                  });
            mLeave();
        });
        mLeave();
        return defs;
    }

private:
    const clNrbfGraph& pGraph;
    std::size_t pBudget;             // entries may be shared, but never describe more entries than bytes
    std::vector<std::int32_t> pPath; // objects being decoded, for cycle detection

    [[noreturn]] static void mFail(std::size_t aOffset, const std::string& aWhat) {
        throw clNrbfError(aOffset, aWhat);
    }

    std::string mClassName(const stNrbfObject& aObject) const {
        return aObject.pIsArray ? "an array" : "class " + pGraph.mClass(aObject).pName;
    }

    // Called once per pattern and per element. Patterns may point to one shared list, so a small
    // file could otherwise unfold into a huge level: 1000 patterns sharing a list of 1000 elements
    // would make a million entries. Data of 5000 bytes allows 5000 entries and fails on the next.
    // The zero test precedes the decrement because the counter is unsigned and would wrap.
    void mSpend(const stNrbfValue& aAt) {
        if (pBudget == 0)
            mFail(aAt.pOffset, "the shared lists describe more entries than the data has bytes");
        --pBudget;
    }

    // Only the objects from the root down to the current one are on the path, so the same list met
    // twice side by side passes and an object inside itself fails. The path holds at most six ids
    // (root, list, array, pattern, list, array), so the linear search is cheap. Each mEnter needs
    // its mLeave; after a throw the decoder is discarded and the path no longer matters.
    void mEnter(const stNrbfObject& aObject, const char* aWhat) {
        if (std::find(pPath.begin(), pPath.end(), aObject.pId) != pPath.end())
            mFail(aObject.pOffset, std::string("reference cycle: ") + aWhat + " (object " +
                                       std::to_string(aObject.pId) + ") contains itself");
        pPath.push_back(aObject.pId);
    }
    void mLeave() { pPath.pop_back(); }

    // Looks members up by name, so their order in the file does not matter. Class names serve the
    // error messages here and are not compared.
    const stNrbfValue& mMember(const stNrbfObject& aObject, const char* aName) const {
        const int i = pGraph.mMemberIndex(aObject, aName);
        if (i < 0)
            mFail(aObject.pOffset, std::string("expected a member '") + aName + "' in object " +
                                       std::to_string(aObject.pId) + " (" + mClassName(aObject) + ")");
        return pGraph.mValues(aObject)[static_cast<std::size_t>(i)];
    }

    static const char* mFound(const stNrbfValue& aValue) {
        switch (aValue.pKind) {
        case stNrbfValue::enKind::Null:
            return "null";
        case stNrbfValue::enKind::Reference:
            return "an object";
        case stNrbfValue::enKind::Primitive:
            return mNrbfPrimitiveName(aValue.pPrimitive);
        }
        return "?";
    }

    // The stored type has to match exactly: a number of another primitive type fails instead of
    // being converted.
    const stNrbfValue& mPrimitive(const stNrbfObject& aObject, const char* aName,
                                  enNrbfPrimitive aType) const {
        const stNrbfValue& v = mMember(aObject, aName);
        if (v.pKind != stNrbfValue::enKind::Primitive || v.pPrimitive != aType)
            mFail(v.pOffset, std::string("expected member '") + aName + "' of " + mClassName(aObject) +
                                 " to be " + mNrbfPrimitiveName(aType) + ", found " + mFound(v));
        return v;
    }

    std::int32_t mInt32(const stNrbfObject& aObject, const char* aName) const {
        return static_cast<std::int32_t>(mPrimitive(aObject, aName, enNrbfPrimitive::Int32).pInt);
    }
    float mSingle(const stNrbfObject& aObject, const char* aName) const {
        return static_cast<float>(mPrimitive(aObject, aName, enNrbfPrimitive::Single).pReal);
    }

    // aWhat() names what was expected; it is built only for the error message.
    template <typename What>
    const stNrbfObject& mObject(const stNrbfValue& aValue, What aWhat, bool aArray) const {
        if (aValue.pKind != stNrbfValue::enKind::Reference)
            mFail(aValue.pOffset, "expected " + std::string(aWhat()) + ", found " + mFound(aValue));
        const stNrbfObject& obj = *pGraph.mFind(aValue.pRef); // the reader resolved every reference
        // A reference may lead to an array as well as to a class instance, and the values would
        // then be slots instead of members.
        if (obj.pIsArray != aArray)
            mFail(aValue.pOffset, "expected " + std::string(aWhat()) + ", found " + mClassName(obj));
        return obj;
    }

    template <typename What> const stNrbfObject& mStruct(const stNrbfValue& aValue, What aWhat) const {
        return mObject(
            aValue, [&] { return std::string(aWhat()) + " as an object"; }, false);
    }

    clBaseDefs::stVector3 mVector(const stNrbfObject& aElement, const char* aName) {
        const stNrbfObject& v = mStruct(mMember(aElement, aName), [&] { return aName; });
        return {mSingle(v, "pX"), mSingle(v, "pY"), mSingle(v, "pZ")};
    }

    // All ten members are required; a file lacking even one of the four authoring controls fails
    // with the name of the missing member.
    clBaseDefs::stElementEntry mElement(const stNrbfValue& aSlot, std::uint32_t aPattern,
                                        std::uint32_t aIndex) {
        const stNrbfObject& e = mStruct(aSlot, [&] {
            return "element " + std::to_string(aIndex) + " of pattern " + std::to_string(aPattern);
        });
        clBaseDefs::stElementEntry entry;
        entry.pType = mInt32(e, "pType");
        entry.pID = mInt32(e, "pID");
        entry.pPosition = mVector(e, "pPosition");
        entry.pRotation = mVector(e, "pRotation");
        entry.pBehavior = mInt32(e, "pBehavior");
        entry.pDelayRun = mSingle(e, "pDelayRun");
        entry.pMoveCtrl = mInt32(e, "pMoveCtrl");
        entry.pRotateCtrl = mInt32(e, "pRotateCtrl");
        entry.pScaleCtrl = mInt32(e, "pScaleCtrl");
        entry.pJumpCtrl = mInt32(e, "pJumpCtrl");
        return entry;
    }

    // A generic list: visits the first _size slots of its _items array. A null list is empty.
    void mList(const stNrbfValue& aRef, const char* aName,
               const std::function<void(const stNrbfValue&, std::uint32_t)>& aVisit) {
        if (aRef.pKind == stNrbfValue::enKind::Null) return;
        const stNrbfObject& list = mObject(
            aRef, [&] { return std::string("member '") + aName + "' to reference a list"; }, false);
        mEnter(list, aName);
        const stNrbfValue& sizeValue = mMember(list, "_size");
        const std::int32_t size = mInt32(list, "_size");
        if (size < 0)
            mFail(sizeValue.pOffset, "expected a list size, found the negative " + std::to_string(size));
        const stNrbfValue& itemsRef = mMember(list, "_items");
        // A list without an array is accepted only when it is empty; with a size above 0 the null
        // goes on to mObject and fails there.
        if (itemsRef.pKind == stNrbfValue::enKind::Null && size == 0) {
            mLeave();
            return;
        }
        const stNrbfObject& items = mObject(
            itemsRef, [] { return "member '_items' to reference an array"; }, true);
        if (items.pLengths.size() != 1)
            mFail(items.pOffset, "expected a single-dimension _items array, found rank " +
                                     std::to_string(items.pLengths.size()));
        // size is known to be 0 or more here, so the cast keeps its value.
        if (static_cast<std::uint32_t>(size) > items.pLength)
            mFail(sizeValue.pOffset, "the list size " + std::to_string(size) + " exceeds the length " +
                                         std::to_string(items.pLength) + " of its _items array");
        mEnter(items, "an _items array");
        std::uint32_t index = 0;
        // One slot can stand for pCount entries in a row, so the inner loop repeats it. Entries
        // past the size are spare capacity and are not visited: with size 5 and five entries
        // followed by a run of three nulls, index reaches 5 and the loop stops before the nulls. A
        // null below the size is an error.
        for (const stNrbfValue& slot : pGraph.mValues(items)) {
            for (std::uint32_t k = 0; k < slot.pCount && index < static_cast<std::uint32_t>(size); ++k) {
                if (slot.pKind == stNrbfValue::enKind::Null)
                    mFail(slot.pOffset, std::string("expected entry ") + std::to_string(index) +
                                            " of list '" + aName + "' to be an object, found null");
                aVisit(slot, index++);
            }
            if (index == static_cast<std::uint32_t>(size)) break;
        }
        mLeave();
        mLeave();
    }
};

// ---- writing ---------------------------------------------------------------------------

stNrbfType mPrimitiveType(enNrbfPrimitive aType) {
    return {enNrbfBinaryType::Primitive, aType, {}, 0};
}
stNrbfType mClassType(std::string aName, std::int32_t aLibrary) {
    return {enNrbfBinaryType::Class, enNrbfPrimitive::Null, std::move(aName), aLibrary};
}
stNrbfType mSystemType(std::string aName) {
    return {enNrbfBinaryType::SystemClass, enNrbfPrimitive::Null, std::move(aName), 0};
}

stNrbfClass mUserClass(std::string aName, std::int32_t aLibrary, std::vector<std::string> aNames,
                       std::vector<stNrbfType> aTypes) {
    return {std::move(aName), false, aLibrary, std::move(aNames), std::move(aTypes)};
}

// The list itself counts as a system class without a library, though its element array belongs to
// aLibrary. The three members are the private fields of the .NET list, and clEncoder::mList writes
// their values in this order.
stNrbfClass mListClass(const char* aElement, std::int32_t aLibrary) {
    return {mListName(aElement),
            true,
            0,
            {"_items", "_size", "_version"},
            {mClassType(std::string(aElement) + "[]", aLibrary), mPrimitiveType(enNrbfPrimitive::Int32),
             mPrimitiveType(enNrbfPrimitive::Int32)}};
}

// The capacity a list reaches by adding its entries one by one: 0, then 4, doubling.
std::int32_t mCapacity(std::size_t aSize) {
    // 9 entries give 16, 5 give 8, and 1 to 4 give 4.
    return aSize == 0 ? 0 : static_cast<std::int32_t>(std::max<std::size_t>(4, std::bit_ceil(aSize)));
}

// Lays the graph out breadth first, with ids from one counter and value types given negative
// ids in place, as the platform's serializer does; empty lists share one empty array each.
class clEncoder {
public:
    // Values go into the stream without names, so the member order set here has to match the order
    // in which mPatterns, mElements and mVector write them.
    explicit clEncoder(const clLevelDefs& aDefs) : pDefs(aDefs) {
        const stNrbfType f = mPrimitiveType(enNrbfPrimitive::Single);
        const stNrbfType i = mPrimitiveType(enNrbfPrimitive::Int32);
        const std::int32_t lib = cLIB;
        pRootClass = mUserClass("clLevelDefs", lib, {"pPattern"}, {mSystemType(mListName(cPATTERN_NAME))});
        pPatternList = mListClass(cPATTERN_NAME, lib);
        pElementList = mListClass(cELEMENT_NAME, lib);
        pPatternClass = mUserClass(cPATTERN_NAME, lib, {"pElement"}, {mSystemType(mListName(cELEMENT_NAME))});
        const stNrbfType v = mClassType(cVECTOR_NAME, lib);
        pElementClass = mUserClass(cELEMENT_NAME, lib,
                                   {"pType", "pID", "pPosition", "pRotation", "pBehavior", "pDelayRun",
                                    "pMoveCtrl", "pRotateCtrl", "pScaleCtrl", "pJumpCtrl"},
                                   {i, i, v, v, i, f, i, i, i, i});
        pVectorClass = mUserClass(cVECTOR_NAME, lib, {"pX", "pY", "pZ"}, {f, f, f});
    }

    std::vector<std::uint8_t> mEncode() {
        // The order of these calls fixes the ids: root 1, library 2, pattern list 3. cLIB relies
        // on the second.
        const std::int32_t root = pNext++;
        pOut.mHeader(root);
        pOut.mLibrary(pNext++, clLevelDefsFile::cLIBRARY_NAME);
        pOut.mClass(root, pRootClass);
        pOut.mReference(mQueue(enJob::PatternList, 0));
        while (!pJobs.empty()) {
            // Copied, because the pop destroys the front entry and the handlers append further
            // jobs to the queue.
            const stJob job = pJobs.front();
            pJobs.pop_front();
            switch (job.pKind) {
            case enJob::PatternList:
                mList(job, pPatternList, pDefs.pPattern.size(), enJob::PatternArray, pEmptyPatterns);
                break;
            case enJob::ElementList:
                mList(job, pElementList, pDefs.pPattern[job.pIndex].pElement.size(), enJob::ElementArray,
                      pEmptyElements);
                break;
            case enJob::PatternArray:
                mPatterns(job.pId);
                break;
            case enJob::ElementArray:
                mElements(job.pId, pDefs.pPattern[job.pIndex].pElement);
                break;
            }
        }
        pOut.mEnd();
        return pOut.mTake();
    }

private:
    static constexpr std::int32_t cLIB = 2; // the library record follows the root's id
    enum class enJob { PatternList, ElementList, PatternArray, ElementArray };
    struct stJob {
        enJob pKind;
        std::size_t pIndex; // pattern index for element lists and arrays
        std::int32_t pId;
    };

    const clLevelDefs& pDefs;
    clNrbfWriter pOut;
    std::deque<stJob> pJobs;
    std::int32_t pNext = 1;
    std::int32_t pEmptyPatterns = 0, pEmptyElements = 0;
    stNrbfClass pRootClass, pPatternList, pElementList, pPatternClass, pElementClass, pVectorClass;

    // Hands out the id at once, so a reference can be written before the object it points to. Jobs
    // run first in, first out, which gives the breadth-first order.
    std::int32_t mQueue(enJob aKind, std::size_t aIndex) {
        const std::int32_t id = pNext++;
        pJobs.push_back({aKind, aIndex, id});
        return id;
    }

    void mList(const stJob& aJob, const stNrbfClass& aClass, std::size_t aSize, enJob aArray,
               std::int32_t& aEmptyId) {
        pOut.mClass(aJob.pId, aClass);
        if (aSize > 0) {
            pOut.mReference(mQueue(aArray, aJob.pIndex));
        } else {
            // 0 means no empty array yet, as ids begin at 1. The first empty list queues one of
            // capacity 0, and later empty lists of the same kind refer to it. Patterns and
            // elements keep separate ids because their arrays differ in type.
            if (aEmptyId == 0) aEmptyId = mQueue(aArray, aJob.pIndex);
            pOut.mReference(aEmptyId);
        }
        pOut.mInt32(static_cast<std::int32_t>(aSize));
        pOut.mInt32(static_cast<std::int32_t>(aSize)); // one modification per entry added
    }

    void mPatterns(std::int32_t aId) {
        const std::size_t size = pDefs.pPattern.size();
        const std::int32_t capacity = mCapacity(size);
        pOut.mArray(aId, capacity, mClassType(cPATTERN_NAME, cLIB));
        for (std::int32_t i = 0; i < capacity; ++i) {
            // The entry's id comes from the shared counter, negated. With a single pattern the
            // array is 4, its entries are -5, -7, -8 and -9, and 6 goes to the element list queued
            // after the first entry.
            pOut.mClass(-(pNext++), pPatternClass);
            if (static_cast<std::size_t>(i) < size)
                pOut.mReference(mQueue(enJob::ElementList, static_cast<std::size_t>(i)));
            else
                pOut.mNull(); // spare capacity: a default entry without a list
        }
    }

    void mVector(const clBaseDefs::stVector3& aV) {
        pOut.mClass(-(pNext++), pVectorClass);
        pOut.mSingle(aV.pX);
        pOut.mSingle(aV.pY);
        pOut.mSingle(aV.pZ);
    }

    // Writes entries up to the capacity, not just the used ones: 5 elements fill an array of 8,
    // the last three all zero. Each entry takes three ids, one for itself and one for each vector.
    void mElements(std::int32_t aId, const std::vector<clBaseDefs::stElementEntry>& aElements) {
        const std::int32_t capacity = mCapacity(aElements.size());
        pOut.mArray(aId, capacity, mClassType(cELEMENT_NAME, cLIB));
        const clBaseDefs::stElementEntry spare;
        for (std::int32_t i = 0; i < capacity; ++i) {
            const auto& e = static_cast<std::size_t>(i) < aElements.size()
                                ? aElements[static_cast<std::size_t>(i)]
                                : spare;
            pOut.mClass(-(pNext++), pElementClass);
            pOut.mInt32(e.pType);
            pOut.mInt32(e.pID);
            mVector(e.pPosition);
            mVector(e.pRotation);
            pOut.mInt32(e.pBehavior);
            pOut.mSingle(e.pDelayRun);
            pOut.mInt32(e.pMoveCtrl);
            pOut.mInt32(e.pRotateCtrl);
            pOut.mInt32(e.pScaleCtrl);
            pOut.mInt32(e.pJumpCtrl);
        }
    }
};

} // namespace

// The decoder holds only a reference to the graph, so the graph has to outlive the decode.
clLevelDefs clLevelDefsFile::mReadThroughGraph(std::span<const std::uint8_t> aData) {
    const clNrbfGraph graph = clNrbfReader::mRead(aData);
    return clDecoder(graph, aData.size()).mDecode();
}

// An empty result from the direct reader is not an error: the graph path then reads the same bytes
// from the start and decides whether they fit.
clLevelDefs clLevelDefsFile::mRead(std::span<const std::uint8_t> aData) {
    if (std::optional<clLevelDefs> defs = clNrbfLevelReader::mTryRead(aData)) return std::move(*defs);
    return mReadThroughGraph(aData);
}

// aDefs is assigned only after the whole read succeeded, so a clNrbfError leaves it as it was.
// Other exceptions, such as running out of memory, still reach the caller.
bool clLevelDefsFile::mRead(std::span<const std::uint8_t> aData, clLevelDefs& aDefs, std::string& aError) {
    try {
        aDefs = mRead(aData);
        return true;
    } catch (const clNrbfError& e) {
        aError = e.what();
        return false;
    }
}

// An encoder serves one call, since its id counter and empty-array ids would carry over into a
// second.
std::vector<std::uint8_t> clLevelDefsFile::mWrite(const clLevelDefs& aDefs) {
    return clEncoder(aDefs).mEncode();
}
