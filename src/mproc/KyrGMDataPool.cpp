/*
 * Stores keyed binary entries and converts them, with an optional software configuration, to and
 * from one flat binary. The write methods check the key, build the entry's bytes and file them in
 * a sorted map with a kind; the read methods find an entry by key and kind together. CreateBinary
 * lays out the marker, the configuration and the entries in the order in which Open reads them
 * back, so the two must change together. Sending goes through the pool's node and builds the
 * binary at that moment.
 */
#include "KyrGMDataPool.h"

#include <cstring>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrGMMultiProcInterfaces.h"
#include "KyrMathStream.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopObjInternalError.h"
#include "jur/NuxMessage.h"

namespace {

// CreateBinary writes this marker and Open compares it in full, so changing it makes binaries
// written earlier unreadable.
constexpr const char* kMagic = "FromKyrGMDataPool";

// The own levels of a configuration, as its dump lists them.
std::vector<std::pair<std::string, int>> OwnLevels(const KyrSoftwareConfiguration& configuration) {
  std::ostringstream dump;
  configuration.Dump(dump);
  std::istringstream lines(dump.str());
  std::vector<std::pair<std::string, int>> levels;
  std::string line;
  std::getline(lines, line);  // the general level
  while (std::getline(lines, line)) {
    // Searching from the right keeps a name that itself contains " = " whole. For two spaces
    // followed by "Abc = 12", the separator is at 5, so the name is the 3 characters from 2 and
    // the number starts at 8.
    const std::size_t equal = line.rfind(" = ");
    if (line.size() < 2 || equal == std::string::npos) continue;
    levels.emplace_back(line.substr(2, equal - 2), std::stoi(line.substr(equal + 3)));
  }
  return levels;
}

// The configuration's own stream (layout in the class comment).
std::string StreamConfiguration(const KyrSoftwareConfiguration& configuration) {
  Nux::BinaryWriter writer;
  const auto levels = OwnLevels(configuration);
  // Levels are signed but travel as unsigned 32-bit values. The cast back to int on reading
  // restores them: -1 goes out as 0xFFFFFFFF and returns as -1.
  writer.WriteUint32(static_cast<uint32_t>(configuration.GetGeneralLevel()));
  writer.WriteUint32(static_cast<uint32_t>(levels.size()));
  for (const auto& [name, level] : levels) {
    writer.WriteString(std::string_view(name));
    writer.WriteUint32(static_cast<uint32_t>(level));
  }
  const Nux::Binary binary = writer.CreateBinary();
  return std::string(binary.GetData() ? binary.GetData() : "", binary.GetSize());
}

// A configuration read back from its own stream (one reference for the caller); null when the
// bytes are damaged.
KyrSoftwareConfiguration* UnStreamConfiguration(const Nux::Binary& bytes) {
  Nux::BinaryReader reader(bytes);
  uint32_t level = 0, count = 0;
  if (Nux::Failed(reader.ReadUint32(level)) || Nux::Failed(reader.ReadUint32(count))) {
    return nullptr;
  }
  try {
    auto* configuration = new KyrSoftwareConfiguration(static_cast<int>(level));
    // The count comes from the bytes and is not checked beforehand; a count that is too large ends
    // at the first failed read, where the partly filled configuration is released.
    for (uint32_t k = 0; k < count; ++k) {
      std::string name;
      uint32_t own = 0;
      if (Nux::Failed(reader.ReadString(name)) || Nux::Failed(reader.ReadUint32(own))) {
        configuration->Release();
        return nullptr;
      }
      configuration->SetOrxLevel(name.c_str(), static_cast<int>(own));
    }
    // Bytes left after the last level mean that the count and the size disagree, so the whole
    // configuration is refused.
    if (reader.Remains() != 0) {
      configuration->Release();
      return nullptr;
    }
    return configuration;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return nullptr;
  }
}

}  // namespace

// CreateBinary uses this to decide whether the configuration travels at all. With two own levels
// and a general level that differs from the current one the result is 3; with no own levels and
// the current general level it is 0. The current level is read at the time of the call, so the
// same configuration can give different results.
int KyrGMDataPoolModificationNb(const KyrSoftwareConfiguration* configuration) {
  if (!configuration) return 0;
  int count = static_cast<int>(OwnLevels(*configuration).size());
  if (configuration->GetGeneralLevel() != KyrSoftwareConfiguration::GetCurrentLevel()) ++count;
  return count;
}

KyrGMDataPoolImpl::KyrGMDataPoolImpl(Nux::Node* poolNode, KyrSoftwareConfiguration* given)
    : node(poolNode) {
  SetConfiguration(given);
}

KyrGMDataPoolImpl::~KyrGMDataPoolImpl() { SetConfiguration(nullptr); }

// Takes the new reference before dropping the old one, so passing the configuration already held
// cannot destroy it in between. Null just drops the reference, which is how the destructor uses
// it.
void KyrGMDataPoolImpl::SetConfiguration(KyrSoftwareConfiguration* given) {
  if (given) given->AddRef();
  if (configuration) configuration->Release();
  configuration = given;
}

// Each write calls this before doing any work, so an existing entry is never replaced by a write.
// Open does not go through it.
long KyrGMDataPoolImpl::CheckNewKey(const char* key) const {
  if (!key || !*key || entries.count(KyrUnicodeString(key))) return KYR_E_FAIL;
  return 0;
}

// A key stored under another kind counts as missing, so the bytes of a string entry are never
// handed to a data or stream reader. The pointer refers into the map and is valid while that entry
// stays there.
const KyrGMDataPoolImpl::Entry* KyrGMDataPoolImpl::Find(const char* key, int32_t kind) const {
  if (!key) return nullptr;
  auto it = entries.find(KyrUnicodeString(key));
  if (it == entries.end() || it->second.kind != kind) return nullptr;
  return &it->second;
}

KyrGMDataPool::KyrGMDataPool(Nux::Node* node, KyrSoftwareConfiguration* configuration)
    : impl_(std::make_unique<KyrGMDataPoolImpl>(node, configuration)) {}

KyrGMDataPool::~KyrGMDataPool() = default;

KyrSoftwareConfiguration* KyrGMDataPool::GetConfig() const { return impl_->configuration; }
Nux::Node* KyrGMDataPool::GetNode() const { return impl_->node; }

long KyrGMDataPool::WriteObject(const char*, const KyrListPtrKyrIOrxObject&) {
  return kNotImplemented;
}
long KyrGMDataPool::WriteObject(const char*, KyrIOrxObject*) { return kNotImplemented; }

long KyrGMDataPool::WriteBinary(const char* key, const Nux::Binary& binary) {
  if (KyrMProcFailed(impl_->CheckNewKey(key))) return KYR_E_FAIL;
  Nux::BinaryWriter writer(binary.GetSize());
  // Goes through a writer so that the entry is filed as a new binary, and a failed write returns
  // before the map is touched.
  long status = writer.Write(binary.GetData(), binary.GetSize(), 1);
  if (Nux::Failed(status)) return status;
  impl_->entries[KyrUnicodeString(key)] = {kBinaryEntry, writer.CreateBinary()};
  return 0;
}

long KyrGMDataPool::WriteData(const char* key, const Nux::BinaryWriter& writer) {
  if (KyrMProcFailed(impl_->CheckNewKey(key))) return KYR_E_FAIL;
  impl_->entries[KyrUnicodeString(key)] = {kDataEntry, writer.CreateBinary()};
  return 0;
}

long KyrGMDataPool::WriteStream(const char* key, KyrMathStream& stream) {
  if (KyrMProcFailed(impl_->CheckNewKey(key))) return KYR_E_FAIL;
  const std::vector<uint8_t>& bytes = stream.GetMathImpl()->GetBytes();
  // An empty stream leaves no entry, so a later ReadStream with this key fails although the write
  // answered 0.
  if (bytes.empty()) return 0;
  char* copy = new (std::nothrow) char[bytes.size()];
  if (!copy) return 0;
  std::memcpy(copy, bytes.data(), bytes.size());
  // The bytes were allocated with new[], so the binary is given the array deallocator to free
  // them.
  impl_->entries[KyrUnicodeString(key)] = {
      kStreamEntry, Nux::Binary(copy, bytes.size(), &Nux::deallocateArrayChar)};
  return 0;
}

long KyrGMDataPool::WriteString(const char* key, const KyrUnicodeString& text) {
  if (KyrMProcFailed(impl_->CheckNewKey(key))) return KYR_E_FAIL;
  Nux::BinaryWriter writer(static_cast<std::size_t>(text.GetLengthInByte()));
  long status = writer.WriteString(text);
  if (Nux::Failed(status)) return status;
  impl_->entries[KyrUnicodeString(key)] = {kStringEntry, writer.CreateBinary()};
  return 0;
}

// Stores the same kind as the overload above, so ReadString and ReadStringView look up entries
// from either one.
long KyrGMDataPool::WriteString(const char* key, const Nux::StringView& text) {
  if (KyrMProcFailed(impl_->CheckNewKey(key))) return KYR_E_FAIL;
  Nux::BinaryWriter writer(text.size() + 2);
  long status = writer.WriteString(text);
  if (Nux::Failed(status)) return status;
  impl_->entries[KyrUnicodeString(key)] = {kStringEntry, writer.CreateBinary()};
  return 0;
}

long KyrGMDataPool::ReadObject(const char*, KyrListPtrKyrIOrxObject&) const { return KYR_E_FAIL; }
long KyrGMDataPool::ReadObject(const char*, KyrIOrxObject*&) const { return KYR_E_FAIL; }

long KyrGMDataPool::ReadBinary(const char* key, Nux::Binary& binary) const {
  const auto* entry = impl_->Find(key, kBinaryEntry);
  if (!entry) return KYR_E_FAIL;
  binary = entry->data.Extract(0, entry->data.GetSize());
  return 0;
}

long KyrGMDataPool::ReadData(const char* key, std::unique_ptr<Nux::BinaryReader>& reader) const {
  const auto* entry = impl_->Find(key, kDataEntry);
  if (!entry) return KYR_E_FAIL;
  reader = std::make_unique<Nux::BinaryReader>(entry->data);
  return 0;
}

long KyrGMDataPool::ReadStream(const char* key, std::unique_ptr<KyrOrxStream>& stream) const {
  const auto* entry = impl_->Find(key, kStreamEntry);
  if (!entry) return KYR_E_FAIL;
  // Filled locally and moved out at the end, so the caller's stream is unchanged when the read
  // fails.
  auto read = std::make_unique<KyrOrxStream>();
  const auto* bytes = reinterpret_cast<const uint8_t*>(entry->data.GetData());
  try {
    read->BeginRead(std::vector<uint8_t>(bytes, bytes + entry->data.GetSize()));
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return KYR_E_FAIL;
  }
  stream = std::move(read);
  return 0;
}

long KyrGMDataPool::ReadString(const char* key, KyrUnicodeString& text) const {
  const auto* entry = impl_->Find(key, kStringEntry);
  if (!entry) return KYR_E_FAIL;
  Nux::BinaryReader reader(entry->data);
  return reader.ReadString(text);
}

long KyrGMDataPool::ReadStringView(const char* key, Nux::StringView& text) const {
  const auto* entry = impl_->Find(key, kStringEntry);
  if (!entry) return KYR_E_FAIL;
  Nux::BinaryReader reader(entry->data);
  return reader.ReadStringView(text);
}

long KyrGMDataPool::Send(const Nux::NodeId& target) {
  // A pool without a node can still be built and opened, but it has no sender.
  if (!impl_->node) return KYR_E_FAIL;
  return impl_->node->SendBinary(target, CreateBinary());
}

long KyrGMDataPool::SendAndWait(const Nux::NodeId& target, const unsigned* timeout) {
  if (!impl_->node) return KYR_E_FAIL;
  // A null timeout selects the wait without a time limit argument; zero is passed on as a real
  // value.
  if (timeout) return impl_->node->SendBinaryAndWaitWithTimeout(target, CreateBinary(), *timeout);
  return impl_->node->SendBinaryAndWait(target, CreateBinary());
}

long KyrGMDataPool::SendMessageW(Nux::Node& node, const Nux::JSON::JOStream& json,
                                 const Nux::NodeId& target) {
  return node.SendText(target, json.ToMessage());
}

Nux::Binary KyrGMDataPool::CreateBinary() const {
  Nux::BinaryWriter writer;
  // The lambda lets a failed write leave the layout early while the final CreateBinary call still
  // runs.
  [&] {
    // 21 is the 4-byte length plus the 17 characters of the marker. With the flag byte, a pool
    // without entries or configuration takes 22 bytes.
    if (!Nux::Failed(writer.Grow(21))) writer.WriteString(std::string_view(kMagic));
    const KyrSoftwareConfiguration* configuration = impl_->configuration;
    // A configuration with no departures is left out, and the receiver's pool then has a null
    // configuration, not a default one.
    const bool withConfig = KyrGMDataPoolModificationNb(configuration) != 0;
    if (Nux::Failed(writer.WriteUint8(withConfig ? 1 : 0))) return;
    if (withConfig) {
      const std::string stream = StreamConfiguration(*configuration);
      if (Nux::Failed(writer.WriteUint64(stream.size()))) return;
      if (Nux::Failed(writer.Write(stream.data(), stream.size(), 1))) return;
    }
    // The map gives the entries in key order, so the layout does not depend on the order of the
    // writes. An entry with a 7-byte key and 20 bytes of data takes 4 + 7 + 1 + 8 + 20 = 40 bytes.
    for (const auto& [key, entry] : impl_->entries) {
      if (Nux::Failed(writer.WriteString(key))) return;
      if (Nux::Failed(writer.WriteUint8(static_cast<uint8_t>(entry.kind)))) return;
      if (Nux::Failed(writer.WriteUint64(entry.data.GetSize()))) return;
      if (Nux::Failed(writer.Write(entry.data.GetData(), entry.data.GetSize(), 1))) return;
    }
  }();
  return writer.CreateBinary();
}

// Reads front to back and changes the pool as it goes: the configuration is replaced before the
// first entry is read, so a failure in an entry leaves the new configuration in place. Entries
// already in the pool are not cleared.
long KyrGMDataPool::Open(const Nux::Binary& binary) {
  try {
    Nux::BinaryReader reader(binary);
    if (reader.Remains() == 0) return KYR_E_FAIL;
    std::string magic;
    if (Nux::Failed(reader.ReadString(magic)) || magic != kMagic) return KYR_E_FAIL;
    uint8_t flag = 0;
    long status = reader.ReadUint8(flag);
    if (Nux::Failed(status)) return status;
    if (flag) {
      uint64_t size = 0;
      status = reader.ReadUint64(size);
      if (Nux::Failed(status)) return status;
      KyrSoftwareConfiguration* configuration = nullptr;
      if (size == 0) {
        configuration = new KyrSoftwareConfiguration();
      } else {
        Nux::Binary bytes;
        status = reader.ReadBinary(static_cast<std::size_t>(size), bytes);
        // The bytes just read plus those remaining are what was available before the read. A
        // declared size of 50 with 30 available is therefore refused.
        if (Nux::Failed(status) || size > reader.Remains() + bytes.GetSize()) return KYR_E_FAIL;
        configuration = UnStreamConfiguration(bytes);
        if (!configuration) return KYR_E_FAIL;
      }
      // The pool takes its own reference first, and then the local one is given up. In the reverse
      // order the configuration could be destroyed before the pool holds it.
      impl_->SetConfiguration(configuration);
      configuration->Release();
    } else {
      impl_->SetConfiguration(nullptr);
    }
    // There is no entry count in the layout; entries follow one another until the bytes run out,
    // so a binary that ends right after the header opens with no entries added.
    while (reader.Remains() != 0) {
      KyrUnicodeString key;
      uint8_t kind = 0;
      uint64_t size = 0;
      Nux::Binary data;
      if (Nux::Failed(status = reader.ReadString(key))) return status;
      if (Nux::Failed(status = reader.ReadUint8(kind))) return status;
      if (Nux::Failed(status = reader.ReadUint64(size))) return status;
      // Compared in 64 bits before the cast to size_t, so an oversized value is refused before it
      // can be narrowed.
      if (size > reader.Remains()) return KYR_E_FAIL;
      if (Nux::Failed(status = reader.ReadBinary(static_cast<std::size_t>(size), data))) {
        return status;
      }
      // Filed once the entry has been read completely. A repeated key replaces the earlier entry,
      // and the kind is kept unchecked: an unknown one is stored, but none of the read methods
      // will find it.
      impl_->entries[key] = {kind, data};
    }
    return 0;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return KYR_E_FAIL;
  }
}
