/* Stand-in for SDL 2.26's SDL_system.h where SDL is not built for Android: the desktop's SDL
 * declares its Android functions only under __ANDROID__. This declares exactly the ones the
 * game calls, with SDL 2.26's signatures, so that the Android source is compile-checked on
 * every build. An Android build uses SDL's own header instead. */
#ifndef QUORVEL_SDL_ANDROID_STANDIN_H
#define QUORVEL_SDL_ANDROID_STANDIN_H

#include <SDL_stdinc.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The app's private folder, e.g. /data/data/<package>/files; NULL when it cannot be told. */
extern DECLSPEC const char* SDLCALL SDL_AndroidGetInternalStoragePath(void);

/* Does what the system's back key does (normally: finish the activity). */
extern DECLSPEC void SDLCALL SDL_AndroidBackButton(void);

#ifdef __cplusplus
}
#endif

#endif
