// The record of the create-body extension: its recordability and its input record.

#include <cstdint>

#include "KyrDomain.h"
#include "KyrExtTopCreateBody.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrRecordFields.h"

namespace {
constexpr short kRecordVersion = 1;

uint32_t TagOf(const KyrDomain* domain) {
  const KyrOrxObject* impl = domain ? domain->GetImpl() : nullptr;
  // Zero and negative tags become 0, the value of a null entry. Without the test a tag of -1 would
  // turn into 4294967295 in the cast.
  return impl && impl->GetTag() > 0 ? static_cast<uint32_t>(impl->GetTag()) : 0u;
}
}  // namespace

bool KyrExtTopCreateBody::IsRecordableExt() {
  for (int i = 1; i <= domains_.Size(); ++i) {
    const KyrOrxObject* impl = domains_[i] ? domains_[i]->GetImpl() : nullptr;
    // One domain with a factory is enough; an empty list falls through to false.
    if (impl && impl->GetFactory()) return true;
  }
  return false;
}

void KyrExtTopCreateBody::WriteInput(KyrOrxStream& stream) {
  KyrExtTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kRecordVersion, "iVersion");
  KyrWriteRecordText(stream, roleOfOutput_.CastToCharPtr() ? roleOfOutput_.CastToCharPtr() : "",
                     "RoleOfOutput");
  // Each count goes before its values, so a reader knows how many to take. The two counts may
  // differ, for instance 0 locations with 4 domains.
  stream.WriteLong(locations_.Size(), "nbLocations");
  for (int i = 1; i <= locations_.Size(); ++i) stream.WriteLong(locations_[i], "Location");
  stream.WriteLong(domains_.Size(), "nbDomains");
  for (int i = 1; i <= domains_.Size(); ++i) stream.WriteULong(TagOf(domains_[i]), "DomainTag");
  stream.CloseWriteStreamHeader();
}
