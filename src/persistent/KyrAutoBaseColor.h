#pragma once

#include "KyrOrxPool.h"

/// A display colour with a priority: persistent cells keep one and replace it only by a colour
/// of strictly greater priority.
struct KyrAutoBaseColor {
  int red = 0;
  int green = 0;
  int blue = 0;
  /// The priority (the fourth value).
  int priority = 0;

  KYR_DECLARE_POOL();
};
