// Removal of the full shells of a body before the merges: the shells lying inside a volume go
// with their faces, the edges that bound only those faces are journalled with them, and the
// operator's tables forget every removed cell.

#include <gtest/gtest.h>

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrSimplifyOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

class FullShellsOperator : public KyrSimplifyOperator {
 public:
  using KyrSimplifyOperator::KyrSimplifyOperator;
  using KyrSimplifyOperator::RemoveFullShells;
  using KyrSimplifyOperator::RemoveUselessDomainFull;
};

// A closed unit cube and an operator journalling into the case's journal.
class KyrSimplifyFullShellsTest : public ::testing::Test {
 protected:
  KyrSimplifyFullShellsTest()
      : configuration_(new KyrSoftwareConfiguration()),
        journal_(configuration_),
        data_(configuration_, &journal_),
        brep_(factory_),
        cube_(brep_.MakeClosedCube()),
        op_(&factory_, &data_) {}
  ~KyrSimplifyFullShellsTest() override { configuration_->Release(); }
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // A shell of location 2 in the cube's volume holding `faces`.
  KyrVqShell* FullShell(const std::vector<KyrVqFace*>& faces) {
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(2);
    for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
    cube_.volumes[0]->AddDomainImpl(shell, 2);
    return shell;
  }
  std::vector<KyrOrxJournalItem*> Deletions() const {
    std::vector<KyrOrxJournalItem*> items, deletions;
    journal_.CollectItems(items);
    for (KyrOrxJournalItem* item : items)
      if (item->GetType() == 26) deletions.push_back(item);
    return deletions;
  }

  KyrSoftwareConfiguration* configuration_;
  KyrOrxJournalList journal_;
  KyrTopData data_;
  KyrGeoFactory factory_;
  KyrTestBrep brep_;
  KyrTestBrep::Solid cube_;
  FullShellsOperator op_;
};

// An open full shell of one square: the face and its four edges (one use each) are journalled
// deleted in one item, the shell leaves the volume, and both tables forget the face and the
// edges, keeping the cube's cells.
TEST_F(KyrSimplifyFullShellsTest, OpenFullShell_GoesWithItsFreeEdgesAndLeavesTheTables) {
  KyrVqFace* square = brep_.MakeFace(KyrMathPoint(0.25, 0.25, 0.5), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0),
                                     {{{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}}});
  KyrVqEdge* squareEdge = brep_.Edge(KyrMathPoint(0.25, 0.25, 0.5), KyrMathPoint(0.75, 0.25, 0.5));
  KyrCell* squareItf = Itf(square);
  KyrCell* edgeItf = Itf(squareEdge);
  FullShell({square});
  KyrCellHashTable merge, remove;
  merge.Insert(squareItf);
  merge.Insert(Itf(cube_.faces[0]));
  remove.Insert(edgeItf);
  op_.RemoveFullShells(brep_.BodyItf(), &merge, &remove);

  const std::vector<KyrOrxJournalItem*> deletions = Deletions();
  ASSERT_EQ(deletions.size(), 1u);
  const KyrListPtrKyrIOrxObject& deleted = deletions[0]->GetFirstObjs();
  ASSERT_EQ(deleted.Size(), 5);
  EXPECT_EQ(deleted[5], squareItf);  // the face comes last
  EXPECT_TRUE(deleted.Locate(edgeItf));
  EXPECT_EQ(merge.Size(), 1);
  EXPECT_TRUE(merge.Locate(Itf(cube_.faces[0])));
  EXPECT_EQ(remove.Size(), 0);
  KyrVqLocatedDomains* domains = cube_.volumes[0]->GetDomains();
  ASSERT_EQ(domains->Size(), 1);
  EXPECT_EQ((*domains)[0], cube_.shells[0]);
}

// Outer shells stay, as does a body without full shell; either table may be missing; a
// missing body is the internal error.
TEST_F(KyrSimplifyFullShellsTest, NoFullShell_NothingChangesAndMissingBodyIsRefused) {
  KyrCellHashTable merge;
  merge.Insert(Itf(cube_.faces[0]));
  op_.RemoveFullShells(brep_.BodyItf(), &merge, nullptr);
  op_.RemoveFullShells(brep_.BodyItf(), nullptr, nullptr);
  EXPECT_EQ(merge.Size(), 1);
  EXPECT_TRUE(Deletions().empty());
  EXPECT_EQ(cube_.volumes[0]->GetDomains()->Size(), 1);
  EXPECT_EQ(cube_.shells[0]->GetNbCellUses(), 6);
  EXPECT_THROW(op_.RemoveFullShells(nullptr, &merge, nullptr), KyrSubdInternalError);
}

// A closed full shell (a small box inside the cube): one item per face, holding the face only
// (every edge bounds two of its faces).
TEST_F(KyrSimplifyFullShellsTest, ClosedFullShell_OneDeletionPerFace) {
  KyrTestBrep::Solid inner = brep_.MakeClosedBox({0.25, 0.25, 0.25}, {0.75, 0.75, 0.75});
  // The box's faces move to a full shell of the cube; the box's own shell goes.
  FullShell(inner.faces);
  inner.volumes[0]->RemoveDomainImpl(inner.shells[0], 1);
  std::vector<KyrCell*> faces;
  for (KyrVqFace* face : inner.faces) faces.push_back(Itf(face));
  KyrCellHashTable merge;
  for (KyrCell* face : faces) merge.Insert(face);
  op_.RemoveFullShells(brep_.BodyItf(), &merge, nullptr);
  const std::vector<KyrOrxJournalItem*> deletions = Deletions();
  ASSERT_EQ(deletions.size(), faces.size());
  for (size_t i = 0; i < faces.size(); ++i) {
    ASSERT_EQ(deletions[i]->GetFirstObjs().Size(), 1);
    EXPECT_EQ(deletions[i]->GetFirstObjs()[1], faces[i]);
  }
  EXPECT_EQ(merge.Size(), 0);
  EXPECT_EQ(cube_.volumes[0]->GetDomains()->Size(), 1);
}

// Useless full domains: a body without any is left as it is, the engine vertices that the
// activation of its vertices in faces made are given back; a full loop whose edges serve it
// alone is found (its removal is not built yet). A missing body is the internal error.
TEST_F(KyrSimplifyFullShellsTest, UselessFullDomains_NoneChangesNothingAFullLoopIsFound) {
  std::vector<KyrVqVertex*> corners;
  for (double x : {0.0, 1.0})
    for (double y : {0.0, 1.0})
      for (double z : {0.0, 1.0}) corners.push_back(brep_.Vertex(KyrMathPoint(x, y, z)));
  std::vector<int> engineVertices;
  for (KyrVqVertex* vertex : corners) engineVertices.push_back(vertex->GetSubdVerticesCount());
  KyrCellHashTable merge;
  merge.Insert(Itf(cube_.faces[0]));
  op_.RemoveUselessDomainFull(brep_.BodyItf(), &merge, nullptr);
  EXPECT_EQ(merge.Size(), 1);
  EXPECT_EQ(cube_.shells[0]->GetNbCellUses(), 6);
  std::vector<int> after;
  for (KyrVqVertex* vertex : corners) after.push_back(vertex->GetSubdVerticesCount());
  EXPECT_EQ(after, engineVertices);
  EXPECT_THROW(op_.RemoveUselessDomainFull(nullptr, &merge, nullptr), KyrSubdInternalError);

  // A square of its own in a full shell of the cube's volume, its loop made full.
  KyrVqFace* square = brep_.MakeFace(KyrMathPoint(0.25, 0.25, 0.5), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0),
                                     {{{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}}});
  FullShell({square});
  KyrVqLocatedDomains* loops = square->GetDomains();
  ASSERT_EQ(loops->Size(), 1);
  ASSERT_EQ(loops->ChangeLocation((*loops)[0], 1, 2), 1);
  EXPECT_EQ(OwedMemberMetBy([&] { op_.RemoveUselessDomainFull(brep_.BodyItf(), &merge, nullptr); }),
            "KyrSimplifyOperator::RemoveUselessDomainFull (removal of the marked domains)");
  loops->ChangeLocation((*loops)[0], 2, 1);  // the link kept its outer type: back to it
}

}  // namespace
