// Test helper: runs the event loop until a condition holds or time runs out.
#pragma once

#include <functional>

namespace testsupport {

// Returns true when pred() became true within timeoutMs.
bool pumpUntil(const std::function<bool()> &pred, int timeoutMs = 5000);

} // namespace testsupport
