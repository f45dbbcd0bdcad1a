// The entry of the explicit-check operator in the loader table of the replay: its exported
// loader takes the stream by pointer, the table's loaders by reference.

#include "KyrExplicitCheckOperator.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrVqReplayLoaders.h"
#include "KyrVqReplayServices.h"

namespace {
KyrOrxOperator* LoadExplicitCheck(KyrOrxStream& stream) {
  return KyrLoadKyrExplicitCheckOperator(&stream);
}
}  // namespace

void KyrVqReplayLoaders::RegisterExplicitCheck() {
  KyrOrxReplayLoaders::Register(KyrVqReplayServices::kLibrary, "KyrExplicitCheckOperator",
                                &LoadExplicitCheck);
}
