// The vertex-in-face stream record (current and old format): its vertex and its point on the
// face's surface by reference, then its location.

#include "KyrIOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxnull.h"
#include "KyrPointOnSurface.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqLinkedVertex.h"

namespace {
constexpr unsigned kPointOnSurfaceType = 0x4400003u;
constexpr unsigned kDomainType = 0x8100003u;
constexpr unsigned kFaceType = 0x8012005u;
/// Bytes of a Short field in the stream (its kind byte and two bytes of value).
constexpr unsigned kShortFieldBytes = 3;

KyrPointOnSurface* LinkedPointOnSurface(const KyrOrxStreamImpl& impl, KyrIOrxObject* object,
                                        const KyrIOrxObject* user) {
  KyrIOrxObject* valid = impl.ValidLinkedObject(object, kPointOnSurfaceType, user, "Point");
  return valid ? dynamic_cast<KyrPointOnSurface*>(valid->GetBoundImplementation()) : nullptr;
}
}  // namespace

void KyrVqVertexInFace::Stream(KyrOrxStream& stream) const {
  if (!vertex_) KYR_VQ_THROW_MODEL_ERROR(0x20009);
  KyrOrxStreamImpl* impl = stream.GetImpl();
  // The stream does not use the writer\'s interface: its tie is not fetched for it.
  const KyrIOrxObject* owner = nullptr;
  impl->WriteLinkedObjectsCount(this, 2, 0);
  impl->WriteObject(owner, vertex_, "", 0);
  impl->WriteObject(owner, pointOnSurface_, "", 0);
  impl->WriteShort(GetLocation(), "");
}

void KyrVqVertexInFace::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  if (linked.Size() < 2) KYR_VQ_THROW_MODEL_ERROR(0x20009);
  KyrOrxStreamImpl* impl = stream.GetImpl();
  impl->SkipRemainingLinkedObjectsToRead();
  short location = 0;
  impl->ReadShort(location, "");
  SetLocation(location);
  const KyrIOrxObject* user = GetInterface();
  if (KyrVqVertex* vertex = KyrVqLinkedVertex(*stream.GetImpl(), linked[1], user)) {
    AddCellImpl(vertex, 1);
  } else {
    KyrOrxnull(__FILE__, __LINE__);
  }
  SetPointOnSurface(LinkedPointOnSurface(*stream.GetImpl(), linked[2], user));
}

void KyrVqVertexInFace::StreamV2R0(KyrOrxObject&, KyrOrxStream&) { KyrOrxnull(__FILE__, __LINE__); }

void KyrVqVertexInFace::UnStreamV2R0(KyrOrxObject& object, KyrListPtrKyrIOrxObject& linked,
                                     KyrOrxStream& stream) {
  auto* domain = dynamic_cast<KyrVqVertexInFace*>(&object);
  if (!domain) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (linked.Size() < 3) KYR_VQ_THROW_MODEL_ERROR(0x20009);
  stream.GetImpl()->SkipRemainingLinkedObjectsToRead();
  const KyrIOrxObject* user = domain->GetInterface();
  if (KyrVqVertex* vertex = KyrVqLinkedVertex(*stream.GetImpl(), linked[1], user))
    domain->AddCellImpl(vertex, 1);
  domain->SetPointOnSurface(LinkedPointOnSurface(*stream.GetImpl(), linked[2], user));
  stream.GetImpl()->ValidLinkedObject(linked[3], kDomainType, user, "Domain");
  if (stream.GetLevel() >= kKyrOrxStreamLevelFixedTrailingFields) {
    // The old writers still put the location last at these levels: it is read and not used.
    short ignored = 0;
    if (stream.GetNumberOfBytesToRead() >= kShortFieldBytes) stream.ReadShort(ignored, "");
    return;
  }

  short location = 2;
  if (stream.GetNumberOfBytesToRead() >= kShortFieldBytes) stream.ReadShort(location, "");
  domain->SetLocation(location);
  KyrIOrxObject* faceItf =
      linked.Size() >= 4 ? stream.GetImpl()->ValidLinkedObject(linked[4], kFaceType, user, "Face")
                         : nullptr;
  KyrVqFace* face = faceItf ? KyrOrxTopologyImpl::GetImplementVqFace(faceItf) : nullptr;
  if (face && face->GetDomains()) {
    face->GetDomains()->Add(domain, location, 1);
  } else {
    domain->owningFace_ = nullptr;
  }
}
