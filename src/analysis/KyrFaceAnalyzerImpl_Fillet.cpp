// The fillet test of the face analyzer: from the declarative representation (bone and joint
// fillets), from a fillet surface (possibly under offsets), or from surface recognition.

#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"

namespace {
constexpr long kOk = 0;
constexpr long kFalse = 1;
constexpr long kFail = static_cast<long>(0x80004005L);
constexpr unsigned kFilletSurfaceType = 0x6060004;
constexpr unsigned kOffsetType = 0x6080004;
}  // namespace

long KyrFaceAnalyzerImpl::IsAFillet_Private() {
  if (!face_ && !manifold_) return kFail;
  if (results_[kFillet] == 0) return kFalse;
  const int l1 = Level("KyrFaceAnalyzerImpl::NewFilters");
  KyrSurface* surface = face_ ? face_->GetSurface() : nullptr;
  const bool onFilletSurface = surface && surface->IsATypeOf(kFilletSurfaceType);
  bool excluded = false;
  if (l1 >= KyrOrxVersionLevel_FaceAnalyzer_FilterFillet && onFilletSurface)
    excluded = AnyYes({kPlanar, kChamfer});
  else if (l1 >= KyrOrxVersionLevel_GMTessform_09)
    excluded = AnyYes({kPlanar, kConical, kChamfer});
  else
    excluded = AnyYes({kPlanar, kConical, kTabulated, kChamfer});
  results_[kFillet] = 0;
  if (excluded) return kFalse;

  if (useDeclarative_) {
    KyrDeclarativeManifold* manifold = nullptr;
    if (GetDeclarativeManifoldInformation(manifold) != kOk) return kFail;
    KYR_NOT_YET_BUILT(
        "KyrFaceAnalyzerImpl::IsAFillet_Private (the fillet views of the declarative manifold)");
  }

  const double lengthTest = GetToleranceSet().GetEpsgForLengthTest();
  const auto stillOpen = [&] {
    return results_[kFillet] == 0 ||
           (l1 >= KyrOrxVersionLevel_GMTessform_09 && filletRadius_ < lengthTest);
  };
  if (useGeometry_ && stillOpen() && surface &&
      (surface->IsATypeOf(kOffsetType) || onFilletSurface))
    KYR_NOT_YET_BUILT("KyrFaceAnalyzerImpl::IsAFillet_Private (offset and fillet surface queries)");
  if (useRecognition_ && stillOpen()) SetDataFromGeometry(face_, 1);
  return results_[kFillet] == 1 ? kOk : kFalse;
}

long KyrFaceAnalyzerImpl::FindSupportFromDeclarativeJointFillet(KyrJointFillet*,
                                                                const KyrListPtrKyrCellManifold&,
                                                                KyrListPtrKyrFace[2]) {
  KYR_NOT_YET_BUILT("KyrFaceAnalyzerImpl::FindSupportFromDeclarativeJointFillet");
}

long KyrFaceAnalyzerImpl::FindSupportFromDeclarativeJointFillet_New(
    KyrFace*, KyrJointFillet*, const KyrListPtrKyrCellManifold&, KyrListPtrKyrFace[2]) {
  KYR_NOT_YET_BUILT("KyrFaceAnalyzerImpl::FindSupportFromDeclarativeJointFillet_New");
}

double KyrFaceAnalyzerImpl::GetFilletRadius(KyrSurface*, unsigned char&) const {
  KYR_NOT_YET_BUILT("KyrFaceAnalyzerImpl::GetFilletRadius (fillet surface queries)");
}

double KyrFaceAnalyzerImpl::GetFilletRadius(KyrSurface*, unsigned char&, double&, double&) const {
  KYR_NOT_YET_BUILT("KyrFaceAnalyzerImpl::GetFilletRadius (fillet surface radius law)");
}
