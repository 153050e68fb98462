/*
 * Maps each ReadResult and WriteResult to a string literal, which has static storage, so the
 * returned pointer needs no freeing and stays valid for the program's life.
 */
#include "Reflection/ReadResult.h"

const char* DescribeReadResult(ReadResult result)
{
    switch (result)
    {
    case ReadResult::Ok:
        return "ok";
    case ReadResult::Truncated:
        return "the data ends inside a value";
    case ReadResult::UnknownType:
        return "unknown type id";
    case ReadResult::UnknownKey:
        return "key unknown to the object's type";
    case ReadResult::WrongSection:
        return "key in the wrong section for its kind";
    case ReadResult::UnsupportedValueType:
        return "value type not carried by the format";
    case ReadResult::MissingTerminator:
        return "text without its terminator";
    case ReadResult::MissingScope:
        return "the entry's scope does not exist";
    }
    // Every enumerator returns above, so only a number cast into ReadResult outside its
    // enumerators gets here.
    return "unknown result";
}

const char* DescribeWriteResult(WriteResult result)
{
    switch (result)
    {
    case WriteResult::Ok:
        return "ok";
    case WriteResult::UnsupportedValueType:
        return "value type not carried by the format";
    case WriteResult::UnregisteredTarget:
        return "reference to an object without an object id";
    case WriteResult::UnnamedType:
        return "object of a type without a name";
    }
    // As for reads, reached only by a value outside the WriteResult enumerators.
    return "unknown result";
}
