// The late-bound bridge to the button recognizer: null while the live-operator library has not
// registered its creation function, then the bridge that function makes, on the arguments given.

#include <gtest/gtest.h>

#include "KyrGMTessformButtonRecognizerBridge.h"
#include "KyrOrxFunctionRegistry.h"

namespace {
// Takes the creation call through three stages in one test: no function registered, MakeBridge
// registered, then null registered under the same names. The stages depend on their order, since a
// function once found is kept and the null result can only be seen before that. TestBridge stores
// the pointers it was made with, so the test can compare them with those it passed.
class TestBridge : public KyrGMTessformButtonRecognizerBridge {
 public:
  void Run() override {}
  void SetInputCellManifold(KyrCellManifold*) override {}
  void GetButtonData(KyrGMTessformButtonData*& data) override { data = nullptr; }
  KyrGeoFactory* factory = nullptr;
  KyrBody* body = nullptr;
  KyrSoftwareConfiguration* configuration = nullptr;
};

int gCalls = 0;
// Registered as a void*, so the compiler cannot check this signature against the one it is called
// through.
KyrGMTessformButtonRecognizerBridge* MakeBridge(KyrGeoFactory* factory, KyrBody* body,
                                                KyrSoftwareConfiguration* configuration) {
  ++gCalls;
  auto* bridge = new TestBridge();
  bridge->factory = factory;
  bridge->body = body;
  bridge->configuration = configuration;
  return bridge;
}

TEST(ButtonRecognizerBridge, NullUntilRegistered_ThenTheRegisteredBridge) {
  EXPECT_EQ(KyrCreateGMTessformButtonRecognizerBridge(nullptr, nullptr, nullptr), nullptr);
  KyrOrxFunctionRegistry::Register("KyrGMLiveOperator",
                                   "KyrCreateGMTessformButtonRecognizerAdvBridge",
                                   reinterpret_cast<void*>(&MakeBridge));
  // Made-up addresses, only stored and compared, never dereferenced; they differ so that swapped
  // arguments would show.
  auto* factory = reinterpret_cast<KyrGeoFactory*>(0x10);
  auto* body = reinterpret_cast<KyrBody*>(0x20);
  auto* configuration = reinterpret_cast<KyrSoftwareConfiguration*>(0x30);
  auto* bridge = dynamic_cast<TestBridge*>(
      KyrCreateGMTessformButtonRecognizerBridge(factory, body, configuration));
  ASSERT_NE(bridge, nullptr) << "looked up again after a failed lookup";
  EXPECT_EQ(gCalls, 1);
  EXPECT_EQ(bridge->factory, factory);
  EXPECT_EQ(bridge->body, body);
  EXPECT_EQ(bridge->configuration, configuration);
  delete bridge;
  KyrOrxFunctionRegistry::Register("KyrGMLiveOperator",
                                   "KyrCreateGMTessformButtonRecognizerAdvBridge", nullptr);
  // Deleting null is harmless, so only the count, going from 1 to 2, proves that MakeBridge ran
  // again.
  delete KyrCreateGMTessformButtonRecognizerBridge(nullptr, nullptr, nullptr);
  EXPECT_EQ(gCalls, 2) << "the function found is kept for the process";
}
}  // namespace
