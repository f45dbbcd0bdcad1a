// The debug hooks of the building of domains from oriented cells: the before hook with the
// input, the after hook with the domains made, neither for a single cell, none after an error
// for the after hook, and none while the hooks are temporarily inactivated.

#include <gtest/gtest.h>

#include <cstdlib>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrRawColl.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopCreateDomainsFromCells.h"
#include "KyrTestTopoDebug.h"
#include "KyrTopoDebug.h"
#include "KyrVqFace.h"

namespace {

// Records the two create-domains hooks.
class CreateDomainsRecorder : public KyrTestTopoDebug {
 public:
  int before = 0;
  int beforeCells = 0;
  int beforeOrientations = 0;
  int after = 0;
  KyrListPtrKyrTopology afterDomains;

  static void Entry() { _Debug = new CreateDomainsRecorder; }
  static CreateDomainsRecorder* Current() { return static_cast<CreateDomainsRecorder*>(_Debug); }

  void DebugCreateDomainsBefore(KyrBody*, KyrListPtrKyrCell& cells,
                                KyrRawCollint& orientations) override {
    ++before;
    beforeCells = cells.Size();
    beforeOrientations = orientations.Size();
  }
  void DebugCreateDomains(KyrBody*, KyrListPtrKyrCell&, KyrRawCollint&,
                          KyrListPtrKyrTopology& domains) override {
    ++after;
    afterDomains = domains;
  }

};

void Check(bool held, int code) {
  if (!held) std::exit(code);
}

KyrCell* Square(KyrTestBrep& brep, double x) {
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(x, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  return static_cast<KyrCell*>(face->GetInterface());
}

// Runs in a child process, the debug object being searched for once per process; exits 0 when
// every check held, else with the number of the first failed check.
void RunScenario() {
  KyrOrxDebugAvailableHooks::Force(1);
  KyrOrxFunctionRegistry::Register(KyrTopoDebug::kDebugLibrary, KyrTopoDebug::kDebugEntry,
                                   reinterpret_cast<void*>(&CreateDomainsRecorder::Entry));
  Check(KyrTopoDebug::IsActive(), 1);
  CreateDomainsRecorder* debug = CreateDomainsRecorder::Current();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrBody* body = brep.BodyItf();

  KyrListPtrKyrCell two;
  two.Append(Square(brep, 0));
  two.Append(Square(brep, 3));
  KyrRawCollint free;
  free.Append(0);
  free.Append(0);
  KyrListPtrKyrDomain made;
  KyrTopCreateDomainsFromCells(body, two, free, &made);
  Check(debug->before == 1 && debug->beforeCells == 2 && debug->beforeOrientations == 2, 2);
  Check(debug->after == 1 && debug->afterDomains.Size() == 2 && made.Size() == 2, 3);
  Check(debug->afterDomains[1] == made[1] && debug->afterDomains[2] == made[2], 4);

  KyrListPtrKyrCell one;
  one.Append(Square(brep, 6));
  KyrRawCollint single;
  single.Append(0);
  KyrTopCreateDomainsFromCells(body, one, single, nullptr);
  Check(debug->before == 1 && debug->after == 1, 5);

  // Two neighbours of the plane z = 0 given opposite orientations across their shared edge.
  KyrListPtrKyrCell clash;
  clash.Append(Square(brep, 10));
  clash.Append(Square(brep, 11));
  KyrRawCollint opposite;
  opposite.Append(1);
  opposite.Append(-1);
  const int code =
      KyrTestModel::CodeOf([&] { KyrTopCreateDomainsFromCells(body, clash, opposite, nullptr); });
  Check(code == 0x20007, 6);
  Check(debug->before == 2 && debug->after == 1, 7);

  KyrTopoDebug::_TemporaryInactivated = 1;
  KyrTopCreateDomainsFromCells(body, two, free, nullptr);
  Check(debug->before == 2 && debug->after == 1, 8);
  std::exit(0);
}

TEST(KyrTopCreateDomainsFromCellsDebugTest, Hooks_BeforeAndAfterMultiCellRunsOnly) {
  EXPECT_EXIT(RunScenario(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
