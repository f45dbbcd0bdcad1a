/*
 * Defines an H-vertex by an H-edge, an optional reference H-vertex, a value and a user
 * orientation, as the common base of the ratio and distance kinds. SetParameters installs the four
 * together and takes references on both objects; ClearDefinition gives these back. Contexts are
 * not stored but asked of the H-edge and then of the reference, so they follow any change there.
 * CreateImageOnHEdge finds the images of both objects and leaves the making of the new H-vertex to
 * the function passed by the kind.
 */
#include "KyrHVertexOnHEdgeOrx.h"

#include <algorithm>
#include <cmath>

#include "KyrCloneManager.h"
#include "KyrDeclarativeManifoldCarrierBase.h"
#include "KyrDistanceHVertex.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrHEdge.h"
#include "KyrLiveCopyOf.h"
#include "KyrLiveErrorContext.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxnull.h"
#include "KyrRatioHVertex.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrTolerance.h"
#include "KyrVqThrowModelError.h"

namespace {
constexpr unsigned kHEdgeType = 0x1410004u;
constexpr unsigned kHVertexType = 0x1420004u;
}  // namespace

KYR_VQ_DEFINE_META(KyrHVertexOnHEdgeOrx, KyrHVertexOrx)

KyrHVertexOnHEdgeOrx::KyrHVertexOnHEdgeOrx(KyrOrxContainer* container) : KyrHVertexOrx(container) {}

KyrHVertexOnHEdgeOrx::~KyrHVertexOnHEdgeOrx() { ClearDefinition(); }

int KyrHVertexOnHEdgeOrx::GetNbContexts() {
  return (hedge_ ? hedge_->GetNbContexts() : 0) + (reference_ ? reference_->GetNbContexts() : 0);
}

// The H-edge's contexts come first, then the reference's, renumbered from 1. With 3 contexts on
// the H-edge, index 5 is context 2 of the reference. The list is emptied at the start, so an index
// that nobody answers gives an empty list and 0.
int KyrHVertexOnHEdgeOrx::GetContext(int index, KyrListPtrKyrCellManifold& context) {
  context.RemoveAll();
  const int onEdge = hedge_ ? hedge_->GetNbContexts() : 0;
  if (index <= onEdge) return hedge_ ? hedge_->GetContext(index, context) : 0;
  return reference_ ? reference_->GetContext(index - onEdge, context) : 0;
}

long KyrHVertexOnHEdgeOrx::SetParameters(KyrHEdge* hedge, double value, short userOrientation,
                                         KyrHVertex* reference) {
  return KyrLiveErrorContext(KYR_E_FAIL, [&] {
    SubscribeTo(hedge);  // before the former ones go: they may be the same objects
    SubscribeTo(reference);
    ClearDefinition();
    hedge_ = hedge;
    reference_ = reference;
    value_ = value;
    userOrientation_ = userOrientation;
    return KYR_S_OK;
  });
}

bool KyrHVertexOnHEdgeOrx::IsEquivalent(KyrHVertex* other) const {
  return HasSameSupport(other);
}

// Compares the two objects by address, so equal but distinct H-edges do not count as the same
// support. Value and user orientation play no part, and a ratio H-vertex can match a distance
// H-vertex. Two missing references are equal.
bool KyrHVertexOnHEdgeOrx::HasSameSupport(KyrHGeometry* other) const {
  if (!other) return false;
  KyrHEdge* hedge = nullptr;
  KyrHVertex* reference = nullptr;
  if (KyrRatioHVertex* ratio = other->GetAsRatioHVertex()) {
    hedge = ratio->GetHEdge();
    reference = ratio->GetReferenceHVertex();
  } else if (KyrDistanceHVertex* distance = other->GetAsDistanceHVertex()) {
    hedge = distance->GetHEdge();
    reference = distance->GetReferenceHVertex();
  } else {
    return false;
  }
  return hedge == hedge_ && reference == reference_;
}

KyrIOrxObject* KyrHVertexOnHEdgeOrx::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = manager.GetTargetFactory();
  auto* copy = KyrNewOfSameType<KyrHVertexOnHEdgeOrx>(*this, target);
  if (!copy) return nullptr;
  if (hedge_) {
    auto* hedge = dynamic_cast<KyrHEdge*>(manager.ComputeImage(hedge_));
    auto* reference =
        reference_ ? dynamic_cast<KyrHVertex*>(manager.ComputeImage(reference_)) : nullptr;
    copy->SetParameters(hedge, value_, userOrientation_, reference);
  }
  // The position is not among the parameters set above, so it is copied in its own step.
  CopyPositionTo(*copy);
  return copy->GetInterface();
}

void KyrHVertexOnHEdgeOrx::GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrRawCollint* integers,
                                       KyrListValKyrString* names) {
  // Unlike the base version, which appends the cell manifolds of the contexts, this one replaces
  // the content of the lists and names the defining objects themselves.
  links.RemoveAll();
  if (names) names->RemoveAll();
  links.Append(hedge_);
  if (names) names->Append(KyrString("Support"));
  if (reference_) {
    links.Append(reference_);
    if (names) names->Append(KyrString("Reference"));
  }
  if (integers) {
    integers->RemoveAll();
    // One 0 per link here, so the integers run parallel to the links: with a reference there are
    // two of each.
    for (int i = 0; i < links.Size(); ++i) integers->Append(0);
  }
}

void KyrHVertexOnHEdgeOrx::Dump(KyrOrxOutput& out) const {
  out << " " << KindName() << " " << GetTag()
      << " : HEdge=" << (hedge_ ? hedge_->GetPersistentTag() : 0)
      << " ReferenceHVertex=" << (reference_ ? reference_->GetPersistentTag() : 0)
      << " UserOrientation=" << userOrientation_ << " Value=" << value_ << " ";
  KyrHVertexOrx::Dump(out);
}

void KyrHVertexOnHEdgeOrx::Clear() {
  ClearDefinition();
  KyrHVertexOrx::Clear();
}

// The members are set to null before the references go, so nothing run by a release can find a
// pointer already given up. A second call, as when the destructor follows Clear, finds nulls and
// releases nothing.
void KyrHVertexOnHEdgeOrx::ClearDefinition() {
  KyrHEdge* hedge = hedge_;
  KyrHVertex* reference = reference_;
  hedge_ = nullptr;
  reference_ = nullptr;
  UnsubscribeFrom(hedge);
  UnsubscribeFrom(reference);
}

void KyrHVertexOnHEdgeOrx::StreamHGeometryData(KyrOrxStream& stream) const {
  // Two objects are announced even without a reference, whose place is then taken by a null. The
  // reader can thus rely on fixed positions: H-edge first, reference second.
  stream.WriteLinkedObjectsCount(2);
  stream.WriteObject(hedge_ ? hedge_->GetImpl() : nullptr, "");
  stream.WriteObject(reference_ ? reference_->GetImpl() : nullptr, "");
  stream.WriteShort(0, "");
  stream.WriteDouble(value_, "");
  stream.WriteShort(userOrientation_, "");
  KyrHVertexOrx::StreamHGeometryData(stream);
}

void KyrHVertexOnHEdgeOrx::UnStreamHGeometryData(KyrOrxStream& stream,
                                                 KyrListPtrKyrIOrxObject& linked) {
  if (linked.Size() != 2) KyrVqThrowModelError(0x20009);
  KyrHEdge* hedge = dynamic_cast<KyrHEdge*>(KyrOrxValidObject(linked[1], kHEdgeType));
  KyrHVertex* reference =
      linked[2] ? dynamic_cast<KyrHVertex*>(KyrOrxValidObject(linked[2], kHVertexType)) : nullptr;
  // Tells a missing reference, which is allowed, from a linked object that is not an H-vertex,
  // which is a model error.
  if (linked[2] && !reference) KyrVqThrowModelError(0x20009);
  short ignored = 0, userOrientation = 0;
  double value = 0.0;
  stream.ReadShort(ignored, "");
  stream.ReadDouble(value, "");
  stream.ReadShort(userOrientation, "");
  // The H-edge, unlike the reference, is mandatory in a record.
  if (!hedge) KyrVqThrowModelError(0x20009);
  SetParameters(hedge, value, userOrientation, reference);
  // The base data was written last, so it can be read only after the short, the value and the user
  // orientation.
  KyrHVertexOrx::UnStreamHGeometryData(stream, linked);
}

long KyrHVertexOnHEdgeOrx::SetValue(double value) {
  return KyrLiveErrorContext(KYR_E_FAIL, [&] {
    value_ = value;
    return KYR_S_OK;
  });
}

// The allowed gap has a part that grows with the larger magnitude and a fixed part. For 200 and
// 199 with a tolerance of 0.5, the gap of 1 passes only if 200 * epsilon is at least 0.5. Near
// zero the tolerance alone decides.
bool KyrHVertexOnHEdgeOrx::ValuesMatch(double a, double b, double tolerance) {
  const double epsilon = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  return std::fabs(a - b) <= std::max(std::fabs(a), std::fabs(b)) * epsilon + tolerance;
}

KyrHGeometry* KyrHVertexOnHEdgeOrx::CreateImageOnHEdge(
    KyrLiveBody* liveBody, KyrDeclarativeManifoldCarrierBase* carrier, int creationOrder,
    const std::function<KyrHVertex*(KyrHEdge* hedge, KyrHVertex* reference)>& make) {
  if (carrier == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrHEdge* hedge = GetHEdge();
  KyrHVertex* reference = GetReferenceHVertex();
  KyrHGeometry* hedgeImage =
      hedge != nullptr ? carrier->GetHGeometryImage(hedge, liveBody, creationOrder) : nullptr;
  KyrHGeometry* referenceImage =
      reference != nullptr ? carrier->GetHGeometryImage(reference, liveBody, creationOrder)
                           : nullptr;
  // Tested before the null check below, because an H-vertex with neither H-edge nor reference has
  // two null images and is its own image.
  if (hedgeImage == hedge && referenceImage == reference)
    return GetInterface() != nullptr ? dynamic_cast<KyrHGeometry*>(GetInterface()) : nullptr;
  // Without an image of the H-edge there is nothing to define the new H-vertex on. A lost
  // reference does not stop here: `make` receives null for it and has to cope with that.
  if (hedgeImage == nullptr) return nullptr;
  KyrHVertex* image =
      make(hedgeImage->GetAsHEdge(), referenceImage ? referenceImage->GetAsHVertex() : nullptr);
  // `make` receives only the H-edge and the reference, so the position is dealt with separately,
  // from this object's interface to the new H-vertex.
  TransferPosition(carrier, dynamic_cast<KyrHVertex*>(GetInterface()), image, liveBody);
  return image;
}
