// The repair of an edge curve's boundary: its extremities bound to the model vertices of its
// class in the class direction, and, in the scar repair, its left and right neighbours' too.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

class KyrSubdEdgeCurveRepairTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    edge_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    edge_->GetVerticesImpl(&start_, &end_);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    for (KyrSubdEdgeCurve* curve : made_) curve->IsolateAndDelete();
    KyrSubdSettingsHooks::Reset();
  }

  // An edge curve of the model edge with twin data, its extremities bound to nothing.
  KyrSubdEdgeCurve* Curve(KyrSubdBoolean oriVsClass) {
    auto* curve = new KyrSubdEdgeCurve(nullptr, nullptr, nullptr);
    curve->SetIsModifiable(KyrSubdBooleanTrue);
    curve->SetOriVsClass(oriVsClass);
    curve->SetOriVsEdgeDomain(KyrSubdBooleanTrue);
    edge_->LinkOccurence(curve);
    curve->BecomeTwin(1);
    made_.push_back(curve);
    return curve;
  }
  // Whether both extremities of `curve` stand for the model edge's vertices, in its direction.
  bool Bound(KyrSubdEdgeCurve* curve) const {
    KyrSubdBoundingVertex* first = curve->GetOriVsClass() == KyrSubdBooleanTrue ? curve->GetStart()
                                                                                : curve->GetEnd();
    KyrSubdBoundingVertex* last = first == curve->GetStart() ? curve->GetEnd() : curve->GetStart();
    return first->GetClass() == start_ && last->GetClass() == end_;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* edge_ = nullptr;
  KyrVqVertex* start_ = nullptr;
  KyrVqVertex* end_ = nullptr;
  std::vector<KyrSubdEdgeCurve*> made_;
};

TEST_F(KyrSubdEdgeCurveRepairTest, BindsTheExtremitiesInTheClassDirection) {
  ASSERT_NE(start_, nullptr);
  ASSERT_NE(end_, nullptr);
  ASSERT_EQ(edge_->GetGeometryOrientation(), 1);
  for (const KyrSubdBoolean orientation : {KyrSubdBooleanTrue, KyrSubdBooleanFalse}) {
    SCOPED_TRACE(orientation);
    KyrSubdEdgeCurve* curve = Curve(orientation);
    curve->RepairBoundary(0);
    EXPECT_TRUE(Bound(curve));
    // Once bound, nothing changes.
    curve->RepairBoundary(0);
    EXPECT_TRUE(Bound(curve));
    EXPECT_EQ(curve->GetOriVsEdgeDomain(), KyrSubdBooleanTrue);
  }
  auto* lost = new KyrSubdEdgeCurve(nullptr, nullptr, nullptr);
  EXPECT_EQ(CodeOf([&] { lost->RepairBoundary(1); }), 0x2000cu) << "no class";
  lost->IsolateAndDelete();
}

// The scar repair binds the neighbours only when it had to bind both extremities of the edge
// curve, and turns the edge curve against its edge domain once the neighbours' four extremities
// are bound.
TEST_F(KyrSubdEdgeCurveRepairTest, ScarRepair_BindsTheNeighboursAndTurnsTheCurveWhenAllFourAre) {
  struct Row {
    const char* name;
    int mode;
    bool left;
    bool right;
    bool startBoundBefore;  // the edge curve's own start already bound
    KyrSubdBoolean domainOrientation;
    bool neighboursBound;
    KyrSubdBoolean expectedOrientation;
  };
  const Row rows[] = {
      {"both neighbours", 1, true, true, false, KyrSubdBooleanTrue, true, KyrSubdBooleanFalse},
      {"both, turned back", 1, true, true, false, KyrSubdBooleanFalse, true, KyrSubdBooleanTrue},
      {"both, undetermined", 1, true, true, false, KyrSubdBooleanUnset, true,
       KyrSubdBooleanUnset},
      {"one neighbour", 1, true, false, false, KyrSubdBooleanTrue, true, KyrSubdBooleanTrue},
      {"start bound before", 1, true, true, true, KyrSubdBooleanTrue, false, KyrSubdBooleanTrue},
      {"mode 0", 0, true, true, false, KyrSubdBooleanTrue, false, KyrSubdBooleanTrue},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdEdgeCurve* curve = Curve(KyrSubdBooleanTrue);
    KyrSubdEdgeCurve* left = row.left ? Curve(KyrSubdBooleanFalse) : nullptr;
    KyrSubdEdgeCurve* right = row.right ? Curve(KyrSubdBooleanTrue) : nullptr;
    curve->SetLeft(left);
    curve->SetRight(right);
    curve->SetOriVsEdgeDomain(row.domainOrientation);
    if (row.startBoundBefore) start_->LinkOccurence(curve->GetStart());
    curve->RepairBoundary(row.mode);
    EXPECT_TRUE(Bound(curve));
    for (KyrSubdEdgeCurve* neighbour : {left, right}) {
      if (!neighbour) continue;
      EXPECT_EQ(Bound(neighbour), row.neighboursBound);
      EXPECT_EQ(neighbour->GetOriVsEdgeDomain(), KyrSubdBooleanTrue) << "neighbours keep theirs";
    }
    EXPECT_EQ(curve->GetOriVsEdgeDomain(), row.expectedOrientation);
    curve->SetLeft(nullptr);
    curve->SetRight(nullptr);
  }
}

}  // namespace
