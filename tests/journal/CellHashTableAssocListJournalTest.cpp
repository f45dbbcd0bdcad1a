// Journal tables: which items a forward and a backward table retain, what each key lists, and the
// breadth-first walk that collects the items of a journal tree.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopJournalTools.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {
using Table = std::unique_ptr<CellHashTableAssocList>;

// Cells a to f are faces of the unit cube; x is a vertex taken out of the factory (it no longer
// belongs to one); p is a point, an object that is not a cell.
class JournalObjects {
 public:
  // The letters follow the order of solid.faces, so a is faces[0] and f is faces[5]. x is still in
  // the factory at this point: a test that wants it removed first reports the items that hold it,
  // then calls RemoveX.
  JournalObjects() {
    const KyrTestBrep::Solid solid = brep_.MakeClosedCube();
    for (int i = 0; i < 6; ++i)
      names_[std::string(1, static_cast<char>('a' + i))] = solid.faces[i]->GetInterface();
    KyrVertex* removed = brep_.Body()->CreateVertex();
    names_["x"] = removed;
    names_["p"] = factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0))->GetInterface();
  }
  // Takes x out of its factory once an item holds it.
  void RemoveX() { factory_.Remove(names_["x"]->GetBoundImplementation()); }
  // Looks up one object per letter, in the order written: "ab" gives faces[0] and faces[1], and ""
  // gives the empty list of an item without firsts or lasts. Use just the letters a to f, x and p,
  // because operator[] would add a null entry for another one.
  KyrListPtrKyrIOrxObject List(const std::string& names) {
    KyrListPtrKyrIOrxObject list;
    for (char c : names) list.Append(names_[std::string(1, c)]);
    return list;
  }
  // The table as "key>listed key>listed", keys in table order.
  std::string Text(const CellHashTableAssocList* table) const {
    // A null table reads as "none" and a table without keys as "", so a row expecting "" also
    // requires that the table was created.
    if (!table) return "none";
    std::string text;
    for (int i = 0; i < table->Size(); ++i) {
      KyrCell* key = table->GetItem(i);
      if (!text.empty()) text += ' ';
      // The mark after the name stays even when nothing is listed: "b>" is a key with an empty
      // list, which differs from b not being a key.
      text += NameOf(key) + ">";
      KyrListPtrKyrCell listed;
      table->GetAllAssocCells(key, listed);
      for (KyrCell* c : listed) text += NameOf(c);
    }
    return text;
  }

  // brep_ is built from factory_, so factory_ has to be declared first: members are constructed in
  // declaration order and destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};

 private:
  // Finds the object by its pointer, so x keeps its name after it has left the factory. An
  // unregistered object shows as "?", which makes the text comparison fail visibly.
  std::string NameOf(KyrIOrxObject* object) const {
    for (const auto& [name, o] : names_)
      if (o == object) return name;
    return "?";
  }
  std::map<std::string, KyrIOrxObject*> names_;
};

struct ItemShape {
  int type;
  const char* firsts;
  const char* lasts;
};

// The three flags go to FillFromJournalItems in this order. In the expected texts, a forward key
// is a first object listing its lasts, and a backward key is a last object listing its firsts.
struct FillRow {
  const char* name;
  std::vector<ItemShape> items;
  bool fromScratch;
  bool deletions;
  bool keepRemoved;
  const char* forward;
  const char* backward;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in its
// messages; without it the parameter would appear as a dump of bytes.
void PrintTo(const FillRow& row, std::ostream* os) { *os << row.name; }

class FillFromJournalItemsTest : public ::testing::TestWithParam<FillRow> {};

constexpr int kCreation = KyrOrxJournal::Creation;
constexpr int kModification = KyrOrxJournal::Modification;
constexpr int kSubdivision = KyrOrxJournal::Subdivision;
constexpr int kAbsorption = KyrOrxJournal::Absorption;
constexpr int kDeletion = KyrOrxJournal::Deletion;
constexpr int kKeep = KyrOrxJournal::Keep;

TEST_P(FillFromJournalItemsTest, RetainedItems_GiveForwardAndBackwardLists) {
  const FillRow& row = GetParam();
  JournalObjects objects;
  KyrOrxJournalList journal;
  // The items are reported before RemoveX runs, so in the rows using x the journal refers to an
  // object that has since left its factory. That is the situation keepRemoved decides on.
  for (const ItemShape& shape : row.items)
    journal.Report(shape.type, objects.List(shape.firsts), objects.List(shape.lasts));
  objects.RemoveX();
  KyrListPtrKyrOrxJournal items;
  KyrTopJournalTools::GetAllItemsWithoutTass(journal, items);
  items.Append(nullptr);  // skipped

  // Both start as null, so an output that the call did not set would read as "none" and match no
  // row.
  CellHashTableAssocList* forward = nullptr;
  CellHashTableAssocList* backward = nullptr;
  // The last argument selects strict mode and is off here: an object that is not a cell is left
  // out instead of raising. With {kModification, "a", "p"}, a still becomes a forward key, but its
  // list stays empty, giving "a>" and "".
  CellHashTableAssocList::FillFromJournalItems(items, &forward, &backward, row.fromScratch,
                                               row.deletions, row.keepRemoved, false);
  Table f(forward), b(backward);
  EXPECT_EQ(objects.Text(forward), row.forward);
  EXPECT_EQ(objects.Text(backward), row.backward);
}

// In ItemsSharingKeys_Merge, a gets b from the modification, then c and d from the subdivision, so
// a single key lists bcd; the absorption adds e to the backward key b, which lists ae. With
// keepRemoved off, "ax" to "b" shrinks to a>b, whereas "x" to "b" has no first left and the whole
// item disappears. fromScratch lets a creation without firsts give a backward key with an empty
// list, and deletions does the same for the forward keys of a deletion.
INSTANTIATE_TEST_SUITE_P(
    CellHashTableAssocListJournal, FillFromJournalItemsTest,
    ::testing::Values(
        FillRow{
            "Modification", {{kModification, "a", "bc"}}, false, false, true, "a>bc", "b>a c>a"},
        FillRow{"Absorption", {{kAbsorption, "ab", "c"}}, false, false, true, "a>c b>c", "c>ab"},
        FillRow{"SubdivisionWithoutLasts_Ignored",
                {{kSubdivision, "a", ""}},
                false,
                false,
                true,
                "",
                ""},
        FillRow{"ModificationWithoutFirsts_Ignored",
                {{kModification, "", "b"}},
                true,
                true,
                true,
                "",
                ""},
        FillRow{"CreationWithParents", {{kCreation, "a", "b"}}, false, false, true, "a>b", "b>a"},
        FillRow{"CreationFromScratch_Ignored", {{kCreation, "", "b"}}, false, true, true, "", ""},
        FillRow{"CreationFromScratch_BackwardKeyWithEmptyList",
                {{kCreation, "", "b"}},
                true,
                false,
                true,
                "",
                "b>"},
        FillRow{
            "Deletion_IgnoredWithoutDeletions", {{kDeletion, "ab", ""}}, true, false, true, "", ""},
        FillRow{"Deletion_ForwardKeysWithEmptyLists",
                {{kDeletion, "ab", ""}},
                false,
                true,
                true,
                "a> b>",
                ""},
        FillRow{"Keep_Ignored", {{kKeep, "a", "a"}}, true, true, true, "", ""},
        FillRow{"ItemsSharingKeys_Merge",
                {{kModification, "a", "b"}, {kSubdivision, "a", "cd"}, {kAbsorption, "e", "b"}},
                false,
                false,
                true,
                "a>bcd e>b",
                "b>ae c>a d>a"},
        FillRow{"RemovedObjects_Kept",
                {{kModification, "ax", "b"}},
                false,
                false,
                true,
                "a>b x>b",
                "b>ax"},
        FillRow{"RemovedObjects_Dropped",
                {{kModification, "ax", "b"}},
                false,
                false,
                false,
                "a>b",
                "b>a"},
        FillRow{"OnlyRemovedFirsts_ItemNoLongerRetained",
                {{kModification, "x", "b"}},
                false,
                false,
                false,
                "",
                ""},
        FillRow{"NonCellFirst_Lenient", {{kModification, "p", "a"}}, false, false, true, "", ""},
        FillRow{"NonCellFirst_LenientFromScratch",
                {{kModification, "p", "a"}},
                true,
                false,
                true,
                "",
                "a>"},
        FillRow{"NonCellLast_Lenient", {{kModification, "a", "p"}}, false, false, true, "a>", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// One null output is allowed as long as the other is given; MissingJournalOrOutputs_Raise covers
// the case where both are null.
TEST(CellHashTableAssocListJournal, OneOutputOnly_FillsThatTable) {
  JournalObjects objects;
  KyrOrxJournalList journal;
  journal.Report(kModification, objects.List("a"), objects.List("bc"));
  KyrListPtrKyrOrxJournal items;
  KyrTopJournalTools::GetAllItemsWithoutTass(journal, items);
  CellHashTableAssocList* backward = nullptr;
  CellHashTableAssocList::FillFromJournalItems(items, nullptr, &backward, false, false, true, true);
  Table b(backward);
  EXPECT_EQ(objects.Text(backward), "b>a c>a");
}

TEST(CellHashTableAssocListJournal, StrictMode_NonCellObjectsRaise) {
  struct Case {
    const char* name;
    int type;
    const char* firsts;
    const char* lasts;
  };
  const std::vector<Case> cases = {{"NonCellFirst", kModification, "p", "a"},
                                   {"NonCellLast", kModification, "a", "p"},
                                   {"NonCellDeleted", kDeletion, "p", ""},
                                   {"NonCellCreated", kCreation, "", "p"}};
  for (const Case& c : cases) {
    JournalObjects objects;
    KyrOrxJournalList journal;
    journal.Report(c.type, objects.List(c.firsts), objects.List(c.lasts));
    KyrListPtrKyrOrxJournal items;
    KyrTopJournalTools::GetAllItemsWithoutTass(journal, items);
    CellHashTableAssocList* forward = nullptr;
    CellHashTableAssocList* backward = nullptr;
    // fromScratch and deletions are both on: otherwise the deletion of p and the creation of p
    // would be ignored, as the rows above show, and the point would never be examined.
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
                CellHashTableAssocList::FillFromJournalItems(items, &forward, &backward, true, true,
                                                             true, true);
              }),
              0x2000du)
        << c.name;
    delete forward;
    delete backward;
  }
}

// The journal and the item list are empty, so a raise can come from the arguments alone and not
// from an item's content.
TEST(CellHashTableAssocListJournal, MissingJournalOrOutputs_Raise) {
  KyrOrxJournalList journal;
  KyrListPtrKyrOrxJournal items;
  CellHashTableAssocList* table = nullptr;
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const std::vector<Case> cases = {
      {"ItemsWithoutOutputs",
       [&] {
         CellHashTableAssocList::FillFromJournalItems(items, nullptr, nullptr, true, true, true,
                                                      true);
       }},
      {"JournalWithoutOutputs",
       [&] { CellHashTableAssocList::FillFromJournal(&journal, nullptr, nullptr, true); }},
      {"NoTassWithoutOutputs",
       [&] { CellHashTableAssocList::FillFromJournal_NoTass(&journal, nullptr, nullptr, true); }},
      {"NullJournal",
       [&] { CellHashTableAssocList::FillFromJournal(nullptr, &table, nullptr, true); }},
      {"NullJournalNoTass",
       [&] { CellHashTableAssocList::FillFromJournal_NoTass(nullptr, &table, nullptr, true); }},
  };
  for (const Case& c : cases) EXPECT_EQ(KyrTestModel::SubdCodeOf(c.run), 0x2000du) << c.name;
  // table was offered as the forward output in the two cases with a null journal, so null here
  // shows that the raise came before a table was stored in it.
  EXPECT_EQ(table, nullptr);
}

struct FromJournalRow {
  const char* name;
  bool tass;
  bool withCreationsAndDeletions;
  const char* forward;
  const char* backward;
};

void PrintTo(const FromJournalRow& row, std::ostream* os) { *os << row.name; }

class FillFromJournalTest : public ::testing::TestWithParam<FromJournalRow> {};

// A journal with a modification, then a nested journal holding a deletion and a creation from
// scratch.
TEST_P(FillFromJournalTest, NestedJournal_FlattenedOnlyByTheTassForm) {
  const FromJournalRow& row = GetParam();
  JournalObjects objects;
  KyrOrxJournalList journal;
  journal.Report(kModification, objects.List("a"), objects.List("b"));
  auto* nested = new KyrOrxJournalList;
  // The deletion of c and the creation of d sit one level down, so their keys "c>" and "d>" can
  // appear only if the nested journal has been walked.
  nested->Report(kDeletion, objects.List("c"), objects.List(""));
  nested->Report(kCreation, objects.List(""), objects.List("d"));
  journal.InsertJournal(nested);
  CellHashTableAssocList* forward = nullptr;
  CellHashTableAssocList* backward = nullptr;
  // Both forms must produce the same tables. They differ in their effect on the journal, which is
  // tassed after FillFromJournal and not after FillFromJournal_NoTass.
  if (row.tass)
    CellHashTableAssocList::FillFromJournal(&journal, &forward, &backward,
                                            row.withCreationsAndDeletions);
  else
    CellHashTableAssocList::FillFromJournal_NoTass(&journal, &forward, &backward,
                                                   row.withCreationsAndDeletions);
  Table f(forward), b(backward);
  EXPECT_EQ(journal.IsTassed(), row.tass);
  EXPECT_EQ(objects.Text(forward), row.forward);
  EXPECT_EQ(objects.Text(backward), row.backward);
}

// With the flag on, c becomes a forward key and d a backward key, both with empty lists; with it
// off, the modification from a to b is all that remains.
INSTANTIATE_TEST_SUITE_P(
    CellHashTableAssocListJournal, FillFromJournalTest,
    ::testing::Values(
        FromJournalRow{"Tass_WithCreationsAndDeletions", true, true, "a>b c>", "b>a d>"},
        FromJournalRow{"Tass_ModificationsOnly", true, false, "a>b", "b>a"},
        FromJournalRow{"NoTass_WithCreationsAndDeletions", false, true, "a>b c>", "b>a d>"},
        FromJournalRow{"NoTass_ModificationsOnly", false, false, "a>b", "b>a"}),
    [](const auto& info) { return std::string(info.param.name); });

// Items named by the face they modify.
class GetAllItemsTest : public ::testing::Test {
 protected:
  // The same face serves as first and last, because these tests look at which items come out and
  // in what order. The item is returned so that a test can still change it.
  KyrOrxJournalItem* Item(KyrOrxJournalList& journal, const char* name) {
    KyrOrxJournalItem* item =
        journal.Report(kModification, objects_.List(name), objects_.List(name));
    names_[item] = name;
    return item;
  }
  std::string Names(const KyrListPtrKyrOrxJournal& items) {
    std::string text;
    for (KyrOrxJournal* item : items) text += item ? names_[item] : "-";
    return text;
  }
  JournalObjects objects_;
  std::map<KyrOrxJournal*, std::string> names_;
};

TEST_F(GetAllItemsTest, NestedJournal_ItemsComeBreadthFirstAfterWhatTheListHeld) {
  KyrOrxJournalList journal;
  Item(journal, "a");
  auto* nested = new KyrOrxJournalList;
  Item(*nested, "b");
  Item(*nested, "c");
  journal.InsertJournal(nested);
  Item(journal, "d");
  KyrListPtrKyrOrxJournal items;
  // A null placed first shows that the walk appends to the list and does not clear it; Names
  // prints it as "-".
  items.Append(nullptr);
  KyrTopJournalTools::GetAllItemsWithoutTass(journal, items);
  // a and d are direct items of the journal and come first. b and c wait until that level is done,
  // although their list was inserted before d.
  EXPECT_EQ(Names(items), "-adbc");
  EXPECT_FALSE(journal.IsTassed());
  // The children are still a, the nested list and d: collecting has not moved b and c up.
  EXPECT_EQ(journal.GetNumberOfChildren(), 3);
}

// The tree is journal(first(b, inner(e), c), second(d), a). Level one gives a, level two gives b
// and c from first and then d from second, and level three gives e, hence abcde although e was
// reported first.
TEST_F(GetAllItemsTest, DeeperNesting_LevelByLevelWithInactiveItems) {
  KyrOrxJournalList journal;
  auto* first = new KyrOrxJournalList;
  auto* inner = new KyrOrxJournalList;
  Item(*inner, "e");
  Item(*first, "b");
  first->InsertJournal(inner);
  Item(*first, "c");
  journal.InsertJournal(first);
  auto* second = new KyrOrxJournalList;
  Item(*second, "d")->SetActiveMode(0);
  journal.InsertJournal(second);
  Item(journal, "a");
  KyrListPtrKyrOrxJournal items;
  KyrTopJournalTools::GetAllItemsWithoutTass(journal, items);
  EXPECT_EQ(Names(items), "abcde");
}

TEST_F(GetAllItemsTest, EmptyJournal_AppendsNothing) {
  KyrOrxJournalList journal;
  journal.InsertJournal(new KyrOrxJournalList);
  KyrListPtrKyrOrxJournal items;
  KyrTopJournalTools::GetAllItemsWithoutTass(journal, items);
  EXPECT_EQ(items.Size(), 0);
}
}  // namespace
