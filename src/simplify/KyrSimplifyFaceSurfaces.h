#pragma once

#include "KyrCell.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSurface.h"
#include "KyrVqFace.h"

/// The reading of a face's surface that the simplifications of closed surfaces share.
namespace KyrSimplifyFaceSurfaces {

/// The surface types of canonical cylinders and cones.
inline constexpr unsigned kCylinderType = 0x6051005;
inline constexpr unsigned kConeType = 0x6053005;

/// The surface carrying `face`; null for a null face or one without implementation.
inline KyrSurface* SupportOf(KyrCell* face) {
  KyrVqFace* impl = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  return impl ? impl->GetSurface() : nullptr;
}

/// Whether the canonical form of `surface` is a cylinder or a cone; false for a null surface.
inline bool IsCylinderOrCone(KyrSurface* surface) {
  KyrSurface* canonical = surface ? surface->GetCanonicalSurface() : nullptr;
  return canonical && (canonical->IsATypeOf(kCylinderType) || canonical->IsATypeOf(kConeType));
}

}  // namespace KyrSimplifyFaceSurfaces
