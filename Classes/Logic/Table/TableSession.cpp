/*
 * Carries a round's effects to the profile in two steps, deal and then settle. Both work on the
 * same record: deal starts it afresh, settle completes it and passes it to the ledger, so a second
 * deal before settle would overwrite the first round's record. In between, the profile holds the
 * round as pending, and each step ends with a save. Hooks left empty are skipped.
 */
#include "Logic/Table/TableSession.h"

#include <utility>

#include "Logic/Stats/PlayerStats.h"

TableSession::TableSession(PlayerProfile& player, RoundLedger& rounds, Hooks with)
    : profile(player), ledger(rounds), hooks(std::move(with)) {}

void TableSession::save() {
    if (hooks.save) hooks.save();
}

TableSession::LevelUp TableSession::apply(const RoundProgression& progression) {
    if (progression.levelUp && hooks.beforeLevelUp) hooks.beforeLevelUp();
    profile.applyProgression(progression);
    return {progression.levelUp, progression.bonus};
}

TableSession::DealEffects TableSession::deal(BaccaratTable& table,
                                             const BaccaratRules::Stakes& stakes, TableRules rules,
                                             const std::string& theme) {
    const BaccaratRound& round = table.deal(stakes, rules);

    record = RoundRecord{};
    record.theme = theme;
    // Read before apply charges the stakes; later, the ledger's sum from before to after would not
    // add up.
    record.balanceBefore = profile.getCoins();
    record.stakes = round.stakes;
    record.rules = round.rules;
    if (const FairShoe* shoe = table.getFairShoe()) {
        record.shoe = shoe->getShoeNumber();
        record.commitment = shoe->getCommitment();
    }
    for (const DealtCard& dealt : round.cards)
        (dealt.hand == Side::Player ? record.playerCards : record.bankerCards)
            .push_back(dealt.card.getCardCode());

    const RoundProgression charged = BaccaratTable::stakeProgression(profile, round);
    record.dealBonus = charged.bonus;
    DealEffects effects;
    effects.levelUp = apply(charged);
    // The file keeps the round's line as far as the deal knows it; a settlement at the next
    // start fills in the rest.
    RoundRecord line = record;
    // The winner goes into the copy, so getRecord does not give it away before settle. Credit,
    // balance after and level are still 0 in this line.
    line.winner = round.winner;
    // Set after the charge and before the save, so that one write holds both the stakes taken and
    // the round they paid for.
    profile.setPendingRound(BaccaratTable::pendingRound(profile, round),
                            RoundLedger::formatLine(line));
    save();
    return effects;
}

TableSession::SettlementEffects TableSession::settle(BaccaratTable& table) {
    const BaccaratRound& round = table.currentRound();
    SettlementEffects effects;
    const RoundProgression credited = BaccaratTable::settlementProgression(profile, round);
    profile.setPendingRound(std::nullopt);  // settled here; the save below forgets it
    effects.levelUp = apply(credited);
    effects.credit = credited.coins;
    PlayerStats::recordRound(profile, round.stakes, round.settlement.credit,
                             hooks.now ? hooks.now() : 0);
    // This may replace the shoe, but record took the shoe's number and commitment at the deal and
    // still names the one the cards came from.
    effects.shoeRevealed = table.finishRound();

    record.winner = round.winner;
    record.credit = credited.coins;
    record.balanceAfter = profile.getCoins();
    record.levelAfter = profile.getLevel();
    const std::string line = ledger.record(record);
    if (hooks.keepRound) hooks.keepRound(line);

    const int32_t counted = hooks.roundsCounted ? hooks.roundsCounted() : 0;
    // The counter runs from 0 to 7: a stored 7 wraps to 0 and shows the interstitial, a stored 4
    // becomes 5 and may ask for a rating, once while the profile's flag stays set.
    const int32_t rounds = (counted + 1) % ROUNDS_PER_INTERSTITIAL;
    if (hooks.setRoundsCounted) hooks.setRoundsCounted(rounds);
    if (rounds == 0) {
        effects.showInterstitial = true;
    } else if (rounds == RATE_PROMPT_ROUND &&
               profile.getShowRateWhenSpinning(RATE_GAME_INDEX) == 0) {
        profile.setShowRateWhenSpinning(RATE_GAME_INDEX, 1);
        effects.askForRating = true;
    }
    save();
    return effects;
}
