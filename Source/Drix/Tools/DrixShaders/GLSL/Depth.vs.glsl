// Depth: the caster's clip position; its depth goes to the pixel program.
// c0-c3 world x view x projection.
layout(location = DRIX_POSITION) in vec3 inPosition;
out vec2 vDepth;

void main()
{
    vec4 position = vec4(inPosition, 1.0);
    vec4 clip = vec4(dot(position, drix_VS[0]), dot(position, drix_VS[1]), dot(position, drix_VS[2]),
                     dot(position, drix_VS[3]));
    vDepth = clip.zw;
    gl_Position = DrixOutputPosition(clip);
}
