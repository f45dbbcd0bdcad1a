// What the groupings of cells and the border filter hand to the topology debug object. The
// debug object is found once per process, so each case runs in a child of its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrRawColl.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTestBrep.h"
#include "KyrTestTopoDebug.h"
#include "KyrTopoDebug.h"
#include "KyrVqBody.h"
#include "KyrVqConnectedCells.h"
#include "KyrVqFace.h"

namespace {
KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

// Counts the grouping hooks and keeps the number of sets of the last call of each.
class GroupingRecorder : public KyrTestTopoDebug {
 public:
  int groupCalls = 0;
  // The value -1 means that the hook has not been called, which keeps that case apart from a call
  // reporting zero sets.
  int groupSets = -1;
  int manyCalls = 0;
  int manySets = -1;
  int commonCalls = 0;
  int commonMade = -1;

  // The tests register this function under the debug library's entry name, so the recorder comes
  // into being only when the debug object is looked up. It is then kept in the inherited _Debug.
  static void Entry() { _Debug = new GroupingRecorder; }
  // The result is null as long as Entry has not run, so callers have to test it before reading the
  // counters.
  static GroupingRecorder* Current() { return static_cast<GroupingRecorder*>(_Debug); }

  void DebugGroupCells(KyrListPtrKyrCell&, KyrBody*, ConnectedCellsList& groups) override {
    ++groupCalls;
    groupSets = groups.Size();
  }
  void DebugGroupManyCells(KyrListPtrKyrCell&, KyrBody*, ConnectedCellsList& groups) override {
    ++manyCalls;
    manySets = groups.Size();
  }
  // FilterByBorder reports through this hook too, as the filter test at the end expects.
  void DebugCommonCells(ConnectedCellsList&, ConnectedCellsList& made) override {
    ++commonCalls;
    commonMade = made.Size();
  }
  int selectCalls = 0;
  int selectFaces = -1;
  int selectEdges = -1;
  void DebugSelectEdgesFromFaces(KyrBody*, KyrListPtrKyrCell& faces,
                                 KyrListPtrKyrCell& edges) override {
    ++selectCalls;
    selectFaces = faces.Size();
    selectEdges = edges.Size();
  }
};

// The checks run in the child process of a death test, where a failed EXPECT would not reach the
// parent. The exit code does reach it, so each check has its own code and the failure message
// tells which one did not hold.
void Check(bool held, int code) {
  if (!held) std::exit(code);
}

void DeleteAll(KyrListPtrKyrConnectedCellsIterator& groups) {
  for (int g = 1; g <= groups.Size(); ++g) delete groups[g];
  groups.RemoveAll();
}

// Faces of the cube: 0 z=0, 1 z=1, 2 y=0, 3 y=1, 4 x=0, 5 x=1.
struct ReportRow {
  const char* name;
  std::vector<int> faces;
  // When false, GroupCells gets a null pointer in place of the orientation list.
  bool withOrientations;
  int suppressReport;
  bool inactivated;
  int groupCalls;
  int manyCalls;
  // This is compared only when one of the two hooks is expected; the 0 in the rows without a hook
  // is not checked.
  int sets;
};

void PrintTo(const ReportRow& row, std::ostream* os) { *os << row.name; }

// This never returns: it leaves through Check with the code of the failed check, or through the
// last line with 0.
void RunRowAndExit(const ReportRow& row) {
  // Debugging is forced on and the entry registered before the first grouping, because the debug
  // object is looked up once per process and a later registration would be missed.
  KyrOrxDebugAvailableHooks::Force(1);
  KyrOrxFunctionRegistry::Register(KyrTopoDebug::kDebugLibrary, KyrTopoDebug::kDebugEntry,
                                   reinterpret_cast<void*>(&GroupingRecorder::Entry));
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const auto cube = brep.MakeUnitCube();
  KyrListPtrKyrCell cells;
  KyrRawCollKyrLONG32 orientations;
  for (int f : row.faces) {
    cells.Append(Itf(cube[f]));
    // One orientation is added per cell, repeated cells included, since the grouping refuses a
    // list of another length.
    orientations.Append(1);
  }
  KyrTopoDebug::_TemporaryInactivated = row.inactivated ? 1 : 0;
  KyrListPtrKyrConnectedCellsIterator groups;
  KyrVqConnectedCells::GroupCells(cells, static_cast<KyrBody*>(brep.Body()->GetInterface()), groups,
                                  nullptr, 1, row.withOrientations ? &orientations : nullptr,
                                  row.suppressReport);
  // The debug object is looked for only when a hook may be called.
  GroupingRecorder* debug = GroupingRecorder::Current();
  // A missing recorder is accepted only in a row that expects no hook, and the next two checks
  // then count it as zero calls. Past this line a row that expects a hook has a recorder, so the
  // set counts can be read without testing the pointer again.
  Check(debug != nullptr || row.groupCalls + row.manyCalls == 0, 10);
  Check((debug ? debug->groupCalls : 0) == row.groupCalls, 11);
  Check((debug ? debug->manyCalls : 0) == row.manyCalls, 12);
  if (row.groupCalls) Check(debug->groupSets == row.sets, 13);
  if (row.manyCalls) Check(debug->manySets == row.sets, 14);
  DeleteAll(groups);
  // EXPECT_EXIT needs the statement to end the process; returning normally would count as a
  // failure. As std::exit does not unwind the stack, the factory and the brep are not destroyed
  // here.
  std::exit(0);
}

class KyrVqConnectedCellsGroupingReportTest : public ::testing::TestWithParam<ReportRow> {};

// The row is evaluated in a child process, so the debug object, the registration and the
// inactivation flag of one row do not reach the next.
TEST_P(KyrVqConnectedCellsGroupingReportTest, Grouping_ReportedOnlyWhenPlain) {
  EXPECT_EXIT(RunRowAndExit(GetParam()), ::testing::ExitedWithCode(0), "");
}

// In FourAdjacent_OneSet faces 0 and 1 are opposite, but both touch faces 2 and 4, so a single set
// is reported. FaceTwice_ManyHook differs from a plain grouping only by the repeated face 0, which
// moves the report from the group hook to the many hook.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqConnectedCellsGroupingReportTest,
    ::testing::Values(ReportRow{"OneFace", {0}, false, 0, false, 1, 0, 1},
                      ReportRow{"FourAdjacent_OneSet", {0, 2, 1, 4}, false, 0, false, 1, 0, 1},
                      ReportRow{"TwoApart", {0, 1}, false, 0, false, 1, 0, 2},
                      ReportRow{"FaceTwice_ManyHook", {0, 2, 0}, false, 0, false, 0, 1, 1},
                      ReportRow{"WithOrientations_NoHook", {0, 1}, true, 0, false, 0, 0, 0},
                      ReportRow{"Suppressed_NoHook", {0, 1}, false, 1, false, 0, 0, 0},
                      ReportRow{"FaceTwiceSuppressed_NoHook", {0, 0}, false, 1, false, 0, 0, 0},
                      ReportRow{"Inactivated_NoHook", {0, 1}, false, 0, true, 0, 0, 0}),
    [](const ::testing::TestParamInfo<ReportRow>& info) { return std::string(info.param.name); });

// The edge selection tells its hook the faces and the edges it answers, and its grouping of
// several faces reports nothing of its own: one face gives its four edges, two faces meeting
// along an edge the six edges of their free boundary.
TEST(KyrVqConnectedCellsFilterReportTest, SelectEdgesFromFaces_ReportsFacesAndEdgesOnly) {
  // The second call reuses the edge list without clearing it, so the selection must replace the
  // earlier four edges. Faces 0 and 2 have four edges each, and the one they share drops out of
  // both: 8 - 2 = 6. Code 15 then checks that the grouping inside the selection called neither
  // grouping hook.
  EXPECT_EXIT(
      {
        KyrOrxDebugAvailableHooks::Force(1);
        KyrOrxFunctionRegistry::Register(KyrTopoDebug::kDebugLibrary, KyrTopoDebug::kDebugEntry,
                                         reinterpret_cast<void*>(&GroupingRecorder::Entry));
        KyrGeoFactory factory;
        KyrTestBrep brep(factory);
        const auto cube = brep.MakeUnitCube();
        KyrBody* body = static_cast<KyrBody*>(brep.Body()->GetInterface());
        KyrListPtrKyrFace faces;
        faces.Append(static_cast<KyrFace*>(Itf(cube[0])));
        KyrListPtrKyrCell edges;
        KyrVqConnectedCells::SelectEdgesFromFaces(body, faces, edges, 0, 0);
        GroupingRecorder* debug = GroupingRecorder::Current();
        Check(debug != nullptr, 10);
        Check(debug->selectCalls == 1 && debug->selectFaces == 1, 11);
        Check(edges.Size() == 4 && debug->selectEdges == 4, 12);
        faces.Append(static_cast<KyrFace*>(Itf(cube[2])));
        KyrVqConnectedCells::SelectEdgesFromFaces(body, faces, edges, 0, 0);
        Check(debug->selectCalls == 2 && debug->selectFaces == 2, 13);
        Check(edges.Size() == 6 && debug->selectEdges == 6, 14);
        Check(debug->groupCalls == 0 && debug->manyCalls == 0, 15);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// Both groupings made here pass 1 for the report suppression, so a group call counted at the end
// would have to come from the filter itself. The edges are the four of the bottom face and the
// border is that same face, so all of them are kept, and the single report must name one set.
TEST(KyrVqConnectedCellsFilterReportTest, FilterByBorder_ReportsTheSetsMade) {
  EXPECT_EXIT(
      {
        KyrOrxDebugAvailableHooks::Force(1);
        KyrOrxFunctionRegistry::Register(KyrTopoDebug::kDebugLibrary, KyrTopoDebug::kDebugEntry,
                                         reinterpret_cast<void*>(&GroupingRecorder::Entry));
        KyrGeoFactory factory;
        KyrTestBrep brep(factory);
        const KyrTestBrep::Solid solid = brep.MakeClosedCube();
        KyrBody* body = static_cast<KyrBody*>(brep.Body()->GetInterface());
        KyrListPtrKyrCell bottom;
        bottom.Append(Itf(solid.faces[0]));
        KyrListPtrKyrConnectedCellsIterator faceSets;
        KyrVqConnectedCells::GroupCells(bottom, body, faceSets, nullptr, 1, nullptr, 1);
        KyrListPtrKyrCell edges;
        solid.faces[0]->GetAllCells(edges, 1);
        KyrListPtrKyrConnectedCellsIterator edgeSets;
        KyrVqConnectedCells::GroupCells(edges, body, edgeSets, nullptr, 1, nullptr, 1);
        KyrListPtrKyrConnectedCellsIterator filtered;
        static_cast<KyrVqConnectedCells*>(faceSets[1])->FilterByBorder(edgeSets, filtered);
        GroupingRecorder* debug = GroupingRecorder::Current();
        Check(debug != nullptr, 10);
        Check(debug->groupCalls == 0, 11);
        Check(debug->commonCalls == 1 && debug->commonMade == 1, 12);
        DeleteAll(filtered);
        DeleteAll(edgeSets);
        DeleteAll(faceSets);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}
}  // namespace
