#pragma once

#include "KyrBaseUnknown.h"
#include "KyrGUID.h"

class KyrSmartBodyDuplicator;

/// The public interface of a smart body duplicator: a copy of input bodies into a result body
/// that shares every cell the operation does not touch. The interface is presented by the
/// duplicator itself; its references are the duplicator's.
class KyrIOrxSmartBodyDuplicator : public KyrBaseUnknown {
 public:
  /// The interface identifier ("IID_KyrIOrxSmartBodyDuplicator").
  static const KyrIID& ClassIID();

  /// The duplicator that presents this interface.
  virtual KyrSmartBodyDuplicator* GetImplementation() const = 0;
  /// Asks (1) or stops asking (0) that every edge and vertex be copied, touched or not.
  virtual void SetFullDuplication(short full) = 0;
  /// Whether full duplication is asked.
  virtual short GetFullDuplication() const = 0;
};
