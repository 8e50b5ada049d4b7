#include "menu/ShotRecorder.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Capture.h"
#include "platform/render/ScreenCapture.h"

namespace arena {

const FieldTable& ShotRecorder::Fields() const {
  static const FieldTable t =
      FieldTable::Of<ShotRecorder>()
          .Field("folder", &ShotRecorder::folder)
          .Field("frameRate", &ShotRecorder::frameRate)
          .Field("snap", &ShotRecorder::snap)
          .Getter("timecheck", [](const ShotRecorder& r) { return nlohmann::json(r.timecheck()); });
  return t;
}

void ShotRecorder::Start() {
  // Made when recording is on from the start; a recorder that stays off leaves no empty
  // folder in the player's data directory.
  if (snap) EnsureFolder();
}

std::string ShotRecorder::ResolvedFolder() const {
  std::filesystem::path p(folder);
  const auto& data = scene().config().dataDir;
  if (p.is_relative() && !data.empty()) p = data / p;
  return p.string();
}

bool ShotRecorder::EnsureFolder() {
  const std::string target = ResolvedFolder();
  if (!made_.empty() && made_ == target) return true;
  std::string why;
  if (!CreateFolder(target, &why)) {
    // One line, and recording stops: a folder that cannot be made will not appear by itself.
    Log::Warn("ShotRecorder: cannot make " + target + " (" + why + "); recording is off");
    snap = false;
    made_.clear();
    return false;
  }
  made_ = target;
  return true;
}

std::string ShotRecorder::ShotName(const std::string& folder, long long frame) {
  char number[32];
  std::snprintf(number, sizeof number, "%04lld", frame);
  return folder + "/" + number + " shot.png";
}

std::string ShotRecorder::FreeShotName(const std::string& folder, long long frame) {
  std::error_code ec;
  while (std::filesystem::exists(ShotName(folder, frame), ec)) ++frame;
  return ShotName(folder, frame);
}

void ShotRecorder::Update() {
  if (!snap) return;
  timecheck_ += time().deltaTime;
  if (timecheck_ < kSecondsBetweenShots) return;
  timecheck_ = 0;
  if (!EnsureFolder()) return;
  std::string path = FreeShotName(made_, time().frameCount);
  scene().System<ScreenCapture>().Request(path, [path](bool ok) {
    if (ok) Log::Info("ShotRecorder: " + path);
  });
}

}  // namespace arena
