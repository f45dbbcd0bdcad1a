// KyrGMLiveRibbonSorter: piece classification for the bone and joint recognition.
//
// The radius split sets aside the fillet pieces that bridge two fillets of another radius; the
// classification by supports looks at what lies on each support face of a piece (an existing
// bone or joint fillet manifold, or a face tagged with a piece of the run); the bone data of
// existing bone manifolds let the crossing test treat them as bones.

#include <algorithm>
#include <cmath>

#include "KyrBoneFillet.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMLiveFilletCompleteSkeletonPortion.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrJointFillet.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {

// Whether a face of `faces` is in either support list of `piece`.
bool OnSupports(KyrGMLiveFilletRibbonPiece* piece, const KyrListPtrKyrFace& faces) {
  return piece->HasSupportFace(faces);
}

// Whether every face of `faces` is in a support list of `piece` (false for no face).
bool AllOnSupports(KyrGMLiveFilletRibbonPiece* piece, const KyrListPtrKyrFace& faces) {
  // An empty list has to be refused here, since the loop below would otherwise run zero times and
  // report that every face is on the supports.
  if (faces.Size() == 0) return false;
  KyrListPtrKyrFace one;
  for (KyrFace* face : faces) {
    // HasSupportFace is satisfied by one matching face, so each face is asked about alone in a
    // one-face list to turn that test into one over every face.
    one.RemoveAll();
    one.Append(face);
    if (!piece->HasSupportFace(one)) return false;
  }
  return true;
}

// Whether the first face of one of the support lists of `leaning` is a face of `piece`.
bool LeansOn(KyrGMLiveFilletRibbonPiece* leaning, KyrGMLiveFilletRibbonPiece* piece) {
  KyrListPtrKyrFace supports1, supports2;
  leaning->GetSupportFaces(supports1, supports2);
  // The lists count from 1, so the size tests must come before the [1] accesses. Only the first
  // face of each side is looked at; a piece held further down a support list does not count.
  return (supports1.Size() > 0 && piece->HoldsFace(supports1[1])) ||
         (supports2.Size() > 0 && piece->HoldsFace(supports2[1]));
}

}  // namespace

// Three-way comparison of a with b: -1 when a is smaller, 1 when it is larger, 0 within tolerance.
// The margin is the length tolerance plus a share of the larger magnitude, so it widens with the
// radii.
int KyrGMLiveRibbonSorter::CompareRadii(double a, double b) const {
  const double tolerance = _LengthTolerance + std::max(std::abs(a), std::abs(b)) *
                                                  KyrTolerance::Default().GetEpsgForRelativeTest();
  const double d = a - b;
  if (d < -tolerance) return -1;
  if (d > tolerance) return 1;
  return 0;
}

// Radius equality used by ClassifyPiecesBySupports, apart from CompareRadii, which the radius
// split uses. Older levels keep a fixed margin: with a length tolerance of 0.001, radii up to
// 0.0011 apart match.
bool KyrGMLiveRibbonSorter::ClassificationRadiiMatch(double a, double b) const {
  if (Level() < KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision)
    return std::abs(a - b) <= 1.1 * _LengthTolerance;
  return KyrGMLiveFilletUtilities::RadiiMatch(_Config, _Factory, _RecognizerContext, a, b);
}

// Gives the two extreme radii of a piece. A constant piece, or any piece while variable fillets
// are not authorized, reports its constant radius as both, so callers can compare ranges without a
// special case.
bool KyrGMLiveRibbonSorter::PieceRadiusRange(KyrGMLiveFilletRibbonPiece* piece, double& largest,
                                             double& smallest) const {
  if (_VariableFilletAuthorized && piece->IsVariable()) {
    KyrGMLiveFilletRadiusData radii;
    piece->GetRadiusData(radii);
    if (radii.GetMinMaxRadius(largest, smallest) != 0) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    return true;
  }
  largest = smallest = piece->GetConstantRadius();
  return true;
}

// Gives the radii at the two ends of a piece. A constant piece has only `first`; its `second` is 0
// and must not be compared, which is why callers test for a variable piece before using it.
bool KyrGMLiveRibbonSorter::PieceEndRadii(KyrGMLiveFilletRibbonPiece* piece, double& first,
                                          double& second) const {
  if (_VariableFilletAuthorized && piece->IsVariable()) {
    KyrGMLiveFilletRadiusData radii;
    piece->GetRadiusData(radii);
    if (radii.GetEndRadii(first, second) != 0) {
      KyrOrxnull(__FILE__, __LINE__);
      // Both outputs are reset on failure, so a caller that does not look at the result still
      // works with defined values.
      first = second = 0.0;
      return false;
    }
    return true;
  }
  first = piece->GetConstantRadius();
  second = 0.0;
  return true;
}

// Continuity across the common border of two face sets, judged with the sorter's angle tolerance.
// The classification accepts only the result 2 as a match.
short KyrGMLiveRibbonSorter::FrontierContinuity(const KyrListPtrKyrFace& first,
                                                const KyrListPtrKyrFace& second) const {
  const double angle = Tolerance().GetAngleTolerance();
  return KyrGMTessformUtilities::GetFrontierContinuity(_Config, first, second, false, &angle);
}

// Sorts `working` into `setAside` and `rest`. A piece counts as a bridge when, on both support
// sides, it meets a ribbon piece that leans back on it, has the same convexity and has another
// radius. Lists already filled by the caller are extended, not cleared.
void KyrGMLiveRibbonSorter::SplitPiecesByNeighbourRadius(const KyrListPtrKyrDRepSeed& working,
                                                         const KyrListPtrKyrDRepSeed& excluded,
                                                         KyrListPtrKyrDRepSeed& setAside,
                                                         KyrListPtrKyrDRepSeed& rest) {
  // Without a configuration the level is 0, which selects the older rule below, where one
  // qualifying support face is enough for a side.
  const int radiusLevel = _Config ? _Config->GetOrxLevel("RibbonSorter_GetRadius") : 0;
  for (KyrDRepSeed* seed : working) {
    if (seed == nullptr) continue;
    bool found[2] = {false, false}, smaller[2] = {false, false};
    KyrDRepSeed* smallerNeighbour[2] = {nullptr, nullptr};
    const bool isExcluded = excluded.Locate(seed) != 0;
    KyrGMLiveFilletRibbonPiece* piece = seed->GetAsFilletRibbonPiece();
    // Excluded seeds, seeds that are no ribbon piece and pieces of type 2 skip the neighbour
    // search; `found` stays false for them and the end of the loop places them.
    if (!isExcluded && piece != nullptr && piece->GetFilletType() != 2) {
      const short convexity = piece->GetConvexity(_Body);
      double largest = 0.0, smallest = 0.0;
      PieceRadiusRange(piece, largest, smallest);
      KyrListPtrKyrFace supports[2];
      piece->GetSupportFaces(supports[0], supports[1]);
      for (int k = 0; k < 2; ++k) {
        int qualified = 0;
        for (KyrFace* support : supports[k]) {
          KyrDRepSeed* holder = KyrDRepSeed::Locate(support, _Seeds);
          KyrGMLiveFilletRibbonPiece* neighbour =
              holder ? holder->GetAsFilletRibbonPiece() : nullptr;
          if (neighbour == nullptr) continue;
          const bool leans = LeansOn(neighbour, piece);
          const short neighbourConvexity = neighbour->GetConvexity(_Body);
          double neighbourLargest = 0.0, neighbourSmallest = 0.0;
          PieceRadiusRange(neighbour, neighbourLargest, neighbourSmallest);
          int comparison = CompareRadii(largest, neighbourLargest);
          // Equal largest radii do not settle two variable pieces, so the smallest ones decide: 2
          // to 5 against 3 to 5 ties on 5, then 2 against 3 gives -1.
          if (_VariableFilletAuthorized && comparison == 0 && piece->IsVariable() &&
              neighbour->IsVariable())
            comparison = CompareRadii(smallest, neighbourSmallest);
          if (!leans || neighbourConvexity != convexity || comparison == 0) continue;
          ++qualified;
          // From Level03 on, `qualified` reaches the list size only if each face of the side
          // qualifies, so a side with one unsuitable face is not found. The comparison used is
          // then that of the last face.
          if (radiusLevel < KyrOrxVersionLevel_GMTessform_Level03 ||
              qualified == supports[k].Size()) {
            found[k] = true;
            // -1 means this piece has the smaller radius, so the holder remembered here is the
            // neighbour with the larger one.
            if (comparison == -1) {
              smaller[k] = true;
              smallerNeighbour[k] = holder;
            }
          }
        }
      }
    }
    // This must precede the Locate test below, which is what keeps an excluded seed out of `rest`.
    if (isExcluded) setAside.Append(seed);
    if (found[0] && found[1]) {
      // A piece smaller than both neighbours stays and the neighbours go: radius 3 between 5 and 6
      // sets aside 5 and 6. Otherwise the piece itself goes, as with 5 between 3 and 8.
      if (smaller[0] && smaller[1]) {
        setAside.Append(smallerNeighbour[0]);
        setAside.Append(smallerNeighbour[1]);
        rest.Append(seed);
        // The neighbours may have been put in `rest` by earlier turns of the loop, possibly more
        // than once if `working` repeats them, so removal goes on until nothing is found.
        while (rest.RemoveValue(smallerNeighbour[0]) != 0) {
        }
        while (rest.RemoveValue(smallerNeighbour[1]) != 0) {
        }
      } else {
        setAside.Append(seed);
      }
    } else if (!setAside.Locate(seed)) {
      rest.Append(seed);
    }
  }
  // One neighbour can be set aside by several pieces, hence the cleanup at the end.
  setAside.RemoveDuplicates();
  rest.RemoveDuplicates();
}

// Each ribbon piece ends in exactly one of `joined`, `undecided`, `freeVariable` and
// `freeConstant`, after every support face has been examined. The keys name face attributes that
// hold seeds; 0 means the attribute is not used. Faces that cause a join are also recorded on the
// piece as crossing faces in most branches.
void KyrGMLiveRibbonSorter::ClassifyPiecesBySupports(
    const KyrListPtrKyrDRepSeed& pieces, int keyA, int keyB, int keyC,
    const KyrListPtrKyrBoneFillet& ignoredBones, KyrListPtrKyrDRepSeed& freeConstant,
    KyrListPtrKyrDRepSeed& freeVariable, KyrListPtrKyrDRepSeed& joined,
    KyrListPtrKyrDRepSeed& undecided, KyrListPtrKyrDRepSeed& skeletons,
    KyrListPtrKyrDRepSeed& chamfers, KyrListPtrKyrBoneFillet& bonesMet,
    KyrListPtrKyrJointFillet& jointsMet) {
  const int level = Level();
  for (KyrDRepSeed* seed : pieces) {
    if (seed == nullptr) continue;
    KyrGMLiveFilletRibbonPiece* piece = seed->GetAsFilletRibbonPiece();
    if (piece == nullptr) {
      // Seeds that are no ribbon piece are sorted by kind alone. A complete skeleton goes into two
      // lists, `undecided` and `skeletons`; a seed that is neither fillet nor chamfer goes into
      // none.
      if (seed->GetAsFilletPiece() != nullptr) {
        if (seed->GetAsFilletCompleteSkeletonPiece() != nullptr) {
          undecided.Append(seed);
          skeletons.Append(seed);
        } else {
          joined.Append(seed);
        }
      } else if (seed->GetAsChamferRibbonPiece() != nullptr) {
        chamfers.Append(seed);
      }
      continue;
    }
    double radius1 = 0.0, radius2 = 0.0;
    PieceEndRadii(piece, radius1, radius2);
    const bool variable = _VariableFilletAuthorized && piece->IsVariable();
    const int type = piece->GetFilletType();
    KyrListPtrKyrFace pieceFaces;
    piece->GetRep(pieceFaces);
    bool isJoined = false, isUndecided = false;
    KyrListPtrKyrFace supports[2];
    piece->GetSupportFaces(supports[0], supports[1]);
    for (const KyrListPtrKyrFace& side : supports) {
      for (KyrFace* support : side) {
        if (support == nullptr || _LiveBody == nullptr) continue;
        // A support face without a cell manifold is skipped entirely, so attributes on it are not
        // read either.
        if (_LiveBody->GetCellManifoldFromCell(support) == nullptr) continue;
        KyrDeclarativeManifold* declarative = _LiveBody->GetDeclarativeManifoldFromCell(support);
        KyrBoneFillet* bone = declarative ? declarative->GetAsBoneFillet() : nullptr;
        KyrJointFillet* joint = declarative ? declarative->GetAsJointFillet() : nullptr;
        if (bone != nullptr) {
          // A piece on the supports of the bone leans on it; otherwise a matching bone joins it.
          KyrListPtrKyrCellManifold contexts[2], boneManifolds;
          bone->GetContexts(contexts);
          bool onBoneSupports = false;
          for (KyrFace* face : pieceFaces) {
            KyrCellManifold* manifold = face ? _LiveBody->GetCellManifoldFromCell(face) : nullptr;
            if (manifold != nullptr &&
                (contexts[0].Locate(manifold) || contexts[1].Locate(manifold)))
              onBoneSupports = true;
          }
          double boneRadius = 0.0;
          // A not-yet-built error must reach the caller at every level, so it is tested before the
          // error is flushed. From Level03 on, other failures leave a radius of 0, which goes
          // through the same matching as a real one.
          try {
            boneRadius = bone->GetRadius();
          } catch (KyrError& error) {
            if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
            if (level < KyrOrxVersionLevel_GMTessform_Level03) throw;
            error.Flush();
            boneRadius = 0.0;
          }
          // Either end of a variable piece may match: a piece going from 2 to 4 matches a bone of
          // radius 4 through `radius2`.
          bool match = ClassificationRadiiMatch(boneRadius, radius1) ||
                       (variable && ClassificationRadiiMatch(boneRadius, radius2));
          if (match) {
            bone->GetCellManifolds(boneManifolds);
            KyrListPtrKyrFace boneFaces;
            KyrGMTessformUtilities::GetFaces(boneManifolds, boneFaces);
            match = FrontierContinuity(pieceFaces, boneFaces) == 2;
          }
          // Joining needs matching radius, continuity 2 and equal convexity, the last being waived
          // for type 2. If this fails the bone makes the piece undecided, unless it is in
          // `ignoredBones`; an ignored bone can therefore still join a piece but cannot hold it
          // back.
          if (!onBoneSupports && match &&
              (type == 2 || KyrGMLiveFilletUtilities::GetFilletBoneConvexity(
                                *bone, *_Body, nullptr, true) == piece->GetConvexity(_Body))) {
            isJoined = true;
            piece->AddCrossingFace(support);
          } else if (!ignoredBones.Locate(bone)) {
            isUndecided = true;
            if (!bonesMet.Locate(bone)) bonesMet.Append(bone);
          }
        } else if (joint != nullptr) {
          if (level < KyrOrxVersionLevel_FilletRecog_ComplexJointSplit_Drop2) {
            isJoined = true;
            piece->AddCrossingFace(support);
          } else {
            isUndecided = true;
            if (!jointsMet.Locate(joint)) jointsMet.Append(joint);
          }
        } else if (declarative == nullptr) {
          // The `keyC` attribute takes precedence: once a seed is found there, the face is
          // finished and `keyA` and `keyB` are not consulted.
          auto* crossed =
              static_cast<KyrDRepSeed*>(keyC ? GetObjectAttribute(support, keyC) : nullptr);
          if (crossed != nullptr) {
            KyrGMLiveFilletRibbonPiece* other = crossed->GetAsFilletRibbonPiece();
            if (other != nullptr) {
              const bool crossing =
                  level >= KyrOrxVersionLevel_FilletRecog_UseValidatedJointsForCrossing
                      ? OnSupports(other, pieceFaces)
                      : AllOnSupports(other, pieceFaces);
              // When the other piece rests on this one, the face has no influence on the class.
              // Newer levels need one face of this piece among the other's supports, older ones
              // need all of them.
              if (crossing) continue;
              // In this branch the other piece's faces are only recorded; `isJoined` is left
              // alone, so the piece can still end up free or undecided.
              if (level >= KyrOrxVersionLevel_FilletRecog_ComplexJointSplit_Drop2 ||
                  (level >= KyrOrxVersionLevel_FilletRecog_UseFacePairing &&
                   IsPairedPiece(piece))) {
                KyrListPtrKyrFace otherFaces;
                other->GetRep(otherFaces);
                piece->AddJoinedFaces(otherFaces);
              } else {
                isJoined = true;
              }
            } else if (level < KyrOrxVersionLevel_FilletRecog_PreCompleteSkeleton &&
                       crossed->GetAsFilletSphericalPiece() == nullptr) {
              isJoined = true;
            }
            continue;
          }
          auto* neighbourSeed =
              static_cast<KyrDRepSeed*>(keyA ? GetObjectAttribute(support, keyA) : nullptr);
          // `keyB` is a fallback, read only when `keyA` gives no seed.
          if (neighbourSeed == nullptr && keyB != 0)
            neighbourSeed = static_cast<KyrDRepSeed*>(GetObjectAttribute(support, keyB));
          if (neighbourSeed == nullptr) continue;
          KyrGMLiveFilletRibbonPiece* neighbour = neighbourSeed->GetAsFilletRibbonPiece();
          if (neighbour == nullptr) {
            if (!isJoined) isUndecided = true;
            continue;
          }
          double neighbourRadius1 = 0.0, neighbourRadius2 = 0.0;
          PieceEndRadii(neighbour, neighbourRadius1, neighbourRadius2);
          const bool neighbourVariable = _VariableFilletAuthorized && neighbour->IsVariable();
          bool match = ClassificationRadiiMatch(neighbourRadius1, radius1);
          // The remaining end pairings are tried only for variable pieces, because the second
          // radius of a constant piece is a placeholder 0. A piece from 2 to 5 beside a constant 5
          // fails on 2 and matches on 5.
          if (!match && _VariableFilletAuthorized) {
            if (variable) match = ClassificationRadiiMatch(neighbourRadius1, radius2);
            if (!match && neighbourVariable)
              match = ClassificationRadiiMatch(neighbourRadius2, radius1);
            if (!match && variable && neighbourVariable)
              match = ClassificationRadiiMatch(neighbourRadius2, radius2);
          }
          if (match) {
            KyrListPtrKyrFace neighbourFaces;
            neighbour->GetRep(neighbourFaces);
            match = FrontierContinuity(pieceFaces, neighbourFaces) == 2;
          }
          // A matching neighbour joins a type 2 piece at every level. Other types join only at
          // older levels, with equal convexity and a neighbour that does not rest on this piece;
          // any other tagged neighbour, even one of another radius, leaves the piece undecided.
          if (match && type == 2) {
            isJoined = true;
            piece->AddCrossingFace(support);
          } else if (match && level < KyrOrxVersionLevel_FilletRecog_DefeaturingCastedRobustness1 &&
                     neighbour->GetConvexity(_Body) == piece->GetConvexity(_Body) &&
                     !OnSupports(neighbour, pieceFaces)) {
            isJoined = true;
            piece->AddCrossingFace(support);
          } else if (!isJoined) {
            isUndecided = true;
          }
        }
      }
    }
    // One joining face outweighs any number of undecided ones, whatever the order of the supports.
    // The last split uses IsVariable alone, so a variable piece goes to `freeVariable` even when
    // variable fillets are not authorized.
    if (isJoined)
      joined.Append(seed);
    else if (isUndecided)
      undecided.Append(seed);
    else if (piece->IsVariable())
      freeVariable.Append(seed);
    else
      freeConstant.Append(seed);
  }
}

void KyrGMLiveRibbonSorter::CreateBoneDataFromBoneFillets(const KyrListPtrKyrBoneFillet& manifolds,
                                                          KyrListPtrKyrFilletBoneData& bones) {
  for (KyrBoneFillet* manifold : manifolds) {
    if (manifold == nullptr) continue;
    // Reset for each manifold, since CreateBoneDataFromBoneFillet reports its result only through
    // this pointer.
    KyrFilletBoneData* bone = nullptr;
    CreateBoneDataFromBoneFillet(manifold, bone);
    if (bone != nullptr) bones.Append(bone);
  }
}

// Builds bone data from the faces of the manifold, with its two contexts as the two support sides
// in the same order. For a null manifold `bone` is left untouched, so the caller must initialise
// it.
void KyrGMLiveRibbonSorter::CreateBoneDataFromBoneFillet(KyrBoneFillet* manifold,
                                                         KyrFilletBoneData*& bone) {
  if (manifold == nullptr) return;
  KyrListPtrKyrCellManifold cells, contexts[2];
  manifold->GetCellManifolds(cells);
  manifold->GetContexts(contexts);
  KyrListPtrKyrFace faces, supports1, supports2;
  KyrGMTessformUtilities::GetFaces(cells, faces);
  KyrGMTessformUtilities::GetFaces(contexts[0], supports1);
  KyrGMTessformUtilities::GetFaces(contexts[1], supports2);
  // The object is handed over through `bone` and is not kept here; its release is up to whoever
  // receives it.
  bone = new KyrFilletBoneData(faces, supports1, supports2);
}
