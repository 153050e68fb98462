// Interaction, low lighting: combines the interpolated lighting terms with
// the maps. c0 light 0 colour; c3 light 1 colour; c12 ambient; c15 fog
// colour; s0 diffuse, s1 specular, s4 self-illumination (read only with
// DRIX_SELF_ILLUMINATION 1).
uniform sampler2D drix_Sampler0;
uniform sampler2D drix_Sampler1;
uniform sampler2D drix_Sampler4;
in vec2 vUv;
in vec2 vDiffuse;
in vec2 vSpecular;
in float vFog;
in vec4 vShadow;

void main()
{
    vec4 d = texture(drix_Sampler0, vUv);
    vec3 s = texture(drix_Sampler1, vUv).rgb;
#if DRIX_SELF_ILLUMINATION
    vec3 e = texture(drix_Sampler4, vUv).rgb;
#else
    // The material has no self-illumination map: its stand-in is black.
    vec3 e = vec3(0.0);
#endif
    vec3 colour = ShadowFactor(vShadow) * (vDiffuse.x * d.rgb + vSpecular.x * s) * drix_PS[0].rgb +
                  (vDiffuse.y * d.rgb + vSpecular.y * s) * drix_PS[3].rgb + drix_PS[12].rgb * d.rgb + e;
    DrixOutputColour(vec4(mix(colour, drix_PS[15].rgb, vFog), d.a));
}
