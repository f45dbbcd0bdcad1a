// The recognition objects on the faces of a box and of a pocketed block: the container's
// registration and accessors, edge convexity and angles, wire ordering, skin construction and
// borders, and the phase timer's report.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrFace.h"
#include "KyrMathVector.h"
#include "KyrShell.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRecognitionObjects.h"
#include "KyrTopDecSki.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecPerf.h"
#include "KyrTopRecSki.h"
#include "KyrTopRecVtx.h"
#include "KyrTopRecWir.h"
#include "KyrVqFace.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

std::string MessageOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const KyrError& error) {
    return error.GetMessageId();
  }
  return "";
}

class KyrTopRecObjectsTest : public KyrTestRecognitionObjects {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    UseSolid(brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2}));
  }
  void TearDown() override {
    KyrTestRecognitionObjects::TearDown();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // The edge shared by box faces `a` and `b`.
  KyrTopRecEdg* Shared(int a, int b) {
    KyrListPtrOf<KyrTopRecEdg> edges;
    recFaces_[static_cast<size_t>(a)]->GetEdges(edges, 0);
    for (KyrTopRecEdg* edge : edges)
      if (edge->IsBoundedBy(recFaces_[static_cast<size_t>(b)])) return edge;
    return nullptr;
  }
};

// The look-up goes through the datum on the cell: a face gets one object; registering another
// on it, or an edge object on a face, is refused; out-of-range accessors and a second
// classification are refused.
TEST_F(KyrTopRecObjectsTest, Container_RegistrationAndAccessors) {
  EXPECT_EQ(container_->GetOrCreateRecFac(faces_[0]), recFaces_[0]);
  EXPECT_EQ(container_->GetRecObjOfCell(faces_[2]), recFaces_[2]);
  EXPECT_EQ(MessageOf([&] { container_->CreateRecFac(faces_[0]); }), "TopOpIntBadTopology");
  KyrTopRecEdg* edge = Shared(0, 2);
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(MessageOf([&] { container_->RegisterRecObj(faces_[1], edge); }),
            "TopOpIntBadTopology");
  EXPECT_EQ(MessageOf([&] { container_->GetSkin(0); }), "TopOpIntBadTopology");
  EXPECT_EQ(container_->GetNbRecFacs(), 6);
  container_->ClassifyAllFaces();
  EXPECT_EQ(container_->GetNbPlanarFaces(), 6);
  EXPECT_EQ(MessageOf([&] { container_->ClassifyAllFaces(); }), "TopOpIntInvalidInput");
}

// The box's edges are convex, sharp, between two planes: constant angle with the range left at
// its initial values, mid angle a right angle; a face has one loop of four edges and four
// neighbours.
TEST_F(KyrTopRecObjectsTest, Edges_ConvexRightAnglesBetweenPlanes) {
  KyrTopRecEdg* edge = Shared(1, 3);
  ASSERT_NE(edge, nullptr);
  EXPECT_TRUE(edge->IsConvex());
  EXPECT_FALSE(edge->IsConcave());
  EXPECT_FALSE(edge->IsSmooth());
  EXPECT_FALSE(edge->IsFreeBorder());
  EXPECT_NEAR(edge->GetAngle(), kPi / 2.0, 1e-9);
  EXPECT_TRUE(edge->IsConstantAngle());
  EXPECT_EQ(edge->GetMinAngle(), 99.0);
  EXPECT_EQ(edge->GetMaxAngle(), -99.0);
  EXPECT_EQ(edge->GetOtherFace(recFaces_[1]), recFaces_[3]);
  EXPECT_EQ(MessageOf([&] { edge->GetOtherFace(recFaces_[0]); }), "TopOpIntBadTopology");
  EXPECT_EQ(recFaces_[1]->GetNbLoops(), 1);
  KyrListPtrOf<KyrTopRecFac> neighbours;
  recFaces_[1]->GetNeighbourFaces(neighbours, 1);
  EXPECT_EQ(neighbours.Size(), 4);
  KyrListPtrOf<KyrTopRecEdg> edges;
  EXPECT_EQ(MessageOf([&] { recFaces_[1]->GetEdges(edges, 2); }), "TopOpIntInvalidInput");
}

// Wire ordering: the four edges of a face order into a closed chain of convex edges; three
// edges meeting at one corner branch, so the ordering fails and the wire is rejected.
TEST_F(KyrTopRecObjectsTest, Wires_ClosedRingOrdersBranchingFails) {
  KyrListPtrOf<KyrTopRecEdg> loop;
  recFaces_[0]->GetEdges(loop, 1);
  ASSERT_EQ(loop.Size(), 4);
  KyrListPtrOf<KyrTopRecEdg> shuffled;
  for (int i : {3, 1, 4, 2}) shuffled.Append(loop[i]);
  KyrTopRecWir* ring = container_->GetOrCreateRecWir(shuffled);
  bool failed = true;
  ring->Order(failed, 0);
  EXPECT_FALSE(failed);
  EXPECT_TRUE(ring->IsClosed());
  EXPECT_TRUE(ring->IsRegularProfile());
  EXPECT_TRUE(ring->IsAllConvex());
  for (int i = 1; i < 4; ++i) {
    KyrTopRecEdg* a = ring->GetEdge(i);
    KyrTopRecEdg* b = ring->GetEdge(i + 1);
    const bool touch = a->GetEndVertex() == b->GetStartVertex() ||
                       a->GetEndVertex() == b->GetEndVertex() ||
                       a->GetStartVertex() == b->GetStartVertex() ||
                       a->GetStartVertex() == b->GetEndVertex();
    EXPECT_TRUE(touch) << i;
  }
  // The corner of faces 0, 2 and 4 (z = 0, y = 0, x = 0).
  KyrListPtrOf<KyrTopRecEdg> corner;
  corner.Append(Shared(0, 2));
  corner.Append(Shared(0, 4));
  corner.Append(Shared(2, 4));
  KyrTopRecWir* star = container_->GetOrCreateRecWir(corner);
  star->Order(failed, 0);
  EXPECT_TRUE(failed);
  EXPECT_TRUE(star->IsRejected());
  EXPECT_FALSE(star->IsOrdered());
}

// Skins: a repeated face or a type code of 1 is refused; the four sides of the box give two
// border wires and ordered faces, the extrusion flag set; borders are computed once; the face
// order is cyclic only once ordered.
TEST_F(KyrTopRecObjectsTest, Skins_ConstructionBordersAndOrder) {
  EXPECT_EQ(MessageOf([&] { container_->CreateSkin(Faces({2, 3, 2}), 0); }),
            "TopOpIntInvalidInput");
  EXPECT_EQ(MessageOf([&] { container_->CreateSkin(Faces({2, 3}), 1); }), "TopOpIntInvalidInput");
  KyrTopRecSki* unordered = container_->CreateSkin(Faces({0, 2}), 2);
  EXPECT_EQ(MessageOf([&] { unordered->NextFaceIndex(1); }), "TopOpIntInvalidInput");
  KyrTopRecSki* sides = container_->CreateSkin(Faces({2, 3, 4, 5}), 0);
  ASSERT_NE(sides, nullptr);
  EXPECT_EQ(container_->CreateSkin(Faces({5, 4, 3, 2}), 0), nullptr);
  sides->ComputeBorders();
  EXPECT_EQ(sides->GetNbWires(), 2);
  EXPECT_TRUE(sides->IsFacesOrdered());
  EXPECT_TRUE(sides->IsExtrusion());
  EXPECT_EQ(sides->GetInnerEdges().Size(), 4);
  EXPECT_EQ(sides->NextFaceIndex(4), 1);
  EXPECT_EQ(sides->PreviousFaceIndex(1), 4);
  EXPECT_EQ(MessageOf([&] { sides->ComputeBorders(); }), "TopOpIntBadTopology");
  // Two faces that do not touch: a type-2 skin must be connected.
  KyrTopRecSki* apart = container_->CreateSkin(Faces({0, 1}), 2);
  EXPECT_EQ(MessageOf([&] { apart->ComputeBorders(); }), "TopOpIntInvalidInput");
}

// The draft skin of a cap: the faces outside the wire of the box's top face (its cap skin)
// make one type-5 skin, made once; a wire index out of range is refused. Validated, its two
// wires lean alike (square to the caps) and its direction is the cap's outward normal.
TEST_F(KyrTopRecObjectsTest, DraftSkin_AroundTheTopCapValidatesAlongItsNormal) {
  bool created = false;
  KyrTopRecSki* cap = container_->GetOrCreateSkin4(Faces({1}), &created);
  ASSERT_TRUE(created);
  cap->ComputeBorders();
  ASSERT_EQ(cap->GetNbWires(), 1);
  EXPECT_EQ(MessageOf([&] { cap->CreateDraftSkin(2, 0.1); }), "TopOpIntInvalidInput");
  EXPECT_TRUE(cap->CreateDraftSkin(1, -0.1));
  EXPECT_FALSE(cap->CreateDraftSkin(1, -0.1)) << "the same faces make no second draft skin";
  ASSERT_EQ(container_->GetNbSkins5(), 1);
  KyrTopRecSki* draft = container_->GetSkin5(1);
  EXPECT_TRUE(draft->HasSameFaces(Faces({2, 3, 4, 5})));
  EXPECT_DOUBLE_EQ(draft->GetDraftAngle(), 0.1);
  draft->ComputeBorders();
  draft->ValidateDraftSkin();
  EXPECT_TRUE(draft->IsExtrusion());
  ASSERT_TRUE(draft->HasDirection());
  KyrMathVector direction;
  draft->GetDirection(direction);
  EXPECT_NEAR(direction.GetZ(), 1.0, 1e-9);
  EXPECT_EQ(MessageOf([&] { cap->ValidateDraftSkin(); }), "TopOpIntInvalidInput");
}

// A local extrusion grown inside the box's prism along z: a plane propagator seeded on one side
// face, kept within the prism's faces and off the bound face, makes a child skin of type 2 (the
// U of the three other sides), one level deeper, which has a single wire and is not decomposed
// further. Empty seeds or bounds are refused.
TEST_F(KyrTopRecObjectsTest, LocalExtrusion_ChildSkinWithinTheParentOffItsBounds) {
  KyrTopRecSki* sides = container_->CreateSkin(Faces({2, 3, 4, 5}), 0);
  ASSERT_NE(sides, nullptr);
  sides->ComputeBorders();
  sides->SetDirection(KyrMathVector(0, 0, 1));
  EXPECT_EQ(MessageOf([&] { sides->PropagateLocalExtrusion(Faces({}), Faces({3})); }),
            "TopOpIntInvalidInput");
  EXPECT_EQ(MessageOf([&] { sides->PropagateLocalExtrusion(Faces({2}), Faces({})); }),
            "TopOpIntInvalidInput");
  const int before = container_->GetNbSkins();
  sides->PropagateLocalExtrusion(Faces({2}), Faces({3}));
  ASSERT_EQ(container_->GetNbSkins(), before + 1);
  KyrTopRecSki* child = container_->GetSkin(before + 1);
  EXPECT_TRUE(child->HasSameFaces(Faces({2, 4, 5})));
  EXPECT_EQ(child->GetTypeCode(), 2u);
  EXPECT_EQ(child->GetParent(), sides);
  EXPECT_EQ(child->GetNbWires(), 1);
  EXPECT_FALSE(child->IsAbandoned());
}

// What the splits and hole recognitions leave alone on the box's prism along z, a skin that is
// one extrusion: no slot, no partial hole, no split at intermediate wires (no wire touches only
// cylinders); the partial-hole faces test finds defects (answering false), and the bifurcation
// test refuses a skin that is no split product.
TEST_F(KyrTopRecObjectsTest, Splits_OneExtrusionIsLeftWhole) {
  KyrTopRecSki* sides = container_->CreateSkin(Faces({2, 3, 4, 5}), 0);
  ASSERT_NE(sides, nullptr);
  sides->ComputeBorders();
  sides->SetDirection(KyrMathVector(0, 0, 1));
  const int skins = container_->GetNbSkins();
  sides->ExtractSlots();
  sides->ExtractPartialHoles();
  sides->SplitAtIntermediateWires();
  sides->RecognizeLocalExtrusions();
  EXPECT_FALSE(sides->IsAbandoned());
  EXPECT_EQ(container_->GetNbSkins(), skins);
  EXPECT_EQ(sides->GetProfileState(), 0u);
  EXPECT_FALSE(sides->RecognizePartialHoleFaces());
  EXPECT_EQ(sides->GetHoleFaces().Size(), 0);
  EXPECT_EQ(MessageOf([&] { sides->CheckBifurcationHole(); }), "TopOpIntInvalidInput");
  sides->SetRejected();
  EXPECT_EQ(MessageOf([&] { sides->RecognizePartialHole(); }), "TopOpIntInvalidInput");
}

// The ends of the box's prism along z in the older layout: its two convex end wires go to the
// first pair of lists (the caps, one face each), nothing to the third; the bifurcation ends
// refuse a skin without parent (false) and one that is no bifurcation candidate.
TEST_F(KyrTopRecObjectsTest, Ends_OlderLayoutAndBifurcationRefusals) {
  KyrTopRecSki* sides = container_->CreateSkin(Faces({2, 3, 4, 5}), 0);
  ASSERT_NE(sides, nullptr);
  sides->ComputeBorders();
  sides->SetDirection(KyrMathVector(0, 0, 1));
  KyrListPtrKyrFace a, b, c, da, db, dc;
  unsigned value = 7;
  KyrTopRecWir* ends[2] = {nullptr, nullptr};
  ASSERT_TRUE(sides->GetEndsBeforeMigration(a, b, c, da, db, dc, value, ends));
  EXPECT_EQ(value, 0u);
  ASSERT_EQ(a.Size(), 1);
  ASSERT_EQ(b.Size(), 1);
  EXPECT_EQ(c.Size(), 0);
  EXPECT_EQ(da.Size() + db.Size() + dc.Size(), 0);
  const std::set<KyrFace*> caps = {a[1], b[1]};
  EXPECT_EQ(caps, std::set<KyrFace*>({faces_[0], faces_[1]}));
  EXPECT_TRUE(ends[0] && ends[1] && ends[0] != ends[1]);

  KyrListPtrKyrFace first, second, firstDeco, secondDeco;
  unsigned kinds[2] = {9, 9};
  EXPECT_FALSE(sides->GetBifurcationEnds(first, second, kinds, firstDeco, secondDeco, ends))
      << "no parent skin";
  EXPECT_EQ(kinds[0] + kinds[1], 0u);
  sides->SetParent(sides);
  ASSERT_FALSE(sides->IsBifurcationCandidate());
  EXPECT_EQ(MessageOf([&] {
              sides->GetBifurcationEnds(first, second, kinds, firstDeco, secondDeco, ends);
            }),
            "TopOpIntInvalidInput");
  sides->SetParent(nullptr);
}

// Without live body no face of the box has a declared feature (status 0, radius -1), and a
// decoration strip classified through the declarative data stays undetermined.
TEST_F(KyrTopRecObjectsTest, DeclarativeData_WithoutLiveBodyNothingIsDeclared) {
  int status = -1;
  double radius = 0.0;
  EXPECT_FALSE(recFaces_[2]->GetFilletStatus(status, radius));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(radius, -1.0);
  context_->SetSearchModeForFillet(2);
  KyrTopRecSki* sides = container_->CreateSkin(Faces({2, 3, 4, 5}), 0);
  ASSERT_NE(sides, nullptr);
  sides->ComputeBorders();
  KyrTopDecSki* strip = container_->CreateDecSki(Faces({1}));
  ASSERT_NE(strip, nullptr);
  strip->SetExtrusionSkin(sides);
  strip->SetBorderWire(sides->GetWire(1));
  EXPECT_TRUE(strip->IsUndetermined());
  EXPECT_FALSE(strip->IsFillet());
  EXPECT_EQ(MessageOf([&] { strip->GetFarWire(); }), "TopOpIntInvalidInput");
}

// The timer's share report: a total of 0 or below the timer's own time answers -1; otherwise
// the integer percentage.
TEST(KyrTopRecPerfTest, WriteResults_Shares) {
  KyrTopRecPerf perf;
  perf.AddInterval(25, 30);
  EXPECT_EQ(perf.WriteResults(0), -1);
  EXPECT_EQ(perf.WriteResults(20), -1);
  EXPECT_EQ(perf.WriteResults(200), 12);
  perf.Reset();
  EXPECT_EQ(perf.GetCount(), 0);
  EXPECT_EQ(perf.GetCpu(), 0u);
}
}  // namespace
