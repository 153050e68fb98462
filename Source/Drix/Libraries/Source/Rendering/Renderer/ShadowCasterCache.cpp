/*
 * Splits each frame's shadow casters into static and dynamic sets. Update describes every caster,
 * sorts the descriptions by hash and merges them with last frame's list, carrying age and
 * static-map membership over to matching states. CarryOver reports static casters that went, and
 * MarkRestless keeps changed casters out of the map. From these, Update picks the reason, if any,
 * to redraw the static map, then fills the static, joined and dynamic lists. The current list
 * becomes m_previous at the end, so each Update compares against the one before it. Forget drops
 * all membership, so the next Update starts the map afresh.
 */
#include "Rendering/Renderer/ShadowCasterCache.h"

#include <algorithm>

void ShadowCasterCache::Update(const void* staticTarget, const Matrix4& viewProjection, const BatchList& all,
                               const BatchList& selected)
{
    // Every entry starts as new (age 1, outside the map); CarryOver then overwrites age and
    // membership for the entries it matches.
    m_current.Resize(all.Size());
    for (size_t i = 0; i < all.Size(); ++i)
    {
        Entry& entry = m_current[i];
        entry.state = ShadowCasterState::Describe(*all[i]);
        entry.hash = entry.state.Hash();
        entry.id = CasterId{all[i]->item, all[i]->world};
        entry.batch = static_cast<uint32_t>(i);
        entry.age = 1;
        entry.inStaticMap = false;
        entry.matched = false;
        entry.restless = false;
    }
    // Sorting by hash lets CarryOver merge this list with last frame's list, which is also sorted,
    // in a single walk.
    std::sort(m_current.Data(), m_current.Data() + m_current.Size(),
              [](const Entry& a, const Entry& b) { return a.hash < b.hash; });
    const bool staticLost = CarryOver();
    MarkRestless();

    bool settled = false;
    for (size_t i = 0; i < m_current.Size() && !settled; ++i)
        settled = !m_current[i].inStaticMap && !m_current[i].restless && m_current[i].age >= kSettleFrames;
    // The reasons are tested in order: unknown contents or a new target first, then a moved light,
    // then lost casters, then settling.
    if (!m_known || staticTarget != m_target)
        m_staticChange = ShadowMapChange::ContentsUnknown;
    else if (!(viewProjection == m_viewProjection))
        m_staticChange = ShadowMapChange::LightMoved;
    else if (staticLost)
        m_staticChange = ShadowMapChange::CastersChanged;
    else if (settled)
        m_staticChange = ShadowMapChange::CastersSettled;
    else
        m_staticChange = ShadowMapChange::None;

    // 1: in the static map, 2: joined it this frame.
    m_staticByBatch.Resize(all.Size());
    for (size_t i = 0; i < m_current.Size(); ++i)
    {
        Entry& entry = m_current[i];
        const bool was = entry.inStaticMap;
        if (m_staticChange != ShadowMapChange::None)
            entry.inStaticMap = entry.age >= kSettleFrames && (was || !entry.restless);
        m_staticByBatch[entry.batch] = entry.inStaticMap ? (was ? 1 : 2) : 0;
    }
    m_joined.Clear();
    if (m_staticChange != ShadowMapChange::None)
    {
        m_known = true;
        m_target = staticTarget;
        m_viewProjection = viewProjection;
        m_static.Clear();
        for (size_t i = 0; i < all.Size(); ++i)
        {
            if (m_staticByBatch[i] != 0)
                m_static.PushBack(all[i]);
            if (m_staticByBatch[i] == 2)
                m_joined.PushBack(all[i]);
        }
    }

    // `selected` keeps the order of `all`: one walk finds each one's place.
    m_dynamic.Clear();
    size_t at = 0;
    for (size_t i = 0; i < selected.Size(); ++i)
    {
        while (at < all.Size() && all[at] != selected[i])
            ++at;
        if (at == all.Size())
        {
            // Not among `all` after all: drawn as dynamic, and the walk
            // starts over for the next one.
            m_dynamic.PushBack(selected[i]);
            at = 0;
            continue;
        }
        if (m_staticByBatch[at] == 0)
            m_dynamic.PushBack(selected[i]);
    }

    // This frame's hash-sorted entries become the next frame's previous list.
    m_previous.Swap(m_current);
}

bool ShadowCasterCache::CarryOver()
{
    m_lost.Clear();
    const auto leave = [this](const Entry& before)
    {
        // A previous entry counts as lost only when it was in the static map and no current entry
        // matched it.
        if (before.matched || !before.inStaticMap)
            return false;
        m_lost.PushBack(before.id);
        return true;
    };
    bool lost = false;
    size_t p = 0;
    for (size_t c = 0; c < m_current.Size(); ++c)
    {
        Entry& entry = m_current[c];
        // Because both lists are sorted, previous entries with a smaller hash cannot match any
        // later current entry.
        for (; p < m_previous.Size() && m_previous[p].hash < entry.hash; ++p)
            lost = leave(m_previous[p]) || lost;
        // Among equal hashes, the first unmatched entry with an equal state is taken. The matched
        // flag stops one previous entry from serving two current ones, and age grows by one up to
        // kSettleFrames.
        for (size_t q = p; q < m_previous.Size() && m_previous[q].hash == entry.hash; ++q)
        {
            Entry& before = m_previous[q];
            if (before.matched || !(before.state == entry.state))
                continue;
            before.matched = true;
            entry.age = std::min(before.age + 1, kSettleFrames);
            entry.inStaticMap = before.inStaticMap;
            break;
        }
    }
    for (; p < m_previous.Size(); ++p)
        lost = leave(m_previous[p]) || lost;
    // Sorted so that MarkRestless can binary-search it.
    std::sort(m_lost.Data(), m_lost.Data() + m_lost.Size());
    return lost;
}

void ShadowCasterCache::MarkRestless()
{
    const auto among = [](const Vector<CasterId>& ids, const CasterId& id)
    { return std::binary_search(ids.Data(), ids.Data() + ids.Size(), id); };
    Vector<CasterId> kept;
    for (size_t i = 0; i < m_current.Size(); ++i)
    {
        Entry& entry = m_current[i];
        // A caster stays restless only while it appears every frame; a frame without it drops it
        // from m_restless.
        entry.restless = among(m_restless, entry.id) || among(m_lost, entry.id);
        if (entry.restless)
            kept.PushBack(entry.id);
    }
    std::sort(kept.Data(), kept.Data() + kept.Size());
    m_restless.Swap(kept);
}

void ShadowCasterCache::Forget()
{
    m_known = false;
    m_target = nullptr;
    m_static.Clear();
    m_joined.Clear();
    // With no entry in the map, the next CarryOver reports no loss, and m_known being false forces
    // ContentsUnknown.
    for (size_t i = 0; i < m_previous.Size(); ++i)
        m_previous[i].inStaticMap = false;
}
