// Composite: the scene (s0) plus the bloom (s2), tinted by two soft-light
// colours (c1, c2) and the vignette's red channel (s3). With
// DRIX_BLACK_BLOOM defined the bloom is known to be black and is not read.
uniform sampler2D drix_Sampler0;
uniform sampler2D drix_Sampler2;
uniform sampler2D drix_Sampler3;
in vec2 vUv;
in vec2 vNoiseUv;

vec3 SoftLight(vec3 a, vec3 b)
{
    return (1.0 - a) * a * b + a * (1.0 - (1.0 - a) * (1.0 - b));
}

void main()
{
#ifdef DRIX_BLACK_BLOOM
    // Adding a black bloom would change nothing: an eight-bit scene is already in 0..1.
    vec3 c = texture(drix_Sampler0, vUv).rgb;
#else
    vec3 c = clamp(texture(drix_Sampler0, vUv).rgb + texture(drix_Sampler2, vUv).rgb, 0.0, 1.0);
#endif
    c = SoftLight(c, drix_PS[1].rgb);
    c = SoftLight(c, drix_PS[2].rgb);
    c = SoftLight(c, vec3(texture(drix_Sampler3, vUv).r));
    DrixOutputColour(vec4(c, 1.0));
}
