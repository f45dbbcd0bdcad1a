#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "KyrAdjVolOperationType.h"
#include "KyrOrxPool.h"

class KyrFace;
class KyrOrxOutput;
class KyrOrxStream;
class KyrVolume;

/// One face shared by the two operands of a dynamic (incrementally re-run) boolean, with the
/// kind of boolean operation applied on each of the two volumes adjacent to it. The fast-run
/// context keeps these records in lists, streams them and dumps them.
///
/// The record neither owns nor counts references on the cells it names. Its serial is a debug
/// identifier taken from a class-wide counter (every construction, ReadFromStream included,
/// takes the next one; ResetDebugIDs sets it back to 0); the counter is process-wide and not
/// guarded, so records are made by one thread at a time. Copy assignment copies the serial too.
///
/// Stream form, five labelled fields with no version of their own: "SharedFace" (the face),
/// "Vol_1", "OperType_1", "Vol_2", "OperType_2". A cell reference is a list of one linked object;
/// a type is a 16-bit signed integer (its low 16 bits, read back sign-extended).
///
/// Allocation: the platform pool "KyrDynBooleanSharedFaceData" (TOPO family, 10 a block).
class KyrDynBooleanSharedFaceData {
 public:
  KYR_DECLARE_POOL();

  KyrDynBooleanSharedFaceData(KyrFace* face, KyrVolume* volume1, AdjVolOperationType type1,
                              KyrVolume* volume2, AdjVolOperationType type2);
  /// Clears the three cell pointers.
  ~KyrDynBooleanSharedFaceData();
  KyrDynBooleanSharedFaceData(const KyrDynBooleanSharedFaceData&) = delete;
  /// Copies all six fields, the serial included.
  KyrDynBooleanSharedFaceData& operator=(const KyrDynBooleanSharedFaceData& other);

  int32_t GetSerial() const { return _Serial; }

  KyrFace* GetSharedFace() const { return _SharedFace; }
  void SetSharedFace(KyrFace* face) { _SharedFace = face; }
  KyrVolume* GetVolume1() const { return _Volume1; }
  void SetVolume1(KyrVolume* volume) { _Volume1 = volume; }
  void SetVolume1(KyrVolume* volume, AdjVolOperationType type) {
    _Volume1 = volume;
    _OperType1 = type;
  }
  KyrVolume* GetVolume2() const { return _Volume2; }
  void SetVolume2(KyrVolume* volume) { _Volume2 = volume; }
  void SetVolume2(KyrVolume* volume, AdjVolOperationType type) {
    _Volume2 = volume;
    _OperType2 = type;
  }
  AdjVolOperationType GetOperType1() const { return _OperType1; }
  void SetOperTypeOnVol1(AdjVolOperationType type) { _OperType1 = type; }
  AdjVolOperationType GetOperType2() const { return _OperType2; }
  void SetOperTypeOnVol2(AdjVolOperationType type) { _OperType2 = type; }

  /// The type recorded for `volume`: type 1 for volume 1, else type 2 for volume 2. A null
  /// volume is reported to the null report first and then looked up the same way. Any other
  /// volume is the engine's internal error.
  AdjVolOperationType GetOperTypeOnVolume(KyrVolume* volume) const;

  /// Writes the five fields.
  void WriteToStream(KyrOrxStream& stream) const;
  /// Reads the five fields and answers a new record with the next serial. The face must be a
  /// face and both volumes volumes (type tests 0x8012005 and 0x8013005), none null; anything
  /// else is the engine's internal error, raised before a record is made. A failed allocation
  /// is a null report and null.
  static KyrDynBooleanSharedFaceData* ReadFromStream(KyrOrxStream& stream);

  /// Four lines, each after `indentation`: the serial, the face, then each volume with its type.
  void Dump(KyrOrxOutput& output, std::string indentation) const;
  /// The same on one line, without new line.
  void DumpInOneLine(KyrOrxOutput& output) const;

  /// Sets the serial counter back to 0.
  static void ResetDebugIDs();

 private:
  int32_t _Serial = 0;
  KyrFace* _SharedFace = nullptr;
  KyrVolume* _Volume1 = nullptr;
  AdjVolOperationType _OperType1;
  KyrVolume* _Volume2 = nullptr;
  AdjVolOperationType _OperType2;

  static int32_t _DEBUG_NextDataId;
};
