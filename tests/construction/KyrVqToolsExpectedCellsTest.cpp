// The cells that an operator's journal must report, on the complete fixtures: a closed solid
// reports its faces; a skin its faces and border edges; a wire its edges and end vertices; the
// modes 1 and 2 widen the rules; the output is emptied or appended to; the table form.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTopImprintCellServices.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqTools.h"

namespace {

struct Counts {
  int vertices;
  int edges;
  int faces;
  int volumes;
  bool operator==(const Counts& o) const {
    return vertices == o.vertices && edges == o.edges && faces == o.faces && volumes == o.volumes;
  }
};
std::ostream& operator<<(std::ostream& os, const Counts& c) {
  return os << "{" << c.vertices << " vertices, " << c.edges << " edges, " << c.faces << " faces, "
            << c.volumes << " volumes}";
}

Counts CountsOf(const KyrListPtrKyrCell& cells) {
  Counts counts{0, 0, 0, 0};
  for (KyrCell* cell : cells) {
    switch (KyrOrxTopologyImpl::GetImplementVqCell(cell)->GetDimension()) {
      case 0:
        ++counts.vertices;
        break;
      case 1:
        ++counts.edges;
        break;
      case 2:
        ++counts.faces;
        break;
      default:
        ++counts.volumes;
        break;
    }
  }
  return counts;
}

enum class Model { kClosedCube, kTwoCubes, kOpenShell, kWire };
struct ExpectedCase {
  const char* name;
  Model model;
  short mode;
  Counts expected;
};
void PrintTo(const ExpectedCase& c, std::ostream* os) { *os << c.name; }

void Build(KyrTestBrep& brep, Model model) {
  switch (model) {
    case Model::kClosedCube:
      brep.MakeClosedCube();
      break;
    case Model::kTwoCubes:
      brep.MakeTwoCubes();
      break;
    case Model::kOpenShell:
      brep.MakeOpenShell();
      break;
    case Model::kWire:
      brep.MakeWire();
      break;
  }
}

class KyrVqToolsExpectedCells : public ::testing::TestWithParam<ExpectedCase> {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrVqToolsExpectedCells, Body_ReportsExpectedCells) {
  const ExpectedCase& c = GetParam();
  Build(brep_, c.model);
  KyrListPtrKyrCell cells;
  KyrVqTools::GetExpectedCellsForReporting(brep_.BodyItf(), cells, 0, c.mode);
  EXPECT_EQ(CountsOf(cells), c.expected);
}

// Closed solids report faces only, whatever the mode but 1 keeps faces too; an open shell's
// border edges bound one face, its other edges two; a wire's middle vertices bound two edges.
INSTANTIATE_TEST_SUITE_P(
    Table, KyrVqToolsExpectedCells,
    ::testing::Values(ExpectedCase{"ClosedCube", Model::kClosedCube, 0, {0, 0, 6, 0}},
                      ExpectedCase{"ClosedCubeMode1", Model::kClosedCube, 1, {0, 0, 6, 0}},
                      ExpectedCase{"ClosedCubeMode2", Model::kClosedCube, 2, {0, 0, 6, 0}},
                      ExpectedCase{"TwoCubes", Model::kTwoCubes, 0, {0, 0, 11, 0}},
                      ExpectedCase{"OpenShell", Model::kOpenShell, 0, {0, 4, 5, 0}},
                      ExpectedCase{"OpenShellMode2", Model::kOpenShell, 2, {0, 12, 5, 0}},
                      ExpectedCase{"OpenShellMode1", Model::kOpenShell, 1, {8, 12, 5, 0}},
                      ExpectedCase{"Wire", Model::kWire, 0, {2, 3, 0, 0}},
                      ExpectedCase{"WireMode1", Model::kWire, 1, {4, 3, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The performance-simulation models, with one edge of the body imprinted: a body of volumes
// reports its faces; searching imprints (mode 3) widens model 1 to every cell, so the imprinted
// edge comes too, and model 3 adds the imprinted edge of the faces' loops once; model 4 stays on
// faces, the simulated imprint test answering no. An open shell adds its border edges, or every
// cell in mode 1.
struct NewModelCase {
  const char* name;
  Model model;
  int modelNumber;
  short mode;
  Counts expected;
};
void PrintTo(const NewModelCase& c, std::ostream* os) { *os << c.name; }

class KyrVqToolsExpectedCellsNewModel : public ::testing::TestWithParam<NewModelCase> {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrVqToolsExpectedCellsNewModel, Body_ReportsTheCellsOfTheModel) {
  const NewModelCase& c = GetParam();
  Build(brep_, c.model);
  KyrCell* imprinted = static_cast<KyrCell*>(
      brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface());
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(imprinted), 0);
  KyrNotYetBuiltHooks::Reset();
  KyrListPtrKyrCell cells;
  KyrVqTools::GetExpectedCellsForReporting_NewModel_Kernel(c.modelNumber, brep_.BodyItf(), cells, 0,
                                                           c.mode, nullptr);
  EXPECT_EQ(CountsOf(cells), c.expected);
  if (c.expected.edges == 1) {
    EXPECT_GT(cells.Locate(imprinted), 0);
  }
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KyrVqToolsExpectedCellsNewModel,
    ::testing::Values(NewModelCase{"CubeModel1", Model::kClosedCube, 1, 0, {0, 0, 6, 0}},
                      NewModelCase{"CubeModel1Mode1", Model::kClosedCube, 1, 1, {0, 0, 6, 0}},
                      NewModelCase{"CubeModel1Imprints", Model::kClosedCube, 1, 3, {0, 1, 6, 0}},
                      NewModelCase{"CubeModel3Imprints", Model::kClosedCube, 3, 3, {0, 1, 6, 0}},
                      NewModelCase{"CubeModel4Imprints", Model::kClosedCube, 4, 3, {0, 0, 6, 0}},
                      NewModelCase{"OpenShell", Model::kOpenShell, 2, 0, {0, 4, 5, 0}},
                      NewModelCase{"OpenShellMode1", Model::kOpenShell, 2, 1, {8, 12, 5, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KyrVqToolsExpectedCellsOutput, AppendFlag_EmptiesOrAppends) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrListPtrKyrCell cells;
  cells.Append(nullptr);
  KyrVqTools::GetExpectedCellsForReporting(brep.BodyItf(), cells, 1, 0);
  EXPECT_EQ(cells.Size(), 7);
  EXPECT_EQ(cells[1], nullptr);
  KyrVqTools::GetExpectedCellsForReporting(brep.BodyItf(), cells, 0, 0);
  EXPECT_EQ(cells.Size(), 6);
  EXPECT_EQ(cells.Locate(nullptr), 0);
}

TEST(KyrVqToolsExpectedCellsOutput, TableForm_MadeWhenNullAndFilled) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeWire();
  KyrCellHashTable* table = nullptr;
  KyrVqTools::GetExpectedCellsForReporting(brep.BodyItf(), table, 0, 0);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Size(), 5);
  KyrCellHashTable* given = table;
  KyrVqTools::GetExpectedCellsForReporting(brep.BodyItf(), table, 0, 0);
  EXPECT_EQ(table, given);
  EXPECT_EQ(table->Size(), 5);
  delete table;
}

TEST(KyrVqToolsExpectedCellsOutput, NullBody_NullReportAndNothing) {
  KyrOrxnullHooks::Reset();
  KyrListPtrKyrCell cells;
  KyrVqTools::GetExpectedCellsForReporting(nullptr, cells, 0, 0);
  EXPECT_EQ(cells.Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// In mode 3 an imprinted edge of a closed solid is reported with the faces; in other modes the
// solid still reports faces only.
TEST(KyrVqToolsExpectedCellsImprint, ImprintedEdgeOfSolid_ReportedInMode3Only) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrCell* edge = static_cast<KyrCell*>(
      brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface());
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(edge), 0);
  for (const short mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(mode);
    KyrListPtrKyrCell cells;
    KyrVqTools::GetExpectedCellsForReporting(brep.BodyItf(), cells, 0, mode);
    EXPECT_EQ(CountsOf(cells), (Counts{0, mode == 3 ? 1 : 0, 6, 0}));
    EXPECT_EQ(cells.Locate(edge) != 0, mode == 3);
  }
}

}  // namespace
