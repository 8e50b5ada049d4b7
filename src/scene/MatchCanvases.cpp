// The menu canvas, the in-match control canvas and the two pop-up panels,
// laid out on the 1280 × 720 design canvas with edge anchors.
#include "controls/DesktopKeys.h"
#include "controls/InputControlOffline.h"
#include "controls/Joystick.h"
#include "match/AutoAddEnemy.h"
#include "match/GameControlMap2.h"
#include "match/HudSafeArea.h"
#include "match/MatchResult.h"
#include "menu/MenuControl.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/SavedName.h"
#include "scene/SceneKit.h"
#include "scene/SceneParts.h"
#include "scene/Tuning.h"

namespace arena {

using kit::Anchor;

namespace {

// Puts the "UI/" folder in front, so the sprite paths in the layouts below are relative to it.
const Sprite* UiSprite(Scene& scene, const std::string& path) {
  return scene.resources.LoadSprite("UI/" + path);
}

constexpr Color kGold{1, 0.82f, 0.25f, 1};
constexpr Color kPale{0.85f, 0.87f, 0.95f, 1};

}  // namespace

namespace {

/// The notices on the strip below the menu's buttons, made before the menu's panels so that
/// an open panel's shade dims them like the rest of the menu.
void BuildMenuNotices(Scene& scene, Transform* root) {
  // The strip stays active with an empty text. BuildPlayerComforts later finds it and its label by
  // these names and attaches the SaveNotice component, so the names must match on both sides.
  GameObject& save = kit::Rect(scene, "SaveNotice", root, Anchor::Bottom, {0, 38}, {760, 36});
  kit::Label(scene, "txtNotice", &save.transform(), Anchor::Stretch, {0, 0}, {0, 0}, "", 24,
             {1, 0.78f, 0.45f, 1})
      .shrinkToFit = true;
  // After a decline, a video button says why no video comes.
  GameObject& consent =
      kit::Rect(scene, "NoticeNoConsent", root, Anchor::Bottom, {0, 34}, {800, 36});
  kit::Picture(scene, "Plate", &consent.transform(), Anchor::Stretch, {0, 0}, {0, 0}, nullptr,
               {0.08f, 0.09f, 0.16f, 0.9f})
      .raycastTarget = false;
  // With a stretch anchor the size is added to the parent's: -24 makes the text 776 wide on the
  // 800 strip, 12 units in from either end.
  kit::Label(scene, "txtNoConsent", &consent.transform(), Anchor::Stretch, {0, 0}, {-24, 0},
             kit::Key("VideoNeedsConsent"), 24, {1, 0.78f, 0.45f, 1})
      .shrinkToFit = true;
  // Unlike the save strip, which is merely empty, this one has its text and plate from the start
  // and so must begin hidden.
  consent.SetActive(false);
}

}  // namespace

// Builds the menu at canvas order 10, between the control canvas at 5 and the pop-ups at 20. It
// stores the level text on the spawner and hands the widgets to a MenuControl on the canvas
// itself; the caller stores the returned canvas.
GameObject& BuildMenuCanvas(Scene& scene, AutoAddEnemy& spawner) {
  GameObject& canvas = kit::ScreenCanvas(scene, "CanvastMenu", 10);
  Transform* root = &canvas.transform();
  kit::Picture(scene, "Background", root, Anchor::Stretch, {0, 0}, {0, 0},
               scene.resources.LoadSprite("Menu/Background"))
      .raycastTarget = false;
  kit::Picture(scene, "Logo", root, Anchor::Top, {0, -110}, {500, 160},
               scene.resources.LoadSprite("Menu/Logo"))
      .raycastTarget = false;
  // Between the logo's two fist emblems.
  kit::Label(scene, "txtTitle", root, Anchor::Top, {0, -112}, {320, 70}, kit::Key("Title"), 44);
  spawner.txtLevel = &kit::Label(scene, "txtLevel", root, Anchor::TopLeft, {130, -45}, {220, 50},
                                 kit::Key("Level", {"1"}), 32);

  auto& menu = canvas.AddComponent<MenuControl>();
  Button& play = kit::MakeButton(scene, "btPlayGame", root, Anchor::Bottom, {0, 130}, {300, 100},
                                 UiSprite(scene, "Buttons/Primary"), kit::Key("Play"), 44);
  menu.btPlayGame = &play;
  canvas.GetComponent<Canvas>()->firstFocus = &play.gameObject();  // Enter plays

  // The name field: the saved name shows as its hint; it is checked when typing ends.
  Image& field = kit::Picture(scene, "inputName", root, Anchor::Bottom, {0, 225}, {420, 70},
                              UiSprite(scene, "Buttons/Row"));
  // The input component sits on the row picture's own object, so the picture is both the field's
  // background and its area on the screen.
  auto& input = field.gameObject().AddComponent<InputField>();
  input.characterLimit = kPlayerNameLimit;
  input.unfocusedAlpha = 0.7f;  // solid while the player types
  // The hint and the typed text have the same rectangle and font size, so the text does not jump
  // when one gives way to the other.
  input.placeholder =
      &kit::Label(scene, "Placeholder", &field.transform(), Anchor::Stretch, {0, 0}, {-20, 0},
                  kit::Key("EnterYourName"), 30, {0.85f, 0.87f, 0.95f, 0.75f});
  input.textComponent = &kit::Label(scene, "Text", &field.transform(), Anchor::Stretch, {0, 0},
                                    {-20, 0}, "", 30, Color::White());
  input.placeholder->outline = input.textComponent->outline = false;
  input.placeholder->shrinkToFit = input.textComponent->shrinkToFit = true;
  menu.inputName = &input;
  // The text passed by the event is ignored: CheckUserName takes no argument, and MenuControl has
  // the field itself through inputName. The handler holds menu by reference, which works because
  // both components live under this canvas.
  input.onEndEdit.AddListener([&menu](const std::string&) { menu.CheckUserName(); });

  // The skin preview: the saved face with its knife on both fists.
  GameObject& preview = kit::Rect(scene, "Preview", root, Anchor::Center, {0, 40}, {260, 170});
  // A plate under the preview: the player's own fighter stands at the arena's centre, right
  // behind it, and must not show through.
  kit::Picture(scene, "Plate", &preview.transform(), Anchor::Stretch, {0, 0}, {0, 0},
               UiSprite(scene, "Buttons/Panel"))
      .raycastTarget = false;
  // Face and knives start without a sprite; MenuControl gets the three images to fill. The knives
  // stick out of the plate a little: centred 95 from the middle and 84 wide, they reach 137, while
  // the plate ends at 130.
  menu.imFace = &kit::Picture(scene, "imFace", &preview.transform(), Anchor::Center, {0, 12},
                              {140, 140}, nullptr);
  menu.imKnifeLeft = &kit::Picture(scene, "imKnifeLeft", &preview.transform(), Anchor::Center,
                                   {-95, -40}, {84, 48}, nullptr);
  menu.imKnifeRight = &kit::Picture(scene, "imKnifeRight", &preview.transform(), Anchor::Center,
                                    {95, -40}, {84, 48}, nullptr);
  menu.btRandomSprite =
      &kit::MakeButton(scene, "btRandomSprite", root, Anchor::Center, {270, 20}, {240, 84},
                       UiSprite(scene, "Buttons/Secondary"), kit::Key("NewSkin"), 28);

  // Mirrors the new skin button on the other side of the preview. Its centre is 270 out and it is
  // 240 wide, so its inner edge lies at 150, 20 units clear of the plate's edge at 130.
  Button& gift =
      kit::MakeButton(scene, "ClickShowPanelVIdeos", root, Anchor::Center, {-270, 20}, {240, 84},
                      UiSprite(scene, "Buttons/Secondary"), kit::Key("FreeGift"), 28);
  gift.AddListener([&menu] { menu.ClickShowPanelVIdeos(); });
  BuildMenuNotices(scene, root);

  BuildWallet(scene, root);
  BuildQuestPanel(scene, root);

  // The holder is just the size of the panel, 600 by 400, so a stretched shade would cover no more
  // than that; the shade therefore has a fixed size well beyond the 1280 × 720 design canvas.
  GameObject& videos = kit::Rect(scene, "PanelVideos", root, Anchor::Center, {0, 0}, {600, 400});
  // A shade over the whole menu: the panel takes every tap while it is open.
  kit::Picture(scene, "Shade", &videos.transform(), Anchor::Center, {0, 0}, {4000, 2000}, nullptr,
               {0, 0, 0, 0.55f});
  kit::Picture(scene, "Panel", &videos.transform(), Anchor::Stretch, {0, 0}, {0, 0},
               UiSprite(scene, "Buttons/Panel"));
  kit::Label(scene, "txtVideos", &videos.transform(), Anchor::Top, {0, -70}, {520, 60},
             kit::Key("VideoOffer"), 32);
  Button& watch =
      kit::MakeButton(scene, "ClickShowRewardADS", &videos.transform(), Anchor::Bottom, {0, 80},
                      {240, 84}, UiSprite(scene, "Buttons/Secondary"), kit::Key("Watch"));
  watch.AddListener([&menu] { menu.ClickShowRewardADS(); });
  // Gets no listener here, unlike the watch button; MenuControl and the modal panel below both
  // receive the pointer.
  menu.btClosePanelVideos = &kit::MakeButton(
      scene, "btClosePanelVideos", &videos.transform(), Anchor::TopRight, {-40, -40}, {70, 70},
      UiSprite(scene, "Buttons/Round"), kit::Key("Close"), 30);
  // The close button doubles as the panel's cancel action, and the focus starts on the watch
  // button.
  auto& holds = videos.AddComponent<ModalPanel>();
  holds.cancelButton = menu.btClosePanelVideos;
  holds.firstFocus = &watch.gameObject();
  videos.SetActive(false);
  menu.PanelVideos = &videos;
  return canvas;
}

// Builds the in-match HUD at canvas order 5, under the menu and the pop-ups. The player's fighter
// must already be in the scene, because its label is looked up here. Besides the canvas it
// returns, it fills the spawner's board texts and its btMenu.
GameObject& BuildControlCanvas(Scene& scene, AutoAddEnemy& spawner) {
  GameObject& canvas = kit::ScreenCanvas(scene, "CanvastControl", 5);
  Transform* root = &canvas.transform();
  // Its buttons have keys and pad buttons of their own (DesktopKeys): no focus to move here.
  canvas.GetComponent<Canvas>()->keyNavigation = false;

  // The floating joystick takes the left part of the screen.
  GameObject& area = kit::Rect(scene, "Joystick", root, Anchor::Stretch, {0, 0}, {0, 0});
  // These anchors replace the full stretch: on the 1280 × 720 design canvas the touch area becomes
  // 576 × 540 from the bottom-left corner, which keeps it clear of the attack buttons on the
  // right.
  auto& areaRect = *area.GetComponent<RectTransform>();
  areaRect.SetAnchorMin({0, 0});
  areaRect.SetAnchorMax({0.45f, 0.75f});
  auto& stick = area.AddComponent<Joystick>();
  Tune(scene, stick, "Joystick");
  Image& ring = kit::Picture(scene, "BGButton", &area.transform(), Anchor::Center, {0, 0},
                             {240, 240}, UiSprite(scene, "Joystick/Ring"));
  // Ring and knob take no touches themselves, so a finger landing on them still reaches the area
  // behind. The knob is the ring's child and moves along with it.
  ring.raycastTarget = false;
  Image& knob = kit::Picture(scene, "Stick", &ring.transform(), Anchor::Center, {0, 0}, {110, 110},
                             UiSprite(scene, "Joystick/Knob"));
  knob.raycastTarget = false;
  stick.touchArea = &areaRect;
  stick.BGButton = &ring.transform();
  stick.stick = &knob.transform();

  // The input scripts get an object of their own, while the buttons are made directly under the
  // canvas root, where the key caption loop below looks for them.
  GameObject& hud = scene.CreateObject("InputControlOffline", root);
  auto& input = hud.AddComponent<InputControlOffline>();
  Tune(scene, input, "HUD");
  hud.AddComponent<DesktopKeys>();
  hud.AddComponent<HudSafeArea>().FighterLabel = scene.Find("Player/Label");
  // No listener is added here: the attack button is handed over as a pointer, whereas the skill
  // buttons below call their handlers through listeners.
  input.btAttack = &kit::MakeButton(scene, "btAttack", root, Anchor::BottomRight, {-130, 130},
                                    {170, 170}, UiSprite(scene, "Buttons/Attack"));

  // One button's row in the tables below. The name becomes the object's name, which the key
  // bindings are matched against, the icon is a path under UI/, and the position is the offset
  // from the screen corner the loop anchors to.
  struct Skill {
    const char* name;
    const char* icon;
    Vec2 at;
  };
  // The three lie on an arc round the attack button at (-130, 130). Skill 1 is 170 to the left and
  // 50 below, about 177 away; the others are about 172 and 190 away.
  const Skill attackSkills[3] = {{"ClickSkill1", "BTSkill/Skill1", {-300, 80}},
                                 {"ClickSkill2", "BTSkill/Skill2", {-270, 230}},
                                 {"ClickSkill3", "BTSkill/Skill3", {-130, 320}}};
  // Addresses of the input component's separate fields, so one loop can fill them. The entries
  // here, in covers and in fire must keep the order of attackSkills, or a button would fire one
  // skill and show another's countdown.
  Text** numbers[3] = {&input.txtSkill1, &input.txtSkill2, &input.txtSkill3};
  Image** covers[3] = {&input.imHideSkill1, &input.imHideSkill2, &input.imHideSkill3};
  void (InputControlOffline::*fire[3])() = {&InputControlOffline::ClickSkill1,
                                            &InputControlOffline::ClickSkill2,
                                            &InputControlOffline::ClickSkill3};
  for (int i = 0; i < 3; ++i) {
    Button& b =
        kit::MakeButton(scene, attackSkills[i].name, root, Anchor::BottomRight, attackSkills[i].at,
                        {110, 110}, UiSprite(scene, attackSkills[i].icon));
    // Copied out so that the lambda owns the member pointer: the fire array is a local and is gone
    // by the time the button is pressed.
    auto handler = fire[i];
    b.AddListener([&input, handler] { (input.*handler)(); });
    // Made before the countdown text, so the number is drawn on top of it. It lets taps through,
    // so a press on a covered button still reaches the button, and it starts hidden because the
    // skill starts without a recharge to show.
    Image& cover = kit::Picture(scene, "imHideSkill", &b.transform(), Anchor::Stretch, {0, 0},
                                {0, 0}, UiSprite(scene, "BTSkill/Cover"));
    cover.raycastTarget = false;
    cover.fillMethod = Image::FillMethod::Radial360;
    cover.gameObject().SetActive(false);
    *covers[i] = &cover;
    // The countdown is drawn with the cover, so it shows only while the slot recharges:
    // a ready skill keeps its "0" out of sight. It stays the button's own child, where
    // scripts and tools find it (ClickSkill1/txtSkill).
    *numbers[i] =
        &kit::Label(scene, "txtSkill", &b.transform(), Anchor::Center, {0, 0}, {110, 110}, "0", 40);
    (*numbers[i])->shownWith = &cover.gameObject();
  }

  // A row along the top right: centres 110 apart and buttons 96 wide leave gaps of 14. The order
  // must match the handlers in self.
  const Skill selfSkills[5] = {{"ClickHidePlayer", "BTSkill/Hide", {-520, -70}},
                               {"ClickShieldPlayer", "BTSkill/Shield", {-410, -70}},
                               {"ClickDoubleSpeed", "BTSkill/DoubleSpeed", {-300, -70}},
                               {"ClickXviewCam", "BTSkill/Xview", {-190, -70}},
                               {"ClickSkillHealth", "BTSkill/Health", {-80, -70}}};
  void (InputControlOffline::*self[5])() = {
      &InputControlOffline::ClickHidePlayer, &InputControlOffline::ClickShieldPlayer,
      &InputControlOffline::ClickDoubleSpeed, &InputControlOffline::ClickXviewCam,
      &InputControlOffline::ClickSkillHealth};
  // These buttons get a listener but no cover or countdown, unlike the attack skills.
  for (int i = 0; i < 5; ++i) {
    Button& b = kit::MakeButton(scene, selfSkills[i].name, root, Anchor::TopRight, selfSkills[i].at,
                                {96, 96}, UiSprite(scene, selfSkills[i].icon));
    auto handler = self[i];
    b.AddListener([&input, handler] { (input.*handler)(); });
  }

  // Desktop keys show on their buttons' corners, once a key was pressed (DesktopKeys).
  for (const auto& binding : DesktopKeys::Bindings()) {
    // Matches by name among the canvas's direct children, so a button must exist before this loop
    // to get a caption. The caption is added under the button and not under root, which leaves the
    // list being walked unchanged.
    for (Transform* child : root->children()) {
      if (child->gameObject().name != binding.button) continue;
      Text& caption = kit::Label(scene, "txtKey", child, Anchor::TopRight, {-30, -16}, {50, 28}, "",
                                 20, {1, 0.95f, 0.6f, 1});
      caption.alignment = Text::Align::Right;
    }
  }

  // The live board of the top three and, under it, the player's own row.
  GameObject& board =
      kit::Rect(scene, "Leaderboard", root, Anchor::TopLeft, {170, -110}, {300, 180});
  const Sprite* row = UiSprite(scene, "Buttons/Row");
  // names, scores and rowNames share one index: 0 to 2 are the ranks and 3 is the player's own
  // row.
  Text** names[4] = {&spawner.txtname1, &spawner.txtname2, &spawner.txtname3,
                     &spawner.txtnamePlayer};
  Text** scores[4] = {&spawner.txtScore1, &spawner.txtScore2, &spawner.txtScore3,
                      &spawner.txtScorePlayer};
  const char* rowNames[4] = {"Row1", "Row2", "Row3", "RowPlayer"};
  for (int i = 0; i < 4; ++i) {
    // Rows are 40 high and 44 apart, and the player's row drops 10 more to stand apart from the
    // ranks: the centres come out at 65, 21, -23 and -77.
    float y = 65 - 44.f * static_cast<float>(i) - (i == 3 ? 10.f : 0.f);
    Image& bg = kit::Picture(scene, rowNames[i], &board.transform(), Anchor::Center, {0, y},
                             {300, 40}, row, i == 3 ? Color{1, 0.85f, 0.4f, 1} : Color::White());
    bg.raycastTarget = false;
    // Rank from 1, used in both the object names and the shown text: i = 0 gives "txtname1",
    // "txtScore1" and "1.  ---". The player's row has fixed names and starts empty.
    const std::string n = std::to_string(i + 1);
    *names[i] = &kit::Label(scene, i == 3 ? "txtnamePlayer" : "txtname" + n, &bg.transform(),
                            Anchor::Left, {110, 0}, {200, 40}, i == 3 ? "" : n + ".  ---", 22);
    (*names[i])->alignment = Text::Align::Left;
    (*names[i])->shrinkToFit = true;
    // Until three bots are in, the top rows show their rank and no one yet.
    *scores[i] = &kit::Label(scene, i == 3 ? "txtScorePlayer" : "txtScore" + n, &bg.transform(),
                             Anchor::Right, {-45, 0}, {80, 40}, i == 3 ? "" : "0", 22);
    (*scores[i])->alignment = Text::Align::Right;
    (*scores[i])->shrinkToFit = true;
  }

  // Only stored on the spawner, with no listener here. It and the pause button are 90 wide with
  // centres 105 apart, so 15 units lie between them, and the pair ends at the middle of the
  // screen.
  spawner.btMenu = &kit::MakeButton(scene, "btMenu", root, Anchor::Top, {-150, -55}, {90, 90},
                                    UiSprite(scene, "Buttons/Menu"));
  // Opens the in-match menu panel, whose Continue button resumes.
  Button& pause = kit::MakeButton(scene, "MainMenu", root, Anchor::Top, {-45, -55}, {90, 90},
                                  UiSprite(scene, "Buttons/Pause"));
  // The controller is looked up at the press and not captured, as this function is not given it;
  // without an instance the press does nothing.
  pause.AddListener([] {
    if (GameControlMap2::Instance) GameControlMap2::Instance->MainMenu();
  });
  return canvas;
}

// Builds the defeat and pause panels on a canvas of order 20, above the menu and the HUD, and
// leaves both hidden. The two pointer references are outputs, and results receives the texts and
// objects it fills in. The object names matter too: the Continue button is later found by its
// path.
void BuildPanels(Scene& scene, GameObject*& panelFail, GameObject*& mainMenuPanel,
                 MatchResult& results) {
  GameObject& canvas = kit::ScreenCanvas(scene, "CanvasPopup", 20);
  Transform* root = &canvas.transform();
  const Sprite* panel = UiSprite(scene, "Buttons/Panel");
  const Sprite* primary = UiSprite(scene, "Buttons/Primary");

  // The panel's root stretches over the whole canvas, so here a stretched shade is enough to cover
  // everything behind.
  GameObject& fail = kit::Rect(scene, "PanelFail", root, Anchor::Stretch, {0, 0}, {0, 0});
  Transform* f = &fail.transform();
  kit::Picture(scene, "Shade", f, Anchor::Stretch, {0, 0}, {0, 0}, nullptr, {0, 0, 0, 0.45f});
  kit::Picture(scene, "Panel", f, Anchor::Center, {0, 0}, {720, 560}, panel);
  kit::Label(scene, "txtFail", f, Anchor::Center, {0, 215}, {520, 80}, kit::Key("YouLost"), 60,
             kGold);
  // The results: a caption column and a number column, each number a text of its own so a
  // script reads it as it is.
  struct Row {
    const char* caption;  // a string table key
    const char* name;
    // Address of the field in results that receives this row's number text, so the table also does
    // the wiring.
    Text** into;
  };
  const Row rows[] = {{"ResultScore", "txtScoreFinal", &results.txtScoreFinal},
                      {"ResultKills", "txtKills", &results.txtKills},
                      {"ResultTime", "txtTimeAlive", &results.txtTimeAlive},
                      {"ResultBest", "txtBestScore", &results.txtBestScore},
                      {"ResultGold", "txtGoldEarned", &results.txtGoldEarned}};
  // The bound is the number of entries in rows and has to change along with the table.
  for (int i = 0; i < 5; ++i) {
    // The rows come at 130, 80, 30, -20 and -70.
    const float y = 130 - 50.f * static_cast<float>(i);
    // The caption's right edge is at -130 + 120 = -10 and the number's left edge at 80 - 80 = 0.
    // With the captions aligned right and the numbers left, the two columns meet with a gap of 10.
    Text& caption = kit::Label(scene, std::string("cap") + rows[i].name, f, Anchor::Center,
                               {-130, y}, {240, 44}, kit::Key(rows[i].caption), 28, kPale);
    caption.alignment = Text::Align::Right;
    Text& value = kit::Label(scene, rows[i].name, f, Anchor::Center, {80, y}, {160, 44}, "0", 32);
    value.alignment = Text::Align::Left;
    value.shrinkToFit = true;
    *rows[i].into = &value;
  }
  // Sits beside the best score, the row with index 3, at y = -20. The 3 is written out, so
  // reordering the rows means changing it as well. Its left edge at 185 clears the number column,
  // which ends at 160.
  Text& mark = kit::Label(scene, "NewBest", f, Anchor::Center, {260, 130 - 50.f * 3}, {150, 40},
                          kit::Key("NewBest"), 24, kGold);
  mark.shrinkToFit = true;
  mark.gameObject().SetActive(false);
  results.NewBest = &mark.gameObject();
  Button& restart = kit::MakeButton(scene, "ReStart", f, Anchor::Center, {-140, -200}, {260, 96},
                                    primary, kit::Key("Restart"), 40);
  restart.AddListener([] {
    if (GameControlMap2::Instance) GameControlMap2::Instance->ReStart();
  });
  // Handed to the results component without a listener, while the restart button beside it calls
  // the controller directly.
  results.btHomeFail =
      &kit::MakeButton(scene, "btHomeFail", f, Anchor::Center, {140, -200}, {260, 96},
                       UiSprite(scene, "Buttons/Secondary"), kit::Key("Home"), 40);
  // Sets a first focus but no cancel button, unlike the pause and video panels.
  fail.AddComponent<ModalPanel>().firstFocus = &restart.gameObject();
  fail.SetActive(false);
  panelFail = &fail;

  GameObject& pause = kit::Rect(scene, "MainMenuGO", root, Anchor::Stretch, {0, 0}, {0, 0});
  kit::Picture(scene, "Shade", &pause.transform(), Anchor::Stretch, {0, 0}, {0, 0}, nullptr,
               {0, 0, 0, 0.45f});
  // Continue, Home and the options below them (OptionsPanels.cpp); GamePause binds them.
  kit::Picture(scene, "Panel", &pause.transform(), Anchor::Center, {0, 0}, {680, 540}, panel);
  kit::Label(scene, "txtPaused", &pause.transform(), Anchor::Center, {0, 200}, {520, 80},
             kit::Key("Paused"), 56);
  // The button spans 45 to 145 above the centre, which leaves the panel below 45, down to its edge
  // at -270, for the widgets added later.
  Button& resume = kit::MakeButton(scene, "Continue", &pause.transform(), Anchor::Center, {0, 95},
                                   {300, 100}, primary, kit::Key("Continue"), 40);
  auto& holds = pause.AddComponent<ModalPanel>();
  holds.cancelButton = &resume;  // Esc continues
  holds.firstFocus = &resume.gameObject();
  // Hidden once its contents are in place; the caller reaches it through mainMenuPanel, and
  // BuildPauseExtras adds to it afterwards.
  pause.SetActive(false);
  mainMenuPanel = &pause;
}

}  // namespace arena
