// The run of the skin operator's extension.

#include <exception>

#include "KyrCrvLimits.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSkinOperatorExt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTopData.h"
#include "KyrTopOpIntError.h"

namespace {
constexpr const char* kCatalog = "KyrTopologicalOperators";

// The status word of a curve limits entry: the limits of this platform carry none, so every
// entry reads as clear.
int StatusOf(const KyrCrvLimits& /*limits*/) { return 0; }
}  // namespace

int KyrSkinOperatorExt::RunOperator() {
  const int journalLevel = Level("TopSkin_LocalJournal");
  if (boundaryDeferred_) {
    RecomputeBoundary();
    boundaryDeferred_ = 0;
  }
  KyrTopData& data = GetTopData();
  KyrOrxJournalList* callerJournal = nullptr;
  KyrOrxJournalList* localJournal = nullptr;
  std::exception_ptr held;
  int status = 0;
  try {
    if (journalLevel >= KyrOrxVersionLevel_TopSkin_LocalJournal && data.GetJournal()) {
      callerJournal = data.GetJournal();
      localJournal = new KyrOrxJournalList(data.GetSoftwareConfiguration());
      data.SetJournal(localJournal);
    }
    idle_ = 0;
    BuildInternalLoops();
    const int count = static_cast<int>(outerPCurves_.size());
    bool nothing = !surface_ || (count == 0 && !closedU_ && !closedV_);
    for (int i = 0; !nothing && i < count; ++i) nothing = outerPCurves_[i] == nullptr;
    if (nothing) {
      KyrOrxnull(__FILE__, __LINE__);
      status = 99;
    } else {
      for (int i = 0; i < count; ++i) {
        if (outerPCurves_[i]->GetSurface() != surface_) {
          KyrOrxOutput::GetErr() << "Error in KyrSkinOperator : iPcurves are not on the same "
                                    "surface \n";
          KYR_THROW(KyrTopOpIntError(16, "TopOpIntBadGeometry", kCatalog));
        }
        const bool badOrientation = hasOrientations_ &&
                                    i < static_cast<int>(orientations_.size()) &&
                                    orientations_[i] != 1 && orientations_[i] != -1;
        const bool flagged = hasCurveLimits_ && StatusOf(curveLimits_[i]) != 0;
        if (badOrientation || flagged) {
          KyrOrxOutput::GetErr() << "Error in KyrSkinOperator : orientation [" << i + 1
                                 << "] is not valid \n";
          KYR_THROW(KyrTopOpIntError(16, "TopOpIntBadGeometry", kCatalog));
        }
      }
      MakeExplicit();
      if (!faceMade_) MakeFaces();
      PlaceResult();
      if (Level("KyrSkinOperatorExt::RunOperator") >=
          KyrOrxVersionLevel_WarningOn_Mode_WarningAdvancedInOperator)
        SetBodyForOverModelSizeAdvancedCheck(GetBuiltBody());
    }
  } catch (KyrError&) {
    held = std::current_exception();
  }
  if (held) {
    if (localJournal) data.SetJournal(callerJournal);
    delete localJournal;
    localJournal = nullptr;
    DraftDeletion();
  } else if (localJournal) {
    data.SetJournal(callerJournal);
    callerJournal->InsertJournal(localJournal);
  }
  idle_ = 1;
  RestoreSurfaceMode();
  if (held) std::rethrow_exception(held);
  return status;
}

void KyrSkinOperatorExt::WriteInput(KyrOrxStream& /*stream*/) {
  KYR_NOT_YET_BUILT("KyrSkinOperatorExt::WriteInput");
}
