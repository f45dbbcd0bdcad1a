// The inputs of an edit translated into the pattern's own terms. The frame split, the grouping
// of faces by transformation and the records on the variational parameters need the rotation
// and isometry tests of transformations and the specification changes, which are not in this
// layer yet: those members are owed by name.

#include "KyrGMLivePatternUtilities.h"
#include "KyrMathTransformation.h"
#include "KyrNotYetBuilt.h"
#include "live/KyrManifoldAxis.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldLineValue.h"
#include "live/KyrManifoldMathPoint.h"
#include "live/KyrManifoldParameter.h"
#include "live/KyrManifoldPatternActivationInstanceValue.h"
#include "live/KyrManifoldPatternLiveBodyValue.h"
#include "live/KyrManifoldPatternSecondaryTransfoValue.h"
#include "live/KyrManifoldTransfoValue.h"
#include "live/KyrManifoldValue.h"
#include "live/KyrManifoldVector.h"

namespace {
constexpr double kTwoPi = 6.283185307179586476925286766559;

template <class Kind>
bool BothAre(KyrManifoldParameter* a, KyrManifoldParameter* b) {
  return dynamic_cast<Kind*>(a) && dynamic_cast<Kind*>(b);
}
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

bool KyrGMLivePatternUtilities::HaveSameTarget(KyrManifoldParameter* a, KyrManifoldParameter* b) {
  if (!a || !b) return false;
  // Kinds that target one thing each: a pair of the same kind has the same target.
  if (BothAre<KyrManifoldTransfoValue>(a, b) || BothAre<KyrManifoldValue>(a, b) ||
      BothAre<KyrManifoldAxis>(a, b) || BothAre<KyrManifoldIntValue>(a, b) ||
      BothAre<KyrManifoldLineValue>(a, b) || BothAre<KyrManifoldVector>(a, b) ||
      BothAre<KyrManifoldMathPoint>(a, b))
    return true;
  // Values about one instance target it: the same instance number.
  if (BothAre<KyrManifoldPatternActivationInstanceValue>(a, b))
    return static_cast<KyrManifoldPatternActivationInstanceValue*>(a)->GetValue().number ==
           static_cast<KyrManifoldPatternActivationInstanceValue*>(b)->GetValue().number;
  if (BothAre<KyrManifoldBooleanValue>(a, b)) return true;
  if (BothAre<KyrManifoldPatternSecondaryTransfoValue>(a, b))
    return static_cast<KyrManifoldPatternSecondaryTransfoValue*>(a)->GetValue().number ==
           static_cast<KyrManifoldPatternSecondaryTransfoValue*>(b)->GetValue().number;
  return BothAre<KyrManifoldPatternLiveBodyValue>(a, b);
}

long KyrGMLivePatternUtilities::ExtractSpecChgFromParam(KyrCellManifoldGroup*,
                                                        KyrManifoldParameter*,
                                                        KyrListPtrKyrOrxAttribute&) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::ExtractSpecChgFromParam");
}
