/*
 * Runs one loaded movie's display tree. The constructor builds the root object from the
 * definition's first node and enters frame 1. Advance then steps it by elapsed time, and mouse
 * events become button looks and queued commands that Advance later hands to the command handler.
 * Variables and functions are reached by dotted paths that Resolve and ResolveOwner walk from the
 * root, with "_root" stripped and "_parent" going up. Each entry point that can run timeline code
 * raises m_callDepth and ends with EndCall, so objects retired during the call are destroyed only
 * when the outermost call returns.
 */
#include "platform/uikit/UiViewState.h"

#include "platform/uikit/UiFsCommandHandler.h"
#include "platform/uikit/UiKit.h"
#include "platform/uikit/UiMovieData.h"
#include "platform/uikit/UiMovieDef.h"
#include "platform/uikit/UiRenderer.h"
#include "platform/uikit/UiTranslator.h"

#include <algorithm>
#include <cmath>

namespace Platform
{
namespace
{

// Returned by GetData when there is no definition data, so callers always get a reference, here to
// a default-constructed value.
const UiMovieData kNoData;
// Returned by GetMovieName when there is no definition.
const std::string kNoName;

// Makes a path relative to the root: "_root" gives an empty path, "_root.a.b" gives "a.b", and any
// other path comes back unchanged, so "_rootx" stays as it is.
std::string_view StripRoot(std::string_view path)
{
    if (path == "_root")
        return {};
    if (path.substr(0, 6) == "_root.")
        return path.substr(6);
    return path;
}

// True when ancestor is the object itself or any object on its parent chain; a null object gives
// false.
bool IsWithin(const UiObject* object, const UiObject* ancestor)
{
    for (; object != nullptr; object = object->GetParent())
        if (object == ancestor)
            return true;
    return false;
}

// Maps the stage point into the object's local units through its world transform and tests it
// against the local box, with the right and bottom edges excluded. A zero world scale cannot be
// inverted, so it counts as a miss. With shapeOnly, an ellipse shape also needs the point inside
// the ellipse fitted to its width and height. For width 20, height 10 and a box at 0, 0, local
// point (15, 5) gives dx 0.5 and dy 0, which is inside.
bool Contains(const UiObject& object, float stageX, float stageY, bool shapeOnly)
{
    const UiWorldTransform world = GetWorldTransform(object);
    if (world.scaleX == 0.0f || world.scaleY == 0.0f)
        return false;
    const float x = (stageX - world.x) / world.scaleX;
    const float y = (stageY - world.y) / world.scaleY;
    const UiRect box = object.GetLocalBox();
    if (!(x >= box.left && x < box.right && y >= box.top && y < box.bottom))
        return false;
    const UiNodeDef& def = object.GetDef();
    if (shapeOnly && def.kind == UiObjectKind::Shape && def.shape == UiShapeKind::Ellipse)
    {
        const float rx = def.width / 2, ry = def.height / 2;
        const float dx = (x - box.left - rx) / rx, dy = (y - box.top - ry) / ry;
        return dx * dx + dy * dy <= 1.0f;
    }
    return true;
}

// The top-most shown object (later children draw over earlier ones) that
// passes the test.
template <typename Test> const UiObject* TopObjectAt(const UiObject& object, const Test& test)
{
    // A hidden object hides its whole subtree, so nothing under it can be hit.
    if (!object.IsVisible())
        return nullptr;
    // Children are tried last first, so the one drawn on top wins; the object itself is tested
    // only when no child passes.
    for (size_t i = object.GetChildCount(); i-- > 0;)
        if (const UiObject* hit = TopObjectAt(*object.GetChild(i), test))
            return hit;
    return test(object) ? &object : nullptr;
}

// Whether a path ends with the given names, starting at a name's beginning.
bool PathEndsWith(const std::string& path, std::string_view end)
{
    // "menu.ok" ends with "ok" and with "menu.ok", but not with "k", because the character before
    // the match must be a dot unless the match covers the whole path. An empty end never matches.
    if (end.empty() || path.size() < end.size() ||
        path.compare(path.size() - end.size(), end.size(), end) != 0)
        return false;
    return path.size() == end.size() || path[path.size() - end.size() - 1] == '.';
}

// The first shown button, in drawing order, that is the object or lies inside it.
const UiObject* FirstShownButton(const UiObject& object)
{
    // A visible button is returned without searching inside it.
    if (!object.IsVisible())
        return nullptr;
    if (object.GetKind() == UiObjectKind::Button)
        return &object;
    for (size_t i = 0; i < object.GetChildCount(); ++i)
        if (const UiObject* button = FirstShownButton(*object.GetChild(i)))
            return button;
    return nullptr;
}

// The first shown button of the first shown object whose path ends with `end`
// and, when a frame label is given, whose clip stands at that label's frame.
const UiObject* FindShownButton(const UiObject& object, std::string_view end, std::string_view label)
{
    if (!object.IsVisible())
        return nullptr;
    // A FindLabel result of 0 is taken as no such label, so a label the clip lacks never matches;
    // an empty label matches any frame.
    if (PathEndsWith(object.GetPath(), end) &&
        (label.empty() ||
         (object.FindLabel(label) != 0 && object.FindLabel(label) == object.GetCurrentFrame())))
    {
        if (const UiObject* button = FirstShownButton(object))
            return button;
    }
    // Reached when the object does not match or holds no shown button; its children are then
    // searched in order, depth first.
    for (size_t i = 0; i < object.GetChildCount(); ++i)
        if (const UiObject* button = FindShownButton(*object.GetChild(i), end, label))
            return button;
    return nullptr;
}

// The first shown object whose path ends with `end`.
const UiObject* FindShownObject(const UiObject& object, std::string_view end)
{
    if (!object.IsVisible())
        return nullptr;
    // The first match in pre-order wins, so an outer object is found before a matching object
    // inside it.
    if (PathEndsWith(object.GetPath(), end))
        return &object;
    for (size_t i = 0; i < object.GetChildCount(); ++i)
        if (const UiObject* found = FindShownObject(*object.GetChild(i), end))
            return found;
    return nullptr;
}

// The first shown text field or button label, in drawing order, whose shown
// text begins with `words`.
const UiObject* FindShownText(const UiObject& object, const std::u16string& words)
{
    if (!object.IsVisible())
        return nullptr;
    // Only text fields and buttons are checked. Comparing words.size() characters tests a prefix,
    // so a shown text shorter than the words never matches and empty words match the first visible
    // one.
    const bool holdsText = object.GetKind() == UiObjectKind::Text || object.GetKind() == UiObjectKind::Button;
    if (holdsText && object.GetShownText().compare(0, words.size(), words) == 0)
        return &object;
    for (size_t i = 0; i < object.GetChildCount(); ++i)
        if (const UiObject* found = FindShownText(*object.GetChild(i), words))
            return found;
    return nullptr;
}

// The centre of an object's box, in stage pixels.
void CentreOnStage(const UiObject& object, float& stageX, float& stageY)
{
    // The local box centre is scaled by the world transform: for a box from 0 to 100 with world x
    // 10 and scaleX 2, stageX is 10 + 50 * 2 = 110.
    const UiWorldTransform world = GetWorldTransform(object);
    const UiRect box = object.GetLocalBox();
    stageX = world.x + (box.left + box.right) / 2.0f * world.scaleX;
    stageY = world.y + (box.top + box.bottom) / 2.0f * world.scaleY;
}

// The words of a "text:" target: one script word, '_' standing for a space.
std::u16string TargetWords(std::string_view target)
{
    // For "Play_now" the words are "Play now", converted to UTF-16 to compare with shown text.
    std::string words(target);
    std::replace(words.begin(), words.end(), '_', ' ');
    return UiUtf8ToUtf16(words);
}

} // namespace

// Composes the object's own offset, scale and alpha with those of every ancestor, innermost first,
// each parent scaling the point so far and adding its offset. A child at x 5 with scaleX 1, inside
// a parent at x 10 with scaleX 2, gets world x 10 + 5 * 2 = 20 and scaleX 2.
UiWorldTransform GetWorldTransform(const UiObject& object)
{
    UiWorldTransform world;
    world.x = object.GetX();
    world.y = object.GetY();
    world.scaleX = object.GetScaleX();
    world.scaleY = object.GetScaleY();
    world.alpha = object.GetAlpha();
    for (const UiObject* p = object.GetParent(); p != nullptr; p = p->GetParent())
    {
        world.x = p->GetX() + world.x * p->GetScaleX();
        world.y = p->GetY() + world.y * p->GetScaleY();
        world.scaleX *= p->GetScaleX();
        world.scaleY *= p->GetScaleY();
        world.alpha *= p->GetAlpha();
    }
    return world;
}

UiViewState::UiViewState(std::shared_ptr<UiMovieDef> def) : m_def(std::move(def))
{
    // Without a loaded definition no root is made, and IsLoaded and most methods then do nothing.
    if (m_def && m_def->IsLoaded())
    {
        const UiMovieData& data = *m_def->GetData();
        // The viewport starts at the stage size truncated to whole pixels, with a buffer of the
        // same size.
        m_viewport.width = m_viewport.bufferWidth = static_cast<uint32_t>(data.width);
        m_viewport.height = m_viewport.bufferHeight = static_cast<uint32_t>(data.height);
        m_root = std::make_unique<UiObject>(*this, data.nodes[0], nullptr);
        // Entering frame 1 may run timeline code, so it is wrapped as a call and anything it
        // retires is freed at EndCall.
        ++m_callDepth;
        m_root->EnterFrame(1, true);
        EndCall();
    }
}

UiViewState::~UiViewState()
{
    m_retired.clear();
    m_root.reset();
}

const std::string& UiViewState::GetMovieName() const
{
    return m_def ? m_def->GetName() : kNoName;
}

const UiMovieData& UiViewState::GetData() const
{
    // Falls back to kNoData when there is no definition or its data is missing, so the frame rate
    // and stage size getters never dereference null.
    return m_def && m_def->GetData() != nullptr ? *m_def->GetData() : kNoData;
}

float UiViewState::GetFrameRate() const
{
    return GetData().frameRate;
}

float UiViewState::GetStageWidth() const
{
    return GetData().width;
}

float UiViewState::GetStageHeight() const
{
    return GetData().height;
}

// Closes a call opened by incrementing m_callDepth. Only the outermost close frees retired
// objects, so objects removed during nested calls stay alive until the whole call returns.
void UiViewState::EndCall()
{
    if (--m_callDepth == 0)
        m_retired.clear();
}

void UiViewState::Advance(float seconds, uint32_t catchUpFrames)
{
    ++m_callDepth;
    // A zero or negative step still updates button looks and delivers queued commands.
    if (m_root && seconds > 0.0f)
    {
        seconds = std::min(seconds, 1.0e6f); // an endless step is a very long one
        const float frameTime = 1.0f / GetData().frameRate;
        m_time += seconds;
        // A frame's worth of time summed from parts may fall a rounding short.
        uint32_t frames = static_cast<uint32_t>(std::min(m_time / frameTime + 1.0e-3f, 1.0e6f));
        // At 30 frames a second, frameTime is about 0.0333, so an m_time of 0.07 gives 2 frames
        // and leaves about 0.0033. When more frames are due than one plus catchUpFrames (itself
        // capped at 1000), only that many steps run.
        const uint32_t most = 1 + std::min(catchUpFrames, 1000u);
        if (frames > most)
        {
            frames = most;
            m_time = 0.0f; // too far behind: drop the rest
        }
        else
            m_time = std::max(0.0f, m_time - static_cast<float>(frames) * frameTime);
        for (uint32_t i = 0; i < frames; ++i)
            m_root->Step();
    }
    // Looks are refreshed on every Advance, even when no frame ran, so changes made through Invoke
    // show here.
    UpdateButtonLooks();
    std::vector<std::pair<std::string, std::string>> commands;
    // Commands are moved out first, so commands the handler queues during delivery wait for the
    // next Advance instead of changing the list being walked.
    commands.swap(m_commands);
    // The local copy keeps the handler alive even if a callback replaces it through
    // SetFsCommandHandler.
    std::shared_ptr<UiFsCommandHandler> handler = m_handler;
    if (handler)
        for (const auto& [command, argument] : commands)
            handler->Callback(*this, command.c_str(), argument.c_str());
    EndCall();
}

void UiViewState::Display()
{
    if (!m_root || !m_def)
        return;
    // Drawing is skipped when the kit has no renderer.
    if (UiRenderer* renderer = m_def->GetKit().GetRenderer())
        renderer->DrawView(*this);
}

UiStageMapping UiViewState::GetStageMapping() const
{
    const UiMovieData& data = GetData();
    // A non-positive aspect ratio counts as 1.
    const float aspect = m_viewport.aspectRatio > 0.0f ? m_viewport.aspectRatio : 1.0f;
    const float width = static_cast<float>(m_viewport.width);
    const float height = static_cast<float>(m_viewport.height);
    UiStageMapping mapping;
    // An empty viewport gives the identity mapping.
    if (width <= 0.0f || height <= 0.0f)
        return mapping;
    // One stage unit covers the same physical length across and down.
    const float scale = std::min(width * aspect / data.width, height / data.height);
    mapping.scaleX = scale / aspect;
    mapping.scaleY = scale;
    mapping.offsetX = static_cast<float>(m_viewport.left) + (width - data.width * mapping.scaleX) / 2.0f;
    mapping.offsetY = static_cast<float>(m_viewport.top) + (height - data.height * mapping.scaleY) / 2.0f;
    return mapping;
}

UiRect UiViewState::GetVisibleFrameRect() const
{
    const UiStageMapping m = GetStageMapping();
    // Inverts the mapping at the viewport's corners, so the rect covers everything the viewport
    // shows, margins included, and can reach past the stage on the letterboxed side.
    const float left = (static_cast<float>(m_viewport.left) - m.offsetX) / m.scaleX;
    const float top = (static_cast<float>(m_viewport.top) - m.offsetY) / m.scaleY;
    return {left, top, left + static_cast<float>(m_viewport.width) / m.scaleX,
            top + static_cast<float>(m_viewport.height) / m.scaleY};
}

UiObject* UiViewState::Resolve(std::string_view path) const
{
    // Parts are taken left to right from the root: "_parent" steps up and any other part must name
    // a child. A missing child, or going above the root, ends the walk with null, and an empty or
    // "_root" path gives the root.
    UiObject* object = m_root.get();
    path = StripRoot(path);
    while (object != nullptr && !path.empty())
    {
        const size_t dot = path.find('.');
        const std::string_view part = path.substr(0, dot);
        object = part == "_parent" ? object->GetParent() : object->FindChild(part);
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return object;
}

// For "_root.menu.count" the owner is the object at "menu" and last is "count". A path with no dot
// belongs to the root, and "_root" alone gives the root with an empty last.
UiObject* UiViewState::ResolveOwner(std::string_view path, std::string_view& last) const
{
    path = StripRoot(path);
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
    {
        last = path;
        return m_root.get();
    }
    last = path.substr(dot + 1);
    return Resolve(path.substr(0, dot));
}

bool UiViewState::SetVariable(std::string_view path, const UiValue& value, UiSetMode mode)
{
    std::string_view last;
    UiObject* owner = ResolveOwner(path, last);
    // Setting fails when the owner does not resolve or the last part is empty.
    const bool set = owner != nullptr && !last.empty() && owner->SetProperty(last, value);
    // A sticky value is kept under its root-relative path, replacing any earlier value for that
    // path. It counts as set even when no object holds it yet, and OnObjectCreated applies it once
    // the owner appears.
    if (mode == UiSetMode::Sticky && m_root && !last.empty())
    {
        const std::string key(StripRoot(path));
        auto same = std::find_if(m_sticky.begin(), m_sticky.end(),
                                 [&key](const StickyValue& s) { return s.path == key; });
        if (same != m_sticky.end())
            same->value = value;
        else
            m_sticky.push_back({key, value});
        return true;
    }
    return set;
}

void UiViewState::OnObjectCreated(UiObject& object)
{
    // Each kept value is resolved again by its path and set only when its owner is the new object
    // or lies inside it, so values aimed elsewhere are not set again.
    for (const StickyValue& sticky : m_sticky)
    {
        std::string_view last;
        UiObject* owner = ResolveOwner(sticky.path, last);
        if (owner != nullptr && IsWithin(owner, &object))
            owner->SetProperty(last, sticky.value);
    }
}

bool UiViewState::GetVariable(std::string_view path, UiValue& value) const
{
    // The value is reset first, so a failed lookup leaves it empty.
    value = UiValue();
    std::string_view last;
    const UiObject* owner = ResolveOwner(path, last);
    return owner != nullptr && owner->GetProperty(last, value);
}

namespace
{

template <typename T>
bool WriteArray(UiObject* owner, std::string_view name, uint32_t start, const T* values, uint32_t count)
{
    // Arrays are written only on clips. A null values pointer is allowed only with a count of
    // zero, start and count are each capped at kUiMaxInstances, and the sums below are taken in
    // size_t.
    if (owner == nullptr || name.empty() || owner->GetKind() != UiObjectKind::Clip ||
        (values == nullptr && count > 0) || start > kUiMaxInstances || count > kUiMaxInstances)
        return false;
    std::vector<UiValue>& array = owner->GetArray(std::string(name));
    // The array only grows: a 2-element array written with start 3 and count 2 gets size 5, and
    // element 2 stays a default UiValue.
    if (array.size() < size_t{start} + count)
        array.resize(size_t{start} + count);
    for (uint32_t i = 0; i < count; ++i)
        array[start + i] = UiValue(static_cast<double>(values[i]));
    return true;
}

} // namespace

// The set mode is ignored here, so array writes are never sticky.
bool UiViewState::SetVariableArray(std::string_view path, uint32_t startIndex, const int32_t* values,
                                   uint32_t count, UiSetMode)
{
    std::string_view last;
    return WriteArray(ResolveOwner(path, last), last, startIndex, values, count);
}

bool UiViewState::SetVariableArray(std::string_view path, uint32_t startIndex, const float* values,
                                   uint32_t count, UiSetMode)
{
    std::string_view last;
    return WriteArray(ResolveOwner(path, last), last, startIndex, values, count);
}

bool UiViewState::IsAvailable(std::string_view path) const
{
    std::string_view last;
    const UiObject* owner = ResolveOwner(path, last);
    if (owner == nullptr)
        return false;
    // An empty last part means the path named the owner itself; otherwise it must name a child or
    // a property.
    return last.empty() || owner->FindChild(last) != nullptr || owner->HasProperty(last);
}

bool UiViewState::Invoke(std::string_view path, const UiValue* arguments, uint32_t count, UiValue* result)
{
    if (result != nullptr)
        *result = UiValue();
    // A non-null arguments pointer is needed whenever count is above zero.
    if (!m_root || (arguments == nullptr && count > 0))
        return false;
    const std::string_view stripped = StripRoot(path);
    std::string_view method;
    // The owner of the last part is the clip the method acts on; for "menu.play" that is the
    // object at "menu".
    UiObject* target = ResolveOwner(path, method);
    ++m_callDepth;
    bool answered = false;
    const UiValue none;
    const UiValue& first = count > 0 ? arguments[0] : none;
    if (target != nullptr && target->GetKind() == UiObjectKind::Clip)
    {
        // A text first argument is a frame label. A number must lie within 1 to kUiMaxFrames and
        // is truncated to a whole frame. Anything else gives frame 0.
        auto frameOf = [&]() -> uint32_t
        {
            if (first.IsText())
                return target->FindLabel(first.ToText());
            const double n = first.ToNumber();
            return std::isfinite(n) && n >= 1.0 && n <= kUiMaxFrames ? static_cast<uint32_t>(n) : 0;
        };
        // Only these timeline methods are answered here; any other name falls through to the kit's
        // registered functions.
        answered = true;
        if (method == "gotoAndStop")
            target->GotoAndStop(frameOf());
        else if (method == "gotoAndPlay")
            target->GotoAndPlay(frameOf());
        else if (method == "play")
            target->Play();
        else if (method == "stop")
            target->Stop();
        else if (method == "nextFrame")
            target->GotoAndStop(target->GetCurrentFrame() + 1);
        else if (method == "prevFrame")
            target->GotoAndStop(target->GetCurrentFrame() - 1);
        else
            answered = false;
    }
    if (!answered)
        if (const UiFunction* function = m_def->GetKit().FindFunction(GetMovieName(), stripped))
        {
            UiCall call{*this, target != nullptr ? *target : *m_root, arguments, count};
            UiValue value = (*function)(call);
            if (result != nullptr)
                *result = std::move(value);
            answered = true;
        }
    // Looks follow at the next Advance: the program may invoke hundreds of
    // functions a frame.
    EndCall();
    return answered;
}

void UiViewState::CallFromAction(const std::string& path, UiObject& clip)
{
    // A function path from a frame action is relative to the clip that runs it.
    std::string full = path;
    // A path run by the root itself, or one already starting with "_root.", is used unchanged;
    // otherwise "show" run by clip "menu.panel" becomes "menu.panel.show".
    if (path.substr(0, 6) != "_root." && clip.GetParent() != nullptr)
        full = clip.GetPath() + "." + path;
    Invoke(full, nullptr, 0, nullptr);
}

bool UiViewState::GotoLabeledFrame(std::string_view label, int32_t offset)
{
    if (!m_root)
        return false;
    // A label the root lacks gives frame 0 and the jump fails.
    const uint32_t frame = m_root->FindLabel(label);
    if (frame == 0)
        return false;
    // The sum is taken in 64 bits, so a result before frame 1 or past kUiMaxFrames is rejected
    // instead of wrapping; label frame 5 with offset -2 goes to frame 3.
    const int64_t target = static_cast<int64_t>(frame) + offset;
    return target >= 1 && target <= kUiMaxFrames && GotoFrame(static_cast<uint32_t>(target));
}

bool UiViewState::GotoFrame(uint32_t frame)
{
    if (!m_root)
        return false;
    // The jump can run actions and retire objects, so it is wrapped as a call, and looks are
    // updated at once.
    ++m_callDepth;
    const bool done = m_root->GotoAndStop(frame);
    UpdateButtonLooks();
    EndCall();
    return done;
}

uint32_t UiViewState::GetCurrentFrame() const
{
    return m_root ? m_root->GetCurrentFrame() : 0;
}

uint32_t UiViewState::GetFrameCount() const
{
    return m_root ? m_root->GetFrameCount() : 0;
}

UiObject* UiViewState::TopButtonAt(float stageX, float stageY) const
{
    if (!m_root)
        return nullptr;
    // Only buttons visible along their whole parent chain count, and each is tested with its
    // shape.
    const UiObject* hit =
        TopObjectAt(*m_root, [&](const UiObject& o)
                    { return o.GetKind() == UiObjectKind::Button && Contains(o, stageX, stageY, true); });
    return const_cast<UiObject*>(hit);
}

void UiViewState::HandleMouseEvent(const UiMouseEvent& event)
{
    // Only the first mouse button is followed; wheel events and other buttons leave hover and
    // press state unchanged.
    if (!m_root || event.kind == UiMouseEventKind::Wheel || event.button != 0)
        return;
    const UiStageMapping m = GetStageMapping();
    // The window position is mapped back into stage units before hit testing.
    const UiObject* over = TopButtonAt((event.x - m.offsetX) / m.scaleX, (event.y - m.offsetY) / m.scaleY);
    const std::string overPath = over != nullptr ? over->GetPath() : std::string();
    // The command argument is the last path part: "menu.ok" gives "ok", and a path with no dot is
    // passed whole.
    auto nameOf = [](const std::string& path) { return path.substr(path.rfind('.') + 1); };

    if (!m_pressedPath.empty() && Resolve(m_pressedPath) == nullptr)
        m_pressedPath.clear(); // the held button went away with its frame
    if (!m_pressedPath.empty())
    {
        // While a button is held, only that button gets events: leaving and coming back roll it
        // out and over, and other buttons get nothing.
        const bool inside = overPath == m_pressedPath;
        if (event.kind == UiMouseEventKind::Up)
        {
            // The release names the held button whether or not the cursor is still on it. When it
            // is released over another button, that button then rolls over and becomes the hover.
            QueueCommand(inside ? kUiButtonReleased : kUiButtonReleasedOutside, nameOf(m_pressedPath));
            m_pressedPath.clear();
            m_hoverPath = inside ? overPath : std::string();
            if (!inside && over != nullptr)
            {
                QueueCommand(kUiButtonRolledOver, nameOf(overPath));
                m_hoverPath = overPath;
            }
        }
        else if (inside != m_pressedInside)
            QueueCommand(inside ? kUiButtonRolledOver : kUiButtonRolledOut, nameOf(m_pressedPath));
        m_pressedInside = inside;
    }
    else
    {
        // With nothing held, moving between buttons rolls the old one out before the new one over,
        // and a press then holds the button under the cursor.
        if (overPath != m_hoverPath)
        {
            if (!m_hoverPath.empty())
                QueueCommand(kUiButtonRolledOut, nameOf(m_hoverPath));
            if (over != nullptr)
                QueueCommand(kUiButtonRolledOver, nameOf(overPath));
            m_hoverPath = overPath;
        }
        if (event.kind == UiMouseEventKind::Down && over != nullptr)
        {
            QueueCommand(kUiButtonPressed, nameOf(overPath));
            m_pressedPath = overPath;
            m_pressedInside = true;
        }
    }
    UpdateButtonLooks();
}

void UiViewState::UpdateButtonLooks()
{
    if (!m_root)
        return;
    // Paths are resolved again, so a button removed since the last event is neither hovered nor
    // pressed.
    UiObject* hover = m_hoverPath.empty() ? nullptr : Resolve(m_hoverPath);
    UiObject* pressed = m_pressedPath.empty() ? nullptr : Resolve(m_pressedPath);
    // Every button shows up, except the one under the cursor (over) and the
    // one held down while the cursor is on it (down).
    std::vector<UiObject*> stack{m_root.get()};
    // The tree is walked with an explicit stack, and hidden buttons get their looks too.
    while (!stack.empty())
    {
        UiObject* o = stack.back();
        stack.pop_back();
        if (o->GetKind() == UiObjectKind::Button)
        {
            UiButtonLook look = UiButtonLook::Up;
            // While a button is held, no button shows over, not even the one under the cursor.
            if (pressed != nullptr)
                look = o == pressed && m_pressedInside ? UiButtonLook::Down : UiButtonLook::Up;
            else if (o == hover)
                look = UiButtonLook::Over;
            o->SetLook(look);
        }
        for (size_t i = 0; i < o->GetChildCount(); ++i)
            stack.push_back(o->GetChild(i));
    }
}

bool UiViewState::HitTest(float x, float y, UiHitTestKind kind) const
{
    if (!m_root)
        return false;
    const UiStageMapping m = GetStageMapping();
    const float sx = (x - m.offsetX) / m.scaleX, sy = (y - m.offsetY) / m.scaleY;
    // Clips are never hits themselves, only what they hold. ButtonEvents also needs an object that
    // takes the mouse, and Bounds tests the box alone, while other kinds also test ellipse shapes.
    const UiObject* hit = TopObjectAt(*m_root,
                                      [&](const UiObject& o)
                                      {
                                          if (o.GetKind() == UiObjectKind::Clip)
                                              return false;
                                          if (kind == UiHitTestKind::ButtonEvents && !o.TakesMouse())
                                              return false;
                                          return Contains(o, sx, sy, kind != UiHitTestKind::Bounds);
                                      });
    return hit != nullptr;
}

bool UiViewState::FindClickPoint(std::string_view pathEnd, float& x, float& y,
                                 std::string_view modalClip) const
{
    if (!m_root)
        return false;
    // A shown dialog takes the clicks: the page's buttons under it are not
    // there for a hand, even where no button of the dialog covers them.
    const UiObject* dialog = modalClip.empty() ? nullptr : FindShownObject(*m_root, modalClip);
    // With no modal clip given, or when that clip is not shown, the whole tree is searched.
    const UiObject& searched = dialog != nullptr ? *dialog : *m_root;
    // "text:Words": where a shown text beginning with the words stands, to
    // check what a player reads (and to click the button that shows it).
    constexpr std::string_view kTextTarget = "text:";
    if (pathEnd.substr(0, kTextTarget.size()) == kTextTarget)
    {
        // A text target is not checked for being covered; its centre is returned as it is.
        const UiObject* text = FindShownText(searched, TargetWords(pathEnd.substr(kTextTarget.size())));
        if (text == nullptr)
            return false;
        float stageX = 0.0f;
        float stageY = 0.0f;
        CentreOnStage(*text, stageX, stageY);
        StageToWindow(stageX, stageY, x, y);
        return true;
    }
    // "name@Label": only while that clip shows the labelled frame, as when a
    // button looks unavailable on one frame and clickable on another.
    const size_t at = pathEnd.find('@');
    // For "ok@Ready" the name part is "ok" and the label is "Ready"; with no '@', substr(0, npos)
    // keeps the whole name and the label is empty.
    const std::string_view label = at == std::string_view::npos ? std::string_view() : pathEnd.substr(at + 1);
    const UiObject* button = FindShownButton(searched, pathEnd.substr(0, at), label);
    if (button == nullptr)
        return false;
    float stageX = 0.0f;
    float stageY = 0.0f;
    CentreOnStage(*button, stageX, stageY);
    // A button whose centre lies under another button drawn over it cannot be clicked there, so it
    // gives false.
    if (TopButtonAt(stageX, stageY) != button)
        return false;
    StageToWindow(stageX, stageY, x, y);
    return true;
}

void UiViewState::StageToWindow(float stageX, float stageY, float& x, float& y) const
{
    const UiStageMapping m = GetStageMapping();
    // Applies the stage mapping forward; hit tests and mouse events apply its inverse.
    x = m.offsetX + stageX * m.scaleX;
    y = m.offsetY + stageY * m.scaleY;
}

void UiViewState::RetranslateTexts()
{
    if (m_root)
        m_root->RetranslateTree();
}

void UiViewState::QueueCommand(std::string_view command, std::string_view argument)
{
    // Commands wait in order until the next Advance hands them to the handler.
    m_commands.emplace_back(std::string(command), std::string(argument));
}

std::u16string UiViewState::TranslateText(const std::u16string& text) const
{
    // With a translator, a text it cannot translate is shown as written, including any leading
    // "$".
    const std::shared_ptr<UiTranslator>& translator = m_def ? m_def->GetTranslator() : nullptr;
    if (translator)
    {
        std::u16string shown;
        if (translator->Translate(shown, text))
            return shown;
        return text;
    }
    // Without a translator texts show as written; a leading "$" (a text
    // that must never be translated) is not shown.
    return !text.empty() && text[0] == u'$' ? text.substr(1) : text;
}

} // namespace Platform
