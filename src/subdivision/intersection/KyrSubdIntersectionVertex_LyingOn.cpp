// Lying-on state of an intersection vertex: its registration under the edge domain or the face
// it lies on, the domain and place kept for the streams, the restoration after reading and the
// withdrawal of every registration when the vertex goes.

#include "KyrCurve.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqCell.h"
#include "KyrVqEdgeDomain.h"

KyrSubdBoolean KyrSubdIntersectionVertex::IsLyingOn() const { return lyingOn_; }

KyrSubdBoolean KyrSubdIntersectionVertex::BelongsToLyingOn(KyrSubdBoolean& representation) {
  representation = KyrSubdBooleanTrue;
  return lyingOn_;
}

// The stored edge domain; else the face of a face container.
KyrVqTopology* KyrSubdIntersectionVertex::RetrieveVqLyingOn() {
  if (lyingOnDomain_) return lyingOnDomain_;
  KyrSubdOccurence* container = HasContainer();
  if (container && container->GetDimension() == 2) return container->GetClass();
  return nullptr;
}

KyrVqEdgeDomain* KyrSubdIntersectionVertex::RetrieveLyingOnEdgeDomain() { return lyingOnDomain_; }

// A vertex lying on an edge or an edge's end lies on the edge domain of the edge that carries
// it; in a face it lies on the face itself. Each place holds the vertex in its registry for as
// long as the vertex lies there. The engine also turns the contents of edges outside any edge
// domain (the new edges of a change of container, among others) and vertices not yet placed
// into lying-on vertices: those keep only the mark, with nothing to register under.
void KyrSubdIntersectionVertex::SetLyingOn(KyrSubdBoolean state) {
  if (state == lyingOn_) return;
  if (state == KyrSubdBooleanTrue) {
    if (!IsLive(container_)) {
      lyingOn_ = KyrSubdBooleanTrue;
      return;
    }
    const int dimension = GetContainerDimension();
    if (dimension == 0 || dimension == 1) {
      KyrSubdEdge* carrier = GetCarrier();
      KyrVqEdgeDomain* domain = IsLive(carrier) ? carrier->RetrieveEdgeDomain() : nullptr;
      lyingOn_ = KyrSubdBooleanTrue;
      if (domain) SetLyingOnDomain(domain);
    } else if (dimension == 2) {
      lyingOn_ = KyrSubdBooleanTrue;
      if (KyrVqCell* face = container_->GetClass()) {
        // The registration is kept with the face it was made under, so that it is withdrawn
        // there even when the container has changed in between.
        face->LinkedByWeakLyingOn(GetClass(), this);
        lyingOnFace_ = face;
      }
    } else {
      KyrSubdBlockThrowInternalError();
    }
  } else if (state == KyrSubdBooleanFalse) {
    lyingOn_ = KyrSubdBooleanFalse;
    if (lyingOnDomain_) {
      SetLyingOnDomain(nullptr);
    } else if (KyrVqTopology* face = lyingOnFace_) {
      lyingOnFace_ = nullptr;
      face->UnlinkedByWeakLyingOn(GetClass(), this);
    }
  } else {
    KyrSubdBlockThrowInternalError();
  }
}

void KyrSubdIntersectionVertex::SetLyingOnDomain(KyrVqEdgeDomain* domain) {
  KyrVqEdgeDomain* stored = lyingOnDomain_;
  if (stored == domain) return;
  KyrVqCell* cls = GetClass();
  if (stored) {
    if (cls)
      stored->UnlinkedByWeakLyingOn(cls, this);
    else
      KyrOrxOutput::GetNox() << "<** IntersectionVertex::SetLyingOnDomain without _Class\n";
  }
  lyingOnDomain_ = domain;
  if (domain) {
    if (cls)
      domain->LinkedByWeakLyingOn(cls, this);
    else
      KyrOrxOutput::GetNox() << "<** IntersectionVertex::ResetLyingOnDomain without _Class\n";
  }
}

void KyrSubdIntersectionVertex::SetLyingOnDomain(KyrVqEdgeDomain* domain, int edgeIndex,
                                                 int edgeLocation) {
  lyingOnEdgeIndex_ = edgeIndex;
  lyingOnEdgeLocation_ = static_cast<uint8_t>(edgeLocation);
  SetLyingOnDomain(domain);
}

void KyrSubdIntersectionVertex::SetLyingCurve(KyrCurve* curve) {
  if (curve == lyingCurve_) return;
  if (curve) curve->AddRef();
  if (lyingCurve_) lyingCurve_->Release();
  lyingCurve_ = curve;
}

// Silent: a vertex that goes has nothing to tell about its class. A registration under a domain
// exists only while the vertex has a class (the class carries it, see KyrSubdVertex::SetClass).
void KyrSubdIntersectionVertex::WithdrawLyingOn() {
  if (KyrVqEdgeDomain* domain = lyingOnDomain_) {
    lyingOnDomain_ = nullptr;
    if (KyrVqCell* cls = GetClass()) domain->UnlinkedByWeakLyingOn(cls, this);
  }
  if (KyrVqTopology* face = lyingOnFace_) {
    lyingOnFace_ = nullptr;
    face->UnlinkedByWeakLyingOn(GetClass(), this);
  }
  lyingOn_ = KyrSubdBooleanFalse;
}

void KyrSubdIntersectionVertex::RestoreLyingOn() {
  KyrSubdBoundingEdge* edge = lyingOnDomain_ ? lyingOnDomain_->RetrieveEdge(lyingOnEdgeIndex_)
                                             : nullptr;
  if (!lyingOnDomain_ || !IsLive(edge)) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrSubdOccurence* chosen = nullptr;
  switch (lyingOnEdgeLocation_) {
    case 0:
      chosen = edge;
      break;
    case 1:
      chosen = edge->GetStart();
      break;
    case 2:
      chosen = edge->GetEnd();
      break;
    default:
      KyrSubdBlockThrowInternalError(0x20006);
  }
  if (!IsLive(chosen)) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  SetContainerAndDimension(chosen, chosen->GetDimension());
  SetLyingOn(KyrSubdBooleanTrue);
  KyrCurve* curve = edge->RetrieveCurve();
  if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
  SetLyingCurve(curve);
}
