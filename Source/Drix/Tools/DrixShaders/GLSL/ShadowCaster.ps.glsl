// Shadow caster into a depth texture: the depth test and write do all the
// work, so the program writes nothing and the rasteriser shades nothing.
void main()
{
}
