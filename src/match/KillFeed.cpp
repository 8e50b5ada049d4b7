#include "match/KillFeed.h"

#include "fighters/MatchLink.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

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

void KillFeed::Start() { Redraw(); }

void KillFeed::Report(const std::string& killer, const std::string& victim, bool byPlayer,
                      bool ofPlayer, Vec3 where) {
  lines_.insert(lines_.begin(), {killer + kArrow + victim,
                                 byPlayer ? kGold : (ofPlayer ? kRed : kCream), lineSeconds});
  if (lines_.size() > txtLines.size()) lines_.resize(txtLines.size());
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
  if (lines_.size() != before) Redraw();
}

void KillFeed::Redraw() {
  for (size_t i = 0; i < txtLines.size(); ++i) {
    const bool shown = i < lines_.size();
    if (Text* t = txtLines[i]) {
      t->text = shown ? lines_[i].text : "";
      if (shown) t->color = lines_[i].color;
    }
    if (i < imLines.size() && imLines[i]) imLines[i]->gameObject().SetActive(shown);
  }
}

}  // namespace arena
