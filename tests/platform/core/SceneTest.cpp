/*
 * Steps a Scene by hand through AwakePending and Tick and checks which component calls come out,
 * in what order and in which frame. Probes write their calls into a journal owned by the test,
 * which is declared before the scene so that it outlives the components pointing at it; tests
 * clear it to look at one frame alone. The remaining tests read objects directly: removal, delays,
 * look-ups, random ranges and the transform tree. Order is the main rule here: components start
 * and update in the order they woke, and removals wait for the end of a Tick.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace arena {
namespace {

// Records the engine's calls into a shared journal.
class Probe : public Component {
 public:
  // The constant can be read from the type alone, the virtual call from a reference to the base;
  // both give the same name.
  static constexpr std::string_view kTypeName = "Probe";
  std::string_view TypeName() const override { return kTypeName; }
  explicit Probe(std::vector<std::string>* journal, std::string tag = "")
      : journal_(journal), tag_(std::move(tag)) {}
  void Awake() override { journal_->push_back(tag_ + "awake"); }
  void OnEnable() override { journal_->push_back(tag_ + "enable"); }
  void OnDisable() override { journal_->push_back(tag_ + "disable"); }
  void Start() override { journal_->push_back(tag_ + "start"); }
  void Update() override { journal_->push_back(tag_ + "update"); }

 private:
  // Not owned: the vector must live longer than the probe.
  std::vector<std::string>* journal_;
  // Put before each entry to tell probes apart: tag "A" gives "Aenable".
  std::string tag_;
};

TEST(Scene, LifecycleRunsAwakeEnableStartThenUpdates) {
  std::vector<std::string> j;
  Scene scene;
  scene.CreateObject("a").AddComponent<Probe>(&j);
  scene.AwakePending();
  scene.Tick(0.1f);
  scene.Tick(0.1f);
  // Two ticks give two updates, so starting costs no frame: the tick that starts a component also
  // updates it.
  EXPECT_EQ(j, (std::vector<std::string>{"awake", "enable", "start", "update", "update"}));
}

TEST(Scene, HiddenObjectsStartWhenShownAndSkipUpdates) {
  std::vector<std::string> j;
  Scene scene;
  GameObject& parent = scene.CreateObject("parent");
  GameObject& child = scene.CreateObject("child", &parent.transform());
  child.AddComponent<Probe>(&j);
  // Hides the child through its parent; the child's own switch is never touched.
  parent.SetActive(false);
  scene.AwakePending();
  scene.Tick(0.1f);
  // Awake comes even while hidden. Enable, start and update all wait until the object is shown.
  EXPECT_EQ(j, (std::vector<std::string>{"awake"}));
  parent.SetActive(true);
  scene.Tick(0.1f);
  EXPECT_EQ(j, (std::vector<std::string>{"awake", "enable", "start", "update"}));
  parent.SetActive(false);
  // No Tick lies between, so hiding calls OnDisable at once.
  EXPECT_EQ(j.back(), "disable");
}

// Shows objects from its Start.
struct Shower : Component {
  static constexpr std::string_view kTypeName = "Shower";
  std::string_view TypeName() const override { return kTypeName; }
  std::vector<std::string>* journal = nullptr;
  std::vector<GameObject*> show;
  void Start() override {
    journal->push_back("Sstart");
    // Shown in list order, which need not be the wake order.
    for (GameObject* o : show) o->SetActive(true);
  }
};

// Components waiting on hidden objects start in the order they woke, whenever they
// are shown: a Start that shows one standing later starts it in the same frame.
TEST(Scene, ShownComponentsStartInWakeOrderEvenWhenShownByAStart) {
  std::vector<std::string> j;
  Scene scene;
  GameObject& a = scene.CreateObject("a");
  a.AddComponent<Probe>(&j, "A");
  GameObject& s = scene.CreateObject("s");
  auto& shower = s.AddComponent<Shower>();
  shower.journal = &j;
  // Holds back the Start until both other objects have waited hidden for two frames.
  shower.enabled = false;
  GameObject& c = scene.CreateObject("c");
  c.AddComponent<Probe>(&j, "C");
  a.SetActive(false);
  c.SetActive(false);
  // C comes before A on purpose: the enable calls follow this list, while the starts must still
  // follow the wake order A, S, C.
  shower.show = {&c, &a};
  scene.Tick(0.1f);
  scene.Tick(0.1f);  // long enough waiting hidden
  shower.enabled = true;
  j.clear();
  scene.Tick(0.1f);
  // A's place in the order has passed when S shows it, so it waits for the next frame. C stands
  // after S and is still reached, so it starts and updates in this one.
  EXPECT_EQ(j, (std::vector<std::string>{"Sstart", "Cenable", "Aenable", "Cstart", "Cupdate"}));
  j.clear();
  scene.Tick(0.1f);
  // A now takes its place ahead of C, although it was shown after C.
  EXPECT_EQ(j, (std::vector<std::string>{"Astart", "Aupdate", "Cupdate"}));
}

TEST(Scene, RemovalTakesChildrenAtTheEndOfTheFrame) {
  Scene scene;
  GameObject& root = scene.CreateObject("root");
  GameObject& bot = scene.CreateObject("bot", &root.transform());
  scene.CreateObject("fist", &bot.transform());
  // Marks the whole branch: "fist" is never passed to Destroy, yet the next look-up must already
  // miss it.
  scene.Destroy(bot);
  EXPECT_EQ(root.transform().childCount(), 1) << "removal waits for the end of the frame";
  EXPECT_EQ(scene.Find("fist"), nullptr) << "look-ups skip what is being removed";
  scene.Tick(0.1f);
  EXPECT_EQ(root.transform().childCount(), 0);
  EXPECT_EQ(scene.Find("fist"), nullptr);
  EXPECT_EQ(scene.Find("bot"), nullptr);
}

TEST(Scene, ChildrenRemovedTogetherLeaveTheRestInOrder) {
  Scene scene;
  GameObject& food = scene.CreateObject("food");
  std::vector<GameObject*> items;
  for (int i = 0; i < 6; ++i)
    items.push_back(&scene.CreateObject(std::to_string(i), &food.transform()));
  GameObject& bag = scene.CreateObject("bag", &food.transform());
  scene.CreateObject("inBag", &bag.transform());
  // Neither in child order nor all apart: 1 and 2 are neighbours, so taking one out must not make
  // the removal skip the next.
  for (int i : {4, 1, 2}) scene.Destroy(*items[static_cast<size_t>(i)]);
  scene.Destroy(bag);
  scene.Tick(0.1f);
  std::vector<std::string> left;
  for (Transform* t : food.transform().children()) left.push_back(t->gameObject().name);
  EXPECT_EQ(left, (std::vector<std::string>{"0", "3", "5"}));
  EXPECT_EQ(scene.Find("inBag"), nullptr);
}

// Objects going together, woken in another order than made, some of them still
// waiting to start: the rest keep their update order, and the waiting ones still start.
TEST(Scene, RemovalsLeaveTheRestUpdatingAndStartingInWakeOrder) {
  std::vector<std::string> j;
  Scene scene;
  std::vector<GameObject*> o;
  for (int i = 0; i < 8; ++i) o.push_back(&scene.CreateObject(std::to_string(i)));
  std::vector<Probe*> p(8);
  // Adding the component sets the wake order, so it differs from the order in which the objects
  // were made.
  for (int i : {5, 0, 7, 2, 1, 6, 3, 4})  // wake order: 5 0 7 2 1 6 3 4
    p[static_cast<size_t>(i)] =
        &o[static_cast<size_t>(i)]->AddComponent<Probe>(&j, std::to_string(i));
  p[2]->enabled = false;  // switched off: waits in the start list
  p[3]->enabled = false;
  scene.AwakePending();
  scene.Tick(0.1f);
  // Takes 5 from the front of the order, 6 from among the updating ones and 2 from among those
  // waiting to start.
  for (int i : {6, 2, 5}) scene.Destroy(*o[static_cast<size_t>(i)]);
  scene.Tick(0.1f);
  j.clear();
  p[3]->enabled = true;
  scene.Tick(0.1f);
  // Without 5, 2 and 6 the wake order is 0 7 1 3 4. Probe 3 starts before anyone updates, then
  // updates in its old place between 1 and 4.
  EXPECT_EQ(j, (std::vector<std::string>{"3start", "0update", "7update", "1update", "3update",
                                         "4update"}));
}

// Does nothing itself; the delay tests need a component to call Delay on.
struct Owner : Component {
  static constexpr std::string_view kTypeName = "Owner";
  std::string_view TypeName() const override { return kTypeName; }
};

TEST(Scene, DelaysCountScaledTimeAndStopWithTheTimeScale) {
  Scene scene;
  auto& owner = scene.CreateObject("o").AddComponent<Owner>();
  scene.AwakePending();
  int fired = 0;
  owner.Delay(0.5f, [&] { ++fired; });
  // 29 frames make about 0.483 s, just short of the delay.
  for (int i = 0; i < 29; ++i) scene.Tick(1.f / 60);
  EXPECT_EQ(fired, 0);
  scene.time.timeScale = 0;
  // Ten seconds of frames at time scale 0 add nothing, so one more frame at scale 1 completes the
  // half second.
  for (int i = 0; i < 600; ++i) scene.Tick(1.f / 60);
  EXPECT_EQ(fired, 0) << "a paused game holds delays back";
  scene.time.timeScale = 1;
  scene.Tick(1.f / 60);
  EXPECT_EQ(fired, 1) << "30 frames of 1/60 s make 0.5 s, float drift included";
  scene.Tick(1.f / 60);
  EXPECT_EQ(fired, 1) << "a delay fires once";
}

TEST(Scene, DelaysGoWithTheirObject) {
  Scene scene;
  auto& owner = scene.CreateObject("o").AddComponent<Owner>();
  scene.AwakePending();
  bool fired = false;
  owner.Delay(0.1f, [&] { fired = true; });
  scene.Destroy(owner.gameObject());
  // 20 frames are about 0.33 s, well past the 0.1 s at which the delay would have fired.
  for (int i = 0; i < 20; ++i) scene.Tick(1.f / 60);
  EXPECT_FALSE(fired);
  // The delay is dropped from the list, not just kept silent.
  EXPECT_EQ(scene.PendingDelays(), 0u);
}

TEST(Scene, InstantiateUnderAParentKeepsTheWorldPosition) {
  Scene scene;
  GameObject& parent = scene.CreateObject("parent");
  parent.transform().SetLocalPosition({3, 4, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  // The function only makes the object; Instantiate gives it its position and parent.
  const Prefab& p =
      scene.AddPrefab("fx", [](Scene& s) -> GameObject& { return s.CreateObject("fx"); });
  GameObject& fx = scene.Instantiate(p, {5, 4, -1}, &parent.transform());
  EXPECT_EQ(fx.transform().parent(), &parent.transform());
  Vec3 w = fx.transform().position();
  EXPECT_FLOAT_EQ(w.x, 5);
  EXPECT_FLOAT_EQ(w.y, 4);
  EXPECT_FLOAT_EQ(w.z, -1);
  EXPECT_EQ(fx.transform().localScale, (Vec3{1, 1, 1})) << "effects scale with their fighter";
  // World x 5 under a parent at x 3 with scale 2 is local x (5 - 3) / 2 = 1. With the parent at 0
  // that gives world x 1 * 2 = 2.
  parent.transform().SetLocalPosition({0, 0, 0});
  EXPECT_FLOAT_EQ(fx.transform().position().x, 2) << "a child follows its parent";
}

TEST(Scene, FindsByTagNameAndPath) {
  Scene scene;
  GameObject& canvas = scene.CreateObject("Canvas");
  GameObject& label = scene.CreateObject("txtLevel", &canvas.transform());
  GameObject& player = scene.CreateObject("Player");
  player.tag = "Player";
  EXPECT_EQ(scene.Find("Canvas/txtLevel"), &label);
  // A bare name also finds an object below the top level; a path names the steps to it.
  EXPECT_EQ(scene.Find("txtLevel"), &label);
  EXPECT_EQ(scene.Find("Canvas/nothing"), nullptr);
  EXPECT_EQ(scene.FindWithTag("Player"), &player);
  player.SetActive(false);
  EXPECT_EQ(scene.FindWithTag("Player"), nullptr) << "hidden objects are not found by tag";
}

TEST(Random, RangesIncludeWhatTheySayAndRepeatForASeed) {
  Random a(7), b(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 20000; ++i) {
    int v = a.Range(4, 6);
    EXPECT_EQ(v, b.Range(4, 6));
    // For whole numbers the upper bound is left out: Range(4, 6) gives 4 or 5. For floats both
    // bounds are allowed.
    ASSERT_TRUE(v == 4 || v == 5);
    sawLow |= v == 4;
    sawHigh |= v == 5;
    float f = a.Range(1.1f, 1.5f);
    // The result is not needed, but b must draw as often as a, or the two sequences would part at
    // the next whole number.
    b.Range(1.1f, 1.5f);
    ASSERT_GE(f, 1.1f);
    ASSERT_LE(f, 1.5f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(a.Range(3, 3), 3) << "an empty range gives its start";
  EXPECT_EQ(a.Range(2.f, 2.f), 2.f);
}

TEST(Transform, ReparentingKeepsWorldPositionAndRefusesLoops) {
  Scene scene;
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b");
  a.transform().SetLocalPosition({1, 1, 0});
  a.transform().SetLocalEulerAngles({0, 0, 90});
  b.transform().SetLocalPosition({2, 0, 0});
  // With true the world position is kept, so the offset (1, -1) from a has to be turned back by
  // a's 90 degrees to become b's local position. The sines and cosines leave rounding, hence the
  // tolerance below.
  b.transform().SetParent(&a.transform(), true);
  Vec3 w = b.transform().position();
  EXPECT_NEAR(w.x, 2, 1e-5);
  EXPECT_NEAR(w.y, 0, 1e-5);
  // The refused call changes nothing: a stays without a parent.
  a.transform().SetParent(&b.transform(), true);
  EXPECT_EQ(a.transform().parent(), nullptr) << "a parent cannot become its child's child";
}

TEST(Transform, PlacementIsPositionTurnAndScaleOfTheWholeChain) {
  Scene scene;
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b", &a.transform());
  GameObject& c = scene.CreateObject("c", &b.transform());
  a.transform().SetLocalPosition({1.5f, -2, 0});
  a.transform().SetLocalEulerAngles({0, 0, 30});
  a.transform().SetLocalScale({2, 0.5f, 1});
  b.transform().SetLocalPosition({0.3f, 0.7f, -1});
  b.transform().SetLocalEulerAngles({0, 0, -75});
  // A negative x scale mirrors the branch, and the uneven scales make the order of turning and
  // scaling matter.
  b.transform().SetLocalScale({-1, 3, 1});
  c.transform().SetLocalPosition({0.25f, 4, 0});
  c.transform().SetLocalScale({0.5f, 0.5f, 2});
  for (const GameObject* o : {&a, &b, &c}) {
    const Transform& t = o->transform();
    // One call gives position, angle and scale together and must match the three separate getters
    // to the last bit, so no tolerance is used.
    const Transform::Placement w = t.placement();
    EXPECT_EQ(w.position, t.position()) << o->name;  // exactly: physics compares them
    EXPECT_EQ(w.angle, t.eulerAngles().z) << o->name;
    EXPECT_EQ(w.scale, t.lossyScale()) << o->name;
  }
}

}  // namespace

// Physics looks again only at what is marked: every way to move an object must mark it
// and everything under it, and nothing beside it.
TEST(Transform, EveryMoveMarksTheObjectAndItsChildrenOnly) {
  Scene scene;
  GameObject& parent = scene.CreateObject("parent");
  GameObject& child = scene.CreateObject("child");
  GameObject& aside = scene.CreateObject("aside");
  GameObject& other = scene.CreateObject("other");
  child.transform().SetParent(&parent.transform());
  // Each step really changes a value: the world turn, for example, goes from 30 back to 0.
  // Re-parenting comes last because it alters the tree the other steps use.
  const std::pair<const char*, std::function<void()>> moves[] = {
      {"place",
       [&] {
         parent.transform().SetLocalPosition({1, 0, 0});
       }},
      {"turn",
       [&] {
         parent.transform().SetLocalEulerAngles({0, 0, 30});
       }},
      {"scale",
       [&] {
         parent.transform().SetLocalScale({2, 2, 1});
       }},
      {"world place",
       [&] {
         parent.transform().SetPosition({0, 5, 0});
       }},
      {"world turn",
       [&] {
         parent.transform().SetEulerAngles({0, 0, 0});
       }},
      {"re-parent", [&] { parent.transform().SetParent(&other.transform()); }},
  };
  for (const auto& [name, move] : moves) {
    SCOPED_TRACE(name);
    // Clears the marks left by the setup and by the previous move, so what is read below comes
    // from this move alone.
    for (GameObject* o : {&parent, &child, &aside, &other}) o->transform().ClearChanged();
    move();
    EXPECT_TRUE(parent.transform().changed());
    EXPECT_TRUE(child.transform().changed());
    EXPECT_FALSE(aside.transform().changed());
    // This holds for the re-parenting too: gaining a child does not move the new parent.
    EXPECT_FALSE(other.transform().changed());
  }
}

}  // namespace arena
