#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KyrOrxContainer.h"
#include "KyrOrxNameDictionary.h"
#include "KyrOrxObject.h"
#include "KyrOrxRecordsByTag.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxnull.h"

namespace {

// The container header of a whole object stream, and the kind byte of its factory block (the
// layout documented in KyrOrxStreamImpl.h).
constexpr std::size_t kContainerHeaderBytes = 20;
constexpr uint8_t kFactoryBlockKind = 'F';

uint32_t U32At(const std::vector<uint8_t>& bytes, std::size_t offset) {
  return static_cast<uint32_t>(bytes[offset]) | (static_cast<uint32_t>(bytes[offset + 1]) << 8) |
         (static_cast<uint32_t>(bytes[offset + 2]) << 16) |
         (static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

}  // namespace

std::map<int32_t, std::string> KyrOrxRecordsByTag(const std::vector<KyrOrxObject*>& roots,
                                                  int level) {
  std::map<int32_t, std::string> records;
  if (roots.empty()) return records;
  KyrOrxStream out;
  out.BeginWrite(level, 0);
  out.WriteObjects(roots);
  const std::vector<uint8_t> bytes = out.EndWrite();
  std::size_t at = kContainerHeaderBytes;
  if (bytes.size() < at + 9 || bytes[at] != kFactoryBlockKind) {
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kBadHeader, "factory block"));
  }
  const uint32_t count = U32At(bytes, at + 5);
  at += 9;
  for (uint32_t i = 0; i < count; ++i) {
    if (bytes.size() - at < 12) {
      KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kRecordOverrun, "record"));
    }
    const std::size_t length = U32At(bytes, at);
    if (length < 8 || bytes.size() - at - 4 < length) {
      KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kRecordOverrun, "record"));
    }
    const auto tag = static_cast<int32_t>(U32At(bytes, at + 8));
    records[tag].assign(reinterpret_cast<const char*>(bytes.data() + at), length + 4);
    at += 4 + length;
  }
  return records;
}

namespace {

bool IsStreamableAt(const KyrOrxObject* object, int level) {
  unsigned char flag = 0;
  return object->_IsStreamable(level, flag) && flag != 0;
}

bool SameClass(const KyrOrxObject* a, const KyrOrxObject* b) {
  if (a->GetType() != b->GetType()) return false;
  const char* nameA = a->IsA();
  const char* nameB = b->IsA();
  if (!nameA || !nameB) return nameA == nameB;
  return std::strcmp(nameA, nameB) == 0;
}

}  // namespace

// Objects are matched by tag; the records of the matched objects that can be written are then
// made once per side (one stream each, linear in the number of objects) and compared byte for
// byte, so that the comparison sees exactly what a save would keep of each object.
int KyrOrxContainer::AsymetricDiffByTag(KyrOrxContainer* other, int level,
                                        KyrOrxNameDictionary& names, int depth) {
  if (!other) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  std::vector<KyrOrxObject*> differing;
  std::vector<std::pair<KyrOrxObject*, KyrOrxObject*>> matched;
  for (KyrOrxObject* object = First(); object; object = Next(object)) {
    KyrOrxObject* counterpart = other->FindObjectFromTag(object->GetTag());
    if (!counterpart || !SameClass(object, counterpart)) {
      differing.push_back(object);
    } else if (depth >= 1) {
      const bool mine = IsStreamableAt(object, level);
      if (mine != IsStreamableAt(counterpart, level)) {
        differing.push_back(object);
      } else if (mine) {
        matched.emplace_back(object, counterpart);
      }
    }
  }
  if (!matched.empty()) {
    std::vector<KyrOrxObject*> mine;
    std::vector<KyrOrxObject*> theirs;
    for (const auto& [object, counterpart] : matched) {
      mine.push_back(object);
      theirs.push_back(counterpart);
    }
    const std::map<int32_t, std::string> myRecords = KyrOrxRecordsByTag(mine, level);
    const std::map<int32_t, std::string> theirRecords = KyrOrxRecordsByTag(theirs, level);
    for (KyrOrxObject* object : mine) {
      const auto a = myRecords.find(object->GetTag());
      const auto b = theirRecords.find(object->GetTag());
      if (a == myRecords.end() || b == theirRecords.end() || a->second != b->second) {
        differing.push_back(object);
      }
    }
  }
  // Names go in the order of creation of the objects that differ.
  const std::set<KyrOrxObject*> found(differing.begin(), differing.end());
  for (KyrOrxObject* object = First(); object; object = Next(object)) {
    if (found.count(object) != 0) names.Insert(object->IsA());
  }
  return static_cast<int>(found.size());
}
