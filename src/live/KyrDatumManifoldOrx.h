#pragma once

#include "KyrDeclarativeManifoldOrx.h"
#include "KyrLiveClassMacros.h"

class KyrDatumManifold;

/// The implementation of the live-body interface KyrDatumManifold: the plainest declarative
/// manifold, a named group of cell manifolds with no context and no parameters beyond the
/// manifold code. Made by the live body (KyrLiveBodyOrx::CreateDatumManifold), by the default
/// image creation of the declarative base, and as the transformed copy of a kind that cannot
/// stay itself (CreateDatumCopy).
class KyrDatumManifoldOrx : public KyrDeclarativeManifoldOrx {
  KYR_VQ_DECLARE_META();
  KYR_LIVE_DECLARE_CONCRETE();

 public:
  /// An empty datum manifold in `container`, presented by its tie.
  explicit KyrDatumManifoldOrx(KyrOrxContainer* container);
  ~KyrDatumManifoldOrx() override;

  /// SetCellManifolds(`manifolds`) then SetDebugColorOnCells; no check is made.
  virtual void Init(KyrListPtrKyrCellManifold& manifolds);

  /// The manifold's own interface.
  KyrDatumManifold* GetAsDatumManifold() override;
  /// (0, 12, 0).
  void GetDebugColor(int& red, int& green, int& blue) override;
  /// The manifold code 1 (kind 31) and false (kind 32): owed to the manifold parameters.
  long GetManifoldParameters(KyrTopData* topData,
                             KyrListPtrKyrManifoldParameter& parameters) override;

  /// Itself when the manager maps the representation onto itself, else a copy in the manager's
  /// factory holding the images (null, with a null report, when none can be made).
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The cell manifolds mapped in place; any transformation is accepted.
  void Move3D(KyrTransfoManager& manager) override;
  /// A new datum manifold holding the images; any transformation is accepted.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;

  // Stream records (KyrManifoldRecords.cpp).
  /// Written from the first level of the class on (flag 1), not below (flag 0).
  bool _IsStreamable(int level, unsigned char& flag) const override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
};
