// The manifold tracker on the live cube: fillets followed through a journal of cell manifolds
// as an edit reports it (a modification into new cell manifolds, deletions), the default
// selection of the tracked manifolds, the dump and the errors.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrDeclarativeIdOnlyAttributes.h"
#include "KyrExtOrxReplay.h"
#include "KyrGMTessformManifoldTrackerImpl.h"
#include "KyrGMTessformManifoldTrackerOpe.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "liveedit/KyrLiveCubeOutputTestFixture.h"
#include "KyrLogoManifoldAttribute.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace {
constexpr int kModification = 23;
constexpr int kDeletion = 26;

class ManifoldTrackerFixture : public KyrLiveCubeOutputTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(KyrLiveCubeOutputTest::SetUp());
    for (int i = 0; i < 6; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(static_cast<KyrCell*>(cube_.faces[static_cast<size_t>(i)]->GetInterface()));
      cms_.push_back(live_->CreateCellManifold(cells));
    }
    // Before the edit: F1 on face 0, F2 on faces 2 and 3, F3 on face 4. After it: G on faces 1
    // and 5, made from face 0 and from face 4.
    f1_ = Fillet({0});
    f2_ = Fillet({2, 3});
    f3_ = Fillet({4});
    g_ = Fillet({1, 5});
    journal_ = new KyrOrxJournalList(configuration_);
    journal_->Report(kModification, Objects({0}), Objects({1}));
    journal_->Report(kDeletion, Objects({2}), Objects({}));
    journal_->Report(kDeletion, Objects({3}), Objects({}));
    journal_->Report(kModification, Objects({4}), Objects({1, 5}));
    bodies_.Append(brep_.BodyItf());
  }
  void TearDown() override {
    delete journal_;
    KyrLiveCubeOutputTest::TearDown();
  }
  KyrBoneFillet* Fillet(std::initializer_list<int> faces) {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold rep, contexts[2];
    for (int i : faces) rep.Append(cms_.at(static_cast<size_t>(i)));
    bone->Init(rep, contexts, 1.0);
    return bone;
  }
  KyrListPtrKyrIOrxObject Objects(std::initializer_list<int> faces) const {
    KyrListPtrKyrIOrxObject list;
    for (int i : faces) list.Append(cms_.at(static_cast<size_t>(i)));
    return list;
  }
  // The items of `journal` as (kind, first objects, last objects).
  struct Item {
    int kind;
    std::vector<KyrIOrxObject*> firsts, lasts;
    bool operator==(const Item&) const = default;
    friend void PrintTo(const Item& item, std::ostream* os) {
      *os << "kind " << item.kind << ", " << item.firsts.size() << " first(s), "
          << item.lasts.size() << " last(s)";
    }
  };
  static std::vector<Item> Items(const KyrOrxJournalList& journal) {
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    std::vector<Item> out;
    for (KyrOrxJournalItem* item : items) {
      Item i{item->GetType(), {}, {}};
      for (KyrIOrxObject* o : item->GetFirstObjs()) i.firsts.push_back(o);
      for (KyrIOrxObject* o : item->GetLastObjs()) i.lasts.push_back(o);
      out.push_back(i);
    }
    return out;
  }

  std::vector<KyrCellManifold*> cms_;
  KyrBoneFillet *f1_ = nullptr, *f2_ = nullptr, *f3_ = nullptr, *g_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  KyrListPtrKyrBody bodies_;
};

// A modified fillet is reported towards the fillet that owns its image cell manifolds (one
// image for several of them); a fillet whose cell manifolds are all deleted gets one deletion.
TEST_F(ManifoldTrackerFixture, TrackedFillets_ModifiedAndDeleted) {
  KyrListPtrKyrManifold tracked;
  tracked.Append(f1_);
  tracked.Append(f2_);
  tracked.Append(f3_);
  KyrOrxJournalList output(configuration_);
  ASSERT_EQ(KyrGMTessformManifoldTracker(bodies_, bodies_, *journal_, tracked, configuration_,
                                         output),
            0)
      << KyrOrxOutput::GetOut().GetText();
  const std::vector<Item> expected = {{kModification, {f1_}, {g_}},
                                      {kDeletion, {f2_}, {}},
                                      {kModification, {f3_}, {g_}}};
  EXPECT_EQ(Items(output), expected);
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(
                "Manifold Journal from KyrGMTessformManifoldTracker\n"),
            std::string::npos);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without manifolds, the manifolds of the default type that own the journal's last cell
// manifolds are tracked, back to what they came from.
TEST_F(ManifoldTrackerFixture, DefaultType_SelectsFromTheLastCellManifolds) {
  KyrOrxJournalList output(configuration_);
  ASSERT_EQ(KyrGMTessformManifoldTracker(bodies_, KyrListPtrKyrBody(), *journal_,
                                         KyrRawCollKyrULONG32(), configuration_, output),
            0);
  // One report per item that names a cell manifold of G: face 1 is in two items, face 5 in one.
  const std::vector<Item> expected = {{kModification, {g_}, {f1_}},
                                      {kModification, {g_}, {f3_}},
                                      {kModification, {g_}, {f3_}}};
  EXPECT_EQ(Items(output), expected);

  KyrRawCollKyrULONG32 other;
  other.Append(0x1610004u + 1);
  KyrOrxJournalList none(configuration_);
  ASSERT_EQ(KyrGMTessformManifoldTracker(bodies_, KyrListPtrKyrBody(), *journal_, other,
                                         configuration_, none),
            0);
  EXPECT_TRUE(Items(none).empty()) << "no manifold of that type";
  EXPECT_TRUE(NoOwedMemberMet());
}

// The creation refuses what it cannot work on; a tracked object of another kind is refused at
// the run, which the free function turns into a failure.
TEST_F(ManifoldTrackerFixture, Errors) {
  KyrListPtrKyrManifold tracked;
  tracked.Append(f1_);
  const auto message = [](const std::function<void()>& f) -> std::string {
    try {
      f();
    } catch (KyrTopOpInError& error) {
      return error.GetMessageId();
    }
    return "";
  };
  EXPECT_EQ(message([&] {
              KyrCreateTessformManifoldTrackerOpe(nullptr, bodies_, bodies_, *journal_, tracked);
            }),
            "TopOpInAllTopo_ERR_7505");
  KyrTopData data(configuration_, nullptr);
  EXPECT_EQ(message([&] {
              KyrCreateTessformManifoldTrackerOpe(&data, KyrListPtrKyrBody(), KyrListPtrKyrBody(),
                                                  *journal_, tracked);
            }),
            "TopOpInAllTopo_ERR_7505");
  KyrListPtrKyrManifold wrong;
  wrong.Append(nullptr);
  KyrOrxJournalList output(configuration_);
  EXPECT_EQ(KyrGMTessformManifoldTracker(bodies_, bodies_, *journal_, wrong, configuration_,
                                         output),
            0x80004005L);
  KyrGMTessformManifoldTrackerOpe* op =
      KyrCreateTessformManifoldTrackerOpe(&data, bodies_, bodies_, *journal_, wrong);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(message([&] { op->Run(); }), "TopOpInInvalidOperator");
  op->Release();
}

// The input record read back by the loader gives the bodies, the manifolds and a copy of the
// journal; a record of another version gives no operator.
TEST_F(ManifoldTrackerFixture, RecordAndReplay_InputBlock) {
  KyrListPtrKyrManifold tracked;
  tracked.Append(f1_);
  tracked.Append(f2_);
  KyrOrxJournalList output(configuration_);
  KyrTopData data(configuration_, &output);
  KyrGMTessformManifoldTrackerOpe* op =
      KyrCreateTessformManifoldTrackerOpe(&data, bodies_, bodies_, *journal_, tracked);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  op->WriteInput(out);
  const std::vector<uint8_t> bytes = out.EndWrite();
  op->Release();

  KyrOrxReplayLoader loader =
      KyrOrxReplayLoaders::Find("KyrTopologicalObjects", "GMTessformManifoldTracker");
  ASSERT_NE(loader, nullptr);
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrExtOrxReplay replay;
  KyrExtOrxReplay::SetStreamReplay(in, &replay);
  auto* back = dynamic_cast<KyrGMTessformManifoldTrackerOpe*>(loader(in));
  KyrExtOrxReplay::SetStreamReplay(in, nullptr);
  ASSERT_NE(back, nullptr) << KyrOrxOutput::GetErr().GetText();
  KyrGMTessformManifoldTrackerImpl* impl = back->GetImpl();
  EXPECT_EQ(impl->GetPreviousBodies().Size(), 1);
  EXPECT_EQ(impl->GetCurrentBodies().Size(), 1);
  EXPECT_EQ(impl->GetManifoldsToTrack().Size(), 2) << "one entry per recorded tag";
  ASSERT_NE(impl->GetInputJournal(), nullptr);
  std::vector<KyrOrxJournalItem*> items;
  impl->GetInputJournal()->CollectItems(items);
  EXPECT_EQ(items.size(), 4u);
  back->Release();

  KyrOrxStream other;
  other.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  KyrGMTessformManifoldTrackerOpe* writer =
      KyrCreateTessformManifoldTrackerOpe(&data, bodies_, bodies_, *journal_, tracked);
  writer->KyrTopOperator::WriteInput(other);
  writer->Release();
  other.OpenWriteStreamHeader(1);
  other.WriteShort(2, "iVersion");
  other.CloseWriteStreamHeader();
  KyrOrxStream second;
  second.BeginRead(other.EndWrite());
  KyrExtOrxReplay::SetStreamReplay(second, &replay);
  EXPECT_EQ(loader(second), nullptr);
  KyrExtOrxReplay::SetStreamReplay(second, nullptr);
  replay.Close();
}

// The dump names the lists and the input journal.
TEST_F(ManifoldTrackerFixture, Dump_ListsAndJournal) {
  KyrListPtrKyrManifold tracked;
  tracked.Append(f1_);
  KyrOrxJournalList output(configuration_);
  KyrTopData data(configuration_, &output);
  KyrGMTessformManifoldTrackerOpe* op =
      KyrCreateTessformManifoldTrackerOpe(&data, bodies_, bodies_, *journal_, tracked);
  ASSERT_NE(op, nullptr);
  EXPECT_STREQ(op->GetOperatorId(), "GMTessformManifoldTracker");
  KyrOrxOutput out;
  op->Dump(out);
  const std::string text = out.GetText();
  for (const char* part : {"#     KyrGMTessformManifoldTracker               \n",
                           "PreviousBodyList", "CurrentBodyList", "PreviousManifoldList",
                           " \x95 Input CMJournal : "})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  EXPECT_NE(op->GetImpl()->GetInputJournal(), journal_) << "the tracker keeps its own copy";
  op->Release();
}

// The bodies and the tracked manifolds are written by the face-editing list dumps: a header
// with the count, one numbered line per entry with its tag (and a manifold's kind).
TEST_F(ManifoldTrackerFixture, Dump_ListsInTheListDumpsForm) {
  KyrListPtrKyrManifold tracked;
  tracked.Append(f1_);
  KyrOrxJournalList output(configuration_);
  KyrTopData data(configuration_, &output);
  KyrGMTessformManifoldTrackerOpe* op =
      KyrCreateTessformManifoldTrackerOpe(&data, bodies_, bodies_, *journal_, tracked);
  ASSERT_NE(op, nullptr);
  KyrOrxOutput out;
  op->Dump(out);
  const std::string text = out.GetText();
  for (const char* part : {"  PreviousBodyList.Size =1\n  PreviousBodyList[1] =  tag",
                           "\n\n  CurrentBodyList.Size =1\n  CurrentBodyList[1] =  tag",
                           "\n\n  PreviousManifoldList.Size =1\n  PreviousManifoldList[1] =  tag",
                           "  (DeclarativeManifold)\n\n \x95 Input CMJournal : "})
    EXPECT_NE(text.find(part), std::string::npos) << part << "in\n" << text;
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// An attribute that answers the identifier of `Kind` (the pattern kinds' data are not read).
template <class Kind>
class KindOnlyAttribute : public KyrManifoldAttribute {
 public:
  KindOnlyAttribute() : KyrManifoldAttribute("KindOnly") {}
  const KyrOrxAttrId& GetOrxAttrId() const override { return Kind::GetId(); }
};

// The default selection leaves out the manifolds whose candidate cell manifolds lie in a
// pattern of a current live body: G's two cell manifolds are a pattern's references.
TEST_F(ManifoldTrackerFixture, DefaultType_LeavesOutTheCellManifoldsOfAPattern) {
  KyrCellManifoldGroupLayer* layer = KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  const auto group = [&](KyrListPtrKyrCellManifold leaves, KyrListPtrKyrCellManifoldGroup sons,
                         KyrManifoldAttribute* kind) {
    KyrCellManifoldGroup* made = live_->CreateCellManifoldGroup(leaves, sons, layer);
    EXPECT_NE(made, nullptr);
    if (made) made->SetManifoldAttribute(kind);
    kind->Release();
    return made;
  };
  KyrListPtrKyrCellManifold references;
  references.Append(cms_[1]);
  references.Append(cms_[5]);
  KyrListPtrKyrCellManifoldGroup sons;
  sons.Append(group(references, KyrListPtrKyrCellManifoldGroup(),
                    new KindOnlyAttribute<KyrPatternReferenceManifoldAttribute>));
  group(KyrListPtrKyrCellManifold(), sons,
        new KindOnlyAttribute<KyrPatternManifoldSpecificationAttribute>);

  KyrOrxJournalList output(configuration_);
  ASSERT_EQ(KyrGMTessformManifoldTracker(bodies_, bodies_, *journal_, KyrRawCollKyrULONG32(),
                                         configuration_, output),
            0);
  EXPECT_TRUE(Items(output).empty()) << "G stands in the pattern of the current body";
  KyrOrxJournalList without(configuration_);
  ASSERT_EQ(KyrGMTessformManifoldTracker(bodies_, KyrListPtrKyrBody(), *journal_,
                                         KyrRawCollKyrULONG32(), configuration_, without),
            0);
  EXPECT_EQ(Items(without).size(), 3u) << "no current body: nothing is left out";
  EXPECT_TRUE(NoOwedMemberMet());
}

// A tracked group is followed to the group of a current live body that holds its image, asked
// of the body's group navigators: a logo on face 0 becomes the logo on face 1.
TEST_F(ManifoldTrackerFixture, TrackedGroup_FollowedToTheGroupHoldingItsImage) {
  const auto logo = [&](int face) {
    KyrListPtrKyrCellManifold leaves;
    leaves.Append(cms_[static_cast<size_t>(face)]);
    KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(
        leaves, KyrCellManifoldGroupLayerCatalog::GetCellManifoldLogoLayer());
    EXPECT_NE(group, nullptr);
    if (group) {
      group->SetManifoldAttribute(new KyrLogoManifoldAttribute);
      group->GetManifoldAttribute()->Release();
    }
    return group;
  };
  KyrCellManifoldGroup* tracked = logo(0);
  KyrCellManifoldGroup* image = logo(1);
  ASSERT_NE(image, nullptr);
  KyrListPtrKyrManifold manifolds;
  manifolds.Append(tracked);
  KyrOrxJournalList output(configuration_);
  ASSERT_EQ(KyrGMTessformManifoldTracker(bodies_, bodies_, *journal_, manifolds, configuration_,
                                         output),
            0);
  const std::vector<Item> expected = {{kModification, {tracked}, {image}}};
  EXPECT_EQ(Items(output), expected);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
