#pragma once
#include "level/nrbf/clNrbfGraph.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Writes MS-NRBF records in the order the caller gives them. Class metadata goes out in full
// the first time a class is written and by id afterwards, as the platform's serializer does.
class clNrbfWriter {
public:
    void mHeader(std::int32_t aRootId);
    void mLibrary(std::int32_t aId, std::string_view aName);
    // Starts an object of aClass; its member values follow.
    void mClass(std::int32_t aId, const stNrbfClass& aClass);
    // Starts a single-dimension array; its aLength slots follow.
    void mArray(std::int32_t aId, std::int32_t aLength, const stNrbfType& aElement);
    void mInt32(std::int32_t aValue);
    void mSingle(float aValue);
    void mReference(std::int32_t aId);
    void mNull();
    // Array slots only: a run of nulls in its shortest form.
    void mNulls(std::uint32_t aCount);
    void mEnd();

    const std::vector<std::uint8_t>& mBytes() const { return pBytes; }
    std::vector<std::uint8_t> mTake() { return std::move(pBytes); }

private:
    std::vector<std::uint8_t> pBytes;
    std::unordered_map<std::string, std::int32_t> pMetadataIds; // class name and library -> first object id

    void mU8(std::uint8_t aValue) { pBytes.push_back(aValue); }
    void mU32(std::uint32_t aValue);
    void mString(std::string_view aText);
    void mTypeInfo(const stNrbfType& aType);
};
