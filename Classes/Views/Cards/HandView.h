// The on-table picture of one hand: each card flies in from above the screen, turns face up
// with a flip, and joins an overlapping row kept centred on the hand's position; a small
// plate shows the points, and at the end of a round the cards are swept off the table.
// The view shows a model hand it does not own (the table's): the model may already hold
// the whole round, and the view counts only the cards it has been told to deal so far.
//
//   BaccaratHand* hand = BaccaratHand::create(table.getPlayerHand());
//   hand->Hit(0.5f, [] { ... }, false);   // the model's next card lands, flips, re-centres
//   hand->showPoints(true);
//   hand->removeCards(1.5f, true);
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "Logic/Cards/Hand.h"
#include "Views/Cards/CardPeel.h"
#include "engine/core/RefVector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
class Label;
class Scale9Sprite;
}  // namespace engine

class HandView : public engine::Node {
  public:
    // `model` must outlive the view.
    bool init(const Hand& model);

    // Decodes every card picture (faces, back, shadow) ahead of play, so the first deal of
    // a card does not stall a frame mid-round. The table calls it once when it is built.
    static void preloadCardPictures();

    // Counts the model's next card at once and animates its arrival after `delay` seconds;
    // unless `keepClosed`, it is turned face up when it lands. `onDone` runs 0.5 s after
    // landing. Nothing happens when the model has no further card.
    void Hit(float delay, std::function<void()> onDone = nullptr, bool keepClosed = false);
    // Turns a closed card face up (an index outside the hand does nothing) and refreshes
    // the points text.
    void openCard(int index);
    void setPoints(std::string text);
    void showPoints(bool visible);
    // Empties the hand at once; the card sprites wait `delay` seconds, then fly out past
    // the top-left corner (animate) or go at once.
    void removeCards(float delay, bool animate);

    // Scales every flight, flip, pause and sweep of this view from now on: 0.5 runs them
    // at twice the speed.
    void setPace(float factor) { pace = factor; }
    float getPace() const { return pace; }

    // Lets the player peel closed card `index` by dragging from any of its edges or corners
    // (a corner lifts along the drag, its fold line square to it). Once the
    // card has landed `onReady` runs and the peel follows the finger; past half the card it
    // turns over, as it does for openCard or after SQUEEZE_TIMEOUT seconds without a touch,
    // and then `onOpened` runs. A release short of half lets the card fall back closed.
    void squeezeCard(int index, std::function<void()> onReady, std::function<void()> onOpened);
    static constexpr float SQUEEZE_TIMEOUT = 8.f;
    // The card waiting to be squeezed, or -1; whether it has landed; how far it is peeled.
    int getSqueezedCard() const { return squeeze.index; }
    bool isSqueezeReady() const { return squeeze.peel != nullptr; }
    const CardPeel* getPeel() const { return squeeze.peel; }

    virtual std::string getPointsString();
    virtual bool isDealer();

    // The model's cards dealt to the view so far, open or not, in dealing order.
    std::span<const CardObject> getCards() const;
    int getCardCount() const { return dealt; }
    bool isCardOpen(int index) const;
    const Hand& getModel() const { return *model; }

    // What shows (for the table's layout and for tests).
    engine::Node* getCardRow() const { return cardRow; }
    const engine::RefVector<engine::Sprite>& getCardSprites() const { return cardSprites; }
    engine::Scale9Sprite* getPointsPlate() const { return pointsPlate; }
    engine::Label* getPointsLabel() const { return pointsLabel; }
    const engine::Size& getRowSize() const { return rowSize; }

  protected:
    HandView() = default;

  private:
    using Node::init;
    void layoutRow(int landedIndex, const engine::Size& cardSize);
    void landed(int index);
    void startSqueeze();
    // A tap (a touch moving under 10 units and lifting within 0.3 s) on any face-down card
    // that has landed turns it at once, the squeezed one included.
    void listenForTaps();
    void startTap(int index);
    // True when the touch was a tap and its card turned.
    bool endTap(const engine::Touch* touch);
    // Takes the peel off the card; the callbacks are dropped.
    void endSqueeze();
    bool grabPeel(const engine::Vec2& world);
    void followPeel(const engine::Vec2& world);
    void releasePeel();
    void waitForTouch();

    struct Squeeze {
        int index = -1;
        std::function<void()> onReady;
        std::function<void()> onOpened;
        CardPeel* peel = nullptr;  // a child of the card's sprite once it has landed
        engine::EventListenerTouchOneByOne* listener = nullptr;
        bool held = false;
    };

    const Hand* model = nullptr;
    int dealt = 0;
    std::vector<bool> opened;   // by card index, for the cards dealt
    std::vector<bool> settled;  // by card index: landed in its place
    float pace = 1.f;
    Squeeze squeeze;
    int tapIndex = -1;  // the card under a touch that may still be a tap
    float tapSeconds = 0.f;

    engine::RefVector<engine::Sprite> cardSprites;
    // Children; the pointers do not own.
    engine::Node* cardRow = nullptr;
    engine::Scale9Sprite* pointsPlate = nullptr;
    engine::Label* pointsLabel = nullptr;
    engine::Size rowSize;
};
