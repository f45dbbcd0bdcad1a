// Alternating labels over associations, the split of a shell's faces into alternating groups,
// and the activation of a body for itself.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrLoop.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPlane.h"
#include "KyrShell.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

using KyrTestModel::SubdCodeOf;

KyrDomain* DomainItf(KyrVqDomain* domain) {
  return dynamic_cast<KyrDomain*>(domain->GetInterface());
}

int LabelOf(const KyrHashTableWithIntAssoc& labels, void* cell) {
  int32_t label = 0;
  return labels.LocateItem(cell, &label) >= 0 ? label : 0;
}

// A chain of "edges" e0 - f0 - e1 - f1 - e2 - f2 - e3 (each face between two edges), seeded at
// e0: the faces take -1, 1, -1 in turn. A face labelled beforehand keeps its label, and the walk
// does not go back through what it has walked.
TEST(KyrSubdAlternateLayersTest, LabelsAlternateAlongTheChainAndNeverChange) {
  std::array<int, 4> edges{};
  std::array<int, 3> faces{};
  for (int preset : {0, 7}) {
    SCOPED_TRACE(preset);
    HashTableAssocList forward, backward;
    for (int i = 0; i < 3; ++i) {
      forward.AddAssoc(&edges[i], &faces[i]);
      forward.AddAssoc(&edges[i + 1], &faces[i]);
      backward.AddAssoc(&faces[i], &edges[i]);
      backward.AddAssoc(&faces[i], &edges[i + 1]);
    }
    KyrAdaptiveHashTable seeds;
    seeds.Insert(&edges[0]);
    KyrHashTableWithIntAssoc labels;
    if (preset) labels.Insert(&faces[1], preset);
    KyrSubdBooleanOperators::AddCellsInAlternateLayers(forward, backward, seeds, -1, labels);
    EXPECT_EQ(LabelOf(labels, &faces[0]), -1);
    EXPECT_EQ(LabelOf(labels, &faces[1]), preset ? preset : 1);
    // A face labelled before the walk stops it there: nothing beyond is reached.
    EXPECT_EQ(LabelOf(labels, &faces[2]), preset ? 0 : -1);
    EXPECT_EQ(labels.Size(), preset ? 2 : 3);
  }
}

class KyrSubdSeparateAlternatedFacesTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // The faces of the unit cube in a shell of a new body, without the faces `left` names, filled
  // into the engine while `work` runs on the shell.
  template <class Work>
  void OnShell(std::vector<int> left, Work work) {
    KyrTestBrep brep(factory_);
    std::array<KyrVqFace*, 6> faces = brep.MakeUnitCube();
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    for (int i = 0; i < 6; ++i) {
      bool skip = false;
      for (int l : left) skip = skip || l == i;
      if (!skip) shell->AddCellImpl(faces[i], 1);
    }
    brep.Body()->AddDomain(DomainItf(shell), 3);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = KyrSubdOperationUnion;
      KyrSubdMultiVolume multiVolume;
      multiVolume.FillWithBody(brep.Body());
      work(shell, faces);
    });
  }

  KyrGeoFactory factory_;
};

// The open box (no top): the four sides meet the free rim and go second; the bottom, one layer
// further, goes first.
TEST_F(KyrSubdSeparateAlternatedFacesTest, OpenBox_SidesAgainstTheRimThenTheBottom) {
  OnShell({1}, [](KyrVqShell* shell, const std::array<KyrVqFace*, 6>& faces) {
    KyrListPtrKyrFace first, second;
    KyrSubdBooleanOperators::SeparateAlternatedFaces(shell, first, second);
    ASSERT_EQ(first.Size(), 1);
    EXPECT_EQ(first[1], faces[0]->GetInterface());
    ASSERT_EQ(second.Size(), 4);
    for (int i = 2; i < 6; ++i)
      EXPECT_TRUE(second.Locate(dynamic_cast<KyrFace*>(faces[i]->GetInterface())));
  });
}

// A closed shell has no free edge, so no face gets a label: the engine internal error.
TEST_F(KyrSubdSeparateAlternatedFacesTest, ClosedShell_NoFaceReachedIsAnInternalError) {
  OnShell({}, [](KyrVqShell* shell, const std::array<KyrVqFace*, 6>&) {
    KyrListPtrKyrFace first, second;
    EXPECT_NE(
        SubdCodeOf([&] { KyrSubdBooleanOperators::SeparateAlternatedFaces(shell, first, second); }),
        0u);
    EXPECT_EQ(first.Size() + second.Size(), 0);
  });
}

// The split into alternating classes hands out the same two groups as cells, in the same
// order, after what the lists already held; a shell without implementation is refused.
TEST_F(KyrSubdSeparateAlternatedFacesTest, AlternateClasses_TheSameGroupsAsCells) {
  OnShell({1}, [](KyrVqShell* shell, const std::array<KyrVqFace*, 6>& faces) {
    KyrListPtrKyrFace firstFaces, secondFaces;
    KyrSubdBooleanOperators::SeparateAlternatedFaces(shell, firstFaces, secondFaces);
    KyrListPtrKyrCell first, second;
    auto* held = dynamic_cast<KyrCell*>(faces[1]->GetInterface());
    second.Append(held);
    KyrSubdBooleanOperators::SplitFacesInAlternateClasses(
        dynamic_cast<KyrShell*>(shell->GetInterface()), first, second);
    ASSERT_EQ(first.Size(), firstFaces.Size());
    for (int i = 1; i <= first.Size(); ++i) EXPECT_EQ(first[i], firstFaces[i]);
    ASSERT_EQ(second.Size(), secondFaces.Size() + 1);
    EXPECT_EQ(second[1], held);
    for (int i = 1; i <= secondFaces.Size(); ++i) EXPECT_EQ(second[i + 1], secondFaces[i]);
    EXPECT_NE(SubdCodeOf([&] {
                KyrSubdBooleanOperators::SplitFacesInAlternateClasses(nullptr, first, second);
              }),
              0u);
  });
}

// Activation: a body not yet its own context becomes it; asked again, nothing changes.
TEST(KyrSubdActivateBodyTest, MakesTheBodyItsOwnContextOnce) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrVqBody* body = brep.Body();
  KyrSubdBooleanOperators::ActivateBody(brep.BodyItf());
  EXPECT_EQ(body->GetUpwardLinksBody(), body);
  KyrSubdBooleanOperators::ActivateBody(brep.BodyItf());
  EXPECT_EQ(body->GetUpwardLinksBody(), body);
  EXPECT_NE(SubdCodeOf([] { KyrSubdBooleanOperators::ActivateBody(nullptr); }), 0u);
}

}  // namespace

namespace {

// A square face and an empty face on the same plane: the square's loop moves into a new loop
// of the other face, whole or from a given corner, each edge with its p-curve.
class KyrSubdAddCellsFromFaceLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    const KyrMathPoint origin(0, 0, 0);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    plane_ = factory_.CreatePlane(origin, u, v);
    square_ = brep_.MakeFaceOnPlane(plane_, origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  }
  // A new face on the square's plane with one empty loop.
  KyrVqFace* NewTarget(KyrVqLoop*& loop) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep_.Body()->CreateFace());
    face->SetSurface(plane_, 1);
    KyrLoop* itf = brep_.Body()->CreateLoop(1);
    face->AddDomain(itf, 1);
    loop = KyrOrxTopologyImpl::GetImplementVqLoop(itf);
    return face;
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrFace* Public(KyrVqFace* face) { return dynamic_cast<KyrFace*>(face->GetInterface()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrPlane* plane_ = nullptr;
  KyrVqFace* square_ = nullptr;
};

TEST_F(KyrSubdAddCellsFromFaceLoopTest, WholeLoopOrFromACornerOrNothing) {
  KyrVqLoop* source = KyrTestBrep::Loops(square_)[0];
  // The corner at the first edge's far end: the transfer then starts at the second edge.
  source->ExpandDefinition();
  KyrVqEdge* firstEdge = source->GetFirstEdge()->GetVqEdge();
  KyrVqVertex *a = nullptr, *b = nullptr;
  firstEdge->GetVerticesImpl(&a, &b);
  KyrTestBrep other(factory_);
  KyrVqVertex* stranger = other.Vertex(KyrMathPoint(5, 5, 0));

  struct Row {
    const char* name;
    KyrVqVertex* start;
    int moved;
  };
  for (const Row& row : {Row{"whole loop", nullptr, 4}, Row{"from a corner", a, 4},
                         Row{"no edge leaves the vertex", stranger, 0}}) {
    SCOPED_TRACE(row.name);
    KyrVqLoop* created = nullptr;
    KyrVqFace* target = NewTarget(created);
    KyrSubdBooleanOperators::AddCellsFromFaceLoop(square_, target, source, created, row.start);
    ASSERT_EQ(created->GetNbCellUses(), row.moved);
    // Walked in the loop's order: each edge starts where the one before ends.
    KyrVqVertex* previousEnd = nullptr;
    for (int i = 1; i <= created->GetNbCellUses(); ++i) {
      short orientation = 2;
      KyrVqEdge* edge = created->GetCellImpl(i, &orientation)->CastToEdge();
      KyrVqVertex *from = nullptr, *to = nullptr;
      edge->GetVerticesImpl(&from, &to);
      if (orientation == -1) std::swap(from, to);
      if (previousEnd) {
        EXPECT_EQ(from, previousEnd);
      }
      if (i == 1 && row.start) {
        EXPECT_EQ(from, row.start);
      }
      previousEnd = to;
      EXPECT_EQ(edge->GetGeometryOnFace(Public(target), 2),
                edge->GetGeometryOnFace(Public(square_), 2));
    }
  }
}

}  // namespace
