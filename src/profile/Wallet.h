#pragma once
// Gold the player earns in play: each payment reads the stored balance, adds, and stores it
// at once, so a crash or a second payment in the same frame loses nothing.
#include <functional>

namespace arena {

class Settings;

namespace Wallet {

/// Adds `amount` (nothing when not positive) to "Gold", never past INT_MAX, and saves.
/// Returns the new balance.
int AddGold(Settings& settings, int amount);

/// Called after every payment; the gold-and-gems label fills it when it wakes up.
inline std::function<void()> OnChanged;

}  // namespace Wallet
}  // namespace arena
