// The vertex's stream record: its point by reference, then, by level, the count of its lying-on
// intersection vertices or the flag byte "BigFlag" telling which optional data follow.
//
// The lying-on blocks and the sharpness blocks have their own writers and readers (and, from
// level 1013, their own model-level records). A vertex without such data never reaches them:
// its counts are 0 and its flag bits clear.

#include <cstdint>

#include "KyrIOrxObject.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxIncrementalStreamGlobalData.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdTypes.h"
#include "KyrSubdVertex.h"
#include "KyrVqVertex.h"

namespace {
constexpr unsigned kPointType = 0x4000002u;
constexpr unsigned char kLyingOnBit = 0x04;
constexpr unsigned char kSharpnessBit = 0x08;

/// The number of valid lying-on intersection vertices of `vertex` that the stream writes. Its
/// hidden occurrences that are not in lying-on state are left aside; the collection of those in
/// lying-on state is not built yet (0x20001).
uint32_t CountLyingOnForStream(KyrVqVertex& vertex) {
  if (!(vertex.GetVertexFlags() & KyrVqVertex::kFlagHiddenOccurrence)) return 0;
  KyrSubdArrayMemVertexP& occurrences = vertex.GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    if (occurrence->IsLyingOn() == KyrSubdBooleanTrue)
      KYR_NOT_YET_BUILT("KyrVqVertex::GetLyingOnIV");
  }
  return 0;
}

/// The lying-on block of `count` objects that a reader found: each object takes more than one
/// byte, so a count above the bytes left is damaged data.
void ReadLyingOnBlock(KyrOrxStreamImpl& impl, uint32_t count) {
  if (count == 0) return;
  if (count > impl.GetNumberOfBytesToRead())
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "KyrVqVertex"));
  KYR_NOT_YET_BUILT("KyrVqVertex::UnStreamLyingOn");
}
}  // namespace

void KyrVqVertex::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  const int level = impl->GetLevel();
  const int compact = (level >= 1130 && level <= 1667 && impl->IsCSVActivated(5)) ? 1 : 0;
  impl->WriteLinkedObjectsCount(this, 1, compact);
  impl->WriteObject(GetInterface(), GetPoint(), "", 0);

  const uint32_t lyingOnCount = CountLyingOnForStream(const_cast<KyrVqVertex&>(*this));

  if (level < 1010) {
    impl->WriteULong(lyingOnCount, "");
    if (lyingOnCount != 0) KYR_NOT_YET_BUILT("KyrVqVertex::StreamLyingOn");
  } else {
    // Counting the sharpness records to write needs the records themselves.
    if (sharpness_) KYR_NOT_YET_BUILT("KyrVqVertex::StreamSharpnessData");
    const uint32_t sharpnessCount = 0;
    if (impl->IsGeomUtilRegistrationOn()) impl->RegisterGeomUtil(static_cast<unsigned>(GetType()));
    const unsigned char flag = static_cast<unsigned char>(
        (lyingOnCount >= 1 ? kLyingOnBit : 0) | (sharpnessCount != 0 ? kSharpnessBit : 0));
    impl->WriteUChar(flag, "BigFlag");
    if (level >= 1013) {
      if (flag & kLyingOnBit) KYR_NOT_YET_BUILT("KyrVqVertex::RegisterLyingOnSession");
      if (flag & kSharpnessBit) KYR_NOT_YET_BUILT("KyrVqVertex::RegisterSharpnessData");
    } else {
      if (flag & kLyingOnBit) {
        impl->WriteULong(lyingOnCount, "");
        KYR_NOT_YET_BUILT("KyrVqVertex::StreamLyingOn");
      }
      if (flag & kSharpnessBit) KYR_NOT_YET_BUILT("KyrVqVertex::StreamSharpnessData");
    }
  }
  if (KyrOrxIncrementalStreamGlobalData* global = impl->GetIncrementalStreamGlobalData();
      impl->IsIncrementalSave() && global && !HasStateBits(kFrozen1))
    global->AppendTopoNoFrozen(const_cast<KyrVqVertex*>(this));
}

void KyrVqVertex::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  const int level = impl->GetLevel();
  impl->SkipRemainingLinkedObjectsToRead();
  if (linked.Size() < 1) {
    KyrOrxnull(__FILE__, __LINE__);
    SetPoint(nullptr, 1);
  } else {
    KyrIOrxObject* valid = impl->ValidLinkedObject(linked[1], kPointType, GetInterface(), "Point");
    SetPoint(valid ? dynamic_cast<KyrPoint*>(valid->GetBoundImplementation()) : nullptr, 1);
  }

  if (level < 1010) {
    if (level < 1007 && impl->GetNumberOfBytesToRead() == 0) return;
    uint32_t count = 0;
    impl->ReadULong(count, "");
    ReadLyingOnBlock(*impl, count);
    return;
  }
  unsigned char flag = 0;
  impl->ReadUChar(flag, "BigFlag");
  if (impl->IsGeomUtilRegistrationOn())
    impl->RegisterGeomUtil(static_cast<unsigned>(GetType()), flag, GetTag());
  if (level >= 1013) {
    if (flag & kLyingOnBit) KYR_NOT_YET_BUILT("KyrVqVertex::RegisterLyingOnSession");
    return;
  }
  if (flag & kLyingOnBit) {
    uint32_t count = 0;
    impl->ReadULong(count, "");
    ReadLyingOnBlock(*impl, count);
  }
  if (flag & kSharpnessBit) KYR_NOT_YET_BUILT("KyrVqVertex::UnStreamSharpnessData");
}
