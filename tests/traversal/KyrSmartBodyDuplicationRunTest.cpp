// The smart body duplicator run as an operator on a closed cube with touched faces: the journal
// items it writes, the cells it shares and the cells it copies, and the answers of FindNext and
// GetDuplicatedCell afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricalServicesToTopo.h"
#include "KyrGeometricalServicesToTopologicalExtensions.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxAttributeReportedMark.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopImprintCellAttribute.h"
#include "KyrTopImprintCellServices.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqVolume.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqTopology.h"

namespace {

std::set<KyrVqTopology*> CellsOf(KyrVqBody* body, short dimension) {
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, dimension);
  std::set<KyrVqTopology*> out;
  for (int i = 1; i <= cells.Size(); ++i)
    out.insert(KyrOrxTopologyImpl::GetImplementVqCell(cells[i]));
  return out;
}

}  // namespace

namespace {

// A closed cube, frozen as a completed input is, whose faces listed in `touched` are then marked
// touched, duplicated into a new body.
class KyrSmartBodyDuplicationRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    cube_ = brep_.MakeClosedCube();
    result_ = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
    journal_ = new KyrOrxJournalList;
  }
  void TearDown() override {
    if (smart_) smart_->Release();
    delete journal_;
  }
  // Touches the faces of the given indices, makes the duplicator and runs it; answers the run's
  // answer.
  int Run(const std::vector<int>& touched, bool volumeJournaling = false) {
    cube_.lump->Completed(1, "Lump::Freeze()", nullptr);
    for (int index : touched) cube_.faces[index]->Touch(brep_.BodyItf());
    smart_ = new KyrVqSmartBodyDuplicator(&factory_, brep_.Body(), result_, journal_);
    smart_->SetVolumeJournaling(volumeJournaling);
    return smart_->RunOperator();
  }
  // The journal's items, in order.
  std::vector<KyrOrxJournalItem*> Items() const {
    std::vector<KyrOrxJournalItem*> items;
    for (KyrOrxJournal* child = journal_->Next(); child; child = journal_->Next(child))
      if (KyrOrxJournalItem* item = child->CastToReportItem()) items.push_back(item);
    return items;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqBody* result_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  KyrVqSmartBodyDuplicator* smart_ = nullptr;
};

TEST_F(KyrSmartBodyDuplicationRunTest, OneTouchedFace_OneModificationItemFromTheFaceToItsCopy) {
  ASSERT_EQ(Run({2}), 1);
  KyrVqTopology* face = cube_.faces[2];
  KyrVqTopology* copy = smart_->FindNext(face);
  ASSERT_NE(copy, face);
  ASSERT_NE(copy, nullptr);

  const std::vector<KyrOrxJournalItem*> items = Items();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetType(), 23);
  ASSERT_EQ(items[0]->GetFirstObjs().Size(), 1);
  ASSERT_EQ(items[0]->GetLastObjs().Size(), 1);
  EXPECT_EQ(items[0]->GetFirstObjs()[1], face->GetInterface());
  EXPECT_EQ(items[0]->GetLastObjs()[1], copy->GetInterface());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrSmartBodyDuplicationRunTest, OneTouchedFace_SharesEveryUntouchedCellAndCopiesTheTouched) {
  ASSERT_EQ(Run({2}), 1);
  for (short dimension = 0; dimension <= 2; ++dimension) {
    SCOPED_TRACE(dimension);
    const std::set<KyrVqTopology*> input = CellsOf(brep_.Body(), dimension);
    const std::set<KyrVqTopology*> output = CellsOf(result_, dimension);
    EXPECT_EQ(output.size(), input.size());
    for (KyrVqTopology* cell : input) {
      KyrVqTopology* image = smart_->FindNext(cell);
      EXPECT_EQ(output.count(image), 1u);
      if (cell == cube_.faces[2])
        EXPECT_NE(image, cell);
      else
        EXPECT_EQ(image, cell);
    }
  }
}

TEST_F(KyrSmartBodyDuplicationRunTest, TouchedVolume_CopiedWithoutItemUnlessVolumesAreJournaled) {
  struct Row {
    const char* name;
    bool volumeJournaling;
    int volumeItems;
  };
  for (const Row& row : {Row{"Off", false, 0}, Row{"On", true, 1}}) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    KyrVqBody* result = KyrTestModel::Make(factory, &KyrVqBody::CreationOrx)->CastToBody();
    auto* journal = new KyrOrxJournalList;
    cube.lump->Completed(1, "Lump::Freeze()", nullptr);
    cube.faces[0]->Touch(brep.BodyItf());
    auto* smart = new KyrVqSmartBodyDuplicator(&factory, brep.Body(), result, journal);
    smart->SetVolumeJournaling(row.volumeJournaling);
    ASSERT_EQ(smart->RunOperator(), 1);
    KyrVqTopology* volume = cube.volumes[0];
    EXPECT_NE(smart->FindNext(volume), volume);
    int volumeItems = 0;
    int faceItems = 0;
    for (KyrOrxJournal* child = journal->Next(); child; child = journal->Next(child)) {
      KyrOrxJournalItem* item = child->CastToReportItem();
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->GetType(), 23);
      if (item->HasFirst(volume->GetInterface())) ++volumeItems;
      if (item->HasFirst(cube.faces[0]->GetInterface())) ++faceItems;
    }
    EXPECT_EQ(volumeItems, row.volumeItems);
    EXPECT_EQ(faceItems, 1);
    smart->Release();
    delete journal;
  }
}

TEST_F(KyrSmartBodyDuplicationRunTest, UntouchedEdge_FindNextAndGetDuplicatedCellAnswerTheEdge) {
  ASSERT_EQ(Run({0}), 1);
  // The edge between (0,1,1) and (1,1,1) bounds the faces z = 1 and y = 1 only.
  KyrVqTopology* edge = brep_.Edge({0, 1, 1}, {1, 1, 1});
  EXPECT_EQ(smart_->FindNext(edge), edge);
  auto* edgeItf = static_cast<KyrCell*>(edge->GetInterface());
  EXPECT_EQ(smart_->GetDuplicatedCell(edgeItf), edgeItf);
  auto* faceItf = static_cast<KyrCell*>(cube_.faces[0]->GetInterface());
  EXPECT_EQ(smart_->GetDuplicatedCell(faceItf), smart_->FindNext(cube_.faces[0])->GetInterface());
  EXPECT_EQ(smart_->GetDuplicatedCell(nullptr), nullptr);
}

// The full run copies a touched edge of the frozen cube; the edges were imprinted before, so the copy
// carries the factory's imprint attribute too, hung once and marked reported: the duplication
// handed its clonable attributes to the services the platform found by name, with no caller
// installing any. The untouched edges are shared and keep theirs.
TEST_F(KyrSmartBodyDuplicationRunTest, TouchedImprintedEdge_TheCopyCarriesTheImprint) {
  KyrListPtrKyrCell edges;
  brep_.BodyItf()->GetAllCells(edges, 1);
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(edges), 0);
  KyrVqTopology* edge = brep_.Edge({0, 1, 1}, {1, 1, 1});
  KyrTopImprintCellAttribute* imprint = KyrTopImprintCellAttribute::GetOn(edge);
  ASSERT_NE(imprint, nullptr);
  const unsigned long references = imprint->GetRefCount();

  // The edge changed: it is touched, and so is everything above it.
  cube_.lump->Completed(1, "Lump::Freeze()", nullptr);
  edge->SetTouched(true);
  edge->Touch(brep_.BodyItf());
  smart_ = new KyrVqSmartBodyDuplicator(&factory_, brep_.Body(), result_, journal_);
  smart_->SetFullDuplication(1);
  ASSERT_EQ(smart_->RunOperator(), 1);
  KyrVqTopology* copy = smart_->FindNext(edge);
  ASSERT_NE(copy, edge);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(KyrTopImprintCellAttribute::GetOn(copy), imprint);
  int hung = 0;
  for (KyrOrxAttribute* a : copy->GetAttributes()) {
    ++hung;
    EXPECT_TRUE(KyrOrxAttributeIsReported(a));
  }
  EXPECT_EQ(hung, 1);
  // One reference for the copy's link, one for the reported mark.
  EXPECT_EQ(imprint->GetRefCount(), references + 2);
  EXPECT_EQ(KyrTopImprintCellAttribute::GetOn(edge), imprint);
  KyrVqTopology* shared = brep_.Edge({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(smart_->FindNext(shared), shared);
  EXPECT_EQ(KyrTopImprintCellAttribute::GetOn(shared), imprint);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // The services that served are the library's own.
  KyrGeometricalServicesToTopologicalExtensions* services =
      KyrGeometricalServicesToTopologicalExtensions::GetServices();
  EXPECT_NE(services, nullptr);
  EXPECT_EQ(services, KyrGetGeometricalServicesToTopo());
}

TEST_F(KyrSmartBodyDuplicationRunTest, NoResultBody_RunAnswersZeroAndCopiesNothing) {
  smart_ = new KyrVqSmartBodyDuplicator(&factory_, brep_.Body(), nullptr, journal_);
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(smart_->RunOperator(), 0);
  EXPECT_EQ(smart_->GetNbDuplications(), 0);
  EXPECT_EQ(journal_->GetNumberOfChildren(), 0);
}

// The lying-on mode the model classes read during the run: 2 by default, 1 when the debug keyword
// "KyrLyingOnDup" is positive and debugging is available (read once per process: one child each).
TEST(KyrSmartBodyDuplicationLyingOnMode, DebugKeyword_TurnsOnTheDuplicationOfLyingOnLinks) {
  struct Row {
    const char* name;
    int debugAvailable;
    const char* keyword;
    int mode;
  };
  for (const Row& row : {Row{"Default", 1, nullptr, 2}, Row{"KeywordOne", 1, "1", 1},
                         Row{"KeywordZero", 1, "0", 2}, Row{"KeywordWithoutDebugging", 0, "1", 2}}) {
    SCOPED_TRACE(row.name);
    EXPECT_EXIT(
        {
          KyrOrxDebugAvailableHooks::Force(row.debugAvailable);
          if (row.keyword)
            ::setenv("KyrLyingOnDup", row.keyword, 1);
          else
            ::unsetenv("KyrLyingOnDup");
          KyrGeoFactory factory;
          KyrTestBrep brep(factory);
          brep.MakeClosedCube();
          KyrVqBody* result = KyrTestModel::Make(factory, &KyrVqBody::CreationOrx)->CastToBody();
          auto* smart = new KyrVqSmartBodyDuplicator(&factory, brep.Body(), result, nullptr);
          const int mode = smart->GetDuplicateLyingOn();
          const int run = smart->RunOperator();
          std::exit(run == 1 ? mode : 9);
        },
        ::testing::ExitedWithCode(row.mode), "");
  }
}

}  // namespace
