#pragma once

class Material;
class RenderDevice;

// Sets everything the lit pass needs of a material: its state word, the
// specular exponent (vertex c21, pixel c13), the two texture-coordinate
// transforms (vertex c12 and c13) and its maps on stages 0 to 4. A slot
// without a map binds the default white texture (black for
// self-illumination); a map whose texture is not loaded binds no texture with
// its own sampler word.
void BindMaterial(RenderDevice& device, const Material& material);
