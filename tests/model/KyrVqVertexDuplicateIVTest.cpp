// The copy of a vertex's intersection vertices that lie on the border of one face onto a new
// vertex: what is left alone, and what is refused.

#include <gtest/gtest.h>

#include <functional>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

class KyrVqVertexDuplicateIV : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    KyrSubdSettingsHooks::Reset();
  }
  void InSession(const std::function<void()>& f) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_ContainerBody = brep_.Body();
      f();
    });
  }
  // The bounding occurrence of `vertex` on an edge of `face`'s loop.
  static KyrSubdBoundingVertex* OccurrenceOn(KyrVqVertex* vertex, KyrVqFace* face) {
    for (int i = 0; i < vertex->GetSubdVerticesCount(); ++i) {
      KyrSubdBoundingVertex* bounding = vertex->GetSubdVertices()[i]->CastToBoundingVertex();
      KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
      KyrSubdBoundingFace* own = edge ? edge->RetrieveFace() : nullptr;
      if (own && own->GetClass() == face) return bounding;
    }
    return nullptr;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
};

// The bounding occurrences of a vertex are not intersection vertices: nothing is copied.
TEST_F(KyrVqVertexDuplicateIV, DuplicateIVOnReference_CopiesNoBoundingOccurrence) {
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* fresh = brep_.Vertex(KyrMathPoint(9, 0, 0));
  KyrSubdBoundingVertex* on = OccurrenceOn(corner, cube_.faces[0]);
  ASSERT_NE(on, nullptr);
  const int occurrences = corner->GetSubdVerticesCount();
  InSession([&] { corner->DuplicateIVOnReference(on->GetEdge()->RetrieveFace(), fresh); });
  EXPECT_EQ(fresh->GetSubdVerticesCount(), 0);
  EXPECT_EQ(corner->GetSubdVerticesCount(), occurrences);
}

// The new vertex is required.
TEST_F(KyrVqVertexDuplicateIV, DuplicateIVOnReference_NeedsTheNewVertex) {
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  EXPECT_TRUE(
      EndsInTheEngineInternalError([&] { corner->DuplicateIVOnReference(nullptr, nullptr); }));
}

}  // namespace
