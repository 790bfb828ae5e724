#include "support/HonestFloor.h"

#include <SDL.h>

#include <vector>

#include "engine/render/SdlRenderer.h"

namespace bench {

HonestFloor::HonestFloor(engine::SdlRenderer& renderer) : target(renderer) {
    SDL_Renderer* sdl = renderer.getSdlRenderer();
    const engine::Size size = renderer.getFrameSize();
    const int w = int(size.width), h = int(size.height);
    texture =
        SDL_CreateTexture(sdl, renderer.getOpaqueTextureFormat(), SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return;
    // A felt green, opaque everywhere; the format's own pixel value for it.
    SDL_PixelFormat* format = SDL_AllocFormat(renderer.getOpaqueTextureFormat());
    const Uint32 green = SDL_MapRGBA(format, 20, 90, 40, 255);
    SDL_FreeFormat(format);
    const std::vector<Uint32> pixels(std::size_t(w) * std::size_t(h), green);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
}

HonestFloor::~HonestFloor() {
    if (texture) SDL_DestroyTexture(texture);
}

void HonestFloor::frame() {
    if (!texture) return;
    SDL_Renderer* sdl = target.getSdlRenderer();
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_RenderCopy(sdl, texture, nullptr, nullptr);
    target.presentFrame();
    // The engine's next frame cannot build on pixels it did not draw.
    target.forgetKeptFrame();
}

}  // namespace bench
