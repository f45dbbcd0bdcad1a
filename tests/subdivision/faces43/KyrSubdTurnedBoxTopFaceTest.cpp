// A box turned against the slab [0, 4]^2 x [0, 1] so that one of its corners lies exactly in the
// slab's top face while the box crosses that face, and its lowest corner lies in the slab's side
// face x = 4: the cuttings of the top face end at the corner lying in it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDiagnosis.h"
#include "KyrTopOpInError.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqLog.h"
#include "KyrVqShell.h"

namespace {

// Turns `v` about the y axis by the angle whose sine is `sine`.
KyrMathVector TurnAboutY(const KyrMathVector& v, double sine) {
  const double cosine = std::sqrt(1 - sine * sine);
  return KyrMathVector(v.GetX() * cosine + v.GetZ() * sine, v.GetY(),
                       -v.GetX() * sine + v.GetZ() * cosine);
}

// The union of the slab and the box of corner (4, 2, 0.9) and sides turned about y by asin 0.1:
// the corner opposite it in the bottom face is (3.005, 2, 1), in the slab's top face; the box's
// top rises above the slab, so the union keeps one closed shell between 16 and 16.5.
TEST(KyrSubdTurnedBoxTopFace, CornerInTheTopFace_UnionIsOneShell) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep slab{factory}, box{factory};
  slab.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 1));
  slab.Body()->Freeze();
  const KyrMathVector a = TurnAboutY(KyrMathVector(-0.5, 0.5, 0), 0.1);
  const KyrMathVector b = TurnAboutY(KyrMathVector(-0.5, -0.5, 0), 0.1);
  const KyrMathVector c = TurnAboutY(KyrMathVector(0, 0, 1), 0.1);
  const KyrMathPoint lo(4, 2, 0.9);
  ASSERT_NEAR((lo + a + b).GetZ(), 1.0, 1e-12) << "the corner lies in the top face";
  box.MakeClosedBoxInFrame(lo, a, b, c);
  box.Body()->Freeze();

  auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  auto journal = std::make_unique<KyrOrxJournalList>(configuration);
  auto data = std::make_unique<KyrTopData>(configuration, journal.get());
  configuration->Release();
  std::unique_ptr<KyrTopBooleanOperator> op(
      KyrCreateTopBooleanOperator(&factory, data.get(), nullptr));
  ASSERT_NE(op, nullptr);
  op->RequireExtensible()->SetModeFlags(KyrExtGeoOperator::kFlagWarningOn);
  KyrBody* result = nullptr;
  std::string failure;
  int located = 0;
  try {
    result = op->Union(slab.BodyItf(), box.BodyItf(), nullptr);
  } catch (const KyrTopOpInError& error) {
    failure = error.what();
    if (error.GetDiagnosisCount() > 0) {
      KyrListPtrKyrBody shown, inputs, contexts;
      error.GetDiagnosisList()[1]->GetLocationWithInputBodies(shown, inputs, contexts);
      located = shown.Size();
    }
  } catch (const KyrError& error) {
    failure = error.what();
  }
  ::SetFactory(nullptr);
  // The box's side faces through the corner hold cuttings that end at the intersection vertices
  // placed at the box's corner; those stay placed there when the frozen box's loops are copied
  // for the cut, so each face's graph closes at the corner. Were they left on the old loop's
  // vertices, the graph would meet a dead end at (3.005, 2, 1) (4503, shown on the face's
  // cutting edges).
  EXPECT_EQ(located, 0);
  ASSERT_EQ(failure, "") << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  ASSERT_NE(body, nullptr);
  KyrSubdArrayVqShellP shells;
  body->GetShellDomains(shells);
  ASSERT_EQ(shells.GetCount(), 1);
  EXPECT_TRUE(shells[0]->IsClosed());
  const double volume = KyrTestEnclosedVolume(shells[0]);
  EXPECT_GT(volume, 16.0);
  EXPECT_LT(volume, 16.5);
  KyrListPtrKyrIOrxObject checked;
  checked.Append(body->GetInterface());
  EXPECT_EQ(KyrVqLog::check(&factory, checked, "turned box with a corner in the top face"), 0);
}

}  // namespace
