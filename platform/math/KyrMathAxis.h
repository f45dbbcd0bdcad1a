#pragma once

#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"

/// An axis system of space: an origin and three directions, each made unit when set.
class KyrMathAxis {
 public:
  KyrMathAxis() = default;

  /// Sets the origin and the three directions (made unit; a null vector stays null, with the
  /// direction's null report).
  void Set(const KyrMathPoint& origin, const KyrMathVector& first, const KyrMathVector& second,
           const KyrMathVector& third) {
    origin_ = origin;
    first_ = KyrMathDirection(first);
    second_ = KyrMathDirection(second);
    third_ = KyrMathDirection(third);
  }

  const KyrMathPoint& GetOrigin() const { return origin_; }
  const KyrMathDirection& GetFirstDirection() const { return first_; }
  const KyrMathDirection& GetSecondDirection() const { return second_; }
  const KyrMathDirection& GetThirdDirection() const { return third_; }

 private:
  KyrMathPoint origin_;
  KyrMathDirection first_{1, 0, 0};
  KyrMathDirection second_{0, 1, 0};
  KyrMathDirection third_{0, 0, 1};
};
