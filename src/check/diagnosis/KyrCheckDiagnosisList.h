#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCheckDiagnosis;
class KyrFace;
class KyrGeoFactory;
class KyrOrxOutput;
class KyrTopData;
class KyrWire;

/// The check diagnoses produced during one check, in the order they were added (positions from
/// 1). The list owns them and deletes them with itself. It counts the diagnoses that must be
/// dumped, must stop the check or make the checked object invalid, refuses a diagnosis equal to
/// one it holds, and walks its diagnoses: all, by checked face, by distinct invalid face or wire.
/// Every walk also moves the current position.
///
/// Errors: a null diagnosis, a missing entry or a checked topology of the wrong kind in a walk
/// raises the engine's internal error (programming faults of the producer).
class KyrCheckDiagnosisList {
 public:
  KyrCheckDiagnosisList();
  ~KyrCheckDiagnosisList();
  KyrCheckDiagnosisList(const KyrCheckDiagnosisList&) = delete;
  KyrCheckDiagnosisList& operator=(const KyrCheckDiagnosisList&) = delete;

  /// Adds `diagnosis` and answers 1, or answers 0 and adds nothing when a held diagnosis is
  /// equal to it (the caller then keeps it). A null diagnosis raises the internal error.
  unsigned char AddDiagnosis(KyrCheckDiagnosis* diagnosis);
  /// Whether some diagnosis added must be dumped / must stop the check / is invalid.
  unsigned char MustDump() const { return nbToDump_ >= 1; }
  unsigned char MustThrow() const { return nbToThrow_ >= 1; }
  unsigned char IsInvalid() const { return nbInvalid_ >= 1; }
  /// Whether some diagnosis is of inaccurate geometry (type 9).
  unsigned char HasInvalidGeometry() const;
  /// The number of diagnoses.
  int GetNbDiagnoses() const;
  /// The diagnoses.
  KyrListPtrKyrCheckDiagnosis* GetDiagnosisList() const { return diagnoses_; }

  /// Current position 0.
  void InitDiagnosis();
  /// Advances the current position; the diagnosis there, null past the end.
  KyrCheckDiagnosis* NextDiagnosis();
  /// The diagnosis at the current position, null outside 1 to the count.
  KyrCheckDiagnosis* CurrentDiagnosis() const;
  /// The next diagnosis when it has the current one's checked topology (it becomes current);
  /// null otherwise, the current position unchanged. No current diagnosis raises the internal
  /// error.
  KyrCheckDiagnosis* NextFaceDiagnosis();
  /// The same operation under its wire name.
  KyrCheckDiagnosis* NextWireDiagnosis() { return NextFaceDiagnosis(); }

  /// Face position 0, no current invalid face.
  void InitInvalidFace();
  /// The next checked face that differs from the current invalid face (each face once per run
  /// of consecutive diagnoses on it); null past the end. A checked topology that is missing or
  /// not a face raises the internal error.
  KyrFace* NextInvalidFace();
  KyrFace* CurrentInvalidFace() const { return currentInvalidFace_; }
  /// The same walks on wires.
  void InitInvalidWire();
  KyrWire* NextInvalidWire();
  KyrWire* CurrentInvalidWire() const { return currentInvalidWire_; }

  /// Writes " * List of diagnoses (<n> item[s]):" and each diagnosis to be shown, indented by
  /// four spaces: every one when `onlyMustDump` is 0, only those that must be dumped otherwise.
  void Dump(KyrOrxOutput& out, unsigned char onlyMustDump) const;
  /// The same showing only the diagnoses that must be dumped.
  void Dump(KyrOrxOutput& out) const { Dump(out, 1); }

  /// A new body in `factory` made of the faces reported as intersecting and the faces of their
  /// shells around their vertices (a debugging aid; the caller owns the body). A null factory
  /// raises the internal error.
  KyrBody* AutoIntersectFacesAndAdjFaces(KyrGeoFactory* factory, const KyrTopData& data);

 private:
  KyrCheckDiagnosis* At(int position) const;

  KyrListPtrKyrCheckDiagnosis* diagnoses_ = nullptr;
  int nbToDump_ = 0;
  int nbToThrow_ = 0;
  int nbInvalid_ = 0;
  int currentPosition_ = 0;
  int facePosition_ = 0;
  KyrFace* currentInvalidFace_ = nullptr;
  int wirePosition_ = 0;
  KyrWire* currentInvalidWire_ = nullptr;
};
