// Soft particles: as Particles, and passes the view-space position and the
// clip position the pixel program finds the scene's depth with.
// c0-c3 view x projection; c4-c7 view.
layout(location = DRIX_POSITION) in vec3 inPosition;
layout(location = DRIX_COLOUR0) in vec4 inColour;
layout(location = DRIX_TEXCOORD0) in vec2 inUv;
out vec4 vColour;
out vec2 vUv;
out vec3 vView;
out vec4 vClip;

vec4 Transform(vec4 v, int reg)
{
    return vec4(dot(v, drix_VS[reg]), dot(v, drix_VS[reg + 1]), dot(v, drix_VS[reg + 2]), dot(v, drix_VS[reg + 3]));
}

void main()
{
    vec4 position = vec4(inPosition, 1.0);
    vec4 clip = Transform(position, 0);
    vColour = inColour;
    vUv = inUv;
    vView = Transform(position, 4).xyz;
    vClip = clip;
    gl_Position = DrixOutputPosition(clip);
}
