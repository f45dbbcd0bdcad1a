// The confusion of two engine vertices of different faces: the intersection vertices that stand
// for them, on edges of one class, at a common extremity within the tolerance or apart, and the
// marks that a proven confusion leaves on them and on the faces around.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdTestTwoBoxes.h"
#include "KyrSubdVertexInFace.h"
#include "KyrVqVertexInFace.h"

// The closed cylinder of the boolean tests (it needs the interfaces above).
#include "boolean/KyrTestClosedCylinder.h"

using namespace KyrSubdTwoBoxes;

namespace {

struct Row {
  const char* name;
  Place a, b;
  double tolerance;
  int answer;
  int confused;
  bool sameClassEdges;           // the edges answered carry the same model edge
  bool marked;                   // both representatives multi-confused
  std::vector<int> raisedFaces;  // the faces whose flattened count rose by one
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class KyrSubdVertexConfusionTest : public ::testing::TestWithParam<Row>, public Fixture {
 protected:
  void SetUp() override { SetUpBoxes(); }
  void TearDown() override { TearDownBoxes(); }
};

}  // namespace

// Each row makes the two representatives on box edges and asks the confusion of the vertices
// they stand for (the intersection vertices themselves).
TEST_P(KyrSubdVertexConfusionTest, Representatives_ConfusedByClassOrCommonExtremityAndDistance) {
  const Row& row = GetParam();
  InSession([&] {
    KyrSubdIntersectionVertex* ra = Make(row.a);
    KyrSubdIntersectionVertex* rb = Make(row.b);
    ASSERT_TRUE(ra && rb);
    std::vector<short> before;
    for (int i = 0; i < 4; ++i) before.push_back(Face(i)->GetFlattened());
    KyrSubdOccurence* face = reinterpret_cast<KyrSubdOccurence*>(&factory_);
    KyrSubdIntersectionVertex* mine = nullptr;
    KyrSubdIntersectionVertex* its = nullptr;
    KyrSubdEdge* myEdge = nullptr;
    KyrSubdEdge* itsEdge = nullptr;
    int myState = 0, itsState = 0, confused = 0;
    int answer = 0;
    EXPECT_EQ(OwedMemberMetBy([&] {
                answer =
                    ra->ComputeVertexConfusion(rb, row.tolerance, 0, 0, face, mine, its, myEdge,
                                               itsEdge, myState, itsState, confused, 0);
              }),
              "");
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(face, nullptr) << "the two faces differ";
    EXPECT_EQ(myState, -1) << "nothing was newly linked";
    EXPECT_EQ(itsState, -1);
    if (answer == 1) {
      EXPECT_EQ(confused, row.confused);
    }
    if (row.sameClassEdges) {
      EXPECT_EQ(mine, ra);
      EXPECT_EQ(its, rb);
      ASSERT_TRUE(myEdge && itsEdge);
      EXPECT_EQ(myEdge, ra->GetCarrier());
      EXPECT_EQ(myEdge->GetClass(), itsEdge->GetClass());
    } else {
      EXPECT_EQ(myEdge, nullptr);
      EXPECT_EQ(itsEdge, nullptr);
    }
    EXPECT_EQ(ra->GetMultiConfused() == KyrSubdBooleanTrue, row.marked);
    EXPECT_EQ(rb->GetMultiConfused() == KyrSubdBooleanTrue, row.marked);
    EXPECT_EQ(ra->GetCoincidence() == KyrSubdBooleanTrue, row.marked);
    for (int i = 0; i < 4; ++i) {
      const bool raised =
          std::find(row.raisedFaces.begin(), row.raisedFaces.end(), i) != row.raisedFaces.end();
      EXPECT_EQ(Face(i)->GetFlattened(), before[i] + (raised ? 1 : 0)) << "face " << i;
    }
  });
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, KyrSubdVertexConfusionTest,
    ::testing::Values(Row{"OnEdgesOfOneClass",
                          {0, kC, KyrMathPoint(1, 1, 0), 0.5},
                          {1, kC, KyrMathPoint(1, 1, 0), 0.25},
                          1e-3,
                          1,
                          -1,
                          true,
                          false,
                          {}},
                      Row{"CommonExtremityWithinTheTolerance",
                          {0, kC, KyrMathPoint(1, 1, 0), 0.01},
                          {2, kC, KyrMathPoint(2, 0, 0), 0.01},
                          0.05,
                          1,
                          1,
                          false,
                          true,
                          {0, 2}},
                      Row{"CommonExtremityBeyondTheTolerance",
                          {0, kC, KyrMathPoint(1, 1, 0), 0.1},
                          {2, kC, KyrMathPoint(2, 0, 0), 0.1},
                          0.05,
                          -1,
                          1,
                          false,
                          false,
                          {}},
                      Row{"EdgesWithoutCommonExtremity",
                          {0, KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 1), 0.5},
                          {2, KyrMathPoint(2, 0, 0), KyrMathPoint(2, 0, 1), 0.5},
                          10.0,
                          -1,
                          -1,
                          false,
                          false,
                          {}},
                      Row{"AtAVertexAndNearTheEndOfAnEdge",
                          {3, kC, KyrMathPoint(1, 1, 0), 0.0},
                          {2, kC, KyrMathPoint(2, 0, 0), 0.01},
                          0.05,
                          1,
                          1,
                          false,
                          true,
                          {2}}),
    [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

// ---- The vertices, before their representatives exist -------------------------------------

namespace {

class KyrSubdVertexConfusionVerticesTest : public ::testing::Test, public Fixture {
 protected:
  void SetUp() override { SetUpBoxes(); }
  void TearDown() override { TearDownBoxes(); }
};

struct Outputs {
  KyrSubdOccurence* face = nullptr;
  KyrSubdIntersectionVertex* mine = nullptr;
  KyrSubdIntersectionVertex* its = nullptr;
  KyrSubdEdge* myEdge = nullptr;
  KyrSubdEdge* itsEdge = nullptr;
  int myState = 0, itsState = 0, confused = 0;
  int answer = 0;
  // Asks the confusion of `a` with `b` and answers the owed member met, "" for none.
  std::string Ask(KyrSubdVertex* a, KyrSubdVertex* b, double tolerance) {
    return OwedMemberMetBy([&] { Call(a, b, tolerance); });
  }
  void Call(KyrSubdVertex* a, KyrSubdVertex* b, double tolerance) {
    answer = a->ComputeVertexConfusion(b, tolerance, 0, 0, face, mine, its, myEdge, itsEdge,
                                       myState, itsState, confused, 0);
  }
};

}  // namespace

// Two vertices of one face without representatives share that face; nothing is made.
TEST_F(KyrSubdVertexConfusionVerticesTest, OneFaceWithoutRepresentatives_AnswersTheFace) {
  KyrSubdBoundingEdge* edge = EdgeBetween(faces_[0], kC, KyrMathPoint(1, 1, 0));
  ASSERT_NE(edge, nullptr);
  InSession([&] {
    Outputs out;
    EXPECT_EQ(out.Ask(EndAt(edge, kC), EndAt(edge, KyrMathPoint(1, 1, 0)), 0.05), "");
    EXPECT_EQ(out.answer, 1);
    EXPECT_EQ(out.face, Face(0));
    EXPECT_EQ(out.mine, nullptr);
    EXPECT_EQ(out.its, nullptr);
    EXPECT_EQ(out.myState, -1);
    EXPECT_EQ(out.confused, -1);
    EXPECT_EQ(EndAt(edge, kC)->GetTwinInter(), nullptr);
  });
}

// The corner C seen from two faces that stand on the same edges: neither vertex has a
// representative, so each is deposited on its own face's edges at C; the two made are linked to
// their vertices (state 1) and lie on edges of one class.
TEST_F(KyrSubdVertexConfusionVerticesTest, NeitherRepresented_DepositsLinkedOnEdgesOfOneClass) {
  KyrSubdBoundingEdge* onA = EdgeBetween(faces_[0], kC, KyrMathPoint(1, 1, 0));
  KyrSubdBoundingEdge* onB = EdgeBetween(faces_[1], kC, KyrMathPoint(1, 1, 0));
  ASSERT_TRUE(onA && onB);
  KyrSubdBoundingVertex* a = EndAt(onA, kC);
  KyrSubdBoundingVertex* b = EndAt(onB, kC);
  InSession([&] {
    Outputs out;
    EXPECT_EQ(out.Ask(a, b, 0.05), "");
    EXPECT_EQ(out.answer, 1);
    EXPECT_EQ(out.face, nullptr);
    ASSERT_TRUE(out.mine && out.its);
    EXPECT_EQ(out.myState, 1);
    EXPECT_EQ(out.itsState, 1);
    EXPECT_EQ(a->GetTwinInter(), out.mine);
    EXPECT_EQ(b->GetTwinInter(), out.its);
    EXPECT_TRUE(Near(PointOf(out.mine), kC));
    EXPECT_TRUE(Near(PointOf(out.its), kC));
    ASSERT_TRUE(out.myEdge && out.itsEdge);
    EXPECT_EQ(out.myEdge->GetClass(), out.itsEdge->GetClass());
    EXPECT_EQ(out.myEdge->RetrieveFace(), Face(0));
    EXPECT_EQ(out.itsEdge->RetrieveFace(), Face(1));
  });
}

// Only B is represented (an intersection vertex inside its face's edge near C): A's vertex is
// deposited on its face's edge of that class and the vertex made stands for it. Where A's face
// has no edge of a class that carries B's representative, A stays without one and the two faces
// differ: not confused.
TEST_F(KyrSubdVertexConfusionVerticesTest, OneRepresented_TheOtherDepositedOnAnEdgeOfItsClass) {
  KyrSubdBoundingEdge* onA = EdgeBetween(faces_[0], kC, KyrMathPoint(1, 1, 0));
  ASSERT_NE(onA, nullptr);
  KyrSubdBoundingVertex* a = EndAt(onA, kC);
  InSession([&] {
    KyrSubdIntersectionVertex* rb = Make({1, kC, KyrMathPoint(1, 1, 0), 0.01});
    Outputs out;
    EXPECT_EQ(out.Ask(a, rb, 0.05), "");
    EXPECT_EQ(out.answer, 1);
    ASSERT_NE(out.mine, nullptr);
    EXPECT_EQ(out.its, rb);
    EXPECT_EQ(out.myState, 1);
    EXPECT_EQ(out.itsState, -1);
    EXPECT_EQ(a->GetTwinInter(), out.mine);
    ASSERT_TRUE(out.myEdge && out.itsEdge);
    EXPECT_EQ(out.myEdge->GetClass(), out.itsEdge->GetClass());

    KyrSubdIntersectionVertex* elsewhere = Make({2, kC, KyrMathPoint(2, 0, 0), 0.01});
    KyrSubdBoundingEdge* far = EdgeBetween(faces_[0], KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 1));
    KyrSubdBoundingVertex* alone = EndAt(far, KyrMathPoint(1, 1, 1));
    Outputs apart;
    EXPECT_EQ(apart.Ask(alone, elsewhere, 0.05), "");
    EXPECT_EQ(apart.answer, -1);
    EXPECT_EQ(apart.mine, nullptr);
    EXPECT_EQ(alone->GetTwinInter(), nullptr);
  });
}

// B's representative lies inside an edge of A's x = 1 face; A, a corner of A's bottom face, is
// far from the bottom face's edge of that class, so its deposit finds nothing. The bottom face's
// edge curve and the x = 1 face's edge across A's shell are of one class: with both flags 0 the
// representative is reported onto the bottom face's edge and the vertices count as sharing the
// bottom face; a flag of 1 (a partner p-curve) keeps it where it is, and the faces differ.
TEST_F(KyrSubdVertexConfusionVerticesTest, NothingDeposited_TheKnownOneReportedAcrossTheShell) {
  KyrSubdBoundingEdge* onBottom = EdgeBetween(faces_[3], kC, KyrMathPoint(1, 1, 0));
  KyrSubdBoundingEdge* corner = EdgeBetween(faces_[3], KyrMathPoint(0, 0, 0), kC);
  ASSERT_TRUE(onBottom && corner);
  KyrSubdBoundingVertex* a = EndAt(corner, KyrMathPoint(0, 0, 0));
  struct Case {
    const char* name;
    int flag;
    int answer;
  };
  for (const Case& c : {Case{"partner p-curve", 1, -1}, Case{"both flags 0", 0, 1}}) {
    SCOPED_TRACE(c.name);
    InSession([&] {
      KyrSubdIntersectionVertex* rb = Make({0, kC, KyrMathPoint(1, 1, 0), 0.5});
      Outputs out;
      EXPECT_EQ(OwedMemberMetBy([&] {
                  out.answer = a->ComputeVertexConfusion(
                      rb, 0.05, c.flag, 0, out.face, out.mine, out.its, out.myEdge, out.itsEdge,
                      out.myState, out.itsState, out.confused, 0);
                }),
                "");
      EXPECT_EQ(out.answer, c.answer);
      EXPECT_EQ(out.face, c.answer == 1 ? static_cast<KyrSubdOccurence*>(Face(3)) : nullptr);
      EXPECT_EQ(out.mine, nullptr);
      EXPECT_EQ(a->GetTwinInter(), nullptr);
      KyrSubdIntersectionVertex* reported = rb->FindReportOnEdge(onBottom);
      EXPECT_EQ(reported != nullptr, c.answer == 1);
      if (reported) {
        EXPECT_TRUE(Near(PointOf(reported), PointOf(rb)));
        EXPECT_EQ(reported->RetrieveClass(), rb->RetrieveClass());
      }
    });
  }
}

// Neither vertex is represented and their faces differ: A at C on A's z = 0 face, B the vertex
// in the face of the unit square z = 0 at (0.5, 0.5, 0), whose corners are those of A's face.
// Each is deposited on its face's edges around the vertices the two faces share: A's lands at C,
// B's finds nothing. The one found is isolated and collected and there is no representative:
// not confused.
TEST_F(KyrSubdVertexConfusionVerticesTest, NeitherRepresented_OneSideDepositOnly_IsDiscarded) {
  KyrSubdBoundingEdge* onA = EdgeBetween(faces_[3], kC, KyrMathPoint(1, 1, 0));
  ASSERT_NE(onA, nullptr);
  KyrSubdBoundingVertex* a = EndAt(onA, kC);
  const KyrTestBrep::FaceWithVertex square = brep_.MakeVertexInFace();
  ASSERT_NE(square.domain->GetPointOnSurface(), nullptr);
  auto* b = new KyrSubdVertexInFace(square.domain->GetPointOnSurface());
  b->SetVqVertexInFace(square.domain);
  square.vertex->LinkOccurence(b);
  InSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrSubdGarbageCollector collector;
    parameters->_GarbageCollector = &collector;
    Outputs out;
    const std::string owed = out.Ask(a, b, 0.05);
    parameters->_GarbageCollector = nullptr;
    const int collected = collector.GetCount();
    collector.Flush();
    EXPECT_EQ(owed, "");
    EXPECT_EQ(out.answer, -1);
    EXPECT_EQ(out.face, nullptr);
    EXPECT_EQ(out.mine, nullptr);
    EXPECT_EQ(out.its, nullptr);
    EXPECT_EQ(out.myState, -1);
    EXPECT_EQ(out.itsState, -1);
    EXPECT_EQ(a->GetTwinInter(), nullptr);
    EXPECT_EQ(collected, 1) << "the one vertex found is collected";
  });
  square.vertex->RemoveOccurence(b, 0);
  b->Isolate();
  delete b;
}

// Refusals: a dead other vertex, and a call outside any session (no configuration).
TEST_F(KyrSubdVertexConfusionVerticesTest, MissingOtherOrSession_IsAnInternalError) {
  KyrSubdBoundingEdge* edge = EdgeBetween(faces_[0], kC, KyrMathPoint(1, 1, 0));
  ASSERT_NE(edge, nullptr);
  KyrSubdBoundingVertex* a = EndAt(edge, kC);
  KyrSubdBoundingVertex* b = EndAt(edge, KyrMathPoint(1, 1, 0));
  Outputs out;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { out.Call(a, b, 0.05); }), 0x2000du);
  InSession(
      [&] { EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { out.Call(a, nullptr, 0.05); }), 0x2000du); });
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- A cylinder ---------------------------------------------------------------------------

namespace {

// The closed cylinder of radius 0.5 about the z axis from z = 0 to 1: the bottom cap's circle
// and the lateral face's seam start at the same model vertex, (0.5, 0, 0).
class KyrSubdVertexConfusionCylinderTest : public ::testing::Test, public Fixture {
 protected:
  void SetUp() override {
    SetUpBoxes();
    KyrTestCylinder::MakeClosedCylinderAlong(factory_, cylinder_.Body(), KyrMathPoint(0, 0, 0),
                                             KyrTestCylinder::kAlongZ, 0.5, 0.0, 1.0);
    KyrListPtrKyrCell cells;
    cylinder_.Body()->GetAllCells(cells, 2);
    for (KyrCell* cell : cells) {
      KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(static_cast<KyrFace*>(cell));
      KyrPlane* plane = dynamic_cast<KyrPlane*>(face->GetSurface());
      if (!plane)
        lateral_ = face;
      else if (std::fabs(plane->GetOrigin().GetZ()) < 1e-9)
        bottom_ = face;
    }
  }
  void TearDown() override { TearDownBoxes(); }

  KyrTestBrep cylinder_{factory_};
  KyrVqFace* lateral_ = nullptr;
  KyrVqFace* bottom_ = nullptr;
};

}  // namespace

// A point just along the bottom circle and a point just up the seam: their edges start at the
// seam's foot. Within the tolerance they are confused and marked, the vertices at the foot too,
// and both faces count one more flattening; a tolerance below their distance keeps them apart.
TEST_F(KyrSubdVertexConfusionCylinderTest, CircleAndSeam_ConfusedNearTheirCommonStart) {
  ASSERT_TRUE(lateral_ && bottom_);
  const KyrMathPoint foot(0.5, 0, 0);
  const std::vector<KyrSubdBoundingEdge*> capEdges = EdgesOf(bottom_);
  ASSERT_EQ(capEdges.size(), 1u);
  KyrSubdBoundingEdge* seam = nullptr;
  for (KyrSubdBoundingEdge* edge : EdgesOf(lateral_))
    if (!Near(PointOf(edge->GetStart()), PointOf(edge->GetEnd()))) seam = edge;
  ASSERT_NE(seam, nullptr);
  struct Case {
    const char* name;
    double tolerance;
    int answer;
  };
  for (const Case& c : {Case{"beyond", 0.01, -1}, Case{"within", 0.05, 1}}) {
    SCOPED_TRACE(c.name);
    InSession([&] {
      KyrSubdIntersectionVertex* ra = MakeOn(capEdges[0], foot, 0.005);
      KyrSubdIntersectionVertex* rb = MakeOn(seam, foot, 0.01);
      ASSERT_EQ(ra->GetContainerDimension(), 1);
      ASSERT_EQ(rb->GetContainerDimension(), 1);
      EXPECT_GT(PointOf(ra).DistanceTo(PointOf(rb)), 0.01);
      const short capBefore = bottom_->GetSubdFace()->GetFlattened();
      const short lateralBefore = lateral_->GetSubdFace()->GetFlattened();
      Outputs out;
      EXPECT_EQ(out.Ask(ra, rb, c.tolerance), "");
      EXPECT_EQ(out.answer, c.answer);
      const bool confused = c.answer == 1;
      EXPECT_EQ(ra->GetMultiConfused() == KyrSubdBooleanTrue, confused);
      EXPECT_EQ(rb->GetMultiConfused() == KyrSubdBooleanTrue, confused);
      EXPECT_EQ(bottom_->GetSubdFace()->GetFlattened(), capBefore + (confused ? 1 : 0));
      EXPECT_EQ(lateral_->GetSubdFace()->GetFlattened(), lateralBefore + (confused ? 1 : 0));
      // The vertices standing for the foot on both edges.
      int atFoot = 0;
      for (KyrSubdBoundingVertex* end : {capEdges[0]->GetStart(), seam->GetStart()}) {
        KyrSubdArrayOccurenceP* held = end->GetIsoDimContents();
        for (int i = 0; held && i < held->GetCount(); ++i) {
          KyrSubdIntersectionVertex* v =
              (*held)[i] ? (*held)[i]->CastToIntersectionVertex() : nullptr;
          if (v && v->GetMultiConfused() == KyrSubdBooleanTrue) ++atFoot;
        }
      }
      EXPECT_EQ(atFoot, confused ? 2 : 0);
    });
  }
}
