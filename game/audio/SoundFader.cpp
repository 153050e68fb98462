/*
 * A single process-wide fader, made by Create and deleted by Destroy, keeps two lists of shared
 * fade records, one for fade-ins and one for fade-outs. FadeIn and FadeOut first drop the
 * channel's record from the opposite list, then append a new record with its own pausable timer.
 * Update steps the fade-ins and then the fade-outs. For each record, the elapsed time sets the
 * channel volume until the duration has passed. At that point a fade-in lands on its target and a
 * fade-out stops the channel.
 */
#include "game/audio/SoundFader.h"

#include <cmath>

#include "game/audio/AudioFacade.h"

namespace
{

// Null before Create and after Destroy; Get covers those times with an inert fader.
OwnerPtr<SoundFader>& Instance()
{
    static OwnerPtr<SoundFader> s_fader;
    return s_fader;
}

SharedPtr<SoundFadeRecord> MakeRecord(Platform::ChannelHandle channel, float volume, float seconds)
{
    SharedPtr<SoundFadeRecord> record(new SoundFadeRecord());
    record->channel = channel;
    record->volume = volume;
    record->duration = seconds;
    record->timer.Reset(new PausableTimer(CreateTimer()));
    return record;
}

} // namespace

void SoundFader::Create()
{
    Instance().Reset(new SoundFader());
}

void SoundFader::Destroy()
{
    Instance().Reset();
}

SoundFader& SoundFader::Get()
{
    // A separate fader that takes the calls made before Create or after Destroy, so no caller
    // dereferences a null owner.
    static SoundFader s_inert;
    return Instance().Get() != nullptr ? *Instance() : s_inert;
}

void SoundFader::RemoveChannel(Vector<SharedPtr<SoundFadeRecord>>& records, Platform::ChannelHandle channel)
{
    // Walks from the end so EraseAt does not shift entries that are still to be checked; every
    // record of the channel goes, not just the first.
    for (size_t i = records.Size(); i-- > 0;)
        if (records[i]->channel == channel)
            records.EraseAt(i);
}

void SoundFader::FadeIn(Platform::ChannelHandle channel, float target, float seconds)
{
    Platform::SoundSystem* layer = AudioGetSoundSystem();
    bool paused = false;
    // Only a paused channel qualifies: StartChannel leaves a new channel paused when it asks for a
    // fade-in, so the first sound heard is at volume 0.
    if (layer == nullptr || layer->GetPaused(channel, paused) != Platform::SoundResult::Ok || !paused)
        return;
    RemoveChannel(m_fadeOuts, channel);
    m_fadeIns.PushBack(MakeRecord(channel, target, seconds));
    layer->SetVolume(channel, 0.0f);
    layer->SetPaused(channel, false);
}

void SoundFader::FadeOut(Platform::ChannelHandle channel, float seconds)
{
    Platform::SoundSystem* layer = AudioGetSoundSystem();
    bool playing = false;
    if (layer == nullptr || layer->IsPlaying(channel, playing) != Platform::SoundResult::Ok || !playing)
        return;
    float volume = 1.0f;
    // A failed read starts the fade-out from full volume.
    if (layer->GetVolume(channel, volume) != Platform::SoundResult::Ok)
        volume = 1.0f;
    RemoveChannel(m_fadeIns, channel);
    m_fadeOuts.PushBack(MakeRecord(channel, volume, seconds));
}

void SoundFader::Step(Vector<SharedPtr<SoundFadeRecord>>& records, bool fadeIn)
{
    Platform::SoundSystem* layer = AudioGetSoundSystem();
    // Walks backwards so erasing the current record leaves the ones still to visit in place.
    for (size_t i = records.Size(); i-- > 0;)
    {
        // Held: a stop below ends the channel, which may change the lists.
        const SharedPtr<SoundFadeRecord> record = records[i];
        record->timer->Update();
        const float elapsed = record->timer->GetElapsed();
        // Strictly greater: with duration 0 the first step sees elapsed 0, takes t = 1 and sets
        // the end volume, and the record ends on a later step.
        if (elapsed > record->duration)
        {
            // Erased before Stop, since a stop ends the channel at once and that end notification
            // runs while this loop is still going.
            records.EraseAt(i);
            if (fadeIn)
                layer->SetVolume(record->channel, record->volume);
            else
                layer->Stop(record->channel);
            continue;
        }
        const float t = record->duration > 0.0f ? elapsed / record->duration : 1.0f;
        // At t = 0.5 a fade-in gives 0.125 of its target, while a fade-out gives 1 - 0.794, about
        // 0.206 of its start volume: fade-ins rise late and fade-outs drop early.
        const float volume =
            fadeIn ? t * t * t * record->volume : (1.0f - std::pow(t, 0.33333334f)) * record->volume;
        const Platform::SoundResult result = layer->SetVolume(record->channel, volume);
        // A channel that is gone or was taken over loses its record; any other failure keeps the
        // fade going.
        if (result == Platform::SoundResult::InvalidHandle || result == Platform::SoundResult::ChannelStolen)
            records.EraseAt(i);
    }
}

void SoundFader::Update()
{
    if (AudioGetSoundSystem() == nullptr)
        return;
    Step(m_fadeIns, true);
    Step(m_fadeOuts, false);
}

void SoundFader::Clear()
{
    // A fade-out dropped here never stops its channel.
    m_fadeIns.Clear();
    m_fadeOuts.Clear();
}
