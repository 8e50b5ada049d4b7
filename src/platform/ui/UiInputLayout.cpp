// Building the UI's node lists (UiInput's draw order and hit list): the walk of each canvas,
// and keeping a screen canvas's nodes, or those of each of its branches, while nothing in them
// changed.
#include <algorithm>
#include <cassert>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/UiInput.h"

namespace arena {
namespace {

bool IsNested(const Canvas& c) {
  Transform* p = c.transform().parent();
  return p && p->gameObject().GetComponent<RectTransform>();
}

}  // namespace

std::pair<int, int> UiInput::DrawKey(const Canvas& c) {
  return {c.renderMode == Canvas::Mode::Screen ? 1 : 0, c.sortingOrder};
}

Vec2 UiInput::ScreenSize() const {
  const auto& c = scene_.config();
  return {c.screenWidth, c.screenHeight};
}

void UiInput::ReadSwitches(std::vector<Switch>& out) const {
  // Canvases and panels are switched by fields as well as by SetActive: a few dozen flags
  // read here stand in for a walk of every widget.
  out.clear();
  for (const Canvas* c : canvases_) out.push_back(SwitchOf(*c));
  for (const ModalPanel* p : panels_) {
    const GameObject& o = p->gameObject();
    out.push_back(
        {p, p->enabled && !o.destroyed() && o.activeInHierarchy(), 0, 0, 0.f, p->openedAt});
  }
}

UiInput::Switch UiInput::SwitchOf(const Canvas& c) {
  const GameObject& o = c.gameObject();
  return {&c,
          c.enabled && !o.destroyed() && o.activeInHierarchy(),
          c.renderMode == Canvas::Mode::Screen ? 1 : 0,
          c.sortingOrder,
          c.topInset,
          0};
}

bool UiInput::Stands(const Layout& l) {
  if (!l.valid || l.version != scene_.uiLayoutVersion() || l.screen != ScreenSize()) return false;
  ReadSwitches(switchesNow_);
  return switchesNow_ == l.switches;
}

void UiInput::FindOpenPanels() {
  openPanels_.clear();
  for (ModalPanel* p : panels_)
    if (p->enabled && !p->gameObject().destroyed() && p->gameObject().activeInHierarchy())
      openPanels_.push_back(p);
}

void UiInput::SortCanvases() {
  sorted_.clear();
  for (Canvas* c : canvases_) {
    GameObject& o = c->gameObject();
    if (c->enabled && !o.destroyed() && o.activeInHierarchy() && !IsNested(*c))
      sorted_.push_back(c);
  }
  auto key = [](const Canvas* c) { return DrawKey(*c); };
  // A stable insertion sort: a few dozen canvases, and unlike std::stable_sort it
  // needs no scratch buffer, so a drawn frame allocates nothing here.
  for (size_t i = 1; i < sorted_.size(); ++i) {
    Canvas* c = sorted_[i];
    size_t j = i;
    for (; j > 0 && key(c) < key(sorted_[j - 1]); --j) sorted_[j] = sorted_[j - 1];
    sorted_[j] = c;
  }
}

void UiInput::Build(Layout& l, bool layout) {
  ++walks_;
  l.nodes.clear();
  l.segments.clear();
  l.branches.clear();
  SortCanvases();
  FindOpenPanels();  // once for the walk (usually none or one)
  for (Canvas* c : sorted_) {
    const size_t begin = l.nodes.size(), branchBegin = l.branches.size();
    ++canvasWalks_;
    const bool branched = BuildCanvas(*c, l.nodes, layout, &l.branches);
    // The tree's version is read after its walk: what the walk aligned with its anchors is part of
    // it.
    if (l.nodes.size() > begin)
      l.segments.push_back({c, begin, l.nodes.size(), SwitchOf(*c), c->transform().uiTreeVersion(),
                            c->transform().uiBranchVersion(), branchBegin, l.branches.size(),
                            branched});
    else
      l.branches.resize(branchBegin);
  }
  Seal(l);
}

bool UiInput::Rebuild(Layout& l, bool layout) {
  if (!l.valid || l.whole != scene_.uiWholeVersion() || l.screen != ScreenSize()) return false;
  // A panel decides what is drawn last in its canvas and what fingers reach anywhere: a panel
  // opening or closing lays everything out again (it is rare).
  ReadSwitches(switchesNow_);
  const auto panelsWas = l.switches.begin() + static_cast<long>(l.panelsAt);
  const auto panelsNow = switchesNow_.begin() + static_cast<long>(canvases_.size());
  if (!std::equal(panelsWas, l.switches.end(), panelsNow, switchesNow_.end())) return false;
  ++walks_;
  next_.nodes.clear();
  next_.segments.clear();
  next_.branches.clear();
  SortCanvases();
  FindOpenPanels();
  bool worldStale = false;
  for (Canvas* c : sorted_) {
    const Switch sw = SwitchOf(*c);
    // A canvas's nodes depend only on its own tree, its switch and the screen, and for a world
    // canvas the fighter and the camera: those are placed anew when drawn or hit.
    const Segment* old = nullptr;
    for (const Segment& s : l.segments)
      if (s.canvas == c) {
        old = &s;
        break;
      }
    const bool kept = old && old->tree == c->transform().uiTreeVersion() && old->was == sw;
    const size_t begin = next_.nodes.size(), branchBegin = next_.branches.size();
    bool branched = false;
    if (kept) {
      worldStale = worldStale || c->renderMode == Canvas::Mode::World;
      next_.nodes.insert(next_.nodes.end(), l.nodes.begin() + static_cast<long>(old->begin),
                         l.nodes.begin() + static_cast<long>(old->end));
      next_.branches.insert(next_.branches.end(),
                            l.branches.begin() + static_cast<long>(old->branchBegin),
                            l.branches.begin() + static_cast<long>(old->branchEnd));
      branched = old->branched;
    } else {
      ++canvasWalks_;
      // Within a screen canvas whose own place and switch stand, only the branches that
      // changed are walked (world canvases are small and placed anew anyway).
      if (old && old->branched && old->was == sw && old->root == c->transform().uiBranchVersion() &&
          c->renderMode == Canvas::Mode::Screen && openPanels_.empty()) {
        const Kept from{l, *old};
        branched = BuildCanvas(*c, next_.nodes, layout, &next_.branches, &from);
      } else {
        branched = BuildCanvas(*c, next_.nodes, layout, &next_.branches);
      }
    }
    if (next_.nodes.size() > begin)
      next_.segments.push_back({c, begin, next_.nodes.size(), sw, c->transform().uiTreeVersion(),
                                c->transform().uiBranchVersion(), branchBegin,
                                next_.branches.size(), branched});
    else
      next_.branches.resize(branchBegin);
  }
  std::swap(l.nodes, next_.nodes);
  std::swap(l.segments, next_.segments);
  std::swap(l.branches, next_.branches);
  Seal(l);
  l.worldStale = worldStale;
  CheckAgainstFresh(l);
  return true;
}

void UiInput::Seal(Layout& l) {
  l.version = scene_.uiLayoutVersion();
  l.whole = scene_.uiWholeVersion();
  l.screen = ScreenSize();
  ReadSwitches(l.switches);
  l.panelsAt = canvases_.size();
  l.valid = true;
  l.worldStale = false;
}

void UiInput::CheckAgainstFresh(const Layout& l) {
#ifndef NDEBUG
  // A walk without laying out, right after one that did, gives the same nodes.
  const uint64_t walks = walks_, canvasWalks = canvasWalks_, reprojections = reprojections_,
                 branchWalks = branchWalks_;
  Build(check_, /*layout=*/false);
  Layout placed = l;  // kept world canvases as a draw or a hit would place them
  bool same = !l.worldStale || ReprojectAll(placed);
  walks_ = walks;
  canvasWalks_ = canvasWalks;
  reprojections_ = reprojections;
  branchWalks_ = branchWalks;
  same = same && check_.nodes.size() == l.nodes.size();
  for (size_t i = 0; same && i < l.nodes.size(); ++i) {
    const UiNode &a = placed.nodes[i], &b = check_.nodes[i];
    same = a.rect == b.rect && a.canvas == b.canvas &&
           a.frame.CanvasRect() == b.frame.CanvasRect() && a.screen.x == b.screen.x &&
           a.screen.y == b.screen.y && a.screen.w == b.screen.w && a.screen.h == b.screen.h;
  }
  assert(same && "a canvas kept its nodes through a change of its layout");
#else
  (void)l;
#endif
}

bool UiInput::Reproject(Layout& l, const Segment& s) {
  ++reprojections_;
  FindOpenPanels();
  scratch_.clear();
  BuildCanvas(*s.canvas, scratch_, /*layout=*/false);
  if (scratch_.size() != s.end - s.begin) return false;
  for (size_t i = 0; i < scratch_.size(); ++i)
    if (scratch_[i].rect != l.nodes[s.begin + i].rect) return false;
  std::copy(scratch_.begin(), scratch_.end(), l.nodes.begin() + static_cast<long>(s.begin));
  return true;
}

bool UiInput::ReprojectAll(Layout& l) {
  for (const Segment& s : l.segments)
    if (s.canvas->renderMode == Canvas::Mode::World && !Reproject(l, s)) return false;
  return true;
}

const UiInput::Branch* UiInput::FindBranch(const Kept& from, const Transform& child,
                                           size_t& cursor) {
  const std::vector<Branch>& all = from.list.branches;
  size_t at = cursor;
  if (at >= from.segment.branchEnd || all[at].top != &child) {
    at = from.segment.branchEnd;
    for (size_t i = from.segment.branchBegin; i < from.segment.branchEnd; ++i)
      if (all[i].top == &child) {
        at = i;
        break;
      }
    if (at == from.segment.branchEnd) return nullptr;
  }
  cursor = at + 1;
  const Branch& b = all[at];
  return b.id == child.gameObject().id() && b.version == child.uiBranchVersion() ? &b : nullptr;
}

bool UiInput::BuildCanvas(Canvas& c, std::vector<UiNode>& out, bool layout,
                          std::vector<Branch>* into, const Kept* from) {
  auto* rect = c.GetComponent<RectTransform>();
  if (!rect) return false;
  const size_t first = out.size();
  UiNode root{rect, &c, rect->RootFrame(), {}};
  root.screen = RootRectToScreenPx(scene_, &c, root.frame.CanvasRect());
  out.push_back(root);
  deferred_.clear();
  size_t cursor = from ? from->segment.branchBegin : 0;
  for (Transform* child : c.transform().children()) {
    const size_t begin = out.size();
    if (const Branch* b = from ? FindBranch(*from, *child, cursor) : nullptr) {
      const auto src = from->list.nodes.begin() + static_cast<long>(from->segment.begin + b->begin);
      out.insert(out.end(), src, src + static_cast<long>(b->end - b->begin));
    } else {
      if (into) ++branchWalks_;  // a list's walk (a world canvas placed anew is none)
      Visit(child->gameObject(), c, root.frame, layout, out);
    }
    // Read after the walk, like the tree's: what the walk aligned is part of it.
    if (into)
      into->push_back({child, child->gameObject().id(), begin - first, out.size() - first,
                       child->uiBranchVersion()});
  }
  // A panel deferred in the walk moves its nodes to the canvas's end: no branch holds then.
  const bool branched = deferred_.empty();
  // Open panels last, the earliest opened first; a panel inside one defers again.
  while (!deferred_.empty()) {
    auto first = std::min_element(
        deferred_.begin(), deferred_.end(),
        [](const Deferred& a, const Deferred& b) { return a.openedAt < b.openedAt; });
    Deferred d = *first;
    deferred_.erase(first);
    Visit(*d.object, c, d.parent, layout, out, /*deferredNow=*/true);
  }
  return branched;
}

void UiInput::Visit(GameObject& o, Canvas& canvas, const UiFrame& parent, bool layout,
                    std::vector<UiNode>& out, bool deferredNow) {
  if (!o.activeSelf() || o.destroyed()) return;
  auto* rect = o.GetComponent<RectTransform>();
  if (!rect) return;  // plain objects are not laid out, and neither is what hangs below them
  if (!deferredNow && !openPanels_.empty()) {
    for (const ModalPanel* p : openPanels_)
      if (&p->gameObject() == &o) {
        deferred_.push_back({&o, parent, p->openedAt});
        return;
      }
  }
  if (layout) rect->LayoutIn(parent.local);
  UiNode n{rect, &canvas, rect->FrameIn(parent), {}};
  n.screen = RootRectToScreenPx(scene_, &canvas, n.frame.CanvasRect());
  out.push_back(n);
  for (Transform* child : o.transform().children())
    Visit(child->gameObject(), canvas, n.frame, layout, out, false);
}

}  // namespace arena
