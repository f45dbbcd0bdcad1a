// KyrGMLiveRibbonSorter: fillet piece propagation.
//
// A ribbon grows from a piece, breadth first, across the smooth border edges of its members to
// the pieces that continue it: same convexity, matching radii, same kind. Each unique seed's
// faces carry its rank under a key of the call, so that the face across a border edge names the
// seed it belongs to.

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMFilletBorderAnalyzer.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "TopologicalBasic.h"
#include "live/KyrDRepSeed.h"

namespace {

// The type of a ribbon started by `piece`: 3 tri-tangent, 2 variable, 1 constant.
int RibbonTypeOf(KyrGMLiveFilletRibbonPiece* piece) {
  if (piece->IsTriTangent()) return 3;
  return piece->IsVariable() ? 2 : 1;
}

}  // namespace

void KyrGMLiveRibbonSorter::PropagateFilletPieces(
    const KyrListPtrKyrDRepSeed& seeds, KyrListPtrListPOfKyrFace& ribbonFaces, bool strict,
    bool convexityCheck, bool radiusCheck, KyrListPtrListPOfKyrDRepSeed* ribbonPieces,
    KyrRawCollint* convexities, KyrRawCollint* types, bool colour) {
  const int level = Level();
  const bool castedRobustness =
      level >= KyrOrxVersionLevel_FilletRecog_DefeaturingCastedRobustness1;
  const bool roundingPrecision = level >= KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision;
  const bool sameManifold = level >= KyrOrxVersionLevel_FilletRecog_AlwaysAllowSameBoneIfSameCM;
  // The platform's tolerance object has one angle for the sharp and the weakly-sharp test.
  const double angle = Tolerance().GetAngleTolerance();
  if (convexities != nullptr && !convexityCheck) KyrOrxnull(__FILE__, __LINE__);

  // Unique seeds, each face tagged with the seed's rank.
  const int key = KyrGiveUniqueAttributeKey();
  KyrListPtrKyrDRepSeed unique;
  for (KyrDRepSeed* seed : seeds) {
    if (seed == nullptr) continue;
    KyrListPtrKyrFace faces;
    seed->GetRep(faces);
    if (castedRobustness) {
      int taken = 0;
      for (KyrFace* face : faces)
        if (GetIntAttribute(face, key, taken)) break;
      if (taken >= 1 && taken <= unique.Size()) {
        bool allInTaken = true;
        for (KyrFace* face : faces)
          if (face != nullptr && !unique[taken]->HoldsFace(face)) allInTaken = false;
        if (allInTaken) continue;
        KyrOrxnull(__FILE__, __LINE__);  // a partial overlap: the seed stays
      }
    }
    unique.Append(seed);
    AssignFaceToIntAttribute(key, faces, unique.Size());
  }

  KyrRawCollint visited;
  for (int k = 1; k <= unique.Size(); ++k) visited.Append(0);
  for (int k = 1; k <= unique.Size(); ++k) {
    if (visited[k] != 0) continue;
    visited[k] = 1;
    KyrGMLiveFilletRibbonPiece* start = unique[k]->GetAsFilletRibbonPiece();
    if (start == nullptr) continue;
    KyrListPtrKyrDRepSeed ribbon;
    ribbon.Append(unique[k]);
    int type = RibbonTypeOf(start);
    const short convexity = start->GetConvexity(_Body);
    if (convexity == 1 || convexity == -1) {
      for (int m = 1; m <= ribbon.Size(); ++m) {
        KyrGMLiveFilletRibbonPiece* member = ribbon[m]->GetAsFilletRibbonPiece();
        KyrListPtrKyrFace memberFaces;
        member->GetRep(memberFaces);
        KyrListPtrKyrEdge borders;
        if (castedRobustness) {
          KyrGMTessformUtilities::GetBorders(memberFaces, borders, nullptr, 0, nullptr);
        } else {
          KyrGMFilletBorderAnalyzer* analyzer = nullptr;
          GetBorderAnalyzer(ribbon[m], false, analyzer, 0);
          if (analyzer != nullptr) {
            KyrListPtrKyrEdge trans;
            analyzer->GetTrackEdges(borders);
            analyzer->GetTransEdges(trans);
            borders.Append(trans);
          }
        }
        for (KyrEdge* edge : borders) {
          if (edge == nullptr) continue;
          KyrListPtrKyrFace bounded;
          TopologicalBasic::GetBnddFaces(edge, _Body, bounded);
          if (bounded.Size() != 2) continue;
          KyrFace* outside = nullptr;
          if (memberFaces.Locate(bounded[1]))
            outside = bounded[2];
          else if (memberFaces.Locate(bounded[2]))
            outside = bounded[1];
          if (outside == nullptr) continue;
          int j = 0;
          if (!GetIntAttribute(outside, key, j) || j < 1 || j > unique.Size() || visited[j] != 0)
            continue;
          KyrGMLiveFilletRibbonPiece* other = unique[j]->GetAsFilletRibbonPiece();
          if (other == nullptr) continue;
          bool convexityOk = true;
          if (convexityCheck) {
            const short own = member->GetConvexity(_Body);
            convexityOk = own == other->GetConvexity(_Body) && (own == 1 || own == -1);
          }
          const bool radiusOk =
              !radiusCheck || type == 3 ||
              KyrGMLiveFilletUtilities::RadiiMatch(_Config, _Factory, _RecognizerContext, ribbon[m],
                                                   unique[j], _VariableFilletAuthorized);
          const bool typeOk = (type == 3) == other->IsTriTangent();
          // A constant ribbon that meets a variable neighbour turns variable, joined or not.
          if (typeOk && type == 1 && other->IsVariable()) type = 2;
          if (!convexityOk || !radiusOk || !typeOk) continue;
          if (KyrGMTessformUtilities::GetEdgeContinuity(_Config, _Body, edge, &angle) != 2)
            continue;
          KyrListPtrKyrFace otherFaces;
          other->GetRep(otherFaces);
          bool accept = false;
          bool decided = false;
          if (sameManifold) {
            KyrListPtrKyrCellManifold own, theirs;
            KyrGMTessformUtilities::GetCellManifolds(memberFaces, _LiveBody, own);
            KyrGMTessformUtilities::GetCellManifolds(otherFaces, _LiveBody, theirs);
            if (KyrGMTessformUtilities::HaveCommonElements(own, theirs)) accept = decided = true;
          }
          if (!decided && castedRobustness && memberFaces.Size() == 1 && otherFaces.Size() == 1 &&
              memberFaces[1] != nullptr && otherFaces[1] != nullptr) {
            KyrSurface* surface = memberFaces[1]->GetSurface();
            if (surface != nullptr && surface == otherFaces[1]->GetSurface())
              accept = decided = true;
          }
          if (!decided) {
            const bool leansOnOther = member->HasSupportFace(otherFaces);
            const bool otherLeans = other->HasSupportFace(memberFaces);
            if (leansOnOther != otherLeans)
              accept = false;
            else if (!leansOnOther)
              accept = true;
            else if (roundingPrecision)
              accept = !strict;
            else
              accept = !castedRobustness;
          }
          if (!accept) continue;
          ribbon.Append(unique[j]);
          visited[j] = 1;
        }
      }
    }
    auto* faces = new KyrListPtrKyrFace;
    KyrDRepSeed::GetAllReps(ribbon, *faces);
    ribbonFaces.Append(faces);
    if (ribbonPieces != nullptr) ribbonPieces->Append(new KyrListPtrKyrDRepSeed(ribbon));
    if (types != nullptr) types->Append(type);
    if (convexities != nullptr) convexities->Append(convexity);
  }

  // Debug colouring of the ribbon borders (the platform's colour has no thickness).
  if (colour) {
    for (int r = 1; r <= ribbonFaces.Size(); ++r) {
      KyrListPtrKyrEdge borders;
      KyrGMTessformUtilities::GetBorders(*ribbonFaces[r], borders, nullptr, 0, nullptr);
      for (KyrEdge* edge : borders)
        if (KyrOrxObject* impl = edge ? edge->GetImpl() : nullptr) impl->PutColor(0, 15, 0);
    }
  }
  RemoveFaceAttributes(key, nullptr);
}

// The analyzer cached on the piece serves unless a run-side analyzer is asked of one made
// without, or the piece's last face carries the persistent tag asked for debugging; a new one
// then replaces it.
void KyrGMLiveRibbonSorter::GetBorderAnalyzer(KyrDRepSeed* seed, bool runSide,
                                              KyrGMFilletBorderAnalyzer*& analyzer, int faceKind) {
  KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
  if (piece == nullptr) return;
  KyrListPtrKyrFace faces, side1, side2;
  piece->GetRep(faces);
  piece->GetSupportFaces(side1, side2);
  KyrGMLiveFilletRadiusData radii;
  piece->GetRadiusData(radii);
  const int kind = static_cast<int>(radii.GetIsoParameter());
  // The face kind selects a face for debugging: the persistent tag of the piece's last face.
  KyrOrxObject* last =
      faces.Size() > 0 && faces[faces.Size()] ? faces[faces.Size()]->GetImpl() : nullptr;
  const bool kindMatch = faceKind != 0 && last != nullptr && last->GetPersistentTag() == faceKind;
  KyrGMFilletBorderAnalyzer* cached = piece->GetBorderAnalyzer();
  if (cached != nullptr && (!runSide || cached->GetRunSideEdges()) && !kindMatch) {
    analyzer = cached;
    return;
  }
  KyrListPtrKyrEdge knownTracks, knownUnknowns, knownTrans;
  if (cached != nullptr) {
    cached->GetTrackEdges(knownTracks);
    cached->GetUnknownEdges(knownUnknowns);
    cached->GetTransEdges(knownTrans);
  }
  KyrRawCollint kinds;
  for (int i = 1; i <= faces.Size(); ++i) kinds.Append(kind);
  KyrListPtrKyrEdge tracks[2];
  KyrListPtrKyrVertex vertices[2];
  ComputeBoneTrackEdges(faces, side1, side2, vertices[0], vertices[1], tracks[0], tracks[1]);
  auto* built = new KyrGMFilletBorderAnalyzer(_Body, _Factory, _Config, faces, tracks, &kinds,
                                              &knownTracks, &knownUnknowns, &knownTrans);
  built->SetRunSideEdges(runSide);
  KyrListPtrKyrDRepSeed pieces;
  pieces.Append(seed);
  built->SetFilletPieces(pieces);
  built->Run(faceKind);
  piece->SetBorderAnalyzer(built);
  analyzer = built;
}
