/*
 * Turns JSON object sources into binary object records, using the reflection registry to check
 * types and property values. AddParsedSource walks the "objects" array and has CompileObject
 * encode each object. It then uses m_defined to refuse a name already used in the same scope, by
 * any source added to this compiler, and records the object in m_objects. The encoded bytes are
 * grouped by scope, and each source produces one entry per scope, named after the file's stem.
 * TakeEntries hands over everything gathered so far.
 */
#include "ObjectCompiler.h"

#include "JsonSource.h"

#include "Core/ByteVector.h"
#include "Core/String.h"
#include "Core/StringId.h"
#include "Reflection/PropertyDescriptor.h"
#include "Reflection/TypeDescriptor.h"
#include "Reflection/TypeRegistry.h"
#include "Reflection/ValueCodec.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

using nlohmann::json;

namespace
{

// Names, types, scopes, property keys and entry names are all reduced to this 64-bit id.
uint64_t IdOf(const std::string& name)
{
    return StringId(name.c_str()).GetValue();
}

// Needs exactly count numbers. When it fails partway, out already holds the elements read before
// the failure.
bool ReadFloats(const json& value, size_t count, float* out)
{
    if (!value.is_array() || value.size() != count)
        return false;
    for (size_t i = 0; i < count; ++i)
    {
        if (!value[i].is_number())
            return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

// JSON floats are refused even when whole, so 1.0 does not fit an integer type. For uint8_t, 300
// exceeds 255, and -1 for uint32_t falls below 0; both are refused.
template <typename Integer> bool ReadInteger(const json& value, Integer& out)
{
    if (!value.is_number_integer())
        return false;
    if (value.is_number_unsigned())
    {
        const uint64_t v = value.get<uint64_t>();
        // Unsigned values are checked first so that values above the int64 range are never read as
        // int64.
        if (v > static_cast<uint64_t>(std::numeric_limits<Integer>::max()))
            return false;
        out = static_cast<Integer>(v);
        return true;
    }
    const int64_t v = value.get<int64_t>();
    if (v < static_cast<int64_t>(std::numeric_limits<Integer>::min()) ||
        v > static_cast<int64_t>(std::numeric_limits<Integer>::max()))
        return false;
    out = static_cast<Integer>(v);
    return true;
}

template <typename Integer> bool WriteInteger(ByteVector& out, ValueType type, const json& value)
{
    Integer v{};
    return ReadInteger(value, v) && ValueCodec::Write(out, type, &v);
}

// Appends one value of the type; false when the JSON value doesn't fit it.
bool WriteValue(ByteVector& out, ValueType type, const json& value)
{
    switch (type)
    {
    case ValueType::Bool:
    {
        if (!value.is_boolean())
            return false;
        const bool v = value.get<bool>();
        return ValueCodec::Write(out, type, &v);
    }
    case ValueType::Int8:
        return WriteInteger<int8_t>(out, type, value);
    case ValueType::UInt8:
        return WriteInteger<uint8_t>(out, type, value);
    case ValueType::Int16:
        return WriteInteger<int16_t>(out, type, value);
    case ValueType::UInt16:
        return WriteInteger<uint16_t>(out, type, value);
    case ValueType::UInt32:
        return WriteInteger<uint32_t>(out, type, value);
    case ValueType::Int32:
        return WriteInteger<int32_t>(out, type, value);
    case ValueType::Float:
    {
        if (!value.is_number())
            return false;
        const float v = value.get<float>();
        return std::isfinite(v) && ValueCodec::Write(out, type, &v);
    }
    case ValueType::Double:
    {
        if (!value.is_number())
            return false;
        const double v = value.get<double>();
        return ValueCodec::Write(out, type, &v);
    }
    case ValueType::String:
    {
        if (!value.is_string())
            return false;
        const std::string text = value.get<std::string>();
        // A string containing '\0' is refused because String is built from c_str(), which would
        // stop at the first '\0'.
        if (text.find('\0') != std::string::npos)
            return false;
        const String v(text.c_str());
        return ValueCodec::Write(out, type, &v);
    }
    case ValueType::Vector2:
    {
        Vector2 v;
        // Reads two floats starting at v.x, relying on y directly following x in Vector2.
        return ReadFloats(value, 2, &v.x) && ValueCodec::Write(out, type, &v);
    }
    case ValueType::Vector3:
    {
        float f[3];
        if (!ReadFloats(value, 3, f))
            return false;
        Vector3 v;
        v.x = f[0];
        v.y = f[1];
        v.z = f[2];
        return ValueCodec::Write(out, type, &v);
    }
    case ValueType::Vector4:
    {
        float f[4];
        if (!ReadFloats(value, 4, f))
            return false;
        const Vector4 v(f[0], f[1], f[2], f[3]);
        return ValueCodec::Write(out, type, &v);
    }
    case ValueType::Quaternion:
    {
        // Written x, y, z, w as content data stores it.
        float f[4];
        if (!ReadFloats(value, 4, f))
            return false;
        Quaternion q;
        q.x = f[0];
        q.y = f[1];
        q.z = f[2];
        q.w = f[3];
        return ValueCodec::Write(out, type, &q);
    }
    case ValueType::ColourRgb:
    {
        float f[3];
        if (!ReadFloats(value, 3, f))
            return false;
        ColourRgb c;
        c.r = f[0];
        c.g = f[1];
        c.b = f[2];
        return ValueCodec::Write(out, type, &c);
    }
    case ValueType::Colour:
    {
        float f[4];
        if (!ReadFloats(value, 4, f))
            return false;
        Colour c;
        c.r = f[0];
        c.g = f[1];
        c.b = f[2];
        c.a = f[3];
        return ValueCodec::Write(out, type, &c);
    }
    case ValueType::ResourceReference:
    case ValueType::ObjectReference:
        // A name, written as its StringId (an object's id is its name's id).
        if (!value.is_string())
            return false;
        // Appended straight as the 64-bit id, not through ValueCodec. No check is made here that
        // the named object or resource exists.
        out.AppendUInt64(IdOf(value.get<std::string>()));
        return true;
    case ValueType::Reserved:
        return false;
    }
    return false;
}

// Gives the wording for "takes ..." errors.
const char* DescribeExpected(ValueType type)
{
    switch (type)
    {
    case ValueType::Bool:
        return "true or false";
    case ValueType::Int8:
    case ValueType::UInt8:
    case ValueType::Int16:
    case ValueType::UInt16:
    case ValueType::UInt32:
    case ValueType::Int32:
        return "a whole number in the property's range";
    case ValueType::Float:
    case ValueType::Double:
        return "a number";
    case ValueType::String:
        return "a text";
    case ValueType::Vector2:
        return "[x, y]";
    case ValueType::Vector3:
        return "[x, y, z]";
    case ValueType::Vector4:
        return "[x, y, z, w]";
    case ValueType::Quaternion:
        return "[x, y, z, w]";
    case ValueType::ColourRgb:
        return "[r, g, b]";
    case ValueType::Colour:
        return "[r, g, b, a]";
    case ValueType::ResourceReference:
        return "a resource name";
    case ValueType::ObjectReference:
        return "an object name";
    case ValueType::Reserved:
        break;
    }
    return "a value of a type the content format does not carry";
}

} // namespace

void ObjectCompiler::AddSource(const std::string& file, const std::string& text, SourceErrors& errors)
{
    json root;
    if (JsonSource::Parse(file, text, root, errors))
        AddParsedSource(file, root, errors);
}

void ObjectCompiler::AddParsedSource(const std::string& file, const json& root, SourceErrors& errors)
{
    // The contains check comes before root["objects"], because operator[] on a const json needs
    // the key to exist.
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array())
    {
        errors.push_back({file, JsonSource::LineOf(root), "expected an object with an \"objects\" array"});
        return;
    }

    // One entry per scope, in the order the scopes first appear.
    std::vector<std::pair<uint64_t, std::vector<uint8_t>>> scopes;
    // A faulty object is skipped and the loop goes on, so one source can report many faults.
    for (const json& object : root["objects"])
    {
        if (!object.is_object())
        {
            errors.push_back({file, JsonSource::LineOf(root, "objects"),
                              "every element of \"objects\" must be an object"});
            continue;
        }
        // Objects without "scope" share scope id 0.
        uint64_t scopeId = 0;
        if (object.contains("scope"))
        {
            if (!object["scope"].is_string())
            {
                errors.push_back({file, JsonSource::LineOf(object, "scope"), "\"scope\" must be a text"});
                continue;
            }
            scopeId = IdOf(object["scope"].get<std::string>());
        }
        std::vector<uint8_t> bytes;
        if (!CompileObject(file, object, bytes, errors))
            continue;

        // CompileObject has already checked that "name" and "type" are texts, so these reads are
        // sound.
        const uint64_t nameId = IdOf(object["name"].get<std::string>());
        const size_t line = JsonSource::LineOf(object);
        // m_defined outlives this call, so a clash is found across sources too. The first
        // definition stays, and the error points to it.
        auto defined = m_defined.emplace(std::make_pair(scopeId, nameId), Where{file, line});
        if (!defined.second)
        {
            const Where& first = defined.first->second;
            errors.push_back({file, line,
                              "object \"" + object["name"].get<std::string>() +
                                  "\" is already defined in this scope at " + first.file + ":" +
                                  std::to_string(first.line)});
            continue;
        }

        const uint64_t typeId = IdOf(object["type"].get<std::string>());
        m_objects.push_back({scopeId, nameId, typeId, file, line});

        // A linear search keeps scopes in the order they first appear in the source.
        auto scope = std::find_if(scopes.begin(), scopes.end(),
                                  [scopeId](const auto& s) { return s.first == scopeId; });
        if (scope == scopes.end())
        {
            scopes.emplace_back(scopeId, std::vector<uint8_t>());
            scope = scopes.end() - 1;
        }
        scope->second.insert(scope->second.end(), bytes.begin(), bytes.end());
    }

    // For "content/objects/ui.json" the entry is named by the id of "ui". The bytes of every
    // object in one scope form a single entry.
    const uint64_t entryName = IdOf(std::filesystem::path(file).stem().string());
    for (auto& scope : scopes)
        m_entries.push_back({scope.first, entryName, std::move(scope.second)});
}

bool ObjectCompiler::CompileObject(const std::string& file, const json& object, std::vector<uint8_t>& out,
                                   SourceErrors& errors)
{
    // Faults in type, name or fields stop at the first one; property faults are all reported
    // before the object fails.
    const size_t line = JsonSource::LineOf(object);
    if (!object.contains("type") || !object["type"].is_string())
    {
        errors.push_back({file, line, "an object needs a \"type\" text"});
        return false;
    }
    if (!object.contains("name") || !object["name"].is_string() || object["name"].get<std::string>().empty())
    {
        errors.push_back({file, line, "an object needs a \"name\" text"});
        return false;
    }
    const std::string typeName = object["type"].get<std::string>();
    const TypeDescriptor* type = TypeRegistry::FindType(typeName.c_str());
    if (type == nullptr)
    {
        errors.push_back({file, JsonSource::LineOf(object, "type"), "unknown type \"" + typeName + "\""});
        return false;
    }
    // Only "type", "name", "scope", "properties" and keys starting with '@' are allowed at the top
    // level.
    for (const auto& item : object.items())
    {
        if (!JsonSource::IsBookkeepingKey(item.key()) && item.key() != "type" && item.key() != "name" &&
            item.key() != "scope" && item.key() != "properties")
        {
            errors.push_back(
                {file, JsonSource::LineOf(object, item.key()), "unknown field \"" + item.key() + "\""});
            return false;
        }
    }

    // Missing "properties" counts as an empty object, giving a record with zero scalars and zero
    // arrays.
    const json empty = json::object();
    const json& properties = object.contains("properties") ? object["properties"] : empty;
    if (!properties.is_object())
    {
        errors.push_back(
            {file, JsonSource::LineOf(object, "properties"), "\"properties\" must be an object"});
        return false;
    }

    ByteVector scalars;
    ByteVector arrays;
    uint32_t scalarCount = 0;
    uint32_t arrayCount = 0;
    bool ok = true;
    for (const auto& item : properties.items())
    {
        const std::string& key = item.key();
        if (JsonSource::IsBookkeepingKey(key))
            continue;
        const size_t keyLine = JsonSource::LineOf(properties, key);
        const json& value = item.value();
        const uint64_t keyId = IdOf(key);
        // Properties are looked up by the id of their key, not by text.
        const PropertyDescriptor* property = type->FindProperty(keyId);
        if (property == nullptr)
        {
            errors.push_back({file, keyLine, "type \"" + typeName + "\" has no property \"" + key + "\""});
            ok = false;
            continue;
        }

        switch (property->Kind())
        {
        case PropertyKind::Scalar:
        case PropertyKind::Object:
        {
            // An Object property holds an object name, encoded as an ObjectReference.
            const ValueType valueType =
                property->Kind() == PropertyKind::Object
                    ? ValueType::ObjectReference
                    : static_cast<const ScalarPropertyDescriptor*>(property)->GetValueType();
            ByteVector encoded;
            // A scalar type that ValueCodec does not encode as a scalar is refused with the same
            // message as a mismatched value.
            if ((property->Kind() == PropertyKind::Scalar && !ValueCodec::IsScalarEncoded(valueType)) ||
                !WriteValue(encoded, valueType, value))
            {
                errors.push_back(
                    {file, keyLine, "property \"" + key + "\" takes " + DescribeExpected(valueType)});
                ok = false;
                continue;
            }
            scalars.AppendUInt64(keyId);
            scalars.AppendBytes(encoded.Data(), encoded.Size());
            ++scalarCount;
            break;
        }
        case PropertyKind::Array:
        {
            const ValueType elementType =
                static_cast<const ArrayPropertyDescriptor*>(property)->GetValueType();
            ByteVector encoded;
            // An empty list fits and gives a count of 0.
            bool fits = value.is_array() && ValueCodec::IsElementEncoded(elementType);
            for (size_t i = 0; fits && i < value.size(); ++i)
                fits = WriteValue(encoded, elementType, value[i]);
            if (!fits)
            {
                errors.push_back(
                    {file, keyLine,
                     "property \"" + key + "\" takes a list, each element " + DescribeExpected(elementType)});
                ok = false;
                continue;
            }
            arrays.AppendUInt64(keyId);
            // Array record: key id, element count, then the encoded elements.
            arrays.AppendU32(static_cast<uint32_t>(value.size()));
            arrays.AppendBytes(encoded.Data(), encoded.Size());
            ++arrayCount;
            break;
        }
        }
    }
    // One bad property fails the whole object, after all of its faults have been reported.
    if (!ok)
        return false;

    // Record layout: type id, name id, scalar count, the scalar records (key id and value), array
    // count, then the array records.
    ByteVector bytes;
    bytes.AppendUInt64(TypeNameId(type));
    bytes.AppendUInt64(IdOf(object["name"].get<std::string>()));
    bytes.AppendU32(scalarCount);
    bytes.AppendBytes(scalars.Data(), scalars.Size());
    bytes.AppendU32(arrayCount);
    bytes.AppendBytes(arrays.Data(), arrays.Size());
    out.assign(bytes.begin(), bytes.end());
    return true;
}

std::vector<PackageWriter::Entry> ObjectCompiler::TakeEntries()
{
    // Leaves m_entries moved-from, so it is meant to be called after every source has been added.
    return std::move(m_entries);
}
