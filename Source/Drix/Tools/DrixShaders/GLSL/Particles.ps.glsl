// Particles: the particle texture (stage 0) tinted by the vertex colour.
uniform sampler2D drix_Sampler0;
in vec4 vColour;
in vec2 vUv;

void main()
{
    DrixOutputColour(texture(drix_Sampler0, vUv) * vColour);
}
