// The face's records: the current record (surface, domains, orientation, and the infinite flag
// of old levels) and the old format, in which the loops name their face.

#include <string>

#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeometryStream.h"
#include "KyrIOrxObject.h"
#include "KyrOrxIncrementalStreamGlobalData.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqDomain.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqThrowModelError.h"

namespace {

constexpr uint32_t kOptionNoFaceSurface = 0x40000;
// The face stops writing its infinite flag at the level from which the loops carry their box.
constexpr int kLevelNoInfiniteFlag = kKyrOrxStreamLevelLoopSurfaceBox;
constexpr unsigned kDomainType = 0x8100003;
constexpr unsigned kLoopType = 0x8112005;

// Appends a written object to the incremental save's global data, unless it is completed.
void AppendToIncrementalSave(KyrOrxStreamImpl& impl, const KyrOrxObject& object) {
  KyrOrxIncrementalStreamGlobalData* global = impl.GetIncrementalStreamGlobalData();
  if (!impl.IsIncrementalSave() || !global) return;
  if (object.HasStateBits(KyrOrxObject::kFrozen1)) return;
  global->AppendTopoNoFrozen(const_cast<KyrOrxObject*>(&object));
}

// A streamed orientation of `face`: 1 or -1; any other value is damaged data (0x2000b, naming
// the face and the value), which the face would otherwise keep and later turn into wrong sides.
short CheckedOrientation(const KyrVqFace& face, short orientation) {
  if (orientation != 1 && orientation != -1) {
    const std::string text = "damaged face " + std::to_string(face.GetTag()) +
                             ": surface orientation " + std::to_string(orientation) +
                             " is neither +1 nor -1";
    KYR_THROW(KyrTopObjInternalError(KyrVqModelErrorOrientation, text.c_str(), "face"));
  }
  return orientation;
}

}  // namespace

bool KyrVqFace::IsSmallerThan255BytesOnDisk() const {
  const KyrVqLocatedDomains* domains = GetDomains();
  return (domains ? domains->Size() : 0) < 16;
}

// Linked objects: the surface first (unless the option leaves it to the loops' p-curves), then
// the domains in the order of the face's domain list.
void KyrVqFace::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl& impl = *stream.GetImpl();
  const KyrVqLocatedDomains* domains = GetDomains();
  const int count = domains ? domains->Size() : 0;
  const bool withSurface = !impl.HasOption(kOptionNoFaceSurface);
  // The stream does not use the writer\'s interface: its tie is not fetched for it.
  const KyrIOrxObject* owner = nullptr;

  impl.WriteLinkedObjectsCount(this, withSurface ? count + 1 : count, 0);
  if (withSurface) {
    const KyrOrxObject* surface = subdFace_ ? subdFace_->GetSupportSurface() : nullptr;
    impl.WriteObject(owner, surface, "Surface", 0);
  }
  for (int i = 0; i < count; ++i) impl.WriteObject(owner, (*domains)[i], "Domain", 0);

  impl.WriteShort(orientation_, "SurfaceOrientation");
  if (impl.GetLevel() < kLevelNoInfiniteFlag) impl.WriteUChar(infinite_, "IsInfinite");
  AppendToIncrementalSave(impl, *this);
}

void KyrVqFace::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrOrxStreamImpl& impl = *stream.GetImpl();
  const int k = linked.Size();
  const bool withSurface = !impl.HasOption(kOptionNoFaceSurface);
  const KyrIOrxObject* user = GetInterface();

  int first = 1;
  if (k > 0) {
    if (!subdFace_) KyrOrxnull();
    if (withSurface) {
      first = 2;
      KyrIOrxObject* object = KyrGeometryStream::ValidLinkedSurface(impl, linked[1], user, "Surface");
      KyrSurface* surface = object ? dynamic_cast<KyrSurface*>(object->GetImpl()) : nullptr;
      if (surface && subdFace_) subdFace_->SetSupportSurface(surface);
    }
  }

  KyrSurface* surfaceOfLoops = nullptr;
  KyrVqLocatedDomains* domains = GetDomains();
  if (domains && k >= first) domains->QuickAddWith(k - first + 1);
  for (int i = first; i <= k; ++i) {
    KyrIOrxObject* object = impl.ValidLinkedObject(linked[i], kDomainType, user, "Domain");
    if (!object) {
      impl.CountDroppedLink();
      continue;
    }
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(object);
    if (!domain) continue;
    AddDomain(dynamic_cast<KyrDomain*>(object), 3);
    if (!withSurface && !surfaceOfLoops && KyrOrxValidObject(object, kLoopType, user)) {
      KyrVqEdgeDomain* loop = domain->CastToEdgeDomain();
      if (KyrPCurve* curve = loop ? loop->GetFirstPCurve() : nullptr)
        surfaceOfLoops = curve->GetSurface();
    }
  }
  if (surfaceOfLoops && subdFace_) subdFace_->SetSupportSurface(surfaceOfLoops);

  impl.SkipRemainingLinkedObjectsToRead();
  short orientation = 1;
  impl.ReadShort(orientation, "SurfaceOrientation");
  orientation_ = CheckedOrientation(*this, orientation);
  if (impl.GetLevel() < kLevelNoInfiniteFlag) {
    unsigned char infinite = 0;
    impl.ReadUChar(infinite, "IsInfinite");
    infinite_ = infinite ? 1 : 0;
  }
}

// Old format: the face names one domain and its surface; its loops come with their own records.
void KyrVqFace::StreamV2R0(KyrOrxObject& object, KyrOrxStream& stream) {
  KyrVqFace* face = dynamic_cast<KyrVqFace*>(&object);
  if (!face) {
    KyrOrxnull();
    return;
  }
  const KyrVqLocatedDomains* domains = face->GetDomains();
  KyrVqDomain* firstDomain = domains && domains->Size() > 0 ? (*domains)[0] : nullptr;
  stream.WriteLinkedObjectsCount(2);
  stream.WriteObject(firstDomain);
  stream.WriteObject(face->subdFace_ ? face->subdFace_->GetSupportSurface() : nullptr);
  stream.WriteShort(face->orientation_);
  stream.WriteUChar(face->infinite_);
}

void KyrVqFace::UnStreamV2R0(KyrOrxObject& object, KyrListPtrKyrIOrxObject& linked,
                             KyrOrxStream& stream) {
  KyrVqFace* face = dynamic_cast<KyrVqFace*>(&object);
  if (!face) {
    KyrOrxnull();
    return;
  }
  KyrOrxStreamImpl& impl = *stream.GetImpl();
  if (linked.Size() >= 2) {
    KyrIOrxObject* itf =
        KyrGeometryStream::ValidLinkedSurface(impl, linked[2], face->GetInterface(),
                                                 "Surface");
    KyrSurface* surface = itf ? dynamic_cast<KyrSurface*>(itf->GetImpl()) : nullptr;
    if (surface) {
      if (face->subdFace_)
        face->subdFace_->SetSupportSurface(surface);
      else
        KyrOrxnull();
    }
  }
  impl.SkipRemainingLinkedObjectsToRead();
  short orientation = 1;
  stream.ReadShort(orientation);
  face->orientation_ = CheckedOrientation(*face, orientation);
  if (impl.GetNumberOfBytesToRead() > 0) {
    // The old writer puts the infinite flag last at every level; from the level that stops
    // reading it, it is read and not used.
    unsigned char infinite = 0;
    stream.ReadUChar(infinite);
    if (impl.GetLevel() < kKyrOrxStreamLevelFixedTrailingFields) face->infinite_ = infinite ? 1 : 0;
  }
}
