#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/OwnerPtr.h"
#include "Core/StringId.h"
#include "Reflection/ReadResult.h"
#include "Reflection/SerialisableObject.h"
#include "Resources/ResourceGroup.h"

// Builds a content group for the match tests the way a package fills one:
// objects are made and given their keys through the reflection, written with
// the serialiser into one entry per scope, read back into the group's scopes,
// their links resolved and their scopes completed. The manager, the class
// registry and the rule types live as long as the builder.
class RuleContent
{
public:
    RuleContent();
    ~RuleContent();

    RuleContent(const RuleContent&) = delete;
    RuleContent& operator=(const RuleContent&) = delete;

    // A new object of the registered type typeName named name, in scope
    // (an empty scope name is the default scope 0). Its keys are set with the
    // functions below before Load.
    SerialisableObject& Add(const char* typeName, const char* name, const char* scope);

    // A staged object, to change its keys before Load; fails the test when
    // there is none.
    SerialisableObject& Staged(const char* name, const char* scope);

    // Drops a staged object (references to it must be dropped too).
    void Remove(const char* name, const char* scope);

    // Writes, reads back and completes every scope; the first failing result.
    ReadResult Load();

    // The group after Load.
    ResourceGroup* Group() const { return m_root.Get(); }

    // The loaded object name in scope, or null.
    SerialisableObject* Find(const char* name, const char* scope) const;

    // Adds all nine rule objects with playable values (those of the authored
    // content), a CameraSettings object and level tables with one 3 x 2 level
    // for two players, one campaign entry and one tutorial entry.
    void AddPlayableContent();

private:
    struct StagedObject
    {
        std::string scope;
        uint64_t nameId;
        std::unique_ptr<SerialisableObject> object;
    };

    std::vector<StagedObject> m_staged;
    OwnerPtr<ResourceGroup> m_root;
};

inline uint64_t Key(const char* text)
{
    return MakeStringId(text).GetValue();
}

// Key setters through the object's type descriptor; each fails the current
// test when the key is unknown or of another kind or value type.
void SetInt(ReflectedObject& object, const char* key, int32_t value);
void SetFloat(ReflectedObject& object, const char* key, float value);
void SetBool(ReflectedObject& object, const char* key, bool value);
void SetText(ReflectedObject& object, const char* key, const char* value);
void SetInts(ReflectedObject& object, const char* key, std::initializer_list<int32_t> values);
void SetFloats(ReflectedObject& object, const char* key, std::initializer_list<float> values);
void SetObject(ReflectedObject& object, const char* key, ReflectedObject* target);
void AddObject(ReflectedObject& object, const char* key, ReflectedObject* element);
void ClearArray(ReflectedObject& object, const char* key);

// A scalar key's current value.
int32_t GetInt(const ReflectedObject& object, const char* key);
float GetFloat(const ReflectedObject& object, const char* key);

// A tile record named "<prefix><number as three digits>".
SerialisableObject& AddTileRecord(RuleContent& content, const char* levelName, int32_t column, int32_t row,
                                  int32_t number, int32_t layers, int32_t faction);
