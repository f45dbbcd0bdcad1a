// The box of a wire on the supports of its edges: the union of its edges' 3D boxes, kept on the
// wire; and the domain simplifier working on a shell of a body that also holds a wire beside it.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrSimplifyDomainOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "model/KyrTestWire.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }
KyrDomain* Itf(KyrVqDomain* domain) { return static_cast<KyrDomain*>(domain->GetInterface()); }

class KyrVqWireBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // A wire of the body through `corners`, one straight edge between each two.
  KyrVqWire* WireThrough(std::initializer_list<KyrMathPoint> corners) {
    return KyrTestWire::Through(brep_, corners, false);
  }
  static void ExpectBox(KyrSubdBoundingBox* box, const KyrMathPoint& low,
                        const KyrMathPoint& high) {
    KyrSubdBoundingBoxXYZ* xyz = box ? box->GetBoxXYZ() : nullptr;
    ASSERT_TRUE(xyz);
    const KyrMathBox& math = xyz->GetBox();
    ASSERT_FALSE(math.IsEmpty());
    EXPECT_NEAR(math.GetLow().DistanceTo(low), 0, 1e-9);
    EXPECT_NEAR(math.GetHigh().DistanceTo(high), 0, 1e-9);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The box spans every edge of the wire, not only the first or the last, whichever way the
// wire turns; it is computed once: a second call answers the same object, which the wire keeps.
TEST_F(KyrVqWireBoxTest, SpansEveryEdgeAndIsKept) {
  struct Row {
    const char* name;
    std::initializer_list<KyrMathPoint> corners;
    KyrMathPoint low, high;
  };
  const Row rows[] = {
      {"OneEdge", {KyrMathPoint(1, 2, 3), KyrMathPoint(4, 2, 3)}, KyrMathPoint(1, 2, 3),
       KyrMathPoint(4, 2, 3)},
      // The middle edge alone reaches the highest y and the lowest x.
      {"Bent",
       {KyrMathPoint(0, 0, 0), KyrMathPoint(0, 5, 0), KyrMathPoint(-2, 5, 0),
        KyrMathPoint(-2, 1, 1)},
       KyrMathPoint(-2, 0, 0), KyrMathPoint(0, 5, 1)},
      {"Closed",
       {KyrMathPoint(10, 0, 0), KyrMathPoint(12, 0, 0), KyrMathPoint(12, 3, 0),
        KyrMathPoint(10, 0, 0)},
       KyrMathPoint(10, 0, 0), KyrMathPoint(12, 3, 0)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqWire* wire = WireThrough(row.corners);
    KyrSubdBoundingBox* box = nullptr;
    EXPECT_EQ(OwedMemberMetBy([&] { box = wire->CalculateBoxOnSupport(); }), "");
    ExpectBox(box, row.low, row.high);
    EXPECT_EQ(wire->CalculateBoxOnSupport(), box);
  }
}

// A wire without edges has no box: the engine's internal error, each time it is asked (no
// empty box is kept in its place).
TEST_F(KyrVqWireBoxTest, EmptyWireIsRefused) {
  KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
  for (int call = 0; call < 2; ++call)
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { wire->CalculateBoxOnSupport(); }), 0x2000du);
}

// A face on the plane z = 0 whose bottom side is split at (1, 0, 0), in a body that also holds
// an open wire lying on that plane beside the face: the vertex step of the domain simplifier
// intersects the shell with the wire (they stay apart) and merges the two collinear edges.
TEST_F(KyrVqWireBoxTest, ShellBesideAWireOnItsPlaneIsSimplified) {
  KyrVqWire* wire =
      WireThrough({KyrMathPoint(3, 0, 0), KyrMathPoint(4, 0, 0), KyrMathPoint(4, 1, 0)});
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}});
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(face, 1);
  brep_.Body()->AddDomain(Itf(shell), 3);

  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal(configuration);
  {
    KyrTopData data(configuration, &journal);
    KyrCellHashTable candidates;
    candidates.Insert(Itf(brep_.Vertex(KyrMathPoint(1, 0, 0))));
    double resolution = 1e-6;
    const short level = static_cast<short>(configuration->GetOrxLevel(""));
    KyrSimplifyDomainOperator step(&factory_, &data, brep_.BodyItf(), Itf(shell), &candidates,
                                   nullptr, nullptr, &resolution, level, 0, 1, 0, 0);
    EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(step.Run(), 0); }), "");
  }
  configuration->Release();
  ASSERT_EQ(shell->GetNbCellUses(), 1);
  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(face);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0]->GetNbCellUses(), 4);
  EXPECT_EQ(wire->GetNbCellUses(), 2);
  ExpectBox(wire->CalculateBoxOnSupport(), KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 0));
}

}  // namespace
