#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// The software renderer's frame; a window's renderer says which formats it takes.
constexpr Uint32 FRAME_FORMAT = SDL_PIXELFORMAT_ARGB8888;

// The first format the renderer lists that our upload can convert to (packed, 32 bits).
Uint32 preferredTextureFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return FRAME_FORMAT;
    for (Uint32 i = 0; i < info.num_texture_formats && i < 16; ++i) {
        const Uint32 format = info.texture_formats[i];
        if (!SDL_ISPIXELFORMAT_FOURCC(format) && !SDL_ISPIXELFORMAT_INDEXED(format) &&
            SDL_BITSPERPIXEL(format) == 32)
            return format;
    }
    return FRAME_FORMAT;
}

// SDL's software renderer draws into the window's own surface (XRGB on X, say): opaque
// pictures made in that format are copied into it as they are, where ARGB ones would be
// converted pixel by pixel on every copy. Pictures with transparent pixels keep their alpha.
// A GPU renderer converts nothing on the way, and its pictures all keep the first format.
Uint32 opaqueFormatFor(SDL_Renderer* renderer, SDL_Window* window, Uint32 fallback) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE))
        return fallback;
    const Uint32 format = SDL_GetWindowPixelFormat(window);
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_FOURCC(format) ||
        SDL_ISPIXELFORMAT_INDEXED(format) || SDL_BYTESPERPIXEL(format) != 4)
        return fallback;
    return format;
}

// Blending is skipped only where it cannot change a pixel: an opaque picture drawn at full
// opacity, and never an additive one.
SDL_BlendMode blendFor(const Texture* texture, BlendMode mode, const Vertex* vertices,
                       int vertexCount) {
    if (mode == BlendMode::Additive) return SDL_BLENDMODE_ADD;
    if (!texture || !texture->isOpaque()) return SDL_BLENDMODE_BLEND;
    for (int i = 0; i < vertexCount; ++i) {
        if (vertices[i].color.a != 255) return SDL_BLENDMODE_BLEND;
    }
    return SDL_BLENDMODE_NONE;
}

// appendQuad's two triangles, which SDL's software renderer takes for one rectangle.
constexpr int QUAD_ORDER[6] = {0, 1, 3, 1, 2, 3};

// Half-open pixel rectangles, y down.
template <class R>
R intersectPixels(const R& a, const R& b) {
    R r;
    r.x0 = std::max(a.x0, b.x0);
    r.y0 = std::max(a.y0, b.y0);
    r.x1 = std::min(a.x1, b.x1);
    r.y1 = std::min(a.y1, b.y1);
    return r;
}

template <class R>
R unitePixels(const R& a, const R& b) {
    R r;
    r.x0 = std::min(a.x0, b.x0);
    r.y0 = std::min(a.y0, b.y0);
    r.x1 = std::max(a.x1, b.x1);
    r.y1 = std::max(a.y1, b.y1);
    return r;
}

template <class R>
bool overlap(const R& a, const R& b) {
    return !a.isEmpty() && !b.isEmpty() && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

template <class R>
bool holds(const R& outer, const R& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 &&
           outer.y1 >= inner.y1;
}

template <class R>
long long areaOf(const R& r) {
    return r.isEmpty() ? 0 : (long long)(r.x1 - r.x0) * (long long)(r.y1 - r.y0);
}

template <class R>
SDL_Rect toSdl(const R& r) {
    return {r.x0, r.y0, std::max(0, r.x1 - r.x0), std::max(0, r.y1 - r.y0)};
}

// Whether SDL copies each quad of a quad list at the picture's own size (or fills it flat),
// which a clip cuts pixel for pixel. Positions are SDL's (y down).
bool copiesOneToOne(SDL_Texture* texture, const SDL_Vertex* quads, int vertexCount) {
    int textureW = 0, textureH = 0;
    if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &textureW, &textureH) != 0)
        return false;
    for (int q = 0; q + 3 < vertexCount; q += 4) {
        const SDL_Vertex* v = quads + q;
        if (v[1].position.y != v[0].position.y || v[3].position.x != v[0].position.x ||
            v[2].position.x != v[1].position.x || v[2].position.y != v[3].position.y)
            return false;
        for (int i = 1; i < 4; ++i) {
            if (std::memcmp(&v[i].color, &v[0].color, sizeof v[0].color) != 0) return false;
        }
        if (!texture) continue;
        const float srcW = std::fabs(v[2].tex_coord.x - v[0].tex_coord.x) * float(textureW);
        const float srcH = std::fabs(v[2].tex_coord.y - v[0].tex_coord.y) * float(textureH);
        const float dstW = std::fabs(v[2].position.x - v[0].position.x);
        const float dstH = std::fabs(v[2].position.y - v[0].position.y);
        const float w = std::round(srcW), h = std::round(srcH);
        if (std::fabs(srcW - w) > 0.001f || std::fabs(srcH - h) > 0.001f) return false;
        if (dstW < w || dstW >= w + 0.001f || dstH < h || dstH >= h + 0.001f) return false;
    }
    return true;
}

// A picture's identity, kept with the SDL texture: an address may be reused by a new one.
std::uint64_t nextPicture() {
    static std::uint64_t counter = 0;
    return ++counter;
}

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX());
    const float y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y1 = std::min(a.getMaxY(), b.getMaxY());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

SdlRenderer::SdlRenderer()
    : purgeStep(TextureCache::getInstance()->addPurgeStep([this] { dropCachedPictures(); })) {}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int pixelsWide, int pixelsHigh) {
    std::unique_ptr<SdlRenderer> self(new SdlRenderer());
    if (!self->setFrameSize(pixelsWide, pixelsHigh)) return nullptr;
    return self;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
    if (!window) return nullptr;
    std::unique_ptr<SdlRenderer> self(new SdlRenderer());
    self->window = window;
    // Should SDL choose its software renderer, the window's own surface goes to the screen
    // as it is (on X, through shared memory) rather than uploaded into a GL texture and drawn
    // again on every present; the environment may still say otherwise.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    self->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!self->renderer) {
        log("SdlRenderer: no renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    self->textureFormat = preferredTextureFormat(self->renderer);
    self->opaqueFormat = opaqueFormatFor(self->renderer, window, self->textureFormat);
    // SDL's software renderer draws into the window's own surface, which keeps its pixels
    // after a present; a GPU's back buffer does not.
    SDL_RendererInfo info;
    self->softwareWindow = SDL_GetRendererInfo(self->renderer, &info) == 0 &&
                           (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(self->renderer, &w, &h);
    if (!self->setFrameSize(w, h)) return nullptr;
    return self;
}

SdlRenderer::~SdlRenderer() {
    TextureCache::getInstance()->removePurgeStep(purgeStep);
    dropBakes(nullptr);
    dropBackdrop();
    for (const Texture* texture : uploaded) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(texture->getBackendHandle(this)));
        texture->forgetBackend();
    }
    if (frameTexture) SDL_DestroyTexture(frameTexture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

bool SdlRenderer::setFrameSize(int pixelsWide, int pixelsHigh) {
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > 16384 || pixelsHigh > 16384) {
        log("SdlRenderer: frame size %dx%d refused", pixelsWide, pixelsHigh);
        return false;
    }
    if (pixelsWide == frameWidth && pixelsHigh == frameHeight && renderer) return true;
    flush();
    drawRecordedNow();
    keptValid = false;
    dropBackdrop();
    frameWidth = pixelsWide;
    frameHeight = pixelsHigh;
    targets.clear();
    clips.clear();
    if (window) return !frameTexture || createFrameTexture();

    // A software renderer is bound to its surface, so a new size needs both anew. The
    // textures it uploaded go with it; they upload again on their next draw.
    SDL_Surface* fresh =
        SDL_CreateRGBSurfaceWithFormat(0, pixelsWide, pixelsHigh, 32, FRAME_FORMAT);
    if (!fresh) {
        log("SdlRenderer: cannot make a %dx%d surface: %s", pixelsWide, pixelsHigh, SDL_GetError());
        return false;
    }
    SDL_Renderer* soft = SDL_CreateSoftwareRenderer(fresh);
    if (!soft) {
        log("SdlRenderer: no software renderer: %s", SDL_GetError());
        SDL_FreeSurface(fresh);
        return false;
    }
    dropBakes(nullptr);
    for (const Texture* texture : uploaded) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(texture->getBackendHandle(this)));
        texture->forgetBackend();
    }
    uploaded.clear();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    surface = fresh;
    renderer = soft;
    textureFormat = FRAME_FORMAT;
    opaqueFormat = FRAME_FORMAT;
    SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer);
    return true;
}

void SdlRenderer::setFrameReadable(bool readable) {
    if (!window || readable == (frameTexture != nullptr)) return;
    flush();
    if (readable) {
        createFrameTexture();
        return;
    }
    SDL_DestroyTexture(frameTexture);
    frameTexture = nullptr;
    SDL_SetRenderTarget(renderer, nullptr);
}

bool SdlRenderer::makeWindowFrameReadable() {
    if (!window || frameTexture) return true;
    setFrameReadable(true);
    if (!frameTexture) return false;
    // What was presented is gone; draw the scene again into the kept frame.
    if (Director::getInstance()->getRenderer() == this) Director::getInstance()->drawFrame();
    return true;
}

bool SdlRenderer::createFrameTexture() {
    if (frameTexture) SDL_DestroyTexture(frameTexture);
    keptValid = false;  // a new texture holds no picture yet
    // Opaque, and copied into the window whole on every present: in the window's format.
    frameTexture = SDL_CreateTexture(renderer, opaqueFormat, SDL_TEXTUREACCESS_TARGET, frameWidth,
                                     frameHeight);
    if (!frameTexture) {
        log("SdlRenderer: cannot make the frame texture: %s", SDL_GetError());
        return false;
    }
    SDL_SetRenderTarget(renderer, frameTexture);
    return true;
}

Size SdlRenderer::getTargetSize() const {
    if (targets.empty()) return getFrameSize();
    return {float(targets.back().width), float(targets.back().height)};
}

void SdlRenderer::applyTarget() {
    SDL_SetRenderTarget(renderer, targets.empty() || !targets.back().texture
                                      ? baseTexture()
                                      : targets.back().texture);
    applyClip();
}

SdlRenderer::PixelRect SdlRenderer::currentClip(bool& clipped) const {
    const size_t base = targets.empty() ? 0 : targets.back().clipBase;
    clipped = clips.size() > base;
    if (!clipped) return {};
    const Rect& clip = clips.back();
    const float targetHeight = getTargetSize().height;
    PixelRect r;
    r.x0 = int(std::floor(clip.getMinX() + 0.5f));
    r.y0 = int(std::floor(targetHeight - clip.getMaxY() + 0.5f));
    r.x1 = std::max(r.x0, int(std::floor(clip.getMaxX() + 0.5f)));
    r.y1 = std::max(r.y0, int(std::floor(targetHeight - clip.getMinY() + 0.5f)));
    return r;
}

void SdlRenderer::applyClip() {
    bool clipped = false;
    const PixelRect clip = currentClip(clipped);
    if (!clipped) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const SDL_Rect r = toSdl(clip);
    SDL_RenderSetClipRect(renderer, &r);
}

void SdlRenderer::beginFrame() {
    flush();
    ++frameNumber;
    forgetStaleBakes();
    submissions = 0;
    targets.clear();
    clips.clear();
    applyTarget();
    clearPending = true;
    frameDraws.reset();
    frameDraws.clearColor = clearColor;
    deferring = true;
}

void SdlRenderer::clearIfPending() {
    if (!clearPending) return;
    clearPending = false;
    frameDraws.cleared = true;
    if (deferring) return;
    SDL_SetRenderTarget(renderer, baseTexture());
    clearFrame(frameDraws.clearColor, nullptr);
    applyTarget();
}

void SdlRenderer::clearFrame(Color4B color, const PixelRect* within) {
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    if (!within) {
        SDL_RenderClear(renderer);
        return;
    }
    // SDL's clear ignores the clip; a fill that replaces the pixels is the same clear, there.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    const SDL_Rect r = toSdl(*within);
    SDL_RenderFillRect(renderer, &r);
}

bool SdlRenderer::coversFrame(const Vertex* vertices, int vertexCount) const {
    if (vertexCount != 4 || !targets.empty()) return false;
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, vertices[i].position.x);
        x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y);
        y1 = std::max(y1, vertices[i].position.y);
    }
    // An upright rectangle: every corner on the bounding box's corners.
    for (int i = 0; i < 4; ++i) {
        const Vec2& p = vertices[i].position;
        if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
    }
    if (x0 > 0.f || y0 > 0.f || x1 < float(frameWidth) || y1 < float(frameHeight)) return false;
    // A clip narrower than the frame (show-all bars) leaves pixels only the clear paints.
    if (!clips.empty()) {
        const Rect& clip = clips.back();
        if (clip.getMinX() > 0.f || clip.getMinY() > 0.f || clip.getMaxX() < float(frameWidth) ||
            clip.getMaxY() < float(frameHeight))
            return false;
    }
    return true;
}

void SdlRenderer::endFrame() {
    flush();
    clearIfPending();
    targets.clear();
    clips.clear();
    applyTarget();
    bool drew = true;
    if (deferring) {
        findDirtyRects();
        // A GPU window's frame is gone once presented: a change draws it whole. A readable
        // one keeps its picture in its texture, a software one in the window's surface, so
        // the changed areas are enough there. Without dirty rectangles a changed frame is
        // drawn whole, and an off-screen one is drawn whole even when nothing changed.
        if (dirtyCount > 0 && (!keepsFrame() || !dirtyRectangles)) dirtyWhole = true;
        if (!window && !dirtyRectangles) dirtyWhole = true;
        drew = dirtyWhole || dirtyCount > 0;
        const std::size_t same = sameLeadingBatches();
        if (backdropBatches > same) backdropBatches = 0;
        if (drew) considerBackdrop(same);
        drawDirtyRects();
        SDL_RenderSetClipRect(renderer, nullptr);
    } else {
        // Drawn as it came (a render target was drawn into, or the frame read): the backdrop
        // may no longer be this frame's.
        backdropBatches = 0;
        redrawnPixels = (long long)frameWidth * frameHeight;
    }
    deferring = false;
    std::swap(keptDraws, frameDraws);
    frameDraws.reset();
    keptValid = true;
    keptStale = false;
    if (!drew) return;
    ++framesDrawn;
    ++framesPresented;
    presentFrame();
}

void SdlRenderer::presentFrame() {
    if (!window) {
        SDL_RenderFlush(renderer);
        return;
    }
    if (!frameTexture) {
        SDL_RenderPresent(renderer);
        return;
    }
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderCopy(renderer, frameTexture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_SetRenderTarget(renderer, frameTexture);
}

SDL_Texture* SdlRenderer::upload(const Texture& texture) {
    if (void* handle = texture.getBackendHandle(this)) return static_cast<SDL_Texture*>(handle);
    if (Renderer* other = texture.getBackend()) other->releaseTexture(texture);
    SDL_Texture* made = nullptr;
    if (texture.isRenderTarget()) {
        made = SDL_CreateTexture(renderer, textureFormat, SDL_TEXTUREACCESS_TARGET,
                                 texture.getPixelsWide(), texture.getPixelsHigh());
    } else if (SDL_Surface* pixels = texture.getSurface()) {
        // Converted once here, so no copy of a frame has to convert pixel by pixel.
        const Uint32 format = texture.isOpaque() ? opaqueFormat : textureFormat;
        SDL_Surface* native = SDL_ConvertSurfaceFormat(pixels, format, 0);
        if (native) {
            made =
                SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, native->w, native->h);
            if (made && SDL_UpdateTexture(made, nullptr, native->pixels, native->pitch) != 0) {
                SDL_DestroyTexture(made);
                made = nullptr;
            }
            SDL_FreeSurface(native);
        }
    }
    if (!made) {
        log("SdlRenderer: cannot upload a %dx%d texture: %s", texture.getPixelsWide(),
            texture.getPixelsHigh(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    markNewPicture(made);
    texture.setBackendHandle(this, made);
    uploaded.push_back(&texture);
    if (texture.isRenderTarget()) {
        // A fresh target texture holds whatever memory it was given; start transparent.
        SDL_SetRenderTarget(renderer, made);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        applyTarget();
    }
    return made;
}

void SdlRenderer::releaseTexture(const Texture& texture) {
    void* handle = texture.getBackendHandle(this);
    if (!handle) return;
    flush();
    beforeDestroying(static_cast<SDL_Texture*>(handle));
    dropBakes(static_cast<SDL_Texture*>(handle));
    const std::uint64_t identity = pictureOf(static_cast<SDL_Texture*>(handle));
    prepared.erase(std::remove_if(prepared.begin(), prepared.end(),
                                  [identity](const AdditiveTriangles::Picture& picture) {
                                      return picture.identity == identity;
                                  }),
                   prepared.end());
    SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
    texture.forgetBackend();
    uploaded.erase(std::remove(uploaded.begin(), uploaded.end(), &texture), uploaded.end());
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount, BlendMode blend) {
    if (!vertices || !indices || vertexCount <= 0 || indexCount <= 0 || indexCount % 3 != 0) return;
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) return;  // a broken mesh draws nothing
    }
    // A degenerate transform (NaN or huge scale) would reach the rasteriser's integer maths.
    constexpr float LIMIT = 1e7f;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        if (!(std::fabs(v.position.x) < LIMIT && std::fabs(v.position.y) < LIMIT &&
              std::fabs(v.texCoord.x) < LIMIT && std::fabs(v.texCoord.y) < LIMIT))
            return;
    }
    const size_t base = targets.empty() ? 0 : targets.back().clipBase;
    if (clips.size() > base && (clips.back().size.width <= 0 || clips.back().size.height <= 0))
        return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = upload(*texture);
        if (!sdlTexture) return;
        // A target cannot sample itself; a node drawn into its own picture shows nothing.
        if (!targets.empty() && targets.back().texture == sdlTexture) return;
    }
    const SDL_BlendMode mode = blendFor(texture, blend, vertices, vertexCount);
    if (clearPending && targets.empty()) {
        if (mode == SDL_BLENDMODE_NONE && coversFrame(vertices, vertexCount)) {
            clearPending = false;
        } else {
            clearIfPending();
        }
    }
    // Blended pictures drawn at another size: each quad that was drawn the same way in the
    // last frame is drawn from a copy scaled once (see bakedQuad).
    if (sdlTexture && mode != SDL_BLENDMODE_NONE && (!window || softwareWindow) &&
        targets.empty() && isQuadList(indices, indexCount, vertexCount)) {
        for (int q = 0; q < vertexCount / 4; ++q) {
            Vertex snapped[4];
            const Vertex* quad = snapToPixels(*texture, vertices + q * 4, snapped);
            Vertex baked[4];
            if (SDL_Texture* scaled = bakedQuad(*texture, sdlTexture, quad, baked)) {
                append(scaled, mode, baked, 4, QUAD_ORDER, 6);
            } else {
                append(sdlTexture, mode, quad, 4, QUAD_ORDER, 6);
            }
        }
        return;
    }
    append(sdlTexture, mode, vertices, vertexCount, indices, indexCount);
}

void SdlRenderer::append(SDL_Texture* sdlTexture, int mode, const Vertex* vertices, int vertexCount,
                         const int* indices, int indexCount) {
    if (!batchIndices.empty() && (sdlTexture != batchTexture || mode != batchMode)) flush();
    batchTexture = sdlTexture;
    batchMode = mode;

    const float targetHeight = getTargetSize().height;
    const int first = int(batchVertices.size());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex out;
        out.position = {v.position.x, targetHeight - v.position.y};
        out.color = {v.color.r, v.color.g, v.color.b, v.color.a};
        out.tex_coord = {v.texCoord.x, v.texCoord.y};
        batchVertices.push_back(out);
    }
    const int firstIndex = int(batchIndices.size());
    for (int i = 0; i < indexCount; ++i) batchIndices.push_back(first + indices[i]);
    if (!targets.empty()) return;

    // The frame's share: what it covers, a pixel of slack around SDL's rounding.
    const SDL_Vertex* added = batchVertices.data() + first;
    float x0 = added[0].position.x, x1 = x0, y0 = added[0].position.y, y1 = y0;
    for (int i = 1; i < vertexCount; ++i) {
        x0 = std::min(x0, added[i].position.x);
        x1 = std::max(x1, added[i].position.x);
        y0 = std::min(y0, added[i].position.y);
        y1 = std::max(y1, added[i].position.y);
    }
    FramePiece piece{};
    piece.firstVertex = first;
    piece.vertexCount = vertexCount;
    piece.firstIndex = firstIndex;
    piece.indexCount = indexCount;
    const PixelRect reach{int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, int(std::ceil(x1)) + 1,
                          int(std::ceil(y1)) + 1};
    piece.bounds = intersectPixels(reach, PixelRect{0, 0, frameWidth, frameHeight});
    piece.exact = isQuadList(indices, indexCount, vertexCount) &&
                  copiesOneToOne(sdlTexture, added, vertexCount);
    batchPieces.push_back(piece);
}

// A picture drawn at its own size but at a fractional position reaches SDL as a rectangle
// whose width, computed in floating point from its corners, can come out a hair short:
// SDL then scales it by one pixel, through a temporary surface, squashed. Moving the
// corners down onto a 1/256 pixel grid (which never moves them across a whole pixel, so
// SDL's own rounding of the position stays) makes the size exact and the copy one to one.
const Vertex* SdlRenderer::snapToPixels(const Texture& texture, const Vertex* quad,
                                        Vertex* out) const {
    const Vertex& a = quad[0];
    if (quad[1].position.y != a.position.y || quad[3].position.x != a.position.x ||
        quad[2].position.x != quad[1].position.x || quad[2].position.y != quad[3].position.y)
        return quad;
    const float srcW =
        std::fabs(quad[2].texCoord.x - a.texCoord.x) * float(texture.getPixelsWide());
    const float srcH =
        std::fabs(quad[2].texCoord.y - a.texCoord.y) * float(texture.getPixelsHigh());
    const float targetHeight = float(frameHeight);
    const float left = std::min(a.position.x, quad[2].position.x);
    const float right = std::max(a.position.x, quad[2].position.x);
    const float top = targetHeight - std::max(a.position.y, quad[2].position.y);
    const float bottom = targetHeight - std::min(a.position.y, quad[2].position.y);
    const float w = std::round(srcW), h = std::round(srcH);
    if (std::fabs(srcW - w) > 0.001f || std::fabs(srcH - h) > 0.001f) return quad;
    if (std::fabs((right - left) - w) > 0.01f || std::fabs((bottom - top) - h) > 0.01f) return quad;
    if (left < 0.f || top < 0.f || right > 16384.f || bottom > 16384.f) return quad;
    const float x0 = std::floor(left * 256.f) / 256.f, y0 = std::floor(top * 256.f) / 256.f;
    if (x0 == left && y0 == top && right - left == w && bottom - top == h) return quad;
    for (int i = 0; i < 4; ++i) {
        out[i] = quad[i];
        const bool atLeft = quad[i].position.x == left;
        const bool atTop = targetHeight - quad[i].position.y == top;
        out[i].position.x = atLeft ? x0 : x0 + w;
        out[i].position.y = targetHeight - (atTop ? y0 : y0 + h);
    }
    return out;
}

bool SdlRenderer::isQuadList(const int* indices, int indexCount, int vertexCount) {
    if (vertexCount % 4 != 0 || indexCount != vertexCount / 4 * 6) return false;
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] != i / 6 * 4 + QUAD_ORDER[i % 6]) return false;
    }
    return true;
}

// SDL's software renderer scales a blended picture through a temporary surface made, and
// freed, on every copy. A quad drawn the same way two frames running is scaled once
// instead, by SDL itself and into a texture of its own: the same quad, moved by whole
// pixels (which moves nothing inside SDL's rounding), is copied into a transparent target
// with blending off, so the target holds exactly the temporary surface SDL would have
// made. From then on the quad is drawn from it one to one, with the tint and opacity of
// the moment, and those copies allocate nothing and give the same pixels.
SDL_Texture* SdlRenderer::bakedQuad(const Texture& texture, SDL_Texture* source, const Vertex* quad,
                                    Vertex* out) {
    const Vertex& a = quad[0];
    for (int i = 1; i < 4; ++i) {
        if (!(quad[i].color == a.color)) return nullptr;
    }
    // An upright rectangle (appendQuad's corner order) right of and below the frame's origin,
    // where SDL's rounding towards zero is a floor. One that reaches past the clip or the
    // frame is baked whole and cut one to one, where SDL would have re-scaled the visible
    // part: the cut edge may differ by SDL's rounding, no more.
    if (quad[1].position.y != a.position.y || quad[3].position.x != a.position.x ||
        quad[2].position.x != quad[1].position.x || quad[2].position.y != quad[3].position.y)
        return nullptr;
    const float targetHeight = float(frameHeight);
    float x0 = a.position.x, x1 = quad[2].position.x;
    float top = targetHeight - quad[2].position.y, bottom = targetHeight - a.position.y;
    if (x0 > x1) std::swap(x0, x1);
    if (top > bottom) std::swap(top, bottom);
    if (x0 < 0.f || top < 0.f || x1 > 16384.f || bottom > 16384.f) return nullptr;
    for (int i = 0; i < 4; ++i) {
        const Vec2& uv = quad[i].texCoord;
        if (uv.x < 0.f || uv.x > 1.f || uv.y < 0.f || uv.y > 1.f) return nullptr;
    }
    // Only what SDL would scale (the picture's pixels and the quad's differ in size) or
    // tint: a colour tint that stays is baked into the copy too, so SDL's slow modulating
    // blitter is left for the ones that change. A translucent one is not: its faint copy,
    // blended by SDL's plain blitter, comes out a level or two off SDL's own at every pixel
    // and every layer, and wears an ARGB frame's alpha down by one per draw. Layers of
    // such copies (a banner fading in over the felt, a celebration fading out) drifted past
    // SDL's rounding from the frame the same scene gives before its draws were baked.
    if (a.color.a != 255) return nullptr;
    const bool tinted = !(a.color == Color4B(255, 255, 255, 255));
    const float srcW =
        std::fabs(quad[2].texCoord.x - a.texCoord.x) * float(texture.getPixelsWide());
    const float srcH =
        std::fabs(quad[2].texCoord.y - a.texCoord.y) * float(texture.getPixelsHigh());
    if (!tinted && std::fabs(srcW - (x1 - x0)) < 0.5f && std::fabs(srcH - (bottom - top)) < 0.5f)
        return nullptr;

    // Whole pixels off: exact in floating point, since the offset is at most the value.
    const float shiftX = std::floor(x0), shiftY = std::floor(top);
    BakeKey key{};
    key.source = source;
    key.tint = a.color;
    for (int i = 0; i < 4; ++i) {
        key.corners[i * 4 + 0] = quad[i].position.x - shiftX;
        key.corners[i * 4 + 1] = (targetHeight - quad[i].position.y) - shiftY;
        key.corners[i * 4 + 2] = quad[i].texCoord.x;
        key.corners[i * 4 + 3] = quad[i].texCoord.y;
    }
    Baked* found = nullptr;
    for (Baked& baked : bakes) {
        if (std::memcmp(&baked.key, &key, sizeof key) == 0) {
            found = &baked;
            break;
        }
    }
    if (!found) {
        if (!seenLastFrame(key)) return nullptr;
        found = bake(key, x1 - shiftX, bottom - shiftY);
        if (!found) return nullptr;
    }
    found->lastFrame = frameNumber;
    const float w = float(found->width), h = float(found->height);
    // y up again; whole numbers, so SDL sees a copy of exactly the baked size.
    const float left = shiftX, low = targetHeight - shiftY - h;
    const Color4B plain(255, 255, 255, 255);
    out[0] = {{left, low}, plain, {0.f, 1.f}};
    out[1] = {{left + w, low}, plain, {1.f, 1.f}};
    out[2] = {{left + w, low + h}, plain, {1.f, 0.f}};
    out[3] = {{left, low + h}, plain, {0.f, 0.f}};
    return found->texture;
}

bool SdlRenderer::seenLastFrame(const BakeKey& key) {
    for (Candidate& candidate : candidates) {
        if (std::memcmp(&candidate.key, &key, sizeof key) != 0) continue;
        const bool steady = candidate.frame + 1 == frameNumber;
        candidate.frame = frameNumber;
        return steady;
    }
    // Bounded, so a frame full of animation does not grow it (nor allocate once it is full).
    if (candidates.size() < MAX_CANDIDATES) candidates.push_back({key, frameNumber});
    return false;
}

SdlRenderer::Baked* SdlRenderer::bake(const BakeKey& key, float right, float bottom) {
    if (bakes.size() >= MAX_BAKES) return nullptr;
    const int w = int(std::ceil(right)) + 1, h = int(std::ceil(bottom)) + 1;
    SDL_Texture* made = SDL_CreateTexture(renderer, textureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!made) return nullptr;
    flush();
    markNewPicture(made);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    SDL_SetRenderTarget(renderer, made);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i].position = {key.corners[i * 4 + 0], key.corners[i * 4 + 1]};
        corners[i].color = {key.tint.r, key.tint.g, key.tint.b, key.tint.a};
        corners[i].tex_coord = {key.corners[i * 4 + 2], key.corners[i * 4 + 3]};
    }
    SDL_SetTextureBlendMode(key.source, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, key.source, corners, 4, QUAD_ORDER, 6);
    SDL_RenderFlush(renderer);
    applyTarget();
    bakes.push_back({key, made, w, h, frameNumber});
    return &bakes.back();
}

void SdlRenderer::dropBakes(SDL_Texture* source) {
    flush();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < bakes.size(); ++i) {
        if (!source || bakes[i].key.source == source) {
            beforeDestroying(bakes[i].texture);
            SDL_DestroyTexture(bakes[i].texture);
        } else {
            bakes[kept++] = bakes[i];
        }
    }
    bakes.resize(kept);
    std::size_t keptCandidates = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (source && candidates[i].key.source != source)
            candidates[keptCandidates++] = candidates[i];
    }
    candidates.resize(keptCandidates);
}

void SdlRenderer::dropCachedPictures() {
    dropBakes(nullptr);
    dropBackdrop();
    prepared.clear();
    prepared.shrink_to_fit();
    preparedAsked.clear();
}

void SdlRenderer::forgetStaleBakes() {
    // Scaled copies not drawn for a while (a closed dialog) make room; so do candidates
    // that were not drawn again.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < bakes.size(); ++i) {
        if (bakes[i].lastFrame + BAKE_LIFETIME_FRAMES < frameNumber) {
            SDL_DestroyTexture(bakes[i].texture);
        } else {
            bakes[kept++] = bakes[i];
        }
    }
    bakes.resize(kept);
    std::size_t keptCandidates = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i].frame + 1 >= frameNumber) candidates[keptCandidates++] = candidates[i];
    }
    candidates.resize(keptCandidates);
}

void SdlRenderer::flush() {
    if (batchIndices.empty() || !renderer) {
        batchVertices.clear();
        batchIndices.clear();
        batchPieces.clear();
        return;
    }
    if (!targets.empty()) {
        const auto mode = SDL_BlendMode(batchMode);
        if (batchTexture) {
            SDL_SetTextureBlendMode(batchTexture, mode);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, mode);
        }
        SDL_RenderGeometry(renderer, batchTexture, batchVertices.data(), int(batchVertices.size()),
                           batchIndices.data(), int(batchIndices.size()));
        ++submissions;
    } else {
        recordBatch();
        if (!deferring) drawBatch(frameDraws, frameDraws.batches.back(), nullptr);
    }
    batchVertices.clear();
    batchIndices.clear();
    batchPieces.clear();
}

// --- Redrawing only what changed ---------------------------------------------------------

void SdlRenderer::FrameRecord::reset() {
    batches.clear();
    pieces.clear();
    vertices.clear();
    indices.clear();
    cleared = false;
}

std::uint64_t SdlRenderer::pictureOf(SDL_Texture* texture) {
    if (!texture) return 0;
    return std::uint64_t(reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture)));
}

void SdlRenderer::markNewPicture(SDL_Texture* texture) {
    SDL_SetTextureUserData(texture, reinterpret_cast<void*>(std::uintptr_t(nextPicture())));
}

void SdlRenderer::recordBatch() {
    FrameBatch batch{};
    batch.texture = batchTexture;
    batch.picture = pictureOf(batchTexture);
    batch.mode = batchMode;
    batch.clip = currentClip(batch.clipped);
    batch.firstVertex = int(frameDraws.vertices.size());
    batch.vertexCount = int(batchVertices.size());
    batch.firstIndex = int(frameDraws.indices.size());
    batch.indexCount = int(batchIndices.size());
    frameDraws.vertices.insert(frameDraws.vertices.end(), batchVertices.begin(),
                               batchVertices.end());
    frameDraws.indices.insert(frameDraws.indices.end(), batchIndices.begin(), batchIndices.end());
    bool first = true;
    for (FramePiece piece : batchPieces) {
        piece.batch = frameDraws.batches.size();
        piece.firstVertex += batch.firstVertex;
        piece.firstIndex += batch.firstIndex;
        if (batch.clipped) piece.bounds = intersectPixels(piece.bounds, batch.clip);
        if (!piece.bounds.isEmpty()) {
            batch.bounds = first ? piece.bounds : unitePixels(batch.bounds, piece.bounds);
            first = false;
        }
        frameDraws.pieces.push_back(piece);
    }
    frameDraws.batches.push_back(batch);
}

void SdlRenderer::drawBatch(const FrameRecord& record, const FrameBatch& batch,
                            const PixelRect* within) {
    PixelRect clip = batch.clip;
    bool clipped = batch.clipped;
    if (within) {
        clip = clipped ? intersectPixels(clip, *within) : *within;
        clipped = true;
        if (clip.isEmpty()) return;
    }
    if (clipped) {
        const SDL_Rect r = toSdl(clip);
        SDL_RenderSetClipRect(renderer, &r);
    } else {
        SDL_RenderSetClipRect(renderer, nullptr);
    }
    const auto mode = SDL_BlendMode(batch.mode);
    if (batch.texture) {
        SDL_SetTextureBlendMode(batch.texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer, mode);
    }
    if (mode == SDL_BLENDMODE_ADD && batch.texture && ownAdditiveTriangles &&
        drawTurnedAdditive(record, batch, clipped, clip))
        return;
    SDL_RenderGeometry(renderer, batch.texture, record.vertices.data() + batch.firstVertex,
                       batch.vertexCount, record.indices.data() + batch.firstIndex,
                       batch.indexCount);
    ++submissions;
}

SDL_Surface* SdlRenderer::directFrame() {
    if (SDL_GetRenderTarget(renderer) != nullptr) return nullptr;
    SDL_Surface* frame = nullptr;
    if (!window) {
        frame = surface;
    } else if (softwareWindow && !frameTexture) {
        frame = SDL_GetWindowSurface(window);
    }
    if (!frame || frame->w != frameWidth || frame->h != frameHeight ||
        !AdditiveTriangles::takesFrame(frame))
        return nullptr;
    return frame;
}

const AdditiveTriangles::Picture* SdlRenderer::preparedPicture(SDL_Texture* texture, Color4B tint,
                                                               const SDL_Surface* frame) {
    const std::uint64_t identity = pictureOf(texture);
    for (AdditiveTriangles::Picture& picture : prepared) {
        if (picture.identity == identity && picture.tint == tint &&
            picture.frameFormat == frame->format->format) {
            picture.lastUse = frameNumber;
            return &picture;
        }
    }
    // Prepared only once the same tint comes again within a few frames (the shines step
    // every other frame): a fade's tint changes every frame and stays SDL's to draw.
    constexpr std::uint64_t STEADY_FRAMES = 4;
    auto asked = std::find_if(preparedAsked.begin(), preparedAsked.end(), [&](const auto& a) {
        return a.identity == identity && a.tint == tint &&
               a.frameFormat == frame->format->format;
    });
    if (asked == preparedAsked.end()) {
        if (preparedAsked.size() >= MAX_PREPARED_ASKED) preparedAsked.erase(preparedAsked.begin());
        preparedAsked.push_back({identity, tint, frame->format->format, frameNumber});
        return nullptr;
    }
    const bool steady = asked->frame != frameNumber && asked->frame + STEADY_FRAMES >= frameNumber;
    asked->frame = frameNumber;
    if (!steady) return nullptr;
    const Texture* source = nullptr;
    for (const Texture* candidate : uploaded) {
        if (candidate->getBackendHandle(this) == texture) source = candidate;
    }
    SDL_Surface* pixels = source ? source->getSurface() : nullptr;
    if (!pixels || pixels->format->format != SDL_PIXELFORMAT_RGBA32) return nullptr;
    // Two pictures of 4 MB at most (the shines take one of 0.7 MB); the one drawn longest
    // ago makes room.
    if (std::int64_t(pixels->w) * pixels->h > MAX_PREPARED_TEXELS) return nullptr;
    if (prepared.size() >= MAX_PREPARED) {
        prepared.erase(std::min_element(prepared.begin(), prepared.end(),
                                        [](const auto& a, const auto& b) {
                                            return a.lastUse < b.lastUse;
                                        }));
    }
    prepared.emplace_back();
    AdditiveTriangles::Picture& made = prepared.back();
    AdditiveTriangles::prepare(made, pixels, tint, frame);
    made.identity = identity;
    made.lastUse = frameNumber;
    return &made;
}

bool SdlRenderer::drawTurnedAdditive(const FrameRecord& record, const FrameBatch& batch,
                                     bool clipped, const PixelRect& clip) {
    const int* indices = record.indices.data() + batch.firstIndex;
    if (batch.vertexCount % 4 != 0 || batch.indexCount != batch.vertexCount / 4 * 6) return false;
    for (int i = 0; i < batch.indexCount; ++i) {
        if (indices[i] != i / 6 * 4 + QUAD_ORDER[i % 6]) return false;
    }
    const SDL_Vertex* vertices = record.vertices.data() + batch.firstVertex;
    // SDL copies an upright quad as a rectangle, not through its triangles: those stay its.
    auto turned = [](const SDL_Vertex* q) {
        const bool upright = (q[0].position.y == q[1].position.y &&
                              q[1].position.x == q[2].position.x &&
                              q[2].position.y == q[3].position.y &&
                              q[3].position.x == q[0].position.x) ||
                             (q[0].position.x == q[1].position.x &&
                              q[1].position.y == q[2].position.y &&
                              q[2].position.x == q[3].position.x &&
                              q[3].position.y == q[0].position.y);
        if (upright) return false;
        for (int i = 1; i < 4; ++i) {
            if (std::memcmp(&q[i].color, &q[0].color, sizeof q[0].color) != 0) return false;
        }
        return true;
    };
    int first = 0;
    while (first < batch.vertexCount / 4 && !turned(vertices + first * 4)) ++first;
    if (first == batch.vertexCount / 4) return false;
    SDL_Surface* frame = directFrame();
    if (!frame) return false;
    const SDL_Color c = vertices[first * 4].color;
    if (!preparedPicture(batch.texture, Color4B(c.r, c.g, c.b, c.a), frame)) return false;

    // What SDL was sent before lands first; from here on additions commute.
    SDL_RenderFlush(renderer);
    PixelRect within{0, 0, frameWidth, frameHeight};
    if (clipped) within = intersectPixels(within, clip);
    leftIndices.clear();
    for (int q = 0; q < batch.vertexCount / 4; ++q) {
        const SDL_Vertex* quad = vertices + q * 4;
        const AdditiveTriangles::Picture* picture = nullptr;
        if (turned(quad)) {
            const SDL_Color tint = quad[0].color;
            picture = preparedPicture(batch.texture, Color4B(tint.r, tint.g, tint.b, tint.a),
                                      frame);
        }
        for (int t = 0; t < 2; ++t) {
            const int* corner = indices + q * 6 + t * 3;
            if (picture && AdditiveTriangles::add(*picture, frame, vertices[corner[0]],
                                                  vertices[corner[1]], vertices[corner[2]],
                                                  within.x0, within.y0, within.x1, within.y1)) {
                ++ownTrianglesDrawn;
                continue;
            }
            leftIndices.insert(leftIndices.end(), corner, corner + 3);
        }
    }
    if (!leftIndices.empty()) {
        SDL_RenderGeometry(renderer, batch.texture, vertices, batch.vertexCount,
                           leftIndices.data(), int(leftIndices.size()));
        ++submissions;
    }
    return true;
}

void SdlRenderer::drawRecordedNow() {
    if (!deferring) return;
    deferring = false;
    SDL_SetRenderTarget(renderer, baseTexture());
    if (frameDraws.cleared) clearFrame(frameDraws.clearColor, nullptr);
    for (const FrameBatch& batch : frameDraws.batches) drawBatch(frameDraws, batch, nullptr);
    applyTarget();
}

void SdlRenderer::beforeDestroying(SDL_Texture* dying) {
    if (!keptStale) {
        for (const FrameBatch& batch : keptDraws.batches) {
            if (batch.texture == dying) keptStale = true;
        }
    }
    if (!deferring) return;
    for (const FrameBatch& batch : frameDraws.batches) {
        if (batch.texture == dying) {
            drawRecordedNow();
            return;
        }
    }
}

bool SdlRenderer::redrawLastFrameWhole() {
    if (window || !keptValid || keptStale || deferring) return false;
    flush();
    SDL_SetRenderTarget(renderer, baseTexture());
    if (keptDraws.cleared) clearFrame(keptDraws.clearColor, nullptr);
    for (const FrameBatch& batch : keptDraws.batches) drawBatch(keptDraws, batch, nullptr);
    SDL_RenderFlush(renderer);
    applyTarget();
    return true;
}

bool SdlRenderer::samePiece(const FramePiece& a, const FramePiece& b) const {
    const FrameBatch& batchA = frameDraws.batches[a.batch];
    const FrameBatch& batchB = keptDraws.batches[b.batch];
    if (batchA.picture != batchB.picture || batchA.mode != batchB.mode ||
        batchA.clipped != batchB.clipped || a.vertexCount != b.vertexCount ||
        a.indexCount != b.indexCount)
        return false;
    if (batchA.clipped && std::memcmp(&batchA.clip, &batchB.clip, sizeof batchA.clip) != 0)
        return false;
    // SDL pairs a call's triangles into rectangles from its start: a piece after an odd
    // count of them is paired, and so drawn, differently.
    if ((a.firstIndex - batchA.firstIndex) / 3 % 2 != (b.firstIndex - batchB.firstIndex) / 3 % 2)
        return false;
    if (std::memcmp(frameDraws.vertices.data() + a.firstVertex,
                    keptDraws.vertices.data() + b.firstVertex,
                    sizeof(SDL_Vertex) * std::size_t(a.vertexCount)) != 0)
        return false;
    const int offsetA = a.firstVertex - batchA.firstVertex;
    const int offsetB = b.firstVertex - batchB.firstVertex;
    for (int i = 0; i < a.indexCount; ++i) {
        if (frameDraws.indices[std::size_t(a.firstIndex + i)] - offsetA !=
            keptDraws.indices[std::size_t(b.firstIndex + i)] - offsetB)
            return false;
    }
    return true;
}

void SdlRenderer::addDirty(PixelRect rect) {
    if (rect.isEmpty()) return;
    // Kept apart from each other, so no pixel is drawn twice: overlapping ones merge.
    for (std::size_t i = 0; i < dirtyCount;) {
        if (overlap(dirty[i], rect)) {
            rect = unitePixels(rect, dirty[i]);
            dirty[i] = dirty[--dirtyCount];
            i = 0;
        } else {
            ++i;
        }
    }
    if (dirtyCount < MAX_DIRTY_RECTS) {
        dirty[dirtyCount++] = rect;
        return;
    }
    // Full: joins the one it grows least.
    std::size_t best = 0;
    long long bestGrowth = -1;
    for (std::size_t i = 0; i < dirtyCount; ++i) {
        const long long growth = areaOf(unitePixels(dirty[i], rect)) - areaOf(dirty[i]);
        if (bestGrowth < 0 || growth < bestGrowth) {
            best = i;
            bestGrowth = growth;
        }
    }
    rect = unitePixels(rect, dirty[best]);
    dirty[best] = dirty[--dirtyCount];
    addDirty(rect);
}

void SdlRenderer::findDirtyRects() {
    dirtyCount = 0;
    dirtyWhole = !keptValid || keptDraws.cleared != frameDraws.cleared ||
                 !(keptDraws.clearColor == frameDraws.clearColor);
    if (dirtyWhole) return;
    // What the two frames share at their start and end is drawn the same; what lies between
    // changed, where it was and where it is.
    const std::size_t n = frameDraws.pieces.size(), m = keptDraws.pieces.size();
    std::size_t head = 0;
    while (head < n && head < m && samePiece(frameDraws.pieces[head], keptDraws.pieces[head]))
        ++head;
    std::size_t tail = 0;
    while (tail < n - head && tail < m - head &&
           samePiece(frameDraws.pieces[n - 1 - tail], keptDraws.pieces[m - 1 - tail]))
        ++tail;
    const std::size_t nowEnd = n - tail, thenEnd = m - tail;
    if (nowEnd - head == thenEnd - head) {
        for (std::size_t i = head; i < nowEnd; ++i) {
            if (samePiece(frameDraws.pieces[i], keptDraws.pieces[i])) continue;
            addDirty(frameDraws.pieces[i].bounds);
            addDirty(keptDraws.pieces[i].bounds);
        }
    } else {
        for (std::size_t i = head; i < nowEnd; ++i) addDirty(frameDraws.pieces[i].bounds);
        for (std::size_t i = head; i < thenEnd; ++i) addDirty(keptDraws.pieces[i].bounds);
    }
    // A scaled or turned draw is redrawn whole wherever a changed area reaches into it.
    for (bool grew = dirtyCount > 0; grew;) {
        grew = false;
        for (const FramePiece& piece : frameDraws.pieces) {
            if (piece.exact || piece.bounds.isEmpty()) continue;
            for (std::size_t i = 0; i < dirtyCount; ++i) {
                if (overlap(piece.bounds, dirty[i]) && !holds(dirty[i], piece.bounds)) {
                    addDirty(piece.bounds);
                    grew = true;
                    break;
                }
            }
        }
    }
    const PixelRect frame{0, 0, frameWidth, frameHeight};
    for (std::size_t i = 0; i < dirtyCount; ++i) {
        if (holds(dirty[i], frame)) dirtyWhole = true;
    }
}

void SdlRenderer::drawDirtyRects() {
    const std::size_t from = backdropBatches;
    if (dirtyWhole) {
        if (from > 0) {
            copyBackdrop(nullptr);
        } else if (frameDraws.cleared) {
            clearFrame(frameDraws.clearColor, nullptr);
        }
        for (std::size_t b = from; b < frameDraws.batches.size(); ++b)
            drawBatch(frameDraws, frameDraws.batches[b], nullptr);
        redrawnPixels = (long long)frameWidth * frameHeight;
        return;
    }
    redrawnPixels = 0;
    const PixelRect frame{0, 0, frameWidth, frameHeight};
    for (std::size_t i = 0; i < dirtyCount; ++i) {
        const PixelRect area = intersectPixels(dirty[i], frame);
        if (area.isEmpty()) continue;
        redrawnPixels += areaOf(area);
        if (from > 0) {
            copyBackdrop(&area);
        } else if (frameDraws.cleared) {
            clearFrame(frameDraws.clearColor, &area);
        }
        for (std::size_t b = from; b < frameDraws.batches.size(); ++b) {
            const FrameBatch& batch = frameDraws.batches[b];
            if (overlap(batch.bounds, area)) drawBatch(frameDraws, batch, &area);
        }
    }
}

// --- The backdrop: the frame's unchanging first draws, composed once -------------------

std::size_t SdlRenderer::sameLeadingBatches() const {
    if (!keptValid || keptStale || keptDraws.cleared != frameDraws.cleared ||
        !(keptDraws.clearColor == frameDraws.clearColor))
        return 0;
    // Whole calls only: SDL pairs a call's triangles from its start, so a call cut in two
    // could come out otherwise.
    std::size_t same = 0, piece = 0;
    const std::size_t n = std::min(frameDraws.batches.size(), keptDraws.batches.size());
    for (; same < n; ++same) {
        std::size_t end = piece;
        while (end < frameDraws.pieces.size() && frameDraws.pieces[end].batch == same) ++end;
        std::size_t keptEnd = piece;
        while (keptEnd < keptDraws.pieces.size() && keptDraws.pieces[keptEnd].batch == same)
            ++keptEnd;
        if (end != keptEnd || end == piece) break;
        bool equal = true;
        for (std::size_t i = piece; i < end && equal; ++i)
            equal = samePiece(frameDraws.pieces[i], keptDraws.pieces[i]);
        if (!equal) break;
        piece = end;
    }
    return same;
}

void SdlRenderer::considerBackdrop(std::size_t same) {
    // Worth a picture of its own when what it spares is blending the frame's area or more:
    // a stack of dialogs over a scene, say. Made again when another half of the frame's
    // area of blending has come to rest under it.
    long long blended = 0, beyond = 0;
    for (const FramePiece& piece : frameDraws.pieces) {
        if (piece.batch >= same) break;
        if (frameDraws.batches[piece.batch].mode == SDL_BLENDMODE_NONE) continue;
        blended += areaOf(piece.bounds);
        if (piece.batch >= backdropBatches) beyond += areaOf(piece.bounds);
    }
    const long long frame = (long long)frameWidth * frameHeight;
    if (blended < frame || (backdropBatches > 0 && beyond < frame / 2)) return;
    composeBackdrop(same);
}

void SdlRenderer::composeBackdrop(std::size_t batches) {
    if (!backdrop) {
        backdrop = SDL_CreateTexture(renderer, opaqueFormat, SDL_TEXTUREACCESS_TARGET, frameWidth,
                                     frameHeight);
        if (!backdrop) return;
        SDL_SetTextureBlendMode(backdrop, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(renderer, backdrop);
    SDL_RenderSetClipRect(renderer, nullptr);
    const Color4B none{0, 0, 0, 0};
    clearFrame(frameDraws.cleared ? frameDraws.clearColor : none, nullptr);
    for (std::size_t b = 0; b < batches; ++b) drawBatch(frameDraws, frameDraws.batches[b], nullptr);
    SDL_SetRenderTarget(renderer, baseTexture());
    backdropBatches = batches;
    ++backdropsComposed;
}

void SdlRenderer::copyBackdrop(const PixelRect* within) {
    SDL_RenderSetClipRect(renderer, nullptr);
    if (!within) {
        SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
        return;
    }
    const SDL_Rect r = toSdl(*within);
    SDL_RenderCopy(renderer, backdrop, &r, &r);
}

void SdlRenderer::dropBackdrop() {
    if (backdrop) SDL_DestroyTexture(backdrop);
    backdrop = nullptr;
    backdropBatches = 0;
}

void SdlRenderer::pushClip(const Rect& pixelRect) {
    flush();
    const size_t base = targets.empty() ? 0 : targets.back().clipBase;
    Rect clip = pixelRect;
    clip.size.width = std::max(0.f, clip.size.width);
    clip.size.height = std::max(0.f, clip.size.height);
    if (clips.size() > base) clip = intersect(clips.back(), clip);
    clips.push_back(clip);
    applyClip();
}

void SdlRenderer::popClip() {
    const size_t base = targets.empty() ? 0 : targets.back().clipBase;
    if (clips.size() <= base) return;  // unbalanced pop: ignore rather than undo a parent's clip
    flush();
    clips.pop_back();
    applyClip();
}

void SdlRenderer::pushTarget(Texture* target, bool clear, Color4B color) {
    if (!target || !target->isRenderTarget()) return;
    flush();
    // What the frame drew from this target so far showed its old pixels.
    if (targets.empty()) drawRecordedNow();
    clearIfPending();
    SDL_Texture* sdlTarget = upload(*target);
    if (!sdlTarget) return;
    markNewPicture(sdlTarget);
    targets.push_back({sdlTarget, target->getPixelsWide(), target->getPixelsHigh(), clips.size()});
    applyTarget();
    if (clear) {
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderClear(renderer);
    }
}

void SdlRenderer::popTarget() {
    if (targets.empty()) return;
    flush();
    clips.resize(targets.back().clipBase);
    targets.pop_back();
    applyTarget();
}

SDL_Surface* SdlRenderer::readFrame() {
    if (!makeWindowFrameReadable()) return nullptr;
    flush();
    drawRecordedNow();
    clearIfPending();
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, frameWidth, frameHeight, 32, FRAME_FORMAT);
    if (!shot) return nullptr;
    SDL_SetRenderTarget(renderer, baseTexture());
    SDL_RenderSetClipRect(renderer, nullptr);
    const int ok = SDL_RenderReadPixels(renderer, nullptr, FRAME_FORMAT, shot->pixels, shot->pitch);
    applyTarget();
    if (ok != 0) {
        log("SdlRenderer: cannot read the frame: %s", SDL_GetError());
        SDL_FreeSurface(shot);
        return nullptr;
    }
    return shot;
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    SDL_Surface* shot = readFrame();
    if (!shot) return false;
    // Closed by hand and checked: a full disk often shows only when the last bytes are flushed.
    SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
    bool ok = out && IMG_SavePNG_RW(shot, out, 0) == 0;
    if (out && SDL_RWclose(out) != 0) ok = false;
    if (!ok) log("SdlRenderer: cannot write %s: %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

namespace {

// A write-only stream over a caller's sink: what the PNG writer produces goes straight out.
// Some PNG writers ignore a short write, so the stream remembers one itself.
struct SinkState {
    const SdlRenderer::ByteSink* write = nullptr;
    bool failed = false;
};

SDL_RWops* sinkStream(SinkState& sink) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &sink;
    stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
    stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return SDL_SetError("cannot seek"); };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* bytes, size_t size, size_t count) -> size_t {
        auto* state = static_cast<SinkState*>(self->hidden.unknown.data1);
        if (size == 0 || count == 0) return count;
        if (!state->failed && (*state->write)(bytes, size * count)) return count;
        if (!state->failed) SDL_SetError("%s", std::strerror(errno));
        state->failed = true;
        return 0;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

bool SdlRenderer::saveScreenshot(const ByteSink& write, const std::string& name) {
    SDL_Surface* shot = readFrame();
    if (!shot) return false;
    SinkState state{&write};
    SDL_RWops* out = sinkStream(state);
    const bool ok = out && IMG_SavePNG_RW(shot, out, 1) == 0 && !state.failed;
    if (!ok) log("SdlRenderer: cannot write %s: %s", name.c_str(), SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

Color4B SdlRenderer::readPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= frameWidth || y >= frameHeight) return {0, 0, 0, 0};
    if (!makeWindowFrameReadable()) return {0, 0, 0, 0};
    flush();
    drawRecordedNow();
    clearIfPending();
    SDL_SetRenderTarget(renderer, baseTexture());
    SDL_RenderSetClipRect(renderer, nullptr);
    const SDL_Rect one{x, frameHeight - 1 - y, 1, 1};
    Uint32 pixel = 0;
    const int ok = SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    applyTarget();
    if (ok != 0) return {0, 0, 0, 0};
    const auto* bytes = reinterpret_cast<const uint8_t*>(&pixel);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

}  // namespace engine
