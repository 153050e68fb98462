/*
 * Encodes and decodes one property value per call, chosen by a switch on ValueType. The integer
 * widths use ReadSmall and WriteSmall. Floats are stored as their bit patterns in 32-bit words
 * through ReadFloats and WriteFloats, and structures made only of floats use the FloatFields
 * templates. Strings are length-prefixed and read by ReadText. Every read helper reads into locals
 * and copies into out only after all its bytes have been read, so a truncated read leaves out
 * unchanged. Types without an encoding make Read return UnsupportedValueType and Write return
 * false.
 */
#include "Reflection/ValueCodec.h"

#include <cstring>

namespace
{
bool ReadFloats(ByteReader& reader, float* out, size_t count)
{
    uint32_t bits[4];
    for (size_t i = 0; i < count; ++i)
        if (!reader.ReadUInt32(bits[i]))
            return false;
    // memcpy reinterprets the collected words as floats bit for bit, without accessing a uint32_t
    // through a float pointer.
    std::memcpy(out, bits, count * sizeof(float));
    return true;
}

void WriteFloats(ByteVector& out, const float* values, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        uint32_t bits;
        // memcpy takes the float's exact bit pattern, which AppendU32 then writes as a 32-bit
        // word.
        std::memcpy(&bits, &values[i], sizeof bits);
        out.AppendU32(bits);
    }
}

// The structures made only of floats (vectors and colours) are stored as their
// floats in field order.
template <class T> bool ReadFloatFields(ByteReader& reader, void* out)
{
    // A structure whose size is not a whole number of floats fails to compile; the memcpy below
    // also requires T to hold its floats with no padding between them.
    static_assert(sizeof(T) % sizeof(float) == 0);
    float fields[sizeof(T) / sizeof(float)];
    if (!ReadFloats(reader, fields, sizeof(T) / sizeof(float)))
        return false;
    std::memcpy(out, fields, sizeof(T));
    return true;
}

template <class T> void WriteFloatFields(ByteVector& out, const void* value)
{
    float fields[sizeof(T) / sizeof(float)];
    std::memcpy(fields, value, sizeof(T));
    WriteFloats(out, fields, sizeof(T) / sizeof(float));
}

ReadResult ReadText(ByteReader& reader, String& out)
{
    uint32_t length = 0;
    if (!reader.ReadUInt32(length))
        return ReadResult::Truncated;
    // Checking length against Remaining first keeps memchr inside the data.
    if (length > reader.Remaining())
        return ReadResult::Truncated;
    const char* text = reinterpret_cast<const char*>(reader.Cursor());
    // The text ends at the first zero byte within the L bytes, and anything after it is skipped
    // with the rest. "ab" stored as L = 3 with bytes a, b, 0 gives a 2-character String and moves
    // the cursor 3 bytes. L = 0 finds no zero and gives MissingTerminator.
    const void* terminator = std::memchr(text, 0, length);
    if (terminator == nullptr)
        return ReadResult::MissingTerminator;
    out = String(text, static_cast<size_t>(static_cast<const char*>(terminator) - text));
    reader.Skip(length);
    return ReadResult::Ok;
}

template <class T> bool ReadSmall(ByteReader& reader, T& out)
{
    unsigned char bytes[sizeof(T)];
    if (!reader.ReadBytes(bytes, sizeof bytes))
        return false;
    // Little-endian in the data; widen through an unsigned value.
    uint64_t value = 0;
    // Byte i supplies bits 8i to 8i+7. For an Int16 the bytes 0xFE, 0xFF give 0xFFFE, which the
    // narrowing cast turns into -2.
    for (size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    out = static_cast<T>(value);
    return true;
}

template <class T> void WriteSmall(ByteVector& out, T value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(T));
    // Emits sizeof(T) bytes of bits, least significant first, mirroring ReadSmall.
    for (size_t i = 0; i < sizeof(T); ++i)
        out.PushBack(static_cast<uint8_t>(bits >> (8 * i)));
}
} // namespace

bool ValueCodec::IsScalarEncoded(ValueType type)
{
    // Rejects Reserved, ObjectReference and any value at or past kValueTypeCount, so a number cast
    // into ValueType outside the enumerators does not pass.
    return type != ValueType::Reserved && type != ValueType::ObjectReference &&
           static_cast<uint32_t>(type) < kValueTypeCount;
}

bool ValueCodec::IsElementEncoded(ValueType type)
{
    // Unlike the scalar test, object references pass while Quaternion, ColourRgb and Colour are
    // refused, even though Read and Write do encode those three.
    switch (type)
    {
    case ValueType::Reserved:
    case ValueType::Quaternion:
    case ValueType::ColourRgb:
    case ValueType::Colour:
        return false;
    default:
        return static_cast<uint32_t>(type) < kValueTypeCount;
    }
}

size_t ValueCodec::MinimumSize(ValueType type)
{
    switch (type)
    {
    case ValueType::Bool:
    case ValueType::Int8:
    case ValueType::UInt8:
        return 1;
    case ValueType::Int16:
    case ValueType::UInt16:
        return 2;
    case ValueType::UInt32:
    case ValueType::Int32:
    case ValueType::Float:
    case ValueType::String:
        return 4;
    case ValueType::Double:
    case ValueType::Vector2:
    case ValueType::ResourceReference:
    // An object reference counts its u64 id here even though Read does not decode it.
    case ValueType::ObjectReference:
        return 8;
    case ValueType::Vector3:
    case ValueType::ColourRgb:
        return 12;
    case ValueType::Vector4:
    case ValueType::Quaternion:
    case ValueType::Colour:
        return 16;
    case ValueType::Reserved:
        break;
    }
    // Reserved and values outside the enumerators fall through to 1, so the result is never 0.
    return 1;
}

ReadResult ValueCodec::Read(ByteReader& reader, ValueType type, void* out)
{
    // Maps a helper's bool onto Truncated, the only failure those helpers report.
    const auto truncated = [](bool ok) { return ok ? ReadResult::Ok : ReadResult::Truncated; };
    switch (type)
    {
    case ValueType::Bool:
    {
        // Any non-zero byte reads as true, so a stored 2 becomes true and is written back as 1.
        uint8_t byte = 0;
        if (!reader.ReadUInt8(byte))
            return ReadResult::Truncated;
        *static_cast<bool*>(out) = byte != 0;
        return ReadResult::Ok;
    }
    case ValueType::Int8:
        return truncated(ReadSmall(reader, *static_cast<int8_t*>(out)));
    case ValueType::UInt8:
        return truncated(ReadSmall(reader, *static_cast<uint8_t*>(out)));
    case ValueType::Int16:
        return truncated(ReadSmall(reader, *static_cast<int16_t*>(out)));
    case ValueType::UInt16:
        return truncated(ReadSmall(reader, *static_cast<uint16_t*>(out)));
    case ValueType::UInt32:
        return truncated(ReadSmall(reader, *static_cast<uint32_t*>(out)));
    case ValueType::Int32:
        return truncated(ReadSmall(reader, *static_cast<int32_t*>(out)));
    case ValueType::Float:
        return truncated(ReadFloats(reader, static_cast<float*>(out), 1));
    case ValueType::Double:
    {
        uint64_t bits = 0;
        if (!reader.ReadUInt64(bits))
            return ReadResult::Truncated;
        // The 64-bit word is copied in as the double's bit pattern, in the same way floats are
        // read.
        std::memcpy(out, &bits, sizeof(double));
        return ReadResult::Ok;
    }
    case ValueType::String:
        return ReadText(reader, *static_cast<String*>(out));
    case ValueType::Vector2:
        return truncated(ReadFloatFields<Vector2>(reader, out));
    case ValueType::Vector3:
        return truncated(ReadFloatFields<Vector3>(reader, out));
    case ValueType::Vector4:
        return truncated(ReadFloatFields<Vector4>(reader, out));
    case ValueType::Quaternion:
    {
        float v[4]; // stored x, y, z, w
        // Assigning fields by name, rather than copying the block, keeps the stored order
        // independent of Quaternion's member order.
        if (!ReadFloats(reader, v, 4))
            return ReadResult::Truncated;
        Quaternion& q = *static_cast<Quaternion*>(out);
        q.x = v[0];
        q.y = v[1];
        q.z = v[2];
        q.w = v[3];
        return ReadResult::Ok;
    }
    case ValueType::ColourRgb:
        return truncated(ReadFloatFields<ColourRgb>(reader, out));
    case ValueType::Colour:
        return truncated(ReadFloatFields<Colour>(reader, out));
    case ValueType::ResourceReference:
    {
        uint64_t id = 0;
        // The u64 becomes the StringId's value with no check against any known name.
        if (!reader.ReadUInt64(id))
            return ReadResult::Truncated;
        *static_cast<StringId*>(out) = StringId(id);
        return ReadResult::Ok;
    }
    case ValueType::Reserved:
    // Object references are decoded by the callers; here they fall through to
    // UnsupportedValueType, as do Reserved and out-of-range ids.
    case ValueType::ObjectReference:
        break;
    }
    return ReadResult::UnsupportedValueType;
}

bool ValueCodec::Write(ByteVector& out, ValueType type, const void* value)
{
    switch (type)
    {
    case ValueType::Bool:
        // A bool is always written as exactly 0 or 1.
        out.PushBack(*static_cast<const bool*>(value) ? 1 : 0);
        return true;
    case ValueType::Int8:
        WriteSmall(out, *static_cast<const int8_t*>(value));
        return true;
    case ValueType::UInt8:
        WriteSmall(out, *static_cast<const uint8_t*>(value));
        return true;
    case ValueType::Int16:
        WriteSmall(out, *static_cast<const int16_t*>(value));
        return true;
    case ValueType::UInt16:
        WriteSmall(out, *static_cast<const uint16_t*>(value));
        return true;
    case ValueType::UInt32:
        out.AppendU32(*static_cast<const uint32_t*>(value));
        return true;
    case ValueType::Int32:
        // Casting to uint32_t keeps the two's-complement bits, so -1 is written as 0xFFFFFFFF and
        // ReadSmall turns it back into -1.
        out.AppendU32(static_cast<uint32_t>(*static_cast<const int32_t*>(value)));
        return true;
    case ValueType::Float:
        WriteFloats(out, static_cast<const float*>(value), 1);
        return true;
    case ValueType::Double:
    {
        uint64_t bits = 0;
        std::memcpy(&bits, value, sizeof(double));
        out.AppendUInt64(bits);
        return true;
    }
    case ValueType::String:
    {
        const String& text = *static_cast<const String*>(value);
        // The length counts the terminator, so CStr() must point to Size() + 1 bytes ending in it.
        // "abc" writes L = 4, then a, b, c, 0, and ReadText needs that zero byte.
        const size_t length = text.Size() + 1;
        out.AppendU32(static_cast<uint32_t>(length));
        out.AppendBytes(text.CStr(), length);
        return true;
    }
    case ValueType::Vector2:
        WriteFloatFields<Vector2>(out, value);
        return true;
    case ValueType::Vector3:
        WriteFloatFields<Vector3>(out, value);
        return true;
    case ValueType::Vector4:
        WriteFloatFields<Vector4>(out, value);
        return true;
    case ValueType::Quaternion:
    {
        const Quaternion& q = *static_cast<const Quaternion*>(value);
        // Written x, y, z, w by name, mirroring the read.
        const float f[4] = {q.x, q.y, q.z, q.w};
        WriteFloats(out, f, 4);
        return true;
    }
    case ValueType::ColourRgb:
        WriteFloatFields<ColourRgb>(out, value);
        return true;
    case ValueType::Colour:
        WriteFloatFields<Colour>(out, value);
        return true;
    case ValueType::ResourceReference:
        out.AppendUInt64(static_cast<const StringId*>(value)->GetValue());
        return true;
    case ValueType::Reserved:
    case ValueType::ObjectReference:
        break;
    }
    // Reached for Reserved, ObjectReference and values outside the enumerators, with nothing
    // appended to out.
    return false;
}
