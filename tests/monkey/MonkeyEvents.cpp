// One input event of a random kind, aimed most of the time at what the screen offers: the
// buttons and chips of the dialog on top, else of the whole screen.
#include <algorithm>
#include <iterator>
#include <string>

#include "Host/HostConstants.h"
#include "Monkey.h"
#include "SandboxHost.h"
#include "Views/Table/BaccaratGameScene.h"
#include "Views/UI/FairnessPanel.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "gamesupport/GameHarness.h"

namespace monkey {

using sandbox::SandboxHost;
namespace {

enum class Kind {
    Tap,
    DragChip,
    Drag,
    LongPress,
    TapAnywhere,
    TwoFingers,
    CancelledPress,
    Wait,
    Background,
    ClockJump,
    HostAnswer,
    Key,
};

struct KindWeight {
    Kind kind;
    const char* name;
    double weight;
};

constexpr KindWeight KINDS[] = {
    {Kind::Tap, "tap", 44},
    {Kind::DragChip, "drag a chip", 18},
    {Kind::Drag, "drag", 6},
    {Kind::LongPress, "long press", 4},
    {Kind::TapAnywhere, "tap anywhere", 6},
    {Kind::TwoFingers, "two fingers", 5},
    {Kind::CancelledPress, "cancelled press", 2},
    {Kind::Wait, "wait", 10},
    {Kind::Background, "background", 1.5},
    {Kind::ClockJump, "clock jump", 1},
    {Kind::HostAnswer, "host answers", 0.6},
    {Kind::Key, "key", 1},
};

// The table's keys: deal, clear, rebet, the results tab, the scoreboard and the rules (Back
// comes with the dialogs' own handling).
constexpr engine::KeyCode KEYS[] = {
    engine::KeyCode::Space, engine::KeyCode::Enter, engine::KeyCode::Backspace, engine::KeyCode::R,
    engine::KeyCode::H,     engine::KeyCode::Tab,   engine::KeyCode::N};

const char* nameOf(Kind kind) {
    for (const KindWeight& k : KINDS)
        if (k.kind == kind) return k.name;
    return "?";
}

}  // namespace

void Monkey::playEvent() {
    const Screen screen = lookAt(game->scene());
    noteScreens(screen);

    // Most touches go to the dialog on top, which is what a player would poke at.
    std::vector<Target> pool;
    if (engine::Node* top = screen.topDialog(); top && chance(0.85)) {
        for (const Target& target : screen.targets)
            if (target.overlay == top) pool.push_back(target);
    }
    if (pool.empty()) pool = screen.targets;

    const bool roundRunning = screen.table && screen.table->isRoundInProgress();
    // While a round runs little but the results tab answers, and a loading screen takes no
    // touches at all: mostly let them play.
    const bool mostlyWait = roundRunning || screen.targets.empty();
    Kind kind = Kind::Wait;
    if (!(mostlyWait && chance(0.8))) {
        std::vector<double> weights;
        for (const KindWeight& k : KINDS) {
            // Chips are dragged and keys pressed at the table; elsewhere keys do nothing.
            const bool atTable = screen.table != nullptr;
            double weight = k.weight;
            if (k.kind == Kind::DragChip && atTable) weight *= 2;
            if (k.kind == Kind::Key && !atTable) weight = 0;
            weights.push_back(weight);
        }
        const std::size_t pick =
            std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random);
        kind = KINDS[pick].kind;
    }

    std::vector<Target> chips;
    for (const Target& target : pool)
        if (target.kind == Target::Kind::SourceChip) chips.push_back(target);
    if (kind == Kind::DragChip && chips.empty()) kind = Kind::Tap;
    if (pool.empty() && (kind == Kind::Tap || kind == Kind::Drag || kind == Kind::LongPress ||
                         kind == Kind::CancelledPress))
        kind = Kind::TapAnywhere;
    ++kinds[nameOf(kind)];

    auto pickTarget = [&]() -> const Target& {
        std::vector<double> weights;
        for (const Target& target : pool) weights.push_back(target.weight);
        return pool[std::discrete_distribution<std::size_t>(weights.begin(),
                                                            weights.end())(random)];
    };

    switch (kind) {
        case Kind::Tap:
            tapTarget(pickTarget());
            break;
        case Kind::DragChip:
            dragChip(chips[randomInt(0, static_cast<int>(chips.size()) - 1)]);
            break;
        case Kind::Drag:
            dragFrom(pickTarget());
            break;
        case Kind::LongPress:
            longPress(pickTarget());
            break;
        case Kind::TapAnywhere: {
            const engine::Vec2 p = randomPoint();
            down(p, 0);
            frames(randomInt(0, 2));
            up(p, 0);
            break;
        }
        case Kind::TwoFingers:
            twoFingers(pool);
            break;
        case Kind::CancelledPress:
            cancelledPress(pickTarget());
            break;
        case Kind::Wait:
            // A wait in the fairness panel is the player typing there.
            if (dynamic_cast<FairnessPanel*>(screen.topDialog())) {
                ++kinds["type text"];
                typeText();
                break;
            }
            advance(
                std::uniform_real_distribution<float>(0.1f, roundRunning ? 3.0f : 2.0f)(random));
            break;
        case Kind::Background:
            visitBackground();
            break;
        case Kind::ClockJump:
            // The hour of the bonus chest passes in a moment.
            clockJumps += 3601;
            break;
        case Kind::HostAnswer:
            answerFromHost();
            break;
        case Kind::Key:
            pressKey(KEYS[randomInt(0, static_cast<int>(std::size(KEYS)) - 1)], screen);
            break;
    }
    frames(randomInt(0, 6));
}

void Monkey::typeText() {
    // Letters, digits and the two marks a client seed takes, and what it does not: a space,
    // punctuation, a colon, a two-byte letter.
    static const char* const PIECES[] = {"a", "Z", "7", "_", "-", " ", "!", ":", "\xc3\xa9"};
    std::string text;
    const int count = randomInt(1, 40);
    for (int i = 0; i < count; ++i)
        text += PIECES[randomInt(0, static_cast<int>(std::size(PIECES)) - 1)];
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    while (!text.empty()) {
        std::size_t size = std::min<std::size_t>(text.size(), 31);
        while (size < text.size() && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
            --size;
        dispatcher->textEntered(text.substr(0, size));
        text.erase(0, size);
    }
    if (chance(0.5)) game->pressKey(engine::KeyCode::Enter);
}

void Monkey::tapTarget(const Target& target) {
    if (target.kind == Target::Kind::List) {
        dragFrom(target);
        return;
    }
    const engine::Vec2 p = pointIn(target.rect, 0.2f);
    down(p, 0);
    frames(randomInt(0, 3));
    up(p, 0);
}

void Monkey::pressKey(engine::KeyCode key, const Screen& screen) {
    const TableState before = tableState();
    const bool underDialog = screen.table && !screen.dialogs.empty();
    const bool historyOpen = screen.table && screen.table->isHistoryOpened();
    game->pressKey(key);
    // What a key does, it does at once.
    if (underDialog && key != engine::KeyCode::Back) {
        const TableState now = tableState();
        if (now.inRound != before.inRound || now.stakes != before.stakes ||
            now.coins != before.coins || screen.table->isHistoryOpened() != historyOpen)
            finding("a key played on the table behind the " + dialogName(screen.dialogs.back()));
    }
    afterStep("a key", before);
}

void Monkey::dragChip(const Target& source) {
    engine::Vec2 to = randomPoint();
    if (auto* table = lookAt(game->scene()).table; table && !chance(0.15)) {
        const auto& bets = table->getBets();
        auto it = bets.begin();
        std::advance(it, randomInt(0, static_cast<int>(bets.size()) - 1));
        const engine::Rect area = it->area;
        to = pointIn(area, 0.05f);
        // The borders between the areas belong to the earlier area in the table's order.
        if (chance(0.08)) to.x = chance(0.5) ? 595.f : 771.f;
    }
    const engine::Vec2 from = pointIn(source.rect, 0.25f);
    down(from, 0);
    frame();
    const int moves = randomInt(1, 10);
    for (int i = 1; i <= moves; ++i) {
        move(from + (to - from) * (float(i) / float(moves)), 0);
        frames(randomInt(0, 2));
    }
    if (chance(0.08)) {
        cancel(to, 0);
    } else {
        up(to, 0);
    }
}

void Monkey::dragFrom(const Target& target) {
    const engine::Vec2 from = pointIn(target.rect, 0.1f);
    std::uniform_real_distribution<float> offset(-450.f, 450.f);
    const engine::Vec2 to(std::clamp(from.x + offset(random), 0.f, 1366.f),
                          std::clamp(from.y + offset(random), 0.f, 768.f));
    down(from, 0);
    const int moves = randomInt(1, 12);
    for (int i = 1; i <= moves; ++i) {
        move(from + (to - from) * (float(i) / float(moves)), 0);
        frame();
    }
    up(to, 0);
    // Let a flung list run out of inertia now and then.
    if (chance(0.3)) advance(1.0f);
}

void Monkey::longPress(const Target& target) {
    engine::Vec2 p = pointIn(target.rect, 0.2f);
    down(p, 0);
    const int holdFrames = randomInt(30, 180);
    for (int i = 0; i < holdFrames; ++i) {
        if (chance(0.05)) {
            p = p + engine::Vec2(float(randomInt(-6, 6)), float(randomInt(-6, 6)));
            move(p, 0);
        }
        frame();
    }
    up(p, 0);
}

void Monkey::twoFingers(const std::vector<Target>& targets) {
    auto somewhere = [&]() {
        if (targets.empty() || chance(0.2)) return randomPoint();
        return pointIn(targets[randomInt(0, static_cast<int>(targets.size()) - 1)].rect, 0.2f);
    };
    engine::Vec2 a = somewhere();
    engine::Vec2 b = somewhere();
    down(a, 0);
    frames(randomInt(0, 3));
    down(b, 1);
    const int moves = randomInt(0, 6);
    for (int i = 0; i < moves; ++i) {
        const int id = randomInt(0, 1);
        engine::Vec2& p = id == 0 ? a : b;
        p = p + engine::Vec2(float(randomInt(-80, 80)), float(randomInt(-80, 80)));
        move(p, id);
        frame();
    }
    // A finger that lands again without having been lifted takes the place of the old one.
    if (chance(0.15)) down(a, 0);
    const bool firstUp = chance(0.5);
    for (int id : {firstUp ? 0 : 1, firstUp ? 1 : 0}) {
        if (chance(0.15)) {
            cancel(id == 0 ? a : b, id);
        } else {
            up(id == 0 ? a : b, id);
        }
        frames(randomInt(0, 2));
    }
}

void Monkey::cancelledPress(const Target& target) {
    const engine::Vec2 p = pointIn(target.rect, 0.2f);
    down(p, 0);
    frames(randomInt(1, 5));
    cancel(p, 0);
}

void Monkey::visitBackground() {
    const TableState before = tableState();
    game->toBackground();
    afterStep("going to the background", before);
    checkSavedProfile("after going to the background");
    // Nothing moves while the game is away, so the watchdogs do not count that time.
    const int awayFrames = randomInt(0, 90);
    backgroundSeconds += awayFrames * double(game->frameTime());
    frames(awayFrames);
    const TableState away = tableState();
    game->toForeground();
    afterStep("coming back to the foreground", away);
}

void Monkey::answerFromHost() {
    // A pending purchase or a late reward reaches the game whatever screen is up, in the
    // middle of a round too. An id outside the store must credit nothing.
    static const char* const products[] = {
        IAP1_CONST_CHAR_ID, IAP2_CONST_CHAR_ID, IAP3_CONST_CHAR_ID, IAP4_CONST_CHAR_ID,
        IAP5_CONST_CHAR_ID, IAP6_CONST_CHAR_ID, IAP7_CONST_CHAR_ID, "com.example.elsewhere.iap1"};
    if (chance(0.6)) {
        SandboxHost::buyFromStore(products[randomInt(0, 7)]);
        ++storePurchasesAsked;
    } else {
        SandboxHost::playVideo();
        ++videosAsked;
    }
}

}  // namespace monkey
