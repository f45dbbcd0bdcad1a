// A frozen model vertex cannot change: its bounding vertex receives a new model vertex that
// absorbs the frozen one.

#include <gtest/gtest.h>

#include "../core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdBoundingVertexNewVertexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override { SetFactory(nullptr); }
  KyrGeoFactory factory_;
};

}  // namespace

TEST_F(KyrSubdBoundingVertexNewVertexTest, ComputeNewVertex_ReplacesAFrozenModelVertex) {
  KyrTestBrep brep(factory_);
  KyrVqVertex* frozen = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrSubdBoundingVertex vertex;
  vertex.SetClass(frozen);
  // Not frozen: refused.
  KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = brep.Body();
    EXPECT_EQ(CodeOf([&] { vertex.ComputeNewVertex(); }), kAbort);
  });
  frozen->SetStateBits(KyrOrxObject::kFrozen1);
  // Without the session's container body no vertex can be made.
  KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters*) {
    EXPECT_EQ(CodeOf([&] { vertex.ComputeNewVertex(); }), kAbort);
  });
  KyrVqVertex* made = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = brep.Body();
    made = vertex.ComputeNewVertex();
  });
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, frozen);
  EXPECT_FALSE(made->IsFrozen());
  EXPECT_TRUE(NoOwedMemberMet());
  if (KyrVqVertex* cell = vertex.GetVqVertex()) cell->RemoveOccurence(&vertex, 0);
}
