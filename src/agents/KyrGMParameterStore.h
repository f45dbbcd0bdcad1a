#pragma once

#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "live/KyrManifoldParameter.h"

class KyrCellManifoldGroup;
class KyrDeclarativeManifold;
class KyrGeoFactory;
class KyrLiveBody;
class KyrManifold;
class KyrMathStream;

/// The store of the specification parameters of a live operation: the manifold parameters the
/// operators handed in, each with the number of the operator that owns it, a secondary operator
/// number (0 when none) and, once the secondary list exists, a secondary declarative manifold the
/// parameter also applies to. The store holds one reference on each parameter. The queries
/// answer only parameters whose has-changed flag is set (FilterParamaterList excepted); each
/// appends to the caller's list. Misuse (operator number 0, a missing manifold or group, lists out
/// of step, a null stored entry) raises the invalid-internal-data error.
///
/// Record (StreamParameters for operator n): Long "nbParam", then for each changed parameter of
/// primary operator number n, in store order, the parameter's record
/// (KyrManifoldParameter::WriteParameter) and Long "numOpeId" n.
class KyrGMSpecInfra {
 public:
  KyrGMSpecInfra();
  ~KyrGMSpecInfra();
  KyrGMSpecInfra(const KyrGMSpecInfra&) = delete;
  KyrGMSpecInfra& operator=(const KyrGMSpecInfra&) = delete;

  /// Appends each parameter not yet stored (by identity) with operator number `numOpeId`; a
  /// parameter already stored keeps its first number. 0 or a null entry is an error.
  void SetParameterList(const KyrListPtrKyrManifoldBaseParameter& parameters, int numOpeId);
  void SetParameterList(const KyrListPtrKyrManifoldParameter& parameters, int numOpeId);
  /// Gives the listed stored parameters the secondary number; answers how many were found.
  int SetSecondaryNumOperatorId(const KyrListPtrKyrManifoldParameter& parameters, int number);
  /// Gives the secondary number to every stored parameter of `manifold` with `key`.
  void SetSecondaryNumOperatorId(KyrDeclarativeManifold* manifold, int key, int number);
  /// Records `secondary` for the parameters of `manifold` when the two are compatible.
  void UpdateParameterWithSecondaryDM(KyrDeclarativeManifold* manifold,
                                      KyrDeclarativeManifold* secondary);
  /// Forgets `manifold` wherever it is recorded as a secondary manifold.
  void CleanParameterSecondaryDM(KyrDeclarativeManifold* manifold);

  /// The changed parameters of operator `numOpeId`.
  void GetParameterList(int numOpeId, KyrListPtrKyrManifoldBaseParameter& out) const;
  /// Those that also belong to `group`.
  void GetParameterList(KyrCellManifoldGroup* group, int numOpeId,
                        KyrListPtrKyrManifoldBaseParameter& out) const;
  /// Those that belong to `manifold`, or whose secondary manifold it is.
  void GetParameterList(KyrDeclarativeManifold* manifold, int numOpeId,
                        KyrListPtrKyrManifoldBaseParameter& out) const;
  /// Those of `key` owned by `manifold` (its declaration, else its group), or whose secondary
  /// manifold it is.
  void GetParameterList(KyrManifold* manifold, int numOpeId, int key,
                        KyrListPtrKyrManifoldBaseParameter& out) const;
  /// The changed parameters of operator `numOpeId` whose source origin is `source`.
  void GetManifoldParamList(int numOpeId, KyrManifoldParameter::MPSource source,
                            KyrListPtrKyrManifoldParameter& out) const;
  /// The secondary manifold recorded for a parameter of `manifold` (the last such position).
  KyrDeclarativeManifold* GetParameterSecondaryDM(KyrDeclarativeManifold* manifold) const;

  /// Filters `parameters` to those changed, of `key` and belonging to `manifold` (not null).
  static void GetParameterList(const KyrListPtrKyrManifoldParameter& parameters,
                               KyrDeclarativeManifold* manifold, int key,
                               KyrListPtrKyrManifoldParameter& out);
  /// Filters `parameters` to those of `key` belonging to `manifold` (a declarative manifold or a
  /// group; anything else gives nothing), changed or not.
  static void FilterParamaterList(const KyrListPtrKyrManifoldParameter& parameters,
                                  KyrManifold* manifold, int key,
                                  KyrListPtrKyrManifoldParameter& out);

  void StreamParameters(KyrMathStream& stream, int numOpeId) const;
  /// Reads a record of StreamParameters and keeps the parameters of operator `numOpeId`.
  void UnStreamParameters(KyrMathStream& stream, int numOpeId, KyrGeoFactory* factory,
                          KyrLiveBody* liveBody);

  int Size() const { return parameters_.Size(); }

 private:
  void CheckParallelism() const;
  bool RightNumOperatorId(int position, int numOpeId) const;
  void InitSecondaryDMList();
  void Append(KyrManifoldBaseParameter* parameter, int numOpeId);
  bool HasFullSecondaryList() const;
  KyrManifoldParameter* ChangedAt(int position, int numOpeId) const;

  KyrListPtrKyrManifoldBaseParameter parameters_;
  KyrRawCollint operatorIds_;
  KyrRawCollint secondaryOperatorIds_;
  KyrListPtrKyrDeclarativeManifold* secondaryDMs_ = nullptr;
};
