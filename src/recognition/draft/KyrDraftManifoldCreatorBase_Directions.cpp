// The pulling directions and draft angles given to draft pieces after recognition.

#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrDraftManifoldCreatorBase.h"
#include "KyrFace.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrOrxnull.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDeclarativeContext.h"
#include "live/KyrGMLiveDraftPortion.h"
#include "live/KyrLiveBody.h"
#include "live/KyrRecognizerContext.h"

namespace {

// Doesn't fit a signed 32-bit integer, hence the cast: the constant is negative where long has 32
// bits and positive where it has 64. Compare results with this name rather than testing for a
// value below zero.
constexpr long kFailure = static_cast<long>(0x80004005L);
// A third outcome beside 0 and kFailure. ComputePlanarFaceAngleFromPullingDirection, for one,
// returns it when the piece already holds a matching direction and its own angle has been handed
// back.
constexpr long kNoValue = 1;
using Utils = KyrGMLiveDraftUtilities;

// Folds a null seed and a seed that yields no draft piece into one null, so callers need a single
// test.
KyrGMLiveDraftPiece* PieceOf(KyrDRepSeed* seed) { return seed ? seed->GetAsDraftPiece() : nullptr; }

// A piece holding just one of the two values doesn't count as empty, so
// ReuseGlobalPullingDirectionsForPlanarPieces leaves it alone. The locals only receive output that
// is thrown away.
bool HasNoData(const KyrGMLiveDraftPiece& piece) {
  double angle = 0.0;
  KyrMathDirection direction;
  return !piece.HasAngle(angle) && !piece.HasPullingDirection(direction);
}

// Parallel or antiparallel within `tolerance`.
bool OnOneLine(const KyrMathVector& a, const KyrMathVector& b, double tolerance) {
  // With a tolerance of 0.01, angles of 0.005 and 3.138 both pass, the second because pi - 3.138
  // is about 0.004. An angle of 0.02 fails both tests.
  const double angle = Utils::AngleBetween(a, b);
  return angle < tolerance || KyrPI - angle < tolerance;
}

// Stores `angle` with `direction`, or their opposites when the angle is not positive.
void GiveData(KyrGMLiveDraftPiece& piece, double angle, const KyrMathDirection& direction) {
  // Reversing the direction changes the sign of the angle, so the pair still describes the same
  // face: -0.05 along +Z is stored as 0.05 along -Z. Code that compares stored angles can
  // therefore use magnitudes. An angle of exactly zero takes the second branch and gets the
  // reversed direction.
  if (angle > 0.0) {
    piece.SetAngle(angle);
    piece.SetPullingDirection(direction);
  } else {
    piece.SetAngle(-angle);
    piece.SetPullingDirection(-direction);
  }
}

}  // namespace

// Pulls directions of detection type 2 towards those of type 1 lying within the tolerance. Both
// kinds are gathered before anything is written, so the order of the seeds doesn't decide which
// pieces get snapped.
long KyrDraftManifoldCreatorBase::SnapGeometricalPullingDirectionsToLogicalDirections(
    KyrListPtrKyrDRepSeed& seeds, double tolerance) {
  std::vector<KyrMathDirection> logical;
  std::vector<std::pair<KyrGMLiveDraftPiece*, KyrMathDirection>> geometric;
  for (KyrDRepSeed* seed : seeds) {
    KyrGMLiveDraftPiece* piece = PieceOf(seed);
    KyrMathDirection direction;
    if (!piece || !piece->HasPullingDirection(direction)) continue;
    if (piece->GetDetectionType() == 1) logical.push_back(direction);
    if (piece->GetDetectionType() == 2) geometric.emplace_back(piece, direction);
  }
  for (auto& [piece, direction] : geometric) {
    KyrMathVector sum;
    bool any = false;
    for (const KyrMathDirection& d : logical) {
      // Opposite directions don't match here, unlike in OnOneLine, so the vectors added up all
      // point roughly the same way and can't cancel out.
      if (Utils::AngleBetween(direction.GetVector(), d.GetVector()) < tolerance) {
        sum = sum + d.GetVector();
        any = true;
      }
    }
    // The normalised sum is a mean direction. Type 1 directions aren't deduplicated, so one held
    // by three pieces weighs three times as much as one held by a single piece. With no match the
    // piece keeps its direction.
    if (any) piece->SetPullingDirection(Utils::Normalised(sum));
  }
  return 0;
}

// Treats each smooth skin as a unit: either all its pieces that have a direction receive one
// common snapped direction, or none of them changes.
long KyrDraftManifoldCreatorBase::SnapPullingDirectionsToCardinalDirections(
    KyrListPtrKyrDRepSeed& seeds, double tolerance) {
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  if (!body || !configuration || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  KyrListPtrListPOfKyrGMLiveDraftPiece skins;
  Utils::GetSmoothSkins(configuration, factory, seeds, body, skins);
  for (KyrListPtrKyrGMLiveDraftPiece* skin : skins) {
    if (!skin) continue;
    bool logical = false;
    // One piece of detection type 1 is enough to exclude the whole skin from snapping.
    for (KyrGMLiveDraftPiece* piece : *skin) logical = logical || piece->GetDetectionType() == 1;
    if (logical) continue;
    bool agree = true, snapped = false;
    KyrMathDirection first;
    for (KyrGMLiveDraftPiece* piece : *skin) {
      KyrMathDirection direction;
      if (!piece->HasPullingDirection(direction)) continue;
      // The call works on the local copy, and the piece itself is not written until the whole skin
      // has agreed. One direction that can't be snapped rejects the skin.
      if (!Utils::SnapDirectionToCardinalDirection(direction, tolerance)) {
        agree = false;
        break;
      }
      if (!snapped) {
        first = direction;
        snapped = true;
      } else if (first.Dot(direction.GetVector()) != 1.0) {
        // The comparison is exact, with no tolerance: pieces snapped to opposite axes give -1 and
        // to perpendicular axes 0, and either stops the skin from being changed.
        agree = false;
        break;
      }
    }
    // A skin in which no piece has a direction ends with agree true but snapped false, and first
    // must not be used then.
    if (agree && snapped) {
      for (KyrGMLiveDraftPiece* piece : *skin) {
        KyrMathDirection direction;
        // Pieces without a direction stay without one.
        if (piece->HasPullingDirection(direction)) piece->SetPullingDirection(first);
      }
    }
  }
  // Frees the lists handed out by GetSmoothSkins, not the draft pieces they point to. These lists
  // count from 1.
  for (int i = 1; i <= skins.Size(); ++i) delete skins[i];
  return 0;
}

// Fills in single-face planar pieces that have neither angle nor direction, using the candidate
// directions. It works only if the candidates reduce to one line, or to several lines close to the
// first; otherwise no piece is touched.
long KyrDraftManifoldCreatorBase::ReuseGlobalPullingDirectionsForPlanarPieces(
    KyrListPtrKyrDRepSeed& seeds, double tolerance, double margin) {
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  if (pullingDirectionCandidates_.Size() == 0) return kNoValue;
  double minimum = 0.0, maximum = 0.0;
  const bool hasMinimum = HasDraftMinAngle(minimum);
  const bool hasMaximum = HasDraftMaxAngle(maximum);
  double neutralMax = 0.0;
  if (!GetDeclarativeContext() && !GetRecognizerContext()) return kNoValue;
  HasNeutralMaxAngle(neutralMax);
  // Tests the magnitude, and a limit that isn't set doesn't restrict. With minimum 0.02, maximum
  // 0.1, margin 0.005 and tolerance 0.001, magnitudes strictly between 0.015 and 0.106 pass, so
  // -0.05 does too.
  auto passes = [&](double a) {
    return (!hasMinimum || std::fabs(a) > minimum - margin) &&
           (!hasMaximum || std::fabs(a) < maximum + tolerance + margin);
  };

  KyrListValKyrMathDirection distinct;
  for (const KyrMathDirection& candidate : pullingDirectionCandidates_) {
    bool kept = false;
    for (const KyrMathDirection& d : distinct)
      kept = kept || OnOneLine(candidate.GetVector(), d.GetVector(), tolerance);
    // The first candidate on a line represents it, so +Z followed by -Z leaves only +Z. GiveData
    // restores the opposite sense where a face needs it.
    if (!kept) distinct.Append(candidate);
  }
  const bool single = distinct.Size() == 1;
  bool nearlyParallel = distinct.Size() > 1;
  // Each direction is compared with the first only, so two later ones may lie further apart than
  // neutralMax. With neutralMax 0.05, angles of 0.04 and 3.10 are accepted and 0.2 is not.
  for (int k = 2; k <= distinct.Size() && nearlyParallel; ++k) {
    const double angle = Utils::AngleBetween(distinct[k].GetVector(), distinct[1].GetVector());
    nearlyParallel = angle <= neutralMax || angle >= KyrPI - neutralMax;
  }
  if (!single && !nearlyParallel) return kNoValue;

  // Angles of the pieces with data, filed under their direction.
  std::vector<std::vector<double>> filed(distinct.Size() + 1);
  // Filed before any piece is filled, so data given out below never serves as evidence for a later
  // piece. Slot 0 stays empty because k counts from 1.
  if (nearlyParallel) {
    for (KyrDRepSeed* seed : seeds) {
      KyrGMLiveDraftPiece* piece = PieceOf(seed);
      double angle = 0.0;
      KyrMathDirection direction;
      if (!piece || !piece->HasAngle(angle) || !piece->HasPullingDirection(direction)) continue;
      for (int k = 1; k <= distinct.Size(); ++k) {
        if (OnOneLine(direction.GetVector(), distinct[k].GetVector(), tolerance)) {
          filed[k].push_back(angle);
          // Files an angle under one direction at most, the first that matches.
          break;
        }
      }
    }
  }

  long result = kNoValue;
  for (KyrDRepSeed* seed : seeds) {
    KyrGMLiveDraftPiece* piece = PieceOf(seed);
    if (!piece || !HasNoData(*piece)) continue;
    KyrListPtrKyrFace faces;
    piece->GetRep(faces);
    if (faces.Size() != 1 || !faces[1] || GetPlanarFaceIndex(faces[1]) == 0) continue;
    KyrMathVector normal;
    if (!Utils::GetShellNormal(body, faces[1], normal)) continue;
    // With the normal reversed, a equals the angle between normal and direction minus pi/2, as in
    // ComputePlanarFaceAngleFromPullingDirection. A normal at 1.62 to the direction gives 1.5708 -
    // 1.5216, about 0.049.
    const KyrMathVector n = normal * -1.0;
    if (single) {
      const KyrMathDirection& d = pullingDirectionCandidates_[1];
      const double a = KyrPI / 2.0 - Utils::AngleBetween(d.GetVector(), n);
      if (passes(a)) {
        GiveData(*piece, a, d);
        result = 0;
      }
      continue;
    }
    std::vector<std::pair<int, double>> kept;
    for (int k = 1; k <= distinct.Size(); ++k) {
      const double a = KyrPI / 2.0 - Utils::AngleBetween(distinct[k].GetVector(), n);
      if (passes(a)) kept.emplace_back(k, a);
    }
    // Several directions fit the limits, so the angles already filed decide: a direction stays
    // only if a piece using it has nearly the same angle. The magnitude of a is compared because
    // that is the form GiveData stores.
    if (kept.size() > 1) {
      std::vector<std::pair<int, double>> matching;
      for (const auto& [k, a] : kept) {
        bool match = false;
        for (double s : filed[k]) match = match || std::fabs(std::fabs(a) - s) < tolerance;
        if (match) matching.emplace_back(k, a);
      }
      kept = matching;
    }
    // If no direction or more than one is left, the choice is ambiguous and the piece stays empty.
    if (kept.size() == 1) GiveData(*piece, kept.front().second, distinct[kept.front().first]);
  }
  return result;
}

// Computes without writing to the piece. On kFailure, angle keeps the caller's value.
long KyrDraftManifoldCreatorBase::ComputePlanarFaceAngleFromPullingDirection(
    KyrDRepSeed* seed, const KyrMathDirection& direction, double tolerance, double margin,
    double& angle) {
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  KyrGMLiveDraftPiece* piece = PieceOf(seed);
  if (!piece) return kFailure;
  double own = 0.0;
  KyrMathDirection ownDirection;
  const bool hasAngle = piece->HasAngle(own);
  const bool hasDirection = piece->HasPullingDirection(ownDirection);
  if (hasAngle && hasDirection) {
    if (Utils::AngleBetween(ownDirection.GetVector(), direction.GetVector()) < tolerance) {
      angle = own;
      return kNoValue;
    }
    return kFailure;
  }
  // Half-filled data can't be checked against the given direction, so it is refused rather than
  // completed.
  if (hasAngle || hasDirection) return kFailure;
  KyrListPtrKyrFace faces;
  piece->GetRep(faces);
  KyrMathVector normal;
  if (faces.Size() != 1 || !faces[1] || !Utils::GetShellNormal(body, faces[1], normal)) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  if (GetPlanarFaceIndex(faces[1]) == 0) return kFailure;
  // A normal perpendicular to the direction gives 0, one at 1.6208 gives about 0.05, and one along
  // the direction gives -pi/2. The sign is kept for the caller.
  const double a = Utils::AngleBetween(normal, direction.GetVector()) - KyrPI / 2.0;
  double minimum = 0.0, maximum = 0.0;
  // A magnitude exactly on a widened limit is accepted here, while the passes test in
  // ReuseGlobalPullingDirectionsForPlanarPieces rejects it.
  if (HasDraftMinAngle(minimum) && std::fabs(a) < minimum - margin) return kFailure;
  if (HasDraftMaxAngle(maximum) && std::fabs(a) > maximum + tolerance + margin) return kFailure;
  angle = a;
  return 0;
}

// Groups the planar faces by shell normal, with directions[k] belonging to groups[k]. Lists passed
// in through groups are deleted, so they must come from new and have no other owner. A failure
// after the body check leaves both outputs empty.
long KyrDraftManifoldCreatorBase::IdentifyPullingDirectionsFromShellNormals(
    KyrListValKyrMathDirection& directions, KyrListPtrListPOfKyrFace& groups) {
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  for (int i = 1; i <= groups.Size(); ++i) delete groups[i];
  groups.RemoveAll();
  directions.RemoveAll();
  KyrGeoFactory* factory = body->GetFactory();
  // Without a factory the tolerance is 0.0, the strict comparison below can't succeed, and each
  // face gets its own group.
  const double tolerance = factory ? factory->GetTolerance().GetAngleTolerance() : 0.0;
  // The planar table in the order of its indices.
  std::vector<KyrFace*> ordered(_PlanarFaces.size() + 1, nullptr);
  // Walking by index makes the order of the results independent of how the container iterates. An
  // index nobody uses leaves a null slot, which makes the loop below fail.
  for (const auto& [face, index] : _PlanarFaces)
    if (index >= 1 && index < static_cast<int>(ordered.size())) ordered[index] = face;
  KyrListValKyrMathDirection found;
  KyrListPtrListPOfKyrFace faceGroups;
  auto drop = [&faceGroups]() {
    for (int i = 1; i <= faceGroups.Size(); ++i) delete faceGroups[i];
  };
  for (std::size_t i = 1; i < ordered.size(); ++i) {
    KyrFace* face = ordered[i];
    KyrMathVector normal;
    if (!face || !Utils::GetShellNormal(body, face, normal)) {
      drop();
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    const KyrMathDirection unit = Utils::Normalised(normal);
    int at = 0;
    // Compares with the normal of the group's first face, not a mean. Opposite normals don't
    // match, so the two sides of a slab form two groups.
    for (int k = 1; k <= found.Size() && at == 0; ++k)
      if (Utils::AngleBetween(found[k].GetVector(), unit.GetVector()) < tolerance) at = k;
    if (at == 0) {
      found.Append(unit);
      // Both lists must grow together, because the index at is used for either one.
      faceGroups.Append(new KyrListPtrKyrFace);
      at = found.Size();
    }
    faceGroups[at]->Append(face);
  }
  directions = found;
  // From here the caller owns the lists; until now drop had to free them on failure.
  groups = faceGroups;
  return 0;
}

// Only answers a question and changes no draft data: true when each face of the manifolds has a
// shell normal on the positive side of the direction.
bool KyrDraftManifoldCreatorBase::ReverseDraftData(const KyrMathDirection& direction,
                                                   const KyrListPtrKyrCellManifold& manifolds) {
  const bool managed = HaveCellManifoldManager();
  KyrBody* body = managed ? GetOutputBody() : nullptr;
  KyrLiveBody* liveBody = managed ? GetOutputLiveBody() : nullptr;
  if (!body || !liveBody || !GetConfig() || !GetFactory()) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  if (faces.Size() == 0) return false;
  for (KyrFace* face : faces) {
    KyrMathVector normal;
    if (!face || !Utils::GetShellNormal(body, face, normal)) return false;
    // Written as a negation so that a NaN product is refused as well. A perpendicular normal, with
    // product 0, also gives false.
    if (!(normal.Dot(direction.GetVector()) > 0.0)) return false;
  }
  return true;
}
