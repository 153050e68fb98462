/*
 * Implements the rule-content builder used by the match tests. Objects are created from the class
 * registry and their keys are set through reflected property descriptors; every lookup records a
 * gtest failure on a wrong name, kind or value type. Load serialises the staged objects into one
 * buffer per scope name and reads each buffer into the root group under a new scope. It then
 * resolves the links gathered across all reads and completes each scope. AddPlayableContent stages
 * a full rule set plus one small level referenced by the level, campaign and tutorial tables.
 */
#include "RuleContent.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/PropertyDescriptor.h"
#include "Reflection/TypeDescriptor.h"
#include "Resources/ObjectLinkList.h"
#include "Resources/ResourceLink.h"
#include "Resources/SerialisableManager.h"
#include "Resources/SerialisableScope.h"
#include "Resources/SerialisedObjectWriter.h"
#include "game/match/rules/CameraSettings.h"
#include "game/match/rules/GameRules.h"

namespace
{
// Returns null, after a non-fatal failure, both when the key is missing and when it has another
// kind. Every caller skips its work on null.
PropertyDescriptor* FindKey(const ReflectedObject& object, const char* key, PropertyKind kind)
{
    PropertyDescriptor* property = object.GetType()->FindProperty(Key(key));
    EXPECT_NE(property, nullptr) << "no key " << key << " in " << object.GetType()->GetName();
    if (property != nullptr)
    {
        EXPECT_EQ(property->Kind(), kind) << key;
    }
    return property != nullptr && property->Kind() == kind ? property : nullptr;
}

template <class V> void SetScalar(ReflectedObject& object, const char* key, const V& value)
{
    // The cast is only reached with a property whose kind was just checked to be Scalar.
    auto* property = static_cast<ScalarPropertyDescriptor*>(FindKey(object, key, PropertyKind::Scalar));
    if (property == nullptr)
        return;
    // ASSERT_EQ in a void function returns on a value-type mismatch, so the object keeps its old
    // value.
    ASSERT_EQ(property->GetValueType(), ValueTypeOf<V>()) << key;
    property->SetLoaded(&object, &value);
}

template <class V> V GetScalar(const ReflectedObject& object, const char* key)
{
    // Value-initialised, so a missing or mistyped key yields V{} (0 for int32_t) alongside the
    // recorded failure.
    V value{};
    auto* property = static_cast<ScalarPropertyDescriptor*>(FindKey(object, key, PropertyKind::Scalar));
    if (property != nullptr && property->GetValueType() == ValueTypeOf<V>())
        property->Get(&object, &value);
    else
        ADD_FAILURE() << key << " is not a scalar of that type";
    return value;
}

template <class V> void SetArray(ReflectedObject& object, const char* key, std::initializer_list<V> values)
{
    auto* property = static_cast<ArrayPropertyDescriptor*>(FindKey(object, key, PropertyKind::Array));
    if (property == nullptr)
        return;
    ASSERT_EQ(property->GetValueType(), ValueTypeOf<V>()) << key;
    // Emptying first makes the call replace the array. For example, SetInts with eight values
    // always leaves exactly eight elements.
    property->Resize(&object, 0);
    for (const V& value : values)
        property->PushBack(&object, &value);
}
} // namespace

void SetInt(ReflectedObject& object, const char* key, int32_t value)
{
    SetScalar(object, key, value);
}
void SetFloat(ReflectedObject& object, const char* key, float value)
{
    SetScalar(object, key, value);
}
void SetBool(ReflectedObject& object, const char* key, bool value)
{
    SetScalar(object, key, value);
}
void SetText(ReflectedObject& object, const char* key, const char* value)
{
    SetScalar(object, key, String(value));
}
void SetInts(ReflectedObject& object, const char* key, std::initializer_list<int32_t> values)
{
    SetArray(object, key, values);
}
void SetFloats(ReflectedObject& object, const char* key, std::initializer_list<float> values)
{
    SetArray(object, key, values);
}

// The target is stored as a plain pointer; it is not checked to be of the key's type here.
void SetObject(ReflectedObject& object, const char* key, ReflectedObject* target)
{
    if (auto* property = static_cast<ObjectPropertyDescriptor*>(FindKey(object, key, PropertyKind::Object)))
        property->SetLoaded(&object, target);
}

void AddObject(ReflectedObject& object, const char* key, ReflectedObject* element)
{
    if (auto* property = static_cast<ArrayPropertyDescriptor*>(FindKey(object, key, PropertyKind::Array)))
        property->PushBack(&object, &element);
}

void ClearArray(ReflectedObject& object, const char* key)
{
    if (auto* property = static_cast<ArrayPropertyDescriptor*>(FindKey(object, key, PropertyKind::Array)))
        property->Resize(&object, 0);
}

int32_t GetInt(const ReflectedObject& object, const char* key)
{
    return GetScalar<int32_t>(object, key);
}
float GetFloat(const ReflectedObject& object, const char* key)
{
    return GetScalar<float>(object, key);
}

RuleContent::RuleContent()
{
    // The manager must exist before types are registered and the root group is made. The
    // destructor reverses this order.
    SerialisableManager::Create();
    RegisterGameRuleTypes();
    RegisterCameraSettingsType();
    m_root = ResourceGroup::CreateRoot(Key("Game"));
}

RuleContent::~RuleContent()
{
    // The root and the staged objects are released while the manager still exists; only then is it
    // destroyed.
    m_root.Reset();
    m_staged.clear();
    SerialisableManager::Destroy();
}

SerialisableObject& RuleContent::Add(const char* typeName, const char* name, const char* scope)
{
    const ObjectCreator* creator = ClassRegistry::Get()->Find(Key(typeName));
    EXPECT_NE(creator, nullptr) << typeName;
    // The created object is owned by the unique_ptr in m_staged. The returned reference points at
    // that heap object, not at the vector slot, so it stays valid when later Add calls grow
    // m_staged. AddPlayableContent relies on this by holding several references at once.
    StagedObject staged{scope, Key(name),
                        std::unique_ptr<SerialisableObject>(creator->Create(Key(name)).Detach())};
    m_staged.push_back(std::move(staged));
    return *m_staged.back().object;
}

SerialisableObject& RuleContent::Staged(const char* name, const char* scope)
{
    // Matches on both the name key and the exact scope string; the first match wins.
    for (StagedObject& staged : m_staged)
    {
        if (staged.nameId == Key(name) && staged.scope == scope)
            return *staged.object;
    }
    ADD_FAILURE() << "nothing staged as " << name << " in " << scope;
    // With no match, the failure is recorded and the first staged object is returned instead.
    return *m_staged.front().object;
}

void RuleContent::Remove(const char* name, const char* scope)
{
    for (auto it = m_staged.begin(); it != m_staged.end(); ++it)
    {
        if (it->nameId == Key(name) && it->scope == scope)
        {
            // Only the first matching object is erased.
            m_staged.erase(it);
            return;
        }
    }
    ADD_FAILURE() << "nothing staged as " << name << " in " << scope;
}

ReadResult RuleContent::Load()
{
    SerialisableManager* manager = SerialisableManager::Get();
    // entries[scope] creates a buffer on first use, so all objects of one scope share a buffer in
    // staging order. std::map then reads scopes in sorted name order, with the empty default scope
    // first.
    std::map<std::string, ByteVector> entries;
    for (const StagedObject& staged : m_staged)
    {
        const WriteResult written =
            WriteSerialisedObject(entries[staged.scope], *staged.object, staged.nameId);
        EXPECT_EQ(written, WriteResult::Ok) << DescribeWriteResult(written);
    }
    ObjectLinkList links;
    std::vector<SerialisableScope*> scopes;
    for (const auto& [scopeName, bytes] : entries)
    {
        // The empty scope name maps to id 0, the same rule Find applies.
        const uint64_t scopeId = scopeName.empty() ? 0 : Key(scopeName.c_str());
        scopes.push_back(manager->CreateSerialisableScope(m_root->GetId(), scopeId));
        ByteReader reader(bytes.Data(), bytes.Size());
        // The first failing scope ends Load at once: later scopes are not read, and no links are
        // resolved or scopes completed.
        const ReadResult result = manager->ReadEntry(m_root.Get(), scopeId, reader, links);
        if (result != ReadResult::Ok)
            return result;
    }
    // Links are resolved once, after every scope is read. This lets a reference cross scopes:
    // campaign_map_00 in "CampaignInfo" points at level_map_Duel in the default scope.
    ResolveResourceLinks(*manager, m_root.Get(), links.GetLinks());
    for (SerialisableScope* scope : scopes)
        scope->OnLoadComplete(m_root.Get());
    return ReadResult::Ok;
}

SerialisableObject* RuleContent::Find(const char* name, const char* scope) const
{
    RefPtr<ResourceHandle> handle =
        SerialisableManager::Get()->GetObject(m_root.Get(), Key(name), scope[0] == 0 ? 0 : Key(scope));
    return GetHeldObject(handle.Get());
}

SerialisableObject& AddTileRecord(RuleContent& content, const char* levelName, int32_t column, int32_t row,
                                  int32_t number, int32_t layers, int32_t faction)
{
    // For example, number 7 gives "Tile_007", and the object is named "level_map_Duel.Tile_007".
    // The record's own "name" key gets the short form.
    char tileName[64];
    std::snprintf(tileName, sizeof tileName, "Tile_%03d", number);
    char objectName[128];
    std::snprintf(objectName, sizeof objectName, "%s.%s", levelName, tileName);
    // Tile records are staged in the default scope, the same scope as the level that lists them.
    SerialisableObject& tile = content.Add("tile_properties", objectName, "");
    SetText(tile, "name", tileName);
    SetInt(tile, "column", column);
    SetInt(tile, "row", row);
    SetInt(tile, "num_layers", layers);
    SetInt(tile, "faction", faction);
    return tile;
}

void RuleContent::AddPlayableContent()
{
    SerialisableObject& general = Add("general", "general", "GeneralProperties");
    SetFloat(general, "day_night_cycle_duration", 600.0f);
    SetFloat(general, "lights_on_start_frame", 650.0f);
    SetFloat(general, "lights_on_end_frame", 800.0f);
    SetFloat(general, "lights_off_start_frame", 1650.0f);
    SetFloat(general, "lights_off_end_frame", 1800.0f);
    SetFloat(general, "animation_fps", 30.0f);

    SerialisableObject& session = Add("session", "session", "SessionProperties");
    SetInts(session, "turn_income", {0, 40, 1, 39, 29, 11, 30, 10});
    SetInt(session, "maximum_taxies", 3);
    SetInt(session, "maximum_taxies_in_turn", 3);
    SetInt(session, "tutorial_turn_income", 15);
    SetFloat(session, "tutorial_time_after_popup", 1.0f);
    SetFloat(session, "tutorial_time_after_task", 2.0f);
    SetFloat(session, "tutorial_time_after_completion", 3.0f);

    SerialisableObject& tile = Add("tile", "tile", "TileProperties");
    SetInt(tile, "maximum_soldiers", 16);
    SetInt(tile, "credits_per_layer", 2);

    SetInt(Add("harvester", "harvester", "HarvesterProperties"), "price", 5);
    SerialisableObject& taxi = Add("taxi", "taxi", "TaxiProperties");
    SetInt(taxi, "price", 50);
    SerialisableObject& barrack = Add("barrack", "barrack", "BarrackProperties");
    SetInt(barrack, "price", 10);
    SetInt(barrack, "maximum_soldiers_in_turn", 8);
    SerialisableObject& cannon = Add("cannon", "cannon", "CannonProperties");
    SetInt(cannon, "minimum_range", 2);
    SetInt(cannon, "maximum_range", 5);
    SetInt(cannon, "price", 25);
    SetInt(cannon, "shell_price", 20);
    SetInt(cannon, "maximum_shells", 9);
    SetInt(cannon, "maximum_shells_in_turn", 9);
    SetInt(cannon, "soldiers_killed_per_shell", 5);
    SerialisableObject& soldier = Add("soldier", "soldier", "SoldierProperties");
    SetInt(soldier, "free_roaming_range", 3);
    SetInt(soldier, "price", 2);
    Add("scoreboard_titles", "scoreboard_titles", "ScoreBoardTitleProperties");

    SerialisableObject& camera = Add("CameraSettings", "CameraSettings", "CameraSettings");
    SetFloat(camera, "CurveWidth", 40.0f);
    SetFloat(camera, "CurveDepth", 12.0f);

    // One 3 x 2 level for two players: every position named 001-006.
    SerialisableObject& level = Add("level_map_properties", "level_map_Duel", "");
    SetText(level, "name", "Duel");
    SetInt(level, "num_columns", 3);
    SetInt(level, "num_rows", 2);
    SetInt(level, "num_players", 2);
    // Numbers run column by column. Column 0 gives records 1 and 2 with two layers and faction 1.
    // Column 1 gives records 3 and 4 with zero layers and faction 0. Column 2 gives records 5 and
    // 6 with two layers and faction 2.
    int32_t number = 1;
    for (int32_t column = 0; column < 3; ++column)
    {
        for (int32_t row = 0; row < 2; ++row, ++number)
            AddObject(level, "tile_properties_container",
                      &AddTileRecord(*this, "level_map_Duel", column, row, number, column == 1 ? 0 : 2,
                                     column == 0 ? 1 : (column == 2 ? 2 : 0)));
    }
    // The level is listed by levels_info and referenced by both map entries below, so all three
    // tables share one level.
    AddObject(Add("levels_info", "levels_info", "LevelsInfo"), "levels", &level);

    SerialisableObject& campaignMap = Add("campaign_map", "campaign_map_00", "CampaignInfo");
    SetObject(campaignMap, "level", &level);
    SetInt(campaignMap, "visual_theme", 1);
    SetFloat(campaignMap, "day_night_cycle_offset", 0.25f);
    SetInt(campaignMap, "emo_points_required", 0);
    SetInts(campaignMap, "faction_player_types", {3, 0});
    SetInts(campaignMap, "faction_assignments", {0, 1});
    AddObject(Add("campaign_info", "campaign_info", "CampaignInfo"), "campaign_maps", &campaignMap);

    SerialisableObject& tutorialMap = Add("tutorial_map", "tutorial_map_00", "TutorialInfo");
    SetObject(tutorialMap, "level", &level);
    SetInts(tutorialMap, "faction_assignments", {0, 2});
    AddObject(Add("tutorial_info", "tutorial_info", "TutorialInfo"), "tutorial_maps", &tutorialMap);
}
