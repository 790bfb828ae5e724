// One playing card: suit, rank and whether it has been turned face up. Copied freely.
#pragma once

#include <optional>
#include <string_view>

#include <cstdint>
#include <string>

class CardObject {
  public:
    // Fixed 32-bit types, so that any number read back from elsewhere is a valid value.
    enum CardSuite : int32_t {
        SUITE_CLUBS = 0,
        SUITE_DIAMONDS = 1,
        SUITE_HEARTS = 2,
        SUITE_SPADES = 3,
    };
    // Ranks in their natural order, the ace high.
    enum CardValue : int32_t {
        VALUE_2 = 2,
        VALUE_3,
        VALUE_4,
        VALUE_5,
        VALUE_6,
        VALUE_7,
        VALUE_8,
        VALUE_9,
        VALUE_10,
        VALUE_JACK,
        VALUE_QUEEN,
        VALUE_KING,
        VALUE_ACE,
    };

    // What drawing from an empty deck gives: suit 0, value 0, code "0C".
    static const CardObject NO_CARD;
    // The card a code names ("7H", "10C", "QD"); nothing for any other text.
    static std::optional<CardObject> fromCode(std::string_view code);

    CardObject(CardSuite suit, CardValue value);
    // The suit comes first, as in the typed form.
    CardObject(int suit, int value);

    CardValue getValue() const { return value; }
    CardSuite getSuite() const { return suit; }
    // Points in baccarat: 2..10 at face value, ace 1, pictures 0.
    int BaccaratValue() const;

    // "2".."10", "J", "Q", "K", "A"; ranks below 2 print as numbers, others give "".
    static std::string valueToString(CardValue value);
    // "C", "D", "H", "S"; anything else gives "".
    static std::string suiteToString(CardSuite suit);
    // Rank then suit, e.g. "10H" or "QD": the name of the card's face picture.
    std::string getCardCode() const;

    bool isCardOpen() const { return open; }
    void setCardOpen(bool isOpen) { open = isOpen; }

    bool operator==(const CardObject&) const = default;

  private:
    CardSuite suit;
    CardValue value;
    bool open = false;
};
