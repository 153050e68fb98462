// Particles: camera-facing quads already in world space.
// c0-c3 view x projection.
layout(location = DRIX_POSITION) in vec3 inPosition;
layout(location = DRIX_COLOUR0) in vec4 inColour;
layout(location = DRIX_TEXCOORD0) in vec2 inUv;
out vec4 vColour;
out vec2 vUv;

void main()
{
    vec4 position = vec4(inPosition, 1.0);
    vColour = inColour;
    vUv = inUv;
    gl_Position = DrixOutputPosition(vec4(dot(position, drix_VS[0]), dot(position, drix_VS[1]),
                                          dot(position, drix_VS[2]), dot(position, drix_VS[3])));
}
