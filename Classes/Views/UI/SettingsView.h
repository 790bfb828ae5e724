// The settings dialog: a scrolling list with the privacy policy, a switch for each row of the
// settings table (Logic/Profile/SettingsTable.h) in its order, the invitations and the entries
// not offered yet.
#pragma once

#include <functional>
#include <string>

#include "Views/UI/Overlay.h"

namespace engine {
class ScrollView;
}

class SettingsView : public Overlay {
  public:
    using Overlay::Overlay;
    static SettingsView* create(std::function<void()> onClose, GameContext& game);
    bool init(std::function<void()> onClose);

    // Centred on the scene that holds `node`, z 100.
    void show(engine::Node* node);
    void ProcessButtonAction(engine::Button* button) override;
    // Records a switch of the settings table in the profile, applying music and sounds at once.
    void onSwitchStateChanged(bool on, const std::string& name);

    engine::ScrollView* getScrollView() const { return list; }

  private:
    void close(engine::Button* button);
    void showComingSoon();
    // channel: 0 = WhatsApp, 1 = e-mail, 2 = SMS.
    void invite(int channel);
    void openPrivacyPolicy();

    engine::ScrollView* list = nullptr;  // owned by the background
};
