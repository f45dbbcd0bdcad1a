#pragma once

#include "KyrChecker.h"

class KyrBody;
class KyrGeoFactory;
class KyrTopData;
class KyrVqWireChecker;
class KyrWire;

/// The wire checker: whether the wires of a body (or one wire of it, SetWireToCheck) are valid.
/// Made by KyrCreateWireChecker; the caller runs it and reads GetLogicalResult (1 when a wire is
/// invalid, 0 when every wire is valid; no wire leaves it unset, which reading throws) and the
/// diagnoses, which it always collects. Everything forwards to its extension (KyrVqWireChecker).
/// It has no meta-class of its own, no topological result and no replay loader.
class KyrWireChecker : public KyrChecker {
 public:
  /// An operator on `factory` with `data`, owning `extension`.
  KyrWireChecker(KyrGeoFactory* factory, KyrTopData* data, KyrVqWireChecker* extension);
  ~KyrWireChecker() override;

  /// Checks `wire` only; a null wire is the engine internal error 0x2000d.
  void SetWireToCheck(KyrWire* wire);
  /// The extension (the internal error 0x2000d when it is missing).
  KyrVqWireChecker* GetWireCheckerExtensible() const;
};

/// Makes a wire checker of `body` on `factory` with the topological data `data`; polyhedral
/// bodies are checked too. The caller deletes the checker.
KyrWireChecker* KyrCreateWireChecker(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body);
