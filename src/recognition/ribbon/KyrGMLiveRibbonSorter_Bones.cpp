// KyrGMLiveRibbonSorter: fillet bone building.
//
// One bone per ribbon of pieces: its supports, tri-tangent and constant-chord marks, its radius
// (one value, or the two end values of a variable fillet) and its convexity; the bones go to the
// output of their ribbon's kind.

#include <algorithm>
#include <cmath>

#include "KyrFilletBoneData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrTolerance.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrRecognizerContext.h"

namespace {

// The common chord length of the fillet ribbon pieces of `pieces`: false when a piece has none
// or when two lengths differ beyond `tolerance` (plus the relative-test share); the running
// value is the mean of the value so far and each further length.
bool CommonChordLength(const KyrListPtrKyrDRepSeed& pieces, double tolerance, double& length) {
  const double relative = KyrTolerance::Default().GetEpsgForRelativeTest();
  bool any = false;
  double v = 0.0;
  for (KyrDRepSeed* seed : pieces) {
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    if (piece == nullptr) continue;
    double w = 0.0;
    if (!piece->GetChordLength(w)) return false;
    if (!any) {
      v = w;
      any = true;
      continue;
    }
    if (std::abs(w - v) > std::max(std::abs(v), std::abs(w)) * relative + tolerance) return false;
    v = (v + w) / 2.0;
  }
  if (!any) return false;
  length = v;
  return true;
}

}  // namespace

int KyrGMLiveRibbonSorter::BuildFilletBones(const KyrListPtrKyrDRepSeed& seeds,
                                            const KyrListPtrKyrDRepSeed& excluded,
                                            KyrListPtrKyrFilletBoneData& bones,
                                            KyrListPtrKyrFilletBoneData& twoRadius,
                                            KyrListPtrKyrFilletBoneData* mixed, bool keepPieces,
                                            bool propagation, bool colour) {
  if (seeds.Size() == 0) return 0;
  const int level = Level();
  const int firstNew = bones.Size() + 1;
  KyrListPtrKyrDRepSeed used;
  for (KyrDRepSeed* seed : seeds)
    if (seed != nullptr && !excluded.Locate(seed)) used.Append(seed);

  // Ribbons.
  int status = 0;
  KyrListPtrListPOfKyrFace ribbonFaces;
  KyrListPtrListPOfKyrDRepSeed ribbonPieces;
  KyrRawColldouble radii;
  KyrRawCollint convexities, types;
  if (level < KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision) {
    status = BuildRibbonsByRadius(used, used, ribbonFaces, ribbonPieces, radii, convexities, types,
                                  propagation, colour);
  } else {
    KyrListPtrKyrDRepSeed convex, concave;
    SplitPiecesByConvexity(used, _Body, convex, concave);
    KyrListPtrKyrDRepSeed ordered;
    for (KyrListPtrKyrDRepSeed* list : {&convex, &concave}) {
      KyrListPtrListPOfKyrDRepSeed groups;
      KyrRawColldouble groupRadii;
      KyrRawCollint groupTypes;
      GroupPiecesByRadius(*list, _LengthTolerance, groups, groupRadii, groupTypes);
      for (KyrListPtrKyrDRepSeed* group : groups) {
        if (group != nullptr) ordered.Append(*group);
        delete group;
      }
    }
    PropagateFilletPieces(ordered, ribbonFaces, true, true, true, &ribbonPieces, &convexities,
                          &types, colour);
    for (int i = 1; i <= ribbonFaces.Size(); ++i) radii.Append(0.0);
  }

  // Bones.
  double linear = 0.0, angular = 0.0, merge = 0.0, chordTolerance = 0.0;
  KyrRecognizerContext::GetInitTolerances(_Config, _Factory, linear, angular, merge,
                                          chordTolerance);
  const int count = std::min(ribbonFaces.Size(), ribbonPieces.Size());
  for (int i = 1; i <= count; ++i) {
    KyrListPtrKyrFace* faces = ribbonFaces[i];
    KyrListPtrKyrDRepSeed* pieces = ribbonPieces[i];
    if (faces == nullptr || pieces == nullptr) continue;
    bool onlyType2 = true;
    for (KyrDRepSeed* seed : *pieces) {
      KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
      if (piece != nullptr && piece->GetFilletType() != 2) onlyType2 = false;
    }
    if (onlyType2) continue;
    KyrListPtrKyrFace supports1, supports2;
    ComputeBoneSupports(*pieces, supports1, supports2);
    auto* bone = new KyrFilletBoneData(*faces, supports1, supports2);
    if (bone == nullptr) continue;
    if (keepPieces) bone->AddObjectList(*pieces);
    bool triTangent = false;
    KyrGMLiveFilletRibbonPiece* firstVariable = nullptr;
    bool hasConstant = false;
    for (KyrDRepSeed* seed : *pieces) {
      KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
      if (piece == nullptr) continue;
      if (piece->IsTriTangent()) triTangent = true;
      if (piece->IsConstant()) hasConstant = true;
      if (piece->IsVariable() && firstVariable == nullptr) firstVariable = piece;
    }
    bone->SetTriTangent(triTangent);
    double chord = 0.0;
    if (CommonChordLength(*pieces, chordTolerance, chord)) bone->SetChordal(true, chord);

    // Radius.
    if (_VariableFilletAuthorized && firstVariable != nullptr) {
      const bool radiusInfo =
          (level < KyrOrxVersionLevel_FilletRecog_TritangentNoRadiusInfo || !triTangent) &&
          (level < KyrOrxVersionLevel_FilletRecognizer_ConstantChordalFilletDetection ||
           !bone->IsChordal());
      if (radiusInfo) {
        // A closed bone (other than one closing on a smooth seam), a patchwork of faces, or
        // end radii that cannot be found drop the bone.
        bool closed = false;
        if (level < KyrOrxVersionLevel_FilletRecog_VariableFillet_ClosedBone) {
          closed =
              KyrGMLiveFilletUtilities::IsBoneClosed(_Config, _Body, *faces, supports1, supports2);
        } else {
          int closure = 0;
          KyrListPtrKyrEdge seam1, seam2;
          closed =
              KyrGMLiveFilletUtilities::IsBoneClosed_Advanced(
                  _Config, _Body, _Factory, *faces, supports1, supports2, closure, seam1, seam2) &&
              closure != 3;
        }
        if (closed || KyrGMLiveFilletUtilities::IsBonePatchwork(*faces) ||
            ComputeVariableBoneRadii(*pieces, bone) < 0) {
          delete bone;
          continue;
        }
      }
    } else {
      double radius = radii[i];
      // The newer ribbon step gives no radius: from the rounding-precision level on the bone
      // takes the mean of its pieces' radii, as it does at every level from VariableRobustness1
      // on (a bone of radius 0 would be no fillet).
      if (level >= KyrOrxVersionLevel_FilletRecog_VariableRobustness1 ||
          level >= KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision) {
        double sum = 0.0;
        int n = 0;
        for (KyrDRepSeed* seed : *pieces) {
          KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
          if (piece == nullptr) continue;
          if (!piece->IsConstant()) KyrOrxnull(__FILE__, __LINE__);
          sum += piece->GetConstantRadius();
          ++n;
        }
        if (n > 0) radius = sum / n;
      }
      if (level >= KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision) {
        double rounded = radius;
        KyrGMLiveFilletUtilities::RoundRadius(_Config, _Factory, radius, rounded);
        radius = rounded;
      }
      bone->SetConstantRadius(radius);
    }

    // A ribbon of constant and variable pieces makes a mixed bone.
    if (_VariableFilletAuthorized && mixed != nullptr && hasConstant && firstVariable != nullptr)
      mixed->Append(bone);
    bone->SetOptionalValue(static_cast<short>(convexities[i]));
    switch (types[i]) {
      case 1:
      case 3:
        bones.Append(bone);
        break;
      case 2:
        if (!_VariableFilletAuthorized) {
          delete bone;
        } else if (bone->GetRadiusCount() == 1) {
          bones.Append(bone);
        } else {
          bone->SetRadiusCount(2);
          twoRadius.Append(bone);
        }
        break;
      default:
        // A ribbon of no known kind gives no bone; the mixed list must not keep it either.
        if (mixed != nullptr)
          while (mixed->RemoveValue(bone) != 0) {
          }
        delete bone;
        break;
    }
  }

  for (KyrListPtrKyrFace* faces : ribbonFaces) delete faces;
  for (KyrListPtrKyrDRepSeed* pieces : ribbonPieces) delete pieces;
  // On failure no bone of this call survives in the bones output; the mixed list, which names
  // bones of the outputs, forgets them as well. Entries the caller had before stay.
  if (status != 0)
    for (int i = firstNew; i <= bones.Size(); ++i) {
      if (mixed != nullptr)
        while (mixed->RemoveValue(bones[i]) != 0) {
        }
      delete bones[i];
      bones[i] = nullptr;
    }
  return status;
}

// Appends each fillet ribbon piece to the list of its convexity in `body`; a piece of neither
// convexity is in no list and makes the answer E_FAIL.
int KyrGMLiveRibbonSorter::SplitPiecesByConvexity(const KyrListPtrKyrDRepSeed& seeds, KyrBody* body,
                                                  KyrListPtrKyrDRepSeed& convex,
                                                  KyrListPtrKyrDRepSeed& concave) {
  int status = 0;
  for (KyrDRepSeed* seed : seeds) {
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    if (piece == nullptr) continue;
    const short convexity = piece->GetConvexity(body);
    if (convexity == 1)
      convex.Append(seed);
    else if (convexity == -1)
      concave.Append(seed);
    else
      status = static_cast<int>(0x80004005);
  }
  return status;
}
