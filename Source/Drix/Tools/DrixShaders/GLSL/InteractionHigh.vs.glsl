// Interaction, high lighting: passes what the pixel program lights with.
// c0, c1 light positions; c4-c7 world x view x projection; c8-c10 world;
// c12 diffuse-specular uv transform; c13 opacity uv transform; c14 camera
// position; c16-c19 world to shadow-map space; c20 fog height range.
layout(location = DRIX_POSITION) in vec3 inPosition;
layout(location = DRIX_NORMAL) in vec3 inNormal;
layout(location = DRIX_TEXCOORD0) in vec2 inUv0;
layout(location = DRIX_TEXCOORD1) in vec2 inUv1;
out vec4 vNormalFog;
out vec3 vView;
out vec4 vUv;
out vec4 vShadow;
out vec3 vLight0;
out vec3 vLight1;

vec4 Transform(vec4 v, int reg)
{
    return vec4(dot(v, drix_VS[reg]), dot(v, drix_VS[reg + 1]), dot(v, drix_VS[reg + 2]), dot(v, drix_VS[reg + 3]));
}

void main()
{
    vec4 position = vec4(inPosition, 1.0);
    vec3 p = vec3(dot(position, drix_VS[8]), dot(position, drix_VS[9]), dot(position, drix_VS[10]));
    vec3 n = vec3(dot(inNormal, drix_VS[8].xyz), dot(inNormal, drix_VS[9].xyz), dot(inNormal, drix_VS[10].xyz));
    float fog = (clamp(p.y, drix_VS[20].x, drix_VS[20].y) - drix_VS[20].z) * drix_VS[20].w;
    vNormalFog = vec4(n, fog);
    vView = normalize(drix_VS[14].xyz - p);
    vUv = vec4(inUv0 * drix_VS[12].xy + drix_VS[12].zw, inUv1 * drix_VS[13].xy + drix_VS[13].zw);
    vShadow = Transform(vec4(p, 1.0), 16);
    vLight0 = drix_VS[0].xyz - p;
    vLight1 = drix_VS[1].xyz - p;
    gl_Position = DrixOutputPosition(Transform(position, 4));
}
