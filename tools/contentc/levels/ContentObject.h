#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace ContentLevels
{

struct ContentObject;

// A link from one object to another by object name and scope name. The empty scope
// name is the default scope (id 0), which lookups from every scope fall back to.
struct ObjectRef
{
    std::string name;
    std::string scope;
    bool operator==(const ObjectRef&) const = default;
};

// The value of one key: a scalar int, float or text, a reference to another object,
// an array of ints, or an array of objects. The objects of an object array are
// written out as objects of their own; the array holds their names.
using ContentValue = std::variant<std::int32_t, float, std::string, ObjectRef, std::vector<std::int32_t>,
                                  std::vector<ContentObject>>;

struct ContentProperty
{
    std::string key;
    ContentValue value;
};

// One configuration object: its type name, object name, scope name and its keys in
// the type's registration order.
struct ContentObject
{
    std::string type;
    std::string name;
    std::string scope;
    std::vector<ContentProperty> properties;

    const ContentValue* Find(const std::string& key) const;
};

// One localised text of a string table.
struct LocalisedText
{
    std::string language;
    std::string key;
    std::string text; // UTF-8
};

} // namespace ContentLevels
