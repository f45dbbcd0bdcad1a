#include "KyrSubdEdge.h"

#include <cinttypes>
#include <cstdio>

#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeometricTypes.h"
#include "KyrOrxCleanNewerUnused.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStrongTopologicalLinks.h"
#include "KyrOrxWeakTopologicalLinks.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPrinters.h"
#include "KyrSubdSession.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kNotOffered = 0x20002;
constexpr unsigned kBrokenLink = 0x2000c;

constexpr int kMultiConfusedShift = 8;
constexpr int kOriVsClassShift = 12;
constexpr int kOriVsEdgeDomainShift = 16;
constexpr int kModifiableShift = 20;
constexpr int kStopPropagationShift = 24;
constexpr int kScarShift = 28;
constexpr uint32_t kScarMask = 3u << kScarShift;
constexpr uint32_t kInsertedInDomainBit = 1u << 30;

uint32_t EncodeNibble(KyrSubdBoolean value) {
  switch (static_cast<int>(value)) {
    case 1:
      return 0x1;
    case -1:
      return 0xF;
    case 0:
      return 0x0;
    default:
      return 0x2;
  }
}

std::string AddressText(const void* address) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%" PRIxPTR, reinterpret_cast<uintptr_t>(address));
  return text;
}

}  // namespace

KyrSubdEdge::KyrSubdEdge() = default;

KyrSubdEdge::KyrSubdEdge(KyrCurve* support, KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end) {
  if (support) SetSupportCurve(support);
  KyrSubdBoundingVertex* first = new KyrSubdBoundingVertex(start);
  KyrSubdBoundingVertex* second = first ? new KyrSubdBoundingVertex(end) : nullptr;
  if (!second) {
    delete first;
    KyrSubdBlockThrowInternalError();
  }
  LinkStart(first);
  LinkEnd(second);
}

KyrSubdEdge::~KyrSubdEdge() {
  delete box_;
  box_ = nullptr;
  // An edge destroyed while it still names its class lets go of the reference it holds on it
  // (an edge the class still lists keeps it, the class would be left naming a dead edge).
  if (class_ && !IsContainedInClassOccurences()) class_->Release();
  class_ = nullptr;
  // An edge destroyed without its clean-up (DeleteFromArrays) still holds its support: it lets go
  // of its reference and of the weak link it may have left on it.
  if (support_) {
    KyrOrxWeakTopologicalLinks::Remove(support_, this);
    support_->Release();
  }
  support_ = nullptr;
  start_ = nullptr;
  end_ = nullptr;
  // A partner that still names this edge as its confused edge forgets it, as the isolation does:
  // it would name a deleted edge.
  if (confusedEdge_ && IsLive(confusedEdge_) && confusedEdge_->confusedEdge_ == this)
    confusedEdge_->confusedEdge_ = nullptr;
  confusedEdge_ = nullptr;
}

uint32_t KyrSubdEdge::GetSubdType() const { return kEdgeType; }

const char* KyrSubdEdge::IsA() const { return "KyrSubdEdge"; }

int KyrSubdEdge::GetDimension() const { return 1; }

KyrVqCell* KyrSubdEdge::GetClass() const { return class_; }

KyrVqCell* KyrSubdEdge::RetrieveClass() { return class_; }

KyrSubdEdge* KyrSubdEdge::CastToEdge() { return this; }

// ---- Class and support ---------------------------------------------------------------------

void KyrSubdEdge::SetClass(KyrVqEdge* edge) {
  if (class_ == edge) return;
  KyrVqEdgeDomain* lyingOn = RetrieveLyingOnEdgeDomain();
  if (class_) {
    if (lyingOn) lyingOn->UnlinkedByWeakLyingOn(class_, this);
    class_->Release();
  }
  class_ = edge;
  if (class_) {
    class_->AddRef();
    if (lyingOn) lyingOn->LinkedByWeakLyingOn(class_, this);
  }
}

// The support of an edge curve inserted in its domain is attached to that domain (the domain
// holds it like a support of its own); any other edge holds only its reference, plus a weak
// topological link in WYSIWYG mode.
void KyrSubdEdge::SetSupportCurve(KyrCurve* curve) {
  if (support_ == curve) return;
  KyrVqEdgeDomain* domain = nullptr;
  if (IsEC() == KyrSubdBooleanTrue && IsInsertedInDomain()) domain = RetrieveEdgeDomain();
  const bool wysiwyg = KyrOrxStrongTopologicalLinks::IsWysiwygMode();
  // The domain's attachment follows the support of an edge curve inserted in it; outside a
  // domain, in WYSIWYG mode, the support keeps a weak link to the edge.
  if (support_) {
    if (domain)
      domain->DetachSupport(support_);
    else if (wysiwyg)
      KyrOrxWeakTopologicalLinks::Remove(support_, this);
    support_->Release();
  }
  support_ = curve;
  if (support_) {
    support_->AddRef();
    if (domain)
      domain->AttachSupport(support_);
    else if (wysiwyg)
      KyrOrxWeakTopologicalLinks::Add(support_, this);
  }
}

void KyrSubdEdge::SetInsertedInDomain() {
  flags_ |= kInsertedInDomainBit;
  if (!support_ || IsEC() != KyrSubdBooleanTrue) return;
  if (KyrVqEdgeDomain* domain = RetrieveEdgeDomain()) {
    domain->AttachSupport(support_);
    if (KyrOrxStrongTopologicalLinks::IsWysiwygMode())
      KyrOrxWeakTopologicalLinks::Remove(support_, this);
  }
}

void KyrSubdEdge::UnsetInsertedInDomain() {
  flags_ &= ~kInsertedInDomainBit;
  if (!support_ || IsEC() != KyrSubdBooleanTrue) return;
  if (KyrVqEdgeDomain* domain = RetrieveEdgeDomain()) {
    domain->DetachSupport(support_);
    if (KyrOrxStrongTopologicalLinks::IsWysiwygMode())
      KyrOrxWeakTopologicalLinks::Add(support_, this);
  }
}

// ---- Flags ---------------------------------------------------------------------------------

KyrSubdBoolean KyrSubdEdge::GetNibble(int shift) const {
  const int nibble = static_cast<int>((flags_ >> shift) & 0xFu);
  const int value = (nibble & 0x8) ? nibble - 16 : nibble;
  return static_cast<KyrSubdBoolean>(value > 1 ? 2 : value);
}

void KyrSubdEdge::SetNibble(int shift, KyrSubdBoolean value) {
  flags_ = (flags_ & ~(0xFu << shift)) | (EncodeNibble(value) << shift);
}

KyrSubdBoolean KyrSubdEdge::GetOriVsClass() { return GetNibble(kOriVsClassShift); }

void KyrSubdEdge::SetOriVsClass(KyrSubdBoolean orientation) {
  SetNibble(kOriVsClassShift, orientation);
}

void KyrSubdEdge::UpdateOriVsClass(KyrSubdBoolean orientation) {
  SetNibble(kOriVsClassShift, orientation);
}

KyrSubdBoolean KyrSubdEdge::GetMultiConfused() const { return GetNibble(kMultiConfusedShift); }

void KyrSubdEdge::SetMultiConfused(KyrSubdBoolean state) {
  if (!IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError();
  SetNibble(kMultiConfusedShift, state);
  start_->SetMultiConfused(state);
  end_->SetMultiConfused(state);
}

KyrSubdBoolean KyrSubdEdge::GetStopPropagation() const { return GetNibble(kStopPropagationShift); }

void KyrSubdEdge::SetStopPropagation(KyrSubdBoolean state) {
  SetNibble(kStopPropagationShift, state);
}

void KyrSubdEdge::PutInScarIS(KyrSubdIntersectionSkin*) {
  const int count = GetScarCount();
  if (count >= 2) KyrSubdBlockThrowInternalError();
  flags_ = (flags_ & ~kScarMask) | (static_cast<uint32_t>(count + 1) << kScarShift);
}

void KyrSubdEdge::TakeOffScarIS(KyrSubdIntersectionSkin*) {
  const int count = GetScarCount();
  if (count == 0) KyrSubdBlockThrowInternalError();
  flags_ = (flags_ & ~kScarMask) | (static_cast<uint32_t>(count - 1) << kScarShift);
}

void KyrSubdEdge::SetIsModifiable(KyrSubdBoolean) {}

// ---- Vertices and partner ------------------------------------------------------------------

void KyrSubdEdge::LinkStart(KyrSubdBoundingVertex* vertex) {
  start_ = vertex;
  if (!vertex) return;
  vertex->SetEdge(this);
  vertex->SetOriVsEdge(KyrSubdBooleanTrue);
}

void KyrSubdEdge::LinkEnd(KyrSubdBoundingVertex* vertex) {
  end_ = vertex;
  if (!vertex) return;
  vertex->SetEdge(this);
  vertex->SetOriVsEdge(KyrSubdBooleanFalse);
}

KyrVqCell* KyrSubdEdge::GetStartClass() const { return start_ ? start_->GetClass() : nullptr; }

KyrVqCell* KyrSubdEdge::GetEndClass() const { return end_ ? end_->GetClass() : nullptr; }

void KyrSubdEdge::GetGeometry(KyrCurve*& curve, KyrPointOnEdgeCurve*& start,
                              KyrPointOnEdgeCurve*& end) {
  curve = support_;
  start = start_ ? start_->GetPOEC() : nullptr;
  end = end_ ? end_->GetPOEC() : nullptr;
}

KyrSubdOccurence* KyrSubdEdge::RetrieveConfusedOccurence() { return confusedEdge_; }

// ---- Support geometry ----------------------------------------------------------------------

KyrCurve* KyrSubdEdge::HasParametricSupport() {
  if (!support_) KyrSubdBlockThrowInternalError();
  return support_;
}

KyrCurve* KyrSubdEdge::RetrieveCurve() { return KyrSubdEdge::HasParametricSupport(); }

KyrPCurve* KyrSubdEdge::ReturnPCurve() const {
  if (!support_ || !support_->IsATypeOf(KyrGeometricTypes::kPCurve)) return nullptr;
  return static_cast<KyrPCurve*>(support_);
}

KyrPCurve* KyrSubdEdge::RetrievePCurve() {
  KyrPCurve* pcurve = ReturnPCurve();
  if (!pcurve) KyrSubdBlockThrowInternalError();
  return pcurve;
}

KyrSurface* KyrSubdEdge::ReturnSurface() const {
  KyrPCurve* pcurve = ReturnPCurve();
  return pcurve ? pcurve->GetSurface() : nullptr;
}

// ---- Box -----------------------------------------------------------------------------------

KyrSubdBoundingBox* KyrSubdEdge::GetBox() { return box_; }

void KyrSubdEdge::AdoptBox(KyrSubdBoundingBox* box) {
  if (box == box_) return;
  delete box_;
  box_ = box;
}

// ---- Lying-on refusal ----------------------------------------------------------------------

// The contents of the same dimension are left while the edge still counts as contained in them,
// so that the container lets go of it; the container field is cleared afterwards.
void KyrSubdEdge::LeaveContainerForLyingOn() {
  KyrSubdOccurence* container = GetContainer();
  const int dimension = GetContainerDimension();
  if (container && dimension == 0 && IsContainedInSomeDimContents())
    container->UnlinkIsoDimContent(this, 0);
  ResetContainer();
  if (container && dimension == 1) container->UnlinkLowerDimContent(this, 0);
}

void KyrSubdEdge::ResetBoundingBox() {
  delete box_;
  box_ = nullptr;
}

// ---- Queries -------------------------------------------------------------------------------

KyrSubdBoolean KyrSubdEdge::IsTouched() {
  if (!IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError();
  if (GetLowerDimContentsCount() > 0 || GetIsoDimContentsCount() > 0) return KyrSubdBooleanTrue;
  if (start_->IsTouched() == KyrSubdBooleanTrue) return KyrSubdBooleanTrue;
  const KyrSubdBoolean endAnswer = end_->IsTouched();
  if (endAnswer == KyrSubdBooleanTrue) return KyrSubdBooleanTrue;
  if (class_ && class_->IsTouched()) return KyrSubdBooleanTrue;
  return endAnswer;
}

namespace {
/// Cuttings (vertices of lower dimension) or confusions (edges of the same dimension) on `edge`.
bool CarriesCuttingsOrConfusions(KyrSubdEdge* edge) {
  return edge->GetLowerDimContentsCount() > 0 || edge->GetIsoDimContentsCount() > 0;
}
}  // namespace

// The class keeps a computed answer in its recalculate-done bit when asked to. An edge without
// class is no cut of the model: the newest behaviour answers FALSE.
KyrSubdBoolean KyrSubdEdge::CalculateTouched(const KyrSoftwareConfiguration*,
                                             KyrSubdBoolean mark) {
  KyrVqEdge* model = class_;
  if (!model) return KyrSubdBooleanFalse;
  const bool keep = mark == KyrSubdBooleanTrue;
  if (keep && model->GetRecalculateDone() == 1)
    return model->IsTouched() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  bool touched = CarriesCuttingsOrConfusions(this);
  if (!touched && CastToEdgeCurve() && confusedEdge_ && confusedEdge_->CastToIntersectionEdge())
    touched = true;
  if (!IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError(0x2000d);
  const int startAnswer = start_->CalculateTouched(keep ? 1 : -1);
  const int endAnswer = end_->CalculateTouched(keep ? 1 : -1);
  if (touched || startAnswer == 1 || endAnswer == 1) {
    model->SetTouched(true);
    if (keep) model->SetRecalculateDone(1);
    return KyrSubdBooleanTrue;
  }
  model->SetTouched(false);
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  KyrSubdArrayMemEdgeP& occurrences = model->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* other = occurrences[i];
    if (!other) KyrSubdBlockThrowInternalError(0x2000d);
    if (other == this) continue;
    if (!IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
    if (other->CastToEdgeCurve() && CarriesCuttingsOrConfusions(other)) {
      model->SetTouched(true);
      answer = KyrSubdBooleanTrue;
      break;
    }
  }
  if (keep) model->SetRecalculateDone(1);
  return answer;
}

KyrSubdIntersectionEdge* KyrSubdEdge::GetInter() { KyrSubdBlockThrowInternalError(kNotOffered); }

void KyrSubdEdge::SetInter(KyrSubdIntersectionEdge*) {
  KyrSubdBlockThrowInternalError(kNotOffered);
}

KyrVqEdgeDomain* KyrSubdEdge::RetrieveEdgeDomain() { KyrSubdBlockThrowInternalError(kNotOffered); }

KyrVqLoop* KyrSubdEdge::RetrieveLoop() { KyrSubdBlockThrowInternalError(kNotOffered); }

KyrVqLoop* KyrSubdEdge::ReturnLoop() { KyrSubdBlockThrowInternalError(kNotOffered); }

KyrVqWire* KyrSubdEdge::RetrieveWire() { KyrSubdBlockThrowInternalError(kNotOffered); }

KyrVqWire* KyrSubdEdge::ReturnWire() { KyrSubdBlockThrowInternalError(kNotOffered); }

KyrSubdFace* KyrSubdEdge::RetrieveContainerFace(KyrSubdArrayFaceP*) {
  KyrSubdBlockThrowInternalError(kNotOffered);
}

KyrSubdBoolean KyrSubdEdge::GetOriVsEdgeDomain() { KyrSubdBlockThrowInternalError(kNotOffered); }

void KyrSubdEdge::SetOriVsEdgeDomain(KyrSubdBoolean) {
  KyrSubdBlockThrowInternalError(kNotOffered);
}

KyrSubdEdge* KyrSubdEdge::GetAdjacentEdge(KyrVqTopology*, int) { return nullptr; }

// ---- Life ----------------------------------------------------------------------------------

void KyrSubdEdge::Isolate() {
  if (KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue &&
      IsModifiable() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  if (GetScarCount() != 0) KyrSubdBlockThrowInternalError();
  KyrSubdUpperDimContainer::Isolate();
  for (KyrSubdBoundingVertex** field : {&start_, &end_}) {
    KyrSubdBoundingVertex* vertex = *field;
    if (!vertex || vertex->GetEdge() != this) continue;
    vertex->Isolate();
    KyrSubdOccurence* occurrence = vertex;
    // A vertex deleted at once is forgotten, so that no later clean-up of this edge reads it.
    if (AddInGlobalGarbageCollectorOrDelete(occurrence) == KyrSubdBooleanTrue) *field = nullptr;
  }
  if (!confusedEdge_) return;
  KyrSubdEdge* back = confusedEdge_->confusedEdge_;
  if (back == this) {
    confusedEdge_->confusedEdge_ = nullptr;
    confusedEdge_ = nullptr;
  } else if (back) {
    KyrSubdBlockThrowInternalError(kBrokenLink);
  } else {
    confusedEdge_ = nullptr;
  }
}

void KyrSubdEdge::DeleteFromArrays() {
  if (GetScarCount() != 0 && !KyrOrxCleanNewerUnused()) KyrSubdBlockThrowInternalError();
  if (KyrSubdSession::IsOutsideAnySubdSession() == 0) {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    if (parameters && parameters->_Edges) parameters->_Edges->Remove(this);
  }
  ResetBoundingBox();
  SetSupportCurve(nullptr);
  SetClass(nullptr);
  // An edge collected without being isolated first still owns its end vertices: they are given
  // back before the links go, or nothing would ever free them.
  for (KyrSubdBoundingVertex* vertex : {start_, end_}) {
    if (!IsLive(vertex) || vertex->GetEdge() != this) continue;
    vertex->Isolate();
    KyrSubdOccurence* occurrence = vertex;
    AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  start_ = nullptr;
  end_ = nullptr;
  // A partner that still names this edge as its confused edge forgets it, as the isolation does:
  // it would name a deleted edge.
  if (confusedEdge_ && IsLive(confusedEdge_) && confusedEdge_->confusedEdge_ == this)
    confusedEdge_->confusedEdge_ = nullptr;
  confusedEdge_ = nullptr;
}

void KyrSubdEdge::PreDeleteClean() {
  Isolate();
  KyrSubdUpperDimContainer::PreDeleteClean();
}

// ---- Dump ----------------------------------------------------------------------------------

void KyrSubdEdge::SubdDumpDebug(KyrSubdBoolean inLine) {
  KyrSubdUpperDimContainer::SubdDumpDebug(inLine);
  if (inLine != KyrSubdBooleanFalse) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();

  out << "  _Class                :  ";
  if (class_) {
    out << class_->IsA() << " [" << class_->GetTag() << "] (" << AddressText(class_) << ")";
    const KyrSubdBoolean orientation = GetOriVsClass();
    if (orientation == KyrSubdBooleanTrue)
      out << " (+)";
    else if (orientation == KyrSubdBooleanFalse)
      out << " (-)";
    else
      out << " (?)";
    if (KyrEdgeCurve* curve = class_->GetCurve())
      out << " ( on " << curve->IsA() << " [" << curve->GetTag() << "] (" << AddressText(curve)
          << ") )";
  } else {
    out << "(NULL)";
  }
  out << KyrOrxEndl;

  out << "  _Curve                :  ";
  if (support_) {
    out << support_->IsA() << "[" << support_->GetTag() << "]";
    if (KyrSurface* surface = ReturnSurface())
      out << " On " << surface->IsA() << "[" << surface->GetTag() << "]";
  } else {
    out << "(NULL)";
  }
  out << KyrOrxEndl;

  out << "  _Start ==> _End       :  ";
  if (start_)
    start_->SubdDumpDebug(KyrSubdBooleanTrue);
  else
    out << "NULL_START";
  out << " ==> ";
  if (end_)
    end_->SubdDumpDebug(KyrSubdBooleanTrue);
  else
    out << "NULL_END";
  out << KyrOrxEndl;

  out << "  _ConfusedEdge         :  ";
  if (confusedEdge_)
    confusedEdge_->SubdDumpDebug(KyrSubdBooleanTrue);
  else
    out << "(NULL)";
  out << KyrOrxEndl;

  out << "  _MultiConfused        :  ";
  KyrSubdDumpBoolean(GetNibble(kMultiConfusedShift));
  out << KyrOrxEndl << "  _OriVsEdgeDomain      :  ";
  KyrSubdDumpBoolean(GetNibble(kOriVsEdgeDomainShift));
  out << KyrOrxEndl << "  _IsModifiable         :  ";
  KyrSubdDumpBoolean(GetNibble(kModifiableShift));
  out << KyrOrxEndl;

  if (class_) {
    out << KyrOrxEndl << "  Dump VqEdge[" << class_->GetTag() << "]" << KyrOrxEndl;
    // A platform error of the model edge's dump only writes a line; an owed member goes on.
    try {
      class_->SubdDump(0);
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      out << "  **** Dump VqEdge KO ****" << KyrOrxEndl;
      error.Flush();
    }
    out << KyrOrxEndl;
  }
}
