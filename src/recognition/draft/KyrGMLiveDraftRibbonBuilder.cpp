/*
 * Turns complete draft pieces into draft data records, from which ribbons can be made. Run picks
 * the pieces that touch no unfinished draft piece smoothly, groups them by angle, pulling
 * direction and neutral cells, splits each group into smooth skins and stores one record per
 * accepted skin. GetDraftData then reads a record by its position and translates its faces into
 * cell manifolds, so Run must come first. The builder owns the records: a new Run or the
 * destructor deletes them. The grouping functions return parallel lists that share one index from
 * 1.
 */
#include "KyrGMLiveDraftRibbonBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrDraftData.h"
#include "KyrFace.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrGMLiveDraftPortion.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrGMLiveDraftRibbonBuilder, kyrorxPoolTEMP, 4)

namespace {

constexpr long kFailure = static_cast<long>(0x80004005L);
// Upper bound on the passes of the direction grouping, each of which makes one group.
constexpr int kMaxDirectionGroups = 99;

// Deletes the lists but not the pieces in them: the same pieces stand in several groupings at once
// and are still used after one grouping is dropped.
void DeleteGroups(KyrListPtrListPOfKyrGMLiveDraftPiece& groups) {
  for (int i = 1; i <= groups.Size(); ++i) delete groups[i];
  groups.RemoveAll();
}

// Compares membership in both directions, so order does not matter: {A, B} equals {B, A}, while
// {A} and {A, B} differ because B is not found in the first.
bool SameSet(const KyrListPtrKyrCell& a, const KyrListPtrKyrCell& b) {
  for (KyrCell* cell : a)
    if (b.Locate(cell) == 0) return false;
  for (KyrCell* cell : b)
    if (a.Locate(cell) == 0) return false;
  return true;
}

}  // namespace

KyrGMLiveDraftRibbonBuilder::KyrGMLiveDraftRibbonBuilder(KyrSoftwareConfiguration* configuration,
                                                         KyrGeoFactory* factory, KyrBody* body,
                                                         const KyrListPtrKyrCellManifold& manifolds,
                                                         const KyrListPtrKyrDRepSeed& seeds,
                                                         KyrLiveBody* liveBody)
    : configuration_(configuration),
      factory_(factory),
      body_(body),
      liveBody_(liveBody),
      seeds_(seeds),
      manifolds_(manifolds) {
  // One angular tolerance serves both groupings. Without a factory it is 0, so only equal angles
  // share a group and, the direction test being strict, each piece gets a direction group of its
  // own.
  const double tolerance = factory ? factory->GetTolerance().GetAngleTolerance() : 0.0;
  angleTolerance_ = tolerance;
  directionTolerance_ = tolerance;
}

KyrGMLiveDraftRibbonBuilder::~KyrGMLiveDraftRibbonBuilder() { DeleteResults(); }

void KyrGMLiveDraftRibbonBuilder::DeleteResults() {
  for (int i = 1; i <= results_.Size(); ++i) delete results_[i];
  results_.RemoveAll();
}

// Keeps a complete piece unless one of its smooth neighbours belongs to a draft piece that is
// still incomplete; such a piece is left out of the grouping altogether. Neighbours without a
// seed, or whose seed is no draft piece, do not count against it. Without a body there is no
// adjacency to test, and each complete piece is kept.
void KyrGMLiveDraftRibbonBuilder::CollectIsolatedCompletePieces(
    KyrListPtrKyrGMLiveDraftPiece& pieces) const {
  pieces.RemoveAll();
  KyrGMTessformUtilities utilities(configuration_);
  for (KyrDRepSeed* seed : seeds_) {
    KyrGMLiveDraftPiece* piece = seed ? seed->GetAsDraftPiece() : nullptr;
    if (!piece || !piece->IsComplete()) continue;
    KyrListPtrKyrFace own, adjacent, smooth;
    piece->GetRep(own);
    bool isolated = true;
    if (body_) {
      KyrGMTessformUtilities::GetAdjacentFaces(own, *body_, adjacent);
      // Removes the piece's own faces and repeated ones, so that only real neighbours go into the
      // sharpness test.
      KyrListPtrKyrFace candidates;
      for (KyrFace* face : adjacent)
        if (face && own.Locate(face) == 0 && candidates.Locate(face) == 0) candidates.Append(face);
      utilities.GetConnectedFacesProvidedSharpness(own, candidates, 2, smooth);
      for (KyrFace* face : smooth) {
        KyrDRepSeed* other = KyrDRepSeed::Locate(face, seeds_);
        KyrGMLiveDraftPiece* neighbour = other ? other->GetAsDraftPiece() : nullptr;
        if (neighbour && !neighbour->IsComplete()) {
          isolated = false;
          break;
        }
      }
    }
    if (isolated) pieces.Append(piece);
  }
}

// Returns 0 on success, the grouping's own result if that fails, and kFailure when its lists do
// not match. Records from an earlier call are deleted first, so positions handed out before are no
// longer valid.
long KyrGMLiveDraftRibbonBuilder::Run() {
  DeleteResults();
  KyrListPtrKyrGMLiveDraftPiece pieces;
  CollectIsolatedCompletePieces(pieces);
  KyrListPtrListPOfKyrGMLiveDraftPiece groups;
  KyrRawColldouble angles;
  KyrListValKyrMathDirection directions;
  KyrListPtrListPOfKyrCell neutrals;
  long result =
      GroupDraftPiecesByDraftData(pieces, configuration_, body_, angleTolerance_,
                                  directionTolerance_, groups, angles, directions, neutrals);
  // The grouping allocates the group lists and the neutral cell lists and leaves them to the
  // caller, so each way out after this point has to go through here.
  auto cleanup = [&]() {
    DeleteGroups(groups);
    for (int i = 1; i <= neutrals.Size(); ++i) delete neutrals[i];
    neutrals.RemoveAll();
  };
  if (result != 0) {
    cleanup();
    return result;
  }
  // The loop below reads the angle, direction and neutral cells of group `g` at that same index,
  // which is only valid when the four lists have equal length.
  if (groups.Size() != angles.Size() || groups.Size() != directions.Size() ||
      groups.Size() != neutrals.Size()) {
    cleanup();
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  // Holds the pieces of all groups, not just the current one; the logical draft data further down
  // is looked up in this whole set.
  KyrListPtrKyrDRepSeed isolated;
  for (KyrGMLiveDraftPiece* piece : pieces) isolated.Append(piece);
  for (int g = 1; g <= groups.Size(); ++g) {
    KyrListPtrKyrFace groupFaces;
    for (KyrGMLiveDraftPiece* piece : *groups[g]) {
      KyrListPtrKyrFace rep;
      piece->GetRep(rep);
      for (KyrFace* face : rep)
        if (face && groupFaces.Locate(face) == 0) groupFaces.Append(face);
    }
    // Pieces of one group can lie apart on the body. If F1 and F2 join smoothly and F5 stands
    // alone, the group gives two skins and so up to two records with the same grouped values.
    KyrListPtrListPOfKyrFace skins;
    TopologicalBasic::GetSmoothSkins(configuration_, factory_, groupFaces, body_, skins);
    KyrListPtrKyrDRepSeed groupSeeds;
    for (KyrGMLiveDraftPiece* piece : *groups[g]) groupSeeds.Append(piece);
    for (KyrListPtrKyrFace* skin : skins) {
      // Restricts the skin to faces of the group and drops repeats; a null or foreign skin leaves
      // the list empty and is skipped below.
      KyrListPtrKyrFace faces;
      if (skin)
        for (KyrFace* face : *skin)
          if (groupFaces.Locate(face) != 0 && faces.Locate(face) == 0) faces.Append(face);
      // A skin is accepted only if it fills its cell manifolds completely. If the skin is {F1, F2}
      // and the manifold of F2 also holds F3, no record is made, since the ribbon would take in a
      // face that was not grouped. Without a live body this test is left out.
      bool covers = faces.Size() > 0;
      if (covers && liveBody_) {
        KyrListPtrKyrCellManifold cms;
        KyrGMTessformUtilities::GetCellManifolds(faces, liveBody_, cms);
        KyrListPtrKyrFace cmFaces;
        KyrGMTessformUtilities::GetFaces(cms, cmFaces);
        for (KyrFace* face : cmFaces)
          if (faces.Locate(face) == 0) covers = false;
      }
      if (!covers) continue;
      // Gathers what the pieces under the skin's faces contribute. Several faces can belong to the
      // same piece, hence the check for repeats before each append.
      bool logical = false;
      KyrListPtrKyrFace unaffected, sources;
      KyrListValShort isoDirs;
      int common = 0;
      bool commonLost = false;
      for (KyrFace* face : faces) {
        KyrDRepSeed* seed = KyrDRepSeed::Locate(face, groupSeeds);
        KyrGMLiveDraftPiece* piece = seed ? seed->GetAsDraftPiece() : nullptr;
        short iso = 0;
        if (piece) {
          if (piece->GetDetectionType() == 1) logical = true;
          KyrListPtrKyrFace list;
          if (piece->HasUnAffectedFacesToDraft(list))
            for (KyrFace* f : list)
              if (unaffected.Locate(f) == 0) unaffected.Append(f);
          KyrListPtrKyrFace pieceSources;
          piece->GetPullingDirectionSourceFaces(pieceSources);
          for (KyrFace* f : pieceSources)
            if (sources.Locate(f) == 0) sources.Append(f);
          iso = static_cast<short>(piece->GetIsoParDir());
        }
        // Appended for each face, 0 included, so that the position in `isoDirs` equals the
        // position in `faces`; GetDraftData relies on this match.
        isoDirs.Append(iso);
        // Only 1 and 2 take part in the common value. Directions 1, 0, 1 give a common 1, while 1,
        // 2, 1 lose it for good, and the record then gets no common direction.
        if (!commonLost && (iso == 1 || iso == 2)) {
          if (common == 0)
            common = iso;
          else if (common != iso)
            commonLost = true;
        }
      }
      auto* data = new KyrDraftData(faces, logical);
      if (!data) {
        for (KyrListPtrKyrFace* s : skins) delete s;
        cleanup();
        KyrOrxnull(__FILE__, __LINE__);
        return kFailure;
      }
      data->SetUnAffectedFacesToDraft(unaffected);
      if (!commonLost && common != 0) data->SetIsoParDir(common);
      data->SetIsoParDirs(isoDirs);
      double angle = 0.0;
      KyrMathDirection direction;
      // Values found by the logical lookup take precedence over the group's, which are only a
      // midpoint angle and a mean direction over pieces within the tolerance.
      if (KyrGMLiveDraftUtilities::GetLogicalDraftData(faces, isolated, angle, direction)) {
        data->SetAngle(angle);
        data->SetPullingDirection(direction);
      } else {
        data->SetAngle(angles[g]);
        data->SetPullingDirection(directions[g]);
      }
      // The dereference holds because the grouping stores an empty list, not null, for pieces
      // without neutral cells.
      data->SetNeutralCells(*neutrals[g]);
      if (sources.Size() > 0) data->SetPullingDirectionSourceFaces(sources);
      results_.Append(data);
    }
    // The skins are allocated for this group alone and must be deleted before the next group gets
    // its own.
    for (KyrListPtrKyrFace* s : skins) delete s;
  }
  cleanup();
  return 0;
}

// Reads record `position`, counted from 1. The lists and `logical` are reset first, so a bad
// position or null record leaves them empty and false; `angle` and `direction` are not reset, and
// the caller should set them beforehand. `isoDirs` gets one entry per manifold of `drafted`, in
// the same order.
void KyrGMLiveDraftRibbonBuilder::GetDraftData(int position, KyrListPtrKyrCellManifold& drafted,
                                               KyrListPtrKyrCellManifold& unaffected,
                                               KyrListPtrKyrCellManifold& sources, double& angle,
                                               KyrMathDirection& direction,
                                               KyrListPtrKyrCell& neutralCells, bool& logical,
                                               KyrListValShort& isoDirs) const {
  drafted.RemoveAll();
  unaffected.RemoveAll();
  sources.RemoveAll();
  neutralCells.RemoveAll();
  isoDirs.RemoveAll();
  logical = false;
  if (position < 1 || position > results_.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrDraftData* data = results_[position];
  if (!data) return;
  KyrListPtrKyrFace faces;
  data->GetFaces(faces);
  KyrGMTessformUtilities::GetCellManifolds(faces, liveBody_, drafted);
  if (!data->HasAngle(angle)) KyrOrxnull(__FILE__, __LINE__);
  if (!data->HasPullingDirection(direction)) KyrOrxnull(__FILE__, __LINE__);
  if (!data->HasNeutralCells(neutralCells)) KyrOrxnull(__FILE__, __LINE__);
  KyrListPtrKyrFace list;
  data->GetUnAffectedFacesToDraft(list);
  if (list.Size() > 0) KyrGMTessformUtilities::GetCellManifolds(list, liveBody_, unaffected);
  data->GetPullingDirectionSourceFaces(list);
  if (list.Size() > 0) KyrGMTessformUtilities::GetCellManifolds(list, liveBody_, sources);
  logical = data->HasLogicalPiece();
  KyrListValShort perFace;
  data->GetIsoParDirs(perFace);
  for (KyrCellManifold* manifold : drafted) {
    KyrListPtrKyrCell cells;
    if (manifold) manifold->GetCells(cells);
    // A manifold gets a direction only if all its cells agree: 1, 1 gives 1, but 1, 2 or 1, 0
    // gives 0. A cell that is no face of the record counts as 0, and a manifold without cells also
    // ends with 0.
    short shared = 0;
    bool first = true;
    for (KyrCell* cell : cells) {
      KyrFace* face = dynamic_cast<KyrFace*>(cell);
      const int at = face ? faces.Locate(face) : 0;
      const short iso = (at > 0 && at <= perFace.Size()) ? perFace[at] : 0;
      if (first) {
        shared = iso;
        first = false;
      } else if (iso != shared) {
        shared = 0;
        break;
      }
    }
    isoDirs.Append(shared);
  }
}

// ---- grouping ----

long KyrGMLiveDraftRibbonBuilder::GroupDraftPiecesByAngle(
    const KyrListPtrKyrGMLiveDraftPiece& pieces, double tolerance,
    KyrListPtrListPOfKyrGMLiveDraftPiece& groups, KyrRawColldouble& angles) {
  DeleteGroups(groups);
  angles = KyrRawColldouble();
  std::vector<std::pair<double, KyrGMLiveDraftPiece*>> sorted;
  for (KyrGMLiveDraftPiece* piece : pieces) {
    double angle = 0.0;
    if (!piece || !piece->HasAngle(angle)) continue;
    // Before the first entry whose angle is not smaller: equal angles in reverse input order.
    auto at = std::find_if(sorted.begin(), sorted.end(),
                           [angle](const auto& entry) { return entry.first >= angle; });
    sorted.insert(at, {angle, piece});
  }
  std::size_t i = 0;
  while (i < sorted.size()) {
    const double first = sorted[i].first;
    auto* group = new KyrListPtrKyrGMLiveDraftPiece;
    double last = first;
    // The range is measured from the group's first angle, not from the previous one, so a chain of
    // close angles cannot stretch it. With tolerance 0.01, angles 0.100, 0.105 and 0.112 give a
    // group of the first two, and 0.112 starts the next.
    while (i < sorted.size() && sorted[i].first <= first + tolerance) {
      group->Append(sorted[i].second);
      last = sorted[i].first;
      ++i;
    }
    groups.Append(group);
    // The midpoint of the extremes, not the average of the pieces: 0.100 and 0.105 give 0.1025
    // however many pieces lie between.
    angles.Append((first + last) / 2.0);
  }
  return 0;
}

// Gathers pieces around reference directions, beginning with the one that deviates most from the
// overall mean. Pieces without a pulling direction enter no group.
long KyrGMLiveDraftRibbonBuilder::GroupDraftPiecesByDirection(
    const KyrListPtrKyrGMLiveDraftPiece& pieces, double tolerance,
    KyrListPtrListPOfKyrGMLiveDraftPiece& groups, KyrListValKyrMathDirection& directions) {
  DeleteGroups(groups);
  directions.RemoveAll();
  std::vector<std::pair<KyrGMLiveDraftPiece*, KyrMathDirection>> withDirection;
  KyrMathVector sum;
  for (KyrGMLiveDraftPiece* piece : pieces) {
    KyrMathDirection direction;
    if (!piece || !piece->HasPullingDirection(direction)) continue;
    withDirection.emplace_back(piece, direction);
    sum = sum + direction.GetVector();
  }
  if (withDirection.empty()) return 0;
  const KyrMathDirection mean = KyrGMLiveDraftUtilities::Normalised(sum);
  std::vector<std::pair<double, std::pair<KyrGMLiveDraftPiece*, KyrMathDirection>>> sorted;
  for (const auto& entry : withDirection) {
    // The dot product with the mean is smallest for the direction furthest from it, so ascending
    // order puts the strongest deviation in front.
    const double key = mean.Dot(entry.second.GetVector());
    auto at =
        std::find_if(sorted.begin(), sorted.end(), [key](const auto& e) { return e.first >= key; });
    sorted.insert(at, {key, entry});
  }
  // Each pass makes one group around the front entry and carries the others over in their order.
  // The mean is not computed again, so the next reference is the furthest of those left.
  while (!sorted.empty() && groups.Size() < kMaxDirectionGroups) {
    const KyrMathDirection reference = sorted.front().second.second;
    auto* group = new KyrListPtrKyrGMLiveDraftPiece;
    KyrMathVector total;
    std::vector<std::pair<double, std::pair<KyrGMLiveDraftPiece*, KyrMathDirection>>> rest;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      const auto& [piece, direction] = sorted[i].second;
      // The front entry is taken without the angle test. This guarantees that each pass shortens
      // the list, even with tolerance 0, where the strict comparison would reject the reference
      // itself.
      if (i == 0 || KyrGMLiveDraftUtilities::AngleBetween(direction.GetVector(),
                                                          reference.GetVector()) < tolerance) {
        group->Append(piece);
        total = total + direction.GetVector();
      } else {
        rest.push_back(sorted[i]);
      }
    }
    groups.Append(group);
    directions.Append(KyrGMLiveDraftUtilities::Normalised(total));
    sorted = rest;
  }
  return 0;
}

// Puts pieces with the same set of neutral cells together. `cells` runs parallel to `groups`, and
// a null entry marks the one group of pieces that have no neutral cells. Lists already in either
// output are deleted first.
long KyrGMLiveDraftRibbonBuilder::GroupDraftPiecesByNeutralCells(
    const KyrListPtrKyrGMLiveDraftPiece& pieces, KyrListPtrListPOfKyrGMLiveDraftPiece& groups,
    KyrListPtrListPOfKyrCell& cells) {
  DeleteGroups(groups);
  for (int i = 1; i <= cells.Size(); ++i) delete cells[i];
  cells.RemoveAll();
  for (KyrGMLiveDraftPiece* piece : pieces) {
    if (!piece) continue;
    KyrListPtrKyrCell neutral;
    const bool has = piece->HasNeutralCells(neutral);
    int found = 0;
    for (int g = 1; g <= groups.Size() && found == 0; ++g) {
      const bool groupHas = cells[g] != nullptr;
      // A piece with neutral cells matches only a group with an equal set; a piece without them
      // matches only the null entry.
      if (has ? (groupHas && SameSet(*cells[g], neutral)) : !groupHas) found = g;
    }
    if (found == 0) {
      groups.Append(new KyrListPtrKyrGMLiveDraftPiece);
      cells.Append(has ? new KyrListPtrKyrCell(neutral) : nullptr);
      found = groups.Size();
    }
    groups[found]->Append(piece);
  }
  return 0;
}

// Intersects the three groupings, so pieces end up together only if angle, direction and neutral
// cells all agree. A piece without an angle or direction is in none of the results, while one
// without neutral cells still is. The outputs are appended to, not emptied, so they should come in
// empty; the caller deletes the lists in `groups` and `neutralCells`, also after a failure.
long KyrGMLiveDraftRibbonBuilder::GroupDraftPiecesByDraftData(
    const KyrListPtrKyrGMLiveDraftPiece& pieces, KyrSoftwareConfiguration*, KyrBody*,
    double angleTolerance, double directionTolerance, KyrListPtrListPOfKyrGMLiveDraftPiece& groups,
    KyrRawColldouble& angles, KyrListValKyrMathDirection& directions,
    KyrListPtrListPOfKyrCell& neutralCells) {
  KyrListPtrListPOfKyrGMLiveDraftPiece byAngle, byDirection, byNeutral;
  KyrRawColldouble groupAngles;
  KyrListValKyrMathDirection groupDirections;
  KyrListPtrListPOfKyrCell groupCells;
  auto cleanup = [&]() {
    DeleteGroups(byAngle);
    DeleteGroups(byDirection);
    DeleteGroups(byNeutral);
    for (int i = 1; i <= groupCells.Size(); ++i) delete groupCells[i];
  };
  if (GroupDraftPiecesByAngle(pieces, angleTolerance, byAngle, groupAngles) != 0 ||
      GroupDraftPiecesByDirection(pieces, directionTolerance, byDirection, groupDirections) != 0 ||
      GroupDraftPiecesByNeutralCells(pieces, byNeutral, groupCells) != 0) {
    cleanup();
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  for (int a = 1; a <= byAngle.Size(); ++a) {
    for (int d = 1; d <= byDirection.Size(); ++d) {
      for (int n = 1; n <= byNeutral.Size(); ++n) {
        if (!byAngle[a] || !byDirection[d] || !byNeutral[n]) {
          cleanup();
          KyrOrxnull(__FILE__, __LINE__);
          return kFailure;
        }
        // Two angle groups, one direction group and two neutral groups give four combinations;
        // those without a common piece are dropped at once, so no empty group reaches the caller.
        auto* group = new KyrListPtrKyrGMLiveDraftPiece;
        for (KyrGMLiveDraftPiece* piece : *byAngle[a])
          if (byDirection[d]->Locate(piece) != 0 && byNeutral[n]->Locate(piece) != 0)
            group->Append(piece);
        if (group->Size() == 0) {
          delete group;
          continue;
        }
        groups.Append(group);
        angles.Append(groupAngles[a]);
        directions.Append(groupDirections[d]);
        // A copy is needed because the cleanup deletes `groupCells`, and one neutral group can
        // serve several results. The null mark becomes an empty list here.
        neutralCells.Append(groupCells[n] ? new KyrListPtrKyrCell(*groupCells[n])
                                          : new KyrListPtrKyrCell);
      }
    }
  }
  cleanup();
  return 0;
}
