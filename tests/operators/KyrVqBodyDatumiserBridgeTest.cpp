/*
 * Exercises the static entry points of the datumiser bridge, first with no operators registered
 * and then with a scripted implementation behind them. The registry holds the address of
 * GetDatumiserOperators; the operators object it returns hands out the single ScriptedDatumiser,
 * whose overrides answer the bodies the test has stored in it. The registration and that datumiser
 * outlive a test, so TearDown clears the first and the clipping test resets the pointers of the
 * second itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxObject.h"
#include "KyrTestBrep.h"
#include "KyrTopOperItf.h"
#include "KyrVqBodyDatumiserBridge.h"

namespace {

// A datumiser whose four clipping steps answer the bodies the test names.
class ScriptedDatumiser : public KyrVqBodyDatumiserBridge {
 public:
  // The four answers are plain pointers that are not owned. A step answers null while its pointer
  // is null, which stands for a step that makes nothing.
  KyrBody* a = nullptr;
  KyrBody* b = nullptr;
  KyrBody* c = nullptr;
  KyrBody* d = nullptr;
  KyrBodyDatumiserCheckStatus CheckClipping(KyrGeoFactory*, KyrBody*,
                                            const KyrMathTransformation*) override {
    return static_cast<KyrBodyDatumiserCheckStatus>(0);
  }
  KyrBody* ClipStepB(KyrGeoFactory*, KyrBody*, const KyrMathTransformation*,
                     KyrSoftwareConfiguration*, KyrOrxJournalList*,
                     KyrListPtrKyrIOrxObject*) override {
    return b;
  }
  KyrBody* ClipStepC(KyrGeoFactory*, KyrBody*, const KyrMathTransformation*,
                     KyrSoftwareConfiguration*, KyrOrxJournalList*,
                     KyrListPtrKyrIOrxObject*) override {
    return c;
  }
  KyrBody* ClipStepA(KyrGeoFactory*, KyrBody*, KyrSoftwareConfiguration*, KyrOrxJournalList*,
                     KyrListPtrKyrIOrxObject*) override {
    return a;
  }
  KyrBody* ClipStepD(KyrGeoFactory*, KyrBody*, KyrSoftwareConfiguration*, KyrOrxJournalList*,
                     KyrListPtrKyrIOrxObject*, int) override {
    return d;
  }
  KyrBody* SecondaryHealing(KyrBody*, KyrBody*, KyrSoftwareConfiguration*, KyrOrxJournalList*,
                            KyrListPtrKyrIOrxObject*) override {
    return nullptr;
  }
  KyrError* DataChecker(KyrGeoFactory*, KyrBody*, KyrBody*, KyrSoftwareConfiguration*,
                        KyrListPtrKyrIOrxObject*) override {
    return nullptr;
  }
};

// The test and the bridge must reach the same instance, since the test steers the clipping by
// changing its pointers between calls. It is built at the first call and lasts until the program
// ends.
ScriptedDatumiser& Datumiser() {
  static ScriptedDatumiser datumiser;
  return datumiser;
}

class DatumiserOperators : public KyrTopOperItf {
 public:
  KyrVqBodyDatumiserBridge* GetVqBodyDatumiserBridge() override { return &Datumiser(); }
};

// Its address goes into the registry as a void pointer, so the compiler cannot notice if this
// signature stops matching the one the caller uses.
KyrTopOperItf* GetDatumiserOperators() {
  static DatumiserOperators operators;
  return &operators;
}

class KyrVqBodyDatumiserBridgeFixture : public ::testing::Test {
 protected:
  // Registers null under the same two names the clipping test uses, so that a later test does not
  // find the scripted operators.
  void TearDown() override {
    KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "GetTopOperItfImpl", nullptr);
    KyrVqBodyDatumiserBridgeHooks::Reset();
  }
  // Makes a unit cube from x to x + 1. The test uses x = 0, 2, 4, 6 and 8, which gives separate
  // boxes: Box(2) spans 2 to 3 and Box(4) spans 4 to 5. The brep behind the body is kept until the
  // fixture ends.
  KyrBody* Box(double x) {
    breps_.push_back(std::make_unique<KyrTestBrep>(factory_));
    breps_.back()->MakeClosedBox({x, 0, 0}, {x + 1, 1, 1});
    return breps_.back()->BodyItf();
  }
  // Searches by tag instead of by pointer, so a body that may have been removed is never
  // dereferenced.
  bool InFactory(int tag) const { return factory_.FindObjectFromTag(tag) != nullptr; }
  static int TagOf(KyrBody* body) { return body->GetImpl()->GetTag(); }

  // Declared before breps_ so that the breps, which are built on it, are destroyed first.
  KyrGeoFactory factory_;
  std::vector<std::unique_ptr<KyrTestBrep>> breps_;
};

TEST_F(KyrVqBodyDatumiserBridgeFixture, WithoutOperatorsLibrary_AnswersNeutrally) {
  KyrVqBodyDatumiserBridgeHooks::Reset();
  EXPECT_EQ(KyrVqBodyDatumiserBridge::CheckBeforePreliminaryClipping(nullptr, nullptr, nullptr),
            KyrBodyDatumiserCheckStatus_NoImplementation);
  // Starts at 0 and must still be 0 after the call: without an implementation no bit is set.
  int status = 0;
  EXPECT_EQ(KyrVqBodyDatumiserBridge::MakePreliminaryClipping(nullptr, nullptr, nullptr, nullptr,
                                                              nullptr, nullptr, status, 0),
            nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(KyrVqBodyDatumiserBridge::MakeSecondaryHealing(nullptr, nullptr, nullptr, nullptr,
                                                           nullptr),
            nullptr);
  EXPECT_EQ(KyrVqBodyDatumiserBridge::RunDataChecker(nullptr, nullptr, nullptr, nullptr, nullptr),
            nullptr);
}

TEST_F(KyrVqBodyDatumiserBridgeFixture, PreliminaryClipping_SetsBitsAndGivesUpUnusedBodies) {
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "GetTopOperItfImpl",
                                   reinterpret_cast<void*>(&GetDatumiserOperators));
  KyrVqBodyDatumiserBridgeHooks::Reset();
  ScriptedDatumiser& datumiser = Datumiser();

  // Every step gives its input back: no bit, nothing removed.
  KyrBody* input = Box(0);
  datumiser.a = datumiser.b = datumiser.c = datumiser.d = input;
  int status = 0;
  EXPECT_EQ(KyrVqBodyDatumiserBridge::MakePreliminaryClipping(&factory_, input, nullptr, nullptr,
                                                              nullptr, nullptr, status, 0),
            input);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(InFactory(TagOf(input)));

  // Each step makes a new body: every bit.
  KyrBody* a = Box(2);
  KyrBody* b = Box(4);
  KyrBody* c = Box(6);
  KyrBody* d = Box(8);
  datumiser.a = a;
  datumiser.b = b;
  datumiser.c = c;
  datumiser.d = d;
  // Put back to 0 before the call, so that the comparison below sees only the bits of this run.
  status = 0;
  EXPECT_EQ(KyrVqBodyDatumiserBridge::MakePreliminaryClipping(&factory_, input, nullptr, nullptr,
                                                              nullptr, nullptr, status, 0),
            d);
  // The four bits together make 0x1d00. Comparing for equality also rules out any further bit.
  EXPECT_EQ(status, 0x800 | 0x100 | 0x1000 | 0x400);

  // The last step makes nothing: null, and the body of step C is removed.
  const int cTag = TagOf(c);
  datumiser.d = nullptr;
  status = 0;
  EXPECT_EQ(KyrVqBodyDatumiserBridge::MakePreliminaryClipping(&factory_, input, nullptr, nullptr,
                                                              nullptr, nullptr, status, 0),
            nullptr);
  EXPECT_FALSE(InFactory(cTag));
  // Giving up the body of step C must reach neither the caller's input nor the body of step B.
  EXPECT_TRUE(InFactory(TagOf(input)));
  EXPECT_TRUE(InFactory(TagOf(b)));
  // The datumiser is static and outlives this fixture's factory, so it must not keep pointers to
  // bodies of that factory.
  datumiser.a = datumiser.b = datumiser.c = datumiser.d = nullptr;
}

}  // namespace
