#pragma once

#include "KyrOrxPool.h"
#include "KyrSubdArrayVqFaceP.h"
#include "KyrSubdTypes.h"
#include "KyrVqChecker.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxOutput;
class KyrSubdArrayVqShellP;
class KyrSubdFace;
class KyrVqFace;
class KyrVqShell;

/// The extension of the face checker (KyrFaceChecker): whether faces of a body are valid. Each
/// face goes through the engine's own check of the face, the check of the intersections of its
/// loops (each loop against itself and the loops against each other) and the check of its
/// decomposition into loops. The faces checked are the faces given, the faces of the shell
/// given, or the faces of every shell of the body. The logical result is TRUE when a face is
/// invalid, FALSE when every face checked is valid, and unset when no shell was gone through.
///
/// The checker collects diagnoses from its construction and checks in the tolerance-restricted
/// mode. The diagnosis list is shared, so a face checked after a face with diagnoses is answered
/// TRUE too. Faces given are all checked; outside full-check mode the shells after the first one
/// holding an invalid face are not checked (their faces are still counted). The faces whose own
/// check found something are kept as the invalid faces, which the dump prints.
///
/// The run works in a subdivision session of its own (kind TRUE), closed with the error of a
/// failed check, which goes on to the caller.
///
/// Errors (the engine's internal error 0x2000d): faces and a shell both given, a null face or
/// shell, a face or shell not inside the body, a missing body, a face without model face, a null
/// shell entry, a missing diagnosis list, a dump before the run. It builds no topological result
/// (0x20002, as the base).
class KyrVqFaceChecker : public KyrVqChecker {
 public:
  KYR_DECLARE_POOL();

  /// The extension checking `body` on `factory`, every shell of it until faces or a shell are
  /// given.
  KyrVqFaceChecker(KyrGeoFactory* factory, KyrBody* body);
  ~KyrVqFaceChecker() override;

  /// Appends `face` to the faces to check (null, or a shell given, is the internal error).
  void SetFaceToCheck(KyrVqFace* face);
  /// Checks the faces of `shell` (replacing a shell given before); faces given already are the
  /// internal error.
  void SetShellToCheck(KyrVqShell* shell);
  KyrVqShell* GetShellToCheck() const { return shellToCheck_; }
  const KyrSubdArrayVqFaceP& GetFacesToCheck() const { return facesToCheck_; }
  /// The faces whose own check found something, in the order checked.
  const KyrSubdArrayVqFaceP& GetInvalidFaces() const { return invalidFaces_; }
  /// The number of faces given, or of the faces of the shells the run went through.
  int GetNbFaces() const { return nbFaces_; }

  /// The check of the engine face `face`: TRUE when the diagnosis list holds any diagnosis, the
  /// boundary intersects or the decomposition is wrong; FALSE otherwise.
  KyrSubdBoolean CheckOneFace(KyrSubdFace* face);
  /// The check of the faces of `shells`: unset without shell, otherwise TRUE when a face is
  /// invalid and FALSE when none is.
  KyrSubdBoolean CheckShells(KyrSubdArrayVqShellP& shells);

  /// The common start of a run, then the check of the faces given, of the shell given or of
  /// every shell of the body. Answers 1.
  int Run() override;
  /// The checker's heading, what it checks, the invalid faces and the diagnoses to dump.
  void Dump(KyrOrxOutput& out) override;
  using KyrVqChecker::Dump;

 private:
  KyrVqShell* shellToCheck_ = nullptr;
  int nbFaces_ = 0;
  KyrSubdArrayVqFaceP facesToCheck_;
  KyrSubdArrayVqFaceP invalidFaces_;
};
