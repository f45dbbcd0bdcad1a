/*
 * Finds a body's live body among its implementation's attributes.
 */
#include "KyrLiveBody.h"

#include <utility>

#include "KyrBody.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxObject.h"

KyrLiveBody::KyrLiveBody(std::string name) : KyrOrxStreamAttribute(std::move(name)) {}

KyrLiveBody::~KyrLiveBody() = default;

KyrLiveBody* KyrLiveBody::GetLiveBody(KyrBody* body) {
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  if (!impl) return nullptr;
  // The cast accepts any class derived from KyrLiveBody; the first match ends the search, so
  // attribute order decides.
  for (KyrOrxAttribute* a : impl->GetAttributes())
    if (auto* live = dynamic_cast<KyrLiveBody*>(a)) return live;
  return nullptr;
}
