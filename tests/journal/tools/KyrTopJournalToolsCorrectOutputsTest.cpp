// Correction of journal outputs on small hand-made journals over unit cubes: re-typing and
// splitting of creations, trimming of modifications, deletions and keeps, completion of keeps,
// creations and deletions in that order, the older keep rule, items with information, several
// outputs, and refused options.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <vector>

#include "journal/KyrJournalToolsTestBodies.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestModel.h"
#include "KyrTopJournalTools.h"

namespace {

using Bodies = KyrJournalToolsTestBodies;
using Options = std::array<unsigned char, 9>;
// The types are held as plain int, the type of Shape::type and ItemRow::type, so the tables
// compare and print them as numbers without casts.
constexpr int kCreation = KyrOrxJournal::Creation;
constexpr int kModification = KyrOrxJournal::Modification;
constexpr int kSubdivision = KyrOrxJournal::Subdivision;
constexpr int kAbsorption = KyrOrxJournal::Absorption;
constexpr int kDeletion = KyrOrxJournal::Deletion;
constexpr int kKeep = KyrOrxJournal::Keep;

// A cell of the cubes: {cube, face 0..5}, face -1 the cube's volume, -2 its edge along x at the
// origin.
struct CellRef {
  // Index passed to bodies_.Body(), Volume(), Edge() and Face(). By default cube 0 is the copied
  // input and cube 1 the output, so a cell of cube 2 is foreign to both unless a test declares
  // that cube as an input or an output.
  int cube;
  int face;
};

// The shape of an item: its type and its numbers of first and last objects.
struct Shape {
  int type;
  int firsts;
  int lasts;
  // Compares the type and the two counts, not the cells themselves. Two items with different cells
  // of equal number count as equal here, so a test for which the identity of a cell matters must
  // check GetFirstObjs() or GetLastObjs() as well.
  bool operator==(const Shape& o) const {
    return type == o.type && firsts == o.firsts && lasts == o.lasts;
  }
};

// GoogleTest finds this operator by argument lookup and prints a failed comparison as, for
// example, {type, 1, 2} rather than as raw bytes.
std::ostream& operator<<(std::ostream& os, const Shape& s) {
  return os << "{" << s.type << ", " << s.firsts << ", " << s.lasts << "}";
}

// Keeps the order of the items, so a comparison with an expected vector also checks the order in
// which the correction wrote them.
std::vector<Shape> ShapesOf(const std::vector<KyrOrxJournalItem*>& items) {
  std::vector<Shape> shapes;
  for (KyrOrxJournalItem* item : items)
    shapes.push_back({item->GetType(), item->GetFirstObjs().Size(), item->GetLastObjs().Size()});
  return shapes;
}

// Tools on the fixture's journal: cube 0 copied, cube 1 the output, unless a test says otherwise.
class KyrTopJournalToolsCorrectTest : public ::testing::Test {
 protected:
  // The hook count is reached through static calls and so is shared between tests.
  // CorrectMultiOutputs_CorrectsEachJournalOnItsBody compares it with absolute values, 0 then 1,
  // and needs it to start from zero.
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  // The negative face codes must be handled before the last line, which passes the face on as an
  // index. The checks compare the objects returned here with those found in the items, so a
  // reference has to give the same object at each call.
  KyrIOrxObject* Cell(const CellRef& ref) {
    if (ref.face == -1) return bodies_.Volume(ref.cube);
    if (ref.face == -2) return bodies_.Edge(ref.cube, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    return bodies_.Face(ref.cube, ref.face);
  }
  // Keeps the order of the references. The resulting list is read from position 1: refs[0] is
  // found at list[1].
  KyrListPtrKyrIOrxObject Cells(const std::vector<CellRef>& refs) {
    KyrListPtrKyrIOrxObject list;
    for (const CellRef& ref : refs) list.Append(Cell(ref));
    return list;
  }
  // Without an argument the output is cube 1. Cube 0 is declared as copied in both cases, so a
  // test that needs another kind of input builds its own tools, as KeepTools() does.
  std::unique_ptr<KyrTopJournalTools> Tools(KyrBody* output = nullptr) {
    auto tools = std::make_unique<KyrTopJournalTools>(&bodies_.Journal(),
                                                      output ? output : bodies_.Body(1), nullptr);
    tools->AddInputCopyBody(bodies_.Body(0));
    return tools;
  }
  // Spreads the array over the nine positional arguments of CorrectOutputs. As the tests use them:
  // 0 full journal, 1 complete the creations, 2 minimal parents, 3 creation when the dimension
  // rises, 4 re-type creations, 5 complete the deletions, 6 complete the keeps, 7 imprint only, 8
  // volumes. A change in the order of those arguments must be followed in every Options literal
  // below.
  static void Run(KyrTopJournalTools& tools, const Options& o) {
    tools.CorrectOutputs(o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7], o[8]);
  }
  // The items of the journal the correction inserted, null when it inserted none.
  KyrOrxJournalList* Inserted() const {
    // The correction puts its new items in a nested list at the end of the journal, so the last
    // child is looked at. When that child is a plain item the cast gives null, which the tests
    // read as "nothing inserted".
    KyrOrxJournal* last = bodies_.Journal().Last();
    return last ? last->CastToReportList() : nullptr;
  }
  // Gives an empty vector when there is no inserted list, so a row that expects no replacement
  // compares with {} and needs no null check.
  std::vector<KyrOrxJournalItem*> InsertedItems() const {
    KyrOrxJournalList* inserted = Inserted();
    return inserted ? Bodies::ActiveItems(*inserted) : std::vector<KyrOrxJournalItem*>();
  }
  // GoogleTest builds a new fixture object for each test, so each table row starts with its own
  // bodies and its own journal.
  Bodies bodies_;
};

// One item corrected under some options: whether it stays, and what replaces it.
struct ItemRow {
  // Becomes the suffix of the test name through the generator at the end of the table, so it must
  // be unique in the table and made of letters and digits.
  const char* name;
  int type;
  std::vector<CellRef> firsts;
  std::vector<CellRef> lasts;
  Options options;
  // False with an empty replacements list means that the item is dropped; false with a non-empty
  // list means that it is replaced.
  bool stays;
  std::vector<Shape> replacements;
};

// Makes GoogleTest show a row by its name in place of a dump of its bytes.
void PrintTo(const ItemRow& row, std::ostream* os) { *os << row.name; }

class KyrTopJournalToolsItemTest : public KyrTopJournalToolsCorrectTest,
                                   public ::testing::WithParamInterface<ItemRow> {};

// Reports a single item, runs the correction, then looks at both sides of the result: the state of
// the original item and the shapes in the inserted list. The original is switched to inactive and
// not removed, which is why its pointer can still be asked after the run.
TEST_P(KyrTopJournalToolsItemTest, CorrectOutputs_KeepsOrReplacesTheItem) {
  const ItemRow& row = GetParam();
  KyrOrxJournalItem* item = bodies_.Journal().Report(row.type, Cells(row.firsts), Cells(row.lasts));
  auto tools = Tools();
  Run(*tools, row.options);
  EXPECT_EQ(item->IsActive(), row.stays);
  EXPECT_EQ(ShapesOf(InsertedItems()), row.replacements);
  // An item left alone must leave the journal as it was: the item is its one child, and no empty
  // list is added behind it.
  if (row.stays && row.replacements.empty()) {
    EXPECT_EQ(bodies_.Journal().GetNumberOfChildren(), 1);
  }
}

// Value-initialised, so all nine options are 0.
const Options kNone{};
const Options kMinimal{0, 0, 1, 0, 0, 0, 0, 0, 0};
const Options kRetype{0, 0, 0, 0, 1, 0, 0, 0, 0};
// Options 2 and 4 together: the re-typing of a one to one creation must also work when minimal
// parents are asked for.
const Options kRetypeMinimal{0, 0, 1, 0, 1, 0, 0, 0, 0};
const Options kVolumes{0, 0, 0, 0, 0, 0, 0, 0, 1};
const Options kFull{1, 0, 0, 0, 0, 0, 0, 0, 0};

// The expected type follows the numbers of valid cells left on each side: 1 to 1 is a
// modification, 1 to 2 a subdivision, 2 to 1 an absorption, 0 to 1 a creation. The subdivision
// {0,3} to {1,3} and the edge {1,-2} loses the edge, as the journal is not full, and so ends as
// {kModification, 1, 1}. An edge of a cube borders two faces, hence the two first objects when a
// creation starts from {0,-2}; with kFull the edge itself is accepted and the item stays.
INSTANTIATE_TEST_SUITE_P(
    Items, KyrTopJournalToolsItemTest,
    ::testing::Values(
        ItemRow{"FollowedCreationStays", kCreation, {{0, 0}}, {{1, 0}}, kNone, true, {}},
        ItemRow{"FollowedCreationStaysWithMinimalParents",
                kCreation,
                {{0, 0}, {0, 1}},
                {{1, 0}},
                kMinimal,
                true,
                {}},
        ItemRow{"RetypedIntoModification",
                kCreation,
                {{0, 0}},
                {{1, 0}},
                kRetypeMinimal,
                false,
                {{kModification, 1, 1}}},
        ItemRow{"RetypedIntoSubdivision",
                kCreation,
                {{0, 0}},
                {{1, 0}, {1, 1}},
                kRetype,
                false,
                {{kSubdivision, 1, 2}}},
        ItemRow{"RetypedIntoAbsorption",
                kCreation,
                {{0, 0}, {0, 1}},
                {{1, 0}},
                kRetype,
                false,
                {{kAbsorption, 2, 1}}},
        ItemRow{
            "CreationWithoutValidChildDropped", kCreation, {{0, 0}}, {{1, -2}}, kNone, false, {}},
        ItemRow{"CreationFromAnInsideEdgeTakesItsFaces",
                kCreation,
                {{0, -2}},
                {{1, 0}},
                kNone,
                false,
                {{kCreation, 2, 1}}},
        ItemRow{"ValidModificationStays", kModification, {{0, 3}}, {{1, 3}}, kNone, true, {}},
        ItemRow{"ModificationLosesAForeignChild",
                kModification,
                {{0, 3}},
                {{1, 3}, {2, 3}},
                kNone,
                false,
                {{kModification, 1, 1}}},
        ItemRow{"SubdivisionLeftWithOneChildBecomesModification",
                kSubdivision,
                {{0, 3}},
                {{1, 3}, {1, -2}},
                kNone,
                false,
                {{kModification, 1, 1}}},
        ItemRow{"ModificationWithoutValidParentBecomesCreation",
                kModification,
                {{2, 3}},
                {{1, 3}},
                kNone,
                false,
                {{kCreation, 0, 1}}},
        ItemRow{"ModificationOfMixedDimensionsBecomesCreation",
                kModification,
                {{0, 3}, {0, -1}},
                {{1, 3}},
                kVolumes,
                false,
                {{kCreation, 2, 1}}},
        ItemRow{"AbsorptionWithOneValidParentBecomesModification",
                kAbsorption,
                {{0, 3}, {2, 3}},
                {{1, 3}},
                kNone,
                false,
                {{kModification, 1, 1}}},
        ItemRow{"ValidDeletionStays", kDeletion, {{0, 4}}, {}, kNone, true, {}},
        ItemRow{"DeletionLosesAForeignCell",
                kDeletion,
                {{0, 4}, {2, 4}},
                {},
                kNone,
                false,
                {{kDeletion, 1, 0}}},
        ItemRow{"DeletionOfForeignCellsDropped", kDeletion, {{2, 4}, {1, 4}}, {}, kNone, false, {}},
        ItemRow{"KeepOfACopiedCellDropped", kKeep, {{0, 4}}, {{0, 4}}, kNone, false, {}},
        ItemRow{"KeepWithoutFirstObjectStays", kKeep, {}, {{1, 4}}, kNone, true, {}},
        ItemRow{"EdgeModificationStaysInAFullJournal",
                kModification,
                {{0, -2}},
                {{1, -2}},
                kFull,
                true,
                {}},
        ItemRow{"EdgeModificationDroppedWithoutFullJournal",
                kModification,
                {{0, -2}},
                {{1, -2}},
                kNone,
                false,
                {}},
        ItemRow{"InsideEdgeRetrievedForACreationInAFullJournal",
                kCreation,
                {{0, -2}},
                {{1, 0}},
                kFull,
                true,
                {}}),
    [](const ::testing::TestParamInfo<ItemRow>& info) { return info.param.name; });

// Cells that the operation made on its way and that no body holds (faces of cube 2 here, as the
// faces of a working copy): items that start from them are re-reported from the followed cells
// they were made from, found back through the items that made them.
struct ItemSpec {
  // The items of a row are reported in the order written, each with its own type and cells, as the
  // single item of an ItemRow is.
  int type;
  std::vector<CellRef> firsts;
  std::vector<CellRef> lasts;
};

struct WorkCellRow {
  const char* name;
  // Each of these items must name at least one cell of cube 2, since the test expects none of them
  // to remain active.
  std::vector<ItemSpec> items;
  Options options;
  // The inserted items, each with the first objects it must name (in order).
  std::vector<std::pair<Shape, std::vector<CellRef>>> replacements;
};

void PrintTo(const WorkCellRow& row, std::ostream* os) { *os << row.name; }

class KyrTopJournalToolsWorkCellTest : public KyrTopJournalToolsCorrectTest,
                                       public ::testing::WithParamInterface<WorkCellRow> {};

// Works as the item test does, but with several linked items, and also checks which first objects
// the inserted items name. The shapes alone would not show that a work cell was replaced by the
// right input face.
TEST_P(KyrTopJournalToolsWorkCellTest, CorrectOutputs_TracesWorkCellsBackToFollowedCells) {
  const WorkCellRow& row = GetParam();
  std::vector<KyrOrxJournalItem*> reported;
  for (const ItemSpec& spec : row.items)
    reported.push_back(bodies_.Journal().Report(spec.type, Cells(spec.firsts), Cells(spec.lasts)));
  auto tools = Tools();
  Run(*tools, row.options);
  // Every item names a work cell: none stays as it was.
  for (KyrOrxJournalItem* item : reported) EXPECT_FALSE(item->IsActive());
  const std::vector<KyrOrxJournalItem*> items = InsertedItems();
  std::vector<Shape> expected;
  for (const auto& replacement : row.replacements) expected.push_back(replacement.first);
  // Must be an ASSERT: the loop below indexes row.replacements with the positions of items, which
  // is in range only when both have the same length.
  ASSERT_EQ(ShapesOf(items), expected);
  for (size_t i = 0; i < items.size(); ++i) {
    const std::vector<CellRef>& firsts = row.replacements[i].second;
    // Runs over the expected cells. The shape comparison above has already fixed the number of
    // first objects, so k + 1 stays within the list as long as a row names as many cells as its
    // shape announces. The +1 is there because the lists count from 1.
    for (size_t k = 0; k < firsts.size(); ++k)
      EXPECT_EQ(items[i]->GetFirstObjs()[static_cast<int>(k) + 1], Cell(firsts[k]))
          << "item " << i << ", first " << k;
  }
}

// Option 5 alone: input faces that no item accounts for are gathered in one deletion.
const Options kCompleteDeletions{0, 0, 0, 0, 0, 1, 0, 0, 0};

// The origin is found by walking back from a work cell to the items that have it among their last
// objects. In ChainOfTwoWorkCells, {1,3} comes from {2,4}, which comes from {2,3}, which comes
// from {0,3}: one modification of {0,3} is left of the three. In MergeOfTwoCopies, {2,4} leads
// back to {0,4}, which is already a parent, so two first objects remain and not three. In
// WorkCellsMadeFromEachOther, {2,3} and {2,4} lead to each other, so the walk has to stop at a
// cell it has already met or it would never end.
INSTANTIATE_TEST_SUITE_P(
    WorkCells, KyrTopJournalToolsWorkCellTest,
    ::testing::Values(
        // A face copied into a working body, whose copy is split into two output faces: the
        // split is the input face's, and the input face is not completed as deleted.
        WorkCellRow{
            "SplitOfACopy",
            {{kModification, {{0, 3}}, {{2, 3}}}, {kSubdivision, {{2, 3}}, {{1, 3}, {1, 4}}}},
            kCompleteDeletions,
            {{{kSubdivision, 1, 2}, {{0, 3}}},
             {{kDeletion, 5, 0}, {{0, 0}, {0, 1}, {0, 2}, {0, 4}, {0, 5}}}}},
        WorkCellRow{"ChainOfTwoWorkCells",
                    {{kModification, {{0, 3}}, {{2, 3}}},
                     {kModification, {{2, 3}}, {{2, 4}}},
                     {kModification, {{2, 4}}, {{1, 3}}}},
                    kNone,
                    {{{kModification, 1, 1}, {{0, 3}}}}},
        // Two copied faces merged in the working body: one absorption of both input faces; a
        // followed parent beside the work cell stays, once.
        WorkCellRow{"MergeOfTwoCopies",
                    {{kModification, {{0, 3}}, {{2, 3}}},
                     {kModification, {{0, 4}}, {{2, 4}}},
                     {kAbsorption, {{2, 3}, {0, 4}, {2, 4}}, {{1, 3}}}},
                    kNone,
                    {{{kAbsorption, 2, 1}, {{0, 3}, {0, 4}}}}},
        // A work cell made from nothing, and work cells made from each other: no followed
        // origin, so the output face is created from nothing.
        WorkCellRow{"WorkCellFromNothing",
                    {{kCreation, {}, {{2, 3}}}, {kModification, {{2, 3}}, {{1, 3}}}},
                    kNone,
                    {{{kCreation, 0, 1}, {}}}},
        WorkCellRow{"WorkCellsMadeFromEachOther",
                    {{kModification, {{2, 3}}, {{2, 4}}},
                     {kModification, {{2, 4}}, {{2, 3}}},
                     {kModification, {{2, 3}}, {{1, 3}}}},
                    kNone,
                    {{{kCreation, 0, 1}, {}}}}),
    [](const ::testing::TestParamInfo<WorkCellRow>& info) { return info.param.name; });

// The two parents belong to cube 2, which is neither input nor output. With no parent left to tie
// the three children together, each child gets a creation of its own with no first object.
TEST_F(KyrTopJournalToolsCorrectTest, CreationWithInvalidParents_BecomesOneCreationPerChild) {
  auto* info = new KyrOrxJournalInfo(7);
  KyrOrxJournalItem* item = bodies_.Journal().Report(kCreation, Cells({{2, 0}, {2, 1}}),
                                                     Cells({{1, 0}, {1, 1}, {1, 2}}), info);
  auto tools = Tools();
  Run(*tools, kNone);
  EXPECT_FALSE(item->IsActive());
  const std::vector<KyrOrxJournalItem*> items = InsertedItems();
  ASSERT_EQ(ShapesOf(items),
            (std::vector<Shape>{{kCreation, 0, 1}, {kCreation, 0, 1}, {kCreation, 0, 1}}));
  // Starts with the original and grows with each copy, so the loop proves that the three new items
  // share no information object, either with the reported item or with each other.
  std::vector<KyrOrxJournalInfo*> seen{info};
  // Child i of the reported item is expected in creation i: the split keeps the order of the last
  // objects.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(items[i]->GetLastObjs()[1], Cell({1, i}));
    KyrOrxJournalInfo* copy = items[i]->GetAssociatedInfo();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetNumber(), 7);
    for (KyrOrxJournalInfo* other : seen) EXPECT_NE(copy, other);
    seen.push_back(copy);
  }
  // The test gives up its reference here, after the pointer comparisons that use info.
  info->Release();
}

// The modification loses its foreign child {2,3} and is written again with {0,3} as parent. A face
// cannot be both modified and deleted, so {0,3} leaves the deletion too, and only {0,4} remains in
// the one that replaces it.
TEST_F(KyrTopJournalToolsCorrectTest, DeletionOfAParentAlreadyReReported_IsDropped) {
  bodies_.Journal().Report(kModification, Cells({{0, 3}}), Cells({{1, 3}, {2, 3}}));
  KyrOrxJournalItem* deletion =
      bodies_.Journal().Report(kDeletion, Cells({{0, 3}, {0, 4}}), KyrListPtrKyrIOrxObject());
  auto tools = Tools();
  Run(*tools, kNone);
  EXPECT_FALSE(deletion->IsActive());
  const std::vector<KyrOrxJournalItem*> items = InsertedItems();
  ASSERT_EQ(ShapesOf(items), (std::vector<Shape>{{kModification, 1, 1}, {kDeletion, 1, 0}}));
  EXPECT_EQ(items[1]->GetFirstObjs()[1], Cell({0, 4}));
}

// A copied input cell would normally be valid in a deletion, as the row ValidDeletionStays shows.
// Here the same cell {0,4} is still found in the output, so it was not deleted.
TEST_F(KyrTopJournalToolsCorrectTest, DeletionOfACellTheOutputStillHolds_IsDropped) {
  // The output shares every cell of cube 0, the copied input.
  KyrOrxJournalItem* deletion =
      bodies_.Journal().Report(kDeletion, Cells({{0, 4}}), KyrListPtrKyrIOrxObject());
  auto tools = Tools(bodies_.SharingBody());
  Run(*tools, kNone);
  EXPECT_FALSE(deletion->IsActive());
  // Nothing replaces the dropped item, so no list is added to the journal.
  EXPECT_EQ(Inserted(), nullptr);
}

// Keeps of the not-copied cube 0 in an output that shares its cells.
class KyrTopJournalToolsKeepTest : public KyrTopJournalToolsCorrectTest {
 protected:
  // Differs from Tools() in the kind of input: cube 0 is declared as not copied, so its own cells
  // may appear in the output and a keep of them is meaningful. With a copied input the same keep
  // is dropped, as the row KeepOfACopiedCellDropped shows.
  std::unique_ptr<KyrTopJournalTools> KeepTools() {
    auto tools =
        std::make_unique<KyrTopJournalTools>(&bodies_.Journal(), bodies_.SharingBody(), nullptr);
    tools->AddInputNoCopyBody(bodies_.Body(0));
    return tools;
  }
};

TEST_F(KyrTopJournalToolsKeepTest, KeepOfASharedCell_StaysAndAForeignFirstIsDropped) {
  KyrOrxJournalItem* good = bodies_.Journal().Report(kKeep, Cells({{0, 1}}), Cells({{0, 1}}));
  auto* info = new KyrOrxJournalInfo(3);
  // {1,2} is in the output but in no input, so it cannot be the first object of a keep. The item
  // is replaced by a keep of {0,2} alone.
  KyrOrxJournalItem* mixed =
      bodies_.Journal().Report(kKeep, Cells({{0, 2}, {1, 2}}), Cells({{0, 2}}), info);
  // The test can release its reference at once: the item still has the information, and its number
  // 3 is read from the replacement after the run.
  info->Release();
  // The same cell kept twice: the second keep is dropped.
  KyrOrxJournalItem* twice = bodies_.Journal().Report(kKeep, Cells({{0, 1}}), Cells({{0, 1}}));
  auto tools = KeepTools();
  Run(*tools, kNone);
  EXPECT_TRUE(good->IsActive());
  EXPECT_FALSE(mixed->IsActive());
  EXPECT_FALSE(twice->IsActive());
  const std::vector<KyrOrxJournalItem*> items = InsertedItems();
  // One item for three reports: good stays in place and is not written again, mixed is replaced,
  // twice disappears without a replacement.
  ASSERT_EQ(ShapesOf(items), (std::vector<Shape>{{kKeep, 1, 1}}));
  EXPECT_EQ(items[0]->GetFirstObjs()[1], Cell({0, 2}));
  ASSERT_NE(items[0]->GetAssociatedInfo(), nullptr);
  EXPECT_EQ(items[0]->GetAssociatedInfo()->GetNumber(), 3);
}

TEST_F(KyrTopJournalToolsKeepTest, BelowTheFixKeepItemsLevel_KeepItemsWithFirstsAreDropped) {
  // The level has to be lowered before the correction runs, as it decides which keep rule is used.
  bodies_.Configuration()->SetOrxLevel("Orx_Versionning_Boolean_KyrFaceOrder",
                                       kKyrOrxFirstVersionLevel);
  KyrOrxJournalItem* kept = bodies_.Journal().Report(kKeep, Cells({{0, 1}}), Cells({{0, 1}}));
  // A keep without first object passes the older rule, unlike the one above it, although both keep
  // the same face {0,1}.
  KyrOrxJournalItem* bare =
      bodies_.Journal().Report(kKeep, KyrListPtrKyrIOrxObject(), Cells({{0, 1}}));
  auto tools = KeepTools();
  // Option 6 alone: keeps are completed, creations and deletions are not.
  Run(*tools, {0, 0, 0, 0, 0, 0, 1, 0, 0});
  EXPECT_FALSE(kept->IsActive());
  EXPECT_TRUE(bare->IsActive());
  // The completed keeps are still written, one per face of cube 0.
  const std::vector<KyrOrxJournalItem*> items = InsertedItems();
  // Six and not five: neither the dropped keep nor the bare one takes face 1 out of the
  // completion.
  EXPECT_EQ(ShapesOf(items), std::vector<Shape>(6, Shape{kKeep, 1, 1}));
}

// The three completions run together on a journal with no item, so everything found afterwards was
// written by them. The inputs are of both kinds because keeps come from the input that is not
// copied and the deletion from the copied one.
TEST_F(KyrTopJournalToolsCorrectTest, CompletionOnAnEmptyJournal_KeepsThenCreationsThenDeletion) {
  // Cube 2 copied, cube 0 not copied; the output holds cubes 0 and 1.
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.SharingBody(), nullptr);
  tools.AddInputCopyBody(bodies_.Body(2));
  tools.AddInputNoCopyBody(bodies_.Body(0));
  // Options 1, 5 and 6: creations, deletions and keeps.
  Run(tools, {0, 1, 0, 0, 0, 1, 1, 0, 0});
  const std::vector<KyrOrxJournalItem*> items = InsertedItems();
  // Thirteen items in a fixed order: keeps at 0 to 5, creations at 6 to 11, and the deletion at
  // 12. The indexes in the loop below depend on it.
  std::vector<Shape> expected(6, Shape{kKeep, 1, 1});
  expected.insert(expected.end(), 6, Shape{kCreation, 0, 1});
  expected.push_back(Shape{kDeletion, 6, 0});
  ASSERT_EQ(ShapesOf(items), expected);
  for (int f = 0; f < 6; ++f) {
    EXPECT_EQ(items[f]->GetKeptObject(), Cell({0, f}));
    EXPECT_EQ(items[6 + f]->GetConstructedObject(), Cell({1, f}));
    // The six deleted faces share a single item. HasFirst looks for the face at any position, so
    // their order within the deletion is left open.
    EXPECT_TRUE(items[12]->HasFirst(Cell({2, f})));
  }
  // The three groups are put in one inserted list, not in one list each.
  EXPECT_EQ(bodies_.Journal().GetNumberOfChildren(), 1);
}

// The reported modification is valid and stays where it is, so it does not appear among the
// inserted items. Its two faces still count as treated: {1,3} gets no creation and {0,3} is left
// out of the deletion.
TEST_F(KyrTopJournalToolsCorrectTest, CompletedCreations_SkipReportedChildren) {
  bodies_.Journal().Report(kModification, Cells({{0, 3}}), Cells({{1, 3}}));
  auto tools = Tools();
  Run(*tools, {0, 1, 0, 0, 0, 1, 0, 0, 0});
  const std::vector<KyrOrxJournalItem*> items = InsertedItems();
  // Five creations (face 3 of the output is reported) and one deletion of the five faces of
  // the input that nothing used.
  std::vector<Shape> expected(5, Shape{kCreation, 0, 1});
  expected.push_back(Shape{kDeletion, 5, 0});
  ASSERT_EQ(ShapesOf(items), expected);
  EXPECT_FALSE(items[5]->HasFirst(Cell({0, 3})));
}

// A skin face that became the face of a solid: a creation under option 4, a modification without.
TEST_F(KyrTopJournalToolsCorrectTest, SkinFaceIntoASolidFace_IsACreationWhenTheDimensionRises) {
  // Each pass has its own journal and tools, so the items and the correction of the first pass
  // cannot influence the second.
  for (unsigned char increasing : {0, 1}) {
    KyrOrxJournalList journal(bodies_.Configuration());
    KyrTopJournalTools tools(&journal, bodies_.Body(1), nullptr);
    tools.AddInputCopyBody(bodies_.Skin());
    KyrOrxJournalItem* item =
        journal.Report(kModification, Bodies::List({bodies_.SkinFace(0)}), Cells({{1, 0}}));
    tools.CorrectOutputs(0, 0, 0, increasing, 0, 0, 0, 0, 0);
    EXPECT_EQ(item->IsActive(), !increasing);
    // Read from the whole journal and not from Inserted(): the one active item is the original
    // when the option is 0 and its replacement when it is 1, and the same checks serve both.
    const std::vector<KyrOrxJournalItem*> items = Bodies::ActiveItems(journal);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetType(), increasing ? kCreation : kModification);
    // The skin face remains the parent in both cases. The rise in dimension changes the type of
    // the item, not its first objects.
    EXPECT_EQ(items[0]->GetFirstObjs().Size(), 1);
  }
}

// The item has a foreign parent {2,0} and would be split into two creations. The first run must
// leave it alone because it carries information; the second, on the same tools and journal, must
// treat it, which shows that the setting is read at each run.
TEST_F(KyrTopJournalToolsCorrectTest, ItemsWithInformation_AreLeftWhenNotTreated) {
  auto* info = new KyrOrxJournalInfo(2);
  KyrOrxJournalItem* item =
      bodies_.Journal().Report(kCreation, Cells({{2, 0}}), Cells({{1, 0}, {1, 1}}), info);
  info->Release();
  auto tools = Tools();
  tools->SetTreatItemsWithInfo(0);
  Run(*tools, kNone);
  EXPECT_TRUE(item->IsActive());
  EXPECT_EQ(Inserted(), nullptr);
  tools->SetTreatItemsWithInfo(1);
  Run(*tools, kNone);
  EXPECT_FALSE(item->IsActive());
  // One creation for each of the two children {1,0} and {1,1}.
  EXPECT_EQ(InsertedItems().size(), 2u);
}

// Option 7 is refused when option 0 is not set. The item has a foreign parent and would otherwise
// be replaced, so finding it active, with no list added, shows that the refusal comes before the
// journal is touched.
TEST_F(KyrTopJournalToolsCorrectTest, ImprintOnlyWithoutFullJournal_Raises) {
  KyrOrxJournalItem* item = bodies_.Journal().Report(kCreation, Cells({{2, 0}}), Cells({{1, 0}}));
  auto tools = Tools();
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { Run(*tools, {0, 0, 0, 0, 0, 0, 0, 1, 0}); }), 0x2000du);
  EXPECT_TRUE(item->IsActive());
  EXPECT_EQ(bodies_.Journal().GetNumberOfChildren(), 1);
}

// The input has no kind and option 7 is set without option 0, and each of these raises 0x2000d in
// a neighbouring test. Here 0 is expected, so the absence of a journal has to be noticed before
// either check.
TEST_F(KyrTopJournalToolsCorrectTest, WithoutJournal_NothingIsDone) {
  KyrTopJournalTools tools;
  tools.AddInputBody(bodies_.Body(0));
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { Run(tools, {0, 1, 0, 0, 0, 1, 1, 1, 0}); }), 0u);
}

// AddInputBody does not say whether the body was copied, unlike AddInputCopyBody and
// AddInputNoCopyBody. The correction cannot choose its rules without that, and raises even with
// all options at 0.
TEST_F(KyrTopJournalToolsCorrectTest, InputWithoutKind_Raises) {
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(1), nullptr);
  tools.AddInputBody(bodies_.Body(0));
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { Run(tools, kNone); }), 0x2000du);
}

// The foreign child {2,3} forces a replacement, so the test sees both the flattening and the
// correction that follows it.
TEST_F(KyrTopJournalToolsCorrectTest, NestedJournals_AreFlattenedBeforeTheCorrection) {
  auto* nested = new KyrOrxJournalList(bodies_.Configuration());
  KyrOrxJournalItem* item = nested->Report(kModification, Cells({{0, 3}}), Cells({{1, 3}, {2, 3}}));
  // From here on the nested list is left to the journal: the test does not delete it, unlike the
  // second journal of the last test.
  bodies_.Journal().InsertJournal(nested);
  auto tools = Tools();
  Run(*tools, kNone);
  EXPECT_FALSE(item->IsActive());
  // Next(nullptr) gives the first child. That it is the item itself, and no longer the list around
  // it, shows that the nesting is gone.
  EXPECT_EQ(bodies_.Journal().Next(nullptr), item);
  EXPECT_EQ(ShapesOf(InsertedItems()), (std::vector<Shape>{{kModification, 1, 1}}));
}

TEST_F(KyrTopJournalToolsCorrectTest, CorrectMultiOutputs_CorrectsEachJournalOnItsBody) {
  // Created outside the fixture and deleted by the test at its end. The list of journals merely
  // points to it.
  auto* second = new KyrOrxJournalList(bodies_.Configuration());
  KyrListPtrKyrBody outputs;
  outputs.Append(bodies_.Body(1));
  outputs.Append(bodies_.Body(2));
  KyrListPtrKyrOrxJournal journals;
  journals.Append(&bodies_.Journal());
  journals.Append(second);
  // No journal and no output are given here, as CorrectMultiOutputs receives them in pairs, so the
  // configuration is passed directly.
  KyrTopJournalTools tools(nullptr, nullptr, bodies_.Configuration());
  tools.AddInputCopyBody(bodies_.Body(0));
  // Body and journal are paired by their position in the two lists. Both journals are empty, so
  // the seven items expected in each, six creations and one deletion of the six faces of cube 0,
  // come from the completion.
  tools.CorrectMultiOutputs(outputs, journals, 0, 1);
  std::vector<Shape> expected(6, Shape{kCreation, 0, 1});
  expected.push_back(Shape{kDeletion, 6, 0});
  for (KyrOrxJournalList* journal : {&bodies_.Journal(), second}) {
    const std::vector<KyrOrxJournalItem*> items = Bodies::ActiveItems(*journal);
    ASSERT_EQ(ShapesOf(items), expected);
  }
  // The first creation of the second journal names a face of cube 2, not of cube 1: each journal
  // was completed from its own body.
  EXPECT_EQ(Bodies::ActiveItems(*second)[0]->GetConstructedObject(), Cell({2, 0}));
  // The tools are left set on the last pair they treated.
  EXPECT_EQ(tools.GetOutputBody(), bodies_.Body(2));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  // A list of journals shorter than the bodies: reported, the missing journal counts as none.
  journals.RemovePosition(2);
  // There are now two bodies for one journal, as position 2 was the second. The call must go
  // through to its end, and the hook count rises from 0 to 1 for the single journal that is
  // missing.
  tools.CorrectMultiOutputs(outputs, journals, 0, 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  // Deleted after both calls, since the first one writes into it. Taking it off the list did not
  // destroy it.
  delete second;
}

}  // namespace
