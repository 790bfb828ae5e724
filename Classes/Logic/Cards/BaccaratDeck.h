// The table's shoe: one to eight shuffled decks, reshuffled once when half of it is dealt.
#pragma once

#include "Logic/Cards/Deck.h"
#include "Logic/Cards/Shoe.h"

class BaccaratDeck : public Deck, public Shoe {
  public:
    explicit BaccaratDeck(int decks);
    // The same shoe with every bounded draw of its shuffles, the first one included,
    // answered by random.
    BaccaratDeck(int decks, baccarat::BoundedRandom random);

    // Refills the shoe with n fresh decks and shuffles it; n outside 1..8 is refused with a
    // message on standard output and changes nothing.
    void setDecksNumber(int n);
    // True while a whole round (at most 6 cards) can still be dealt.
    bool CanPlay() const override { return getCardsCount() > 5; }
    // Reshuffles what is left the first time half of the shoe or less remains, then draws.
    CardObject DrawCard() override;

    int getCardsCount() const override { return Deck::getCardsCount(); }
    int getDecksNumber() const override { return decksNumber; }
    PointCounts getPointCounts() const override;
    RankCounts getRankCounts() const override;
    bool isReshuffled() const override { return reshuffled; }

  private:
    int decksNumber = 8;
    bool reshuffled = false;
};
