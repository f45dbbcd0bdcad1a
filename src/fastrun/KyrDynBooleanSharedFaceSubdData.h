#pragma once

#include <cstdint>

#include "KyrSubdSharedFaceData.h"

class KyrDynBooleanSharedFaceData;
class KyrSubdBoundingFace;
class KyrSubdFace;
class KyrVqSmartBodyDuplicator;

/// The subdivision data of a face shared by the operands of a dynamic boolean: the engine's
/// record of that face (face, the volume and operation type on each side, the faces the face is
/// split into) made for the boolean driver by CreateSharedFaceSubdData, and linked from its face
/// (KyrSubdFace::GetBoundingLink) so that the face decomposition can tell it the faces it made.
///
/// Besides the engine record's serial, each record takes a 64-bit number from a process-wide
/// counter that is never reset. The record and its face know each other: a face that goes away
/// first makes the record forget it, and a record deleted first unlinks itself from its face.
class KyrDynBooleanSharedFaceSubdData : public KyrSubdSharedFaceData {
 public:
  /// No face, no volume, both operation types 1, no face yet in the array.
  KyrDynBooleanSharedFaceSubdData();
  /// Unlinks the record from its face when the face still links to it.
  ~KyrDynBooleanSharedFaceSubdData() override;

  /// The record's number, from the process-wide counter; 0 once the decomposition of its face
  /// has given it its faces.
  int64_t GetNumber() const { return _Number; }
  /// Sets the number to 0 (the face decomposition, once it has added the faces).
  void ResetNumber() { _Number = 0; }
  /// Appends `face` (a result of the decomposition of the shared face; null: internal error) to
  /// the record's face array, made on first use.
  void AddFace(KyrSubdBoundingFace* face);
  /// Forgets `face` when it is the record's face (called by a face that goes away).
  void ForgetFace(KyrSubdFace* face);

  /// Sets the record's face, volumes and operation types (the creation's steps).
  void SetFace(KyrSubdFace* face) { _Face = face; }
  void SetSide1(KyrSubdVolume* volume, int32_t type) {
    _Volume1 = volume;
    SetOperType1(type);
  }
  void SetSide2(KyrSubdVolume* volume, int32_t type) {
    _Volume2 = volume;
    SetOperType2(type);
  }

 private:
  int64_t _Number = 0;
};

/// The record of the shared face `data` of a dynamic boolean, after the intersection and
/// duplication of touched faces that made `duplicator`: the face is the subdivision face of the
/// image of the data's face, the volumes the federators of the images of its volumes, each
/// with its operation type, swapped when the face's left and right shells lie the other way. The
/// record is attached to its face and returned. A missing image, a Vq cell or an engine object,
/// or side shells whose federators match neither order, raise the engine's internal error (the
/// record is then freed).
KyrDynBooleanSharedFaceSubdData* CreateSharedFaceSubdData(KyrVqSmartBodyDuplicator* duplicator,
                                                          KyrDynBooleanSharedFaceData* data);
