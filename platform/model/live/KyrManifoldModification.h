#pragma once

#include "KyrBaseUnknown.h"
#include "KyrListTypes.h"

class KyrDRepLabelRequest;
class KyrManifoldModificationOrx;
class KyrManifoldParamId;
class KyrMathStream;
class KyrOneDRepModification;

/// A request for a new value of one parameter of one declarative manifold: the parameter
/// identifier with its value and the bodies in which the manifold may be found, beside the label
/// request that names the manifold. Reference counted.
class KyrManifoldModification : public KyrBaseUnknown {
 public:
  ~KyrManifoldModification() override = default;

  virtual KyrManifoldParamId* GetManifoldParamId() const = 0;
  /// Appends the bodies to `bodies`; 0.
  virtual long GetBodies(KyrListPtrKyrBody& bodies) const = 0;
  virtual long StreamWithoutParamValue(KyrMathStream& stream) const = 0;
  virtual KyrOneDRepModification* GetAsOneDRepModification() = 0;
  virtual KyrManifoldModificationOrx* GetImpl() = 0;
  virtual const KyrListPtrKyrBody& GetBodies() const = 0;
  /// The label request part of the modification.
  virtual const KyrDRepLabelRequest& GetRequest() const = 0;
};
