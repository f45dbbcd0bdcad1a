// The entries of the tolerance object beyond its lengths and angle, its error count, the
// platform's default tolerance and the unbounded value of the mathematics library.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "KyrGetDefaultTolerance.h"
#include "KyrMathConstants.h"
#include "KyrOrxnull.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"

namespace {

struct Entry {
  std::string name;
  double defaultValue;
  std::function<double(const KyrTolerance&)> get;
  std::function<void(KyrTolerance&, double)> set;
};

std::vector<Entry> Entries() {
  return {
      {"EpsgForLengthTest", 1.0e-6, [](const KyrTolerance& t) { return t.GetEpsgForLengthTest(); },
       [](KyrTolerance& t, double v) { t.SetEpsgForLengthTest(v); }},
      {"EpsgForRelativeTest", 1.0e-10,
       [](const KyrTolerance& t) { return t.GetEpsgForRelativeTest(); },
       [](KyrTolerance& t, double v) { t.SetEpsgForRelativeTest(v); }},
      {"ParametricMargin", 1.0e-8, [](const KyrTolerance& t) { return t.GetParametricMargin(); },
       [](KyrTolerance& t, double v) { t.SetParametricMargin(v); }},
      {"InternalTolerance", 1.0e-4, [](const KyrTolerance& t) { return t.GetInternalTolerance(); },
       [](KyrTolerance& t, double v) { t.SetInternalTolerance(v); }},
      {"Resolution", 1.0e-3, [](const KyrTolerance& t) { return t.GetResolution(); },
       [](KyrTolerance& t, double v) { t.SetResolution(v); }},
      {"AngleTolerance", 0.0087266463, [](const KyrTolerance& t) { return t.GetAngleTolerance(); },
       [](KyrTolerance& t, double v) { t.SetAngleTolerance(v); }},
  };
}

TEST(KyrToleranceEntries, EveryEntry_HasItsDocumentedDefaultAndIsSetOnItsOwn) {
  for (const Entry& entry : Entries()) {
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(entry.get(KyrGetDefaultTolerance()), entry.defaultValue);
    KyrTolerance tolerance;
    entry.set(tolerance, entry.defaultValue * 4.0);
    EXPECT_EQ(entry.get(tolerance), entry.defaultValue * 4.0);
    for (const Entry& other : Entries()) {
      if (other.name != entry.name) {
        EXPECT_EQ(other.get(tolerance), other.defaultValue);
      }
    }
    EXPECT_NE(tolerance, KyrGetDefaultTolerance());
    EXPECT_EQ(tolerance.GetErrorCount(), 0);
  }
}

TEST(KyrToleranceEntries, RefusedSettings_AreCountedAndRaisedByTheToleranceError) {
  KyrOrxnullHooks::Reset();
  KyrTolerance tolerance;
  EXPECT_EQ(KyrToleranceError(tolerance), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  const double refused[] = {0.0, -1.0e-3, std::numeric_limits<double>::quiet_NaN()};
  int expected = 0;
  for (const Entry& entry : Entries()) {
    for (double value : refused) {
      entry.set(tolerance, value);
      ++expected;
    }
    EXPECT_EQ(entry.get(tolerance), entry.defaultValue) << entry.name;
  }
  EXPECT_EQ(tolerance.GetErrorCount(), expected);
  // The values kept are the valid ones, so the object still equals the default one.
  EXPECT_EQ(tolerance, KyrGetDefaultTolerance());
  const long reportsBefore = KyrOrxnullHooks::Count();
  EXPECT_EQ(KyrToleranceError(tolerance), expected);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reportsBefore + 1);
  EXPECT_EQ(KyrGetDefaultTolerance().GetErrorCount(), 0);
  KyrOrxnullHooks::Reset();
}

TEST(KyrToleranceEntries, Defaults_KeepTheOrderTheirUsesRelyOn) {
  const KyrTolerance& t = KyrGetDefaultTolerance();
  EXPECT_EQ(&t, &KyrTolerance::Default());
  // What the engine merges is closer than what the model tells apart, and a null length is
  // shorter still.
  EXPECT_LT(t.GetEpsgForLengthTest(), t.GetInternalTolerance());
  EXPECT_LT(t.GetInternalTolerance(), t.GetResolution());
  // A value moved by the parametric margin leaves the relative-test band around it.
  EXPECT_GT(t.GetParametricMargin(), t.GetEpsgForRelativeTest());
  EXPECT_LT(t.GetModelSize(), t.GetInfiniteLength());
  EXPECT_EQ(t.GetScaleFactor(), 1.0);
  KyrTolerance fine;
  fine.SetResolution(1.0e-5);
  EXPECT_DOUBLE_EQ(fine.GetScaleFactor(), 0.01);
}

TEST(KyrMathInfinite, IsFiniteAndBeyondEverySquaredModelDistance) {
  const KyrTolerance& t = KyrGetDefaultTolerance();
  EXPECT_TRUE(std::isfinite(KyrMathInfinite));
  EXPECT_TRUE(std::isfinite(KyrMathInfinite * KyrMathInfinite));
  EXPECT_LT(KyrMathInfinite, std::numeric_limits<double>::max());
  EXPECT_GT(KyrMathInfinite, t.GetInfiniteLength());
  // A smallest-squared-distance search started at a length of the tolerances times the constant
  // is above the square of the model's diagonal.
  const double diagonal = 2.0 * t.GetModelSize() * std::sqrt(3.0);
  EXPECT_GT(t.GetResolution() * KyrMathInfinite, diagonal * diagonal);
}

}  // namespace
