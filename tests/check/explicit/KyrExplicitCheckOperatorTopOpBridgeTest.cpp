// The measure bridge of the explicit checks: without the topological-operators library every
// measure fails and leaves its output alone; with it, each request reaches its implementation.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>
#include <vector>

#include "KyrExplicitCheckOperatorTopOpBridge.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrTopOperItf.h"

namespace {

constexpr int kFailure = static_cast<int>(0x80004005u);

class MeasureBridge final : public KyrExplicitCheckOperatorTopOpBridge {
 public:
  // Atomic because the threaded test enters `FaceArea` from several threads at once.
  std::atomic<int> calls{0};

 protected:
  int CurveGContinuity(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrListPtrKyrCurve&,
                       KyrRawCollint&, KyrListPtrKyrCrvLimits&, double g0, double, double, double,
                       double, double, bool, KyrRawColldouble& g0Values, KyrRawColldouble&,
                       KyrRawColldouble&) override {
    ++calls;
    // Passes the incoming value through, so the caller can tell that both the argument and the
    // output collection reached this override.
    g0Values.Append(g0);
    return 0;
  }
  int FaceArea(KyrSoftwareConfiguration*, KyrFace*, double& area) override {
    ++calls;
    // Area, volume and length get different values (2, 3, 4), so a request routed to the wrong
    // override shows up in the result.
    area = 2.0;
    return 0;
  }
  int LumpVolume(KyrSoftwareConfiguration*, KyrLump*, double& volume) override {
    ++calls;
    volume = 3.0;
    return 0;
  }
  int BodyLength(KyrSoftwareConfiguration*, KyrBody*, double& length) override {
    ++calls;
    length = 4.0;
    return 0;
  }
  int AssembleWireBodies(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrListPtrKyrBody&,
                         KyrBody*& assembled) override {
    ++calls;
    assembled = nullptr;
    return 0;
  }
};

MeasureBridge sBridge;

class Operators final : public KyrTopOperItf {
 public:
  KyrExplicitCheckOperatorTopOpBridge* GetExplicitCheckOperatorTopOpBridge() override {
    return &sBridge;
  }
};

// The function-local static is built once even when threads arrive together, and it outlives the
// tests that hold its address.
KyrTopOperItf* GetOperators() {
  static Operators operators;
  return &operators;
}

// The library's entry as a slow one, counting how often it is asked.
std::atomic<int> sEntryCalls{0};
KyrTopOperItf* GetOperatorsSlowly() {
  ++sEntryCalls;
  // The delay keeps the first lookup open long enough for the other threads to arrive while it is
  // still running.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return GetOperators();
}

TEST(KyrExplicitCheckOperatorTopOpBridge, WithoutTheLibrary_FailsAndLeavesOutputs) {
  KyrExplicitCheckOperatorTopOpBridge::Reset();
  // A value no override produces, so finding it again proves the output was not written.
  double length = -7.0;
  EXPECT_EQ(KyrExplicitCheckOperatorTopOpBridge::ComputeBodyLength(nullptr, nullptr, length), kFailure);
  EXPECT_EQ(length, -7.0);
  // Asked once: registering the library afterwards changes nothing until the next process.
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "GetTopOperItfImpl",
                                   reinterpret_cast<void*>(&GetOperators));
  // The entry is now registered but `Reset` has not been called, so the failed lookup still
  // decides the result.
  double area = -7.0;
  EXPECT_EQ(KyrExplicitCheckOperatorTopOpBridge::ComputeFaceArea(nullptr, nullptr, area), kFailure);
  EXPECT_EQ(area, -7.0);
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "GetTopOperItfImpl", nullptr);
  KyrExplicitCheckOperatorTopOpBridge::Reset();
}

TEST(KyrExplicitCheckOperatorTopOpBridge, WithTheLibrary_RoutesEveryMeasure) {
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "GetTopOperItfImpl",
                                   reinterpret_cast<void*>(&GetOperators));
  KyrExplicitCheckOperatorTopOpBridge::Reset();
  // The count carries over between tests, so it is cleared before the requests.
  sBridge.calls = 0;
  double length = 0, area = 0, volume = 0;
  EXPECT_EQ(KyrExplicitCheckOperatorTopOpBridge::ComputeBodyLength(nullptr, nullptr, length), 0);
  EXPECT_EQ(KyrExplicitCheckOperatorTopOpBridge::ComputeFaceArea(nullptr, nullptr, area), 0);
  EXPECT_EQ(KyrExplicitCheckOperatorTopOpBridge::ComputeLumpVolume(nullptr, nullptr, volume), 0);
  EXPECT_EQ(length, 4.0);
  EXPECT_EQ(area, 2.0);
  EXPECT_EQ(volume, 3.0);
  KyrListPtrKyrCurve curves;
  KyrRawCollint orientations;
  KyrListPtrKyrCrvLimits limits;
  KyrRawColldouble g0, g1, g2;
  EXPECT_EQ(KyrExplicitCheckOperatorTopOpBridge::ComputeCurveGContinuity(
                nullptr, nullptr, curves, orientations, limits, 0.5, 0, 0, 0, 0, 0, true, g0, g1, g2),
            0);
  ASSERT_EQ(g0.Size(), 1);
  // The collection is indexed from 1, so this is its first element.
  EXPECT_EQ(g0[1], 0.5);
  KyrListPtrKyrBody bodies;
  // Any non-null address serves here: it is never dereferenced, and only an override that ran can
  // turn it into null.
  KyrBody* assembled = reinterpret_cast<KyrBody*>(&sBridge);
  EXPECT_EQ(KyrExplicitCheckOperatorTopOpBridge::AssembleListOfWireBodies(nullptr, nullptr, bodies,
                                                                         assembled),
            0);
  EXPECT_EQ(assembled, nullptr);
  // Length, area, volume, continuity and assembly: one call each.
  EXPECT_EQ(sBridge.calls.load(), 5);
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "GetTopOperItfImpl", nullptr);
  KyrExplicitCheckOperatorTopOpBridge::Reset();
}

// First calls made together by several threads ask the library once between them, and each of
// them reaches the bridge: none reads the instance while another thread is still asking.
TEST(KyrExplicitCheckOperatorTopOpBridge, FirstCallsOfSeveralThreads_AskOnceAndAllReachTheBridge) {
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "GetTopOperItfImpl",
                                   reinterpret_cast<void*>(&GetOperatorsSlowly));
  KyrExplicitCheckOperatorTopOpBridge::Reset();
  sEntryCalls = 0;
  sBridge.calls = 0;
  constexpr int kThreads = 6;
  std::vector<int> results(kThreads, -1);
  std::vector<double> areas(kThreads, -7.0);
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    // `i` is captured by value because the loop goes on changing it; each thread writes only its
    // own elements of `results` and `areas`, so they need no lock.
    threads.emplace_back([&, i] {
      // Holds each thread until all six have arrived, so that their first calls overlap.
      start.arrive_and_wait();
      results[i] = KyrExplicitCheckOperatorTopOpBridge::ComputeFaceArea(nullptr, nullptr, areas[i]);
    });
  }
  // The joins must come before the checks, which read what the threads wrote.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(sEntryCalls.load(), 1);
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(results[i], 0) << "thread " << i;
    EXPECT_EQ(areas[i], 2.0) << "thread " << i;
  }
  EXPECT_EQ(sBridge.calls.load(), kThreads);
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "GetTopOperItfImpl", nullptr);
  KyrExplicitCheckOperatorTopOpBridge::Reset();
}

}  // namespace
