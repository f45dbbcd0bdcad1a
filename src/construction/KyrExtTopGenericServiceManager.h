#pragma once

#include <memory>

#include "KyrExtTopMultiResult.h"
#include "KyrListTypes.h"

class KyrGeoFactory;
class KyrTopData;

/// The common extension of the generic naming services (cell neighbours, common edges, groups
/// of cells ...), which run as operators of several results: the engine factory and the
/// configuration level the services read, the service's operator identifier, the bodies the
/// service fills, and an object of the service's own that the extension owns.
class KyrExtTopGenericServiceManager : public KyrExtTopMultiResult {
 public:
  /// The base of the objects a service hands to its extension to own.
  class ServiceObject {
   public:
    virtual ~ServiceObject() = default;
  };

  /// An extension on `factory` (null allowed: no engine factory) with a copy of `data` (null
  /// allowed: level -1) and the operator identifier `identifier`.
  KyrExtTopGenericServiceManager(KyrGeoFactory* factory, const KyrTopData* data,
                                 const char* identifier);
  /// Deletes the owned service object.
  ~KyrExtTopGenericServiceManager() override;

  /// The factory the given factory designates for engine work, null without factory.
  KyrGeoFactory* GetEngineFactory() const { return engineFactory_; }
  /// The configuration's level for the empty name, -1 without topological data.
  short GetLevel() const { return level_; }
  /// The service's operator identifier.
  const char* GetServiceOperatorId() const { return identifier_; }
  /// The bodies of the service.
  KyrListPtrKyrBody& GetBodies() { return bodies_; }
  /// Gives the extension an object to own (the previous one is deleted).
  void SetServiceObject(std::unique_ptr<ServiceObject> object) { serviceObject_ = std::move(object); }
  ServiceObject* GetServiceObject() const { return serviceObject_.get(); }

 private:
  std::unique_ptr<ServiceObject> serviceObject_;
  KyrGeoFactory* engineFactory_ = nullptr;
  short level_ = -1;
  const char* identifier_ = nullptr;
  KyrListPtrKyrBody bodies_;
};
