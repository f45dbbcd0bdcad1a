// A wire that reduces to its one degenerated edge (a straight edge of no length, both ends on one
// vertex) cannot be cleaned: the input error says that the wire computed is null. When the session
// keeps a journal, the error carries one diagnosis located on a body that holds the edges the
// journal gives as the first origins of the collapsed edge.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrTestHelixWire.h"
#include "KyrTopOpInError.h"

namespace {

struct NullWireRow {
  const char* name;
  bool journal;    // the session keeps a journal naming an input edge as the edge's origin
  int diagnoses;   // the diagnoses the error carries
  /// Names the row in the test output.
  friend void PrintTo(const NullWireRow& row, std::ostream* os) { *os << row.name; }
};

class KyrVqWireDegeneratedOnlyEdgeTest
    : public KyrTestHelixWire<::testing::TestWithParam<NullWireRow>> {};

TEST_P(KyrVqWireDegeneratedOnlyEdgeTest, NullWireError_DiagnosedOnTheOriginsWithAJournal) {
  const NullWireRow& row = GetParam();
  KyrVqWire* wire = StraightWire(0.0);
  ASSERT_EQ(wire->GetNbEdges(), 1);
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge_->GetVerticesImpl(&start, &end);
  ASSERT_EQ(start, end);

  // The input edge the journal gives as the origin of the wire's edge.
  KyrTestBrep input(factory_);
  KyrVqWire* source = input.MakeWire();
  KyrCell* origin = static_cast<KyrCell*>(source->GetCellImpl(1)->GetInterface());
  KyrOrxJournalList journal(configuration_);
  if (row.journal) {
    KyrListPtrKyrIOrxObject parents;
    parents.Append(origin);
    KyrListPtrKyrIOrxObject children;
    children.Append(edge_->GetInterface());
    journal.Report(KyrOrxJournal::Creation, parents, children, nullptr);
    KyrSubdSession::GetParameters()->_Journal = &journal;
  }

  KyrSubdArrayBoundingEdgeP kept;
  KyrSubdArrayEdgeP candidates;
  bool raised = false;
  try {
    wire->EliminateDegeneratedBoundaries(&kept, &candidates);
  } catch (const KyrTopOpInError& error) {
    raised = true;
    EXPECT_EQ(error.GetMessageId(), "TopOpInHybOpNullWireComputed_ERR_7562");
    const KyrListPtrKyrOrxDiagnosis& diagnoses = error.GetDiagnosisList();
    ASSERT_EQ(diagnoses.Size(), row.diagnoses);
    if (row.diagnoses == 1) {
      KyrListPtrKyrBody locations;
      KyrListPtrKyrBody inputs;
      KyrListPtrKyrBody contexts;
      diagnoses[1]->GetLocationWithInputBodies(locations, inputs, contexts);
      ASSERT_EQ(locations.Size(), 1);
      KyrListPtrKyrCell edges;
      locations[1]->GetAllCells(edges, 1);
      ASSERT_EQ(edges.Size(), 1) << "the body holds the origin edge alone";
      EXPECT_EQ(edges[1], origin);
    }
  }
  KyrSubdSession::GetParameters()->_Journal = nullptr;
  EXPECT_TRUE(raised);
  EXPECT_EQ(kept.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqWireDegeneratedOnlyEdgeTest,
    ::testing::Values(NullWireRow{"WithoutJournal_NoDiagnosis", false, 0},
                      NullWireRow{"WithJournal_OneDiagnosisOnTheOrigins", true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
