/*
 * Extends a topological operator with a live-body access right and a list of symmetry planes.
 * SetTopData can grant the right from the configuration's level, and GetLiveBodyOrx consults it at
 * each request. The planes are declared as operator inputs, and the first is saved by tag and
 * looked up again through the factory on reading. The static transfer functions copy state from
 * one operator's extension to another's.
 */
#include "KyrDRepExtTopOperator.h"

#include <cstdint>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathStream.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrDRepExtTopOperator, kyrorxPoolTEMP, 3)

KyrDRepExtTopOperator::KyrDRepExtTopOperator(KyrGeoFactory*, KyrSoftwareConfiguration*)
    : KyrExtTopOperator(nullptr) {}

KyrDRepExtTopOperator::~KyrDRepExtTopOperator() { planes_.RemoveAll(); }

void KyrDRepExtTopOperator::AppendPlaneOfSymmetry(KyrPlane* plane) {
  if (!plane) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  // The list counts from 1, so index 1 is the first plane and exists only when the list is not
  // empty.
  if (planes_.Size() == 0)
    planes_.Append(plane);
  else
    planes_[1] = plane;
  // If the list held A and B and B is passed, the replacement gives B, B, and this leaves a single
  // B.
  planes_.RemoveDuplicates();
}

KyrLiveBody* KyrDRepExtTopOperator::GetLiveBodyOrx(KyrBody* body) const {
  if (!liveBodyAllowed_ || !body) return nullptr;
  return KyrLiveBody::GetLiveBody(body);
}

// Only ever grants access: at or above the protection level, or without a configuration, the flag
// keeps its former value.
void KyrDRepExtTopOperator::SetTopData(const KyrTopData& data) {
  KyrExtTopOperator::SetTopData(data);
  KyrSoftwareConfiguration* configuration = data.GetSoftwareConfiguration();
  if (configuration &&
      configuration->GetOrxLevel("") < KyrOrxVersionLevel_Tessform_LiveBodyProtection)
    liveBodyAllowed_ = true;
}

void KyrDRepExtTopOperator::RequireDefinitionOfDRepInputData() {
  for (KyrPlane* plane : planes_)
    if (plane) AddInputObject(plane->GetInterface(), KyrTopCheckJournalType_NoCopyMode);
}

void KyrDRepExtTopOperator::WriteDRepInputData(KyrMathStream& stream) const {
  stream.WriteShort(1, "iVersion");
  stream.WriteBoolean(liveBodyAllowed_, "");
  stream.WriteBoolean(planes_.Size() > 0, "");
  // A null first plane is written as tag 0, while an empty list writes no tag at all; the Boolean
  // before it tells the reader which case applies.
  if (planes_.Size() > 0)
    stream.WriteULong(planes_[1] ? static_cast<uint32_t>(planes_[1]->GetTag()) : 0u, "");
}

void KyrDRepExtTopOperator::ReadDRepInputData(KyrDRepExtTopOperator* extension,
                                              KyrMathStream& stream, KyrGeoFactory* factory) {
  if (!extension) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  short version = -1;
  stream.ReadShort(version, "iVersion");
  bool allowed = false;
  stream.ReadBoolean(allowed, "");
  extension->liveBodyAllowed_ = allowed;
  bool hasPlane = false;
  stream.ReadBoolean(hasPlane, "");
  if (!factory) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  if (!hasPlane) return;
  uint32_t tag = 0;
  stream.ReadULong(tag, "");
  // The plane must already be in the factory. An unknown tag and a tag of another kind of object
  // both end as null here and raise the error below.
  auto* plane = dynamic_cast<KyrPlane*>(factory->FindObjectFromTag(static_cast<int>(tag)));
  if (!plane) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  extension->AppendPlaneOfSymmetry(plane);
}

void KyrDRepExtTopOperator::Dump(KyrOrxOutput& out) {
  out << "KyrDRepExtTopOperator. Access to LiveBody allowed=" << (liveBodyAllowed_ ? 1 : 0)
      << "\n\n";
  for (KyrPlane* plane : planes_)
    out << "  _PlaneOfSymmetry = " << (plane ? plane->GetTag() : 0) << "\n";
  KyrExtTopOperator::Dump(out);
}

KyrDRepExtTopOperator* KyrDRepExtTopOperator::RetrieveDRepTopExtensible(KyrTopOperator* op) {
  if (!op) return nullptr;
  KyrExtTopOperator* extension = op->GetTopExtensible(true);
  // An extension of another kind gives null from the cast, so callers have to test the result.
  return extension ? extension->CastToKyrDRepExtTopOperator() : nullptr;
}

void KyrDRepExtTopOperator::TransferDRepBehaviour(KyrTopOperator* from, KyrTopOperator* to) {
  if (!from || !to) return;
  if (KyrDRepExtTopOperator* ext = RetrieveDRepTopExtensible(from))
    to->SetDRepBehavior(ext->GetDRepBehavior());
}

void KyrDRepExtTopOperator::TransferLiveBodyAccessRights(KyrTopOperator* from,
                                                         KyrTopOperator* to) {
  KyrDRepExtTopOperator* source = RetrieveDRepTopExtensible(from);
  KyrDRepExtTopOperator* target = RetrieveDRepTopExtensible(to);
  // Null operators need no test of their own, because the retrieval returns null for them.
  if (source && target) target->liveBodyAllowed_ = source->liveBodyAllowed_;
}
