#pragma once
// The second video-ad network as the game calls it: initialise with a game id and a test
// mode; placements (named in its dashboard) load on their own after that; ask whether one
// is ready, show it, or show it with a result callback. Main thread only, like AdMob.h.
#include <functional>
#include <string>

namespace arena::kestrel {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class Advertisement {
 public:
  virtual ~Advertisement() = default;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsReady(const std::string& placementId) const = 0;
  virtual void Show(const std::string& placementId) = 0;
  virtual void Show(const std::string& placementId, std::function<void(ShowResult)> result) = 0;
  /// Once a frame on the main thread: loads advance, queued results are delivered.
  virtual void Poll() {}
};

}  // namespace arena::kestrel
