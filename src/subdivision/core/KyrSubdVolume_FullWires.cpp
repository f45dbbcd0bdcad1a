// Full wires: the free wires lying inside a volume, carried over to the result volumes.

#include <exception>
#include <vector>

#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayBndingEdgePP.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFullWireReceiver.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVolume.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

// Moves the wires inside a split volume to the result volumes, then joins wires that meet end to
// end within one volume. MoveFullWiresToResultVols cuts the wires, finds a holder for each piece
// through KyrSubdVolumeHoldingWirePiece and raises fullWireCount_ on every receiver.
// RepairInvalidFullWires uses that count to decide whether there is anything to join. A volume and
// its confused volume share the same wire objects, so whatever is added to or removed from one is
// mirrored on the other.
constexpr const char* kMultipleEdges = "FullWires_Support_MultipleEdges";

bool MultipleEdgesSupported(KyrSoftwareConfiguration* configuration) {
  static KyrReadOnce<int> thresholdOnce;
  const int threshold = thresholdOnce.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel(kMultipleEdges);
    // The value -2 selects the built-in level; any other value replaces it, so a forced 7 makes 7
    // the threshold.
    return forced == -2 ? KyrOrxVersionLevel_FullWires_Support_MultipleEdges : forced;
  });
  return configuration->GetOrxLevel(kMultipleEdges) >= threshold;
}

template <class T>
bool Holds(const std::vector<T*>& list, const T* item) {
  for (const T* held : list)
    if (held == item) return true;
  return false;
}

// Marks `vertex` seen; a vertex seen before stops the walk on its side (null).
KyrVqVertex* SeenOrNull(std::vector<KyrVqVertex*>& seen, KyrVqVertex* vertex) {
  if (!vertex) return nullptr;
  if (Holds(seen, vertex)) return nullptr;
  seen.push_back(vertex);
  return vertex;
}

// The only open wire of `open` ending at `vertex`; null when none, or when several do (the
// vertex is a branching point, which `vertex` then becomes null to say).
KyrVqWire* OnlyWireAt(std::vector<KyrVqWire*>& open, KyrVqVertex*& vertex) {
  if (!vertex) return nullptr;
  KyrVqWire* found = nullptr;
  int count = 0;
  for (KyrVqWire* wire : open) {
    if (!wire) KyrSubdBlockThrowInternalError();
    KyrVqVertex* start = wire->GetStartVertex();
    KyrVqVertex* end = wire->GetEndVertex();
    if (!start || !end) KyrSubdBlockThrowInternalError();
    // Closed wires are kept out of `open` by the caller, so a wire meets the vertex at one end
    // only and counts once.
    if (start == vertex || end == vertex) {
      found = wire;
      ++count;
    }
  }
  if (count >= 2) {
    vertex = nullptr;
    return nullptr;
  }
  return found;
}

void Drop(std::vector<KyrVqWire*>& list, KyrVqWire* wire) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (*it == wire) {
      // The erase invalidates the iterator, so the function must return at once. A wire that is
      // not in the list leaves it unchanged.
      list.erase(it);
      return;
    }
}

}  // namespace

KyrSubdVolume* KyrSubdVolumeHoldingWirePiece(const KyrSubdArrayBoundingEdgeP* piece,
                                             const KyrSubdArrayVolumeP& candidates) {
  if (!piece) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* first = piece->GetCount() > 0 ? (*piece)[0] : nullptr;
  if (!first) KyrSubdBlockThrowInternalError();
  // A piece reduced to one edge that has a confused edge belongs to no volume. In a longer piece
  // the confused edge of the first one is not considered.
  if (piece->GetCount() == 1 && first->GetConfusedEdge()) return nullptr;
  KyrVqEdge* model = first->GetVqEdge();
  KyrEdge* edge = model ? static_cast<KyrEdge*>(model->GetInterface()) : nullptr;
  if (!edge) KyrSubdBlockThrowInternalError();
  KyrMathPoint middle;
  // One point decides for the whole piece: the middle of its first edge. This holds because the
  // caller has already cut the wires at their cuttings.
  KyrTopTools::EvalMiddle(edge, middle);
  for (int k = 0; k < candidates.GetCount(); ++k) {
    KyrSubdVolume* volume = candidates[k];
    if (!volume) KyrSubdBlockThrowInternalError();
    // Only a position strictly inside counts, and the order of the candidates settles the choice
    // if several would accept the point.
    if (volume->CalculatePosition(middle) == KyrSubdPositionIn) return volume;
  }
  return nullptr;
}

// Each full wire of the volume is cut at its cuttings and each piece goes to the first of
// `candidates` that holds its middle (and to that volume's confused volume); the old wires then
// leave the volume's class.
void KyrSubdVolume::MoveFullWiresToResultVols(KyrSubdArrayVolumeP& candidates, KyrVqBody* body,
                                              int required,
                                              KyrSoftwareConfiguration* configuration) {
  if (!body || !configuration) KyrSubdBlockThrowInternalError();
  std::vector<KyrVqWire*> wires;
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains_.Access(i, domain, location);
    KyrVqWire* wire = domain ? domain->CastToWire() : nullptr;
    if (!wire) continue;
    // A wire must be located at 2, whereas domains that are not wires are passed over whatever
    // their location.
    if (location != 2) KyrSubdBlockThrowInternalError();
    wires.push_back(wire);
  }
  if (wires.empty()) return;
  // With `required` at 0 an empty candidate list is allowed: no piece finds a holder, yet the old
  // wires are still taken out below.
  if (candidates.GetCount() == 0 && required) KyrSubdBlockThrowInternalError();
  if (!class_) KyrSubdBlockThrowInternalError();
  // Decides how a piece is rebuilt: three edges give one wire when this is true and three wires
  // otherwise.
  const bool whole = MultipleEdgesSupported(configuration);

  KyrSubdArrayArrayBndingEdgePP pieces;
  std::vector<KyrSubdVolume*> receivers;
  KyrSubdArrayVqWireP made(4);
  // The wire goes inside `volume`, which is recorded once among the receivers.
  auto give = [&](KyrSubdVolume* volume, KyrVqWire* wire) {
    volume->AddInsideWire(wire);
    if (!Holds(receivers, volume)) receivers.push_back(volume);
  };
  auto giveWithPartner = [&](KyrSubdVolume* volume, KyrVqWire* wire) {
    give(volume, wire);
    // The partner receives the same wire, not a second copy, which is why RepairInvalidFullWires
    // removes an absorbed wire from both classes.
    if (KyrSubdVolume* partner = volume->GetConfusedVolume()) give(partner, wire);
  };
  std::exception_ptr kept;
  try {
    for (KyrVqWire* wire : wires) {
      if (!wire) KyrSubdBlockThrowInternalError();
      // All wires are cut before any piece is given away. The arrays collected in `pieces` belong
      // to this method, which deletes them at the end.
      wire->ComputeSplitOnCuttings(&pieces, 0, 1);
    }
    for (int i = 0; i < pieces.GetCount(); ++i) {
      KyrSubdArrayBoundingEdgeP* piece = pieces[i];
      KyrSubdVolume* holder = KyrSubdVolumeHoldingWirePiece(piece, candidates);
      // A piece that no candidate holds is left out of the result without an error.
      if (!holder) continue;
      if (whole) {
        KyrVqWire* copy = body->CopyAllSubdEdgesToNewWire(piece);
        if (!copy) KyrSubdBlockThrowInternalError();
        giveWithPartner(holder, copy);
      } else {
        body->CopyEachSubdEdgeToNewWire(piece, &made);
        for (int k = made.GetCount() - 1; k >= 0; --k) {
          if (!made[k]) KyrSubdBlockThrowInternalError();
          giveWithPartner(holder, made[k]);
        }
        // The array is shared by all pieces, so it is emptied before the next holder is served.
        made.RemoveAllFrom(0);
      }
    }
    for (KyrSubdVolume* volume : receivers) {
      if (!volume) KyrSubdBlockThrowInternalError();
      // One step per receiver, however many wires it took in: five wires given in this call still
      // add 1.
      ++volume->fullWireCount_;
    }
    // The old wires leave only once every piece has been copied, so an error raised earlier finds
    // them still in the class.
    for (KyrVqWire* wire : wires) {
      if (wire->IsFrozen()) continue;
      wire->CleanDisconnectInfo();
      if (!class_->IsFrozen()) class_->RemoveDomainImpl(wire, 1);
    }
  } catch (KyrError&) {
    kept = std::current_exception();
  }
  // Reached after success and after a caught modeler error alike, so the pieces are freed before
  // the error goes on.
  for (int i = pieces.GetCount() - 1; i >= 0; --i) delete pieces[i];
  pieces.RemoveAllFrom(0);
  if (kept) std::rethrow_exception(kept);
}

void KyrSubdVolume::RepairInvalidFullWires(KyrSoftwareConfiguration* configuration) {
  if (!configuration) KyrSubdBlockThrowInternalError();
  // A count under 2 means the wires came in a single batch, with nothing from another batch to
  // join.
  if (!MultipleEdgesSupported(configuration) || fullWireCount_ < 2) return;
  std::vector<KyrVqWire*> absorbed;
  std::vector<KyrVqWire*> open;
  std::vector<KyrVqVertex*> seen;
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains_.Access(i, domain, location);
    KyrVqWire* wire = domain ? domain->CastToWire() : nullptr;
    if (!wire) continue;
    if (location != 2) KyrSubdBlockThrowInternalError();
    KyrVqVertex* start = wire->GetStartVertex();
    if (start && start == wire->GetEndVertex()) {
      // The vertex of a closed wire is marked as seen, so that no chain of open wires is continued
      // through it.
      if (!Holds(seen, start)) seen.push_back(start);
    } else {
      open.push_back(wire);
    }
  }

  while (open.size() >= 2) {
    KyrVqWire* current = open.back();
    open.pop_back();
    KyrVqVertex* s = current->GetStartVertex();
    KyrVqVertex* e = current->GetEndVertex();
    if (!s || !e) KyrSubdBlockThrowInternalError();
    s = SeenOrNull(seen, s);
    e = SeenOrNull(seen, e);
    // Take A from 1 to 2, B from 2 to 3 and C from 3 to 4, with C current. B absorbs C and s
    // becomes 2; A absorbs B and s becomes 1. A then runs from 1 to 4, and `absorbed` holds C, B.
    while (s || e) {
      KyrVqWire* before = OnlyWireAt(open, s);
      KyrVqWire* after = OnlyWireAt(open, e);
      if (before) {
        // The wire before takes the current one at its end, turned first when it meets it by
        // its start.
        if (s == before->GetEndVertex()) {
          before->Concat(current, 1);
          s = before->GetStartVertex();
        } else if (s == before->GetStartVertex()) {
          // The far end must be read before Invert exchanges the ends. A wire from 2 to 7 met at 2
          // becomes 7 to 2, takes the current one at 2, and the walk goes on from 7.
          KyrVqVertex* formerEnd = before->GetEndVertex();
          before->Invert();
          before->Concat(current, 1);
          s = formerEnd;
        } else {
          KyrSubdBlockThrowInternalError();
        }
        Drop(open, before);
        absorbed.push_back(current);
        // On this side the neighbour survives and becomes the current wire; on the other side the
        // current wire survives and takes in its neighbour.
        current = before;
      }
      if (after) {
        if (e == after->GetStartVertex()) {
          KyrVqVertex* end = after->GetEndVertex();
          current->Concat(after, 1);
          e = end;
        } else if (e == after->GetEndVertex()) {
          KyrVqVertex* start = after->GetStartVertex();
          // The neighbour is met by its end, so it is appended reversed and its start becomes the
          // new free end.
          current->Concat(after, -1);
          e = start;
        } else {
          KyrSubdBlockThrowInternalError();
        }
        Drop(open, after);
        absorbed.push_back(after);
      }
      // Both free ends have met, as when a wire from 1 to 2 has just taken in 3 to 1 and 2 to 3:
      // both ends are then 3 and the chain is closed.
      if (s && s == e) {
        if (!Holds(seen, s)) seen.push_back(s);
        break;
      }
      // This ends the walk. After a join the vertex is new and the side goes on; without one it
      // was already seen, so it becomes null.
      s = SeenOrNull(seen, s);
      e = SeenOrNull(seen, e);
    }
  }

  if (!class_) KyrSubdBlockThrowInternalError();
  KyrVqVolume* confusedClass = confusedVolume_ ? confusedVolume_->class_ : nullptr;
  // Removal waits until all chains are built, because the walk still reads the wires, and it
  // starts with the last one absorbed.
  for (auto it = absorbed.rbegin(); it != absorbed.rend(); ++it) {
    if (!*it) KyrSubdBlockThrowInternalError();
    class_->RemoveDomainImpl(*it, 1);
    if (confusedClass) confusedClass->RemoveDomainImpl(*it, 1);
  }
}
