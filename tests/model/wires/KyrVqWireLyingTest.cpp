// The lying edges of a wire: an edge whose model edge holds a lying engine edge makes the answer
// TRUE and is touched in the body; edges held only by their edge curves answer FALSE; an engine
// edge that neither lies nor is an edge curve is a broken state. The duplication of lying edges
// on a shell: its diagnostic, its bookkeeping arrays and its arguments.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqFaceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestLyingOnEdge.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

class KyrVqWireLyingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    wire_ = brep_.Body()->CreateWireInContainer();
    for (int i = 0; i < 3; ++i) {
      edges_.push_back(brep_.Edge(KyrMathPoint(i, 0, 0), KyrMathPoint(i + 1, 0, 0)));
      wire_->AddCellImpl(edges_.back(), 1);
    }
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire_->GetInterface()), 3);
    wire_->Done();
  }
  void TearDown() override {
    for (auto& [edge, occurrence] : linked_) edge->RemoveOccurence(occurrence.get(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Links to the model edge `index` an engine edge of a test kind, lying or not.
  void Link(int index, bool lying) {
    auto occurrence = std::make_unique<KyrTestLyingOnEdge>(edges_[index]);
    occurrence->SetLyingOn(lying ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    edges_[index]->LinkOccurence(occurrence.get());
    linked_.emplace_back(edges_[index], std::move(occurrence));
  }
  std::vector<bool> Touched() const {
    std::vector<bool> touched;
    for (KyrVqEdge* edge : edges_) touched.push_back(edge->IsTouched());
    return touched;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqWire* wire_ = nullptr;
  std::vector<KyrVqEdge*> edges_;
  std::vector<std::pair<KyrVqEdge*, std::unique_ptr<KyrTestLyingOnEdge>>> linked_;
};

// Every edge with a lying engine edge is touched, not only the first: the walk goes on.
TEST_F(KyrVqWireLyingTest, EdgesWithALyingEngineEdge_AreTouchedAndAnswerTrue) {
  Link(1, true);
  Link(2, true);
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  EXPECT_EQ(SubdCodeOf([&] { answer = wire_->HaveLyingEdges(brep_.BodyItf()); }), 0u);
  EXPECT_EQ(answer, KyrSubdBooleanTrue);
  EXPECT_EQ(Touched(), (std::vector<bool>{false, true, true}));
}

TEST_F(KyrVqWireLyingTest, EdgesHeldByTheirEdgeCurvesOnly_AnswerFalse) {
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  EXPECT_EQ(SubdCodeOf([&] { answer = wire_->HaveLyingEdges(brep_.BodyItf()); }), 0u);
  EXPECT_EQ(answer, KyrSubdBooleanFalse);
  EXPECT_EQ(Touched(), (std::vector<bool>{false, false, false}));
  KyrVqWire* empty = brep_.Body()->CreateWireInContainer();
  EXPECT_EQ(SubdCodeOf([&] { answer = empty->HaveLyingEdges(brep_.BodyItf()); }), 0u);
  EXPECT_EQ(answer, KyrSubdBooleanFalse);
}

TEST_F(KyrVqWireLyingTest, ANonLyingEngineEdgeOfAnotherKindOrNoBody_IsAnInternalError) {
  EXPECT_EQ(SubdCodeOf([&] { wire_->HaveLyingEdges(nullptr); }), 0x2000du);
  Link(0, false);
  EXPECT_EQ(SubdCodeOf([&] { wire_->HaveLyingEdges(brep_.BodyItf()); }), 0x2000du);
}

}  // namespace


namespace {

// The bookkeeping arrays of a duplication of lying edges.
struct LyingArrays {
  KyrSubdArrayVqVertexP vertexPairs;
  KyrSubdArrayIntersectionVertexP inters;
  KyrSubdArrayVqEdgeP notLying;
  KyrSubdArrayVqEdgeP lyingInputs;
  KyrSubdArrayVqEdgeP duplicates;
  KyrSubdArrayVqFaceP faces;
};

// A wire none of whose edges lies on the shell answers none and lists every model edge once
// among the edges not lying; the session's treated shell is the given one during the call and
// the former one after it.
TEST_F(KyrVqWireLyingTest, DuplicateLyingEdges_AWireOffTheShellListsEveryEdgeAsNotLying) {
  KyrTestBrep cube(factory_);
  KyrVqShell* shell = cube.MakeClosedCube().shells[0];
  KyrVqShell* former = cube.MakeClosedCube().shells[0];
  LyingArrays a;
  KyrTopLyingOnDiagnostic answer = KyrTopLyingOnTotal;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = former;
    EXPECT_EQ(SubdCodeOf([&] {
                answer = wire_->DuplicateLyingEdges(shell, KyrSubdBooleanTrue, nullptr,
                                                    &a.vertexPairs, &a.inters, &a.notLying,
                                                    &a.lyingInputs, &a.duplicates, &a.faces);
              }),
              0u);
    EXPECT_EQ(parameters->_CurrentShell, former);
    parameters->_CurrentShell = nullptr;
  });
  EXPECT_EQ(answer, KyrTopLyingOnNone);
  ASSERT_EQ(a.notLying.GetCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.notLying[i], edges_[i]);
  EXPECT_EQ(a.lyingInputs.GetCount() + a.duplicates.GetCount() + a.faces.GetCount() +
                a.vertexPairs.GetCount() + a.inters.GetCount(),
            0);
}

// Every array but the faces to accept, and the shell, must be given.
TEST_F(KyrVqWireLyingTest, DuplicateLyingEdges_RefusesMissingArguments) {
  KyrTestBrep cube(factory_);
  KyrVqShell* shell = cube.MakeClosedCube().shells[0];
  for (int missing = 0; missing < 7; ++missing) {
    SCOPED_TRACE(missing);
    LyingArrays a;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
      auto pick = [&](int k, auto* array) { return missing == k ? nullptr : array; };
      EXPECT_EQ(SubdCodeOf([&] {
                  wire_->DuplicateLyingEdges(
                      pick(0, shell), KyrSubdBooleanFalse, nullptr, pick(1, &a.vertexPairs),
                      pick(2, &a.inters), pick(3, &a.notLying), pick(4, &a.lyingInputs),
                      pick(5, &a.duplicates), pick(6, &a.faces));
                }),
                0x2000du);
    });
    EXPECT_EQ(a.notLying.GetCount(), 0);
  }
}

}  // namespace
