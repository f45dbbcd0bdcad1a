#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "KyrListTypes.h"
#include "KyrUnicodeString.h"
#include "jur/NuxNode.h"

class KyrGMDataPoolImpl;
class KyrMathStream;
class KyrOrxStream;
class KyrSoftwareConfiguration;

/// A keyed collection of binary entries that one node builds, turns into one kernel binary
/// (CreateBinary) and sends to another node, which opens it and reads the entries back by key.
/// It also carries the sender's software configuration.
///
/// Pool binary (integers little-endian): ULong 17 and "FromKyrGMDataPool"; one byte, 1 when a
/// configuration with a non-zero modification number follows; then (flag 1) an 8-byte size and
/// the configuration's own stream; then per entry in key order: the key (4-byte byte count and
/// bytes), the kind (1 byte: 3 math stream, 4 binary, 5 writer data, 6 string), an 8-byte data
/// size and the data.
///
/// Configuration stream: the general level (4 bytes), the number of own levels (4 bytes), then
/// per own level its name (kernel string form) and level (4 bytes). Its modification number is
/// the number of departures from the default configuration (a general level other than the
/// current one counts one, each own level one).
///
/// Statuses: 0 success, KYR_E_FAIL failure, 0x80004001 not implemented; a negative kernel
/// status is passed on unchanged. Writes never raise.
class KyrGMDataPool {
 public:
  static constexpr long kNotImplemented = static_cast<long>(0x80004001L);
  static constexpr int kStreamEntry = 3;
  static constexpr int kBinaryEntry = 4;
  static constexpr int kDataEntry = 5;
  static constexpr int kStringEntry = 6;

  /// A pool of `node` (not owned, may be null for a pool only built or opened) and
  /// `configuration` (null allowed; a reference is taken).
  KyrGMDataPool(Nux::Node* node, KyrSoftwareConfiguration* configuration);
  virtual ~KyrGMDataPool();
  KyrGMDataPool(const KyrGMDataPool&) = delete;
  KyrGMDataPool& operator=(const KyrGMDataPool&) = delete;

  virtual KyrSoftwareConfiguration* GetConfig() const;
  virtual Nux::Node* GetNode() const;
  /// Objects do not travel in pools: kNotImplemented.
  virtual long WriteObject(const char* key, const KyrListPtrKyrIOrxObject& objects);
  virtual long WriteObject(const char* key, KyrIOrxObject* object);
  virtual long WriteData(const char* key, const Nux::BinaryWriter& writer);
  virtual long WriteBinary(const char* key, const Nux::Binary& binary);
  /// The bytes of `stream` (a writing stream; an empty one stores nothing and answers 0).
  virtual long WriteStream(const char* key, KyrMathStream& stream);
  virtual long WriteString(const char* key, const KyrUnicodeString& text);
  virtual long WriteString(const char* key, const Nux::StringView& text);
  /// Objects do not travel in pools: KYR_E_FAIL.
  virtual long ReadObject(const char* key, KyrListPtrKyrIOrxObject& objects) const;
  virtual long ReadObject(const char* key, KyrIOrxObject*& object) const;
  virtual long ReadData(const char* key, std::unique_ptr<Nux::BinaryReader>& reader) const;
  virtual long ReadBinary(const char* key, Nux::Binary& binary) const;
  /// A stream reading the entry's bytes (a record begun for reading).
  virtual long ReadStream(const char* key, std::unique_ptr<KyrOrxStream>& stream) const;
  virtual long ReadString(const char* key, KyrUnicodeString& text) const;
  virtual long ReadStringView(const char* key, Nux::StringView& text) const;
  virtual long Send(const Nux::NodeId& target);
  virtual long SendAndWait(const Nux::NodeId& target, const unsigned* timeout = nullptr);
  virtual Nux::Binary CreateBinary() const;
  /// Sends `json` as a text message from `node` to `target`.
  static long SendMessageW(Nux::Node& node, const Nux::JSON::JOStream& json,
                           const Nux::NodeId& target);

  /// Reads a pool binary (entries read before a failure stay).
  virtual long Open(const Nux::Binary& binary);

 protected:
  KyrGMDataPoolImpl* GetImpl() const { return impl_.get(); }

 private:
  std::unique_ptr<KyrGMDataPoolImpl> impl_;
};

/// The implementation of the data pool.
class KyrGMDataPoolImpl {
 public:
  struct Entry {
    int32_t kind = 0;
    Nux::Binary data;
  };
  KyrGMDataPoolImpl(Nux::Node* node, KyrSoftwareConfiguration* configuration);
  ~KyrGMDataPoolImpl();

  Nux::Node* node = nullptr;
  KyrSoftwareConfiguration* configuration = nullptr;
  std::map<KyrUnicodeString, Entry> entries;

  /// KYR_E_FAIL for a null or empty key or one already in the pool.
  long CheckNewKey(const char* key) const;
  const Entry* Find(const char* key, int32_t kind) const;
  void SetConfiguration(KyrSoftwareConfiguration* configuration);
};

/// The modification number of `configuration` (departures from the default one; 0 for null).
int KyrGMDataPoolModificationNb(const KyrSoftwareConfiguration* configuration);
