/*
 * Turns each action request into a fresh sound of the record, played through the match's audio,
 * and hands back a handle of its own, or 0 when nothing played. Add stores the handle beside the
 * sound and the audio's play id, and Find looks a handle up, so later moves, fades and checks
 * reach only that one play. Ended plays are pruned only when a new play is added, and SetAudio
 * drops every stored play. The handle methods reach the audio only through a stored play, so they
 * only touch the audio that made it.
 */
#include "game/app/match/AppActionAudio.h"

#include "game/app/match/AppTileSounds.h"
#include "game/match/turns/MatchAudio.h"

void AppActionAudio::SetAudio(MatchAudio* audio)
{
    // Plays of another audio mean nothing to this one.
    m_plays.Clear();
    m_audio = audio;
}

uint32_t AppActionAudio::Add(const SharedPtr<MatchSound>& sound, uint32_t playId)
{
    // A play id of 0 means the audio played nothing, so no handle is made and the caller gets 0.
    if (playId == 0)
        return 0;
    // Plays that have ended are forgotten here, so the list holds only those
    // in flight.
    for (size_t i = m_plays.Size(); i-- > 0;)
        if (!m_audio->IsSoundPlaying(m_plays[i].sound))
            m_plays.EraseAt(i);
    // Handles count up from 1 and wrap from UINT32_MAX back to 1, skipping 0: after 4294967295
    // comes 1.
    const uint32_t handle = m_nextHandle;
    m_nextHandle = m_nextHandle == UINT32_MAX ? 1 : m_nextHandle + 1;
    m_plays.PushBack({handle, sound, playId});
    return handle;
}

const AppActionAudio::Play* AppActionAudio::Find(uint32_t handle) const
{
    // 0 is the failure value of every play method, so it never names a play.
    if (handle == 0)
        return nullptr;
    // A linear search over the plays still in flight as of the last Add.
    for (const Play& play : m_plays)
        if (play.handle == handle)
            return &play;
    return nullptr;
}

uint32_t AppActionAudio::Play1D(StringId record, float volume)
{
    if (m_audio == nullptr)
        return 0;
    const SharedPtr<MatchSound> sound = m_audio->CreateSound1D(record);
    // A record the audio cannot make a sound of returns 0 without playing; this differs from
    // PlayLoop1D only in the false flag and a fade-in of 0.
    return sound ? Add(sound, m_audio->PlaySound1D(sound, false, volume, 0.0f)) : 0;
}

uint32_t AppActionAudio::PlayLoop1D(StringId record, float fadeInSeconds)
{
    if (m_audio == nullptr)
        return 0;
    const SharedPtr<MatchSound> sound = m_audio->CreateSound1D(record);
    return sound ? Add(sound, m_audio->PlaySound1D(sound, true, 1.0f, fadeInSeconds)) : 0;
}

uint32_t AppActionAudio::Play3D(StringId record, const Vector3& position)
{
    if (m_audio == nullptr)
        return 0;
    const SharedPtr<MatchSound> sound = m_audio->CreateSound3D(record);
    return sound ? Add(sound, m_audio->PlaySound3D(sound, position, false, false, 1.0f, 0.0f)) : 0;
}

uint32_t AppActionAudio::Play3DAtListener(StringId record, float volume)
{
    if (m_audio == nullptr)
        return 0;
    const SharedPtr<MatchSound> sound = m_audio->CreateSound3D(record);
    return sound ? Add(sound, m_audio->PlaySound3D(sound, Vector3(), true, false, volume, 0.0f)) : 0;
}

void AppActionAudio::SetPosition(uint32_t handle, const Vector3& position)
{
    // The sound is this play's own, so its latest play is this one.
    if (const Play* play = Find(handle))
        m_audio->SetSound3DPosition(play->sound, position);
}

void AppActionAudio::FadeOut(uint32_t handle, float seconds)
{
    if (const Play* play = Find(handle))
        m_audio->FadeOutSound(play->playId, seconds);
}

void AppActionAudio::Stop(uint32_t handle)
{
    FadeOut(handle, 0.0f);
}

bool AppActionAudio::IsPlaying(uint32_t handle)
{
    const Play* play = Find(handle);
    // A play still in the list may have ended since the last Add, so the audio is asked about its
    // sound instead of trusting the list.
    return play != nullptr && m_audio->IsSoundPlaying(play->sound);
}

OwnerPtr<ActionTileSounds> AppActionAudio::CreateTileSounds()
{
    // The caller owns the returned tile sounds; they are not tied to this object's audio or plays.
    return OwnerPtr<ActionTileSounds>(new AppTileSounds());
}
