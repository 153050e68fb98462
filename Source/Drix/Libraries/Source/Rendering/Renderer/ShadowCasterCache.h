#pragma once
// Splits a frame's shadow casters into static ones, kept drawn in a map of
// their own, and dynamic ones, drawn each frame over a copy of it. A caster
// is static once its state (ShadowCasterState) has held for kSettleFrames
// frames; the static map is drawn again only when the light moved, a caster
// in it changed or went, or casters settled. A caster that changed while in
// the static map (a unit that paused and moved on) is restless: it stays
// dynamic while it is drawn at all, so its next pause does not redraw the
// static map twice more. Depths are drawn with the depth test, so static map
// plus dynamic casters holds what drawing them all together would.

#include "Core/Vector.h"
#include "Math/Matrix4.h"
#include "Rendering/Renderer/BatchRenderer.h"
#include "Rendering/Renderer/ShadowCasterState.h"
#include "Rendering/Renderer/ShadowMapContents.h"

#include <cstdint>

class ShadowCasterCache
{
public:
    // Frames a caster's state must hold before it joins the static map:
    // enough that a unit pausing between steps, or an animation slower than
    // the frame rate, does not redraw the static map each time.
    static constexpr uint32_t kSettleFrames = 8;

    // Sorts this frame's casters. `all` are every opaque caster, `selected`
    // those (in the same order) whose shadow can fall in view; the static
    // map holds casters of `all`, and only selected ones are dynamic.
    void Update(const void* staticTarget, const Matrix4& viewProjection, const BatchList& all,
                const BatchList& selected);
    // Why the static map must be drawn again this frame; None when it still
    // holds the static casters.
    ShadowMapChange GetStaticChange() const { return m_staticChange; }
    // The casters of the static map.
    const BatchList& GetStaticCasters() const { return m_static; }
    // What to draw into the static map when it must be drawn: when casters
    // only settled, the static map keeps what it holds and only they are
    // drawn over it (depths only get nearer, so the map ends as if drawn
    // whole); otherwise it is cleared and every static caster drawn.
    bool KeepsStaticMap() const { return m_staticChange == ShadowMapChange::CastersSettled; }
    const BatchList& GetStaticCastersToDraw() const { return KeepsStaticMap() ? m_joined : m_static; }
    // The selected casters not in the static map, in their order.
    const BatchList& GetDynamicCasters() const { return m_dynamic; }
    // The static map's contents are no longer known.
    void Forget();

private:
    // Which caster a batch is over frames, whatever its state: its part and
    // the matrix it is placed by.
    struct CasterId
    {
        const void* item = nullptr;
        const void* world = nullptr;
        bool operator<(const CasterId& other) const
        {
            return item != other.item ? item < other.item : world < other.world;
        }
    };
    struct Entry
    {
        ShadowCasterState state;
        uint64_t hash = 0;
        CasterId id;
        uint32_t batch = 0; // index in `all`
        uint32_t age = 1;   // frames its state has held, up to kSettleFrames
        bool inStaticMap = false;
        bool matched = false;  // found again in the next frame
        bool restless = false; // once lost from the static map, kept out of it
    };

    // Carries age and membership over from last frame's entries of the same
    // state; true when an entry of the static map found no match. Those
    // entries' casters are added to m_lost.
    bool CarryOver();
    // Marks the restless entries of this frame and keeps only their casters
    // in m_restless, so casters no longer drawn are forgotten.
    void MarkRestless();

    bool m_known = false;
    const void* m_target = nullptr;
    Matrix4 m_viewProjection;
    Vector<Entry> m_previous; // by hash
    Vector<Entry> m_current;
    Vector<uint8_t> m_staticByBatch;
    ShadowMapChange m_staticChange = ShadowMapChange::ContentsUnknown;
    BatchList m_static;
    // The casters that joined the static map this frame.
    BatchList m_joined;
    BatchList m_dynamic;
    // Sorted; the casters lost from the static map this frame, and those
    // kept out of it.
    Vector<CasterId> m_lost;
    Vector<CasterId> m_restless;
};
