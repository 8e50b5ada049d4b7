package org.arena.brawl;

import android.os.Bundle;
import org.libsdl.app.SDLActivity;

/**
 * The app: SDL's activity running the game's native library, plus the five methods the game
 * calls by name on it (JniHost: GetMethodID on this class, from SDL's native main thread).
 * They only pass the call on to ArenaHost, which hands it to the UI thread for the channel
 * SDK. The code shrinker's keep rules (proguard-rules.pro) keep these names.
 *
 * <p>UNVERIFIED: this class needs Android's own classes and SDL's Java sources, which this
 * repository's machine lacks; it has not been compiled. ArenaHost, ChannelSdk and ArenaBridge
 * are compiled and run in a desktop Java VM by the game's tests.
 */
public class ArenaActivity extends SDLActivity {
  private ArenaHost host;

  @Override
  protected void onCreate(Bundle savedInstanceState) {
    // Before SDL starts the game's thread, which calls GetName first.
    host =
        new ArenaHost(
            this::runOnUiThread,
            new ChannelSdkStandIn(
                BuildConfig.CHANNEL, BuildConfig.PRIVACY_URL, getString(R.string.age_text)));
    super.onCreate(savedInstanceState);
  }

  /**
   * SDL2 is a shared library of its own; SDL_image, SDL_ttf, SDL_mixer, Box2D and libcurl are
   * linked into the game's libmain.so (cmake/Android.cmake).
   */
  @Override
  protected String[] getLibraries() {
    return new String[] {"SDL2", "main"};
  }

  // Called by name from native code: keep these names and signatures.

  public void GetName(String name) {
    host.GetName(name);
  }

  public void BtnClick(String button) {
    host.BtnClick(button);
  }

  public void ShowReward(String record) {
    host.ShowReward(record);
  }

  public void ChangePlatform() {
    host.ChangePlatform();
  }

  public void ChangePA() {
    host.ChangePA();
  }
}
