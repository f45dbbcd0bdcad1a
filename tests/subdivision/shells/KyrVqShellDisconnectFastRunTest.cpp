// The interior disconnection of a shell in a fast run: the context that takes part is told of
// the regenerated cells once the faces are walked.

#include <gtest/gtest.h>

#include <memory>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqShell.h"

namespace {

// A context that counts what the disconnection tells it.
class CountingContext : public KyrSubdContextForFastRunExt {
 public:
  void IntegrateShellDisconnection(KyrSubdBoundingFace*, KyrSubdArrayOccurenceP*) override {
    ++splits;
  }
  void IntegratePositionningOfRegeneration() override { ++positionings; }
  int splits = 0;
  int positionings = 0;
};

struct ReleaseContext {
  void operator()(KyrContextForFastRunExt* context) const { context->Release(); }
};

TEST(KyrVqShellDisconnectFastRun, TouchedShell_TheContextPositionsTheRegeneratedCellsOnce) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid box = brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrVqShell* shell = box.shells[0];
  std::unique_ptr<CountingContext, ReleaseContext> context(new CountingContext());
  ASSERT_NE(context->GetStatus(), KyrFastRunImpossible);
  shell->SetTouched(true);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    parameters->_ContextForFastRun = context.get();
    shell->DisconnectInterior(KyrSubdBooleanFalse, nullptr, 1, KyrSubdBooleanTrue);
    parameters->_ContextForFastRun = nullptr;
  });
  configuration->Release();
  EXPECT_EQ(context->splits, 0) << "no face of the box is cut";
  EXPECT_EQ(context->positionings, 1);
  // The engine's clean-up takes the composite with its components and the one-face skin it
  // made.
  shell->SubdCleaner(KyrSubdBooleanTrue, nullptr);
  EXPECT_EQ(shell->GetComposite(), nullptr);
  SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
