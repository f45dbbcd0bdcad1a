// Homogenisation of an edge's cuttings: how its cutting vertices are sorted into plain and
// confusion ones, the queries of its cutting vertices, and where the steps stop for now.

#include <gtest/gtest.h>

#include <ostream>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrOrxPool.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr unsigned kInternal = 0x2000d;

class KyrSubdEdgeHomogenizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    model_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
    edge_ = new KyrSubdEdge();
    KyrVqVertex *start = nullptr, *end = nullptr;
    model_->GetVerticesImpl(&start, &end);
    KyrPointOnEdgeCurve *startPoint = nullptr, *endPoint = nullptr;
    model_->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
    for (int side = 0; side < 2; ++side) {
      auto* bounding = new KyrSubdBoundingVertex();
      (side == 0 ? start : end)->LinkOccurence(bounding);
      bounding->SetSupportPoint(side == 0 ? startPoint : endPoint);
      if (side == 0)
        edge_->LinkStart(bounding);
      else
        edge_->LinkEnd(bounding);
    }
    edge_->SetOriVsClass(KyrSubdBooleanTrue);
    model_->LinkOccurence(edge_);
  }
  void TearDown() override { SetFactory(nullptr); }

  // A cutting vertex inside the edge, or at one of its extremities when `at` is given.
  KyrSubdIntersectionVertex* Cutting(double x, KyrSubdBoundingVertex* at = nullptr) {
    auto* cutting = new KyrSubdIntersectionVertex();
    cutting->SetClass(brep_.Vertex(KyrMathPoint(x, 0, 0)));
    cutting->SetPositions(4, 4, 4, 4);
    if (at)
      at->LinkIsoDimContent(cutting, 0);
    else
      edge_->LinkLowerDimContent(cutting, 0);
    return cutting;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* model_ = nullptr;
  KyrSubdEdge* edge_ = nullptr;
};

}  // namespace

// ---- Sorting of the cutting vertices ------------------------------------------------------------

TEST_F(KyrSubdEdgeHomogenizeTest, RetrieveLowerContents_PutsVerticesBoundingNoConfusionInPlain) {
  KyrSubdIntersectionVertex* a = Cutting(2);
  KyrSubdIntersectionVertex* b = Cutting(6);
  for (int mode : {1, -1}) {
    SCOPED_TRACE(mode);
    RunInConfiguredSession([&] {
      KyrSubdSession::GetParameters()->_SortingMode = mode;
      KyrSubdArrayIntersectionVertexP plain, confusion;
      edge_->RetrieveLowerContents(&plain, &confusion);
      ASSERT_EQ(plain.GetCount(), 2);
      EXPECT_TRUE((plain[0] == a && plain[1] == b) || (plain[0] == b && plain[1] == a));
      EXPECT_EQ(confusion.GetCount(), 0);
    });
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdEdgeHomogenizeTest, RetrieveLowerContents_RefusesMissingArraysAndUnknownModes) {
  Cutting(2);
  RunInConfiguredSession([&] {
    KyrSubdArrayIntersectionVertexP plain, confusion;
    EXPECT_EQ(CodeOf([&] { edge_->RetrieveLowerContents(nullptr, &confusion); }), kInternal);
    EXPECT_EQ(CodeOf([&] { edge_->RetrieveLowerContents(&plain, nullptr); }), kInternal);
    KyrSubdSession::GetParameters()->_SortingMode = 0;
    EXPECT_EQ(CodeOf([&] { edge_->RetrieveLowerContents(&plain, &confusion); }), kInternal);
    EXPECT_EQ(plain.GetCount(), 0);
  });
  KyrSubdArrayIntersectionVertexP plain, confusion;
  EXPECT_EQ(CodeOf([&] { edge_->RetrieveLowerContents(&plain, &confusion); }), kInternal)
      << "outside a session there are no parameters to read the sorting mode from";
}

TEST_F(KyrSubdEdgeHomogenizeTest, SortingMode_IsCopiedWithTheParametersAndStartsAtOne) {
  KyrSubdParameters parameters;
  EXPECT_EQ(parameters._SortingMode, 1);
  parameters._SortingMode = -1;
  KyrSubdParameters copy(parameters);
  EXPECT_EQ(copy._SortingMode, -1);
}

// ---- Queries of the cutting vertices --------------------------------------------------------------

TEST_F(KyrSubdEdgeHomogenizeTest, GetCuttingVertices_CountsInteriorThenBoundary) {
  KyrSubdIntersectionVertex* inner = Cutting(5);
  KyrSubdIntersectionVertex* atStart = Cutting(0, edge_->GetStart());
  KyrSubdIntersectionVertex* atEnd = Cutting(10, edge_->GetEnd());
  KyrSubdArrayOccurenceP interior, boundary, all;
  EXPECT_EQ(edge_->GetCuttingVerticesInInterior(interior), 1);
  EXPECT_EQ(edge_->GetCuttingVerticesInBoundary(boundary), 2);
  EXPECT_EQ(edge_->GetCuttingVertices(all), 3);
  ASSERT_EQ(all.GetCount(), 3);
  EXPECT_EQ(all[0], inner);
  EXPECT_EQ(all[1], atStart);
  EXPECT_EQ(all[2], atEnd);
  EXPECT_TRUE(NoOwedMemberMet());
}

struct CuttingEdgeRow {
  int level;
  bool partnerListed;  // the partner rather than the confused edge
};
// Printed by its fields: the bytes of the row would show its padding.
void PrintTo(const CuttingEdgeRow& row, std::ostream* out) {
  *out << "{level " << row.level << (row.partnerListed ? ", partner listed}" : ", zone listed}");
}

class KyrSubdEdgeCuttingEdgeRows : public KyrSubdEdgeHomogenizeTest,
                                   public ::testing::WithParamInterface<CuttingEdgeRow> {};

TEST_P(KyrSubdEdgeCuttingEdgeRows, GetCuttingEdges_ListsThePartnerBeforeTheStabilizeLevel) {
  const CuttingEdgeRow row = GetParam();
  KyrSubdConfusedEdge alone, zone;
  KyrSubdEdge partner;
  zone.SetConfusedEdge(&partner);
  edge_->LinkIsoDimContent(&alone, 0);
  edge_->LinkIsoDimContent(&zone, 0);
  RunInConfiguredSession(
      [&] {
        KyrSubdArrayOccurenceP result;
        EXPECT_EQ(edge_->GetCuttingEdges(result), 1) << "a zone without partner cuts nothing";
        ASSERT_EQ(result.GetCount(), 1);
        EXPECT_EQ(result[0], row.partnerListed ? static_cast<KyrSubdOccurence*>(&partner)
                                               : static_cast<KyrSubdOccurence*>(&zone));
      },
      row.level);
  zone.SetConfusedEdge(nullptr);
  edge_->UnlinkIsoDimContent(&alone, 0);
  edge_->UnlinkIsoDimContent(&zone, 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Levels, KyrSubdEdgeCuttingEdgeRows,
                         ::testing::Values(CuttingEdgeRow{1179, true}, CuttingEdgeRow{1180, false},
                                           CuttingEdgeRow{-1, false}));

// ---- The table of confusion intervals ----------------------------------------------------------

TEST_F(KyrSubdEdgeHomogenizeTest, InitHomogenizationTable_NoneWithoutZoneAndErrorsPassThrough) {
  EXPECT_EQ(edge_->InitHomogenizationTable(), nullptr);
  KyrSubdConfusedEdge zone;  // without limit vertices: its interval cannot be made
  edge_->LinkIsoDimContent(&zone, 0);
  RunInConfiguredSession([&] {
    EXPECT_EQ(CodeOf([&] { delete edge_->InitHomogenizationTable(KyrSubdBooleanFalse); }),
              0x2000cu);
  });
  edge_->UnlinkIsoDimContent(&zone, 0);
  EXPECT_TRUE(NoOwedMemberMet()) << "no removal of duplicates without a level forced for it";
}

// With a level forced for the removal, confused edges of one class that hold nothing (no
// confused partner, no flattened intersection edge, no projection onto an intersection edge)
// are collected before the table is filled; when every one of the class holds nothing, the last
// one stays. A confused edge alone in its class is never removed. The zones have no limit
// vertices, so the filling that follows the removal raises.
TEST_F(KyrSubdEdgeHomogenizeTest, InitHomogenizationTable_ForcedRemovalKeepsTheLastOfAClass) {
  struct Row {
    bool firstHolds, secondHolds;
    bool firstGoes, secondGoes;
  };
  const Row rows[] = {
      {false, false, true, false},
      {true, false, false, true},
      {false, true, true, false},
      {true, true, false, false},
  };
  KyrOrxVersionningHooks::Force("Boolean_RemoveDuplicationInHomogenisation", 0);
  KyrReadOnceHooks::ForgetAll();
  KyrVqEdge* other = brep_.Edge(KyrMathPoint(0, 5, 0), KyrMathPoint(10, 5, 0));
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "first holds " << row.firstHolds << ", second holds "
                                    << row.secondHolds);
    ForgetOwedMembersMet();
    KyrSubdEdge partner;
    auto* first = new KyrSubdConfusedEdge();
    auto* alone = new KyrSubdConfusedEdge();
    auto* second = new KyrSubdConfusedEdge();
    model_->LinkOccurence(first);
    other->LinkOccurence(alone);
    model_->LinkOccurence(second);
    if (row.firstHolds) first->SetConfusedEdge(&partner);
    if (row.secondHolds) second->SetConfusedEdge(&partner);
    for (KyrSubdConfusedEdge* zone : {first, alone, second}) edge_->LinkIsoDimContent(zone, 0);
    KyrSubdGarbageCollector garbage;
    RunInConfiguredSession([&] {
      KyrSubdSession::GetParameters()->_GarbageCollector = &garbage;
      EXPECT_EQ(CodeOf([&] { delete edge_->InitHomogenizationTable(KyrSubdBooleanFalse); }),
                0x2000cu);
      KyrSubdSession::GetParameters()->_GarbageCollector = nullptr;
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(first->IsContainedInGlobalGarbageCollector() == KyrSubdBooleanTrue, row.firstGoes);
    EXPECT_EQ(second->IsContainedInGlobalGarbageCollector() == KyrSubdBooleanTrue,
              row.secondGoes);
    EXPECT_EQ(alone->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanFalse);
    EXPECT_EQ(edge_->GetIsoDimContentsCount(), 3 - int(row.firstGoes) - int(row.secondGoes));
    for (KyrSubdConfusedEdge* zone : {first, alone, second}) {
      zone->SetConfusedEdge(nullptr);
      if (zone->IsContainedInGlobalGarbageCollector() == KyrSubdBooleanTrue) continue;
      edge_->UnlinkIsoDimContent(zone, 0);
      (zone == alone ? other : model_)->RemoveOccurence(zone, 0);
      delete zone;
    }
  }
  KyrOrxVersionningHooks::UnforceAll();
  KyrReadOnceHooks::ForgetAll();
}

// The removal of duplicated confused edges has no level of its own: without an override no
// configuration reaches it, the newest or one just below the level no configuration reaches,
// and two removable confused edges of one class both stay. The zones have no limit vertices,
// so the filling that follows raises.
TEST_F(KyrSubdEdgeHomogenizeTest, InitHomogenizationTable_WithoutOverrideRemovesNoDuplicate) {
  KyrOrxVersionningHooks::UnforceAll();
  KyrReadOnceHooks::ForgetAll();
  for (const int level : {-1, kKyrOrxNeverReachedVersionLevel - 1}) {
    SCOPED_TRACE(testing::Message() << "configuration level " << level);
    ForgetOwedMembersMet();
    auto* first = new KyrSubdConfusedEdge();
    auto* second = new KyrSubdConfusedEdge();
    for (KyrSubdConfusedEdge* zone : {first, second}) {
      model_->LinkOccurence(zone);
      edge_->LinkIsoDimContent(zone, 0);
    }
    KyrSubdGarbageCollector garbage;
    RunInConfiguredSession(
        [&] {
          KyrSubdSession::GetParameters()->_GarbageCollector = &garbage;
          EXPECT_EQ(CodeOf([&] { delete edge_->InitHomogenizationTable(KyrSubdBooleanFalse); }),
                    0x2000cu);
          KyrSubdSession::GetParameters()->_GarbageCollector = nullptr;
        },
        level);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(edge_->GetIsoDimContentsCount(), 2);
    for (KyrSubdConfusedEdge* zone : {first, second}) {
      EXPECT_EQ(zone->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanFalse);
      edge_->UnlinkIsoDimContent(zone, 0);
      model_->RemoveOccurence(zone, 0);
      delete zone;
    }
  }
}

// An intersection edge whose absorption of a cutting is recorded instead of done, so that what
// the removal of the twins left behind does can be seen on its own.
class KyrSubdAbsorbingTestEdge : public KyrSubdIntersectionEdge {
 public:
  void AbsorbHomogenizedCutting(int slot, KyrSubdEdge* cutting) override {
    slot_ = slot;
    absorbed_ = cutting;
  }
  int slot_ = -1;
  KyrSubdEdge* absorbed_ = nullptr;
};

// After the absorption of a cutting by an intersection edge, of its twin A and the cutting's
// twin B one goes: B when it lies in a face and has no projections, else A when it lies in one
// (the edge and B then twin each other), else neither.
TEST(KyrSubdEdgeAbsorbAndRemoveInter, OneOfTheTwoTwinsLeftGoes) {
  struct Row {
    const char* name;
    bool aInFace, bInFace, bProjected;
    char removed;  // 'A', 'B' or '-'
  };
  const Row rows[] = {
      {"B in a face", true, true, false, 'B'},
      {"B projected", true, true, true, 'A'},
      {"B in no face", true, false, false, 'A'},
      {"neither in a face", false, false, false, '-'},
  };
  const auto withEnds = [](KyrSubdIntersectionEdge* edge) {
    edge->LinkStart(new KyrSubdBoundingVertex());
    edge->LinkEnd(new KyrSubdBoundingVertex());
    return edge;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    auto* e = static_cast<KyrSubdAbsorbingTestEdge*>(withEnds(new KyrSubdAbsorbingTestEdge()));
    KyrSubdIntersectionEdge* a = withEnds(new KyrSubdIntersectionEdge());
    KyrSubdIntersectionEdge* x = withEnds(new KyrSubdIntersectionEdge());
    KyrSubdIntersectionEdge* b = withEnds(new KyrSubdIntersectionEdge());
    e->SetInter(a);
    a->SetInter(e);
    x->SetInter(b);
    b->SetInter(x);
    auto* face = new KyrSubdFace();
    if (row.aInFace) face->LinkLowerDimContent(a, 0);
    if (row.bInFace) face->LinkLowerDimContent(b, 0);
    KyrSubdConfusedEdge source;
    if (row.bProjected) b->LinkProjectionData(new KyrSubdProjectionData(nullptr, &source));
    const long before = KyrOrxPoolStats::Live("KyrSubdIntersectionEdge");
    KyrSubdIntersectionEdge* absorbed = x;
    e->AbsorbHomogenizedCuttingAndRemoveInter(face, absorbed);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(e->absorbed_, x) << "the edge absorbs the cutting first";
    EXPECT_EQ(e->slot_, 0);
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionEdge"), before - (row.removed == '-' ? 0 : 1));
    if (row.removed == 'B') {
      EXPECT_EQ(e->GetInter(), a);
      EXPECT_EQ(x->GetInter(), nullptr) << "the removed twin's pairing is cleared";
    } else if (row.removed == 'A') {
      EXPECT_EQ(e->GetInter(), b);
      EXPECT_EQ(b->GetInter(), e);
    } else {
      EXPECT_EQ(e->GetInter(), a);
      EXPECT_EQ(x->GetInter(), b);
    }
    // What is left goes.
    if (row.bProjected) b->UnlinkProjectionData(&source);
    std::vector<KyrSubdIntersectionEdge*> left = {e, x};
    if (row.removed != 'A') left.push_back(a);
    if (row.removed != 'B') left.push_back(b);
    for (KyrSubdIntersectionEdge* edge : left) edge->SetInter(nullptr);
    for (KyrSubdIntersectionEdge* edge : left) edge->IsolateAndDelete();
    face->IsolateAndDelete();
  }
  KyrSubdIntersectionEdge* none = nullptr;
  KyrSubdAbsorbingTestEdge edge;
  EXPECT_EQ(CodeOf([&] { edge.AbsorbHomogenizedCuttingAndRemoveInter(nullptr, none); }), kInternal);
}

// ---- Merge of coincident plain vertices -----------------------------------------------------------

TEST_F(KyrSubdEdgeHomogenizeTest, HomogenizeVertexVsVertex_LeavesFewerThanTwoVerticesAlone) {
  KyrSubdArrayIntersectionVertexP plain;
  EXPECT_EQ(CodeOf([&] { edge_->HomogenizeVertexVsVertex(nullptr); }), kInternal);
  edge_->HomogenizeVertexVsVertex(&plain);
  plain.Add(Cutting(3));
  edge_->HomogenizeVertexVsVertex(&plain);
  EXPECT_EQ(plain.GetCount(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Where the steps stop for now -------------------------------------------------------------

// The cuttings inside the edge come first, then those placed at its start and at its end.
TEST_F(KyrSubdEdgeHomogenizeTest, RetrieveCuttings_SortsTheInteriorThenTheExtremities) {
  KyrSubdIntersectionVertex* atEnd = Cutting(10, edge_->GetEnd());
  KyrSubdIntersectionVertex* inner = Cutting(5);
  KyrSubdIntersectionVertex* atStart = Cutting(0, edge_->GetStart());
  RunInConfiguredSession([&] {
    KyrSubdArrayIntersectionVertexP plain, confusion, third;
    EXPECT_EQ(NotYetBuiltMember([&] { edge_->RetrieveCuttings(nullptr, &plain, &confusion, &third); }),
              "");
    ASSERT_EQ(plain.GetCount(), 3);
    EXPECT_EQ(plain[0], inner);
    EXPECT_EQ(plain[1], atStart);
    EXPECT_EQ(plain[2], atEnd);
    EXPECT_EQ(confusion.GetCount(), 0);
  });
}

TEST_F(KyrSubdEdgeHomogenizeTest, HomogenizeCuttings_NeedsParametersThenStartsAtTheExtremities) {
  KyrSubdEdgeCurve curve;
  KyrSubdBoundingVertex start, end;
  curve.LinkStart(&start);
  curve.LinkEnd(&end);
  EXPECT_EQ(CodeOf([&] { curve._HomogenizeCuttings(); }), kInternal);
  // Extremities holding no intersection vertex have nothing to homogenise, nor has the edge.
  ForgetOwedMembersMet();
  RunInConfiguredSession([&] { EXPECT_NO_THROW(curve._HomogenizeCuttings()); });
  EXPECT_TRUE(NoOwedMemberMet());
  curve.SetStart(nullptr);
  curve.SetEnd(nullptr);
}
