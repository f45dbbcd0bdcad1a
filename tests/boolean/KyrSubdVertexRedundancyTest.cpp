// The points of model vertices as engine vertices share them. Redundant cutting vertices of a
// model vertex: two intersection vertices of one model vertex in one engine edge say the same
// thing; the second goes when their points agree, and a second point on another edge curve with
// no adjacent vertex to explain it is an inconsistency. The point at one end of a model edge
// replaced under its engine vertices.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "KyrMacroPoint.h"
#include "KyrEdgeCurve.h"
#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrVqFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrMathPoint.h"
#include "KyrOrxMode.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

using KyrTestModel::SubdCodeOf;

// Intersection vertices of the corner (1, 0, 0) of the unit cube made by hand in the engine
// piece of the edge (0,0,0)-(1,0,0), at dimension 1.
class KyrSubdVertexRedundancyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    brep_.MakeClosedCube();
    corner_ = brep_.Vertex(KyrMathPoint(1, 0, 0));
    edge_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  }
  void TearDown() override {
    while (!made_.empty()) Dispose();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Takes the last vertex made off the corner and deletes it.
  void Dispose() {
    KyrSubdIntersectionVertex* iv = made_.back();
    made_.pop_back();
    corner_->RemoveOccurence(iv, 0);
    iv->SetContainerAndDimension(nullptr, 0);
    iv->SetSupportPoint(nullptr);
    KyrSubdOccurence* dead = iv;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }
  KyrSubdIntersectionVertex* IV(KyrPoint* point) {
    auto* iv = new KyrSubdIntersectionVertex;
    iv->SetContainerAndDimension(edge_->GetOccurences()[0], 1);
    iv->SetSupportPoint(point);
    corner_->LinkOccurence(iv);
    made_.push_back(iv);
    return iv;
  }
  KyrPointOnEdgeCurve* EndOf(KyrVqEdge* edge, bool start) {
    KyrPointOnEdgeCurve* from = nullptr;
    KyrPointOnEdgeCurve* to = nullptr;
    edge->GetVerticesPointsOnEdgeCurve(&from, &to);
    return start ? from : to;
  }
  KyrVertex* Corner() { return dynamic_cast<KyrVertex*>(corner_->GetInterface()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqVertex* corner_ = nullptr;
  KyrVqEdge* edge_ = nullptr;
  std::vector<KyrSubdIntersectionVertex*> made_;
};

// On one point, the second vertex goes; the point keeps its explicit state (an explicit point is
// left in mode 8, an implicit one in mode 7).
TEST_F(KyrSubdVertexRedundancyTest, OnePoint_TheSecondGoesAndThePointKeepsItsState) {
  struct Row {
    const char* name;
    short modeBefore;
    short modeAfter;
  };
  KyrPointOnEdgeCurve* point = EndOf(edge_, false);
  for (const Row& row : {Row{"explicit point", KyrOrxModeDefault, KyrOrxModeCreation},
                         Row{"implicit point", KyrOrxModeImplicit, KyrOrxModeImplicit}}) {
    SCOPED_TRACE(row.name);
    point->SetMode(row.modeBefore);
    const int before = corner_->GetSubdVerticesCount();
    KyrSubdIntersectionVertex* kept = IV(point);
    KyrSubdIntersectionVertex* dropped = IV(point);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      KyrSubdGarbageCollector garbage;
      parameters->_GarbageCollector = &garbage;
      KyrSubdBooleanOperators::EliminateCuttingRedondancies(Corner());
      EXPECT_TRUE(KyrSubdOccurence::IsLive(kept));
      EXPECT_FALSE(KyrSubdOccurence::IsLive(dropped));
      EXPECT_EQ(garbage.GetCount(), 1);
      EXPECT_EQ(corner_->GetSubdVerticesCount(), before + 1);
      parameters->_GarbageCollector = nullptr;
      made_.pop_back();  // the collector deletes it
    });
    EXPECT_EQ(kept->GetSupportPoint(), static_cast<KyrPoint*>(point));
    EXPECT_EQ(point->GetMode(), row.modeAfter);
    Dispose();
  }
}

// Two vertices of the corner on one point but in the two engine edges of the cube edge: they
// lie in different containers and are never merged.
TEST_F(KyrSubdVertexRedundancyTest, OnePointInTwoContainers_BothStay) {
  ASSERT_EQ(edge_->GetSubdEdgesCount(), 2);
  KyrPointOnEdgeCurve* point = EndOf(edge_, false);
  KyrSubdIntersectionVertex* first = IV(point);
  KyrSubdIntersectionVertex* second = IV(point);
  second->SetContainerAndDimension(edge_->GetOccurences()[1], 1);
  const int before = corner_->GetSubdVerticesCount();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrSubdGarbageCollector garbage;
    parameters->_GarbageCollector = &garbage;
    KyrSubdBooleanOperators::EliminateCuttingRedondancies(Corner());
    EXPECT_TRUE(KyrSubdOccurence::IsLive(first));
    EXPECT_TRUE(KyrSubdOccurence::IsLive(second));
    EXPECT_EQ(garbage.GetCount(), 0);
    EXPECT_EQ(corner_->GetSubdVerticesCount(), before);
    parameters->_GarbageCollector = nullptr;
  });
}

// A second vertex on the point of another edge curve, in an engine edge (no adjacent vertex):
// the vertex form stops with the internal error.
TEST_F(KyrSubdVertexRedundancyTest, PointOnAnotherCurveWithoutAdjacentVertex_IsAnInternalError) {
  KyrVqEdge* other = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  IV(EndOf(edge_, false));
  IV(EndOf(other, true));
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdBooleanOperators::EliminateCuttingRedondancies(Corner()); }),
              0x2000du);
  });
}

}  // namespace

namespace {

// The point at one end of a cube edge replaced by a new point on the same edge curve: every
// engine vertex of the edge at that end moves, those at the other end stay; refused calls move
// nothing.
TEST(KyrSubdReplacePOECAtEdgeExtremityTest, EnginesVerticesAtOneEndMove) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&start, &end);
  KyrEdgeCurve* curve = edge->GetCurve();
  KyrCrvParam param;
  ASSERT_TRUE(start->GetParam(curve, param));
  KyrPointOnEdgeCurve* fresh = factory.CreatePointOnEdgeCurve(curve, param, curve);
  ASSERT_NE(fresh, nullptr);

  // Errors first: nothing moves.
  const std::function<void()> refused[] = {
      [&] { KyrSubdBooleanOperators::ReplacePOECAtEdgeExtremity(nullptr, 1, fresh, start); },
      [&] { KyrSubdBooleanOperators::ReplacePOECAtEdgeExtremity(edge, 0, fresh, start); },
      [&] { KyrSubdBooleanOperators::ReplacePOECAtEdgeExtremity(edge, 1, fresh, end); },
  };
  for (size_t i = 0; i < sizeof(refused) / sizeof(refused[0]); ++i)
    EXPECT_EQ(SubdCodeOf(refused[i]), 0x2000du) << "call " << i;

  KyrSubdBooleanOperators::ReplacePOECAtEdgeExtremity(edge, 1, fresh, start);
  KyrSubdArrayMemEdgeP& pieces = edge->GetOccurences();
  ASSERT_EQ(pieces.GetCount(), 2);
  for (int i = 0; i < pieces.GetCount(); ++i) {
    KyrSubdEdge* piece = pieces[i];
    const bool along = piece->GetOriVsClass() == KyrSubdBooleanTrue;
    EXPECT_EQ((along ? piece->GetStart() : piece->GetEnd())->GetSupportPoint(),
              static_cast<KyrPoint*>(fresh))
        << "piece " << i;
    EXPECT_EQ((along ? piece->GetEnd() : piece->GetStart())->GetSupportPoint(),
              static_cast<KyrPoint*>(end))
        << "piece " << i;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// An edge in no domain has no engine piece: its vertex at the given side still drops the old
// point once the edge rests on the new one, and the vertex at the other side keeps its points.
TEST(KyrSubdReplacePOECAtEdgeExtremityTest, EdgeWithoutPieces_VertexAtTheSideDropsTheOldPoint) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_NE(edge, nullptr);
  ASSERT_EQ(edge->GetOccurences().GetCount(), 0);
  for (const int side : {1, -1}) {
    SCOPED_TRACE(side);
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    edge->GetVerticesPointsOnEdgeCurve(&start, &end);
    KyrVqVertex* first = nullptr;
    KyrVqVertex* last = nullptr;
    edge->GetVerticesImpl(&first, &last);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    KyrPointOnEdgeCurve* old = side == 1 ? start : end;
    KyrVqVertex* atSide = side == 1 ? first : last;
    KyrVqVertex* other = side == 1 ? last : first;
    KyrEdgeCurve* curve = edge->GetCurve();
    KyrCrvParam param;
    ASSERT_TRUE(old->GetParam(curve, param));
    KyrPointOnEdgeCurve* fresh = factory.CreatePointOnEdgeCurve(curve, param, curve);
    ASSERT_NE(fresh, nullptr);
    auto* macro = dynamic_cast<KyrMacroPoint*>(atSide->GetPoint());
    ASSERT_NE(macro, nullptr);
    if (macro->Locate(fresh) == 0) {
      ASSERT_TRUE(macro->AddPoint(fresh));
    }
    edge->SetVerticesPointsOnEdgeCurve(side == 1 ? fresh : start, side == 1 ? end : fresh);
    auto* otherMacro = dynamic_cast<KyrMacroPoint*>(other->GetPoint());
    ASSERT_NE(otherMacro, nullptr);
    const int otherPoints = otherMacro->GetNumberOfPoints();
    ASSERT_NE(macro->Locate(old), 0);
    KyrSubdBooleanOperators::ReplacePOECAtEdgeExtremity(edge, side, fresh, old);
    EXPECT_EQ(macro->Locate(old), 0);
    EXPECT_NE(macro->Locate(fresh), 0);
    EXPECT_EQ(otherMacro->GetNumberOfPoints(), otherPoints);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// Two model vertices about to merge, each with intersection vertices made by hand in the engine
// piece of the cube edge (0,0,0)-(1,0,0) (points on its edge curve) or in the bottom face
// (points on its plane).
class KyrSubdReplaceVertexSupportsForMergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solid_ = brep_.MakeClosedCube();
    edge_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    curve_ = edge_->GetCurve();
    piece_ = edge_->GetOccurences()[0];
    kept_ = Lone();
    merged_ = Lone();
  }
  void TearDown() override {
    for (auto& [vertex, iv] : made_) {
      vertex->RemoveOccurence(iv, 0);
      iv->SetContainerAndDimension(nullptr, 0);
      iv->SetSupportPoint(nullptr);
      KyrSubdOccurence* dead = iv;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
    for (KyrPoint* point : held_) point->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrVqVertex* Lone() {
    return KyrOrxTopologyImpl::GetImplementVqVertex(brep_.BodyItf()->CreateVertex());
  }
  // A point of the edge curve at `t`, placed on its `index`-th curve; held by the test.
  KyrPointOnEdgeCurve* OnCurve(int index, double t) {
    KyrPointOnEdgeCurve* point =
        factory_.CreatePointOnEdgeCurve(curve_->GetCurve(index), KyrCrvParam(t), curve_);
    point->AddRef();
    held_.push_back(point);
    return point;
  }
  KyrPointOnSurface* OnBottom(double u, double v) {
    KyrPointOnSurface* point =
        factory_.CreatePointOnSurface(KyrTestBrep::PlaneOf(solid_.faces[0]), KyrSurParam(u, v));
    point->AddRef();
    held_.push_back(point);
    return point;
  }
  KyrSubdIntersectionVertex* IV(KyrVqVertex* vertex, KyrPoint* point) {
    auto* iv = new KyrSubdIntersectionVertex;
    const bool onCurve = dynamic_cast<KyrPointOnEdgeCurve*>(point) != nullptr;
    iv->SetContainerAndDimension(onCurve ? static_cast<KyrSubdOccurence*>(piece_)
                                         : solid_.faces[0]->GetSubdFace(),
                                 onCurve ? 1 : 2);
    iv->SetSupportPoint(point);
    vertex->LinkOccurence(iv);
    made_.push_back({vertex, iv});
    return iv;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrVqEdge* edge_ = nullptr;
  KyrEdgeCurve* curve_ = nullptr;
  KyrSubdEdge* piece_ = nullptr;
  KyrVqVertex* kept_ = nullptr;
  KyrVqVertex* merged_ = nullptr;
  std::vector<std::pair<KyrVqVertex*, KyrSubdIntersectionVertex*>> made_;
  std::vector<KyrPoint*> held_;
};

// One point of the merged vertex on the kept point's edge curve: its engine vertices take the
// kept point, which takes its parameter on the other curve, and it leaves the factory.
TEST_F(KyrSubdReplaceVertexSupportsForMergeTest, OnePointOnTheCurve_IsAbsorbed) {
  ASSERT_GE(curve_->GetNumberOfCurves(), 2);
  KyrPointOnEdgeCurve* p = OnCurve(1, 0.5);
  KyrPointOnEdgeCurve* q = OnCurve(2, 0.5);
  IV(kept_, p);
  KyrSubdIntersectionVertex* b1 = IV(merged_, q);
  KyrSubdIntersectionVertex* b2 = IV(merged_, q);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrSubdBooleanOperators::ReplaceVertexSupportsForMerge(kept_, merged_, configuration);
  configuration->Release();
  EXPECT_EQ(b1->GetSupportPoint(), static_cast<KyrPoint*>(p));
  EXPECT_EQ(b2->GetSupportPoint(), static_cast<KyrPoint*>(p));
  EXPECT_EQ(p->GetNumberOfPairs(), 2);
  KyrCrvParam t;
  EXPECT_TRUE(p->GetParam(curve_->GetCurve(2), t));
  EXPECT_EQ(q->GetContainer(), nullptr);
}

// A point of the merged vertex beyond the carrier edge's extent widened by a tenth: kept apart
// from the level of the window on, absorbed before it and without configuration.
TEST_F(KyrSubdReplaceVertexSupportsForMergeTest, PointBeyondTheCarrierWindow) {
  KyrCrvLimits limits;
  curve_->GetLimits(limits);
  if (limits.GetHigh().GetParam() < 1.5) GTEST_SKIP() << "the edge curve ends at the carrier";
  struct Row {
    const char* name;
    int level;  // 0: no configuration; -1: the newest level
    bool absorbed;
  };
  for (const Row& row : {Row{"newest level", -1, false},
                         Row{"below the window", KyrOrxVersionLevel_MergeVertices_PoecOnClosedEcrv - 1, true},
                         Row{"no configuration", 0, true}}) {
    SCOPED_TRACE(row.name);
    KyrVqVertex* kept = Lone();
    KyrVqVertex* merged = Lone();
    KyrPointOnEdgeCurve* p = OnCurve(1, 0.5);
    KyrPointOnEdgeCurve* q = OnCurve(1, 1.5);
    IV(kept, p);
    KyrSubdIntersectionVertex* b = IV(merged, q);
    KyrSoftwareConfiguration* configuration = nullptr;
    if (row.level == -1) configuration = new KyrSoftwareConfiguration();
    if (row.level > 0) configuration = new KyrSoftwareConfiguration(row.level);
    KyrSubdBooleanOperators::ReplaceVertexSupportsForMerge(kept, merged, configuration);
    if (configuration) configuration->Release();
    EXPECT_EQ(b->GetSupportPoint(), static_cast<KyrPoint*>(row.absorbed ? p : q));
    EXPECT_EQ(q->GetContainer() == nullptr, row.absorbed);
  }
}

// Two other points of the merged vertex on the curve: the first one's vertex moves, then the
// pass stops; nothing is absorbed.
TEST_F(KyrSubdReplaceVertexSupportsForMergeTest, TwoPointsOnTheCurve_StopThePass) {
  KyrPointOnEdgeCurve* p = OnCurve(1, 0.5);
  KyrPointOnEdgeCurve* q1 = OnCurve(1, 0.25);
  KyrPointOnEdgeCurve* q2 = OnCurve(1, 0.75);
  IV(kept_, p);
  KyrSubdIntersectionVertex* b1 = IV(merged_, q1);
  KyrSubdIntersectionVertex* b2 = IV(merged_, q2);
  KyrSubdBooleanOperators::ReplaceVertexSupportsForMerge(kept_, merged_, nullptr);
  EXPECT_EQ(b1->GetSupportPoint(), static_cast<KyrPoint*>(p));
  EXPECT_EQ(b2->GetSupportPoint(), static_cast<KyrPoint*>(q2));
  EXPECT_NE(q1->GetContainer(), nullptr);
  EXPECT_EQ(p->GetNumberOfPairs(), 1);
}

// Points on one plane: the merged vertex's engine vertices on another point of the plane take
// the kept point; two different such points are an inconsistency. No merged vertex: internal
// error.
TEST_F(KyrSubdReplaceVertexSupportsForMergeTest, PointsOnASurface) {
  KyrPointOnSurface* s = OnBottom(0.5, 0.5);
  IV(kept_, s);
  KyrSubdIntersectionVertex* b = IV(merged_, OnBottom(0.5, 0.5));
  KyrSubdBooleanOperators::ReplaceVertexSupportsForMerge(kept_, merged_, nullptr);
  EXPECT_EQ(b->GetSupportPoint(), static_cast<KyrPoint*>(s));
  IV(merged_, OnBottom(0.25, 0.25));
  IV(merged_, OnBottom(0.75, 0.75));
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdBooleanOperators::ReplaceVertexSupportsForMerge(kept_, merged_, nullptr);
            }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdBooleanOperators::ReplaceVertexSupportsForMerge(kept_, nullptr, nullptr);
            }),
            0x2000du);
}

}  // namespace
