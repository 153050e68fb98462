// Render context fill: positions are already in clip space.
layout(location = DRIX_POSITION) in vec3 inPosition;

void main()
{
    gl_Position = DrixOutputPosition(vec4(inPosition, 1.0));
}
