/*
 * Keeps an engine face consistent with its model face, support surface, loops, inner vertices and
 * partner faces, and prints that state for debugging. The bounding box is held by the first outer
 * loop, so SetSupportSurface resets it there and CalculateBoxOnSupport builds or completes it.
 * Inner vertices carry a container and a contained mark that must agree with the face's array, so
 * linking and unlinking update them together. Isolate makes the partner links one-way and records
 * it, and ForgetPartners relies on that record at deletion so as not to read a partner that may be
 * gone.
 */
#include "KyrSubdFace.h"

#include <cinttypes>
#include <cstdio>
#include <string>

#include "KyrGeometricTypes.h"
#include "KyrGeometry.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxOutput.h"
#include "KyrPolyhedralSurface.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSurface.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqFaceTrace.h"
#include "KyrVqLoop.h"

namespace {

constexpr unsigned kBrokenLink = 0x2000c;
constexpr int kContentsPerLine = 7;
constexpr const char* kContentsIndent = "                                 ";
constexpr const char* kLoopIndent = "                           ";
constexpr const char* kEdgeIndent = "                              ";

// The surface that `geometry` stands for, null when it is none: a surface, or a triangulated
// surface (of the polyhedral family, a surface in C++ all the same).
KyrSurface* AsSurface(KyrGeometry* geometry) {
  if (!geometry) return nullptr;
  // The static_cast below has no check of its own, so these two type tests are what make it valid.
  // Geometry of another type gives null, which SetSupportSurface then treats as a request for no
  // support.
  if (!geometry->IsATypeOf(KyrGeometricTypes::kSurface) &&
      !geometry->IsATypeOf(KyrPolyhedralSurface::kTypeCode))
    return nullptr;
  return static_cast<KyrSurface*>(geometry);
}

std::string AddressText(const void* address) {
  // On a 64-bit platform the longest text is "0x", 16 hexadecimal digits and the terminating zero,
  // 19 characters in all, so it is never cut.
  char text[32];
  std::snprintf(text, sizeof text, "0x%" PRIxPTR, reinterpret_cast<uintptr_t>(address));
  return text;
}

}  // namespace

KyrSubdFace::KyrSubdFace() = default;

KyrSubdFace::~KyrSubdFace() {
  // Drops the links only. The array of lower contents is freed in DeleteFromArrays, which
  // PreDeleteClean runs.
  ForgetPartners();
  _SupportSurface = nullptr;
}

uint32_t KyrSubdFace::GetSubdType() const { return kFaceType; }

const char* KyrSubdFace::IsA() const { return "KyrSubdFace"; }

int KyrSubdFace::GetDimension() const { return 2; }

KyrSubdBoolean KyrSubdFace::IsFace() const { return KyrSubdBooleanTrue; }

KyrVqCell* KyrSubdFace::GetClass() const { return _Class; }

void KyrSubdFace::SetClass(KyrVqFace*) { KyrSubdBlockThrowInternalError(0x20001); }

KyrSubdBoundingFace* KyrSubdFace::CastToBoundingFace() { return nullptr; }

// ---- Support and domains -------------------------------------------------------------------

KyrVqLocatedDomains* KyrSubdFace::GetDomains() { return &_FaceDomains; }

KyrSurface* KyrSubdFace::RetrieveSurface() {
  if (!_SupportSurface) KyrSubdBlockThrowInternalError();
  return _SupportSurface;
}

void KyrSubdFace::SetSupportSurface(KyrGeometry* geometry) {
  KyrSurface* surface = AsSurface(geometry);
  if (surface == _SupportSurface) return;
  // The cached box may have been cut to the limits of the old surface, so it cannot be kept for
  // the new one.
  ResetBoundingBox();
  // The detachment needs the old pointer, so it comes before the assignment.
  if (_SupportSurface && _Class) _Class->DetachSupport(_SupportSurface);
  _SupportSurface = surface;
  if (_SupportSurface && _Class) _Class->AttachSupport(_SupportSurface);
}

void KyrSubdFace::AttachSupportSurface(KyrGeometry* geometry) {
  KyrSurface* surface = AsSurface(geometry);
  if (surface == _SupportSurface) return;
  _SupportSurface = surface;
  if (_SupportSurface && _Class) _Class->AttachSupport(_SupportSurface);
}

void KyrSubdFace::ResetBoundingBox() {
  if (KyrVqLoop* loop = GetFirstOuterLoop()) loop->ResetCachedBox();
}

KyrVqLoop* KyrSubdFace::GetFirstOuterLoop() const {
  const int count = _FaceDomains.Size();
  for (int i = 0; i < count; ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    _FaceDomains.Access(i, domain, location);
    // Other domain kinds may share this location; one that is no loop is passed over and the
    // search goes on.
    if (domain && location == 1)
      if (KyrVqLoop* loop = domain->CastToLoop()) return loop;
  }
  return nullptr;
}

namespace {
/// Whether `loop` is to be marked modified for the difference tracking: its dynamic object asks
/// for the tracking and the loop is not frozen.
bool TracksLoopChanges(const KyrVqLoop* loop) {
  const KyrOrxDynObject* dyn = loop->GetDynObject();
  return dyn && dyn->AsksDifferenceTracking() && !loop->IsFrozen();
}
}  // namespace

// A box already computed is answered as it is; under difference tracking its 3D box is computed
// first (an incremental save then holds it) and the loop marked modified.
KyrSubdBoundingBox* KyrSubdFace::CalculateBoxOnSupport() {
  KyrVqLoop* loop = GetFirstOuterLoop();
  if (!loop) KyrSubdBlockThrowInternalError(0x2000d);
  if (KyrSubdBoundingBox* box = loop->HasAlreadyBox()) {
    const KyrOrxDynObject* dyn = loop->GetDynObject();
    KyrSubdBoundingBoxUV* boxUV = box->CastToBoxUV();
    // The 3D box is computed as soon as the object tracks differences, but the loop is marked
    // modified only when TracksLoopChanges also agrees, so a frozen loop gets its 3D box without
    // the mark.
    if (dyn && dyn->TracksDifferences() && boxUV && !boxUV->HasBoxXYZ()) {
      boxUV->ComputeBoxXYZ();
      if (TracksLoopChanges(loop)) loop->SetDiff_Modified();
    }
    return box;
  }
  KyrSubdBoundingBox* box = loop->CalculateBoxOnSupport();
  if (!box) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSurface* surface = RetrieveSurface();
  KyrSubdBoundingBoxUV* boxUV = box->CastToBoxUV();
  if (!boxUV) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSurLimits surfaceLimits;
  surface->GetLimits(surfaceLimits);
  // The limits are rewritten only when the box reaches beyond the surface. For example, a box over
  // u 0..12 on a surface limited to 0..10 is brought back to 0..10.
  if (surfaceLimits.IsContaining(boxUV->GetLimits())) return box;
  KyrSurLimits cut = boxUV->GetLimits();
  cut.SetToIntersection(surfaceLimits);
  boxUV->SetLimits(cut);
  // An empty cut is traced but is no error: the box is still returned, with its empty limits.
  if (cut.IsEmpty()) KyrVqAppendFaceTrace("KyrFace_EmptyBoxByRelimitation", _Class, surface);
  return box;
}

void KyrSubdFace::MarkOuterLoopsOfUnfinishedBoxModified(KyrSubdBoundingBox* box) const {
  KyrSubdBoundingBoxUV* boxUV = box ? box->CastToBoxUV() : nullptr;
  if (!boxUV || boxUV->HasBoxXYZ()) return;
  const int count = _FaceDomains.Size();
  for (int i = 0; i < count; ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    _FaceDomains.Access(i, domain, location);
    KyrVqLoop* loop = domain && location == 1 ? domain->CastToLoop() : nullptr;
    // The box is matched by address, so an outer loop holding another box stays unmarked even if
    // the limits are equal.
    if (loop && loop->HasAlreadyBox() == box && TracksLoopChanges(loop)) loop->SetDiff_Modified();
  }
}

void KyrSubdFace::AddExternalLoop(KyrVqLoop* loop, short orientation) {
  AddLoopAt(loop, 1, orientation);
}

void KyrSubdFace::AddInternalLoop(KyrVqLoop* loop, short orientation) {
  AddLoopAt(loop, -1, orientation);
}

void KyrSubdFace::AddFullLoop(KyrVqLoop* loop) { AddLoopAt(loop, 2, 0); }

void KyrSubdFace::RemoveLoop(KyrVqLoop* loop) {
  if (!loop) KyrSubdBlockThrowInternalError();
  _FaceDomains.Remove(loop, 0);
}

// ---- Orientation and partners --------------------------------------------------------------

KyrSubdBoolean KyrSubdFace::GetOriVsClass() {
  // The field is a plain byte that SetOriVsClass fills unchecked, so a value outside -1..1, such
  // as the initial 2, is answered as unset.
  if (_OriVsClass == 1 || _OriVsClass == -1 || _OriVsClass == 0)
    return static_cast<KyrSubdBoolean>(_OriVsClass);
  return KyrSubdBooleanUnset;
}

KyrSubdOccurence* KyrSubdFace::RetrieveConfusedOccurence() { return _ConfusedFace; }

// ---- Lower 2-dimension contents ------------------------------------------------------------

KyrSubdArrayOccurenceP* KyrSubdFace::GetLower2DimContents() const { return _Lower2DimContents; }

int KyrSubdFace::GetLower2DimContentsCount() const {
  return _Lower2DimContents ? _Lower2DimContents->GetCount() : 0;
}

void KyrSubdFace::CompactLower2DimContents() {
  if (_Lower2DimContents && _Lower2DimContents->GetCount() == 0) {
    delete _Lower2DimContents;
    // Back to null so that LinkLower2DimContent makes a new array on the next addition instead of
    // using the freed one.
    _Lower2DimContents = nullptr;
  }
}

void KyrSubdFace::LinkLower2DimContent(KyrSubdOccurence* content, int lyingOn) {
  if (!IsLive(content)) KyrSubdBlockThrowInternalError(0x2000d);
  if (content->IsContainedInSomeDimContents()) {
    // A content belongs to one array at a time. It has to leave its former container before it is
    // added here, and a former container that answers -1 did not hold it although the mark said
    // so.
    KyrSubdOccurence* former = content->GetContainer();
    if (lyingOn != 0 || !IsLive(former)) KyrSubdBlockThrowInternalError(0x2000d);
    if (former == this) return;
    if (former->UnlinkLower2DimContent(content, 0) == -1) KyrSubdBlockThrowInternalError(0x2000d);
  }
  if (!_Lower2DimContents) _Lower2DimContents = new KyrSubdArrayOccurenceP(5);
  if (lyingOn != 0) {
    if (content->GetContainer() != this) KyrSubdBlockThrowInternalError(0x2000d);
  } else {
    // The container is set only in this branch; a content that was lying on keeps its container
    // and must already name this face.
    content->SetContainerAndDimension(this, 2);
  }
  _Lower2DimContents->Add(content);
  content->SetContainedInSomeDimContents();
  if (lyingOn != 0) content->SetLyingOn(KyrSubdBooleanFalse);
}

int KyrSubdFace::UnlinkLower2DimContent(KyrSubdOccurence* content, int lyingOn) {
  if (!IsLive(content)) KyrSubdBlockThrowInternalError(0x2000d);
  // Read before the removal, because a successful removal clears the mark that the checks below
  // compare with the index.
  const bool wasContained = content->IsContainedInSomeDimContents() != 0;
  int index = -1;
  if (_Lower2DimContents) {
    index = _Lower2DimContents->Remove(content);
    if (index >= 0) content->UnSetContainedInSomeDimContents();
  }
  if (lyingOn == 0) content->SetContainerAndDimension(nullptr, -1);
  // The mark and the array must tell the same story: marked means found, unmarked means not found.
  // An unmarked content is accepted, with -1 as the answer, only when it is lying on or a vertex
  // in face.
  if (wasContained) {
    if (index < 0) KyrSubdBlockThrowInternalError(0x2000d);
    if (lyingOn != 0) content->SetLyingOn(KyrSubdBooleanTrue);
  } else {
    if (index >= 0) KyrSubdBlockThrowInternalError(0x2000d);
    if (content->IsLyingOn() != KyrSubdBooleanTrue && content->IsVIF() != KyrSubdBooleanTrue)
      KyrSubdBlockThrowInternalError(0x2000d);
  }
  return index;
}

void KyrSubdFace::NewContainerOfLower2DimContents(KyrSubdOccurence* oldFace) {
  // The IsFace test also protects the downcast below, and an array already present is refused
  // because taking over the old one would lose it.
  if (!IsLive(oldFace) || _Lower2DimContents || oldFace->GetDimension() != GetDimension() ||
      oldFace->IsFace() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  KyrSubdFace* old = static_cast<KyrSubdFace*>(oldFace);
  _Lower2DimContents = old->_Lower2DimContents;
  // The array has a single owner; leaving the pointer in the old face would have both faces delete
  // it.
  old->_Lower2DimContents = nullptr;
  if (!_Lower2DimContents) return;
  for (int i = 0; i < _Lower2DimContents->GetCount(); ++i) {
    KyrSubdOccurence* content = (*_Lower2DimContents)[i];
    if (!content) KyrSubdBlockThrowInternalError();
    // Contents keep their own link to their container, so handing over the array is not enough: a
    // later link or unlink would still see the old face.
    content->ChangeContainerOfContent(oldFace, this, 2);
  }
}

// ---- Life ----------------------------------------------------------------------------------

void KyrSubdFace::Isolate() {
  KyrSubdUpperDimContainer::Isolate();
  // Each unlink takes the content out of the array, so index 0 is the next one until the count
  // reaches 0.
  while (GetLower2DimContentsCount() > 0) {
    KyrSubdOccurence* content = (*_Lower2DimContents)[0];
    UnlinkLower2DimContent(content, 0);
  }
  CompactLower2DimContents();
  // The face keeps its own links until it is deleted; they are one-way from here on.
  if (_ConfusedFace) {
    // The partner must still name this face. Its link is then cleared while this face keeps its
    // own, and the bit tells ForgetPartners not to read through it later.
    if (_ConfusedFace->_ConfusedFace != this) KyrSubdBlockThrowInternalError(kBrokenLink);
    _ConfusedFace->_ConfusedFace = nullptr;
    _OneWayLinks |= kConfusedOneWay;
  }
  if (_FlattenedFace) {
    if (_FlattenedFace->_FlattenedFace != this) KyrSubdBlockThrowInternalError(kBrokenLink);
    _FlattenedFace->_FlattenedFace = nullptr;
    _OneWayLinks |= kFlattenedOneWay;
  }
}

void KyrSubdFace::DeleteFromArrays() {
  delete _Lower2DimContents;
  _Lower2DimContents = nullptr;
  // The box is reached through the outer loop, so the located domains must still be in place here.
  ResetBoundingBox();
  ForgetPartners();
  _SupportSurface = nullptr;
}

// The confused and flattened links name each other: a face that lets go of its partner before
// it is deleted takes the partner's link to it along, so that no partner is left pointing at
// freed memory (the model face whose engine face it was may outlive it, as when the unused
// objects of a frozen result are cleaned). A link that Isolate made one-way is not followed:
// its partner no longer names this face, so nothing told this face when the partner went, and
// the partner may be freed already.
void KyrSubdFace::ForgetPartners() {
  // The order of the tests matters: the one-way bit is checked before the partner is read, since
  // the partner of a one-way link may be freed memory.
  if (_ConfusedFace && !(_OneWayLinks & kConfusedOneWay) && _ConfusedFace->_ConfusedFace == this)
    _ConfusedFace->_ConfusedFace = nullptr;
  if (_FlattenedFace && !(_OneWayLinks & kFlattenedOneWay) &&
      _FlattenedFace->_FlattenedFace == this)
    _FlattenedFace->_FlattenedFace = nullptr;
  _ConfusedFace = nullptr;
  _FlattenedFace = nullptr;
  _OneWayLinks = 0;
}

void KyrSubdFace::PreDeleteClean() {
  // The face's own links and array go first, while the container part is still whole.
  DeleteFromArrays();
  KyrSubdUpperDimContainer::PreDeleteClean();
}

// ---- Dump ----------------------------------------------------------------------------------

// A loop of the face's dump: its header, then one line per bounding edge with the edge's
// orientation in the loop and its two vertices, each marked "(*)" when multi-confused.
void KyrSubdFace::DumpLoop(KyrOrxOutput& out, KyrVqLoop* loop) {
  out << KyrOrxEndl << kLoopIndent << "Loop[" << loop->GetTag() << "] : " << loop->GetNbEdges()
      << " aretes : " << KyrOrxEndl;
  KyrSubdArrayBoundingEdgeP edges(0);
  loop->ComputeEdges(&edges);
  for (int j = 0; j < edges.GetCount(); ++j) {
    KyrSubdBoundingEdge* edge = edges[j];
    if (!edge) KyrSubdBlockThrowInternalError();
    out << kEdgeIndent;
    edge->SubdDumpDebug(KyrSubdBooleanTrue);
    const KyrSubdBoolean orientation = edge->GetOriVsEdgeDomain();
    // Only a definite orientation can be printed as a sign; an unset one raises the internal error
    // and stops the dump.
    if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError();
    out << (orientation == KyrSubdBooleanTrue ? " + " : " - ");
    if (edge->GetMultiConfused() == KyrSubdBooleanTrue) out << "(*) ";
    KyrSubdBoundingVertex* start = edge->GetStart();
    KyrSubdBoundingVertex* end = edge->GetEnd();
    if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
    out << ", ";
    start->SubdDumpDebug(KyrSubdBooleanTrue);
    if (start->IsMultiConfused() == KyrSubdBooleanTrue) out << "(*)";
    out << " , ";
    end->SubdDumpDebug(KyrSubdBooleanTrue);
    if (end->IsMultiConfused() == KyrSubdBooleanTrue) out << "(*)";
    out << KyrOrxEndl;
  }
}

void KyrSubdFace::SubdDumpDebug(KyrSubdBoolean inLine) {
  KyrSubdUpperDimContainer::SubdDumpDebug(inLine);
  // The short form ends with the container's text. Contents and partners are printed in that form
  // below, so two faces naming each other do not dump each other endlessly.
  if (inLine != KyrSubdBooleanFalse) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();

  out << "  _Lower2DimContents    :  ";
  const int count = GetLower2DimContentsCount();
  if (count == 0) out << "AUCUNE";
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* content = (*_Lower2DimContents)[i];
    if (!content) KyrSubdBlockThrowInternalError();
    content->SubdDumpDebug(KyrSubdBooleanTrue);
    out << " ; ";
    // Breaks the line after every seventh content: with 9 contents, seven stand on the first line
    // and two on the next, under the same column.
    if ((i + 1) % kContentsPerLine == 0) out << KyrOrxEndl << kContentsIndent;
  }
  out << KyrOrxEndl;

  out << "  _FaceDomains          :  ";
  if (_FaceDomains.Size() <= 0) out << "AUCUNE";
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = _FaceDomains[i];
    // Domains that are no loops are skipped, so a face holding only such domains shows neither a
    // loop nor "AUCUNE".
    if (KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr) DumpLoop(out, loop);
  }
  out << KyrOrxEndl;

  out << "  _SupportSurface       :  ";
  if (_SupportSurface)
    out << "Surf[" << _SupportSurface->GetTag() << "] (" << AddressText(_SupportSurface) << ")";
  else
    out << "(NULL)";
  out << KyrOrxEndl;

  out << "  _Flattened            :  " << static_cast<int>(_Flattened) << KyrOrxEndl;
  // The cast has the 8-bit field written as a number, since int8_t is a character type in C++.
  out << "  _Homogenize           :  " << static_cast<int>(_Homogenize) << KyrOrxEndl;
  out << "  _OriVsClass           :  " << static_cast<int>(_OriVsClass) << KyrOrxEndl;

  out << "  _ConfusedFace         :  ";
  if (_ConfusedFace)
    _ConfusedFace->SubdDumpDebug(KyrSubdBooleanTrue);
  else
    out << "(NULL)";
  out << KyrOrxEndl << "  _FlattenedFace        :  ";
  if (_FlattenedFace)
    _FlattenedFace->SubdDumpDebug(KyrSubdBooleanTrue);
  else
    out << "(NULL)";
  out << KyrOrxEndl;
}
