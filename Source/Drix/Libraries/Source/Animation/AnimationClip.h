#pragma once

#include "Animation/AnimationTrack.h"
#include "Core/ByteReader.h"
#include "Core/HashMap.h"
#include "Core/StringId.h"
#include "Core/Vector.h"

class AnimationManager;

// A clip of key frames at a fixed frame rate; each track animates one
// property of one node. The clip owns its tracks.
class AnimationClip
{
public:
    explicit AnimationClip(StringId id) : m_id(id) {}
    ~AnimationClip();
    AnimationClip(const AnimationClip&) = delete;
    AnimationClip& operator=(const AnimationClip&) = delete;

    // Reads a stored clip block. False when the block is malformed: it ends
    // early, a track holds fewer than one element per frame (and at least
    // one), or a track's (kind, variant, interpolation) has no registered
    // factory. The clip is then left without tracks.
    bool Load(ByteReader& reader, const AnimationManager& manager);

    StringId GetId() const { return m_id; }
    uint32_t GetFrameRate() const { return m_frameRate; }
    uint32_t GetFrameCount() const { return m_frameCount; }
    // (1 / rate) * (count - 1); 0 for a rate of 0 or fewer than two frames.
    float GetDuration() const;
    bool HasTrack(uint64_t key) const { return m_tracks.Contains(key); }
    // The track of the key, or null.
    const AnimationTrack* GetTrack(uint64_t key) const;
    // Every track, in load order.
    const Vector<AnimationTrack*>& GetTracks() const { return m_trackList; }

    void SetFrames(uint32_t frameRate, uint32_t frameCount)
    {
        m_frameRate = frameRate;
        m_frameCount = frameCount;
    }
    // Takes the track; one of the same key is replaced.
    void AddTrack(OwnerPtr<AnimationTrack> track);

private:
    void Clear();

    StringId m_id;
    uint32_t m_frameRate = 0;
    uint32_t m_frameCount = 0;
    HashMap<uint64_t, AnimationTrack*> m_tracks;
    Vector<AnimationTrack*> m_trackList;
};
