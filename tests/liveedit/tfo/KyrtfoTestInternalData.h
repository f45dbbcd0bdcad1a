#pragma once

// Whether a call ends in the invalid-internal-data error of the live-edit utilities.

#include <functional>

#include "KyrTopOpInError.h"

namespace kyr_test {

inline bool ThrowsInternalData(const std::function<void()>& f) {
  try {
    f();
  } catch (const KyrTopOpInError& error) {
    return error.GetMessageId() == "TopOpInAllTopo_ERR_7505";
  }
  return false;
}

}  // namespace kyr_test
