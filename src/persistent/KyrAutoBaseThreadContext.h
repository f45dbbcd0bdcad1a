#pragma once

#include "KyrOrxPool.h"

class KyrGeoFactory;

/// One working context of the persistent-cell machinery: the geometry factory it works in and a
/// thread number (0 for an infrastructure's own context). Contexts are compared by address: a
/// persistent body keys its bodies, and a persistent cell its views, by the context's address.
class KyrAutoBaseThreadContext {
 public:
  /// A context working in `factory` (not owned) with thread number `threadId`.
  KyrAutoBaseThreadContext(KyrGeoFactory& factory, int threadId)
      : factory_(&factory), threadId_(threadId) {}
  KyrAutoBaseThreadContext(const KyrAutoBaseThreadContext&) = delete;
  KyrAutoBaseThreadContext& operator=(const KyrAutoBaseThreadContext&) = delete;
  virtual ~KyrAutoBaseThreadContext();

  /// The geometry factory.
  KyrGeoFactory& Factory() const { return *factory_; }
  KyrGeoFactory& GetGeoFactory() const { return *factory_; }
  KyrGeoFactory* GetFactory() const { return factory_; }
  /// The thread number.
  int GetThreadId() const { return threadId_; }
  /// The context itself.
  KyrAutoBaseThreadContext& Deref() { return *this; }
  const KyrAutoBaseThreadContext& ConstDeref() const { return *this; }

  KYR_DECLARE_POOL();

 private:
  KyrGeoFactory* factory_;
  int threadId_;
};
