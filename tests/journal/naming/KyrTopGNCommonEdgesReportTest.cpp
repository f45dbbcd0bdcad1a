// What the common-edges entry hands to the topology debug object: the two lists before the work,
// and the lists with the answer (edges, orientations, chain counts) after it. The debug object
// is found once per process, so each case runs in a child of its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxVersionCommonEdges.h"
#include "KyrRawColl.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTestBrep.h"
#include "KyrTestTopoDebug.h"
#include "KyrTopGN_CommonEdges.h"
#include "KyrTopGN_Services.h"
#include "KyrTopoDebug.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

// Records the two common-edges hooks, in the order they come.
class CommonEdgesRecorder : public KyrTestTopoDebug {
 public:
  std::string calls;  // "B" for the hook before the work, "A" for the one after it
  int firsts = -1, seconds = -1, edges = -1, turns = -1;
  std::vector<int> counts;
  bool turnsKnown = true;

  static void Entry() { _Debug = new CommonEdgesRecorder; }
  static CommonEdgesRecorder* Current() { return static_cast<CommonEdgesRecorder*>(_Debug); }

  void DebugCommonEdgesBefore(KyrBody*, KyrListPtrKyrCell& cells,
                              KyrListPtrKyrCell& others) override {
    calls += "B";
    firsts = cells.Size();
    seconds = others.Size();
  }
  void DebugCommonEdges(KyrBody*, KyrListPtrKyrCell&, KyrListPtrKyrCell&,
                        KyrListPtrKyrCell& found, KyrRawCollint& orientations,
                        KyrRawCollint& sizes) override {
    calls += "A";
    edges = found.Size();
    turns = orientations.Size();
    for (int i = 1; i <= orientations.Size(); ++i)
      turnsKnown = turnsKnown && (orientations[i] == 1 || orientations[i] == -1);
    counts.clear();
    for (int i = 1; i <= sizes.Size(); ++i) counts.push_back(sizes[i]);
  }
  void DebugInternalVertices(KyrBody*, KyrListPtrKyrCell& cells, KyrListPtrKyrCell& others,
                             KyrListPtrKyrCell& vertices) override {
    calls += "V";
    firsts = cells.Size();
    seconds = others.Size();
    edges = vertices.Size();
  }
};

// Faces of the closed cube: 0 z=0, 1 z=1, 2 y=0, 3 y=1, 4 x=0, 5 x=1.
struct ReportRow {
  const char* name;
  std::vector<int> first;
  std::vector<int> second;
  bool inactivated;
  const char* calls;
  int edges;
  std::vector<int> counts;
};
void PrintTo(const ReportRow& row, std::ostream* os) { *os << row.name; }

void Check(bool held, int code) {
  if (!held) std::exit(code);
}

void RunRowAndExit(const ReportRow& row) {
  KyrOrxDebugAvailableHooks::Force(1);
  KyrOrxFunctionRegistry::Register(KyrTopoDebug::kDebugLibrary, KyrTopoDebug::kDebugEntry,
                                   reinterpret_cast<void*>(&CommonEdgesRecorder::Entry));
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid solid = brep.MakeClosedCube();
  KyrListPtrKyrCell first, second, edges;
  for (int f : row.first) first.Append(static_cast<KyrCell*>(solid.faces[f]->GetInterface()));
  for (int f : row.second) second.Append(static_cast<KyrCell*>(solid.faces[f]->GetInterface()));
  KyrTopoDebug::_TemporaryInactivated = row.inactivated ? 1 : 0;
  KyrRawCollKyrLONG32 orientations, sizes;
  const long answer = KyrTopGN_CommonEdges(static_cast<KyrBody*>(brep.Body()->GetInterface()),
                                           &first, &second, edges, orientations, sizes,
                                           KyrOrxVersionCommonEdges_New, 1, nullptr);
  Check(answer == 0 && edges.Size() == row.edges, 10);
  Check(KyrNotYetBuiltHooks::Count() == 0, 16);
  CommonEdgesRecorder* debug = CommonEdgesRecorder::Current();
  const std::string calls = debug ? debug->calls : "";
  Check(calls == row.calls, 11);
  if (calls.empty()) std::exit(0);
  Check(debug->firsts == static_cast<int>(row.first.size()), 12);
  Check(debug->seconds == static_cast<int>(row.second.size()), 13);
  Check(debug->edges == row.edges && debug->turns == row.edges && debug->turnsKnown, 14);
  Check(debug->counts == row.counts, 15);
  std::exit(0);
}

class KyrTopGNCommonEdgesReportTest : public ::testing::TestWithParam<ReportRow> {};

TEST_P(KyrTopGNCommonEdgesReportTest, Query_ReportsItsListsBeforeAndItsAnswerAfter) {
  EXPECT_EXIT(RunRowAndExit(GetParam()), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopGNCommonEdgesReportTest,
    ::testing::Values(ReportRow{"OneSharedEdge", {0}, {2}, false, "BA", 1, {1}},
                      ReportRow{"BottomAgainstTheFourSides_OneClosedChain",
                                {0},
                                {2, 3, 4, 5},
                                false,
                                "BA",
                                4,
                                {4}},
                      ReportRow{"OppositeFaces_AnEmptyAnswer", {0}, {1}, false, "BA", 0, {}},
                      ReportRow{"Inactivated_NoHook", {0}, {2}, true, "", 1, {1}}),
    [](const ::testing::TestParamInfo<ReportRow>& info) { return std::string(info.param.name); });

// The internal vertices of a common boundary tell the hook the two lists and the vertices found,
// also when the lists share no edge or hold a cell that is no face (a failure): the bottom of the
// cube against its four sides shares a closed chain whose vertices all bound side edges too.
struct VerticesRow {
  const char* name;
  std::vector<int> first;
  std::vector<int> second;
  bool edgeInFirst;  // an edge of the cube appended to the first list
  long answer;
};
void PrintTo(const VerticesRow& row, std::ostream* os) { *os << row.name; }

void RunVerticesRowAndExit(const VerticesRow& row) {
  KyrOrxDebugAvailableHooks::Force(1);
  KyrOrxFunctionRegistry::Register(KyrTopoDebug::kDebugLibrary, KyrTopoDebug::kDebugEntry,
                                   reinterpret_cast<void*>(&CommonEdgesRecorder::Entry));
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid solid = brep.MakeClosedCube();
  KyrListPtrKyrCell first, second, vertices;
  for (int f : row.first) first.Append(static_cast<KyrCell*>(solid.faces[f]->GetInterface()));
  for (int f : row.second) second.Append(static_cast<KyrCell*>(solid.faces[f]->GetInterface()));
  if (row.edgeInFirst) {
    KyrListPtrKyrCell edges;
    solid.faces[0]->GetAllCells(edges, 1);
    first.Append(edges[1]);
  }
  const long answer = KyrTopGN_InternalVerticesOfCommonBoundary(
      static_cast<KyrBody*>(brep.Body()->GetInterface()), first, second, vertices);
  Check(answer == row.answer && vertices.Size() == 0, 10);
  CommonEdgesRecorder* debug = CommonEdgesRecorder::Current();
  Check(debug != nullptr && debug->calls == "V", 11);
  Check(debug->firsts == first.Size() && debug->seconds == second.Size(), 12);
  Check(debug->edges == 0, 13);
  std::exit(0);
}

class KyrTopGNInternalVerticesReportTest : public ::testing::TestWithParam<VerticesRow> {};

TEST_P(KyrTopGNInternalVerticesReportTest, Query_ReportsItsListsAndVerticesWhateverTheAnswer) {
  EXPECT_EXIT(RunVerticesRowAndExit(GetParam()), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopGNInternalVerticesReportTest,
    ::testing::Values(VerticesRow{"BottomAgainstTheSides", {0}, {2, 3, 4, 5}, false, 0},
                      VerticesRow{"OppositeFaces_NoCommonEdge", {0}, {1}, false, 0},
                      VerticesRow{"AnEdgeAmongTheFaces_Failure",
                                  {0},
                                  {2},
                                  true,
                                  static_cast<long>(0x80004005)}),
    [](const ::testing::TestParamInfo<VerticesRow>& info) {
      return std::string(info.param.name);
    });

}  // namespace
