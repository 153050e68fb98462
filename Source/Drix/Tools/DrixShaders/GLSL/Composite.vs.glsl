// Composite: texcoord0 for the scene, bloom and vignette; texcoord1 plus the
// noise offset (c0.xy) is passed on.
layout(location = DRIX_POSITION) in vec3 inPosition;
layout(location = DRIX_TEXCOORD0) in vec2 inUv0;
layout(location = DRIX_TEXCOORD1) in vec2 inUv1;
out vec2 vUv;
out vec2 vNoiseUv;

void main()
{
    vUv = inUv0;
    vNoiseUv = inUv1 + drix_VS[0].xy;
    gl_Position = DrixOutputPosition(vec4(inPosition, 1.0));
}
