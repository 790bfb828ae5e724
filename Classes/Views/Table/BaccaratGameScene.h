// The baccarat table of one city: felt with its five bet areas, logo, top bar, the Player and
// Banker hands, the chip tray, the NO COMMISSION toggle, the clear / deal / rebet row and the
// sliding results tab. Shows every round played at the table: betting, the deal with the
// timing the player sees, the outcome and the chips' flights; what a round does to the
// player (coins, level, file, ledger, counters) is its TableSession's.
//
//   director->replaceScene(BaccaratGameScene::createScene("city3", game));
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Host/GameContext.h"
#include "Logic/Cards/Shoe.h"
#include "Logic/Fairness/FairnessBook.h"
#include "Logic/Scoreboard/Scoreboard.h"
#include "Logic/Table/BaccaratRules.h"
#include "Logic/Table/BaccaratTable.h"
#include "Logic/Table/RoundLedger.h"
#include "Logic/Table/TableSession.h"
#include "Views/UI/CoinToken.h"
#include "engine/core/RefVector.h"
#include "engine/input/EventKeyboard.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class Scene;
class Sprite;
}  // namespace engine

class BaccaratHand;
class ScoreboardView;
class TopBar;

// Deriving from BetAreas makes BaccaratGameScene::BET_PLAYER and friends the very names of
// the rules' bet areas.
class BaccaratGameScene : public engine::Layer, public BetAreas {
  public:
    // One bet area and the stack lying on it; a plain record copied by value.
    struct BaccaratBet {
        BetArea type = BET_PLAYER;
        engine::Rect area;           // in background coordinates, which equal the scene's
        CoinToken* token = nullptr;  // the stack on the area (a child of the felt), or null

        BaccaratBet() = default;
        BaccaratBet(BetArea betType, const engine::Rect& betArea) : type(betType), area(betArea) {}
        engine::Vec2 centre() const {
            return {area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2};
        }
    };

    static engine::Scene* createScene(std::string themeName, GameContext& game);
    static BaccaratGameScene* create(std::string themeName, GameContext& game);

    ~BaccaratGameScene() override;
    void onEnter() override;
    virtual bool init(std::string themeName);

    void PlayBackgroundMusic();
    void onBackButtonPressed();
    void onButtonPressed(engine::Ref* sender, engine::Widget::TouchEventType type);
    void ProcessButtonAction(engine::Button* button);
    // The tray, the button row and the top bar together; the results tab always stays on.
    void enableInput(bool enabled);
    // Keys with no dialog open, each pressing its button as a tap would (so nothing happens
    // while that button is off): Back the top bar's back button, Space or Enter deal,
    // Backspace clear, R rebet, H the results tab, N the no-commission toggle.
    bool onKeyPressed(engine::KeyCode key);
    // A dialog (any overlay) is open over the table.
    bool isDialogOpen() const;

    // --- Betting.
    bool onTokenAction(CoinToken::CoinTokenEvent event, CoinToken* token);
    void showPlaceBet();
    void showNotEnoughView();

    // --- The round.
    void newRound();
    void playRound();
    void checkWinOrLose(int playerPoints, int bankerPoints);
    void cleanTable(Outcome winner);
    // Coins are 64-bit: a settlement of large stakes cannot wrap. The second and fourth
    // arguments are not used.
    void increasePlayerValues(int64_t coins, int, unsigned int experience, bool);

    // The round's net as the result over the table shows it: "+950", "\u221250", "Push".
    static std::string roundResultText(const BaccaratRound& round);

    // --- Results history.
    void rebuildHistory();

    // --- The verifiable shoe: the panel with its commitment, client text and revealed shoes.
    void showFairnessPanel();
    // The dialog of the shoe's round `index` (0 for its first), opened from the full board.
    void showShoeRound(int index);
    // --- Scoreboard.
    // Slides the full board out of the strip or back (the strip's tap, a key); false while
    // it is still sliding.
    bool toggleScoreboard();
    // Reads "Colour-blind marks" from the profile and redraws the scoreboard and the results
    // tab with it (at opening, and whenever the setting changes).
    void refreshColourBlindMarks();
    bool isColourBlindMarks() const { return colourBlindMarks; }
    // Keeps the marks and the board's odds block in step with their settings while the
    // table is open.
    void followBoardSettings();
    const Scoreboard& getScoreboard() const { return scoreboard; }
    ScoreboardView* getScoreboardView() const { return scoreboardView; }

    // --- The table's rules: standard, or no commission (kept in the profile for every visit).
    TableRules getRules() const { return rules; }
    // Between rounds only; false (nothing changed) while a round is under way.
    bool setNoCommission(bool on);
    engine::Button* getRulesToggle() const { return rulesToggle; }

    // --- What the table holds, for tests, tools and support.
    // By area, in the order of BaccaratRules::BET_AREAS.
    using Bets = std::array<BaccaratBet, BET_AREA_COUNT>;
    const Bets& getBets() const { return bets; }
    const BaccaratRules::Stakes& getLastBets() const { return lastBets; }
    const std::list<Outcome>& getHistory() const { return history; }
    const std::string& getThemeName() const { return themeName; }
    int getChapter() const { return chapter; }
    bool isHistoryOpened() const { return historyOpened; }
    bool isRoundInProgress() const { return table.isRoundInProgress(); }
    // The table's game as data: the shoe, the model hands and the rounds of this visit.
    const BaccaratTable& getTable() const { return table; }
    Shoe* getShoe() const { return &table.getShoe(); }
    // Lays a shoe of the caller's making on the table (a support tool, or a test's stacked
    // shoe); it is still replaced at a deal when it cannot play a whole round.
    void setShoe(std::unique_ptr<Shoe> newShoe);
    FairnessBook& getFairnessBook() { return fairness; }
    engine::Button* getFairnessButton() const { return fairnessButton; }
    const engine::RefVector<CoinToken>& getTokens() const { return tokens; }
    const engine::RefVector<engine::Button>& getButtons() const { return buttons; }
    BaccaratHand* getPlayerHand() const { return playerHand; }
    BaccaratHand* getBankerHand() const { return bankerHand; }
    TopBar* getTopBar() const { return topBar; }
    engine::Button* getOpenButton() const { return openButton; }
    engine::Sprite* getBackground() const { return background; }
    engine::Sprite* getHistoryTab() const { return historyTab; }
    engine::Node* getHistoryNode() const { return historyNode; }
    engine::Node* getTokensNode() const { return tokensNode; }
    // The tray chip chosen for placing chips with taps, or null; kept for the visit.
    CoinToken* getSelectedChip() const { return selectedChip; }
    // The total lying on the bet areas, and the label by the controls that shows it.
    int64_t getStakeTotal() const;
    engine::Label* getStakeLabel() const { return stakeLabel; }

    // Finished rounds of the scene's game context, modulo 8, shared by every table.
    int getSpinningCount() const;
    void setSpinningCount(int count);
    GameContext& getContext() const { return *context; }

  protected:
    explicit BaccaratGameScene(GameContext& game);

  private:
    using Layer::init;

    // Betting helpers.
    bool dropToken(CoinToken* copy);
    bool tapStack(CoinToken* stack);
    bool tapTrayChip(CoinToken* chip);
    // One chip of the selected tray chip's value onto `area`, exactly as if dropped there.
    void placeSelectedChip(const BaccaratBet& area);
    // Taps on the felt of a bet area while a tray chip is selected.
    void listenForAreaTaps();
    const BaccaratBet* areaAt(const engine::Vec2& point) const;
    void refreshStake();
    // CLEAR is lit only while a stack lies on the table, REBET only while some last bet is
    // above 0 and the table does not already hold the last bets; both off during a round.
    void refreshBetButtons();
    bool canRebet() const;
    // The felt's labels that follow the rules: the rule line and the Banker's pays.
    void buildFeltLabels();
    void refreshRulesLabels();
    void placeRulesToggle();
    void keepRulesToggleOffTheRow();
    void clearBets();
    void rebet();
    void deal();
    void startRound(int64_t total);
    // Sends a stack off the table to `to` at `speed` points per second; it removes itself.
    void sendStackAway(CoinToken* stack, const engine::Vec2& to, float speed);
    void showNotice(engine::Node* notice);
    void slideHistoryTab();
    void buildScoreboard();
    // On a phone: the board over the whole screen, its close control, keys and cover.
    void coverTableWithBoard();
    // The scoreboard follows the table's shoe: a new one starts it over.
    void followShoe();
    // The shown round's outcome goes on the roads and into the shoe's counts.
    void recordOnScoreboard();
    // Once per round, when the controls come back: the odds of the next round.
    void showNextRoundOdds();
    engine::Button* makeButton(const std::string& normal, const std::string& pressed,
                               const std::string& name);
    // Deals the round's next card of `hand` to its view; `onDone` as for HandView::Hit.
    void dealCard(BaccaratHand* hand, float delay, std::function<void()> onDone);
    // A third card: dealt open, or face down to be squeezed; `then` follows either way.
    void dealThirdCard(BaccaratHand* hand, std::function<void()> then);
    // Lets the player squeeze card `index` of `hand`; once it turns, its points show and
    // `then` follows after the usual short pause.
    void squeeze(BaccaratHand* hand, int index, std::function<void()> then);
    void showOpenButton(BaccaratHand* hand);
    // The first card of a squeeze phase is ready: in 8 s every card still down turns.
    void startSqueezePhase();
    // OPEN ALL, and the phase's timer: every face-down card turns at once.
    void openAllCards();
    int faceDownCards() const;
    void showRoundResult(const BaccaratRound& round);
    // From the outcome until the sweep: the winning areas glow ("glow<type>") and the pushed
    // ones say PUSH ("push<type>"), staked or not.
    void markAreas(const BaccaratRound& round);
    // The shoe just ended: "NEW SHOE" ("newShoe") with its rounds and Banker / Player / Tie
    // counts over a shuffle, and where to check it when it was a verifiable shoe (revealed).
    void showShoeEnd(const ShoeStatistics& ended, bool revealed);
    // The level-up overlay, shown just before the level is reached.
    void showLevelUp();
    // A time of the round's timeline at the round's pace.
    float paced(float seconds) const;
    // Every movement of coins reaches the file at once, so a crash or a kill by the system
    // loses nothing already settled.
    void saveProfile();
    TableSession::Hooks sessionHooks();
    // Runs `then` after `seconds` of the timeline, at the round's pace.
    void after(float seconds, std::function<void()> then);
    engine::Vec2 toPlayer() const;
    engine::Vec2 toHouse() const;

    GameContext* context = nullptr;
    engine::Button* rebetButton = nullptr;
    engine::Button* clearButton = nullptr;
    engine::Button* fairnessButton = nullptr;  // owned by the felt
    engine::Node* buttonsNode = nullptr;
    engine::Node* tokensNode = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* historyTab = nullptr;
    engine::Node* historyNode = nullptr;
    engine::RefVector<CoinToken> tokens;
    engine::RefVector<engine::Button> buttons;
    BaccaratHand* playerHand = nullptr;
    BaccaratHand* bankerHand = nullptr;
    // Declared before the views' pointers for clarity only: the hand views read its hands, and
    // they are children of this layer, released after its members. The book comes first: the
    // table opens its first shoe from it.
    FairnessBook fairness;
    BaccaratTable table;
    TopBar* topBar = nullptr;
    Bets bets;
    BaccaratRules::Stakes lastBets{};
    std::list<Outcome> history;
    TableRules rules = TableRules::Standard;
    engine::Button* rulesToggle = nullptr;
    engine::Label* rulesLine = nullptr;
    std::array<engine::Label*, BET_AREA_COUNT> paysLabels{};
    std::string themeName;
    int chapter = 1;
    bool historyOpened = false;
    bool controlsOn = true;             // the tray and the button row take input (enableInput)
    CoinToken* selectedChip = nullptr;  // one of `tokens`
    engine::Label* stakeLabel = nullptr;
    const BaccaratBet* tappedArea = nullptr;  // where the area tap under way began
    // The round under way: its pace (1, or less for fast deal) and whether cards are squeezed.
    float pace = 1.f;
    bool squeezeCards = false;
    engine::Button* openButton = nullptr;   // turns the card being squeezed
    BaccaratHand* squeezingHand = nullptr;  // whose card it is, or null
    int squeezePhase = 0;  // counts phases, so a finished phase's timer does nothing
    bool squeezePhaseRunning = false;

    Scoreboard scoreboard;
    ScoreboardView* scoreboardView = nullptr;
    int scoreboardShoe = 0;  // the table's shoe count the scoreboard was started for
    bool colourBlindMarks = false;

    // What the round does to the player: coins, level, file, ledger and counters.
    TableSession session;
};
