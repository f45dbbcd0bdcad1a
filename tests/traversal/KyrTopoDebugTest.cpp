// The topology debug object: found once through the entry registered in the in-process function
// registry, only when debugging is available; its hooks reach the object stored by that entry,
// the temporary inactivation holding back the Debug-named hooks only.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxOutput.h"
#include "KyrRawColl.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestTopoDebug.h"
#include "KyrTopoDebug.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

// Records which hooks were called.
class RecordingTopoDebug : public KyrTestTopoDebug {
 public:
  int activations = 0;
  int borderedFaces = 0;
  int createdDomains = 0;
  // Kept only to compare addresses; the recorder does not own the topology.
  KyrVqTopology* lastActivated = nullptr;

  // Static, so it counts entry calls even when no object exists; 0 proves that the entry was never
  // called.
  static int made;
  static void Entry() {
    ++made;
    // The entry returns nothing: it hands its object over through the inherited static pointer,
    // which the forwarding calls then use.
    _Debug = new RecordingTopoDebug;
  }

  void CheckActivation(KyrVqTopology* topology) override {
    ++activations;
    lastActivated = topology;
  }
  void DebugBorderedFaces(KyrBody*, KyrCell*, KyrListPtrKyrCell&, KyrRawCollint&, short,
                          long) override {
    ++borderedFaces;
  }
  void DebugCreateDomains(KyrBody*, KyrListPtrKyrCell&, KyrRawCollint&,
                          KyrListPtrKyrTopology&) override {
    ++createdDomains;
  }

  // The cast is unchecked, so it holds only in a process where Entry of this class filled the
  // pointer; before that it gives null.
  static RecordingTopoDebug* Current() { return static_cast<RecordingTopoDebug*>(_Debug); }
};
int RecordingTopoDebug::made = 0;

// The library and entry names together form the key, and the function travels as an untyped
// pointer. The debug search must therefore find it under the same two constants and call it as a
// function without parameters or result.
void RegisterEntry() {
  KyrOrxFunctionRegistry::Register(KyrTopoDebug::kDebugLibrary, KyrTopoDebug::kDebugEntry,
                                   reinterpret_cast<void*>(&RecordingTopoDebug::Entry));
}

// Calls the three forwarding hooks once each.
void CallHooks(KyrVqTopology* topology) {
  // Empty lists are enough, because the recording hooks count calls and do not look at their
  // contents.
  KyrListPtrKyrCell cells;
  KyrRawCollint ints;
  KyrListPtrKyrTopology domains;
  KyrTopoDebug::CallCheckActivation(topology);
  KyrTopoDebug::CallDebugBorderedFaces(nullptr, nullptr, cells, ints, 0, 0);
  KyrTopoDebug::CallDebugCreateDomains(nullptr, cells, ints, domains);
}

// Each scenario runs in a child process, the search being made once per process; the child
// exits 0 when every check held, else with the number of the first failed check.
struct Scenario {
  const char* name;
  // A plain function pointer, so the scenario lambdas must stay free of captures.
  void (*run)();
};

void Check(bool held, int code) {
  // Leaves the child at once, so the exit status names the first check that failed and later
  // checks cannot hide it.
  if (!held) std::exit(code);
}

const Scenario kScenarios[] = {
    {"UnavailableThenRegistered_StaysNullWithoutAskingAgain",
     [] {
       // Debugging must be forced off before the first IsActive, since that call settles the
       // answer for the rest of the process.
       KyrOrxDebugAvailableHooks::Force(0);
       Check(!KyrTopoDebug::IsActive(), 1);
       KyrOrxDebugAvailableHooks::Force(1);
       // Both conditions now hold, yet the next query must still answer no, because the earlier
       // refusal is remembered.
       RegisterEntry();
       Check(!KyrTopoDebug::IsActive(), 2);
       // With no debug object, the forwarding calls must return without touching their null
       // arguments.
       CallHooks(nullptr);
       Check(RecordingTopoDebug::made == 0, 3);
       std::exit(0);
     }},
    {"AvailableWithoutEntry_Null",
     [] {
       KyrOrxDebugAvailableHooks::Force(1);
       // Registers the name with a null function, so the search runs with debugging available but
       // finds nothing to call.
       KyrOrxFunctionRegistry::Register(KyrTopoDebug::kDebugLibrary, KyrTopoDebug::kDebugEntry,
                                        nullptr);
       Check(!KyrTopoDebug::IsActive(), 1);
       // A real entry registered after the failed search must not be picked up.
       RegisterEntry();
       Check(!KyrTopoDebug::IsActive(), 2);
       std::exit(0);
     }},
    {"AvailableWithEntry_EntryCalledOnceAndHooksReachTheObject",
     [] {
       KyrOrxDebugAvailableHooks::Force(1);
       RegisterEntry();
       Check(KyrTopoDebug::IsActive(), 1);
       // The second query must reuse the stored object; were the entry called again, `made` would
       // be 2 at the next check.
       Check(KyrTopoDebug::IsActive(), 2);
       Check(RecordingTopoDebug::made == 1, 3);
       KyrGeoFactory factory;
       // A real body, so that the recorder can show that the topology passed in is the one the
       // hook receives.
       KyrVqTopology* body = KyrTestModel::Make(factory, &KyrVqBody::CreationOrx);
       CallHooks(body);
       RecordingTopoDebug* debug = RecordingTopoDebug::Current();
       Check(debug->activations == 1 && debug->lastActivated == body, 4);
       Check(debug->borderedFaces == 1 && debug->createdDomains == 1, 5);
       // Set directly on the static flag; the activation hook ignores it and goes from 1 to 2,
       // while the two Debug-named hooks stay at 1.
       KyrTopoDebug::_TemporaryInactivated = 1;
       CallHooks(body);
       Check(debug->activations == 2, 6);
       Check(debug->borderedFaces == 1 && debug->createdDomains == 1, 7);
       std::exit(0);
     }},
};

// Counts the calls of every hook by name; the coverage mode answers the mode it got plus one,
// and the local manifold check notes whether its lists are the caller's.
class CountingTopoDebug : public KyrTopoDebug {
 public:
  // Indexing creates a missing key at 0, so after the calls the map's size is the number of
  // distinct hooks reached.
  std::map<std::string, int> calls;
  // Starts at -1, a value that no test passes, so a hook that was not reached cannot look as if it
  // had received a mode.
  short coverageMode = -1;
  int manifoldCells = -1;

  static void Entry() { _Debug = new CountingTopoDebug; }
  static CountingTopoDebug* Current() { return static_cast<CountingTopoDebug*>(_Debug); }

  void DumpLyingOn(KyrGeoFactory*, KyrOrxOutput&, int&, int&, int&) override {
    ++calls["DumpLyingOn"];
  }
  void DumpHiddenSubdOccurences(KyrTopology*, KyrOrxOutput&, int&) override {
    ++calls["DumpHiddenSubdOccurences"];
  }
  void GetCellWithLyingOns(KyrGeoFactory*, KyrListPtrKyrCell&) override {
    ++calls["GetCellWithLyingOns"];
  }
  void isLocallyManifold(KyrBody*, int, unsigned char, unsigned char, KyrListPtrKyrCell cells,
                         KyrListPtrKyrCell) override {
    ++calls["isLocallyManifold"];
    manifoldCells = cells.Size();
  }
  void CheckActivation(KyrVqTopology*) override { ++calls["CheckActivation"]; }
  void CheckUpwardLinks(KyrVqTopology*, KyrOrxCheckupService*) override {
    ++calls["CheckUpwardLinks"];
  }
  unsigned char SetCoverageMode_KyrVq_UPWARD(short mode) override {
    ++calls["SetCoverageMode_KyrVq_UPWARD"];
    coverageMode = mode;
    // An answer that differs from the argument shows that the return value is passed back as well:
    // 4 must give 5, which neither an echo nor the 0 given without an object would match. The
    // result is narrowed to one byte, and 200 gives 201, which still fits.
    return static_cast<unsigned char>(mode + 1);
  }
  void DebugVertexIter(KyrVqVertexIter*) override { ++calls["DebugVertexIter"]; }
  void DebugIsSharingTopology(KyrTopology*, KyrTopology*, int, KyrListPtrKyrTopology&) override {
    ++calls["DebugIsSharingTopology"];
  }
  void DebugHasInfiniteGeometry(KyrBody*, int) override { ++calls["DebugHasInfiniteGeometry"]; }
  void DebugFacePropagate(KyrBody*, KyrListPtrKyrCell&, KyrListPtrKyrCell&) override {
    ++calls["DebugFacePropagate"];
  }
  void DebugBodyCellNeighbours(KyrBody*, KyrListPtrKyrCell&, KyrRawCollint&, short,
                               KyrListPtrKyrCell&, KyrRawCollint&) override {
    ++calls["DebugBodyCellNeighbours"];
  }
  void DebugBorderedFaces(KyrBody*, KyrCell*, KyrListPtrKyrCell&, KyrRawCollint&, short,
                          long) override {
    ++calls["DebugBorderedFaces"];
  }
  void DebugCellNeighbours(KyrCell*, KyrBody*, KyrListPtrKyrCell&, long) override {
    ++calls["DebugCellNeighbours"];
  }
  void DebugSelectEdgesFromFaces(KyrBody*, KyrListPtrKyrCell&, KyrListPtrKyrCell&) override {
    ++calls["DebugSelectEdgesFromFaces"];
  }
  void DebugInternalVertices(KyrBody*, KyrListPtrKyrCell&, KyrListPtrKyrCell&,
                             KyrListPtrKyrCell&) override {
    ++calls["DebugInternalVertices"];
  }
  // Counted under its own key, apart from DebugCommonEdges, so an entry forwarding to the wrong
  // one of the pair would leave one count at 0.
  void DebugCommonEdgesBefore(KyrBody*, KyrListPtrKyrCell&, KyrListPtrKyrCell&) override {
    ++calls["DebugCommonEdgesBefore"];
  }
  void DebugCommonEdges(KyrBody*, KyrListPtrKyrCell&, KyrListPtrKyrCell&, KyrListPtrKyrCell&,
                        KyrRawCollint&, KyrRawCollint&) override {
    ++calls["DebugCommonEdges"];
  }
  void DebugGroupCells(KyrListPtrKyrCell&, KyrBody*, ConnectedCellsList&) override {
    ++calls["DebugGroupCells"];
  }
  // Has the same parameter types as DebugGroupCells, so swapping the two in a forwarding call
  // would still compile; only the separate keys reveal it.
  void DebugGroupManyCells(KyrListPtrKyrCell&, KyrBody*, ConnectedCellsList&) override {
    ++calls["DebugGroupManyCells"];
  }
  void DebugCommonCells(ConnectedCellsList&, ConnectedCellsList&) override {
    ++calls["DebugCommonCells"];
  }
  void DebugSelectBoundary(KyrVqConnectedCells*, ConnectedCellsList&) override {
    ++calls["DebugSelectBoundary"];
  }
  void DebugCreateDomainsBefore(KyrBody*, KyrListPtrKyrCell&, KyrRawCollint&) override {
    ++calls["DebugCreateDomainsBefore"];
  }
  void DebugCreateDomains(KyrBody*, KyrListPtrKyrCell&, KyrRawCollint&,
                          KyrListPtrKyrTopology&) override {
    ++calls["DebugCreateDomains"];
  }
};

// Every static entry with the hook it reaches, and whether the temporary inactivation holds it
// back (the Debug-named family).
struct EntryRow {
  // Must match the key that the hook writes in CountingTopoDebug exactly; a misspelling would read
  // a fresh count of 0 and fail the check.
  const char* hook;
  // True for the 17 Debug-named hooks and false for the other seven, which makes up the 24 rows
  // the test expects.
  bool heldBackWhenInactive;
  std::function<void()> call;
};

std::vector<EntryRow> EntryRows() {
  // Static because the lambdas run after this function has returned and pass these by reference;
  // static locals also need no capture. Every row shares them, which works while the hooks leave
  // the lists alone.
  static KyrListPtrKyrCell cells;
  static KyrListPtrKyrCell others;
  static KyrListPtrKyrTopology topologies;
  static KyrRawCollint ints;
  static KyrRawCollint moreInts;
  static KyrTopoDebug::ConnectedCellsList groups;
  static KyrTopoDebug::ConnectedCellsList moreGroups;
  static int a = 0, b = 0, c = 0;
  return {
      {"DumpLyingOn", false,
       [] { KyrTopoDebug::CallDumpLyingOn(nullptr, KyrOrxOutput::GetOut(), a, b, c); }},
      {"DumpHiddenSubdOccurences", false,
       [] { KyrTopoDebug::CallDumpHiddenSubdOccurences(nullptr, KyrOrxOutput::GetOut(), a); }},
      {"GetCellWithLyingOns", false, [] { KyrTopoDebug::CallGetCellWithLyingOns(nullptr, cells); }},
      {"isLocallyManifold", false,
       [] { KyrTopoDebug::CallisLocallyManifold(nullptr, 0, 0, 0, cells, others); }},
      {"CheckActivation", false, [] { KyrTopoDebug::CallCheckActivation(nullptr); }},
      {"CheckUpwardLinks", false, [] { KyrTopoDebug::CallCheckUpwardLinks(nullptr, nullptr); }},
      {"SetCoverageMode_KyrVq_UPWARD", false,
       [] { KyrTopoDebug::CallSetCoverageMode_KyrVq_UPWARD(200); }},
      {"DebugVertexIter", true, [] { KyrTopoDebug::CallDebugVertexIter(nullptr); }},
      {"DebugIsSharingTopology", true,
       [] { KyrTopoDebug::CallDebugIsSharingTopology(nullptr, nullptr, 1, topologies); }},
      {"DebugHasInfiniteGeometry", true,
       [] { KyrTopoDebug::CallDebugHasInfiniteGeometry(nullptr, 0); }},
      {"DebugFacePropagate", true,
       [] { KyrTopoDebug::CallDebugFacePropagate(nullptr, cells, others); }},
      {"DebugBodyCellNeighbours", true,
       [] {
         // `cells` and `ints` fill the first list pair and `others` and `moreInts` the second, so
         // the two pairs are distinct objects.
         KyrTopoDebug::CallDebugBodyCellNeighbours(nullptr, cells, ints, 0, others, moreInts);
       }},
      {"DebugBorderedFaces", true,
       [] { KyrTopoDebug::CallDebugBorderedFaces(nullptr, nullptr, cells, ints, 0, 0); }},
      {"DebugCellNeighbours", true,
       [] { KyrTopoDebug::CallDebugCellNeighbours(nullptr, nullptr, cells, 0); }},
      {"DebugSelectEdgesFromFaces", true,
       [] { KyrTopoDebug::CallDebugSelectEdgesFromFaces(nullptr, cells, others); }},
      {"DebugInternalVertices", true,
       [] { KyrTopoDebug::CallDebugInternalVertices(nullptr, cells, others, cells); }},
      {"DebugCommonEdgesBefore", true,
       [] { KyrTopoDebug::CallDebugCommonEdgesBefore(nullptr, cells, others); }},
      {"DebugCommonEdges", true,
       [] { KyrTopoDebug::CallDebugCommonEdges(nullptr, cells, others, cells, ints, moreInts); }},
      {"DebugGroupCells", true, [] { KyrTopoDebug::CallDebugGroupCells(cells, nullptr, groups); }},
      {"DebugGroupManyCells", true,
       [] { KyrTopoDebug::CallDebugGroupManyCells(cells, nullptr, groups); }},
      {"DebugCommonCells", true, [] { KyrTopoDebug::CallDebugCommonCells(groups, moreGroups); }},
      {"DebugSelectBoundary", true, [] { KyrTopoDebug::CallDebugSelectBoundary(nullptr, groups); }},
      {"DebugCreateDomainsBefore", true,
       [] { KyrTopoDebug::CallDebugCreateDomainsBefore(nullptr, cells, ints); }},
      {"DebugCreateDomains", true,
       [] { KyrTopoDebug::CallDebugCreateDomains(nullptr, cells, ints, topologies); }},
  };
}

// In a child process: without a debug object every entry returns at once and the coverage mode
// answers 0; with one, each entry reaches its own hook once, and while the hooks are inactivated
// only the seven entries outside the Debug-named family still reach theirs.
TEST(KyrTopoDebugTest, StaticEntries_EachReachesItsHookThroughTheGate) {
  // Gets a child of its own because the search result lasts for the whole process; the second
  // block needs the opposite outcome.
  EXPECT_EXIT(
      {
        KyrOrxDebugAvailableHooks::Force(0);
        Check(KyrTopoDebug::IsAvailable() == 0, 1);
        for (const EntryRow& row : EntryRows()) row.call();
        Check(KyrTopoDebug::CallSetCoverageMode_KyrVq_UPWARD(4) == 0, 2);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  // The order inside matters: the entry is registered before the first availability query, which
  // makes the object that Current returns. The per-hook counts are checked before the map's size,
  // so a hook that was missed ends with code 3, and an extra key ends with code 4.
  EXPECT_EXIT(
      {
        KyrOrxDebugAvailableHooks::Force(1);
        KyrOrxFunctionRegistry::Register(KyrTopoDebug::kDebugLibrary, KyrTopoDebug::kDebugEntry,
                                         reinterpret_cast<void*>(&CountingTopoDebug::Entry));
        Check(KyrTopoDebug::IsAvailable() == 1, 1);
        CountingTopoDebug* debug = CountingTopoDebug::Current();
        const std::vector<EntryRow> rows = EntryRows();
        Check(rows.size() == 24, 2);
        for (const EntryRow& row : rows) row.call();
        for (const EntryRow& row : rows) Check(debug->calls[row.hook] == 1, 3);
        Check(debug->calls.size() == 24, 4);
        Check(debug->coverageMode == 200, 5);
        Check(KyrTopoDebug::CallSetCoverageMode_KyrVq_UPWARD(4) == 5, 6);
        KyrTopoDebug::SetTemporaryInactive(1);
        for (const EntryRow& row : rows) row.call();
        for (const EntryRow& row : rows) {
          // Held-back hooks keep the 1 from the first round. The others reach 2 with the second
          // round, and the coverage hook reaches 3 because it was also called directly, with mode
          // 4, in between.
          const int expected = row.heldBackWhenInactive                                  ? 1
                               : std::string(row.hook) == "SetCoverageMode_KyrVq_UPWARD" ? 3
                                                                                         : 2;
          Check(debug->calls[row.hook] == expected, 7);
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// Covers what the search may depend on: whether debugging is available, whether an entry is
// registered, and when each becomes true relative to the first query.
TEST(KyrTopoDebugTest, Search_OncePerProcessThroughTheRegistry) {
  for (const Scenario& scenario : kScenarios) {
    // Adds the scenario's name to a failure message, since the loop reports every scenario from
    // the same source line.
    SCOPED_TRACE(scenario.name);
    // The scenario runs only in the child; the loop itself never queries the debug object, so one
    // scenario's forced settings and registrations do not reach the next.
    EXPECT_EXIT(scenario.run(), ::testing::ExitedWithCode(0), "");
  }
}

TEST(KyrTopoDebugTest, Queries_CompletedLevelAndLastBodyContext) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  EXPECT_EQ(KyrTopoDebug::GetCompletedLevel(nullptr), -1);
  // A body on which no level has been set answers the same -1 as a null one.
  EXPECT_EQ(KyrTopoDebug::GetCompletedLevel(brep.BodyItf()), -1);
  brep.Body()->SetCompletedLevel(7);
  EXPECT_EQ(KyrTopoDebug::GetCompletedLevel(brep.BodyItf()), 7);
  // All 16 bits set make -1 as a short, so a level stored this way reads the same as one that was
  // never set.
  brep.Body()->SetCompletedLevel(static_cast<short>(0xFFFF));
  EXPECT_EQ(KyrTopoDebug::GetCompletedLevel(brep.BodyItf()), -1);

  EXPECT_EQ(KyrTopoDebug::GetLastBodyContextForDebugOnly(nullptr), nullptr);
  auto* face = static_cast<KyrTopology*>(cube.faces[0]->GetInterface());
  // The context is found from the face alone: a face of the cube leads back to the body it was
  // built in.
  EXPECT_EQ(KyrTopoDebug::GetLastBodyContextForDebugOnly(face), brep.BodyItf());
  // Made directly in the factory and put in no body, so there is no context to find and the answer
  // is null.
  KyrVqTopology* loose = KyrTestModel::Make(factory, &KyrVqFace::CreationOrx);
  EXPECT_EQ(KyrTopoDebug::GetLastBodyContextForDebugOnly(
                static_cast<KyrTopology*>(loose->GetInterface())),
            nullptr);
}

}  // namespace
