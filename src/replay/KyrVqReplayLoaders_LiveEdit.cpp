// The registration of the loaders of the live-editing operators in the loader table of the
// replay, under the library that the stream factory names for them.

#include "KyrGMLiveUXDRepOpe.h"
#include "KyrGMTessformManifoldTrackerOpe.h"
#include "KyrGMTessformSelectFaceBasicOpe.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrVqReplayLoaders.h"
#include "KyrVqReplayServices.h"

namespace {
// The face selection's loader reads its version as a short.
KyrOrxOperator* LoadSelectFaceBasic(KyrOrxStream* stream, int level, int version) {
  return KyrLoadGMTessformSelectFaceBasic(stream, level, static_cast<short>(version));
}
}  // namespace

void KyrVqReplayLoaders::RegisterLiveEdit() {
  KyrOrxReplayLoaders::Register(KyrVqReplayServices::kLibrary, "GMTessformManifoldTracker",
                                &KyrLoadGMTessformManifoldTracker);
  KyrOrxReplayLoaders::Register(KyrVqReplayServices::kLibrary, "UXDRepOpe", &KyrLoadUXDRepOpe);
  KyrOrxReplayLoaders::RegisterGeometric(KyrVqReplayServices::kLibrary,
                                         "GMTessformSelectFaceBasic", &LoadSelectFaceBasic);
}
