/*
 * Reads the common four-word light block and splits it into intensity and colour.
 */
#include "Rendering/Parameters/Light.h"

#include "Rendering/Parameters/FloatWords.h"

bool Light::Load(ByteReader& reader)
{
    float words[4];
    if (!ReadFloatWords(reader, words, 4))
        return false;
    TakeCommonWords(words);
    return true;
}

// PointLight also uses this for the first four of its eight words.
void Light::TakeCommonWords(const float words[4])
{
    m_intensity = words[0];
    m_colour = {words[1], words[2], words[3]};
}
