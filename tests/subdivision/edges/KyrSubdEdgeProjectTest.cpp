// Projection of engine edges onto faces: an edge already on the face's surface is copied as a
// projected intersection edge without projecting.

#include <gtest/gtest.h>

#include <vector>

#include "../core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPCurve.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdEdgeProject : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override { SetFactory(nullptr); }
  // The first engine edge of the loop of a unit square on z = 0, and the square's face.
  KyrSubdBoundingEdge* SquareEdge(KyrTestBrep& brep, KyrVqFace*& face) {
    face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                         {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    return KyrTestBrep::Loops(face).at(0)->GetFirstEdge();
  }
  KyrGeoFactory factory_;
};

// Drops the projected edges that a test made.
void Release(KyrSubdArrayOccurenceP& results) {
  for (int i = 0; i < results.GetCount(); ++i) {
    KyrSubdOccurence* made = results[i];
    made->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
  }
  results.Reset();
}

}  // namespace

// The copy runs on the edge's own p-curve between its own two points, with its own orientation
// against the class, whichever that orientation is; it is a free intersection edge waiting for
// its positions.
TEST_F(KyrSubdEdgeProject, EdgeOnTheFaceSurface_IsCopiedWithoutProjecting) {
  KyrTestBrep brep(factory_);
  KyrVqFace* face = nullptr;
  KyrSubdBoundingEdge* edge = SquareEdge(brep, face);
  ASSERT_NE(edge, nullptr);
  KyrSubdFaceSurface* target = face->GetSubdFace();
  ASSERT_NE(target, nullptr);
  const KyrSubdBoolean own = edge->GetOriVsClass();
  for (KyrSubdBoolean orientation : {own, static_cast<KyrSubdBoolean>(-own)}) {
    SCOPED_TRACE(orientation);
    edge->SetOriVsClass(orientation);
    KyrSubdArrayOccurenceP results;
    RunInConfiguredSession([&] {
      edge->IsProjectedXYZOnFace(target, nullptr, KyrSubdBooleanTrue, results, nullptr,
                                 KyrSubdBooleanTrue);
    });
    ASSERT_EQ(results.GetCount(), 1);
    KyrSubdIntersectionEdge* copy = results[0]->CastToIntersectionEdge();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSupportCurve(), edge->RetrievePCurve());
    EXPECT_EQ(copy->GetStart()->GetPOEC(), edge->GetStart()->GetPOEC());
    EXPECT_EQ(copy->GetEnd()->GetPOEC(), edge->GetEnd()->GetPOEC());
    EXPECT_EQ(copy->GetOriVsClass(), orientation);
    EXPECT_EQ(copy->GetTopoStatus(), KyrSubdIntersectionEdge::kNonRedressed)
        << "a status of 1, -1 or 2: the redress of a pair asks both sides for the same";
    EXPECT_EQ(copy->GetIntersectionSign(), 5);
    EXPECT_EQ(copy->GetIntersectionCrossing(), 5);
    for (int position : {copy->GetBeforVsBefor(), copy->GetBeforVsAfter(), copy->GetAfterVsBefor(),
                         copy->GetAfterVsAfter()})
      EXPECT_EQ(position, 4);
    EXPECT_EQ(copy->GetInter(), nullptr);
    Release(results);
  }
  edge->SetOriVsClass(own);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The face must be live, a configured session open and the edge must have a class.
TEST_F(KyrSubdEdgeProject, IsProjectedXYZOnFace_Preconditions) {
  KyrTestBrep brep(factory_);
  KyrVqFace* face = nullptr;
  KyrSubdBoundingEdge* edge = SquareEdge(brep, face);
  KyrSubdArrayOccurenceP results;
  EXPECT_EQ(CodeOf([&] {
              edge->IsProjectedXYZOnFace(face->GetSubdFace(), nullptr, KyrSubdBooleanTrue, results,
                                         nullptr, KyrSubdBooleanTrue);
            }),
            kAbort);
  RunInConfiguredSession([&] {
    EXPECT_EQ(CodeOf([&] {
                edge->IsProjectedXYZOnFace(nullptr, nullptr, KyrSubdBooleanTrue, results, nullptr,
                                           KyrSubdBooleanTrue);
              }),
              kAbort);
    EXPECT_EQ(CodeOf([&] { edge->ProjectXYZ(nullptr, nullptr, KyrSubdBooleanTrue,
                                            KyrSubdBooleanTrue, results); }),
              kAbort);
  });
  EXPECT_EQ(results.GetCount(), 0);
}
