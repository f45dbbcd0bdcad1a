// Boxes turned against a slab so that they meet its top edge or its top face at one of their
// edges or corners: a box turned 45 degrees about the vertical that pokes through the slab's top
// with one of its edges at the slab's top edge (in the top face the cutting meets that edge at
// the box's corner, where four edges of the face meet one vertex), and boxes standing on one
// corner in or on the top face or its edge.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLog.h"
#include "KyrVqShell.h"

namespace {

// Turns `v` about the y axis by the angle whose sine is `sine`.
KyrMathVector TurnAboutY(const KyrMathVector& v, double sine) {
  const double cosine = std::sqrt(1 - sine * sine);
  return KyrMathVector(v.GetX() * cosine + v.GetZ() * sine, v.GetY(),
                       -v.GetX() * sine + v.GetZ() * cosine);
}

// One box in a frame of its own: a corner and three sides.
struct Frame {
  KyrMathPoint lo;
  KyrMathVector a, b, c;
};

// The box turned 45 degrees about the vertical of plan corners (3, 2), (3.5, 1.5), (4, 2),
// (3.5, 2.5) from z = 0.5 to 1.5, then turned about y by the angle whose sine is `tilt` about its
// edge's middle (4, 2, 1).
Frame TurnedBox(double tilt) {
  const KyrMathVector a = TurnAboutY(KyrMathVector(0.5, -0.5, 0), tilt);
  const KyrMathVector b = TurnAboutY(KyrMathVector(0.5, 0.5, 0), tilt);
  const KyrMathVector c = TurnAboutY(KyrMathVector(0, 0, 1), tilt);
  const KyrMathPoint middle(4, 2, 1);
  return {middle - a - b - c * 0.5, a, b, c};
}

// The unit cube standing on one corner: its diagonal is vertical, its lowest corner at `corner`.
Frame CubeOnCorner(const KyrMathPoint& corner) {
  const double r2 = std::sqrt(2.0), r3 = std::sqrt(3.0), r6 = std::sqrt(6.0);
  return {corner, KyrMathVector(1 / r2, 1 / r6, 1 / r3), KyrMathVector(-1 / r2, 1 / r6, 1 / r3),
          KyrMathVector(0, -2 / r6, 1 / r3)};
}

using Entry = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                   KyrListPtrDynBoolSharedFaceData*);

struct Row {
  const char* name;
  Frame box;
  int shells;        // of the result, each closed
  double volume;     // the result's, over its shells; NAN: only bounded by the row's test
  const char* owed;  // a member still owed that the case may meet, null when none may
  // A failure further down the road that the case is known to end in, met only after every
  // step before it ran without an owed member; null when none.
  const char* stop = nullptr;
};

// Runs `entry` on the slab [0, 4]^2 x [0, 1] and the row's box through the public operator: the
// row's count of closed shells, a clean check-up and no owed member met; answers the volume the
// shells enclose (NAN when the run stopped). A row that names an owed member may stop there for
// now: `stopped` gathers where.
double RunOnSlab(Entry entry, const Row& row, std::string& stopped) {
  SCOPED_TRACE(row.name);
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep slab{factory}, box{factory};
  slab.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 1));
  slab.Body()->Freeze();
  box.MakeClosedBoxInFrame(row.box.lo, row.box.a, row.box.b, row.box.c);
  box.Body()->Freeze();

  auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  auto journal = std::make_unique<KyrOrxJournalList>(configuration);
  auto data = std::make_unique<KyrTopData>(configuration, journal.get());
  configuration->Release();
  std::unique_ptr<KyrTopBooleanOperator> op(
      KyrCreateTopBooleanOperator(&factory, data.get(), nullptr));
  if (!op) {
    ADD_FAILURE() << "no operator";
    return NAN;
  }
  op->RequireExtensible()->SetModeFlags(KyrExtGeoOperator::kFlagWarningOn);
  KyrBody* result = nullptr;
  try {
    result = (op.get()->*entry)(slab.BodyItf(), box.BodyItf(), nullptr);
  } catch (const KyrError& error) {
    ::SetFactory(nullptr);
    const bool owed = KyrTopObjInternalError::IsNotYetBuilt(error);
    if (owed && row.owed && std::string(error.what()).find(row.owed) != std::string::npos) {
      stopped += std::string(row.name) + ": " + error.what() + "\n";
      return NAN;
    }
    if (!owed && row.stop && std::string(error.what()).find(row.stop) != std::string::npos) {
      EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
      stopped += std::string(row.name) + ": " + error.what() + "\n";
      return NAN;
    }
    ADD_FAILURE() << error.what() << " after " << KyrNotYetBuiltHooks::MembersMet();
    return NAN;
  }
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  double volume = NAN;
  if (body) {
    KyrSubdArrayVqShellP shells;
    body->GetShellDomains(shells);
    EXPECT_EQ(shells.GetCount(), row.shells);
    volume = 0;
    for (int i = 0; i < shells.GetCount(); ++i) {
      EXPECT_TRUE(shells[i]->IsClosed()) << i;
      volume += KyrTestEnclosedVolume(shells[i]);
    }
    if (!std::isnan(row.volume)) {
      EXPECT_NEAR(volume, row.volume, 1e-9);
    }
    KyrListPtrKyrIOrxObject checked;
    checked.Append(body->GetInterface());
    EXPECT_EQ(KyrTestCheckUpFaults(&factory, checked, "turned box on a slab"), 0);
  } else {
    ADD_FAILURE() << "no result";
  }
  ::SetFactory(nullptr);
  return volume;
}

// The turned box of edge (4, 2, z), tilted by asin 0.1 about y: that edge crosses the slab's top
// edge at (4, 2, 1) from inside the slab to outside it and lies in no face of the slab. There the
// box's edge meets the slab's edge at a point where the faces' intersection curves end too: the
// free cutting of the edges' crossing absorbs the curves' ends. The union and the intersection
// share out the two volumes (16 and 0.5) between them.
TEST(KyrSubdTurnedBoxOnSlab, AcrossTheTopEdge_UnionAndIntersectionShareOutTheVolumes) {
  const Row row{"its edge across the top edge", TurnedBox(0.1), 1, NAN, nullptr};
  std::string stopped;
  const double united = RunOnSlab(&KyrTopologicalOperator::Union, row, stopped);
  const double common = RunOnSlab(&KyrTopologicalOperator::Inter, row, stopped);
  EXPECT_EQ(stopped, "");
  EXPECT_GT(united, 16.25);
  EXPECT_LT(united, 16.5);
  EXPECT_NEAR(united + common, 16.5, 1e-9);
}

// Boxes on one corner against the slab. The unit cube standing on its corner (its diagonal
// vertical): pushed into the top face, the union loses the corner's tetrahedron (sides sqrt(3)
// depth, a sixth of their cube); set on the top face or on its edge, the two solids touch at one
// point and stay two shells. The turned box, tilted about y, set with its lowest corner on the
// top edge, touches there too. Setting the cube on the face ran the report of the touching
// point twice into one ring of two, which broke the ring ("REPORT SUR BORD ... KO").
TEST(KyrSubdTurnedBoxOnSlab, OnOneCorner_UnionInAndOnTheTopFace) {
  const double depth = 0.3;
  const Frame onEdge = {KyrMathPoint(4, 2, 1), TurnAboutY(KyrMathVector(-0.5, 0.5, 0), 0.1),
                        TurnAboutY(KyrMathVector(-0.5, -0.5, 0), 0.1),
                        TurnAboutY(KyrMathVector(0, 0, 1), 0.1)};
  const Row rows[] = {
      {"the cube pushed into the top face", CubeOnCorner(KyrMathPoint(2, 2, 1 - depth)), 1,
       17 - std::pow(std::sqrt(3.0) * depth, 3) / 6, nullptr},
      {"the cube set on the top face", CubeOnCorner(KyrMathPoint(2, 2, 1)), 2, 17, nullptr},
      {"the cube set on the top edge", CubeOnCorner(KyrMathPoint(4, 2, 1)), 2, 17, nullptr},
      {"the turned box set on the top edge", onEdge, 2, 16.5, nullptr},
  };
  std::string stopped;
  for (const Row& row : rows) RunOnSlab(&KyrTopologicalOperator::Union, row, stopped);
  EXPECT_EQ(stopped, "");
}

// The turned box untilted: its edge lies in the slab's side face x = 4 and half the box (of
// volume 0.5) lies outside the slab. The two confusions of the box's edge on the side face are
// absorbed into one (the absorbed twin cut leaving the side face with its edge), the side face's
// cut into the face's inside goes as a dead end, and the box's faces along the edge are cut at
// the slab's top: the union is one closed shell of volume 16.25, the intersection keeps the half
// inside the slab. The dead end's model edge, an edge of those box faces too, once kept the
// deleted bar of the dead end as its graph object, and the next face laying it lost its cut (the
// skin's scar missed it: "TopObInBoolIncompleteCut_ERR_4503"). The difference takes the inner
// half out of the slab: its inner faces, positioned inside by propagation and so without a
// containing volume, once stopped the classification's walk over shared faces (0x2000d).
TEST(KyrSubdTurnedBoxOnSlab, EdgeInTheSideFace_UnionIntersectionAndDifferenceShareOutTheHalves) {
  struct Case {
    const char* name;
    Entry entry;
    double volume;
  };
  const Case cases[] = {
      {"union: the half outside added", &KyrTopologicalOperator::Union, 16.25},
      {"intersection: the half inside", &KyrTopologicalOperator::Inter, 0.25},
      {"difference: the half inside taken out", &KyrTopologicalOperator::Diff, 15.75},
  };
  std::string stopped;
  for (const Case& c : cases) {
    const Row row{c.name, TurnedBox(0.0), 1, c.volume, nullptr};
    RunOnSlab(c.entry, row, stopped);
  }
  EXPECT_EQ(stopped, "");
}

}  // namespace
