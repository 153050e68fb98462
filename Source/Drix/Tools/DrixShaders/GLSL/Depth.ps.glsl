// Depth: z / w in the red channel.
in vec2 vDepth;

void main()
{
    DrixOutputColour(vec4(vDepth.x / vDepth.y, 0.0, 0.0, 0.0));
}
