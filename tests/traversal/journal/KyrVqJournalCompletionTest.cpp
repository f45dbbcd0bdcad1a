// Journal completion on unit cubes: deletion items (one per cell, or one for all), keep items,
// the level that turns the keep completion into the deletion completion, the result journal of
// a journal that is not modifiable, the deactivation of foreign deletions, and the creation
// function with its passive completion.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrContextForFastRunExt.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalCompletion.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdPrivateExported.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqJournalCompletion.h"
#include "KyrVqLump.h"
#include "KyrVqPassiveJournalCompletion.h"

namespace {

constexpr int kCreation = KyrOrxJournal::Creation;
constexpr int kModification = KyrOrxJournal::Modification;
constexpr int kSubdivision = KyrOrxJournal::Subdivision;
constexpr int kAbsorption = KyrOrxJournal::Absorption;
constexpr int kDeletion = KyrOrxJournal::Deletion;
constexpr int kKeep = KyrOrxJournal::Keep;

// Levels of the configurations: below the keep-item level (faces are the input cells, type 3
// runs as type 1), and between the keep-item and performance levels (type 3 runs here).
const int kOldLevel = KyrOrxVersionLevel_JournalCompletion_DeleteForCreation - 10;
const int kKeepLevel = KyrOrxVersionLevel_JournalCompletion_KeepItem + 5;

KyrCell* Itf(KyrVqTopology* topology) { return static_cast<KyrCell*>(topology->GetInterface()); }

// An item as the tests read it: its type, its first objects and its last objects, each named
// "a<i>" (face i of the input cube) or "b<i>" (face i of the output cube).
struct ItemView {
  int type;
  std::set<std::string> firsts;
  std::set<std::string> lasts;
  bool operator==(const ItemView& o) const {
    return type == o.type && firsts == o.firsts && lasts == o.lasts;
  }
};
std::ostream& operator<<(std::ostream& os, const ItemView& v) {
  os << "{" << v.type << " [";
  for (const std::string& s : v.firsts) os << s << " ";
  os << "] -> [";
  for (const std::string& s : v.lasts) os << s << " ";
  return os << "]}";
}

// An input cube A and an output cube B in one factory, and a body S sharing A's lump.
class CompletionCubes {
 public:
  CompletionCubes() {
    a_ = inBrep_.MakeClosedCube();
    b_ = outBrep_.MakeClosedCube();
  }
  KyrBody* A() const { return inBrep_.BodyItf(); }
  KyrBody* B() const { return outBrep_.BodyItf(); }
  KyrCell* a(int i) const { return Itf(a_.faces[i]); }
  KyrCell* b(int i) const { return Itf(b_.faces[i]); }
  // A body holding the lump of A: every cell of A is one of its cells.
  KyrBody* SharingA() {
    if (!sharing_) {
      sharing_ = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
      sharing_->AddDomain(static_cast<KyrDomain*>(a_.lump->GetInterface()), 3);
    }
    return static_cast<KyrBody*>(sharing_->GetInterface());
  }
  std::string Name(KyrIOrxObject* object) const {
    for (int i = 0; i < 6; ++i) {
      if (object == a(i)) return "a" + std::to_string(i);
      if (object == b(i)) return "b" + std::to_string(i);
    }
    return "?";
  }
  std::vector<ItemView> Views(const KyrOrxJournalList& journal, bool withInactive = false) const {
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items, withInactive);
    std::vector<ItemView> views;
    for (KyrOrxJournalItem* item : items) {
      ItemView v{item->GetType(), {}, {}};
      for (KyrIOrxObject* o : item->GetFirstObjs()) v.firsts.insert(Name(o));
      for (KyrIOrxObject* o : item->GetLastObjs()) v.lasts.insert(Name(o));
      views.push_back(v);
    }
    return views;
  }

 private:
  KyrGeoFactory factory_;
  KyrTestBrep inBrep_{factory_};
  KyrTestBrep outBrep_{factory_};
  KyrTestBrep::Solid a_;
  KyrTestBrep::Solid b_;
  KyrVqBody* sharing_ = nullptr;
};

// A journal of hand-made items over the cubes. Entries name faces as above.
struct Entry {
  int type;
  std::vector<std::string> firsts;
  std::vector<std::string> lasts;
  bool active = true;
  bool nested = false;  // the item sits in a nested journal list
};

// A table row: the journal, the old output (none, B, or the body sharing A), the operation
// type and the items that the completion must add after the journal's own.
enum class Output { kNone, kB, kSharingA };
struct CompletionCase {
  const char* name;
  std::vector<Entry> journal;
  Output output;
  KyrOrxJournalCompletion::OperationType type;
  std::vector<ItemView> added;
};
void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.name; }

ItemView Del(std::set<std::string> cells) { return {kDeletion, std::move(cells), {}}; }
ItemView Keep(const std::string& cell) { return {kKeep, {cell}, {cell}}; }
std::vector<ItemView> OneDeletionEach(const std::vector<std::string>& cells) {
  std::vector<ItemView> views;
  for (const std::string& c : cells) views.push_back(Del({c}));
  return views;
}

class KyrVqJournalCompletionTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  void TearDown() override {
    delete journal_;
    for (KyrSoftwareConfiguration* c : configurations_) c->Release();
  }
  KyrSoftwareConfiguration* Configuration(int level) {
    configurations_.push_back(new KyrSoftwareConfiguration(level));
    return configurations_.back();
  }
  KyrCell* Cell(const std::string& name) const {
    const int i = name[1] - '0';
    return name[0] == 'a' ? cubes_.a(i) : cubes_.b(i);
  }
  KyrListPtrKyrIOrxObject Objects(const std::vector<std::string>& names) const {
    KyrListPtrKyrIOrxObject list;
    for (const std::string& n : names) list.Append(Cell(n));
    return list;
  }
  // The journal of `entries` on `configuration`; nested entries go to one nested list.
  KyrOrxJournalList& MakeJournal(const std::vector<Entry>& entries,
                                 KyrSoftwareConfiguration* configuration) {
    journal_ = new KyrOrxJournalList(configuration);
    KyrOrxJournalList* nested = nullptr;
    for (const Entry& e : entries) {
      KyrOrxJournalList* into = journal_;
      if (e.nested) {
        if (!nested) {
          nested = new KyrOrxJournalList(configuration);
          journal_->InsertJournal(nested);
        }
        into = nested;
      }
      KyrOrxJournalItem* item = into->Report(e.type, Objects(e.firsts), Objects(e.lasts));
      if (!e.active) item->SetActiveMode(0);
    }
    return *journal_;
  }
  KyrBody* OutputOf(Output output) {
    switch (output) {
      case Output::kB:
        return cubes_.B();
      case Output::kSharingA:
        return cubes_.SharingA();
      default:
        return nullptr;
    }
  }
  // An empty completion of this library set up on `journal` with input A.
  std::unique_ptr<KyrOrxJournalCompletion> Completion(KyrOrxJournalList* journal,
                                                      KyrSoftwareConfiguration* configuration,
                                                      Output output,
                                                      KyrOrxJournalCompletion::OperationType type,
                                                      unsigned char modifiable = 1) {
    std::unique_ptr<KyrOrxJournalCompletion> completion(new KyrVqJournalCompletion(configuration));
    completion->SetBody(cubes_.A());
    completion->SetOldOutput(OutputOf(output));
    completion->SetJournal(journal);
    completion->SetJournalIsModifiable(modifiable);
    completion->SetOperationType(type);
    return completion;
  }

  CompletionCubes cubes_;
  KyrOrxJournalList* journal_ = nullptr;
  std::vector<KyrSoftwareConfiguration*> configurations_;
};

// The items that Run adds behind those of the journal (the journal is modifiable).
class KyrVqJournalCompletionCases : public KyrVqJournalCompletionTest,
                                    public ::testing::WithParamInterface<CompletionCase> {};

constexpr auto kType1 = KyrOrxJournalCompletion::kDeletionCompletion;
constexpr auto kType3 = KyrOrxJournalCompletion::kDeletionAndKeepCompletion;

const std::vector<Entry> kMixedJournal = {
    {kModification, {"a0"}, {"b0"}},     {kSubdivision, {"a1"}, {"b1", "b2"}},
    {kAbsorption, {"a2", "a3"}, {"b3"}}, {kDeletion, {"a4"}, {}},
    {kCreation, {"a5"}, {"b4"}},
};

const CompletionCase kCompletionCases[] = {
    {"EmptyJournalType1_OneDeletionPerFace",
     {},
     Output::kNone,
     kType1,
     OneDeletionEach({"a0", "a1", "a2", "a3", "a4", "a5"})},
    {"EmptyJournalType3_OneDeletionForAll",
     {},
     Output::kNone,
     kType3,
     {Del({"a0", "a1", "a2", "a3", "a4", "a5"})}},
    {"EmptyJournalType3WithOutput_DeletionThenKeeps",
     {},
     Output::kB,
     kType3,
     {Del({"a0", "a1", "a2", "a3", "a4", "a5"}), Keep("b5"), Keep("b4"), Keep("b3"), Keep("b2"),
      Keep("b1"), Keep("b0")}},
    {"MixedJournalType1_OnlyTheUnmentionedFace", kMixedJournal, Output::kB, kType1, {Del({"a5"})}},
    {"MixedJournalType3_UnmentionedFaceAndUnproducedOutput",
     kMixedJournal,
     Output::kB,
     kType3,
     {Del({"a5"}), Keep("b5")}},
    {"EveryFaceMentionedType1_NothingAdded",
     {{kModification, {"a0", "a1"}, {"b0"}}, {kDeletion, {"a2", "a3", "a4", "a5"}, {}}},
     Output::kNone,
     kType1,
     {}},
    {"InactiveModificationType1_OldFaceDeleted",
     {{kModification, {"a0"}, {"b0"}, false}, {kDeletion, {"a1", "a2", "a3", "a4", "a5"}, {}}},
     Output::kNone,
     kType1,
     {Del({"a0"})}},
    {"InactiveModificationType3_ItsNewFaceNotKept",
     {{kModification, {"a0"}, {"b0"}, false}, {kDeletion, {"a1", "a2", "a3", "a4", "a5"}, {}}},
     Output::kB,
     kType3,
     {Del({"a0"}), Keep("b5"), Keep("b4"), Keep("b3"), Keep("b2"), Keep("b1")}},
    {"NestedItemsType1_Followed",
     {{kModification, {"a0", "a1", "a2"}, {"b0"}, true, true},
      {kDeletion, {"a3", "a4"}, {}, true, true}},
     Output::kNone,
     kType1,
     {Del({"a5"})}},
    {"KeepItemOfJournalType3_NoSecondKeep",
     {{kKeep, {"b0"}, {"b0"}}, {kDeletion, {"a0", "a1", "a2", "a3", "a4", "a5"}, {}}},
     Output::kB,
     kType3,
     {Keep("b5"), Keep("b4"), Keep("b3"), Keep("b2"), Keep("b1")}},
    {"ChainedModificationsType1_FirstsFollowed",
     {{kModification, {"a0"}, {"b0"}},
      {kModification, {"b0"}, {"b1"}},
      {kDeletion, {"a1", "a2", "a3", "a4", "a5"}, {}}},
     Output::kNone,
     kType1,
     {}},
    {"InputStillInOutputType1_NothingAdded", {}, Output::kSharingA, kType1, {}},
    {"InputStillInOutputType3_NoDeletionNoKeep", {}, Output::kSharingA, kType3, {}},
};

TEST_P(KyrVqJournalCompletionCases, Run_AddsExpectedItems) {
  const CompletionCase& c = GetParam();
  KyrSoftwareConfiguration* configuration =
      Configuration(c.type == kType1 ? kOldLevel : kKeepLevel);
  KyrOrxJournalList& journal = MakeJournal(c.journal, Configuration(kKeepLevel));
  const std::vector<ItemView> before = cubes_.Views(journal, true);
  auto completion = Completion(&journal, configuration, c.output, c.type);
  completion->Run();

  EXPECT_EQ(completion->GetResult(), &journal);
  const std::vector<ItemView> after = cubes_.Views(journal, true);
  ASSERT_GE(after.size(), before.size());
  const std::vector<ItemView> added(after.begin() + static_cast<long>(before.size()), after.end());
  EXPECT_EQ(added, c.added);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, KyrVqJournalCompletionCases, ::testing::ValuesIn(kCompletionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A creation's construction objects are followed only while the journal's own configuration is
// below the delete-for-creation level.
TEST_F(KyrVqJournalCompletionTest, CreationParents_FollowedOnlyBelowDeleteForCreationLevel) {
  const std::vector<Entry> entries = {{kCreation, {"a0"}, {"b0"}},
                                      {kDeletion, {"a1", "a2", "a3", "a4", "a5"}, {}}};
  for (const bool oldJournal : {true, false}) {
    SCOPED_TRACE(oldJournal ? "old journal" : "new journal");
    delete journal_;
    KyrOrxJournalList& journal =
        MakeJournal(entries, Configuration(oldJournal ? kOldLevel : kKeepLevel));
    auto completion = Completion(&journal, Configuration(kOldLevel), Output::kNone, kType1);
    completion->Run();
    const std::vector<ItemView> views = cubes_.Views(journal);
    const std::vector<ItemView> added(views.begin() + 2, views.end());
    EXPECT_EQ(added, oldJournal ? std::vector<ItemView>{} : std::vector<ItemView>{Del({"a0"})});
  }
}

// The input cells of type 1 are the faces below the keep-item level, the expected cells for
// reporting at or above it: a wire has no face, but its edges and end vertices are expected.
TEST_F(KyrVqJournalCompletionTest, Type1InputCells_FacesOrExpectedCellsByLevel) {
  KyrGeoFactory factory;
  KyrTestBrep wire(factory);
  wire.MakeWire();
  for (const bool old : {true, false}) {
    SCOPED_TRACE(old ? "old level" : "keep level");
    KyrOrxJournalList journal(Configuration(kKeepLevel));
    std::unique_ptr<KyrOrxJournalCompletion> completion(
        new KyrVqJournalCompletion(Configuration(old ? kOldLevel : kKeepLevel)));
    completion->SetBody(wire.BodyItf());
    completion->SetJournal(&journal);
    completion->SetJournalIsModifiable(1);
    completion->SetOperationType(kType1);
    completion->Run();
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    EXPECT_EQ(items.size(), old ? 0u : 5u);
    for (KyrOrxJournalItem* item : items) {
      EXPECT_EQ(item->GetType(), kDeletion);
      EXPECT_EQ(item->GetFirstObjs().Size(), 1);
    }
  }
}

TEST_F(KyrVqJournalCompletionTest, Type3BelowKeepItemLevel_RunsAsType1) {
  KyrOrxJournalList& journal = MakeJournal({}, Configuration(kKeepLevel));
  auto completion = Completion(&journal, Configuration(kOldLevel), Output::kB, kType3);
  completion->Run();
  EXPECT_EQ(completion->GetOperationType(), kType1);
  EXPECT_EQ(cubes_.Views(journal), OneDeletionEach({"a0", "a1", "a2", "a3", "a4", "a5"}));
}

// The level of the setting's own name decides, not the general level.
TEST_F(KyrVqJournalCompletionTest, Type3WithOldSettingLevelOnly_RunsAsType1) {
  KyrSoftwareConfiguration* configuration = Configuration(kKeepLevel);
  configuration->SetOrxLevel("Orx_Versionning_JournalCompletion_DeleteForCreation", kOldLevel);
  KyrOrxJournalList& journal = MakeJournal({}, Configuration(kKeepLevel));
  auto completion = Completion(&journal, configuration, Output::kNone, kType3);
  completion->Run();
  EXPECT_EQ(completion->GetOperationType(), kType1);
  EXPECT_EQ(cubes_.Views(journal).size(), 6u);
}

// At the default levels the keep completion hands over to the fast completion: the input's
// faces gone from the output are deleted in one item, and the output's faces, which come from
// no kept body, get no keeping item.
TEST_F(KyrVqJournalCompletionTest, Type3AtDefaultLevels_RunsFastCompletion) {
  KyrSoftwareConfiguration* configuration =
      Configuration(KyrSoftwareConfiguration::GetCurrentLevel());
  KyrOrxJournalList& journal = MakeJournal({}, configuration);
  auto completion = Completion(&journal, configuration, Output::kB, kType3);
  EXPECT_EQ(KyrTestModel::CodeOf([&] { completion->Run(); }), 0);
  EXPECT_EQ(cubes_.Views(journal),
            (std::vector<ItemView>{Del({"a0", "a1", "a2", "a3", "a4", "a5"})}));
}

TEST_F(KyrVqJournalCompletionTest, NotModifiable_ResultIsCompletedCopy) {
  KyrOrxJournalList& journal = MakeJournal(
      {{kModification, {"a0"}, {"b0"}, false}, {kDeletion, {"a1", "a2"}, {}, true, true}},
      Configuration(kKeepLevel));
  journal.SetKind(KyrOrxJournalList::kCells);
  const std::vector<ItemView> before = cubes_.Views(journal, true);
  auto completion = Completion(&journal, Configuration(kOldLevel), Output::kNone, kType1, 0);
  EXPECT_EQ(completion->GetResult(), nullptr);
  completion->Run();
  std::unique_ptr<KyrOrxJournalList> result(completion->GetResult());
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result.get(), &journal);
  EXPECT_EQ(completion->GetResultTaken(), 1);
  EXPECT_EQ(cubes_.Views(journal, true), before);
  EXPECT_EQ(result->GetKind(), KyrOrxJournalList::kCells);
  EXPECT_EQ(result->GetConfiguration(), completion->GetConfiguration());
  std::vector<ItemView> expected = before;
  for (const ItemView& v : OneDeletionEach({"a0", "a3", "a4", "a5"})) expected.push_back(v);
  EXPECT_EQ(cubes_.Views(*result, true), expected);
  // The copied items keep their active marks.
  EXPECT_EQ(cubes_.Views(*result, false).size(), expected.size() - 1);
  completion.reset();
  EXPECT_EQ(result->GetNumberOfChildren(), 2 + 4);
}

// Without configuration the result journal is made on a default one, and the level counts as
// 0: type 3 runs as type 1.
TEST_F(KyrVqJournalCompletionTest, NotModifiableWithoutConfiguration_DefaultConfiguration) {
  KyrOrxJournalList& journal = MakeJournal({}, nullptr);
  auto completion = Completion(&journal, nullptr, Output::kNone, kType3, 0);
  completion->Run();
  KyrOrxJournalList* result = completion->GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_NE(result->GetConfiguration(), nullptr);
  EXPECT_EQ(result->GetConfiguration()->GetRefCount(), 1u);
  EXPECT_EQ(cubes_.Views(*result).size(), 6u);
  delete result;
}

TEST_F(KyrVqJournalCompletionTest, EmptyCompletionWithoutSetters_MakesEmptyResult) {
  std::unique_ptr<KyrOrxJournalCompletion> completion(
      KyrSubdPrivateExported::CreateOrxJournalCompletion());
  EXPECT_EQ(completion->GetOperationType(), KyrOrxJournalCompletion::kNone);
  EXPECT_EQ(completion->GetJournalIsModifiable(), 0);
  EXPECT_EQ(completion->GetResultTaken(), 0);
  EXPECT_EQ(completion->GetJournal(), nullptr);
  EXPECT_EQ(completion->GetConfiguration(), nullptr);
  EXPECT_EQ(completion->GetInputBodies().Size(), 0);
  completion->Run();
  std::unique_ptr<KyrOrxJournalList> result(completion->GetResult());
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetNumberOfChildren(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A result never taken dies with the completion; a modifiable journal never does.
TEST_F(KyrVqJournalCompletionTest, ResultNotTaken_DeletedWithCompletion) {
  KyrOrxJournalList& journal = MakeJournal({}, Configuration(kKeepLevel));
  auto copy = Completion(&journal, Configuration(kOldLevel), Output::kNone, kType1, 0);
  copy->Run();
  copy.reset();  // the address sanitizer build checks that the copy is freed
  auto inPlace = Completion(&journal, Configuration(kOldLevel), Output::kNone, kType1, 1);
  inPlace->Run();
  inPlace.reset();
  EXPECT_EQ(journal.GetNumberOfChildren(), 6);
}

// Missing inputs: type 1 reports the null only at older levels; type 2 always; a modifiable
// completion without journal has no result journal.
TEST_F(KyrVqJournalCompletionTest, MissingInputs_NullReportsByTypeAndLevel) {
  struct Row {
    const char* name;
    KyrOrxJournalCompletion::OperationType type;
    int level;
    bool withJournal;
    long reports;
  };
  const Row rows[] = {
      {"type 1 old level", kType1, kOldLevel, true, 1},
      {"type 1 keep level", kType1, kKeepLevel, true, 0},
      {"type 2", KyrOrxJournalCompletion::kForeignDeletionDeactivation, kKeepLevel, true, 1},
      {"no journal", kType1, kKeepLevel, false, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    KyrOrxJournalList journal(Configuration(kKeepLevel));
    std::unique_ptr<KyrOrxJournalCompletion> completion(
        new KyrVqJournalCompletion(Configuration(row.level)));
    if (row.withJournal) completion->SetJournal(&journal);
    completion->SetJournalIsModifiable(1);
    completion->SetOperationType(row.type);
    completion->Run();
    EXPECT_EQ(KyrOrxnullHooks::Count(), row.reports);
    EXPECT_EQ(journal.GetNumberOfChildren(), 0);
  }
}

// Type 2 switches off the deletions of objects that are no input cell and that the journal
// traces back to nothing; the journal is flattened; nothing is reported.
TEST_F(KyrVqJournalCompletionTest, Type2_DeactivatesForeignDeletionsOnly) {
  KyrOrxJournalList& journal =
      MakeJournal({{kDeletion, {"a0"}, {}},              // an input face: stays
                   {kCreation, {"a1"}, {"b1"}},          // b1 comes from a1
                   {kDeletion, {"b1"}, {}, true, true},  // traced back to a1: stays
                   {kDeletion, {"b2"}, {}, true, true},  // foreign: off
                   {kDeletion, {"b3", "a2"}, {}}},       // one foreign object is enough: off
                  Configuration(kKeepLevel));
  auto completion = Completion(&journal, Configuration(kOldLevel), Output::kNone,
                               KyrOrxJournalCompletion::kForeignDeletionDeactivation);
  completion->Run();
  EXPECT_TRUE(journal.IsTassed());
  std::vector<bool> active;
  for (KyrOrxJournal* e = journal.Next(); e; e = journal.Next(e)) active.push_back(e->IsActive());
  EXPECT_EQ(active, (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// In this process the switch "DoJournalCompletionBeforeRun" is not set: the creation function
// answers the passive completion, which keeps the platform's setters and adds nothing.
TEST_F(KyrVqJournalCompletionTest, CreationFunctionByDefault_AnswersPassiveCompletion) {
  ASSERT_EQ(std::getenv("DoJournalCompletionBeforeRun"), nullptr);
  KyrOrxJournalList& journal = MakeJournal({}, Configuration(kKeepLevel));
  KyrListPtrKyrBody inputs;
  inputs.Append(cubes_.A());
  std::unique_ptr<KyrOrxJournalCompletion> completion(
      KyrCreateOrxJournalCompletion(inputs, cubes_.B(), &journal, Configuration(kKeepLevel)));
  ASSERT_NE(completion, nullptr);
  EXPECT_NE(dynamic_cast<KyrVqPassiveJournalCompletion*>(completion.get()), nullptr);
  completion->SetBody(cubes_.A());
  completion->SetOtherBodiesList(inputs);
  completion->SetJournal(&journal);
  completion->SetJournalIsModifiable(1);
  completion->SetOperationType(kType1);
  EXPECT_EQ(completion->GetInputBodies().Size(), 1);
  EXPECT_EQ(completion->GetOtherBodies().Size(), 0);
  completion->Run();
  EXPECT_EQ(journal.GetNumberOfChildren(), 0);
  EXPECT_EQ(completion->GetResult(), nullptr);
}

// With the switch set to a value other than 1, in a process of its own: null arguments answer
// null, and the type follows the configuration's level. The child exits with a bit per failed
// check.
int CheckCreationWithoutPassiveAndExit(const char* value) {
  setenv("DoJournalCompletionBeforeRun", value, 1);
  int failed = 0;
  if (KyrContextForFastRunExt::GetDoJournalCompletionBeforeRun() != 0) failed |= 1;
  CompletionCubes cubes;
  KyrListPtrKyrBody inputs;
  inputs.Append(cubes.A());
  auto* oldConfiguration = new KyrSoftwareConfiguration(kOldLevel);
  auto* newConfiguration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal(newConfiguration);
  KyrOrxnullHooks::Reset();
  if (KyrCreateOrxJournalCompletion(inputs, nullptr, nullptr, newConfiguration)) failed |= 2;
  if (KyrCreateOrxJournalCompletion(inputs, nullptr, &journal, nullptr)) failed |= 2;
  if (KyrOrxnullHooks::Count() != 2) failed |= 4;
  struct Row {
    KyrSoftwareConfiguration* configuration;
    KyrOrxJournalCompletion::OperationType type;
  };
  for (const Row& row : {Row{oldConfiguration, kType1}, Row{newConfiguration, kType3}}) {
    const unsigned long references = row.configuration->GetRefCount();
    std::unique_ptr<KyrOrxJournalCompletion> c(
        KyrCreateOrxJournalCompletion(inputs, cubes.B(), &journal, row.configuration));
    if (!c || !dynamic_cast<KyrVqJournalCompletion*>(c.get())) {
      failed |= 8;
      continue;
    }
    if (c->GetOperationType() != row.type) failed |= 16;
    if (c->GetJournalIsModifiable() != 1 || c->GetResultTaken() != 0) failed |= 32;
    if (c->GetJournal() != &journal || c->GetOldOutput() != cubes.B()) failed |= 64;
    if (c->GetInputBodies().Size() != 1 || c->GetInputBodies()[1] != cubes.A()) failed |= 64;
    if (c->GetConfiguration() != row.configuration ||
        row.configuration->GetRefCount() != references + 1)
      failed |= 128;
  }
  if (oldConfiguration->GetRefCount() != 1) failed |= 128;
  // The old configuration's completion runs type 1 into the journal.
  std::unique_ptr<KyrOrxJournalCompletion> c(
      KyrCreateOrxJournalCompletion(inputs, nullptr, &journal, oldConfiguration));
  c->Run();
  if (journal.GetNumberOfChildren() != 6) failed |= 128;
  oldConfiguration->Release();
  newConfiguration->Release();
  std::exit(failed);
}

struct SwitchCase {
  const char* name;
  const char* value;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }
class KyrVqJournalCompletionSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(KyrVqJournalCompletionSwitch, CreationWithSwitchOff_AnswersLibraryCompletion) {
  EXPECT_EXIT(CheckCreationWithoutPassiveAndExit(GetParam().value), ::testing::ExitedWithCode(0),
              "");
}

INSTANTIATE_TEST_SUITE_P(Values, KyrVqJournalCompletionSwitch,
                         ::testing::Values(SwitchCase{"Zero", "0"}, SwitchCase{"Two", "2"},
                                           SwitchCase{"NotANumber", "no"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The value 1 keeps the passive completion, as an unset switch does.
TEST(KyrVqJournalCompletionSwitchOne, SwitchOne_AnswersPassiveCompletion) {
  EXPECT_EXIT(
      {
        setenv("DoJournalCompletionBeforeRun", "1", 1);
        KyrOrxJournalList journal;
        KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
        std::unique_ptr<KyrOrxJournalCompletion> c(
            KyrCreateOrxJournalCompletion(KyrListPtrKyrBody(), nullptr, &journal, configuration));
        const bool passive = dynamic_cast<KyrVqPassiveJournalCompletion*>(c.get()) != nullptr;
        configuration->Release();
        std::exit(passive ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
