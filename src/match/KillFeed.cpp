#include "match/KillFeed.h"

#include <algorithm>
#include <cmath>

#include "fighters/MatchLink.h"
#include "platform/core/Camera.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSpace.h"

namespace arena {

namespace {
const Color kGold{1.f, 0.824f, 0.247f, 1};    // the palette's gold
const Color kCream{1.f, 0.965f, 0.898f, 1};   // the palette's cream
const Color kRed{0.937f, 0.243f, 0.290f, 1};  // the palette's red
}  // namespace

const FieldTable& KillFeed::Fields() const {
  static const FieldTable t =
      FieldTable::Of<KillFeed>()
          .Field("lineSeconds", &KillFeed::lineSeconds)
          .Field("Fighter", &KillFeed::Fighter)
          .Field("FighterLabel", &KillFeed::FighterLabel)
          .Field("fadedAlpha", &KillFeed::fadedAlpha)
          .Getter("shown", [](const KillFeed& f) { return nlohmann::json(f.Shown()); });
  return t;
}

void KillFeed::Awake() {
  Instance = this;
  MatchLink::killFeed = this;
}

KillFeed::~KillFeed() {
  if (Instance == this) Instance = nullptr;
  if (MatchLink::killFeed == this) MatchLink::killFeed = nullptr;
}

void KillFeed::Start() {
  if (!imLines.empty() && imLines[0]) plateAlpha_ = imLines[0]->color.a;
  Redraw();
}

void KillFeed::Report(const std::string& killer, const std::string& victim, bool byPlayer,
                      bool ofPlayer, Vec3 where) {
  lines_.insert(lines_.begin(), {killer + kArrow + victim,
                                 byPlayer ? kGold : (ofPlayer ? kRed : kCream), lineSeconds});
  if (lines_.size() > txtLines.size()) lines_.resize(txtLines.size());
  Fade();
  Redraw();
  if (byPlayer && EFKnockOut) scene().Instantiate(*EFKnockOut, {where.x, where.y, 0}, nullptr);
}

std::vector<std::string> KillFeed::Shown() const {
  std::vector<std::string> out;
  for (const Line& l : lines_) out.push_back(l.text);
  return out;
}

void KillFeed::Update() {
  const float dt = time().deltaTime;
  if (!(dt > 0.f) || lines_.empty()) return;
  const size_t before = lines_.size();
  for (Line& l : lines_) l.left -= dt;
  std::erase_if(lines_, [](const Line& l) { return l.left <= 0.f; });
  if (lines_.size() != before)
    Redraw();
  else if (Fade())
    Redraw();
}

namespace {

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.w > 0 && b.w > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
         b.y < a.y + a.h;
}

/// The fighter's body and label on the screen, in pixels; false when there is no camera.
bool FighterBox(const Scene& scene, GameObject* fighter, GameObject* label, PixelRect* box) {
  Camera* cam = Camera::main;
  if (!cam || !(cam->UnitsPerPixel() > 0.f)) return false;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  auto add = [&](const PixelRect& r) {
    if (!(r.w > 0 && r.h > 0)) return;
    x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
    x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
  };
  if (fighter && fighter->activeInHierarchy()) {
    float radius = 0;
    if (auto* body = fighter->GetComponent<CircleCollider2D>())
      radius = body->radius * std::fabs(fighter->transform().lossyScale().x) / cam->UnitsPerPixel();
    const Vec3 at = cam->WorldToScreenPoint(fighter->transform().position());
    add({at.x - radius, scene.config().screenHeight - at.y - radius, 2 * radius, 2 * radius});
  }
  if (label && label->activeInHierarchy())
    for (Transform* part : label->transform().children())
      if (auto* r = part->gameObject().GetComponent<RectTransform>()) add(ScreenRectPx(*r));
  if (x1 < x0) return false;
  *box = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

}  // namespace

bool KillFeed::Fade() {
  PixelRect fighter;
  const bool seen = FighterBox(scene(), Fighter, FighterLabel, &fighter);
  bool changed = faded_.size() != lines_.size();
  faded_.resize(lines_.size(), false);
  for (size_t i = 0; i < lines_.size() && i < imLines.size(); ++i) {
    bool over = false;
    if (seen && imLines[i])
      if (auto* r = imLines[i]->gameObject().GetComponent<RectTransform>())
        over = Overlap(ScreenRectPx(*r), fighter);
    changed = changed || over != faded_[i];
    faded_[i] = over;
  }
  return changed;
}

void KillFeed::Redraw() {
  for (size_t i = 0; i < txtLines.size(); ++i) {
    const bool shown = i < lines_.size();
    const float alpha = shown && i < faded_.size() && faded_[i] ? fadedAlpha : 1.f;
    if (Text* t = txtLines[i]) {
      t->text = shown ? lines_[i].text : "";
      if (shown) t->color = {lines_[i].color.r, lines_[i].color.g, lines_[i].color.b, alpha};
    }
    if (i < imLines.size() && imLines[i]) {
      imLines[i]->color.a = plateAlpha_ * alpha;
      imLines[i]->gameObject().SetActive(shown);
    }
  }
}

}  // namespace arena
