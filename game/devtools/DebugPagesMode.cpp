/*
 * Runs the "Audio" developer page, which previews the game's 1D and 3D sounds, shows how far the
 * chosen 3D sound is from the camera and from the audio listener, and steps three group volumes.
 * Enter makes the sound objects once when audio is initialised, creates a marker model and hands
 * the list to the match. After that, Update acts on one input action per frame. Cursor moves are
 * queued as events that the match plays later, and the next frame shows or hides the marker to
 * suit. The chosen 3D sound can be dragged across x and z with two axes, and the marker follows
 * it. Relabel rewrites the labels and enables each row whose data exists.
 */
#include "game/devtools/DebugPagesMode.h"

#include <cmath>

#include "Core/Format.h"
#include "Scene/ModelNode.h"
#include "Scene/TransformNode.h"
#include "game/audio/AudioFacade.h"
#include "game/audio/AudioProperties.h"
#include "game/audio/Sound1D.h"
#include "game/audio/Sound3D.h"
#include "game/audio/SoundPlayback.h"
#include "game/devtools/DebugPagesView.h"
#include "game/match/events/DebugMenuNextEvent.h"
#include "game/match/events/DebugMenuPreviousEvent.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/input/InputController.h"
#include "game/ui/modes/ModeView.h"
#include "game/worldview/tiles/VisualSceneInstance.h"

namespace
{
constexpr uint32_t kCameraControl = 3;
// The audio groups the volume rows step: master, sound, music.
constexpr int32_t kVolumeGroups[] = {0, 1, 2};

const char* const kRowLabels[DebugPagesMode::kRowCount] = {
    "1D Sound:",
    "--- None available ---",
    "",
    "3D Sound:",
    "--- None available ---",
    "--- None available ---",
    "--- None available ---",
    "",
    "Music:",
    "Next music",
    "",
    "Master volume: 100",
    "Sound volume: 100",
    "Music volume: 100",
};

// Indexed in step with kVolumeGroups, so label i shows group i.
const char* const kVolumeLabels[] = {"Master volume: {0}", "Sound volume: {0}", "Music volume: {0}"};

// Straight-line distance between two points.
float Distance(const Vector3& a, const Vector3& b)
{
    const Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// The name as a selector row shows it: wrapped in "*" while it plays.
String SelectorLabel(const String& name, bool playing, uint32_t count)
{
    if (!playing)
        return MakeSelectorLabel(name, count);
    String marked("*");
    marked.Append(name);
    marked.Append("*");
    return MakeSelectorLabel(marked, count);
}

// Steps an index with wrap-around. The second modulo turns C++'s negative remainder positive:
// index 0, step -1, count 5 gives (-1 % 5 + 5) % 5 = 4. An empty list gives 0.
int32_t Wrapped(int32_t index, int32_t step, uint32_t count)
{
    const int32_t n = static_cast<int32_t>(count);
    return n == 0 ? 0 : ((index + step) % n + n) % n;
}

// Sets the flag on every model node under node at every depth, not only on its direct children.
void SetModelsVisible(SceneNode* node, bool visible)
{
    for (SceneNode* model : node->GetModelNodes())
        static_cast<ModelNode*>(model)->SetVisible(visible);
    for (SceneNode* child : node->GetChildren())
        SetModelsVisible(child, visible);
}
} // namespace

DebugPagesMode::DebugPagesMode(GameContext& context, GameInterfaceModeTable& table,
                               const ModeServices& services, DebugPagesView& view)
    : InterfaceState(context, table), m_services(services), m_view(view),
      m_list(MakeShared<DebugMenuList>(String("Audio")))
{
    // Every row starts disabled but visible, so the cursor cannot stop on one until Relabel
    // enables it; heading and blank rows are never enabled. Row 0 becomes the selection even so,
    // which SelectedRow reports as -1.
    for (int32_t id = 0; id < kRowCount; ++id)
        m_list->AddRow(MakeShared<DebugMenuRow>(String(kRowLabels[id]), id, false, true));
}

Vector3 DebugPagesMode::GetSelectedSoundPosition() const
{
    // Gives the origin when there are no 3D sounds. Otherwise the index stays in range because
    // Wrapped keeps it below the count.
    return m_positions3D.IsEmpty() ? Vector3() : m_positions3D[static_cast<size_t>(m_sound3DIndex)];
}

int32_t DebugPagesMode::SelectedRow() const
{
    const DebugMenuRow* row = m_list->GetSelected();
    // Gives -1 both when nothing is selected and when the selection is a row that is disabled or
    // hidden.
    return row != nullptr && row->IsSelectable() ? row->GetId() : -1;
}

void DebugPagesMode::Enter()
{
    // Each entry, including a refresh, points both selectors back at their first sound.
    m_sound1DIndex = 0;
    m_sound3DIndex = 0;
    if (AudioIsInitialised())
    {
        // Each page makes its sound objects once; they live as long as it.
        if (!m_soundsMade)
        {
            // The three parallel vectors for each kind are filled here and never cleared, so a
            // second call would double them. The guard above prevents that.
            MakeSounds();
            PlaceSounds();
            m_soundsMade = true;
        }
        Relabel();
    }
    // Returns at once when the marker exists. When the parent or the model was missing before,
    // each Enter tries again.
    MakeLocator();
    // Update calls Enter while this flag is set, so clearing it stops the rebuild from repeating
    // every frame.
    m_refreshPending = false;
    if (MatchFacade* match = GetContext().GetMatch())
        match->SetDebugPage(m_list);
}

void DebugPagesMode::MakeSounds()
{
    // Each container adds one sound object, its name and a play handle of 0 at the same index in
    // three parallel vectors.
    for (auto it = AudioProperties::Sound1DContainersBegin(); it != AudioProperties::Sound1DContainersEnd();
         ++it)
    {
        m_sounds1D.PushBack(SharedPtr<SoundObject>(new Sound1D(*it, false, 0)));
        m_names1D.PushBack((*it)->GetName());
        m_plays1D.PushBack(0u);
    }
    for (auto it = AudioProperties::Sound3DContainersBegin(); it != AudioProperties::Sound3DContainersEnd();
         ++it)
    {
        m_sounds3D.PushBack(SharedPtr<SoundObject>(new Sound3D(*it)));
        m_names3D.PushBack((*it)->GetName());
        m_plays3D.PushBack(0u);
    }
}

void DebugPagesMode::PlaceSounds()
{
    // Every 3D sound starts at the same point, at x and z 0, kSoundHeight above the highest tile.
    const Vector3 start{0.0f, m_view.GetHighestTileY() + kSoundHeight, 0.0f};
    // Cleared so that there is exactly one position per 3D sound.
    m_positions3D.Clear();
    for (size_t i = 0; i < m_sounds3D.Size(); ++i)
        m_positions3D.PushBack(start);
}

void DebugPagesMode::MakeLocator()
{
    if (m_locator != nullptr)
        return;
    TransformNode* parent = m_view.GetLocatorParent();
    if (parent == nullptr)
        return;
    // When instantiation fails, m_locator stays null, and ShowLocator and the movement code skip
    // it.
    m_locator = InstantiateVisualSceneNode(GetContext().GetResourceGroup(), parent, StringId("neutral_shell"),
                                           StringId("shell_TRANSFORM"));
    if (m_locator == nullptr)
        return;
    m_locator->SetScale(Vector3{kLocatorScale, kLocatorScale, kLocatorScale});
    // Hidden until the cursor lands on the 3D sound row.
    ShowLocator(false);
}

void DebugPagesMode::ShowLocator(bool shown)
{
    if (m_locator == nullptr)
        return;
    // The marker moves to the chosen sound only when it is shown; while hidden it keeps its last
    // place.
    SetModelsVisible(m_locator, shown);
    if (shown)
        m_locator->SetTranslation(GetSelectedSoundPosition());
}

void DebugPagesMode::Update()
{
    // The camera is driven every frame, even on a frame spent rebuilding the page.
    if (m_services.view != nullptr)
        m_services.view->UpdateCameraControl(kCameraControl);
    if (m_refreshPending)
    {
        // A rebuild frame ignores that frame's input.
        Enter();
        return;
    }
    MoveSoundLocator();
    const InputController* input = m_services.input;
    if (input == nullptr)
        return;
    // An else-if chain, so at most one action is handled per frame, in this order of priority.
    if (input->IsActionPressed(InputAction::Confirm))
        Activate();
    else if (input->IsActionPressed(InputAction::Up))
        QueueCursorEvent(MakeShared<DebugMenuPreviousEvent>());
    else if (input->IsActionPressed(InputAction::Down))
        QueueCursorEvent(MakeShared<DebugMenuNextEvent>());
    else if (input->IsActionPressed(InputAction::Left))
        Step(-1);
    else if (input->IsActionPressed(InputAction::Right))
        Step(1);
    else if (input->IsActionPressed(InputAction::Back) || input->IsActionPressed(InputAction::DebugClose))
        RequestMode(0);
}

void DebugPagesMode::Leave()
{
    // Hides the marker before the page is taken away from the match, which is closed only if it is
    // still open.
    ShowLocator(false);
    MatchFacade* match = GetContext().GetMatch();
    if (match != nullptr && match->IsDebugPageOpen())
        match->CloseDebugPage();
}

void DebugPagesMode::QueueCursorEvent(const SharedPtr<GameEvent>& event)
{
    // The cursor moves when the event plays, in turn with the other queued
    // events; the locator follows it on the next frame.
    SubmitPlayerCommand(event);
    SetBusy();
    m_cursorMoved = true;
}

void DebugPagesMode::MoveSoundLocator()
{
    // Worked out before the flag is tested, so the cursor's new place decides whether the marker
    // shows.
    const bool onSound3D = SelectedRow() == kSound3D && !m_positions3D.IsEmpty();
    if (m_cursorMoved)
    {
        m_cursorMoved = false;
        // Visibility changes only after a queued cursor event; on other frames the marker keeps
        // its state.
        ShowLocator(onSound3D);
    }
    if (onSound3D && m_services.input != nullptr)
    {
        // The drag distance is scaled by the frame delta, so the same axis input moves the sound
        // by an amount that does not depend on how many frames are run.
        const float step = GetContext().GetFrameDelta() * kSoundSpeed;
        Vector3& position = m_positions3D[static_cast<size_t>(m_sound3DIndex)];
        position.x += m_services.input->GetAxisValue(InputAction::DebugMoveX) * step;
        position.z += m_services.input->GetAxisValue(InputAction::DebugMoveZ) * step;
        const size_t index = static_cast<size_t>(m_sound3DIndex);
        // Uses the handle from the last play of this sound, which is 0 until it has been played.
        static_cast<Sound3D&>(*m_sounds3D[index]).SetPosition(m_plays3D[index], position);
        if (m_locator != nullptr)
            m_locator->SetTranslation(position);
    }
    // Runs every frame, so the distance labels stay current. Because Relabel marks the list
    // changed each time, an off-screen page is written out every frame.
    Relabel();
}

// Confirm toggles the chosen sound: a playing sound fades out over kFadeSeconds through its stored
// handle, and a silent one starts and stores the new handle. Any other row returns without
// relabelling.
void DebugPagesMode::Activate()
{
    const int32_t row = SelectedRow();
    if (row == kSound1D && !m_sounds1D.IsEmpty())
    {
        const size_t index = static_cast<size_t>(m_sound1DIndex);
        const SharedPtr<SoundObject>& sound = m_sounds1D[index];
        if (sound->IsPlaying())
            FadeOutSound(sound, m_plays1D[index], kFadeSeconds);
        else
            m_plays1D[index] = PlaySound1D(sound, false, 1.0f, 0.0f);
    }
    else if (row == kSound3D && !m_sounds3D.IsEmpty())
    {
        const size_t index = static_cast<size_t>(m_sound3DIndex);
        const SharedPtr<SoundObject>& sound = m_sounds3D[index];
        if (sound->IsPlaying())
            FadeOutSound(sound, m_plays3D[index], kFadeSeconds);
        else
            m_plays3D[index] = PlaySound3D(sound, m_positions3D[index], false, false, 1.0f, 0.0f);
    }
    else
        return;
    Relabel();
}

void DebugPagesMode::Step(int32_t step)
{
    const int32_t row = SelectedRow();
    // Left and right move the chosen sound with wrap-around, or step the volume of the chosen
    // row's group by kVolumeStep.
    if (row == kSound1D)
        m_sound1DIndex = Wrapped(m_sound1DIndex, step, static_cast<uint32_t>(m_sounds1D.Size()));
    else if (row == kSound3D)
        m_sound3DIndex = Wrapped(m_sound3DIndex, step, static_cast<uint32_t>(m_sounds3D.Size()));
    else if (row >= kMasterVolume && row <= kMusicVolume)
    {
        // Relies on the three volume rows having consecutive ids, so that the row offset picks
        // group 0, 1 or 2.
        const int32_t group = kVolumeGroups[row - kMasterVolume];
        AudioSetGroupVolume(group, AudioGetGroupVolume(group) + static_cast<float>(step) * kVolumeStep);
    }
    else
        return;
    Relabel();
}

// Rows are only ever enabled here, never disabled. With no sounds of a kind, its rows keep their
// starting labels and stay unselectable.
void DebugPagesMode::Relabel()
{
    if (!m_sounds1D.IsEmpty())
    {
        const size_t index = static_cast<size_t>(m_sound1DIndex);
        RowAt(kSound1D).SetLabel(SelectorLabel(m_names1D[index], m_sounds1D[index]->IsPlaying(),
                                               static_cast<uint32_t>(m_sounds1D.Size())));
        RowAt(kSound1D).SetEnabled(true);
    }
    if (!m_sounds3D.IsEmpty())
    {
        const size_t index = static_cast<size_t>(m_sound3DIndex);
        RowAt(kSound3D).SetLabel(SelectorLabel(m_names3D[index], m_sounds3D[index]->IsPlaying(),
                                               static_cast<uint32_t>(m_sounds3D.Size())));
        const Vector3& position = m_positions3D[index];
        // The first distance is from the scene camera; the next is from the audio listener, which
        // can stand somewhere else.
        RowAt(kCameraDistance)
            .SetLabel(String(
                (Format("Real CamDist: {0}") << Distance(m_view.GetCameraPosition(), position)).CStr()));
        RowAt(kListenerDistance)
            .SetLabel(String(
                (Format("Fake CamDist: {0}") << Distance(AudioGetListenerPosition(), position)).CStr()));
        for (int32_t id : {kSound3D, kCameraDistance, kListenerDistance})
            RowAt(id).SetEnabled(true);
    }
    // The percentage is truncated rather than rounded: a volume of 0.755 gives 75.5, which shows
    // as 75.
    for (int32_t i = 0; i < 3; ++i)
    {
        // Group volumes are kept within 0 to 1.
        const auto percent = static_cast<uint32_t>(AudioGetGroupVolume(kVolumeGroups[i]) * 100.0f);
        RowAt(kMasterVolume + i).SetLabel(String((Format(kVolumeLabels[i]) << percent).CStr()));
        RowAt(kMasterVolume + i).SetEnabled(true);
    }
    // The list is marked changed even when no label changed.
    m_list->SetChanged(true);
}
