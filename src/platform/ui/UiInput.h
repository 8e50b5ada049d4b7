#pragma once
// Pointer routing for every canvas of the scene: reached by scene.System<UiInput>().
//
// The window loop (or the scenario runner, or a test) queues fingers and typing
// at any time; they are delivered in order at the start of the next frame's
// Input phase, before any component's Update. Positions are screen pixels with
// the origin at the top-left (see UiSpace.h).
//
// A press goes to the topmost object that takes fingers under it: screen canvases
// above world ones, then higher sortingOrder, then within a canvas the later
// sibling and the deeper child (the order things are drawn). Only objects shown
// in the hierarchy count. What takes a finger: an Image with raycastTarget, a
// Button, Slider, InputField or PointerTarget. The press then belongs to the
// nearest of those widgets at or above the hit object (a button's label image
// counts as the button); a bare image just stops the finger. That finger's drags
// and its release go to the same widget wherever it moves. Each finger is
// independent (the joystick and a skill button held together).
//
// Panels that hold (ModalPanel): the top one, the open panel on the highest canvas and of
// those the one opened last, takes every finger: a press outside it stops on it. Open panels
// are drawn after the rest of their canvas (in the order they opened), so each one's shade
// lies over everything under it. Keys and pads ask the same rule (IsOnTop, UiFocus).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSpace.h"

namespace arena {

class Camera;
class Canvas;
class InputField;
class ModalPanel;
struct PointerEvent;

enum class UiKey { Backspace, Enter };

/// One shown widget, with where it is this frame.
struct UiNode {
  RectTransform* rect = nullptr;
  /// The canvas at the top of its tree.
  Canvas* canvas = nullptr;
  UiFrame frame;
  /// The rectangle as drawn, in screen pixels.
  PixelRect screen;
};

class UiInput : public SceneSystem {
 public:
  /// The finger ClickAt uses; far from SDL's mouse and touch ids.
  static constexpr int64_t kScriptFinger = -1000;

  explicit UiInput(Scene& scene) : scene_(scene) {}
  FramePhase Phase() const override { return FramePhase::Input; }
  /// Lays out the shown widgets, then delivers what was queued since the last frame.
  void Run(Scene& scene) override;
  void OnObjectRemoved(GameObject& object) override;

  void Press(int64_t fingerId, Vec2 screenPx);
  void Drag(int64_t fingerId, Vec2 screenPx);
  /// Lifts the finger where its last press or drag left it.
  void Release(int64_t fingerId);
  /// Committed text (SDL_TEXTINPUT, an IME's result) for the field being edited.
  void TextInput(std::string_view utf8);
  void Key(UiKey key);

  /// The centre of the object's rectangle in screen pixels; none without one on screen.
  std::optional<Vec2> ScreenCenter(const GameObject& widget) const;
  /// Queues a press and a release at the widget's centre, routed like a real
  /// finger (whatever covers the widget gets it). False when the widget is hidden
  /// or has no rectangle on screen.
  bool ClickAt(const GameObject& widget, int64_t fingerId = kScriptFinger);
  /// The object a press here would hit (before it is handed to its widget), or null.
  GameObject* Raycast(Vec2 screenPx);
  /// Whether a finger at the widget's centre would reach it: it is shown and nothing (a
  /// panel, a shade) lies over it. Keys and pad buttons that stand for a widget ask this,
  /// so they reach only what a finger could.
  bool IsOnTop(const GameObject& widget);

  /// Every shown widget under an enabled canvas, bottom first: the order to draw
  /// them in. Laid out and sorted again only when the layout changed (the scene's
  /// uiLayoutVersion, a canvas or panel switched, the screen resized); otherwise the last
  /// list stands, with world canvases (labels over fighters) placed anew under the camera.
  const std::vector<UiNode>& DrawOrder();
  /// Walks of the UI so far (draw orders and hit tests built): what the routing costs.
  uint64_t walks() const { return walks_; }
  /// Top canvases laid out or placed in those walks. A walk after a change inside one screen
  /// canvas keeps the other screen canvases' nodes as they were (world ones are placed anew).
  uint64_t canvasWalks() const { return canvasWalks_; }
  /// Children of top canvases walked in those (the rest kept their nodes: a knob that moves
  /// lays out the joystick, not the whole HUD).
  uint64_t branchWalks() const { return branchWalks_; }
  /// World canvases placed anew in a list that otherwise stood.
  uint64_t reprojections() const { return reprojections_; }

  /// Lays the UI out once and, while it lives, lets hit tests (Raycast, IsOnTop) use that
  /// layout instead of walking the UI again each time. For a caller that asks many of them
  /// with no game code running in between (the focus, collecting what keys may reach).
  class SameLayout {
   public:
    explicit SameLayout(UiInput& ui) : ui_(ui), was_(ui.hitsHeld_) {
      ui.DrawOrder();
      ui.hitsHeld_ = true;
    }
    ~SameLayout() { ui_.hitsHeld_ = was_; }
    SameLayout(const SameLayout&) = delete;
    SameLayout& operator=(const SameLayout&) = delete;
    const std::vector<UiNode>& nodes() const { return ui_.drawn_.nodes; }

   private:
    UiInput& ui_;
    bool was_;
  };

  InputField* focused() const { return focused_; }
  /// Moves editing to `field` (null: none); the field that had it gets onEndEdit.
  void Focus(InputField* field);
  /// A field is being edited: the window starts SDL text input (the phone's keyboard).
  bool WantsTextInput() const { return focused_ != nullptr; }
  /// Fingers that currently hold a widget.
  size_t HeldFingers() const { return holds_.size(); }

  /// The panel on top of everything, or null when none is open.
  ModalPanel* TopPanel();
  /// Whether a finger, key or pad button may reach this object: no panel is open, or it lies
  /// inside the top one.
  bool UnderTopPanel(const GameObject& object);
  /// The next stamp for a panel that opens now.
  uint64_t NextOpening() { return ++openings_; }
  /// Presses delivered so far, and the widget the last one went to (null: none).
  uint64_t presses() const { return presses_; }
  GameObject* lastPressed() const { return lastPressed_; }

  // Kept by the components themselves.
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void Forget(InputField& field);
  void Register(ModalPanel& panel);
  void Unregister(ModalPanel& panel);

 private:
  struct Event {
    enum class Kind { Press, Drag, Release, Text, Key } kind;
    int64_t finger = 0;
    Vec2 pos;
    UiKey key = UiKey::Enter;
    size_t textBegin = 0, textSize = 0;
  };
  struct Hold {
    int64_t finger;
    GameObject* widget;
    Vec2 pressPos, lastPos;
    const Camera* camera;
  };

  void Deliver(const Event& e);
  void OnPress(int64_t finger, Vec2 px);
  void OnDrag(int64_t finger, Vec2 px);
  void OnRelease(int64_t finger);
  PointerEvent MakeEvent(const Hold& h, Vec2 delta) const;
  /// What a list depends on besides the layout version, read without walking the UI.
  struct Switch {
    const void* who;
    bool on;
    int mode, order;
    float inset;
    uint64_t openedAt;
    constexpr bool operator==(const Switch&) const = default;
  };
  /// One child of a top canvas: its run of nodes (from its canvas's first) and its branch's
  /// version then. The object's id tells a new object at a freed address from the old one.
  struct Branch {
    const Transform* top;
    uint64_t id;
    size_t begin, end;
    uint64_t version;
  };
  /// One top canvas's run of nodes in a list, with its switch and tree version then, and
  /// its branches (Layout::branches[branchBegin, branchEnd)); none when a panel was open in
  /// the walk, which moves the panel's nodes to the canvas's end.
  struct Segment {
    Canvas* canvas;
    size_t begin, end;
    Switch was;
    uint64_t tree;
    uint64_t root = 0;  // the canvas's own branch version
    size_t branchBegin = 0, branchEnd = 0;
    bool branched = false;
  };
  /// A built list and what it was built from.
  struct Layout {
    std::vector<UiNode> nodes;
    std::vector<Segment> segments;
    std::vector<Branch> branches;
    std::vector<Switch> switches;
    bool valid = false;
    uint64_t version = 0;
    uint64_t whole = 0;       // the scene's uiWholeVersion
    size_t panelsAt = 0;      // switches: canvases first, then panels
    bool worldStale = false;  // world canvases kept by a rebuild, not placed anew since
    Vec2 screen;
  };
  Vec2 ScreenSize() const;
  void ReadSwitches(std::vector<Switch>& out) const;
  /// Nothing the list depends on changed since it was built.
  bool Stands(const Layout& l);
  void Build(Layout& l, bool layout);
  /// Builds `l` again, keeping the nodes of each canvas whose tree and switch did not change
  /// since (world ones still to be placed anew); false (and nothing done) when only a whole
  /// build will do.
  bool Rebuild(Layout& l, bool layout);
  void SortCanvases();
  /// Stamps a built list with what it was built from.
  void Seal(Layout& l);
  /// Assert builds: `l` is what a walk from nothing gives.
  void CheckAgainstFresh(const Layout& l);
  static Switch SwitchOf(const Canvas& c);
  /// Draw order of canvases: screen ones above world ones, then by sortingOrder.
  static std::pair<int, int> DrawKey(const Canvas& c);
  /// Places a world canvas's nodes anew; false when its widgets differ from the list's.
  bool Reproject(Layout& l, const Segment& s);
  bool ReprojectAll(Layout& l);
  void FindOpenPanels();
  /// The hit in `l`; world canvases are placed anew first when `reproject`. Null with
  /// *failed set when the list turned out not to match the UI.
  GameObject* HitIn(Layout& l, Vec2 px, bool reproject, bool* failed);
  /// A list's segment and the list it lies in: the branches a canvas's walk may copy.
  struct Kept {
    const Layout& list;
    const Segment& segment;
  };
  /// Walks a canvas into `out`; with `into`, appends its branches there and returns whether
  /// they hold (no panel was deferred). Branches of `from` whose version stands are copied.
  bool BuildCanvas(Canvas& c, std::vector<UiNode>& out, bool layout,
                   std::vector<Branch>* into = nullptr, const Kept* from = nullptr);
  /// `child`'s branch in `from` while it stands, else null; `cursor` (where the last one
  /// was found, plus one) makes children in the same order a glance each.
  static const Branch* FindBranch(const Kept& from, const Transform& child, size_t& cursor);
  void Visit(GameObject& object, Canvas& canvas, const UiFrame& parent, bool layout,
             std::vector<UiNode>& out, bool deferredNow = false);
  /// Open panels met in a canvas's walk, drawn after the rest of it.
  struct Deferred {
    GameObject* object;
    UiFrame parent;
    uint64_t openedAt;
  };

  Scene& scene_;
  std::vector<Canvas*> canvases_;  // registration order breaks sortingOrder ties
  std::vector<Canvas*> sorted_;
  Layout drawn_, hits_;  // the draw order, and a hit list built without laying out
  Layout next_, check_;  // Rebuild's new list; the assert builds' fresh one
  std::vector<Switch> switchesNow_;
  std::vector<UiNode> scratch_;
  bool hitsFresh_ = false;  // drawn_ is what a hit test would build now
  bool hitsHeld_ = false;   // a SameLayout lives: drawn_ stays what a hit test would build
  uint64_t walks_ = 0;
  uint64_t canvasWalks_ = 0;
  uint64_t branchWalks_ = 0;
  uint64_t reprojections_ = 0;
  bool laidOut_ = false;
  Vec2 laidOutScreen_;
  std::vector<Event> queue_, delivering_;
  std::string text_, textDelivering_;
  std::vector<Hold> holds_;
  InputField* focused_ = nullptr;
  std::vector<ModalPanel*> panels_;
  std::vector<Deferred> deferred_;
  std::vector<ModalPanel*> openPanels_;
  uint64_t openings_ = 0;
  uint64_t presses_ = 0;
  GameObject* lastPressed_ = nullptr;
};

}  // namespace arena
