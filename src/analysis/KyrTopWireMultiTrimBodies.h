#pragma once

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrVqBody.h"

// The bodies the wire multi-trim makes and hands out: a body's public interface, and a new body
// of the factory (the engine's internal error when none can be made).
namespace KyrWireMultiTrimBodies {

inline KyrBody* PublicOf(KyrVqBody* body) {
  return body ? static_cast<KyrBody*>(body->GetInterface()) : nullptr;
}

inline KyrVqBody* NewBody(KyrGeoFactory* factory) {
  KyrBody* body = factory ? factory->CreateBody(1, "") : nullptr;
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) KyrSubdBlockThrowInternalError();
  return vq;
}

}  // namespace KyrWireMultiTrimBodies
