// The direct-edit face selection on prisms made of planar faces: the propagation modes as a
// table of picked face -> selected faces, stopping cells, the filter, the test-type mode, the
// feature modes on a live body, the visualisation choice, the free functions, the errors, and
// the record read back by the replay loader.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrExtOrxReplay.h"
#include "KyrFace.h"
#include "KyrGMTessformSelectFaceBasicImpl.h"
#include "KyrGMTessformSelectFaceBasicOpe.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestPrism.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopTools.h"
#include "KyrUnicodeString.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrtfoFaceUtil.h"
#include "KyrtfoTree.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
using Profile = std::vector<std::pair<double, double>>;

int TagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl ? impl->GetTag() : 0;
}

// (x, z) corners, counter-clockwise seen from -y, of the prisms extruded along y over [0, 1].
// The box's top is two coplanar faces (a smooth edge between them); the step has one concave
// edge, between the step's top (z = 1) and its wall (x = 1).
const Profile kSplitBox = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}};
const Profile kStep = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

// Face numbers: side face i runs from corner i to corner i + 1; then the caps y = 0 and y = 1.
namespace box {
constexpr int kBottom = 0, kRight = 1, kTopRight = 2, kTopLeft = 3, kLeft = 4, kFront = 5,
              kBack = 6;
}
namespace step {
constexpr int kBottom = 0, kRight = 1, kStepTop = 2, kWall = 3, kTop = 4, kLeft = 5, kFront = 6,
              kBack = 7;
}

// The prism of the shared fixture, with the numbers of the faces of a list.
class Prism : public KyrTestPrism {
 public:
  using KyrTestPrism::KyrTestPrism;
  // The numbers of the faces of `list`, sorted (-1 for a face not of the prism); a face read
  // back from a record (a copy in the replay's factory) is known by its tag.
  std::vector<int> Numbers(const KyrListPtrKyrFace& list) const {
    std::vector<int> numbers;
    for (KyrFace* face : list) {
      int found = -1;
      for (int i = 0; i < Count(); ++i)
        if (TagOf(Face(static_cast<size_t>(i))) == TagOf(face)) found = i;
      numbers.push_back(found);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
  }
};

std::vector<int> All(int n) {
  std::vector<int> all;
  for (int i = 0; i < n; ++i) all.push_back(i);
  return all;
}

class SelectFaceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override { configuration_->Release(); }
  // Runs the second creation (stopping faces) on `prism` and answers the selected numbers.
  std::vector<int> Select(Prism& prism, std::initializer_list<int> picked,
                          KyrGMTessformSelectFacePropagateMode mode, long* status = nullptr) {
    KyrListPtrKyrFace selected;
    const long s = KyrGMTessformSelectFacesBasic(prism.Body(), prism.Faces(picked), mode, selected,
                                                 static_cast<KyrListPtrKyrFace*>(nullptr), true,
                                                 configuration_, false);
    if (status) *status = s;
    return prism.Numbers(selected);
  }
  KyrGMTessformSelectFaceBasicOpe* Make(Prism& prism, std::initializer_list<int> picked,
                                        KyrGMTessformSelectFacePropagateMode mode) {
    data_ = KyrTopData(configuration_, nullptr);
    return KyrCreateLiveSelectFaceBasicOpe(&data_, prism.Body(), prism.Faces(picked), mode,
                                           static_cast<KyrListPtrKyrFace*>(nullptr));
  }
  // Runs `op`, answers its faces and releases it.
  static std::vector<int> RunAndRelease(Prism& prism, KyrGMTessformSelectFaceBasicOpe* op) {
    EXPECT_EQ(op->Run(), 0);
    KyrListPtrKyrFace faces;
    op->GetFaceListResult(faces);
    op->Release();
    return prism.Numbers(faces);
  }
  static std::string MessageOf(const std::function<void()>& f) {
    try {
      f();
    } catch (KyrTopOpInError& error) {
      return error.GetMessageId();
    }
    return "";
  }
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTopData data_;
};

struct PropagationCase {
  const char* name;
  const Profile* profile;
  int picked;
  KyrGMTessformSelectFacePropagateMode mode;
  std::vector<int> expected;  // empty: every face of the prism
};
void PrintTo(const PropagationCase& c, std::ostream* os) { *os << c.name; }

class SelectFacePropagation : public SelectFaceFixture,
                              public ::testing::WithParamInterface<PropagationCase> {};

TEST_P(SelectFacePropagation, PickedFace_GivesTheFacesOfItsMode) {
  const PropagationCase& c = GetParam();
  Prism prism(*c.profile);
  long status = -1;
  const std::vector<int> got = Select(prism, {c.picked}, c.mode, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(got, c.expected.empty() ? All(prism.Count()) : c.expected);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SelectFacePropagation,
    ::testing::Values(
        PropagationCase{"BoxPointCrossesEveryEdge", &kSplitBox, box::kTopLeft, POINT, {}},
        PropagationCase{"BoxTangencyTakesTheCoplanarTop",
                        &kSplitBox,
                        box::kTopLeft,
                        TANGENCY,
                        {box::kTopRight, box::kTopLeft}},
        PropagationCase{
            "BoxTangencyFromASideStaysAlone", &kSplitBox, box::kLeft, TANGENCY, {box::kLeft}},
        PropagationCase{
            "BoxProtrusionCrossesTheConvexEdges", &kSplitBox, box::kFront, PROTRUSION, {}},
        PropagationCase{"BoxDepressionFindsNoConcaveEdge",
                        &kSplitBox,
                        box::kTopRight,
                        DEPRESSION,
                        {box::kTopRight, box::kTopLeft}},
        PropagationCase{"StepDepressionCrossesTheConcaveEdge",
                        &kStep,
                        step::kStepTop,
                        DEPRESSION,
                        {step::kStepTop, step::kWall}},
        PropagationCase{"StepDepressionFromTheWall",
                        &kStep,
                        step::kWall,
                        DEPRESSION,
                        {step::kStepTop, step::kWall}},
        PropagationCase{"StepTangencyStopsAtTheConcaveEdge",
                        &kStep,
                        step::kStepTop,
                        TANGENCY,
                        {step::kStepTop}},
        PropagationCase{
            "StepProtrusionGoesRoundThroughConvexEdges", &kStep, step::kBottom, PROTRUSION, {}},
        PropagationCase{"StepNeighbourhoodTouchesEveryVertex",
                        &kStep,
                        step::kWall,
                        NEIGHBORHOOD,
                        {step::kStepTop, step::kWall, step::kTop, step::kFront, step::kBack}},
        PropagationCase{"DeclarativeWithoutManifoldsIsTheInput",
                        &kStep,
                        step::kWall,
                        DECLARATIVE,
                        {step::kWall}},
        PropagationCase{"CellManifoldWithoutManifoldsIsTheInput",
                        &kStep,
                        step::kTop,
                        CELLMANIFOLD,
                        {step::kTop}}),
    [](const ::testing::TestParamInfo<PropagationCase>& info) { return info.param.name; });

// The no-sharp tangency grows a tree of smooth neighbours from each seed, rejecting the faces
// across sharp edges; the mode is made through the constructor (the creation refuses it).
TEST_F(SelectFaceFixture, NoSharpTangency_GrowsAcrossSmoothEdges) {
  struct Row {
    const Profile* profile;
    int picked;
    std::vector<int> expected;
  };
  const Row rows[] = {{&kSplitBox, box::kTopLeft, {box::kTopRight, box::kTopLeft}},
                      {&kSplitBox, box::kBottom, {box::kBottom}},
                      {&kStep, step::kStepTop, {step::kStepTop}}};
  for (const Row& row : rows) {
    Prism prism(*row.profile);
    data_ = KyrTopData(configuration_, nullptr);
    auto* impl = new KyrGMTessformSelectFaceBasicImpl(
        &prism.Factory(), prism.Body(), configuration_, prism.Faces({row.picked}),
        TANGENCY_NOSHARP_EDGE, static_cast<KyrListPtrKyrFace*>(nullptr));
    auto* op = new KyrGMTessformSelectFaceBasicOpe(&prism.Factory(), data_, impl);
    EXPECT_EQ(RunAndRelease(prism, op), row.expected) << "picked " << row.picked;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A derived operator's view of the no-sharp mode: the selection is made again by plain
// tangency when it holds faces of a given set beyond the inputs.
class NoSharpDerived : public KyrGMTessformSelectFaceBasicImpl {
 public:
  using KyrGMTessformSelectFaceBasicImpl::DealWithNoSharpEdgeMode;
  using KyrGMTessformSelectFaceBasicImpl::ExhaustivePropagate;
  using KyrGMTessformSelectFaceBasicImpl::KyrGMTessformSelectFaceBasicImpl;
  using KyrGMTessformSelectFaceBasicImpl::PropagationByTreeMin;
};

// The variants kept for derived operators: the exhaustive front across smooth edges rejects
// the faces it refuses; the depth-first tree keeps the smooth neighbours.
TEST_F(SelectFaceFixture, DerivedVariants_ExhaustiveAndDepthFirstTree) {
  Prism prism(kSplitBox);
  data_ = KyrTopData(configuration_, nullptr);
  auto* impl = new NoSharpDerived(&prism.Factory(), prism.Body(), configuration_,
                                  prism.Faces({box::kTopLeft}), TANGENCY,
                                  static_cast<KyrListPtrKyrFace*>(nullptr));
  auto* op = new KyrGMTessformSelectFaceBasicOpe(&prism.Factory(), data_, impl);
  ASSERT_EQ(impl->Initialisation(), 0);
  KyrShell* shell = KyrTopTools::GetShell(prism.Body(), prism.Face(box::kTopLeft));
  ASSERT_NE(shell, nullptr);
  KyrCellHashTable visitedTable;
  KyrCellHashTable* visited = &visitedTable;
  KyrFaceHashTable rejected;
  EXPECT_EQ(impl->ExhaustivePropagate(prism.Face(box::kTopLeft), shell, visited, rejected), 0);
  KyrListPtrKyrFace selected;
  for (int i = 0; i < impl->GetFacePropHT()->Size(); ++i)
    selected.Append(static_cast<KyrFace*>(impl->GetFacePropHT()->Get(i)));
  EXPECT_EQ(prism.Numbers(selected), (std::vector<int>{box::kTopRight, box::kTopLeft}));
  KyrListPtrKyrFace refused;
  rejected.ConvertTo(refused);
  EXPECT_EQ(prism.Numbers(refused),
            (std::vector<int>{box::kRight, box::kLeft, box::kFront, box::kBack}))
      << "every sharp neighbour of the top";

  KyrtfoCellTree tree;
  KyrCellHashTable freshTable;
  KyrCellHashTable* fresh = &freshTable;
  EXPECT_EQ(impl->PropagationByTreeMin(prism.Face(box::kTopRight), shell, tree, fresh), 0);
  KyrCellHashTable cells;
  tree.GetAllCells(cells);
  EXPECT_EQ(cells.Size(), 2) << "the top's two faces";
  EXPECT_NE(cells.Locate(prism.Face(box::kTopLeft)), nullptr);
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The services kept for derived operators: the convexity check over faces of the prism (planes
// can be offset by any distance either way, so any plane qualifies for both wishes, a list
// without face for none) and the common-edges diagnostic over a selection.
class DiagnosticDerived : public KyrGMTessformSelectFaceBasicImpl {
 public:
  using KyrGMTessformSelectFaceBasicImpl::CheckOneFaceHasRightConvexity;
  using KyrGMTessformSelectFaceBasicImpl::CreateHashTable;
  using KyrGMTessformSelectFaceBasicImpl::KyrGMTessformSelectFaceBasicImpl;
  using KyrGMTessformSelectFaceBasicImpl::RunTopGNCommonEdges;
};

TEST_F(SelectFaceFixture, DerivedServices_ConvexityCheckAndCommonEdges) {
  Prism prism(kSplitBox);
  data_ = KyrTopData(configuration_, nullptr);
  auto* impl = new DiagnosticDerived(&prism.Factory(), prism.Body(), configuration_,
                                     prism.Faces({box::kTopLeft}), TANGENCY,
                                     static_cast<KyrListPtrKyrFace*>(nullptr));
  auto* op = new KyrGMTessformSelectFaceBasicOpe(&prism.Factory(), data_, impl);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_GE(impl->GetResultFaceHT().Size(), 2) << "the two faces of the top";
  impl->RunTopGNCommonEdges();
  KyrListPtrKyrFace faces = prism.Faces({box::kBottom, box::kTopRight});
  EXPECT_TRUE(impl->CheckOneFaceHasRightConvexity(faces, true));
  EXPECT_TRUE(impl->CheckOneFaceHasRightConvexity(faces, false));
  KyrListPtrKyrFace none;
  none.Append(nullptr);
  EXPECT_FALSE(impl->CheckOneFaceHasRightConvexity(none, true));
  EXPECT_FALSE(impl->CheckOneFaceHasRightConvexity(KyrListPtrKyrFace(), false));
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The input table of a derived operator from a list: every face joins it once; a null face, or
// an operator without its input body, is refused.
TEST_F(SelectFaceFixture, DerivedServices_InputTableFromAList) {
  Prism prism(kSplitBox);
  DiagnosticDerived impl(&prism.Factory(), prism.Body(), configuration_,
                         prism.Faces({box::kTopLeft}), TANGENCY,
                         static_cast<KyrListPtrKyrFace*>(nullptr));
  impl.CreateHashTable(prism.Faces({box::kBottom, box::kTopRight, box::kBottom}));
  KyrListPtrKyrFace inputs;
  for (int i = 0; i < impl.GetInputFaceHT().Size(); ++i)
    inputs.Append(static_cast<KyrFace*>(impl.GetInputFaceHT().Get(i)));
  std::vector<int> numbers = prism.Numbers(inputs);
  std::sort(numbers.begin(), numbers.end());
  std::vector<int> expected = {box::kTopLeft, box::kBottom, box::kTopRight};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(numbers, expected);

  KyrListPtrKyrFace withNull = prism.Faces({box::kBack});
  withNull.Append(nullptr);
  EXPECT_EQ(RunStopOf([&] { impl.CreateHashTable(withNull); }), "TopOpInAllTopo_ERR_7505");
  DiagnosticDerived bodiless(&prism.Factory(), nullptr, configuration_, KyrListPtrKyrFace(),
                             TANGENCY, static_cast<KyrListPtrKyrFace*>(nullptr));
  EXPECT_EQ(RunStopOf([&] { bodiless.CreateHashTable(prism.Faces({box::kBottom})); }),
            "TopOpInAllTopo_ERR_7505");
  EXPECT_EQ(bodiless.GetInputFaceHT().Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(SelectFaceFixture, NoSharpEdgeMode_RedoneByTangencyWhenItReachesTheGivenFaces) {
  Prism prism(kSplitBox);
  data_ = KyrTopData(configuration_, nullptr);
  auto* impl = new NoSharpDerived(&prism.Factory(), prism.Body(), configuration_,
                                  prism.Faces({box::kTopLeft}), TANGENCY_NOSHARP_EDGE,
                                  static_cast<KyrListPtrKyrFace*>(nullptr));
  auto* op = new KyrGMTessformSelectFaceBasicOpe(&prism.Factory(), data_, impl);
  ASSERT_EQ(op->Run(), 0);
  impl->GetFacePropHT()->Insert(prism.Face(box::kBack));
  KyrFaceHashTable elsewhere(prism.Faces({box::kBottom, box::kTopLeft}));
  EXPECT_EQ(impl->DealWithNoSharpEdgeMode(elsewhere), 0);
  EXPECT_EQ(impl->GetFacePropHT()->Size(), 3) << "nothing of the set beyond the inputs: kept";
  KyrFaceHashTable top(prism.Faces({box::kTopRight}));
  EXPECT_EQ(impl->DealWithNoSharpEdgeMode(top), 0);
  KyrListPtrKyrFace redone;
  for (int i = 0; i < impl->GetFacePropHT()->Size(); ++i)
    redone.Append(static_cast<KyrFace*>(impl->GetFacePropHT()->Get(i)));
  EXPECT_EQ(prism.Numbers(redone), (std::vector<int>{box::kTopRight, box::kTopLeft}))
      << "made again by tangency";
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// A stopping edge blocks that edge only; a stopping face is never entered; the filter keeps the
// propagation inside its faces.
TEST_F(SelectFaceFixture, StoppingCellsAndFilter_BoundThePropagation) {
  Prism prism(kSplitBox);
  KyrGMTessformSelectFaceBasicOpe* op = Make(prism, {box::kTopLeft}, POINT);
  KyrListPtrKyrCell edge;
  edge.Append(prism.EdgeBetween(box::kTopLeft, box::kLeft));
  ASSERT_NE(edge[1], nullptr);
  op->SetStoppingCellList(edge);
  EXPECT_EQ(RunAndRelease(prism, op), All(prism.Count())) << "the left face is reached round";
  KyrGMTessformSelectFaceBasicOpe* tangency = Make(prism, {box::kTopLeft}, TANGENCY);
  KyrListPtrKyrCell smooth;
  smooth.Append(prism.EdgeBetween(box::kTopLeft, box::kTopRight));
  tangency->SetStoppingCellList(smooth);
  EXPECT_EQ(RunAndRelease(prism, tangency), std::vector<int>{box::kTopLeft})
      << "the only smooth edge is the stopping one";

  KyrListPtrKyrFace stopping = prism.Faces({box::kLeft, box::kBottom});
  KyrListPtrKyrFace selected;
  ASSERT_EQ(KyrGMTessformSelectFacesBasic(prism.Body(), prism.Faces({box::kTopLeft}), POINT,
                                          selected, &stopping, true, configuration_, false),
            0);
  EXPECT_EQ(prism.Numbers(selected), (std::vector<int>{box::kRight, box::kTopRight, box::kTopLeft,
                                                       box::kFront, box::kBack}));

  selected.RemoveAll();
  ASSERT_EQ(KyrGMTessformSelectFacesBasic(prism.Body(), prism.Faces({box::kTopLeft}), POINT,
                                          selected, prism.Faces({box::kTopRight, box::kRight}),
                                          true, configuration_),
            0);
  EXPECT_EQ(prism.Numbers(selected),
            (std::vector<int>{box::kRight, box::kTopRight, box::kTopLeft}));
  EXPECT_TRUE(NoOwedMemberMet());
}

// In test-type mode the run only asks whether the propagation stays among the input faces.
TEST_F(SelectFaceFixture, TestTypeMode_EmptyAsSoonAsAnotherFaceIsReached) {
  Prism prism(kSplitBox);
  KyrListPtrKyrFace selected;
  ASSERT_EQ(KyrGMTessformSelectFacesBasic(prism.Body(), prism.Faces({box::kTopLeft}), TANGENCY,
                                          selected, static_cast<KyrListPtrKyrFace*>(nullptr), true,
                                          configuration_, true),
            0);
  EXPECT_EQ(selected.Size(), 0);
  ASSERT_EQ(KyrGMTessformSelectFacesBasic(
                prism.Body(), prism.Faces({box::kTopLeft, box::kTopRight}), TANGENCY, selected,
                static_cast<KyrListPtrKyrFace*>(nullptr), true, configuration_, true),
            0);
  EXPECT_EQ(prism.Numbers(selected), (std::vector<int>{box::kTopRight, box::kTopLeft}));
}

// The custom mode asks the caller's test with (body, edge, current, neighbour, shell).
TEST_F(SelectFaceFixture, CustomFunction_DecidesEachCrossing) {
  Prism prism(kSplitBox);
  data_ = KyrTopData(configuration_, nullptr);
  auto* impl = new KyrGMTessformSelectFaceBasicImpl(
      &prism.Factory(), prism.Body(), configuration_, prism.Faces({box::kBottom}),
      VKTSF_CUSTOM_PROPAG_FUNCTION, static_cast<KyrListPtrKyrFace*>(nullptr));
  auto* op = new KyrGMTessformSelectFaceBasicOpe(&prism.Factory(), data_, impl);
  KyrFace* right = prism.Face(box::kRight);
  int calls = 0;
  KyrBody* body = prism.Body();
  EXPECT_EQ(op->SetCustomPropagationFunction(
                [&](KyrBody* b, KyrEdge* e, KyrFace* f, KyrFace* g, KyrShell* s) {
                  ++calls;
                  EXPECT_EQ(b, body);
                  EXPECT_NE(e, nullptr);
                  EXPECT_NE(f, g);
                  EXPECT_NE(s, nullptr);
                  return g == right;
                },
                "Only", "Right"),
            0);
  ASSERT_NE(impl->GetUserPropFunctName(), nullptr);
  EXPECT_STREQ(impl->GetUserPropFunctName()->CastToCharPtr(), "Only");
  EXPECT_EQ(RunAndRelease(prism, op), (std::vector<int>{box::kBottom, box::kRight}));
  EXPECT_GT(calls, 2);

  KyrGMTessformSelectFaceBasicOpe* tangency = Make(prism, {box::kBottom}, TANGENCY);
  EXPECT_EQ(tangency->SetCustomPropagationFunction(
                [](KyrBody*, KyrEdge*, KyrFace*, KyrFace*, KyrShell*) { return true; }, "a", "b"),
            0x80004005L);
  EXPECT_EQ(tangency->GetImpl()->GetUserPropFunctName(), nullptr) << "nothing stored";
  tangency->Release();
}

// The modes the creation refuses, the names and the runs that do nothing.
TEST_F(SelectFaceFixture, ModeTable_CreationNamesAndInertModes) {
  struct Row {
    int mode;
    const char* name;
    bool creatable;
  };
  const Row rows[] = {{0, "POINT", true},
                      {1, "TANGENCY", true},
                      {4, "CELLMANIFOLD", true},
                      {5, "NATURAL_LOCAL", false},
                      {10, "NEIGHBORHOOD", true},
                      {19, "VKTSF_RIBBON_SAME_SPEC", false},
                      {28, "TANGENCY_NOSHARP_EDGE", false},
                      {29, nullptr, false},
                      {121, "VKTSF_VISU_DRAFT_FACE", true},
                      {200, nullptr, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    const char* name = KyrGMTessformSelectFaceBasicOpe::GetPropagationName(row.mode);
    if (row.name)
      EXPECT_STREQ(name, row.name);
    else
      EXPECT_EQ(name, nullptr);
    EXPECT_EQ(KyrGMTessformSelectFaceBasicOpe::CheckAdmissiblePropagation(row.mode), row.creatable);
  }
  Prism prism(kSplitBox);
  EXPECT_EQ(Make(prism, {box::kTopLeft}, VKTSF_RIBBON_SAME_SPEC), nullptr);

  for (KyrGMTessformSelectFacePropagateMode mode : {DEPRESSION_DETECTION, NATURAL_LOCAL}) {
    SCOPED_TRACE(mode);
    data_ = KyrTopData(configuration_, nullptr);
    auto* impl = new KyrGMTessformSelectFaceBasicImpl(
        &prism.Factory(), prism.Body(), configuration_, prism.Faces({box::kLeft}), mode,
        static_cast<KyrListPtrKyrFace*>(nullptr));
    auto* op = new KyrGMTessformSelectFaceBasicOpe(&prism.Factory(), data_, impl);
    EXPECT_EQ(op->Run(), mode == NATURAL_LOCAL ? 1 : 0) << "a mode that is not run answers 1";
    EXPECT_EQ(impl->GetResultFaceHT().Size(), 0);
    op->Release();
  }
  EXPECT_EQ(Select(prism, {}, TANGENCY), std::vector<int>{}) << "no input, no selection";
}

// Input faces of another body and stopping cells of two dimensions are refused at the run;
// the free functions turn the error into a failure status.
TEST_F(SelectFaceFixture, InvalidInputs_RefusedAtTheRun) {
  Prism prism(kSplitBox);
  Prism other(kStep);
  KyrListPtrKyrFace selected;
  data_ = KyrTopData(configuration_, nullptr);
  KyrGMTessformSelectFaceBasicOpe* foreign = KyrCreateLiveSelectFaceBasicOpe(
      &data_, prism.Body(), other.Faces({0}), POINT, static_cast<KyrListPtrKyrFace*>(nullptr));
  ASSERT_NE(foreign, nullptr);
  EXPECT_EQ(MessageOf([&] { foreign->Run(); }), "TopOpIntInvalidInput");
  foreign->Release();

  KyrGMTessformSelectFaceBasicOpe* mixed = Make(prism, {box::kTopLeft}, POINT);
  ASSERT_NE(mixed, nullptr);
  KyrListPtrKyrCell cells;
  cells.Append(prism.EdgeBetween(box::kLeft, box::kBottom));
  cells.Append(prism.Face(box::kRight));
  mixed->SetStoppingCellList(cells);
  EXPECT_EQ(MessageOf([&] { mixed->Run(); }), "TopOpIntInvalidInput") << "not at creation";
  mixed->Release();

  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(KyrGMTessformSelectFacesBasic(prism.Body(), other.Faces({0}), POINT, selected,
                                          static_cast<KyrListPtrKyrFace*>(nullptr), true,
                                          configuration_, false),
            0x80004005L);
  EXPECT_EQ(MessageOf([&] {
              KyrCreateLiveSelectFaceBasicOpe(nullptr, prism.Body(), prism.Faces({0}), POINT,
                                              static_cast<KyrListPtrKyrFace*>(nullptr));
            }),
            "TopOpInAllTopo_ERR_7505");
  KyrOrxOutput::RedirectStandardToStrings(false);
}

// With a maximal angle the edges are classified at that angle; below the level of
// "SelectFace_TangencyMaxRadAngle", at one radian, and the stored angle is cleared.
TEST_F(SelectFaceFixture, MaximalAngle_ClassifiesAtThatAngle) {
  Prism prism(kStep);
  KyrListPtrKyrFace selected;
  ASSERT_EQ(KyrGMTessformSelectFacesWithAnglePropagationBasic(
                prism.Body(), prism.Faces({step::kStepTop}), 2.0, selected, configuration_, true,
                nullptr),
            0);
  EXPECT_EQ(prism.Numbers(selected), All(prism.Count())) << "right angles are smooth at 2 rad";

  configuration_->SetOrxLevel("SelectFace_TangencyMaxRadAngle",
                              KyrOrxVersionLevel_GMTessform_Lumat_10 - 1);
  KyrGMTessformSelectFaceBasicOpe* op = Make(prism, {step::kStepTop}, TANGENCY);
  op->SetTangencyMaxRadAngle(2.0);
  KyrGMTessformSelectFaceBasicImpl* impl = op->GetImpl();
  EXPECT_EQ(op->Run(), 0);
  EXPECT_EQ(impl->GetTangencyMaxRadAngle(), 0.0);
  EXPECT_EQ(impl->GetResultFaceHT().Size(), 1) << "a right angle is sharp at one radian";
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The visualisation choice keeps the largest face, then the one nearest to the origin; the
// other input faces are not in the result.
TEST_F(SelectFaceFixture, Visualisation_LargestThenNearest) {
  Prism prism(kSplitBox);
  EXPECT_EQ(Select(prism, {box::kLeft, box::kBottom, box::kRight}, VKTSF_VISU_DRAFT_FACE),
            std::vector<int>{box::kBottom});
  EXPECT_EQ(Select(prism, {box::kRight, box::kLeft}, VKTSF_VISU_DRAFT_FACE),
            std::vector<int>{box::kLeft})
      << "equal areas: the middle (0, 0.5, 0.5) is nearer to the origin than (2, 0.5, 0.5)";
  EXPECT_EQ(Select(prism, {box::kTopLeft, box::kTopRight}, VKTSF_VISU_DRAFT_FACE),
            std::vector<int>{box::kTopLeft});
  EXPECT_TRUE(NoOwedMemberMet());
}

// The visualisation choice does not depend on the order of the input faces: every order of
// the picked faces gives the same face. The walks go from the last face back, so a winner met
// first in the list has two faces tied for the old best behind it; both must go.
struct VisualisationOrderCase {
  const char* name;
  Profile profile;
  std::vector<int> picked;
  int expected;
};
void PrintTo(const VisualisationOrderCase& c, std::ostream* os) { *os << c.name; }

// The unit square extruded: side faces 0 (z = 0), 1 (x = 1), 2 (z = 1), 3 (x = 0), all of
// parameter area 1, middles at distances sqrt(0.5), sqrt(1.5), sqrt(1.5), sqrt(0.5) from the
// origin.
const Profile kUnitSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

class SelectFaceVisualisationOrder : public SelectFaceFixture,
                                     public ::testing::WithParamInterface<VisualisationOrderCase> {
};

TEST_P(SelectFaceVisualisationOrder, EveryOrderOfTheInputs_ChoosesTheSameFace) {
  const VisualisationOrderCase& c = GetParam();
  Prism prism(c.profile);
  std::vector<int> order = c.picked;
  std::sort(order.begin(), order.end());
  do {
    SCOPED_TRACE(::testing::PrintToString(order));
    data_ = KyrTopData(configuration_, nullptr);
    KyrListPtrKyrFace input;
    for (int i : order) input.Append(prism.Face(static_cast<size_t>(i)));
    KyrGMTessformSelectFaceBasicOpe* op = KyrCreateLiveSelectFaceBasicOpe(
        &data_, prism.Body(), input, VKTSF_VISU_DRAFT_FACE,
        static_cast<KyrListPtrKyrFace*>(nullptr));
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(RunAndRelease(prism, op), std::vector<int>{c.expected});
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Orders, SelectFaceVisualisationOrder,
    ::testing::Values(
        // Area 2 for the bottom against two faces of area 1: the bottom whatever the order.
        VisualisationOrderCase{"LargestBeforeTwoTiedSmaller", kSplitBox,
                               {box::kBottom, box::kRight, box::kLeft}, box::kBottom},
        VisualisationOrderCase{"LargestAmongFour", kSplitBox,
                               {box::kBottom, box::kRight, box::kTopRight, box::kLeft},
                               box::kBottom},
        // Equal areas; x = 0 is nearest to the origin, x = 1 and z = 1 tie behind it (and x = 1
        // is nearer the far corner than x = 0, so a survivor of the tie would win there).
        VisualisationOrderCase{"NearestBeforeTwoTiedFarther", kUnitSquare, {3, 2, 1}, 3},
        // Equal areas at four distances from the origin: the nearest, x = 0.
        VisualisationOrderCase{"NearestOfFourDistances", kSplitBox,
                               {box::kLeft, box::kTopLeft, box::kTopRight, box::kRight},
                               box::kLeft}),
    [](const ::testing::TestParamInfo<VisualisationOrderCase>& info) {
      return std::string(info.param.name);
    });

// On a live body: the cell manifold and declarative modes give the faces of the manifolds of
// the picked face; plain tangency neither enters nor leaves a fillet.
class SelectFaceLiveFixture : public SelectFaceFixture {
 protected:
  void SetUp() override {
    SelectFaceFixture::SetUp();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(prism_.Body(), nullptr));
    ASSERT_NE(live_, nullptr);
  }
  KyrCellManifold* Manifold(std::initializer_list<int> faces) {
    KyrListPtrKyrCell cells;
    for (int i : faces) cells.Append(prism_.Face(i));
    return live_->CreateCellManifold(cells);
  }
  Prism prism_{kSplitBox};
  KyrLiveBodyOrx* live_ = nullptr;
};

TEST_F(SelectFaceLiveFixture, FeatureModes_FollowTheManifolds) {
  KyrCellManifold* top = Manifold({box::kTopLeft, box::kTopRight});
  KyrCellManifold* left = Manifold({box::kLeft});
  KyrListPtrKyrCellManifold rep;
  rep.Append(top);
  rep.Append(left);
  KyrDatumManifold* datum = live_->CreateDatumManifold();
  datum->Init(rep);
  EXPECT_EQ(Select(prism_, {box::kTopLeft}, CELLMANIFOLD),
            (std::vector<int>{box::kTopRight, box::kTopLeft}));
  EXPECT_EQ(Select(prism_, {box::kLeft}, CELLMANIFOLD), std::vector<int>{box::kLeft});
  EXPECT_EQ(Select(prism_, {box::kLeft}, DECLARATIVE),
            (std::vector<int>{box::kTopRight, box::kTopLeft, box::kLeft}));
  EXPECT_EQ(Select(prism_, {box::kBottom}, DECLARATIVE), std::vector<int>{box::kBottom});
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(SelectFaceLiveFixture, PlainTangency_DoesNotEnterAFillet) {
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  ASSERT_NE(bone, nullptr);
  KyrListPtrKyrCellManifold rep, contexts[2];
  rep.Append(Manifold({box::kTopRight}));
  contexts[0].Append(Manifold({box::kRight}));
  contexts[1].Append(Manifold({box::kTopLeft}));
  bone->Init(rep, contexts, 1.0);
  EXPECT_EQ(Select(prism_, {box::kTopLeft}, TANGENCY), std::vector<int>{box::kTopLeft});
  EXPECT_EQ(Select(prism_, {box::kTopRight}, TANGENCY), std::vector<int>{box::kTopRight})
      << "nor leaves it";
  KyrListPtrKyrFace selected;
  ASSERT_EQ(KyrGMTessformSelectFacesBasic(prism_.Body(), prism_.Faces({box::kTopLeft}), TANGENCY,
                                          selected, static_cast<KyrListPtrKyrFace*>(nullptr), false,
                                          configuration_, false),
            0);
  EXPECT_EQ(prism_.Numbers(selected), (std::vector<int>{box::kTopRight, box::kTopLeft}))
      << "without access to the live body the fillet is a plain face";
  EXPECT_TRUE(NoOwedMemberMet());
}

// The ribbon-impact mode: the picked faces with those of their manifolds, and for a bone fillet
// the faces of the manifolds that depend on it (whose contexts hold one of its cell manifolds).
TEST_F(SelectFaceLiveFixture, RibbonImpact_TheManifoldsThatDependOnABoneFillet) {
  KyrCellManifold* topRight = Manifold({box::kTopRight});
  KyrCellManifold* right = Manifold({box::kRight});
  KyrCellManifold* topLeft = Manifold({box::kTopLeft});
  const auto bone = [&](KyrCellManifold* on, KyrCellManifold* first, KyrCellManifold* second) {
    KyrBoneFillet* made = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold rep, contexts[2];
    rep.Append(on);
    contexts[0].Append(first);
    contexts[1].Append(second);
    made->Init(rep, contexts, 1.0);
    return made;
  };
  bone(topRight, right, topLeft);
  bone(Manifold({box::kFront}), topRight, right);  // depends on the first fillet
  bone(Manifold({box::kBack}), right, topLeft);    // does not
  EXPECT_EQ(Select(prism_, {box::kTopRight}, VKTSF_RIBBON_IMPACT),
            (std::vector<int>{box::kTopRight, box::kFront}));
  EXPECT_EQ(Select(prism_, {box::kFront}, VKTSF_RIBBON_IMPACT), std::vector<int>{box::kFront})
      << "nothing depends on the second fillet";
  EXPECT_EQ(Select(prism_, {box::kLeft}, VKTSF_RIBBON_IMPACT), std::vector<int>{box::kLeft})
      << "a face without manifold gives itself";
  EXPECT_TRUE(NoOwedMemberMet());
}

// Writes the input record of `op` (the common section, then the block).
std::vector<uint8_t> RecordInput(KyrGMTessformSelectFaceBasicOpe* op) {
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  op->WriteInput(out);
  return out.EndWrite();
}

// The operator the loader makes from `bytes`, with a replay attached to the stream.
KyrGMTessformSelectFaceBasicOpe* Load(const std::vector<uint8_t>& bytes, KyrExtOrxReplay& replay) {
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrExtOrxReplay::SetStreamReplay(in, &replay);
  KyrOrxGeoReplayLoader loader =
      KyrOrxReplayLoaders::FindGeometric("KyrTopologicalObjects", "GMTessformSelectFaceBasic");
  EXPECT_NE(loader, nullptr) << "registered for the replay";
  auto* op = dynamic_cast<KyrGMTessformSelectFaceBasicOpe*>(
      loader ? loader(&in, 0, 8) : KyrLoadGMTessformSelectFaceBasic(&in, 0, 8));
  KyrExtOrxReplay::SetStreamReplay(in, nullptr);
  return op;
}

// The same-specification mode walks from a chamfer to its connected chamfers of the same kind
// and values; input faces without declarative manifold are refused.
TEST_F(SelectFaceLiveFixture, SameSpecification_WalksAlongEqualChamfers) {
  const auto chamfer = [&](int face, double value) {
    KyrBoneChamfer* made = live_->CreateBoneChamfer();
    KyrListPtrKyrCellManifold rep, left, right;
    rep.Append(Manifold({face}));
    made->Init(rep, left, right, KyrLiveTypeChamferd1d2, value, value);
    return made;
  };
  chamfer(box::kTopRight, 0.2);
  chamfer(box::kRight, 0.2);
  chamfer(box::kBottom, 0.3);
  const auto make = [&](int picked) {
    data_ = KyrTopData(configuration_, nullptr);
    auto* impl = new KyrGMTessformSelectFaceBasicImpl(
        &prism_.Factory(), prism_.Body(), configuration_, prism_.Faces({picked}),
        VKTSF_RIBBON_SAME_SPEC, static_cast<KyrListPtrKyrFace*>(nullptr));
    return new KyrGMTessformSelectFaceBasicOpe(&prism_.Factory(), data_, impl);
  };
  EXPECT_EQ(RunAndRelease(prism_, make(box::kTopRight)),
            (std::vector<int>{box::kRight, box::kTopRight}))
      << "the bottom chamfer has other values";
  EXPECT_EQ(RunAndRelease(prism_, make(box::kBottom)), std::vector<int>{box::kBottom});
  KyrGMTessformSelectFaceBasicOpe* plain = make(box::kLeft);
  EXPECT_EQ(MessageOf([&] { plain->Run(); }), "TopOpInLiveSelectFaceInvalidInput_ERR_8808");
  plain->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without fork: from a chamfer whose equal neighbours touch each other the walk does not go on
// (it would branch); the same chamfers are all reached when forks are allowed, and a single
// equal neighbour is reached in both modes.
TEST_F(SelectFaceLiveFixture, SameSpecificationNoFork_StopsWhereTheEqualChamfersFork) {
  const auto chamfer = [&](int face) {
    KyrBoneChamfer* made = live_->CreateBoneChamfer();
    KyrListPtrKyrCellManifold rep, left, right;
    rep.Append(Manifold({face}));
    made->Init(rep, left, right, KyrLiveTypeChamferd1d2, 0.2, 0.2);
  };
  chamfer(box::kTopRight);
  chamfer(box::kRight);
  const auto run = [&](KyrGMTessformSelectFacePropagateMode mode) {
    data_ = KyrTopData(configuration_, nullptr);
    auto* impl = new KyrGMTessformSelectFaceBasicImpl(
        &prism_.Factory(), prism_.Body(), configuration_, prism_.Faces({box::kTopRight}), mode,
        static_cast<KyrListPtrKyrFace*>(nullptr));
    return RunAndRelease(prism_,
                         new KyrGMTessformSelectFaceBasicOpe(&prism_.Factory(), data_, impl));
  };
  EXPECT_EQ(run(VKTSF_RIBBON_SAME_SPEC_NO_FORK), (std::vector<int>{box::kRight, box::kTopRight}))
      << "one equal neighbour";
  chamfer(box::kFront);
  EXPECT_EQ(run(VKTSF_RIBBON_SAME_SPEC),
            (std::vector<int>{box::kRight, box::kTopRight, box::kFront}));
  EXPECT_EQ(run(VKTSF_RIBBON_SAME_SPEC_NO_FORK), std::vector<int>{box::kTopRight})
      << "the right and front chamfers touch: a fork";
  EXPECT_TRUE(NoOwedMemberMet());
}

// The record: the input block written after the common section and read back by the loader
// gives the same settings and, run, the same faces; the output block validates the result.
TEST_F(SelectFaceFixture, RecordAndReplay_SameFaces) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  Prism prism(kSplitBox);
  KyrGMTessformSelectFaceBasicOpe* op = Make(prism, {box::kTopLeft}, PROTRUSION);
  KyrListPtrKyrCell faceStop;
  faceStop.Append(prism.Face(box::kBottom));
  op->SetStoppingCellList(faceStop);
  op->GetImpl()->SetTangencyMaxRadAngleWithConvexity(0.5, 0.25);
  op->GetImpl()->SetSubBodyFilterFaceList(
      prism.Faces({box::kTopRight, box::kRight, box::kLeft, box::kFront}));
  const std::vector<uint8_t> input = RecordInput(op);
  ASSERT_EQ(op->Run(), 0);
  KyrListPtrKyrFace expected;
  op->GetFaceListResult(expected);
  EXPECT_EQ(prism.Numbers(expected), (std::vector<int>{box::kRight, box::kTopRight, box::kTopLeft,
                                                       box::kLeft, box::kFront}));
  KyrOrxStream result;
  result.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  op->WriteOutput(result);
  const std::vector<uint8_t> output = result.EndWrite();
  op->Release();

  KyrExtOrxReplay replay;
  KyrGMTessformSelectFaceBasicOpe* back = Load(input, replay);
  ASSERT_NE(back, nullptr) << KyrOrxOutput::GetErr().GetText();
  KyrGMTessformSelectFaceBasicImpl* impl = back->GetImpl();
  EXPECT_EQ(impl->GetPropagationMode(), PROTRUSION) << "the recorded mode replaces POINT";
  EXPECT_EQ(TagOf(impl->GetInputBody()), TagOf(prism.Body())) << "the recorded body's copy";
  EXPECT_TRUE(impl->AreConvexityAnglesSet());
  EXPECT_EQ(impl->GetTangencyMaxRadConvexAngle(), 0.5);
  EXPECT_EQ(impl->GetTangencyMaxRadConcaveAngle(), 0.25);
  EXPECT_FALSE(impl->IsTangencyMaxRadAngleSet());
  EXPECT_EQ(impl->GetSubBodyFilterFaceList().Size(), 4);
  ASSERT_EQ(back->Run(), 0);
  KyrListPtrKyrFace again;
  back->GetFaceListResult(again);
  EXPECT_EQ(prism.Numbers(again), prism.Numbers(expected));

  KyrOrxStream reference;
  reference.BeginRead(output);
  EXPECT_TRUE(back->ReadReferenceOutput(reference));
  KyrOrxOutput text;
  EXPECT_TRUE(back->ValidateOutput(reference, text, 1)) << "the same faces";
  KyrListPtrKyrFace shuffled;
  for (int i = again.Size(); i >= 1; --i) shuffled.Append(again[i]);
  impl->SetReferenceInputFaceList(shuffled);
  EXPECT_TRUE(back->ValidateOutput(reference, text, 1)) << "in another order";
  shuffled.RemovePosition(1);
  impl->SetReferenceInputFaceList(shuffled);
  EXPECT_FALSE(back->ValidateOutput(reference, text, 1)) << "a face missing";
  shuffled.Append(again[1]);
  shuffled.Append(prism.Face(box::kBack));
  impl->SetReferenceInputFaceList(shuffled);
  EXPECT_FALSE(back->ValidateOutput(reference, text, 1)) << "a face added";
  back->Release();
  replay.Close();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Stopping cells recorded as an edge then a face read back as the face then the edge; custom
// names recorded outside the custom mode are dropped.
TEST_F(SelectFaceFixture, RecordAndReplay_StoppingOrderAndDroppedNames) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  Prism prism(kSplitBox);
  data_ = KyrTopData(configuration_, nullptr);
  auto* impl = new KyrGMTessformSelectFaceBasicImpl(
      &prism.Factory(), prism.Body(), configuration_, prism.Faces({box::kTopLeft}),
      VKTSF_CUSTOM_PROPAG_FUNCTION, static_cast<KyrListPtrKyrFace*>(nullptr));
  auto* op = new KyrGMTessformSelectFaceBasicOpe(&prism.Factory(), data_, impl);
  EXPECT_EQ(op->SetCustomPropagationFunction({}, "Name", "Lib"), 0x80004005L)
      << "an empty function; the names are kept";
  impl->SetPropagationMode(TANGENCY);
  KyrListPtrKyrCell stopping;
  stopping.Append(prism.EdgeBetween(box::kTopLeft, box::kLeft));
  stopping.Append(nullptr);
  stopping.Append(prism.Face(box::kBottom));
  op->SetStoppingCellList(stopping);
  const std::vector<uint8_t> input = RecordInput(op);
  op->Release();

  KyrExtOrxReplay replay;
  KyrGMTessformSelectFaceBasicOpe* back = Load(input, replay);
  ASSERT_NE(back, nullptr) << KyrOrxOutput::GetErr().GetText();
  const KyrListPtrKyrCell& read = back->GetImpl()->GetStoppingCellList();
  ASSERT_EQ(read.Size(), 2) << "the null cell is not recorded";
  EXPECT_EQ(TagOf(read[1]), TagOf(prism.Face(box::kBottom)));
  EXPECT_EQ(TagOf(read[2]), TagOf(prism.EdgeBetween(box::kTopLeft, box::kLeft)));
  EXPECT_EQ(back->GetImpl()->GetUserPropFunctName(), nullptr);
  EXPECT_FALSE(static_cast<bool>(back->GetImpl()->GetUserPropagFunction()));
  back->Release();
  replay.Close();
  KyrOrxOutput::RedirectStandardToStrings(false);
}

// Older records: a version 2 block (mode, inputs, stopping cells) replays without angle, filter
// nor test-type mode; a reference output of version 1 holds no face.
TEST_F(SelectFaceFixture, RecordAndReplay_OlderVersions) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  Prism prism(kSplitBox);
  KyrGMTessformSelectFaceBasicOpe* op = Make(prism, {box::kTopLeft}, TANGENCY);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  op->KyrTopOperator::WriteInput(out);
  out.OpenWriteStreamHeader(1);
  out.WriteShort(2, "iVersion");
  out.WriteShort(TANGENCY, "");
  out.WriteULong(1, "");
  out.WriteULong(static_cast<uint32_t>(TagOf(prism.Face(box::kTopLeft))), "");
  out.WriteULong(0, "");
  out.CloseWriteStreamHeader();
  const std::vector<uint8_t> input = out.EndWrite();
  op->Release();

  KyrExtOrxReplay replay;
  KyrGMTessformSelectFaceBasicOpe* back = Load(input, replay);
  ASSERT_NE(back, nullptr) << KyrOrxOutput::GetErr().GetText();
  KyrGMTessformSelectFaceBasicImpl* impl = back->GetImpl();
  EXPECT_FALSE(impl->IsTangencyMaxRadAngleSet());
  EXPECT_FALSE(impl->GetTestTypeMode());
  EXPECT_EQ(impl->GetSubBodyFilterFaceList().Size(), 0);
  ASSERT_EQ(back->Run(), 0);
  KyrListPtrKyrFace faces;
  back->GetFaceListResult(faces);
  EXPECT_EQ(prism.Numbers(faces), (std::vector<int>{box::kTopRight, box::kTopLeft}));

  KyrOrxStream old;
  old.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  old.OpenWriteStreamHeader(1);
  old.WriteShort(1, "iVersion");
  old.CloseWriteStreamHeader();
  KyrOrxStream reference;
  reference.BeginRead(old.EndWrite());
  EXPECT_TRUE(back->ReadReferenceOutput(reference));
  KyrOrxOutput text;
  EXPECT_FALSE(back->ValidateOutput(reference, text, 1)) << "two faces against none";
  back->Release();

  KyrOrxStream newer;
  newer.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  KyrGMTessformSelectFaceBasicOpe* writer = Make(prism, {box::kTopLeft}, TANGENCY);
  writer->KyrTopOperator::WriteInput(newer);
  writer->Release();
  newer.OpenWriteStreamHeader(1);
  newer.WriteShort(9, "iVersion");
  newer.CloseWriteStreamHeader();
  const std::vector<uint8_t> nine = newer.EndWrite();
  EXPECT_EQ(MessageOf([&] { Load(nine, replay); }), "TopOpInAllTopo_ERR_7505")
      << "a version beyond 8 is refused";
  replay.Close();
  KyrOrxOutput::RedirectStandardToStrings(false);
}

// A replayed custom selection finds its function among the registered ones by its names.
bool CrossIntoRight(KyrBody*, KyrEdge*, KyrFace*, KyrFace* g, KyrShell*);
KyrFace* gRight = nullptr;
bool CrossIntoRight(KyrBody*, KyrEdge*, KyrFace*, KyrFace* g, KyrShell*) {
  return TagOf(g) == TagOf(gRight);
}

TEST_F(SelectFaceFixture, RecordAndReplay_CustomFunctionFoundByName) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  Prism prism(kSplitBox);
  gRight = prism.Face(box::kRight);
  KyrOrxFunctionRegistry::Register("TestLib", "CrossIntoRight",
                                   reinterpret_cast<void*>(&CrossIntoRight));
  data_ = KyrTopData(configuration_, nullptr);
  auto* impl = new KyrGMTessformSelectFaceBasicImpl(
      &prism.Factory(), prism.Body(), configuration_, prism.Faces({box::kBottom}),
      VKTSF_CUSTOM_PROPAG_FUNCTION, static_cast<KyrListPtrKyrFace*>(nullptr));
  auto* op = new KyrGMTessformSelectFaceBasicOpe(&prism.Factory(), data_, impl);
  EXPECT_EQ(op->SetCustomPropagationFunction(&CrossIntoRight, "CrossIntoRight", "TestLib"), 0);
  const std::vector<uint8_t> input = RecordInput(op);
  op->Release();
  KyrExtOrxReplay replay;
  KyrGMTessformSelectFaceBasicOpe* back = Load(input, replay);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->Run(), 0);
  KyrListPtrKyrFace faces;
  back->GetFaceListResult(faces);
  EXPECT_EQ(prism.Numbers(faces), (std::vector<int>{box::kBottom, box::kRight}));
  back->Release();

  KyrOrxFunctionRegistry::Register("TestLib", "CrossIntoRight", nullptr);
  KyrGMTessformSelectFaceBasicOpe* lost = Load(input, replay);
  ASSERT_NE(lost, nullptr);
  EXPECT_NE(MessageOf([&] { lost->Run(); }), "") << "the custom mode without function fails";
  lost->Release();
  replay.Close();
  KyrOrxOutput::RedirectStandardToStrings(false);
}

// The face lists of the record are the face-editing framework's: the output block written
// here reads with the framework's reader, and a block written with the framework's writer
// reads here as the reference faces.
TEST_F(SelectFaceFixture, OutputBlock_FaceListInTheFrameworksRecord) {
  Prism prism(kSplitBox);
  KyrGMTessformSelectFaceBasicOpe* op = Make(prism, {box::kTopLeft}, TANGENCY);
  ASSERT_EQ(op->Run(), 0);
  KyrListPtrKyrFace selected;
  op->GetFaceListResult(selected);
  ASSERT_EQ(prism.Numbers(selected), (std::vector<int>{box::kTopRight, box::kTopLeft}));

  KyrOrxStream written;
  written.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  op->WriteOutput(written);
  const std::vector<uint8_t> ours = written.EndWrite();
  KyrOrxStream readBack;
  readBack.BeginRead(ours);
  const KyrStreamHeaderMark mark = readBack.OpenReadStreamHeader(1);
  short version = 0;
  readBack.ReadShort(version, "iVersion");
  EXPECT_EQ(version, 8);
  KyrListPtrKyrFace faces;
  KyrtfoFaceUtil::UnStreamFaceList(faces, readBack, &prism.Factory(), false);
  readBack.CloseReadStreamHeader(mark);
  EXPECT_EQ(prism.Numbers(faces), prism.Numbers(selected));

  KyrOrxStream theirs;
  theirs.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  theirs.OpenWriteStreamHeader(1);
  theirs.WriteShort(8, "iVersion");
  KyrtfoFaceUtil::StreamFaceList(prism.Faces({box::kLeft, box::kBottom}), theirs);
  theirs.CloseWriteStreamHeader();
  const std::vector<uint8_t> block = theirs.EndWrite();
  KyrOrxStream reference;
  reference.BeginRead(block);
  EXPECT_TRUE(op->ReadReferenceOutput(reference));
  EXPECT_EQ(prism.Numbers(op->GetImpl()->GetReferenceFaceList()),
            (std::vector<int>{box::kBottom, box::kLeft}));
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The dump is the text of a replay command.
TEST_F(SelectFaceFixture, Dump_ReplayCommandText) {
  Prism prism(kSplitBox);
  KyrGMTessformSelectFaceBasicOpe* op = Make(prism, {box::kTopLeft}, TANGENCY);
  op->SetTangencyMaxRadAngle(0.5);
  KyrOrxOutput out;
  op->Dump(out);
  const std::string text = out.GetText();
  for (const char* line :
       {"BEGIN OrxTESSFORM_SELECT_FACE_BASIC\n", "  SET PROPAGATION_MODE   TANGENCY\n",
        "_TangencyMaxRadAngle=0.5\n", "_TestTypeMode=FALSE\n", "  # _InputFaceHT.Size() = 1\n",
        "  COMPUTE\n\nEND OrxTESSFORM_SELECT_FACE_BASIC\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  op->Release();
}

// The stopping cells of the command text and the reference faces of a record are written by
// the face-editing list dump: a header with the count, then one numbered line per entry with
// its kind and persistent tag, and a blank line.
TEST_F(SelectFaceFixture, Dump_ListsInTheListDumpsForm) {
  const auto tagOf = [](const KyrIOrxObject* object) {
    const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
    return std::to_string(impl ? static_cast<unsigned>(impl->GetPersistentTag()) : 0u);
  };
  Prism prism(kSplitBox);
  KyrGMTessformSelectFaceBasicOpe* op = Make(prism, {box::kTopLeft}, TANGENCY);
  KyrEdge* edge = prism.EdgeBetween(box::kTopLeft, box::kTopRight);
  ASSERT_NE(edge, nullptr);
  KyrListPtrKyrCell stopping;
  stopping.Append(edge);
  op->SetStoppingCellList(stopping);
  KyrOrxOutput out;
  op->Dump(out);
  const std::string text = out.GetText();
  const std::string edgeTag = tagOf(edge);
  for (const std::string& lines :
       {"  _StoppingCellList.Size =1\n  _StoppingCellList[1] = Edge tag" + edgeTag + "\n\n",
        "  StoppingCell.Size =1\n  StoppingCell[1] = Edge tag" + edgeTag + "\n\n"})
    EXPECT_NE(text.find(lines), std::string::npos) << lines << "in\n" << text;

  op->GetImpl()->SetReferenceInputFaceList(prism.Faces({box::kLeft, box::kBottom}));
  KyrOrxStream unread;
  KyrOrxOutput reference;
  op->DumpOutput(unread, reference, 1);
  EXPECT_EQ(reference.GetText(),
            "  ReferenceResultFaceList.Size =2\n  ReferenceResultFaceList[1] =  tag" +
                tagOf(prism.Face(box::kLeft)) +
                "\n  ReferenceResultFaceList[2] =  tag" +
                tagOf(prism.Face(box::kBottom)) + "\n\n");
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
