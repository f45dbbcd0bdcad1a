#pragma once

#include "KyrOrxPool.h"
#include "KyrString.h"
#include "KyrSubdArrayVqFaceP.h"
#include "KyrSubdTypes.h"
#include "KyrVqIntersectionChecker.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxOutput;
class KyrOrxStream;
class KyrSubdArrayVqShellP;
class KyrVqFace;
class KyrVqShell;

/// The extension of the face-boundary intersection checker
/// (KyrFaceBoundaryIntersectionChecker): whether the loops of faces cross themselves or each
/// other. The faces checked are the face given, the faces of the shell given, or the faces of
/// every shell of the body; which crossings are looked for (each loop against itself, the loops
/// against each other, or both) and the modes are those of the intersection checkers. The
/// logical result is TRUE when a face's boundary intersects and FALSE otherwise (also when the
/// body has no shell); the faces found are kept as the invalid faces.
///
/// Outside full-check mode the walk through a shell ends at its first intersecting face and the
/// later shells are not checked; the faces of every shell gone through are counted. The run uses
/// the checker's own subdivision session (no session of its own).
///
/// Errors (the engine's internal error 0x2000d): a face and a shell both given, a face without
/// live engine face, a face or shell not inside the body, a face without model face, a missing
/// body, a null shell entry, a dump without body.
class KyrVqFaceBoundaryIntersectionChecker : public KyrVqIntersectionChecker {
 public:
  KYR_DECLARE_POOL();

  /// The extension checking `body` on `factory`, every shell of it until a face or a shell is
  /// given.
  KyrVqFaceBoundaryIntersectionChecker(KyrGeoFactory* factory, KyrBody* body);
  ~KyrVqFaceBoundaryIntersectionChecker() override;

  /// "FaceBoundaryIntersectionChecker".
  static const KyrString _OperatorId;
  const char* GetOperatorId() const override;

  /// Checks `face` only (the number of faces becomes 1); a shell given already is the internal
  /// error.
  void SetFaceToCheck(KyrVqFace* face);
  /// Checks the faces of `shell`; a face given already is the internal error.
  void SetShellToCheck(KyrVqShell* shell);
  KyrVqFace* GetFaceToCheck() const { return faceToCheck_; }
  KyrVqShell* GetShellToCheck() const { return shellToCheck_; }
  /// 1 with a face given, otherwise the number of faces of the shells the run went through.
  int GetNbFaces() const { return nbFaces_; }
  /// The faces whose boundary intersects, in the order found.
  const KyrSubdArrayVqFaceP& GetInvalidFaces() const { return invalidFaces_; }

  /// The boundary check of the faces of `shells`: TRUE when one intersects, FALSE otherwise.
  KyrSubdBoolean CheckShells(KyrSubdArrayVqShellP& shells);
  /// The common start of a run, then the check of the face given, of the shell given or of
  /// every shell of the body; traces the types of the diagnoses. Answers 1.
  int Run() override;

  // Records and dump (KyrVqFaceBoundaryIntersectionChecker_Record.cpp).
  /// The intersection checker's input, then the number of faces and which input is given.
  void WriteInput(KyrOrxStream& stream) override;
  /// The intersection checker's output, then a record of version 1.
  void WriteOutput(KyrOrxStream& stream) override;
  /// The intersection checker's reading, then the record of version 1; FALSE otherwise.
  unsigned char ReadReferenceOutput(KyrOrxStream& stream) override;
  /// Declares the face, then the shell, then the body to check.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The intersection checker's dump, then what is checked and the invalid faces.
  void Dump(KyrOrxOutput& out) override;
  using KyrVqIntersectionChecker::Dump;

 private:
  KyrVqFace* faceToCheck_ = nullptr;
  KyrVqShell* shellToCheck_ = nullptr;
  int nbFaces_ = 0;
  KyrSubdArrayVqFaceP invalidFaces_;
};
