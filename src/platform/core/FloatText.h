#pragma once
// Floats as the logs and saved texts write them.
#include <string>

namespace arena {

/// Shortest text that reads back as the same float ("0.9", not "0.900000").
std::string FormatFloat(float value);

}  // namespace arena
