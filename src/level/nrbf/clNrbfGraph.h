#pragma once
// The object graph of an MS-NRBF stream (the .NET binary serialisation format), as read from
// or written to bytes. Only the record kinds a serialised data object is made of are modelled.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum class enNrbfRecord : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
};

enum class enNrbfPrimitive : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class enNrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

const char* mNrbfRecordName(std::uint8_t aRecord);
const char* mNrbfPrimitiveName(enNrbfPrimitive aPrimitive);

// A malformed stream: names the byte offset where reading stopped and what was expected there.
class clNrbfError : public std::runtime_error {
public:
    clNrbfError(std::size_t aOffset, const std::string& aWhat);
    std::size_t mOffset() const { return pOffset; }

private:
    std::size_t pOffset;
};

// The declared type of a member or of an array's elements.
struct stNrbfType {
    enNrbfBinaryType pBinary = enNrbfBinaryType::Object;
    enNrbfPrimitive pPrimitive = enNrbfPrimitive::Null; // Primitive and PrimitiveArray
    std::string pClassName;                             // SystemClass and Class
    std::int32_t pLibraryId = 0;                        // Class
};

// Class metadata, given once in a stream and then referred to by object id.
struct stNrbfClass {
    std::string pName;
    bool pSystem = false; // lives in the platform's core library, no library record
    std::int32_t pLibraryId = 0;
    std::vector<std::string> pMemberNames;
    std::vector<stNrbfType> pMemberTypes;
};

// A member value or array slot. Inline objects (value types) and member references both
// appear as references to the object's id; an array slot may stand for a run of nulls.
struct stNrbfValue {
    enum class enKind : std::uint8_t { Null, Primitive, Reference };
    enKind pKind = enKind::Null;
    enNrbfPrimitive pPrimitive = enNrbfPrimitive::Null;
    std::uint32_t pOffset = 0; // where the value starts in the stream
    std::int32_t pRef = 0;     // Reference
    std::uint32_t pCount = 1;  // slots this value covers (null runs in arrays)
    union {
        std::int64_t pInt = 0; // Boolean, Char (code point), signed integers, TimeSpan, DateTime
        std::uint64_t pUInt;   // unsigned integers
        double pReal;          // Single, Double
    };
};

struct stNrbfObject {
    std::int32_t pId = 0;
    bool pIsArray = false;
    std::uint32_t pOffset = 0;          // where the record starts
    std::size_t pClass = 0;             // class objects: index into clNrbfGraph::pClasses
    stNrbfType pElementType;            // arrays
    std::vector<std::int32_t> pLengths; // arrays, one per dimension
    std::uint32_t pLength = 0;          // arrays: total number of slots
    std::size_t pFirst = 0;             // first value in clNrbfGraph::pValues
    std::size_t pValueCount = 0;        // members of a class; values (some covering null runs) of an array
};

struct stNrbfLibrary {
    std::int32_t pId = 0;
    std::string pName;
};

class clNrbfGraph {
public:
    std::int32_t pRootId = 0;
    std::vector<stNrbfLibrary> pLibraries;
    std::vector<stNrbfClass> pClasses;
    std::vector<stNrbfObject> pObjects;
    std::vector<stNrbfValue> pValues;

    const stNrbfObject* mFind(std::int32_t aId) const;
    std::span<const stNrbfValue> mValues(const stNrbfObject& aObject) const;
    const stNrbfClass& mClass(const stNrbfObject& aObject) const { return pClasses[aObject.pClass]; }
    // Index of the named member, or -1.
    int mMemberIndex(const stNrbfObject& aObject, std::string_view aName) const;

    // Used while the graph is built; false when the id is taken.
    bool mAddObject(stNrbfObject aObject);

private:
    std::unordered_map<std::int32_t, std::size_t> pIndex;
};
