/*
 * Explains why each hand of a round drew or stood, first as data and then as sentences. The
 * function of splits the dealt cards by hand, recomputes the two-card totals and asks
 * BaccaratRules for the decisions, so the explanation follows the same rules as the deal. lines
 * turns the resulting Reasons into text through Text keys. A Banker reason stays unset while it
 * depends on a Player's third card that is not in the list.
 */
#include "Logic/Table/DrawReasons.h"

#include "Logic/Support/Text.h"
#include "Logic/Table/BaccaratRules.h"

namespace DrawReasons {

namespace {

// The Banker's decision after the Player drew, when it is the same whatever the third card's
// value: read from the rules rather than kept as a second table of totals.
std::optional<bool> bankerDecisionWhateverTheCard(int bankerTotal) {
    // Compares the answers for values 0 to 9. Totals 0 to 2 draw every time and 7 stands every
    // time, while 3 to 6 change with the card and give nullopt. A ten's value of 10 needs no test
    // of its own, as the rules decide it like 0.
    const bool first = BaccaratRules::bankerDrawsAfterPlayerDrew(bankerTotal, 0);
    for (int value = 1; value <= 9; ++value)
        if (BaccaratRules::bankerDrawsAfterPlayerDrew(bankerTotal, value) != first)
            return std::nullopt;
    return first;
}

}  // namespace

std::optional<Reasons> of(std::span<const DealtCard> cards) {
    // Splitting keeps the dealing order within each hand, so the first two entries are the
    // starting cards and index 2 is the third card.
    std::vector<CardObject> player, banker;
    for (const DealtCard& dealt : cards)
        (dealt.hand == Side::Player ? player : banker).push_back(dealt.card);
    // Both totals need two cards, so a shorter deal has no explanation yet.
    if (player.size() < 2 || banker.size() < 2) return std::nullopt;

    Reasons reasons;
    reasons.playerTotal = BaccaratRules::handPoints(std::span(player).first(2));
    reasons.bankerTotal = BaccaratRules::handPoints(std::span(banker).first(2));
    reasons.player.total = reasons.playerTotal;
    // Held apart from reasons.banker and copied there once the decision is known, so that an unset
    // banker can mean undecided.
    HandReason bankerWhy;
    bankerWhy.total = reasons.bankerTotal;
    // A natural on either side ends the drawing for both hands, so neither third-card rule is
    // consulted.
    if (BaccaratRules::isNatural(reasons.playerTotal) ||
        BaccaratRules::isNatural(reasons.bankerTotal)) {
        reasons.natural = true;
        reasons.banker = bankerWhy;
        return reasons;
    }

    reasons.player.rule = Rule::PlayerTotal;
    reasons.player.drew = BaccaratRules::playerDrawsThirdCard(reasons.playerTotal);
    if (!reasons.player.drew) {
        bankerWhy.rule = Rule::BankerPlayerStood;
        bankerWhy.drew = BaccaratRules::bankerDrawsAfterPlayerStood(reasons.bankerTotal);
        reasons.banker = bankerWhy;
        return reasons;
    }
    // The Player's total may call for a card that the list does not hold yet, so playerThird can
    // remain empty.
    if (player.size() >= 3) reasons.playerThird = player[2];
    // Tested before looking at the third card, so a Banker on 7 is explained even when that card
    // is absent. A Banker on 5 needs it: against a 3 the reason is BankerAgainstCard with drew
    // false, against a 4 with drew true.
    if (const std::optional<bool> always = bankerDecisionWhateverTheCard(reasons.bankerTotal)) {
        bankerWhy.rule = Rule::BankerAlways;
        bankerWhy.drew = *always;
        reasons.banker = bankerWhy;
    } else if (reasons.playerThird) {
        bankerWhy.rule = Rule::BankerAgainstCard;
        bankerWhy.drew = BaccaratRules::bankerDrawsAfterPlayerDrew(
            reasons.bankerTotal, reasons.playerThird->BaccaratValue());
        reasons.banker = bankerWhy;
    }
    return reasons;
}

// The rank text becomes the last part of the key, so Text needs an entry for each rank that
// valueToString can return.
std::string cardName(const CardObject& card) {
    const std::string rank = CardObject::valueToString(card.getValue());
    return Text::get("round.card." + rank);
}

// A natural gives a single sentence. Otherwise the Player's sentence comes first and the Banker's
// follows if it is decided: Player 4 and Banker 7 give a Player drew line, then a Banker always
// stands line.
std::vector<std::string> lines(const Reasons& reasons) {
    const std::string player = std::to_string(reasons.playerTotal);
    const std::string banker = std::to_string(reasons.bankerTotal);
    if (reasons.natural) {
        const bool playerNatural = BaccaratRules::isNatural(reasons.playerTotal);
        const bool bankerNatural = BaccaratRules::isNatural(reasons.bankerTotal);
        if (playerNatural && bankerNatural)
            return {Text::format("round.reason.natural_both",
                                 {{"player", player}, {"banker", banker}})};
        return {playerNatural ? Text::format("round.reason.natural_player", {{"points", player}})
                              : Text::format("round.reason.natural_banker", {{"points", banker}})};
    }
    std::vector<std::string> out;
    out.push_back(
        Text::format(reasons.player.drew ? "round.reason.player_drew" : "round.reason.player_stood",
                     {{"points", player}}));
    // With the Banker still undecided, the Player's sentence stands alone.
    if (!reasons.banker) return out;
    const HandReason& why = *reasons.banker;
    switch (why.rule) {
        case Rule::BankerPlayerStood:
            out.push_back(Text::format(why.drew ? "round.reason.banker_drew_player_stood"
                                                : "round.reason.banker_stood_player_stood",
                                       {{"points", banker}}));
            break;
        case Rule::BankerAlways:
            out.push_back(Text::format(
                why.drew ? "round.reason.banker_always_draws" : "round.reason.banker_always_stands",
                {{"points", banker}}));
            break;
        case Rule::BankerAgainstCard: {
            const std::string card = reasons.playerThird ? cardName(*reasons.playerThird) : "";
            out.push_back(Text::format(
                why.drew ? "round.reason.banker_drew_card" : "round.reason.banker_stood_card",
                {{"points", banker}, {"card", card}}));
            break;
        }
        // of does not give these rules to the Banker once the natural case has returned above;
        // they are listed to complete the switch and add no sentence.
        case Rule::Natural:
        case Rule::PlayerTotal:
            break;
    }
    return out;
}

}  // namespace DrawReasons
