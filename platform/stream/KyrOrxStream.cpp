/*
 * Connects the object stream to its implementation and moves whole files to and from byte vectors.
 */
#include "KyrOrxStream.h"

#include <cstdio>
#include <memory>

#include "KyrError.h"
#include "KyrOrxStreamError.h"

KyrOrxStream::KyrOrxStream()
    : KyrMathStream(new KyrOrxStreamImpl),
      impl_(static_cast<KyrOrxStreamImpl*>(GetMathImpl())) {
  impl_->SetStream(this);
}

KyrOrxStream::~KyrOrxStream() = default;

void KyrOrxStream::WriteLinkedObjectsCount(int count) {
  impl_->WriteLinkedObjectsCount(nullptr, count, 0);
}

void KyrOrxStream::WriteObject(const KyrOrxObject* object, const char* label) {
  // The cast gives the null a type, so that overload resolution picks the version taking a
  // KyrIOrxObject pointer.
  impl_->WriteObject(static_cast<const KyrIOrxObject*>(nullptr), object, label, 0);
}

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

void KyrOrxStream::SaveFile(const char* path, const std::vector<uint8_t>& bytes) {
  if (!path || !*path) KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kFileError, "no path"));
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "wb"));
  if (!file) KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kFileError, path));
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kFileError, path));
  }
  // Buffered bytes may reach the disk only at closing, so the result of fclose counts as part of
  // the write. release() gives up ownership first, which keeps FileCloser from closing the file
  // twice.
  if (std::fclose(file.release()) != 0) {
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kFileError, path));
  }
}

std::vector<uint8_t> KyrOrxStream::LoadFile(const char* path) {
  if (!path || !*path) KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kFileError, "no path"));
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
  if (!file) KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kFileError, path));
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  for (;;) {
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
    bytes.insert(bytes.end(), chunk, chunk + got);
    // A short read means end of file or an error, which ferror tells apart below. A file of
    // exactly 65536 bytes takes a second read that returns 0.
    if (got < sizeof chunk) break;
  }
  if (std::ferror(file.get())) KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kFileError, path));
  return bytes;
}
