/*
 * Runs one display object of a movie: its placement, text, clip timeline and the properties
 * scripts read and write. Each object refers to its UiNodeDef and the shared UiViewState, and a
 * clip owns one child per placement of its definition that covers the current frame. A frame
 * change flows through EnterFrame to ApplyPlacement, which rebuilds the child list and starts each
 * new child at its own frame 1, and then to RunActions, which may jump again or call into the
 * view. Step drives playback each tick. SetPosition, SetScale and SetAlpha mark an object so the
 * timeline stops overwriting those values.
 */
#include "platform/uikit/UiObject.h"

#include "platform/uikit/UiMovieData.h"
#include "platform/uikit/UiViewState.h"

#include <algorithm>
#include <cmath>

namespace Platform
{
namespace
{

// Jumps that frame actions may chain before the chain is cut.
constexpr uint32_t kMaxActionDepth = 8;

// Linear tween between a placement's start and end states; callers pass only frames inside
// [firstFrame, lastFrame], so t runs from 0 to 1. For firstFrame 10, lastFrame 20 and frame 15, t
// is 0.5, and an x going from 0 to 100 gives 50.
UiPlacementState StateAt(const UiPlacement& placement, uint32_t frame)
{
    // An untweened placement, or one only a frame long, holds its start state; this also avoids
    // dividing by zero.
    if (!placement.tween || placement.lastFrame <= placement.firstFrame)
        return placement.start;
    const float t = static_cast<float>(frame - placement.firstFrame) /
                    static_cast<float>(placement.lastFrame - placement.firstFrame);
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    const UiPlacementState& a = placement.start;
    const UiPlacementState& b = placement.end;
    return {mix(a.x, b.x), mix(a.y, b.y), mix(a.scaleX, b.scaleX), mix(a.scaleY, b.scaleY),
            mix(a.alpha, b.alpha)};
}

} // namespace

// No children are built here: a clip's frame-1 content appears only when EnterFrame runs, which
// ApplyPlacement does for each clip it creates.
UiObject::UiObject(UiViewState& view, const UiNodeDef& def, UiObject* parent)
    : m_view(view), m_def(def), m_parent(parent)
{
    m_colour = def.kind == UiObjectKind::Text ? def.style.colour : def.fill;
    // A one-frame clip never plays, since stepping would only re-enter the same frame.
    m_playing = def.kind == UiObjectKind::Clip && def.autoPlay && def.frameCount > 1;
    if (def.kind == UiObjectKind::Text || def.kind == UiObjectKind::Button)
        SetText(def.text);
}

UiObject::~UiObject() = default;

UiObjectKind UiObject::GetKind() const
{
    return m_def.kind;
}

// The name belongs to the parent's placement, not to the node, so it is found by locating this
// object among the parent's children; the root, or an object missing from that list, reads as
// "_root".
const std::string& UiObject::GetName() const
{
    static const std::string kRoot = "_root";
    if (m_parent == nullptr)
        return kRoot;
    for (size_t i = 0; i < m_parent->m_children.size(); ++i)
        if (m_parent->m_children[i].get() == this)
            return m_parent->m_def.placements[m_parent->m_childPlacements[i]].name;
    return kRoot;
}

std::string UiObject::GetPath() const
{
    if (m_parent == nullptr)
        return "_root";
    // Recursive, so the root is always the first segment, as in "_root.frmMap.btnLeft".
    return m_parent->GetPath() + "." + GetName();
}

// Searches only the current children; if two placements share a name, the earlier child in the
// list wins.
UiObject* UiObject::FindChild(std::string_view name) const
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_def.placements[m_childPlacements[i]].name == name)
            return m_children[i].get();
    return nullptr;
}

bool UiObject::IsShown() const
{
    // A hidden ancestor hides the whole subtree, even when this object's own flag is set.
    for (const UiObject* o = this; o != nullptr; o = o->m_parent)
        if (!o->m_visible)
            return false;
    return true;
}

void UiObject::SetPosition(float x, float y)
{
    m_x = x;
    m_y = y;
    // From now on ApplyPlacement leaves this object's position, scale and alpha alone, even on
    // tweened placements; nothing in this file clears the flag.
    m_placedByProgram = true;
}

void UiObject::SetScale(float x, float y)
{
    m_scaleX = x;
    m_scaleY = y;
    m_placedByProgram = true;
}

void UiObject::SetAlpha(float alpha)
{
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
    m_placedByProgram = true;
}

UiRect UiObject::GetLocalBox() const
{
    return {m_def.x, m_def.y, m_def.x + m_def.width, m_def.y + m_def.height};
}

void UiObject::SetText(std::u16string text)
{
    m_text = std::move(text);
    // The translated copy is what gets drawn; RetranslateTree recomputes it when the translation
    // changes.
    m_shownText = m_view.TranslateText(m_text);
}

bool UiObject::TakesMouse() const
{
    return m_def.kind == UiObjectKind::Button || (m_def.kind == UiObjectKind::Shape && m_def.takesMouse);
}

uint32_t UiObject::GetFrameCount() const
{
    return m_def.frameCount;
}

bool UiObject::GotoAndStop(uint32_t frame)
{
    // Frame 0, which FindLabel returns for an unknown label, fails the range check, so unknown
    // labels are refused here.
    if (m_def.kind != UiObjectKind::Clip || frame < 1 || frame > m_def.frameCount)
        return false;
    m_playing = false;
    // Jumping to the frame already shown neither rebuilds the children nor reruns that frame's
    // actions.
    if (frame != m_frame)
        EnterFrame(frame, true);
    return true;
}

bool UiObject::GotoAndStop(std::string_view label)
{
    return GotoAndStop(FindLabel(label));
}

bool UiObject::GotoAndPlay(uint32_t frame)
{
    if (m_def.kind != UiObjectKind::Clip || frame < 1 || frame > m_def.frameCount)
        return false;
    m_playing = m_def.frameCount > 1;
    if (frame != m_frame)
        EnterFrame(frame, true);
    return true;
}

bool UiObject::GotoAndPlay(std::string_view label)
{
    return GotoAndPlay(FindLabel(label));
}

uint32_t UiObject::FindLabel(std::string_view label) const
{
    for (const auto& [name, frame] : m_def.labels)
        if (name == label)
            return frame;
    return 0;
}

bool UiObject::GetProperty(std::string_view name, UiValue& value) const
{
    const bool hasText = m_def.kind == UiObjectKind::Text || m_def.kind == UiObjectKind::Button;
    // Built-in names are checked before variables, so they hide a clip variable of the same name.
    // Alpha and scale are read as percentages, and size as the definition's box times the scale:
    // alpha 0.5 reads as 50, and a box 40 wide at scale 1.5 reads _width 60. textColor drops the
    // alpha byte.
    if (name == "_visible")
        value = m_visible;
    else if (name == "_x")
        value = static_cast<double>(m_x);
    else if (name == "_y")
        value = static_cast<double>(m_y);
    else if (name == "_alpha")
        value = static_cast<double>(m_alpha * 100.0f);
    else if (name == "_xscale")
        value = static_cast<double>(m_scaleX * 100.0f);
    else if (name == "_yscale")
        value = static_cast<double>(m_scaleY * 100.0f);
    else if (name == "_width")
        value = static_cast<double>(m_def.width * m_scaleX);
    else if (name == "_height")
        value = static_cast<double>(m_def.height * m_scaleY);
    else if (name == "_currentframe")
        value = static_cast<double>(m_frame);
    else if (name == "_totalframes")
        value = static_cast<double>(m_def.frameCount);
    else if (name == "_name")
        value = GetName();
    else if (hasText && (name == "text" || name == "htmlText"))
        value = m_text;
    else if (hasText && name == "textColor")
        value = static_cast<double>(m_colour & 0xFFFFFFu);
    else
    {
        const auto found = m_variables.find(name);
        if (found == m_variables.end())
        {
            // The output is reset on a miss, so callers never see a stale value.
            value = UiValue();
            return false;
        }
        value = found->second;
    }
    return true;
}

bool UiObject::SetProperty(std::string_view name, const UiValue& value)
{
    const bool hasText = m_def.kind == UiObjectKind::Text || m_def.kind == UiObjectKind::Button;
    // A non-finite number keeps the current value, given in script units. Setting _width to 80 on
    // a definition 40 wide sets scaleX to 2; a definition of zero width skips that branch and ends
    // at the read-only refusal.
    auto number = [&value](float fallback)
    {
        const double n = value.ToNumber();
        return std::isfinite(n) ? static_cast<float>(n) : fallback;
    };
    // Changing _visible does not mark the object as placed by the program; only the position,
    // scale and alpha setters do.
    if (name == "_visible")
        m_visible = value.ToBool();
    else if (name == "_x")
        SetPosition(number(m_x), m_y);
    else if (name == "_y")
        SetPosition(m_x, number(m_y));
    else if (name == "_alpha")
        SetAlpha(number(m_alpha * 100.0f) / 100.0f);
    else if (name == "_xscale")
        SetScale(number(m_scaleX * 100.0f) / 100.0f, m_scaleY);
    else if (name == "_yscale")
        SetScale(m_scaleX, number(m_scaleY * 100.0f) / 100.0f);
    else if (name == "_width" && m_def.width > 0.0f)
        SetScale(number(m_def.width * m_scaleX) / m_def.width, m_scaleY);
    else if (name == "_height" && m_def.height > 0.0f)
        SetScale(m_scaleX, number(m_def.height * m_scaleY) / m_def.height);
    else if (hasText && (name == "text" || name == "htmlText"))
        SetText(value.ToWideText());
    else if (hasText && name == "textColor")
        m_colour = 0xFF000000u | (static_cast<uint32_t>(number(0.0f)) & 0xFFFFFFu);
    else if (name == "_currentframe" || name == "_totalframes" || name == "_name" || name == "_width" ||
             name == "_height")
        return false; // read-only here
    else if (m_def.kind == UiObjectKind::Clip)
        m_variables[std::string(name)] = value;
    else
        return false;
    // Clips accept a variable of any other name; other kinds refuse unknown names without storing
    // anything.
    return true;
}

bool UiObject::HasProperty(std::string_view name) const
{
    UiValue ignored;
    // True for the built-in properties of this kind, for clip variables and for array variables.
    return GetProperty(name, ignored) || m_arrays.find(name) != m_arrays.end();
}

const std::vector<UiValue>* UiObject::FindArray(const std::string& name) const
{
    const auto found = m_arrays.find(name);
    return found != m_arrays.end() ? &found->second : nullptr;
}

void UiObject::EnterFrame(uint32_t frame, bool runActions)
{
    if (m_def.kind != UiObjectKind::Clip)
        return;
    // m_frame is set before the actions run, so RunActions can tell when an action has jumped
    // elsewhere.
    m_frame = frame;
    ApplyPlacement(frame);
    if (runActions)
        RunActions(frame);
}

// Rebuilds the child list in placement order. A child whose placement still covers the frame is
// moved over with its state, missing ones are created, and leftovers go to the view. Example: with
// A placed on frames 1–5 and B on 3–8, entering frame 3 keeps A and creates B, and entering frame
// 6 retires A.
void UiObject::ApplyPlacement(uint32_t frame)
{
    const UiMovieData& data = m_view.GetData();
    std::vector<std::unique_ptr<UiObject>> children;
    std::vector<size_t> placements;
    std::vector<UiObject*> created;
    for (size_t p = 0; p < m_def.placements.size(); ++p)
    {
        const UiPlacement& placement = m_def.placements[p];
        if (frame < placement.firstFrame || frame > placement.lastFrame)
            continue;
        std::unique_ptr<UiObject> child;
        for (size_t i = 0; i < m_children.size(); ++i)
            if (m_children[i] && m_childPlacements[i] == p)
                child = std::move(m_children[i]);
        if (!child)
        {
            child = std::make_unique<UiObject>(m_view, data.nodes[placement.node], this);
            // Only a new child takes the placement's visibility; a kept child keeps whatever a
            // script set.
            child->m_visible = placement.visible;
            created.push_back(child.get());
        }
        if (!child->m_placedByProgram)
        {
            const UiPlacementState state = StateAt(placement, frame);
            child->m_x = state.x;
            child->m_y = state.y;
            child->m_scaleX = state.scaleX;
            child->m_scaleY = state.scaleY;
            child->m_alpha = state.alpha;
        }
        children.push_back(std::move(child));
        placements.push_back(p);
    }
    // The view takes ownership of removed children, so they are not freed here.
    for (std::unique_ptr<UiObject>& old : m_children)
        if (old)
            m_view.Retire(std::move(old));
    // Children are attached before any new one enters its frame, so GetName and GetPath work
    // inside frame-1 actions.
    m_children = std::move(children);
    m_childPlacements = std::move(placements);
    // New clips make their own first frame, then take the sticky values aimed at them.
    for (UiObject* child : created)
    {
        // Frame 1 is entered even though m_frame already starts at 1, because the constructor
        // built no children.
        child->EnterFrame(1, true);
        m_view.OnObjectCreated(*child);
    }
}

void UiObject::RunActions(uint32_t frame)
{
    // Counts nested runs on this object, since an action that jumps re-enters here through
    // EnterFrame. Two frames that jump to each other stop after eight levels; the deepest jump
    // still changes the frame, but its actions are skipped.
    if (m_actionDepth >= kMaxActionDepth)
        return;
    ++m_actionDepth;
    for (const UiFrameAction& action : m_def.actions)
    {
        if (action.frame != frame)
            continue;
        switch (action.kind)
        {
        case UiActionKind::Stop:
            m_playing = false;
            break;
        case UiActionKind::Play:
            m_playing = m_def.frameCount > 1;
            break;
        case UiActionKind::GotoAndStop:
            GotoAndStop(action.targetFrame);
            break;
        case UiActionKind::GotoAndPlay:
            GotoAndPlay(action.targetFrame);
            break;
        case UiActionKind::Call:
            m_view.CallFromAction(action.text, *this);
            break;
        case UiActionKind::Command:
            m_view.QueueCommand(action.text, action.argument);
            break;
        }
        // Actions that leave m_frame unchanged, such as Stop, let the frame's later actions run.
        if (m_frame != frame)
            break; // a jump left this frame: its other actions no longer apply
    }
    --m_actionDepth;
}

void UiObject::Step()
{
    if (m_def.kind != UiObjectKind::Clip)
        return;
    // The clip advances before its children and wraps from the last frame back to 1. Children
    // created by this frame change are already in m_children, so they are stepped in the same
    // call.
    if (m_playing)
        EnterFrame(m_frame < m_def.frameCount ? m_frame + 1 : 1, true);
    // Children removed by an action are retired, not freed, so the loop stays safe.
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i])
            m_children[i]->Step();
}

// Covers the whole subtree, so every label picks up a changed translation.
void UiObject::RetranslateTree()
{
    if (m_def.kind == UiObjectKind::Text || m_def.kind == UiObjectKind::Button)
        m_shownText = m_view.TranslateText(m_text);
    for (const std::unique_ptr<UiObject>& child : m_children)
        if (child)
            child->RetranslateTree();
}

} // namespace Platform
