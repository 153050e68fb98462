// Movie picture: studio-range BT.601 YCbCr from three one-byte planes (Y on
// stage 0, Cr on stage 1, Cb on stage 2, each in the texel's alpha) to RGB,
// times c0.
uniform sampler2D drix_Sampler0;
uniform sampler2D drix_Sampler1;
uniform sampler2D drix_Sampler2;
in vec2 vUv;

void main()
{
    float y = texture(drix_Sampler0, vUv).a;
    float cr = texture(drix_Sampler1, vUv).a;
    float cb = texture(drix_Sampler2, vUv).a;
    vec4 colour;
    colour.r = 1.164124 * y + 1.595795 * cr - 0.870655;
    colour.g = 1.164124 * y - 0.813477 * cr - 0.391449 * cb + 0.529705;
    colour.b = 1.164124 * y + 2.017822 * cb - 1.081669;
    colour.a = 1.0;
    DrixOutputColour(colour * drix_PS[0]);
}
