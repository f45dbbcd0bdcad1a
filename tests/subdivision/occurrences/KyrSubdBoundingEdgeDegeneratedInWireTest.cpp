// The removal of a degenerated edge from its wire: the edge leaves the wire's chain and is
// destroyed; an edge that nothing cuts takes nothing else with it.

#include <gtest/gtest.h>

#include <memory>

#include "KyrGeoFactory.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqWire.h"

namespace {

class KyrSubdBoundingEdgeDegeneratedInWireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    brep_ = std::make_unique<KyrTestBrep>(factory_);
  }
  void TearDown() override { SetFactory(nullptr); }
  KyrGeoFactory factory_;
  std::unique_ptr<KyrTestBrep> brep_;
};

// The middle edge of a three-edge wire leaves it; the two others stay chained and the edge,
// handed to the session's collector, is dead.
TEST_F(KyrSubdBoundingEdgeDegeneratedInWireTest, UncutEdgeOnlyLeavesTheWire) {
  KyrVqWire* wire = brep_->MakeWire();
  ASSERT_EQ(wire->GetNbEdges(), 3);
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  KyrSubdBoundingEdge* middle = wire->GetNextEdgeInDomain(first);
  KyrSubdBoundingEdge* last = wire->GetNextEdgeInDomain(middle);
  ASSERT_NE(middle, nullptr);
  ASSERT_NE(last, nullptr);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrSubdGarbageCollector collector;
    parameters->_GarbageCollector = &collector;
    middle->DestroyDegeneratedEdgeInWire();
    KyrSubdOccurence* collected = middle;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_FALSE(KyrSubdOccurence::IsLive(middle));
    EXPECT_EQ(wire->GetNbEdges(), 2);
    EXPECT_EQ(wire->GetNextEdgeInDomain(first), last);
    parameters->_GarbageCollector = nullptr;
    collector.Flush();
  });
}

// An edge without model edge is an engine error.
TEST_F(KyrSubdBoundingEdgeDegeneratedInWireTest, EdgeWithoutClassIsAnEngineError) {
  KyrSubdBoundingEdge edge;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { edge.DestroyDegeneratedEdgeInWire(); }), 0x2000du);
}

}  // namespace
