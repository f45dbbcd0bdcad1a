#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "KyrMathStream.h"
#include "KyrOrxStreamImpl.h"

class KyrGeoFactory;
class KyrOrxContainer;
class KyrOrxObject;

/// The stream that modeler objects write themselves to and read themselves from: it owns its
/// object stream implementation (GetImpl) and offers the wrappers that the old-format records
/// use. Objects' Stream and UnStream receive it.
///
/// Writing a set of objects to bytes and reading them back:
///   KyrOrxStream out;  out.BeginWrite(level, options);  out.WriteObjects({body});
///   std::vector<uint8_t> bytes = out.EndWrite();
///   KyrOrxStream in;   in.BeginRead(bytes);  std::vector<KyrOrxObject*> roots =
///   in.ReadObjects(factory);
/// A caller that has no further use of the bytes hands them over (in.BeginRead(std::move(bytes)))
/// and the stream reads them without a copy of its own.
class KyrOrxStream : public KyrMathStream {
 public:
  KyrOrxStream();
  ~KyrOrxStream() override;

  /// The object stream implementation (never null).
  KyrOrxStreamImpl* GetImpl() const { return impl_.get(); }

  // Whole streams (see KyrOrxStreamImpl).
  void BeginWrite(int level, uint32_t options,
                  int format = KyrOrxStreamImpl::kFormatCurrent) {
    impl_->BeginWrite(level, options, format);
  }
  void WriteObjects(const std::vector<KyrOrxObject*>& roots) { impl_->WriteObjects(roots); }
  std::vector<uint8_t> EndWrite() { return impl_->EndWrite(); }
  void BeginRead(const std::vector<uint8_t>& bytes) {
    impl_->BeginRead(bytes.data(), bytes.size());
  }
  void BeginRead(std::vector<uint8_t>&& bytes) { impl_->BeginRead(std::move(bytes)); }
  std::vector<KyrOrxObject*> ReadObjects(KyrGeoFactory& target) {
    return impl_->ReadObjects(target);
  }

  // Old-format wrappers.
  /// Announces `count` linked objects of the object being written.
  void WriteLinkedObjectsCount(int count);
  /// Writes one linked object (null allowed) of the object being written.
  void WriteObject(const KyrOrxObject* object, const char* label = "");

  /// Files: writes `bytes` to `path` / reads a file whole (KyrOrxStreamError 9 on failure).
  static void SaveFile(const char* path, const std::vector<uint8_t>& bytes);
  static std::vector<uint8_t> LoadFile(const char* path);

  // Associated container.
  /// The container whose objects the records being read name by tag (the group records look
  /// their cell manifolds up in it); null until the reader that opens the stream sets one. Not
  /// owned.
  KyrOrxContainer* GetAssociatedContainer() const { return associatedContainer_; }
  void SetAssociatedContainer(KyrOrxContainer* container) { associatedContainer_ = container; }

 private:
  std::unique_ptr<KyrOrxStreamImpl> impl_;
  KyrOrxContainer* associatedContainer_ = nullptr;
};
