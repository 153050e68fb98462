// Soft particles: the alpha fades out where the particle comes near the
// scene surface behind it, so quads do not cut hard lines into geometry.
// c0.y distance scale (1 / fall-off distance); c1.xy half a depth texel;
// c2-c5 inverse projection; stage 0 particle texture, stage 2 scene depth
// (post-projection z / w in red).
uniform sampler2D drix_Sampler0;
uniform sampler2D drix_Sampler2;
in vec4 vColour;
in vec2 vUv;
in vec3 vView;
in vec4 vClip;

void main()
{
    vec2 ndc = vClip.xy / vClip.w;
    vec2 screen = vec2(ndc.x * 0.5 + 0.5, -ndc.y * 0.5 + 0.5) + drix_PS[1].xy;
    float depth = texture(drix_Sampler2, screen).r;
    vec4 scene = vec4(0.0, 0.0, depth, 1.0);
    float sceneZ = dot(scene, drix_PS[4]) / dot(scene, drix_PS[5]);
    float fade = clamp((sceneZ - vView.z) * drix_PS[0].y, 0.0, 1.0);
    vec4 colour = texture(drix_Sampler0, vUv) * vColour;
    colour.a *= fade * fade;
    DrixOutputColour(colour);
}
