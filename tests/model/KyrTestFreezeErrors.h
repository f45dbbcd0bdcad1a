#pragma once

// The refusals of the changes of a frozen model object, as the model tests check them.

#include <gtest/gtest.h>

#include "KyrVq_FREEZE.h"

/// Expects each of `refused` (rows with the name `method` of a member and a `change` calling it
/// on a frozen object) to raise the freeze error whose first parameter is that name. Fatal
/// failures end the check; wrap the call in ASSERT_NO_FATAL_FAILURE to end the test with them.
template <class Rows>
void KyrTestExpectFreezeErrors(const Rows& refused) {
  for (const auto& r : refused) {
    SCOPED_TRACE(r.method);
    try {
      r.change();
      ADD_FAILURE() << "no freeze error";
    } catch (KyrOrxFrozenObjectError& e) {
      ASSERT_FALSE(e.GetParameters().empty());
      EXPECT_EQ(e.GetParameters()[0], r.method);
    }
  }
}
