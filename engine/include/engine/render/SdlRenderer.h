// The SDL2 backend of Renderer. It draws either straight into a window or into an
// off-screen ARGB surface with SDL's software rasteriser, which is what tests and
// --headless use. Pictures are uploaded in the frame's own pixel format, and opaque ones
// are copied without blending, so SDL takes its plain-copy paths wherever it can.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace engine {

class SdlRenderer final : public Renderer {
  public:
    // Null (and a log line) when SDL refuses; sizes must be positive.
    static std::unique_ptr<SdlRenderer> createOffscreen(int pixelsWide, int pixelsHigh);
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame() override;
    void endFrame() override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend) override;
    void pushClip(const Rect& pixelRect) override;
    void popClip() override;
    void flush() override;
    void pushTarget(Texture* target, bool clear, Color4B clearColor) override;
    void popTarget() override;
    Size getTargetSize() const override;
    void releaseTexture(const Texture& texture) override;
    // Frees every picture kept only to draw faster (the scaled copies); they are made
    // again when next needed. For low memory.
    void dropCachedPictures() override;
    // Scaled copies kept now, for tests and benchmarks.
    std::size_t getBakedCount() const { return bakes.size(); }

    // The frame follows the window (call after a resize) or re-creates the surface.
    bool setFrameSize(int pixelsWide, int pixelsHigh);
    Size getFrameSize() const { return {float(frameWidth), float(frameHeight)}; }
    void setClearColor(Color4B color) { clearColor = color; }

    // Writes the frame as drawn so far as PNG; false and a log line on failure.
    bool saveScreenshot(const std::string& path);
    // One pixel of the frame, y up from the bottom-left corner; transparent outside.
    Color4B readPixel(int x, int y);

    // Number of SDL geometry submissions since the last beginFrame (for the benchmark).
    int getSubmissionCount() const { return submissions; }

    // The SDL renderer underneath and the pixel format every texture is made in (the
    // frame's own), for benchmarks that measure SDL itself.
    SDL_Renderer* getSdlRenderer() const { return renderer; }
    std::uint32_t getTextureFormat() const { return textureFormat; }
    // Shows the frame as drawn (window) or finishes it (off-screen), as endFrame does.
    void presentFrame();

    // A window's frame is drawn straight into the window and is gone once presented. A
    // readable frame goes through a texture of its own first (one more full-frame copy per
    // present), so it can be read back at any time. The first screenshot of a window turns
    // this on. Off-screen frames are always readable.
    void setFrameReadable(bool readable);

  private:
    struct TargetFrame {
        SDL_Texture* texture;  // null: the window's frame texture or the off-screen surface
        int width;
        int height;
        size_t clipBase;
    };

    // Joins the texture cache's low-memory purge: the baked copies go with the pictures.
    SdlRenderer();
    bool createFrameTexture();
    SDL_Texture* upload(const Texture& texture);
    void applyTarget();
    void applyClip();
    SDL_Texture* baseTexture() const { return frameTexture; }
    SDL_Surface* readFrame();
    // The clear a frame begins with is held back until something is drawn: a first picture
    // that is opaque and covers the whole frame makes it unnecessary.
    void clearIfPending();
    bool coversFrame(const Vertex* vertices, int vertexCount) const;
    bool makeWindowFrameReadable();

    // A quad as SDL will see it (moved by whole pixels): the key of a scaled copy.
    struct BakeKey {
        SDL_Texture* source;
        float corners[16];     // x, y down, u, v of each corner
        Color4B tint;          // baked into the copy
        std::uint32_t unused;  // no padding: keys compare as bytes
    };
    struct Baked {
        BakeKey key;
        SDL_Texture* texture;
        int width;
        int height;
        std::uint64_t lastFrame;
    };
    struct Candidate {
        BakeKey key;
        std::uint64_t frame;
    };
    int purgeStep = -1;  // our step in the texture cache's low-memory purge
    static constexpr std::size_t MAX_BAKES = 512;
    static constexpr std::size_t MAX_CANDIDATES = 512;
    static constexpr std::uint64_t BAKE_LIFETIME_FRAMES = 600;

    void append(SDL_Texture* sdlTexture, int mode, const Vertex* vertices, int vertexCount,
                const int* indices, int indexCount);
    const Vertex* snapToPixels(const Texture& texture, const Vertex* quad, Vertex* out) const;
    static bool isQuadList(const int* indices, int indexCount, int vertexCount);
    SDL_Texture* bakedQuad(const Texture& texture, SDL_Texture* source, const Vertex* quad,
                           Vertex* out);
    bool seenLastFrame(const BakeKey& key);
    Baked* bake(const BakeKey& key, float right, float bottom);
    // Null drops them all.
    void dropBakes(SDL_Texture* source);
    void forgetStaleBakes();

    std::vector<Baked> bakes;
    std::vector<Candidate> candidates;
    std::uint64_t frameNumber = 0;

    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;       // off-screen mode only
    SDL_Window* window = nullptr;         // window mode only
    SDL_Texture* frameTexture = nullptr;  // window mode, only while the frame is readable
    std::uint32_t textureFormat = 0;
    bool clearPending = false;
    int frameWidth = 0;
    int frameHeight = 0;
    Color4B clearColor{0, 0, 0, 255};

    std::vector<TargetFrame> targets;
    std::vector<Rect> clips;  // y up, in the pixels of the target they were pushed on
    std::vector<const Texture*> uploaded;

    // The batch: consecutive draws with the same texture and blend go out in one call.
    std::vector<SDL_Vertex> batchVertices;
    std::vector<int> batchIndices;
    SDL_Texture* batchTexture = nullptr;
    int batchMode = 0;  // SDL_BlendMode
    int submissions = 0;
};

}  // namespace engine
