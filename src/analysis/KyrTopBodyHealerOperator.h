#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrExtTopOperator;
class KyrGeoFactory;
class KyrOrxOperator;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrTopData;

/// The body healer: rebuilds the topology of one body from its own domains. Every shell (of a
/// volume or surfacic) and every wire goes to the engine's domain healers, which rebuild it as
/// healed shells and wires in new bodies of the same factory; the operator collects them as its
/// results, journals the change and cleans the results. Options steer the engine healers, ask
/// for a second, interior pass restricted to chosen faces, heal the wires of a wire body against
/// each other, and allow a coarser target resolution. Made by KyrCreateBodyHealerOperator; the
/// work is KyrTopBodyHealerOperatorOrx's.
///
/// The boolean options take 0 or 1; what each setter does with another value is said there.
class KyrTopBodyHealerOperator : public KyrTopOperator {
 public:
  using KyrTopOperator::GetResult;

  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The same meta-class as StaticMetaClass.
  static const KyrOrxVirtualMetaClass* KyrTopBodyHealerOperator_MetaClass();
  /// The class's meta-class.
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// Whether the interior pass runs after the boundary pass.
  virtual bool GetComputeInteriorHealing() = 0;
  /// The interior pass after the boundary pass (0 off, 1 on; other values are ignored).
  virtual void SetComputeInteriorHealing(int on) = 0;
  /// The faces the interior pass is restricted to (null or empty: none).
  virtual void SetFacesToHeal(KyrListPtrKyrFace* faces) = 0;
  /// Heal the wires of a wire body one by one (1; 0 only for a wire body).
  virtual void SetHealDomains(int on) = 0;
  /// Heal the wires of a wire body against each other (0; 1 only for a wire body).
  virtual void SetHealBody(int on) = 0;
  /// The engine healers' regularisation (0 off, 1 on; other values are ignored).
  virtual void SetRegularizatorMode(int on) = 0;
  /// The stabilisation of confusions (0 off, 1 on; other values are ignored).
  virtual void SetStabilizeConfusion(int on) = 0;
  /// The elimination of the fat geometry found before healing (0, 1; others ignored).
  virtual void SetEliminateInitialFatGeometry(int on) = 0;
  /// The detection of dead ends of wires (0 off, 1 on; another value is an internal error).
  virtual void SetDetectDeadEnd(int on) = 0;
  /// A coarser resolution to heal with; 0 means none.
  virtual void SetTargetResolution(double resolution) = 0;
  /// The regularisation of small edges only (0 off, 1 on; other values are ignored).
  virtual void SetRegularizeSmallEdgeOnly(int on) = 0;
  /// Appends the healed bodies, in the order they were made, to the operator's list and gives
  /// it (each call appends again).
  virtual KyrListPtrKyrBody& GetResults() = 0;

 protected:
  /// The operator on `factory` with `data` and `extension` (taken over); freeze mode On.
  KyrTopBodyHealerOperator(KyrGeoFactory* factory, const KyrTopData* data,
                           KyrExtTopOperator* extension);
};

/// A new body healer of `body` on `factory` with `data` (its extension first, then the
/// implementation). Under the debug switch "KyrTopBodyHealerOperator" the body is saved.
KyrTopBodyHealerOperator* KyrCreateBodyHealerOperator(KyrGeoFactory* factory, KyrTopData* data,
                                                      KyrBody* body);

/// The replay loader of the body healer: the operator rebuilt from its record, null on refusal.
KyrOrxOperator* KyrLoadTopBodyHealerOperator(KyrOrxStream& stream);
