#pragma once

#include <cstdint>

// The outcome of reading serialised bytes (records, string tables). Every
// failure rejects the whole load it happened in.
enum class ReadResult : uint8_t
{
    Ok = 0,
    Truncated,            // a count, length or value runs past the end of the data
    UnknownType,          // a type id with no registered class
    UnknownKey,           // a key that the object's type does not have
    WrongSection,         // a scalar entry naming an array key, or the reverse
    UnsupportedValueType, // a value type that the format does not carry
    MissingTerminator,    // a text whose bytes hold no terminator
    MissingScope,         // the scope an entry is read into does not exist
};

// A short English description for logs and fatal-error messages.
const char* DescribeReadResult(ReadResult result);

// The outcome of writing an object's properties.
enum class WriteResult : uint8_t
{
    Ok = 0,
    UnsupportedValueType, // a property whose value type the format does not carry
    UnregisteredTarget,   // a reference to an object that has no object id
    UnnamedType,          // an object whose type has no name, hence no type id
};

const char* DescribeWriteResult(WriteResult result);
