/*
 * Supplies the hand view's points from the cards held at the moment of each call, so no stored
 * total can fall behind; the plate's text is that number in decimal.
 */
#include "Cards/BaccaratHand.h"

#include <cstdio>

#include "GameBaccarat/BaccaratRules.h"

BaccaratHand* BaccaratHand::create() {
    auto* hand = new BaccaratHand();
    if (!hand->init()) {
        delete hand;
        return nullptr;
    }
    hand->autorelease();
    return hand;
}

int BaccaratHand::getPoints() const {
    return BaccaratRules::handPoints(cards);
}

std::string BaccaratHand::getPointsString() {
    char text[16];
    std::snprintf(text, sizeof text, "%d", getPoints());
    return text;
}
