/*
 * Writes and reads the fields of a multi-process record on a KyrOrxStream, where each reader has
 * to be called in the order its writer was. Texts and object lists both reduce to a byte run, so
 * WriteBytes and ReadBytes fix the layout for them as well. BeginRecord comes before the first
 * field, and EndRecord yields the finished bytes.
 */
#include "KyrMProcRecordFields.h"

#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObjectsLoad.h"
#include "KyrIOrxObjectsSave.h"
#include "KyrOrxMemoryStream.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrSoftwareConfiguration.h"

namespace KyrMProcRecordFields {

void BeginRecord(KyrOrxStream& stream) {
  stream.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
}

std::vector<uint8_t> EndRecord(KyrOrxStream& stream) { return stream.EndWrite(); }

void WriteBytes(KyrOrxStream& stream, const std::vector<uint8_t>& bytes, const char* label) {
  const uint32_t count = static_cast<uint32_t>(bytes.size());
  stream.WriteULong(count, label);
  // Rounds up to whole zeroed words: 5 bytes give (5 + 3) / 4 = 2 words, and byte 4 lands in the
  // low 8 bits of words[1]. Shifts keep the layout independent of the host's byte order.
  std::vector<uint32_t> words((count + 3) / 4, 0u);
  for (uint32_t i = 0; i < count; ++i) words[i / 4] |= uint32_t{bytes[i]} << (8 * (i % 4));
  if (!words.empty()) {
    stream.GetMathImpl()->WriteULongArray(words.data(), static_cast<int>(words.size()), "");
  }
}

std::vector<uint8_t> ReadBytes(KyrOrxStream& stream, const char* label) {
  uint32_t count = 0;
  stream.ReadULong(count, label);
  const uint32_t wordCount = (count + 3) / 4;
  // Has to precede the allocations below, which are sized by a count taken from the stream.
  if (count > stream.GetNumberOfBytesToRead()) {
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kBadHeader, "byte run longer than the record"));
  }
  std::vector<uint32_t> words(wordCount, 0u);
  if (wordCount) stream.GetMathImpl()->ReadULongArray(words.data(), static_cast<int>(wordCount), "");
  std::vector<uint8_t> bytes(count);
  for (uint32_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(words[i / 4] >> (8 * (i % 4)));
  return bytes;
}

void WriteText(KyrOrxStream& stream, const std::string& text, const char* label) {
  WriteBytes(stream, std::vector<uint8_t>(text.begin(), text.end()), label);
}

std::string ReadText(KyrOrxStream& stream, const char* label) {
  const std::vector<uint8_t> bytes = ReadBytes(stream, label);
  return std::string(bytes.begin(), bytes.end());
}

void WriteConfig(KyrOrxStream& stream, const KyrSoftwareConfiguration* configuration) {
  KyrExtOrxReplay::StreamConfig(stream, configuration);
}

KyrSoftwareConfiguration* ReadConfig(KyrOrxStream& stream) {
  return KyrExtOrxReplay::UnStreamConfig(stream);
}

long WriteObjects(KyrOrxStream& stream, const KyrListPtrKyrIOrxObject& objects) {
  KyrOrxMemoryStream memory;
  // Saving goes to memory first because the byte count must precede the bytes in the record.
  if (KyrIOrxObjectsSave::Save(memory, objects, KyrSoftwareConfiguration::GetCurrentLevel()) !=
      KyrIOrxObjectsSave::kSaved) {
    return KYR_E_FAIL;
  }
  WriteBytes(stream, memory.GetBytes(), "");
  return 0;
}

long ReadObjects(KyrOrxStream& stream, KyrGeoFactory& factory, KyrListPtrKyrIOrxObject& objects) {
  const std::vector<uint8_t> bytes = ReadBytes(stream, "");
  KyrOrxMemoryStream memory(bytes.data(), bytes.size());
  KyrListPtrKyrIOrxObject loaded;
  if (KyrIOrxObjectsLoad::Load(memory, factory, loaded) != KyrIOrxObjectsLoad::kLoaded) {
    return KYR_E_FAIL;
  }
  // Reached only after a successful load, so a failure leaves the caller's list as it was.
  for (int i = 1; i <= loaded.Size(); ++i) objects.Append(loaded[i]);
  return 0;
}

}  // namespace KyrMProcRecordFields
