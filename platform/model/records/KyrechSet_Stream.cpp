// The record of a set of technological records in the object stream.

#include <cstdint>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamImpl.h"
#include "KyrechAttribute.h"
#include "KyrechMeta.h"
#include "KyrechSet.h"

namespace {

// Sub-records nest the paths of a record: deeper nesting only comes from damaged data.
constexpr int kMaxDepth = 32;

// Null, and an object without implementation, both give 0, which OpenRecord turns back into a null
// entry.
int32_t TagOf(const KyrOrxStream& stream, const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? stream.GetImpl()->GetStreamTag(impl) : 0;
}

// The order of fields here is the format: OpenRecord must read the same fields in the same order,
// so a change to one needs the same change in the other.
void SaveRecord(KyrOrxStream& stream, const KyrechAttribute& record) {
  stream.WriteString(record.GetName(), "Record");
  const int roles = record.GetRoleCount();
  stream.WriteLong(roles, "NbRoles");
  for (int i = 0; i < roles; ++i) {
    const KyrechMeta& role = record.GetRole(i);
    stream.WriteString(role.GetName(), "Role");
    stream.WriteLong(role.GetFormat(), "Format");
    if (role.GetFormat() == KyrechMeta::kFormatObject) {
      int count = 0;
      // With a null array and capacity 0 this call only asks for the size and takes no references.
      record.GetTechValue(role, nullptr, 0, count);
      std::vector<KyrIOrxObject*> objects(static_cast<std::size_t>(count), nullptr);
      // `count` serves as capacity by value and as the result by reference; the capacity is copied
      // at the call, so resetting the result inside does not affect it.
      record.GetTechValue(role, objects.data(), count, count);
      stream.WriteLong(count, "Dimension");
      for (KyrIOrxObject* object : objects) {
        stream.WriteLong(TagOf(stream, object), "Object");
        // Gives back the reference that GetTechValue added for this reader.
        if (object) object->Release();
      }
    } else if (role.GetFormat() == KyrechMeta::kFormatAttribute) {
      KyrechAttribute* sub = nullptr;
      record.GetTechValue(role, sub);
      // 1 or 0 tells the reader whether a sub-record follows.
      stream.WriteLong(sub ? 1 : 0, "Dimension");
      if (sub) {
        SaveRecord(stream, *sub);
        sub->Release();
      }
    } else {
      stream.WriteLong(role.GetDimension(), "Dimension");
    }
  }
}

int32_t ReadCount(KyrOrxStream& stream, const char* label) {
  int32_t count = 0;
  stream.ReadLong(count, label);
  if (count < 0) KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, label));
  return count;
}

// A new record read from `stream` (owned by the caller).
KyrechAttribute* OpenRecord(KyrOrxStream& stream, int depth) {
  // The outermost record has depth 0, so depth 32 is still read and depth 33 is refused.
  if (depth > kMaxDepth) KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kBadValue, "Record"));
  std::string name;
  stream.ReadString(name, "Record");
  auto* record = new KyrechAttribute(name);
  // Any error from here on, including one in a nested record, releases the partly built record
  // together with the values already added to it.
  try {
    const int32_t roles = ReadCount(stream, "NbRoles");
    for (int32_t i = 0; i < roles; ++i) {
      std::string roleName;
      stream.ReadString(roleName, "Role");
      int32_t format = 0;
      stream.ReadLong(format, "Format");
      const int32_t dimension = ReadCount(stream, "Dimension");
      if (format == KyrechMeta::kFormatObject) {
        std::vector<KyrIOrxObject*> objects;
        for (int32_t k = 0; k < dimension; ++k) {
          int32_t tag = 0;
          stream.ReadLong(tag, "Object");
          KyrOrxObject* impl = tag > 0 ? stream.GetImpl()->ExtFindObjectFromTag(tag) : nullptr;
          // A tag that finds no object still adds a null, so the later objects keep their
          // positions in the list.
          objects.push_back(impl ? impl->GetInterface() : nullptr);
        }
        record->AddValue(KyrechMeta(roleName, format, dimension), objects.data(),
                         static_cast<int>(objects.size()));
      } else if (format == KyrechMeta::kFormatAttribute) {
        if (dimension > 1)
          KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kBadValue, "Dimension"));
        // No sub-record follows a 0, and AddValue refuses null, so the role is left out of the
        // record.
        if (dimension == 0) continue;
        KyrechAttribute* sub = OpenRecord(stream, depth + 1);
        record->AddValue(KyrechMeta(roleName, format, 1), sub);
        // AddValue took its own reference, so the one from OpenRecord is dropped and the parent
        // record remains the holder.
        sub->Release();
      } else {
        // AddRole stores format 0 and dimension 0 whatever was read: format 7 with dimension 3
        // comes back as a plain flag.
        record->AddRole(KyrechMeta(roleName, format, dimension));
      }
    }
  } catch (...) {
    record->Release();
    throw;
  }
  return record;
}

}  // namespace

void KyrechSet::Save(KyrOrxStream& stream) const {
  stream.WriteString(name_, "Name");
  stream.WriteLong(Size(), "NbRecords");
  for (const KyrechAttribute* record : records_) SaveRecord(stream, *record);
}

void KyrechSet::Open(KyrOrxStream& stream) {
  // The old content goes before anything is read, so a failed read does not bring it back; the
  // records completed before the error stay in the set.
  Empty();
  stream.ReadString(name_, "Name");
  const int32_t records = ReadCount(stream, "NbRecords");
  for (int32_t i = 0; i < records; ++i) {
    KyrechAttribute* record = OpenRecord(stream, 0);
    Add(record);
    // Add took the set's reference; this drops the one from creation, leaving exactly one per
    // record.
    record->Release();
  }
}
