/*
 * Builds the lists of asset names, relative to the pack's directory, that the tests look up. Fixed
 * names are written out, and numbered or patterned ones are produced by loops through the two
 * format helpers. allNames joins the three lists, so a name added to one of them is also covered
 * by the tests that walk the full list.
 */
#include "AssetNames.h"

#include <cstdio>

namespace assets {

namespace {

// The pattern must hold exactly one %s, and a result over 255 characters would be cut. A const
// char* argument converts to std::string and so lands here, while an int picks the other overload;
// c_str() is needed because a variadic call cannot take a std::string.
std::string format(const char* pattern, const std::string& value) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, value.c_str());
    return buffer;
}

// The pattern must hold exactly one %d. Numbers get no leading zeros: 1 in "city%d" gives "city1".
std::string format(const char* pattern, int value) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

}  // namespace

// Each name may appear once only: AssetPackTest compares the list's length with that of a set made
// from it. A name that a loop below already produces must therefore not be added to the fixed
// part.
std::vector<std::string> pictureNames() {
    std::vector<std::string> names = {
        "ui/quorvel_logo.png",
        "ui/Baccarat/background.png",
        "ui/Baccarat/background_left.png",
        "ui/Baccarat/background_right.png",
        "ui/Baccarat/chip_tray.png",
        "ui/Baccarat/fairness_icon.png",
        "ui/Baccarat/fairness_icon_pressed.png",
        "ui/Baccarat/logo.png",
        "ui/Baccarat/player_win.png",
        "ui/Baccarat/banker_win.png",
        "ui/Baccarat/tie.png",
        "ui/Baccarat/clear_button.png",
        "ui/Baccarat/clear_button_pressed.png",
        "ui/Baccarat/deal_button.png",
        "ui/Baccarat/deal_button_pressed.png",
        "ui/Baccarat/rebet_button.png",
        "ui/Baccarat/rebet_button_pressed.png",
        "ui/Baccarat/fairness_button.png",
        "ui/Baccarat/fairness_button_pressed.png",
        "ui/Baccarat/fairness_back.png",
        "ui/MainMenu/player_back.png",
        "ui/MainMenu/rules_back.png",
        "ui/MainMenu/rules_button.png",
        "ui/Baccarat/new_seed_button.png",
        "ui/Baccarat/new_seed_button_pressed.png",
        "ui/Baccarat/seed_field.png",
        "ui/Baccarat/seed_field_pressed.png",
        "ui/Baccarat/check_button.png",
        "ui/Baccarat/check_button_pressed.png",
        "ui/Baccarat/copy_button.png",
        "ui/Baccarat/copy_button_pressed.png",
        "ui/Baccarat/round_back.png",
        "ui/Baccarat/rounds_back.png",
        "ui/Baccarat/close_round_button.png",
        "ui/Baccarat/close_round_button_pressed.png",
        "ui/Baccarat/open_button.png",
        "ui/Baccarat/open_button_pressed.png",
        "ui/Baccarat/rules_toggle.png",
        "ui/Baccarat/rules_toggle_on.png",
        "ui/BlackJack/points.png",
        "ui/Cards/card.png",
        "ui/Cards/card_shadow.png",
        "ui/Baccarat/peel_shadow.png",
        "ui/Baccarat/peel_curl.png",
        "ui/Chests/bonus_chests_back.png",
        "ui/Chests/character_dailybonus.png",
        "ui/Chests/getcoins.png",
        "ui/Cities/lock.png",
        "ui/Cities/lock_pop.png",
        "ui/Roulette/history_tab.png",
        "ui/Roulette/magnifier.png",
        "ui/Roulette/coin_ring.png",
        "ui/Roulette/result_back.png",
        "ui/Shop/shop_back.png",
        "ui/Shop/buycoins_normal.png",
        "ui/Shop/getfreecoins_normal.png",
        "ui/Shop/shop_selector.png",
        "ui/Shop/shop_purple_strip.png",
        "ui/Shop/shop_blue_strip.png",
        "ui/Shop/shop_best_value.png",
        "ui/Shop/shop_most_popular.png",
        "ui/Shop/coin.png",
        "ui/MainMenu/popup_menu/popup_menu.png",
        "effects/bigwin_light.png",
        "effects/levelup_arrow.png",
    };
    for (const char* suit : {"C", "D", "H", "S"}) {
        // Ranks are strings and not single characters because "10" has two.
        for (const char* rank :
             {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"}) {
            // Rank comes before suit, as in "ui/Cards/10C.png". The std::string around rank is
            // required, since two char pointers cannot be added. Four suits by thirteen ranks give
            // 52 names.
            names.push_back(format("ui/Cards/%s.png", std::string(rank) + suit));
        }
    }
    // Two pictures for each of 8 ids make 16 names, a number the tests check; changing the range
    // means changing it there too.
    for (int city = 1; city <= 8; ++city) {
        const std::string id = format("city%d", city);
        names.push_back(format("ui/Cities/%s/button.png", id));
        names.push_back(format("ui/Cities/%s/logo.png", id));
    }
    // Skins count from 0, while the cities and chest frames count from 1.
    for (int skin = 0; skin <= 3; ++skin)
        names.push_back(format("ui/Roulette/coin_blank%d.png", skin));
    for (int frame = 1; frame <= 8; ++frame) {
        names.push_back(format("ui/Chests/bonus_chests_in_%d.png", frame));
    }
    // These frames and the eight above form one family in the tests, where all must have the same
    // size.
    for (int frame = 1; frame <= 4; ++frame) {
        names.push_back(format("ui/Chests/bonus_chests_empty_%d.png", frame));
    }
    // The words are lower case here but "BigWin", "Bonus" and "LevelUp" in soundNames; on a
    // case-sensitive file system the two spellings are not interchangeable.
    for (const char* word : {"bigwin", "bonus", "levelup"}) {
        names.push_back(format("effects/%s_character.png", word));
    }
    for (const char* entry :
         {"menu_rateus", "menu_moregames", "menu_settings", "menu_about", "menu_rules"}) {
        names.push_back(format("ui/MainMenu/popup_menu/%s.png", entry));
    }
    // The mixed spelling is part of the names: "btnLeave" and "buybutton" have to match the files
    // letter for letter where case counts.
    for (const char* picture :
         {"NotEnoughGold",   "alert_box",          "backbutton",        "bar_star_icon",
          "big_coin",        "bottombar",          "bottombar_side",    "btnRateme",
          "buybutton",       "btnLeave",           "btnStay",           "close_button",
          "coin_slot",       "coinbalance",        "collect_label",     "delimiter_line",
          "gifts_button",    "leaderboard_button", "level_bar",         "level_bar_fill",
          "main_background", "popup_back",         "profile_button",    "scrollbar_area",
          "scrollbar_knob",  "setting_back",       "settings",          "shine",
          "stats_button",    "switcher_back",      "switcher_back_off", "switcher_knob",
          "topbar_back",     "info_button",        "email_button",      "sms_button",
          "whatsapp_button", "fb_connect"}) {
        names.push_back(format("ui/MainMenu/%s.png", picture));
    }
    return names;
}

// Twelve listed names and three from the loop make the 15 that the tests expect. The directory
// matters as well: names under music/BackgroundMusic/ are held to a loop's length, the rest to
// that of a short effect.
std::vector<std::string> soundNames() {
    std::vector<std::string> names;
    for (const char* base :
         {"music/BackgroundMusic/Home", "music/BackgroundMusic/Ingame", "music/SlotsSound/TapBt",
          "music/SlotsSound/ChestOpen", "music/SlotsSound/CoinDrop", "music/SlotsSound/EmptyBox",
          "music/Sounds/sendcard", "music/Sounds/effect", "music/Sounds/moneyGain",
          "music/Sounds/player_win", "music/Sounds/banker_win", "music/Sounds/tie"}) {
        names.push_back(std::string(base) + ".mp3");
    }
    for (const char* word : {"BigWin", "Bonus", "LevelUp"}) {
        names.push_back(format("music/SlotsSound/%s", word) + ".mp3");
    }
    return names;
}

// A bitmap font needs two entries, the .fnt description and the .png atlas it refers to. The
// licence texts beside the TrueType fonts are not listed; their test builds those paths itself.
std::vector<std::string> fontNames() {
    return {"fonts/Berlin.ttf",      "fonts/arial.ttf",       "fonts/gadugi.ttf",
            "fonts/CoinNumbers.fnt", "fonts/CoinNumbers.png", "fonts/RoadLetters.fnt",
            "fonts/RoadLetters.png"};
}

std::vector<std::string> allNames() {
    std::vector<std::string> names = pictureNames();
    // The temporary vector lives until the loop ends, so binding references to its elements is
    // valid; push_back copies each name out. Duplicates are not removed here.
    for (auto& n : soundNames()) names.push_back(n);
    for (auto& n : fontNames()) names.push_back(n);
    return names;
}

}  // namespace assets
