// Blur: c0.xy the texel step along the blur direction; the seven linear
// taps of a 13-tap Gaussian.
layout(location = DRIX_POSITION) in vec3 inPosition;
layout(location = DRIX_TEXCOORD0) in vec2 inUv;
out vec2 vUv[7];

void main()
{
    const float offsets[7] = float[7](-5.07692, -3.23077, -1.38462, 0.0, 1.38462, 3.23077, 5.07692);
    for (int i = 0; i < 7; ++i)
        vUv[i] = inUv + drix_VS[0].xy * offsets[i];
    gl_Position = DrixOutputPosition(vec4(inPosition, 1.0));
}
