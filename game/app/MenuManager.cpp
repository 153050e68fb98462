#include "game/app/MenuManager.h"

#include "game/audio/UiSounds.h"

void NullMenuManager::PlayMenuSound(uint32_t index)
{
    ::PlayMenuSound(index);
}

void NullMenuManager::PlayMusic()
{
    // The configuration may arrive after the manager is made.
    if (!m_music.GetTrack())
        m_music.Build();
    m_music.Play();
}

void NullMenuManager::StopMusic(float)
{
    // The menu track always fades over its own time.
    m_music.Stop();
}
