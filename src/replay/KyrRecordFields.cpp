/*
 * Reads and writes record fields whose length or count comes from the stream itself. Counts are
 * checked against the bytes left before they size or drive anything, and KyrReadRecordText depends
 * on that check.
 */
#include "KyrRecordFields.h"

#include "KyrError.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamImpl.h"
#include "KyrTopObjInternalError.h"

namespace {
// Bytes of an unsigned char field: its kind byte and the byte.
constexpr uint32_t kUCharFieldBytes = 2;
}  // namespace

void KyrWriteRecordText(KyrOrxStream& stream, const std::string& text, const char* label) {
  stream.WriteLong(static_cast<int32_t>(text.size()), label);
  for (char c : text) stream.WriteUChar(static_cast<unsigned char>(c), "");
}

std::string KyrReadRecordText(KyrOrxStream& stream, const char* label) {
  int32_t length = 0;
  stream.ReadLong(length, label);
  // This has to come before reserve, where a negative length would turn into a huge size. Each
  // character takes two bytes, so a length of 10 needs at least 20 bytes left.
  KyrCheckRecordCount(stream, length, kUCharFieldBytes, label);
  std::string text;
  text.reserve(static_cast<std::size_t>(length));
  for (int32_t i = 0; i < length; ++i) {
    unsigned char c = 0;
    stream.ReadUChar(c, "");
    text.push_back(static_cast<char>(c));
  }
  return text;
}

void KyrCheckRecordCount(const KyrOrxStream& stream, int64_t count, uint32_t minimumBytes,
                         const char* label) {
  // The sign is tested first because the cast would make a negative count very large. A count that
  // needs exactly the bytes left passes.
  if (count < 0 || static_cast<uint64_t>(count) * minimumBytes > stream.GetNumberOfBytesToRead()) {
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, label));
  }
}

void KyrReadLinkedObjectsInFactory(KyrOrxStream& stream, KyrGeoFactory* factory,
                                   KyrListPtrKyrIOrxObject& objects, const char* label,
                                   int64_t expected) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  impl->OpenFactoryForRead(factory, 1);
  try {
    impl->ReadListOfLinkedObjects(objects, label, 0);
  } catch (...) {
    // An error of this close is caught here so that the rethrow below can pass on the error of the
    // read.
    try {
      impl->CloseFactoryForRead();
    } catch (const KyrError&) {
      KyrTopObjInternalError::RethrowIfNotYetBuilt();
    }
    throw;
  }
  impl->CloseFactoryForRead();
  // Compared only after the block is closed, so raising here leaves no factory block open.
  if (objects.Size() != expected)
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, label));
}
