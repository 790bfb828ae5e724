/*
 * Boots a headless game, opens a betting table in it and drives that table through simulated
 * touches, while finished rounds collect in a list through the ledger's sink. A stacked shoe fixes
 * which cards come first, so a test can know a round's outcome beforehand. Playing a round means
 * laying chips, pressing deal, then waiting first for the settlement and then for the controls.
 */
#include "TableFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Logic/Profile/PlayerProfile.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"

StackedShoe::StackedShoe(const std::vector<CardObject>& top) : BaccaratDeck(8) {
    // Each stacked card is taken out of the rest of the shoe (never out of the stack laid so
    // far, so a stack may hold a card more than once, as eight decks do).
    std::size_t stacked = 0;
    // Goes backwards because each card is pushed to the front: for 7C, 6S the 6S goes in first and
    // the 7C lands ahead of it. The search skips the `stacked` cards already laid.
    for (auto it = top.rbegin(); it != top.rend(); ++it, ++stacked) {
        auto found = std::find_if(std::next(cards.begin(), std::ptrdiff_t(stacked)), cards.end(),
                                  [&](const CardObject& c) {
                                      return c.getSuite() == it->getSuite() &&
                                             c.getValue() == it->getValue();
                                  });
        if (found != cards.end()) cards.erase(found);
        cards.push_front(*it);
    }
}

// Trims from the back, so the stacked cards at the front are the last to go; a shoe of n cards or
// fewer stays as it is.
void StackedShoe::keepOnly(int n) {
    while (static_cast<int>(cards.size()) > n) cards.pop_back();
}

CardObject card(const std::string& code) {
    // The last character is the suit and the rest the rank, so "10H" splits into "10" and 'H',
    // giving value 10 and suite 2.
    const std::string rank = code.substr(0, code.size() - 1);
    const char suit = code.back();
    const int suite = suit == 'C' ? 0 : suit == 'D' ? 1 : suit == 'H' ? 2 : 3;
    int value = 0;
    if (rank == "J")
        value = CardObject::VALUE_JACK;
    else if (rank == "Q")
        value = CardObject::VALUE_QUEEN;
    else if (rank == "K")
        value = CardObject::VALUE_KING;
    else if (rank == "A")
        value = CardObject::VALUE_ACE;
    else
        value = std::stoi(rank);
    return CardObject(suite, value);
}

TableFixture::TableFixture() : TableFixture(Options{}) {}

TableFixture::TableFixture(const Options& options) {
    GameHarness::Options gameOptions;
    gameOptions.draw = options.draw;
    gameOptions.seed = 1;
    gameOptions.storedProfile = options.storedProfile;
    gameOptions.javaHost = options.javaHost;
    gameOptions.frameSize = options.frameSize;
    gameOptions.dpi = options.dpi;
    harness = std::make_unique<GameHarness>(gameOptions);
    harness->context().ledger().setSink(
        [this](const RoundRecord& round) { ledger.push_back(round); });
    engine::Director::getInstance()->replaceScene(
        BaccaratGameScene::createScene(options.theme, harness->context()));
    // The new scene has to be running before it can be looked up, hence the step.
    harness->step();
    scene = harness->findFirst<BaccaratGameScene>();
    if (!scene) ADD_FAILURE() << "the table did not open";
}

TableFixture::~TableFixture() = default;

void TableFixture::stackShoe(const std::vector<CardObject>& top) {
    scene->setShoe(std::make_unique<StackedShoe>(top));
}

void TableFixture::dropChip(int index, const engine::Vec2& to) {
    CoinToken* chip = scene->getTokens().at(static_cast<std::size_t>(index));
    // A failed assertion leaves only this function; the calling test carries on.
    ASSERT_NE(chip, nullptr) << "no tray chip " << index;
    harness->drag(GameHarness::centreOf(chip), to, 4);
    harness->step();
}

engine::Vec2 TableFixture::areaCentre(BaccaratGameScene::BetArea type) const {
    return scene->getBets().at(type).centre();
}

int TableFixture::stakeOn(BaccaratGameScene::BetArea type) const {
    const CoinToken* token = scene->getBets().at(type).token;
    return token ? token->getTotalValue() : 0;
}

void TableFixture::press(const std::string& buttonName) {
    harness->tap(harness->centreOf(buttonName));
    harness->step();
}

bool TableFixture::controlsOn() const {
    const engine::Button* deal = scene->getButtons().at(1);
    return !scene->isRoundInProgress() && deal && deal->isEnabled();
}

bool TableFixture::finishSettlement(float seconds) {
    return harness->advanceUntil([this] { return !scene->isRoundInProgress(); }, seconds);
}

bool TableFixture::waitForControls(float seconds) {
    return harness->advanceUntil([this] { return controlsOn(); }, seconds);
}

bool TableFixture::dealAndFinish(float seconds) {
    press("deal");
    // Without a round under way finishSettlement would succeed at once, so a deal that didn't
    // start is reported here. Each wait below gets the full `seconds`, up to 40 in total for 20.
    if (!scene->isRoundInProgress()) return false;
    return finishSettlement(seconds) && waitForControls(seconds);
}
