// The inputs of an edit translated into the pattern's own terms. The frame split, the grouping
// of faces by transformation and the records on the variational parameters need the rotation
// and isometry tests of transformations and the specification changes, which are not in this
// layer yet: those members are owed by name.

#include "KyrGMLivePatternUtilities.h"
#include "KyrMathTransformation.h"
#include "KyrNotYetBuilt.h"
#include "live/KyrManifoldParameter.h"

namespace {
constexpr double kTwoPi = 6.283185307179586476925286766559;
}  // namespace

bool KyrGMLivePatternUtilities::NeedPatternReplicator(
    const KyrListPtrKyrManifoldParameter& parameters) {
  if (parameters.Size() == 0) return false;
  for (int i = 1; i <= parameters.Size(); ++i) {
    KyrManifoldParameter* parameter = parameters[i];
    if (parameter && parameter->GetHasChanged() && parameter->GetKey() >= 12 &&
        parameter->GetKey() <= 20)
      return false;
  }
  return true;
}

long KyrGMLivePatternUtilities::GetCorrectedAngle(double& angle) {
  while (angle > kTwoPi) angle -= kTwoPi;
  return 0;
}

long KyrGMLivePatternUtilities::SplitSpacingAndOtherTransfo(
    const KyrListPtrKyrCellManifold&, const KyrListPtrKyrMathTransformation&, KyrLiveBody*,
    KyrCellManifoldPatternNavigator*, KyrVariationalPatternParameters*, KyrGeoFactory*,
    KyrOrxHashTable*, unsigned char&, KyrOrxHashTable*) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::SplitSpacingAndOtherTransfo");
}

long KyrGMLivePatternUtilities::FindCommonTransformations(const KyrListPtrKyrCellManifold&,
                                                          const KyrListPtrKyrMathTransformation&,
                                                          KyrListPtrKyrMathTransformation&,
                                                          KyrListPtrKyrFace**&) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::FindCommonTransformations");
}

long KyrGMLivePatternUtilities::SetMoveWithContextTransfoForEdition(
    KyrCellManifoldGroup*, const KyrMathTransformation&, KyrVariationalPatternParameters*) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::SetMoveWithContextTransfoForEdition");
}

long KyrGMLivePatternUtilities::SetSecondaryTransfoDataForEdition(
    KyrCellManifoldGroup*, const KyrListValShort&, const KyrListPtrKyrMathTransformation&,
    KyrVariationalPatternParameters*) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::SetSecondaryTransfoDataForEdition");
}

bool KyrGMLivePatternUtilities::PatternEdition(KyrLiveBody*, const KyrListPtrKyrFace&) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::PatternEdition");
}

bool KyrGMLivePatternUtilities::UpdateManifoldParameter(KyrCellManifoldPatternNavigator*, short,
                                                        KyrManifoldParameter*,
                                                        KyrManifoldParameter*,
                                                        const KyrListPtrKyrManifoldParameter&) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::UpdateManifoldParameter");
}

bool KyrGMLivePatternUtilities::HaveSameTarget(KyrManifoldParameter*, KyrManifoldParameter*) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::HaveSameTarget");
}

long KyrGMLivePatternUtilities::ExtractSpecChgFromParam(KyrCellManifoldGroup*,
                                                        KyrManifoldParameter*,
                                                        KyrListPtrKyrOrxAttribute&) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::ExtractSpecChgFromParam");
}
