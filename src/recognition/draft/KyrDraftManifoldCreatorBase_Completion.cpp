// The completion of draft pieces after recognition: agreement of the draft data of each smooth
// skin, neutral faces, planar pieces between skins, and the removal of incomplete pieces.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrDraftAdvancedRecognizer.h"
#include "KyrDraftCreatorTools.h"
#include "KyrDraftManifoldCreatorBase.h"
#include "KyrEdge.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrMathPlane.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrtfoEdgeUtil.h"
#include "TopologicalBasic.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDeclarativeContext.h"
#include "live/KyrGMLiveDraftPortion.h"

using namespace KyrDraftCreatorTools;

namespace {

using Utils = KyrGMLiveDraftUtilities;

// Gives null both for a null seed and for a seed that is not a draft piece, so callers need a
// single test even after entries have been cleared.
KyrGMLiveDraftPiece* PieceOf(KyrDRepSeed* seed) { return seed ? seed->GetAsDraftPiece() : nullptr; }

// The angle between two directions folded into [0, pi/2].
bool HasData(const KyrGMLiveDraftPiece& piece) {
  // Both parts must be present; an angle without a pulling direction, or the reverse, cannot be
  // compared or passed on within a skin.
  double angle = 0.0;
  KyrMathDirection direction;
  return piece.HasAngle(angle) && piece.HasPullingDirection(direction);
}

bool HasNeutral(const KyrGMLiveDraftPiece& piece) {
  KyrListPtrKyrCell cells;
  return piece.HasNeutralCells(cells);
}

// Clears every entry of `seeds` equal to `seed`.
void ClearSeed(KyrListPtrKyrDRepSeed& seeds, KyrDRepSeed* seed) {
  // Entries are set to null rather than removed, which keeps the positions of the others stable
  // while loops run over the list. The completion removes the nulls between its steps.
  for (int i = 1; i <= seeds.Size(); ++i)
    if (seeds[i] == seed) seeds[i] = nullptr;
}

// The distinct non-null seeds holding the faces of `faces`.
void SeedsOfFaces(const KyrListPtrKyrFace& faces, const KyrListPtrKyrDRepSeed& seeds,
                  KyrListPtrKyrDRepSeed& out) {
  // Several faces may belong to one seed, so the seed is added at its first face only. The order
  // of `out` follows the faces.
  for (KyrFace* face : faces) {
    KyrDRepSeed* seed = KyrDRepSeed::Locate(face, seeds);
    if (seed && out.Locate(seed) == 0) out.Append(seed);
  }
}

// The faces of the non-null seeds (each once).
void FacesOfSeeds(const KyrListPtrKyrDRepSeed& seeds, KyrListPtrKyrFace& faces) {
  // Cleared entries are filtered out first, so that the seeds can be passed on while the list
  // still has holes.
  KyrListPtrKyrDRepSeed present;
  for (KyrDRepSeed* seed : seeds)
    if (seed) present.Append(seed);
  KyrDRepSeed::GetAllReps(present, faces);
}

void AppendOnce(KyrListPtrKyrCell& to, const KyrListPtrKyrCell& cells) {
  for (KyrCell* cell : cells)
    if (cell && to.Locate(cell) == 0) to.Append(cell);
}

// Every piece of `group` gets the union of their neutral cells, less the invalid candidates
// that are not cells of their neutral curves.
void HarmoniseNeutralCells(const KyrListPtrKyrDRepSeed& group) {
  // Collects from the whole group before writing to any piece, so each piece receives the same
  // set. With neutral cells {1, 2} and {2, 3} and cell 3 rejected by one piece, the result is {1,
  // 2}; if 3 also lies on a neutral curve of the group, it stays and the result is {1, 2, 3}.
  KyrListPtrKyrCell unionCells, curveCells, invalid;
  for (KyrDRepSeed* seed : group) {
    KyrGMLiveDraftPiece* piece = PieceOf(seed);
    if (!piece) continue;
    KyrListPtrKyrCell neutral, onCurves, rejected;
    KyrListPtrKyrCurve curves;
    if (piece->HasNeutralCells(neutral)) AppendOnce(unionCells, neutral);
    piece->GetNeutralCurves(curves, onCurves);
    AppendOnce(curveCells, onCurves);
    piece->GetInvalidNeutralCellCandidates(rejected);
    AppendOnce(invalid, rejected);
  }
  if (invalid.Size() > 0) {
    // A neutral curve outweighs a rejection, so its cells leave the invalid list before that list
    // is applied.
    for (KyrCell* cell : curveCells) invalid.RemoveValue(cell);
    if (invalid.Size() > 0)
      for (KyrCell* cell : invalid)
        while (unionCells.RemoveValue(cell) != 0) {
        }
  }
  for (KyrDRepSeed* seed : group)
    if (KyrGMLiveDraftPiece* piece = PieceOf(seed)) piece->SetNeutralCells(unionCells);
}

// Deletes the inner lists but keeps the slots as nulls, so positions already handed out stay valid
// and later loops can skip the emptied entries.
void DeleteLists(KyrListPtrListPOfKyrFace& lists) {
  for (int i = 1; i <= lists.Size(); ++i) {
    delete lists[i];
    lists[i] = nullptr;
  }
}

}  // namespace

// Works on the seeds in a fixed order: snap directions, give each smooth skin one angle and
// direction, carry these on to neighbours, then fill in neutral cells and drop what stays
// incomplete. Rejected seeds become null entries that are removed between steps. An early failure
// leaves `seeds` as far as the steps had come.
long KyrDraftManifoldCreatorBase::CompleteDraftPieces(KyrListPtrKyrDRepSeed& seeds) {
  // 1. The manager's objects and the tolerances.
  if (!HaveCellManifoldManager()) return kFailure;
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = GetConfig();
  if (!factory || !configuration) return kFailure;
  KyrBody* body = GetOutputBody();
  if (!body) {
    // The skins below need the body: without one there is nothing to complete on.
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  // Only reported: the steps here go on without a live body, unlike a missing body, which ends the
  // call.
  if (!GetOutputLiveBody()) KyrOrxnull(__FILE__, __LINE__);
  const KyrTolerance& tolerance = factory->GetTolerance();
  const double T = tolerance.GetAngleTolerance();
  const double e = tolerance.GetEpsgForLengthTest();  // the angular epsilon, see NAMES.md
  const double E = KyrTolerance::Default().GetEpsgForRelativeTest();
  // True when `a` is greater than `b` by more than a slack that has a part relative to the larger
  // magnitude and a fixed part, so values equal up to rounding do not count as exceeding.
  auto exceeds = [&](double a, double b) {
    return a - b > std::max(std::fabs(a), std::fabs(b)) * E + e;
  };
  double A = KyrPI;
  // Set again in case the failed query has written to the variable.
  if (!HasDraftMaxAngle(A)) A = KyrPI;
  double N = 0.0;
  if (!HasNeutralMaxAngle(N)) N = 0.0;

  KyrFace* tracked = nullptr;
  GetTrackedDraftFace(factory, tracked);
  auto dump = [&](const char* title) {
    if (!tracked) return;
    KyrOrxOutput::GetOut() << title << "\n";
    DumpDraftPiece(KyrDRepSeed::Locate(tracked, seeds));
  };
  dump("CompleteDraftPieces: Start");

  // 2. Nothing to complete without a non-planar piece.
  bool nonPlanar = false, logicalNonPlanar = false;
  for (KyrDRepSeed* seed : seeds) {
    KyrGMLiveDraftPiece* piece = PieceOf(seed);
    if (!piece || piece->IsPlanarGeometry()) continue;
    nonPlanar = true;
    // Remembered for the last steps, where a planar piece may then borrow neutral cells only from
    // a donor of detection type 1.
    if (piece->GetDetectionType() == 1) logicalNonPlanar = true;
  }
  if (!nonPlanar) return 0;

  // 3. Logical planar data, then the snaps.
  RecoverLogicalPlanarDraftDataFromNeutralFaces(seeds, T, e);
  dump("RecoverLogicalPlanarDraftDataFromNeutralFaces: Output");
  // Either snap failing ends the call. No skin list has been allocated yet, so there is nothing to
  // release.
  if (KyrFailed(SnapGeometricalPullingDirectionsToLogicalDirections(seeds, T))) return kFailure;
  if (KyrFailed(SnapPullingDirectionsToCardinalDirections(seeds, T))) return kFailure;
  dump("PreprocessDraftPieces: Output");

  // 4. Smooth skins; geometric pieces incompatible with the logical data of their skin go.
  KyrListPtrListPOfKyrFace skins;
  {
    KyrListPtrKyrFace all;
    FacesOfSeeds(seeds, all);
    TopologicalBasic::GetSmoothSkins(configuration, factory, all, body, skins);
  }
  // The size is read again at each turn, because a skin that loses pieces causes all skins to be
  // computed anew and appended. The old slots are null by then, and the loop goes on into the new
  // ones. Each such round clears at least one seed, so it comes to an end.
  for (int s = 1; s <= skins.Size(); ++s) {
    KyrListPtrKyrFace* skin = skins[s];
    if (!skin) continue;
    skin->RemoveDuplicates();
    std::vector<KyrGMLiveDraftPiece*> logical, others;
    std::vector<KyrGMLiveDraftPiece*> seen;
    for (KyrFace* face : *skin) {
      KyrGMLiveDraftPiece* piece = PieceOf(KyrDRepSeed::Locate(face, seeds));
      if (!piece || std::find(seen.begin(), seen.end(), piece) != seen.end()) continue;
      // A piece with several faces in the skin must be judged once.
      seen.push_back(piece);
      if (!HasData(*piece)) continue;
      (piece->GetDetectionType() == 1 ? logical : others).push_back(piece);
    }
    if (logical.empty() || others.empty()) continue;
    std::vector<KyrGMLiveDraftPiece*> marked;
    // The first logical piece of the skin is the reference for all the others.
    for (KyrGMLiveDraftPiece* piece : others)
      if (!piece->IsCompatible(logical.front(), T + e, true)) marked.push_back(piece);
    if (marked.empty()) continue;
    // The seeds are cleared before the faces are collected again, so the new skins are built
    // without the faces of the rejected pieces.
    for (KyrGMLiveDraftPiece* piece : marked) ClearSeed(seeds, piece);
    DeleteLists(skins);
    KyrListPtrKyrFace remaining;
    FacesOfSeeds(seeds, remaining);
    KyrListPtrListPOfKyrFace again;
    TopologicalBasic::GetSmoothSkins(configuration, factory, remaining, body, again);
    // The new lists are released through `skins` at the end of the completion.
    skins.Append(again);
  }

  // 5. Pulling direction propagation in the skins.
  KyrListPtrListPOfKyrDRepSeed skinSeeds;
  // These lists run parallel to `skins`. Each turn of the loop appends to all of them, also for a
  // null skin, so one index `s` fits them all.
  KyrRawCollint noDirection, noNeutral;
  KyrListValKyrMathDirection skinDirections;
  KyrRawColldouble skinAngles;
  for (int s = 1; s <= skins.Size(); ++s) {
    noDirection.Append(1);
    noNeutral.Append(0);
    skinDirections.Append(KyrMathDirection(1, 0, 0));
    skinAngles.Append(0.0);
    KyrListPtrKyrFace* skin = skins[s];
    if (!skin) {
      skinSeeds.Append(nullptr);
      continue;
    }
    auto* own = new KyrListPtrKyrDRepSeed;
    // Filled only when the skin is accepted or has no direction at all. A rejected skin keeps an
    // empty list, by which the later steps know to pass it over.
    skinSeeds.Append(own);
    KyrListPtrKyrDRepSeed members;
    SeedsOfFaces(*skin, seeds, members);
    KyrListValKyrMathDirection directions;
    std::vector<double> angles;
    std::vector<bool> logicalFlags;
    for (KyrDRepSeed* seed : members) {
      KyrGMLiveDraftPiece* piece = PieceOf(seed);
      double angle = 0.0;
      KyrMathDirection direction;
      // Pieces lacking data have no say in the agreement, yet they are still in `members` and
      // receive the common values below.
      if (!piece || !piece->HasAngle(angle) || !piece->HasPullingDirection(direction)) continue;
      directions.Append(direction);
      angles.push_back(angle);
      logicalFlags.push_back(piece->GetDetectionType() == 1);
    }
    if (directions.Size() == 0) {
      *own = members;
      continue;
    }
    noDirection[s] = 0;
    bool agree = true;
    int logicalCount = 0;
    for (int i = 1; i <= directions.Size() && agree; ++i) {
      if (logicalFlags[i - 1]) ++logicalCount;
      // Every pair is compared, not just neighbours, since small differences could otherwise add
      // up along the skin. The folded angle lets a direction agree with its opposite.
      for (int j = i + 1; j <= directions.Size(); ++j)
        if (!(Folded(directions[i].GetVector(), directions[j].GetVector()) < T + e)) {
          agree = false;
          break;
        }
    }
    bool accepted = true;
    if (!agree) {
      double angle = 0.0;
      KyrMathDirection direction;
      if (logicalCount > 0 ||
          !FindCompatibleDraftDataUsingDrivenRecognition(*skin, directions, T, angle, direction)) {
        accepted = false;
      } else {
        // The recognised pair replaces all the individual votes, so the mean below is simply its
        // angle.
        directions.RemoveAll();
        directions.Append(direction);
        angles.assign(1, angle);
        logicalFlags.assign(1, false);
      }
    }
    double mean = 0.0;
    if (accepted) {
      for (double angle : angles) mean += angle;
      mean /= static_cast<double>(angles.size());
      bool anglesAgree = true;
      // Compared with the mean and not pair by pair: angles of 3, 3 and 6 degrees have a mean of
      // 4, and the last one misses it by 2.
      for (double angle : angles)
        if (std::fabs(angle - mean) > T + e) anglesAgree = false;
      if (!anglesAgree) {
        // A closed band (a border of several edge loops) may carry varying angles.
        KyrListPtrKyrEdge borders;
        KyrGMTessformUtilities::GetBorders(*skin, borders, nullptr, 1, nullptr);
        KyrListPtrListPOfKyrEdge groups;
        KyrGMTessformUtilities::GetGroupsOfConnexEdges(borders, *body, groups);
        accepted = groups.Size() > 1;
        for (int g = 1; g <= groups.Size(); ++g) delete groups[g];
      }
    }
    // The whole skin goes: its list is deleted and its seeds are cleared, so none of its pieces
    // reaches the later steps with contradictory data.
    if (!accepted) {
      delete skins[s];
      skins[s] = nullptr;
      for (KyrDRepSeed* seed : members) ClearSeed(seeds, seed);
      continue;
    }
    KyrMathDirection skinDirection;
    double skinAngle = mean;
    const auto firstLogical = std::find(logicalFlags.begin(), logicalFlags.end(), true);
    if (firstLogical == logicalFlags.end()) {
      // Each direction is summed with the sense of the running sum: directions that agree up
      // to their sense (the agreement above folds the angle) must not cancel out.
      KyrMathVector sum;
      // For (0, 0, 1) followed by (0, 0, -1) the dot product is -1, so the second is subtracted
      // and the sum stays along +z; a plain sum would be zero and have no direction.
      for (const KyrMathDirection& direction : directions) {
        const KyrMathVector v = direction.GetVector();
        sum = sum.Dot(v) < 0.0 ? sum - v : sum + v;
        sum = Utils::Normalised(sum).GetVector();
      }
      skinDirection = Utils::Normalised(sum);
    } else {
      // A logical piece overrides the averages with its own direction and angle. The index gets 1
      // added because the list of directions is 1-based while the vectors are 0-based.
      const int at = static_cast<int>(firstLogical - logicalFlags.begin()) + 1;
      skinDirection = directions[at];
      skinAngle = angles[at - 1];
    }
    skinDirections[s] = skinDirection;
    skinAngles[s] = skinAngle;
    for (KyrDRepSeed* seed : members) {
      KyrGMLiveDraftPiece* piece = PieceOf(seed);
      if (!piece) continue;
      // Pieces are stored with an angle that is not negative: -0.05 along +z becomes 0.05 along
      // -z, which describes the same draft. The per-skin lists keep the signed pair.
      if (skinAngle < 0.0) {
        piece->SetAngle(-skinAngle);
        piece->SetPullingDirection(-skinDirection);
      } else {
        piece->SetAngle(skinAngle);
        piece->SetPullingDirection(skinDirection);
      }
    }
    *own = members;
  }
  dump("Pulling Direction Propagation in Draft Skins: Output");

  // 6. Extended propagation to skins without direction.
  for (int s = 1; s <= skins.Size(); ++s) {
    // Only skins in which no piece had data are left with the flag at 1; agreed and rejected skins
    // both have 0.
    if (noDirection[s] != 1 || !skinSeeds[s]) continue;
    bool geometric = false;
    for (KyrDRepSeed* seed : *skinSeeds[s]) {
      KyrGMLiveDraftPiece* piece = PieceOf(seed);
      if (piece && piece->GetDetectionType() == 2 && !piece->IsPlanarGeometry()) geometric = true;
    }
    if (geometric) DoLocalDrivenRecognition(body, seeds, *skinSeeds[s]);
  }
  dump("Extended Pulling Direction Propagation: Output");

  // 7. Neutral faces around the pieces; skins without any.
  RecoverAdjacentNeutralFaces(seeds, seeds, T, e, false);
  dump("RecoverAdjacentNeutralFaces: Output");
  for (int s = 1; s <= skins.Size(); ++s) {
    if (!skinSeeds[s]) continue;
    bool any = false;
    // One piece with neutral cells is enough for the whole skin, since the cells are shared out
    // among its pieces further down.
    for (KyrDRepSeed* seed : *skinSeeds[s])
      if (KyrGMLiveDraftPiece* piece = PieceOf(seed)) any = any || HasNeutral(*piece);
    noNeutral[s] = any ? 0 : 1;
  }

  // 8. Across fillets.
  PropagateToPlanarFacesViaFillets(seeds, skins, skinSeeds, T, e, noDirection, skinDirections,
                                   skinAngles, noNeutral, tracked);
  dump("Propagate to Planar Faces Via Fillets: Output");

  // 9. Global data completion.
  KyrListValKyrMathDirection candidates;
  KyrRawCollint counts;
  if (FindPullingDirectionCandidates(seeds, T, e, candidates, counts) == 0 &&
      candidates.Size() > 0) {
    dump("FindPullingDirectionCandidates: Output");
    // Stored in the member before the global pass runs, so the candidates outlast this call.
    pullingDirectionCandidates_ = candidates;
    const long global = ReuseGlobalPullingDirectionsForPlanarPieces(seeds, T, e);
    dump("ReuseGlobalPullingDirectionsForPlanarPieces: Output");
    // The local passes follow only when the global one reports a result other than 0. Neutral
    // faces are recovered before each local pass, so that the second one starts from the state the
    // first has produced.
    if (global != 0) {
      RecoverAdjacentNeutralFaces(seeds, seeds, T, e, false);
      dump("RecoverAdjacentNeutralFaces: Output");
      ReuseLocalPullingDirectionsForPlanarPieces(seeds, T, e, false, tracked);
      dump("ReuseLocalPullingDirectionsForPlanarPieces (First Pass): Output");
      RecoverDraftPiecesIsoTypes(seeds);
      dump("RecoverDraftPiecesIsoTypes: Output");
      RecoverAdjacentNeutralFaces(seeds, seeds, T, e, false);
      dump("RecoverAdjacentNeutralFaces: Output");
      ReuseLocalPullingDirectionsForPlanarPieces(seeds, T, e, true, tracked);
      dump("ReuseLocalPullingDirectionsForPlanarPieces (Second Pass): Output");
    }
    // Comes after the last attempts to assign a direction, so a piece is not discarded while one
    // could still be found for it.
    FilterPiecesWithoutPullingDirection(seeds);
    dump("FilterPiecesWithoutPullingDirection: Output");
    RecoverDraftPiecesIsoTypes(seeds);
    dump("RecoverDraftPiecesIsoTypes: Output");
    RecoverAdjacentNeutralFaces(seeds, seeds, T, e, false);
    dump("RecoverAdjacentNeutralFaces: Output");
  } else {
    dump("Global Data Completion: Output");
  }

  // 10. Planar pieces that are a draft for one skin and a neutral face for another.
  const double limit = std::max(0.0, KyrPI / 2.0 - A - N);
  // A plane drafted by at most A along one direction has its normal at least 90 - A degrees from
  // it. If that normal is also within N of the other direction, the two are at least 90 - A - N
  // degrees apart; 10 and 5 give 75. Pairs closer than this cannot share such a plane and are
  // skipped. With the default A the limit is 0.
  for (int i = 1; i <= skins.Size(); ++i) {
    if (noDirection[i] != 0 || !skinSeeds[i] || skinSeeds[i]->Size() == 0) continue;
    for (int j = i + 1; j <= skins.Size(); ++j) {
      if (noDirection[j] != 0 || !skinSeeds[j] || skinSeeds[j]->Size() == 0) continue;
      const KyrMathDirection& di = skinDirections[i];
      const KyrMathDirection& dj = skinDirections[j];
      if (!exceeds(Folded(di.GetVector(), dj.GetVector()), limit)) continue;
      for (int k = 1; k <= seeds.Size(); ++k) {
        KyrGMLiveDraftPiece* piece = PieceOf(seeds[k]);
        KyrMathPlane plane;
        if (!piece || !piece->IsPlanarGeometry() || piece->GetDetectionType() != 2 ||
            piece->IsComplete() || !piece->GetDraftPlane(plane))
          continue;
        const KyrMathVector n = plane.GetNormal().GetVector();
        double a1 = 0.0, a2 = 0.0;
        const long r1 = ComputePlanarFaceAngleFromPullingDirection(seeds[k], di, T, e, a1);
        const long r2 = ComputePlanarFaceAngleFromPullingDirection(seeds[k], dj, T, e, a2);
        // A return value of 1 for either direction leaves the piece in place.
        if (r1 == 1 || r2 == 1) continue;
        const double b1 = Folded(n, di.GetVector());
        const double b2 = Folded(n, dj.GetVector());
        // The piece goes when it fits as a draft for one skin, with its angle within A, while its
        // normal is within N of the other skin's direction, as a neutral face would be. Both
        // assignments are tried.
        if ((r1 == 0 && !exceeds(a1, A) && !exceeds(b2, N)) ||
            (r2 == 0 && !exceeds(a2, A) && !exceeds(b1, N)))
          seeds[k] = nullptr;
      }
    }
  }
  // `skinSeeds` may still point to seeds that have left this list, which is why the last recovery
  // checks membership again.
  seeds.RemoveNulls();
  dump("FilterPlanarDraftsBetweenIncompatiplePullDir: Output");

  // 11. One set of neutral cells per skin.
  for (int s = 1; s <= skins.Size(); ++s)
    if (skinSeeds[s] && skinSeeds[s]->Size() > 0) HarmoniseNeutralCells(*skinSeeds[s]);
  dump("Harmonize Neutral Faces: Output");

  // 12. Pieces without neutral faces.
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "***Draft pieces without neutral faces: BEGIN***\n";
  // Two ways of sparing a piece without neutral faces: the planar mode spares planar pieces, and
  // the relaxed mode spares pieces that border on fillets. The setting read below can turn on the
  // relaxed mode with 1, or the planar mode in its place with 2.
  bool planarMode = allowRemoteNeutral_;
  bool relaxedMode = false;
  if (GetDeclarativeApplication() == 6 && GetDeclarativeContext()) {
    int industry = 0;
    GetDeclarativeContext()->GetIndustry(industry);
    if (industry == 13) {
      const int relax = DebugValue("RelaxDraftNeutral");
      if (relax == 1) relaxedMode = true;
      if (relax == 2) {
        planarMode = true;
        relaxedMode = false;
      }
    }
  }
  KyrListPtrKyrFace filletFaces;
  for (KyrFace* face : filletFaces_) filletFaces.Append(face);
  const bool visual = DebugValue("DraftVisualDebugNoNeutral") != 0;
  KyrListPtrKyrFace visualFaces;
  // Pieces spared for now. They stay in `seeds`, but must borrow neutral cells from a complete
  // piece below or be dropped after all.
  std::vector<KyrGMLiveDraftPiece*> listed;
  for (int k = 1; k <= seeds.Size(); ++k) {
    KyrGMLiveDraftPiece* piece = PieceOf(seeds[k]);
    if (!piece) {
      seeds[k] = nullptr;
      continue;
    }
    if (piece->IsComplete()) continue;
    double angle = 0.0;
    KyrMathDirection direction;
    // Such a piece is incomplete for a reason that borrowing neutral cells cannot mend: it lacks
    // an angle or a direction, or it has neutral cells already.
    if (!piece->HasAngle(angle) || !piece->HasPullingDirection(direction) || HasNeutral(*piece)) {
      seeds[k] = nullptr;
      continue;
    }
    KyrListPtrKyrFace faces;
    piece->GetRep(faces);
    if (faces.Size() == 1) {
      const KyrMathVector d = direction.GetVector();
      out << "F_" << TagOf(faces[1]) << " pulldir (" << d.GetX() << ", " << d.GetY() << ", "
          << d.GetZ() << "), draft angle = " << angle * 180.0 / KyrPI << " deg\n";
      if (visual) visualFaces.Append(faces[1]);
    }
    bool keep = false;
    if (planarMode && piece->IsPlanarGeometry()) keep = true;
    // In the relaxed mode the piece must share edges with the known fillet faces, and the
    // continuity over all its borders must come out as 2.
    if (!keep && relaxedMode && faces.Size() > 0 && filletFaces.Size() > 0) {
      KyrListPtrKyrEdge shared;
      KyrListPtrKyrFace onPiece, onFillets;
      KyrGMTessformUtilities::GetCommonBoundingEdges(faces, filletFaces, shared, onPiece,
                                                     onFillets);
      if (shared.Size() > 0 && onPiece.Size() > 0 && onFillets.Size() > 0) {
        out << "potential need for neutral\n";
        KyrListPtrKyrEdge edges;
        for (KyrFace* face : faces) {
          KyrListPtrKyrEdge own;
          KyrGMTessformUtilities::GetBorders(face, own);
          edges.Append(own);
        }
        if (KyrGMTessformUtilities::GetEdgeContinuity(configuration, body, edges, true, nullptr) ==
            2)
          keep = true;
      }
    }
    if (keep)
      listed.push_back(piece);
    else
      seeds[k] = nullptr;
  }
  if (visualFaces.Size() > 0) {
    KyrListPtrKyrEdge edges;
    KyrGMTessformUtilities::GetEdgesFromOuterLoop(visualFaces, edges);
    KyrtfoEdgeUtil::PutColorOnEdgeList(edges, 0, 15, 15);
    KyrtfoEdgeUtil::SetEdgeListThickness(edges, 3, 0);
  }
  // The nulls go before the search for donors, so that it runs over the surviving seeds.
  seeds.RemoveNulls();
  for (KyrGMLiveDraftPiece* piece : listed) {
    double ownAngle = 0.0;
    KyrMathDirection ownDirection;
    piece->HasAngle(ownAngle);
    piece->HasPullingDirection(ownDirection);
    KyrListPtrKyrCell invalid;
    piece->GetInvalidNeutralCellCandidates(invalid);
    KyrListPtrKyrCell retained;
    bool haveRetained = false, found = false;
    for (KyrDRepSeed* seed : seeds) {
      KyrGMLiveDraftPiece* donor = PieceOf(seed);
      // A donor must be complete and curved, so the spared pieces cannot lend to each other.
      if (!donor || donor == piece || !donor->IsComplete() || donor->IsPlanarGeometry()) continue;
      KyrListPtrKyrCell cells;
      double angle = 0.0;
      KyrMathDirection direction;
      if (!donor->HasNeutralCells(cells) || !donor->HasPullingDirection(direction) ||
          !donor->HasAngle(angle))
        continue;
      // The angle is not folded here, unlike in the agreement within a skin: a donor that pulls
      // the opposite way does not match.
      if (!(Utils::AngleBetween(direction.GetVector(), ownDirection.GetVector()) < T)) continue;
      if (planarMode && !(std::fabs(angle - ownAngle) < T)) continue;
      if (!haveRetained || cells.Size() < retained.Size()) {
        retained = cells;
        haveRetained = true;
      }
      // A donor with several cells leaves open which of them is meant, so only one with a single
      // cell can end the search.
      if (cells.Size() != 1) continue;
      if (planarMode) {
        // In the planar mode the cell must not be among those the piece has rejected. If the body
        // has logical curved pieces, the donor must be a logical one as well.
        if (invalid.Locate(cells[1]) == 0 && (!logicalNonPlanar || donor->GetDetectionType() == 1))
          found = true;
      } else if (relaxedMode) {
        found = true;
      }
      if (found) break;
    }
    if (found)
      piece->SetNeutralCells(retained);
    else
      ClearSeed(seeds, piece);
  }
  seeds.RemoveNulls();
  out << "***Draft pieces without neutral faces: END***\n";
  dump("Remove Incomplete Draft Pieces: Output");

  // 13. Last neutral recovery per skin.
  for (int s = 1; s <= skins.Size(); ++s) {
    if (!skinSeeds[s] || skinSeeds[s]->Size() == 0) continue;
    KyrListPtrKyrDRepSeed present;
    bool logical = false;
    for (KyrDRepSeed* seed : *skinSeeds[s]) {
      // Steps since the skins were built may have dropped this seed, so only those still in the
      // list take part.
      if (!seed || seeds.Locate(seed) == 0) continue;
      present.Append(seed);
      if (KyrGMLiveDraftPiece* piece = PieceOf(seed))
        logical = logical || piece->GetDetectionType() == 1;
    }
    // Skins with a logical piece keep the neutral cells they have; the last recovery is for purely
    // geometric skins.
    if (present.Size() == 0 || logical) continue;
    for (KyrDRepSeed* seed : present) RecoverAdjacentNeutralFaces(seed, seeds, T, e, true);
    // The recovery runs seed by seed and can leave different sets within one skin, so they are
    // brought into line once more.
    HarmoniseNeutralCells(present);
  }

  // 14.
  DeleteLists(skins);
  // Deletes just the lists, not the seeds in them, which the caller goes on using. Slots of null
  // skins hold null, and deleting null has no effect.
  for (int s = 1; s <= skinSeeds.Size(); ++s) delete skinSeeds[s];
  return 0;
}
