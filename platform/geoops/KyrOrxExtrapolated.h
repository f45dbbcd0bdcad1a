#pragma once

#include "KyrListTypes.h"

class KyrGeoFactory;

/// The record of the geometry extrapolated while an operator runs, made on the operator's
/// factory. It keeps a compact log of the objects concerned; this platform extrapolates
/// nothing, so the log stays as its users fill it.
class KyrOrxExtrapolated {
 public:
  explicit KyrOrxExtrapolated(KyrGeoFactory* factory) : factory_(factory) {}
  virtual ~KyrOrxExtrapolated() = default;
  KyrOrxExtrapolated(const KyrOrxExtrapolated&) = delete;
  KyrOrxExtrapolated& operator=(const KyrOrxExtrapolated&) = delete;

  KyrGeoFactory* GetFactory() const { return factory_; }
  /// The objects of the log, in the order logged.
  KyrListPtrKyrIOrxUnknown& GetCompactLog() { return log_; }

 private:
  KyrGeoFactory* factory_;
  KyrListPtrKyrIOrxUnknown log_;
};
