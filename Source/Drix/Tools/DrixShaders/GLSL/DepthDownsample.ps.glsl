// Depth downsample: one point sample of the full-size scene depth (stage 0),
// half a source texel in (c0.xy one source texel), written as colour for soft
// particles and as depth for the depth test of reduced-size particles.
uniform sampler2D drix_Sampler0;
in vec2 vUv;

void main()
{
    float depth = texture(drix_Sampler0, vUv + 0.5 * drix_PS[0].xy).r;
    DrixOutputColour(vec4(depth));
    gl_FragDepth = depth;
}
