// Bright pass: c0.x the threshold; s0 the scene. Keeps what is brighter than
// the threshold, compressed into 0..1.
uniform sampler2D drix_Sampler0;
in vec2 vUv;

void main()
{
    vec3 c = texture(drix_Sampler0, vUv).rgb * 0.18 / (0.001 + drix_PS[0].x);
    c = c * (1.0 + 1.5625 * c);
    c = max(c - 5.0, 0.0);
    DrixOutputColour(vec4(c / (10.0 + c), 1.0));
}
