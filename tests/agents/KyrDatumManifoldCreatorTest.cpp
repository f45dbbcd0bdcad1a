// The datum manifold creator of a make-live run on a box: a datum manifold for every output
// cell manifold left without one, and, below the Cedar level, the deletions of the input cell
// manifolds that no journal item other than a creation names.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrCellManifoldsManagerFixture.h"
#include "KyrDatumManifoldCreator.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxVersionLevels.h"
#include "live/KyrDeclarativeManifold.h"

namespace {

class KyrDatumManifoldCreatorTest : public KyrCellManifoldsManagerTest {
 protected:
  // A manager at `level` from the live input box to the output box, with the output's live
  // body and the creator in its list.
  void MakeManagerAt(int level) {
    levelConfiguration_ = std::make_unique<KyrSoftwareConfiguration>(level);
    manager_.reset(new KyrCellManifoldsManager(&factory_, levelConfiguration_.get(), LiveInput(),
                                               output_.BodyItf(), &operatorJournal_));
    ASSERT_NE(Impl()->CreateLiveBodyWithDRepOptions(), nullptr);
    creator_ = new KyrDatumManifoldCreator;
    KyrDeclarativeManifoldAgent* held = creator_;
    ASSERT_EQ(Impl()->AddAgent(held), 0);
  }
  static KyrCellManifold* Make(KyrLiveBody* live, KyrCell* cell) {
    KyrListPtrKyrCell cells;
    cells.Append(cell);
    return live->CreateCellManifold(cells);
  }
  // The cell manifolds that the deletion items of the journal of cell manifolds name, sorted
  // (they come in the order of the input live body's cell manifolds).
  std::vector<KyrIOrxObject*> Deleted() {
    std::vector<KyrOrxJournalItem*> items;
    Impl()->GetCellManifoldJournal()->CollectItems(items);
    std::vector<KyrIOrxObject*> deleted;
    for (KyrOrxJournalItem* item : items) {
      if (item->GetType() != KyrOrxJournal::Deletion) continue;
      const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
      deleted.insert(deleted.end(), firsts.begin(), firsts.end());
    }
    std::sort(deleted.begin(), deleted.end());
    return deleted;
  }

  std::unique_ptr<KyrSoftwareConfiguration> levelConfiguration_;
  KyrDatumManifoldCreator* creator_ = nullptr;
};

// Face and edge cell manifolds of the output without owner each get a datum manifold of their
// own; one that has a declarative manifold keeps it.
TEST_F(KyrDatumManifoldCreatorTest, EveryUnownedCellManifold_ItsOwnDatum) {
  MakeManagerAt(KyrSoftwareConfiguration().GetOrxLevel(""));
  KyrListPtrKyrCell edges;
  output_.BodyItf()->GetAllCells(edges, 1);
  KyrLiveBody* live = OutputLive();
  std::vector<KyrCellManifold*> unowned = {
      Make(live, dynamic_cast<KyrCell*>(outputSolid_.faces[0]->GetInterface())),
      Make(live, dynamic_cast<KyrCell*>(outputSolid_.faces[1]->GetInterface())),
      Make(live, edges[1])};
  KyrCellManifold* owned =
      Make(live, dynamic_cast<KyrCell*>(outputSolid_.faces[2]->GetInterface()));
  KyrListPtrKyrCellManifold representation;
  representation.Append(owned);
  KyrDatumManifold* ownDatum = live->CreateDatumManifold();
  ownDatum->Init(representation);

  EXPECT_EQ(creator_->CreateImageManifolds(), 0);
  std::vector<KyrDeclarativeManifold*> datums;
  for (KyrCellManifold* cm : unowned) {
    KyrDeclarativeManifold* datum = cm->GetDeclarativeManifold();
    ASSERT_NE(datum, nullptr);
    EXPECT_NE(datum->GetAsDatumManifold(), nullptr);
    KyrListPtrKyrCellManifold held;
    datum->GetCellManifolds(held);
    ASSERT_EQ(held.Size(), 1);
    EXPECT_EQ(held[1], cm);
    for (KyrDeclarativeManifold* other : datums) EXPECT_NE(other, datum);
    datums.push_back(datum);
  }
  EXPECT_EQ(owned->GetDeclarativeManifold(), ownDatum);
  EXPECT_EQ(live->GetNbDeclarativeManifolds(), 4);
  DropManagerAndOutputLive();
}

// Below the Cedar level, the input cell manifolds that are not in the output and that no
// modification names are reported deleted, including one that only a creation names; from the
// level on nothing is added.
TEST_F(KyrDatumManifoldCreatorTest, JournalCompletion_OnlyBelowCedar) {
  for (bool below : {true, false}) {
    SCOPED_TRACE(below ? "below Cedar" : "at Cedar");
    MakeManagerAt(below ? KyrOrxVersionLevel_GMTessform_Cedar_03 - 1
                        : KyrOrxVersionLevel_GMTessform_Cedar_03);
    KyrLiveBody* input = KyrLiveBody::GetLiveBody(input_.BodyItf());
    auto face = [&](size_t i) {
      return dynamic_cast<KyrCell*>(inputSolid_.faces[i]->GetInterface());
    };
    KyrCellManifold* modified = Make(input, face(0));
    KyrCellManifold* created = Make(input, face(1));
    KyrCellManifold* unnamed = Make(input, face(2));
    KyrCellManifold* image =
        Make(OutputLive(), dynamic_cast<KyrCell*>(outputSolid_.faces[0]->GetInterface()));
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(modified);
    lasts.Append(image);
    Impl()->GetCellManifoldJournal()->Report(KyrOrxJournal::Modification, firsts, lasts);
    KyrListPtrKyrIOrxObject none, made;
    made.Append(created);
    Impl()->GetCellManifoldJournal()->Report(KyrOrxJournal::Creation, none, made);

    EXPECT_EQ(creator_->CreateImageManifolds(), 0);
    if (below) {
      std::vector<KyrIOrxObject*> expected = {created, unnamed};
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(Deleted(), expected);
    } else {
      EXPECT_EQ(Deleted(), std::vector<KyrIOrxObject*>{});
    }
    DropManagerAndOutputLive();
    dynamic_cast<KyrLiveBodyOrx*>(input)->RemoveLiveBody();
  }
}

}  // namespace
