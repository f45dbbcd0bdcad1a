// The run of the skin operator's extension.

#include <exception>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDebug.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSkinOperatorExt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTopData.h"
#include "KyrTopOpIntError.h"
#include "KyrVq_NOrx.h"
#include "TopoDebugTools.h"

namespace {
// Runs the skin operator from its stored inputs and writes those same inputs to a stream. The run
// moves from deferred boundary work through inner loops, input checks and face making to placing
// the result, with journal entries diverted to a local list when the journal level allows it.
// Success merges that list into the caller's journal, while a held KyrError discards it and is
// rethrown after the cleanup. The writing half emits a fixed sequence of fields, using one helper
// for the outer loop and each inner loop.
constexpr const char* kCatalog = "KyrTopologicalOperators";

// The status word of a curve limits entry: the limits of this platform carry none, so every
// entry reads as clear.
int StatusOf(const KyrCrvLimits& /*limits*/) { return 0; }
}  // namespace

// Returns 0 after a build and 99 when there is nothing to build, which is reported without
// throwing. A KyrError raised inside the try block is kept in `held`, so that the journal, the
// idle flag and the surface mode are restored before the caller sees it.
int KyrSkinOperatorExt::RunOperator() {
  const int journalLevel = Level("TopSkin_LocalJournal");
  if (boundaryDeferred_) {
    RecomputeBoundary();
    // Cleared only after the recomputation returns, so a throw there leaves the boundary still
    // marked as deferred.
    boundaryDeferred_ = 0;
  }
  KyrTopData& data = GetTopData();
  KyrOrxJournalList* callerJournal = nullptr;
  KyrOrxJournalList* localJournal = nullptr;
  std::exception_ptr held;
  int status = 0;
  long statsHandle = 0;
  try {
    if (journalLevel >= KyrOrxVersionLevel_TopSkin_LocalJournal && data.GetJournal()) {
      callerJournal = data.GetJournal();
      localJournal = new KyrOrxJournalList(data.GetSoftwareConfiguration());
      // From here until the swap back, whatever is journalled through `data` lands in the local
      // list, so a failed run leaves no partial entries with the caller.
      data.SetJournal(localJournal);
    }
    idle_ = 0;
    BuildInternalLoops();
    // The platform's debug statistics measure the skin's own work when debugging is available;
    // the record opened here is closed once the faces and the result are made.
    if (GetOperator() && KyrOrxDebugAvailable())
      statsHandle = KyrOrxDebug::UpDownStatsStart(GetOperator(), GetFactory());
    const int count = static_cast<int>(outerPCurves_.size());
    // Having no p-curves is acceptable only on a surface closed in u or v, whose faces are bounded
    // without them. One null p-curve is enough to give up, which also makes the dereferences in
    // the checks below valid.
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
        // Only 1 and -1 pass. A p-curve beyond the end of the orientation list is not checked:
        // with three p-curves and two orientations, the third is accepted.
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
      if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("BeginKyrSKinOperator_Run", "", 0)) {
        KyrListPtrKyrIOrxObject objects;
        objects.Append(surface_->GetInterface());
        if (pcurvesAreInputs_)
          for (KyrPCurve* pcurve : outerPCurves_) objects.Append(pcurve->GetInterface());
        dump->SaveObjects(objects, "", 1);
      }
      // Faces already made are kept; the multi-face path sets this flag itself.
      if (!faceMade_) MakeFaces();
      PlaceResult();
      if (statsHandle != 0) KyrOrxDebug::UpDownStatsEnd(statsHandle, GetFactory());
      // Zero marks the record as closed, so the call after the catch does not end it a second
      // time.
      statsHandle = 0;
      if (Level("KyrSkinOperatorExt::RunOperator") >=
          KyrOrxVersionLevel_WarningOn_Mode_WarningAdvancedInOperator)
        SetBodyForOverModelSizeAdvancedCheck(GetBuiltBody());
    }
  } catch (KyrError&) {
    held = std::current_exception();
  }
  // A run with nothing to build or stopped by an error closes its statistics record all the same.
  if (statsHandle != 0) KyrOrxDebug::UpDownStatsEnd(statsHandle, GetFactory());
  if (held) {
    // The caller's journal goes back before the local one is deleted, so `data` never points at a
    // freed list.
    if (localJournal) data.SetJournal(callerJournal);
    delete localJournal;
    localJournal = nullptr;
    DraftDeletion();
  } else if (localJournal) {
    // This branch also serves the 99 case, since nothing is held then.
    data.SetJournal(callerJournal);
    callerJournal->InsertJournal(localJournal);
  }
  idle_ = 1;
  RestoreSurfaceMode();
  if (held) std::rethrow_exception(held);
  return status;
}

namespace {

// The curve block of one loop: its p-curves, their limits and orientations when given.
void WriteLoop(KyrOrxStream& stream, const std::vector<KyrPCurve*>& pcurves, bool hasLimits,
               const std::vector<KyrCrvLimits>& limits, bool hasOrientations,
               const std::vector<short>& orientations) {
  // The stream helper needs an array of base-class pointers, and an array of derived pointers
  // cannot be passed in its place, so each one is converted here.
  std::vector<KyrCurve*> curves(pcurves.begin(), pcurves.end());
  std::vector<KyrCrvLimits> limitsCopy(limits);
  std::vector<KyrCrvLimits*> limitPointers;
  // These pointers refer to elements of `limitsCopy`, which must not be resized before the write.
  for (KyrCrvLimits& each : limitsCopy) limitPointers.push_back(&each);
  std::vector<short> orientationsCopy(orientations);
  // Limits go out for the whole loop or not at all: four curves with three limits give a null
  // array rather than a short one. Orientations follow the same rule.
  const bool withLimits = hasLimits && limitPointers.size() >= curves.size();
  const bool withOrientations = hasOrientations && orientationsCopy.size() >= curves.size();
  TopoDebugTools::WriteCurvesToStream(stream, static_cast<int>(curves.size()), curves.data(),
                                      withLimits ? limitPointers.data() : nullptr,
                                      withOrientations ? orientationsCopy.data() : nullptr);
}

}  // namespace

// The order and width of the writes form the record's layout, so any change here must be matched
// by whatever reads it.
void KyrSkinOperatorExt::WriteInput(KyrOrxStream& stream) {
  KyrExtTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(2, "iVersion");
  stream.WriteLong(GetUseGeometriesInJournalItems(), "");
  stream.WriteDouble(GetTolerance(), "iTolerance");
  stream.WriteShort(constructorType_, "");
  // The presence flag comes first because the tag is written only for a non-null surface.
  stream.WriteShort(surface_ ? 1 : 0, "");
  if (surface_) stream.WriteLong(surface_->GetTag(), "iSurface");
  stream.WriteShort(1, "");
  stream.GetImpl()->WriteSurLimits(limits_, "");
  WriteLoop(stream, outerPCurves_, hasCurveLimits_, curveLimits_, hasOrientations_, orientations_);
  stream.WriteLong(forcedClosedU_, "");
  stream.WriteLong(forcedClosedV_, "");
  // The count precedes the loops so that their number is known before the first block.
  stream.WriteLong(static_cast<int>(innerLoops_.size()), "");
  for (const InnerLoop& loop : innerLoops_)
    WriteLoop(stream, loop.pcurves, loop.hasLimits, loop.limits, loop.hasOrientations,
              loop.orientations);
  stream.CloseWriteStreamHeader();
}
