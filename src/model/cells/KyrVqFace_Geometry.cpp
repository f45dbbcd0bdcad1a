/*
 * Reads and changes the face's surface and its orientation. The surface is held by the surface
 * occurrence, while the sign is held by the face itself. Setting goes from the generic geometry to
 * the surface, then to the orientation change, which also turns loops and shell links.
 */
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqThrowModelError.h"

KyrGeometry* KyrVqFace::GetGeometry(short* orientation) {
  if (!subdFace_) return nullptr;
  // Written only once an occurrence exists; on a null return for lack of one, the caller's value
  // is untouched.
  if (orientation) *orientation = orientation_;
  return subdFace_->GetSupportSurface();
}

KyrSurface* KyrVqFace::GetSurface(short* orientation) {
  if (!KyrSubdOccurence::IsLive(subdFace_)) {
    KyrOrxnull();
    return nullptr;
  }
  if (orientation) *orientation = orientation_;
  return subdFace_->GetSupportSurface();
}

short KyrVqFace::GetGeometryOrientation() { return orientation_; }

void KyrVqFace::SetGeometry(KyrGeometry* geometry, short orientation) {
  KyrSurface* surface = dynamic_cast<KyrSurface*>(geometry);
  // A null geometry passes this test and goes on as a null surface.
  if (geometry && !surface) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kLinkChangeRefused);
  SetSurface(surface, orientation);
}

void KyrVqFace::SetSurface(KyrSurface* surface, short orientation) {
  CheckFreeze("FaceSetSurface");
  KyrSurface* current = subdFace_ ? subdFace_->GetSupportSurface() : nullptr;
  if (surface != current) {
    if (!subdFace_) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kBadOrientation);
    subdFace_->SetSupportSurface(surface);
    SetGeometryOrientation(orientation);
    return;
  }
  if (orientation == orientation_) return;
  SetGeometryOrientation(orientation);
}

void KyrVqFace::SetGeometryOrientationFrom(const KyrVqFace* other) {
  // Copies the sign alone, without inverting loops or upward links as SetGeometryOrientation does.
  if (other) orientation_ = other->orientation_;
}
