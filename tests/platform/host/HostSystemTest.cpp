// The host seam: messages posted from other threads reach the named object at the start of
// the next frame, on the main thread; nothing a host sends or throws stops a frame.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/core/Component.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/host/HostSystem.h"

namespace arena {
namespace {

class Receiver : public Component {
  ARENA_COMPONENT(Receiver)
 public:
  std::vector<std::pair<std::string, std::string>> got;
  std::thread::id thread;
  void Awake() override {
    scene().System<HostSystem>().Listen(*this, [this](const std::string& m, const std::string& a) {
      if (m == "Throw") throw std::runtime_error("bad message");
      got.emplace_back(m, a);
      thread = std::this_thread::get_id();
    });
  }
};
const FieldTable& Receiver::Fields() const {
  static const FieldTable t = FieldTable::Of<Receiver>();
  return t;
}

class EchoHost : public Host {
 public:
  int polls = 0;
  bool Call(std::string_view) override { throw std::runtime_error("no activity"); }
  bool Call(std::string_view m, std::string_view a) override {
    inbox().Post("Bridge", std::string(m), std::string(a));  // an answer, never inside the call
    return true;
  }
  void Poll() override { ++polls; }
};

struct HostFixture : ::testing::Test {
  HostFixture() {
    Log::SetEcho(false);
    Log::Clear();
    auto& o = scene.CreateObject("Bridge");
    rx = &o.AddComponent<Receiver>();
    scene.AwakePending();
    auto h = std::make_unique<EchoHost>();
    host = h.get();
    scene.System<HostSystem>().SetHost(std::move(h));
  }
  Scene scene;
  Receiver* rx = nullptr;
  EchoHost* host = nullptr;
};

TEST_F(HostFixture, MessagesFromManyThreadsArriveOnTheMainThreadBetweenFrames) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([this, t] {
      for (int i = 0; i < 100; ++i)
        host->inbox().Post("Bridge", "M", std::to_string(t) + ":" + std::to_string(i));
    });
  for (auto& t : threads) t.join();
  EXPECT_TRUE(rx->got.empty()) << "nothing is delivered outside a frame";
  scene.Tick(1.f / 60);
  ASSERT_EQ(rx->got.size(), 400u);
  EXPECT_EQ(rx->thread, std::this_thread::get_id());
  EXPECT_EQ(host->polls, 1);
}

TEST_F(HostFixture, AnAnswerComesOnTheNextFrameNeverInsideTheCall) {
  auto& hs = scene.System<HostSystem>();
  EXPECT_TRUE(hs.Call("ShowReward", "1,Op,Class"));
  EXPECT_TRUE(rx->got.empty());
  scene.Tick(1.f / 60);
  ASSERT_EQ(rx->got.size(), 1u);
  EXPECT_EQ(rx->got[0].second, "1,Op,Class");
}

TEST_F(HostFixture, FaultsOfTheHostOrAHandlerOnlyLog) {
  auto& hs = scene.System<HostSystem>();
  EXPECT_FALSE(hs.Call("GetName")) << "a throwing host is a failed call";
  host->inbox().Post("Bridge", "Throw", "");
  host->inbox().Post("Nobody", "M", "x");
  host->inbox().Post("Bridge", "M", "after");
  scene.Tick(1.f / 60);
  ASSERT_EQ(rx->got.size(), 1u) << "the frame went on past the throwing handler";
  EXPECT_EQ(rx->got[0].second, "after");
  bool noObject = false;
  for (auto& l : Log::Lines())
    noObject |= l.find("for Nobody: no such object") != std::string::npos;
  EXPECT_TRUE(noObject);
}

TEST_F(HostFixture, ARemovedObjectHearsNothingAndAFloodIsCapped) {
  scene.Destroy(rx->gameObject());
  scene.Tick(1.f / 60);
  for (size_t i = 0; i < HostInbox::kMaxPending + 5; ++i) host->inbox().Post("Bridge", "M", "");
  EXPECT_EQ(host->inbox().Pending(), HostInbox::kMaxPending);
  EXPECT_FALSE(scene.System<HostSystem>().Deliver({"Bridge", "M", ""}));
  scene.Tick(1.f / 60);
  EXPECT_EQ(host->inbox().Pending(), 0u);
}

}  // namespace
}  // namespace arena
