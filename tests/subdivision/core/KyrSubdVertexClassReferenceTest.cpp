// The reference an engine vertex holds on its model vertex goes with the engine vertex on every
// road that deletes it outside a session: isolated and deleted, destroyed and deleted, on a
// face or on an intersection edge that stands in no edge domain. So do the reference and the
// weak link it holds on its support point.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxWeakTopologicalLinks.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPoint.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdVertexClassReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    solid_ = brep_.MakeClosedCube();
    bottom_ = solid_.faces[0];
    edge_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    corner_ = brep_.Vertex(KyrMathPoint(0, 0, 0));
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrVqFace* bottom_ = nullptr;
  KyrVqEdge* edge_ = nullptr;
  KyrVqVertex* corner_ = nullptr;
};

TEST_F(KyrSubdVertexClassReferenceTest, DeletionOutsideASession_GivesTheModelVertexBack) {
  ASSERT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  using Road = std::function<void(KyrSubdIntersectionVertex*)>;
  struct Row {
    const char* name;
    Road road;
  };
  const std::vector<Row> roads = {
      {"isolate and delete", [](KyrSubdIntersectionVertex* iv) { iv->IsolateAndDelete(); }},
      {"destroy and delete", [](KyrSubdIntersectionVertex* iv) { iv->DestroyAndDelete(nullptr); }},
      {"plain delete", [](KyrSubdIntersectionVertex* iv) { delete iv; }},
  };
  for (const Row& road : roads) {
    for (bool onFreeEdge : {false, true}) {
      for (bool lyingOn : {false, true}) {
        SCOPED_TRACE(std::string(road.name) + (onFreeEdge ? " on a free edge" : " on a face") +
                     (lyingOn ? ", lying on" : ""));
        const unsigned long before = corner_->GetRefCount();
        KyrSubdIntersectionEdge* free = nullptr;
        if (onFreeEdge) {
          free = edge_->CreateIntersectionEdge(nullptr, KyrTestBrep::PLineOf(edge_, bottom_),
                                               static_cast<KyrSubdBoolean>(0), 5, 4, 4, 4, 4);
          ASSERT_NE(free, nullptr);
        }
        const unsigned long references = corner_->GetRefCount();
        KyrPoint* point = corner_->GetPoint();
        const unsigned long pointReferences = point->GetRefCount();
        const int pointLinks = KyrOrxWeakTopologicalLinks::Count(point);
        auto* iv = new KyrSubdIntersectionVertex();
        iv->SetSupportPoint(point);
        EXPECT_EQ(point->GetRefCount(), pointReferences + 1);
        corner_->LinkOccurence(iv);
        EXPECT_EQ(corner_->GetRefCount(), references + 1);
        if (onFreeEdge)
          iv->SetContainerAndDimension(free, 1);
        else
          iv->SetContainerAndDimension(bottom_->GetSubdFace(), 2);
        if (lyingOn) iv->SetLyingOn(KyrSubdBooleanTrue);
        road.road(iv);
        EXPECT_EQ(corner_->GetRefCount(), references);
        EXPECT_EQ(point->GetRefCount(), pointReferences);
        EXPECT_EQ(KyrOrxWeakTopologicalLinks::Count(point, iv), 0);
        EXPECT_EQ(KyrOrxWeakTopologicalLinks::Count(point), pointLinks);
        // The free edge's own ends hold the corner too; its deletion gives them back.
        if (free) free->IsolateAndDelete();
        EXPECT_EQ(corner_->GetRefCount(), before);
        EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
        EXPECT_TRUE(NoOwedMemberMet());
      }
    }
  }
}

}  // namespace
