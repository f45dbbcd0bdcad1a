/*
 * Keeps at most one stream as a byte buffer and moves bytes between it, files and other streams.
 * Making or reading in a buffer first drops the one held, which saves it if it was made for file
 * writing. FillBuffer and InterpretBuffer go through the same fields in the same order, so a
 * change to one needs the same change in the other. Stream settings altered for a block or a raw
 * copy are restored by a guard.
 */
#include "KyrStreamTool.h"

#include <cstdint>
#include <vector>

#include "KyrError.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamControl.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxnull.h"

namespace {

// The control settings and level of a buffer, put back when a block is done with them, also
// when the caller's function throws.
class SettingsGuard {
 public:
  explicit SettingsGuard(KyrMathStreamImpl& impl)
      : impl_(impl), control_(KyrOrxStreamControl::GetFrom(impl)), level_(impl.GetLevel()) {}
  ~SettingsGuard() {
    control_.SetOn(impl_);
    impl_.SetLevel(level_);
  }
  SettingsGuard(const SettingsGuard&) = delete;
  SettingsGuard& operator=(const SettingsGuard&) = delete;

 private:
  KyrMathStreamImpl& impl_;
  KyrOrxStreamControl control_;
  int level_;
};

bool IsNamed(const char* fileName) { return fileName && *fileName; }

}  // namespace

KyrStreamTool::KyrStreamTool() = default;

KyrStreamTool::~KyrStreamTool() {
  // An exception that leaves a destructor ends the program, and the save inside DeleteBuffer can
  // throw.
  try {
    DeleteBuffer();
  } catch (KyrError& error) {
    error.Flush();
    KyrOrxnull(__FILE__, __LINE__);
  }
}

// A file-writing buffer hands its bytes to its file when it goes.
void KyrStreamTool::DeleteBuffer() {
  // The members are emptied into locals before the save, so a SaveFile that throws leaves the tool
  // without buffer and the destructor does not try the save again.
  std::unique_ptr<KyrOrxStream> old = std::move(buffer_);
  const int type = type_;
  const std::string fileName = std::move(fileName_);
  type_ = 0;
  fileName_.clear();
  if (old && type == kFileWritingType)
    KyrOrxStream::SaveFile(fileName.c_str(), old->GetImpl()->GetBytes());
}

void KyrStreamTool::MakeBuffer(int type) {
  buffer_ = std::make_unique<KyrOrxStream>();
  type_ = type;
}

void KyrStreamTool::CreateBufferForWriteAndRead(uint64_t initialSize) {
  DeleteBuffer();
  MakeBuffer(kMemoryType);
  buffer_->GetImpl()->ReserveBytes(initialSize);
}

void KyrStreamTool::CreateBufferForFileWriting(const char* fileName) {
  DeleteBuffer();
  if (!IsNamed(fileName)) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  MakeBuffer(kFileWritingType);
  fileName_ = fileName;
}

void KyrStreamTool::CreateBufferForFileReading(const char* fileName) {
  // Dropping the old buffer before the load lets a tool read back the very file it was writing.
  DeleteBuffer();
  if (!IsNamed(fileName)) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const std::vector<uint8_t> bytes = KyrOrxStream::LoadFile(fileName);
  MakeBuffer(kFileReadingType);
  buffer_->GetImpl()->StartReading(bytes.data(), bytes.size());
}

uint64_t KyrStreamTool::GetLength() const { return buffer_ ? buffer_->GetImpl()->GetLength() : 0; }

// A buffer that was last read goes back to writing after the bytes it holds.
void KyrStreamTool::FillBuffer(KyrStreamToolFunction writer, void* data) {
  if (!buffer_ || !writer) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrOrxStreamImpl& impl = *buffer_->GetImpl();
  if (!impl.IsWriting() && type_ != kFileReadingType) {
    // The bytes are put into held before StartWriting turns the stream round, then written again,
    // so the new block lands behind them.
    KyrMathStreamImpl held;
    held.StartReading(impl.GetBytes().data(), impl.GetBytes().size());
    impl.StartWriting();
    impl.WriteStream(held);
  }
  buffer_->OpenWriteStreamHeader(1);
  buffer_->WriteShort(1, "");
  {
    // The guard's scope ends before CloseWriteStreamHeader, so the header is opened and closed
    // under the buffer's own settings.
    SettingsGuard guard(impl);
    const int version = KyrOrxStreamVersionOfKyrPartSaved();
    // The version precedes the control record because InterpretBuffer needs it to unstream that
    // record.
    impl.WriteLong(version, "");
    KyrOrxStreamControl control;
    control.StreamAndSet(*buffer_, version);
    writer(*buffer_, data);
  }
  buffer_->CloseWriteStreamHeader();
}

void KyrStreamTool::InterpretBuffer(KyrStreamToolFunction reader, void* data) {
  if (!buffer_ || !reader) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrOrxStreamImpl& impl = *buffer_->GetImpl();
  // Reading restarts at the first byte on each call, so a block appended by a second FillBuffer is
  // not reached.
  impl.StartReading(impl.GetBytes().data(), impl.GetBytes().size());
  const KyrStreamHeaderMark mark = buffer_->OpenReadStreamHeader(1);
  short blockVersion = -1;
  buffer_->ReadShort(blockVersion, "");
  {
    SettingsGuard guard(impl);
    int32_t version = -1;
    impl.ReadLong(version, "");
    KyrOrxStreamControl control;
    control.UnstreamAndSet(*buffer_, version);
    reader(*buffer_, data);
  }
  buffer_->CloseReadStreamHeader(mark);
}

void KyrStreamTool::WriteBufferToDestination(KyrOrxStream& destination) const {
  if (!buffer_) {
    destination.WriteULong(0, "");
    return;
  }
  KyrOrxStreamImpl& impl = *buffer_->GetImpl();
  const uint64_t length = impl.GetLength();
  // Tested before the cast and before any output: a length of 4294967296 would become 0 and pass
  // for an empty buffer.
  if (length > UINT32_MAX) {
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "fast-run buffer length"));
  }
  destination.WriteULong(static_cast<uint32_t>(length), "");
  // An empty buffer leaves the same record as a missing one, so ReadBufferFromSource ends without
  // buffer for both.
  if (length == 0) return;
  SettingsGuard guard(impl);
  KyrOrxStreamControl::GetFrom(*destination.GetMathImpl()).SetOn(impl);
  destination.GetMathImpl()->WriteStream(impl);
}

void KyrStreamTool::ReadBufferFromSource(KyrOrxStream& source) {
  DeleteBuffer();
  uint32_t length = 0;
  source.ReadULong(length, "");
  if (length == 0) return;
  if (length > source.GetNumberOfBytesToRead()) {
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kEndOfData, "fast-run buffer bytes"));
  }
  auto buffer = std::make_unique<KyrOrxStream>();
  KyrOrxStreamImpl& impl = *buffer->GetImpl();
  {
    SettingsGuard guard(impl);
    KyrOrxStreamControl::GetFrom(*source.GetMathImpl()).SetOn(impl);
    source.GetMathImpl()->ReadStream(impl, length);
  }
  // Installed only once the read has succeeded, so an exception above leaves the tool without
  // buffer. The kind is memory whatever the source buffer was, so no file is written later.
  buffer_ = std::move(buffer);
  type_ = kMemoryType;
}

unsigned char KyrStreamTool::BuffersAreIdentical(const KyrStreamTool& a, const KyrStreamTool& b) {
  if (!a.buffer_ || !b.buffer_) return 0;
  return a.buffer_->GetImpl()->IsEqualTo(*b.buffer_->GetImpl()) ? 1 : 0;
}

uint32_t KyrStreamTool::GetNumberOfStartingEqualBytes(const KyrStreamTool& a,
                                                      const KyrStreamTool& b) {
  // Buffers that differ at their first byte also give 0, so 0 does not prove that one is missing.
  if (!a.buffer_ || !b.buffer_) return 0;
  return a.buffer_->GetImpl()->GetNumberOfStartingEqualBytes(*b.buffer_->GetImpl());
}
