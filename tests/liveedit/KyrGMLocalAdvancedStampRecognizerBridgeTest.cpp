// The late-bound bridge to the advanced stamp recognizer: null while the live-operator library
// has not registered its creator, then the bridge that creator makes on the four arguments, in
// order; the creator found is kept.

#include <gtest/gtest.h>

#include "KyrGMLocalAdvancedStampRecognizerBridge.h"
#include "KyrOrxFunctionRegistry.h"

namespace {
// Checks how the bridge's creator is found by name in the function registry and then kept. The
// test double records the four arguments it was made with and counts its runs; MakeStampBridge is
// the creator that gets registered. The checks form one test because their order matters: once a
// creator has been found it stays for the process, so the null result can be seen only before
// that.
class TestStampBridge : public KyrGMLocalAdvancedStampRecognizerBridge {
 public:
  void Run() override { ++runs; }
  void SetInputCellManifold(KyrCellManifold* aimed) override { manifold = aimed; }
  KyrGMAdvancedStampLiveData* GetAdvancedStampLiveData() override { return nullptr; }
  void GetRecognizedCellManifolds(KyrListPtrKyrCellManifold& manifolds) override { manifolds.RemoveAll(); }

  KyrGeoFactory* factory = nullptr;
  KyrBody* body = nullptr;
  KyrSoftwareConfiguration* configuration = nullptr;
  KyrCellManifold* manifold = nullptr;
  int runs = 0;
};

int gStampCalls = 0;
// Registered as an untyped pointer, so the compiler cannot check its signature against the one it
// is called with; parameters and return type must be kept in step by hand.
KyrGMLocalAdvancedStampRecognizerBridge* MakeStampBridge(KyrGeoFactory& factory, KyrBody& body,
                                                         KyrSoftwareConfiguration* configuration,
                                                         KyrCellManifold* manifold) {
  ++gStampCalls;
  auto* bridge = new TestStampBridge();
  bridge->factory = &factory;
  bridge->body = &body;
  bridge->configuration = configuration;
  bridge->manifold = manifold;
  return bridge;
}

TEST(AdvancedStampRecognizerBridge, NullUntilRegistered_ThenTheRegisteredBridge) {
  // Four different made-up addresses: they are stored and compared, never read through, and two
  // arguments in the wrong order would show.
  auto& factory = *reinterpret_cast<KyrGeoFactory*>(0x10);
  auto& body = *reinterpret_cast<KyrBody*>(0x20);
  auto* configuration = reinterpret_cast<KyrSoftwareConfiguration*>(0x30);
  auto* manifold = reinterpret_cast<KyrCellManifold*>(0x40);
  EXPECT_EQ(KyrCreateGMLocalAdvancedStampRecognizerBridge(factory, body, configuration, manifold),
            nullptr);
  KyrOrxFunctionRegistry::Register("KyrGMLiveOperator",
                                   "KyrCreateGMLocalAdvancedStampRecognizerAdvBridge",
                                   reinterpret_cast<void*>(&MakeStampBridge));
  auto* bridge = dynamic_cast<TestStampBridge*>(
      KyrCreateGMLocalAdvancedStampRecognizerBridge(factory, body, configuration, manifold));
  ASSERT_NE(bridge, nullptr) << "looked up again after a failed lookup";
  EXPECT_EQ(gStampCalls, 1);
  EXPECT_EQ(bridge->factory, &factory);
  EXPECT_EQ(bridge->body, &body);
  EXPECT_EQ(bridge->configuration, configuration);
  EXPECT_EQ(bridge->manifold, manifold);
  // Calls go through the base type, as a caller of the bridge would make them, and must reach the
  // overrides.
  KyrGMLocalAdvancedStampRecognizerBridge* asBase = bridge;
  asBase->Run();
  asBase->SetInputCellManifold(nullptr);
  EXPECT_EQ(bridge->runs, 1);
  EXPECT_EQ(bridge->manifold, nullptr);
  delete asBase;
  // The entry is overwritten with null before the next call. The count still rises from 1 to 2, so
  // that call did not go back to the registry; its bridge is deleted at once, as only the count
  // matters.
  KyrOrxFunctionRegistry::Register("KyrGMLiveOperator",
                                   "KyrCreateGMLocalAdvancedStampRecognizerAdvBridge", nullptr);
  delete KyrCreateGMLocalAdvancedStampRecognizerBridge(factory, body, configuration, manifold);
  EXPECT_EQ(gStampCalls, 2) << "the creator found is kept for the process";
}
}  // namespace
