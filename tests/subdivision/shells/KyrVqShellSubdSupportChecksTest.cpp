// Geometric questions about a shell (position of a point, orientation, a box beside a planar
// shell), the debug checks of results and scars, and the support routines of the shell steps,
// on the closed box [0, 2]^3.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"
#include "KyrVqShellSubdSupportFixture.h"
#include "KyrVqShell_SubdSupport.h"
#include "KyrVqVertex.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;

class KyrVqShellSubdSupportChecksTest : public KyrVqShellSubdSupportFixture {
 protected:
  void SetUp() override {
    KyrVqShellSubdSupportFixture::SetUp();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    KyrVqShellSubdSupportFixture::TearDown();
  }
  // A shell of the body holding the faces `faces` of the box, orientation 1.
  KyrVqShell* ShellOf(const std::vector<int>& faces) {
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    for (int i : faces) shell->AddFace(box_.faces[i], T);
    return shell;
  }
};

// A composite shell made for the question goes again; the rays answer inside the box and on
// its faces (the face hit named).
TEST_F(KyrVqShellSubdSupportChecksTest, CalculatePosition_LeavesNoCompositeBehind) {
  KyrSubdBoundingFace* on = Face(0);
  EXPECT_EQ(shell_->CalculatePosition(KyrMathPoint(5, 5, 5), &on), KyrSubdPositionOut);
  EXPECT_EQ(on, nullptr);
  EXPECT_EQ(shell_->GetComposite(), nullptr);
  EXPECT_EQ(shell_->CalculatePosition(KyrMathPoint(1, 1, 1), nullptr), KyrSubdPositionIn);
  EXPECT_EQ(shell_->GetComposite(), nullptr);
  on = nullptr;
  EXPECT_EQ(shell_->CalculatePosition(KyrMathPoint(1, 1, 0), &on), KyrSubdPositionBoundary);
  EXPECT_EQ(on, Face(0));
  EXPECT_EQ(shell_->GetComposite(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());

  KyrSubdCompositeShell* own = shell_->CreateEmptyComposite();
  EXPECT_EQ(shell_->CalculatePosition(KyrMathPoint(-1, 0, 0), nullptr), KyrSubdPositionOut);
  EXPECT_EQ(shell_->GetComposite(), own) << "an existing composite stays";
}

TEST_F(KyrVqShellSubdSupportChecksTest, CalculateOrientation_NeedsTheComposite) {
  EXPECT_EQ(SubdCodeOf([&] { shell_->CalculateOrientation(); }), 0x2000cu);
}

struct AsideCase {
  const char* name;
  std::vector<int> faces;  // faces of the box in the shell; faces[0] is z = 0
  KyrMathPoint lo, hi;
  int expected;
};
void PrintTo(const AsideCase& c, std::ostream* os) { *os << c.name; }

class KyrVqShellSubdSupportAsideTest : public KyrVqShellSubdSupportChecksTest,
                                       public ::testing::WithParamInterface<AsideCase> {};

TEST_P(KyrVqShellSubdSupportAsideTest, Aside_OnlyAOnePlaneShellWithTheBoxOffItsPlane) {
  const AsideCase& c = GetParam();
  EXPECT_EQ(ShellOf(c.faces)->Aside(KyrMathBox(c.lo, c.hi)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqShellSubdSupportAsideTest,
    ::testing::Values(AsideCase{"AboveThePlane", {0}, {0, 0, 1}, {1, 1, 3}, 1},
                      AsideCase{"BelowThePlane", {0}, {5, 5, -3}, {6, 6, -1}, 1},
                      AsideCase{"AcrossThePlaneFarFromTheFace", {0}, {7, 7, -1}, {8, 8, 1}, 0},
                      AsideCase{"TouchingThePlane", {0}, {0, 0, 0}, {1, 1, 1}, 0},
                      AsideCase{"TwoPlanarFaces", {0, 1}, {0, 0, 3}, {1, 1, 4}, 0}),
    [](const ::testing::TestParamInfo<AsideCase>& info) { return std::string(info.param.name); });

TEST_F(KyrVqShellSubdSupportChecksTest, CheckResults_OccurrencesMustLieOnTheShell) {
  shell_->RepairUpwardLinksOfFaces(0, 0);
  shell_->CheckResults(nullptr);
  KyrSubdIntersectionVertex onFace;
  onFace.SetContainer(Face(0));
  KyrSubdArrayOccurenceP results;
  results.Add(&onFace);
  shell_->CheckResults(&results);
  KyrVqShell* other = ShellOf({});
  EXPECT_EQ(SubdCodeOf([&] { other->CheckResults(&results); }), 0x2000du);
  results.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { shell_->CheckResults(&results); }), 0x2000du);
  onFace.SetContainer(nullptr);
}

TEST_F(KyrVqShellSubdSupportChecksTest, CheckScar_WalksTheComponents) {
  EXPECT_EQ(SubdCodeOf([&] { shell_->CheckScar(); }), 0x2000du);
  auto* component = new KyrSubdComponentShell();
  a_.AddBoundingFace(Face(0), T);
  a_.AddComponentShell(component);
  shell_->CreateEmptyComposite()->AppendComponent(component, T);
  shell_->CheckScar();
  a_.SetCollectorMark(1);
  EXPECT_EQ(SubdCodeOf([&] { shell_->CheckScar(); }), 0x2000du) << "a dead skin";
  a_.SetCollectorMark(0);
}

// Inverting twice gives the flag back; a full loop ends with the flag clear.
TEST_F(KyrVqShellSubdSupportChecksTest, InvertLoopsOfFaces_InvertsOrClearsTheReversedFlag) {
  KyrVqShellInvertLoopsOfFaces(nullptr);
  KyrSubdArrayOccurenceP faces;
  faces.Add(Face(0));
  KyrVqLoop* loop = (*box_.faces[0]->GetDomains())[0]->CastToLoop();
  ASSERT_NE(loop, nullptr);
  const bool before = loop->IsReversedInFace();
  KyrVqShellInvertLoopsOfFaces(&faces);
  EXPECT_EQ(loop->IsReversedInFace(), !before);
  KyrVqShellInvertLoopsOfFaces(&faces);
  EXPECT_EQ(loop->IsReversedInFace(), before);
  faces.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { KyrVqShellInvertLoopsOfFaces(&faces); }), 0x2000du);
}

TEST_F(KyrVqShellSubdSupportChecksTest, SwapSideShellsOfFaces_OnlyWhereTheSidesDiffer) {
  KyrVqShell* other = ShellOf({});
  Face(0)->SetLeftShell(shell_);
  Face(0)->SetRightShell(other);
  Face(1)->SetLeftShell(shell_);
  Face(1)->SetRightShell(shell_);
  KyrSubdArrayOccurenceP faces;
  faces.Add(Face(0));
  faces.Add(Face(1));
  KyrVqShellSwapSideShellsOfFaces(&faces);
  EXPECT_EQ(Face(0)->GetLeftShell(), other);
  EXPECT_EQ(Face(0)->GetRightShell(), shell_);
  EXPECT_EQ(Face(1)->GetLeftShell(), shell_);
  EXPECT_EQ(Face(1)->GetRightShell(), shell_);
  KyrVqShellSwapSideShellsOfFaces(nullptr);
}

TEST_F(KyrVqShellSubdSupportChecksTest, OneSidedLinkTest_NeedsANullListToFail) {
  EXPECT_EQ(SubdCodeOf([&] { KyrVqShellOneSidedLinkTest(nullptr); }), 0x2000du);
  KyrSubdArrayIntersectionVertexP empty;
  EXPECT_FALSE(KyrVqShellOneSidedLinkTest(&empty));
  empty.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { KyrVqShellOneSidedLinkTest(&empty); }), 0x2000du);
}

// Only a vertex with exactly one of its two edge links set (and no corner limit) makes the
// answer TRUE; one with both links or none does not.
TEST_F(KyrVqShellSubdSupportChecksTest, OneSidedLinkTest_OneLinkExactly) {
  KyrSubdIntersectionVertex none, one, two, after;
  KyrSubdBoundingVertex a, b, c, d;
  one.SetBoundingLink(1, &a);
  two.SetBoundingLink(1, &b);
  two.SetBoundingLink(-1, &c);
  after.SetBoundingLink(-1, &d);
  struct Case {
    const char* name;
    std::vector<KyrSubdIntersectionVertex*> vertices;
    bool answer;
  };
  const Case cases[] = {{"no link", {&none}, false},
                        {"both links", {&two}, false},
                        {"both and none", {&two, &none}, false},
                        {"the link before", {&none, &one}, true},
                        {"the link after", {&after, &two}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSubdArrayIntersectionVertexP vertices;
    for (KyrSubdIntersectionVertex* v : c.vertices) vertices.Add(v);
    EXPECT_EQ(KyrVqShellOneSidedLinkTest(&vertices), c.answer);
  }
  one.SetBoundingLink(1, nullptr);
  two.SetBoundingLink(1, nullptr);
  two.SetBoundingLink(-1, nullptr);
  after.SetBoundingLink(-1, nullptr);
}

TEST_F(KyrVqShellSubdSupportChecksTest, DanglingSpurTest_RefusesMissingArguments) {
  EXPECT_EQ(SubdCodeOf([&] { KyrVqShellDanglingSpurTest(nullptr, nullptr); }), 0x20002u);
}

TEST_F(KyrVqShellSubdSupportChecksTest, LockShells_LocksEveryShell) {
  KyrVqShell::LockShells(nullptr);
  KyrSubdArrayVqShellP shells;
  KyrVqShell* other = ShellOf({});
  shells.Add(shell_);
  shells.Add(other);
  KyrVqShell::LockShells(&shells);
  EXPECT_TRUE(shell_->IsEquationLocked());
  EXPECT_TRUE(other->IsEquationLocked());
  shells.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { KyrVqShell::LockShells(&shells); }), 0x2000du);
}

// The journal of a boundary healing needs its shell, its three face arrays and its output
// arrays, a session with a container body and a configuration, and no null face; with nothing
// to sort, the healed shell alone comes back, locked.
TEST_F(KyrVqShellSubdSupportChecksTest, HealBoundaryJournal_ChecksEverythingFirst) {
  KyrSubdArrayBoundingFaceP faces;
  KyrSubdArrayBoundingFaceP withNull;
  withNull.Add(nullptr);
  KyrSubdArrayVqShellP shells;
  KyrSubdArrayVqShellP newShells;
  struct Row {
    const char* what;
    KyrVqShell* shell;
    KyrSubdArrayBoundingFaceP* third;
    KyrSubdArrayVqShellP* output;
    bool inSession;
    bool withContainer;
  };
  const Row rows[] = {
      {"no shell", nullptr, &faces, &newShells, true, true},
      {"no face array", shell_, nullptr, &newShells, true, true},
      {"no output", shell_, &faces, nullptr, true, true},
      {"no session", shell_, &faces, &newShells, false, true},
      {"no container body", shell_, &faces, &newShells, true, false},
      {"a null face", shell_, &withNull, &newShells, true, true},
  };
  auto call = [&](const Row& row) {
    KyrVqShell::HealBoundaryJournal(row.shell, &faces, &faces, row.third, &shells, row.output);
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (!row.inSession) {
      EXPECT_EQ(SubdCodeOf([&] { call(row); }), 0x2000du);
      continue;
    }
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_ContainerBody = row.withContainer ? brep_.Body() : nullptr;
      EXPECT_EQ(SubdCodeOf([&] { call(row); }), 0x2000du);
      parameters->_ContainerBody = nullptr;
    });
  }
  EXPECT_FALSE(shell_->IsEquationLocked()) << "nothing is locked before the faces are checked";
  newShells.RemoveAllFrom(0);
  shells.Add(shell_);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    parameters->_ContainerBody = brep_.Body();
    const Row good{"all given", shell_, &faces, &newShells, true, true};
    EXPECT_EQ(OwedMemberMetBy([&] { call(good); }), "");
    parameters->_ContainerBody = nullptr;
  });
  ASSERT_EQ(newShells.GetCount(), 1);
  EXPECT_EQ(newShells[0], shell_);
  EXPECT_EQ(shell_->GetNbFaces(), 6);
  EXPECT_TRUE(shell_->IsEquationLocked());
  shell_->LockEquation(0);
}

// The pieces of a healed box that the rebuild left out of it: the top face, external, closes
// the shell's free edges and joins it; the bottom face, badly oriented, is turned over (its loop
// reversed, its side shells swapped) and joins it the other way round; a face far away stands
// alone in a shell of its own; an included piece is taken out, and of its cells only those that
// no kept shell uses (here the face itself) are journalled as deleted.
TEST_F(KyrVqShellSubdSupportChecksTest, HealBoundaryJournal_SortsThePiecesAndJournalsTheIncluded) {
  auto pieceOf = [&](int i) {
    KyrSubdBoundingFace* face = Face(i);
    shell_->UnlinkFace(face, 0);
    face->SetLeftShell(shell_);
    face->SetRightShell(nullptr);
    return face;
  };
  KyrSubdBoundingFace* bottom = pieceOf(4);
  KyrSubdBoundingFace* top = pieceOf(5);
  KyrSubdBoundingFace* included = pieceOf(3);
  KyrVqFace* far = brep_.MakeFace(KyrMathPoint(0, 0, 10), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrSubdBoundingFace* away = far->GetSubdFace();
  away->SetLeftShell(shell_);
  ASSERT_EQ(shell_->GetNbFaces(), 3);
  KyrVqLoop* bottomLoop = KyrTestBrep::Loops(box_.faces[4])[0];
  const bool reversed = bottomLoop->IsReversedInFace();

  KyrSubdArrayBoundingFaceP badlyOriented;
  KyrSubdArrayBoundingFaceP inside;
  KyrSubdArrayBoundingFaceP external;
  badlyOriented.Add(bottom);
  inside.Add(included);
  external.Add(away);
  external.Add(top);
  KyrSubdArrayVqShellP shells;
  shells.Add(shell_);
  KyrSubdArrayVqShellP newShells;
  KyrOrxJournalList journal;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    parameters->_ContainerBody = brep_.Body();
    parameters->_Journal = &journal;
    EXPECT_EQ(OwedMemberMetBy([&] {
                KyrVqShell::HealBoundaryJournal(shell_, &badlyOriented, &inside, &external, &shells,
                                                &newShells);
              }),
              "");
    parameters->_Journal = nullptr;
    parameters->_ContainerBody = nullptr;
  });

  ASSERT_EQ(newShells.GetCount(), 2);
  EXPECT_EQ(newShells[0], shell_);
  EXPECT_EQ(shell_->GetNbFaces(), 5) << "three sides, the bottom and the top";
  KyrVqShell* alone = newShells[1];
  ASSERT_EQ(alone->GetNbFaces(), 1);
  EXPECT_EQ(alone->GetOrientedFaces()[0], far);
  EXPECT_EQ(bottomLoop->IsReversedInFace(), !reversed);
  EXPECT_EQ(bottom->GetOriVsShell(shell_), KyrSubdBooleanFalse);
  EXPECT_EQ(top->GetOriVsShell(shell_), KyrSubdBooleanTrue);
  const KyrVqOrientedFaces& faces = shell_->GetOrientedFaces();
  for (int i = 0; i < faces.Size(); ++i) {
    KyrVqFace* face = nullptr;
    short orientation = 0;
    faces.Access(i, face, orientation);
    EXPECT_NE(face, box_.faces[3]) << "the included piece is out";
    if (face == box_.faces[4]) {
      EXPECT_EQ(orientation, -1) << "the bottom turned over";
    }
    if (face == box_.faces[5]) {
      EXPECT_EQ(orientation, 1);
    }
  }
  EXPECT_EQ(included->GetLeftShell(), nullptr) << "no side link to the shell it left";
  ASSERT_EQ(journal.GetNumberOfChildren(), 1);
  auto* item = dynamic_cast<KyrOrxJournalItem*>(journal.Last());
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->GetFirstObjs().Size(), 1);
  EXPECT_EQ(item->GetFirstObjs()[1], box_.faces[3]->GetInterface());
  EXPECT_TRUE(NoOwedMemberMet());
  for (KyrVqShell* shell : {shell_, alone}) shell->LockEquation(0);
}

TEST_F(KyrVqShellSubdSupportChecksTest, CollectProjectionResults_NothingWithoutEdges) {
  KyrSubdArrayOccurenceP results;
  KyrVqShell::CollectProjectionResults(nullptr, results);
  EXPECT_EQ(results.GetCount(), 0);
  KyrSubdArrayConfusedEdgeP edges;
  edges.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { KyrVqShell::CollectProjectionResults(&edges, results); }), 0x2000du);
}

// Without fast-run context every face with an engine face whose box meets the given box.
TEST_F(KyrVqShellSubdSupportChecksTest, SelectFacesForFastRun_WithoutContextTakesFacesInTheBox) {
  KyrVqOrientedFaces selected;
  KyrVqShell::SelectFacesForFastRun(nullptr, 1, T, KyrSubdBooleanFalse, shell_->GetOrientedFaces(),
                                    KyrMathBox(KyrMathPoint(1.5, 1.5, 1.5), KyrMathPoint(3, 3, 3)),
                                    selected);
  ASSERT_EQ(selected.Size(), 3) << "z = 2, y = 2 and x = 2";
  EXPECT_EQ(selected[0], box_.faces[1]);
  EXPECT_EQ(selected[1], box_.faces[3]);
  EXPECT_EQ(selected[2], box_.faces[5]);
}

}  // namespace

namespace {

// The box's shell is rebuilt into one new shell of six faces, put in its place.
TEST_F(KyrVqShellSubdSupportChecksTest, RecomposeHealedShells_RebuildsEachShellWithFaces) {
  KyrSubdArrayVqShellP shells;
  KyrVqShell* empty = ShellOf({});
  shells.Add(shell_);
  shells.Add(empty);
  KyrSubdArrayVqShellP firstShells;
  firstShells[0] = nullptr;
  firstShells[1] = nullptr;
  KyrSubdArrayVqShellP otherShells;
  KyrVqShell::RecomposeHealedShells(shells, brep_.Body(), firstShells, otherShells, 0);
  ASSERT_NE(firstShells[0], nullptr);
  EXPECT_NE(firstShells[0], shell_);
  EXPECT_EQ(firstShells[0]->GetNbFaces(), 6);
  EXPECT_EQ(firstShells[1], nullptr) << "an empty shell is left alone";
  EXPECT_EQ(otherShells.GetCount(), 0);
  shells.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrVqShell::RecomposeHealedShells(shells, brep_.Body(), firstShells, otherShells, 0);
            }),
            0x2000du);
}

}  // namespace

namespace {

// A vertex with exactly one bounding link and no confusion limit is enough; both links or none
// do not count.
TEST_F(KyrVqShellSubdSupportChecksTest, OneSidedLinkTest_ExactlyOneBoundingLink) {
  KyrSubdIntersectionVertex oneSided;
  KyrSubdIntersectionVertex twoSided;
  KyrSubdIntersectionVertex free;
  KyrSubdIntersectionVertex partner;
  oneSided.SetBoundingLink(-1, &partner);
  twoSided.SetBoundingLink(1, &partner);
  twoSided.SetBoundingLink(-1, &partner);
  KyrSubdArrayIntersectionVertexP none;
  none.Add(&twoSided);
  none.Add(&free);
  EXPECT_FALSE(KyrVqShellOneSidedLinkTest(&none));
  KyrSubdArrayIntersectionVertexP some;
  some.Add(&twoSided);
  some.Add(&oneSided);
  EXPECT_TRUE(KyrVqShellOneSidedLinkTest(&some));
  free.SetCollectorMark(1);
  EXPECT_EQ(SubdCodeOf([&] { KyrVqShellOneSidedLinkTest(&none); }), 0x2000du) << "a dead vertex";
  free.SetCollectorMark(0);
  oneSided.ClearBoundingLink(-1);
  twoSided.ClearBoundingLink(1);
  twoSided.ClearBoundingLink(-1);
}

// The vertex a confused edge projects to, else its intersection edge; none is an error.
TEST_F(KyrVqShellSubdSupportChecksTest, CollectProjectionResults_VertexElseEdge) {
  KyrSubdIntersectionVertex vertex;
  KyrSubdIntersectionEdge edge;
  KyrSubdConfusedEdge toVertex;
  KyrSubdConfusedEdge toEdge;
  toVertex.SetProjectionResult(&vertex);
  toEdge.SetProjectionResult(&edge);
  KyrSubdArrayConfusedEdgeP edges;
  edges.Add(&toVertex);
  edges.Add(&toEdge);
  KyrSubdArrayOccurenceP results;
  KyrVqShell::CollectProjectionResults(&edges, results);
  ASSERT_EQ(results.GetCount(), 2);
  EXPECT_EQ(results[0], &vertex);
  EXPECT_EQ(results[1], &edge);
  KyrSubdConfusedEdge without;
  edges.Add(&without);
  EXPECT_EQ(SubdCodeOf([&] { KyrVqShell::CollectProjectionResults(&edges, results); }), 0x2000du);
  toVertex.SetProjectionResult(nullptr);
  toEdge.SetProjectionResult(nullptr);
}

// Two linked intersection edges lying in faces: neither container is a model edge.
TEST_F(KyrVqShellSubdSupportChecksTest, DanglingSpurTest_FalseOffModelEdges) {
  KyrSubdIntersectionEdge e;
  KyrSubdIntersectionEdge t;
  e.SetInter(&t);
  t.SetInter(&e);
  e.SetContainer(Face(0));
  t.SetContainer(Face(2));
  EXPECT_FALSE(KyrVqShellDanglingSpurTest(&e, brep_.Vertex(KyrMathPoint(0, 0, 0))));
  EXPECT_FALSE(KyrVqShellDanglingSpurTest(&t, brep_.Vertex(KyrMathPoint(0, 0, 0))));
  e.SetCollectorMark(1);
  EXPECT_EQ(
      SubdCodeOf([&] { KyrVqShellDanglingSpurTest(&e, brep_.Vertex(KyrMathPoint(0, 0, 0))); }),
      0x20002u);
  e.SetCollectorMark(0);
  e.SetContainer(nullptr);
  t.SetContainer(nullptr);
  e.SetInter(nullptr);
  t.SetInter(nullptr);
}

}  // namespace

namespace {

// A spur along the edge E between the faces z = 0 and y = 0 of the box: the intersection edge
// e lies in the face z = 0 from V = (0, 0, 0) to W = (2, 0, 0), linked to t lying in the face
// y = 0's curve of E. Two more intersection edges of the shell end at W, linked to edges in the
// faces around E. The edges and their ends go at the end, out of their faces and model
// vertices.
class KyrVqShellSubdSupportSpurTest : public KyrVqShellSubdSupportChecksTest {
 protected:
  void TearDown() override {
    for (KyrSubdBoundingVertex* end : ends_) {
      if (KyrVqVertex* model = end->GetVqVertex()) model->RemoveOccurence(end, 0);
      end->SetEdge(nullptr);
    }
    for (KyrSubdIntersectionEdge* edge : edges_) {
      edge->SetStart(nullptr);
      edge->SetEnd(nullptr);
      edge->SetInter(nullptr);
      edge->SetContainer(nullptr);
    }
    for (KyrSubdBoundingVertex* end : ends_) Give(end);
    for (KyrSubdIntersectionEdge* edge : edges_) Give(edge);
    KyrVqShellSubdSupportChecksTest::TearDown();
  }
  static void Give(KyrSubdOccurence* made) {
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
  }
  void SetUp() override {
    KyrVqShellSubdSupportChecksTest::SetUp();
    shell_->RepairUpwardLinksOfFaces(0, 0);
    v_ = brep_.Vertex(KyrMathPoint(0, 0, 0));
    w_ = brep_.Vertex(KyrMathPoint(2, 0, 0));
    KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
    ASSERT_NE(edge, nullptr);
    KyrSubdEdgeCurve* curve = CurveOf(edge, 2);
    ASSERT_NE(curve, nullptr);
    e_ = Linked(Face(0), curve);
    e_->SetStart(End(e_, v_));
    triple_ = End(e_, w_);
    e_->SetEnd(triple_);
    Linked(Face(0), Face(2))->SetEnd(End(nullptr, w_));
    Linked(Face(0), Face(0))->SetEnd(End(nullptr, w_));
  }
  // A new intersection edge in the face `container` linked to one in `other`.
  KyrSubdIntersectionEdge* Linked(KyrSubdOccurence* container, KyrSubdOccurence* other) {
    auto* edge = new KyrSubdIntersectionEdge();
    auto* inter = new KyrSubdIntersectionEdge();
    edge->SetContainerAndDimension(container, container->GetDimension() - 1);
    inter->SetContainerAndDimension(other, other->GetDimension() - 1);
    edge->SetInter(inter);
    inter->SetInter(edge);
    last_ = edge;
    edges_.push_back(edge);
    edges_.push_back(inter);
    return edge;
  }
  // A bounding vertex of `vertex` at the end of `edge` (the last edge made when null).
  KyrSubdBoundingVertex* End(KyrSubdIntersectionEdge* edge, KyrVqVertex* vertex) {
    auto* bounding = new KyrSubdBoundingVertex();
    bounding->SetEdge(edge ? edge : last_);
    vertex->LinkOccurence(bounding);
    ends_.push_back(bounding);
    return bounding;
  }

  KyrVqVertex* v_ = nullptr;
  KyrVqVertex* w_ = nullptr;
  KyrSubdIntersectionEdge* e_ = nullptr;
  KyrSubdIntersectionEdge* last_ = nullptr;
  KyrSubdBoundingVertex* triple_ = nullptr;
  std::vector<KyrSubdIntersectionEdge*> edges_;
  std::vector<KyrSubdBoundingVertex*> ends_;
};

TEST_F(KyrVqShellSubdSupportSpurTest, DanglingSpurTest_OneEdgeAtVAndThreeAtW) {
  KyrSubdArrayIntersectionEdgeP atW;
  KyrVqShellCollectIntersectionEdgesAtVertex(w_, shell_, atW);
  EXPECT_EQ(atW.GetCount(), 3);
  EXPECT_TRUE(KyrVqShellDanglingSpurTest(e_, v_));
  EXPECT_FALSE(KyrVqShellDanglingSpurTest(e_, w_)) << "the single end is not on the vertex";
}

// Twin data that records nothing does not stop the test; a twin vertex does.
TEST_F(KyrVqShellSubdSupportSpurTest, DanglingSpurTest_FalseWhenTheTripleEndHasATwin) {
  triple_->CreateTwinData();
  EXPECT_TRUE(KyrVqShellDanglingSpurTest(e_, v_));
  auto* twin = new KyrSubdBoundingVertex();
  triple_->SetTwinVertex(twin);
  EXPECT_FALSE(KyrVqShellDanglingSpurTest(e_, v_));
  triple_->SetTwinVertex(nullptr);
  Give(twin);
}

TEST_F(KyrVqShellSubdSupportSpurTest, DanglingSpurTest_FalseForOtherCounts) {
  Linked(Face(0), Face(2))->SetEnd(End(nullptr, v_));
  EXPECT_FALSE(KyrVqShellDanglingSpurTest(e_, v_)) << "two at V, three at W";
}

}  // namespace
