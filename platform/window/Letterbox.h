#pragma once

#include <cstdint>

namespace Platform
{

struct PictureRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Where a picture of pictureWidth x pictureHeight is shown in an area of
// areaWidth x areaHeight: as large as fits with its aspect ratio kept,
// centred, the rest left as bars. Both the window's presentation of the back
// buffer and its mapping of mouse positions use it. An empty picture or area
// gives the whole area.
inline PictureRect FitPicture(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return {0, 0, areaWidth > 0 ? areaWidth : 0, areaHeight > 0 ? areaHeight : 0};
    PictureRect rect;
    const int64_t wide = static_cast<int64_t>(areaWidth) * pictureHeight;
    const int64_t tall = static_cast<int64_t>(areaHeight) * pictureWidth;
    if (wide >= tall)
    {
        // The area is wider than the picture: bars left and right.
        rect.height = areaHeight;
        rect.width = static_cast<int>((tall + pictureHeight / 2) / pictureHeight);
    }
    else
    {
        rect.width = areaWidth;
        rect.height = static_cast<int>((wide + pictureWidth / 2) / pictureWidth);
    }
    rect.x = (areaWidth - rect.width) / 2;
    rect.y = (areaHeight - rect.height) / 2;
    return rect;
}

} // namespace Platform
