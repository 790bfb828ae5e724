// The verifiable shoe at the table: the fairness panel and its client seed button, the
// ledger's shoe fields, the reveal when the player leaves, and the word on a shoe that ended
// with the game.
#include <gtest/gtest.h>

#include "Logic/Fairness/FairnessFile.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "TableFixture.h"
#include "Views/UI/FairnessPanel.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace {

using Table = BaccaratGameScene;

bool showsText(GameHarness& game, const std::string& text) {
    bool found = false;
    game.forEachNode([&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node))
            found = found || label->getString().find(text) != std::string::npos;
    });
    return found;
}

FairnessPanel* openPanel(TableFixture& t) {
    t.press("fairness");
    return t.game().findFirst<FairnessPanel>();
}

void closePanel(TableFixture& t, FairnessPanel* panel) {
    t.game().tap(GameHarness::centreOf(panel->getBackground()->getChildByName("close")));
    t.game().advance(0.5f);
}

TEST(FairnessPanelTest, ShowsTheCommitmentBeforeTheFirstCardAndTakesANewClientSeedUntilThen) {
    TableFixture t;
    const FairShoe* shoe = t.table().getTable().getFairShoe();
    ASSERT_NE(shoe, nullptr);
    FairnessPanel* panel = openPanel(t);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(showsText(t.game(), shoe->getCommitment()));
    EXPECT_TRUE(showsText(t.game(), shoe->getClientText()));
    EXPECT_TRUE(showsText(t.game(), "cards dealt: 0 of 416"));
    EXPECT_TRUE(showsText(t.game(), "No shoe has been revealed yet."));

    const std::string before = shoe->getClientText();
    t.game().tap(GameHarness::centreOf(panel->getNewSeedButton()));
    t.game().step();
    const std::string changed = shoe->getClientText();
    EXPECT_NE(changed, before);
    EXPECT_TRUE(showsText(t.game(), changed));
    EXPECT_EQ(t.profile().getStringValue(ProfileKeys::CLIENT_SEED, "") + ":" +
                  std::to_string(shoe->getShoeNumber()),
              changed);
    closePanel(t, panel);
    EXPECT_EQ(t.game().findFirst<FairnessPanel>(), nullptr);

    // During the round the panel stays shut; after it the client seed is fixed.
    t.dropChip(0, t.areaCentre(Table::BET_PLAYER));
    t.press("deal");
    EXPECT_FALSE(t.table().getFairnessButton()->isEnabled());
    ASSERT_TRUE(t.finishSettlement());
    ASSERT_TRUE(t.waitForControls());
    ASSERT_EQ(t.rounds().size(), 1u);
    EXPECT_EQ(t.rounds()[0].shoe, shoe->getShoeNumber());
    EXPECT_EQ(t.rounds()[0].commitment, shoe->getCommitment());
    panel = openPanel(t);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->getNewSeedButton()->isEnabled());
    t.game().tap(GameHarness::centreOf(panel->getNewSeedButton()));
    EXPECT_EQ(shoe->getClientText(), changed);
    const int dealt = static_cast<int>(t.table().getTable().currentRound().cards.size());
    EXPECT_TRUE(showsText(t.game(), "cards dealt: " + std::to_string(dealt) + " of 416"));
}

TEST(FairnessPanelTest, LeavingTheTableRevealsTheShoeWithTheCardsItDealt) {
    TableFixture t;
    const FairShoe* shoe = t.table().getTable().getFairShoe();
    ASSERT_NE(shoe, nullptr);
    const uint64_t number = shoe->getShoeNumber();
    const std::string commitment = shoe->getCommitment();
    const std::string path = t.game().writableDir() + FAIRNESS_FILE;
    t.dropChip(0, t.areaCentre(Table::BET_PLAYER));
    ASSERT_TRUE(t.dealAndFinish());
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(path));
    const int dealt = static_cast<int>(t.table().getTable().currentRound().cards.size());

    // The table is gone once the loading screen replaces it.
    t.press("back");
    const auto text = engine::FileUtils::getInstance()->getStringFromFile(path);
    ASSERT_TRUE(text.has_value());
    const auto line = RevealedShoe::parse(*text);
    ASSERT_TRUE(line.has_value()) << *text;
    EXPECT_EQ(line->shoe, number);
    EXPECT_EQ(line->commitment, commitment);
    EXPECT_EQ(line->cardsDealt, dealt);
    EXPECT_EQ(t.profile().getStringValue(ProfileKeys::SHOE_IN_PLAY, ""), "");
    EXPECT_EQ(t.profile().getLongValue(ProfileKeys::SHOE_NUMBER, 0), static_cast<int64_t>(number));
}

TEST(FairnessPanelTest, AShoeAnOlderBuildLostIsListedInItsPlaceAsNeverRevealed) {
    const std::string commitment(64, 'e');
    TableFixture::Options options;
    options.storedProfile = [&](PlayerProfile& profile) {
        profile.setDefaults();
        profile.setLongValue(ProfileKeys::SHOE_NUMBER, 41);
        profile.setStringValue(ProfileKeys::SHOE_IN_PLAY, "41 " + commitment);
    };
    TableFixture t(options);
    ASSERT_NE(openPanel(t), nullptr);
    EXPECT_TRUE(showsText(t.game(), "Shoe 41  -  NEVER REVEALED: its seed was lost"));
    EXPECT_TRUE(showsText(t.game(), "Shoe 42"));
    EXPECT_TRUE(
        t.game().hasLog("hackyhack: shoe 41 ended with an older game; its seed was never "
                        "revealed"));
    EXPECT_EQ(t.profile().getStringValue(ProfileKeys::SHOE_IN_PLAY, ""), "");
}

}  // namespace
