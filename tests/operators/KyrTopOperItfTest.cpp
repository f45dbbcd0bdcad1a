/*
 * Checks how KyrTopOperItf reaches a library's bridge through the function registry, and what a
 * bridge answers when it overrides nothing. A null registration plays the absent library and a
 * local function the present one. The null-report counter is read before and after the calls, so
 * only its increase matters. A separate test makes the stream binder's tie and looks up
 * constructors by type.
 */
#include <gtest/gtest.h>

#include "CreateTIEKyrOrxStreamBinderKyrOrxStreamBinderTopo.h"
#include "KyrBaseUnknown.h"
#include "KyrError.h"
#include "KyrMathDirection.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxStreamBinder.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperItf.h"

namespace {

// An operators library's bridge that gives nothing of its own: the base bodies answer.
class EmptyBridge : public KyrTopOperItf {};

// The bridge is static, so the pointer outlives the call and has the same address each time, which
// the identity check below needs.
KyrTopOperItf* GetEmptyBridge() {
  static EmptyBridge bridge;
  return &bridge;
}

TEST(KyrTopOperItf, MissingLibrary_IsAnOrderlyErrorNeverACallThroughNull) {
  KyrOrxFunctionRegistry::Register("KyrTestMissingOperators", "GetTopOperItfImpl", nullptr);
  EXPECT_EQ(KyrTopOperItf::DynamicGetInstance("KyrTestMissingOperators", "GetTopOperItfImpl"),
            nullptr);
  EXPECT_EQ(KyrTopOperItf::DynamicGetInstance(nullptr, nullptr), nullptr);
  const long before = KyrOrxnullHooks::Count();
  try {
    KyrTopOperItf::DynamicGetInstanceRef("KyrTestMissingOperators", "GetTopOperItfImpl");
    // FAIL returns from the test, so the count check after the handler is then skipped.
    FAIL() << "a missing bridge must raise";
  } catch (const KyrTopObjInternalError& error) {
    EXPECT_FALSE(KyrTopObjInternalError::IsNotYetBuilt(error));
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
}

TEST(KyrTopOperItf, RegisteredEntry_GivesItsBridgeWhoseBaseOperationsAnswerNeutrally) {
  // The cast to void* drops the signature, so the compiler cannot notice if GetEmptyBridge stops
  // matching what the lookup calls.
  KyrOrxFunctionRegistry::Register("KyrTestOperators", "GetTopOperItfImpl",
                                   reinterpret_cast<void*>(&GetEmptyBridge));
  KyrTopOperItf& bridge =
      KyrTopOperItf::DynamicGetInstanceRef("KyrTestOperators", "GetTopOperItfImpl");
  EXPECT_EQ(&bridge, GetEmptyBridge());
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(bridge.CreateSplitShellByWiresBasicExtrapol(nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(bridge.IsAThinFace(nullptr, nullptr, nullptr, 0.1), 0);
  EXPECT_EQ(bridge.AreFacesCoincident(nullptr, nullptr, nullptr, nullptr, 0.1), 0);
  EXPECT_EQ(bridge.GetVqBodyDatumiserBridge(), nullptr);
  EXPECT_EQ(bridge.GetExplicitCheckOperatorTopOpBridge(), nullptr);
  EXPECT_EQ(bridge.MakeOperatorIsoMoveSimulator(nullptr, nullptr, nullptr, nullptr,
                                                KyrMathDirection(0, 0, 1)),
            nullptr);
  EXPECT_EQ(bridge.RelimitBody(nullptr, nullptr, nullptr, nullptr, 0, 0), nullptr);
  EXPECT_EQ(bridge.RunCloseWithContextBody(nullptr, nullptr, nullptr, nullptr), nullptr);
  // One report for each of the eight calls above; adding a call here means raising this number.
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 8) << "each base operation is reported";
  // Registering null withdraws the entry, so later tests in the process do not find this bridge.
  KyrOrxFunctionRegistry::Register("KyrTestOperators", "GetTopOperItfImpl", nullptr);
}

TEST(KyrOrxStreamBinderTopoTie, IsMadeWithTheModelClassesRegistered) {
  KyrBaseUnknown* tie = CreateTIEKyrOrxStreamBinderKyrOrxStreamBinderTopo(nullptr, nullptr);
  ASSERT_NE(tie, nullptr);
  EXPECT_EQ(tie->GetRefCount(), 1u);
  for (int type : {500, 502, 510, 511, 512, 513, 520, 521, 523, 524, 525})
    EXPECT_NE(KyrOrxStreamBinder::FindConstructor(type), nullptr) << type;
  EXPECT_EQ(tie->Release(), 0u);
}

}  // namespace
