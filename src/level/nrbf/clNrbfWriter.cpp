/*
 * Appends NRBF records to a byte buffer, in the layout clNrbfReader takes. The caller sets the
 * order: header first, each library before a class or type that names it, the values right after
 * their class or array header, and the end record last. The one thing remembered between calls is
 * which object first described each class, so that later objects can refer to it.
 */
#include "level/nrbf/clNrbfWriter.h"

#include "engine/core/std_compat.h"

namespace {
std::uint8_t mKind(enNrbfRecord aRecord) {
    return static_cast<std::uint8_t>(aRecord);
}
} // namespace

void clNrbfWriter::mU32(std::uint32_t aValue) {
    for (int i = 0; i < 4; ++i)
        pBytes.push_back(static_cast<std::uint8_t>(aValue >> (8 * i)));
}

// The length counts bytes, not characters, in groups of 7 bits: 300 becomes AC 02. The loop tests
// at its end so that empty text still writes its one length byte, 0.
void clNrbfWriter::mString(std::string_view aText) {
    auto n = static_cast<std::uint32_t>(aText.size());
    do {
        const auto low = static_cast<std::uint8_t>(n & 0x7F);
        n >>= 7;
        mU8(n ? static_cast<std::uint8_t>(low | 0x80) : low);
    } while (n);
    pBytes.insert(pBytes.end(), aText.begin(), aText.end());
}

void clNrbfWriter::mHeader(std::int32_t aRootId) {
    mU8(mKind(enNrbfRecord::SerializedStreamHeader));
    mInt32(aRootId);
    mInt32(-1);
    mInt32(1);
    mInt32(0);
}

void clNrbfWriter::mLibrary(std::int32_t aId, std::string_view aName) {
    mU8(mKind(enNrbfRecord::BinaryLibrary));
    mInt32(aId);
    mString(aName);
}

void clNrbfWriter::mTypeInfo(const stNrbfType& aType) {
    switch (aType.pBinary) {
    case enNrbfBinaryType::Primitive:
    case enNrbfBinaryType::PrimitiveArray:
        mU8(static_cast<std::uint8_t>(aType.pPrimitive));
        break;
    case enNrbfBinaryType::SystemClass:
        mString(aType.pClassName);
        break;
    case enNrbfBinaryType::Class:
        mString(aType.pClassName);
        mInt32(aType.pLibraryId);
        break;
    default:
        break;
    }
}

// Writes only the head of the object; its member values must follow in the order of the metadata.
void clNrbfWriter::mClass(std::int32_t aId, const stNrbfClass& aClass) {
    // Members are not part of the key, so one name and library must always come with the same
    // member list.
    std::string key = aClass.pName;
    key += '\n';
    key += aClass.pSystem ? "system" : std::to_string(aClass.pLibraryId);
    // An existing entry is left alone, so it->second stays the id of the first object: ids 5 and
    // then 9 of one class write 9 followed by 5.
    auto [it, first] = pMetadataIds.emplace(std::move(key), aId);
    if (!first) {
        mU8(mKind(enNrbfRecord::ClassWithId));
        mInt32(aId);
        mInt32(it->second);
        return;
    }
    mU8(mKind(aClass.pSystem ? enNrbfRecord::SystemClassWithMembersAndTypes
                             : enNrbfRecord::ClassWithMembersAndTypes));
    mInt32(aId);
    mString(aClass.pName);
    mInt32(static_cast<std::int32_t>(aClass.pMemberNames.size()));
    for (const auto& name : aClass.pMemberNames)
        mString(name);
    // Two loops, because the format puts all binary types ahead of any extra type data.
    for (const auto& type : aClass.pMemberTypes)
        mU8(static_cast<std::uint8_t>(type.pBinary));
    for (const auto& type : aClass.pMemberTypes)
        mTypeInfo(type);
    if (!aClass.pSystem) mInt32(aClass.pLibraryId);
}

// Writes the header alone; elements covering exactly aLength slots must follow, where a run of
// nulls counts for its full length.
void clNrbfWriter::mArray(std::int32_t aId, std::int32_t aLength, const stNrbfType& aElement) {
    mU8(mKind(enNrbfRecord::BinaryArray));
    mInt32(aId);
    mU8(0); // single dimension, zero-based
    mInt32(1);
    mInt32(aLength);
    mU8(static_cast<std::uint8_t>(aElement.pBinary));
    mTypeInfo(aElement);
}

void clNrbfWriter::mInt32(std::int32_t aValue) {
    mU32(static_cast<std::uint32_t>(aValue));
}

void clNrbfWriter::mSingle(float aValue) {
    mU32(std::bit_cast<std::uint32_t>(aValue));
}

void clNrbfWriter::mReference(std::int32_t aId) {
    mU8(mKind(enNrbfRecord::MemberReference));
    mInt32(aId);
}

void clNrbfWriter::mNull() {
    mU8(mKind(enNrbfRecord::ObjectNull));
}

// Picks the shortest form: one byte for a single null, two for up to 255, five beyond that. Zero
// writes nothing, as the reader refuses an empty run.
void clNrbfWriter::mNulls(std::uint32_t aCount) {
    if (aCount == 0) return;
    if (aCount == 1) {
        mNull();
    } else if (aCount < 256) {
        mU8(mKind(enNrbfRecord::ObjectNullMultiple256));
        mU8(static_cast<std::uint8_t>(aCount));
    } else {
        mU8(mKind(enNrbfRecord::ObjectNullMultiple));
        mU32(aCount);
    }
}

// Nothing may be appended after this; the reader rejects trailing bytes.
void clNrbfWriter::mEnd() {
    mU8(mKind(enNrbfRecord::MessageEnd));
}
