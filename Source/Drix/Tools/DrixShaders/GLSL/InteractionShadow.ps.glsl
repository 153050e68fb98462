// The shadow factor of light 0 from the shadow coordinate q, chosen by
// DRIX_SHADOW_LEVEL (0 none, 1, 2) and DRIX_SHADOW_HARDWARE (1: a depth
// texture the sampler compares and filters; 0: the stored depth is compared
// here, lit when nearer than it). c14.y is the shadow-map texel size; s5 the
// shadow map.
#if DRIX_SHADOW_LEVEL == 0
float ShadowFactor(vec4 q)
{
    return 1.0;
}
#elif DRIX_SHADOW_HARDWARE
uniform sampler2DShadow drix_Sampler5;
float ShadowFactor(vec4 q)
{
#if DRIX_SHADOW_LEVEL == 1
    return textureProj(drix_Sampler5, q);
#else
    float h = 0.5 * drix_PS[14].y * q.w;
    return 0.25 * (textureProj(drix_Sampler5, q + vec4(-h, -h, 0.0, 0.0)) +
                   textureProj(drix_Sampler5, q + vec4(h, -h, 0.0, 0.0)) +
                   textureProj(drix_Sampler5, q + vec4(-h, h, 0.0, 0.0)) +
                   textureProj(drix_Sampler5, q + vec4(h, h, 0.0, 0.0)));
#endif
}
#else
uniform sampler2D drix_Sampler5;
float Lit(vec2 uv, float z)
{
    return z < texture(drix_Sampler5, uv).r ? 1.0 : 0.0;
}
float ShadowFactor(vec4 q)
{
    float t = drix_PS[14].y;
    vec2 uv = q.xy / q.w;
    float z = q.z / q.w;
#if DRIX_SHADOW_LEVEL == 1
    vec2 b = uv - vec2(0.5 * t);
    vec2 f = fract(b / t);
    float top = mix(Lit(b, z), Lit(b + vec2(t, 0.0), z), f.x);
    float bottom = mix(Lit(b + vec2(0.0, t), z), Lit(b + vec2(t, t), z), f.x);
    return mix(top, bottom, f.y);
#else
    vec2 f = fract(uv / t);
    float sum = Lit(uv, z) + Lit(uv + vec2(0.0, t), z) * f.y + Lit(uv + vec2(t, t), z) * f.y * f.x +
                Lit(uv + vec2(-t, t), z) * f.y * (1.0 - f.x) + Lit(uv + vec2(-t, 0.0), z) * (1.0 - f.x) +
                Lit(uv + vec2(t, 0.0), z) * f.x + Lit(uv + vec2(0.0, -t), z) * (1.0 - f.y) +
                Lit(uv + vec2(t, -t), z) * f.x * (1.0 - f.y) +
                Lit(uv + vec2(-t, -t), z) * (1.0 - f.x) * (1.0 - f.y);
    return sum * 0.25;
#endif
}
#endif
