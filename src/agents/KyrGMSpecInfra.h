#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrRawColl.h"

class KyrCellManifoldGroup;
class KyrDeclarativeManifold;
class KyrGeoFactory;
class KyrLiveBody;
class KyrOrxStream;

/// The store of the parameters a live operation was given: the manifold parameters the
/// operators handed in, each with the number of the operator that owns it. The persistent-cell
/// infrastructure owns one and forwards its parameter calls here. This holds the empty store;
/// its members are owed.
class KyrGMSpecInfra {
 public:
  /// An empty store.
  KyrGMSpecInfra() = default;
  virtual ~KyrGMSpecInfra();
  KyrGMSpecInfra(const KyrGMSpecInfra&) = delete;
  KyrGMSpecInfra& operator=(const KyrGMSpecInfra&) = delete;

  /// The changed parameters of `key`, of a group and key, or of a declarative manifold and key.
  void GetParameterList(int key, KyrListPtrKyrManifoldBaseParameter& out);
  void GetParameterList(KyrCellManifoldGroup* group, int key,
                        KyrListPtrKyrManifoldBaseParameter& out);
  void GetParameterList(KyrDeclarativeManifold* manifold, int key,
                        KyrListPtrKyrManifoldBaseParameter& out);
  /// Keeps the parameters of operator `key`.
  void SetParameterList(KyrListPtrKyrManifoldBaseParameter& parameters, int key);
  /// Writes and reads the changed parameters of operator `operatorNumber`.
  void StreamParameters(KyrOrxStream& stream, int operatorNumber);
  void UnStreamParameters(KyrOrxStream& stream, int operatorNumber, KyrGeoFactory* factory,
                          KyrLiveBody* liveBody);
  /// The secondary declarative manifolds of the parameters.
  KyrDeclarativeManifold* GetParameterSecondaryDM(KyrDeclarativeManifold* manifold);
  void CleanParameterSecondaryDM(KyrDeclarativeManifold* manifold);
  void UpdateParameterWithSecondaryDM(KyrDeclarativeManifold* manifold,
                                      KyrDeclarativeManifold* secondary);

  /// Number of parameters held.
  int Size() const { return parameters_.Size(); }

  KYR_DECLARE_POOL();

 private:
  KyrListPtrOrxVoidP parameters_;
  KyrRawCollint operatorNumbers_;
  KyrRawCollint secondaryOperatorNumbers_;
  KyrListPtrOrxVoidP* secondaryManifolds_ = nullptr;
};
