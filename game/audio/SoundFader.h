#pragma once

#include "Core/OwnerPtr.h"
#include "Core/PausableTimer.h"
#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "platform/sound/SoundTypes.h"

// One timed fade of one channel. Its timer is a pausable one, so fades hold
// while the match is paused.
struct SoundFadeRecord
{
    Platform::ChannelHandle channel = 0;
    // The target of a fade-in, the start volume of a fade-out.
    float volume = 0.0f;
    float duration = 0.0f;
    OwnerPtr<PausableTimer> timer;
};

// SoundFader: fade-ins along t^3 and fade-outs along 1 - t^(1/3) of single
// channels, stepped once per frame; a fade-out stops its channel at the end.
class SoundFader
{
public:
    static void Create();
    static void Destroy();
    // The fader; an inert one while none was created.
    static SoundFader& Get();

    // Fades a paused channel in from 0 to `target` and unpauses it; any
    // fade-out of it is dropped. Channels not paused are left alone.
    void FadeIn(Platform::ChannelHandle channel, float target, float seconds);
    // Fades a playing channel out from its volume and then stops it; any
    // fade-in of it is dropped.
    void FadeOut(Platform::ChannelHandle channel, float seconds);
    void Update();
    // Forgets every fade, leaving the channels as they are.
    void Clear();

    size_t GetFadeInCount() const { return m_fadeIns.Size(); }
    size_t GetFadeOutCount() const { return m_fadeOuts.Size(); }

private:
    static void RemoveChannel(Vector<SharedPtr<SoundFadeRecord>>& records, Platform::ChannelHandle channel);
    void Step(Vector<SharedPtr<SoundFadeRecord>>& records, bool fadeIn);

    Vector<SharedPtr<SoundFadeRecord>> m_fadeIns;
    Vector<SharedPtr<SoundFadeRecord>> m_fadeOuts;
};
