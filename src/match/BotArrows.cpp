#include "match/BotArrows.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>

#include "fighters/EnemyControl.h"
#include "fighters/PlayerControlOffline.h"
#include "match/AutoAddEnemy.h"
#include "match/KillFeed.h"
#include "platform/core/Camera.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace arena {

const FieldTable& BotArrows::Fields() const {
  static const FieldTable t =
      FieldTable::Of<BotArrows>()
          .Field("range", &BotArrows::range)
          .Field("edgeMargin", &BotArrows::edgeMargin)
          .Field("arrowPixels", &BotArrows::arrowPixels)
          .Getter("shown", [](const BotArrows& a) { return nlohmann::json(a.shownCount()); });
  return t;
}

namespace {

/// Places the arrows once the camera has made this frame's move.
class BotArrowsLate : public SceneSystem {
 public:
  explicit BotArrowsLate(Scene&) {}
  FramePhase Phase() const override { return FramePhase::Late; }
  int Order() const override { return 10; }  // after the camera follow
  void Run(Scene&) override {
    for (BotArrows* a : all)
      if (a->enabled && a->started() && a->gameObject().activeInHierarchy()) a->Place();
  }
  std::vector<BotArrows*> all;
};

/// The palette's red, gold and green, by the share of health left.
Color HealthColour(float share) {
  const Color red{0.937f, 0.243f, 0.290f, 1}, gold{1.f, 0.824f, 0.247f, 1},
      green{0.239f, 0.8f, 0.420f, 1};
  share = std::clamp(share, 0.f, 1.f);
  auto mix = [](Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
  };
  return share < 0.5f ? mix(red, gold, share * 2) : mix(gold, green, (share - 0.5f) * 2);
}

[[maybe_unused]] bool Same(const PixelRect& a, const PixelRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool Inside(const PixelRect& r, Vec2 p) {
  return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

void Collect(Transform& t, std::vector<const RectTransform*>& out) {
  GameObject& o = t.gameObject();
  if (o.GetComponent<Button>() || o.name == "Leaderboard")
    if (auto* r = o.GetComponent<RectTransform>()) out.push_back(r);
  // A feed line hides what lies under it while it shows.
  if (auto* feed = o.GetComponent<KillFeed>())
    for (Image* plate : feed->imLines)
      if (auto* r = plate ? plate->GetComponent<RectTransform>() : nullptr) out.push_back(r);
  for (Transform* child : t.children()) Collect(*child, out);
}

}  // namespace

void BotArrows::Awake() { scene().System<BotArrowsLate>().all.push_back(this); }

BotArrows::~BotArrows() {
  if (auto* late = scene().FindSystem<BotArrowsLate>()) std::erase(late->all, this);
}

void BotArrows::Start() {
  if (hud) Collect(hud->transform(), covers_);
  Hide(0);
}

int BotArrows::shownCount() const {
  int n = 0;
  for (const SpriteRenderer* r : arrows) n += r && r->gameObject().activeSelf();
  return n;
}

void BotArrows::Hide(size_t from) {
  for (size_t i = from; i < arrows.size(); ++i)
    if (arrows[i] && arrows[i]->gameObject().activeSelf()) arrows[i]->gameObject().SetActive(false);
}

const Canvas* BotArrows::HudCanvas() {
  // Components stay on their object once added: the HUD's canvas is looked up again only
  // for another HUD, or while it has none.
  if (!hud) return nullptr;
  if (hud->id() != canvasOf_ || !canvas_) {
    canvasOf_ = hud->id();
    canvas_ = hud->GetComponent<Canvas>();
  }
  return canvas_;
}

bool BotArrows::UnderCover(Vec2 p) {
  // Measured on the first question of a frame: most frames no bot near enough is in view.
  if (!coversMeasured_) MeasureCovers();
  for (const PixelRect& r : coverRects_)
    if (Inside(r, p)) return true;
  return false;
}

Vec2 BotArrows::ClearOfCovers(Vec2 p, Vec2 centre) {
  Vec2 d = centre - p;
  const float len = std::hypot(d.x, d.y);
  if (len < 1e-3f) return p;
  d = {d.x / len, d.y / len};
  const float grow = arrowPixels * 0.5f;
  // The covers grown by half an arrow, edge by edge as Inside sums them, once per arrow:
  // each step asks about every one.
  if (!coversMeasured_) MeasureCovers();
  grown_.clear();
  for (const PixelRect& r : coverRects_) {
    const PixelRect g{r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow};
    grown_.push_back({g.x, g.x + g.w, g.y, g.y + g.h});
  }
  auto under = [this](Vec2 q) {
    for (const Edges& e : grown_)
      if (q.x >= e.x0 && q.x <= e.x1 && q.y >= e.y0 && q.y <= e.y1) return true;
    return false;
  };
  // A few short steps: buttons stand in clusters, and one step may land on the next.
  for (int step = 0; step < 64 && under(p); ++step)
    p = {p.x + d.x * grow * 0.5f, p.y + d.y * grow * 0.5f};
  return p;
}

// Where the shown covers are this frame, for every bot and step. A HUD stands still
// nearly always, so a cover is measured again only once something it stands on changed:
// a setter of its transform or one above it (its mark), a widget's layout (the UI's
// version), the screen or the banner's inset.
void BotArrows::MeasureCovers() {
  coversMeasured_ = true;
  coverRects_.clear();
  const Canvas* canvas = HudCanvas();
  const float now[4] = {scene().config().screenWidth, scene().config().screenHeight,
                        canvas ? canvas->topInset : 0.f,
                        canvas ? static_cast<float>(canvas->renderMode) : -1.f};
  const bool all = !std::equal(std::begin(now), std::end(now), std::begin(measuredFor_)) ||
                   scene().uiLayoutVersion() != layoutSeen_;
  std::copy(std::begin(now), std::end(now), std::begin(measuredFor_));
  layoutSeen_ = scene().uiLayoutVersion();
  measured_.resize(covers_.size());
  fresh_.resize(covers_.size(), false);
  for (size_t i = 0; i < covers_.size(); ++i) {
    const RectTransform& c = *covers_[i];
    if (!c.gameObject().activeInHierarchy()) continue;
    const Transform& t = c.transform();
    if (all || !fresh_[i] || t.changed()) {
      measured_[i] = ScreenRectPx(c);
      fresh_[i] = true;
      t.ClearChanged();
    }
    assert(Same(measured_[i], ScreenRectPx(c)) && "a cover moved without telling");
    coverRects_.push_back(measured_[i]);
  }
}

bool BotArrows::Beyond(float dx, float dy, float range) {
  // The square in double settles all but a sliver round the range without hypot's cost;
  // in that sliver (and for odd values) hypot decides, so every answer is hypot's.
  if (range > 0.f && range < 1e30f) {
    const double d2 = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
    const double r = range;
    if (d2 > r * r * (1 + 1e-5)) return true;
    if (d2 < r * r * (1 - 1e-5)) return false;
  }
  return std::hypot(dx, dy) > range;
}

void BotArrows::Place() {
  const Camera* cam = Camera::main;
  const PlayerControlOffline* player = PlayerControlOffline::Instance;
  const AutoAddEnemy* spawner = AutoAddEnemy::Instance;
  if (!cam || !player || !spawner || !spawner->ParentEnemy || !hud || !hud->activeInHierarchy() ||
      !(cam->UnitsPerPixel() > 0.f)) {
    Hide(0);
    return;
  }
  coversMeasured_ = false;
  const float W = scene().config().screenWidth, H = scene().config().screenHeight;
  const float upp = cam->UnitsPerPixel();
  const Vec2 centre{W / 2, H / 2};
  // A banner across the top hides the arena under it as much as the screen's edge does.
  float top = 0;
  if (const Canvas* canvas = HudCanvas()) top = canvas->topInset * PixelsPerCanvasUnit(scene());
  const float lowX = edgeMargin, highX = W - edgeMargin, lowY = top + edgeMargin,
              highY = H - edgeMargin;
  const Vec3 me = player->transform().position();
  size_t used = 0;
  for (Transform* t : spawner->ParentEnemy->children()) {
    if (used >= arrows.size()) break;
    GameObject& o = t->gameObject();
    if (o.destroyed()) continue;
    // The distance first: it rules out most bots without looking for their brain.
    const Vec3 at = t->position();
    if (Beyond(at.x - me.x, at.y - me.y, range)) continue;
    auto* bot = o.GetComponent<EnemyControl>();
    // A bot still arriving is invisible anyway: it gets its arrow once it shows.
    if (!bot || (bot->Container && !bot->Container->activeSelf())) continue;
    const Vec3 s = cam->WorldToScreenPoint(at);
    const Vec2 p{s.x, H - s.y};  // y down, like the HUD
    const float body = 0.55f * std::fabs(t->lossyScale().x) / upp;
    const bool off = p.x < -body || p.x > W + body || p.y < top - body || p.y > H + body;
    const bool under = !off && UnderCover(p);
    if (!off && !under) continue;
    Vec2 place = p;
    if (off) {
      // Where the line from the view's centre to the bot crosses the inset edge.
      const Vec2 d = p - centre;
      const float kx = std::fabs(d.x) > 1e-3f ? (highX - centre.x) / std::fabs(d.x) : 1e9f;
      const float ky = d.y > 1e-3f    ? (highY - centre.y) / d.y
                       : d.y < -1e-3f ? (centre.y - lowY) / -d.y
                                      : 1e9f;
      const float k = std::min(kx, ky);
      place = {centre.x + d.x * k, centre.y + d.y * k};
    }
    // An arrow under a button would hide as its bot does: it steps out towards the centre.
    place = ClearOfCovers(place, centre);
    place.x = std::clamp(place.x, lowX, highX);
    place.y = std::clamp(place.y, lowY, highY);
    // The arrow's art points along +x; world angles turn counter-clockwise with y up.
    const float angle = std::atan2(-(p.y - place.y), p.x - place.x) * 57.29578f;
    SpriteRenderer* r = arrows[used++];
    if (!r) continue;
    Vec3 w = cam->ScreenToWorldPoint({place.x, H - place.y, 0});
    r->transform().SetPosition({w.x, w.y, 0});
    r->transform().SetLocalEulerAngles({0, 0, angle});
    r->size = {arrowPixels * upp, arrowPixels * upp * 0.75f};
    r->color = HealthColour(bot->MaxHealth > 0 ? static_cast<float>(bot->Health) /
                                                     static_cast<float>(bot->MaxHealth)
                                               : 0.f);
    if (!r->gameObject().activeSelf()) r->gameObject().SetActive(true);
  }
  Hide(used);
}

}  // namespace arena
