/*
 * Builds the baccarat hand view and turns the points of its dealt cards into the text HandView
 * puts on the plate when a card opens.
 */
#include "Views/Cards/BaccaratHand.h"

#include <cstdio>

#include "Logic/Table/BaccaratRules.h"

BaccaratHand* BaccaratHand::create(const Hand& model) {
    auto* hand = new BaccaratHand();
    if (!hand->init(model)) {
        delete hand;
        return nullptr;
    }
    hand->autorelease();
    return hand;
}

int BaccaratHand::getPoints() const {
    return BaccaratRules::handPoints(getCards());
}

std::string BaccaratHand::getPointsString() {
    char text[16];
    std::snprintf(text, sizeof text, "%d", getPoints());
    return text;
}
