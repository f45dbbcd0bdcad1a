// Positioning of the skins of two operands against each other, the check of the crossings
// between their shells, the separation test of two multi-volumes and the position query of an
// occurrence against a multi-volume.

#include <exception>
#include <memory>

#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdMultiVolume_DisconnectShared.h"
#include "KyrSubdSession.h"
#include "KyrTopOpInError.h"

namespace {

using KyrSubdMultiVolumeWalk::ThrowIfNull;

constexpr int kSkinRoom = 2;

// The crossing check runs from this level of "RockNRoll" on.
bool CrossingCheckOn(KyrSoftwareConfiguration* configuration) {
  return configuration->GetOrxLevel("RockNRoll") >=
         KyrOrxVersionLevel_Boolean_ThrowOnMissingCrossingBetweenShells;
}

// Raises the crossing error held in `error`, with this file's position.
[[noreturn]] void RaiseCrossingError(std::unique_ptr<KyrTopOpInError> error) {
  // The error is copied to the stack and the heap one released before the throw, so it leaves by
  // value and no handler has to free anything.
  KyrTopOpInError raised(*error);
  error.reset();
  raised.SetSource(__FILE__, __LINE__);
  throw raised;
}

}  // namespace

int KyrSubdMultiVolumeWalk::FixMissedConfusionsThreshold() {
  // The static keeps one reader for all calls. Callers compare with a strict less-than, so a level
  // equal to the threshold already counts as having reached it.
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdBooleanThresholdLevel("Boolean_FixMissedConfusions"); });
}

// Positions each skin of the volumes and of the free shells against the other operand and appends
// to the list those that lie geometrically on its boundary. The list is checked only when a skin
// is about to be added, so a null one goes unnoticed as long as no skin qualifies.
void KyrSubdMultiVolume::PositionAllSkinsVsMultiVolume(KyrSubdMultiVolume* other,
                                                       KyrSubdArrayIntersectionSkinP* found) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  const int level = parameters && parameters->_SoftwareConfiguration
                        ? parameters->_SoftwareConfiguration->GetOrxLevel("")
                        : 0;
  void* context = KyrSubdMultiVolumeWalk::ActiveFastRunContext(parameters);
  if (!KyrSubdMultiVolumeWalk::IsAliveMultiVolume(this)) return;
  // Both conditions are needed: a level below the threshold and an active fast run. Without a
  // configuration the level is 0.
  const bool dropSeveralFaces =
      level < KyrSubdMultiVolumeWalk::FixMissedConfusionsThreshold() && context;

  KyrSubdMultiVolumeWalk::EachSkinOf(this, true, true, [&](KyrSubdIntersectionSkin* skin) {
    KyrSubdPosition position = skin->PositionVsMultiVolume(other);
    // The answer of RemoveIfSeveralFaces replaces the position, so a skin for which it answers
    // anything but the geometric boundary is not listed.
    if (dropSeveralFaces && position == KyrSubdPositionGeomBoundary)
      position = skin->RemoveIfSeveralFaces();
    if (position != KyrSubdPositionGeomBoundary) return;
    ThrowIfNull(found);
    found->Add(skin);
  });
}

// Each list receives the skins of one operand that lie on the boundary of the other.
// ComputeMissedConfusions needs both lists filled, hence the two positionings first.
void KyrSubdMultiVolume::MutuallyPositionSkins(KyrSubdMultiVolume* other,
                                               KyrSoftwareConfiguration* configuration,
                                               KyrSubdArrayIntersectionSkinP& thisSkins,
                                               KyrSubdArrayIntersectionSkinP& otherSkins) {
  if (!configuration || !IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
  other->PositionAllSkinsVsMultiVolume(this, &otherSkins);
  PositionAllSkinsVsMultiVolume(other, &thisSkins);

  // A missing crossing is held here and raised only after ComputeMissedConfusions has worked on
  // the two lists. If that call throws, its own error goes out and the held one is freed with the
  // pointer.
  std::unique_ptr<KyrTopOpInError> crossing;
  if (thisSkins.GetCount() > 0 && CrossingCheckOn(configuration))
    crossing.reset(CheckMissingCrossingBetweenShells(thisSkins, other, configuration));
  ComputeMissedConfusions(other, thisSkins, otherSkins);
  if (crossing) RaiseCrossingError(std::move(crossing));
}

// Kept is the only value returned; trouble is reported by exception. Whatever is thrown during the
// work is held until the session's occurrence list and collector have been put in order, then
// thrown again.
KyrSubdStatus KyrSubdMultiVolume::IsSeparatedByMultiVolume(KyrSubdMultiVolume* separator,
                                                           KyrSubdArrayOccurenceP&) {
  KyrSubdMultiVolume* other = separator;
  if (!IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayOccurenceP* current = parameters->_CurrentOccurences;

  // A collector made for the call when the session has none.
  std::unique_ptr<KyrSubdGarbageCollector> ownCollector;
  // The session points at an object owned by this call, so the pointer has to be taken back before
  // the call ends, or it would dangle.
  if (!parameters->_GarbageCollector) {
    ownCollector = std::make_unique<KyrSubdGarbageCollector>();
    parameters->_GarbageCollector = ownCollector.get();
  }
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Compatible_Journal") : 0;

  std::exception_ptr kept;
  try {
    KyrSubdArrayIntersectionSkinP thisSkins(kSkinRoom);
    KyrSubdArrayIntersectionSkinP otherSkins(kSkinRoom);
    // From this level on the shells are disconnected first and the skins positioned afterwards;
    // below it each operand relimits its shells against the other and the confusions are computed
    // directly.
    if (level >= KyrOrxVersionLevel_MultiVolume_SeparationDisconnectPosition) {
      MutualDisconnectShells(other);
      if (!configuration) KyrSubdBlockThrowInternalError(0x2000d);
      MutuallyPositionSkins(other, configuration, thisSkins, otherSkins);
    } else {
      RelimitShells(other, &otherSkins);
      other->RelimitShells(this, &thisSkins);
      KyrExtGeoOperator::S_MustInterruptExecution(90, 100);
      ComputeMissedConfusions(other, thisSkins, otherSkins);
    }
    // Skins still listed on either side after the confusion pass are handed over as missed
    // confusions; both lists must be empty for this to be skipped.
    if (thisSkins.GetCount() > 0 || otherSkins.GetCount() > 0)
      KyrSubdIntersectionSkin::ThrowFirstMissedConfusion(thisSkins, otherSkins);
  } catch (KyrError& error) {
    // The position is written before the exception is captured, so the one thrown again below
    // carries it.
    error.SetSource(__FILE__, __LINE__);
    kept = std::current_exception();
  } catch (...) {
    kept = std::current_exception();
  }

  // The current occurrence list keeps only what is still alive.
  std::exception_ptr cleanup;
  try {
    if (current) {
      if (!parameters->_GarbageCollector) KyrSubdBlockThrowInternalError(0x2000d);
      // Going backwards keeps the indices still to visit valid: in a list of live, dead, dead,
      // indices 2 and 1 are removed and index 0 is still the live one.
      for (int i = current->GetCount() - 1; i >= 0; --i)
        if (!IsLive((*current)[i])) current->RemoveByIndex(i);
    }
  } catch (...) {
    cleanup = std::current_exception();
  }
  // The list is pruned before this flush so that IsLive reads the occurrences while the collector
  // still holds them. The session pointer is cleared only if it still designates this call's
  // collector.
  if (ownCollector) {
    if (parameters->_GarbageCollector == ownCollector.get())
      parameters->_GarbageCollector = nullptr;
    ownCollector->Flush();
    ownCollector.reset();
  }
  // The error of the work itself goes first, since one from the pruning may be only its
  // consequence.
  if (kept) std::rethrow_exception(kept);
  if (cleanup) std::rethrow_exception(cleanup);
  return KyrSubdStatusKept;
}

// The occurrence does the positioning against this multi-volume; the answer is both written to the
// reference and returned.
KyrSubdPosition KyrSubdMultiVolume::Position(KyrSubdOccurence* other, KyrSubdPosition& position) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
  position = other->IsPositionnedByMultiVolume(this);
  return position;
}
