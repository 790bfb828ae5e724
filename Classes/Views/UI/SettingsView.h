// The settings dialog: a scrolling list with the privacy policy, the music, sound and
// notification switches, the table preferences (fast deal, squeeze, colour-blind marks),
// the invitations and the entries not offered yet.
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
    // Applies a switch to the audio at once and records it in the profile.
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
