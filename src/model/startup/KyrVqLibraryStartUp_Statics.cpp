// Static containers, debug-file keys, load-time constants and the declaration of the library's
// loading.
//
// The library has no entry routine of its own: on this system a shared library receives no
// per-thread attach and detach notifications, so switching them off at process attach has
// nothing to do. Everything the library prepares at load is made by the file-level initialisers
// of its source files, and undone by their destruction at unload.

#include "KyrMathConstants.h"
#include "KyrOrxDeclareLibraryLoading.h"
#include "KyrRawColl.h"
#include "KyrVqReplayLoaders.h"
#include "KyrVqStartUpStatics.h"
#include "KyrtfoQueue.h"
#include "TFOFileSubscribe.h"

KyrListPtrKyrOrxChain KyrOrxChain_ActiveChains;

namespace {
KyrtfoQueue gBarWorkQueue;
KyrRawCollint gAttributePropagationIntegers;
const int gPersistentInfraFileKey = TFOFileSubscribe("PersistentInfra");
const int gFrameRateFileKey = TFOFileSubscribe("tfoFPS");
const double gExtrusionAngleLimit30 = KyrPI / 6.0;
const double gExtrusionAngleLimit15 = KyrPI / 12.0;

int DeclareLoading() {
  KyrOrxDeclareLibraryLoading(KyrVqStartUpStatics::kLibraryNumber);
  KyrVqReplayLoaders::RegisterConstruction();
  KyrVqReplayLoaders::RegisterManifolder();
  KyrVqReplayLoaders::RegisterExplicitCheck();
  KyrVqReplayLoaders::RegisterLiveEdit();
  return 1;
}
const int gLoadingDeclared = DeclareLoading();
}  // namespace

KyrtfoQueue& KyrVqStartUpStatics::BarWorkQueue() { return gBarWorkQueue; }
KyrRawCollint& KyrVqStartUpStatics::AttributePropagationIntegers() {
  return gAttributePropagationIntegers;
}
int KyrVqStartUpStatics::PersistentInfraFileKey() { return gPersistentInfraFileKey; }
int KyrVqStartUpStatics::FrameRateFileKey() { return gFrameRateFileKey; }
double KyrVqStartUpStatics::ExtrusionAngleLimit30() {
  (void)gLoadingDeclared;
  return gExtrusionAngleLimit30;
}
double KyrVqStartUpStatics::ExtrusionAngleLimit15() { return gExtrusionAngleLimit15; }
