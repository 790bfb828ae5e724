/*
 * Converts cards to baccarat points and to short text codes, and finds the card for a code by
 * comparing it with the codes it would print itself.
 */
#include "Logic/Cards/CardObject.h"

// Value 0 lies below every real rank, so it scores 0 points and rankIndex gives -1 for it.
const CardObject CardObject::NO_CARD(0, 0);

CardObject::CardObject(CardSuite cardSuit, CardValue cardValue)
    : suit(cardSuit), value(cardValue) {}

CardObject::CardObject(int cardSuit, int cardValue)
    : suit(static_cast<CardSuite>(cardSuit)), value(static_cast<CardValue>(cardValue)) {}

int CardObject::BaccaratValue() const {
    // Below the jack the enum number is the point value, so a ten gives 10, not 0.
    if (value < VALUE_JACK) return value;
    return value == VALUE_ACE ? 1 : 0;
}

std::string CardObject::valueToString(CardValue value) {
    if (value < VALUE_JACK) return std::to_string(value);
    switch (value) {
        case VALUE_JACK:
            return "J";
        case VALUE_QUEEN:
            return "Q";
        case VALUE_KING:
            return "K";
        case VALUE_ACE:
            return "A";
        default:
            return "";
    }
}

std::string CardObject::suiteToString(CardSuite suit) {
    switch (suit) {
        case SUITE_CLUBS:
            return "C";
        case SUITE_DIAMONDS:
            return "D";
        case SUITE_HEARTS:
            return "H";
        case SUITE_SPADES:
            return "S";
        default:
            return "";
    }
}

std::string CardObject::getCardCode() const {
    return valueToString(value) + suiteToString(suit);
}

// Tries all 52 cards and needs an exact match, so "7h" and "0C" find nothing. The card returned is
// face down.
std::optional<CardObject> CardObject::fromCode(std::string_view code) {
    for (int suit = SUITE_CLUBS; suit <= SUITE_SPADES; ++suit)
        for (int value = VALUE_2; value <= VALUE_ACE; ++value)
            if (CardObject(suit, value).getCardCode() == code) return CardObject(suit, value);
    return std::nullopt;
}
