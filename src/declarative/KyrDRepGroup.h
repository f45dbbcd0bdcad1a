#pragma once

#include "KyrListTypes.h"
#include "KyrListValOf.h"
#include "KyrOrxPool.h"

class KyrDRepGroupThread;
class KyrGroupSpecParams;
class KyrMathAxis;
class KyrOrxNoxScaleManager;
class KyrOrxOutput;
class KyrOrxStream;
class KyrString;

/// A feature of the declarative representation handed to a client as plain data: its cell
/// manifolds, the contextual cell manifolds around it with the side of each, and its
/// specification parameters. The specification parameters, the record and the dump wait for
/// the group specification attributes, whose class holds only its identifier so far.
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
};

/// Reads "TypeStreamRef" and the group of that kind.
KyrDRepGroup* KyrLoadDRepGroupItf(KyrOrxStream& stream, KyrOrxNoxScaleManager* scaleManager);

/// The interface object of a thread group (an empty list is a null report and gives null): waits
/// for the thread specification and the platform's thread-group interface. The thread's values
/// (axis, numbers, descriptions) complete the arguments once the specification exists.
void* KyrIPGMCreateDRepGroupThreadImpl(const KyrListPtrKyrCellManifold& cellManifolds,
                                       const KyrListPtrKyrCellManifold& contextual);
/// Reads a thread group's interface object.
void* KyrLoadPGMDRepGroupThreadImpl(KyrOrxStream& stream, KyrOrxNoxScaleManager* scaleManager);
