// The registration of the loaders of the journal operators in the loader table of the replay,
// made when the library is loaded.

#include "KyrOrxReplayLoaders.h"
#include "KyrVqReplayLoaders.h"
#include "KyrVqReplayServices.h"

namespace {
const bool kRegistered = [] {
  KyrOrxReplayLoaders::Register(KyrVqReplayServices::kLibrary, "TopDomainJournal",
                                &KyrLoadTopDomainJournal);
  return true;
}();
}  // namespace
