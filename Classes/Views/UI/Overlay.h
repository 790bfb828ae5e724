// Base of every dialog: built in one go (Overlay::make, with the game context it reads and plays
// through), placed over a scene (or over one node of it), keeps touches from the game below while
// it is up and removes itself when it closes. A subclass builds its elements in its own init and
// states only how it differs: its show variant and z-order, its touch guard, and what its hide
// runs before the removal. The context comes in through the only constructor, so a dialog
// cannot be made without one.
// While it is the topmost dialog it takes every key: Back presses its close button (one
// without, such as the chest opening or the level-up celebration, ignores Back) and no other
// key reaches what lies below.
// The mouse wheel never reaches what lies below a dialog.
#pragma once

#include <functional>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

class GameContext;

namespace engine {
class EventListenerKeyboard;
class EventListenerMouse;
class EventListenerTouchOneByOne;
class FiniteTimeAction;
class Scene;
class ScrollView;
class Sprite;
}  // namespace engine

class Overlay : public engine::Node {
  public:
    // A subclass takes this constructor over (using Overlay::Overlay) and is made with make().
    explicit Overlay(GameContext& game) : context(&game) {}

    // The dialogs' create pattern: constructed with the context, then init(args...), then
    // handed to the auto-release pool; null (and nothing leaked) when init fails.
    //   return Overlay::make<GiftView>(game, amount);
    template <class T, class... Args>
    static T* make(GameContext& game, Args&&... args) {
        static_assert(std::is_base_of_v<Overlay, T>);
        T* made = new (std::nothrow) T(game);
        if (!made) return nullptr;
        if (!made->init(std::forward<Args>(args)...)) {
            delete made;
            return nullptr;
        }
        made->autorelease();
        return made;
    }

    // The scene the node hangs in: the node itself if it is one, else its parent's scene.
    static engine::Scene* findScene(engine::Node* node);

    // Closes the dialog; the default fades it out over 0.2 s and removes it.
    virtual void hide();

    // The shared button protocol; released buttons go to ProcessButtonAction.
    void onButtonPressed(engine::Ref* sender, engine::Widget::TouchEventType type);
    virtual void ProcessButtonAction(engine::Button* button) = 0;

    engine::Sprite* getBackground() const { return background; }
    // True from the start of hide() until the removal.
    bool isClosing() const { return closing; }

    void onEnter() override;

  protected:
    // Cascading opacity, then the background picture anchored at its bottom-left corner
    // at the origin; the overlay takes its size and its anchor moves to the middle.
    bool initWithBackground(const std::string& picture, bool cascadeBackground = true);
    // A button reporting to onButtonPressed, named, with no disabled picture.
    engine::Button* makeButton(const std::string& normal, const std::string& pressed,
                               const std::string& name);
    // A vertical list on the background, its bottom-left corner at `at`: no scroll bar,
    // flung with inertia and bouncing at its ends. The caller sets its inner size and rows.
    engine::ScrollView* addScrollList(const std::string& listName, engine::Vec2 at,
                                      engine::Size size);
    // A swallowing listener that claims every touch; with outsideTapCloses a touch that
    // ends outside the overlay's box closes it.
    void addTouchGuard(bool outsideTapCloses);

    // Scene-seeking show: centred on the scene above `node`; false (and nothing shown)
    // when there is none.
    bool showInScene(engine::Node* node, int z);
    // Direct show: centred on `parent`.
    void showOn(engine::Node* parent, int z);
    // Runs `before` (may be null), then the on-close callback if set, then removes the
    // overlay with clean-up.
    void hideWith(engine::FiniteTimeAction* before);

    // What the dialog reads and plays through, from its construction on.
    GameContext* const context;
    std::function<void()> onClose;
    engine::Sprite* background = nullptr;
    engine::EventListenerTouchOneByOne* guard = nullptr;  // owned by the dispatcher
    // The button Back presses, found by name among the overlay's descendants.
    std::string backButtonName = "close";

  private:
    // Back while this dialog is on top; always handled, so nothing below hears it.
    void onBack();

    engine::EventListenerKeyboard* keys = nullptr;  // owned by the dispatcher
    engine::EventListenerMouse* wheel = nullptr;    // owned by the dispatcher
    bool outsideTapCloses = false;
    bool closing = false;
};
