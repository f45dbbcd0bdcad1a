#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrEdge;
class KyrGeoFactory;
class KyrOrxOperator;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrRawColldouble;
class KyrShell;
class KyrTopData;

/// The touch-down of a skin shell on a trimming shell: the trimming shell is imprinted where the
/// skin's free edges lie on it within a tolerance. The operator tells whether the skin was fully
/// touched down, can report the touched-down edges with a value each, and can make wires of what
/// was touched down and hand them to the caller. Freeze mode 1. Made by KyrCreateTouchDownSkin;
/// the work is KyrTopTouchDownSkinOrx's.
class KyrTopTouchDownSkin : public KyrTopOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// The faces of the trimming shell that the skin covers (a null or empty list changes
  /// nothing).
  virtual void SetCoveredFaces(KyrListPtrKyrFace* faces) = 0;
  /// The touch-down tolerance: a value below the factory's resolution is ignored, one above the
  /// default touch-down tolerance is refused (engine internal error 0x2000d).
  virtual void SetTolerance(double tolerance) = 0;
  /// Whether the engine may not project geometrically; answers the value stored.
  virtual bool SetNoGeometricProjection(bool on) = 0;
  /// Whether the touched-down edges are reported; answers the value stored.
  virtual bool SetReportOfEdges(bool on) = 0;
  /// The operator's operands, one per line, framed by rules.
  void Dump(KyrOrxOutput& out) override = 0;
  /// Appends the reported edges and their values.
  virtual void GetReportOfEdges(KyrListPtrKyrEdge& edges, KyrRawColldouble& values) = 0;
  /// Writes the tolerance into `tolerance` and answers it.
  virtual double GetTolerance(double& tolerance) = 0;
  /// Makes wires of what was touched down: `count` wires whose edges, one wire after the other,
  /// are in `edges`, and whose edge counts are in `counts`; both arrays (made with new[], null
  /// when empty) are the caller's.
  virtual void GetTouchDownWires(int& count, KyrEdge**& edges, int*& counts) = 0;
  /// Whether the last run touched the whole skin down (false before any run).
  virtual bool IsFullyTouchDown() = 0;

 protected:
  KyrTopTouchDownSkin(KyrGeoFactory* factory, const KyrTopData* data, KyrExtTopOperator* extension);
};

/// A touch-down of `skinShell` of `skinBody` on `trimmingShell` of `trimmingBody` on `factory`
/// with `data`. Every object is required, must be of this library, and each shell must be a
/// shell of its body (engine internal error 0x2000d). The caller runs the operator and deletes
/// it.
KyrTopTouchDownSkin* KyrCreateTouchDownSkin(KyrGeoFactory* factory, KyrTopData* data,
                                            KyrBody* trimmingBody, KyrShell* trimmingShell,
                                            KyrBody* skinBody, KyrShell* skinShell);

/// The replay loader of the touch-down: the operator rebuilt from its record with its options,
/// null on refusal.
KyrOrxOperator* KyrLoadTopTouchDownSkin(KyrOrxStream& stream);
