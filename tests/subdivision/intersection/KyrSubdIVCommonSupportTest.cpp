// The common support of two projected vertices where it needs more than their containers: two
// vertices on vertices of different model vertices joined by an edge of the other's model edge
// (found by walking around the model vertex, across the shell from the sewing level on), and a
// lay-down or sewing whose common extremity already holds intersection vertices.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

constexpr const char* kSplitLevel = "Orx_Versionning_SplitWire_KeepSignOnSmoothEdges";

// A vertex on an edge (kind 7 inside it, 1 on its start, 2 on its end), of a model vertex, at a
// point, for the length of a scope.
struct Placed {
  KyrSubdIntersectionVertex vertex;
  Placed(KyrGeoFactory& factory, KyrSubdEdge* edge, KyrVqVertex* model, const KyrMathPoint& at,
         int kind) {
    vertex.SetCuttingKind(kind);
    vertex.LinkOnEdgeByKind(edge);
    vertex.SetClass(model);
    vertex.SetSupportPoint(factory.CreateCartesianPoint(at));
  }
  ~Placed() {
    for (int corner = 0; corner < 4; ++corner)
      if (vertex.GetSetConfusionLimit(corner)) vertex.UnlinkConfusionLimit(corner);
    vertex.SetSupportPoint(nullptr);
    vertex.SetClass(nullptr);
    vertex.RemoveFromContainer();
  }
  Placed(const Placed&) = delete;
  Placed& operator=(const Placed&) = delete;
};

class KyrSubdIVCommonSupportTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    shell_ = brep_.MakeOpenShell();  // the face x = 1 is missing
    bottom_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    side_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
    top_ = brep_.Edge(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
    m1_ = brep_.Vertex(KyrMathPoint(0.5, 0, 0));
    m2_ = brep_.Vertex(KyrMathPoint(0.25, 0, 0));
  }
  void TearDown() override {
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  // FindCommonSupport (a, b) in a session of `operation` on the open cube at `level`.
  KyrSubdBoolean Ask(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b,
                     KyrSubdOperation operation, int level, int& flag, KyrSubdOccurence* cells[4],
                     unsigned* code = nullptr) {
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_SoftwareConfiguration->SetOrxLevel(kSplitLevel, level);
      parameters->_OperationType = operation;
      parameters->_CurrentShell = shell_;
      const unsigned met = SubdCodeOf([&] {
        answer = KyrSubdIntersectionVertex::FindCommonSupport(a, b, flag, cells[0], cells[1],
                                                              cells[2], cells[3]);
      });
      if (code) {
        *code = met;
      } else {
        EXPECT_EQ(met, 0u);
      }
      parameters->_CurrentShell = nullptr;
    });
    return answer;
  }
  static KyrMathPoint PointOf(KyrSubdBoundingVertex* v) {
    KyrMathPoint point;
    EXPECT_EQ(v->ComputeMathPoint(point), nullptr);
    return point;
  }
  // The extremity of `edge` at `at`.
  static KyrSubdBoundingVertex* EndAt(KyrSubdEdge* edge, const KyrMathPoint& at) {
    return PointOf(edge->GetStart()).DistanceTo(at) < 1e-12 ? edge->GetStart() : edge->GetEnd();
  }
  // The kind that places a vertex on the extremity of `edge` at `at`: 1 its start, 2 its end.
  static int KindAt(KyrSubdEdge* edge, const KyrMathPoint& at) {
    return EndAt(edge, at) == edge->GetStart() ? 1 : 2;
  }
  // The engine edge of `edge` (which reaches the origin) lying in the face z = 0, or the one
  // lying in a wall: the edge next to it at the origin lies flat in the face z = 0 only.
  static KyrSubdEdge* InFace(KyrVqEdge* edge, bool bottomFace) {
    const KyrMathPoint origin(0, 0, 0);
    for (int i = 0; i < edge->GetSubdEdges().GetCount(); ++i) {
      KyrSubdEdge* e = edge->GetSubdEdges()[i];
      KyrSubdBoundingVertex* beside = EndAt(e, origin)->GetAdjacentVertex();
      if (!beside) continue;
      KyrSubdEdge* next = beside->GetEdge();
      const bool flat =
          PointOf(next->GetStart()).GetZ() == 0 && PointOf(next->GetEnd()).GetZ() == 0;
      if (flat == bottomFace) return e;
    }
    return nullptr;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqShell* shell_ = nullptr;
  KyrVqEdge* bottom_ = nullptr;
  KyrVqEdge* side_ = nullptr;
  KyrVqEdge* top_ = nullptr;
  KyrVqVertex* m1_ = nullptr;
  KyrVqVertex* m2_ = nullptr;
};

// A on the origin's vertex of the edge along y, B on the far vertex of the edge along x: around
// the origin an edge along x is met. In the face z = 0 it is the next edge around; from the face
// x = 0 it is met only across the shell, from the sewing level on. B on the far vertex of an edge
// that does not reach the origin finds nothing.
TEST_F(KyrSubdIVCommonSupportTest, BothOnVertices_WalkFindsTheOthersModelEdge) {
  const int newest = KyrOrxVersionLevel_Sewing_IR351890_AdjacentEdgesOnBoundaries;
  const int older = newest - 1;
  ASSERT_GE(older, KyrOrxVersionLevel_Projection_ProjEdgeEdge);
  KyrSubdEdge* flatSide = InFace(side_, true);
  KyrSubdEdge* wallSide = InFace(side_, false);
  ASSERT_NE(flatSide, nullptr);
  ASSERT_NE(wallSide, nullptr);
  KyrSubdEdge* alongX = bottom_->GetSubdEdges()[0];
  KyrSubdEdge* away = top_->GetSubdEdges()[0];
  struct Row {
    const char* name;
    KyrSubdEdge* aEdge;
    KyrSubdEdge* bEdge;
    int level;
    KyrSubdBoolean expected;
  };
  const Row rows[] = {
      {"next around in the face", flatSide, alongX, older, KyrSubdBooleanTrue},
      {"across the shell", wallSide, alongX, newest, KyrSubdBooleanTrue},
      {"not across the shell below the sewing level", wallSide, alongX, older, KyrSubdBooleanFalse},
      {"an edge away from the origin", flatSide, away, newest, KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const KyrMathPoint origin(0, 0, 0);
    const KyrMathPoint far = row.bEdge == away ? KyrMathPoint(1, 1, 0) : KyrMathPoint(1, 0, 0);
    Placed a(factory_, row.aEdge, m1_, origin, KindAt(row.aEdge, origin));
    Placed b(factory_, row.bEdge, m2_, far, KindAt(row.bEdge, far));
    int flag = 0;
    KyrSubdOccurence* cells[4] = {};
    EXPECT_EQ(Ask(&a.vertex, &b.vertex, KyrSubdOperationProjection, row.level, flag, cells),
              row.expected);
    if (row.expected != KyrSubdBooleanTrue) {
      EXPECT_EQ(flag, -1);
      for (KyrSubdOccurence* cell : cells) EXPECT_EQ(cell, nullptr);
      continue;
    }
    // The edge found around the origin on B's model edge, and B's edge; their vertices at the
    // origin.
    EXPECT_EQ(flag, 1);
    ASSERT_NE(cells[0], nullptr);
    EXPECT_EQ(cells[0]->GetClass(), bottom_);
    EXPECT_EQ(cells[1], row.bEdge);
    ASSERT_NE(cells[2], nullptr);
    ASSERT_NE(cells[3], nullptr);
    EXPECT_EQ(cells[2]->GetClass(), EndAt(row.aEdge, origin)->GetClass());
    EXPECT_EQ(cells[3], EndAt(row.bEdge, origin));
  }
}

// Below the edge-to-edge level, two vertices inside two edges that meet at the origin: in a
// lay-down or a sewing, intersection vertices already at the common extremity decide. None: the
// edges are the support as in any operation; both bounding confusions: no common support; any
// other holding is refused.
TEST_F(KyrSubdIVCommonSupportTest, LayDownAtAHeldExtremity_DecidedByTheHeldVertices) {
  const int older = KyrOrxVersionLevel_Projection_ProjEdgeEdge - 1;
  KyrSubdEdge* first = InFace(bottom_, true);
  KyrSubdEdge* second = InFace(side_, true);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  enum class Held { None, Both, FirstOnly, SecondOnly, BothWithoutLimits };
  struct Row {
    const char* name;
    KyrSubdOperation operation;
    Held held;
    KyrSubdBoolean expected;
    unsigned code;
  };
  const Row rows[] = {
      {"lay-down, nothing held", KyrSubdOperationPosage, Held::None, KyrSubdBooleanTrue, 0},
      {"sewing, both bound confusions", KyrSubdOperationSewing, Held::Both, KyrSubdBooleanFalse, 0},
      {"lay-down, both bound confusions", KyrSubdOperationPosage, Held::Both, KyrSubdBooleanFalse,
       0},
      {"lay-down, first only", KyrSubdOperationPosage, Held::FirstOnly, KyrSubdBooleanUnset,
       kAbort},
      {"lay-down, second only", KyrSubdOperationPosage, Held::SecondOnly, KyrSubdBooleanUnset,
       kAbort},
      {"lay-down, both without limits", KyrSubdOperationPosage, Held::BothWithoutLimits,
       KyrSubdBooleanUnset, kAbort},
      {"projection, both held", KyrSubdOperationProjection, Held::Both, KyrSubdBooleanTrue, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The limits outlive the vertices that hold them.
    KyrSubdConfusionLimitVertex limitA, limitB;
    limitA.SetOriVsEdge(KyrSubdBooleanTrue);
    limitB.SetOriVsEdge(KyrSubdBooleanTrue);
    Placed a(factory_, first, m1_, KyrMathPoint(0.5, 0, 0), 7);
    Placed b(factory_, second, m2_, KyrMathPoint(0, 0.5, 0), 7);
    const KyrMathPoint origin(0, 0, 0);
    KyrVqVertex* model = EndAt(first, origin)->GetVqVertex();
    const bool onFirst = row.held != Held::None && row.held != Held::SecondOnly;
    const bool onSecond = row.held != Held::None && row.held != Held::FirstOnly;
    const bool limits = row.held != Held::BothWithoutLimits;
    std::unique_ptr<Placed> atFirst, atSecond;
    if (onFirst) {
      atFirst = std::make_unique<Placed>(factory_, first, model, origin, KindAt(first, origin));
      if (limits) atFirst->vertex.SetConfusionLimit(0, &limitA);
    }
    if (onSecond) {
      atSecond = std::make_unique<Placed>(factory_, second, model, origin, KindAt(second, origin));
      if (limits) atSecond->vertex.SetConfusionLimit(0, &limitB);
    }
    int flag = 0;
    KyrSubdOccurence* cells[4] = {};
    unsigned code = 0;
    const KyrSubdBoolean answer =
        Ask(&a.vertex, &b.vertex, row.operation, older, flag, cells, &code);
    EXPECT_EQ(code, row.code);
    if (row.code == 0) {
      EXPECT_EQ(answer, row.expected);
    }
    if (row.expected == KyrSubdBooleanTrue) {
      EXPECT_EQ(flag, 1);
      EXPECT_EQ(cells[0], first);
      EXPECT_EQ(cells[1], second);
    } else {
      EXPECT_EQ(flag, -1);
    }
  }
}

}  // namespace
