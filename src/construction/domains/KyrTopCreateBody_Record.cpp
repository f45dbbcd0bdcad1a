// The record of the create-body operator on the operator side, and its replay loader.

#include <cstdint>
#include <string>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtTopCreateBody.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrRecordFields.h"
#include "KyrTopCreateBody.h"
#include "KyrTopData.h"
#include "KyrUnicodeString.h"
#include "KyrVqReplayLoaders.h"

namespace {
constexpr const char* kId = "TopCreateBody";
constexpr short kRecordVersion = 1;
// Smallest number of bytes a long or an unsigned long field takes.
constexpr uint32_t kLongBytes = 4;

bool IsBody(const KyrIOrxObject* object) {
  return object && object->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode);
}
}  // namespace

bool KyrTopCreateBody::IsRecordable() const {
  KyrExtTopCreateBody* ext = GetCreateBodyExtension();
  return ext && ext->IsRecordableExt();
}

void KyrTopCreateBody::WriteInput(KyrOrxStream& stream) {
  KyrExtTopCreateBody* ext = GetCreateBodyExtension();
  if (!ext) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  ext->WriteInput(stream);
}

// The input bodies are the recorded inputs that are bodies; the domains are found again in the
// factory by the persistent tags the record names, and a tag that no longer designates a domain
// is left out.
KyrOrxOperator* KyrLoadTopCreateBody(KyrOrxStream& stream) {
  KyrListPtrKyrIOrxObject neutral;
  KyrVqReplayLoaders::CommonSection common(stream, &neutral);
  if (!common.factory) return KyrVqReplayLoaders::Refuse(kId, "no factory");
  KyrListPtrKyrBody inputs;
  for (KyrIOrxObject* object : common.copied) {
    if (IsBody(object)) inputs.Append(dynamic_cast<KyrBody*>(object));
  }
  for (KyrIOrxObject* object : common.notCopied) {
    if (IsBody(object)) inputs.Append(dynamic_cast<KyrBody*>(object));
  }

  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version != kRecordVersion) {
    stream.CloseReadStreamHeader(mark);
    return KyrVqReplayLoaders::Refuse(kId, "record version other than 1");
  }
  const std::string role = KyrReadRecordText(stream, "RoleOfOutput");
  int32_t count = 0;
  stream.ReadLong(count, "nbLocations");
  KyrCheckRecordCount(stream, count, kLongBytes, "nbLocations");
  KyrRawCollint locations;
  for (int32_t i = 0; i < count; ++i) {
    int32_t location = 0;
    stream.ReadLong(location, "");
    locations.Append(location);
  }
  stream.ReadLong(count, "nbDomains");
  KyrCheckRecordCount(stream, count, kLongBytes, "nbDomains");
  KyrListPtrKyrDomain domains;
  for (int32_t i = 0; i < count; ++i) {
    uint32_t tag = 0;
    stream.ReadULong(tag, "");
    if (tag == 0 || tag > INT32_MAX) continue;
    KyrOrxObject* object = common.factory->FindObjectFromTag(static_cast<int>(tag));
    KyrIOrxObject* itf = object ? object->GetInterface() : nullptr;
    auto* domain = itf && itf->IsImplementationOfType(KyrOrxTopologyImpl::kDomainCode)
                       ? dynamic_cast<KyrDomain*>(itf)
                       : nullptr;
    if (domain) domains.Append(domain);
  }
  stream.CloseReadStreamHeader(mark);

  KyrTopCreateBody* op = KyrCreateTopCreateBody(KyrUnicodeString(role.c_str()), inputs,
                                                common.factory, common.data, domains, locations);
  if (!op) return KyrVqReplayLoaders::Refuse(kId, "no operator made");
  common.journal.HandOver();
  return op;
}
