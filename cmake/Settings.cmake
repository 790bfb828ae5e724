# Build-time settings: texts fixed when the app is built. Override any of them with
# -D<NAME>=<value> at configure time; the game reads them from BuildSettings.h.
set(PROFILE_CIPHER_KEY "Kx7@pLq2Wz9#tRv4" CACHE STRING "Key that enciphers profile.dat (16 ASCII characters)")
set(APPLICATION_ID "com.quorvel.baccarat" CACHE STRING "Store identifier of the app; product ids derive from it")
set(MORE_GAMES_URL "https://play.google.com/store/apps/developer?id=Quorvel" CACHE STRING "Store page of the maker's other games")
set(LEADERBOARD_ID "CgkIquorvel_coins" CACHE STRING "Games-service id of the coins leaderboard")
set(ACHIEVEMENT_ID_100 "CgkIquorvel_ach100" CACHE STRING "Achievement reported from 100 leaderboard points")
set(ACHIEVEMENT_ID_500 "CgkIquorvel_ach500" CACHE STRING "Achievement reported from 500 leaderboard points")
set(ACHIEVEMENT_ID_1000 "CgkIquorvel_ach1000" CACHE STRING "Achievement reported from 1000 leaderboard points")
set(HOST_ACTIVITY_CLASS "com/quorvel/baccarat/AppActivity" CACHE STRING "JNI class path of the host activity")
set(PRIVACY_POLICY_URL "https://quorvel.com/privacy-policy" CACHE STRING "Privacy-policy address (https)")
set(SANDBOX_VIDEO_REWARD "2500" CACHE STRING "Coins the desktop sandbox host grants for a rewarded video")

if(PROFILE_CIPHER_KEY STREQUAL "")
  message(FATAL_ERROR "PROFILE_CIPHER_KEY must not be empty: the cipher cannot be keyed with no bytes")
endif()
if(NOT PRIVACY_POLICY_URL MATCHES "^https://[^/]+/privacy-policy$")
  message(FATAL_ERROR "PRIVACY_POLICY_URL must be an https address whose path is /privacy-policy")
endif()

set(BACCARAT_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in ${BACCARAT_GENERATED_DIR}/BuildSettings.h @ONLY)
