// A vertex whose macro point another vertex shares takes a copy of its own before its points
// change: the other vertex keeps the old one, untouched.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrOrxnull.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrVqVertex.h"

namespace {

class KyrVqVertexMacroPointTest : public ::testing::Test {
 protected:
  KyrVqVertexMacroPointTest() : brep_(factory_) {
    // An edge gives the vertex at the origin a macro point holding the edge's start point.
    brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    vertex_ = brep_.Vertex(KyrMathPoint(0, 0, 0));
    other_ = brep_.Vertex(KyrMathPoint(1, 0, 0));
    macro_ = dynamic_cast<KyrMacroPoint*>(vertex_->GetPoint());
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_;
  KyrVqVertex* vertex_;
  KyrVqVertex* other_;
  KyrMacroPoint* macro_;
};

// Shared with another vertex: a new macro point with the same points in the same order; the
// other vertex keeps the old one. Used by this vertex only: nothing changes, except inside a
// healing session, which always copies.
TEST_F(KyrVqVertexMacroPointTest, SharedOrHealingGetsOwnCopyElseUnchanged) {
  ASSERT_TRUE(macro_);
  ASSERT_GE(macro_->GetNumberOfPoints(), 1);
  vertex_->DuplicateMacroPointIfShared();
  EXPECT_EQ(vertex_->GetPoint(), macro_);  // used by this vertex only

  other_->SetPoint(macro_, 1);
  ASSERT_GE(macro_->GetUseCount(), 2u);
  vertex_->DuplicateMacroPointIfShared();
  auto* own = dynamic_cast<KyrMacroPoint*>(vertex_->GetPoint());
  ASSERT_TRUE(own);
  EXPECT_NE(own, macro_);
  EXPECT_EQ(other_->GetPoint(), macro_);
  ASSERT_EQ(own->GetNumberOfPoints(), macro_->GetNumberOfPoints());
  for (int i = 1; i <= own->GetNumberOfPoints(); ++i)
    EXPECT_EQ(own->GetPoint(i), macro_->GetPoint(i)) << "point " << i;

  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_OperationType = KyrSubdOperationHealing;
    vertex_->DuplicateMacroPointIfShared();
    parameters->_OperationType = KyrSubdOperationUnset;
  });
  EXPECT_NE(vertex_->GetPoint(), own);
}

// A vertex without point is a null report and stays without.
TEST_F(KyrVqVertexMacroPointTest, WithoutPointIsANullReport) {
  KyrVqVertex* bare = brep_.Vertex(KyrMathPoint(5, 5, 5));
  if (bare->GetPoint()) bare->SetPoint(nullptr, 1);
  KyrOrxnullHooks::Reset();
  bare->DuplicateMacroPointIfShared();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(bare->GetPoint(), nullptr);
}

}  // namespace
