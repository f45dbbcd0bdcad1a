#include <string>

#include "KyrBody.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxUnit.h"
#include "KyrOrxnull.h"
#include "KyrRecordFields.h"
#include "KyrTopData.h"

// The unit record (after the header written by StreamHeader): version (short), the operator's
// replay record in a header block of version 1, the output body's tag (long, 0 without output), two booleans telling whether a
// software configuration and a journal follow (version 2), each of them as a topological-data
// block, then the feature name as its byte length (long, at most 255) and as many bytes.

void KyrOrxUnit::StreamHeader(KyrOrxStream& stream) {
  const KyrOrxUnitType type = GetType();
  KyrOrxOutput::GetOut() << "KyrOrxUnit::StreamHeader type " << static_cast<int>(type) << "\n";
  stream.WriteLong(type, "");
}

void KyrOrxUnit::UnstreamHeader(KyrOrxStream& stream, KyrOrxUnitType& type,
                                KyrString& identifier) {
  int32_t read = 0;
  stream.ReadLong(read, "");
  type = static_cast<KyrOrxUnitType>(read);
  KyrOrxOutput::GetOut() << "KyrOrxUnit::UnstreamHeader Read Type " << read << "\n";
  if (type == KyrOrxUnitType_DummyOperator) {
    identifier = KyrString(KyrReadRecordText(stream, "").c_str());
    KyrOrxOutput::GetOut() << "KyrOrxUnit::UnstreamHeader Read Dummy operator Id " << identifier
                           << "\n";
  }
}

void KyrOrxUnit::Stream(KyrOrxStream& stream) {
  KyrOrxOutput& trace = KyrOrxOutput::GetOut();
  trace << "   KyrOrxUnit::Stream : begins" << "\n";
  StreamHeader(stream);
  trace << "KyrOrxUnit::Stream Version " << static_cast<int>(kRecordVersion) << "\n";
  stream.WriteShort(kRecordVersion, "");
  if (!recorded_) {
    // Without its operator the record cannot be read back: refuse to write a broken stream.
    KyrOrxnull(__FILE__, __LINE__);
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kMisuse, "KyrOrxUnit without operator"));
  }
  // The replay record reads on to the end of its frame: it gets a header block of its own.
  stream.OpenWriteStreamHeader(1);
  const long written = recorded_->Write(stream);
  stream.CloseWriteStreamHeader();
  if (written != 0)
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kMisuse, "KyrOrxUnit operator record"));
  KyrOrxObject* outputImpl = output_ ? output_->GetImpl() : nullptr;
  // The tag that the factory's find-by-tag query answers the body for.
  const int32_t tag = outputImpl ? outputImpl->GetTag() : 0;
  trace << "KyrOrxUnit::Stream Write OutputBody " << tag << "\n";
  stream.WriteLong(tag, "");
  KyrSoftwareConfiguration* configuration = topData_ ? topData_->GetSoftwareConfiguration() : nullptr;
  stream.WriteBoolean(configuration != nullptr, "");
  stream.WriteBoolean(journal_ != nullptr, "");
  if (configuration) KyrTopData(configuration).Stream(factory_, stream);
  if (journal_) KyrTopData(nullptr, journal_).Stream(factory_, stream);
  int length = 0;
  const char* name = GetFeatureName(length);
  trace << "KyrOrxUnit::Stream Write FeatureName " << name << "\n";
  stream.WriteLong(length, "");
  for (int i = 0; i < length; ++i) stream.WriteUChar(static_cast<unsigned char>(name[i]), "");
  trace << "   KyrOrxUnit::Stream : ends" << "\n";
}

void KyrOrxUnit::Unstream(KyrOrxStream& stream) {
  KyrOrxOutput& trace = KyrOrxOutput::GetOut();
  trace << "   KyrOrxUnit::Unstream : begins" << "\n";
  if (!factory_) KyrOrxnull(__FILE__, __LINE__);
  short version = 0;
  stream.ReadShort(version, "");
  trace << "KyrOrxUnit::Stream Version " << static_cast<int>(version) << "\n";
  // A version that no writer gave is reported and the record is read on: only version 2 carries
  // the configuration and journal blocks, so any other one is read without them.
  if (version < 1 || version > kRecordVersion) KyrOrxnull(__FILE__, __LINE__);

  CloseOperator();
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  KyrReadInRecordHeader(stream, mark,
                        [&] { recorded_ = KyrExtOrxReplay::KyrLoadOrxReplay(stream, nullptr); });
  if (!recorded_) {
    KyrOrxnull(__FILE__, __LINE__);
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kBadValue, "KyrOrxUnit operator record"));
  }

  int32_t tag = 0;
  stream.ReadLong(tag, "");
  trace << "KyrOrxUnit::Stream Read OutputBody " << tag << "\n";
  if (tag < 0) KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kBadValue, "KyrOrxUnit output"));
  if (tag > 0) {
    KyrOrxObject* object = factory_ ? factory_->FindObjectFromTag(tag) : nullptr;
    if (!object || !object->IsATypeOf(kBodyTypeCode)) {
      KyrOrxnull(__FILE__, __LINE__);
    } else if (auto* body = dynamic_cast<KyrBody*>(object->GetInterface())) {
      SetOutput(body, nullptr);
    } else {
      KyrOrxnull(__FILE__, __LINE__);
    }
  }

  if (version == 2) {
    bool hasConfiguration = false;
    bool hasJournal = false;
    stream.ReadBoolean(hasConfiguration, "");
    stream.ReadBoolean(hasJournal, "");
    if (hasConfiguration) {
      KyrTopData read;
      read.UnStream(factory_, stream, 1);
      delete read.GetJournal();
      delete topData_;
      topData_ = new KyrTopData(read.GetSoftwareConfiguration());
    }
    if (hasJournal) {
      KyrTopData read;
      read.UnStream(factory_, stream, 1);
      if (read.GetJournal()) {
        delete journal_;
        journal_ = read.GetJournal();
      }
    }
  }

  int32_t length = 0;
  stream.ReadLong(length, "");
  if (length < 0 || length > kMaxFeatureNameLength)
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "KyrOrxUnit FeatureName"));
  if (length > 0) {
    KyrCheckRecordCount(stream, length, 1, "KyrOrxUnit FeatureName");
    std::string name;
    for (int32_t i = 0; i < length; ++i) {
      unsigned char c = 0;
      stream.ReadUChar(c, "");
      name.push_back(static_cast<char>(c));
    }
    SetFeatureName(name.c_str());
    trace << "KyrOrxUnit::Untream Read FeatureName " << name << "\n";
  }

  KyrListPtrKyrIOrxObject objects;
  GetLinkedGeometry(objects);
  AddLinkedGeometry(objects);
  trace << "   KyrOrxUnit::Unstream : ends" << "\n";
}
