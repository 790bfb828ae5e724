// The on-table picture of one hand: each card flies in from above the screen, turns face up
// with a flip, and joins an overlapping row kept centred on the hand's position; a small
// plate shows the points, and at the end of a round the cards are swept off the table.
//
//   BaccaratHand* hand = BaccaratHand::create();
//   hand->Hit(card, 0.5f, [] { ... }, false);   // lands, flips, re-centres; 0.5 s later: done
//   hand->showPoints(true);
//   hand->removeCards(1.5f, true);
#pragma once

#include <functional>
#include <string>

#include "Cards/Hand.h"
#include "engine/core/RefVector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class Scale9Sprite;
}  // namespace engine

class HandView : public engine::Node, public Hand {
  public:
    bool init() override;

    // Decodes every card picture (faces, back, shadow) ahead of play, so the first deal of
    // a card does not stall a frame mid-round. The table calls it once when it is built.
    static void preloadCardPictures();

    // Counts the card at once and animates its arrival after `delay` seconds; unless
    // `keepClosed`, it is turned face up when it lands. `onDone` runs 0.5 s after landing.
    void Hit(CardObject card, float delay, std::function<void()> onDone = nullptr,
             bool keepClosed = false);
    // Turns a closed card face up (an index outside the hand does nothing) and refreshes
    // the points text.
    void openCard(int index);
    void setPoints(std::string text);
    void showPoints(bool visible);
    // Empties the hand at once; the card sprites wait `delay` seconds, then fly out past
    // the top-left corner (animate) or go at once.
    void removeCards(float delay, bool animate);

    virtual std::string getPointsString();
    virtual bool isDealer();

    // What shows (for the table's layout and for tests).
    engine::Node* getCardRow() const { return cardRow; }
    const engine::RefVector<engine::Sprite>& getCardSprites() const { return cardSprites; }
    engine::Scale9Sprite* getPointsPlate() const { return pointsPlate; }
    engine::Label* getPointsLabel() const { return pointsLabel; }
    const engine::Size& getRowSize() const { return rowSize; }

  protected:
    HandView() = default;

  private:
    void layoutRow(int landedIndex, const engine::Size& cardSize);

    engine::RefVector<engine::Sprite> cardSprites;
    // Children; the pointers do not own.
    engine::Node* cardRow = nullptr;
    engine::Scale9Sprite* pointsPlate = nullptr;
    engine::Label* pointsLabel = nullptr;
    engine::Size rowSize;
};
