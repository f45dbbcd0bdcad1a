// The neighbourhood queries of a bounding edge: the common edge of two pairs, the single shell of
// an edge between shells, the next edge of the same class in the domain, the shells and
// vertices of a frozen class, the reference of a multiple confusion and the common shell.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayBoundingVertexP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

// An edge curve whose face's shells are given by the test.
class ShellEdge : public KyrSubdEdgeCurve {
 public:
  void RetrieveShells(KyrVqShell*& first, KyrVqShell*& second) override {
    first = first_;
    second = second_;
  }
  KyrVqShell* first_ = nullptr;
  KyrVqShell* second_ = nullptr;
};

class Face : public KyrSubdFaceSurface {
 public:
  ~Face() override { PreDeleteClean(); }
};

// An edge curve on a face, in a loop of a shell, with a neighbour across a shell, all given by
// the test.
class PlacedEdge : public KyrSubdEdgeCurve {
 public:
  KyrSubdBoundingFace* RetrieveFace() override { return face_; }
  KyrSubdEdge* GetAdjacentEdge(KyrVqTopology* topology, int) override {
    return topology == across_ ? adjacent_ : nullptr;
  }
  KyrVqLoop* ReturnLoop() override { return loop_; }
  KyrVqDomain* GetHighestDomain() override { return highest_; }
  KyrSubdBoundingFace* face_ = nullptr;
  KyrVqTopology* across_ = nullptr;
  KyrSubdEdge* adjacent_ = nullptr;
  KyrVqLoop* loop_ = nullptr;
  KyrVqDomain* highest_ = nullptr;
};

// A confused partner whose answer to the multi-confusion reference is given by the test.
class Reference : public KyrSubdEdge {
 public:
  KyrSubdBoolean _IsMultiConfusedReference() override { return answer; }
  KyrSubdBoolean answer = KyrSubdBooleanTrue;
};

void Chain(std::initializer_list<KyrSubdBoundingEdge*> edges) {
  std::vector<KyrSubdBoundingEdge*> list(edges);
  for (std::size_t i = 0; i < list.size(); ++i) {
    list[i]->SetNextInEdgeDomain(list[(i + 1) % list.size()]);
    list[(i + 1) % list.size()]->SetPreviousInEdgeDomain(list[i]);
  }
}

class KyrSubdBoundingEdgeNeighbourhoodTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  KyrVqShell* NewShell() {
    return KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  }
  KyrVqEdge* NewModelEdge() {
    return KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  }
  KyrGeoFactory factory_;
};

}  // namespace

// Which of this edge (a) and b is also in the pair (c, d).
struct BinomialRow {
  const char* name;
  int b, c, d;   // indices into {a, b, x, y}
  int expected;  // index, or -1 for none
};
void PrintTo(const BinomialRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdBoundingEdgeBinomial : public ::testing::TestWithParam<BinomialRow> {};

TEST_P(KyrSubdBoundingEdgeBinomial, CommonEdge_OfTwoPairs) {
  const BinomialRow& row = GetParam();
  KyrSubdEdgeCurve edges[4];
  KyrSubdBoundingEdge* common =
      edges[0].RetrieveCommonEdgeInBinomial(&edges[row.b], &edges[row.c], &edges[row.d]);
  EXPECT_EQ(common, row.expected < 0 ? nullptr : &edges[row.expected]);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSubdBoundingEdgeBinomial,
                         ::testing::Values(BinomialRow{"SamePairReversed", 1, 1, 0, 0},
                                           BinomialRow{"ThisEdgeShared", 1, 0, 2, 0},
                                           BinomialRow{"OtherEdgeShared", 1, 2, 1, 1},
                                           BinomialRow{"NothingShared", 1, 2, 3, -1}),
                         [](const ::testing::TestParamInfo<BinomialRow>& info) {
                           return info.param.name;
                         });

TEST(KyrSubdBoundingEdgeBinomialArguments, MissingArgument_IsAnInternalError) {
  KyrSubdEdgeCurve a, b, c;
  EXPECT_EQ(CodeOf([&] { a.RetrieveCommonEdgeInBinomial(nullptr, &b, &c); }), kAbort);
  EXPECT_EQ(CodeOf([&] { a.RetrieveCommonEdgeInBinomial(&b, &c, nullptr); }), kAbort);
}

TEST_F(KyrSubdBoundingEdgeNeighbourhoodTest, MonomeShell_OfOneOrTwoShells) {
  KyrVqShell* first = NewShell();
  KyrVqShell* second = NewShell();
  KyrVqShell* third = NewShell();
  ShellEdge e;
  EXPECT_EQ(CodeOf([&] { e.RetrieveMonomeShell(first); }), kAbort);  // no shell at all
  e.first_ = first;
  EXPECT_EQ(e.RetrieveMonomeShell(third), first);
  e.first_ = nullptr;
  e.second_ = second;
  EXPECT_EQ(e.RetrieveMonomeShell(nullptr), second);
  e.first_ = first;
  EXPECT_EQ(e.RetrieveMonomeShell(first), first);
  EXPECT_EQ(e.RetrieveMonomeShell(second), second);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Asked with a third shell, an edge between two shells is a non-manifold case: no answer from
// the level that handles it, an internal error below it.
TEST_F(KyrSubdBoundingEdgeNeighbourhoodTest, MonomeShell_OfAThirdShell_DependsOnTheLevel) {
  ShellEdge e;
  e.first_ = NewShell();
  e.second_ = NewShell();
  KyrVqShell* third = NewShell();
  for (int level : {KyrOrxVersionLevel_Compatible_NonManifoldCase,
                    KyrOrxVersionLevel_Compatible_NonManifoldCase - 1}) {
    unsigned code = 0;
    KyrVqShell* answer = e.first_;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration(level);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      code = CodeOf([&] { answer = e.RetrieveMonomeShell(third); });
    });
    if (level >= KyrOrxVersionLevel_Compatible_NonManifoldCase) {
      EXPECT_EQ(code, 0u);
      EXPECT_EQ(answer, nullptr);
    } else {
      EXPECT_EQ(code, kAbort);
    }
  }
  // Outside a session the level is 0.
  EXPECT_EQ(CodeOf([&] { e.RetrieveMonomeShell(third); }), kAbort);
}

TEST_F(KyrSubdBoundingEdgeNeighbourhoodTest, SameClassInDomain_IsTheNextOccurrenceOrNone) {
  KyrVqEdge* mine = NewModelEdge();
  KyrVqEdge* other = NewModelEdge();
  KyrSubdEdgeCurve a, b, c;
  Chain({&a, &b, &c});
  mine->LinkOccurence(&a);
  other->LinkOccurence(&b);
  other->LinkOccurence(&c);
  // The only occurrence of its class in the domain: one turn, then none.
  EXPECT_EQ(a.FindEdgeInSameEdgeDomainAndSameClass(), nullptr);
  EXPECT_EQ(b.FindEdgeInSameEdgeDomainAndSameClass(), &c);
  EXPECT_EQ(c.FindEdgeInSameEdgeDomainAndSameClass(), &b);
  // An edge without class met on the walk, or asking.
  mine->RemoveOccurence(&a, 0);
  other->RemoveOccurence(&b, 0);
  other->LinkOccurence(&a);
  EXPECT_EQ(CodeOf([&] { a.FindEdgeInSameEdgeDomainAndSameClass(); }), kAbort);
  EXPECT_EQ(CodeOf([&] { b.FindEdgeInSameEdgeDomainAndSameClass(); }), kAbort);
  other->RemoveOccurence(&a, 0);
  other->LinkOccurence(&b);
  other->RemoveOccurence(&b, 0);
  other->RemoveOccurence(&c, 0);
}

TEST_F(KyrSubdBoundingEdgeNeighbourhoodTest, ShellsAndVertices_OfAClassNotFrozen_AreLeftAlone) {
  KyrVqEdge* cell = NewModelEdge();
  KyrSubdEdgeCurve a;
  cell->LinkOccurence(&a);
  ASSERT_FALSE(cell->IsFrozen());
  KyrSubdArrayBoundingVertexP vertices;
  KyrSubdArrayVqShellP shells;
  a.FindShellsAndBV(nullptr, &vertices, &shells);
  EXPECT_EQ(vertices.GetCount(), 0);
  EXPECT_EQ(shells.GetCount(), 0);
  cell->RemoveOccurence(&a, 0);
  EXPECT_EQ(CodeOf([&] { a.FindShellsAndBV(nullptr, &vertices, &shells); }), kAbort);
}

TEST_F(KyrSubdBoundingEdgeNeighbourhoodTest, MultiConfusedReference_IsTheConfusedEdgesAnswer) {
  KyrSubdEdgeCurve a;
  EXPECT_EQ(a.IsMultiConfusedReference(), KyrSubdBooleanFalse);
  Reference partner;
  a.SetConfusedEdge(&partner);
  EXPECT_EQ(a.IsMultiConfusedReference(), KyrSubdBooleanTrue);
  partner.answer = KyrSubdBooleanFalse;
  EXPECT_EQ(a.IsMultiConfusedReference(), KyrSubdBooleanFalse);
  a.SetConfusedEdge(nullptr);
}

TEST_F(KyrSubdBoundingEdgeNeighbourhoodTest, CommonShell_WithoutFacesIsNone) {
  KyrSubdEdgeCurve a, b;
  EXPECT_EQ(a.RetrieveCommonShell(&b), nullptr);
  EXPECT_EQ(CodeOf([&] { a.RetrieveCommonShell(nullptr); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdBoundingEdgeNeighbourhoodTest, CommonShell_OfTheTwoFaces) {
  KyrVqShell* one = NewShell();
  KyrVqShell* two = NewShell();
  KyrVqShell* current = NewShell();
  Face f, g;
  PlacedEdge a, b;
  a.face_ = &f;
  b.face_ = &g;
  f.GetUpwardTopology().Append(one, 1);
  g.GetUpwardTopology().Append(two, 1);
  EXPECT_EQ(a.RetrieveCommonShell(&b), nullptr);
  g.GetUpwardTopology().Append(one, 1);
  EXPECT_EQ(a.RetrieveCommonShell(&b), one);
  f.GetUpwardTopology().Append(two, 1);
  // Several common shells: the shell the running step works on.
  EXPECT_EQ(a.RetrieveCommonShell(&b), nullptr);  // outside a session
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = current;
    EXPECT_EQ(a.RetrieveCommonShell(&b), current);
    parameters->_CurrentShell = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdBoundingEdgeNeighbourhoodTest, FacesFromShell_TheEdgesFaceAndTheFaceAcross) {
  KyrVqShell* shell = NewShell();
  Face f, g;
  PlacedEdge a, b;
  a.face_ = &f;
  b.face_ = &g;
  a.across_ = shell;
  a.adjacent_ = &b;
  KyrSubdArrayFaceP faces;
  a.ExtractFacesFromShell(shell, KyrSubdBooleanFalse, &faces);
  a.ExtractFacesFromShell(shell, KyrSubdBooleanFalse, &faces);  // each once
  ASSERT_EQ(faces.GetCount(), 2);
  EXPECT_EQ(faces[0], &f);
  EXPECT_EQ(faces[1], &g);
  KyrSubdArrayFaceP none;
  b.face_ = nullptr;
  a.face_ = nullptr;
  a.ExtractFacesFromShell(shell, KyrSubdBooleanFalse, &none);
  EXPECT_EQ(none.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(CodeOf([&] { a.ExtractFacesFromShell(nullptr, KyrSubdBooleanFalse, &faces); }), kAbort);
  EXPECT_EQ(CodeOf([&] { a.ExtractFacesFromShell(shell, KyrSubdBooleanFalse, nullptr); }), kAbort);
  // With the faces around the extremities: both extremities are needed.
  EXPECT_EQ(CodeOf([&] { a.ExtractFacesFromShell(shell, KyrSubdBooleanTrue, &faces); }), kAbort);
}

// Without confused edge the edge has no confusion interval for a vertex to lie in.
TEST_F(KyrSubdBoundingEdgeNeighbourhoodTest, InsideAConfusedEdge_NoneWithoutConfusedEdge) {
  PlacedEdge a;
  KyrSubdIntersectionVertex vertex;
  EXPECT_FALSE(a.IsParametricallyInsideAConfusedEdge(&vertex));
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(CodeOf([&] { a.IsParametricallyInsideAConfusedEdge(nullptr); }), kAbort);
}

TEST_F(KyrSubdBoundingEdgeNeighbourhoodTest, FaceInReference_AppendsTheEdgeOfAListedFace) {
  Face f, g;
  PlacedEdge a;
  a.face_ = &f;
  KyrSubdArrayFaceP faces;
  faces.Add(&g);
  KyrSubdArrayBoundingEdgeP edges;
  a.IsFaceInReference(&faces, &edges);
  EXPECT_EQ(edges.GetCount(), 0);
  faces.Add(&f);
  a.IsFaceInReference(&faces, &edges);
  ASSERT_EQ(edges.GetCount(), 1);
  EXPECT_EQ(edges[0], &a);
  EXPECT_EQ(CodeOf([&] { a.IsFaceInReference(nullptr, &edges); }), kAbort);
}

// For a frozen class: one shell per occurrence in a loop of a shell, unless its loop is frozen
// or its shell is listed already; with it the extremity of the given model vertex, or the end.
TEST_F(KyrSubdBoundingEdgeNeighbourhoodTest, ShellsAndVertices_OfAFrozenClass) {
  KyrVqEdge* cell = NewModelEdge();
  KyrVqVertex* vertex = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrVqLoop* loop = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
  KyrVqLoop* frozenLoop = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
  frozenLoop->SetStateBits(KyrOrxObject::kFrozen1);
  KyrVqShell* first = NewShell();
  KyrVqShell* second = NewShell();
  PlacedEdge self, sameShell, other, inFrozenLoop, noLoop;
  KyrSubdBoundingVertex starts[5], ends[5];
  PlacedEdge* edges[] = {&self, &sameShell, &other, &inFrozenLoop, &noLoop};
  for (int i = 0; i < 5; ++i) {
    edges[i]->LinkStart(&starts[i]);
    edges[i]->LinkEnd(&ends[i]);
    edges[i]->loop_ = loop;
    edges[i]->highest_ = first;
    cell->LinkOccurence(edges[i]);
  }
  other.highest_ = second;
  inFrozenLoop.loop_ = frozenLoop;
  inFrozenLoop.highest_ = NewShell();
  noLoop.loop_ = nullptr;
  starts[0].SetClass(vertex);  // the own occurrence answers its start, the other one its end
  cell->SetStateBits(KyrOrxObject::kFrozen1);
  KyrSubdArrayBoundingVertexP vertices;
  KyrSubdArrayVqShellP shells;
  self.FindShellsAndBV(vertex, &vertices, &shells);
  ASSERT_EQ(shells.GetCount(), 2);
  EXPECT_EQ(shells[0], first);
  EXPECT_EQ(shells[1], second);
  ASSERT_EQ(vertices.GetCount(), 2);
  EXPECT_EQ(vertices[0], &starts[0]);
  EXPECT_EQ(vertices[1], &ends[2]);
  EXPECT_TRUE(NoOwedMemberMet());
  cell->ClearStateBits(KyrOrxObject::kFrozen1);
  starts[0].SetClass(nullptr);
  for (PlacedEdge* e : edges) {
    cell->RemoveOccurence(e, 0);
    e->SetStart(nullptr);
    e->SetEnd(nullptr);
  }
}
