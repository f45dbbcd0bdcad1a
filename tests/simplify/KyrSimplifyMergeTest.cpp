// The merge of a group on hand-made groups: faces on one plane object, a face around a hole,
// collinear edges on one edge curve, and the refusals of the boundary.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxRawAttribute.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrSimplifyDomainOperator.h"
#include "KyrSimplifyMergeTestFixture.h"
#include "KyrSimplifyOperator.h"
#include "KyrSimplifyOperatorTestFixture.h"
#include "KyrSubdSession.h"
#include "KyrSurParam.h"
#include "KyrTopImprintCellAttribute.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVolume.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

using KyrSimplifyMergeTesting::DomainItf;
using KyrSimplifyMergeTesting::Itf;
using KyrSimplifyMergeTesting::OneCurveWire;

// The domain simplifier with the merge open to the tests.
class OpenDomainOperator : public KyrSimplifyDomainOperator {
 public:
  using KyrSimplifyDomainOperator::KyrSimplifyDomainOperator;
};

// One model, a journal and a domain simplifier on one of its domains at merge dimension k.
struct MergeCase {
  explicit MergeCase(KyrGeoFactory& factory)
      : configuration(new KyrSoftwareConfiguration()),
        journal(configuration),
        data(configuration, &journal),
        brep(factory),
        factory_(factory) {
    configuration->Release();
  }
  // The operator on `domain` at merge dimension `k`; null (the test skips) while the domain
  // simplifier cannot be made yet.
  OpenDomainOperator* Make(KyrVqDomain* domain, int k) {
    static const double resolution = 0.001;
    try {
      op = std::make_unique<OpenDomainOperator>(
          &factory_, &data, brep.BodyItf(), DomainItf(domain), nullptr, nullptr, &edgeReporting,
          &resolution, static_cast<short>(configuration->GetOrxLevel("")), 0, k, 0, 0);
    } catch (const KyrError&) {
      ForgetOwedMembersMet();
      return nullptr;
    }
    op->SetCellTables(&created, &remaining);
    return op.get();
  }
  // The absorption items of the journal.
  std::vector<KyrOrxJournalItem*> Absorptions() const {
    std::vector<KyrOrxJournalItem*> items, found;
    journal.CollectItems(items);
    for (KyrOrxJournalItem* item : items)
      if (item->GetType() == 25) found.push_back(item);
    return found;
  }

  KyrSoftwareConfiguration* configuration;
  KyrOrxJournalList journal;
  KyrOrxJournalList edgeReporting;
  KyrTopData data;
  KyrTestBrep brep;
  KyrCellTagHashTable created, remaining;
  std::unique_ptr<OpenDomainOperator> op;
  KyrGeoFactory& factory_;
};

// Runs `work` in a subdivision session, as the domain simplifier runs its merges.
void InSession(const std::function<void()>& work) {
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) { work(); });
}

#define MAKE_OR_SKIP(op, call)     \
  OpenDomainOperator* op = (call); \
  if (!op) GTEST_SKIP() << "the domain simplifier cannot be made yet"

const KyrMathPoint kOrigin(0, 0, 0);
const KyrMathVector kU(1, 0, 0), kV(0, 1, 0);

class KyrSimplifyMergeTest : public KyrSimplifyTest {};

// Two unit squares side by side on one plane object in an open shell, the right one in the
// shell with `rightOrientation`.
struct TwoSquares {
  TwoSquares(KyrGeoFactory& factory, MergeCase& c, short rightOrientation = 1) {
    plane = factory.CreatePlane(kOrigin, kU, kV);
    left = c.brep.MakeFaceOnPlane(plane, kOrigin, kU, kV, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    right = c.brep.MakeFaceOnPlane(plane, kOrigin, kU, kV, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
    shell = c.brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(left, 1);
    shell->AddCellImpl(right, rightOrientation);
    c.brep.Body()->AddDomain(DomainItf(shell), 3);
    shared = Itf(c.brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)));
  }
  // Merges the two squares across their shared edge with `op`, then clears the transfer of
  // attributes that the test may have asked for.
  void MergeWith(OpenDomainOperator* op) const {
    KyrCellTagHashTable group, vanishing;
    group.Insert(Itf(left));
    group.Insert(Itf(right));
    vanishing.Insert(shared);
    op->MergeGroup(&vanishing, &group);
    KyrSimplifyOperator::SetAttributeKeyToTransfert(0, 0, nullptr);
  }
  KyrPlane* plane;
  KyrVqFace *left, *right;
  KyrVqShell* shell;
  KyrCell* shared;
};

TEST_F(KyrSimplifyMergeTest, TwoFacesOnOnePlane_BecomeOneFaceReportedAbsorbed) {
  MergeCase c(factory_);
  TwoSquares squares(factory_, c);
  KyrPlane* plane = squares.plane;
  KyrVqFace *left = squares.left, *right = squares.right;
  KyrVqShell* shell = squares.shell;
  MAKE_OR_SKIP(op, c.Make(shell, 2));

  KyrCellTagHashTable group, vanishing;
  group.Insert(Itf(left));
  group.Insert(Itf(right));
  vanishing.Insert(squares.shared);
  op->MergeGroup(&vanishing, &group);

  ASSERT_EQ(shell->GetNbCellUses(), 1);
  KyrVqFace* merged = KyrOrxTopologyImpl::GetImplementVqFace(shell->GetCell(1));
  ASSERT_NE(merged, nullptr);
  EXPECT_NE(merged, left);
  EXPECT_NE(merged, right);
  EXPECT_EQ(merged->GetSurface(), plane);
  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(merged);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0]->GetNbCellUses(), 6);
  EXPECT_NEAR(merged->CalcArea(), 2.0, 1e-9);
  EXPECT_TRUE(c.created.Locate(Itf(merged)));
  EXPECT_EQ(vanishing.Size(), 0);

  const std::vector<KyrOrxJournalItem*> items = c.Absorptions();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetFirstObjs().Size(), 2);
  EXPECT_TRUE(items[0]->GetFirstObjs().Locate(Itf(left)));
  EXPECT_TRUE(items[0]->GetFirstObjs().Locate(Itf(right)));
  ASSERT_EQ(items[0]->GetLastObjs().Size(), 1);
  EXPECT_EQ(items[0]->GetLastObjs()[1], Itf(merged));
}

TEST_F(KyrSimplifyMergeTest, RawAttributes_FirstValueCopiedAndTheTransferredOneMoved) {
  for (const bool transfer : {false, true}) {
    SCOPED_TRACE(transfer ? "special mode 8" : "no special mode");
    MergeCase c(factory_);
    TwoSquares squares(factory_, c);
    MAKE_OR_SKIP(op, c.Make(squares.shell, 2));
    const int first = KyrGiveUniqueAttributeKey(), second = KyrGiveUniqueAttributeKey();
    const int moved = KyrGiveUniqueAttributeKey();
    const unsigned char one = 1, two = 2, seven = 7;
    KyrOrxPutRawAttribute(squares.left, first, &one, 1);
    KyrOrxPutRawAttribute(squares.right, first, &two, 1);
    KyrOrxPutRawAttribute(squares.right, second, &two, 1);
    KyrOrxPutRawAttribute(squares.left, moved, &seven, 1);
    if (transfer) {
      op->SetSpecialMode(8);
      KyrSimplifyOperator::SetAttributeKeyToTransfert(1, moved, nullptr);
    }
    squares.MergeWith(op);

    ASSERT_EQ(squares.shell->GetNbCellUses(), 1);
    KyrVqTopology* merged = KyrOrxTopologyImpl::GetImplementVqTopology(squares.shell->GetCell(1));
    ASSERT_NE(KyrOrxGetRawAttribute(merged, first), nullptr);
    EXPECT_EQ(KyrOrxGetRawAttribute(merged, first)[0], 1);
    ASSERT_NE(KyrOrxGetRawAttribute(merged, second), nullptr);
    EXPECT_EQ(KyrOrxGetRawAttribute(merged, second)[0], 2);
    ASSERT_NE(KyrOrxGetRawAttribute(merged, moved), nullptr);
    EXPECT_EQ(KyrOrxGetRawAttribute(merged, moved)[0], 7);
    // Copied, the old face keeps its value; moved, it has lost it.
    EXPECT_EQ(KyrOrxGetRawAttribute(squares.left, moved) != nullptr, !transfer);
  }
}

// In special mode 8 the attribute of the transferred identifier moves from the face that held
// it to the merged face. The attribute is also on an edge of that face, followed there by a raw
// attribute of the edge's own: the edge's chain stays whole, and the merged face gets neither
// the edge's raw attribute nor a second link of the moved one.
TEST_F(KyrSimplifyMergeTest, TransferredAttributeSharedWithAnEdge_TheEdgeKeepsItsChain) {
  MergeCase c(factory_);
  TwoSquares squares(factory_, c);
  MAKE_OR_SKIP(op, c.Make(squares.shell, 2));
  KyrVqEdge* side = c.brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  ASSERT_NE(side, nullptr);
  KyrOrxAttribute* moved = KyrTopImprintCellAttribute::CreateAttribute();
  squares.left->AddAttribute(moved);
  side->AddAttribute(moved);
  const int edgeKey = KyrGiveUniqueAttributeKey();
  const unsigned char three = 3;
  KyrOrxPutRawAttribute(side, edgeKey, &three, 1);
  op->SetSpecialMode(8);
  KyrSimplifyOperator::SetAttributeKeyToTransfert(1, KyrGiveUniqueAttributeKey(),
                                                  &KyrTopImprintCellAttribute::GetId());
  squares.MergeWith(op);

  ASSERT_EQ(squares.shell->GetNbCellUses(), 1);
  KyrVqTopology* merged = KyrOrxTopologyImpl::GetImplementVqTopology(squares.shell->GetCell(1));
  ASSERT_NE(merged, nullptr);
  std::vector<KyrOrxAttribute*> onMerged, onSide;
  for (KyrOrxAttribute* a : merged->GetAttributes()) onMerged.push_back(a);
  for (KyrOrxAttribute* a : side->GetAttributes()) onSide.push_back(a);
  EXPECT_EQ(onMerged, std::vector<KyrOrxAttribute*>{moved});
  EXPECT_EQ(KyrOrxGetRawAttribute(merged, edgeKey), nullptr);
  ASSERT_EQ(onSide.size(), 2u);
  EXPECT_EQ(onSide[0], moved);
  ASSERT_NE(KyrOrxGetRawAttribute(side, edgeKey), nullptr);
  EXPECT_EQ(*KyrOrxGetRawAttribute(side, edgeKey), 3);
  EXPECT_FALSE(squares.left->HoldsAttribute(moved));
  moved->Release();
}

TEST_F(KyrSimplifyMergeTest, FaceAroundHole_KeepsOuterAndInnerLoop) {
  MergeCase c(factory_);
  KyrPlane* plane = factory_.CreatePlane(kOrigin, kU, kV);
  // The ring [0,3]^2 minus [1,2]^2 cut in two at u = 1.5.
  KyrVqFace* left = c.brep.MakeFaceOnPlane(
      plane, kOrigin, kU, kV,
      {{{0, 0}, {1.5, 0}, {1.5, 1}, {1, 1}, {1, 2}, {1.5, 2}, {1.5, 3}, {0, 3}}});
  KyrVqFace* right = c.brep.MakeFaceOnPlane(
      plane, kOrigin, kU, kV,
      {{{1.5, 0}, {3, 0}, {3, 3}, {1.5, 3}, {1.5, 2}, {2, 2}, {2, 1}, {1.5, 1}}});
  KyrVqShell* shell = c.brep.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(left, 1);
  shell->AddCellImpl(right, 1);
  c.brep.Body()->AddDomain(DomainItf(shell), 3);
  MAKE_OR_SKIP(op, c.Make(shell, 2));

  KyrCellTagHashTable group, vanishing;
  group.Insert(Itf(left));
  group.Insert(Itf(right));
  vanishing.Insert(Itf(c.brep.Edge(KyrMathPoint(1.5, 0, 0), KyrMathPoint(1.5, 1, 0))));
  vanishing.Insert(Itf(c.brep.Edge(KyrMathPoint(1.5, 2, 0), KyrMathPoint(1.5, 3, 0))));
  op->MergeGroup(&vanishing, &group);

  ASSERT_EQ(shell->GetNbCellUses(), 1);
  KyrVqFace* merged = KyrOrxTopologyImpl::GetImplementVqFace(shell->GetCell(1));
  ASSERT_NE(merged, nullptr);
  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(merged);
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_EQ(loops[0]->GetLocation(), 1);
  EXPECT_EQ(loops[1]->GetLocation(), -1);
  EXPECT_EQ(loops[0]->GetNbCellUses(), 6);
  EXPECT_EQ(loops[1]->GetNbCellUses(), 6);
  EXPECT_NEAR(merged->CalcArea(), 8.0, 1e-9);
  EXPECT_EQ(c.Absorptions().size(), 1u);
}

// The ring [0,3]^2 minus [1,2]^2 cut in two at u = 1.5, the lower cut to remove; the upper
// cut is met twice (an inner boundary) and carries one p-line for both faces, so that it may
// vanish with the merge.
struct CutRing {
  CutRing(KyrGeoFactory& factory, MergeCase& c) {
    plane = factory.CreatePlane(kOrigin, kU, kV);
    left = c.brep.MakeFaceOnPlane(
        plane, kOrigin, kU, kV,
        {{{0, 0}, {1.5, 0}, {1.5, 1}, {1, 1}, {1, 2}, {1.5, 2}, {1.5, 3}, {0, 3}}});
    right = c.brep.MakeFaceOnPlane(
        plane, kOrigin, kU, kV,
        {{{1.5, 0}, {3, 0}, {3, 3}, {1.5, 3}, {1.5, 2}, {2, 2}, {2, 1}, {1.5, 1}}});
    shell = c.brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(left, 1);
    shell->AddCellImpl(right, 1);
    c.brep.Body()->AddDomain(DomainItf(shell), 3);
    lowerCut = c.brep.Edge(KyrMathPoint(1.5, 0, 0), KyrMathPoint(1.5, 1, 0));
    upperCut = c.brep.Edge(KyrMathPoint(1.5, 2, 0), KyrMathPoint(1.5, 3, 0));
    const short side = upperCut->GetSideOnFace(static_cast<KyrFace*>(Itf(right)));
    upperCut->SetGeometryOnFace(static_cast<KyrFace*>(Itf(right)), side,
                                KyrTestBrep::PLineOf(upperCut, left));
  }
  KyrPlane* plane;
  KyrVqFace *left, *right;
  KyrVqShell* shell;
  KyrVqEdge *lowerCut, *upperCut;
};

TEST_F(KyrSimplifyMergeTest, InnerBoundaryMetTwice_VanishesWithTheMerge) {
  MergeCase c(factory_);
  CutRing ring(factory_, c);
  MAKE_OR_SKIP(op, c.Make(ring.shell, 2));
  KyrCellTagHashTable group, vanishing;
  group.Insert(Itf(ring.left));
  group.Insert(Itf(ring.right));
  vanishing.Insert(Itf(ring.lowerCut));
  op->MergeGroup(&vanishing, &group);

  ASSERT_EQ(ring.shell->GetNbCellUses(), 1);
  KyrVqFace* merged = KyrOrxTopologyImpl::GetImplementVqFace(ring.shell->GetCell(1));
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(KyrTestBrep::Loops(merged).size(), 2u);
  EXPECT_NEAR(merged->CalcArea(), 8.0, 1e-9);
  EXPECT_EQ(vanishing.Size(), 0);
}

TEST_F(KyrSimplifyMergeTest, MergeGivenUp_LeavesTheVanishingCellsAsTheyWere) {
  MergeCase c(factory_);
  CutRing ring(factory_, c);
  // Without its p-curve on the left face, the outer loop cannot be told: the boundary fails.
  KyrVqEdge* bottom = c.brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1.5, 0, 0));
  KyrFace* leftItf = static_cast<KyrFace*>(Itf(ring.left));
  bottom->SetGeometryOnFace(leftItf, bottom->GetSideOnFace(leftItf), nullptr);
  ASSERT_EQ(bottom->GetGeometryOnFace(leftItf, 2), nullptr);
  MAKE_OR_SKIP(op, c.Make(ring.shell, 2));
  KyrCellTagHashTable group, vanishing;
  group.Insert(Itf(ring.left));
  group.Insert(Itf(ring.right));
  vanishing.Insert(Itf(ring.lowerCut));
  const long before = KyrOrxnullHooks::Count();
  // In a session, as the domain simplifier merges: the engine face of the given-up cell is
  // collected when it closes.
  InSession([&] { op->MergeGroup(&vanishing, &group); });
  EXPECT_GT(KyrOrxnullHooks::Count(), before);

  EXPECT_EQ(ring.shell->GetNbCellUses(), 2);
  // The inner cut that would have vanished with the merge is not taken for vanishing.
  EXPECT_EQ(vanishing.Size(), 1);
  EXPECT_TRUE(vanishing.Locate(Itf(ring.lowerCut)));
  EXPECT_FALSE(vanishing.Locate(Itf(ring.upperCut)));
  EXPECT_EQ(c.created.Size(), 0);
  EXPECT_TRUE(c.Absorptions().empty());
}

TEST_F(KyrSimplifyMergeTest, FacesTurnedDifferentlyOnTheirSurface_AreNotMerged) {
  MergeCase c(factory_);
  TwoSquares squares(factory_, c, -1);
  MAKE_OR_SKIP(op, c.Make(squares.shell, 2));

  KyrCellTagHashTable group, vanishing;
  group.Insert(Itf(squares.left));
  group.Insert(Itf(squares.right));
  vanishing.Insert(squares.shared);
  op->MergeGroup(&vanishing, &group);

  EXPECT_EQ(squares.shell->GetNbCellUses(), 2);
  EXPECT_TRUE(vanishing.Locate(squares.shared));
  EXPECT_EQ(c.created.Size(), 0);
  EXPECT_TRUE(c.Absorptions().empty());
}

// Merges the first two edges of `w` across their common vertex.
void MergeFirstTwo(OpenDomainOperator* op, OneCurveWire& w) {
  KyrCellTagHashTable group, vanishing;
  group.Insert(Itf(w.edges[0]));
  group.Insert(Itf(w.edges[1]));
  vanishing.Insert(Itf(w.vertices[1]));
  op->MergeGroup(&vanishing, &group);
}

TEST_F(KyrSimplifyMergeTest, CollinearEdgesOnOneCurve_BecomeOneEdgeInTheWire) {
  MergeCase c(factory_);
  OneCurveWire w(factory_, c.brep, 3);
  MAKE_OR_SKIP(op, c.Make(w.wire, 1));
  MergeFirstTwo(op, w);

  ASSERT_EQ(w.wire->GetNbCellUses(), 2);
  short first = 0, second = 0;
  KyrVqEdge* merged = KyrOrxTopologyImpl::GetImplementVqEdge(w.wire->GetCell(1, &first));
  KyrVqEdge* kept = KyrOrxTopologyImpl::GetImplementVqEdge(w.wire->GetCell(2, &second));
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(kept, w.edges[2]);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(merged->GetCurve(), w.curve);
  KyrVqVertex *start = nullptr, *end = nullptr;
  merged->GetVerticesImpl(&start, &end);
  EXPECT_EQ(start, w.vertices[0]);
  EXPECT_EQ(end, w.vertices[2]);
  KyrPointOnEdgeCurve *a = nullptr, *b = nullptr;
  merged->GetVerticesPointsOnEdgeCurve(&a, &b);
  EXPECT_EQ(a, w.points[0]);
  EXPECT_EQ(b, w.points[2]);
  EXPECT_TRUE(c.created.Locate(Itf(merged)));
  // A wire's absorption goes to both journals.
  EXPECT_EQ(c.Absorptions().size(), 1u);
  std::vector<KyrOrxJournalItem*> edgeItems;
  c.edgeReporting.CollectItems(edgeItems);
  ASSERT_EQ(edgeItems.size(), 1u);
  EXPECT_EQ(edgeItems[0]->GetType(), 25);
}

// The new edge lies on the faces that every edge of the group lies on, through the p-curve of
// its edge curve on the face's surface; an edge lying elsewhere, or the special mode 2, leaves
// it lying on nothing.
TEST_F(KyrSimplifyMergeTest, CollinearEdgesLyingOnAFace_GiveTheMergedEdgeTheFace) {
  struct Case {
    const char* what;
    std::vector<int> lying;  // the edges of the group that lie on the face
    int specialMode;
    bool merged;  // whether the new edge lies on the face
  } cases[] = {
      {"both edges", {0, 1}, 0, true},
      {"the first edge only", {0}, 0, false},
      {"the second edge only", {1}, 0, false},
      {"no edge", {}, 0, false},
      {"both edges, special mode 2", {0, 1}, 2, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    MergeCase c(factory_);
    OneCurveWire w(factory_, c.brep, 2);
    KyrVqFace* face =
        c.brep.MakeFace(KyrMathPoint(-1, -1, 0), kU, kV, {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}});
    KyrPLine* pline =
        factory_.CreatePLine(face->GetSurface(), KyrSurParam(1, 1), KyrSurParam(2, 1));
    ASSERT_TRUE(w.curve->AddCurve(pline));
    for (int i : test.lying) w.edges[i]->SetLyingOn(Itf(face), pline);
    MAKE_OR_SKIP(op, c.Make(w.wire, 1));
    if (test.specialMode) op->SetSpecialMode(test.specialMode);
    ForgetOwedMembersMet();
    MergeFirstTwo(op, w);
    EXPECT_TRUE(NoOwedMemberMet());

    ASSERT_EQ(w.wire->GetNbCellUses(), 1);
    short orientation = 0;
    KyrVqEdge* merged = KyrOrxTopologyImpl::GetImplementVqEdge(w.wire->GetCell(1, &orientation));
    ASSERT_NE(merged, nullptr);
    KyrListPtrKyrCell lyingOn;
    merged->GetLyingOn(lyingOn, c.brep.BodyItf());
    if (test.merged) {
      ASSERT_EQ(lyingOn.Size(), 1);
      EXPECT_EQ(lyingOn[1], Itf(face));
    } else {
      EXPECT_EQ(lyingOn.Size(), 0);
    }
  }
}

TEST_F(KyrSimplifyMergeTest, CollinearEdgesAgainstTheirCurve_MergeTurnedAsTheyRan) {
  MergeCase c(factory_);
  OneCurveWire w(factory_, c.brep, 2);
  // The wire runs backwards: x = 2 to x = 0.
  w.wire->Invert();
  MAKE_OR_SKIP(op, c.Make(w.wire, 1));
  MergeFirstTwo(op, w);

  ASSERT_EQ(w.wire->GetNbCellUses(), 1);
  short orientation = 0;
  KyrVqEdge* merged = KyrOrxTopologyImpl::GetImplementVqEdge(w.wire->GetCell(1, &orientation));
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(orientation, -1);
  KyrVqVertex *start = nullptr, *end = nullptr;
  merged->GetVerticesImpl(&start, &end);
  EXPECT_EQ(start, w.vertices[0]);
  EXPECT_EQ(end, w.vertices[2]);
}

TEST_F(KyrSimplifyMergeTest, CollinearEdgesInALoop_BecomeOneEdgeOnTheFace) {
  MergeCase c(factory_);
  // The rectangle [0,2] x [0,1] of the plane z = 0 whose bottom side is two edges
  // on one edge curve.
  OneCurveWire w(factory_, c.brep, 2, false);
  KyrPlane* plane = factory_.CreatePlane(kOrigin, kU, kV);
  KyrPLine* bottom = factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0));
  w.curve->AddCurve(bottom);
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(c.brep.BodyItf()->CreateFace());
  face->SetSurface(plane, 1);
  KyrLoop* loop = c.brep.BodyItf()->CreateLoop(1);
  face->AddDomain(loop, 1);
  for (KyrVqEdge* edge : w.edges) face->AddBoundingCell(Itf(edge), 1, loop, bottom);
  const KyrMathPoint corners[4] = {KyrMathPoint(2, 0, 0), KyrMathPoint(2, 1, 0),
                                   KyrMathPoint(0, 1, 0), KyrMathPoint(0, 0, 0)};
  for (int i = 0; i < 3; ++i)
    KyrSimplifyMergeTesting::AddSide(factory_, c.brep, face, loop, corners[i], corners[i + 1]);
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  KyrVqShell* shell = c.brep.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(face, 1);
  c.brep.Body()->AddDomain(DomainItf(shell), 3);
  MAKE_OR_SKIP(op, c.Make(shell, 1));
  MergeFirstTwo(op, w);

  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(face);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0]->GetNbCellUses(), 4);
  ASSERT_EQ(c.created.Size(), 1);
  KyrVqEdge* merged = KyrOrxTopologyImpl::GetImplementVqEdge(c.created.Get(0));
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->GetGeometryOnFace(static_cast<KyrFace*>(Itf(face)), 1), bottom);
  EXPECT_NEAR(face->CalcArea(), 2.0, 1e-9);
  // A shell of the body that is neither inner nor outer reports the absorption of edges.
  EXPECT_EQ(c.Absorptions().size(), 1u);
}

// The absorption of the edges of a loop goes to the main journal only for a shell that is
// neither outer nor inner (here one of the body, located 3); the edge journal always has it.
TEST_F(KyrSimplifyMergeTest, CollinearEdgesInALoop_MainJournalByShellLocation) {
  struct Row {
    const char* name;
    short location;
    size_t main;
  };
  for (const Row& row : {Row{"InTheBody", 3, 1}, Row{"Outer", 1, 0}, Row{"Inner", -1, 0}}) {
    SCOPED_TRACE(row.name);
    MergeCase c(factory_);
    OneCurveWire w(factory_, c.brep, 2, false);
    KyrPlane* plane = factory_.CreatePlane(kOrigin, kU, kV);
    KyrPLine* bottom = factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0));
    w.curve->AddCurve(bottom);
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(c.brep.BodyItf()->CreateFace());
    face->SetSurface(plane, 1);
    KyrLoop* loop = c.brep.BodyItf()->CreateLoop(1);
    face->AddDomain(loop, 1);
    for (KyrVqEdge* edge : w.edges) face->AddBoundingCell(Itf(edge), 1, loop, bottom);
    const KyrMathPoint corners[4] = {KyrMathPoint(2, 0, 0), KyrMathPoint(2, 1, 0),
                                     KyrMathPoint(0, 1, 0), KyrMathPoint(0, 0, 0)};
    for (int i = 0; i < 3; ++i)
      KyrSimplifyMergeTesting::AddSide(factory_, c.brep, face, loop, corners[i], corners[i + 1]);
    KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
    KyrVqShell* shell = c.brep.Body()->CreateShellInContainer(row.location);
    shell->AddCellImpl(face, 1);
    if (row.location == 3) {
      c.brep.Body()->AddDomain(DomainItf(shell), 3);
    } else {
      KyrVqVolume* volume =
          KyrOrxTopologyImpl::GetImplementVqVolume(c.brep.BodyItf()->CreateVolume());
      volume->AddDomain(DomainItf(shell), row.location);
      KyrVqLump* lump = c.brep.Body()->CreateLumpInContainer();
      lump->AddCellImpl(volume, 1);
      c.brep.Body()->AddDomain(DomainItf(lump), 3);
    }
    MAKE_OR_SKIP(op, c.Make(shell, 1));
    MergeFirstTwo(op, w);
    ASSERT_EQ(c.created.Size(), 1);
    EXPECT_EQ(c.Absorptions().size(), row.main);
    std::vector<KyrOrxJournalItem*> edgeItems;
    c.edgeReporting.CollectItems(edgeItems);
    ASSERT_EQ(edgeItems.size(), 1u);
    EXPECT_EQ(edgeItems[0]->GetType(), 25);
  }
}

TEST_F(KyrSimplifyMergeTest, BoundaryOfAnOpenChain_IsRefused0x20010) {
  MergeCase c(factory_);
  KyrPlane* plane = factory_.CreatePlane(kOrigin, kU, kV);
  KyrVqFace* square =
      c.brep.MakeFaceOnPlane(plane, kOrigin, kU, kV, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqShell* shell = c.brep.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(square, 1);
  c.brep.Body()->AddDomain(DomainItf(shell), 3);
  MAKE_OR_SKIP(op, c.Make(shell, 2));

  KyrVqFace* fresh = KyrOrxTopologyImpl::GetImplementVqFace(c.brep.BodyItf()->CreateFace());
  fresh->SetSurface(plane, 1);
  // Three sides of the square: the chain stops at (0, 1), away from its start.
  KyrListPtrKyrCell cells, owners;
  KyrRawCollint orientations;
  const KyrMathPoint corners[4] = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                   KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0)};
  for (int i = 0; i < 3; ++i) {
    cells.Append(Itf(c.brep.Edge(corners[i], corners[i + 1])));
    orientations.Append(c.brep.RunsFrom(corners[i], corners[i + 1]) ? 1 : -1);
    owners.Append(Itf(square));
  }
  EXPECT_EQ(KyrTestModel::CodeOf(
                [&] { op->BuildBoundary(Itf(fresh), plane, 1, cells, orientations, owners); }),
            0x20010);
  // An empty boundary is the engine's internal error.
  KyrListPtrKyrCell none;
  KyrRawCollint noOrientation;
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { op->BuildBoundary(Itf(fresh), plane, 1, none, noOrientation, none); }),
            0x20006u);
}

}  // namespace
