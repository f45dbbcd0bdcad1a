// The fillet test of the face analyzer: from the declarative representation (bone and joint
// fillets), from a fillet surface (possibly under offsets), or from surface recognition.

#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrFilletSurface.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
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
  // A variable fillet whose radii the older levels do not store still answers yes.
  bool variableWithoutRadius = false;
  if (useGeometry_ && stillOpen() && surface &&
      (surface->IsATypeOf(kOffsetType) || onFilletSurface))
    variableWithoutRadius = FilletFromSurface(surface, l1);
  if (useRecognition_ && stillOpen()) SetDataFromGeometry(face_, 1);
  return results_[kFillet] == 1 || variableWithoutRadius ? kOk : kFalse;
}

// The fillet surface under the face, through the chain of its offsets, gives the radius (the
// fillet's radius moved by the summed offsets towards or away from its centre) and, when asked,
// the faces around that lie on its two supports.
bool KyrFaceAnalyzerImpl::FilletFromSurface(KyrSurface* surface, int l1) {
  const bool newerRadius = l1 >= KyrOrxVersionLevel_FaceAnalyzer_OffsetRadius;
  bool variableWithoutRadius = false;
  KyrFilletSurface* found = nullptr;
  if (surface->IsATypeOf(kOffsetType)) {
    double summed = 0.0;
    KyrSurface* basis = surface;
    while (basis && basis->IsATypeOf(kOffsetType)) {
      // A surface of the offset type that gives no offset queries ends the chain on nothing.
      auto* offset = dynamic_cast<KyrOffsetSurface*>(basis);
      if (!offset) {
        basis = nullptr;
        break;
      }
      summed += offset->GetOffsetValue();
      basis = offset->GetReferenceSurface();
    }
    auto* fillet = FilletSurfaceOf(basis);
    // Without the side of its centre the fillet cannot tell how the offsets move its radius.
    const int sign = fillet ? fillet->GetConvexity() : 0;
    if (fillet && (sign != 0 || summed == 0.0)) {
      found = fillet;
      unsigned char variable = 0;
      const double radius = GetFilletRadius(fillet, variable);
      if (!variable) {
        filletRadius_ = radius - sign * summed;
        results_[kFillet] = 1;
      } else if (newerRadius) {
        double minimum = 0.0, maximum = 0.0;
        GetFilletRadius(fillet, variable, minimum, maximum);
        filletMinimumRadius_ = minimum - sign * summed;
        filletMaximumRadius_ = maximum - sign * summed;
        results_[kFillet] = 1;
      } else {
        variableWithoutRadius = true;
      }
    }
  }
  KyrFilletSurface* direct = found ? nullptr : FilletSurfaceOf(surface);
  if (direct) {
    found = direct;
    unsigned char variable = 0;
    const double radius = GetFilletRadius(found, variable);
    if (!variable) {
      filletRadius_ = radius;
      results_[kFillet] = 1;
    } else if (newerRadius) {
      double minimum = 0.0, maximum = 0.0;
      GetFilletRadius(found, variable, minimum, maximum);
      filletMinimumRadius_ = minimum;
      filletMaximumRadius_ = maximum;
      results_[kFillet] = 1;
    } else {
      variableWithoutRadius = true;
    }
  }
  if (found && l1 >= KyrOrxVersionLevel_FaceAnalyzer_FacesSupports_AllModes &&
      requests_[kFilletSupports] == 1 && found->GetNumberOfSupports() == 2) {
    KyrSurface* first = found->GetSupport(0);
    KyrSurface* second = found->GetSupport(1);
    if (first || second) {
      KyrListPtrKyrFace faces[2];
      GetFacesOn(first, second, faces);
      if (faces[0].Size() == 0 || faces[1].Size() == 0) {
        // The supports carry no face around: recognition is asked instead.
        useRecognition_ = 1;
        results_[kFillet] = 0;
      } else {
        const bool anyCount = l1 >= KyrOrxVersionLevel_GMTessform_02;
        MarkFilletSupportsDelivered();
        for (int side = 0; side < 2; ++side) {
          filletSupportFaces_[side].RemoveAll();
          if (faces[side].Size() == 1 || anyCount) filletSupportFaces_[side].Append(faces[side]);
        }
      }
    }
  }
  return variableWithoutRadius;
}

// The fillet surface of type 0x6060004 `surface`; null when there is none, or when the surface
// answers the type without giving the fillet queries (a broken geometry object).
KyrFilletSurface* KyrFaceAnalyzerImpl::FilletSurfaceOf(KyrSurface* surface) const {
  if (!surface || !surface->IsATypeOf(kFilletSurfaceType)) return nullptr;
  return dynamic_cast<KyrFilletSurface*>(surface);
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

double KyrFaceAnalyzerImpl::GetFilletRadius(KyrSurface* filletSurface,
                                            unsigned char& variable) const {
  variable = 0;
  KyrFilletSurface* fillet = FilletSurfaceOf(filletSurface);
  if (!fillet) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  if (fillet->IsConstantRadius()) return fillet->GetRadius();
  variable = 1;
  return 0.0;
}

// The extremes of the radius law; a fillet that gives no law knows no radius (0, as its other
// queries answer when they know nothing).
double KyrFaceAnalyzerImpl::GetFilletRadius(KyrSurface* filletSurface, unsigned char& variable,
                                            double& minimum, double& maximum) const {
  const double radius = GetFilletRadius(filletSurface, variable);
  KyrFilletSurface* fillet = FilletSurfaceOf(filletSurface);
  const KyrLaw* law = fillet ? fillet->GetRadiusLaw() : nullptr;
  minimum = maximum = 0.0;
  if (law) law->GetMinMax(minimum, maximum);
  return radius;
}
