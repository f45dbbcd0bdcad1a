#pragma once

#include "KyrChecker.h"

class KyrBody;
class KyrFace;
class KyrGeoFactory;
class KyrShell;
class KyrTopData;
class KyrVqFaceChecker;

/// The face checker: whether faces of a body are valid (the faces given, the faces of one shell,
/// or every face of the body's shells). Made by KyrCreateFaceChecker; the caller runs it and
/// reads GetLogicalResult (1 when a face is invalid, 0 when every face is valid; no shell leaves
/// it unset, which reading throws) and the diagnoses, which it always collects. Everything
/// forwards to its extension (KyrVqFaceChecker). It has no meta-class of its own, no topological
/// result and no replay loader.
class KyrFaceChecker : public KyrChecker {
 public:
  /// An operator on `factory` with `data`, owning `extension`.
  KyrFaceChecker(KyrGeoFactory* factory, KyrTopData* data, KyrVqFaceChecker* extension);
  ~KyrFaceChecker() override;

  /// Adds `face` to the faces to check; null is the engine internal error 0x2000d.
  void SetFaceToCheck(KyrFace* face);
  /// Checks the faces of `shell`; null is the engine internal error 0x2000d.
  void SetShellToCheck(KyrShell* shell);
  /// The extension (the internal error 0x2000d when it is missing).
  KyrVqFaceChecker* GetFaceCheckerExtensible() const;
};

/// Makes a face checker of `body` on `factory` with the topological data `data`; a polyhedral
/// body is refused with null. The caller deletes the checker.
KyrFaceChecker* KyrCreateFaceChecker(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body);
