#pragma once

#include <cstdint>

#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamBinder.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxTie.h"

/// A modeler object of the persistency tests: its record is one Long "Value", and switches make
/// its writer and reader go wrong in the ways a save and load can. The switches are process-wide
/// (the copies a load makes are not the objects the test holds) and reset by Reset().
///
/// Class name "KyrPersistencyProbe", record type 9201.
class KyrPersistencyProbe : public KyrOrxObject {
 public:
  static constexpr int kType = 9201;
  static constexpr unsigned int kTypeCode = 0x7000201;

  /// What a write or a read does besides its work.
  enum class Fault {
    kNone,
    kModelError,   // raises a platform error that is not a stream error
    kStreamError,  // raises a stream error
  };
  /// The fault of the `faultyWrite`-th write of the process (counting from 1; 0: none).
  static inline int faultyWrite = 0;
  static inline Fault writeFault = Fault::kNone;
  /// The fault of every read.
  static inline Fault readFault = Fault::kNone;
  /// Added to the value by every read (a copy that does not come back unchanged).
  static inline int32_t readShift = 0;
  /// Number of writes since Reset().
  static inline int writes = 0;

  static void Reset() {
    faultyWrite = 0;
    writeFault = readFault = Fault::kNone;
    readShift = 0;
    writes = 0;
  }
  static void Register() { KyrOrxStreamBinder::RegisterConstructor(kType, &Make); }

  explicit KyrPersistencyProbe(KyrOrxContainer* container) : KyrOrxObject(container) {
    BindTie(new KyrOrxTie<KyrIOrxObject>(this));
  }

  int32_t value = 7;
  bool streamable = true;

  int IsATypeOf(unsigned int code) const override { return code == kTypeCode ? 1 : 0; }
  unsigned int GetVolatileType() const override { return kTypeCode; }
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override {
    return new KyrPersistencyProbe(container);
  }
  const char* IsA() const override { return "KyrPersistencyProbe"; }
  bool _IsStreamable(int, unsigned char& flag) const override {
    flag = streamable ? 1 : 0;
    return streamable;
  }
  void Stream(KyrOrxStream& stream) const override {
    if (++writes == faultyWrite) Raise(writeFault);
    stream.GetImpl()->WriteLinkedObjectsCount(this, 0, 0);
    stream.WriteLong(value, "Value");
  }
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject&) override {
    Raise(readFault);
    stream.ReadLong(value, "Value");
    value += readShift;
  }
  int GetType() const override { return kType; }
  int GetStaticMemoryBytes() const override { return static_cast<int>(sizeof(*this)); }

 private:
  static KyrBaseUnknown* Make(KyrOrxContainer* container) {
    return (new KyrPersistencyProbe(container))->GetInterface();
  }
  static void Raise(Fault fault) {
    if (fault == Fault::kModelError) KYR_THROW(KyrInputError());
    if (fault == Fault::kStreamError) {
      KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kMisuse, "KyrPersistencyProbe"));
    }
  }
};
