// A persistent cell's representation carried through an operator journal into a target
// persistent body, the persistent bodies' population through a journal, and the relative
// orientations of twin edges and faces.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrAutoBaseSplitFaceSet.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentTestFixture.h"
#include "KyrPersistentUtilities.h"
#include "KyrTopJournalSpy.h"
#include "KyrVertex.h"
#include "KyrVqFace.h"

namespace {

KyrListPtrKyrIOrxObject Objects(std::initializer_list<KyrCell*> cells) {
  KyrListPtrKyrIOrxObject objects;
  for (KyrCell* cell : cells) objects.Append(cell);
  return objects;
}

KyrListPtrKyrCell Cells(std::initializer_list<KyrCell*> cells) {
  KyrListPtrKyrCell list;
  for (KyrCell* cell : cells) list.Append(cell);
  return list;
}

class KyrPersistentJournalRepresentation : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    // Faces on other surfaces compare their orientations on them.
    configuration_->SetOrxLevel("Orx_Versionning_PersistentFaceOrientationLevel1",
                                KyrOrxVersionLevel_PersistentFaceOrientationLevel1 - 1);
    source_ = factory_->CreatePersistentBody(context_, a_.BodyItf(), false);
    source_->CreateDomainDimAndBorderCellsFromBodyDomains(context_);
    target_ = factory_->CreatePersistentBody(context_, b_.BodyItf(), false);
    ForgetOwedMembersMet();
  }
  KyrCell* A(int i) { return CellOf(a_.Faces()[i]); }
  KyrCell* B(int i) { return CellOf(b_.Faces()[i]); }
  KyrPersistentCell* P(int i) {
    KyrListPtrKyrPersistentCell of = PCellsOf(A(i));
    return of.Size() == 1 ? of[1] : nullptr;
  }
  unsigned char Carry(KyrPersistentCell* p, KyrPersistentBody* target, KyrOrxJournalList* journal,
                      unsigned char checkInside = 0, unsigned char useNumbers = 0,
                      int copyInputMode = -1) {
    const unsigned char same = 0;
    return p->SetRepresentationInContainerFromContainerAndJournal(
        context_, target, source_, journal, spy_, checkInside, nullptr, useNumbers,
        copyInputMode, nullptr, &same, 1);
  }

  KyrTestBrep a_{geoFactory_};
  KyrTestBrep b_{geoFactory_};
  KyrPersistentBody* source_ = nullptr;
  KyrPersistentBody* target_ = nullptr;
  KyrTopJournalSpy spy_{configuration_};
};

TEST_F(KyrPersistentJournalRepresentation, WithoutJournal_EachCellIsItsOwnImage) {
  KyrPersistentBody* again = factory_->CreatePersistentBody(context_, a_.BodyItf(), false);
  KyrRawCollint before, after;
  RepOf(P(2), source_, &before);
  EXPECT_EQ(Carry(P(2), again, nullptr, 1), 1);
  EXPECT_EQ(RepOf(P(2), again, &after), Cells({A(2)}));
  EXPECT_EQ(after, before);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrPersistentJournalRepresentation, SubdividedFace_BothPiecesRepresentIt) {
  KyrOrxJournalList journal(configuration_);
  journal.Report(KyrOrxJournal::Subdivision, Objects({A(0)}), Objects({B(0), B(1)}));
  EXPECT_EQ(Carry(P(0), target_, &journal), 1);
  KyrRawCollint orientations, types;
  EXPECT_EQ(RepOf(P(0), target_, &orientations, &types), Cells({B(0), B(1)}));
  // Faces made alike have the same orientation on their surfaces: the source's orientation
  // stays for the twin, the other piece (opposite orientation) is flipped.
  ASSERT_EQ(orientations.Size(), 2);
  EXPECT_EQ(orientations[1], 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrPersistentJournalRepresentation, UseNumbers_TypeFromTheItemsInformation) {
  KyrOrxJournalList journal(configuration_);
  auto* seven = new KyrOrxJournalInfo(7);
  journal.Report(KyrOrxJournal::Modification, Objects({A(1)}), Objects({B(1)}), seven);
  seven->Release();
  journal.Report(KyrOrxJournal::Modification, Objects({A(2)}), Objects({B(2)}));
  EXPECT_EQ(Carry(P(1), target_, &journal, 0, 1), 1);
  EXPECT_EQ(Carry(P(2), target_, &journal, 0, 1), 1);
  KyrRawCollint orientations, types;
  EXPECT_EQ(RepOf(P(1), target_, &orientations, &types), Cells({B(1)}));
  ASSERT_EQ(types.Size(), 1);
  EXPECT_EQ(types[1], 7);
  // A result of an item without information is given no type (it reads 0).
  types.RemoveAll();
  EXPECT_EQ(RepOf(P(2), target_, &orientations, &types), Cells({B(2)}));
  EXPECT_EQ(types.Size(), 0);
}

TEST_F(KyrPersistentJournalRepresentation, KeptEdge_DroppedInCopyModeZeroWithoutKeepItem) {
  KyrListPtrKyrCell edges;
  KyrGMTessformUtilities::GetBorders(*A(0), edges);
  KyrPersistentEdge* edge = source_->AddKyrEdge(context_, static_cast<KyrEdge*>(edges[1]), 1);
  ASSERT_NE(edge, nullptr);
  KyrPersistentBody* again = factory_->CreatePersistentBody(context_, a_.BodyItf(), false);
  // The edge is its own image only where an item names it: a keep item here, or a
  // modification into itself.
  struct Case {
    const char* name;
    bool keepItem;
    int copyInputMode;
    bool targetHoldsTheEdge;
    unsigned char answer;
  };
  const Case cases[] = {
      {"mode 0, not among the keep items", false, 0, true, 0},
      {"mode 0, kept", true, 0, true, 1},
      {"mode -1, in the body", true, -1, true, 1},
      {"mode 1, in the body", true, 1, true, 1},
      {"mode -1, not in the body", true, -1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrPersistentBody* target = c.targetHoldsTheEdge ? again : target_;
    edge->RemoveRepresentation(target);
    KyrOrxJournalList journal(configuration_);
    journal.Report(KyrOrxJournal::Modification, Objects({A(0)}), Objects({B(0)}));
    if (c.keepItem)
      journal.ReportKeeping(edges[1]);
    else
      journal.Report(KyrOrxJournal::Modification, Objects({edges[1]}), Objects({edges[1]}));
    EXPECT_EQ(Carry(edge, target, &journal, 1, 0, c.copyInputMode), c.answer);
    EXPECT_EQ(RepOf(edge, target).Size(), c.answer);
  }
}

// Faces an operator made: the spy that follows every order gives the persistent cell the images
// of its face; the spy that follows only modify orders leaves them to new persistent cells: the
// pieces of a face made into two, and a face made from this face and another one (a parent that
// is no source cell), so that nothing is set and the answer is false.
TEST_F(KyrPersistentJournalRepresentation, MadeFaces_KeptUnlessOnlyModifyOrders) {
  struct Case {
    const char* name;
    bool merged;  // A(0) and A(1) made into B(0); else A(0) made into B(0) and B(1)
    bool onlyModify;
    unsigned char answer;
    int images;
  };
  for (const Case& c : {Case{"made into two, every order followed", false, false, 1, 2},
                        Case{"made into two, only modify orders", false, true, 0, 0},
                        Case{"merged with another, every order followed", true, false, 1, 1},
                        Case{"merged with another, only modify orders", true, true, 0, 0}}) {
    SCOPED_TRACE(c.name);
    P(0)->RemoveRepresentation(target_);
    KyrOrxJournalList journal(configuration_);
    if (c.merged)
      journal.Report(KyrOrxJournal::Modification, Objects({A(0), A(1)}), Objects({B(0)}));
    else
      journal.Report(KyrOrxJournal::Modification, Objects({A(0)}), Objects({B(0), B(1)}));
    spy_.SetFollowOnlyUsingModifyOrders(c.onlyModify);
    EXPECT_EQ(Carry(P(0), target_, &journal), c.answer);
    EXPECT_EQ(RepOf(P(0), target_).Size(), c.images);
    spy_.SetFollowOnlyUsingModifyOrders(false);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrPersistentJournalRepresentation, InPlaceWithEveryCellDeleted_RemovedAndFalse) {
  KyrOrxJournalList journal(configuration_);
  journal.ReportDeletion(Objects({A(3)}));
  KyrPersistentCell* p = P(3);
  EXPECT_EQ(p->SetRepresentationInContainerFromContainerAndJournal(
                context_, source_, source_, &journal, spy_, 0, nullptr, 0, -1, nullptr, nullptr,
                1),
            0);
  EXPECT_EQ(RepOf(p, source_).Size(), 0);
}

TEST_F(KyrPersistentJournalRepresentation, OlderAlgorithm_ImagesOfEveryCell) {
  configuration_->SetOrxLevel("", KyrOrxVersionLevel_AutoDraft_Juniper - 1);
  KyrOrxJournalList journal(configuration_);
  journal.Report(KyrOrxJournal::Subdivision, Objects({A(0)}), Objects({B(0), B(1)}));
  EXPECT_EQ(Carry(P(0), target_, &journal), 1);
  EXPECT_EQ(RepOf(P(0), target_), Cells({B(0), B(1)}));
  EXPECT_EQ(Carry(P(4), target_, &journal), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Population through a journal ----------------------------------------------------------------

TEST_F(KyrPersistentJournalRepresentation, CopyMode_SharedDomainsCopyEveryView) {
  // A second persistent body of the same body shares every domain: views are copied and the
  // journal (which would delete everything) is not read.
  KyrPersistentBody* again = factory_->CreatePersistentBody(context_, a_.BodyItf(), false);
  KyrOrxJournalList journal(configuration_);
  for (int i = 0; i < 6; ++i) journal.ReportDeletion(Objects({A(i)}));
  source_->CreateCellsRepresentationFromJournal(context_, again, &journal, spy_, true, false, 1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(RepOf(P(i), again), Cells({A(i)}));
  // Without the copy mode the journal is followed: every face is deleted.
  KyrPersistentBody* third = factory_->CreatePersistentBody(context_, a_.BodyItf(), false);
  source_->CreateCellsRepresentationFromJournal(context_, third, &journal, spy_, true, false, -1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(RepOf(P(i), third).Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrPersistentJournalRepresentation, ListRepresentation_FollowsTheJournal) {
  KyrOrxJournalList journal(configuration_);
  for (int i = 0; i < 6; ++i)
    journal.Report(KyrOrxJournal::Modification, Objects({A(i)}), Objects({B(i)}));
  KyrListPtrKyrPersistentCell two;
  two.Append(P(0));
  two.Append(P(5));
  source_->CreateCellsListRepresentationFromJournal(context_, two, target_, &journal, spy_, false,
                                                    nullptr, false, -1);
  EXPECT_EQ(RepOf(P(0), target_), Cells({B(0)}));
  EXPECT_EQ(RepOf(P(5), target_), Cells({B(5)}));
  EXPECT_EQ(RepOf(P(1), target_).Size(), 0);
  // The copy of views without journal keeps every cell its own image.
  KyrPersistentBody* again = factory_->CreatePersistentBody(context_, a_.BodyItf(), false);
  source_->CopyCellsListRepresentation(context_, two, again);
  EXPECT_EQ(RepOf(P(5), again), Cells({A(5)}));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrPersistentJournalRepresentation, UpdateViewInPlace) {
  KyrOrxJournalList journal(configuration_);
  journal.Report(KyrOrxJournal::Modification, Objects({A(0)}), Objects({B(0)}));
  journal.ReportDeletion(Objects({A(1)}));
  journal.ReportKeeping(A(2));
  KyrPersistentCell* deleted = P(1);
  KyrPersistentCell* kept = P(2);
  KyrPersistentCell* untold = P(3);
  source_->UpdateViewWithJournal(context_, &journal, spy_);
  EXPECT_EQ(RepOf(kept, source_), Cells({A(2)}));
  EXPECT_EQ(RepOf(deleted, source_).Size(), 0);
  // A face no item names has no image through the journal.
  EXPECT_EQ(RepOf(untold, source_).Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrPersistentJournalRepresentation, DomainPopulation_FilteredByTheJournal) {
  struct Case {
    const char* name;
    int items;      // 0 deletions only, 1 creations only, 2 a modification without output,
                    // 3 a subdivision and an absorption
    int populated;  // persistent faces made
  };
  const Case cases[] = {
      {"only deletions: no filter", 0, 6},
      {"only creations: no filter", 1, 6},
      {"modification without output: empty filter", 2, 0},
      {"subdivision and absorption: no filter", 3, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrTestBrep box{geoFactory_};
    box.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    KyrPersistentBody* body = factory_->CreatePersistentBody(context_, box.BodyItf(), false);
    KyrOrxJournalList journal(configuration_);
    if (c.items == 0) journal.ReportDeletion(Objects({A(0)}));
    if (c.items == 1) journal.ReportCreation(KyrListPtrKyrIOrxObject(), CellOf(box.Faces()[0]));
    if (c.items == 2) journal.Report(KyrOrxJournal::Modification, Objects({A(0)}), Objects({}));
    if (c.items == 3) {
      journal.Report(KyrOrxJournal::Subdivision, Objects({A(0)}),
                     Objects({CellOf(box.Faces()[0]), CellOf(box.Faces()[1])}));
      journal.Report(KyrOrxJournal::Absorption, Objects({A(1), A(2)}),
                     Objects({CellOf(box.Faces()[2])}));
    }
    body->CreateDomainDimAndBorderCellsFromBodyDomainsAndJournal(context_, &journal, spy_);
    KyrListPtrKyrPersistentCell made;
    body->GetAllCells(made, 2, nullptr);
    EXPECT_EQ(made.Size(), c.populated);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrPersistentJournalRepresentation, SplitFaceSet_IntersectedThroughTheJournal) {
  // The set holds the first face of box A; a face of box B whose image through the journal is
  // an edge of that face intersects the set, an image elsewhere does not.
  KyrListPtrKyrFace faces;
  faces.Append(static_cast<KyrFace*>(A(0)));
  KyrAutoBaseSplitFaceSet set(faces, 0, nullptr, 0, configuration_);
  KyrListPtrKyrCell inSet, elsewhere;
  KyrGMTessformUtilities::GetBorders(*A(0), inSet);
  KyrGMTessformUtilities::GetBorders(*A(1), elsewhere);
  KyrCell* away = nullptr;
  for (KyrCell* e : elsewhere)
    if (!inSet.Locate(e)) away = e;
  ASSERT_NE(away, nullptr);
  for (bool hits : {true, false}) {
    SCOPED_TRACE(hits);
    KyrOrxJournalList journal(configuration_);
    journal.Report(KyrOrxJournal::Modification, Objects({B(2)}),
                   Objects({hits ? inSet[1] : away}));
    EXPECT_EQ(set.IsIntersectedBy(b_.BodyItf(), &journal), hits);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Orientations ---------------------------------------------------------------------------------

TEST_F(KyrPersistentJournalRepresentation, TwinEdgesAndChains) {
  KyrPersistentUtilities utilities(&geoFactory_, configuration_);
  KyrListPtrKyrCell loop;
  KyrGMTessformUtilities::GetBorders(*A(0), loop);
  ASSERT_EQ(loop.Size(), 4);
  auto* e1 = static_cast<KyrEdge*>(loop[1]);
  int orientation = 0;
  EXPECT_TRUE(utilities.FindOrientationBetweenTwinEdges(e1, e1, orientation));
  EXPECT_EQ(orientation, 1);
  // The four edges of a face close a chain: no ends.
  KyrListPtrKyrCell ordered;
  KyrRawCollint signs;
  KyrVertex* start = reinterpret_cast<KyrVertex*>(1);
  KyrVertex* end = reinterpret_cast<KyrVertex*>(1);
  EXPECT_TRUE(utilities.OrientListOfEdges(loop, ordered, signs, &start, &end));
  EXPECT_EQ(ordered.Size(), 4);
  EXPECT_EQ(start, nullptr);
  EXPECT_EQ(end, nullptr);
  // Two edges of the loop make an open chain whose ends are the free extremities.
  KyrListPtrKyrCell two = Cells({loop[1], loop[2]});
  EXPECT_TRUE(utilities.OrientListOfEdges(two, ordered, signs, &start, &end));
  EXPECT_NE(start, nullptr);
  EXPECT_NE(end, nullptr);
  EXPECT_NE(start, end);
  // An edge against itself as a list: orientation 1.
  KyrRawCollint relative;
  EXPECT_TRUE(utilities.FindOrientationBetweenEdgeAndListOfEdges(e1, Cells({e1}), relative));
  ASSERT_EQ(relative.Size(), 1);
  EXPECT_EQ(relative[1], 1);
  EXPECT_FALSE(utilities.FindOrientationBetweenEdgeAndListOfEdges(e1, Cells({}), relative));
  OutputOf([&] { EXPECT_FALSE(utilities.FindOrientationBetweenTwinEdges(e1, nullptr, orientation)); });
  EXPECT_TRUE(NoOwedMemberMet());
}

// At the newer level, twin faces on two surfaces compare their orientations on them only when
// the surfaces coincide or face each other across a wall (of offset surfaces); other pairs run
// the same way.
TEST_F(KyrPersistentJournalRepresentation, TwinFacesOnTwoSurfaces) {
  configuration_->SetOrxLevel("Orx_Versionning_PersistentFaceOrientationLevel1",
                              KyrOrxVersionLevel_PersistentFaceOrientationLevel1);
  KyrPersistentUtilities utilities(&geoFactory_, configuration_);
  // Squares of side 2 against their planes (orientation -1), each on a plane of its own; the
  // box's faces lie on their planes with orientation 1.
  KyrTestBrep other(geoFactory_);
  const std::vector<std::vector<std::pair<double, double>>> square = {
      {{0, 0}, {0, 2}, {2, 2}, {2, 0}}};
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  auto* bottom = static_cast<KyrFace*>(
      CellOf(other.MakeFace(KyrMathPoint(0, 0, 0), x, y, square, -1)));  // on z = 0
  auto* top = static_cast<KyrFace*>(
      CellOf(other.MakeFace(KyrMathPoint(0, 0, 2), x, y, square, -1)));  // on z = 2
  auto* side = static_cast<KyrFace*>(
      CellOf(other.MakeFace(KyrMathPoint(0, 0, 0), y, z, square, -1)));  // on x = 0
  struct Row {
    const char* name;
    KyrFace* first;
    KyrFace* second;
    int orientation;
  };
  auto* boxBottom = static_cast<KyrFace*>(A(0));  // z = 0
  auto* boxTop = static_cast<KyrFace*>(A(1));     // z = 2
  const Row rows[] = {
      {"one plane, two senses", boxBottom, bottom, -1},
      {"one plane, one sense", boxBottom, static_cast<KyrFace*>(B(0)), 1},
      // The analysis checks walls through offset surfaces only: parallel planes are no wall.
      {"parallel planes, two senses", boxBottom, top, 1},
      {"parallel planes, other way round", top, boxBottom, 1},
      {"one plane across the box", boxTop, top, -1},
      {"orthogonal planes, two senses", boxBottom, side, 1},
  };
  for (const Row& row : rows) {
    ASSERT_NE(row.first->GetSurface(), row.second->GetSurface()) << row.name;
    int orientation = 0;
    EXPECT_TRUE(utilities.FindOrientationBetweenTwinFaces(row.first, row.second, orientation))
        << row.name;
    EXPECT_EQ(orientation, row.orientation) << row.name;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
