#include "KyrTopGenericServiceQuestion.h"

#include "KyrBody.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopGenericServiceManager.h"

bool KyrTopAskRecordedQuestion(
    KyrBody* body, KyrSoftwareConfiguration* configuration,
    const std::function<KyrTopGenericServiceManager*(KyrGeoFactory*, const KyrTopData*)>& make,
    const std::function<void(KyrTopGenericServiceManager&)>& take) {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrSoftwareConfiguration* own = configuration ? nullptr : new KyrSoftwareConfiguration();
  const KyrTopData data(configuration ? configuration : own, nullptr);
  if (own) own->Release();
  KyrTopGenericServiceManager* manager = make(body->GetFactory(), &data);
  if (!manager) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  try {
    manager->Run();
    take(*manager);
  } catch (...) {
    manager->Release();
    throw;
  }
  manager->Release();
  return true;
}
