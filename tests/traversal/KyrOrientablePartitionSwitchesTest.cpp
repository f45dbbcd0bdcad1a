// What the orientation partition hands to the debugging services: the conflict dumps under the
// switch "KyrTopToolsCreateDomainsError" and the inputs given to the topology debug object.
// Switches and the debug object are found once per process, so each case runs in a fresh
// process of its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CreateDomainsFromOrientablePartition.h"
#include "KyrBody.h"
#include "KyrCell.h"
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
#include "KyrVqA_Cell.h"
#include "KyrVqA_Debug.h"
#include "KyrVqA_Link.h"
#include "KyrVqA_Lower.h"
#include "KyrVqA_LowerTable.h"
#include "KyrVqFace.h"
#include "PropagateOrientations.h"

namespace {

// Records what the create-domains hooks receive.
class RecordingTopoDebug : public KyrTestTopoDebug {
 public:
  int before = 0;
  // Stays -1 until the hook is called, which sets it apart from a call with an empty list.
  int cellsBefore = -1;
  // Size of the watched list at the moment of the call: 0 shows that the hook ran before any
  // domain was added, -1 that it never ran or that nothing was watched.
  int domainsWhenCalled = -1;
  // Static because Entry takes no arguments and builds the object during the run; the test sets
  // the list before there is an object to give it to.
  static KyrListPtrKyrDomain* watched;

  static void Entry() { _Debug = new RecordingTopoDebug; }
  // The cast holds only when Entry made the debug object; with none installed the result is null,
  // which the test checks first.
  static RecordingTopoDebug* Current() { return static_cast<RecordingTopoDebug*>(_Debug); }

  void DebugCreateDomainsBefore(KyrBody*, KyrListPtrKyrCell& cells, KyrRawCollint&) override {
    ++before;
    cellsBefore = cells.Size();
    domainsWhenCalled = watched ? watched->Size() : -1;
  }
};
KyrListPtrKyrDomain* RecordingTopoDebug::watched = nullptr;

// A GoogleTest failure inside the child process would not reach the parent, so a failed check ends
// the child with its own code. The parent expects 0 and reports the code it got, which tells the
// checks apart.
void Check(bool held, int code) {
  if (!held) std::exit(code);
}

class KyrOrientablePartitionSwitchesTest : public ::testing::Test {
 protected:
  // A re-executed child reads the switches afresh; a forked one would inherit what earlier
  // tests of this process read.
  void SetUp() override {
    // The style is a global flag, so it is kept here and put back in TearDown for the other tests
    // of the process.
    style_ = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
  void TearDown() override { GTEST_FLAG_SET(death_test_style, style_); }

 private:
  std::string style_;
};

// Two faces across one edge, both fixed, in disagreement: one conflict, met from the first.
void RunDisagreeingPair(KyrVqA_Debug& debug, int& errors) {
  std::vector<KyrVqA_Cell> cells(2);
  cells[0].orientation = 1;
  cells[1].orientation = -1;
  KyrVqA_LowerTable lowers;
  KyrVqA_Lower* edge = lowers.FindOrInsert(10, nullptr);
  // Both links name edge 10, one from cell 0 and one from cell 1. Orientation times link sign is 1
  // * 1 = 1 for the first and -1 * -1 = 1 for the second: both faces run along the edge in the
  // same sense, which is the disagreement.
  KyrVqA_Link a(0, 10, 1), b(1, 10, -1);
  // The links form closed rings: each cell has a single link, which follows itself, while the two
  // links on the edge follow each other.
  a.nextOfCell = &a;
  b.nextOfCell = &b;
  a.nextOnLower = &b;
  b.nextOnLower = &a;
  edge->firstLink = &a;
  edge->useCount = 2;
  cells[0].firstLink = &a;
  cells[1].firstLink = &b;
  int order[2] = {-1, -1};
  PropagateOrientations(0, 2, 2, cells.data(), lowers, &debug, order, errors);
}

// The variable is set before anything in the child reads the switch, and the parent's environment
// stays as it was. Exit code 1 means a wrong conflict count, 2 a wrong number of dumps.
TEST_F(KyrOrientablePartitionSwitchesTest, ErrorSwitch_EachConflictDumped) {
  EXPECT_EXIT(
      {
        setenv("KyrTopToolsCreateDomainsError", "1", 1);
        KyrOrxDebugAvailableHooks::Force(1);
        KyrOrxOutput out;
        KyrVqA_Debug debug(out);
        int errors = 0;
        RunDisagreeingPair(debug, errors);
        Check(errors == 1, 1);
        Check(debug.GetDumps().size() == 1, 2);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// The conflict is still counted, so the empty dump list comes from debugging being off and not
// from a pair that agreed.
TEST_F(KyrOrientablePartitionSwitchesTest, ErrorSwitchWithoutDebugging_NoDump) {
  EXPECT_EXIT(
      {
        setenv("KyrTopToolsCreateDomainsError", "1", 1);
        KyrOrxDebugAvailableHooks::Force(0);
        KyrOrxOutput out;
        KyrVqA_Debug debug(out);
        int errors = 0;
        RunDisagreeingPair(debug, errors);
        Check(errors == 1, 1);
        Check(debug.GetDumps().empty(), 2);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// The first run hands the hook 6 faces while the list is still empty, then leaves 1 domain. The
// second, with the debug object inactivated, leaves the call count at 1 yet still adds its domain
// to the same list, making 2. The closing exit skips the destructors of the locals, so the watched
// pointer never outlives its list.
TEST_F(KyrOrientablePartitionSwitchesTest, DebugObject_GetsTheInputsFirst) {
  EXPECT_EXIT(
      {
        KyrOrxDebugAvailableHooks::Force(1);
        KyrOrxFunctionRegistry::Register(KyrTopoDebug::kDebugLibrary, KyrTopoDebug::kDebugEntry,
                                         reinterpret_cast<void*>(&RecordingTopoDebug::Entry));
        KyrGeoFactory factory;
        KyrTestBrep brep(factory);
        KyrListPtrKyrCell cells;
        for (KyrVqFace* face : brep.MakeUnitCube())
          cells.Append(dynamic_cast<KyrCell*>(KyrTestModel::Itf(face)));
        KyrRawCollint orientations;
        KyrListPtrKyrDomain domains;
        RecordingTopoDebug::watched = &domains;
        int status = 0;
        CreateDomainsFromOrientablePartition(brep.BodyItf(), cells, orientations, domains, status,
                                             false);
        RecordingTopoDebug* debug = RecordingTopoDebug::Current();
        Check(debug != nullptr, 1);
        Check(debug->before == 1 && debug->cellsBefore == 6, 2);
        Check(debug->domainsWhenCalled == 0 && domains.Size() == 1, 3);
        KyrTopoDebug::_TemporaryInactivated = 1;
        CreateDomainsFromOrientablePartition(brep.BodyItf(), cells, orientations, domains, status,
                                             false);
        Check(debug->before == 1 && domains.Size() == 2, 4);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
