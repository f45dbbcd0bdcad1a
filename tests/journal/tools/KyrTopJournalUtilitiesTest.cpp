// Journal kinds, item printing, warnings and the checks of a journal against its bodies.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCellHashTable.h"
#include "KyrGeoFactory.h"
#include "journal/KyrJournalToolsTestBodies.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrRawColl.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopJournalUtilities.h"
#include "KyrVertex.h"

namespace {
using Bodies = KyrJournalToolsTestBodies;
using U = KyrTopJournalUtilities;

// Captures the trace output for the life of the object.
class Trace {
 public:
  Trace() { KyrOrxOutput::RedirectStandardToStrings(true); }
  ~Trace() { KyrOrxOutput::RedirectStandardToStrings(false); }
  std::string Text() const { return KyrOrxOutput::GetOut().GetText(); }
};
}  // namespace

class KyrTopJournalUtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    for (int f = 0; f < 6; ++f)
      bodies_.Face(0, f)->GetBoundImplementation()->SetPersistentTag(100 + f);
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  Bodies bodies_;
};

// A creation from scratch prints "[ ]" then the type; a subdivision prints its pieces and its
// number; other kinds print nothing.
TEST_F(KyrTopJournalUtilitiesTest, PrintAJournalItem_TheFixedFormat) {
  KyrOrxJournalItem* creation =
      bodies_.Journal().Report(KyrOrxJournal::Creation, {}, Bodies::List({bodies_.Face(0, 0)}));
  KyrOrxJournalInfo* info3 = new KyrOrxJournalInfo(3);
  KyrOrxJournalItem* subdivision = bodies_.Journal().Report(
      KyrOrxJournal::Subdivision, Bodies::List({bodies_.Face(0, 1)}),
      Bodies::List({bodies_.Face(0, 2), bodies_.Face(0, 3)}), info3);
  info3->Release();  // the report holds its own reference
  KyrOrxOutput out;
  EXPECT_EQ(U::PrintAJournalItem(creation, 1, &out), 0);
  EXPECT_EQ(U::PrintAJournalItem(subdivision, 1, &out), 0);
  EXPECT_EQ(U::PrintAJournalItem(subdivision, 3, &out), 1);
  EXPECT_EQ(U::PrintAJournalItem(nullptr, 1, &out), 1);
  EXPECT_EQ(out.GetText(),
            "[ ]->Creation[Face_100]\n[Face_101]->Subdivision[Face_102],[Face_103]3\n");
  KyrOrxOutput tag;
  U::PrintAPersistentTag(&tag, 0xFFFFFFFFu);
  EXPECT_EQ(tag.GetText(), "Null");
}

// Kinds: cells, domains, a mixture, items without objects.
TEST_F(KyrTopJournalUtilitiesTest, ComputeTypeOfJournal_ByTheObjectsNamed) {
  KyrOrxJournalList empty(bodies_.Configuration());
  EXPECT_EQ(U::ComputeTypeOfJournal(&empty), 0);
  KyrOrxJournalList noObjects(bodies_.Configuration());
  noObjects.Report(KyrOrxJournal::Creation, {}, {});
  EXPECT_EQ(U::ComputeTypeOfJournal(&noObjects), 0) << "items but no objects";
  KyrOrxJournalList cells(bodies_.Configuration());
  cells.Report(KyrOrxJournal::Modification, Bodies::List({bodies_.Face(0, 0)}),
               Bodies::List({bodies_.Edge(1, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))}));
  EXPECT_EQ(U::ComputeTypeOfJournal(&cells), 1);
  KyrDomain* lump = bodies_.Body(0)->GetDomain(1);
  KyrOrxJournalList domains(bodies_.Configuration());
  domains.Report(KyrOrxJournal::Deletion, Bodies::List({lump}), {});
  EXPECT_EQ(U::ComputeTypeOfJournal(&domains), 2);
  domains.Report(KyrOrxJournal::Deletion, Bodies::List({bodies_.Face(0, 0)}), {});
  EXPECT_EQ(U::ComputeTypeOfJournal(&domains), 0) << "a face in a journal of domains";
  cells.Report(KyrOrxJournal::Deletion, Bodies::List({lump}), {});
  EXPECT_EQ(U::ComputeTypeOfJournal(&cells), 0) << "a lump in a journal of cells";
  EXPECT_STREQ(U::GetExpectedGeometryStrInJournal(2), "Domain");
  EXPECT_EQ(U::GetExpectedGeometryStrInJournal(7), nullptr);
}

// Objects taken out of their factory: with no live object the first one types the journal; a
// live object types it alone, and only the live objects must agree with it.
TEST_F(KyrTopJournalUtilitiesTest, ComputeTypeOfJournal_RemovedObjects) {
  KyrVertex* removed = bodies_.Body(0)->CreateVertex();
  KyrOrxJournalList onlyRemoved(bodies_.Configuration());
  onlyRemoved.Report(KyrOrxJournal::Deletion, Bodies::List({removed}), {});
  KyrOrxJournalList withLump(bodies_.Configuration());
  withLump.Report(KyrOrxJournal::Deletion, Bodies::List({removed}), {});
  withLump.Report(KyrOrxJournal::Deletion, Bodies::List({bodies_.Body(1)->GetDomain(1)}), {});
  bodies_.Factory().Remove(removed->GetBoundImplementation());
  EXPECT_EQ(U::ComputeTypeOfJournal(&onlyRemoved), 1) << "typed by the removed vertex";
  EXPECT_EQ(U::ComputeTypeOfJournal(&withLump), 2) << "the live lump decides";
}

// The warnings' layout, and their refusals.
TEST_F(KyrTopJournalUtilitiesTest, Warnings_LayoutAndRefusals) {
  KyrCell* face = bodies_.Face(0, 0);
  KyrOrxJournalItem* item =
      bodies_.Journal().Report(KyrOrxJournal::Deletion, Bodies::List({face}), {});
  KyrOrxOutput out;
  EXPECT_EQ(U::TopologyTypeWarning(face, item, 3, &out), 0);
  EXPECT_EQ(out.GetText(), "WARNING\n100 is not a KyrCellManifold - The order is ignored\n * \n");
  KyrOrxOutput bording;
  EXPECT_EQ(U::BordingTopologyWarning(face, item, 1, &bording), 0);
  EXPECT_EQ(bording.GetText(),
            "WARNING\n[Face_100]->Deletion\n100 is not a bording cell - The order is ignored\n"
            " * \n");
  EXPECT_EQ(U::BordingTopologyWarning(face, item, 3, &out), 1);
  EXPECT_EQ(U::TopologyNotInInputBodyWarning(nullptr, item, 1, &out), 1);
}

// The cells of a cube's lump; a table already filled is refused.
TEST_F(KyrTopJournalUtilitiesTest, GetExpectedCellsByDomains_OnceOnAnEmptyTable) {
  KyrOrxHashTableWithAssoc table;
  KyrOrxHashTableWithAssoc* pointer = &table;
  ASSERT_EQ(U::GetExpectedCellsByDomains(bodies_.Body(0), pointer), 0);
  ASSERT_EQ(table.Size(), 1);
  auto* cells = static_cast<KyrCellHashTable*>(table.GetAssoc(0));
  EXPECT_NE(cells->Locate(bodies_.Face(0, 0)), nullptr);
  EXPECT_EQ(U::GetExpectedCellsByDomains(bodies_.Body(0), pointer), static_cast<int>(0x80004005));
  delete cells;
}

struct CellsCheckRow {
  const char* name;
  bool deleteFace;  // a deletion of a face the output still holds
  bool modifyFace;  // a modification of a face into itself
  int verdict;
  const char* text;  // expected in the trace (may be empty)
};

void PrintTo(const CellsCheckRow& row, std::ostream* os) { *os << row.name; }

class KyrTopJournalCellsCheckTest : public KyrTopJournalUtilitiesTest,
                                    public ::testing::WithParamInterface<CellsCheckRow> {};

// The output body is the input cube itself: an unmentioned cell gives no finding, a deletion of
// a cell still there is an error, a modification of a cell that stays is a warning, and a
// warning after an error keeps the verdict at 2.
TEST_P(KyrTopJournalCellsCheckTest, CheckJournalOfCells_Verdicts) {
  const CellsCheckRow& row = GetParam();
  if (row.deleteFace)
    bodies_.Journal().Report(KyrOrxJournal::Deletion, Bodies::List({bodies_.Face(0, 0)}), {});
  if (row.modifyFace)
    bodies_.Journal().Report(KyrOrxJournal::Modification, Bodies::List({bodies_.Face(0, 1)}),
                             Bodies::List({bodies_.Face(0, 1)}));
  KyrListPtrKyrBody inputs;
  inputs.Append(bodies_.Body(0));
  Trace trace;
  KyrOrxOutput dump;
  EXPECT_EQ(U::CheckJournalOfCells(bodies_.Configuration(), inputs, bodies_.Body(0),
                                   &bodies_.Journal(), dump),
            row.verdict);
  const std::string text = trace.Text();
  EXPECT_NE(text.find(row.text), std::string::npos) << text;
  EXPECT_NE(text.find(row.verdict == 2 ? "Absolute Cells Journal Check KO"
                                       : "Absolute Cells Journal Check OK"),
            std::string::npos);
  EXPECT_EQ(dump.GetText().rfind(" **** Journal of Cells **** \n", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Findings, KyrTopJournalCellsCheckTest,
    ::testing::Values(
        CellsCheckRow{"NothingMentioned", false, false, 0, ""},
        CellsCheckRow{"DeletedButStillThere", true, false, 2,
                      "~~~~~~~~~ ERROR : Input Cell = 100 : deleteted but still belong to the "
                      "output body !!!!"},
        CellsCheckRow{"ModifiedButStillThere", false, true, 1,
                      "~~~~~~~~~ WARNING : Input Cell = 101 : modified/Subdivised/Absorbed"},
        CellsCheckRow{"WarningAfterError", true, true, 2, "WARNING"}),
    [](const ::testing::TestParamInfo<CellsCheckRow>& info) { return info.param.name; });

// Refusals of the checks, and an empty journal of domains over the same domains.
TEST_F(KyrTopJournalUtilitiesTest, CheckJournalOfTopologies_RefusalsAndEmptyJournalOfDomains) {
  KyrListPtrKyrBody inputs;
  inputs.Append(bodies_.Body(0));
  KyrRawCollint modes;
  KyrOrxOutput out;
  EXPECT_EQ(U::CheckJournalOfTopologies(bodies_.Configuration(), inputs, modes, bodies_.Body(0),
                                        &bodies_.Journal(), 2, out),
            2)
      << "a mode list shorter than the body list";
  EXPECT_TRUE(out.GetText().empty());
  modes.Append(33);
  EXPECT_EQ(U::CheckJournalOfTopologies(bodies_.Configuration(), inputs, modes, bodies_.Body(0),
                                        &bodies_.Journal(), 2, out),
            0);
  EXPECT_TRUE(out.GetText().empty());
  EXPECT_EQ(U::CheckJournalOfTopologies(bodies_.Configuration(), inputs, modes, bodies_.Body(1),
                                        &bodies_.Journal(), 2, out),
            2);
  EXPECT_NE(out.GetText().find("List of Input Domains not backtracked in the journal : \n"),
            std::string::npos);
  EXPECT_EQ(U::CheckJournalOfCells(nullptr, inputs, bodies_.Body(0), &bodies_.Journal(), out), 2);
}

// A lump created from scratch whose face comes, in the journal of cells, from an input face
// breaks the domain rule; both items are printed.
TEST_F(KyrTopJournalUtilitiesTest, DomainRule_CreationFromScratchFedByAnInputCell) {
  KyrOrxJournalList domains(bodies_.Configuration());
  domains.Report(KyrOrxJournal::Creation, {}, Bodies::List({bodies_.Body(1)->GetDomain(1)}));
  KyrListPtrKyrBody inputs;
  inputs.Append(bodies_.Body(0));
  Trace quiet;
  EXPECT_EQ(U::CheckJournalOfDomainsBasedOnJournalOfCells(
                bodies_.Configuration(), inputs, bodies_.Body(1), &domains, &bodies_.Journal(),
                KyrOrxOutput::GetErr()),
            0);
  bodies_.Journal().Report(KyrOrxJournal::Modification, Bodies::List({bodies_.Face(0, 0)}),
                           Bodies::List({bodies_.Face(1, 0)}));
  EXPECT_EQ(U::CheckJournalOfDomainsBasedOnJournalOfCells(
                bodies_.Configuration(), inputs, bodies_.Body(1), &domains, &bodies_.Journal(),
                KyrOrxOutput::GetErr()),
            2);
  const std::string text = quiet.Text();
  EXPECT_NE(text.find("created from Scratch whereas one of its Reporting Cells"),
            std::string::npos);
  EXPECT_NE(text.find("->Modification"), std::string::npos);
  EXPECT_NE(text.find("[ ]->Creation[Lump_"), std::string::npos);
}
