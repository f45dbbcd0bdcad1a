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
#include "KyrTestCheckUp.h"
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

using Operation = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                      KyrListPtrDynBoolSharedFaceData*);

// Runs `operation` on the slab [0, 4]^2 x [0, 1] and the box of corner (4, 2, 0.9) and sides
// turned about y by asin 0.1: the corner opposite it in the bottom face is (3.005, 2, 1), in the
// slab's top face, and the box's top rises above the slab. Answers the volume of the result's
// single shell (NAN when the result is not one closed shell that checks); `failure` is the
// error met, `located` the bodies its diagnosis shows, `shellCount` the result's shells;
// `boxFirst` gives the box as the first operand; `cornerX` moves the box along x (below 4 its
// lowest corner lies inside the slab, and only the corner in the top face touches a face).
double RunWithTheTurnedBox(Operation operation, const char* name, std::string& failure,
                           int& located, int& shellCount, bool boxFirst = false,
                           double cornerX = 4) {
  ForgetOwedMembersMet();
  failure.clear();
  located = 0;
  shellCount = 0;
  KyrGeoFactory factory;
  KyrTestBrep slab{factory}, box{factory};
  slab.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 1));
  slab.Body()->Freeze();
  const KyrMathVector a = TurnAboutY(KyrMathVector(-0.5, 0.5, 0), 0.1);
  const KyrMathVector b = TurnAboutY(KyrMathVector(-0.5, -0.5, 0), 0.1);
  const KyrMathVector c = TurnAboutY(KyrMathVector(0, 0, 1), 0.1);
  const KyrMathPoint lo(cornerX, 2, 0.9);
  EXPECT_NEAR((lo + a + b).GetZ(), 1.0, 1e-12) << "the corner lies in the top face";
  box.MakeClosedBoxInFrame(lo, a, b, c);
  box.Body()->Freeze();

  auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  auto journal = std::make_unique<KyrOrxJournalList>(configuration);
  auto data = std::make_unique<KyrTopData>(configuration, journal.get());
  configuration->Release();
  std::unique_ptr<KyrTopBooleanOperator> op(
      KyrCreateTopBooleanOperator(&factory, data.get(), nullptr));
  if (!op) {
    failure = "no operator";
    return NAN;
  }
  op->RequireExtensible()->SetModeFlags(KyrExtGeoOperator::kFlagWarningOn);
  KyrBody* result = nullptr;
  try {
    result = boxFirst ? (op.get()->*operation)(box.BodyItf(), slab.BodyItf(), nullptr)
                      : (op.get()->*operation)(slab.BodyItf(), box.BodyItf(), nullptr);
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
  double volume = NAN;
  KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  if (failure.empty() && body) {
    KyrSubdArrayVqShellP shells;
    body->GetShellDomains(shells);
    shellCount = shells.GetCount();
    KyrListPtrKyrIOrxObject checked;
    checked.Append(body->GetInterface());
    if (shells.GetCount() == 1 && shells[0]->IsClosed() &&
        KyrTestCheckUpFaults(&factory, checked, name) == 0)
      volume = KyrTestEnclosedVolume(shells[0]);
  }
  ::SetFactory(nullptr);
  return volume;
}

// The box's side faces through the corner hold cuttings that end at the intersection vertices
// placed at the box's corner; those stay placed there when the frozen box's loops are copied for
// the cut, so each face's graph closes at the corner. Were they left on the old loop's vertices,
// the graph would meet a dead end at (3.005, 2, 1) (4503, shown on the face's cutting edges).
// The union keeps one closed shell between 16 and 16.5.
TEST(KyrSubdTurnedBoxTopFace, CornerInTheTopFace_UnionIsOneShell) {
  std::string failure;
  int located = 0;
  int shells = 0;
  const double united =
      RunWithTheTurnedBox(&KyrTopologicalOperator::Union, "union", failure, located, shells);
  EXPECT_EQ(located, 0);
  ASSERT_EQ(failure, "") << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(shells, 1);
  EXPECT_GT(united, 16.0);
  EXPECT_LT(united, 16.5);
}

// The common part (the box's wedge under the top face, between its bottom face and the slab's
// top) and the slab less the box share out the volumes with the union: each is one closed
// shell that checks. The box's bottom face is cut nowhere, but two of its corners carry the
// point solutions of the slab's faces, so its edges are copied with the cut side faces; were
// the frozen bottom face kept on the old edges, it would come out as a shell of its own (a
// cavity of about -0.216 in the common part, a separate 0.216 solid in the difference).
TEST(KyrSubdTurnedBoxTopFace, CornerInTheTopFace_CommonPartAndDifferenceShareOutTheVolumes) {
  struct Run {
    Operation operation;
    const char* name;
    bool boxFirst;
    double volume;
  };
  // The bottom face touched at two corners (one in the side face, one in the top face), then,
  // the box moved inwards, at the corner in the top face alone.
  for (double cornerX : {4.0, 3.9}) {
    SCOPED_TRACE(cornerX);
    Run runs[] = {{&KyrTopologicalOperator::Union, "union", false, NAN},
                  {&KyrTopologicalOperator::Inter, "common part", false, NAN},
                  {&KyrTopologicalOperator::Diff, "slab less the box", false, NAN}};
    for (Run& run : runs) {
      SCOPED_TRACE(run.name);
      std::string failure;
      int located = 0;
      int shells = 0;
      run.volume = RunWithTheTurnedBox(run.operation, run.name, failure, located, shells,
                                       run.boxFirst, cornerX);
      ASSERT_EQ(failure, "") << KyrNotYetBuiltHooks::MembersMet();
      EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
      EXPECT_EQ(shells, 1);
      EXPECT_FALSE(std::isnan(run.volume)) << "one closed shell that checks";
    }
    const double united = runs[0].volume, common = runs[1].volume, less = runs[2].volume;
    // The box (0.5) pokes out of the slab (16) but for a thin wedge under its top face.
    EXPECT_GT(common, 0.02);
    EXPECT_LT(common, 0.03);
    EXPECT_NEAR(united + common, 16.5, 1e-9);
    EXPECT_NEAR(less + common, 16.0, 1e-9);
  }
}

// The box as the first operand: the union and the common part are those of the slab first, and
// the box less the slab is the rest of the box; each is one closed shell that checks. Near the corner in the top face the box's edge and the cutting of its
// side face stay within the resolution for a short stretch, and that confusion is grown from the
// corner. The box's edge runs against its loop there, so the stretch goes backwards along the
// edge's support: were the confused edge laid from the corner regardless, its merged curve
// would find the pair's orientations disagreeing (an internal error, the face/face failure
// 4508).
TEST(KyrSubdTurnedBoxTopFace, CornerInTheTopFace_TheBoxFirst) {
  struct Run {
    Operation operation;
    const char* name;
  };
  const Run runs[] = {{&KyrTopologicalOperator::Union, "union, the box first"},
                      {&KyrTopologicalOperator::Inter, "common part, the box first"},
                      {&KyrTopologicalOperator::Diff, "box less the slab"}};
  // Both box positions: its lowest corner in the slab's side face, then inside the slab.
  for (double cornerX : {4.0, 3.9}) {
    SCOPED_TRACE(cornerX);
    std::string failure;
    int located = 0;
    int shells = 0;
    const double common = RunWithTheTurnedBox(&KyrTopologicalOperator::Inter, "common part",
                                              failure, located, shells, false, cornerX);
    ASSERT_EQ(failure, "");
    const double expected[] = {16.5 - common, common, 0.5 - common};
    for (int i = 0; i < 3; ++i) {
      const Run& run = runs[i];
      SCOPED_TRACE(run.name);
      const double volume =
          RunWithTheTurnedBox(run.operation, run.name, failure, located, shells, true, cornerX);
      ASSERT_EQ(failure, "") << KyrNotYetBuiltHooks::MembersMet();
      EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
      EXPECT_EQ(shells, 1);
      EXPECT_NEAR(volume, expected[i], 1e-9) << "one closed shell that checks";
    }
  }
}

}  // namespace
