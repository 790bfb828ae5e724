// The least any frame of ours can cost on a renderer: one clear plus one copy of an opaque
// full-frame texture made in the frame's own pixel format, with blending off. Written
// against SDL directly, so no change in the engine can move it; every frame figure of the
// benchmarks is reported against it.
//
//   bench::HonestFloor floor(*renderer);
//   floor.frame();
#pragma once

struct SDL_Texture;

namespace engine {
class SdlRenderer;
}

namespace bench {

class HonestFloor {
  public:
    explicit HonestFloor(engine::SdlRenderer& renderer);
    ~HonestFloor();
    HonestFloor(const HonestFloor&) = delete;
    HonestFloor& operator=(const HonestFloor&) = delete;

    // False when SDL refused the texture (then frame() draws nothing).
    bool isReady() const { return texture != nullptr; }
    // Clear, copy, and hand the frame over as a drawn frame would be.
    void frame();

  private:
    engine::SdlRenderer& target;
    SDL_Texture* texture = nullptr;
};

}  // namespace bench
