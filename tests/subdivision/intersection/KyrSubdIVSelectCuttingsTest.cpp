// The confusion limit that bounds a vertex on a side when it holds two there: the one whose
// confusion lies along the edge of the bounding vertex the vertex stands at, the second limit
// first; a sewing asks for the two itself from its level on.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqEdge.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdIVSelectCuttingsTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    brep_.MakeOpenShell();
    alongX_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetSubdEdges()[0];
    alongY_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0))->GetSubdEdges()[0];
    alongZ_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 1))->GetSubdEdges()[0];
    for (int i = 0; i < 2; ++i) {
      confused_[i] = new KyrSubdConfusedEdge;
      confused_[i]->LinkStart(&limits_[i]);
      limits_[i].SetOriVsEdge(KyrSubdBooleanTrue);
    }
    // The vertex stands at the start of the edge along x and holds both limits on side 1.
    v_.SetContainerAndDimension(alongX_->GetStart(), 0);
    v_.SetConfusionLimit(0, &limits_[0]);
    v_.SetConfusionLimit(1, &limits_[1]);
  }
  void TearDown() override {
    v_.UnlinkConfusionLimit(0);
    v_.UnlinkConfusionLimit(1);
    v_.ResetContainer();
    for (KyrSubdConfusedEdge* confused : confused_) {
      if (confused->GetContainer()) confused->ResetContainer();
      confused->SetStart(nullptr);
      KyrSubdOccurence* dead = confused;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  // The confusions of corner 0 and corner 1 lie along `first` and `second` (null: along none).
  void LayAlong(KyrSubdEdge* first, KyrSubdEdge* second) {
    KyrSubdEdge* along[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
      if (confused_[i]->GetContainer()) confused_[i]->ResetContainer();
      if (along[i]) confused_[i]->SetContainer(along[i]);
    }
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdEdge* alongX_ = nullptr;
  KyrSubdEdge* alongY_ = nullptr;
  KyrSubdEdge* alongZ_ = nullptr;
  KyrSubdConfusionLimitVertex limits_[2];
  KyrSubdConfusedEdge* confused_[2] = {};
  KyrSubdIntersectionVertex v_;
};

struct Row {
  const char* name;
  int first;     // 0: along the vertex's edge, 1: along another edge, 2: along none
  int second;    // the same for the limit of corner 1
  int answered;  // the corner of the limit answered, -1 for the refusal
};

const Row kRows[] = {
    {"the second lies along the vertex's edge", 1, 0, 1},
    {"the first lies along it", 0, 1, 0},
    {"both lie along it: the second", 0, 0, 1},
    {"neither lies along it", 1, 2, -1},
};

// With a second asked for, the caller receives the other limit there.
TEST_F(KyrSubdIVSelectCuttingsTest, SecondAsked_TheLimitAlongTheVertexsEdge) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    KyrSubdEdge* edges[3] = {alongX_, alongY_, nullptr};
    LayAlong(edges[row.first], edges[row.second]);
    KyrSubdArrayIntersectionVertexP excluded;
    KyrSubdConfusionLimitVertex* second = nullptr;
    KyrSubdConfusionLimitVertex* answer = nullptr;
    const unsigned code = SubdCodeOf([&] { answer = v_.SelectCuttings(1, &excluded, &second); });
    if (row.answered < 0) {
      EXPECT_EQ(code, kAbort);
      continue;
    }
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(answer, &limits_[row.answered]);
    EXPECT_EQ(second, &limits_[1]);
  }
}

// A sewing from its level on chooses between the two without being asked for a second; below
// the level, or in a lay-down without projected confusions, the side's own choice between two
// limits refuses them.
TEST_F(KyrSubdIVSelectCuttingsTest, Sewing_ChoosesBetweenTheTwoFromItsLevel) {
  LayAlong(alongZ_, alongX_);
  struct Case {
    const char* name;
    KyrSubdOperation operation;
    int level;
    int answered;
  };
  const int threshold = KyrOrxVersionLevel_Sewing_IR351890_AdjacentEdgesOnBoundaries;
  const Case cases[] = {
      {"sewing", KyrSubdOperationSewing, threshold, 1},
      {"sewing below its level", KyrSubdOperationSewing, threshold - 1, -1},
      {"lay-down", KyrSubdOperationPosage, threshold, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSubdConfusionLimitVertex* answer = nullptr;
    unsigned code = 0;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_SoftwareConfiguration->SetOrxLevel(
          "Orx_Versionning_SplitWire_KeepSignOnSmoothEdges", c.level);
      parameters->_OperationType = c.operation;
      KyrSubdArrayIntersectionVertexP excluded;
      code = SubdCodeOf([&] { answer = v_.SelectCuttings(1, &excluded, nullptr); });
    });
    if (c.answered < 0) {
      EXPECT_EQ(code, kAbort);
    } else {
      EXPECT_EQ(code, 0u);
      EXPECT_EQ(answer, &limits_[c.answered]);
    }
  }
}

}  // namespace
