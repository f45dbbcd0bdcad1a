#pragma once

// Helpers shared by the tests of the geometric objects.

#include <gtest/gtest.h>

#include <ostream>

#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"

/// Expects two points to agree within `tolerance` on every coordinate.
inline void ExpectNear(const KyrMathPoint& actual, const KyrMathPoint& expected,
                       double tolerance = 1e-12) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), tolerance);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), tolerance);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), tolerance);
}

/// Expects two vectors to agree within `tolerance` on every coordinate.
inline void ExpectNear(const KyrMathVector& actual, const KyrMathVector& expected,
                       double tolerance = 1e-12) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), tolerance);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), tolerance);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), tolerance);
}

/// Counts the null reports made while it lives (the counter is reset on construction).
class NullReportCounter {
 public:
  NullReportCounter() { KyrOrxnullHooks::Reset(); }
  ~NullReportCounter() { KyrOrxnullHooks::Reset(); }
  long Count() const { return KyrOrxnullHooks::Count(); }
};

inline void PrintTo(const KyrMathPoint& p, std::ostream* os) {
  *os << "(" << p.GetX() << ", " << p.GetY() << ", " << p.GetZ() << ")";
}
