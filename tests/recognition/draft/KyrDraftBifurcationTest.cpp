// The bifurcations of a draft's border: on the strip [0, 3] x [0, 1] of the plane z = 0, cut in
// two faces A (left) and B (right) by one edge S starting at (1, 0). Where S leaves a border
// vertex along a border edge (the two edges run on side by side from it: their oriented
// tangents are opposite), the border bifurcates; where S meets the border across it (a T, the
// border edges continuing each other), it does not.

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrDraftRecognizer.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCircle.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "live/KyrLiveBody.h"

namespace {

// The cutting edge S and the faces' top corner where it ends.
enum class Cut {
  kStraight,    // the segment (1, 0) - (1, 1): a T at both ends
  kHalfCircle,  // the half circle about (1, 0.5) through (1.5, 0.5): along the border at both
  kQuarter,     // the quarter circle about (1, 1) to (2, 1): along the bottom, across the top
};

struct BifurcationRow {
  const char* name;
  Cut cut;
  bool multiple;
};

void PrintTo(const BifurcationRow& row, std::ostream* os) { *os << row.name; }

class KyrDraftBifurcationTest : public ::testing::TestWithParam<BifurcationRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    plane_ =
        factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  }
  void TearDown() override {
    manager_.reset();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }

  // The straight edge from (u0, v0) to (u1, v1), on a p-line of the plane.
  KyrVqEdge* Segment(double u0, double v0, double u1, double v1) {
    KyrPLine* line = factory_.CreatePLine(plane_, KyrSurParam(u0, v0), KyrSurParam(u1, v1));
    pcurves_.emplace_back(KyrTestEdgeOn(brep_, factory_, line, 0, 1), line);
    return pcurves_.back().first;
  }
  // The arc about (cu, cv) with the axes `first` (angle 0) and `second`, from 0 to `sweep`.
  KyrVqEdge* Arc(double cu, double cv, const KyrMathVector2D& first, const KyrMathVector2D& second,
                 double sweep) {
    KyrPCircle* circle = factory_.CreatePCircle(plane_, KyrSurParam(cu, cv), first, second);
    pcurves_.emplace_back(KyrTestEdgeOn(brep_, factory_, circle, 0, sweep), circle);
    return pcurves_.back().first;
  }
  // A face of the plane bounded by one loop of `uses` (edge, orientation) in loop order.
  KyrVqFace* Face(const std::vector<std::pair<KyrVqEdge*, short>>& uses) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep_.Body()->CreateFace());
    face->SetSurface(plane_, 1);
    KyrLoop* loop = brep_.Body()->CreateLoop(1);
    face->AddDomain(loop, 1);
    for (const auto& [edge, orientation] : uses) {
      KyrPCurve* pcurve = nullptr;
      for (const auto& [made, on] : pcurves_)
        if (made == edge) pcurve = on;
      face->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), orientation, loop, pcurve);
    }
    KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
    return face;
  }

  // Builds A and B cut by `cut`, puts them in a shell of the body with a cell manifold each
  // and the draft recognizer on them; answers the cell manifolds of both.
  KyrListPtrKyrCellManifold Strip(Cut cut) {
    constexpr double kPi = std::numbers::pi;
    KyrVqEdge* s = nullptr;
    double topU = 1;  // where S ends on the top border
    switch (cut) {
      case Cut::kStraight:
        s = Segment(1, 0, 1, 1);
        break;
      case Cut::kHalfCircle:
        s = Arc(1, 0.5, KyrMathVector2D(0, -0.5), KyrMathVector2D(0.5, 0), kPi);
        break;
      case Cut::kQuarter:
        s = Arc(1, 1, KyrMathVector2D(0, -1), KyrMathVector2D(1, 0), kPi / 2);
        topU = 2;
        break;
    }
    KyrVqFace* a = Face(
        {{Segment(0, 0, 1, 0), 1}, {s, 1}, {Segment(topU, 1, 0, 1), 1}, {Segment(0, 1, 0, 0), 1}});
    KyrVqFace* b = Face(
        {{Segment(1, 0, 3, 0), 1}, {Segment(3, 0, 3, 1), 1}, {Segment(3, 1, topU, 1), 1}, {s, -1}});
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    KyrListPtrKyrFace faces;
    for (KyrVqFace* face : {a, b}) {
      shell->AddCellImpl(face, 1);
      faces.Append(static_cast<KyrFace*>(face->GetInterface()));
    }
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    KyrLiveBody* live = manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions();
    EXPECT_NE(live, nullptr);
    KyrListPtrKyrCellManifold cms;
    if (!live) return cms;
    for (KyrFace* face : faces) {
      KyrListPtrKyrCell cells;
      cells.Append(face);
      if (!live->GetCellManifoldFromCell(face)) {
        EXPECT_NE(live->CreateCellManifold(cells), nullptr);
      }
    }
    agent_ = new KyrDraftRecognizer;
    KyrDeclarativeManifoldAgent* held = agent_;
    EXPECT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
    KyrGMTessformUtilities::GetCellManifolds(faces, live, cms);
    return cms;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrPlane* plane_ = nullptr;
  std::vector<std::pair<KyrVqEdge*, KyrPCurve*>> pcurves_;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  KyrDraftRecognizer* agent_ = nullptr;
};

// Two border vertices where S runs on along the border are multiple bifurcations; one is not,
// and neither are the T's of a straight cut.
TEST_P(KyrDraftBifurcationTest, BorderVerticesWhereAnEdgeRunsOnAlongAnother) {
  const BifurcationRow& row = GetParam();
  const KyrListPtrKyrCellManifold cms = Strip(row.cut);
  ASSERT_EQ(cms.Size(), 2);
  ASSERT_NE(agent_, nullptr);
  EXPECT_EQ(agent_->IsDraftWithMultipleBifurcations(cms), row.multiple);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

const BifurcationRow kBifurcationRows[] = {
    {"StraightCut_TwoTeesAreNoBifurcations", Cut::kStraight, false},
    {"HalfCircle_TwoBifurcations", Cut::kHalfCircle, true},
    {"QuarterCircle_OneBifurcation", Cut::kQuarter, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrDraftBifurcationTest, ::testing::ValuesIn(kBifurcationRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
