#include "KyrFastRunAttribute.h"

#include "KyrMathStreamImpl.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"

namespace {
constexpr int kSectionHeaderVersion = 1;
constexpr short kSectionVersion = 1;
constexpr short kFastRunKind = 1;
constexpr short kRecordVersion = 1;
}  // namespace

void KyrFastRunAttribute::WriteBodySection(const KyrOrxObject& body, KyrOrxStream& stream) {
  const KyrFastRunAttribute* attribute = Cast(KyrOrxStreamAttribute::FindOn(&body, GetId()));
  if (!attribute) return;
  stream.OpenWriteStreamHeader(kSectionHeaderVersion);
  stream.WriteShort(kSectionVersion, "");
  stream.WriteShort(kFastRunKind, "");
  attribute->Stream(stream);
  stream.CloseWriteStreamHeader();
}

// Unlike UnStream, which keeps a damaged attribute record to itself, the section is part of the
// body's record: a damage inside it is the body record's damage and is raised as such, before the
// body is given anything. Entries of kinds this reader does not know are skipped whole.
void KyrFastRunAttribute::ReadBodySection(KyrOrxObject& body, KyrOrxStream& stream) {
  const KyrStreamHeaderMark section = stream.OpenReadStreamHeader(kSectionHeaderVersion);
  short sectionVersion = -1;
  stream.ReadShort(sectionVersion, "");
  KyrFastRunAttribute* read = nullptr;
  try {
    while (sectionVersion == kSectionVersion && stream.GetNumberOfBytesToRead() > 0) {
      short kind = 0;
      stream.ReadShort(kind, "");
      const KyrStreamHeaderMark record = stream.OpenReadStreamHeader(1);
      if (kind == kFastRunKind && !read) {
        read = new KyrFastRunAttribute;
        short version = -1;
        stream.ReadShort(version, "");
        if (version == kRecordVersion) read->tool_.ReadBufferFromSource(stream);
      }
      stream.CloseReadStreamHeader(record);
    }
    stream.CloseReadStreamHeader(section);
  } catch (...) {
    if (read) read->Release();
    throw;
  }
  if (!read) return;
  if (KyrFastRunAttribute* held = Cast(KyrOrxStreamAttribute::FindOn(&body, GetId())))
    body.RemoveAttribute(held);
  body.AddAttribute(read);
  read->Release();
}
