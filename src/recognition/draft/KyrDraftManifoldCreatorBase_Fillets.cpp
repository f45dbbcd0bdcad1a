// The fillet test of the draft agents (cached per face) and the faces that bound a draft piece
// across fillets.

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrDraftCreatorTools.h"
#include "KyrDraftManifoldCreatorBase.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrOrxnull.h"
#include "KyrToleranceError.h"
#include "KyrWeekVersioning.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrGMLiveDraftPortion.h"
#include "live/KyrLiveBody.h"

using namespace KyrDraftCreatorTools;

namespace {

using Utils = KyrGMLiveDraftUtilities;

// The cell manifold of `face` in `liveBody`; null, after a null report, when there is none.
KyrCellManifold* CellManifoldOf(KyrFace* face, KyrLiveBody* liveBody) {
  // A null live body skips the lookup and is reported like a missing manifold.
  KyrCellManifold* manifold =
      liveBody ? KyrGMTessformUtilities::GetCellManifold(face, liveBody) : nullptr;
  if (!manifold) KyrOrxnull(__FILE__, __LINE__);
  return manifold;
}

// Whether `manifold` belongs to a tritangent bone fillet.
bool IsOfTritangentFillet(KyrCellManifold* manifold) {
  // The manifold must not be null; both callers have tested it by then. A manifold without an
  // owner, or whose owner isn't a bone fillet, counts as not tritangent.
  KyrDeclarativeManifold* owner = manifold->GetDeclarativeManifold();
  KyrBoneFillet* bone = owner ? owner->GetAsBoneFillet() : nullptr;
  return bone && bone->GetFilletType() == KyrFilletTypeTritangent;
}

}  // namespace

// Answers from two caches before running the analyser: filletDataCache_ holds known fillets and
// nonFilletFaces_ known non-fillets. Both change inside a const method. When no cell manifold is
// found nothing is cached, so the next call tries again.
bool KyrDraftManifoldCreatorBase::IsAFillet(KyrFace* face) const {
  if (!face) return false;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  // Comes before the cache lookups, so tolerance errors are reported even for a face whose answer
  // is already known.
  if (factory && factory->GetTolerance().GetErrorCount() > 0)
    KyrToleranceError(factory->GetTolerance());
  if (filletDataCache_.count(face) != 0) return true;
  if (nonFilletFaces_.count(face) != 0) return false;
  KyrLiveBody* liveBody = HaveCellManifoldManager() ? GetOutputLiveBody() : nullptr;
  KyrCellManifold* manifold = CellManifoldOf(face, liveBody);
  if (!manifold) return false;
  KyrFaceAnalyzerImpl analyser(GetConfig(), manifold, liveBody, 0);
  // The analyser returns 0 for a fillet, the reverse of this method's bool.
  if (analyser.IsAFillet() != 0) {
    nonFilletFaces_.insert(face);
    return false;
  }
  // The empty optional records that the face is a fillet whose supports haven't been asked for.
  // The overload with supports sees this and still runs its own analysis.
  filletDataCache_.emplace(face, std::nullopt);
  // Holds tritangent fillets only; membership in filletDataCache_ is what marks a fillet in
  // general.
  if (IsOfTritangentFillet(manifold)) filletFaces_.insert(face);
  return true;
}

bool KyrDraftManifoldCreatorBase::IsAFillet(KyrFace* face, double& radius,
                                            KyrListPtrKyrFace supports[2]) const {
  supports[0].RemoveAll();
  supports[1].RemoveAll();
  radius = 0.0;
  if (!face) return false;
  const auto cached = filletDataCache_.find(face);
  // The key alone isn't enough: an entry made by the other overload has no supports, and
  // dereferencing it would be undefined.
  if (cached != filletDataCache_.end() && cached->second) {
    supports[0] = (*cached->second)[0];
    supports[1] = (*cached->second)[1];
    return true;
  }
  if (nonFilletFaces_.count(face) != 0) return false;
  KyrLiveBody* liveBody = HaveCellManifoldManager() ? GetOutputLiveBody() : nullptr;
  KyrCellManifold* manifold = CellManifoldOf(face, liveBody);
  if (!manifold) return false;
  KyrFaceAnalyzerImpl analyser(GetConfig(), manifold, liveBody, 0);
  double found = 0.0;
  if (analyser.IsAFillet(found, supports) != 0) {
    // The analyser was given the caller's lists directly, so they are emptied again to make sure
    // false always comes with empty supports.
    supports[0].RemoveAll();
    supports[1].RemoveAll();
    nonFilletFaces_.insert(face);
    return false;
  }
  CacheFilletData(face, supports[0], supports[1]);
  if (IsOfTritangentFillet(manifold)) filletFaces_.insert(face);
  radius = found;
  return true;
}

// Upgrades an entry from "is a fillet" to one with supports. Supports that are already stored win,
// and later ones are ignored.
void KyrDraftManifoldCreatorBase::CacheFilletData(KyrFace* face, const KyrListPtrKyrFace& first,
                                                  const KyrListPtrKyrFace& second) const {
  const auto found = filletDataCache_.find(face);
  if (found != filletDataCache_.end()) {
    if (found->second) return;
    // emplace doesn't replace an existing key, so without the erase the empty entry would remain
    // and the supports would be lost.
    filletDataCache_.erase(found);
  }
  filletDataCache_.emplace(face, std::array<KyrListPtrKyrFace, 2>{first, second});
}

// Finds the fillets that smoothly join two face groups not touching each other directly. Groups
// sharing an edge give false with an empty list.
bool KyrDraftManifoldCreatorBase::AreConnectedByDecorations(const KyrListPtrKyrFace& first,
                                                            const KyrListPtrKyrFace& second,
                                                            KyrListPtrKyrFace& out) const {
  out.RemoveAll();
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrListPtrKyrEdge shared;
  KyrGMTessformUtilities::GetCommonBoundingEdges(first, second, shared);
  if (shared.Size() > 0) return false;
  KyrListPtrKyrFace aroundSecond, aroundFirst;
  KyrGMTessformUtilities::GetSmoothAdjacentFaces(GetConfig(), second, *body, aroundSecond, nullptr,
                                                 nullptr);
  KyrGMTessformUtilities::GetSmoothAdjacentFaces(GetConfig(), first, *body, aroundFirst, nullptr,
                                                 nullptr);
  KyrListPtrKyrFace both;
  // Keeps the faces that are smooth neighbours of both groups, once each, in the order found
  // around the second group.
  for (KyrFace* face : aroundSecond)
    if (face && aroundFirst.Locate(face) != 0 && both.Locate(face) == 0) both.Append(face);
  for (KyrFace* face : both)
    if (IsAFillet(face)) out.Append(face);
  return out.Size() > 0;
}

// Grows the piece's faces outwards through fillets, one ring per pass, and collects the other
// faces met on the way. If fillet F joins piece face A to B, pass 0 absorbs F and pass 1 reaches
// B, so a depth of 1 would not get to B. A depth of 0 gives an empty result.
void KyrDraftManifoldCreatorBase::GetBoundingNonFilletFaces(KyrGMLiveDraftPiece* piece, int depth,
                                                            KyrListPtrKyrFace& out) {
  out.RemoveAll();
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  if (!piece) return;
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrFace grown;
  piece->GetRep(grown);
  if (grown.Size() == 0) return;
  // The first switch records the supports of absorbed fillets. The second accepts non-fillet faces
  // after the first pass only if they were recorded, so it depends on the first.
  const bool allSupports1 = GetWeekVersioning("AllFilletSupports1", 99, false);
  const bool allSupports2 = GetWeekVersioning("AllFilletSupports2", 99, false);
  KyrListPtrKyrFace visited, filletSupports;
  for (int pass = 0; pass < depth; ++pass) {
    KyrListPtrKyrFace around;
    KyrGMTessformUtilities::GetAdjacentFaces(grown, *body, around);
    around.RemoveDuplicates();
    RemoveAllOf(around, grown);
    // Faces already classified are dropped so that later passes don't judge them again; the search
    // stops once no new neighbour is left.
    RemoveAllOf(around, visited);
    if (around.Size() == 0) break;
    for (KyrFace* face : around) {
      if (!face) continue;
      double radius = 0.0;
      KyrListPtrKyrFace supports[2];
      if (IsAFillet(face, radius, supports)) {
        if (Meets(supports[0], grown) || Meets(supports[1], grown)) {
          // Takes effect at once, so a later face in this same pass is tested against the enlarged
          // set.
          grown.Append(face);
          if (allSupports1) {
            filletSupports.Append(supports[0]);
            filletSupports.Append(supports[1]);
          }
        } else {
          KyrListPtrKyrFace one;
          one.Append(face);
          // A fillet that doesn't rest on the grown faces is itself a boundary, unless it runs
          // smoothly into them.
          if (!KyrGMTessformUtilities::HaveSmoothFrontier(one, grown, GetConfig()))
            out.Append(face);
        }
      } else if (!allSupports2 || pass < 1 || filletSupports.Locate(face) != 0) {
        out.Append(face);
      }
      visited.Append(face);
    }
  }
  out.RemoveDuplicates();
}

// Collects planar neighbours while growing through smoothly attached fillets. The angle filter
// applies only if maxAngle is given and the piece has a pulling direction; otherwise each planar
// neighbour is accepted.
void KyrDraftManifoldCreatorBase::GetBoundingPlanarFaces(KyrGMLiveDraftPiece* piece,
                                                         const double* maxAngle, int depth,
                                                         KyrListPtrKyrFace& out) {
  out.RemoveAll();
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  if (!piece) return;
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrMathDirection direction;
  const bool hasDirection = piece->HasPullingDirection(direction);
  KyrListPtrKyrFace grown;
  piece->GetRep(grown);
  if (grown.Size() == 0) return;
  KyrListPtrKyrFace taken;
  bool added = true;
  // A pass that absorbs no fillet leaves grown unchanged, so another one would find the same
  // faces; added ends the loop then.
  for (int pass = 0; pass < depth && added; ++pass) {
    added = false;
    KyrListPtrKyrFace around, smooth;
    KyrGMTessformUtilities::GetAdjacentFaces(grown, *body, around);
    around.RemoveDuplicates();
    RemoveAllOf(around, grown);
    KyrGMTessformUtilities::GetSmoothAdjacentFaces(GetConfig(), grown, *body, smooth, nullptr,
                                                   nullptr);
    RemoveAllOf(smooth, grown);
    KyrListPtrKyrFace thisPass;
    for (KyrFace* face : around) {
      if (!face) continue;
      KyrMathPoint origin;
      KyrMathVector normal;
      if (IsPlanar(face, origin, normal)) {
        bool within = true;
        if (maxAngle && hasDirection) {
          double angle = Utils::AngleBetween(normal, direction.GetVector());
          // Folds the angle into 0 to pi/2 so that the sense of the normal doesn't matter: 2.9
          // becomes about 0.24.
          if (angle > KyrPI / 2.0) angle = KyrPI - angle;
          within = angle < *maxAngle;
        }
        // Planar faces are not added to grown, so a later pass can meet and append them again; the
        // final RemoveDuplicates takes care of that.
        if (within) out.Append(face);
      }
      // Only smooth neighbours can extend the growth, and this cheap test spares the others the
      // fillet analysis.
      if (smooth.Locate(face) == 0) continue;
      double radius = 0.0;
      KyrListPtrKyrFace supports[2];
      if (!IsAFillet(face, radius, supports)) continue;
      bool joins = Meets(supports[0], grown) || Meets(supports[1], grown);
      if (!joins) {
        KyrListPtrKyrFace one, next;
        one.Append(face);
        KyrGMTessformUtilities::GetSmoothAdjacentFaces(GetConfig(), one, *body, next, nullptr,
                                                       nullptr);
        // Lets a chain of fillets continue: a fillet whose supports miss the grown faces still
        // joins if it runs smoothly into one absorbed in an earlier pass. On the first pass taken
        // is empty, so only supports count.
        joins = Meets(next, taken);
      }
      if (joins) thisPass.Append(face);
    }
    // Added after the loop so that each face of a pass is tested against the same grown set,
    // whatever the order of around.
    for (KyrFace* face : thisPass) {
      grown.Append(face);
      added = true;
    }
    taken.Append(thisPass);
  }
  out.RemoveDuplicates();
}
