// Render context fill: the colour of c0.
void main()
{
    DrixOutputColour(drix_PS[0]);
}
