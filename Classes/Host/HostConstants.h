// Texts the game sends to the host: store product ids and the share message.
#pragma once

#include "BuildSettings.h"

// Store product ids, formed from the app's store identifier.
inline constexpr const char IAP1_CONST_CHAR_ID[] = APPLICATION_ID ".iap1";
inline constexpr const char IAP2_CONST_CHAR_ID[] = APPLICATION_ID ".iap2";
inline constexpr const char IAP3_CONST_CHAR_ID[] = APPLICATION_ID ".iap3";
inline constexpr const char IAP4_CONST_CHAR_ID[] = APPLICATION_ID ".iap4";
inline constexpr const char IAP5_CONST_CHAR_ID[] = APPLICATION_ID ".iap5";
inline constexpr const char IAP6_CONST_CHAR_ID[] = APPLICATION_ID ".iap6";
// The shop's free-coins entry: answered with a rewarded video, never sent to the store.
inline constexpr const char IAP7_CONST_CHAR_ID[] = "free";

// The same ids under the names the shop lists its packs by.
inline constexpr const char* IAP1_STRING_ID = IAP1_CONST_CHAR_ID;
inline constexpr const char* IAP2_STRING_ID = IAP2_CONST_CHAR_ID;
inline constexpr const char* IAP3_STRING_ID = IAP3_CONST_CHAR_ID;
inline constexpr const char* IAP4_STRING_ID = IAP4_CONST_CHAR_ID;
inline constexpr const char* IAP5_STRING_ID = IAP5_CONST_CHAR_ID;
inline constexpr const char* IAP6_STRING_ID = IAP6_CONST_CHAR_ID;

inline constexpr const char MCONSTANTS_TEXT_SHARE_GAME[] =
    "Hello! Come hit the slots with me! Totally Fun & FREE!";
inline constexpr const char MCONSTANTS_TEXT_SUBJECT[] =
    "You love playing Vegas Slots? Come and play with us!";

// Java classes of the host contract, in JNI form.
inline constexpr const char HOST_MANAGER_CLASS[] = "com/app/manager/AndroidManager";
inline constexpr const char HOST_TIME_CLASS[] = "com/ostrevan/tools/Platform";
