#pragma once

#include <cstdint>

#include "Core/String.h"
#include "Core/StringId.h"
#include "Reflection/SerialisableObject.h"

// MusicRecord: the "music" content record of one track of the music bank: game
// music, menu music, or the day or night ambience of a landscape theme, all
// told apart by the name.
class MusicRecord : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(MusicRecord)

public:
    enum Kind : int32_t
    {
        kDayAmbience = 0,
        kNightAmbience = 1,
        kGameMusic = 2,
        kMenuMusic = 3,
    };
    // The landscape themes, numbered as the levels number them.
    enum Theme : int32_t
    {
        kGrass = 0,
        kSnow = 1,
        kRock = 2,
    };

    explicit MusicRecord(uint64_t id) : SerialisableObject(id) {}

    void OnLoaded(SerialisableScope*) override { AfterLoad(); }
    // Derives the name id, the kind and the theme from the name and marks the
    // record resolved.
    void AfterLoad();

    const String& GetName() const { return m_name; }
    StringId GetNameId() const { return m_nameId; }
    float GetVolume() const { return m_volume; }
    // The track's sub-sound index in the music bank.
    int32_t GetBankIndex() const { return m_bankIndex; }
    int32_t GetKind() const { return m_kind; }
    int32_t GetTheme() const { return m_theme; }
    bool IsUnresolved() const { return m_unresolved; }

    void SetName(const String& name) { m_name = name; }
    void SetVolume(float volume) { m_volume = volume; }
    void SetBankIndex(int32_t index) { m_bankIndex = index; }

private:
    friend void RegisterMusicRecord();

    String m_name;
    float m_volume = 1.0f;
    int32_t m_bankIndex = 0;
    StringId m_nameId;
    int32_t m_kind = kGameMusic;
    int32_t m_theme = kGrass;
    bool m_unresolved = true;
};

void RegisterMusicRecord();
