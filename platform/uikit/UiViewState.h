#pragma once

#include "platform/uikit/UiMovieView.h"
#include "platform/uikit/UiObject.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform
{

class UiMovieDef;
struct UiMovieData;
struct UiNodeDef;

// Where an object lies on the stage: stage = offset + local * scale.
struct UiWorldTransform
{
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float alpha = 1.0f;
};

// Window pixels from stage units: pixel = offset + stage * scale.
struct UiStageMapping
{
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

UiWorldTransform GetWorldTransform(const UiObject& object);

// The kit's movie view: the display tree of one movie definition with its
// variables, mouse state and queued commands.
class UiViewState final : public UiMovieView
{
public:
    explicit UiViewState(std::shared_ptr<UiMovieDef> def);
    ~UiViewState() override;

    const std::string& GetMovieName() const override;
    bool IsLoaded() const override { return m_root != nullptr; }
    void Advance(float seconds, uint32_t catchUpFrames) override;
    void Display() override;
    void SetViewport(const UiViewport& viewport) override { m_viewport = viewport; }
    UiViewport GetViewport() const override { return m_viewport; }
    UiRect GetVisibleFrameRect() const override;
    float GetFrameRate() const override;
    float GetStageWidth() const override;
    float GetStageHeight() const override;
    void SetBackgroundAlpha(float alpha) override { m_backgroundAlpha = alpha; }
    float GetBackgroundAlpha() const override { return m_backgroundAlpha; }
    bool SetVariable(std::string_view path, const UiValue& value, UiSetMode mode) override;
    bool GetVariable(std::string_view path, UiValue& value) const override;
    bool SetVariableArray(std::string_view path, uint32_t startIndex, const int32_t* values, uint32_t count,
                          UiSetMode mode) override;
    bool SetVariableArray(std::string_view path, uint32_t startIndex, const float* values, uint32_t count,
                          UiSetMode mode) override;
    bool IsAvailable(std::string_view path) const override;
    bool Invoke(std::string_view path, const UiValue* arguments, uint32_t count, UiValue* result) override;
    bool GotoLabeledFrame(std::string_view label, int32_t offset) override;
    bool GotoFrame(uint32_t frame) override;
    uint32_t GetCurrentFrame() const override;
    uint32_t GetFrameCount() const override;
    void HandleMouseEvent(const UiMouseEvent& event) override;
    bool HitTest(float x, float y, UiHitTestKind kind) const override;
    bool FindClickPoint(std::string_view pathEnd, float& x, float& y,
                        std::string_view modalClip) const override;
    void SetUserData(void* data) override { m_userData = data; }
    void* GetUserData() const override { return m_userData; }
    void SetFsCommandHandler(std::shared_ptr<UiFsCommandHandler> handler) override
    {
        m_handler = std::move(handler);
    }
    std::shared_ptr<UiFsCommandHandler> GetFsCommandHandler() const override { return m_handler; }
    void RetranslateTexts() override;
    UiObject* GetRoot() override { return m_root.get(); }
    void QueueCommand(std::string_view command, std::string_view argument) override;

    // --- For the objects and the renderer -----------------------------------
    const UiMovieData& GetData() const;
    const UiMovieDef& GetDef() const { return *m_def; }
    std::u16string TranslateText(const std::u16string& text) const;
    // A new object subtree exists: sticky values aimed into it are applied.
    void OnObjectCreated(UiObject& object);
    // Objects a timeline removed are kept until the current call returns.
    void Retire(std::unique_ptr<UiObject> object) { m_retired.push_back(std::move(object)); }
    void CallFromAction(const std::string& path, UiObject& clip);
    UiStageMapping GetStageMapping() const;
    // The object a path names, or null.
    UiObject* Resolve(std::string_view path) const;

private:
    // A point of the stage in window pixels.
    void StageToWindow(float stageX, float stageY, float& x, float& y) const;
    // Splits a variable path into its object and its last part.
    UiObject* ResolveOwner(std::string_view path, std::string_view& last) const;
    UiObject* TopButtonAt(float stageX, float stageY) const;
    void UpdateButtonLooks();
    void EndCall();

    struct StickyValue
    {
        std::string path;
        UiValue value;
    };

    std::shared_ptr<UiMovieDef> m_def;
    std::unique_ptr<UiObject> m_root;
    std::vector<std::unique_ptr<UiObject>> m_retired;
    std::vector<StickyValue> m_sticky;
    std::vector<std::pair<std::string, std::string>> m_commands;
    UiViewport m_viewport;
    float m_backgroundAlpha = 1.0f;
    float m_time = 0.0f;
    void* m_userData = nullptr;
    std::shared_ptr<UiFsCommandHandler> m_handler;
    uint32_t m_callDepth = 0;
    // Mouse state: the button under the cursor and the one held down, by path.
    std::string m_hoverPath;
    std::string m_pressedPath;
    bool m_pressedInside = false;
};

} // namespace Platform
