// The points of model vertices as engine vertices share them. Redundant cutting vertices of a
// model vertex: two intersection vertices of one model vertex in one engine edge say the same
// thing; the second goes when their points agree, and a second point on another edge curve with
// no adjacent vertex to explain it is an inconsistency. The point at one end of a model edge
// replaced under its engine vertices.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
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

}  // namespace
