// The adjacent positions of an intersection edge on a model edge shared by several engine
// edges: which adjacent faces the report selection reads, what it writes on one surface, and
// the initial orders it leaves.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

using KyrSubdIntersectionTest::kAbort;
using KyrSubdIntersectionTest::OwedMembersCheck;
using KyrTestModel::SubdCodeOf;

class Face : public KyrSubdFaceSurface {
 public:
  ~Face() override { PreDeleteClean(); }
};

// An intersection edge whose side against the material the test chooses.
class Oriented : public KyrSubdIntersectionEdge {
 public:
  KyrSubdBoolean RetrieveOriVsMaterial() override { return material; }
  KyrSubdBoolean material = KyrSubdBooleanTrue;
};

// An edge curve of another face on the same model edge.
class Neighbour : public KyrSubdEdgeCurve {
 public:
  KyrSubdFace* RetrieveContainerFace(KyrSubdArrayFaceP*) override { return face; }
  KyrSubdFace* face = nullptr;
};

// mine_ lies in fm_ (shell 0) and its linked edge its_ in fi_; the neighbour edge x_ lies in
// fx_. All three are engine edges of one model edge.
class KyrSubdIEAdjacentPositions : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    for (KyrVqShell*& s : shells_)
      s = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
    model_ = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    fm_.SetLeftShell(shells_[0]);
    fi_.SetLeftShell(shells_[0]);
    fx_.SetLeftShell(shells_[1]);
    mine_.SetInter(&its_);
    its_.SetInter(&mine_);
    mine_.SetContainerAndDimension(&fm_, 1);
    its_.SetContainerAndDimension(&fi_, 1);
    x_.face = &fx_;
    for (KyrSubdEdge* e : {static_cast<KyrSubdEdge*>(&mine_), static_cast<KyrSubdEdge*>(&its_),
                           static_cast<KyrSubdEdge*>(&x_)})
      model_->LinkOccurence(e);
  }
  void TearDown() override {
    for (KyrSubdEdge* e : {static_cast<KyrSubdEdge*>(&mine_), static_cast<KyrSubdEdge*>(&its_),
                           static_cast<KyrSubdEdge*>(&x_)})
      model_->RemoveOccurence(e, 0);
    for (KyrSubdIntersectionEdge* e : {static_cast<KyrSubdIntersectionEdge*>(&mine_),
                                       static_cast<KyrSubdIntersectionEdge*>(&its_)})
      e->ResetContainer();
    OwedMembersCheck::TearDown();
  }
  KyrGeoFactory factory_;
  KyrVqShell* shells_[2] = {};
  KyrVqEdge* model_ = nullptr;
  Face fm_, fi_, fx_;
  KyrSubdIntersectionEdge mine_;
  Oriented its_;
  Neighbour x_;
};

// Which adjacent faces are read: on one surface with the side code 1 the selection writes
// nothing, so the answer and the initial orders alone show whether a face was taken.
struct SelectionRow {
  std::string name;
  int neighbourShell;  // 0 the main face's shell, 1 another, -1 none
  bool skipNeighbour;
  bool mainFace;
  int answer;
  int32_t order;  // the initial order of both edges afterwards
};
void PrintTo(const SelectionRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdIEAdjacentSelection : public KyrSubdIEAdjacentPositions,
                                   public ::testing::WithParamInterface<SelectionRow> {};

TEST_P(KyrSubdIEAdjacentSelection, OnlyFacesOfAnotherShellThatAreNotSkippedAreRead) {
  const SelectionRow& row = GetParam();
  fx_.SetLeftShell(row.neighbourShell < 0 ? nullptr : shells_[row.neighbourShell]);
  if (!row.mainFace) mine_.ResetContainer();
  if (!row.mainFace) mine_.SetContainerAndDimension(&fm_, 1), fm_.SetLeftShell(nullptr);
  mine_.SetPositions(1, 2, 1, 2);
  EXPECT_EQ(mine_.ComputeAdjacentPositions(1, row.skipNeighbour ? &fx_ : nullptr), row.answer);
  EXPECT_EQ(mine_.GetInitialOrder(), row.order);
  EXPECT_EQ(its_.GetInitialOrder(), row.order);
  EXPECT_EQ(mine_.GetBeforVsBefor(), 1);
}

constexpr int32_t kAB = KyrSubdIntersectionEdge::kOrderAfterBefore;
constexpr int32_t kUnset = KyrSubdIntersectionEdge::kOrderUnset;

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdIEAdjacentSelection,
    ::testing::Values(SelectionRow{"FaceOfAnotherShell", 1, false, true, 1, kAB},
                      SelectionRow{"FaceOfTheSameShell", 0, false, true, -1, kAB},
                      SelectionRow{"FaceWithoutShell", -1, false, true, -1, kAB},
                      SelectionRow{"SkippedFace", 1, true, true, -1, kAB},
                      SelectionRow{"MainFaceWithoutShell", 1, false, false, -1, kUnset}),
    [](const auto& info) { return info.param.name; });

// On one surface the selection makes the edges touch: sign 3 when their matters lie on one
// side (the orientations against material agree), 4 otherwise, and crossing 5 on both edges.
TEST_F(KyrSubdIEAdjacentPositions, OneSurfaceGivesATouchingSignFromTheMaterials) {
  for (KyrSubdBoolean material : {KyrSubdBooleanTrue, KyrSubdBooleanFalse}) {
    its_.material = material;
    for (KyrSubdIntersectionEdge* e : {static_cast<KyrSubdIntersectionEdge*>(&mine_),
                                       static_cast<KyrSubdIntersectionEdge*>(&its_)}) {
      e->SetIntersectionSign(1);
      e->SetIntersectionCrossing(1);
    }
    EXPECT_EQ(mine_.ComputeAdjacentPositions(-1, nullptr), 1);
    const int32_t sign = material == KyrSubdBooleanTrue ? 3 : 4;
    EXPECT_EQ(mine_.GetIntersectionSign(), sign) << material;
    EXPECT_EQ(its_.GetIntersectionSign(), sign) << material;
    EXPECT_EQ(mine_.GetIntersectionCrossing(), 5);
    EXPECT_EQ(its_.GetIntersectionCrossing(), 5);
  }
}

// Four or more confused edges on the model edge are left to the crossings on a plane, which the
// configuration's level must allow; outside a session it does not, and nothing changes.
TEST_F(KyrSubdIEAdjacentPositions, FourConfusedEdgesBelowTheirLevelAnswerMinusOne) {
  KyrSubdConfusedEdge confused[4];
  for (KyrSubdConfusedEdge& c : confused) model_->LinkOccurence(&c);
  mine_.SetPositions(1, 2, 1, 2);
  EXPECT_EQ(mine_.ComputeAdjacentPositions(-1, nullptr), -1);
  EXPECT_EQ(mine_.GetInitialOrder(), kUnset);
  EXPECT_EQ(mine_.GetBeforVsAfter(), 2);
  for (KyrSubdConfusedEdge& c : confused) model_->RemoveOccurence(&c, 0);
}

TEST_F(KyrSubdIEAdjacentPositions, AnEdgeWithoutModelEdgeIsRefused) {
  KyrSubdIntersectionEdge lonely;
  EXPECT_EQ(SubdCodeOf([&] { lonely.ComputeAdjacentPositions(-1, nullptr); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { mine_.CheckReportSelection(&fm_, nullptr, &fx_, -1, -1); }), kAbort);
}

// Boundary in all four sides is what a scar reads as "not positioned".
TEST_F(KyrSubdIEAdjacentPositions, BoundaryInAllPositions) {
  mine_.SetPositions(3, 3, 3, 3);
  EXPECT_EQ(mine_.IsBoundaryInAllPositions(), -1);
  mine_.SetPositions(3, 3, 3, 1);
  EXPECT_EQ(mine_.IsBoundaryInAllPositions(), 1);
}

}  // namespace
