// The topology debug object: found once through the entry registered in the in-process function
// registry, only when debugging is available; its hooks reach the object stored by that entry,
// with the temporary inactivation honoured by the bordered-faces and create-domains hooks only.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxFunctionRegistry.h"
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
  KyrVqTopology* lastActivated = nullptr;

  static int made;
  static void Entry() {
    ++made;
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

  static RecordingTopoDebug* Current() { return static_cast<RecordingTopoDebug*>(_Debug); }
};
int RecordingTopoDebug::made = 0;

void RegisterEntry() {
  KyrOrxFunctionRegistry::Register(KyrTopoDebug::kDebugLibrary, KyrTopoDebug::kDebugEntry,
                                   reinterpret_cast<void*>(&RecordingTopoDebug::Entry));
}

// Calls the three forwarding hooks once each.
void CallHooks(KyrVqTopology* topology) {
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
  void (*run)();
};

void Check(bool held, int code) {
  if (!held) std::exit(code);
}

const Scenario kScenarios[] = {
    {"UnavailableThenRegistered_StaysNullWithoutAskingAgain",
     [] {
       KyrOrxDebugAvailableHooks::Force(0);
       Check(!KyrTopoDebug::IsActive(), 1);
       KyrOrxDebugAvailableHooks::Force(1);
       RegisterEntry();
       Check(!KyrTopoDebug::IsActive(), 2);
       CallHooks(nullptr);
       Check(RecordingTopoDebug::made == 0, 3);
       std::exit(0);
     }},
    {"AvailableWithoutEntry_Null",
     [] {
       KyrOrxDebugAvailableHooks::Force(1);
       KyrOrxFunctionRegistry::Register(KyrTopoDebug::kDebugLibrary, KyrTopoDebug::kDebugEntry,
                                        nullptr);
       Check(!KyrTopoDebug::IsActive(), 1);
       RegisterEntry();
       Check(!KyrTopoDebug::IsActive(), 2);
       std::exit(0);
     }},
    {"AvailableWithEntry_EntryCalledOnceAndHooksReachTheObject",
     [] {
       KyrOrxDebugAvailableHooks::Force(1);
       RegisterEntry();
       Check(KyrTopoDebug::IsActive(), 1);
       Check(KyrTopoDebug::IsActive(), 2);
       Check(RecordingTopoDebug::made == 1, 3);
       KyrGeoFactory factory;
       KyrVqTopology* body = KyrTestModel::Make(factory, &KyrVqBody::CreationOrx);
       CallHooks(body);
       RecordingTopoDebug* debug = RecordingTopoDebug::Current();
       Check(debug->activations == 1 && debug->lastActivated == body, 4);
       Check(debug->borderedFaces == 1 && debug->createdDomains == 1, 5);
       KyrTopoDebug::_TemporaryInactivated = 1;
       CallHooks(body);
       Check(debug->activations == 2, 6);
       Check(debug->borderedFaces == 1 && debug->createdDomains == 1, 7);
       std::exit(0);
     }},
};

TEST(KyrTopoDebugTest, Search_OncePerProcessThroughTheRegistry) {
  for (const Scenario& scenario : kScenarios) {
    SCOPED_TRACE(scenario.name);
    EXPECT_EXIT(scenario.run(), ::testing::ExitedWithCode(0), "");
  }
}

TEST(KyrTopoDebugTest, Queries_CompletedLevelAndLastBodyContext) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  EXPECT_EQ(KyrTopoDebug::GetCompletedLevel(nullptr), -1);
  EXPECT_EQ(KyrTopoDebug::GetCompletedLevel(brep.BodyItf()), -1);
  brep.Body()->SetCompletedLevel(7);
  EXPECT_EQ(KyrTopoDebug::GetCompletedLevel(brep.BodyItf()), 7);
  brep.Body()->SetCompletedLevel(static_cast<short>(0xFFFF));
  EXPECT_EQ(KyrTopoDebug::GetCompletedLevel(brep.BodyItf()), -1);

  EXPECT_EQ(KyrTopoDebug::GetLastBodyContextForDebugOnly(nullptr), nullptr);
  auto* face = static_cast<KyrTopology*>(cube.faces[0]->GetInterface());
  EXPECT_EQ(KyrTopoDebug::GetLastBodyContextForDebugOnly(face), brep.BodyItf());
  KyrVqTopology* loose = KyrTestModel::Make(factory, &KyrVqFace::CreationOrx);
  EXPECT_EQ(KyrTopoDebug::GetLastBodyContextForDebugOnly(
                static_cast<KyrTopology*>(loose->GetInterface())),
            nullptr);
}

}  // namespace
