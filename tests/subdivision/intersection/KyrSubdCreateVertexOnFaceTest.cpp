// A vertex made on a face at another vertex's point: it stands on that vertex's model vertex at
// its point taken onto the face's surface, and the answer says whether the face put it on its
// boundary (1) or not (2).

#include <gtest/gtest.h>

#include <functional>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

int KyrSubdCreateVertexOnFace(KyrSubdVertex* vertex, KyrSubdFace* face,
                              KyrSubdIntersectionVertex*& made);

using namespace KyrSubdIntersectionTest;

namespace {

KyrMathPoint PointOf(KyrSubdVertex* v) {
  KyrMathPoint point;
  KyrSubdIntersectionVertex* iv = v->CastToIntersectionVertex();
  EXPECT_EQ(iv ? iv->ComputePoint(point) : v->ComputeMathPoint(point), nullptr);
  return point;
}

class KyrSubdCreateVertexOnFaceTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  // The first edge of the loop of the first face of `solid`, its loop expanded.
  static KyrSubdEdge* FirstEdge(const KyrTestBrep::Solid& solid) {
    KyrVqLoop* loop = (*solid.faces[0]->GetSubdFace()->GetDomains())[0]->CastToLoop();
    loop->ExpandDefinition();
    return loop->GetFirstEdgeNoExpand();
  }
  // The corner at `lo` of a small box standing at `lo`.
  KyrSubdBoundingVertex* CornerAt(const KyrMathPoint& lo) {
    KyrTestBrep::Solid box =
        brep_.MakeClosedBox(lo, KyrMathPoint(lo.GetX() + 0.1, lo.GetY() + 0.1, lo.GetZ() + 0.1));
    KyrSubdEdge* e = FirstEdge(box);
    for (int i = 0; i < 4; ++i, e = e->GetEnd()->GetAdjacentVertex()->GetEdge())
      if (PointOf(e->GetStart()).DistanceTo(lo) < 1e-12) return e->GetStart();
    return nullptr;
  }
  void InSession(const std::function<void()>& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      KyrSubdGarbageCollector collector;
      parameters->_GarbageCollector = &collector;
      parameters->_ContainerBody = brep_.Body();
      work();
      parameters->_ContainerBody = nullptr;
      parameters->_GarbageCollector = nullptr;
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Corners of small boxes taken onto the unit cube's face z = 0: on the square's edges or corners
// the face keeps the new vertex on its boundary (1); inside, above the inside and outside it
// does not (2).
TEST_F(KyrSubdCreateVertexOnFaceTest, Answer_OneOnTheFacesBoundaryElseTwo) {
  struct Row {
    const char* name;
    KyrMathPoint at;
    int answer;
  };
  const Row rows[] = {
      {"on an edge", KyrMathPoint(0.5, 0, 0), 1},
      {"at a corner", KyrMathPoint(1, 1, 0), 1},
      {"inside", KyrMathPoint(0.5, 0.25, 0), 2},
      {"above the inside", KyrMathPoint(0.5, 0.25, 0.3), 2},
      {"outside", KyrMathPoint(2, 0.5, 0), 2},
  };
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFace* face = cube.faces[0]->GetSubdFace();
  ASSERT_NE(FirstEdge(cube), nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdBoundingVertex* corner = CornerAt(row.at);
    ASSERT_NE(corner, nullptr);
    InSession([&] {
      const int inFaceBefore = face->GetLower2DimContentsCount();
      KyrSubdIntersectionVertex* made = nullptr;
      const int answer = KyrSubdCreateVertexOnFace(corner, face, made);
      EXPECT_EQ(answer, row.answer);
      ASSERT_TRUE(KyrSubdOccurence::IsLive(made));
      EXPECT_EQ(made->GetClass(), corner->GetVqVertex());
      EXPECT_LT(PointOf(made).DistanceTo(KyrMathPoint(row.at.GetX(), row.at.GetY(), 0)), 1e-9);
      if (face->GetLower2DimContentsCount() > inFaceBefore) face->UnlinkLower2DimContent(made, 0);
      KyrSubdOccurence* one = made;
      one->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(one);
    });
  }
}

// A dead face, or a vertex without model vertex, makes nothing.
TEST_F(KyrSubdCreateVertexOnFaceTest, DeadFaceOrNoModelVertex_Refused) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFace* face = cube.faces[0]->GetSubdFace();
  KyrSubdBoundingVertex* corner = CornerAt(KyrMathPoint(0.5, 0, 0));
  ASSERT_NE(corner, nullptr);
  KyrVqVertex* model = corner->GetVqVertex();
  InSession([&] {
    KyrSubdIntersectionVertex* made = nullptr;
    face->SetCollectorMark(1);
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdCreateVertexOnFace(corner, face, made); }), kAbort);
    face->SetCollectorMark(0);
    EXPECT_EQ(made, nullptr);
    corner->SetClass(nullptr);
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdCreateVertexOnFace(corner, face, made); }), kAbort);
    corner->SetClass(model);
    EXPECT_EQ(made, nullptr);
  });
}

}  // namespace
