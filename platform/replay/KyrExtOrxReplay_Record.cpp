#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOperator.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxReplayServices.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamImpl.h"

namespace {
// The library that holds `identifier`, by the replay's own answer; empty when none.
std::string LibraryOf(KyrExtOrxReplay& replay, const char* identifier) {
  char* library = nullptr;
  const long status = replay.GetSharedlibOfOperator(identifier, &library);
  std::string name = (!KyrExtOrxReplay::Failed(status) && library) ? library : "";
  delete[] library;
  return name;
}

const KyrOrxReplayServices* ServicesOf(KyrExtOrxReplay& replay, const char* identifier) {
  const std::string library = LibraryOf(replay, identifier);
  return library.empty() ? nullptr : KyrOrxReplayServices::Find(library.c_str());
}

// Keeps a replay attached to a stream for the duration of a read, whatever leaves the scope.
class StreamAttachment {
 public:
  StreamAttachment(KyrOrxStream& stream, KyrExtOrxReplay* replay)
      : stream_(stream), previous_(KyrExtOrxReplay::GetStreamReplay(stream)) {
    KyrExtOrxReplay::SetStreamReplay(stream_, replay);
  }
  ~StreamAttachment() { KyrExtOrxReplay::SetStreamReplay(stream_, previous_); }
  StreamAttachment(const StreamAttachment&) = delete;
  StreamAttachment& operator=(const StreamAttachment&) = delete;

 private:
  KyrOrxStream& stream_;
  KyrExtOrxReplay* previous_;
};
}  // namespace

namespace {
void NewReferenceScope(KyrOrxStream& stream) {
  if (KyrOrxStreamImpl* impl = stream.GetImpl()) impl->NewReferenceScope();
}
}  // namespace

long KyrExtOrxReplay::WriteOperator(KyrOrxStream& stream, KyrOrxOperator* op) {
  if (!op) return KYR_E_FAIL;
  const char* identifier = op->GetOperatorId();
  if (!identifier) return KYR_E_FAIL;
  const std::size_t length = std::strlen(identifier);
  if (length == 0 || length > static_cast<std::size_t>(kMaxIdentifierLength)) return KYR_E_FAIL;
  // Nothing is written unless the library can write the operator's own half.
  const KyrOrxReplayServices* services = ServicesOf(*this, identifier);
  if (!services || !services->writeInput) return KYR_E_FAIL;
  // Each half of a record (the question, then the recorded answer) refers only to its own
  // objects: the answer is read as a reference apart from the replayed run's objects.
  NewReferenceScope(stream);
  stream.OpenWriteStreamHeader(kRecordVersion);
  stream.WriteLong(static_cast<int32_t>(length), "IdLength");
  for (std::size_t i = 0; i < length; ++i)
    stream.WriteUChar(static_cast<unsigned char>(identifier[i]), "Id");
  stream.CloseWriteStreamHeader();
  return services->writeInput(*op, stream);
}

// The identifier read from a record only selects a loader registered under its name: an
// unknown or malformed one is refused before anything else of the record is interpreted.
// A record refused part way leaves nothing behind: the held operator and the tools it handed
// over are let go, then every object the reading made in the replay's factory (the records of
// the blocks read before the damaged one) is removed, as a refused stream leaves its target.
long KyrExtOrxReplay::ReadOperator(KyrOrxStream& stream) {
  std::vector<KyrOrxObject*> before;
  if (factory_) {
    for (KyrOrxObject* o = factory_->First(); o; o = factory_->Next(o)) before.push_back(o);
  }
  try {
    return ReadRecord(stream);
  } catch (...) {
    Close();
    KyrOrxStreamImpl* impl = stream.GetImpl();
    if (factory_ && impl) impl->RemoveMadeObjects(*factory_, before);
    throw;
  }
}

long KyrExtOrxReplay::ReadRecord(KyrOrxStream& stream) {
  SetOperator(nullptr);
  identifier_.clear();
  NewReferenceScope(stream);
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  if (mark.version != kRecordVersion)
    throw KyrOrxStreamError(KyrOrxStreamError::kBadHeader, "OrxReplay header version");
  int32_t length = -1;
  stream.ReadLong(length, "IdLength");
  if (length < 1 || length > kMaxIdentifierLength ||
      static_cast<uint32_t>(length) * 2u > stream.GetNumberOfBytesToRead()) {
    throw KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "OrxReplay identifier length");
  }
  std::string identifier;
  for (int32_t i = 0; i < length; ++i) {
    unsigned char c = 0;
    stream.ReadUChar(c, "Id");
    if (c == 0) throw KyrOrxStreamError(KyrOrxStreamError::kBadHeader, "OrxReplay identifier");
    identifier.push_back(static_cast<char>(c));
  }
  stream.CloseReadStreamHeader(mark);
  identifier_ = identifier;

  KyrOrxOperator* op = nullptr;
  {
    StreamAttachment attachment(stream, this);
    op = MakeOperator(identifier_.c_str(), stream);
  }
  if (!op) return KYR_E_FAIL;
  SetOperator(op);
  op->Release();  // SetOperator took its own reference
  if (!factory_) factory_ = op->GetFactory();

  // The output half is optional (a record of an operator that has not run ends here), but when
  // present it is read whole: its flag is always written true, and the record ends with it.
  recordedOutput_ = false;
  if (stream.GetNumberOfBytesToRead() > 0) {
    bool hasOutput = false;
    stream.ReadBoolean(hasOutput, "HasOutput");
    if (!hasOutput) {
      SetOperator(nullptr);
      throw KyrOrxStreamError(KyrOrxStreamError::kBadValue,
                              "OrxReplay HasOutput false, a value no writer writes");
    }
    const KyrOrxReplayServices* services = ServicesOf(*this, identifier_.c_str());
    if (!services || !services->readOutput) return KYR_E_FAIL;
    NewReferenceScope(stream);
    {
      StreamAttachment attachment(stream, this);
      if (Failed(services->readOutput(*op, stream))) return KYR_E_FAIL;
    }
    recordedOutput_ = true;
  }
  if (stream.GetNumberOfBytesToRead() > 0) {
    SetOperator(nullptr);
    recordedOutput_ = false;
    throw KyrOrxStreamError(
        KyrOrxStreamError::kUnreadData,
        ("OrxReplay " + identifier_ + ": " + std::to_string(stream.GetNumberOfBytesToRead()) +
         " bytes after the record")
            .c_str());
  }
  return KYR_S_OK;
}

KyrExtOrxReplay* KyrExtOrxReplay::GetOrxExtension() { return this; }

KyrOrxOperator* KyrExtOrxReplay::MakeOperator(const char* identifier, KyrOrxStream& stream) {
  if (!identifier || !*identifier) return nullptr;
  const std::string library = LibraryOf(*this, identifier);
  if (library.empty()) return nullptr;
  if (KyrOrxReplayLoader loader = KyrOrxReplayLoaders::Find(library.c_str(), identifier))
    return loader(stream);
  // A geometric operator's record starts with a header block of its run-time level and stream
  // version, which its loader checks.
  KyrOrxGeoReplayLoader geometric = KyrOrxReplayLoaders::FindGeometric(library.c_str(), identifier);
  if (!geometric) return nullptr;
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  int32_t level = -1, version = -1;
  stream.ReadLong(level, "LevelOfRuntime");
  stream.ReadLong(version, "VersionOfStream");
  stream.CloseReadStreamHeader(mark);
  return geometric(&stream, level, version);
}

long KyrExtOrxReplay::Write(KyrOrxStream& stream) {
  if (!operator_) return KYR_E_FAIL;
  const long status = WriteOperator(stream, operator_);
  if (Failed(status) || runCount_ == 0) return status;
  const KyrOrxReplayServices* services = ServicesOf(*this, operator_->GetOperatorId());
  if (!services || !services->writeOutput) return KYR_E_FAIL;
  stream.WriteBoolean(true, "HasOutput");
  NewReferenceScope(stream);
  return services->writeOutput(*operator_, stream);
}

long KyrExtOrxReplay::Read(KyrOrxStream& stream) { return ReadOperator(stream); }
