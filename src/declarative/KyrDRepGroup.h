#pragma once

#include "KyrListTypes.h"
#include "KyrListValOf.h"
#include "KyrOrxPool.h"

class KyrDRepGroupThread;
class KyrGroupSpecParams;
class KyrIPGMDRepGroup;
class KyrIPGMDRepGroupThreadImpl;
class KyrMathAxis;
class KyrOrxNoxScaleManager;
class KyrOrxOutput;
class KyrOrxStream;
class KyrString;
class KyrThreadSpecParams;

/// A feature of the declarative representation handed to a client as plain data: its cell
/// manifolds, the contextual cell manifolds around it with the side of each, and its
/// specification parameters, of which the group holds one reference. The thread kind's
/// queries and its record wait for the thread specification, whose class holds only its
/// identifier so far.
class KyrDRepGroup {
 public:
  /// Copies the lists; without sides, one side 0 per contextual cell manifold.
  KyrDRepGroup(const KyrListPtrKyrCellManifold& cellManifolds,
               const KyrListPtrKyrCellManifold& contextual, const KyrListValShort* sides,
               KyrGroupSpecParams* specification);
  KyrDRepGroup(const KyrListPtrKyrCellManifold& cellManifolds, KyrGroupSpecParams* specification);
  KyrDRepGroup();
  KyrDRepGroup(const KyrDRepGroup&) = delete;
  KyrDRepGroup& operator=(const KyrDRepGroup&) = delete;
  virtual ~KyrDRepGroup();
  KYR_DECLARE_POOL();

  /// Null for a plain group.
  virtual KyrDRepGroupThread* GetAsDRepGroupThread() { return nullptr; }
  virtual void Stream(KyrOrxStream& stream) const;
  virtual void UnStream(KyrOrxStream& stream, KyrOrxNoxScaleManager* scaleManager);
  virtual void Dump(KyrOrxOutput& out) const;
  /// The kind's type name.
  virtual const char* GetTypeStreamRef() const = 0;
  /// Makes the kind's specification object and reads it from `stream`.
  virtual KyrGroupSpecParams* LoadGroupSpecParams(KyrOrxStream& stream) = 0;

  /// Replaces `cellManifolds` by the group's cell manifolds.
  void GetCellManifoldGroup(KyrListPtrKyrCellManifold& cellManifolds) const;
  /// Replaces the outputs by the contextual cell manifolds and their sides.
  void GetContextualGroup(KyrListPtrKyrCellManifold& contextual, KyrListValShort& sides) const;
  /// A null argument changes nothing; otherwise the group holds `specification`.
  void SetGroupSpecParams(KyrGroupSpecParams* specification);
  KyrGroupSpecParams* GetGroupSpecParams() const { return specification_; }

 protected:
  KyrListPtrKyrCellManifold cellManifolds_;
  KyrListPtrKyrCellManifold contextual_;
  KyrListValShort sides_;
  KyrGroupSpecParams* specification_ = nullptr;
};

/// The group of a threaded hole; its specification is a thread specification.
class KyrDRepGroupThread : public KyrDRepGroup {
 public:
  using KyrDRepGroup::KyrDRepGroup;
  KYR_DECLARE_POOL();

  KyrDRepGroupThread* GetAsDRepGroupThread() override { return this; }
  /// "KyrDRepGroupThread".
  const char* GetTypeStreamRef() const override { return "KyrDRepGroupThread"; }
  /// A thread specification read from `stream`.
  KyrGroupSpecParams* LoadGroupSpecParams(KyrOrxStream& stream) override;
  void GetAxis(KyrMathAxis& axis) const;
  void GetNumericalParam(double& depth, double& diameter, double& nominalDiameter, double& pitch,
                         int& threadSense, double& supportDiameter) const;
  void GetDescriptionParam(KyrString& description, int& threadType, int& displayInDrafting,
                           KyrString& keyOfThread) const;

 private:
  // The group's thread specification; the invalid-internal-data error when the group holds
  // none or a specification of another kind.
  KyrThreadSpecParams* ThreadSpecification() const;
};

/// Reads "TypeStreamRef" and the interface object of a group of that kind: the thread group for
/// "KyrDRepGroupThread", null for an empty name, and null with a null report for another name.
KyrIPGMDRepGroup* KyrLoadDRepGroupItf(KyrOrxStream& stream, KyrOrxNoxScaleManager* scaleManager);

/// The interface object of a thread group over `cellManifolds` and `contextual` (sides 0) with
/// the thread specification of the values given; an empty list is a null report and gives null.
KyrIPGMDRepGroupThreadImpl* KyrIPGMCreateDRepGroupThreadImpl(
    const KyrListPtrKyrCellManifold& cellManifolds, const KyrListPtrKyrCellManifold& contextual,
    const KyrMathAxis& axis, double depth, double diameter, double nominalDiameter, double pitch,
    int threadSense, double supportDiameter, const KyrString& description, int threadType,
    int displayInDrafting, const KyrString& keyOfThread);
/// A thread group's interface object read from its record (after the type name).
KyrIPGMDRepGroupThreadImpl* KyrLoadPGMDRepGroupThreadImpl(KyrOrxStream& stream,
                                                          KyrOrxNoxScaleManager* scaleManager);
