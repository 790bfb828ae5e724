// Texts the bars and dialogs show, shared with the scenes that open them.
#pragma once

// The rate-the-app prompt the table offers after some rounds.
inline constexpr const char MCONSTANTS_TEXT_RATEME[] =
    "Love playing this game?\nRate 5 Stars And Get a chance to get 250K Coins! =)";
// The one answer of every button whose feature is not offered yet.
inline constexpr const char MCONSTANTS_TEXT_COMING_SOON[] =
    "Sorry, This feature will be available for the next update!";

// The question Back asks at the lobby on the desktop.
inline constexpr const char MCONSTANTS_TEXT_LEAVE_GAME[] = "Leave the game?";
