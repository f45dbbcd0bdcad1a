#pragma once

#include "KyrOrxNoxScaleManager.h"

/// A scale manager that counts its deletions in the caller's counter, to show who owns it.
struct KyrCountedScaleManager : KyrOrxNoxScaleManager {
  explicit KyrCountedScaleManager(int& deleted) : deleted_(deleted) {}
  ~KyrCountedScaleManager() override { ++deleted_; }
  int& deleted_;
};
