/*
 * Plays complete rounds from the shoe in play and keeps their records for the visit. deal draws
 * the cards, applies BaccaratRules, settles the bets and stores the round; finishRound then swaps
 * a shoe that can no longer play. Shoe changes run through endShoe, which reveals the old
 * verifiable shoe, and then putShoe, which takes ownership of the new one and resets the per-shoe
 * counters. The static functions at the end turn a settled round into coins and experience for a
 * profile without changing the table.
 */
#include "Logic/Table/BaccaratTable.h"

#include <utility>

#include "Logic/Fairness/FairnessBook.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Support/CoinMath.h"

int64_t BaccaratRound::totalStake() const {
    return BaccaratRules::totalStake(stakes);
}

BaccaratRules::RoundFacts BaccaratRound::facts() const {
    return {winner, playerPoints, bankerPoints, playerPair, bankerPair};
}

BaccaratTable::BaccaratTable(FairnessBook* fairnessBook) : book(fairnessBook) {
    newShoe();
}

BaccaratTable::BaccaratTable(std::unique_ptr<Shoe> firstShoe) {
    setShoe(std::move(firstShoe));
}

// The old shoe has to be ended first, while fairShoe still points at it, because putShoe destroys
// it. In the constructor fairShoe is null and ending does nothing. Without a book the first shoe
// is made with 1, the next with 2, and so on.
void BaccaratTable::newShoe() {
    endShoe(ShoeEnd::LOW);
    std::unique_ptr<FairShoe> fair =
        book ? book->openShoe() : std::make_unique<FairShoe>(static_cast<uint64_t>(shoeCount) + 1);
    // Ownership moves into shoe, so the plain pointer is taken beforehand. It is stored after
    // putShoe, which clears fairShoe.
    FairShoe* made = fair.get();
    putShoe(std::move(fair));
    fairShoe = made;
}

// Leaves fairShoe set; putShoe clears it when the replacement goes in. A shoe laid by hand has no
// fairShoe and nothing to reveal.
void BaccaratTable::endShoe(const char* ended) {
    if (!fairShoe) return;
    if (book)
        book->closeShoe(*fairShoe, ended);
    else
        fairShoe->reveal();
}

void BaccaratTable::setShoe(std::unique_ptr<Shoe> newShoe) {
    endShoe(nullptr);
    putShoe(std::move(newShoe));
}

void BaccaratTable::putShoe(std::unique_ptr<Shoe> newShoe) {
    // This assignment destroys the previous shoe, so fairShoe would dangle if it were not cleared
    // next.
    shoe = std::move(newShoe);
    fairShoe = nullptr;
    cardsFromShoe = 0;
    ++shoeCount;
    // A round under way keeps counting with the shoe it was dealt from.
    shoeFirstRound = static_cast<int>(rounds.size()) - (roundInProgress ? 1 : 0);
}

void BaccaratTable::close() {
    endShoe(ShoeEnd::LEFT);
    closed = true;
}

const BaccaratRound* BaccaratTable::shoeRoundsBegin() const {
    return rounds.data() + shoeFirstRound;
}

CardObject BaccaratTable::draw(BaccaratRound& round, Side hand) {
    // The flag is compared before and after the draw, so the round is marked only if this very
    // card set off the reshuffle, not if it happened in an earlier round.
    const bool wasReshuffled = shoe->isReshuffled();
    const CardObject card = shoe->DrawCard();
    ++cardsFromShoe;
    if (!wasReshuffled && shoe->isReshuffled()) round.shoeReshuffled = true;
    round.cards.push_back({card, hand});
    (hand == Side::Player ? playerHand : bankerHand).Hit(card);
    return card;
}

const BaccaratRound& BaccaratTable::deal(const BaccaratRules::Stakes& stakes, TableRules rules) {
    if (!closed && (!shoe || !shoe->CanPlay())) newShoe();
    playerHand.clear();
    bankerHand.clear();

    BaccaratRound round;
    round.stakes = stakes;
    round.rules = rules;
    round.cards.reserve(6);
    // Read after a possible shoe change and before the first draw: with 10 cards gone, this round
    // starts at card 11.
    round.firstCard = cardsFromShoe + 1;
    if (fairShoe) round.shoeNumber = fairShoe->getShoeNumber();
    // Each draw is its own statement because the alternating order decides which hand gets which
    // card.
    const CardObject p1 = draw(round, Side::Player);
    const CardObject b1 = draw(round, Side::Banker);
    const CardObject p2 = draw(round, Side::Player);
    const CardObject b2 = draw(round, Side::Banker);
    round.playerPair = BaccaratRules::isPair(p1, p2);
    round.bankerPair = BaccaratRules::isPair(b1, b2);

    const int p = BaccaratRules::handPoints(playerHand.getCards());
    const int b = BaccaratRules::handPoints(bankerHand.getCards());
    round.playerFirstTotal = p;
    round.bankerFirstTotal = b;
    round.natural = BaccaratRules::isNatural(p) || BaccaratRules::isNatural(b);
    if (!round.natural) {
        if (BaccaratRules::playerDrawsThirdCard(p)) {
            round.playerDrew = true;
            const CardObject third = draw(round, Side::Player);
            // The banker's decision reads its two-card total and the card's value.
            if (BaccaratRules::bankerDrawsAfterPlayerDrew(b, third.BaccaratValue())) {
                round.bankerDrew = true;
                draw(round, Side::Banker);
            }
        } else if (BaccaratRules::bankerDrawsAfterPlayerStood(b)) {
            round.bankerDrew = true;
            draw(round, Side::Banker);
        }
    }
    // Both hands are counted again with their third cards; the first totals stay in the record for
    // explaining the draws.
    round.playerPoints = BaccaratRules::handPoints(playerHand.getCards());
    round.bankerPoints = BaccaratRules::handPoints(bankerHand.getCards());
    round.winner = BaccaratRules::roundWinner(round.playerPoints, round.bankerPoints);
    // facts copies the winner, points and pairs, so all of them must be set before this call.
    round.settlement = BaccaratRules::settleBets(round.facts(), rules, stakes);
    round.cardsLeft = shoe->getCardsCount();
    // The profile's saves from here on carry the shoe's cards dealt.
    if (book && fairShoe) book->noteDealt(*fairShoe);

    // Growing the vector can move its records, so a reference returned by an earlier deal must not
    // be used after the next one.
    rounds.push_back(std::move(round));
    roundInProgress = true;
    return rounds.back();
}

bool BaccaratTable::finishRound() {
    // Cleared before newShoe, because putShoe reads it: the finished round then stays out of the
    // new shoe's count, which starts at zero.
    roundInProgress = false;
    if (closed || shoe->CanPlay()) return false;
    newShoe();
    return true;
}

// The stake leaves the balance as a negative amount, while experience is worked out from the same
// total as a positive one.
RoundProgression BaccaratTable::stakeProgression(const PlayerProfile& profile,
                                                 const BaccaratRound& round) {
    const int64_t total = round.totalStake();
    return profile.progressionFor(-total, profile.getExperienceForCoins(total));
}

// Winnings and losses are converted separately, not as one sum. With 950 won and 300 lost, the
// profile is asked for 950 and for 300 and the results are added.
int BaccaratTable::settlementExperience(const PlayerProfile& profile, const BaccaratRound& round) {
    // Pushed stakes earn nothing; won and lost coins each earn their own experience.
    const BaccaratRules::Settlement& settled = round.settlement;
    int experience = 0;
    if (settled.winnings > 0) experience += profile.getExperienceForCoins(settled.winnings);
    if (settled.lost > 0) experience += profile.getExperienceForCoins(settled.lost);
    return experience;
}

PendingRound BaccaratTable::pendingRound(const PlayerProfile& profile, const BaccaratRound& round) {
    return {round.settlement.credit, settlementExperience(profile, round)};
}

RoundProgression BaccaratTable::settlementProgression(const PlayerProfile& profile,
                                                      const BaccaratRound& round) {
    return profile.progressionFor(round.settlement.credit, settlementExperience(profile, round));
}
