// One table of loose cells grouped by both algorithms of the create-domains tool: the exact run
// (the partition builder, chosen by the current level) and the generic run of its extension
// (AuthorizeAnyOrientation). Each row gives what each algorithm must build; where their rules
// differ (given orientations that disagree) the row says so.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "construction/KyrCreateDomainsFixture.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxRawAttribute.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqTopToolsCreateDomains.h"
#include "KyrWeekVersioning.h"

namespace {

using namespace KyrCreateDomainsFixture;

// Each value names the fixture helper that supplies the cells, and the row's `order` holds
// zero-based indices into that helper's result, so the two must be changed together. GroupUnder
// treats any value other than kBox as the square edges.
enum class Cells { kBox, kTwoSquares, kSquareEdges, kPathEdges, kFacesAroundOneEdge };

// What one algorithm builds: either the model error `error`, or `domains` domains of `kind`,
// each closed or open as `closed` says.
struct Outcome {
  uint32_t error;
  int domains;
  Kind kind;
  bool closed;
};

// `order` shuffles the cells before the tool sees them. The orientations the tool computes are
// read back in that shuffled order, not in the order the fixture made the cells.
struct Row {
  const char* name;
  Cells cells;
  std::vector<int> order;
  std::vector<int> orientations;
  Outcome exact;
  Outcome generic;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Row. Without it a failing case would print the raw bytes of the parameter.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

enum class Algorithm { kExact, kGeneric };
void PrintTo(Algorithm algorithm, std::ostream* os) {
  *os << (algorithm == Algorithm::kExact ? "exact run" : "generic run");
}

// The parameter pairs a row with an algorithm, so the six rows below give twelve cases, each with
// a model of its own.
class KyrTopToolsCreateDomainsAlgorithms
    : public ::testing::TestWithParam<std::tuple<Row, Algorithm>> {
 protected:
  // The cells are created in brep_ at the time of the call. The switch has no default, so a
  // compiler can warn when a new Cells value is not handled; the empty list after it only serves a
  // value outside the enumeration.
  KyrListPtrKyrCell MakeCells(const Row& row) {
    switch (row.cells) {
      case Cells::kBox:
        return Pick(BoxFaces(brep_), row.order);
      case Cells::kTwoSquares:
        // A braced list is evaluated from left to right, so the square at 0 is created before the
        // one at 3. The row expects two domains from them, so they must stay apart: a shared edge
        // would link them.
        return Pick(std::vector<KyrVqFace*>{Square(brep_, 0), Square(brep_, 3)}, row.order);
      case Cells::kSquareEdges:
        return Pick(SquareEdges(brep_), row.order);
      case Cells::kPathEdges:
        return Pick(PathEdges(brep_), row.order);
      case Cells::kFacesAroundOneEdge:
        return Pick(FacesAroundOneEdge(brep_), row.order);
    }
    return {};
  }

  // The factory has to be declared before brep_, which is initialised from it. Members are
  // destroyed in reverse order, so brep_ also goes first.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrTopToolsCreateDomainsAlgorithms, Cells_GroupedAsTheAlgorithmSays) {
  const auto& [row, algorithm] = GetParam();
  const bool generic = algorithm == Algorithm::kGeneric;
  const Outcome& expected = generic ? row.generic : row.exact;
  const KyrListPtrKyrCell cells = MakeCells(row);
  const KyrRawCollint orientations = Ints(row.orientations);

  // The test gives up its own reference as soon as data has been built on the configuration, and
  // from then on reaches it only through data.
  auto* configuration = new KyrSoftwareConfiguration();
  const KyrTopData data(configuration);
  configuration->Release();
  KyrListPtrKyrDomain callerList;
  KyrTopToolsCreateDomains* tool =
      KyrCreateTopCreateDomains(brep_.BodyItf(), cells, orientations, &callerList, data);
  ASSERT_NE(tool, nullptr);
  // The choice has to be made between creation and Run: 1 selects the generic run, 0 leaves the
  // exact one.
  tool->AuthorizeAnyOrientation(generic ? 1 : 0);

  // A conflict is reported by an exception and not by Run's status, so this branch ends the test
  // itself; the checks after it assume a successful run. An expected code of 0 means no error.
  if (expected.error != 0) {
    try {
      tool->Run();
      ADD_FAILURE() << "no error raised";
    } catch (const KyrTopObjInternalError& e) {
      EXPECT_EQ(static_cast<uint32_t>(e.GetCode()), expected.error);
      ASSERT_NE(e.GetSourceFile(), nullptr);
      EXPECT_STREQ(e.GetSourceFile(), KyrVqTopToolsCreateDomains::kSourceName);
    }
    // The domains built went to the caller's list before the error.
    EXPECT_GT(callerList.Size(), 0);
    tool->Release();
    return;
  }

  ASSERT_EQ(tool->Run(), 0);
  KyrListPtrKyrDomain domains;
  ASSERT_EQ(tool->GetDomains(domains), 0);
  // Run fills the list given at creation, and GetDomains hands out the result again. Only their
  // sizes are compared here; the checks below use the second list.
  EXPECT_EQ(callerList.Size(), domains.Size());
  ASSERT_EQ(domains.Size(), expected.domains);

  // Two counts are needed. If one face of the box were used twice and another left out, `uses`
  // would still be 6, but the set would hold only 5 cells.
  std::set<KyrVqCell*> placed;
  int uses = 0;
  for (KyrDomain* domain : domains) {
    EXPECT_EQ(KindOf(domain), expected.kind);
    EXPECT_TRUE(BodyHolds(brep_.BodyItf(), domain));
    EXPECT_EQ(IsClosed(domain), expected.closed);
    if (expected.kind == Kind::kShell) {
      EXPECT_TRUE(ConsistentlyOriented(domain, expected.closed));
    }
    if (expected.kind == Kind::kWire) {
      EXPECT_TRUE(Chained(domain, expected.closed));
    }
    for (const Use& use : UsesOf(domain)) {
      placed.insert(use.cell);
      ++uses;
    }
  }
  // Every cell is placed once.
  EXPECT_EQ(uses, cells.Size());
  EXPECT_EQ(static_cast<int>(placed.size()), cells.Size());

  // Only the generic run is asked for its orientations. `changed` starts at 0 so that the expected
  // 1 must come from the tool. Five rows give no orientation and the flipped box gives six that
  // cannot all hold; a row whose given orientations are all kept would need another expected
  // value.
  if (generic) {
    KyrRawCollint computed;
    unsigned char changed = 0;
    ASSERT_EQ(tool->GetOrientations(computed, &changed), 0);
    ASSERT_EQ(computed.Size(), cells.Size());
    // The computed orientation of each cell is the one it has in its domain.
    for (int i = 1; i <= cells.Size(); ++i) {
      // The lists are indexed from 1. A cell found in no domain leaves 0 here, which is neither of
      // the two orientations 1 and -1.
      short inDomain = 0;
      for (KyrDomain* domain : domains)
        for (const Use& use : UsesOf(domain))
          if (Itf(use.cell) == cells[i]) inDomain = use.orientation;
      EXPECT_EQ(computed[i], inDomain) << "cell " << i;
    }
    // Fewer orientations than cells, or given ones that were not kept, count as changed.
    EXPECT_EQ(changed, 1);
  }
  tool->Release();
}

constexpr uint32_t kNoError = 0;
// Compared with the exception's code after a cast to uint32_t, so the signedness of the library's
// type does not matter.
constexpr uint32_t kInconsistent = 0x20007;

INSTANTIATE_TEST_SUITE_P(
    Table, KyrTopToolsCreateDomainsAlgorithms,
    ::testing::Combine(
        ::testing::Values(
            Row{"BoxShuffledFree",
                Cells::kBox,
                {3, 0, 5, 1, 4, 2},
                {},
                {kNoError, 1, Kind::kShell, true},
                {kNoError, 1, Kind::kShell, true}},
            // The algorithms differ: the exact run keeps given orientations and fails on their
            // conflict; the generic run keeps the propagated ones and only reports the change.
            Row{"BoxFlippedGivenOrientations_AlgorithmsDiffer",
                Cells::kBox,
                {3, 0, 5, 1, 4, 2},
                {1, -1, 1, 1, -1, 1},
                {kInconsistent, 0, Kind::kShell, true},
                {kNoError, 1, Kind::kShell, true}},
            Row{"TwoDisjointSquares",
                Cells::kTwoSquares,
                {1, 0},
                {},
                {kNoError, 2, Kind::kShell, false},
                {kNoError, 2, Kind::kShell, false}},
            Row{"SquareEdgesShuffled",
                Cells::kSquareEdges,
                {2, 0, 3, 1},
                {},
                {kNoError, 1, Kind::kWire, true},
                {kNoError, 1, Kind::kWire, true}},
            Row{"OpenPathStartedInTheMiddle",
                Cells::kPathEdges,
                {1, 2, 0},
                {},
                {kNoError, 1, Kind::kWire, false},
                {kNoError, 1, Kind::kWire, false}},
            // An edge used by three faces links none of them: each face is a shell of its own.
            Row{"EdgeSharedByThreeFaces",
                Cells::kFacesAroundOneEdge,
                {0, 1, 2},
                {},
                {kNoError, 3, Kind::kShell, false},
                {kNoError, 3, Kind::kShell, false}}),
        ::testing::Values(Algorithm::kExact, Algorithm::kGeneric)),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores and must be unique. The suffix
      // separates the two runs of a row, as in BoxShuffledFree_Exact and BoxShuffledFree_Generic.
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == Algorithm::kExact ? "_Exact" : "_Generic");
    });

// The generic run keeps its records in two tables, or, while their week switches are closed,
// as attributes of the cells: either storage groups the cells alike, and the attributes go with
// the tool.
struct StorageRow {
  const char* name;
  Cells cells;
  std::vector<int> orientations;
  // Each flag closes one switch, and each closed switch is expected to cost the run one attribute
  // key.
  bool connectorsClosed;
  bool orientedCellsClosed;
};
void PrintTo(const StorageRow& row, std::ostream* os) { *os << row.name; }

// The result is kept as plain values so that two runs on different models can be compared after
// both models are gone. If no tool is made, the defaults stay; two such results would compare
// equal, and it is the check for one domain that catches them.
struct Grouping {
  int status = -1;
  std::vector<int> orientations;
  std::vector<std::pair<Kind, bool>> domains;
  int keysTaken = 0;
  int attributesLeft = 0;
};

// Each call builds its own factory and cells, so the second run starts from an untouched model and
// cannot meet records of the first.
Grouping GroupUnder(const StorageRow& row, bool closedSwitches) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrListPtrKyrCell cells = row.cells == Cells::kBox
                                      ? Pick(BoxFaces(brep), {3, 0, 5, 1, 4, 2})
                                      : Pick(SquareEdges(brep), {2, 0, 3, 1});
  auto* configuration = new KyrSoftwareConfiguration();
  const KyrTopData data(configuration);
  configuration->Release();
  KyrListPtrKyrDomain callerList;
  KyrTopToolsCreateDomains* tool = KyrCreateTopCreateDomains(
      brep.BodyItf(), cells, Ints(row.orientations), &callerList, data);
  Grouping out;
  if (!tool) return out;
  tool->AuthorizeAnyOrientation(1);
  // The switches are closed after the tool exists and just before Run. With `closedSwitches` false
  // the row's flags are ignored, which gives the run to compare with.
  if (closedSwitches) {
    if (row.connectorsClosed) SetWeekVersioningForTest("TopCreateDomains_ConnectorHT", 0);
    if (row.orientedCellsClosed) SetWeekVersioningForTest("TopCreateDomains_OrientedCellHT", 0);
  }
  // Reading the counter takes a key itself, hence the final minus 1. If this call returns 10 and
  // the run takes two keys, 11 and 12, the next call returns 13, and 13 - 10 - 1 = 2. If the run
  // takes none, 11 - 10 - 1 = 0.
  const int keyBefore = KyrGiveUniqueAttributeKey();
  out.status = static_cast<int>(tool->Run());
  out.keysTaken = KyrGiveUniqueAttributeKey() - keyBefore - 1;
  // The switches outlive this function, so both go back to -1, their default, before the next
  // grouping or test.
  SetWeekVersioningForTest("TopCreateDomains_ConnectorHT", -1);
  SetWeekVersioningForTest("TopCreateDomains_OrientedCellHT", -1);
  KyrRawCollint orientations;
  tool->GetOrientations(orientations);
  for (int i = 1; i <= orientations.Size(); ++i) out.orientations.push_back(orientations[i]);
  KyrListPtrKyrDomain domains;
  tool->GetDomains(domains);
  // Only kind and closedness are kept, because the domain pointers belong to this call's model and
  // would differ between two runs.
  for (KyrDomain* domain : domains) out.domains.emplace_back(KindOf(domain), IsClosed(domain));
  // The tool must be released before the count below, since its attributes are expected to last as
  // long as it does.
  tool->Release();
  for (KyrCell* cell : cells) {
    KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
    // The walk covers dimensions 0, 1 and 2 for a face, 0 and 1 for an edge, so records left on
    // border cells are found too. A cell shared by several others is counted again from each of
    // them, so the total is only meaningful when compared with zero.
    for (short dimension = 0; dimension <= vq->GetDimension(); ++dimension) {
      KyrListPtrKyrCell around;
      vq->GetAllCells(around, dimension);
      for (KyrCell* touched : around) {
        std::vector<int> keys;
        KyrOrxGetRawAttributeKeys(KyrOrxTopologyImpl::GetImplementVqCell(touched), keys);
        out.attributesLeft += static_cast<int>(keys.size());
      }
    }
  }
  return out;
}

class KyrTopToolsCreateDomainsRecords : public ::testing::TestWithParam<StorageRow> {};

TEST_P(KyrTopToolsCreateDomainsRecords, ClosedTableSwitches_SameGroupingNoAttributeLeft) {
  const StorageRow& row = GetParam();
  const Grouping tables = GroupUnder(row, false);
  const Grouping attributes = GroupUnder(row, true);
  EXPECT_EQ(tables.keysTaken, 0);
  // One key is expected for each closed switch: 2 for the rows with both closed, 1 for the others.
  EXPECT_EQ(attributes.keysTaken, (row.connectorsClosed ? 1 : 0) + (row.orientedCellsClosed ? 1 : 0));
  EXPECT_EQ(attributes.status, tables.status);
  EXPECT_EQ(attributes.orientations, tables.orientations);
  EXPECT_EQ(attributes.domains, tables.domains);
  EXPECT_EQ(tables.domains.size(), 1u);
  EXPECT_EQ(attributes.attributesLeft, 0);
}

// The two single-switch rows give the box orientations that disagree, so the storages are also
// compared on a run that has to replace some of them.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopToolsCreateDomainsRecords,
    ::testing::Values(
        StorageRow{"Box_ConnectorsAsAttributes", Cells::kBox, {1, -1, 1, 1, -1, 1}, true, false},
        StorageRow{"Box_OrientedCellsAsAttributes", Cells::kBox, {1, -1, 1, 1, -1, 1}, false,
                   true},
        StorageRow{"Box_BothAsAttributes", Cells::kBox, {}, true, true},
        StorageRow{"SquareEdges_BothAsAttributes", Cells::kSquareEdges, {}, true, true}),
    [](const ::testing::TestParamInfo<StorageRow>& info) { return std::string(info.param.name); });

}  // namespace
