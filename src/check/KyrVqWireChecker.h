#pragma once

#include "KyrOrxPool.h"
#include "KyrSubdTypes.h"
#include "KyrVqChecker.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxOutput;
class KyrVqWire;

/// The extension of the wire checker (KyrWireChecker): whether the wires of a body, or one wire
/// of it, are valid. Each wire goes through the engine's own check of the wire, the check of its
/// self-intersection and the check of its decomposition at each of its vertices. The logical
/// result is TRUE when a wire is invalid, FALSE when every wire checked is valid, and stays
/// unset when the body has no wire.
///
/// The checker collects diagnoses from its construction (diagnosis mode TRUE) and checks in the
/// tolerance-restricted mode. The diagnosis list is shared by every wire checked, so a wire
/// checked after a wire with diagnoses is answered TRUE too. Outside full-check mode the run
/// stops at the first invalid wire.
///
/// Errors (the engine's internal error 0x2000d): missing check parameters at construction, a
/// null wire, a missing body, a wire not inside the body, a missing vertex or vertex
/// implementation, a missing diagnosis list during the run, a dump before the run. It builds no
/// topological result (0x20002, as the base).
class KyrVqWireChecker : public KyrVqChecker {
 public:
  KYR_DECLARE_POOL();

  /// The extension checking `body` on `factory`, every wire of it until a wire is given.
  KyrVqWireChecker(KyrGeoFactory* factory, KyrBody* body);
  /// Forgets the wire.
  ~KyrVqWireChecker() override;

  /// Checks `wire` only (not owned); the number of wires becomes 1.
  void SetWireToCheck(KyrVqWire* wire);
  KyrVqWire* GetWireToCheck() const { return wireToCheck_; }
  /// 1 with a wire given, otherwise the number of wires the run checked.
  int GetNbWires() const { return nbWires_; }

  /// The check of one wire: TRUE when the diagnosis list holds any diagnosis, the wire crosses
  /// itself or it decomposes badly at one of its vertices; FALSE otherwise.
  KyrSubdBoolean CheckOneWire(KyrVqWire* wire);

  /// The common start of a run, then the check of the wire given or of every wire of the body.
  /// Answers 1.
  int Run() override;
  /// The checker's heading, what it checks, then the dump of the base.
  void Dump(KyrOrxOutput& out) override;
  using KyrVqChecker::Dump;

 private:
  KyrVqWire* wireToCheck_ = nullptr;
  int nbWires_ = 0;
};
