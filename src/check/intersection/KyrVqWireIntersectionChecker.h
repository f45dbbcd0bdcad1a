#pragma once

#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrVqIntersectionChecker.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxOutput;
class KyrOrxStream;
class KyrSurface;
class KyrVqWire;

/// The extension of the wire intersection checker.
///
/// The wires are given once between creation and run (one call of SetWiresToCheck with one or
/// two wires); a second call marks the checker as given too many wires and the run then
/// refuses. The surface may be set at any time before the run.
///
/// The run (in the public run's session) checks each wire against itself, then each pair, then
/// the decomposition of the wires at every vertex of them (each vertex once); it keeps for the
/// dump each wire's status and the pairs found intersecting, and sets the logical result (TRUE
/// for a finding). With the full-check mode FALSE each of the three loops stops at its own first
/// finding.
///
/// Errors (the engine's internal error 0x2000d): too many wires, no body, given wires not in
/// the body, no wire at all, more than two wires given, null entries, a dump of a run with an
/// odd number of intersected entries. Errors of the engine's checks go on to the caller.
class KyrVqWireIntersectionChecker : public KyrVqIntersectionChecker {
 public:
  KyrVqWireIntersectionChecker(KyrGeoFactory* factory, KyrBody* body);
  ~KyrVqWireIntersectionChecker() override;

  /// "Checker_WireIntersectionId".
  static const KyrString _OperatorId;
  const char* GetOperatorId() const override;

  void SetWiresToCheck(KyrVqWire* first, KyrVqWire* second);
  void SetSurface(KyrSurface* surface) { surface_ = surface; }
  KyrSurface* GetSurface() const { return surface_; }
  unsigned char GetTooManyWires() const { return tooManyWires_; }

  int Run() override;

  /// The wires checked, their statuses (TRUE self-intersecting, FALSE not, 2 not checked) and
  /// the pairs found intersecting, one after the other.
  const KyrSubdArrayVqWireP& GetWires() const { return wires_; }
  const KyrSubdArrayBoolean& GetSelfIntersectionStatus() const { return status_; }
  const KyrSubdArrayVqWireP& GetIntersectedWires() const { return intersected_; }
  /// The number of vertices whose decomposition the run checked.
  int GetNbVerticesChecked() const { return verticesChecked_; }

  /// The intersection checker's input, then "iVersion" 1 and "TooManyWires" (shorts).
  void WriteInput(KyrOrxStream& stream) override;
  /// Nothing: the checker has no output record of its own.
  void WriteOutput(KyrOrxStream& stream) override;
  /// TRUE without reading anything.
  unsigned char ReadReferenceOutput(KyrOrxStream& stream) override;
  /// The body to check (kind 33), then each wire and the surface (kind 32).
  void RequireDefinitionOfInputAndOutputObjects() override;
  void Dump(KyrOrxOutput& out) override;
  using KyrVqIntersectionChecker::Dump;

 private:
  KyrSurface* surface_ = nullptr;
  unsigned char tooManyWires_ = 0;
  KyrSubdArrayBoolean status_;
  KyrSubdArrayVqWireP wires_;
  KyrSubdArrayVqWireP intersected_;
  int verticesChecked_ = 0;
};
