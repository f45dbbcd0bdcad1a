#include <string>

#include "KyrGeoFactory.h"
#include "KyrOrxChain.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxUnit.h"
#include "KyrOrxnull.h"
#include "KyrRecordFields.h"

// The chain stream: the text "Chain" ("Security Tag"), the version 1 ("iVersion"), the number of
// objects the units refer to ("OrxObjectInInputNumber", unsigned long) and, when not 0, those
// objects as one list of linked objects of the chain's factory ("OrxObjectInInput"); then the
// number of units (long) and each unit's record, header first.

namespace {
// The fewest bytes a unit record or a linked object can take in a stream (a type and a version
// for a unit, a reference for an object): a count that the bytes left cannot hold is refused.
constexpr uint32_t kMinimumUnitBytes = 6;
constexpr uint32_t kMinimumObjectBytes = 4;
}  // namespace

void KyrOrxChain::Stream(KyrOrxStream& stream) {
  KyrOrxOutput& trace = KyrOrxOutput::GetOut();
  trace << "   KyrOrxChain::Stream : begins" << "\n";
  KyrWriteRecordText(stream, kSecurityTag, "Security Tag");
  stream.WriteShort(kStreamVersion, "iVersion");
  WriteGeometry(stream);
  WriteChainData(stream);
  trace << "   KyrOrxChain::Stream : ends" << "\n";
}

void KyrOrxChain::WriteGeometry(KyrOrxStream& stream) {
  KyrListPtrKyrIOrxObject objects;
  GetLinkedGeometry(objects);
  for (int i = objects.Size(); i >= 1; --i)
    if (!objects[i]) objects.RemovePosition(i);
  objects.RemoveDuplicates();
  stream.WriteULong(static_cast<uint32_t>(objects.Size()), "OrxObjectInInputNumber");
  if (objects.Size() == 0) return;
  KyrOrxStreamImpl* impl = stream.GetImpl();
  impl->OpenFactoryForWrite(factory_, 1);
  impl->WriteListOfLinkedObjects(objects, "OrxObjectInInput", 0);
  impl->CloseFactoryForWrite();
}

void KyrOrxChain::WriteChainData(KyrOrxStream& stream) {
  KyrOrxOutput& trace = KyrOrxOutput::GetOut();
  trace << "      KyrOrxChain::WriteChainData : begins" << "\n";
  int count = 0;
  for (KyrOrxUnit* unit : units_)
    if (unit) ++count;
  trace << "      Number of units : " << count << "\n";
  stream.WriteLong(count, "");
  for (KyrOrxUnit* unit : units_)
    if (unit) unit->Stream(stream);
}

void KyrOrxChain::Unstream(KyrOrxStream& stream) {
  KyrOrxOutput& trace = KyrOrxOutput::GetOut();
  trace << "   KyrOrxChain::Unstream : begins" << "\n";
  const std::string tag = KyrReadRecordText(stream, "Security Tag");
  // A tag or a version that no writer gave is reported and the stream is read on as version 1.
  if (tag != kSecurityTag) KyrOrxnull(__FILE__, __LINE__);
  short version = 0;
  stream.ReadShort(version, "iVersion");
  if (version != kStreamVersion) KyrOrxnull(__FILE__, __LINE__);
  ReadGeometry(stream);
  ReadChainData(stream);
  trace << "   KyrOrxChain::Unstream : ends" << "\n";
  Reset();
}

void KyrOrxChain::ReadGeometry(KyrOrxStream& stream) {
  KyrOrxOutput& trace = KyrOrxOutput::GetOut();
  uint32_t count = 0;
  stream.ReadULong(count, "OrxObjectInInputNumber");
  trace << "       NbOrxObects to read : " << count << "\n";
  if (count == 0) {
    // A stream without objects names no factory: the chain moves to none.
    SetFactory(nullptr);
    return;
  }
  if (count > kMaxStreamCount)
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "OrxObjectInInputNumber"));
  KyrCheckRecordCount(stream, count, kMinimumObjectBytes, "OrxObjectInInputNumber");
  if (!factory_) {
    // The objects are read into the chain's factory: a chain without one cannot take them.
    KyrOrxnull(__FILE__, __LINE__);
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kMisuse, "OrxObjectInInput"));
  }
  KyrListPtrKyrIOrxObject objects;
  KyrReadLinkedObjectsInFactory(stream, factory_, objects, "OrxObjectInInput", count);
  trace << "       NBOrxObjects read :  " << objects.Size() << "\n";
}

void KyrOrxChain::ReadChainData(KyrOrxStream& stream) {
  KyrOrxOutput& trace = KyrOrxOutput::GetOut();
  trace << "      KyrOrxChain::ReadChainData : begins" << "\n";
  int32_t count = 0;
  stream.ReadLong(count, "");
  if (count < 0 || static_cast<uint32_t>(count) > kMaxStreamCount)
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "KyrOrxChain units"));
  KyrCheckRecordCount(stream, count, kMinimumUnitBytes, "KyrOrxChain units");
  for (int32_t i = 0; i < count; ++i) {
    KyrOrxUnit* unit = CreateUnitFromStream(stream);
    // A record that no unit kind takes cannot be skipped: its length is not known.
    if (!unit) KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kUnknownType, "KyrOrxUnit"));
    try {
      unit->Unstream(stream);
    } catch (...) {
      delete unit;
      throw;
    }
    Append(unit);
  }
  trace << "      KyrOrxChain::ReadChainData : ends" << "\n";
}
