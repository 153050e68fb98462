#pragma once

#include "platform/uikit/UiTypes.h"
#include "platform/uikit/UiValue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

struct UiNodeDef;
class UiViewState;

enum class UiObjectKind : uint8_t
{
    Clip,   // a timeline of frames holding other objects (the root is one)
    Text,   // a text field
    Button, // a box with a label and its own up, hover and press looks
    Image,  // a picture
    Shape,  // a filled rectangle or ellipse, optionally outlined
};

// Look of a button.
enum class UiButtonLook : uint8_t
{
    Up,
    Over,
    Down,
};

// One display object of a running movie. Objects are made and destroyed by
// their parent clip's timeline; a pointer stays valid until the next frame
// change of an ancestor.
class UiObject
{
public:
    UiObject(UiViewState& view, const UiNodeDef& def, UiObject* parent);
    ~UiObject();
    UiObject(const UiObject&) = delete;
    UiObject& operator=(const UiObject&) = delete;

    UiObjectKind GetKind() const;
    const std::string& GetName() const;
    // Its path from the root ("_root.frmMap.btnLeft"; "_root" for the root).
    std::string GetPath() const;
    UiObject* GetParent() const { return m_parent; }
    size_t GetChildCount() const { return m_children.size(); }
    UiObject* GetChild(size_t index) const { return m_children[index].get(); }
    UiObject* FindChild(std::string_view name) const;

    // --- Placement (in the parent's coordinates, stage units) ---------------
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    // Visible and so are all its ancestors.
    bool IsShown() const;
    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    void SetPosition(float x, float y);
    float GetScaleX() const { return m_scaleX; }
    float GetScaleY() const { return m_scaleY; }
    void SetScale(float x, float y);
    float GetAlpha() const { return m_alpha; } // 0 to 1
    void SetAlpha(float alpha);
    // The object's own box in its local coordinates (empty for a clip).
    UiRect GetLocalBox() const;

    // --- Text (text fields and button labels) -------------------------------
    // The text as given, and as shown after the translator.
    const std::u16string& GetText() const { return m_text; }
    const std::u16string& GetShownText() const { return m_shownText; }
    void SetText(std::u16string text);
    // Fill colour of a shape, text colour of a text field (0xAARRGGBB).
    uint32_t GetColour() const { return m_colour; }
    void SetColour(uint32_t colour) { m_colour = colour; }

    // --- Buttons ------------------------------------------------------------
    UiButtonLook GetLook() const { return m_look; }
    void SetLook(UiButtonLook look) { m_look = look; }
    bool TakesMouse() const;

    // --- Clips --------------------------------------------------------------
    uint32_t GetCurrentFrame() const { return m_frame; } // 1-based
    uint32_t GetFrameCount() const;
    bool IsPlaying() const { return m_playing; }
    // Frame numbers outside the timeline and unknown labels are refused.
    bool GotoAndStop(uint32_t frame);
    bool GotoAndStop(std::string_view label);
    bool GotoAndPlay(uint32_t frame);
    bool GotoAndPlay(std::string_view label);
    void Play() { m_playing = GetFrameCount() > 1; }
    void Stop() { m_playing = false; }
    // The frame of a label, 0 when the clip has none of that name.
    uint32_t FindLabel(std::string_view label) const;

    // --- Properties and variables ---------------------------------------------
    // Properties (_visible, _x, ..., text) and, on clips, variables of any name.
    bool GetProperty(std::string_view name, UiValue& value) const;
    bool SetProperty(std::string_view name, const UiValue& value);
    bool HasProperty(std::string_view name) const;
    // Array variables of a clip (SetVariableArray).
    std::vector<UiValue>& GetArray(const std::string& name) { return m_arrays[name]; }
    const std::vector<UiValue>* FindArray(const std::string& name) const;

    // --- For the kit's own use ------------------------------------------------
    const UiNodeDef& GetDef() const { return m_def; }
    // Applies the timeline's frame: creates the objects placed on it, removes
    // the others, moves tweened ones, and runs the frame's actions when asked.
    void EnterFrame(uint32_t frame, bool runActions);
    // One frame of time for this clip and, first, its children.
    void Step();
    void RetranslateTree();

private:
    void ApplyPlacement(uint32_t frame);
    void RunActions(uint32_t frame);

    UiViewState& m_view;
    const UiNodeDef& m_def;
    UiObject* m_parent = nullptr;
    std::vector<std::unique_ptr<UiObject>> m_children;
    // Index of each child's placement in the parent's definition.
    std::vector<size_t> m_childPlacements;
    bool m_visible = true;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_alpha = 1.0f;
    // Set by a script or the program: the timeline stops moving it.
    bool m_placedByProgram = false;
    std::u16string m_text;
    std::u16string m_shownText;
    uint32_t m_colour = 0;
    UiButtonLook m_look = UiButtonLook::Up;
    uint32_t m_frame = 1;
    bool m_playing = false;
    std::map<std::string, UiValue, std::less<>> m_variables;
    std::map<std::string, std::vector<UiValue>, std::less<>> m_arrays;
    uint32_t m_actionDepth = 0;
};

} // namespace Platform
