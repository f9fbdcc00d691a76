/*
 * Puts record kinds and primitive types into words and answers lookups on the object graph.
 * Objects, values and classes lie in separate vectors: an object finds its values by a first index
 * and a count, and its class by an index. The id map is filled only by mAddObject, so an object
 * pushed into pObjects directly is not found by id.
 */
#include "level/nrbf/clNrbfGraph.h"

// Takes the raw byte, not the enum, so any byte met in a stream gets a text, including kinds such
// as 21 that enNrbfRecord does not list.
const char* mNrbfRecordName(std::uint8_t aRecord) {
    switch (aRecord) {
    case 0:
        return "serialization header";
    case 1:
        return "class with id";
    case 2:
        return "system class with members";
    case 3:
        return "class with members";
    case 4:
        return "system class with members and types";
    case 5:
        return "class with members and types";
    case 6:
        return "binary object string";
    case 7:
        return "binary array";
    case 8:
        return "member primitive typed";
    case 9:
        return "member reference";
    case 10:
        return "object null";
    case 11:
        return "message end";
    case 12:
        return "binary library";
    case 13:
        return "object null multiple 256";
    case 14:
        return "object null multiple";
    case 15:
        return "array single primitive";
    case 16:
        return "array single object";
    case 17:
        return "array single string";
    case 21:
        return "method call";
    case 22:
        return "method return";
    default:
        return "unknown record";
    }
}

const char* mNrbfPrimitiveName(enNrbfPrimitive aPrimitive) {
    switch (aPrimitive) {
    case enNrbfPrimitive::Boolean:
        return "Boolean";
    case enNrbfPrimitive::Byte:
        return "Byte";
    case enNrbfPrimitive::Char:
        return "Char";
    case enNrbfPrimitive::Decimal:
        return "Decimal";
    case enNrbfPrimitive::Double:
        return "Double";
    case enNrbfPrimitive::Int16:
        return "Int16";
    case enNrbfPrimitive::Int32:
        return "Int32";
    case enNrbfPrimitive::Int64:
        return "Int64";
    case enNrbfPrimitive::SByte:
        return "SByte";
    case enNrbfPrimitive::Single:
        return "Single";
    case enNrbfPrimitive::TimeSpan:
        return "TimeSpan";
    case enNrbfPrimitive::DateTime:
        return "DateTime";
    case enNrbfPrimitive::UInt16:
        return "UInt16";
    case enNrbfPrimitive::UInt32:
        return "UInt32";
    case enNrbfPrimitive::UInt64:
        return "UInt64";
    case enNrbfPrimitive::Null:
        return "Null";
    case enNrbfPrimitive::String:
        return "String";
    }
    // Reached for a value without an enumerator, such as 4.
    return "unknown primitive";
}

clNrbfError::clNrbfError(std::size_t aOffset, const std::string& aWhat)
    : std::runtime_error("byte offset " + std::to_string(aOffset) + ": " + aWhat), pOffset(aOffset) {}

// The pointer leads into pObjects, so adding another object may leave it dangling.
const stNrbfObject* clNrbfGraph::mFind(std::int32_t aId) const {
    auto it = pIndex.find(aId);
    return it == pIndex.end() ? nullptr : &pObjects[it->second];
}

// A view, not a copy: it lasts until pValues grows. For an array it can be shorter than pLength,
// since one value may cover several nulls.
std::span<const stNrbfValue> clNrbfGraph::mValues(const stNrbfObject& aObject) const {
    return std::span<const stNrbfValue>(pValues).subspan(aObject.pFirst, aObject.pValueCount);
}

int clNrbfGraph::mMemberIndex(const stNrbfObject& aObject, std::string_view aName) const {
    // An array has no class; its pClass of 0 would wrongly pick the first one.
    if (aObject.pIsArray) return -1;
    const auto& names = pClasses[aObject.pClass].pMemberNames;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == aName) return static_cast<int>(i);
    return -1;
}

bool clNrbfGraph::mAddObject(stNrbfObject aObject) {
    // The map is tried first, with the index the object is about to get, so a taken id changes
    // nothing.
    if (!pIndex.emplace(aObject.pId, pObjects.size()).second) return false;
    pObjects.push_back(std::move(aObject));
    return true;
}
