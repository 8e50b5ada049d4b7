// The player's options as the menu and the pause panel show them, and the pause panel's
// Home button; one GameOptions behind every copy.
#include "match/GamePause.h"
#include "menu/GameOptions.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scene/SceneKit.h"
#include "scene/SceneParts.h"

namespace arena {

using kit::Anchor;

namespace {

/// A volume bar: the player drags along it; the fill shows the loudness.
Slider& VolumeBar(Scene& scene, Transform* parent, Anchor anchor, Vec2 at, Vec2 size) {
  // The slider sits on the bar's own object, the fill is a child, and the label is created after
  // the fill. The reference returned is what both option sets store as sliderVolume.
  Image& bar = kit::Picture(scene, "sliderVolume", parent, anchor, at, size,
                            scene.resources.LoadSprite("UI/Buttons/Bar"));
  auto& slider = bar.gameObject().AddComponent<Slider>();
  // Stretched, so the size is a difference from the bar: {-8, -8} in the menu's 190 × 36 bar gives
  // a fill area of 182 × 28.
  Image& fill = kit::Picture(scene, "Fill", &bar.transform(), Anchor::Stretch, {0, 0}, {-8, -8},
                             scene.resources.LoadSprite("UI/Buttons/BarFill"));
  // A press on the fill has to reach the bar, where the Slider is; as a raycast target the fill
  // would stand in its way.
  fill.raycastTarget = false;
  slider.fillRect = fill.gameObject().GetComponent<RectTransform>();
  kit::Label(scene, "txtVolume", &bar.transform(), Anchor::Stretch, {0, 0}, {0, 0},
             kit::Key("Volume"), 20)
      .gameObject()
      .GetComponent<Text>();
  return slider;
}

}  // namespace

// Every control goes into one Controls value, handed to AddControls once at the end, so all seven
// pointers must be set before that call. Offsets run down from the column's top edge to widget
// centres: buttons 56 tall at -28, -90 and -152 leave gaps of 6.
void BuildMenuOptions(Scene& scene, GameOptions& options, Transform* menuRoot) {
  // A column in the top-right corner, clear of the logo and the level label.
  GameObject& column =
      kit::Rect(scene, "Options", menuRoot, Anchor::TopRight, {-115, -161}, {190, 292});
  const Sprite* face = scene.resources.LoadSprite("UI/Buttons/Secondary");
  GameOptions::Controls c;
  c.btSound = &kit::MakeButton(scene, "btSound", &column.transform(), Anchor::Top, {0, -28},
                               {190, 56}, face, kit::Key("SoundOn"), 22);
  c.btMusic = &kit::MakeButton(scene, "btMusic", &column.transform(), Anchor::Top, {0, -90},
                               {190, 56}, face, kit::Key("MusicOn"), 22);
  c.btFrameCap = &kit::MakeButton(scene, "btFrameCap", &column.transform(), Anchor::Top, {0, -152},
                                  {190, 56}, face, kit::Key("FrameCap60"), 22);
  // The bar is only 36 tall, so the step changes: it covers 190 to 226, ten units below the
  // frame-cap button, and the language button then ends at 292, exactly the column's height. A
  // taller or extra control needs a new column height too.
  c.sliderVolume = &VolumeBar(scene, &column.transform(), Anchor::Top, {0, -208}, {190, 36});
  c.btLanguage = &kit::MakeButton(scene, "btLanguage", &column.transform(), Anchor::Top, {0, -264},
                                  {190, 56}, face, kit::Key("LanguageName"), 22);
  // What a hit feels like sits on the left, under the wallet: the right column is full.
  GameObject& feel =
      kit::Rect(scene, "FeelOptions", menuRoot, Anchor::TopLeft, {115, -200}, {190, 118});
  // The same 62-unit step as the right column: the two buttons cover 0 to 56 and 62 to 118,
  // filling the 118-tall group.
  c.btShake = &kit::MakeButton(scene, "btShake", &feel.transform(), Anchor::Top, {0, -28},
                               {190, 56}, face, kit::Key("ShakeOn"), 22);
  c.btRumble = &kit::MakeButton(scene, "btRumble", &feel.transform(), Anchor::Top, {0, -90},
                                {190, 56}, face, kit::Key("RumbleOn"), 22);
  options.AddControls(c);
}

// Adds a second full set of controls to the GameOptions it is given, laid out as two rows of three
// with the volume bar below. The Home button is kept apart, in GamePause, and gets no listener
// here.
void BuildPauseExtras(Scene& scene, GameOptions& options, GamePause& pause, GameObject& panel) {
  const Sprite* face = scene.resources.LoadSprite("UI/Buttons/Secondary");
  pause.btHome = &kit::MakeButton(scene, "btHome", &panel.transform(), Anchor::Center, {0, -8},
                                  {240, 76}, face, kit::Key("Home"), 32);
  // The row reaches from 65 to 235 below the panel's centre, while Home ends 46 below it, which
  // leaves 19 units between them.
  GameObject& row =
      kit::Rect(scene, "Options", &panel.transform(), Anchor::Center, {0, -150}, {600, 170});
  GameOptions::Controls c;
  c.btSound = &kit::MakeButton(scene, "btSound", &row.transform(), Anchor::Top, {-200, -32},
                               {185, 60}, face, kit::Key("SoundOn"), 22);
  c.btMusic = &kit::MakeButton(scene, "btMusic", &row.transform(), Anchor::Top, {0, -32}, {185, 60},
                               face, kit::Key("MusicOn"), 22);
  c.btFrameCap = &kit::MakeButton(scene, "btFrameCap", &row.transform(), Anchor::Top, {200, -32},
                                  {185, 60}, face, kit::Key("FrameCap60"), 22);
  c.btShake = &kit::MakeButton(scene, "btShake", &row.transform(), Anchor::Top, {-200, -96},
                               {185, 60}, face, kit::Key("ShakeOn"), 22);
  c.btRumble = &kit::MakeButton(scene, "btRumble", &row.transform(), Anchor::Top, {0, -96},
                                {185, 60}, face, kit::Key("RumbleOn"), 22);
  c.btLanguage = &kit::MakeButton(scene, "btLanguage", &row.transform(), Anchor::Top, {200, -96},
                                  {185, 60}, face, kit::Key("LanguageName"), 22);
  // The second row ends 126 below the top of the group; this bar covers 130 to 170, which is the
  // group's full height.
  c.sliderVolume = &VolumeBar(scene, &row.transform(), Anchor::Top, {0, -150}, {400, 40});
  options.AddControls(c);
}

}  // namespace arena
