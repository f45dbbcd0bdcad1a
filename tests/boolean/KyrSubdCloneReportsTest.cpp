// The journal reports of clone images: a cell whose image in the clone manager is another cell
// is reported modified into it, from the lowest dimension asked on; cells without image, with
// themselves as image or with an image that is no cell are left out.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrBooleanTestJournal.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

namespace Ops = KyrSubdBooleanOperators;

KyrCell* Itf(KyrVqTopology* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

class KyrSubdCloneReportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    source_.MakeOpenShell();
    images_.MakeOpenShell();
    const KyrMathPoint o(0, 0, 0), x(1, 0, 0), y(0, 1, 0);
    // In the order of the list below: a vertex, an edge and a face with images of their own, an
    // edge that is its own image, a face whose image is a body and an edge without image.
    vertex_ = Itf(source_.Vertex(o));
    edge_ = Itf(source_.Edge(o, x));
    face_ = Itf(source_.Faces()[0]);
    manager_.Add(vertex_, Itf(images_.Vertex(o)));
    manager_.Add(edge_, Itf(images_.Edge(o, x)));
    manager_.Add(face_, Itf(images_.Faces()[0]));
    KyrCell* self = Itf(source_.Edge(o, y));
    manager_.Add(self, self);
    KyrCell* toBody = Itf(source_.Faces()[1]);
    manager_.Add(toBody, images_.BodyItf());
    cells_ = {vertex_, edge_, face_, self, toBody, Itf(source_.Edge(x, KyrMathPoint(1, 1, 0)))};
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
  }

  // The (before, after) pairs of the journal's items, each checked to be a modification.
  static std::vector<std::pair<KyrIOrxObject*, KyrIOrxObject*>> Reported(
      const KyrOrxJournalList& journal) {
    std::vector<std::pair<KyrIOrxObject*, KyrIOrxObject*>> pairs;
    for (KyrOrxJournalItem* item : KyrBooleanTest::Items(journal)) {
      EXPECT_EQ(item->GetType(), 23);
      EXPECT_EQ(item->GetFirstObjs().Size(), 1);
      EXPECT_EQ(item->GetLastObjs().Size(), 1);
      pairs.emplace_back(item->GetFirstObjs()[1], item->GetLastObjs()[1]);
    }
    return pairs;
  }
  KyrIOrxObject* ImageOf(KyrCell* cell) {
    return manager_.ReadImage(static_cast<const KyrIOrxObject*>(cell));
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrGeoFactory factory_;
  KyrGeoFactory target_;
  KyrTestBrep source_{factory_};
  KyrTestBrep images_{target_};
  KyrCloneManager manager_{&target_, KyrCloneManager::kCloneType, nullptr};
  KyrCell* vertex_ = nullptr;
  KyrCell* edge_ = nullptr;
  KyrCell* face_ = nullptr;
  std::vector<KyrCell*> cells_;
};

struct DimensionRow {
  const char* name;
  int dimension;
  int firstReported;  // index in {vertex, edge, face} of the first cell reported, 3 for none
};

void PrintTo(const DimensionRow& row, std::ostream* out) { *out << row.name; }

class KyrSubdCloneReportsDimensionTest : public KyrSubdCloneReportsTest,
                                         public ::testing::WithParamInterface<DimensionRow> {};

// Both forms report, in the order of their cells, the cells of the dimension asked or above
// whose image is another cell; from dimension 3 on nothing is reported.
TEST_P(KyrSubdCloneReportsDimensionTest, Report_TheCellsFromTheDimensionOnWithAnotherCell) {
  const DimensionRow& row = GetParam();
  const std::vector<KyrCell*> changed = {vertex_, edge_, face_};
  std::vector<std::pair<KyrIOrxObject*, KyrIOrxObject*>> expected;
  for (size_t i = row.firstReported; i < changed.size(); ++i)
    expected.emplace_back(changed[i], ImageOf(changed[i]));

  KyrListPtrKyrCell list;
  for (KyrCell* cell : cells_) list.Append(cell);
  Ops::ReportGeometriesInJournal(&journal_, row.dimension, list, &manager_);
  EXPECT_EQ(Reported(journal_), expected);

  KyrOrxJournalList fromTable(configuration_);
  KyrAdaptiveHashTable table;
  for (auto it = cells_.rbegin(); it != cells_.rend(); ++it) table.Insert(*it);
  Ops::ReportGeometriesInJournal(&fromTable, row.dimension, table, &manager_);
  std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(Reported(fromTable), expected) << "the table form reads the cells in table order";
}

INSTANTIATE_TEST_SUITE_P(Dimensions, KyrSubdCloneReportsDimensionTest,
                         ::testing::Values(DimensionRow{"BelowZero_AllCells", -1, 0},
                                           DimensionRow{"Vertices_AllCells", 0, 0},
                                           DimensionRow{"Edges_EdgesAndFaces", 1, 1},
                                           DimensionRow{"Faces_FacesOnly", 2, 2},
                                           DimensionRow{"Volumes_Nothing", 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without journal or manager nothing is reported and nothing fails.
TEST_F(KyrSubdCloneReportsTest, Report_NothingWithoutJournalOrManager) {
  KyrListPtrKyrCell list;
  for (KyrCell* cell : cells_) list.Append(cell);
  Ops::ReportGeometriesInJournal(nullptr, 0, list, &manager_);
  Ops::ReportGeometriesInJournal(&journal_, 0, list, nullptr);
  KyrAdaptiveHashTable table;
  table.Insert(face_);
  Ops::ReportGeometriesInJournal(&journal_, 0, table, nullptr);
  EXPECT_TRUE(Reported(journal_).empty());
}

}  // namespace
