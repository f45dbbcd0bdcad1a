#pragma once

#include <cstdint>

class KyrSubdArrayBoundingFaceP;
class KyrSubdBoundingFace;
class KyrSubdFace;
class KyrSubdVolume;

/// The engine's counterpart of a face shared by the operands of a dynamic boolean: the
/// subdivision face of the shared face, the engine volume and operation type on each of its two
/// sides, and the bounding faces that the face decomposition met on that face. The fast-run
/// context builds one for each shared-face record; the boolean driver clears then frees them
/// when an operation ends.
///
/// The serial comes from a class-wide counter of its own (process-wide, not guarded: records are
/// made by one thread at a time). The record does not own the cells it names; it owns its list
/// of bounding faces, made on the first addition.
class KyrSubdSharedFaceData {
 public:
  /// The face and the two side volumes, both operation types 1, no bounding face yet.
  KyrSubdSharedFaceData(KyrSubdFace* face, KyrSubdVolume* volume1, KyrSubdVolume* volume2);
  /// Frees the list of bounding faces.
  virtual ~KyrSubdSharedFaceData();
  /// The record of a face that both operands share, made from the fast-run datum `datum`
  /// through the duplicator `duplicator` of the first stage: the dynamic boolean's record that
  /// CreateSharedFaceSubdData makes and attaches to the face (the engine record is its base).
  static KyrSubdSharedFaceData* MakeFromDynamicData(class KyrDynBooleanSharedFaceData* datum,
                                                    class KyrVqSmartBodyDuplicator* duplicator);
  KyrSubdSharedFaceData(const KyrSubdSharedFaceData&) = delete;
  KyrSubdSharedFaceData& operator=(const KyrSubdSharedFaceData&) = delete;

  int32_t GetSerial() const { return _Serial; }
  KyrSubdFace* GetFace() const { return _Face; }
  KyrSubdVolume* GetVolume1() const { return _Volume1; }
  int32_t GetOperType1() const { return _OperType1; }
  void SetOperType1(int32_t type) { _OperType1 = type; }
  KyrSubdVolume* GetVolume2() const { return _Volume2; }
  int32_t GetOperType2() const { return _OperType2; }
  void SetOperType2(int32_t type) { _OperType2 = type; }
  /// The bounding faces added so far, null before the first.
  KyrSubdArrayBoundingFaceP* GetBoundingFaces() const { return _BoundingFaces; }

  /// Appends `face` (null: internal error) to the bounding faces, the list being made on first
  /// use with room for 4 (a failed creation is the internal error).
  void AddBoundingFace(KyrSubdBoundingFace* face);
  /// Frees the list of bounding faces and forgets the face and both volumes; the serial and the
  /// operation types stay.
  void Clear();

 protected:
  int32_t _Serial = 0;
  KyrSubdFace* _Face = nullptr;
  KyrSubdVolume* _Volume1 = nullptr;
  int32_t _OperType1 = 1;
  KyrSubdVolume* _Volume2 = nullptr;
  int32_t _OperType2 = 1;
  KyrSubdArrayBoundingFaceP* _BoundingFaces = nullptr;
};
