#pragma once

#include <ostream>

#include "KyrTopOperator.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrShell;
class KyrTopData;
class KyrWire;

/// The simplification of wires laid down on a shell: consecutive edges of a wire that lie on
/// one face or run along one border are merged; each simplified wire, or the wire as it is when
/// nothing merges, goes into the result body. Made by KyrCreateSimplifyLayDownWireOnShell.
///
/// Errors: the engine's internal error 0x2000d for a boolean option other than 0 or 1, a wire
/// or shell that is not one of the operator's bodies, missing bodies, a second run, a wire lying
/// on no shell and unexpected answers of the engine.
class KyrTopSimplifyLayDownWireOnShell : public KyrTopOperator {
 public:
  ~KyrTopSimplifyLayDownWireOnShell() override;

  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// Whether the journal is checked at the end of the run.
  virtual bool GetCheckJournal() = 0;
  /// Whether the last run simplified at least one wire.
  virtual bool IsSimplified() = 0;
  /// The single wire to simplify, null when every wire is.
  virtual KyrWire* GetWireToSimplify() = 0;
  /// The single shell support, null when every shell is.
  virtual KyrShell* GetShellSupport() = 0;
  /// Sets the journal-check option (0 or 1).
  virtual void SetCheckJournal(int check) = 0;
  /// Restricts the run to `wire`, a wire of the wire body.
  virtual void SetWireToSimplify(KyrWire* wire) = 0;
  /// Restricts the run to the wires lying on `shell`, a shell of the shell body.
  virtual void SetShellSupport(KyrShell* shell) = 0;
  /// Writes the inputs to `out`, one line each, between lines of 63 "=".
  virtual void DumpInputs(std::ostream& out) = 0;

 protected:
  KyrTopSimplifyLayDownWireOnShell(KyrGeoFactory* factory, const KyrTopData& data);
};

/// A new simplification of the laid-down wires of `wireBody` lying on `shellBody`, its result
/// going to `result` when given. A missing wire or shell body (or one without implementation)
/// raises the engine's internal error 0x2000d.
KyrTopSimplifyLayDownWireOnShell* KyrCreateSimplifyLayDownWireOnShell(KyrGeoFactory* factory,
                                                                      KyrTopData* data,
                                                                      KyrBody* result,
                                                                      KyrBody* wireBody,
                                                                      KyrBody* shellBody);
