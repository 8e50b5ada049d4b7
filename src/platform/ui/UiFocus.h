#pragma once
// Keys and pads on every screen: one widget has the focus. The arrows, WASD, the D-pad and the
// left stick move it to the nearest widget that way (held down, again and again); Tab / Shift+Tab
// and the pad's RB / LB go to the next / previous one in reading order (rows top to bottom, each
// left to right), round the end. Enter, Space and the pad's A press it (a button clicks, a name
// field starts taking typing, and the same ends it); on a bar Left and Right change the value. Esc
// and the pad's B press the top panel's cancel button. Only what a finger could reach takes the
// focus: shown, interactable, on a canvas with keyNavigation, inside the top panel and uncovered.
//
// The ring (RectTransform::focusRing) shows once a key or pad button is used and hides on a
// touch or a click; the focus itself stays, and follows a tap. A panel that opens takes the
// focus to its first widget; when it closes the focus goes back to where it was. Keys acted
// on are consumed, so nothing later in the frame acts on them again; a screen with nothing to
// focus (the match's HUD) leaves every key to the game.
#include <cstdint>
#include <vector>

#include "platform/core/SceneSystem.h"
#include "platform/ui/UiSpace.h"

namespace arena {

class GameObject;
class ModalPanel;
class UiInput;
struct KeyState;

class UiFocus : public SceneSystem {
 public:
  explicit UiFocus(Scene& scene) : scene_(scene) {}
  FramePhase Phase() const override { return FramePhase::Input; }
  /// After UiInput: fingers of this frame have landed, so a tap's panel is already open.
  int Order() const override { return 10; }
  void Run(Scene& scene) override;
  void OnObjectRemoved(GameObject& object) override;

  GameObject* focused() const { return focused_; }
  bool ringShown() const { return ringShown_; }

  // Kept by ModalPanel.
  void PanelOpened(ModalPanel& panel);
  void PanelClosed(ModalPanel& panel);
  /// After the frame's updates: a panel that opened or closed, or a focused widget that went,
  /// moves the focus now, so the frame drawn next already shows it where it went.
  void SettleLate(UiInput& ui);

 private:
  enum class Move { None, Up, Down, Left, Right, Next, Previous, Press, Cancel };
  struct Candidate {
    GameObject* object;
    PixelRect rect;
  };
  Move ReadMove(KeyState& keys);
  /// The way an arrow, WASD, the D-pad or the stick is held down now (a held way repeats).
  static Move HeldWay(const KeyState& keys);
  void Collect(UiInput& ui);
  /// Collects, then puts the focus where a panel's opening or closing sends it, or on the
  /// screen's first widget when it has none; false when nothing can take it.
  bool Settle(UiInput& ui);
  GameObject* DefaultFocus(UiInput& ui) const;
  const Candidate* Find(const GameObject* o) const;
  GameObject* Step(Move move) const;
  GameObject* Nearest(Move move) const;
  void Press(UiInput& ui, GameObject& widget);
  bool Nudge(GameObject& widget, Move move);
  void Cancel(UiInput& ui);
  void ShowRing();

  Scene& scene_;
  GameObject* focused_ = nullptr;
  GameObject* ringOn_ = nullptr;
  bool ringShown_ = false;
  Move heldWay_ = Move::None;
  float heldFor_ = 0;
  uint64_t pressesSeen_ = 0;
  /// A panel opened or closed: the focus goes to `pendingTarget_` (null: the screen's first).
  bool pending_ = false;
  GameObject* pendingTarget_ = nullptr;
  struct Opened {
    ModalPanel* panel;
    GameObject* opener;
  };
  std::vector<Opened> opened_;
  std::vector<Candidate> candidates_;  // in reading order
};

/// Runs UiFocus::SettleLate once the frame's game code is done.
class UiFocusLate : public SceneSystem {
 public:
  explicit UiFocusLate(Scene&) {}
  FramePhase Phase() const override { return FramePhase::Late; }
  void Run(Scene& scene) override;
};

}  // namespace arena
