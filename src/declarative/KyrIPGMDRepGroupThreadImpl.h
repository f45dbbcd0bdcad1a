#pragma once

#include "KyrDRepGroup.h"
#include "KyrOrxPool.h"
#include "live/KyrIPGMDRepGroup.h"

class KyrGroupSpecParams;

/// The thread group as applications hold it: the platform's thread-group interface over an
/// embedded thread group, to which every operation forwards. Registered under the meta object
/// "KyrIPGMDRepGroupThreadImpl" (library "NewTopologicalObjects"), below the interface's.
class KyrIPGMDRepGroupThreadImpl : public KyrIPGMDRepGroupThread {
 public:
  /// An empty thread group (the loader reads it afterwards).
  KyrIPGMDRepGroupThreadImpl();
  /// The group of `cellManifolds` and `contextual` with their `sides` (null: sides 0) and
  /// `specification`, of which the group takes one reference.
  KyrIPGMDRepGroupThreadImpl(const KyrListPtrKyrCellManifold& cellManifolds,
                             const KyrListPtrKyrCellManifold& contextual,
                             const KyrListValShort* sides, KyrGroupSpecParams* specification);
  ~KyrIPGMDRepGroupThreadImpl() override;
  KYR_DECLARE_POOL();

  /// The meta object "KyrIPGMDRepGroupThreadImpl".
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  void GetCellManifoldGroup(KyrListPtrKyrCellManifold& cellManifolds) const override;
  void GetContextualGroup(KyrListPtrKyrCellManifold& contextual,
                          KyrListValShort& sides) const override;
  /// The embedded group.
  KyrDRepGroup* GetDRepGroupImpl() override { return &group_; }
  /// The embedded thread group.
  KyrDRepGroupThread* GetDRepGroupThreadImpl() { return &group_; }
  void GetAxis(KyrMathAxis& axis) const override;
  void GetNumericalParam(double& depth, double& diameter, double& nominalDiameter, double& pitch,
                         int& threadSense, double& supportDiameter) const override;
  void GetDescriptionParam(KyrString& description, int& threadType, int& displayInDrafting,
                           KyrString& keyOfThread) const override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrOrxNoxScaleManager* scaleManager) override;

 private:
  KyrDRepGroupThread group_;
};
