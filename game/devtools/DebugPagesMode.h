#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/Vector.h"
#include "Math/Vector3.h"
#include "game/devtools/DebugMenuList.h"
#include "game/ui/modes/InterfaceState.h"
#include "game/ui/modes/ModeServices.h"

class DebugPagesView;
class SoundObject;
class TransformNode;

// DebugPagesMode: the developers' audio page "Audio" over the match. It lists
// the configured 1D and 3D sounds, plays or fades the selected one, moves the
// selected 3D sound over the board with the debug axes (a shell model marks
// it), shows its distance from the camera and from the audio listener, and
// steps the master, sound and music group volumes. Nothing in the game makes
// it current; a developer's build or a test does.
class DebugPagesMode final : public InterfaceState
{
public:
    enum Row : int32_t
    {
        kSound1DHeading = 0,
        kSound1D,
        kGapAfter1D,
        kSound3DHeading,
        kSound3D,
        kCameraDistance,
        kListenerDistance,
        kGapAfter3D,
        kMusicHeading,
        kNextMusic,
        kGapAfterMusic,
        kMasterVolume,
        kSoundVolume,
        kMusicVolume,
        kRowCount
    };

    // Units a full axis deflection moves the selected 3D sound per second.
    static constexpr float kSoundSpeed = 150.0f;
    // Seconds a playing sound fades out over when activated again.
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kVolumeStep = 0.05f;
    // The sounds start this far above the highest tile.
    static constexpr float kSoundHeight = 20.0f;
    static constexpr float kLocatorScale = 35.0f;

    DebugPagesMode(GameContext& context, GameInterfaceModeTable& table, const ModeServices& services,
                   DebugPagesView& view);

    void Enter() override;
    void Update() override;
    void Leave() override;

    const SharedPtr<DebugMenuList>& GetList() const { return m_list; }
    // Where the selected 3D sound is; the origin without 3D sounds.
    Vector3 GetSelectedSoundPosition() const;
    // The shell model that marks the selected 3D sound; null without a level.
    TransformNode* GetLocator() const { return m_locator; }

private:
    DebugMenuRow& RowAt(int32_t id) const { return *m_list->GetRow(static_cast<uint32_t>(id)); }
    int32_t SelectedRow() const;
    void MakeSounds();
    void PlaceSounds();
    void MakeLocator();
    void ShowLocator(bool shown);
    void MoveSoundLocator();
    void Activate();
    void Step(int32_t step);
    void Relabel();
    void QueueCursorEvent(const SharedPtr<GameEvent>& event);

    ModeServices m_services;
    DebugPagesView& m_view;
    SharedPtr<DebugMenuList> m_list;
    bool m_refreshPending = false;
    bool m_soundsMade = false;
    int32_t m_sound1DIndex = 0;
    int32_t m_sound3DIndex = 0;
    Vector<SharedPtr<SoundObject>> m_sounds1D;
    Vector<SharedPtr<SoundObject>> m_sounds3D;
    Vector<String> m_names1D;
    Vector<String> m_names3D;
    bool m_cursorMoved = false;
    TransformNode* m_locator = nullptr;
    Vector<Vector3> m_positions3D;
    Vector<uint32_t> m_plays1D;
    Vector<uint32_t> m_plays3D;
};
