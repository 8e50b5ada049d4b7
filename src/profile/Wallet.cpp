/*
 * Adds earned gold to the stored balance and calls the listener only after the new balance is
 * saved.
 */
#include "profile/Wallet.h"

#include <cstdint>
#include <limits>

#include "platform/core/Settings.h"
#include "profile/KeySave.h"

namespace arena::Wallet {

int AddGold(Settings& settings, int amount) {
  const int64_t had = settings.GetInt(KeySave::Gold, 0);
  if (amount <= 0) return static_cast<int>(had);
  // Summed in 64 bits, so 2147483647 + 5 is clamped below instead of overflowing.
  const int64_t sum = had + amount;
  const int now = sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                        : static_cast<int>(sum);
  settings.SetInt(KeySave::Gold, now);
  settings.Save();
  if (OnChanged) OnChanged();
  return now;
}

}  // namespace arena::Wallet
