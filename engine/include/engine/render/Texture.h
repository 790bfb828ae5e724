// A picture in memory. Decoded pictures keep their pixels in an RGBA surface and are
// uploaded lazily to whichever backend draws them; render targets have no surface and
// live only in the backend that first draws into them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

struct SDL_Surface;
struct SDL_RWops;

namespace engine {

class Renderer;

class Texture : public Ref {
  public:
    // Decodes PNG (or any format SDL_image reads) bytes; null and a log line on failure.
    static Texture* createWithImageData(const std::vector<uint8_t>& bytes,
                                        const std::string& nameForLog);
    // Decodes the picture `stream` holds and closes the stream; null and a log line on failure.
    static Texture* createWithStream(SDL_RWops* stream, const std::string& nameForLog);
    // Takes ownership of `surface` (converted to RGBA); null if the surface is null.
    static Texture* createWithSurface(SDL_Surface* surface);
    // Pixels exist only in the backend; see Renderer::pushTarget.
    static Texture* createRenderTarget(int pixelsWide, int pixelsHigh);

    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int getPixelsWide() const { return width; }
    int getPixelsHigh() const { return height; }
    Size getContentSize() const { return {float(width), float(height)}; }
    bool isRenderTarget() const { return renderTarget; }
    // True when every pixel is fully opaque (decided once, when the pixels arrive): such a
    // picture may be copied without blending. Never true for a render target.
    bool isOpaque() const { return opaque; }

    // Decoded pixels (RGBA32), or null for a render target.
    SDL_Surface* getSurface() const { return surface; }

    // The backend's copy of this texture. One backend at a time holds it; the backend
    // frees it when either side goes away (Renderer::releaseTexture / forgetBackend).
    void* getBackendHandle(const Renderer* backend) const {
        return backend == owner ? handle : nullptr;
    }
    void setBackendHandle(Renderer* backend, void* backendHandle) const {
        owner = backend;
        handle = backendHandle;
    }
    void forgetBackend() const {
        owner = nullptr;
        handle = nullptr;
    }
    Renderer* getBackend() const { return owner; }

  private:
    Texture() = default;

    SDL_Surface* surface = nullptr;
    int width = 0;
    int height = 0;
    bool renderTarget = false;
    bool opaque = false;
    mutable Renderer* owner = nullptr;
    mutable void* handle = nullptr;
};

}  // namespace engine
