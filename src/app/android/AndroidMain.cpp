// The game on a phone: SDL's activity (android/.../ArenaActivity) runs this as SDL_main on a
// thread of its own. No command line: the assets are copied out of the APK into the app's
// storage once per build, the settings live there too, the host is the activity over JNI,
// and consent is asked for at first launch, as the channel stores require.
//
// UNVERIFIED: built only by the NDK (cmake/Android.cmake), which this repository's machine
// lacks; it has not been compiled. See docs/android.md.
#include <SDL2/SDL.h>
#include <SDL2/SDL_system.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "ads/PrivacyConsent.h"
#include "app/GameApp.h"
#include "app/WindowLoop.h"
#include "platform/core/AssetUnpack.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/host/HostSystem.h"
#include "platform/jni/android/SdlAndroidHost.h"
#include "scene/GameScene.h"

int main(int, char**) {  // SDL.h renames it SDL_main, which SDL's activity calls
  using namespace arena;
  namespace fs = std::filesystem;
  const char* internal = SDL_AndroidGetInternalStoragePath();
  const fs::path storage = internal ? fs::path(internal) : fs::path(".");
  const fs::path assets = storage / "assets";
  std::string why;
  // "" reads the APK's own assets: SDL_RWFromFile goes through Android's asset manager.
  if (!UnpackAssets("", assets, &why)) Log::Error("assets: " + why);
  // The font lookup and anything else that asks for the assets' folder find the copy.
  setenv("ARENA_ASSETS", assets.c_str(), 1);

  SceneConfig config;
  config.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  config.dataDir = storage;
  config.assetsDir = assets;
  Scene scene(config);
  // Before the scene is built, so the bridge's "GetName" reaches the activity.
  if (auto host = MakeSdlAndroidHost()) scene.System<HostSystem>().SetHost(std::move(host));
  if (scene.settings.holdsFolder()) Log::OpenFile(storage / kLogFileName);
  // The phone's languages pick the first launch's (no --lang here).
  ChooseLanguageFrom(scene, AppOptions{});
  BuildGameScene(scene);
  if (PrivacyConsent::Instance) PrivacyConsent::Instance->consent = "ask";

  WindowOptions window;
  window.renderer = RendererChoice::Gpu;  // GLES through SDL's renderer
  window.fullscreen = true;
  const int code = RunWindow(scene, window);
  Log::CloseFile();
  return code;
}
