#pragma once

#include "KyrListTypes.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrVqIntersectionChecker.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxOutput;
class KyrOrxStream;
class KyrShell;
class KyrVolume;

/// The extension of the shell intersection checker.
///
/// Inputs are given once between creation and run: one call of SetShellsToCheck (one or two
/// shells) or one call of SetVolumeToCheck; a further call of either marks the checker as given
/// too many shells, and the run then refuses. SetListOfRestrictedFaces may be called once.
///
/// The run (inside the public run's session) opens a session of its own, checks each shell
/// against itself and then each pair, keeps for the dump each shell's status and the pairs
/// found intersecting, and sets the logical result (TRUE when something crosses). The engine
/// adds its diagnoses to the check parameters in diagnosis mode.
///
/// Errors (the engine's internal error 0x2000d): too many shells, no operator, check
/// parameters or body; a volume without live engine volume; given shells not in the body; three
/// or more shells of a volume; no shell at all; null entries; a second list of restricted
/// faces. An error of the engine's checks closes the session with it, cleans the body and goes
/// on to the caller.
class KyrVqShellIntersectionChecker : public KyrVqIntersectionChecker {
 public:
  KyrVqShellIntersectionChecker(KyrGeoFactory* factory, KyrBody* body);
  /// Frees the restricted faces.
  ~KyrVqShellIntersectionChecker() override;

  /// "Checker_ShellIntersectionId".
  static const KyrString _OperatorId;
  const char* GetOperatorId() const override;

  void SetShellsToCheck(KyrShell* first, KyrShell* second);
  void SetVolumeToCheck(KyrVolume* volume);
  /// Copies `faces` (no null entry) into an array of its own; a second call is refused.
  void SetListOfRestrictedFaces(KyrSubdArrayFaceP& faces);
  void SetOnlyDisjoinFaces(KyrSubdBoolean only) { onlyDisjoinFaces_ = only; }
  KyrSubdBoolean GetOnlyDisjoinFaces() const { return onlyDisjoinFaces_; }
  unsigned char GetTooManyShells() const { return tooManyShells_; }

  int Run() override;

  /// The shells checked by the run and their statuses (TRUE self-intersecting, FALSE not, 2 not
  /// checked), and the pairs found intersecting, one after the other.
  const KyrSubdArrayVqShellP& GetShells() const { return shells_; }
  const KyrSubdArrayBoolean& GetSelfIntersectionStatus() const { return status_; }
  const KyrSubdArrayVqShellP& GetIntersectedShells() const { return intersected_; }

  /// The intersection checker's input, then "iVersion" 1, "iOnlyDisjoinFaces" and
  /// "TooManyShells" (shorts) in one record.
  void WriteInput(KyrOrxStream& stream) override;
  /// The body to check (kind 33), then the model face of each restricted face, each given shell
  /// and the volume (kind 32).
  void RequireDefinitionOfInputAndOutputObjects() override;
  void Dump(KyrOrxOutput& out) override;
  using KyrVqIntersectionChecker::Dump;

 private:
  KyrSubdArrayBoolean status_;
  KyrVolume* volume_ = nullptr;
  KyrListPtrKyrShell givenShells_;
  unsigned char tooManyShells_ = 0;
  KyrSubdArrayVqShellP shells_;
  KyrSubdArrayVqShellP intersected_;
  KyrSubdArrayFaceP* restrictedFaces_ = nullptr;
  KyrSubdBoolean onlyDisjoinFaces_ = KyrSubdBooleanTrue;

  bool InputsGiven() const { return givenShells_.Size() > 0 || volume_; }
  /// The checks of the run, inside its session.
  KyrSubdBoolean Check();
};
