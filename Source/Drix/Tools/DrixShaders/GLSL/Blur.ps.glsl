// Blur: c0.x the bloom intensity; s0 the image blurred.
uniform sampler2D drix_Sampler0;
in vec2 vUv[7];

void main()
{
    const float weights[7] =
        float[7](0.00317383, 0.0698242, 0.314209, 0.225586, 0.314209, 0.0698242, 0.00317383);
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 7; ++i)
        sum += texture(drix_Sampler0, vUv[i]).rgb * weights[i];
    DrixOutputColour(vec4(sum * drix_PS[0].x, 1.0));
}
