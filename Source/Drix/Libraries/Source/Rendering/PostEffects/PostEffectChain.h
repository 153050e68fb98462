#pragma once
// Draws the final picture from the scene's off-screen texture into the
// device's current target: a bright pass into a half-size target, a
// separable blur of it (bloom), and a composite that adds the bloom to the
// scene and tints the result with two soft-light colours and a vignette.
// When the bright pass can keep nothing of an eight-bit scene (or the bloom
// intensity is 0) the bloom is black: the chain then draws neither the
// bright pass nor the blur, and composites without reading the bloom; the
// picture is the same.

#include "Core/OwnerPtr.h"
#include "Math/Vector3.h"
#include "Rendering/DeviceListener.h"
#include "Rendering/Geometry.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/RenderTarget.h"

class PostEffectChain
{
public:
    explicit PostEffectChain(RenderDevice* device);
    virtual ~PostEffectChain();
    PostEffectChain(const PostEffectChain&) = delete;
    PostEffectChain& operator=(const PostEffectChain&) = delete;

    // Remembers both textures and makes the composite quad for the back
    // buffer's size. Must be called before the first Render.
    virtual void SetTextures(Texture* noise, Texture* vignette);
    // The noise texture and intensity change nothing in the picture.
    virtual void Render(Texture* source, float bloomIntensity, float threshold, float noiseIntensity,
                        const Vector3& softLight1, const Vector3& softLight2);

    // The measuring baseline: every pass drawn, black bloom or not.
    void SetReferenceMode(bool on) { m_referenceMode = on; }
    // Whether a bright pass at `threshold` and a blur at `bloomIntensity`
    // can give anything but black for a scene whose channels lie in 0..1.
    static bool BloomCanShow(float bloomIntensity, float threshold);

    const RenderTargetRef& GetWorkTarget(uint32_t index) const { return m_workTargets[index]; }
    const GeometryRef& GetPassQuad() const { return m_passQuad; }
    const GeometryRef& GetCompositeQuad() const { return m_compositeQuad; }

protected:
    // Runs after the bright pass has drawn into work target 0.
    virtual void AfterBrightPass() {}

private:
    class Listener : public DeviceListener
    {
    public:
        Listener(RenderDevice* device, PostEffectChain& owner) : DeviceListener(device), m_owner(owner) {}
        void OnDeviceLost(RenderDevice*) override { m_owner.Release(); }
        void OnDeviceReset(RenderDevice*) override { m_owner.CreateTargets(); }

    private:
        PostEffectChain& m_owner;
    };

    void CreateTargets();
    void Release();
    GeometryRef MakeQuad(float dx, float dy, bool noiseCoordinates, float su, float sv);
    void DrawQuad(const GeometryRef& quad);
    void Pass(uint32_t into, Texture* source, const ShaderProgram& program);
    void DrawBloom(Texture* source, float bloomIntensity, float threshold);

    RenderDevice* m_device;
    RenderTargetRef m_workTargets[2];
    GeometryRef m_passQuad;
    GeometryRef m_compositeQuad;
    Texture* m_noise = nullptr;
    Texture* m_vignette = nullptr;
    bool m_texturesSet = false;
    bool m_referenceMode = false;
    Listener m_listener;
    ShaderProgram m_brightPass;
    ShaderProgram m_blur;
    ShaderProgram m_composite;
    ShaderProgram m_compositeBlackBloom;
};

OwnerPtr<PostEffectChain> CreatePostEffectChain(RenderDevice* device);
