// Post-effect pass quad: positions are already in clip space; texcoord0 passes through.
layout(location = DRIX_POSITION) in vec3 inPosition;
layout(location = DRIX_TEXCOORD0) in vec2 inUv;
out vec2 vUv;

void main()
{
    vUv = inUv;
    gl_Position = DrixOutputPosition(vec4(inPosition, 1.0));
}
