#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrGeoFactory;
class KyrLayDownOrientationTable;
class KyrOrxVirtualMetaClass;
class KyrRawColldouble;
class KyrShell;
class KyrTopData;
class KyrWire;

/// The lay-down of the wires of a wire body on the faces of a shell body: every portion of a
/// wire that lies on the shell within the tolerance is rebuilt as edges on the shell's faces,
/// assembled as wires of the result body. The operator also answers, on request, how far each
/// laid-down edge was from the shell, which result edges came from which wire and in which
/// direction, and whether every wire was laid down completely. The implementation is
/// KyrTopLayDownWiresOnShellOrx, made by KyrCreateLayDownWiresOnShell.
///
/// Boolean options are given as 0 or 1; any other value raises the engine's internal error
/// 0x2000d, as do a wire or shell that is not one of the operator's bodies, a tolerance above
/// five times the engine's touch-down tolerance, a covered face without engine occurrence and
/// the touch-down or per-wire queries without the lay-down check. A second run is refused
/// with the same error. A wire that cannot be laid down completely is no error: the run ends
/// and IsCompletelyLaidDown answers false.
class KyrTopLayDownWiresOnShell : public KyrTopOperator {
 public:
  ~KyrTopLayDownWiresOnShell() override;

  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// The lay-down tolerance (a length).
  virtual double GetTolerance() = 0;
  /// Whether the journal is checked at the end of the run.
  virtual bool GetCheckJournal() = 0;
  /// Whether the run gathers touch-down data and the result edges of each wire.
  virtual bool GetCheckLayDown() = 0;
  /// Whether flattened wires are suppressed by the engine.
  virtual bool GetSuppressFlattenedWires() = 0;
  /// Whether the laid-down wires are simplified after the run.
  virtual bool GetSimplificationMode() = 0;
  /// The single wire to lay down, null when every wire is.
  virtual KyrWire* GetProjectedWire() = 0;
  /// The single shell to lay down on, null when every shell is.
  virtual KyrShell* GetTargetShell() = 0;
  /// Whether every wire was laid down completely by the last run (true before any run).
  virtual bool IsCompletelyLaidDown() = 0;
  /// Appends to `edges` and `distances`, for each touch-down record of the run, its edge and
  /// its distance to the shell; answers false when some distance is negative.
  virtual bool GetTouchDownData(KyrListPtrKyrEdge& edges, KyrRawColldouble& distances) = 0;
  /// Appends to `edges` the result edges laid down for `wire`, in order.
  virtual void GetLaidDownEdges(KyrWire* wire, KyrListPtrKyrEdge& edges) = 0;
  /// Sets the tolerance.
  virtual void SetTolerance(double tolerance) = 0;
  /// Sets the journal-check option.
  virtual void SetCheckJournal(int check) = 0;
  /// Sets the lay-down-check option; switching it on makes the arrays of its outputs.
  virtual void SetCheckLayDown(int check) = 0;
  /// Sets the simplification option.
  virtual void SetSimplificationMode(int mode) = 0;
  /// Sets the suppression of flattened wires.
  virtual void SetSuppressFlattenedWires(int suppress) = 0;
  /// Restricts the touch-down to `faces` (an empty list leaves the option unset).
  virtual void SetCoveredFaces(KyrListPtrKyrFace& faces) = 0;
  /// Restricts the run to `wire`, a wire of the wire body.
  virtual void SetProjectedWire(KyrWire* wire) = 0;
  /// Restricts the run to `shell`, a shell of the shell body.
  virtual void SetTargetShell(KyrShell* shell) = 0;
  /// Sets the artefact-removal mode (0 or 1).
  virtual void SetRemoveArtefacts(int mode) = 0;
  /// Sets whether the run computes the orientation table.
  virtual void SetComputeOrientations(unsigned char compute) = 0;
  /// The orientation table of the last run with a reference added for the caller, null when
  /// the option was off.
  virtual KyrLayDownOrientationTable* GetOrientations() = 0;
  /// From now on every edge of a duplicated wire is reported deleted in the journal, shared
  /// ones included.
  virtual void SetReportAllWireDeletions() = 0;

 protected:
  /// The base on `factory` with `data`, freeze mode On.
  KyrTopLayDownWiresOnShell(KyrGeoFactory* factory, const KyrTopData& data);
};

/// A new lay-down of the wires of `wireBody` on `shellBody`, its result going to `result` when
/// given (else a body the run makes). The shell body must have domains and not both lumps and
/// surfacic shells; the wire body must hold only wires, at least one. A missing or refused
/// argument raises the engine's internal error 0x2000d.
KyrTopLayDownWiresOnShell* KyrCreateLayDownWiresOnShell(KyrGeoFactory* factory, KyrTopData* data,
                                                        KyrBody* result, KyrBody* wireBody,
                                                        KyrBody* shellBody);
