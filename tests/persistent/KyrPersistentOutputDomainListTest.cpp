// A new output persistent body made of some of the domains of its input: the cells of a domain
// left out are reported deleted, and every persistent cell of a domain kept carries on.

#include <gtest/gtest.h>

#include "KyrDomain.h"
#include "KyrPersistentOutputBodyFixture.h"
#include "KyrTestEdges.h"
#include "KyrVqWire.h"

namespace {
using namespace kyr_persistent_output;

TEST_F(KyrPersistentOutputBody, DomainList_ADomainLeftOutIsReportedDeleted) {
  // An input of two domains: an open shell and, away from it, a wire of two edges.
  KyrTestBrep two{geoFactory_};
  two.MakeOpenShell();
  KyrVqWire* wire = two.Body()->CreateWireInContainer();
  wire->AddCellImpl(
      KyrTestLooseEdge(two, geoFactory_, KyrMathPoint(5, 0, 0), KyrMathPoint(6, 0, 0)), 1);
  wire->AddCellImpl(
      KyrTestLooseEdge(two, geoFactory_, KyrMathPoint(6, 0, 0), KyrMathPoint(6, 1, 0)), 1);
  two.BodyItf()->AddDomain(dynamic_cast<KyrDomain*>(wire->GetInterface()), 3);
  ASSERT_EQ(two.BodyItf()->GetNbDomains(), 2);
  KyrPersistentBody* input = factory_->CreatePersistentBody(context_, two.BodyItf(), false);
  input->CreateDomainDimAndBorderCellsFromBodyDomains(context_);
  host_->inputs.RemoveAll();
  host_->inputs.Append(input);
  host_->RecordPersistentBody(input, 0);
  KyrListPtrKyrCell before;
  input->GetExpectedCellsForReporting(context_, before);

  KyrListPtrKyrDomain shell;
  two.BodyItf()->GetAllDomains(2, 3, shell);
  ASSERT_EQ(shell.Size(), 1);
  const int items = cellsJournal_->GetItems().Size();
  KyrPersistentBody* output =
      maker_->CreateNewPersistentBodyWithDomainList(shell, &host_->inputs, nullptr, 0, 0);
  ASSERT_NE(output, nullptr);
  EXPECT_NE(output->GetBody(context_), two.BodyItf());
  EXPECT_EQ(cellsJournal_->GetItems().Size(), items) << "nothing created";
  KyrListPtrKyrCell after;
  KyrVqTools::GetExpectedCellsForReporting(output->GetBody(context_), after, 0, 0);
  ASSERT_EQ(after.Size(), 9) << "the shell's five faces and four border edges";
  // The shell's cells keep their persistent cells; the wire's have none in the output, and the
  // modeler journal written back reports each of them deleted, and nothing else.
  KyrOrxJournalList written(configuration_);
  maker_->FillOrxJournal(output, written, &host_->inputs, nullptr, 0);
  int kept = 0, lost = 0;
  for (KyrCell* cell : before) {
    KyrPersistentCell* p = PCellIn(cell, input);
    ASSERT_NE(p, nullptr);
    if (after.Locate(cell)) {
      ++kept;
      EXPECT_EQ(PCellIn(cell, output), p);
      EXPECT_FALSE(written.IsDeleted(cell));
    } else {
      ++lost;
      EXPECT_EQ(RepOf(p, output).Size(), 0);
      EXPECT_TRUE(written.IsDeleted(cell));
    }
  }
  EXPECT_EQ(kept, 9);
  EXPECT_EQ(lost, 4) << "the wire's two edges and two ends";
  std::vector<KyrOrxJournalItem*> all;
  written.CollectItems(all);
  int deleted = 0;
  for (KyrOrxJournalItem* item : all)
    if (item->GetType() == KyrOrxJournal::Deletion) deleted += item->GetFirstObjs().Size();
  EXPECT_EQ(deleted, 4);
  host_->inputs.RemoveAll();
  host_->inputs.Append(input_);
}

}  // namespace
