#pragma once

// The refusal of the duplication's missing arguments, the same for every kind of object.

#include <gtest/gtest.h>

#include "KyrOrxnull.h"
#include "KyrVqBody.h"
#include "KyrVqduplicateManager.h"

/// Expects the duplicate of `original` to answer null with one null report when its target body
/// is missing (with `manager`) and when its manager is missing (with `target`).
template <class Original>
void KyrTestExpectMissingTargetOrManagerRefused(Original* original, KyrVqBody* target,
                                                KyrVqduplicateManager* manager) {
  struct Row {
    const char* name;
    KyrVqBody* target;
    KyrVqduplicateManager* manager;
  };
  const Row rows[] = {{"no target", nullptr, manager}, {"no manager", target, nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    EXPECT_EQ(original->duplicate(row.target, nullptr, row.manager), nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  }
}
