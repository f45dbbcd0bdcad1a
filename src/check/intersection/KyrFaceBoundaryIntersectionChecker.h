#pragma once

#include "KyrIntersectionChecker.h"

class KyrBody;
class KyrFace;
class KyrGeoFactory;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrShell;
class KyrTopData;
class KyrVqFaceBoundaryIntersectionChecker;

/// The face-boundary intersection checker: whether the loops of faces of a body cross
/// themselves or each other (one face, the faces of one shell, or every face of the body's
/// shells). Made by KyrCreateFaceBoundaryIntersectionChecker; the caller chooses the crossings
/// and modes of the intersection checkers, runs it and reads GetLogicalResult (1 when a boundary
/// intersects), the diagnoses and the topological result (GetResult). Everything forwards to its
/// extension (KyrVqFaceBoundaryIntersectionChecker). Its meta-class is registered when the
/// library is loaded.
class KyrFaceBoundaryIntersectionChecker : public KyrIntersectionChecker {
 public:
  /// An operator on `factory` with `data`, owning `extension`.
  KyrFaceBoundaryIntersectionChecker(KyrGeoFactory* factory, KyrTopData* data,
                                     KyrVqFaceBoundaryIntersectionChecker* extension);
  ~KyrFaceBoundaryIntersectionChecker() override;

  /// The class's meta-class, made on first use over that of KyrIntersectionChecker and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  static const KyrOrxVirtualMetaClass* KyrFaceBoundaryIntersectionChecker_MetaClass() {
    return StaticMetaClass();
  }
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// Checks `face` only; null is the engine internal error 0x2000d.
  void SetFaceToCheck(KyrFace* face);
  /// Checks the faces of `shell`; null is the engine internal error 0x2000d.
  void SetShellToCheck(KyrShell* shell);
  /// The extension (the internal error 0x2000d when it is missing).
  KyrVqFaceBoundaryIntersectionChecker* GetFaceBoundaryCheckerExtensible() const;
};

/// Makes a face-boundary intersection checker of `body` on `factory` with the topological data
/// `data`; polyhedral bodies are checked too. The caller deletes the checker.
KyrFaceBoundaryIntersectionChecker* KyrCreateFaceBoundaryIntersectionChecker(KyrGeoFactory* factory,
                                                                             KyrTopData* data,
                                                                             KyrBody* body);

/// The replay loader ("FaceBoundaryIntersectionChecker"): reads the intersection checker's
/// record and the checker's own, makes the checker on the recorded body and gives it back its
/// face or shell, freeze mode, modes and crossings, and a scale manager of the test scenario.
/// Null, after a null report, without factory or for a crossing choice other than 1 or -1; a
/// stored mode other than 1 or -1 is the engine internal error.
KyrFaceBoundaryIntersectionChecker* KyrLoadFaceBoundaryIntersectionChecker(KyrOrxStream& stream);
