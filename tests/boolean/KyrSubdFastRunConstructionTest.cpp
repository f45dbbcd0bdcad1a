// The construction members the fast run asks of the boolean: an edge of the unit cube laid again
// in its own face as an intersection edge, and the shell on a surface that has nothing to lay.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrPCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdFastRunConstructionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    ::SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
  }
  void TearDown() override {
    for (KyrSubdOccurence* made : made_) {
      made->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
    }
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
    ::SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  std::vector<KyrSubdOccurence*> made_;
};

// Each edge of the first face's loop, laid in the face along its own p-curve, gives a live
// intersection edge of that model edge inside the face, its two ends on the edge's vertices in
// the order its p-curve runs.
TEST_F(KyrSubdFastRunConstructionTest, CreateIntersectionEdgeFromEdge_LaysTheEdgeInItsFace) {
  KyrVqFace* face = cube_.faces[0];
  KyrSubdBoundingFace* bounding =
      KyrSubdBoundingFace::RetrieveFromFace(static_cast<KyrCell*>(face->GetInterface()));
  ASSERT_NE(bounding, nullptr);
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  int laid = 0;
  for (KyrSubdBoundingEdge* side = first; side;) {
    SCOPED_TRACE(laid);
    KyrVqEdge* model = side->GetVqEdge();
    ASSERT_NE(model, nullptr);
    short orientation = 0;
    KyrPCurve* pcurve = model->GetGeometryOnSurface(bounding->RetrieveSurface(), &orientation);
    ASSERT_NE(pcurve, nullptr);
    KyrSubdIntersectionEdge* edge =
        KyrSubdBooleanOperators::CreateIntersectionEdgeFromEdge(model, bounding, pcurve);
    ASSERT_NE(edge, nullptr);
    made_.push_back(edge);
    KyrSubdOccurence* occurrence = edge;
    EXPECT_TRUE(KyrSubdOccurence::IsLive(occurrence));
    EXPECT_EQ(edge->GetClass(), model);
    EXPECT_EQ(edge->GetContainer(), static_cast<KyrSubdOccurence*>(bounding));
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    model->GetVerticesImpl(&start, &end);
    const bool along = model->GetGeometryOrientation() * orientation > 0;
    EXPECT_EQ(edge->GetStart()->GetClass(), along ? start : end);
    EXPECT_EQ(edge->GetEnd()->GetClass(), along ? end : start);
    ++laid;
    side = loop->GetNextEdgeInDomain(side);
    if (side == first) break;
  }
  EXPECT_EQ(laid, 4);
}

// Without edges to lay there is no shell, and no session is left open.
TEST_F(KyrSubdFastRunConstructionTest, CreateShellOnSurface_NothingToLay) {
  KyrListPtrKyrEdge none;
  KyrSubdBoundingFace* bounding =
      KyrSubdBoundingFace::RetrieveFromFace(static_cast<KyrCell*>(cube_.faces[0]->GetInterface()));
  ASSERT_NE(bounding, nullptr);
  EXPECT_EQ(KyrSubdBooleanOperators::CreateShellOnSurface(
                &factory_, configuration_, bounding->RetrieveSurface(), none, brep_.BodyItf()),
            nullptr);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
}

}  // namespace
