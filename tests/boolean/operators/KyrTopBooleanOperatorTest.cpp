// The boolean operator class: the journal catch-up on hand-made journals, the process-wide
// thread count and the loop of an edge in a face.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "boolean/KyrBooleanTestJournal.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxThreadManager.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

// Checks three static or stand-alone services of the operator against small hand-made inputs. The
// journal tests fill a journal by hand, run `RattrapJournal` on it with the body of a cube as
// result, then read back the item types, counts and deletions. The thread tests pass a count
// through the operator and read it from the thread manager, whose value outlives the test. The
// loop tests ask for the loop that an edge has in a face, and expect the internal error when there
// is no single answer.
KyrIOrxObject* O(const KyrOrxObject* object) { return object->GetInterface(); }

// Keeps the order given; `L({})` is the empty list, which the tests use for an item whose objects
// have no image.
KyrListPtrKyrIOrxObject L(std::initializer_list<KyrIOrxObject*> objects) {
  KyrListPtrKyrIOrxObject list;
  for (KyrIOrxObject* o : objects) list.Append(o);
  return list;
}

using KyrBooleanTest::Items;

// Two separate cubes, so that the faces in `other_` never belong to the result body and can stand
// for the objects that an operation consumed.
class RattrapJournalTest : public ::testing::Test {
 protected:
  RattrapJournalTest() {
    faces_ = result_.MakeClosedCube().faces;
    other_ = elsewhere_.MakeClosedCube().faces;
  }
  // The record of members met is reached through free functions, not held by the fixture, so it
  // has to be cleared before each test or an earlier one could fail the check in `TearDown`.
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // Has to stay ahead of the breps, which are built on a reference to it and are destroyed before
  // it.
  KyrGeoFactory factory_;
  KyrTestBrep result_{factory_};
  KyrTestBrep elsewhere_{factory_};
  std::vector<KyrVqFace*> faces_;
  std::vector<KyrVqFace*> other_;
};

TEST_F(RattrapJournalTest, NullJournalOrResult_Nothing) {
  KyrOrxJournalList journal;
  // The cast picks the journal overload; a bare `nullptr` would fit the `KyrTopData` overload just
  // as well and not compile.
  KyrTopBooleanOperator::RattrapJournal(static_cast<KyrOrxJournalList*>(nullptr), result_.BodyItf(),
                                        nullptr, 0);
  KyrTopBooleanOperator::RattrapJournal(&journal, nullptr, nullptr, 0);
  EXPECT_TRUE(Items(journal).empty());
}

// The consuming items of every treated type become creations; a face they consumed that the
// journal traces nowhere is reported deleted, one with another image is not; keep items collect
// nothing; subdivision items without result faces stay.
TEST_F(RattrapJournalTest, ConsumingItems_BecomeCreationsAndLostFacesDeleted) {
  KyrOrxJournalList journal;
  KyrIOrxObject* f1 = O(faces_[0]);
  KyrIOrxObject* f2 = O(faces_[1]);
  KyrIOrxObject* f3 = O(faces_[2]);
  KyrIOrxObject* x = O(other_[0]);
  KyrIOrxObject* y = O(other_[1]);
  KyrIOrxObject* z = O(other_[2]);
  // The first list holds the consumed objects, the second their images. Here x and f1 have no
  // image, so x is expected to end up deleted.
  KyrOrxJournalItem* modification = journal.Report(23, L({x, f1}), L({}));
  KyrOrxJournalItem* absorption = journal.Report(25, L({y, f2}), L({f2}));
  KyrOrxJournalItem* keep = journal.Report(27, L({f3}), L({f3}));
  // The result face f1 stands only among the images here, so the item keeps type 24, and f1 as an
  // image keeps z from being reported deleted.
  KyrOrxJournalItem* subdivision = journal.Report(24, L({z}), L({f1}));
  KyrTopBooleanOperator::RattrapJournal(&journal, result_.BodyItf(), nullptr, 0);
  EXPECT_EQ(modification->GetType(), 21);
  EXPECT_EQ(absorption->GetType(), 21);
  EXPECT_EQ(keep->GetType(), 21);
  EXPECT_EQ(subdivision->GetType(), 24);
  EXPECT_TRUE(journal.IsDeleted(x));
  EXPECT_FALSE(journal.IsDeleted(y));  // its image is f2
  EXPECT_FALSE(journal.IsDeleted(z));
}

TEST_F(RattrapJournalTest, AbsorptionFlag_AbsorptionsLeft) {
  KyrOrxJournalList journal;
  // `other_[0]` has no image, yet it must not be reported deleted: with the flag at 1 the
  // absorption is not treated, so what it consumed is not examined either.
  KyrOrxJournalItem* absorption = journal.Report(25, L({O(other_[0]), O(faces_[0])}), L({}));
  KyrTopBooleanOperator::RattrapJournal(&journal, result_.BodyItf(), nullptr, 1);
  EXPECT_EQ(absorption->GetType(), 25);
  EXPECT_FALSE(journal.IsDeleted(O(other_[0])));
}

// A result face whose only last image is itself is reported created from itself, unless it
// lies outside the reference body.
TEST_F(RattrapJournalTest, SelfMappedFaces_CreatedFromThemselvesInsideReference) {
  for (KyrBody* reference : {static_cast<KyrBody*>(nullptr), elsewhere_.BodyItf()}) {
    SCOPED_TRACE(reference ? "other reference" : "no reference");
    KyrOrxJournalList journal;
    KyrIOrxObject* f1 = O(faces_[0]);
    journal.ReportCreation(L({f1}), f1);
    // Taken before the call, so that with a foreign reference an added item of whatever type is
    // noticed, not just a second self-creation.
    const size_t before = Items(journal).size();
    KyrTopBooleanOperator::RattrapJournal(&journal, result_.BodyItf(), reference, 0);
    std::vector<KyrOrxJournalItem*> items = Items(journal);
    int selfCreations = 0;
    for (KyrOrxJournalItem* item : items)
      if (item->GetType() == 21 && item->HasFirst(f1) && item->HasLast(f1)) ++selfCreations;
    // One self-creation is the item reported above by the test itself; the second, without a
    // reference, is the one the call adds.
    EXPECT_EQ(selfCreations, reference ? 1 : 2);
    if (reference) {
      EXPECT_EQ(items.size(), before);
    }
  }
}

// The topological-data form on a face the journal does not change: created from itself below
// the keep level, kept from it on, and from the split level on kept only inside a given
// reference.
TEST_F(RattrapJournalTest, DataForm_UnmodifiedFaceByLevel) {
  // The counts include the creation the test reports itself: 2 and 0 means the call added a
  // creation, 1 and 1 that it added a keep, 1 and 0 that it added nothing for the face.
  struct Row {
    const char* name;
    bool keepLevel, splitLevel, withReference;
    int creations, keeps;
  };
  const Row rows[] = {
      {"BelowKeepLevel", false, false, false, 2, 0},
      {"KeepLevelBelowSplit", true, false, false, 1, 1},
      {"SplitLevelNoReference", true, true, false, 1, 0},
      {"SplitLevelInsideReference", true, true, true, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    // A level equal to the constant turns the behaviour on and one less turns it off, so each row
    // sits right at the threshold.
    configuration->SetOrxLevel(
        "Orx_Versionning_RattrapJournal_KeepOnNonModifiedFace",
        KyrOrxVersionLevel_RattrapJournal_KeepOnNonModifiedFace - (row.keepLevel ? 0 : 1));
    configuration->SetOrxLevel("Orx_Versionning_SplitJournal",
                               KyrOrxVersionLevel_SplitJournal - (row.splitLevel ? 0 : 1));
    KyrOrxJournalList journal;
    KyrTopData data(configuration, &journal);
    configuration->Release();
    KyrIOrxObject* f1 = O(faces_[0]);
    journal.ReportCreation(L({f1}), f1);
    KyrTopBooleanOperator::RattrapJournal(&data, result_.BodyItf(),
                                          row.withReference ? result_.BodyItf() : nullptr, 0);
    int creations = 0, keeps = 0;
    for (KyrOrxJournalItem* item : Items(journal)) {
      // Items that do not start from f1 are skipped, so anything reported for the other faces of
      // the cube stays out of the totals.
      if (!item->HasFirst(f1)) continue;
      if (item->GetType() == 21) ++creations;
      if (item->GetType() == 27) ++keeps;
    }
    EXPECT_EQ(creations, row.creations);
    EXPECT_EQ(keeps, row.keeps);
  }
}

struct ThreadRow {
  const char* name;
  int given;
  // The processor count is known only at run time, hence a marker; it must differ from every real
  // expectation, and negative ones such as -3 occur.
  int expected;  // -100: the processor count
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `ThreadRow`; without it a failure would show the raw bytes of the row.
void PrintTo(const ThreadRow& row, std::ostream* os) { *os << row.name; }

class SetMultiThreadModeTest : public ::testing::TestWithParam<ThreadRow> {};

TEST_P(SetMultiThreadModeTest, CountPassedOn) {
  // The count is process-wide and is put back at the end. The checks between are `EXPECT`s, since
  // a failing `ASSERT` would return early and leave the changed count to later tests.
  const int saved = KyrOrxThreadManager::GetNbThreads();
  const ThreadRow& row = GetParam();
  KyrTopBooleanOperator::SetMultiThreadMode(row.given);
  const int expected = row.expected == -100 ? KyrThreads::GetProcessorsNumber() : row.expected;
  EXPECT_EQ(KyrOrxThreadManager::GetNbThreads(), expected);
  // The getter gives 0 for every row, even after 4 was set, so it cannot be used to read the count
  // back.
  EXPECT_EQ(KyrTopBooleanOperator::GetMultiThreadMode(), 0);
  KyrOrxThreadManager::SetNbThreads(saved);
}

INSTANTIATE_TEST_SUITE_P(Rows, SetMultiThreadModeTest,
                         ::testing::Values(ThreadRow{"MinusOneIsProcessorCount", -1, -100},
                                           ThreadRow{"ZeroPassedOn", 0, 0},
                                           ThreadRow{"OtherNegativePassedOn", -3, -3},
                                           ThreadRow{"FourPassedOn", 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrThreadsTest, ProcessorCount_AtLeastOne) { EXPECT_GE(KyrThreads::GetProcessorsNumber(), 1); }

TEST(RetrieveLoopTest, MissingCells_InternalError) {
  KyrGeoFactory factory;
  KyrTopBooleanOperator op(&factory, static_cast<KyrOrxJournalList*>(nullptr), nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { op.RetrieveLoop(nullptr, nullptr); }), 0x2000du);
}

}  // namespace

namespace {

class RetrieveLoopModelTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTopBooleanOperator op_{&factory_, static_cast<KyrOrxJournalList*>(nullptr), nullptr};
};

KyrEdge* EdgeOf(KyrVqEdge* edge) { return dynamic_cast<KyrEdge*>(KyrTestModel::Itf(edge)); }
KyrFace* FaceOf(KyrVqFace* face) { return dynamic_cast<KyrFace*>(KyrTestModel::Itf(face)); }

TEST_F(RetrieveLoopModelTest, EdgeOfTheCube_TheFaceLoop) {
  brep_.MakeClosedCube();
  KyrVqEdge* edge = brep_.Edge({0, 0, 0}, {1, 0, 0});
  // The edge runs along x at y = 0 and z = 0, so both faces share it; each must give its own loop,
  // which shows that the face decides the answer. The indices rely on the order in which
  // `MakeClosedCube` lists its faces.
  for (KyrVqFace* face : {brep_.Faces()[0], brep_.Faces()[2]}) {  // z = 0 and y = 0
    KyrLoop* loop = op_.RetrieveLoop(EdgeOf(edge), FaceOf(face));
    EXPECT_EQ(loop, KyrTestModel::Itf(KyrTestBrep::Loops(face).front()));
  }
  // A face that the edge does not bound.
  EXPECT_EQ(
      KyrTestModel::SubdCodeOf([&] { op_.RetrieveLoop(EdgeOf(edge), FaceOf(brep_.Faces()[1])); }),
      0x2000du);
}

TEST_F(RetrieveLoopModelTest, SeamUsedTwiceInOneLoop_ThatLoop) {
  KyrVqFace* face = brep_.MakeSeamFace();
  // The edge occurs twice, but both uses are in the same loop, so the answer is still unique and
  // no error is expected.
  KyrLoop* loop = op_.RetrieveLoop(EdgeOf(brep_.SeamEdge()), FaceOf(face));
  EXPECT_EQ(loop, KyrTestModel::Itf(KyrTestBrep::Loops(face).front()));
}

TEST_F(RetrieveLoopModelTest, EdgeInTwoLoopsOfTheFace_InternalError) {
  // The hole runs back along the bottom side of the outer loop.
  KyrVqFace* face = brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                   {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {{2, 0}, {0, 0}, {1, 1}}});
  // Guards the premise: with a single loop, the refusal below would no longer be about an edge in
  // two loops.
  ASSERT_EQ(KyrTestBrep::Loops(face).size(), 2u);
  KyrVqEdge* shared = brep_.Edge({0, 0, 0}, {2, 0, 0});
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { op_.RetrieveLoop(EdgeOf(shared), FaceOf(face)); }),
            0x2000du);
}

}  // namespace
