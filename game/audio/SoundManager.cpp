/*
 * Holds the list of playing objects and the per-record play counts behind function-local statics.
 * Play2D and Play3D share one path: it checks that the object can play and is below its limit,
 * lists it once and hands the play to the object. The object raises the count for its record, and
 * it calls Remove when its last play ends. Remove moves the object's reference to a pending list,
 * and ReleaseRemoved empties that list later. The final release therefore happens outside the
 * object's own calls.
 */
#include "game/audio/SoundManager.h"

#include "Core/HashMap.h"
#include "Core/OwnerPtr.h"
#include "game/audio/SoundChannelLimits.h"
#include "game/audio/SoundObject.h"

namespace
{

// active holds one reference per listed object; removed keeps the references taken off until
// ReleaseRemoved lets them go.
struct ActiveList
{
    Vector<SharedPtr<SoundObject>> active;
    Vector<SharedPtr<SoundObject>> removed;
};

OwnerPtr<ActiveList>& List()
{
    static OwnerPtr<ActiveList> s_list;
    return s_list;
}

// Not tied to Create or Destroy, so the counts outlast an audio restart.
HashMap<StringId, uint32_t>& Counts()
{
    static HashMap<StringId, uint32_t> s_counts;
    return s_counts;
}

uint32_t Play(const SharedPtr<SoundObject>& sound, bool is3D, const Vector3& position, bool headRelative,
              bool loop, float volumeFactor, float fadeInSeconds)
{
    // The limit is checked before listing, so a refused play never lists the object.
    if (!sound || List().Get() == nullptr || !sound->HasWaves() || !sound->CanPlay())
        return 0;
    // Held here too: the play may be dropped at once, taking the object off
    // the list.
    const SharedPtr<SoundObject> held = sound;
    Vector<SharedPtr<SoundObject>>& active = List()->active;
    bool listed = false;
    // Compares raw pointers so an object with several plays in flight is listed only once.
    for (size_t i = 0; i < active.Size() && !listed; ++i)
        listed = active[i].Get() == held.Get();
    if (!listed)
        active.PushBack(held);
    return is3D ? held->Play3D(position, headRelative, loop, volumeFactor, fadeInSeconds)
                : held->Play2D(loop, volumeFactor, fadeInSeconds);
}

} // namespace

void SoundManager::Create()
{
    List().Reset(new ActiveList());
}

void SoundManager::Destroy()
{
    List().Reset();
}

uint32_t SoundManager::Play2D(const SharedPtr<SoundObject>& sound, bool loop, float volumeFactor,
                              float fadeInSeconds)
{
    return Play(sound, false, Vector3(), false, loop, volumeFactor, fadeInSeconds);
}

uint32_t SoundManager::Play3D(const SharedPtr<SoundObject>& sound, const Vector3& position, bool headRelative,
                              bool loop, float volumeFactor, float fadeInSeconds)
{
    return Play(sound, true, position, headRelative, loop, volumeFactor, fadeInSeconds);
}

void SoundManager::Remove(SoundObject* sound)
{
    if (List().Get() == nullptr)
        return;
    Vector<SharedPtr<SoundObject>>& active = List()->active;
    for (size_t i = 0; i < active.Size(); ++i)
    {
        if (active[i].Get() == sound)
        {
            // Moved rather than released: the callers shown are the object's own ForgetPlay and
            // OnChannelEnd, which must not delete the object they run in.
            List()->removed.PushBack(active[i]);
            active.EraseAt(i);
            // Stops at the first match, which is enough because Play lists each object once.
            return;
        }
    }
}

void SoundManager::ReleaseRemoved()
{
    if (List().Get() == nullptr)
        return;
    // Deleting an object may remove others: let go of a moved-out list.
    Vector<SharedPtr<SoundObject>> removed;
    // After the swap the shared list is empty before any object dies, so a Remove run while the
    // local is freed at return pushes onto the fresh list.
    removed.Swap(List()->removed);
}

Vector<SharedPtr<SoundObject>> SoundManager::GetActive()
{
    // A copy, so a caller can stop objects, each of which may Remove itself, while walking it.
    return List().Get() != nullptr ? List()->active : Vector<SharedPtr<SoundObject>>();
}

void SoundManager::EnsureCount(StringId recordKey)
{
    // Adds a zero entry and leaves an existing count untouched.
    if (!Counts().Contains(recordKey))
        Counts().Insert(recordKey, 0);
}

void SoundManager::AddToCount(StringId recordKey)
{
    uint32_t* count = Counts().Find(recordKey);
    if (count != nullptr)
        *count += 1;
    else
        Counts().Insert(recordKey, 1);
}

void SoundManager::SubtractFromCount(StringId recordKey)
{
    uint32_t* count = Counts().Find(recordKey);
    // Stays at zero, and an unknown key is ignored rather than added.
    if (count != nullptr && *count > 0)
        *count -= 1;
}

uint32_t SoundManager::GetCount(StringId recordKey)
{
    const uint32_t* count = Counts().Find(recordKey);
    return count != nullptr ? *count : 0;
}

bool SoundManager::IsBelowLimit(StringId recordKey)
{
    uint32_t limit = 0;
    // A record with no limit entry is always below it; a limit of 2 with 2 plays in flight gives
    // false, and a limit of 0 refuses every play.
    return !FindSoundChannelLimit(recordKey, limit) || GetCount(recordKey) < limit;
}
