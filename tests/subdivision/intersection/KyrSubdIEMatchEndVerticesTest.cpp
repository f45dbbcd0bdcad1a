// The match of the end vertices of two intersection edges lying inside faces: both must lie in
// faces that meet at a model vertex and have a known orientation; the coupling of the vertices on
// the edges of the faces around the shared vertices then matches each end with its partner.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdIEMatchEndVerticesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // The bounding edge of `face` that joins `from` and `to`.
  static KyrSubdEdge* EdgeOf(KyrVqFace* face, const KyrMathPoint& from, const KyrMathPoint& to) {
    KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
    KyrSubdBoundingEdge* edge = loop->GetFirstEdge();
    for (int i = 0; i < 4; ++i, edge = loop->GetNextEdgeInDomain(edge)) {
      const KyrMathPoint s = edge->GetStart()->RetrievePOEC()->GetMathPoint();
      const KyrMathPoint e = edge->GetEnd()->RetrievePOEC()->GetMathPoint();
      if ((s.DistanceTo(from) < 1e-9 && e.DistanceTo(to) < 1e-9) ||
          (s.DistanceTo(to) < 1e-9 && e.DistanceTo(from) < 1e-9))
        return edge;
    }
    return nullptr;
  }
  // The point of the extremity of `edge` at `at`.
  static KyrPointOnEdgeCurve* PointAt(KyrSubdEdge* edge, const KyrMathPoint& at) {
    KyrPointOnEdgeCurve* start = edge->GetStart()->RetrievePOEC();
    return start->GetMathPoint().DistanceTo(at) < 1e-9 ? start : edge->GetEnd()->RetrievePOEC();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

}  // namespace

TEST_F(KyrSubdIEMatchEndVerticesTest, RefusesWhatCannotBePairedThenCouplesTheEnds) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFace* bottom = cube.faces[0]->GetSubdFace();  // z = 0
  KyrSubdFace* top = cube.faces[1]->GetSubdFace();     // z = 1, shares no vertex with z = 0
  KyrSubdFace* front = cube.faces[2]->GetSubdFace();   // y = 0, shares an edge with z = 0
  const KyrMathPoint origin(0, 0, 0), x(1, 0, 0);
  struct Row {
    const char* name;
    bool otherGiven;
    KyrSubdFace* otherFace;  // null: the other edge lies in no face
    KyrSubdBoolean mineOrientation;
    KyrSubdBoolean orientation;
    bool coupled;  // false: the engine's internal error
  };
  const Row rows[] = {
      {"no other edge", false, front, KyrSubdBooleanTrue, KyrSubdBooleanTrue, false},
      {"the other edge in no face", true, nullptr, KyrSubdBooleanTrue, KyrSubdBooleanTrue, false},
      {"faces without a common vertex", true, top, KyrSubdBooleanTrue, KyrSubdBooleanTrue, false},
      {"an edge without orientation", true, front, KyrSubdBooleanUnset, KyrSubdBooleanTrue, false},
      {"an unknown relative orientation", true, front, KyrSubdBooleanTrue, KyrSubdBooleanUnset,
       false},
      {"ends paired straight", true, front, KyrSubdBooleanTrue, KyrSubdBooleanTrue, true},
      {"ends paired crossed", true, front, KyrSubdBooleanFalse, KyrSubdBooleanTrue, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Both edges run along the edge the two faces share, on its curve in each face, each end on a
    // model vertex of its own; the other edge runs backwards when the ends pair crossed.
    KyrTestBrep mineEnds{factory_}, otherEnds{factory_};
    KyrSubdEdge* below = EdgeOf(cube.faces[0], origin, x);
    KyrSubdEdge* before = EdgeOf(cube.faces[2], origin, x);
    ASSERT_TRUE(below && before);
    const bool crossed = row.mineOrientation == KyrSubdBooleanFalse;
    auto* mine = new KyrSubdIntersectionEdge(below->RetrieveCurve(), PointAt(below, origin),
                                             PointAt(below, x));
    auto* other =
        new KyrSubdIntersectionEdge(before->RetrieveCurve(), PointAt(before, crossed ? x : origin),
                                    PointAt(before, crossed ? origin : x));
    for (KyrSubdIntersectionEdge* edge : {mine, other})
      for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()})
        end->SetClass(
            (edge == mine ? mineEnds : otherEnds).Vertex(end->RetrievePOEC()->GetMathPoint()));
    mine->SetContainerAndDimension(bottom, 1);
    if (row.otherFace) other->SetContainerAndDimension(row.otherFace, 1);
    mine->SetOriVsClass(row.mineOrientation);
    other->SetOriVsClass(KyrSubdBooleanTrue);
    const std::function<void()> match = [&] {
      KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
      try {
        KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
          parameters->SetConfiguration(configuration);
          parameters->_ContainerBody = brep_.Body();
          mine->MatchEndVertices(row.otherGiven ? other : nullptr, row.orientation);
          parameters->_ContainerBody = nullptr;
        });
      } catch (...) {
        configuration->Release();
        throw;
      }
      configuration->Release();
    };
    std::vector<KyrSubdIntersectionVertex*> deposits;
    if (!row.coupled) {
      EXPECT_TRUE(EndsInTheEngineInternalError(match));
    } else {
      EXPECT_EQ(RunStopOf(match), "");
      // At each end's place the end's model vertex now holds two deposits, one on an edge of
      // each face, coupled into one point: the partner's deposit joined the end's model vertex.
      KyrSubdVertex* own[2] = {mine->GetStart(), mine->GetEnd()};
      const KyrMathPoint places[2] = {origin, x};
      for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "start" : "end");
        KyrVqVertex* model = own[i]->GetVqVertex();
        ASSERT_NE(model, nullptr);
        KyrSubdArrayIntersectionVertexP made;
        model->GetIVOccurrences(&made);
        ASSERT_EQ(made.GetCount(), 2) << "one deposit in each face";
        for (int k = 0; k < 2; ++k) {
          deposits.push_back(made[k]);
          ASSERT_NE(made[k]->GetPOEC(), nullptr);
          EXPECT_NEAR(made[k]->GetPOEC()->GetMathPoint().DistanceTo(places[i]), 0.0, 1e-9);
        }
        KyrSubdFace* faces[2] = {made[0]->RetrieveFace(), made[1]->RetrieveFace()};
        EXPECT_TRUE((faces[0] == bottom && faces[1] == front) ||
                    (faces[0] == front && faces[1] == bottom))
            << "one per face";
        EXPECT_EQ(made[0]->GetPoint(), made[1]->GetPoint()) << "coupled into one point";
      }
    }
    for (KyrSubdIntersectionVertex* deposit : deposits)
      if (KyrSubdOccurence::IsLive(deposit)) deposit->IsolateAndDelete();
    for (KyrSubdIntersectionEdge* edge : {mine, other}) {
      edge->ResetContainer();
      edge->IsolateAndDelete();
    }
  }
}
