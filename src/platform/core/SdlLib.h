#pragma once
// SDL2, SDL2_image and SDL2_ttf as the game calls them. On the Linux desktop they are opened
// on first use (a window, a drawn picture): linked in, they and the ~60 libraries they bring
// (X11, Wayland, PulseAudio, D-Bus, the image codecs) are mapped before main at every
// launch, and a headless run calls none of them. Elsewhere (the phone, the browser) the
// linked libraries are called directly. Code calls SDL through "platform/core/Sdl.h".
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <string>

#if defined(ARENA_SDL_AT_RUN_TIME)
#include <atomic>

// Every function of the three libraries the game calls, once each. A call to one missing here
// fails the game's link (it links none of them); one missing from its library fails the open.
#define ARENA_SDL_CALLS(X)              \
  X(SDL_AllocRW)                        \
  X(SDL_ConvertSurfaceFormat)           \
  X(SDL_CreateRGBSurfaceWithFormat)     \
  X(SDL_CreateRGBSurfaceWithFormatFrom) \
  X(SDL_CreateRenderer)                 \
  X(SDL_CreateSoftwareRenderer)         \
  X(SDL_CreateTexture)                  \
  X(SDL_CreateTextureFromSurface)       \
  X(SDL_CreateThread)                   \
  X(SDL_CreateWindow)                   \
  X(SDL_Delay)                          \
  X(SDL_DestroyRenderer)                \
  X(SDL_DestroyTexture)                 \
  X(SDL_DestroyWindow)                  \
  X(SDL_FillRect)                       \
  X(SDL_FreeRW)                         \
  X(SDL_FreeSurface)                    \
  X(SDL_GL_GetProcAddress)              \
  X(SDL_GameControllerClose)            \
  X(SDL_GameControllerGetJoystick)      \
  X(SDL_GameControllerName)             \
  X(SDL_GameControllerOpen)             \
  X(SDL_GameControllerRumble)           \
  X(SDL_GetCurrentAudioDriver)          \
  X(SDL_GetCurrentVideoDriver)          \
  X(SDL_GetDisplayBounds)               \
  X(SDL_GetDisplayUsableBounds)         \
  X(SDL_GetError)                       \
  X(SDL_GetGlobalMouseState)            \
  X(SDL_GetHint)                        \
  X(SDL_GetNumVideoDisplays)            \
  X(SDL_GetPerformanceCounter)          \
  X(SDL_GetPerformanceFrequency)        \
  X(SDL_GetPreferredLocales)            \
  X(SDL_GetRenderTarget)                \
  X(SDL_GetRendererInfo)                \
  X(SDL_GetRendererOutputSize)          \
  X(SDL_GetSurfaceAlphaMod)             \
  X(SDL_GetSurfaceBlendMode)            \
  X(SDL_GetSurfaceColorMod)             \
  X(SDL_GetTextureAlphaMod)             \
  X(SDL_GetTextureBlendMode)            \
  X(SDL_GetTextureColorMod)             \
  X(SDL_GetTextureScaleMode)            \
  X(SDL_GetTicks64)                     \
  X(SDL_GetWindowDisplayIndex)          \
  X(SDL_GetWindowFlags)                 \
  X(SDL_GetWindowPosition)              \
  X(SDL_GetWindowSize)                  \
  X(SDL_GetWindowSurface)               \
  X(SDL_Has3DNow)                       \
  X(SDL_HasColorKey)                    \
  X(SDL_HasIntersectionF)               \
  X(SDL_InitSubSystem)                  \
  X(SDL_IntersectRect)                  \
  X(SDL_JoystickInstanceID)             \
  X(SDL_LockSurface)                    \
  X(SDL_LockTexture)                    \
  X(SDL_MapRGBA)                        \
  X(SDL_OpenURL)                        \
  X(SDL_PollEvent)                      \
  X(SDL_QueryTexture)                   \
  X(SDL_QuitSubSystem)                  \
  X(SDL_RWFromConstMem)                 \
  X(SDL_RWFromFile)                     \
  X(SDL_RWclose)                        \
  X(SDL_RenderClear)                    \
  X(SDL_RenderCopy)                     \
  X(SDL_RenderCopyExF)                  \
  X(SDL_RenderCopyF)                    \
  X(SDL_RenderFillRect)                 \
  X(SDL_RenderFillRectF)                \
  X(SDL_RenderFlush)                    \
  X(SDL_RenderGeometry)                 \
  X(SDL_RenderPresent)                  \
  X(SDL_RenderReadPixels)               \
  X(SDL_RenderSetClipRect)              \
  X(SDL_RenderSetViewport)              \
  X(SDL_SetHint)                        \
  X(SDL_SetHintWithPriority)            \
  X(SDL_SetRenderDrawBlendMode)         \
  X(SDL_SetRenderDrawColor)             \
  X(SDL_SetRenderTarget)                \
  X(SDL_SetSurfaceBlendMode)            \
  X(SDL_SetTextureAlphaMod)             \
  X(SDL_SetTextureBlendMode)            \
  X(SDL_SetTextureColorMod)             \
  X(SDL_SetTextureScaleMode)            \
  X(SDL_SetWindowFullscreen)            \
  X(SDL_SetWindowMinimumSize)           \
  X(SDL_SetWindowPosition)              \
  X(SDL_SetWindowSize)                  \
  X(SDL_ShowWindow)                     \
  X(SDL_SoftStretchLinear)              \
  X(SDL_StartTextInput)                 \
  X(SDL_StopTextInput)                  \
  X(SDL_UnlockSurface)                  \
  X(SDL_UnlockTexture)                  \
  X(SDL_UpdateTexture)                  \
  X(SDL_UpperBlit)                      \
  X(SDL_WaitEventTimeout)               \
  X(SDL_WaitThread)                     \
  X(SDL_free)                           \
  X(SDL_getenv)                         \
  X(SDL_strcasecmp)                     \
  X(SDL_strcasestr)                     \
  X(SDL_strcmp)                         \
  X(SDL_strncmp)

#define ARENA_IMG_CALLS(X) \
  X(IMG_Load)              \
  X(IMG_LoadSizedSVG_RW)   \
  X(IMG_SavePNG_RW)

#define ARENA_TTF_CALLS(X)          \
  X(TTF_CloseFont)                  \
  X(TTF_FontLineSkip)               \
  X(TTF_GetFontOutline)             \
  X(TTF_GlyphIsProvided32)          \
  X(TTF_Init)                       \
  X(TTF_MeasureUTF8)                \
  X(TTF_OpenFontIndexRW)            \
  X(TTF_Quit)                       \
  X(TTF_RenderUTF8_Blended)         \
  X(TTF_RenderUTF8_Blended_Wrapped) \
  X(TTF_SetFontOutline)             \
  X(TTF_SetFontSize)                \
  X(TTF_SizeUTF8)

namespace arena {

/// One pointer per function, named and typed as SDL declares it.
struct SdlLib {
#define ARENA_SDL_SLOT(f) decltype(&::f) f = nullptr;
  ARENA_SDL_CALLS(ARENA_SDL_SLOT)
  ARENA_IMG_CALLS(ARENA_SDL_SLOT)
  ARENA_TTF_CALLS(ARENA_SDL_SLOT)
#undef ARENA_SDL_SLOT
};

/// The files the three libraries are opened from.
struct SdlLibNames {
  const char* sdl = "libSDL2-2.0.so.0";
  const char* image = "libSDL2_image-2.0.so.0";
  const char* ttf = "libSDL2_ttf-2.0.so.0";
};

/// Opens the three libraries and fills `out` with every function; false with `why` (the
/// library and the loader's reason, or the missing function) when one cannot be had.
/// A library once opened stays open.
bool LoadSdl(const SdlLibNames& names, SdlLib& out, std::string* why);

/// Opens the game's SDL once (thread-safe); false with `why` when it cannot be had. A window
/// asks this first, so a machine without SDL gets one clear line instead of a crash.
bool OpenSdl(std::string* why = nullptr);

namespace sdl_detail {
extern SdlLib gLib;
extern std::atomic<bool> gOpen;
/// Opens SDL for a call that needs it now. The game cannot go on without it: one line on
/// standard error, and the process ends with code 1.
void OpenOrQuit();
}  // namespace sdl_detail

/// The table, opened on first use.
inline const SdlLib& Sdl() {
  if (!sdl_detail::gOpen.load(std::memory_order_acquire)) [[unlikely]]
    sdl_detail::OpenOrQuit();
  return sdl_detail::gLib;
}

}  // namespace arena

#else

namespace arena {
/// The linked libraries are always there.
inline bool OpenSdl(std::string* = nullptr) { return true; }
}  // namespace arena

#endif
