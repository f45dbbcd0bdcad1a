// The reference an engine vertex holds on its model vertex goes with the engine vertex on every
// road that deletes it outside a session: isolated and deleted, destroyed and deleted, on a
// face or on an intersection edge that stands in no edge domain. So do the reference and the
// weak link it holds on its support point, also for a vertex deleted at once, without its
// clean-up.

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
#include "KyrSubdBoundingVertex.h"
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

// A vertex of any kind deleted at once, without its clean-up, gives back the reference and the
// weak link it took on its support point: the point lives on only as long as its other holders
// keep it, and no link is left to the vertex's address, which the next object made there reuses.
TEST_F(KyrSubdVertexClassReferenceTest, DeletedWithoutCleanUp_GivesTheSupportPointBack) {
  using Make = std::function<KyrSubdVertex*()>;
  struct Row {
    const char* name;
    Make make;
  };
  const std::vector<Row> kinds = {
      {"intersection vertex", [] { return new KyrSubdIntersectionVertex(); }},
      {"bounding vertex", [] { return new KyrSubdBoundingVertex(); }},
  };
  KyrPoint* point = corner_->GetPoint();
  ASSERT_NE(point, nullptr);
  for (const Row& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const unsigned long references = point->GetRefCount();
    const int links = KyrOrxWeakTopologicalLinks::Count(point);
    KyrSubdVertex* vertex = kind.make();
    vertex->SetSupportPoint(point);
    ASSERT_EQ(point->GetRefCount(), references + 1);
    ASSERT_EQ(KyrOrxWeakTopologicalLinks::Count(point, vertex), 1);
    const void* address = vertex;
    delete vertex;
    EXPECT_EQ(point->GetRefCount(), references);
    EXPECT_EQ(KyrOrxWeakTopologicalLinks::Count(point, address), 0);
    EXPECT_EQ(KyrOrxWeakTopologicalLinks::Count(point), links);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
