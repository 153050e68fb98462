// Render context quad: the texture of stage 0.
uniform sampler2D drix_Sampler0;
in vec2 vUv;

void main()
{
    DrixOutputColour(texture(drix_Sampler0, vUv));
}
