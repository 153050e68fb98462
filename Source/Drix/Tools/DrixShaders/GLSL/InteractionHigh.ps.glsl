// Interaction, high lighting: diffuse and specular per pixel. c0 light 0
// colour; c3 light 1 colour; c12 ambient; c13 specular exponent; c15 fog
// colour; s0 diffuse, s1 specular, s4 self-illumination (read only with
// DRIX_SELF_ILLUMINATION 1).
uniform sampler2D drix_Sampler0;
uniform sampler2D drix_Sampler1;
uniform sampler2D drix_Sampler4;
in vec4 vNormalFog;
in vec3 vView;
in vec4 vUv;
in vec4 vShadow;
in vec3 vLight0;
in vec3 vLight1;

void Lighting(vec3 light, vec3 n, vec3 v, float exponent, out float diffuse, out float specular)
{
    vec3 l = normalize(light);
    float nl = dot(n, l);
    diffuse = clamp(nl, 0.0, 1.0);
    vec3 r = 2.0 * nl * n - l;
    float rv = dot(r, v);
    specular = rv > 0.0 ? pow(min(rv, 1.0), exponent) : 0.0;
}

void main()
{
    vec3 n = normalize(vNormalFog.xyz);
    vec3 v = normalize(vView);
    float exponent = drix_PS[13].x;
    float diffuse0, specular0, diffuse1, specular1;
    Lighting(vLight0, n, v, exponent, diffuse0, specular0);
    Lighting(vLight1, n, v, exponent, diffuse1, specular1);
    vec4 d = texture(drix_Sampler0, vUv.xy);
    vec3 s = texture(drix_Sampler1, vUv.xy).rgb;
#if DRIX_SELF_ILLUMINATION
    vec3 e = texture(drix_Sampler4, vUv.xy).rgb;
#else
    // The material has no self-illumination map: its stand-in is black.
    vec3 e = vec3(0.0);
#endif
    vec3 colour = ShadowFactor(vShadow) * (diffuse0 * d.rgb + specular0 * s) * drix_PS[0].rgb +
                  (diffuse1 * d.rgb + specular1 * s) * drix_PS[3].rgb + drix_PS[12].rgb * d.rgb + e;
    DrixOutputColour(vec4(mix(colour, drix_PS[15].rgb, vNormalFog.w), d.a));
}
