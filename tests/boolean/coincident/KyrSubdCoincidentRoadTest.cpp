// Steps of the road of coincident faces taken one at a time: a model edge whose engine edges
// include a confused edge takes a new curve without asking that edge for its wire; the partner
// of a confused face or edge; the separation of a confused face that is identical to its input
// face; the curve a confused edge's partner runs along.

#include <gtest/gtest.h>

#include <initializer_list>

#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSurParam.h"
#include "KyrSimCurve.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrError.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdVirtualEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"

namespace {

class KyrSubdCoincidentRoadTest : public ::testing::Test {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
  KyrGeoFactory factory_;
  KyrTestBrep box_{factory_};
};

// The copy of a face's loop onto a confused face hangs its confused edges on the model edges it
// makes; setting the curve of such an edge used to ask the confused edge for its wire, which it
// refuses (an internal error). The wire edges still take the curve.
TEST_F(KyrSubdCoincidentRoadTest, ModelEdgeWithAConfusedEdge_TakesItsCurve) {
  box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrVqEdge* edge = box_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  ASSERT_NE(edge, nullptr);
  KyrGeoFactoryProtected protectedFactory(&factory_);
  KyrEdgeCurve* curve = protectedFactory.CreateSimCurve(
      factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)));
  ASSERT_NE(curve, nullptr);
  const short orientation = 1;
  ForgetOwedMembersMet();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    auto* confused = new KyrSubdConfusedEdge();
    edge->LinkOccurence(confused);
    EXPECT_NO_THROW(edge->SetGeometry(curve, orientation));
    EXPECT_EQ(edge->GetCurve(), curve);
    edge->RemoveUpwardLink(confused);
    KyrSubdOccurence* collected = confused;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  });
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

// The partner a relimitation asks for: the twin confused face, else the flattened face; the
// paired confused edge.
TEST_F(KyrSubdCoincidentRoadTest, ConfusedFaceAndEdge_AnswerTheirPartners) {
  ForgetOwedMembersMet();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    auto* face = new KyrSubdConfusedFace(nullptr);
    auto* twin = new KyrSubdConfusedFace(nullptr);
    auto* flattened = new KyrSubdConfusedFace(nullptr);
    face->LinkFlattenedFace(flattened);
    EXPECT_EQ(face->RetrieveIntersector(), flattened);
    face->LinkConfusedFace(twin, KyrSubdBooleanTrue);
    EXPECT_EQ(face->RetrieveIntersector(), twin);
    EXPECT_EQ(twin->RetrieveIntersector(), face);

    auto* edge = new KyrSubdConfusedEdge();
    auto* pair = new KyrSubdConfusedEdge();
    edge->LinkConfusedEdge(pair, KyrSubdBooleanTrue);
    EXPECT_EQ(edge->RetrieveIntersector(), pair);
    EXPECT_EQ(pair->RetrieveIntersector(), edge);
    for (KyrSubdOccurence* occurrence :
         std::initializer_list<KyrSubdOccurence*>{face, twin, flattened, edge, pair}) {
      occurrence->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  });
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

// A confused face identical to its input face stays whole whatever face separates it; one
// whose identity was never decided is a broken state.
TEST_F(KyrSubdCoincidentRoadTest, SeparationOfAnIdenticalConfusedFace_KeepsItWhole) {
  struct Row {
    const char* what;
    KyrSubdBoolean identical;
    bool raises;
  };
  const Row rows[] = {{"identical", KyrSubdBooleanTrue, false},
                      {"never decided", static_cast<KyrSubdBoolean>(0), true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ForgetOwedMembersMet();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      auto* face = new KyrSubdConfusedFace(nullptr);
      face->SetIdentical(row.identical);
      KyrSubdFaceSurface separator;
      KyrSubdArrayOccurenceP pieces;
      if (row.raises) {
        EXPECT_THROW(face->IsSeparatedByFaceSurface(&separator, pieces), KyrError);
        EXPECT_EQ(pieces.GetCount(), 0);
      } else {
        EXPECT_EQ(face->IsSeparatedByFaceSurface(&separator, pieces), KyrSubdStatusKept);
        ASSERT_EQ(pieces.GetCount(), 1);
        EXPECT_EQ(pieces[0], face);
      }
      KyrSubdOccurence* collected = face;
      face->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    });
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  }
}

// The curve a confused edge's partner runs along is the parametric support of the edge that
// holds the partner: none without a holder or when the holder has no parametric support (a
// virtual edge); a confused edge without partner is a broken state.
TEST_F(KyrSubdCoincidentRoadTest, ConfusedEdge_ParametricCurveIsThePartnersHolderSupport) {
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  KyrPLine* line = factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(2, 0));
  ASSERT_NE(line, nullptr);
  enum Holder { kCurve, kVirtual, kNone };
  struct Row {
    const char* what;
    Holder holder;
    bool partnered;
    bool raises;
    bool answersTheLine;
  };
  const Row rows[] = {
      {"held by an edge on the line", kCurve, true, false, true},
      {"held by a virtual edge", kVirtual, true, false, false},
      {"held by nothing", kNone, true, false, false},
      {"without partner", kCurve, false, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ForgetOwedMembersMet();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      auto* edge = new KyrSubdConfusedEdge();
      auto* pair = new KyrSubdConfusedEdge();
      if (row.partnered) edge->LinkConfusedEdge(pair, KyrSubdBooleanTrue);
      KyrSubdEdge* holder = nullptr;
      if (row.holder == kCurve) {
        holder = new KyrSubdConfusedEdge();
        holder->SetSupportCurve(line);
      } else if (row.holder == kVirtual) {
        holder = new KyrSubdVirtualEdge(nullptr, nullptr);
      }
      if (holder) holder->LinkIsoDimContent(pair, 0);
      if (row.raises) {
        EXPECT_THROW(edge->GetParametricCurve(), KyrError);
      } else {
        EXPECT_EQ(edge->GetParametricCurve(), row.answersTheLine ? line : nullptr);
      }
      if (holder) holder->UnlinkIsoDimContent(pair, 0);
      for (KyrSubdOccurence* occurrence : std::initializer_list<KyrSubdOccurence*>{edge, pair}) {
        occurrence->Isolate();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      }
      KyrSubdOccurence* collected = holder;
      if (collected) KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    });
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  }
}

}  // namespace
