// Debug text: positions arrive in clip space; colour and texture coordinates pass through.
layout(location = DRIX_POSITION) in vec3 inPosition;
layout(location = DRIX_COLOUR0) in vec4 inColour;
layout(location = DRIX_TEXCOORD0) in vec2 inUv;
out vec4 vColour;
out vec2 vUv;

void main()
{
    vColour = inColour;
    vUv = inUv;
    gl_Position = DrixOutputPosition(vec4(inPosition, 1.0));
}
