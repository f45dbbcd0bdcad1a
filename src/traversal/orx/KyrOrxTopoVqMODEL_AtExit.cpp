#include "KyrOrxNickNaming.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrSubdSession.h"
#include "KyrVqDebugTraces.h"

namespace {
// A plain byte: the clean-up runs on the thread that ends the process.
unsigned char gCleanedUp = 0;
}  // namespace

int KyrOrxTopoVqMODEL::VqMODELDebugAtExit() {
  if (gCleanedUp) return 0;
  gCleanedUp = 1;
  KyrSubdSession::CleanForFinalExit();
  DeleteNickNaming();
  KyrVqDebugTraces::DeleteTraces();
  return 0;
}
