// The bridge to the measurements of another library: loaded once per process (a failed loading
// is not retried), neutral answers with a null report without implementation, the arguments
// handed to the implementation once it set itself as the bridge.

#include <gtest/gtest.h>

#include "KyrFeatureRecognitionBridge.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxnull.h"

namespace {
int gInitCalls = 0;

class StandInMeasures : public KyrFeatureRecognitionBridge {
 public:
  StandInMeasures() { _Bridge = this; }
  KyrBody* seenBody = nullptr;
  static KyrFeatureRecognitionBridge* Current() { return _Bridge; }
  static void SetCurrent(KyrFeatureRecognitionBridge* bridge) { _Bridge = bridge; }

 protected:
  double DoHoleDepth(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrBody* body,
                     const KyrMathLine& axis, const KyrMathPoint&, KyrMathPoint& end) override {
    seenBody = body;
    end = axis.EvalPoint(4.0);
    return 4.0;
  }
  void DoBodyExtrema(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrBody* body,
                     const KyrMathDirection&, const KyrMathPoint&, double& minimum,
                     double& maximum) override {
    seenBody = body;
    minimum = -1.0;
    maximum = 3.0;
  }
};

void CountInit() { ++gInitCalls; }

using InitFunction = void (*)();

TEST(KyrFeatureRecognitionBridge, NeutralWithoutImplementation_LoadedOnce_ThenForwarded) {
  // The library's own implementation is taken away for the test (whether or not an earlier use
  // in this process loaded it) and given back at its end.
  const auto library = reinterpret_cast<InitFunction>(KyrOrxFunctionRegistry::Find(
      "KyrTopologicalOperators", "KyrFeatureRecognitionBridgeImp_INIT"));
  KyrFeatureRecognitionBridge* const loaded = StandInMeasures::Current();
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrFeatureRecognitionBridgeImp_INIT",
                                   nullptr);
  StandInMeasures::SetCurrent(nullptr);
  const KyrMathLine axis(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  const KyrMathDirection direction(1, 0, 0);
  KyrMathPoint end(7, 7, 7);
  double minimum = 11.0, maximum = 12.0;
  const long reports = KyrOrxnullHooks::Count();
  EXPECT_EQ(KyrFeatureRecognitionBridge::HoleDepth(nullptr, nullptr, nullptr, axis,
                                                   KyrMathPoint(), end),
            0.0);
  KyrFeatureRecognitionBridge::BodyExtrema(nullptr, nullptr, nullptr, direction, KyrMathPoint(),
                                           minimum, maximum);
  EXPECT_EQ(minimum, 11.0);
  EXPECT_EQ(maximum, 12.0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 2);

  // The loading is not tried again once it failed.
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrFeatureRecognitionBridgeImp_INIT",
                                   reinterpret_cast<void*>(&CountInit));
  KyrFeatureRecognitionBridge::HoleDepth(nullptr, nullptr, nullptr, axis, KyrMathPoint(), end);
  EXPECT_EQ(gInitCalls, 0);

  // An implementation that set itself as the bridge answers.
  {
    StandInMeasures measures;
    auto* body = reinterpret_cast<KyrBody*>(0x40);
    EXPECT_EQ(KyrFeatureRecognitionBridge::HoleDepth(nullptr, nullptr, body, axis, KyrMathPoint(),
                                                     end),
              4.0);
    EXPECT_EQ(end.GetZ(), 4.0);
    KyrFeatureRecognitionBridge::BodyExtrema(nullptr, nullptr, body, direction, KyrMathPoint(),
                                             minimum, maximum);
    EXPECT_EQ(minimum, -1.0);
    EXPECT_EQ(maximum, 3.0);
    EXPECT_EQ(measures.seenBody, body);
  }

  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrFeatureRecognitionBridgeImp_INIT",
                                   reinterpret_cast<void*>(library));
  StandInMeasures::SetCurrent(loaded);
  if (!loaded && library) library();
  EXPECT_NE(library, nullptr) << "the library registers its measurements";
}

// A bridge made while another is in place answers while it lives and gives the former one back
// when it goes, so that a stand-in leaves the library's measurements as it found them.
TEST(KyrFeatureRecognitionBridge, StandInGivesBackTheBridgeItReplaced) {
  // A first measure loads the library's bridge, when no earlier use did.
  KyrMathPoint end;
  KyrFeatureRecognitionBridge::HoleDepth(nullptr, nullptr, nullptr,
                                         KyrMathLine(KyrMathPoint(), KyrMathDirection(0, 0, 1)),
                                         KyrMathPoint(), end);
  KyrFeatureRecognitionBridge* const before = StandInMeasures::Current();
  EXPECT_NE(before, nullptr);
  {
    StandInMeasures outer;
    EXPECT_EQ(StandInMeasures::Current(), &outer);
    {
      StandInMeasures inner;
      EXPECT_EQ(StandInMeasures::Current(), &inner);
    }
    EXPECT_EQ(StandInMeasures::Current(), &outer);
  }
  EXPECT_EQ(StandInMeasures::Current(), before);
}
}  // namespace
