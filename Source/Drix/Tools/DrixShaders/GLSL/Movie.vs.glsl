// Movie quad: c0 = (offset x, offset y, scale x, scale y) fits the picture
// into the screen; texcoord0 passes through.
layout(location = DRIX_POSITION) in vec3 inPosition;
layout(location = DRIX_TEXCOORD0) in vec2 inUv;
out vec2 vUv;

void main()
{
    vec4 adjust = drix_VS[0];
    vUv = inUv;
    gl_Position = DrixOutputPosition(vec4(inPosition.xy * adjust.zw + adjust.xy, 0.5, 1.0));
}
