/*
 * Turns encoded bytes, SDL streams or surfaces into textures, and makes render targets that have a
 * size but no surface. Bytes become a stream, the stream a surface, and the surface is converted
 * to RGBA32 and kept by the texture. Failure at a stage returns nullptr.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/core/Renderer.h"

namespace engine {

namespace {

bool everyPixelOpaque(const SDL_Surface* rgba) {
    if (rgba->w <= 0 || rgba->h <= 0) return false;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, since SDL may pad them beyond four bytes a pixel.
        const auto* row =
            static_cast<const uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] != 255) return false;  // RGBA32: alpha is the fourth byte
        }
    }
    return true;
}

}  // namespace

Texture* Texture::createWithImageData(const std::vector<uint8_t>& bytes,
                                      const std::string& nameForLog) {
    // SDL takes the length as an int, so a larger buffer is refused before the cast.
    if (bytes.empty() || bytes.size() > size_t(INT_MAX)) {
        log("Texture: no picture data in %s", nameForLog.c_str());
        return nullptr;
    }
    return createWithStream(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), nameForLog);
}

Texture* Texture::createWithStream(SDL_RWops* stream, const std::string& nameForLog) {
    // The 1 makes SDL_image close the stream whether or not decoding works, so the caller must not
    // close it.
    SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!decoded) {
        log("Texture: cannot decode %s: %s", nameForLog.c_str(), IMG_GetError());
        return nullptr;
    }
    return createWithSurface(decoded);
}

// Takes over the source surface: it becomes the texture's own, or is freed once converted, even if
// the conversion failed.
Texture* Texture::createWithSurface(SDL_Surface* source) {
    if (!source) return nullptr;
    SDL_Surface* rgba = source;
    if (source->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(source);
        if (!rgba) {
            log("Texture: cannot convert picture: %s", SDL_GetError());
            return nullptr;
        }
    }
    auto* texture = new Texture();
    texture->surface = rgba;
    texture->width = rgba->w;
    texture->height = rgba->h;
    texture->opaque = everyPixelOpaque(rgba);
    texture->autorelease();
    return texture;
}

Texture* Texture::createRenderTarget(int pixelsWide, int pixelsHigh) {
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > 16384 || pixelsHigh > 16384) {
        log("Texture: render target size %dx%d refused", pixelsWide, pixelsHigh);
        return nullptr;
    }
    auto* texture = new Texture();
    texture->width = pixelsWide;
    texture->height = pixelsHigh;
    texture->renderTarget = true;
    texture->autorelease();
    return texture;
}

Texture::~Texture() {
    // The owner is told first, while the texture's fields and surface are still intact.
    if (owner) owner->releaseTexture(*this);
    if (surface) SDL_FreeSurface(surface);
}

}  // namespace engine
