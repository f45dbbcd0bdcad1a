// The adjacent positions of an intersection edge on a model edge shared by several engine
// edges: which adjacent faces the report selection reads, what it writes on one surface, and
// the initial orders it leaves.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCircle.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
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

// The confusion position check recomputes the sides only for an edge whose four positions are
// unknown, with a live linked edge, when one of the two lies in a confused edge: the report
// selection then reads the neighbour face of the other shell (one surface here: the touching
// sign 3 and crossing 5 show it ran). Every other edge answers -1 and keeps its sign.
struct ConfusionCheckRow {
  std::string name;
  bool linkedInConfusion;  // its_ lies in a confused edge instead of in fi_
  bool linked;             // mine_ keeps its linked edge
  int32_t firstSide;       // mine_'s BeforVsBefor before the check (4: unknown)
  int answer;
  int32_t sign;  // mine_'s intersection sign afterwards
};
void PrintTo(const ConfusionCheckRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdIEConfusionCheck : public KyrSubdIEAdjacentPositions,
                                public ::testing::WithParamInterface<ConfusionCheckRow> {};

// The bounding edge that a confused edge lies on, its own border, on the left of its material.
class Border : public KyrSubdBoundingEdge {
 public:
  KyrSubdEdge* RetrieveBorder() override { return this; }
  KyrSubdBoolean RetrieveOriVsMaterial() override { return KyrSubdBooleanTrue; }
  KyrSubdBoolean GetOriVsEdgeDomain() override { return KyrSubdBooleanTrue; }
};


TEST_P(KyrSubdIEConfusionCheck, OnlyAnUnknownEdgeInAConfusionIsRepositioned) {
  const ConfusionCheckRow& row = GetParam();
  Border border;
  border.SetOriVsClass(KyrSubdBooleanTrue);
  KyrSubdConfusedEdge confused;
  confused.SetContainer(&border);
  confused.SetOriVsClass(KyrSubdBooleanTrue);
  its_.SetOriVsClass(KyrSubdBooleanTrue);
  x_.SetOriVsClass(KyrSubdBooleanTrue);
  if (row.linkedInConfusion) {
    its_.ResetContainer();
    its_.SetConfusedEdge(&confused);
    its_.SetContainerAndDimension(nullptr, 0);
    ASSERT_EQ(its_.GetIsoDimContainer(), KyrSubdBooleanTrue);
  }
  if (!row.linked) mine_.SetInter(nullptr);
  mine_.SetPositions(row.firstSide, 4, 4, 4);
  mine_.SetIntersectionSign(1);
  EXPECT_EQ(mine_.CheckConfusionPosition(3, 0), row.answer);
  EXPECT_EQ(mine_.GetIntersectionSign(), row.sign);
  // Touching on one surface, the side away from the confusion is outside the other's matter.
  EXPECT_EQ(mine_.GetBeforVsAfter(), row.answer == 1 ? 2 : 4);
  its_.SetConfusedEdge(nullptr);
  confused.SetContainer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdIEConfusionCheck,
    ::testing::Values(ConfusionCheckRow{"LinkedEdgeInAConfusion", true, true, 4, 1, 3},
                      ConfusionCheckRow{"NeitherInAConfusion", false, true, 4, -1, 1},
                      ConfusionCheckRow{"OneSideKnown", true, true, 1, -1, 1},
                      ConfusionCheckRow{"NoLinkedEdge", true, false, 4, -1, 1}),
    [](const auto& info) { return info.param.name; });

}  // namespace

// ---- Four confused edges on the model edge: the crossings on a plane ---------------------------

namespace {

constexpr const char* kBorderLevel = "Orx_Versionning_Boolean_AdjacentPositionOnConfusionBorder";
constexpr int32_t kNoMark = 4;

// A face whose container the test chooses (the face that carries a confused face).
class CarriedFace : public Face {
 public:
  KyrSubdOccurence* GetContainer() const override { return container; }
  KyrSubdOccurence* container = nullptr;
};

// An intersection edge lying in a face the test chooses, with an adjacent edge across a shell.
class SideEdge : public KyrSubdIntersectionEdge {
 public:
  KyrSubdFace* RetrieveContainerFace(KyrSubdArrayFaceP*) override { return face; }
  KyrSubdOccurence* GetContainer() const override { return face; }
  KyrSubdEdge* GetAdjacentEdge(KyrVqTopology*, int) override { return adjacent; }
  KyrSubdFace* face = nullptr;
  KyrSubdEdge* adjacent = nullptr;
};

// A confused edge lying on a chosen edge of a chosen face.
class Confused : public KyrSubdConfusedEdge {
 public:
  KyrSubdFace* RetrieveContainerFace(KyrSubdArrayFaceP*) override { return face; }
  KyrSubdOccurence* GetContainer() const override { return border; }
  KyrSubdFace* face = nullptr;
  KyrSubdEdge* border = nullptr;
};

// The confusion limit, on its confused face.
class Limit : public KyrSubdConfusionLimitEdge {
 public:
  KyrSubdFace* RetrieveContainerFace(KyrSubdArrayFaceP*) override { return face; }
  KyrSubdFace* face = nullptr;
};

// The edge `mine_` runs on the plane z = 0 from (0, 0, 0) to (2, 0, 0): the cutting plane is
// x = 1, a square of half-side 5 resolutions about (1, 0, 0). The faces around the model
// edge: fm_ (mine_'s, shell 0), fb_ (the limit's partner eb_), fc_ (of the last confused edge,
// through ec_; shell 1), fcEarly_ (of an earlier confused edge, no shell), fk_ (the limit's
// confused face, carried by carrier_). Each edge's linked edge is an oriented edge whose
// support crosses the plane where the test says.
class KyrSubdIEFourConfused : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    for (KyrVqShell*& s : shells_)
      s = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
    model_ = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    KyrPlane* ground = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    KyrPLine* pline = factory_.CreatePLine(ground, KyrSurParam(0, 0), KyrSurParam(2, 0));
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(pline);
    mine_.SetSupportCurve(pline);
    mine_.LinkStart(
        new KyrSubdBoundingVertex(factory_.CreatePointOnEdgeCurve(pline, KyrCrvParam(0), curve)));
    mine_.LinkEnd(
        new KyrSubdBoundingVertex(factory_.CreatePointOnEdgeCurve(pline, KyrCrvParam(1), curve)));
    mine_.SetInter(&its_);
    its_.SetInter(&mine_);
    mine_.SetContainerAndDimension(&fm_, 1);
    fm_.SetLeftShell(shells_[0]);
    fb_.SetLeftShell(shells_[0]);
    fc_.SetLeftShell(shells_[1]);
    fa2_.SetLeftShell(shells_[1]);
    fk_.container = &carrier_;
    limit_.face = &fk_;
    limit_.SetConfusedEdge(&eb_);
    mine_.LinkConfusionLimit(1, &limit_);
    eb_.face = &fb_;
    ec_.face = &fc_;
    ecEarly_.face = &fcEarly_;
    ea2_.face = &fa2_;
    eb_.SetInter(&tb_);
    ec_.SetInter(&tc_);
    ecEarly_.SetInter(&tEarly_);
    ea2_.SetInter(&ta2_);
    // The confused edges in order: an earlier candidate, the last candidate, then one on the
    // partner's face and one on mine_'s, which are passed over.
    const struct {
      KyrSubdFace* face;
      KyrSubdEdge* border;
    } on[4] = {{&fcEarly_, &ecEarly_}, {&fc_, &ec_}, {&fb_, &eb_}, {&fm_, &mine_}};
    for (int i = 0; i < 4; ++i) {
      confused_[i].face = on[i].face;
      confused_[i].border = on[i].border;
    }
    for (KyrSubdEdge* e : Linked()) model_->LinkOccurence(e);
    // Crossings: the partner's linked edge at 1 (side 1), the last confused edge's at 3 (side
    // -1), mine_'s at 2.
    Cross(tb_, 1.0, KyrSubdBooleanTrue);
    Cross(tc_, 3.0, KyrSubdBooleanFalse);
    Cross(its_, 2.0, KyrSubdBooleanTrue);
    Cross(tEarly_, 2.5, KyrSubdBooleanTrue);
    Cross(ta2_, 2.5, KyrSubdBooleanTrue);
  }
  void TearDown() override {
    for (KyrSubdEdge* e : Linked()) model_->RemoveOccurence(e, 0);
    mine_.DetachConfusionLimits();
    mine_.ResetContainer();
    KyrSubdOccurence* ends[2] = {mine_.GetStart(), mine_.GetEnd()};
    mine_.SetStart(nullptr);
    mine_.SetEnd(nullptr);
    for (KyrSubdOccurence*& end : ends) KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(end);
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  std::vector<KyrSubdEdge*> Linked() {
    std::vector<KyrSubdEdge*> edges = {&mine_, &its_};
    for (Confused& c : confused_) edges.push_back(&c);
    return edges;
  }
  // Gives `edge` a line along the x axis that meets the plane x = 1 at parameter `w`, offset by
  // `off` along y, and the side `material`.
  void Cross(Oriented& edge, double w, KyrSubdBoolean material, double off = 0.0) {
    edge.SetSupportCurve(
        factory_.CreateLine(KyrMathPoint(1.0 - w, off, 0), KyrMathDirection(1, 0, 0)));
    edge.material = material;
  }
  // Runs the adjacent positions in a session at `level` for the border's name (newest when
  // negative), and answers them.
  int32_t Run(int level = -1) {
    int32_t answer = 0;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      if (level >= 0) configuration->SetOrxLevel(kBorderLevel, level);
      parameters->_SoftwareConfiguration = configuration;
      answer = mine_.ComputeAdjacentPositions(-1, nullptr);
      parameters->_SoftwareConfiguration = nullptr;
      configuration->Release();
    });
    return answer;
  }
  KyrGeoFactory factory_;
  KyrVqShell* shells_[2] = {};
  KyrVqEdge* model_ = nullptr;
  Face fm_, fb_, fc_, fcEarly_, fa2_, carrier_;
  CarriedFace fk_;
  KyrSubdIntersectionEdge mine_;
  Oriented its_, tb_, tc_, tEarly_, ta2_;
  SideEdge eb_, ec_, ecEarly_, ea2_;
  Confused confused_[4];
  Limit limit_;
};

// Where the crossing of this edge's linked edge falls among the two others decides the side the
// limit is marked with: between them (from the partner's, up to the other's excluded) it takes
// the partner's side, elsewhere the other's; the same going round the other way when the
// partner's crossing comes after the other's; no mark for two crossings at one place.
struct MarkRow {
  std::string name;
  double w1, w2, w3;  // the partner's, the last confused edge's and this edge's crossings
  KyrSubdBoolean side1, side2;
  int32_t answer;
  int32_t mark;
};
void PrintTo(const MarkRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdIEFourConfusedMark : public KyrSubdIEFourConfused,
                                  public ::testing::WithParamInterface<MarkRow> {};

TEST_P(KyrSubdIEFourConfusedMark, TheLimitTakesTheSideOfTheCrossingsAroundThisEdge) {
  const MarkRow& row = GetParam();
  Cross(tb_, row.w1, row.side1);
  Cross(tc_, row.w2, row.side2);
  Cross(its_, row.w3, KyrSubdBooleanTrue);
  mine_.SetPositions(1, 2, 1, 2);
  const int objects = factory_.Size();
  EXPECT_EQ(Run(), row.answer);
  EXPECT_EQ(limit_.GetMarkCode(), row.mark);
  EXPECT_EQ(factory_.Size(), objects) << "the cutting plane is removed";
  // The positions and orders are left to the plane's mark.
  EXPECT_EQ(mine_.GetBeforVsAfter(), 2);
  EXPECT_EQ(mine_.GetInitialOrder(), KyrSubdIntersectionEdge::kOrderUnset);
}

constexpr KyrSubdBoolean kT = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean kF = KyrSubdBooleanFalse;
constexpr KyrSubdBoolean kU = KyrSubdBooleanUnset;

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdIEFourConfusedMark,
    ::testing::Values(MarkRow{"RisingBetween", 1, 3, 2, kT, kF, 1, 1},
                      MarkRow{"RisingAtThePartner", 1, 3, 1, kT, kF, 1, 1},
                      MarkRow{"RisingAtTheOther", 1, 3, 3, kT, kF, 1, -1},
                      MarkRow{"RisingBefore", 1, 3, 0.5, kT, kF, 1, -1},
                      MarkRow{"RisingAfter", 1, 3, 3.5, kT, kF, 1, -1},
                      MarkRow{"RisingBetweenOtherSides", 1, 3, 2, kF, kT, 1, -1},
                      MarkRow{"FallingBefore", 3, 1, 0.5, kT, kF, 1, 1},
                      MarkRow{"FallingAtThePartner", 3, 1, 3, kT, kF, 1, 1},
                      MarkRow{"FallingAfter", 3, 1, 3.5, kT, kF, 1, 1},
                      MarkRow{"FallingAtTheOther", 3, 1, 1, kT, kF, 1, -1},
                      MarkRow{"FallingBetween", 3, 1, 2, kT, kF, 1, -1},
                      MarkRow{"OnePlace", 2, 2, 1, kT, kF, 1, kNoMark},
                      MarkRow{"OneSide", 1, 3, 2, kT, kT, -1, kNoMark},
                      MarkRow{"PartnerWithoutSide", 1, 3, 2, kU, kF, -1, kNoMark}),
    [](const auto& info) { return info.param.name; });

// What stops the plane before any mark: a level below the border's, two limits, this edge's
// linked edge missing the plane (no mark, the answer stays 1), the last other confused edge's
// face without shell (the earlier one has none: only the last one is read), mine_'s face
// without shell.
TEST_F(KyrSubdIEFourConfused, LevelLimitsAndFacesDecideWhetherThePlaneMarks) {
  const int objects = factory_.Size();
  EXPECT_EQ(Run(KyrOrxVersionLevel_Boolean_AdjacentPositionOnConfusionBorder - 1), -1);
  EXPECT_EQ(limit_.GetMarkCode(), kNoMark);
  EXPECT_EQ(Run(KyrOrxVersionLevel_Boolean_AdjacentPositionOnConfusionBorder), 1);
  EXPECT_EQ(limit_.GetMarkCode(), 1);

  Limit second;
  second.face = &fk_;
  second.SetConfusedEdge(&eb_);
  mine_.LinkConfusionLimit(0, &second);
  KyrSubdEdgeSetMark(&limit_, kNoMark);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(limit_.GetMarkCode(), kNoMark);
  EXPECT_EQ(second.GetMarkCode(), kNoMark);
  mine_.DetachConfusionLimit(0);

  // A crossing outside the plane's square (ten resolutions off) is none; three is inside.
  Cross(its_, 2.0, kT, 10 * factory_.GetResolution());
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(limit_.GetMarkCode(), kNoMark);
  Cross(its_, 2.0, kT, 3 * factory_.GetResolution());
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(limit_.GetMarkCode(), 1);

  KyrSubdEdgeSetMark(&limit_, kNoMark);
  fc_.SetLeftShell(nullptr);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(limit_.GetMarkCode(), kNoMark);
  fc_.SetLeftShell(shells_[1]);
  fm_.SetLeftShell(nullptr);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(limit_.GetMarkCode(), kNoMark);
  fm_.SetLeftShell(shells_[0]);
  EXPECT_EQ(factory_.Size(), objects + 2) << "only the two lines given here stay";
}

// When mine_'s face is the one that carries the limit's confused face, the edge beside it
// across the face's shell stands for it: its crossing at 2.5 lies between 1 and 3 too, and at
// 0.5 it does not.
TEST_F(KyrSubdIEFourConfused, OnTheCarryingFaceTheAdjacentEdgeStandsForThisEdge) {
  fk_.container = &fm_;
  Confused border;
  border.border = &eb_;
  mine_.SetConfusedEdge(&border);
  eb_.adjacent = &ea2_;
  Cross(its_, 0.5, kT);
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(limit_.GetMarkCode(), 1);
  Cross(ta2_, 0.5, kT);
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(limit_.GetMarkCode(), -1);
  eb_.adjacent = nullptr;
  EXPECT_EQ(Run(), -1);
  mine_.SetConfusedEdge(nullptr);
}

// The crossing of an edge's linked edge with a plane: the parameter of the crossing and the
// linked edge's side for a transversal crossing; 2 for a touch, two crossings, no crossing, an
// unset side or no linked edge (the parameter then stays as given where there is none).
struct CrossingRow {
  std::string name;
  int curve;  // 0 a line crossing at 1.5, 1 a circle touching, 2 a circle crossing twice,
              // 3 a line parallel to the plane, 4 no linked edge
  KyrSubdBoolean material;
  double parameter;
  int32_t orientation;
};
void PrintTo(const CrossingRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdIECrossingOnPlane : public KyrSubdIEFourConfused,
                                 public ::testing::WithParamInterface<CrossingRow> {};

TEST_P(KyrSubdIECrossingOnPlane, GivesTheLinkedEdgesSideForOneTransversalCrossing) {
  const CrossingRow& row = GetParam();
  const double r = 2 * factory_.GetResolution();
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(1, 0, 0), KyrMathDirection(1, 0, 0),
                                         KyrSurLimits(-5 * r, -5 * r, 5 * r, 5 * r));
  const KyrMathDirection normal(0, 0, 1);
  switch (row.curve) {
    case 0:
      Cross(tb_, 1.5, row.material);
      break;
    case 1:
      tb_.SetSupportCurve(factory_.CreateCircle(KyrMathPoint(1 - r, 0, 0), normal, r));
      break;
    case 2:
      tb_.SetSupportCurve(factory_.CreateCircle(KyrMathPoint(1, 0, 0), normal, r));
      break;
    case 3:
      tb_.SetSupportCurve(factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 1, 0)));
      break;
    case 4:
      eb_.SetInter(nullptr);
      break;
  }
  tb_.material = row.material;
  double parameter = -7.0;
  int32_t orientation = 0;
  KyrSubdIntersectionEdge::ComputeCrossingOnPlane(&eb_, plane, parameter, orientation);
  EXPECT_NEAR(parameter, row.parameter, 1e-9);
  EXPECT_EQ(orientation, row.orientation);
}

// The circles' parameters are angles from the u direction of their plane (x): the touching one
// meets x = 1 at angle 0, the crossing one first at a quarter turn.
INSTANTIATE_TEST_SUITE_P(Rows, KyrSubdIECrossingOnPlane,
                         ::testing::Values(CrossingRow{"CrossingOnTheMatterSide", 0, kT, 1.5, 1},
                                           CrossingRow{"CrossingOnTheOtherSide", 0, kF, 1.5, -1},
                                           CrossingRow{"CrossingWithoutSide", 0, kU, 1.5, 2},
                                           CrossingRow{"Touching", 1, kT, 0.0, 2},
                                           CrossingRow{"CrossingTwice", 2, kT, M_PI / 2, 2},
                                           CrossingRow{"Parallel", 3, kT, -7.0, 2},
                                           CrossingRow{"NoLinkedEdge", 4, kT, -7.0, 2}),
                         [](const auto& info) { return info.param.name; });

TEST_F(KyrSubdIEFourConfused, ACrossingOfADeadEdgeIsRefused) {
  double parameter = 0;
  int32_t orientation = 0;
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(1, 0, 0), KyrMathDirection(1, 0, 0));
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdIntersectionEdge::ComputeCrossingOnPlane(nullptr, plane, parameter,
                                                              orientation);
            }),
            kAbort);
}

}  // namespace
