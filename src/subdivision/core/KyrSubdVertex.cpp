#include "KyrSubdVertex.h"

#include <cinttypes>
#include <cstdio>

#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxWeakTopologicalLinks.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kNotOffered = 0x20002;
constexpr const char* kNoIsoDimLevelName = "Orx_Versionning_AutoCheck_NoIsoDim";

}  // namespace

KyrSubdVertex::KyrSubdVertex() = default;

KyrSubdVertex::KyrSubdVertex(KyrPoint* point) { SetSupportPoint(point); }

KyrSubdVertex::~KyrSubdVertex() {
  class_ = nullptr;
  supportPoint_ = nullptr;
}

uint32_t KyrSubdVertex::GetSubdType() const { return kVertexType; }

const char* KyrSubdVertex::IsA() const { return "KyrSubdVertex"; }

int KyrSubdVertex::GetDimension() const { return 0; }

KyrVqCell* KyrSubdVertex::GetClass() const { return class_; }

KyrVqCell* KyrSubdVertex::RetrieveClass() { return class_; }

// The weak lying-on registration follows the class: it is made with the class that holds the
// reference, so it leaves with the old class and comes back with the new one.
void KyrSubdVertex::SetClass(KyrVqVertex* vertex) {
  if (class_ == vertex) return;
  KyrVqEdgeDomain* lyingOn = RetrieveLyingOnEdgeDomain();
  if (class_) {
    if (lyingOn) lyingOn->UnlinkedByWeakLyingOn(class_, this);
    class_->Release();
  }
  class_ = vertex;
  if (class_) {
    class_->AddRef();
    if (lyingOn) lyingOn->LinkedByWeakLyingOn(class_, this);
  }
}

// A support point carries a weak topological link back to the occurrence that rests on it, and
// the occurrence holds a reference on the point.
void KyrSubdVertex::SetSupportPoint(KyrPoint* point) {
  if (supportPoint_ == point) return;
  if (CastToIntersectionVertex()) KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex cached data");
  if (supportPoint_) {
    KyrOrxWeakTopologicalLinks::Remove(supportPoint_, this);
    supportPoint_->Release();
  }
  supportPoint_ = point;
  if (supportPoint_) {
    supportPoint_->AddRef();
    KyrOrxWeakTopologicalLinks::Add(supportPoint_, this);
  }
}

KyrPointOnEdgeCurve* KyrSubdVertex::GetPOEC() { KyrSubdBlockThrowInternalError(kNotOffered); }

KyrPoint* KyrSubdVertex::GetPoint() { return nullptr; }

KyrError* KyrSubdVertex::GetMathPoint(KyrMathPoint& point) {
  if (!supportPoint_) KyrSubdBlockThrowInternalError();
  point = supportPoint_->GetMathPoint();
  return nullptr;
}

KyrPointOnEdgeCurve* KyrSubdVertex::RetrievePOEC() {
  KyrPointOnEdgeCurve* poec = GetPOEC();
  if (!poec) KyrSubdBlockThrowInternalError();
  return poec;
}

KyrPoint* KyrSubdVertex::RetrievePoint() {
  KyrPoint* point = GetPoint();
  if (!point) KyrSubdBlockThrowInternalError();
  return point;
}

KyrSubdOccurence* KyrSubdVertex::GetSupportOccurence() {
  KyrSubdBlockThrowInternalError(kNotOffered);
}

void KyrSubdVertex::RetrieveShells(KyrVqShell*& first, KyrVqShell*& second) {
  first = nullptr;
  second = nullptr;
  if (KyrSubdOccurence* support = GetSupportOccurence()) support->RetrieveShells(first, second);
}

KyrSubdBoolean KyrSubdVertex::IsMultiConfused() { KyrSubdBlockThrowInternalError(kNotOffered); }

void KyrSubdVertex::SetMultiConfused(KyrSubdBoolean) {
  KyrSubdBlockThrowInternalError(kNotOffered);
}

// From the AutoCheck_NoIsoDim level on, a vertex without intersection vertices is no boundary
// of anything; below it, it is its own boundary.
void KyrSubdVertex::GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension,
                                  KyrSubdBoolean recursive, KyrSubdArrayBoolean* flags) {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level = configuration ? configuration->GetOrxLevel(kNoIsoDimLevelName)
                                  : KyrOrxVersionLevel_AutoCheck_NoIsoDim - 1;
  if (recursive != KyrSubdBooleanTrue) return;
  const int count = GetIsoDimContentsCount();
  if (count > 0) {
    if (dimension > 0) return;
    KyrSubdArrayOccurenceP& contents = *GetIsoDimContents();
    for (int i = 0; i < count; ++i) {
      result.Add(contents[i]);
      if (flags) flags->Add(KyrSubdBooleanTrue);
    }
    return;
  }
  if (dimension <= 0 && level < KyrOrxVersionLevel_AutoCheck_NoIsoDim) {
    result.Add(this);
    if (flags) flags->Add(KyrSubdBooleanTrue);
  }
}

// Outside a subdivision session the support point is only dropped; inside one the model vertex
// is also asked to forget the point when nothing uses it any more.
void KyrSubdVertex::Isolate() {
  if (supportPoint_) {
    SetSupportPoint(nullptr);
    if (KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue && class_)
      KYR_NOT_YET_BUILT("KyrVqVertex::RemovePointIfUnused");
  }
  KyrSubdOccurence::Isolate();
}

void KyrSubdVertex::PreDeleteClean() {
  SetClass(nullptr);
  SetSupportPoint(nullptr);
  KyrSubdOccurence::PreDeleteClean();
}

void KyrSubdVertex::PrintForDebug() {
  KyrSubdOccurence::PrintForDebug();
  KyrPoint* point = class_ ? class_->GetPoint() : nullptr;
  if (!point) return;
  const KyrMathPoint p = point->GetMathPoint();
  KyrOrxOutput::GetOut() << "Vertex coordinates: (" << p.GetX() << ", " << p.GetY() << ", "
                         << p.GetZ() << ")" << KyrOrxEndl;
}

void KyrSubdVertex::SubdDumpDebug(KyrSubdBoolean inLine) {
  KyrSubdOccurence::SubdDumpDebug(inLine);
  if (inLine != KyrSubdBooleanFalse) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "  _Point                :  ";
  if (supportPoint_) {
    const KyrMathPoint p = supportPoint_->GetMathPoint();
    char address[32];
    std::snprintf(address, sizeof address, "0x%" PRIxPTR,
                  reinterpret_cast<uintptr_t>(supportPoint_));
    out << supportPoint_->IsA() << " [" << supportPoint_->GetTag() << "] (" << address << ") "
        << "(" << p.GetX() << "," << p.GetY() << "," << p.GetZ() << ")";
  } else {
    out << "(NULL)";
  }
  out << KyrOrxEndl;
  if (class_) {
    out << KyrOrxEndl << "  Dump VqVertex[" << class_->GetTag() << "]" << KyrOrxEndl;
    KYR_NOT_YET_BUILT("KyrVqVertex::SubdDump");
  }
  out << KyrOrxEndl;
}
