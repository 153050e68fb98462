// Interaction, low lighting: diffuse and specular of both lights and the fog
// factor per vertex; the pixel program samples and combines.
// c0, c1 light positions; c4-c7 world x view x projection; c8-c10 world;
// c12 diffuse-specular uv transform; c14 camera position; c16-c19 world to
// shadow-map space; c20 fog height range; c21 specular exponent.
layout(location = DRIX_POSITION) in vec3 inPosition;
layout(location = DRIX_NORMAL) in vec3 inNormal;
layout(location = DRIX_TEXCOORD0) in vec2 inUv0;
out vec2 vUv;
out vec2 vDiffuse;
out vec2 vSpecular;
out float vFog;
out vec4 vShadow;

vec4 Transform(vec4 v, int reg)
{
    return vec4(dot(v, drix_VS[reg]), dot(v, drix_VS[reg + 1]), dot(v, drix_VS[reg + 2]), dot(v, drix_VS[reg + 3]));
}

void Lighting(int light, vec3 p, vec3 n, vec3 v, float exponent, out float diffuse, out float specular)
{
    vec3 l = normalize(drix_VS[light].xyz - p);
    float nl = dot(n, l);
    diffuse = clamp(nl, 0.0, 1.0);
    vec3 r = 2.0 * nl * n - l;
    float rv = dot(r, v);
    specular = rv > 0.0 ? pow(min(rv, 1.0), exponent) : 0.0;
}

void main()
{
    vec4 position = vec4(inPosition, 1.0);
    vec3 p = vec3(dot(position, drix_VS[8]), dot(position, drix_VS[9]), dot(position, drix_VS[10]));
    vec3 n = normalize(vec3(dot(inNormal, drix_VS[8].xyz), dot(inNormal, drix_VS[9].xyz),
                            dot(inNormal, drix_VS[10].xyz)));
    vec3 v = normalize(drix_VS[14].xyz - p);
    float exponent = drix_VS[21].x;
    Lighting(0, p, n, v, exponent, vDiffuse.x, vSpecular.x);
    Lighting(1, p, n, v, exponent, vDiffuse.y, vSpecular.y);
    vUv = inUv0 * drix_VS[12].xy + drix_VS[12].zw;
    vFog = (clamp(p.y, drix_VS[20].x, drix_VS[20].y) - drix_VS[20].z) * drix_VS[20].w;
    vShadow = Transform(vec4(p, 1.0), 16);
    gl_Position = DrixOutputPosition(Transform(position, 4));
}
