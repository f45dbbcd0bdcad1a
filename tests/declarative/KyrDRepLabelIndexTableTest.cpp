// The label index table of a box's live body: labels filed by the live body, label requests
// pushed and removed with their published parameters, the table's record and dump, and the
// saved names following the manifolds' clones into a copy of the body.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "live/KyrCellManifoldGroupLayer.h"
#include "KyrCloneManager.h"
#include "KyrDRepLabelIndexTable.h"
#include "KyrDRepLabelOrx.h"
#include "KyrDRepLabelTestFixture.h"
#include "KyrDRepName.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxObject.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrUuid.h"
#include "KyrManifoldParamOrx.h"
#include "live/KyrDoubleManifoldParam.h"

namespace {

// Parameter identifiers made for one test and released with it.
class Ids {
 public:
  ~Ids() {
    for (KyrManifoldParamId* id : made_) id->Release();
  }
  KyrManifoldParamId* Valued(int key, double value = 1.0) {
    return Keep(KyrCreateDoubleManifoldParam(key, 1, value));
  }
  KyrManifoldParamId* Null(int key) {
    return Keep(KyrCreateNullManifoldParam(key, 1));
  }

 private:
  KyrManifoldParamId* Keep(KyrManifoldParamId* id) {
    made_.push_back(id);
    return id;
  }
  std::vector<KyrManifoldParamId*> made_;
};

KyrListPtrKyrManifoldParamId ListOf(std::initializer_list<KyrManifoldParamId*> ids) {
  KyrListPtrKyrManifoldParamId list;
  for (KyrManifoldParamId* id : ids) list.Append(id);
  return list;
}

KyrListPtrKyrManifold OneManifold(KyrManifold* manifold) {
  KyrListPtrKyrManifold list;
  list.Append(manifold);
  return list;
}

KyrRawCollint Keys(std::initializer_list<int> keys) {
  KyrRawCollint list;
  for (int key : keys) list.Append(key);
  return list;
}

std::vector<int> KeysOf(const KyrListPtrKyrManifoldParamId& ids) {
  std::vector<int> keys;
  for (KyrManifoldParamId* id : ids) keys.push_back(id->GetAsNullManifoldParam()
                                                        ? -id->GetKey()
                                                        : id->GetKey());
  return keys;
}

class KyrDRepLabelIndexTableTest : public KyrBoxLabelFixture {
 protected:
  KyrDRepLabelIndexTable* Table() { return live_->GetLabelIndexTable(); }
  // The published identifiers of manifold `i`, null parameters as negative keys.
  std::vector<int> PublishedKeys(size_t i) {
    KyrListPtrKyrManifoldParamId ids;
    Table()->IsPublished(Datum(i), &ids);
    return KeysOf(ids);
  }
  Ids ids_;
};

TEST_F(KyrDRepLabelIndexTableTest, LiveBodyLabel_NamesTheManifoldAndFindsItByName) {
  std::unique_ptr<KyrDRepLabel> label(Datum(2)->CreateDRepLabel(live_));
  ASSERT_NE(label, nullptr);
  KyrDRepName* name = label->GetDRepLabelOrx()->GetName();
  EXPECT_TRUE(Datum(2)->HasDRepName());
  EXPECT_EQ(live_->GetManifold(name), Datum(2));
  EXPECT_EQ(live_->GetManifold(nullptr), nullptr);
  // A second label reuses the name; the buffer keeps one entry.
  std::unique_ptr<KyrDRepLabel> again(Datum(2)->CreateDRepLabel(live_));
  EXPECT_TRUE(again->IsEqual(label.get()));
  EXPECT_EQ(Table()->GetBufferNames().size(), 1u);
  // A name object read from the record of the label's name addresses the same entry.
  KyrOrxStream out;
  StartWriting(out, 0);
  name->StreamForAll(out);
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrOrxStream in;
  StartReading(in, bytes, 0);
  auto* twin = new KyrDRepName;
  twin->UnStreamForAll(in);
  EXPECT_NE(twin, name);
  EXPECT_EQ(live_->GetManifold(twin), Datum(2));
  EXPECT_EQ(KyrDRepLabelIndexTable::HKEY_Function(twin), KyrDRepLabelIndexTable::HKEY_Function(name));
  EXPECT_EQ(KyrDRepLabelIndexTable::COMPARE_Function(twin, name), 0);
  EXPECT_EQ(KyrDRepLabelIndexTable::COMPARE_Function(twin, nullptr), 1);
  EXPECT_EQ(KyrDRepLabelIndexTable::HKEY_Function(nullptr), 0u);
  twin->Release();
  // Nothing is saved by a label alone.
  EXPECT_FALSE(Table()->HasPersistentName());
  // A manifold of another live body gets no label from this one.
  KyrGeoFactory other;
  KyrTestBrep otherBrep{other};
  otherBrep.MakeClosedCube();
  auto* otherLive =
      dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(otherBrep.BodyItf(), nullptr));
  EXPECT_EQ(Datum(3)->CreateDRepLabel(otherLive), nullptr);
  EXPECT_EQ(Datum(3)->CreateDRepLabel(nullptr), nullptr);
  EXPECT_FALSE(Datum(3)->HasDRepName());
}

TEST_F(KyrDRepLabelIndexTableTest, FilingOneNameTwice_AddsOneEntryAndOneReference) {
  std::unique_ptr<KyrDRepLabel> label(Datum(0)->CreateDRepLabel(live_));
  KyrDRepName* name = label->GetDRepLabelOrx()->GetName();
  const unsigned long before = name->GetRefCount();
  EXPECT_EQ(Table()->AddToBuffer(name, Datum(0)), 0);  // the live body filed it already
  EXPECT_EQ(name->GetRefCount(), before);
  const KyrListPtrKyrManifoldParamId none;
  EXPECT_NE(Table()->AddSave(name, Datum(0), none), 0);
  EXPECT_EQ(Table()->AddSave(name, Datum(0), none), 0);
  EXPECT_EQ(name->GetRefCount(), before + 1);
  EXPECT_EQ(Table()->GetSavedNames().size(), 1u);
  EXPECT_EQ(Table()->AddSave(nullptr, Datum(0), none), 0);
  EXPECT_EQ(Table()->AddSave(name, nullptr, none), 0);
  EXPECT_EQ(Table()->AddToBuffer(static_cast<KyrDRepLabel*>(nullptr), Datum(0)), 0);
}

// Filing a manifold's name for another manifold gives the other an equal name of its own: the
// first manifold keeps every attribute of its chain.
TEST_F(KyrDRepLabelIndexTableTest, NameFiledForAnotherManifold_LeavesTheFirstChainWhole) {
  std::unique_ptr<KyrDRepLabel> label(Datum(0)->CreateDRepLabel(live_));
  KyrDRepName* name = label->GetDRepLabelOrx()->GetName();
  KyrOrxObject* first = Datum(0)->GetImplementation();
  auto* after = new KyrDRepName;  // a second attribute behind the name on the first chain
  first->AddAttribute(after);
  after->Release();
  auto chainLength = [](KyrOrxObject* object) {
    int n = 0;
    for ([[maybe_unused]] KyrOrxAttribute* a : object->GetAttributes()) ++n;
    return n;
  };
  const int before = chainLength(first);
  EXPECT_NE(Table()->AddSave(name, Datum(1), KyrListPtrKyrManifoldParamId()), 0);
  EXPECT_EQ(chainLength(first), before);
  KyrDRepName* carried = KyrDRepName::FindOn(Datum(1)->GetImplementation());
  ASSERT_NE(carried, nullptr);
  EXPECT_NE(carried, name);
  EXPECT_EQ(carried->Compare(name), 1);
}

// A manifold removed from the live body takes its entries with it: nothing in the table leads
// to the removed object.
TEST_F(KyrDRepLabelIndexTableTest, RemovedManifold_LeavesNoEntryBehind) {
  std::unique_ptr<KyrDRepLabel> label(Datum(2)->CreateDRepLabel(live_));
  std::unique_ptr<KyrDRepLabel> kept(Datum(3)->CreateDRepLabel(live_));
  live_->PushLabelRequest(nullptr, OneManifold(Datum(2)), ListOf({ids_.Valued(3)}));
  live_->PushLabelRequest(nullptr, OneManifold(Datum(3)), ListOf({}));
  KyrDRepName* name = label->GetDRepLabelOrx()->GetName();
  const unsigned long held = name->GetRefCount();
  ASSERT_EQ(live_->Remove(Datum(2)), 0);
  EXPECT_EQ(live_->GetManifold(name), nullptr);
  EXPECT_EQ(Table()->IsPublished(name, nullptr), nullptr);
  KyrOrxObjectHashTable named;
  live_->GetManifoldWithPersistentName(named);
  ASSERT_EQ(named.Size(), 1);
  EXPECT_EQ(named.Get(0), Datum(3)->GetImplementation());
  KyrOrxObjectHashTable published;
  Table()->GetPublishedManifoldList(published, false);
  EXPECT_EQ(published.Size(), 1);
  // The buffer and the saved names let go of their references; the removed manifold its own.
  EXPECT_EQ(name->GetRefCount(), held - 3);
}

TEST_F(KyrDRepLabelIndexTableTest, AddSave_ReplacesAKeyAndKeepsOneNullParameter) {
  std::unique_ptr<KyrDRepLabel> label(Datum(0)->CreateDRepLabel(live_));
  KyrDRepName* name = label->GetDRepLabelOrx()->GetName();
  struct Row {
    const char* what;
    std::function<KyrListPtrKyrManifoldParamId(Ids&)> pushed;
    std::vector<int> published;  // keys after the push, null parameters negative
  };
  const Row rows[] = {
      {"first", [](Ids& ids) { return ListOf({ids.Valued(3, 1.0), ids.Null(7)}); }, {3, -7}},
      {"key 3 again replaces it at the end",
       [](Ids& ids) { return ListOf({ids.Valued(3, 2.0)}); }, {-7, 3}},
      {"a second null parameter is not added",
       [](Ids& ids) { return ListOf({ids.Null(8), nullptr}); }, {-7, 3}},
      {"another key is appended", [](Ids& ids) { return ListOf({ids.Valued(4)}); }, {-7, 3, 4}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Table()->AddSave(name, Datum(0), row.pushed(ids_));
    EXPECT_EQ(PublishedKeys(0), row.published);
  }
  KyrListPtrKyrManifoldParamId ids;
  EXPECT_EQ(Table()->IsPublished(Datum(0), &ids), 0);
  EXPECT_EQ(ids[2]->GetAsDoubleManifoldParam()->GetValue(), 2.0);
  EXPECT_EQ(Table()->IsPublished(Datum(1), nullptr), 1);
  EXPECT_EQ(Table()->IsPublished(static_cast<KyrManifold*>(nullptr), nullptr), KYR_E_FAIL);
  KyrListPtrKyrManifoldParamId byName;
  EXPECT_EQ(Table()->IsPublished(name, &byName), Datum(0));
  EXPECT_EQ(KeysOf(byName), (std::vector<int>{-7, 3, 4}));
}

TEST_F(KyrDRepLabelIndexTableTest, LabelRequests_PushedAndRemovedThroughTheLiveBody) {
  std::unique_ptr<KyrDRepLabel> label(Datum(1)->CreateDRepLabel(live_));
  KyrDRepName* name = label->GetDRepLabelOrx()->GetName();
  EXPECT_EQ(live_->PushLabelRequest(name, OneManifold(Datum(1)),
                                    ListOf({ids_.Valued(3), ids_.Valued(5), ids_.Null(9)})),
            0);
  KyrOrxObjectHashTable named;
  live_->GetManifoldWithPersistentName(named);
  ASSERT_EQ(named.Size(), 1);
  EXPECT_EQ(named.Get(0), Datum(1)->GetImplementation());
  // A name already on another manifold is refused for it; a null name takes the manifold's own.
  EXPECT_EQ(live_->PushLabelRequest(name, OneManifold(Datum(2)), ListOf({})), 0);  // unnamed: ok
  std::unique_ptr<KyrDRepLabel> third(Datum(3)->CreateDRepLabel(live_));
  EXPECT_EQ(live_->PushLabelRequest(name, OneManifold(Datum(3)), ListOf({})), KYR_E_FAIL);
  EXPECT_EQ(live_->PushLabelRequest(nullptr, OneManifold(Datum(3)), ListOf({})), 0);
  EXPECT_EQ(live_->PushLabelRequest(nullptr, OneManifold(Datum(4)), ListOf({})), KYR_E_FAIL);
  // Removing key 3 leaves 5 and the null parameter: the name stays saved (and the live body
  // reports the partial withdrawal as a failure).
  EXPECT_EQ(live_->RemoveLabelRequest(OneManifold(Datum(1)), Keys({3})), KYR_E_FAIL);
  EXPECT_EQ(PublishedKeys(1), (std::vector<int>{5, -9}));
  EXPECT_NE(Table()->IsPublished(name, nullptr), nullptr);
  // Key 9 names the null parameter, which is never withdrawn by key.
  EXPECT_EQ(Table()->RemoveSave(name, Keys({5, 9})), 0);
  EXPECT_EQ(PublishedKeys(1), (std::vector<int>{-9}));
  EXPECT_EQ(live_->RemoveLabelRequest(KyrListPtrKyrManifold(), Keys({5})), KYR_E_FAIL);
  EXPECT_EQ(Table()->RemoveSave(nullptr, Keys({})), 0);
}

TEST_F(KyrDRepLabelIndexTableTest, RemoveSave_OfEveryIdentifier_WithdrawsTheName) {
  std::unique_ptr<KyrDRepLabel> label(Datum(1)->CreateDRepLabel(live_));
  KyrDRepName* name = label->GetDRepLabelOrx()->GetName();
  live_->PushLabelRequest(name, OneManifold(Datum(1)), ListOf({ids_.Valued(3), ids_.Valued(5)}));
  const unsigned long held = name->GetRefCount();
  EXPECT_EQ(live_->RemoveLabelRequest(OneManifold(Datum(1)), Keys({3, 5})), 0);
  EXPECT_EQ(Table()->IsPublished(name, nullptr), nullptr);
  EXPECT_EQ(Table()->IsPublished(Datum(1), nullptr), 1);
  EXPECT_FALSE(Table()->HasPersistentName());
  EXPECT_EQ(name->GetRefCount(), held - 1);
  // The buffer still finds the manifold.
  EXPECT_EQ(live_->GetManifold(name), Datum(1));
}

// A name saved without identifiers has an empty list filed for its manifold: any keys withdraw
// it. A name that is only in the buffer, or one already withdrawn, is not removed.
TEST_F(KyrDRepLabelIndexTableTest, RemoveSave_WithoutIdentifiersOrWithoutSave) {
  std::unique_ptr<KyrDRepLabel> saved(Datum(1)->CreateDRepLabel(live_));
  std::unique_ptr<KyrDRepLabel> buffered(Datum(2)->CreateDRepLabel(live_));
  KyrDRepName* name = saved->GetDRepLabelOrx()->GetName();
  ASSERT_NE(Table()->AddSave(name, Datum(1), KyrListPtrKyrManifoldParamId()), 0);
  EXPECT_EQ(Table()->IsPublished(Datum(1), nullptr), 0);
  struct Row {
    const char* what;
    KyrDRepName* name;
    int removed;
  };
  const Row rows[] = {
      {"saved without identifiers", name, 1},
      {"already withdrawn", name, 0},
      {"only in the buffer", buffered->GetDRepLabelOrx()->GetName(), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Table()->RemoveSave(row.name, Keys({})), row.removed);
  }
  EXPECT_FALSE(Table()->HasPersistentName());
  EXPECT_EQ(Table()->IsPublished(Datum(1), nullptr), 1);
  EXPECT_EQ(live_->GetManifold(name), Datum(1));
  EXPECT_EQ(live_->GetManifold(buffered->GetDRepLabelOrx()->GetName()), Datum(2));
}

TEST_F(KyrDRepLabelIndexTableTest, PublishedManifoldList_WithRealParametersOnly) {
  std::unique_ptr<KyrDRepLabel> a(Datum(0)->CreateDRepLabel(live_));
  std::unique_ptr<KyrDRepLabel> b(Datum(1)->CreateDRepLabel(live_));
  live_->PushLabelRequest(nullptr, OneManifold(Datum(0)), ListOf({ids_.Null(1)}));
  live_->PushLabelRequest(nullptr, OneManifold(Datum(1)), ListOf({ids_.Null(1), ids_.Valued(2)}));
  for (bool realOnly : {false, true}) {
    KyrOrxObjectHashTable published;
    Table()->GetPublishedManifoldList(published, realOnly);
    EXPECT_EQ(published.Size(), realOnly ? 1 : 2);
    EXPECT_NE(published.Locate(Datum(1)->GetImplementation()), nullptr);
  }
}

TEST_F(KyrDRepLabelIndexTableTest, Record_ReadsBackSavedNamesAndIdentifiers) {
  std::unique_ptr<KyrDRepLabel> a(Datum(0)->CreateDRepLabel(live_));
  std::unique_ptr<KyrDRepLabel> b(Datum(4)->CreateDRepLabel(live_));
  live_->PushLabelRequest(nullptr, OneManifold(Datum(0)), ListOf({ids_.Valued(3, 2.5)}));
  live_->PushLabelRequest(nullptr, OneManifold(Datum(4)), ListOf({ids_.Null(6)}));
  KyrOrxStream out;
  StartWriting(out, kKyrOrxStreamLevelDRepLabels);
  Table()->Stream(out);
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  // Read into a fresh table of the same factory: the manifolds are found by tag.
  auto* read = dynamic_cast<KyrDRepLabelIndexTable*>(KyrDRepLabelIndexTable::CreateAttribute());
  ASSERT_NE(read, nullptr);
  KyrOrxStream in;
  StartReading(in, bytes, kKyrOrxStreamLevelDRepLabels);
  read->UnStream(in, &factory_);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  ASSERT_EQ(read->GetSavedNames().size(), 2u);
  EXPECT_EQ(read->GetManifold(a->GetDRepLabelOrx()->GetName()), Datum(0));
  KyrListPtrKyrManifoldParamId ids;
  EXPECT_EQ(read->IsPublished(b->GetDRepLabelOrx()->GetName(), &ids), Datum(4));
  EXPECT_EQ(KeysOf(ids), (std::vector<int>{-6}));
  ids.RemoveAll();
  read->IsPublished(Datum(0), &ids);
  ASSERT_EQ(ids.Size(), 1);
  EXPECT_EQ(ids[1]->GetAsDoubleManifoldParam()->GetValue(), 2.5);
  read->Release();
  // Without container only the version is read.
  auto* blind = dynamic_cast<KyrDRepLabelIndexTable*>(KyrDRepLabelIndexTable::CreateAttribute());
  KyrOrxStream again;
  StartReading(again, bytes, kKyrOrxStreamLevelDRepLabels);
  blind->UnStream(again);
  EXPECT_FALSE(blind->HasPersistentName());
  blind->Release();
}

TEST_F(KyrDRepLabelIndexTableTest, VersionOneRecord_HasNoIdentifiers_AndUnknownTagsAreSkipped) {
  auto* name = new KyrDRepName(Datum(5)->GetImplementation());
  KyrOrxStream out;
  StartWriting(out, kKyrOrxStreamLevelDRepLabels);
  out.WriteShort(1, "");
  out.WriteLong(2, "");
  name->Stream(out);
  out.WriteULong(static_cast<uint32_t>(Datum(5)->GetPersistentTag()), "");
  name->Stream(out);
  out.WriteULong(999999, "");
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  auto* read = dynamic_cast<KyrDRepLabelIndexTable*>(KyrDRepLabelIndexTable::CreateAttribute());
  KyrOrxStream in;
  StartReading(in, bytes, kKyrOrxStreamLevelDRepLabels);
  read->UnStream(in, &factory_);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  ASSERT_EQ(read->GetSavedNames().size(), 1u);
  EXPECT_EQ(read->IsPublished(name, nullptr), Datum(5));
  KyrListPtrKyrManifoldParamId ids;
  EXPECT_EQ(read->IsPublished(Datum(5), &ids), 0);
  EXPECT_EQ(ids.Size(), 0);
  read->Release();
  name->Release();
}

TEST_F(KyrDRepLabelIndexTableTest, Dump_ListsTheNameBuffer) {
  std::unique_ptr<KyrDRepLabel> label(Datum(0)->CreateDRepLabel(live_));
  std::ostringstream text;
  {
    KyrOrxOutput out(text);
    Table()->Dump(out);
  }
  const std::string expected = std::string("=======================================\n") +
                               "|        KyrDRepLabelIndexTable       |\n" +
                               "=======================================\n" + "+ \x95 KyrDRepName = " +
                               label->GetLabelStr() + "\n --> " +
                               std::to_string(Datum(0)->GetPersistentTag()) + "\n";
  EXPECT_EQ(text.str(), expected);
}

// A copy of the box into another factory: each saved name follows its manifold's clone, with
// the same identifiers; names only in the buffer stay behind.
TEST_F(KyrDRepLabelIndexTableTest, Duplicate_CarriesSavedNamesToTheClones) {
  std::unique_ptr<KyrDRepLabel> saved(Datum(0)->CreateDRepLabel(live_));
  std::unique_ptr<KyrDRepLabel> buffered(Datum(1)->CreateDRepLabel(live_));
  live_->PushLabelRequest(nullptr, OneManifold(Datum(0)), ListOf({ids_.Valued(3)}));
  KyrGeoFactory target;
  KyrSoftwareConfiguration configuration;
  KyrBody* copy = nullptr;
  ASSERT_EQ(live_->Duplicate(&target, &configuration, nullptr, copy, nullptr, false), 0);
  auto* image = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(copy));
  ASSERT_NE(image, nullptr);
  KyrDRepName* name = saved->GetDRepLabelOrx()->GetName();
  KyrManifold* clone = image->GetManifold(name);
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, Datum(0));
  EXPECT_EQ(clone->GetImplementation()->GetFactory(), &target);
  // The clone carries a name equal to the original's.
  EXPECT_TRUE(clone->HasDRepName());
  EXPECT_EQ(KyrDRepName::FindOn(clone->GetImplementation())->Compare(name), 1);
  KyrListPtrKyrManifoldParamId ids;
  EXPECT_EQ(image->GetLabelIndexTable()->IsPublished(name, &ids), clone);
  EXPECT_EQ(KeysOf(ids), (std::vector<int>{3}));
  EXPECT_EQ(image->GetManifold(buffered->GetDRepLabelOrx()->GetName()), nullptr);
  // The original keeps its own.
  EXPECT_EQ(live_->GetManifold(name), Datum(0));
}

TEST_F(KyrDRepLabelIndexTableTest, DuplicateTableInto_WithoutManager_KeepsTheManifolds) {
  std::unique_ptr<KyrDRepLabel> label(Datum(2)->CreateDRepLabel(live_));
  live_->PushLabelRequest(nullptr, OneManifold(Datum(2)), ListOf({}));
  auto* target = dynamic_cast<KyrDRepLabelIndexTable*>(KyrDRepLabelIndexTable::CreateAttribute());
  EXPECT_EQ(Table()->DuplicateTableInto(nullptr, target), 0);
  EXPECT_EQ(target->IsPublished(label->GetDRepLabelOrx()->GetName(), nullptr), Datum(2));
  EXPECT_EQ(Table()->DuplicateTableInto(nullptr, nullptr), KYR_E_FAIL);
  // A copy of the table holds its own references.
  const unsigned long before = label->GetDRepLabelOrx()->GetName()->GetRefCount();
  {
    KyrDRepLabelIndexTable copy(*target);
    copy.AddRef();
    EXPECT_EQ(copy.GetSavedNames().size(), 1u);
    EXPECT_EQ(label->GetDRepLabelOrx()->GetName()->GetRefCount(), before + 2);
  }
  EXPECT_EQ(label->GetDRepLabelOrx()->GetName()->GetRefCount(), before);
  target->Release();
}

}  // namespace

namespace {

// One push of label requests through the live body. Manifolds are written "d<i>" (the datum
// manifold of face i), "c<i>" (the cell manifold of face i) and "g<i>" (a pattern group over
// the cell manifold of face i); `named` get a name of their own before the push, and the push
// gives the name of d0's label (`withName`) or none.
struct PushRow {
  const char* what;
  std::vector<std::string> named;
  bool withName;
  std::vector<std::string> pushed;
  long status;
  std::vector<std::string> filed;  // the pushed manifolds the table publishes afterwards
};

void PrintTo(const PushRow& row, std::ostream* os) { *os << row.what; }

class KyrPushLabelRequestTest : public KyrBoxLabelFixture,
                                public ::testing::WithParamInterface<PushRow> {
 protected:
  KyrManifold* Manifold(const std::string& code) {
    const size_t i = static_cast<size_t>(code[1] - '0');
    if (code[0] == 'd') return Datum(i);
    if (!groups_[i]) {
      KyrListPtrKyrCellManifold leaves;
      leaves.Append(live_->GetCellManifold(static_cast<int>(i) + 1));
      groups_[i] = live_->CreateCellManifoldGroup(
          leaves, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
    }
    return groups_[i];
  }
  KyrCellManifoldGroup* groups_[6] = {};
};

TEST_P(KyrPushLabelRequestTest, EveryManifoldKindIsFiled_AndARefusalStopsTheLaterOnes) {
  const PushRow& row = GetParam();
  std::vector<std::unique_ptr<KyrDRepLabel>> labels;
  labels.emplace_back(Datum(0)->CreateDRepLabel(live_));
  ASSERT_NE(labels.back(), nullptr);
  KyrDRepName* given = row.withName ? labels.back()->GetDRepLabelOrx()->GetName() : nullptr;
  // A declarative manifold is named through its label; the live body labels no group, so a
  // group is given a name of its own directly.
  for (const std::string& code : row.named) {
    if (code[0] == 'd')
      labels.emplace_back(Manifold(code)->CreateDRepLabel(live_));
    else
      labels.emplace_back(new KyrDRepLabelOrx(Manifold(code)->GetImplementation()));
    ASSERT_NE(labels.back(), nullptr) << code;
  }
  KyrListPtrKyrManifold pushed;
  for (const std::string& code : row.pushed) {
    ASSERT_NE(Manifold(code), nullptr) << code;
    pushed.Append(Manifold(code));
  }
  Ids ids;
  EXPECT_EQ(live_->PushLabelRequest(given, pushed, ListOf({ids.Valued(3)})), row.status);
  std::vector<std::string> filed;
  for (const std::string& code : row.pushed)
    if (live_->GetLabelIndexTable()->IsPublished(Manifold(code), nullptr) == 0)
      filed.push_back(code);
  EXPECT_EQ(filed, row.filed);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrPushLabelRequestTest,
    ::testing::Values(
        PushRow{"cell-manifold groups are filed like declarative manifolds",
                {},
                true,
                {"g1", "g2", "d3"},
                0,
                {"g1", "g2", "d3"}},
        PushRow{"an own name is filed without a given one", {"g1", "d2"}, false, {"g1", "d2"}, 0,
                {"g1", "d2"}},
        PushRow{"a differing own name refuses that manifold and every later one",
                {"d2"},
                true,
                {"d1", "d2", "d3", "g4"},
                KYR_E_FAIL,
                {"d1"}},
        PushRow{"a group's differing name refuses it and the later ones",
                {"g1"},
                true,
                {"g1", "g2"},
                KYR_E_FAIL,
                {}},
        PushRow{"no name at all refuses the unnamed one and every later named one",
                {"d3"},
                false,
                {"d2", "d3"},
                KYR_E_FAIL,
                {}}),
    [](const ::testing::TestParamInfo<PushRow>& info) {
      return "Row" + std::to_string(info.index);
    });

}  // namespace
