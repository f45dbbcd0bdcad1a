// The full wires of a volume that a boolean replaced by result volumes: each wire is cut at its
// cuttings and each piece goes, as a new wire, to the result volume that holds its middle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

using KyrSubdTest::CodeOf;

// A box from 0 to 4 (the old volume) and the two halves that replace it, x below 2 and above.
class KyrSubdVolumeFullWiresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    old_ = oldBrep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 4));
    left_ = leftBrep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 4, 4));
    right_ = rightBrep_.MakeClosedBox(KyrMathPoint(2, 0, 0), KyrMathPoint(4, 4, 4));
  }
  void TearDown() override {
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrSubdVolume* Old() { return old_.volumes[0]->GetSubdVolume(); }
  KyrSubdVolume* Left() { return left_.volumes[0]->GetSubdVolume(); }
  KyrSubdVolume* Right() { return right_.volumes[0]->GetSubdVolume(); }

  // A wire of the old body through `points`, put inside the old volume.
  KyrVqWire* FullWire(const std::vector<KyrMathPoint>& points) {
    KyrVqWire* wire = oldBrep_.Body()->CreateWireInContainer();
    for (size_t i = 0; i + 1 < points.size(); ++i)
      wire->AddCellImpl(oldBrep_.Edge(points[i], points[i + 1]), 1);
    wire->VqDone();
    Old()->AddInsideWire(wire);
    return wire;
  }
  // The number of edges of each wire held inside `volume`, in domain order.
  static std::vector<int> WiresIn(KyrSubdVolume* volume) {
    std::vector<int> edges;
    KyrVqLocatedDomains* domains = volume->GetDomains();
    for (int i = 0; domains && i < domains->Size(); ++i)
      if (KyrVqWire* wire = (*domains)[i] ? (*domains)[i]->CastToWire() : nullptr)
        edges.push_back(wire->GetNbCells());
    return edges;
  }
  void Move(KyrSubdArrayVolumeP& candidates, int required = 1) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      Old()->MoveFullWiresToResultVols(candidates, oldBrep_.Body(), required, configuration_);
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep oldBrep_{factory_};
  KyrTestBrep leftBrep_{factory_};
  KyrTestBrep rightBrep_{factory_};
  KyrTestBrep::Solid old_, left_, right_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

struct MoveCase {
  const char* what;
  std::vector<KyrMathPoint> wire;
  std::vector<KyrMathPoint> cuttings;
  bool rightOnly;       // the right half alone is a candidate
  bool oneWirePerEdge;  // below the level "FullWires_Support_MultipleEdges"
  std::vector<int> left, right;  // the edges of each wire each half receives
};

// Each piece goes to the half that holds the middle of its first edge; the old wire leaves the
// old volume; each half that received something counts one placement run.
TEST_F(KyrSubdVolumeFullWiresTest, EachPieceGoesToTheResultVolumeHoldingIt) {
  const KyrMathPoint a(0.5, 1, 1), b(1.5, 1, 1), m(2, 1, 1), c(2.5, 1, 1), d(3.5, 1, 1);
  const MoveCase cases[] = {
      {"inside the left half", {a, b}, {}, false, false, {1}, {}},
      {"inside the right half", {c, d}, {}, false, false, {}, {1}},
      {"across, cut where it crosses", {b, m, c}, {m}, false, false, {1}, {1}},
      {"across, not cut: by its first edge", {b, m, c}, {}, false, false, {2}, {}},
      {"across, not cut, one wire per edge", {b, m, c}, {}, false, true, {1, 1}, {}},
      {"in no candidate", {a, b}, {}, true, false, {}, {}},
      // A middle on the boundary of every candidate is inside none of them.
      {"on the wall between the halves", {m, KyrMathPoint(2, 1, 3)}, {}, false, false, {}, {}},
  };
  for (const MoveCase& row : cases) {
    SCOPED_TRACE(row.what);
    configuration_->Release();
    configuration_ = new KyrSoftwareConfiguration();
    if (row.oneWirePerEdge)
      configuration_->SetOrxLevel("FullWires_Support_MultipleEdges",
                                  KyrOrxVersionLevel_FullWires_Support_MultipleEdges - 1);
    KyrGeoFactory factory;
    SetFactory(&factory);
    KyrTestBrep oldBrep(factory), leftBrep(factory), rightBrep(factory);
    old_ = oldBrep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 4));
    left_ = leftBrep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 4, 4));
    right_ = rightBrep.MakeClosedBox(KyrMathPoint(2, 0, 0), KyrMathPoint(4, 4, 4));
    KyrVqWire* wire = oldBrep.Body()->CreateWireInContainer();
    for (size_t i = 0; i + 1 < row.wire.size(); ++i)
      wire->AddCellImpl(oldBrep.Edge(row.wire[i], row.wire[i + 1]), 1);
    wire->VqDone();
    Old()->AddInsideWire(wire);
    ASSERT_NE(wire->GetFirstEdge(), nullptr);
    for (const KyrMathPoint& at : row.cuttings) {
      KyrVqWire* spur = oldBrep.Body()->CreateWireInContainer();
      spur->AddCellImpl(oldBrep.Edge(at, KyrMathPoint(at.GetX(), at.GetY(), at.GetZ() + 0.5)), 1);
      ASSERT_NE(spur->GetFirstEdge(), nullptr);
    }
    KyrSubdArrayVolumeP candidates;
    if (!row.rightOnly) candidates.Add(Left());
    candidates.Add(Right());
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      Old()->MoveFullWiresToResultVols(candidates, oldBrep.Body(), 1, configuration_);
    });
    EXPECT_EQ(WiresIn(Left()), row.left);
    EXPECT_EQ(WiresIn(Right()), row.right);
    EXPECT_EQ(Left()->GetFullWireCount(), row.left.empty() ? 0 : 1);
    EXPECT_EQ(Right()->GetFullWireCount(), row.right.empty() ? 0 : 1);
    EXPECT_TRUE(WiresIn(Old()).empty());
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
}

// A result volume with a confused volume gives every piece to it too; a volume whose count is
// closed refuses the piece with the engine internal error.
TEST_F(KyrSubdVolumeFullWiresTest, TheConfusedVolumeReceivesTheSameWiresAndAClosedCountRefuses) {
  FullWire({KyrMathPoint(0.5, 1, 1), KyrMathPoint(1.5, 1, 1)});
  KyrTestBrep twinBrep(factory_);
  KyrTestBrep::Solid twin = twinBrep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 4, 4));
  KyrSubdVolume* partner = twin.volumes[0]->GetSubdVolume();
  Left()->LinkTwinVolume(partner);
  KyrSubdArrayVolumeP candidates;
  candidates.Add(Left());
  Move(candidates);
  EXPECT_EQ(WiresIn(Left()), std::vector<int>{1});
  EXPECT_EQ(WiresIn(partner), std::vector<int>{1});
  EXPECT_EQ(partner->GetFullWireCount(), 1);

  FullWire({KyrMathPoint(2.5, 1, 1), KyrMathPoint(3.5, 1, 1)});
  Right()->ResetFullWireCount();
  KyrSubdArrayVolumeP closed;
  closed.Add(Right());
  EXPECT_EQ(CodeOf([&] { Move(closed); }), 0x2000du);
}

}  // namespace
