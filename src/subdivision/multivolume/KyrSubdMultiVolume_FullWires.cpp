// The full wires of the compatible operation: free wires that cross a volume of the other
// operand, and inside wires of volumes that the disconnection replaced.

#include <exception>
#include <vector>

#include "HashTableAssocList.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayBndingEdgePP.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFullWireReceiver.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdVolume.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

// Turns wires into inside ("full") wires of the volumes that hold them, and passes inside wires on
// when their volume has a twin or was replaced. The MakeRelevantFreeWiresAsFull pair first selects
// candidate volumes for each operand, then cuts the free wires into pieces and gives new wires
// made from them to the holding volume and its twin. The MoveFullWiresToResultVols pair works on
// wires that are already inside a volume. Pieces between cuttings belong to the function that
// asked for them, so a KyrError is kept until they are freed and then thrown again.
constexpr const char* kMultipleEdges = "FullWires_Support_MultipleEdges";

// Whether a piece becomes one wire holding all its edges (else one wire per edge).
bool MultipleEdgesSupported(KyrSoftwareConfiguration* configuration) {
  // The threshold is read once and kept for the process, while the level of the configuration is
  // asked for on each call.
  static KyrReadOnce<int> thresholdOnce;
  const int threshold = thresholdOnce.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel(kMultipleEdges);
    // A value of -2 selects the built-in constant; any other value is itself the threshold. If 5
    // comes back, configurations of level 5 and above get one wire per piece.
    return forced == -2 ? KyrOrxVersionLevel_FullWires_Support_MultipleEdges : forced;
  });
  return configuration->GetOrxLevel(kMultipleEdges) >= threshold;
}

// Keeps each volume once, in order of first arrival, so that the caller raises its full wire count
// once however many wires it received.
void Record(std::vector<KyrSubdVolume*>& receivers, KyrSubdVolume* volume) {
  for (KyrSubdVolume* held : receivers)
    if (held == volume) return;
  receivers.push_back(volume);
}

// Frees every piece, from the last to the first, and empties the array.
void FreePieces(KyrSubdArrayArrayBndingEdgePP& pieces) {
  for (int i = pieces.GetCount() - 1; i >= 0; --i) delete pieces[i];
  pieces.RemoveAllFrom(0);
}

// The wires located in `volume`, in domain order.
std::vector<KyrVqWire*> InsideWires(KyrSubdVolume* volume) {
  // The wires are copied into a vector, so the caller's loop does not depend on the domain list
  // while wires are being handed over.
  std::vector<KyrVqWire*> wires;
  KyrVqLocatedDomains* domains = volume->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    if (KyrVqWire* wire = domain ? domain->CastToWire() : nullptr) wires.push_back(wire);
  }
  return wires;
}

}  // namespace

void KyrSubdMultiVolume::MakeRelevantFreeWiresAsFull(const KyrSubdArrayVolumeP& candidates,
                                                     KyrVqBody* body,
                                                     KyrSoftwareConfiguration* configuration) {
  if (!body || !configuration) KyrSubdBlockThrowInternalError();
  const bool whole = MultipleEdgesSupported(configuration);
  if (candidates.GetCount() == 0 || _Wires.GetCount() == 0) return;
  KyrSubdArrayArrayBndingEdgePP pieces;
  KyrSubdArrayVqWireP made(4);
  std::vector<KyrSubdVolume*> receivers;
  // The volume and its twin receive the same wire object, not a copy each, and both are recorded
  // for the count.
  auto give = [&](KyrSubdVolume* volume, KyrVqWire* wire) {
    volume->AddInsideWire(wire);
    Record(receivers, volume);
    if (KyrSubdVolume* twin = volume->GetConfusedVolume()) {
      twin->AddInsideWire(wire);
      Record(receivers, twin);
    }
  };
  std::exception_ptr kept;
  try {
    for (int i = 0; i < _Wires.GetCount(); ++i) {
      if (!_Wires[i]) KyrSubdBlockThrowInternalError();
      // The pieces of all free wires gather in one array before any of them is placed.
      _Wires[i]->ComputeSplitOnCuttings(&pieces, 0, 1);
    }
    for (int i = 0; i < pieces.GetCount(); ++i) {
      KyrSubdArrayBoundingEdgeP* piece = pieces[i];
      KyrSubdVolume* holder = KyrSubdVolumeHoldingWirePiece(piece, candidates);
      // A piece that no candidate holds produces no wire.
      if (!holder) continue;
      // For a piece of three edges, the first branch gives the holder one wire of three edges, the
      // second gives it three wires of one edge.
      if (whole) {
        KyrVqWire* wire = body->CopyAllSubdEdgesToNewWire(piece);
        if (!wire) KyrSubdBlockThrowInternalError();
        give(holder, wire);
      } else {
        body->CopyEachSubdEdgeToNewWire(piece, &made);
        for (int k = made.GetCount() - 1; k >= 0; --k) {
          if (!made[k]) KyrSubdBlockThrowInternalError();
          give(holder, made[k]);
          // Going from the last wire down, each one is dropped from the array once given, so the
          // array is empty again when the next piece fills it.
          made.RemoveAllFrom(k);
        }
      }
    }
    // Counts are raised only after every piece has been placed; an error before this point leaves
    // them unraised.
    for (KyrSubdVolume* volume : receivers) volume->RaiseFullWireCount();
  } catch (KyrError& error) {
    error.SetSource(__FILE__, __LINE__);
    kept = std::current_exception();
  }
  // Reached on success and after a kept KyrError alike, so the pieces are freed before the error
  // leaves.
  FreePieces(pieces);
  if (kept) std::rethrow_exception(kept);
}

void KyrSubdMultiVolume::MakeRelevantFreeWiresAsFull(KyrSubdMultiVolume* first,
                                                     KyrSubdMultiVolume* second,
                                                     const KyrSubdArrayVolumeP& firstVolumes,
                                                     const KyrSubdArrayVolumeP& secondVolumes,
                                                     HashTableAssocList* splitVolumes,
                                                     KyrVqBody* body,
                                                     KyrSoftwareConfiguration* configuration,
                                                     unsigned char addOwnVolumes) {
  if (!first || !second || !body || !configuration) KyrSubdBlockThrowInternalError();
  // The candidates of the first operand's free wires are volumes of the second, and the other
  // way round: those without twin that the disconnection did not split, and the new ones.
  KyrSubdArrayVolumeP forFirst(secondVolumes.GetCount() + 1);
  KyrSubdArrayVolumeP forSecond(firstVolumes.GetCount() + 1);
  auto unsplit = [&](KyrSubdVolume* volume) {
    if (!volume) KyrSubdBlockThrowInternalError();
    // A null splitVolumes means that no volume was split, so only the twin test remains.
    return !volume->GetConfusedVolume() && !(splitVolumes && splitVolumes->IsInside(volume));
  };
  // If the first operand has A and B without twins, and A was split into A1 and A2 given in
  // firstVolumes, forSecond ends up with B, A1 and A2.
  for (int i = 0; i < first->_Volumes.GetCount(); ++i)
    if (unsplit(first->_Volumes[i])) forSecond.Add(first->_Volumes[i]);
  for (int i = 0; i < second->_Volumes.GetCount(); ++i)
    if (unsplit(second->_Volumes[i])) forFirst.Add(second->_Volumes[i]);
  auto withoutTwin = [&](const KyrSubdArrayVolumeP& from, KyrSubdArrayVolumeP& into) {
    for (int i = 0; i < from.GetCount(); ++i) {
      if (!from[i]) KyrSubdBlockThrowInternalError();
      if (!from[i]->GetConfusedVolume()) into.Add(from[i]);
    }
  };
  withoutTwin(firstVolumes, forSecond);
  withoutTwin(secondVolumes, forFirst);
  // On request the new volumes of an operand also become candidates for its own free wires. Unlike
  // the selection above, this one takes volumes with a twin too.
  if (addOwnVolumes) {
    auto all = [](const KyrSubdArrayVolumeP& from, KyrSubdArrayVolumeP& into) {
      for (int i = 0; i < from.GetCount(); ++i) {
        if (!from[i]) KyrSubdBlockThrowInternalError();
        into.Add(from[i]);
      }
    };
    all(firstVolumes, forFirst);
    all(secondVolumes, forSecond);
  }
  first->MakeRelevantFreeWiresAsFull(forFirst, body, configuration);
  second->MakeRelevantFreeWiresAsFull(forSecond, body, configuration);
}

// The inside wires of every volume that may still change go to the result volumes; a frozen
// model volume keeps its wires.
void KyrSubdMultiVolume::MoveFullWiresToResultVols(const KyrSubdArrayVolumeP& resultVolumes,
                                                   KyrVqBody* body,
                                                   KyrSoftwareConfiguration* configuration) {
  if (!body) KyrSubdBlockThrowInternalError();
  // One candidate list, copied from the caller's constant one, serves every volume of the loop.
  KyrSubdArrayVolumeP candidates(resultVolumes.GetCount() + 1);
  for (int i = 0; i < resultVolumes.GetCount(); ++i) candidates.Add(resultVolumes[i]);
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = _Volumes[i];
    if (!volume) KyrSubdBlockThrowInternalError();
    KyrVqVolume* model = volume->GetVqVolume();
    if (!model) KyrSubdBlockThrowInternalError();
    if (!model->IsFrozen()) volume->MoveFullWiresToResultVols(candidates, body, 0, configuration);
  }
}

void KyrSubdMultiVolume::MoveFullWiresToResultVols(KyrSubdMultiVolume* first,
                                                   KyrSubdMultiVolume* second,
                                                   HashTableAssocList* splitVolumes,
                                                   KyrVqBody* body,
                                                   KyrSoftwareConfiguration* configuration) {
  if (!first || !second || !body || !splitVolumes) KyrSubdBlockThrowInternalError();
  KyrSubdArrayArrayBndingEdgePP pieces;
  std::exception_ptr kept;
  try {
    // Each volume with a twin hands its inside wires to the twin: an untouched wire as it is, a
    // touched one as its pieces between cuttings.
    for (KyrSubdMultiVolume* operand : {first, second}) {
      for (int i = 0; i < operand->_Volumes.GetCount(); ++i) {
        KyrSubdVolume* volume = operand->_Volumes[i];
        if (!volume) KyrSubdBlockThrowInternalError();
        KyrSubdVolume* twin = volume->GetConfusedVolume();
        if (!twin) continue;
        // The count is reset for each volume with a twin, even when it has no inside wire to hand
        // over.
        volume->ResetFullWireCount();
        bool handed = false;
        for (KyrVqWire* wire : InsideWires(volume)) {
          bool split = false;
          if (wire->IsTouched()) {
            // Pieces may remain from an earlier wire whose split returned 0, and they must not be
            // mixed with those of this wire.
            FreePieces(pieces);
            split = wire->ComputeSplitOnCuttings(&pieces, 0, 0) != 0;
            if (split) {
              for (int k = 0; k < pieces.GetCount(); ++k) {
                if (!pieces[k]) KyrSubdBlockThrowInternalError();
                // Here a piece becomes one wire with all its edges, without asking
                // MultipleEdgesSupported. A touched wire cut into two pieces gives the twin two
                // new wires and not the original.
                KyrVqWire* copy = body->CopyAllSubdEdgesToNewWire(pieces[k]);
                if (!copy) KyrSubdBlockThrowInternalError();
                copy->SetLocation(2);
                twin->AddInsideWire(copy);
              }
              FreePieces(pieces);
            }
          }
          // This also covers a touched wire that the cuttings did not split: the wire itself goes
          // to the twin.
          if (!split) twin->AddInsideWire(wire);
          handed = true;
        }
        // Raised once per volume that handed over something, not once per wire.
        if (handed) twin->RaiseFullWireCount();
      }
    }
    // Each split volume hands its inside wires to the volumes that replace it.
    KyrSubdArrayVolumeP replacing(4);
    // The keys of the table are the split volumes, and the list associated with each holds the
    // volumes that replace it. Keys are read from index 0 but the associated list from 1; null
    // entries are skipped in both.
    for (int i = 0; i < splitVolumes->Size(); ++i) {
      auto* key = static_cast<KyrSubdVolume*>(splitVolumes->Get(i));
      if (!key) continue;
      if (KyrListPtrOrxVoid* made = splitVolumes->LocateAssoc(key))
        for (int k = 1; k <= made->Size(); ++k)
          if ((*made)[k]) replacing.Add(static_cast<KyrSubdVolume*>((*made)[k]));
      key->MoveFullWiresToResultVols(replacing, body, 1, configuration);
      // Emptied for each key; otherwise the wires of the next split volume would also be offered
      // to the replacements of this one.
      replacing.RemoveAllFrom(0);
    }
  } catch (KyrError& error) {
    error.SetSource(__FILE__, __LINE__);
    kept = std::current_exception();
  }
  // Frees what an error in mid-wire, or a last split that returned 0, may have left in the array.
  FreePieces(pieces);
  if (kept) std::rethrow_exception(kept);
}
