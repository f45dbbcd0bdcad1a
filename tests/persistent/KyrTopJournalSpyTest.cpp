// The journal spy: images and parents of a cell through the modes of the spy, on small journals
// over a box's cells and through the journal of a real boolean of two boxes; the whole-journal
// queries.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrCellHashTable.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBooleanTestFixture.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrPersistentCellsJournalItem.h"
#include "KyrPersistentTestFixture.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopJournalSpy.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

class KyrTopJournalSpyTest : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    cube_ = brep_.MakeClosedCube();
    for (KyrVqFace* face : cube_.faces) f_.push_back(CellOf(face));
    KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(brep_.BodyItf());
    KyrListPtrKyrCell edges;
    body->GetAllCells(edges, 1);
    for (KyrCell* edge : edges) e_.push_back(edge);
  }
  void TearDown() override {
    delete journal_;
    KyrPersistentTest::TearDown();
  }

  /// Reports an item of `type` into the journal (made on first use); `info` < 0: none.
  void Report(int type, std::initializer_list<KyrCell*> firsts,
              std::initializer_list<KyrCell*> lasts, int info = -1) {
    if (!journal_) journal_ = new KyrOrxJournalList(configuration_);
    KyrListPtrKyrIOrxObject f, l;
    for (KyrCell* c : firsts) f.Append(c);
    for (KyrCell* c : lasts) l.Append(c);
    KyrOrxJournalInfo* information = info >= 0 ? new KyrOrxJournalInfo(info) : nullptr;
    journal_->Report(type, f, l, information);
    if (information) information->Release();
  }
  /// The names ("f0", "e3") of `cells`, separated by spaces.
  std::string N(const KyrListPtrKyrCell& cells) const {
    std::string text;
    for (KyrCell* cell : cells) {
      std::string name = "?";
      for (size_t i = 0; i < f_.size(); ++i)
        if (f_[i] == cell) name = "f" + std::to_string(i);
      for (size_t i = 0; i < e_.size(); ++i)
        if (e_[i] == cell) name = "e" + std::to_string(i);
      text += (text.empty() ? "" : " ") + name;
    }
    return text;
  }
  std::string Images(KyrTopJournalSpy& spy, KyrCell* cell) {
    KyrListPtrKyrCell out;
    out.Append(f_[5]);
    spy.SpyCell(cell, journal_, out);
    return N(out);
  }

  KyrTestBrep::Solid cube_;
  std::vector<KyrCell*> f_;
  std::vector<KyrCell*> e_;
  KyrOrxJournalList* journal_ = nullptr;
};

TEST_F(KyrTopJournalSpyTest, KeptCell_StaysUnlessNotInCopyMode) {
  Report(23, {f_[1]}, {f_[2]});
  journal_->ReportKeeping(f_[0]);
  KyrTopJournalSpy spy(configuration_);
  EXPECT_TRUE(spy.GetJournalCopyMode());
  EXPECT_EQ(Images(spy, f_[0]), "f0");
  spy.SetJournalCopyMode(false);
  EXPECT_EQ(Images(spy, f_[0]), "");
}

TEST_F(KyrTopJournalSpyTest, SeveralImages_OnlyTerminalOnesKept) {
  Report(24, {f_[0]}, {f_[1], f_[2], f_[3]});
  Report(23, {f_[2]}, {f_[4]});
  Report(23, {f_[1]}, {f_[3]});
  KyrTopJournalSpy spy(configuration_);
  // f1 and f2 have further images; f3 has none.
  EXPECT_EQ(Images(spy, f_[0]), "f3");
  // A single candidate is kept even when it goes on.
  EXPECT_EQ(Images(spy, f_[2]), "f4");
  // Only modification orders: the chain is followed to its end.
  spy.SetFollowOnlyUsingModifyOrders(true);
  EXPECT_TRUE(spy.IsFollowerOnlyUsingModifyOrdersSet());
  EXPECT_EQ(Images(spy, f_[0]), "f3 f4");
}

TEST_F(KyrTopJournalSpyTest, ModesOnOneItemEach) {
  // e0 -> {e1, f1}; f0 -> f1 (7), f0 -> f2 (none), f0 -> f3 (3); {f4, f5} -> e2.
  Report(23, {e_[0]}, {e_[1], f_[1]});
  Report(21, {f_[0]}, {f_[1]}, 7);
  Report(21, {f_[0]}, {f_[2]});
  Report(21, {f_[0]}, {f_[3]}, 3);
  Report(23, {f_[4], f_[5]}, {e_[2]});
  Report(23, {f_[4]}, {e_[3]});
  struct Case {
    const char* what;
    KyrCell* cell;
    int dimension;
    bool infoSeven, ignoreSeveralParents, creation, takeOnlyF2;
    const char* images;
  };
  const Case cases[] = {
      {"own dimension", e_[0], -1, false, false, false, false, "e1"},
      {"any dimension", e_[0], -2, false, false, false, false, "e1 f1"},
      {"faces", e_[0], 2, false, false, false, false, "f1"},
      {"every information", f_[0], -1, false, false, false, false, "f1 f2 f3"},
      {"information 7", f_[0], -1, true, false, false, false, "f1"},
      {"cells to take", f_[0], -1, false, false, false, true, "f2"},
      {"an edge of two faces", f_[4], -2, false, false, false, false, "e2 e3"},
      {"no edge of two faces", f_[4], -2, false, true, false, false, "e3"},
  };
  KyrRawCollint seven;
  seven.Append(7);
  KyrListPtrKyrCell onlyF2;
  onlyF2.Append(f_[2]);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrTopJournalSpy spy(configuration_);
    spy.SetLookedUpDimension(c.dimension);
    if (c.infoSeven) spy.SetInfoToKeep(&seven);
    spy.SetIgnoreObjectsWithMoreThanOneParent(c.ignoreSeveralParents);
    spy.SetCreationMode(c.creation);
    if (c.takeOnlyF2) spy.SetCellsToTakeIntoAccount(&onlyF2);
    EXPECT_EQ(Images(spy, c.cell), c.images);
  }
}

// The edge (0, 0, 0)-(1, 0, 0) bounds the faces z = 0 and y = 0 (f0, f2), not z = 1 (f1).
TEST_F(KyrTopJournalSpyTest, FaceWithThePline_OnlyTheFaceCarryingTheEdgesCurve) {
  KyrCell* edge = CellOf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  ASSERT_NE(edge, nullptr);
  Report(24, {edge}, {f_[1], f_[2]});
  KyrTopJournalSpy spy(configuration_);
  spy.SetLookedUpDimension(2);
  EXPECT_EQ(Images(spy, edge), "f1 f2");
  spy.SetChooseTheFaceWhichContainThePline(true);
  EXPECT_EQ(Images(spy, edge), "f2");
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrTopJournalSpyTest, ParentsSortingAndIgnoredCells) {
  Report(24, {f_[0]}, {f_[2], f_[3]});
  Report(23, {f_[1]}, {f_[3]});
  KyrTopJournalSpy spy(configuration_);
  KyrListPtrKyrCell parents;
  spy.SpyCellParents(f_[3], journal_, parents);
  EXPECT_EQ(N(parents), "f0 f1");
  // Several images: those made from a sorting cell only.
  KyrListPtrKyrCell sorting;
  sorting.Append(f_[1]);
  spy.SetSortingCellsInCaseOfMultipleImages(&sorting);
  EXPECT_EQ(Images(spy, f_[0]), "f3");
  KyrListPtrKyrCell none;
  spy.SetSortingCellsInCaseOfMultipleImages(&none);
  EXPECT_EQ(Images(spy, f_[0]), "");
  spy.SetSortingCellsInCaseOfMultipleImages(nullptr);
  KyrListPtrKyrCell ignored;
  ignored.Append(f_[2]);
  spy.SetListOfCellsToIgnoreInCreatedObjects(&ignored);
  EXPECT_EQ(Images(spy, f_[0]), "f3");
  // Several cells at once: their images appended, each once.
  KyrListPtrKyrCell cells, out;
  cells.Append(f_[0]);
  cells.Append(f_[1]);
  out.Append(f_[3]);
  spy.SpyCells(cells, journal_, out);
  EXPECT_EQ(N(out), "f3");
}

TEST_F(KyrTopJournalSpyTest, NullJournalOrCell_EmptyAfterANullReport) {
  KyrTopJournalSpy spy(configuration_);
  KyrListPtrKyrCell out;
  out.Append(f_[0]);
  KyrOrxnullHooks::Reset();
  spy.SpyCell(f_[0], nullptr, out);
  EXPECT_EQ(out.Size(), 0);
  Report(27, {}, {f_[0]});
  out.Append(f_[0]);
  spy.SpyCellParents(nullptr, journal_, out);
  EXPECT_EQ(out.Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

TEST_F(KyrTopJournalSpyTest, WholeJournalQueries) {
  Report(21, {f_[0]}, {f_[1]}, 7);
  Report(21, {f_[0]}, {f_[2]});
  Report(21, {}, {f_[3]});
  Report(21, {f_[0]}, {e_[0]}, 7);
  Report(25, {f_[4], f_[5]}, {f_[4]});
  Report(25, {e_[1]}, {e_[1]});
  Report(23, {e_[2]}, {e_[3]}, 4);
  Report(24, {f_[1]}, {f_[2], f_[3]});

  KyrListPtrKyrCell with, others;
  KyrTopJournalSpy::GetCreatedCells(journal_, with, others, false);
  EXPECT_EQ(N(with), "f1 f2 e0");
  EXPECT_EQ(N(others), "f3");
  KyrListPtrKyrCell fromF0, out;
  fromF0.Append(f_[0]);
  // Given as constant, the parents select the parents form (the other form takes two out lists).
  const KyrListPtrKyrCell& parents = fromF0;
  KyrTopJournalSpy::GetCreatedCells(journal_, parents, out, -1);
  EXPECT_EQ(N(out), "f1 f2 e0");
  KyrTopJournalSpy::GetCreatedCells(journal_, parents, out, 2);
  EXPECT_EQ(N(out), "f1 f2");
  KyrTopJournalSpy::GetCreatedCellsWithSpecificInfo(journal_, -1, parents, 7, out);
  EXPECT_EQ(N(out), "f1 e0");
  KyrTopJournalSpy::GetCreatedCellsWithoutInfo(journal_, -1, parents, out);
  EXPECT_EQ(N(out), "f2");
  KyrCellHashTable created;
  KyrTopJournalSpy::GetCreatedCells(journal_, 1, created);
  EXPECT_EQ(created.Size(), 1);
  KyrListPtrKyrCell all;
  all.Append(f_[0]);
  KyrTopJournalSpy::GetCreatedCells(journal_, -1, all);
  EXPECT_EQ(N(all), "f0 f1 f2 f3 e0") << "appended, not emptied";
  KyrTopJournalSpy::GetModifiedCellsWithSpecificInfo(journal_, 1, 4, out);
  EXPECT_EQ(N(out), "e2");
  KyrCellHashTable modified;
  KyrTopJournalSpy::GetOutputModifiedCells(journal_, 2, modified);
  EXPECT_EQ(modified.Size(), 3);  // f4, f2, f3

  KyrTopJournalSpy spy(configuration_);
  KyrListPtrKyrCell unioned;
  KyrRawCollint sizes;
  spy.GetUnionedCells(journal_, 2, unioned, sizes);
  EXPECT_EQ(N(unioned), "f4 f5");
  ASSERT_EQ(sizes.Size(), 1);
  EXPECT_EQ(sizes[1], 2);
  spy.GetUnionedCells(journal_, 1, unioned, sizes);
  EXPECT_EQ(unioned.Size(), 0) << "a single cell is no union";
  KyrListPtrKyrCell inputs, outputs;
  spy.GetModifiedCells(journal_, 2, inputs, outputs);
  EXPECT_EQ(N(inputs), "f4 f5 f1");
  EXPECT_EQ(N(outputs), "f4 f2 f3");
  spy.GetModifiedCells(journal_, 1, inputs, outputs);
  EXPECT_EQ(N(inputs), "f4 f5 f1 e1 e2") << "the inputs are appended to";
  EXPECT_EQ(N(outputs), "e1 e3");

  KyrListPtrKyrCell nothing;
  EXPECT_THROW(KyrTopJournalSpy::GetCreatedCells(nullptr, parents, nothing, -1), KyrTopOpInError);
  EXPECT_THROW(KyrTopJournalSpy::GetModifiedCellsWithSpecificInfo(nullptr, 1, 4, nothing),
               KyrTopOpInError);
}

// The whole-journal queries that take a missing journal for an impossible null: each empties what
// it answers, makes one null report and goes on.
TEST_F(KyrTopJournalSpyTest, WholeJournalQueries_NullJournalIsANullReport) {
  KyrTopJournalSpy spy(configuration_);
  KyrListPtrKyrCell first, second;
  KyrCellHashTable table;
  KyrRawCollint sizes;
  struct Row {
    const char* label;
    std::function<void()> query;
    std::function<bool()> emptied;  // what the query answers in is empty
  };
  const Row rows[] = {
      {"CreatedSplit", [&] { KyrTopJournalSpy::GetCreatedCells(nullptr, first, second, true); },
       [&] { return first.Size() + second.Size() == 0; }},
      {"CreatedTable", [&] { KyrTopJournalSpy::GetCreatedCells(nullptr, 2, table); },
       [&] { return table.Size() == 0; }},
      {"Modified", [&] { spy.GetModifiedCells(nullptr, 2, first, second); },
       [&] { return first.Size() == 1 && second.Size() == 0; }},
      {"OutputModified", [&] { KyrTopJournalSpy::GetOutputModifiedCells(nullptr, 2, table); },
       [&] { return table.Size() == 0; }},
      {"Unioned", [&] { spy.GetUnionedCells(nullptr, 2, first, sizes); },
       [&] { return first.Size() + sizes.Size() == 0; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    first.RemoveAll();
    second.RemoveAll();
    sizes.RemoveAll();
    first.Append(f_[1]);
    second.Append(f_[2]);
    table.Insert(f_[3]);
    sizes.Append(2);
    KyrOrxnullHooks::Reset();
    row.query();
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
    EXPECT_TRUE(row.emptied());
  }
}

// Through the journal of the intersection of A = [0,2]^3 and B = [1,3]^3 (the cube [1,2]^3): each
// face of the result comes from one face of an operand, the three upper faces of A and the three
// lower faces of B; the persistent faces follow it into the journal of persistent cells.
class KyrTopJournalSpyBoolean : public KyrPersistentBooleanTest {
 protected:
  /// "A" or "B" and the face's position in its solid, "?" for another cell.
  std::string Name(KyrCell* cell) const {
    for (size_t i = 0; i < solidA_.faces.size(); ++i)
      if (CellOf(solidA_.faces[i]) == cell) return "A" + std::to_string(i);
    for (size_t i = 0; i < solidB_.faces.size(); ++i)
      if (CellOf(solidB_.faces[i]) == cell) return "B" + std::to_string(i);
    return "?";
  }
};

TEST_F(KyrTopJournalSpyBoolean, ImagesOfTheOperandsFaces) {
  ASSERT_EQ(outFaces_.Size(), 6);
  KyrTopJournalSpy spy(configuration_);
  spy.SetFollowOnlyUsingModifyOrders(true);
  std::string counts;
  KyrListPtrKyrCell images;
  for (auto* solid : {&solidA_, &solidB_})
    for (KyrVqFace* face : solid->faces) {
      KyrListPtrKyrCell of;
      spy.SpyCell(CellOf(face), orx_, of);
      counts += std::to_string(of.Size());
      images.Append(of);
    }
  // Three faces of each box bound the common cube, each by one face of the result.
  EXPECT_EQ(counts, "010101" "101010");
  EXPECT_EQ(images.Size(), 6);
  EXPECT_EQ(images.RemoveDuplicates(), 0);
  for (KyrCell* image : images) EXPECT_TRUE(outFaces_.Locate(image));
  // One step back, a face of the result comes from the operator's working copy of an operand
  // face, which is gone: the spy keeps none.
  KyrListPtrKyrCell parents;
  spy.SpyCellParents(outFaces_[1], orx_, parents);
  EXPECT_EQ(parents.Size(), 0);
}

TEST_F(KyrTopJournalSpyBoolean, PersistentFacesFollowTheJournal) {
  KyrPersistentBody* inA =
      factory_->CreatePersistentBodyHelper(context_, a_.BodyItf(), false, true, false, false);
  KyrPersistentBody* inB =
      factory_->CreatePersistentBodyHelper(context_, b_.BodyItf(), false, true, false, false);
  KyrPersistentBody* out = factory_->CreatePersistentBody(context_, result_, false);
  ASSERT_TRUE(inA && inB && out);
  KyrPersistentCellsJournal journal(*factory_, *configuration_, context_);
  ForgetOwedMembersMet();
  // Each face of the result gets a new persistent face in the output, created from the
  // persistent face of the operand face it ends a chain from.
  journal.ReportCreationFromOrxJournal(orx_, outFaces_, nullptr, 0, 1, 0, out);
  ASSERT_EQ(journal.GetItems().Size(), 6);
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(inA);
  inputs.Append(inB);
  std::string created;
  for (auto [solid, body] : {std::pair{&solidA_, inA}, std::pair{&solidB_, inB}})
    for (KyrVqFace* face : solid->faces) {
      KyrListPtrKyrPersistentCell own = PCellsOf(CellOf(face));
      ASSERT_EQ(own.Size(), 1);
      KyrListPtrKyrPersistentCell of;
      journal.GetCreatedCells(own[1], of, inputs, INT_MIN, 0, nullptr);
      created += std::to_string(of.Size());
      if (of.Size() != 1) continue;
      // The created persistent face stands for the image of the operand face, and goes back
      // to the operand's persistent face without information.
      KyrListPtrKyrCell image = RepOf(of[1], out);
      KyrTopJournalSpy spy(configuration_);
      spy.SetFollowOnlyUsingModifyOrders(true);
      KyrListPtrKyrCell spied;
      spy.SpyCell(CellOf(face), orx_, spied);
      EXPECT_EQ(image, spied);
      KyrListPtrKyrPersistentCell parents;
      unsigned char hasInfo = 1;
      int info = 1;
      journal.GetCellParents(of[1], parents, hasInfo, info, 0, 0, &inputs, nullptr);
      EXPECT_EQ(parents, own);
      EXPECT_EQ(hasInfo, 0);
    }
  EXPECT_EQ(created, "010101" "101010");
  // Reported again, the orders are already there.
  journal.ReportCreationFromOrxJournal(orx_, outFaces_, nullptr, 0, 1, 0, out);
  EXPECT_EQ(journal.GetItems().Size(), 6);
  // A modification report from the same journal adds one modification per result face.
  journal.ReportModificationFromOrxJournal(orx_, outFaces_, nullptr, 0, 1);
  KyrListPtrKyrPersistentCell modified;
  journal.GetAllModifiedCells(modified);
  EXPECT_EQ(modified.Size(), 6);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

#include "KyrMathVector.h"
#include "KyrPlane.h"

namespace {

// A parent face [0, 10] x [0, 1] made into two faces, one of which also comes from another face:
// that one is kept only when its box holds the parent's within a thousandth of the parent's
// smaller side, on the parent's own surface.
struct ParentBoxCase {
  const char* name;
  double uMin;      // of the child with two parents
  bool samePlane;   // the child lies on the parent's plane object
  const char* kept;
};
void PrintTo(const ParentBoxCase& c, std::ostream* os) { *os << c.name; }

class KyrTopJournalSpyParentBox : public KyrPersistentTest,
                                  public ::testing::WithParamInterface<ParentBoxCase> {};

TEST_P(KyrTopJournalSpyParentBox, ChildWithTwoParentsMustHoldTheParentsBox) {
  const ParentBoxCase& c = GetParam();
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector u(1, 0, 0), v(0, 1, 0);
  KyrPlane* plane = geoFactory_.CreatePlane(origin, u, v);
  KyrPlane* other = geoFactory_.CreatePlane(origin, u, v);
  auto rectangle = [&](KyrPlane* on, double u0, double u1) {
    return CellOf(brep_.MakeFaceOnPlane(on, origin, u, v, {{{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}}}));
  };
  KyrCell* parent = rectangle(plane, 0, 10);
  KyrCell* neighbour = rectangle(plane, 10, 11);
  KyrCell* child = rectangle(c.samePlane ? plane : other, c.uMin, 10);
  KyrCell* single = rectangle(plane, 0, 1);
  KyrOrxJournalList journal(configuration_);
  auto report = [&](int type, std::initializer_list<KyrCell*> firsts,
                    std::initializer_list<KyrCell*> lasts) {
    KyrListPtrKyrIOrxObject f, l;
    for (KyrCell* cell : firsts) f.Append(cell);
    for (KyrCell* cell : lasts) l.Append(cell);
    journal.Report(type, f, l, nullptr);
  };
  report(23, {parent, neighbour}, {child});
  report(23, {parent}, {single});
  KyrTopJournalSpy spy(configuration_);
  spy.SetParentFaceUVBoxShouldBeContainedInsideChildFaceUVBox(true);
  KyrListPtrKyrCell images;
  spy.SpyCell(parent, &journal, images);
  std::string kept;
  for (KyrCell* image : images)
    kept += std::string(kept.empty() ? "" : " ") +
            (image == child ? "child" : image == single ? "single" : "?");
  EXPECT_EQ(kept, c.kept);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrTopJournalSpyParentBox,
    ::testing::Values(ParentBoxCase{"WithinTheTolerance", 0.0005, true, "child single"},
                      ParentBoxCase{"BeyondTheTolerance", 0.002, true, "single"},
                      ParentBoxCase{"OtherSurface", 0, false, "single"}),
    [](const ::testing::TestParamInfo<ParentBoxCase>& info) { return info.param.name; });

}  // namespace
