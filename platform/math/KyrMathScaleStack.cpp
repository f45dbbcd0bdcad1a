// The process-wide stack of model scales.

#include "KyrMathScaleStack.h"

#include <utility>
#include <vector>

#include "KyrOrxnull.h"

namespace {
// The function-local static is built on the first call, so a push made during another unit's
// static initialisation finds a ready stack.
std::vector<std::pair<double, const void*>>& Stack() {
  static std::vector<std::pair<double, const void*>> stack;
  return stack;
}
}  // namespace

void KyrMathStackScale(double scale, const void* owner) { Stack().emplace_back(scale, owner); }

void KyrMathUnstackScale(const void* owner) {
  auto& stack = Stack();
  // Emptiness is tested first because back() on an empty vector is undefined; two null owners
  // match.
  if (stack.empty() || stack.back().second != owner) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  stack.pop_back();
}

double KyrMathCurrentScale() { return Stack().empty() ? 1.0 : Stack().back().first; }

int KyrMathScaleDepth() { return static_cast<int>(Stack().size()); }
