// The SDL2 backend of Renderer. It draws either straight into a window or into an
// off-screen ARGB surface with SDL's software rasteriser, which is what tests and
// --headless use. Pictures are uploaded in the frame's own pixel format (a window's as
// well), and opaque ones are copied without blending, so SDL takes its plain-copy paths
// wherever it can.
//
// The off-screen frame is kept between frames, and a frame redraws only where it differs
// from the last one: every draw of a frame is recorded (picture, blend, clip, corners), the
// record is compared with the last frame's, and the frame is drawn again clipped to the few
// rectangles the differing draws reach. What cannot be compared that way (drawing into a
// render target during a frame, a new frame size, a changed clear colour) draws the whole
// frame. A window records its frames too: one equal to the last is not drawn nor presented.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Renderer.h"
#include "engine/render/AdditiveTriangles.h"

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
    // The same, handing the PNG's bytes to `write` as they come (into a pipe, a terminal);
    // `write` returns false to give up. `name` is for the log line.
    using ByteSink = std::function<bool(const void* bytes, std::size_t size)>;
    bool saveScreenshot(const ByteSink& write, const std::string& name);
    // One pixel of the frame, y up from the bottom-left corner; transparent outside.
    Color4B readPixel(int x, int y);

    // Number of SDL geometry submissions since the last beginFrame (for the benchmark).
    int getSubmissionCount() const { return submissions; }

    // On (the default), additive pictures drawn turned (not upright) straight into a frame
    // of SDL's software renderer are added by the renderer itself, with the pixels SDL's
    // triangle path would give them (AdditiveTriangles) at a fraction of its cost; off, SDL
    // draws them. A GPU renderer always draws them itself. For comparisons.
    void setOwnAdditiveTriangles(bool on) { ownAdditiveTriangles = on; }
    // Triangles added that way since the renderer was made.
    std::uint64_t getOwnTrianglesDrawn() const { return ownTrianglesDrawn; }

    // On (the default), a frame that keeps its pixels (off-screen, a readable window, a
    // window of SDL's software renderer) redraws only what changed since the last one; off,
    // every frame is drawn whole. Both give the same pixels. A GPU window draws whole
    // whenever something changed (what it presented is gone), and with dirty rectangles on
    // or off, a window's frame that records the very draws it presented last time is
    // neither drawn nor presented: the window keeps its picture.
    void setDirtyRectangles(bool on) { dirtyRectangles = on; }
    bool isDirtyRectangles() const { return dirtyRectangles; }
    // Pixels the last frame drew again (the whole frame when drawn whole), for tests and
    // benchmarks.
    long long getRedrawnPixels() const { return redrawnPixels; }
    // Something drew into the frame behind the renderer's back (straight through SDL), or
    // the window lost its picture (uncovered, resized, a surface made anew): the next frame
    // is drawn whole and presented.
    void forgetKeptFrame() { keptValid = false; }
    // Frames ended that drew something into the frame, and frames presented (a window) or
    // finished (off-screen); a frame whose draws equal the last one's counts in neither.
    std::uint64_t getFramesDrawn() const { return framesDrawn; }
    std::uint64_t getFramesPresented() const { return framesPresented; }
    // The frame's resting first draws (a scene under a stack of dialogs, say) are composed
    // into one picture when they blend the frame's area or more, and each frame drawn
    // starts from a copy of it: draws it holds now (SDL calls), and
    // pictures composed so far.
    std::size_t getBackdropDraws() const { return backdropBatches; }
    std::uint64_t getBackdropsComposed() const { return backdropsComposed; }
    // Draws the last frame again, whole, from its record: what the changed areas left must
    // be that same picture. False (nothing drawn) when one of its pictures has gone since,
    // during a frame, or for a window.
    bool redrawLastFrameWhole();

    // The SDL renderer underneath and the pixel format every texture is made in (the
    // frame's own), for benchmarks that measure SDL itself.
    SDL_Renderer* getSdlRenderer() const { return renderer; }
    std::uint32_t getTextureFormat() const { return textureFormat; }
    // Opaque pictures are made in the format of the frame they are copied onto: a software
    // window's own (XRGB on X), which may lack the alpha the others keep.
    std::uint32_t getOpaqueTextureFormat() const { return opaqueFormat; }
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
    // The frame keeps what was drawn into it after a present: off-screen, a readable
    // window, a window drawn by SDL's software renderer.
    bool keepsFrame() const { return !window || frameTexture || softwareWindow; }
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

    // --- The record of a frame, to redraw only what changed.
    // Half-open pixel rectangle, y down; empty when x1 <= x0 or y1 <= y0.
    struct PixelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool isEmpty() const { return x1 <= x0 || y1 <= y0; }
    };
    // One SDL geometry call into the frame, as the batch sent it.
    struct FrameBatch {
        SDL_Texture* texture;   // only valid while its frame is drawn
        std::uint64_t picture;  // what the texture held: never reused, unlike the address
        int mode;
        bool clipped;
        PixelRect clip;
        int firstVertex, vertexCount, firstIndex, indexCount;  // indices count from firstVertex
        PixelRect bounds;
    };
    // One draw call's share of a batch: frames are compared piece by piece.
    struct FramePiece {
        std::size_t batch;
        int firstVertex, vertexCount, firstIndex, indexCount;
        PixelRect bounds;  // every pixel SDL may touch for it, inside its clip and the frame
        // A copy at the picture's own size or a flat fill: a narrower clip cuts it pixel for
        // pixel. Anything SDL scales or turns may come out differently when clipped, so a
        // changed area that reaches into one grows to take it whole.
        bool exact;
    };
    struct FrameRecord {
        std::vector<FrameBatch> batches;
        std::vector<FramePiece> pieces;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        bool cleared = false;
        Color4B clearColor{0, 0, 0, 255};
        void reset();
    };
    static constexpr std::size_t MAX_DIRTY_RECTS = 4;

    PixelRect currentClip(bool& clipped) const;
    void recordBatch();
    void drawBatch(const FrameRecord& record, const FrameBatch& batch, const PixelRect* within);
    // Adds a batch's turned quads itself and leaves the rest to SDL; false (nothing drawn)
    // when the batch is not one for it. SDL's clip and blend are already set.
    bool drawTurnedAdditive(const FrameRecord& record, const FrameBatch& batch, bool clipped,
                            const PixelRect& clip);
    // The frame's pixels when draws go straight into them, else null.
    SDL_Surface* directFrame();
    // The picture tinted and premultiplied for the frame; null the first time a tint is
    // asked for (until it comes again soon: see the definition) or without its pixels.
    const AdditiveTriangles::Picture* preparedPicture(SDL_Texture* texture, Color4B tint,
                                                      const SDL_Surface* frame);
    // A frame that cannot wait for its end (a render target drawn into, a read) is drawn
    // whole from here on.
    void drawRecordedNow();
    // Called before SDL frees a texture: the deferred frame may still have to draw it.
    void beforeDestroying(SDL_Texture* dying);
    void clearFrame(Color4B color, const PixelRect* within);
    bool samePiece(const FramePiece& a, const FramePiece& b) const;
    void addDirty(PixelRect rect);
    void findDirtyRects();
    void drawDirtyRects();
    // The first draws of a frame that came out the same as the last frame's (whole SDL
    // calls), and the picture they make, composed once: drawing the frame then starts
    // with one copy of it instead of blending them all again.
    std::size_t sameLeadingBatches() const;
    void considerBackdrop(std::size_t same);
    void composeBackdrop(std::size_t batches);
    void copyBackdrop(const PixelRect* within);
    void dropBackdrop();
    static std::uint64_t pictureOf(SDL_Texture* texture);
    static void markNewPicture(SDL_Texture* texture);

    bool ownAdditiveTriangles = true;
    std::uint64_t ownTrianglesDrawn = 0;
    static constexpr std::size_t MAX_PREPARED = 2;
    static constexpr std::int64_t MAX_PREPARED_TEXELS = 1 << 20;
    std::vector<AdditiveTriangles::Picture> prepared;  // tinted and premultiplied pictures
    std::vector<int> leftIndices;                      // of a batch, what SDL still draws
    struct PreparedAsk {
        std::uint64_t identity;
        Color4B tint;
        std::uint32_t frameFormat;
        std::uint64_t frame;  // last asked for
    };
    static constexpr std::size_t MAX_PREPARED_ASKED = 16;
    std::vector<PreparedAsk> preparedAsked;  // pictures asked for, not prepared yet

    std::vector<Baked> bakes;
    std::vector<Candidate> candidates;
    std::uint64_t frameNumber = 0;

    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;       // off-screen mode only
    SDL_Window* window = nullptr;         // window mode only
    bool softwareWindow = false;          // a window drawn by SDL's software renderer
    SDL_Texture* frameTexture = nullptr;  // window mode, only while the frame is readable
    std::uint32_t textureFormat = 0;
    std::uint32_t opaqueFormat = 0;
    bool clearPending = false;
    int frameWidth = 0;
    int frameHeight = 0;
    Color4B clearColor{0, 0, 0, 255};

    std::vector<TargetFrame> targets;
    std::vector<Rect> clips;  // y up, in the pixels of the target they were pushed on
    std::vector<const Texture*> uploaded;

    bool dirtyRectangles = true;
    bool deferring = false;  // this frame's draws wait for its end, to be drawn where needed
    bool keptValid = false;  // the frame holds exactly what `keptDraws` describes
    bool keptStale = false;  // a picture `keptDraws` draws has been freed since
    FrameRecord frameDraws;  // this frame so far
    FrameRecord keptDraws;   // the last whole frame
    PixelRect dirty[MAX_DIRTY_RECTS];
    std::size_t dirtyCount = 0;
    bool dirtyWhole = false;
    long long redrawnPixels = 0;
    SDL_Texture* backdrop = nullptr;  // the frame's first `backdropBatches` calls, drawn
    std::size_t backdropBatches = 0;  // 0: no backdrop in use
    std::uint64_t backdropsComposed = 0;
    std::uint64_t framesDrawn = 0;
    std::uint64_t framesPresented = 0;
    std::vector<FramePiece> batchPieces;  // of the open batch, counted from its start

    // The batch: consecutive draws with the same texture and blend go out in one call.
    std::vector<SDL_Vertex> batchVertices;
    std::vector<int> batchIndices;
    SDL_Texture* batchTexture = nullptr;
    int batchMode = 0;  // SDL_BlendMode
    int submissions = 0;
};

}  // namespace engine
