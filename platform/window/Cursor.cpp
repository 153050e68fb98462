/*
 * Wraps SDL color cursors behind an opaque Cursor type. CreateCursor builds one from ARGB pixels,
 * SetCursor shows it, and DestroyCursor frees the SDL cursor through the wrapper's destructor.
 */
#include "platform/window/Cursor.h"

#include <SDL.h>

namespace Platform
{

// Owns one SDL cursor and frees it when deleted.
class Cursor
{
public:
    explicit Cursor(SDL_Cursor* cursor) : m_cursor(cursor) {}
    ~Cursor() { SDL_FreeCursor(m_cursor); }
    SDL_Cursor* Get() const { return m_cursor; }

private:
    SDL_Cursor* m_cursor;
};

Cursor* CreateCursor(const uint32_t* pixels, int width, int height, int hotX, int hotY)
{
    // Null pixels, an empty size or a video system that has not been started give no cursor.
    if (pixels == nullptr || width <= 0 || height <= 0 || SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return nullptr;
    // The surface only borrows the pixels; SDL copies them into the cursor.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
        return nullptr;
    // The temporary surface is freed right after, whether or not SDL made the cursor.
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
    SDL_FreeSurface(surface);
    return cursor != nullptr ? new Cursor(cursor) : nullptr;
}

void DestroyCursor(Cursor* cursor)
{
    // Deleting null does nothing.
    delete cursor;
}

void SetCursor(Cursor* cursor)
{
    // Null is ignored, and the current cursor stays shown.
    if (cursor != nullptr)
        SDL_SetCursor(cursor->Get());
}

} // namespace Platform
