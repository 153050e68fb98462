/*
 * Owns a clip's tracks through two views of the same heap objects: a hash map from key for lookup
 * and a vector in load order, both emptied and deleted by Clear. Load reads a four-word header,
 * then one record per track: a 32-byte header followed by the track's bytes. A factory from the
 * manager turns those bytes into a track filed under the hash of node and property ids. Any
 * malformed record clears every track read so far.
 */
#include "Animation/AnimationClip.h"

#include "Animation/AnimationManager.h"

namespace
{
// node id, property id, kind, variant, interpolation, byte count.
constexpr size_t kTrackRecordHeader = 32;
} // namespace

AnimationClip::~AnimationClip()
{
    Clear();
}

void AnimationClip::Clear()
{
    for (AnimationTrack* track : m_trackList)
        delete track;
    m_trackList.Clear();
    // Assigning a fresh map drops the pointers that the loop above has just freed.
    m_tracks = HashMap<uint64_t, AnimationTrack*>();
}

float AnimationClip::GetDuration() const
{
    if (m_frameRate == 0 || m_frameCount < 2)
        return 0.0f;
    // Example: rate 30 and 31 frames give (1/30) * 30 = 1 second, the time of the last frame.
    return (1.0f / static_cast<float>(m_frameRate)) * static_cast<float>(m_frameCount - 1);
}

const AnimationTrack* AnimationClip::GetTrack(uint64_t key) const
{
    AnimationTrack* const* found = m_tracks.Find(key);
    return found != nullptr ? *found : nullptr;
}

void AnimationClip::AddTrack(OwnerPtr<AnimationTrack> track)
{
    const uint64_t key = track->GetKey();
    // The old pointer leaves the list before it is freed, so the list never holds a freed track.
    // The new track goes to the end, so a replacement changes load order.
    if (AnimationTrack** existing = m_tracks.Find(key))
    {
        for (AnimationTrack*& entry : m_trackList)
        {
            if (entry == *existing)
            {
                m_trackList.Erase(&entry);
                break;
            }
        }
        delete *existing;
        m_tracks.Remove(key);
    }
    AnimationTrack* added = track.Detach();
    m_tracks.Insert(key, added);
    m_trackList.PushBack(added);
}

bool AnimationClip::Load(ByteReader& reader, const AnimationManager& manager)
{
    uint32_t skipped = 0;
    uint32_t frameCount = 0;
    uint32_t frameRate = 0;
    uint32_t trackCount = 0;
    // Each record needs at least 32 header bytes, so a larger count cannot fit in what is left.
    // Failing here returns before the frame count or tracks change.
    if (!reader.ReadUInt32(skipped) || !reader.ReadUInt32(frameCount) || !reader.ReadUInt32(frameRate) ||
        !reader.ReadUInt32(trackCount) || trackCount > reader.Remaining() / kTrackRecordHeader)
        return false;
    m_frameCount = frameCount;
    m_frameRate = frameRate;
    // Every track holds at least one element, so that frame 0 can be read.
    const uint64_t framesHeld = frameCount > 0 ? frameCount : 1;
    for (uint32_t i = 0; i < trackCount; ++i)
    {
        uint64_t nodeId = 0;
        uint64_t propertyId = 0;
        uint32_t kind = 0;
        uint32_t variant = 0;
        uint32_t interpolation = 0;
        uint32_t size = 0;
        if (!reader.ReadUInt64(nodeId) || !reader.ReadUInt64(propertyId) || !reader.ReadUInt32(kind) ||
            !reader.ReadUInt32(variant) || !reader.ReadUInt32(interpolation) || !reader.ReadUInt32(size) ||
            size > reader.Remaining())
        {
            Clear();
            return false;
        }
        const AnimationTrackFactory* factory = manager.FindFactory(kind, interpolation, variant);
        // Example: a scalar linear track (element size 4) in a 31-frame clip needs at least 4 + 31
        // * 4 = 128 bytes. A 0-frame clip still needs 4 + 4 = 8.
        if (factory == nullptr || size < AnimationTrack::kHeaderSize + framesHeld * factory->GetElementSize())
        {
            Clear();
            return false;
        }
        Vector<uint8_t> data;
        data.Resize(size);
        reader.ReadBytes(data.Data(), size);
        // The bytes are moved into the factory, and AddTrack replaces any earlier record with the
        // same key.
        AddTrack(factory->Create(HashCombine(nodeId, propertyId), static_cast<Vector<uint8_t>&&>(data)));
    }
    return true;
}
