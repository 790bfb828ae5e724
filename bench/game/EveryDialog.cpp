/*
 * Creates seven dialogs in turn and shows each over the same node without closing the one before,
 * then returns how many could be created. A result below seven means that some create gave null.
 */
#include "EveryDialog.h"

#include "Views/UI/ChestsView.h"
#include "Views/UI/CongratulationsView.h"
#include "Views/UI/MessageAlert.h"
#include "Views/UI/PopupMenu.h"
#include "Views/UI/RatemeAlert.h"
#include "Views/UI/SettingsView.h"
#include "Views/UI/ShopView.h"
#include "Views/UI/UIConstants.h"

namespace bench {

int openEveryDialog(engine::Node* on, GameContext& game) {
    if (!on) return 0;
    int opened = 0;
    // Hands the pointer back so that counting fits inside each if. The parameter is generic
    // because show is then called on the dialog's own type.
    const auto count = [&opened](auto* dialog) {
        if (dialog) ++opened;
        return dialog;
    };
    if (auto* d = count(ShopView::create(game))) d->show(on);
    // The dialogs that want a callback get one that does nothing.
    if (auto* d = count(SettingsView::create([] {}, game))) d->show(on);
    if (auto* d = count(PopupMenu::create(game))) d->show(on);
    if (auto* d = count(ChestsView::create(ChestsView::BONUS_TYPE_DAILY, [] {}, game))) d->show(on);
    if (auto* d = count(MessageAlert::create("Sorry, This feature will be available for the "
                                             "next update!",
                                             game)))
        d->show(on);
    if (auto* d = count(RatemeAlert::create(MCONSTANTS_TEXT_RATEME, game))) d->show(on);
    if (auto* d =
            count(CongratulationsView::create(CongratulationsView::CONGRATULATION_LEVEL_UP, [] {}, game)))
        d->show(on);
    return opened;
}

}  // namespace bench
