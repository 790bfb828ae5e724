// The chip node of the table. One class, three roles chosen by its type: a tray chip the
// player drags copies out of (source), the stack lying on a bet area (stack; a tap takes
// the top chip off), and a passive chip (display: the copy under the finger and the chips
// flying home). A token shows one chip picture, the skin of its top entry, with the compact
// total of all its entries written on it, and reports what the player did through one
// callback; the table decides what a drop or a tap means. A tray chip can also be selected
// (raised on a gold ring) for placing chips with taps.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Label;
class RenderTexture;
class Sprite;
class Touch;
}  // namespace engine

class CoinToken : public engine::Node {
  public:
    // Fixed underlying types: out-of-range values reach addToken as plain numbers and are
    // clamped there.
    enum CoinTokenType : int32_t {
        TOKEN_TYPE_DISPLAY = 0,  // ignores touches
        TOKEN_TYPE_SOURCE = 1,   // a press spawns a draggable copy; release: DROPPED
        TOKEN_TYPE_BUTTON = 2,   // a press greys the chip; release: BUTTON_TAPPED
        TOKEN_TYPE_STACK = 3,    // a press is captured; release: STACK_TAPPED
    };
    enum CoinTokenSkin : int32_t {
        TOKEN_SKIN_0 = 0,
        TOKEN_SKIN_1 = 1,
        TOKEN_SKIN_2 = 2,
        TOKEN_SKIN_3 = 3,
    };
    enum CoinTokenEvent : int32_t {
        TOKEN_EVENT_DROPPED = 0,        // argument: the dragged copy
        TOKEN_EVENT_STACK_TAPPED = 1,   // argument: the stack itself
        TOKEN_EVENT_BUTTON_TAPPED = 2,  // argument: the token itself
        TOKEN_EVENT_SOURCE_TAPPED = 3,  // argument: the tray chip itself
    };
    // DROPPED: true takes the copy over (it may be reparented, retyped or merged and
    // removed); false sends it home. STACK_TAPPED: true means the tap was honoured (the
    // receiver normally pops). BUTTON_TAPPED: the result is ignored. SOURCE_TAPPED (a press
    // and release on a tray chip with no drag between): true means the receiver took it as
    // a tap and the copy vanishes at once; false treats the release as a drop.
    using Callback = std::function<bool(CoinTokenEvent event, CoinToken* token)>;

    struct Entry {
        int64_t value;  // 64-bit like every stake sum: a tall stack must not wrap
        CoinTokenSkin skin;
        CoinToken* source;  // the tray chip it came from, or null; not owned
    };

    // One entry (value, skin, source); null if the node cannot be initialised.
    static CoinToken* create(int64_t value, CoinTokenType type, CoinTokenSkin skin,
                             CoinToken* source);
    bool init(int64_t value, CoinTokenType type, CoinTokenSkin skin, CoinToken* source);

    // Puts a chip on top; the skin is clamped into 0..3.
    void addToken(int64_t value, CoinTokenSkin skin, CoinToken* source);
    // Takes the top chip off and sends it flying home to its tray chip. True when the whole
    // token is gone (the caller must then forget it). The token must hold an entry.
    bool popToken();

    int64_t getTotalValue() const;
    CoinTokenSkin getSkin() const;
    CoinToken* getSourceToken() const;
    const std::vector<Entry>& getEntries() const { return entries; }
    // Rebuilds the chip picture for `skin` and refreshes the number.
    void updateSkin(CoinTokenSkin skin);
    // 2000 reads 2K, 2500 stays 2500, 5000000 is 5M; only exact multiples are shortened.
    static std::string getCompactNumberString(uint64_t value);

    void setCallback(Callback handler) { callback = std::move(handler); }
    void setType(CoinTokenType value) { type = value; }
    CoinTokenType getType() const { return type; }
    // Refuses new presses only; a drag under way goes on.
    void setEnabled(bool value) { enabled = value; }
    bool isEnabled() const { return enabled; }
    // A selected chip sits raised on a ring; the receiver keeps track of which one it is.
    void setSelected(bool value);
    bool isSelected() const { return selected; }

    // A screen diagonal below 6.5 inches (frame size and the screen's dpi); logged.
    static bool IsPhoneSizeDevice();

    // What shows now (for the table's layout and for tests).
    engine::Sprite* getSkinSprite() const { return skinSprite; }
    engine::Label* getValueLabel() const { return valueLabel; }
    CoinToken* getDraggedCopy() const { return draggedCopy; }
    engine::RenderTexture* getMagnifier() const { return magnifierTarget; }
    engine::Sprite* getMagnifierFrame() const { return magnifierFrame; }
    engine::Sprite* getSelectionRing() const { return selectionRing; }

  protected:
    CoinToken() = default;

  private:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void beginDrag(const engine::Vec2& local, const engine::Vec2& world);
    void drawMagnifier(const engine::Vec2& world);
    void removeMagnifier();
    engine::Vec2 centre() const;
    // Where the picture and the number sit: the centre, raised while selected.
    engine::Vec2 faceCentre() const;
    static void flyHome(CoinToken* chip);
    static void playSound(const char* name);

    CoinTokenType type = TOKEN_TYPE_DISPLAY;
    std::vector<Entry> entries;
    Callback callback;
    // Children of this token; the pointers do not own.
    engine::Label* valueLabel = nullptr;
    engine::Sprite* skinSprite = nullptr;
    engine::Sprite* magnifierFrame = nullptr;
    engine::RenderTexture* magnifierTarget = nullptr;
    engine::Sprite* selectionRing = nullptr;
    CoinToken* draggedCopy = nullptr;
    // Where the press began (world) and whether it has since moved far enough to be a drag.
    engine::Vec2 pressPoint;
    bool dragged = false;
    bool enabled = true;
    bool selected = false;
    float dragScale = 1.0f;
};
