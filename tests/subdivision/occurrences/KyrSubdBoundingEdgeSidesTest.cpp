// The bounding edge in a loop of a face: the walk over gaps in hermetic domains, the nearest gap,
// its side against the shells of its face, the wall limit, and the operations its kinds add.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kNotOffered = 0x20002;

// A gap of a hermetised domain: the virtual-edge kind, without parametric support.
class Gap : public KyrSubdEdgeCurve {
 public:
  uint32_t GetSubdType() const override { return kVirtualEdgeType; }
  KyrCurve* HasParametricSupport() override { return nullptr; }
};

class Face : public KyrSubdFaceSurface {
 public:
  void SetShells(KyrVqShell* left, KyrVqShell* right) {
    _LeftShell = left;
    _RightShell = right;
  }
  ~Face() override {
    SetShells(nullptr, nullptr);
    SetClass(nullptr);
    PreDeleteClean();
  }
};

void Chain(std::initializer_list<KyrSubdBoundingEdge*> edges) {
  std::vector<KyrSubdBoundingEdge*> list(edges);
  for (std::size_t i = 0; i < list.size(); ++i) {
    list[i]->SetNextInEdgeDomain(list[(i + 1) % list.size()]);
    list[(i + 1) % list.size()]->SetPreviousInEdgeDomain(list[i]);
  }
}

class KyrSubdBoundingEdgeSidesTest : public ::testing::Test {
 protected:
  KyrVqLoop* NewLoop() {
    return KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
  }
  KyrVqShell* NewShell() {
    return KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  }
  KyrGeoFactory factory_;
};

}  // namespace

// The next edge after an edge followed by a gap, by the hermetic state of the domain.
struct WalkRow {
  const char* name;
  bool hermetic, frozen;
  bool answersGap;
};
void PrintTo(const WalkRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdBoundingEdgeWalk : public ::testing::TestWithParam<WalkRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrSubdBoundingEdgeWalk, NextOverAGap_DependsOnTheDomain) {
  const WalkRow& row = GetParam();
  KyrVqLoop* loop = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
  if (row.hermetic) loop->SetIsHermetic();
  if (row.frozen) loop->SetIsFrozenAndNaturalyHermetic();
  KyrSubdEdgeCurve a, b;
  Gap gap;
  Chain({&a, &gap, &b});
  for (KyrSubdBoundingEdge* e : std::initializer_list<KyrSubdBoundingEdge*>{&a, &gap, &b})
    e->SetEdgeDomain(loop);
  KyrSubdBoundingEdge* expected = row.answersGap ? static_cast<KyrSubdBoundingEdge*>(&gap) : &b;
  EXPECT_EQ(a.GetNextInEdgeDomain(), expected);
  EXPECT_EQ(a.GetNextInEdgeDomainBis(), expected);
  EXPECT_EQ(b.GetPreviousInEdgeDomain(), row.answersGap ? expected : &a);
  for (KyrSubdBoundingEdge* e : std::initializer_list<KyrSubdBoundingEdge*>{&a, &gap, &b})
    e->SetEdgeDomain(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSubdBoundingEdgeWalk,
                         ::testing::Values(WalkRow{"NotHermetic", false, false, true},
                                           WalkRow{"HermeticNotFrozen", true, false, false},
                                           WalkRow{"HermeticFrozenNaturally", true, true, true}),
                         [](const ::testing::TestParamInfo<WalkRow>& info) {
                           return info.param.name;
                         });

TEST_F(KyrSubdBoundingEdgeSidesTest, NearestGap_IsTheFirstEdgeWithoutSupport) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrSubdEdgeCurve a, b, c;
  for (KyrSubdEdgeCurve* e : {&a, &b, &c}) e->SetSupportCurve(line);
  Chain({&a, &b, &c});
  EXPECT_EQ(a.GetNextGapInEdgeDomain(), nullptr);  // one full turn without gap
  EXPECT_EQ(a.GetPreviousGapInEdgeDomain(), nullptr);
  Gap gap;
  Chain({&a, &b, &gap, &c});
  EXPECT_EQ(a.GetNextGapInEdgeDomain(), &gap);
  EXPECT_EQ(a.GetPreviousGapInEdgeDomain(), &gap);
  EXPECT_EQ(c.GetPreviousGapInEdgeDomain(), &gap);
  for (KyrSubdEdgeCurve* e : {&a, &b, &c}) e->SetSupportCurve(nullptr);
}

TEST_F(KyrSubdBoundingEdgeSidesTest, SubdSide_AgainstTheShellsOfTheFace) {
  KyrVqLoop* loop = NewLoop();
  KyrVqEdge* model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrVqFace* modelFace = KyrTestModel::Make(factory_, &KyrVqFace::CreationOrx)->CastToFace();
  KyrVqShell* left = NewShell();
  KyrVqShell* right = NewShell();
  KyrVqShell* other = NewShell();
  Face f;
  f.SetClass(modelFace);
  loop->SetFace(&f);
  KyrSubdEdgeCurve e;
  e.SetEdgeDomain(loop);
  e.SetClass(model);
  e.SetOriVsClass(KyrSubdBooleanTrue);
  e.SetOriVsEdgeDomain(KyrSubdBooleanTrue);

  const short side = e.GetSubdSide(nullptr, 0);
  ASSERT_TRUE(side == 1 || side == -1);
  EXPECT_EQ(e.IsWallLimit(), KyrSubdBooleanFalse);
  f.SetShells(left, right);
  EXPECT_EQ(e.IsWallLimit(), KyrSubdBooleanTrue);
  // Mode 1 reads the face's left and right shells.
  EXPECT_EQ(e.GetSubdSide(left, 1), side);
  EXPECT_EQ(e.GetSubdSide(right, 1), -side);
  EXPECT_EQ(e.GetSubdSide(other, 1), 2);
  // Mode 0 reads the face's upward entries.
  f.GetUpwardTopology().Append(left, 0);
  f.GetUpwardTopology().Append(right, 1);
  EXPECT_EQ(e.GetSubdSide(left, 0), -side);
  EXPECT_EQ(e.GetSubdSide(right, 0), side);
  EXPECT_EQ(e.GetSubdSide(other, 0), 2);

  // Turning the edge against its class turns its side.
  e.SetOriVsClass(KyrSubdBooleanFalse);
  EXPECT_EQ(e.GetSubdSide(nullptr, 0), -side);

  // An upward entry with another tag than 0 and 1 is an invalid modelling of the model.
  f.GetUpwardTopology().SetTag(0, 3);
  EXPECT_EQ(KyrTestModel::CodeOf([&] { e.GetSubdSide(left, 0); }), 0x20009);
  f.GetUpwardTopology().SetTag(0, 0);

  // On a loop located 2 the side gives no orientation against the domain.
  loop->SetLocation(2);
  e.SetSide(1);
  EXPECT_EQ(e.GetOriVsEdgeDomain(), 0);

  // With a single upward entry the shell is the edge's single top-level domain.
  EXPECT_EQ(e.RetrieveSingleTopLevelDomain(), nullptr);
  f.GetUpwardTopology().RemoveAt(1);
  EXPECT_EQ(e.RetrieveSingleTopLevelDomain(), left);
  EXPECT_EQ(e.GetHighestDomain(), left);

  loop->SetFace(nullptr);
  e.SetClass(nullptr);
  e.SetEdgeDomain(nullptr);
}

TEST_F(KyrSubdBoundingEdgeSidesTest, AddedOperations_AreRefusedOrNeutralOnAPlainBoundingEdge) {
  KyrSubdEdgeCurve e;
  KyrSubdBoundingEdge& b = e;
  KyrSubdArrayOccurenceP faces;
  KyrSubdBoundingEdge* left = nullptr;
  KyrSubdBoundingEdge* right = nullptr;
  KyrSubdBoolean side = KyrSubdBooleanUnset;
  KyrMathPoint point;
  const std::function<void()> refused[] = {
      [&] { b.RetrieveLeftRight(faces, left, right); }, [&] { b.DumpScarEdges(); },
      [&] { b.GetHighestDomain(); },  // neither loop nor wire
  };
  for (const auto& call : refused) EXPECT_EQ(CodeOf(call), kNotOffered);
  // An edge curve runs along its own limit.
  EXPECT_EQ(b.RetrieveOriVsLimit(), KyrSubdBooleanTrue);
  // The edge curve answers its own propagation, scar and point away from the scars: without a
  // skin, a session or a class it refuses.
  ForgetOwedMembersMet();
  EXPECT_EQ(CodeOf([&] { b.AddAdjacentFacesVs3DDisconnector(nullptr, nullptr, 0); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { b.BuildScar(); }), 0x2000du);
  // So are its flattening onto an intersection edge and the end of its multi-confusion: without
  // an intersection edge or a confused partner it refuses.
  EXPECT_EQ(CodeOf([&] { b.DestroyMultiConfused(); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { b.Flatten(nullptr, KyrSubdBooleanTrue); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { b.EvaluateXYZPointOutOfScar(point, side); }), 0x2000cu);
  EXPECT_EQ(side, KyrSubdBooleanFalse);
  EXPECT_TRUE(NoOwedMemberMet());
  // The edge curve answers its left and right from its twin data, which it does not have.
  EXPECT_EQ(CodeOf([&] { b.RetrieveLeft(side); }), 0x2000cu);
  EXPECT_EQ(CodeOf([&] { b.RetrieveRight(side); }), 0x2000cu);
  EXPECT_EQ(b.GetFlattened(), nullptr);
  b.SetMultiConfusedOnHomologue(KyrSubdBooleanTrue);
  b.LinkWithCutting(nullptr, nullptr);
  b.TouchDownTopology(nullptr, KyrSubdBooleanTrue, KyrSubdBooleanTrue, faces, 0.0, nullptr);
  EXPECT_EQ(faces.GetCount(), 0);
}

namespace {

// An edge curve that knows its neighbour across each shell.
class AroundEdge : public KyrSubdEdgeCurve {
 public:
  KyrSubdEdge* GetAdjacentEdge(KyrVqTopology* topology, int) override {
    auto it = adjacent.find(topology);
    return it == adjacent.end() ? nullptr : it->second;
  }
  std::map<KyrVqTopology*, KyrSubdEdge*> adjacent;
};

}  // namespace

// Three faces around an edge: the edge's face F1 between shells L and R, F2 between L and M, F3
// between M and R. From L the edge's neighbour lies on F2, and from M F2's on F3.
TEST_F(KyrSubdBoundingEdgeSidesTest, ContainerFace_WalksAroundTheEdgeThroughTheShells) {
  KyrVqShell* l = NewShell();
  KyrVqShell* r = NewShell();
  KyrVqShell* m = NewShell();
  Face f1, f2, f3;
  f1.SetShells(l, r);
  f2.SetShells(l, m);
  f3.SetShells(m, r);
  KyrVqLoop* loops[3] = {NewLoop(), NewLoop(), NewLoop()};
  AroundEdge e1, e2, e3;
  Face* faces[3] = {&f1, &f2, &f3};
  AroundEdge* edges[3] = {&e1, &e2, &e3};
  for (int i = 0; i < 3; ++i) {
    loops[i]->SetFace(faces[i]);
    edges[i]->SetEdgeDomain(loops[i]);
  }
  e1.adjacent[l] = &e2;
  e2.adjacent[m] = &e3;

  // The walk at the current level: from L to R through F2 and F3.
  KyrSubdArrayFaceP around;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration =
        new KyrSoftwareConfiguration(KyrOrxVersionLevel_Compatible_InternalWallsBetweenVolumes);
    parameters->SetConfiguration(configuration);
    configuration->Release();
    EXPECT_EQ(e1.RetrieveContainerFace(&around), &f1);
  });
  ASSERT_EQ(around.GetCount(), 2);
  EXPECT_EQ(around[0], &f2);
  EXPECT_EQ(around[1], &f3);

  // Below that level only the neighbour across the operand shell is taken.
  f1.SetShells(l, nullptr);
  KyrSubdArrayFaceP older;
  EXPECT_EQ(e1.RetrieveContainerFace(&older), &f1);
  ASSERT_EQ(older.GetCount(), 1);
  EXPECT_EQ(older[0], &f2);
  EXPECT_EQ(e1.RetrieveContainerFace(nullptr), &f1);

  // Adjacencies that turn in a circle between L and M end the walk instead of looping.
  f1.SetShells(l, r);
  e2.adjacent.clear();
  e2.adjacent[m] = &e2;  // F2's neighbour across either of its shells is F2 again
  e2.adjacent[l] = &e2;
  f3.SetShells(m, l);
  KyrSubdArrayFaceP circle;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration =
        new KyrSoftwareConfiguration(KyrOrxVersionLevel_Compatible_InternalWallsBetweenVolumes);
    parameters->SetConfiguration(configuration);
    configuration->Release();
    EXPECT_EQ(e1.RetrieveContainerFace(&circle), &f1);
  });
  ASSERT_EQ(circle.GetCount(), 1);
  EXPECT_EQ(circle[0], &f2);

  for (int i = 0; i < 3; ++i) {
    loops[i]->SetFace(nullptr);
    edges[i]->SetEdgeDomain(nullptr);
  }
}

// The edge x = 1, y = 0 of two cubes that share their face x = 1 is used by three faces: asked
// over two of them, the class's occurrences on them are the left and the right; over all three,
// more than two occurrences is the internal error.
TEST(KyrSubdBoundingEdgeLeftRight, ThreeFacesCarryingTheClass_IsAnInternalError) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeTwoCubes();
  KyrVqEdge* model = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrSubdArrayMemEdgeP& uses = model->GetOccurences();
  ASSERT_EQ(uses.GetCount(), 3);
  KyrSubdBoundingEdge* edge = uses[0]->CastToBoundingEdge();
  ASSERT_NE(edge, nullptr);
  KyrSubdArrayOccurenceP faces;
  for (int i = 0; i < 2; ++i) faces.Add(uses[i]->RetrieveFace());
  KyrSubdBoundingEdge* left = nullptr;
  KyrSubdBoundingEdge* right = nullptr;
  edge->_RetrieveLeftRight(faces, left, right);
  EXPECT_EQ(left, uses[0]);
  EXPECT_EQ(right, uses[1]);
  faces.Add(uses[2]->RetrieveFace());
  EXPECT_EQ(CodeOf([&] { edge->_RetrieveLeftRight(faces, left, right); }), 0x2000du);
}
