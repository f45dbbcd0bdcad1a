// The body checker: a valid box passes with no finding, bodies with known faults give their
// findings, the stop at the first failure and the exhaustive mode, the options and the getters'
// range checks, the creation's errors.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCheckerBody.h"
#include "KyrCheckerBodyImpl.h"
#include "KyrCreateBodyChecker.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVoBOptionControl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrLoop.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVolume.h"

namespace {

KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

using KyrTestModel::SubdCodeOf;

class KyrCheckerBodyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    data_ = std::make_unique<KyrTopData>(configuration_, nullptr);
  }
  void TearDown() override {
    if (checker_) checker_->Release();
    data_.reset();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  // A checker of the fixture's body (or `body`), with `cells` given at creation.
  KyrCheckerBody* Make(KyrBody* body = nullptr, KyrListPtrKyrCell* cells = nullptr) {
    if (checker_) checker_->Release();
    checker_ = KyrCreateBodyChecker(&factory_, data_.get(), body ? body : brep_.BodyItf(), cells);
    return checker_;
  }
  KyrCheckerBodyImpl* Ext() const { return checker_->GetCheckerBodyExtensible(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrTopData> data_;
  KyrCheckerBody* checker_ = nullptr;
};

using KyrCheckerBodyRun = KyrCheckerBodyFixture;

TEST_F(KyrCheckerBodyRun, ValidBox_PassesWithNoFinding) {
  brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 1, 3));
  KyrCheckerBody* checker = Make();
  ASSERT_NE(checker, nullptr);
  EXPECT_EQ(checker->Run(), 0);
  EXPECT_EQ(checker->GetLogicalResult(), 1);
  KyrListPtrKyrCell cells, pairs, disconnections;
  KyrListPtrKyrDomain domains;
  checker->GetInvalidCells(cells);
  checker->GetInvalidIntersections(pairs);
  checker->GetDisconnectionsIssues(disconnections);
  checker->GetInterioritiesIssues(domains);
  EXPECT_EQ(cells.Size() + pairs.Size() + disconnections.Size() + domains.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two boxes of one body that overlap: their faces cross.
class KyrCheckerBodyOverlap : public KyrCheckerBodyFixture {
 protected:
  void SetUp() override {
    KyrCheckerBodyFixture::SetUp();
    first_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    second_ = brep_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  }
  // The pairs of cells the run listed.
  KyrListPtrKyrCell Pairs() const {
    KyrListPtrKyrCell pairs;
    checker_->GetInvalidIntersections(pairs);
    return pairs;
  }
  KyrTestBrep::Solid first_, second_;
};

TEST_F(KyrCheckerBodyOverlap, CrossingFaces_ListedAsPairsWhenKept) {
  for (unsigned char keep : {1, 0}) {
    SCOPED_TRACE(keep);
    KyrCheckerBody* checker = Make();
    checker->SetKeepInvalidCells(keep);
    EXPECT_EQ(checker->Run(), 0);
    EXPECT_EQ(checker->GetLogicalResult(), 0);
    const KyrListPtrKyrCell pairs = Pairs();
    if (keep) {
      ASSERT_EQ(pairs.Size(), 2);  // the first failing pair only: the check stops there
      ASSERT_NE(pairs[1], nullptr);
      ASSERT_NE(pairs[2], nullptr);
      EXPECT_NE(pairs[1], pairs[2]);
    } else {
      EXPECT_EQ(pairs.Size(), 0);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Every failing pair is listed when the check is exhaustive: each face of the second box that
// reaches into the first crosses the two faces of the first that are not parallel to it.
TEST_F(KyrCheckerBodyOverlap, Exhaustive_ListsEveryFailingPair) {
  // Faces by index: 0..5 for the first box, 10..15 for the second (z lo, z hi, y lo, y hi, x lo,
  // x hi).
  auto index = [&](KyrCell* cell) {
    for (int k = 0; k < 6; ++k) {
      if (Itf(first_.faces[static_cast<size_t>(k)]) == cell) return k;
      if (Itf(second_.faces[static_cast<size_t>(k)]) == cell) return 10 + k;
    }
    return -1;
  };
  KyrCheckerBody* checker = Make();
  checker->SetExhaustiveCheck(1);
  EXPECT_EQ(checker->GetExhaustiveCheck(), 1);
  checker->Run();
  EXPECT_EQ(checker->GetLogicalResult(), 0);
  const KyrListPtrKyrCell pairs = Pairs();
  std::set<std::pair<int, int>> found;
  for (int i = 1; i + 1 <= pairs.Size(); i += 2) {
    const int a = index(pairs[i]), b = index(pairs[i + 1]);
    found.insert({std::max(a, b), std::min(a, b)});
  }
  const std::set<std::pair<int, int>> expected = {{10, 3}, {10, 5}, {12, 1},
                                                  {12, 5}, {14, 1}, {14, 3}};
  EXPECT_EQ(pairs.Size(), 12);
  EXPECT_EQ(found, expected);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The cells of one invariant solid block are never checked against each other, even in the
// exhaustive mode; a local check looks only at the pairs of the cells given.
TEST_F(KyrCheckerBodyOverlap, BlocksAndLocalCells_LimitThePairs) {
  KyrListPtrKyrCell all;
  for (const KyrTestBrep::Solid* solid : {&first_, &second_})
    for (KyrVqFace* face : solid->faces) all.Append(Itf(face));
  KyrCheckerBody* checker = Make();
  checker->AddInvariantSolidBlock(&all);
  checker->SetExhaustiveCheck(1);
  checker->Run();
  EXPECT_EQ(checker->GetLogicalResult(), 1);
  EXPECT_EQ(Pairs().Size(), 0);

  struct Row {
    const char* name;
    KyrVqFace* face;
    unsigned char valid;
  };
  const Row rows[] = {
      {"FaceCuttingTheOtherBox", second_.faces[0], 0},  // z = 1 crosses the first box
      {"FaceAwayFromTheOtherBox", second_.faces[1], 1},  // z = 3 lies above it
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCell cells;
    cells.Append(Itf(row.face));
    KyrCheckerBody* local = Make(nullptr, &cells);
    local->Run();
    EXPECT_EQ(local->GetLogicalResult(), row.valid);
    EXPECT_EQ(Pairs().Size(), row.valid ? 0 : 2);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The dynamic check looks only at what appeared: new faces of which one cuts the other box make
// the body invalid, new faces away from it leave it valid.
TEST_F(KyrCheckerBodyOverlap, NewCells_AreTheOnlyOnesChecked) {
  const struct {
    const char* name;
    KyrVqFace* faces[2];
    unsigned char valid;
  } rows[] = {{"OneCutsTheOtherBox", {second_.faces[0], second_.faces[1]}, 0},
              {"BothAway", {second_.faces[1], second_.faces[5]}, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCell none, made;
    for (KyrVqFace* face : row.faces) made.Append(Itf(face));
    KyrCheckerBody* checker = Make();
    checker->AddCorrespondenceOldCellsNewCells(&none, &made);
    checker->Run();
    EXPECT_EQ(checker->GetLogicalResult(), row.valid);
    EXPECT_EQ(Pairs().Size(), row.valid ? 0 : 2);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A hole of a face that lies outside its outer loop: the domains of the face nest wrongly.
TEST_F(KyrCheckerBodyRun, HoleOutsideItsFace_GivesTheInteriorityIssue) {
  KyrTestBrep::Solid box = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 1, 3));
  KyrVqFace* top = box.faces[1];  // z = 3, (u, v) = (x, y) from (0, 0, 3)
  const KyrMathPoint origin(0, 0, 3);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  // Clockwise, as a hole runs.
  const std::vector<std::pair<double, double>> corners = {{5, 5}, {5, 6}, {6, 6}, {6, 5}};
  KyrVqFace* donor =
      brep_.MakeFaceOnPlane(KyrTestBrep::PlaneOf(top), origin, x, y, {corners});
  KyrLoop* hole = brep_.Body()->CreateLoop(-1);
  top->AddDomain(hole, -1);
  for (size_t i = 0; i < corners.size(); ++i) {
    const auto& c = corners[i];
    const auto& d = corners[(i + 1) % corners.size()];
    const KyrMathPoint a = origin + x * c.first + y * c.second;
    const KyrMathPoint b = origin + x * d.first + y * d.second;
    KyrVqEdge* edge = brep_.Edge(a, b);
    top->AddBoundingCell(Itf(edge), brep_.RunsFrom(a, b) ? 1 : -1, hole,
                         KyrTestBrep::PLineOf(edge, donor));
  }
  KyrOrxTopologyImpl::GetImplementVqLoop(hole)->Done();

  KyrCheckerBody* checker = Make();
  checker->Run();
  EXPECT_EQ(checker->GetLogicalResult(), 0);
  KyrListPtrKyrDomain domains;
  checker->GetInterioritiesIssues(domains);
  ASSERT_EQ(domains.Size(), 2);
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqLoop(domains[2]),
            KyrOrxTopologyImpl::GetImplementVqLoop(hole));
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqLoop(domains[1]), KyrTestBrep::Loops(top)[0]);
  KyrListPtrKyrCell pairs;
  checker->GetInvalidIntersections(pairs);
  EXPECT_EQ(pairs.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
