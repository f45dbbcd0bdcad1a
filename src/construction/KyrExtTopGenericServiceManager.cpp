/*
 * Sets up what the generic naming services share, taking the engine factory from the given factory
 * and the level from the data's configuration.
 */
#include "KyrExtTopGenericServiceManager.h"

#include "KyrGeoFactory.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"

KyrExtTopGenericServiceManager::KyrExtTopGenericServiceManager(KyrGeoFactory* factory,
                                                               const KyrTopData* data,
                                                               const char* identifier)
    : KyrExtTopMultiResult(nullptr), identifier_(identifier) {
  if (factory) {
    SetFactory(factory);
    engineFactory_ = factory->GetFactory();
  }
  if (data) {
    SetTopData(*data);
    // Data without a configuration leaves the level at -1, just as missing data does.
    if (const KyrSoftwareConfiguration* configuration = data->GetSoftwareConfiguration())
      level_ = static_cast<short>(configuration->GetOrxLevel(""));
  }
}

KyrExtTopGenericServiceManager::~KyrExtTopGenericServiceManager() {
  engineFactory_ = nullptr;
  serviceObject_.reset();
  identifier_ = nullptr;
}
