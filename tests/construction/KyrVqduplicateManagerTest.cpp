// The duplicate manager: when it records associations (activity and lying-on mode), the first
// association of an old object winning, the lying-on occurrence sets, the completion step that
// copies lying-on occurrences onto the new cells and checks the links, the clearing and the
// hand-over of clonable attributes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "KyrEnvironment.h"
#include "KyrExtClonableAttributes.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricalServicesToTopologicalExtensions.h"
#include "KyrOrxTopoWeakLink.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqVertex.h"
#include "KyrVqduplicateManager.h"

namespace {

using Manager = KyrVqduplicateManager;

// An engine vertex with the lying-on answers a test gives. A model vertex holds it among its
// occurrences (its class, set by the test); the engine registers it under another topology,
// `place` (what RetrieveVqLyingOn answers: in a real run a face or an edge domain, often of
// another body), which no copy is ever associated with. Its copies (CreateSubd) have the same
// place, are recorded as its association in the manager and are kept in `copies`; a copy made
// while `recordOnCopy` is set records that occurrence for duplication, as a copy that meets a
// linked occurrence does.
class LyingOnVertex : public KyrSubdVertex {
 public:
  // These two route the class to the global heap whatever its base does. They belong together:
  // TearDown frees occurrences with a plain delete, which must match this allocation.
  static void* operator new(std::size_t size) { return ::operator new(size); }
  static void operator delete(void* p) { ::operator delete(p); }

  LyingOnVertex(KyrVqTopology* place, KyrSubdBoolean lyingOnClass)
      : place_(place), class_(lyingOnClass) {}

  // Two separate answers: the return value says whether the occurrence is lying on at all, the
  // reference says which class it has. Tests vary them independently to reach different failures.
  KyrSubdBoolean BelongsToLyingOn(KyrSubdBoolean& lyingOnClass) override {
    lyingOnClass = class_;
    return belongs;
  }
  KyrVqTopology* RetrieveVqLyingOn() override { return place_; }
  // The copy takes the place, the class and the state, but not `linked`, which starts empty. A
  // copy therefore lacks the links of its original until a test adds them, and the link check of
  // Duplicate depends on that.
  KyrSubdOccurence* CreateSubd(KyrVqduplicateManager* manager) override {
    auto* copy = new LyingOnVertex(place_, class_);
    copy->state = state;
    copies.push_back(copy);
    // The copy enters itself in the manager's table, so each copied occurrence adds one to
    // GetNbAssociations on top of the cells that the test associated.
    manager->AddSubdAssociation(this, copy);
    if (recordOnCopy) manager->AddOccurrenceToDuplicate(recordOnCopy, 1);
    return copy;
  }
  void GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP& links) override {
    for (KyrSubdOccurence* occurrence : linked) links.Add(occurrence);
  }
  KyrSubdBoolean IsLyingOn() const override { return state; }
  void SetLyingOn(KyrSubdBoolean lyingOn) override { state = lyingOn; }

  KyrSubdBoolean belongs = KyrSubdBooleanTrue;
  KyrSubdBoolean state = KyrSubdBooleanFalse;
  std::vector<KyrSubdOccurence*> linked;
  std::vector<LyingOnVertex*> copies;
  KyrSubdOccurence* recordOnCopy = nullptr;

 private:
  KyrVqTopology* place_;
  KyrSubdBoolean class_;
};

// Geometric services that record the managers handed to them.
class RecordingServices : public KyrGeometricalServicesToTopologicalExtensions {
 public:
  void ProcessDuplicateManager(KyrVqduplicateManager* manager) override {
    received.push_back(manager);
  }
  std::vector<KyrVqduplicateManager*> received;
};

class KyrVqduplicateManagerTest : public ::testing::Test {
 protected:
  // Both report counters are global. Resetting them here lets the tests compare with absolute
  // numbers such as 0 or 1.
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    KyrExtClonableAttributes::ResetTodoReportCount();
    body_ = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
    place_ = NewVertex();
  }
  // The fixture owns the occurrences of `occurrences_` and their direct copies, one level deep; a
  // copy of a copy would not be freed. Managers are locals of the tests and are already gone,
  // while factory_ is a member and is destroyed only afterwards.
  void TearDown() override {
    for (LyingOnVertex* occurrence : occurrences_) {
      std::vector<LyingOnVertex*> all{occurrence};
      all.insert(all.end(), occurrence->copies.begin(), occurrence->copies.end());
      for (LyingOnVertex* one : all) {
        // The cell drops its link to the occurrence before the delete, otherwise it would keep a
        // dangling pointer. The class is asked for here because Duplicate or relinking may have
        // moved the occurrence, and it can be null for a copy that was never attached.
        if (KyrVqCell* cell = one->GetClass()) cell->RemoveUpwardLink(one);
        one->SetClass(nullptr);
        delete one;
      }
    }
  }

  KyrVqVertex* NewVertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  // Registers a weak lying-on link in the factory, which makes new managers active.
  void RegisterWeakLink() { KyrOrxTopoWeakLink::GetOrCreate(&factory_)->CreateEntry(NewVertex()); }
  // An occurrence that `cell` holds, registered under the fixture's place.
  LyingOnVertex* NewOccurrence(KyrVqVertex* cell, KyrSubdBoolean lyingOnClass) {
    occurrences_.push_back(new LyingOnVertex(place_, lyingOnClass));
    // With a null cell the occurrence is still owned by the fixture but no cell holds it.
    if (cell) cell->LinkOccurence(occurrences_.back());
    return occurrences_.back();
  }

  KyrGeoFactory factory_;
  KyrVqBody* body_ = nullptr;
  KyrVqVertex* place_ = nullptr;
  std::vector<LyingOnVertex*> occurrences_;
};

// Activity and modes ---------------------------------------------------------------------------

struct RecordingRow {
  const char* name;
  bool weakLink;  // a weak lying-on registration exists in the target's factory
  // 1 keeps occurrences aside to be copied by Duplicate; 2 relinks them, attaching the occurrence
  // itself to the new cell at once.
  int lyingOnMode;
  bool clonableFirst;  // a clonable-attributes record is added before the association
  bool records;
};
void PrintTo(const RecordingRow& row, std::ostream* os) { *os << row.name; }

class KyrVqduplicateManagerRecordingTest : public KyrVqduplicateManagerTest,
                                           public ::testing::WithParamInterface<RecordingRow> {};

TEST_P(KyrVqduplicateManagerRecordingTest, AddAssociation_RecordsOnlyWhenSomethingNeedsIt) {
  const RecordingRow& row = GetParam();
  // The registration has to come before the manager is built, since the manager's activity is
  // expected right after construction.
  if (row.weakLink) RegisterWeakLink();
  Manager manager(body_, nullptr, Manager::kModelKind, body_, row.lyingOnMode, 0);
  EXPECT_EQ(manager.IsInactive(), row.weakLink ? 0 : 1);
  // Null arguments are enough: what switches the recording on is that a record exists, not what it
  // holds.
  if (row.clonableFirst) manager.AddClonableAttributes(nullptr, nullptr, nullptr);
  KyrVqVertex* oldVertex = NewVertex();
  KyrVqVertex* newVertex = NewVertex();
  manager.AddAssociation(oldVertex, newVertex);
  EXPECT_EQ(manager.GetNbAssociations(), row.records ? 1 : 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// An association is recorded when a clonable record exists, or when the manager is active in mode
// 1. ActiveRelink has activity but mode 2 and no record, so its count stays 0; adding the record
// in ActiveRelinkWithClonable raises it to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqduplicateManagerRecordingTest,
    ::testing::Values(RecordingRow{"InactiveLyingOn", false, 1, false, false},
                      RecordingRow{"InactiveWithClonable", false, 1, true, true},
                      RecordingRow{"ActiveLyingOn", true, 1, false, true},
                      RecordingRow{"ActiveRelink", true, 2, false, false},
                      RecordingRow{"ActiveRelinkWithClonable", true, 2, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Two object arguments are null here, the target and the fourth one, yet the constructor makes a
// single report.
TEST_F(KyrVqduplicateManagerTest, NullTarget_IsReportedAndInactive) {
  Manager manager(nullptr, nullptr, Manager::kModelKind, nullptr, 1, 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(manager.IsInactive(), 1);
}

// Associations ---------------------------------------------------------------------------------

TEST_F(KyrVqduplicateManagerTest, AddAssociation_FirstOneWinsAndReverseTableMirrorsIt) {
  RegisterWeakLink();
  // The last argument is 1 here, and this is the test that reads the reverse table; the other
  // tests pass 0.
  Manager manager(body_, nullptr, Manager::kModelKind, body_, 1, 1);
  KyrVqVertex* old = NewVertex();
  KyrVqVertex* first = NewVertex();
  KyrVqVertex* second = NewVertex();
  manager.AddAssociation(old, first);
  manager.AddAssociation(old, second);
  EXPECT_EQ(manager.GetNbAssociations(), 1);
  const Manager::Association* found = manager.GetAssociated({old, nullptr, 0});
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->newObject, first);
  EXPECT_EQ(found->kind, Manager::kModelKind);
  const Manager::Association* back = manager.GetReverseAssociated({first, nullptr, 0});
  ASSERT_NE(back, nullptr);
  // In a reverse entry the roles are swapped: `newObject` holds the old object of the pair.
  EXPECT_EQ(back->newObject, old);
  // The refused second association leaves no trace in the reverse table either, so the two tables
  // stay in step.
  EXPECT_EQ(manager.GetReverseAssociated({second, nullptr, 0}), nullptr);
  EXPECT_EQ(manager.GetAssociated({second, nullptr, 0}), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqduplicateManagerTest, AddAssociation_NullOldIgnoredNullOrSameNewReportedButKept) {
  RegisterWeakLink();
  Manager manager(body_, nullptr, Manager::kModelKind, body_, 1, 0);
  KyrVqVertex* a = NewVertex();
  KyrVqVertex* b = NewVertex();
  // A null old object could not serve as a key; the call is dropped without a report, unlike the
  // two calls below.
  manager.AddAssociation(nullptr, a);
  EXPECT_EQ(manager.GetNbAssociations(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // One report for the null new object and one for the object associated with itself make 2, and
  // both entries still go into the table.
  manager.AddAssociation(a, nullptr);
  manager.AddAssociation(b, b);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_EQ(manager.GetNbAssociations(), 2);
  LyingOnVertex* occurrence = NewOccurrence(a, KyrSubdBooleanTrue);
  // An occurrence associated with itself is kept as well. The call comes after the report count
  // was read, and its entry carries the occurrence kind instead of the model kind.
  manager.AddSubdAssociation(occurrence, occurrence);
  EXPECT_EQ(manager.GetAssociated({occurrence, nullptr, 0})->kind, Manager::kOccurrenceKind);
}

// In this state AddAssociation skips recording silently, as the ActiveRelink row shows, so a
// lookup can find nothing. The lookup, unlike the recording, is reported.
TEST_F(KyrVqduplicateManagerTest, GetAssociated_InRelinkModeWithoutClonableIsReported) {
  RegisterWeakLink();
  Manager manager(body_, nullptr, Manager::kModelKind, body_, 2, 0);
  EXPECT_EQ(manager.GetAssociated({body_, nullptr, 0}), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// Lying-on occurrence sets ---------------------------------------------------------------------

TEST_F(KyrVqduplicateManagerTest, AddOccurrenceToDuplicate_LeavesTheLinkedSetAndJoinsOnce) {
  RegisterWeakLink();
  Manager manager(body_, nullptr, Manager::kModelKind, body_, 1, 0);
  LyingOnVertex* occurrence = NewOccurrence(NewVertex(), KyrSubdBooleanTrue);
  // The count is read once the occurrence exists, so the rise of one below comes from the manager
  // alone.
  const unsigned long before = place_->GetRefCount();
  manager.AddLinkedOccurrence(occurrence, KyrSubdBooleanTrue);
  ASSERT_NE(manager.GetLinkedOccurrences(), nullptr);
  EXPECT_EQ(manager.GetLinkedOccurrences()->GetCount(), 1);
  EXPECT_EQ(place_->GetRefCount(), before + 1);  // the object it is attached to is held

  // The first call moves the occurrence from the linked set to the set to duplicate, and the
  // second finds it there already. The linked set then still exists but is empty, whereas after
  // Clear the set pointers are null.
  manager.AddOccurrenceToDuplicate(occurrence, 1);
  manager.AddOccurrenceToDuplicate(occurrence, 1);
  EXPECT_EQ(manager.GetLinkedOccurrences()->GetCount(), 0);
  EXPECT_EQ(manager.GetOccurrencesToDuplicate()->GetCount(), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  // Clear also gives back the reference taken on the place, which returns to its starting count.
  manager.Clear();
  EXPECT_EQ(manager.GetOccurrencesToDuplicate(), nullptr);
  EXPECT_EQ(manager.GetNbReferencedObjects(), 0);
  EXPECT_EQ(place_->GetRefCount(), before);
}

struct ToDuplicateRow {
  const char* name;
  int lyingOnMode;
  bool active;
  KyrSubdBoolean belongs;
  KyrSubdBoolean lyingOnClass;
  // Nonzero asks for the class to be verified; 0 accepts an occurrence of the other class without
  // a report.
  short check;
  long reports;
};
void PrintTo(const ToDuplicateRow& row, std::ostream* os) { *os << row.name; }

class KyrVqduplicateManagerToDuplicateTest : public KyrVqduplicateManagerTest,
                                             public ::testing::WithParamInterface<ToDuplicateRow> {
};

TEST_P(KyrVqduplicateManagerToDuplicateTest, AddOccurrenceToDuplicate_ReportsEachFailureAndGoesOn) {
  const ToDuplicateRow& row = GetParam();
  if (row.active) RegisterWeakLink();
  Manager manager(body_, nullptr, Manager::kModelKind, body_, row.lyingOnMode, 0);
  LyingOnVertex* occurrence = NewOccurrence(NewVertex(), row.lyingOnClass);
  occurrence->belongs = row.belongs;
  manager.AddOccurrenceToDuplicate(occurrence, row.check);
  EXPECT_EQ(KyrOrxnullHooks::Count(), row.reports);
  // The occurrence joins the set in every row, even for an inactive manager: a failed condition is
  // reported but never stops the recording.
  ASSERT_NE(manager.GetOccurrencesToDuplicate(), nullptr);
  EXPECT_EQ(manager.GetOccurrencesToDuplicate()->GetCount(), 1);
}

// Each row with a report changes one field of Sound, so that field alone explains the report.
// OtherClassUnchecked repeats OtherClassChecked with the check off, and its report disappears.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqduplicateManagerToDuplicateTest,
    ::testing::Values(
        ToDuplicateRow{"Sound", 1, true, KyrSubdBooleanTrue, KyrSubdBooleanTrue, 1, 0},
        ToDuplicateRow{"RelinkMode", 2, true, KyrSubdBooleanTrue, KyrSubdBooleanTrue, 1, 1},
        ToDuplicateRow{"Inactive", 1, false, KyrSubdBooleanTrue, KyrSubdBooleanTrue, 1, 1},
        ToDuplicateRow{"NotLyingOn", 1, true, KyrSubdBooleanFalse, KyrSubdBooleanTrue, 1, 1},
        ToDuplicateRow{"OtherClassChecked", 1, true, KyrSubdBooleanTrue, KyrSubdBooleanFalse, 1, 1},
        ToDuplicateRow{"OtherClassUnchecked", 1, true, KyrSubdBooleanTrue, KyrSubdBooleanFalse, 0,
                       0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqduplicateManagerTest, AddOccurrenceOnCell_DuplicateModeKeepsRelinkModeAttaches) {
  RegisterWeakLink();
  KyrVqVertex* cell = NewVertex();
  KyrVqVertex* newCell = NewVertex();
  {
    Manager manager(body_, nullptr, Manager::kModelKind, body_, 1, 0);
    LyingOnVertex* kept = NewOccurrence(cell, KyrSubdBooleanTrue);
    LyingOnVertex* other = NewOccurrence(cell, KyrSubdBooleanFalse);
    // Both counts are read after the two occurrences hang on the cell, so later differences are
    // the manager's own references.
    const unsigned long cellRefs = cell->GetRefCount();
    const unsigned long placeRefs = place_->GetRefCount();
    manager.AddOccurrenceOnCell(kept, KyrSubdBooleanTrue, newCell);
    // The class is false, so this occurrence is not kept and takes no reference; only `kept`
    // counts in the set.
    manager.AddOccurrenceOnCell(other, KyrSubdBooleanFalse, newCell);
    ASSERT_NE(manager.GetOccurrencesToDuplicate(), nullptr);
    EXPECT_EQ(manager.GetOccurrencesToDuplicate()->GetCount(), 1);
    // The cell that holds the kept occurrence is held, not the place it is registered under.
    EXPECT_EQ(manager.GetNbReferencedObjects(), 1);
    EXPECT_EQ(cell->GetRefCount(), cellRefs + 1);
    EXPECT_EQ(place_->GetRefCount(), placeRefs);
    // In mode 1 nothing reaches the new cell yet; attaching is left to Duplicate, which works on
    // copies.
    EXPECT_EQ(newCell->GetSubdVerticesCount(), 0);
  }
  Manager relink(body_, nullptr, Manager::kModelKind, body_, 2, 0);
  LyingOnVertex* occurrence = NewOccurrence(cell, KyrSubdBooleanTrue);
  // In mode 2 the original itself changes cell, from `cell` to `newCell`, and no set to duplicate
  // is even created.
  relink.AddOccurrenceOnCell(occurrence, KyrSubdBooleanTrue, newCell);
  EXPECT_EQ(occurrence->GetClass(), newCell);
  EXPECT_EQ(relink.GetOccurrencesToDuplicate(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  relink.AddOccurrenceOnCell(occurrence, KyrSubdBooleanTrue, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// Completion -----------------------------------------------------------------------------------

TEST_F(KyrVqduplicateManagerTest, Duplicate_WithNothingRecordedNeitherActsNorClears) {
  RegisterWeakLink();
  Manager manager(body_, nullptr, Manager::kModelKind, body_, 1, 0);
  // An association alone gives Duplicate nothing to do. The final 1 in the call below asks for
  // clearing, yet the entry survives because the call returns without acting.
  manager.AddAssociation(NewVertex(), NewVertex());
  manager.Duplicate(Manager::kModelKind, body_, 1);
  EXPECT_EQ(manager.GetNbAssociations(), 1);

  // Linked occurrences alone are enough for the clearing.
  manager.AddLinkedOccurrence(NewOccurrence(NewVertex(), KyrSubdBooleanTrue), KyrSubdBooleanTrue);
  manager.Duplicate(Manager::kModelKind, body_, 1);
  EXPECT_EQ(manager.GetNbAssociations(), 0);
  EXPECT_EQ(manager.GetLinkedOccurrences(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqduplicateManagerTest, Duplicate_InactiveOrRelinkManagerDoesNothing) {
  KyrVqVertex* cell = NewVertex();
  // The inactive pass has to run first: the weak link stays in factory_ once registered, so a
  // later manager could not be inactive.
  for (const bool active : {false, true}) {
    if (active) RegisterWeakLink();
    // The two passes cover the two refusals: inactive in mode 1, then active in mode 2.
    Manager manager(body_, nullptr, Manager::kModelKind, body_, active ? 2 : 1, 0);
    // Without this record neither manager would keep the association below, and the final count of
    // 1 could not show that Duplicate left the table uncleared.
    manager.AddClonableAttributes(nullptr, nullptr, nullptr);
    manager.AddAssociation(cell, NewVertex());
    LyingOnVertex* occurrence = NewOccurrence(cell, KyrSubdBooleanTrue);
    manager.AddOccurrenceOnCell(occurrence, KyrSubdBooleanTrue, NewVertex());
    manager.Duplicate(Manager::kModelKind, body_, 1);
    EXPECT_TRUE(occurrence->copies.empty()) << active;
    EXPECT_EQ(manager.GetNbAssociations(), 1) << active;
  }
}

// The copies of the recorded occurrences go onto the copies of their cells, complete their
// duplication, and the links between occurrences are checked against the associations.
TEST_F(KyrVqduplicateManagerTest, Duplicate_CopiesOccurrencesOntoTheNewCellsAndChecksLinks) {
  RegisterWeakLink();
  KyrVqVertex* cell = NewVertex();
  KyrVqVertex* newCell = NewVertex();
  Manager manager(body_, nullptr, Manager::kModelKind, body_, 1, 0);
  manager.AddAssociation(cell, newCell);
  LyingOnVertex* first = NewOccurrence(cell, KyrSubdBooleanTrue);
  LyingOnVertex* second = NewOccurrence(cell, KyrSubdBooleanTrue);
  // The link goes one way, from `first` to `second`, so only the copy of `first` is expected to
  // hold one.
  first->linked.push_back(second);
  manager.AddOccurrenceOnCell(first, KyrSubdBooleanTrue, newCell);
  manager.AddOccurrenceOnCell(second, KyrSubdBooleanTrue, newCell);

  // The copy of `first` must list the copy of `second`: give the copies their links once made.
  manager.Duplicate(Manager::kModelKind, body_, 0);
  ASSERT_EQ(first->copies.size(), 1u);
  ASSERT_EQ(second->copies.size(), 1u);
  EXPECT_EQ(first->copies[0]->GetClass(), newCell);
  EXPECT_EQ(second->copies[0]->GetClass(), newCell);
  EXPECT_EQ(place_->GetSubdVerticesCount(), 0);
  // The original's state is false and CreateSubd copies it, so a true value here was set by
  // Duplicate on the copy.
  EXPECT_EQ(first->copies[0]->IsLyingOn(), KyrSubdBooleanTrue);
  // The copy of `first` holds no link while `first` holds one: one report.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  // One entry for the cell and one for each of the two occurrences, added by CreateSubd.
  EXPECT_EQ(manager.GetNbAssociations(), 3);  // not cleared

  KyrOrxnullHooks::Reset();
  // With this link the copy of `first` mirrors its original, so the next call has no link left to
  // report and its single report is the one for the kind.
  first->copies[0]->linked.push_back(second->copies[0]);
  // The wrong kind does not stop the call: the last argument still takes effect and the table is
  // emptied.
  manager.Duplicate(Manager::kOccurrenceKind, body_, 1);  // wrong kind: reported, goes on
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(manager.GetNbAssociations(), 0);
}

// An occurrence recorded while the copies are made (a copy met it linked) is copied onto the
// cell that holds it, which is not copied: neither onto a copy nor onto the place the engine
// registers it under.
TEST_F(KyrVqduplicateManagerTest, Duplicate_AnOccurrenceRecordedDuringThePassStaysOnItsCell) {
  RegisterWeakLink();
  KyrVqVertex* cell = NewVertex();
  KyrVqVertex* newCell = NewVertex();
  KyrVqVertex* other = NewVertex();  // holds the occurrence met during the pass; not copied
  Manager manager(body_, nullptr, Manager::kModelKind, body_, 1, 0);
  manager.AddAssociation(cell, newCell);
  LyingOnVertex* first = NewOccurrence(cell, KyrSubdBooleanTrue);
  // The test never records `met` itself. It enters the set only through the copy of `first`, so
  // its own copy shows that the pass also handles entries added while it runs.
  LyingOnVertex* met = NewOccurrence(other, KyrSubdBooleanTrue);
  first->recordOnCopy = met;
  manager.AddOccurrenceOnCell(first, KyrSubdBooleanTrue, newCell);
  manager.Duplicate(Manager::kModelKind, body_, 0);
  ASSERT_EQ(first->copies.size(), 1u);
  ASSERT_EQ(met->copies.size(), 1u);
  EXPECT_EQ(first->copies[0]->GetClass(), newCell);
  // `other` has no association, and here that is no error: the copy joins the original on the same
  // cell and nothing is reported. An occurrence recorded before the pass is treated differently,
  // as Duplicate_MissingCellAssociationIsReported shows.
  EXPECT_EQ(met->copies[0]->GetClass(), other);
  EXPECT_EQ(met->copies[0]->IsLyingOn(), KyrSubdBooleanTrue);
  EXPECT_EQ(place_->GetSubdVerticesCount(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqduplicateManagerTest, Duplicate_MissingCellAssociationIsReported) {
  RegisterWeakLink();
  KyrVqVertex* cell = NewVertex();
  Manager manager(body_, nullptr, Manager::kModelKind, body_, 1, 0);
  // The table is not empty, but none of its entries is for `cell`.
  manager.AddAssociation(NewVertex(), NewVertex());
  LyingOnVertex* occurrence = NewOccurrence(cell, KyrSubdBooleanTrue);
  // The new vertex given here does not replace the missing association: in mode 1 the target cell
  // is looked up in the table during Duplicate, so the copy ends up on no cell.
  manager.AddOccurrenceOnCell(occurrence, KyrSubdBooleanTrue, NewVertex());
  manager.Duplicate(Manager::kModelKind, body_, 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  ASSERT_EQ(occurrence->copies.size(), 1u);
  EXPECT_EQ(occurrence->copies[0]->GetClass(), nullptr);  // no new cell to attach it to
}

TEST_F(KyrVqduplicateManagerTest, Duplicate_OtherClassIsOnlyCheckedAgainstItsAssociation) {
  RegisterWeakLink();
  KyrVqVertex* cell = NewVertex();
  Manager manager(body_, nullptr, Manager::kModelKind, body_, 1, 0);
  manager.AddAssociation(cell, NewVertex());
  LyingOnVertex* occurrence = NewOccurrence(cell, KyrSubdBooleanFalse);
  // The check is off, so an occurrence of the other class enters the set without a report, and
  // both reports counted below come from Duplicate.
  manager.AddOccurrenceToDuplicate(occurrence, 0);
  manager.Duplicate(Manager::kModelKind, body_, 1);
  // An occurrence of the other class is not copied by Duplicate, which expects an association for
  // it to exist already.
  EXPECT_TRUE(occurrence->copies.empty());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);  // no association of the occurrence, twice checked
}

TEST_F(KyrVqduplicateManagerTest, Duplicate_NullOccurrenceRaisesTheEngineError) {
  RegisterWeakLink();
  Manager manager(body_, nullptr, Manager::kModelKind, body_, 1, 0);
  manager.AddAssociation(NewVertex(), NewVertex());
  LyingOnVertex* occurrence = NewOccurrence(NewVertex(), KyrSubdBooleanTrue);
  manager.AddOccurrenceToDuplicate(occurrence, 1);
  // The set is exposed as const, so the cast is the way to put a null entry in it. The occurrence
  // itself is still freed by TearDown through `occurrences_`.
  const_cast<KyrSubdArrayOccurenceP*>(manager.GetOccurrencesToDuplicate())->operator[](0) = nullptr;
  // Starting at 0 makes the comparison below fail when nothing is thrown; an exception of another
  // type is not caught here and fails the test too.
  unsigned code = 0;
  try {
    manager.Duplicate(Manager::kModelKind, body_, 1);
  } catch (const KyrSubdInternalError& error) {
    code = error.GetId();
  }
  EXPECT_EQ(code, 0x2000du);
}

// Clonable attributes --------------------------------------------------------------------------

TEST_F(KyrVqduplicateManagerTest, ClonableAttributes_ReportedThenHandedToTheServices) {
  // No weak link is registered and the mode is 2, so the manager is inactive; clonable attributes
  // are kept and handed over all the same.
  Manager manager(body_, nullptr, Manager::kModelKind, body_, 2, 0);
  RecordingServices services;
  // The services are a global setting. The former ones are put back below, before the local
  // `services` goes out of scope.
  KyrGeometricalServicesToTopologicalExtensions* former =
      KyrGeometricalServicesToTopologicalExtensions::SetServices(&services);
  manager.HandOverClonableAttributes();
  EXPECT_TRUE(services.received.empty());  // no record, nothing to hand over

  KyrIOrxObject* itf = body_->GetInterface();
  manager.AddClonableAttributes(itf, itf, itf);
  manager.AddClonableAttributes(itf, nullptr, itf);
  // One report for each call, whether or not an argument is null.
  EXPECT_EQ(KyrExtClonableAttributes::GetTodoReportCount(), 2);
  ASSERT_NE(manager.GetClonableAttributes(), nullptr);
  EXPECT_EQ((*manager.GetClonableAttributes())[1]->GetCopy(), nullptr);
  manager.HandOverClonableAttributes();
  // Two records lead to one call: the services receive the manager once and not once per record.
  ASSERT_EQ(services.received.size(), 1u);
  EXPECT_EQ(services.received[0], &manager);
  KyrGeometricalServicesToTopologicalExtensions::SetServices(former);

  manager.Clear();
  EXPECT_EQ(manager.GetClonableAttributes(), nullptr);
}

// The lying-on mode of the duplication entries -------------------------------------------------

struct ModeRow {
  const char* name;
  const char* value;  // null: the switch is unset
  bool debugAvailable;
  // The mode expected from the first call, which is also the exit code of the child process.
  int mode;
};

TEST(KyrVqduplicateManagerMode, DefaultLyingOnMode_FollowsTheDebugSwitchReadOnce) {
  // Mode 1 needs both a positive value and debugging available; NoDebugging has the value "1" and
  // still gives 2.
  const ModeRow rows[] = {{"Unset", nullptr, true, 2},
                          {"Positive", "1", true, 1},
                          {"Zero", "0", true, 2},
                          {"NoDebugging", "1", false, 2}};
  for (const ModeRow& row : rows) {
    // The value is read once per process, so each row runs in a child process, where neither the
    // value read nor the changed environment reaches the next row. After the first call the switch
    // is flipped and the mode asked again. For Positive the first answer is 1, the switch becomes
    // "0", the second answer is still 1, and the child exits with 1. A second reading of the
    // switch would give 2 and exit code 9.
    EXPECT_EXIT(
        {
          if (row.value)
            ::setenv("KyrLyingOnDup", row.value, 1);
          else
            ::unsetenv("KyrLyingOnDup");
          KyrOrxDebugAvailableHooks::Force(row.debugAvailable ? 1 : 0);
          const int first = KyrVqduplicateManager::DefaultLyingOnMode();
          ::setenv("KyrLyingOnDup", first == 1 ? "0" : "1", 1);
          std::exit(first == KyrVqduplicateManager::DefaultLyingOnMode() ? first : 9);
        },
        ::testing::ExitedWithCode(row.mode), "")
        << row.name;
  }
}

}  // namespace
