/*
 * Walks the border of a face through its located domains: a loop is handed to a loop iterator that
 * gives its edges, and a vertex domain gives its single vertex directly. The position is held in
 * this class's own members, apart from those of the base class, so the accessors, the reset and
 * both stepping methods are all overridden here. NextWithPCurve steps through Next and then reads
 * the geometry of the edge use on which the loop iterator stands. A face must be set before
 * stepping.
 */
#include "KyrVqDomFaceBrdrIter.h"

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrDomain.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqLoopBrdrIter.h"
#include "KyrVqThrowModelError.h"

// The base is built empty since the state of this walk lies in the members below. The loop
// iterator is cloned because each object deletes its own.
KyrVqDomFaceBrdrIter::KyrVqDomFaceBrdrIter(const KyrVqDomFaceBrdrIter& other)
    : KyrVqDomCellBrdrIter(),
      face_(other.face_),
      nextDomain_(other.nextDomain_),
      domain_(other.domain_),
      loopIterator_(other.loopIterator_
                        ? static_cast<KyrVqLoopBrdrIter*>(other.loopIterator_->Clone())
                        : nullptr) {}

KyrVqDomFaceBrdrIter::~KyrVqDomFaceBrdrIter() { delete loopIterator_; }

KyrBoundaryIterator* KyrVqDomFaceBrdrIter::Clone() const { return new KyrVqDomFaceBrdrIter(*this); }

KyrCell* KyrVqDomFaceBrdrIter::GetCell() const {
  return face_ ? static_cast<KyrCell*>(face_->GetInterface()) : nullptr;
}

void KyrVqDomFaceBrdrIter::SetCell(KyrTopology* cell) {
  KyrVqTopology* vq = cell ? KyrOrxTopologyImpl::GetImplementVqTopology(cell) : nullptr;
  if (!vq) {
    KyrOrxnull();
    return;
  }
  KyrVqFace* face = vq->CastToFace();
  // Thrown before SetVqFace is called, so the iterator stays on its former face.
  if (!face) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension);
  SetVqFace(face);
}

void KyrVqDomFaceBrdrIter::SetVqFace(KyrVqFace* face) {
  // A refused face leaves the former one and its position untouched.
  if (!face || !face->GetContainer()) {
    KyrOrxnull();
    return;
  }
  face_ = face;
  Reset();
}

void KyrVqDomFaceBrdrIter::Reset() {
  delete loopIterator_;
  loopIterator_ = nullptr;
  domain_ = nullptr;
  nextDomain_ = 0;
}

KyrCell* KyrVqDomFaceBrdrIter::Next(short* side, KyrDomain** domain, int* newDomain) {
  if (newDomain) *newDomain = 0;
  if (domain) *domain = nullptr;
  if (!face_) {
    if (side) *side = 2;
    KyrOrxnull();
    return nullptr;
  }
  KyrCell* found = loopIterator_ ? loopIterator_->Next(side) : nullptr;
  if (!found) {
    delete loopIterator_;
    loopIterator_ = nullptr;
    domain_ = nullptr;
    const KyrVqLocatedDomains* domains = face_->GetDomains();
    while (!found && domains && nextDomain_ < domains->Size()) {
      // The index moves past the domain before it is examined, so the next call starts with the
      // one after it.
      KyrVqDomain* candidate = (*domains)[nextDomain_++];
      if (!candidate) {
        KyrOrxnull();
        continue;
      }
      if (KyrVqLoop* loop = candidate->GetDimension() == 1 ? candidate->CastToLoop() : nullptr) {
        loopIterator_ = new KyrVqLoopBrdrIter();
        loopIterator_->Initialize(loop);
        found = loopIterator_->Next(side);
      } else if (candidate->GetDimension() == 0 && candidate->GetHighDimension() == 2) {
        // The vertex is the domain's first downward link. Without a link nothing is found and the
        // walk passes to the next domain.
        KyrVqTopology* vertex = nullptr;
        KyrVqLinkType link;
        if (candidate->GetNumberOfDownwardLinks(0) > 0) candidate->GetDownwardLink(0, vertex, link);
        found = vertex ? static_cast<KyrCell*>(vertex->GetInterface()) : nullptr;
      } else {
        // A domain of another kind ends this call with a null report. The index is already past
        // it, so a further call goes on behind it.
        KyrOrxnull();
        return nullptr;
      }
      if (found) domain_ = candidate;
    }
    if (!found) {
      if (side) *side = 2;
      return nullptr;
    }
    if (newDomain) *newDomain = 1;
  }
  if (domain) *domain = static_cast<KyrDomain*>(domain_->GetInterface());
  return found;
}

KyrCell* KyrVqDomFaceBrdrIter::NextWithPCurve(short* side, KyrDomain** domain, int* newDomain,
                                              KyrPCurve** pcurve, short* pcurveOrientation,
                                              double* start, double* end) {
  if (pcurve) *pcurve = nullptr;
  KyrCell* found = Next(side, domain, newDomain);
  KyrSubdBoundingEdge* use = found && loopIterator_ ? loopIterator_->GetCurrent() : nullptr;
  // For a vertex, at the end, or when no p-curve is asked for, the orientation and the parameters
  // stay as the caller left them.
  if (!use || !pcurve) return found;
  // The orientation is that of the p-curve against the edge, as the edge answers for its
  // geometry on the face: the use's orientation against its edge (which the p-curve's
  // orientation in the edge curve follows) times the edge's orientation against its curve.
  KyrCurve* curve = nullptr;
  short orientation = 0;
  // The parameters go in as well as out: the caller's values are passed to Geometry, or 0 where no
  // pointer is given.
  KyrCrvParam first(start ? *start : 0.0);
  KyrCrvParam last(end ? *end : 0.0);
  loopIterator_->Geometry(&curve, &orientation, &first, &last);
  auto* onFace = dynamic_cast<KyrPCurve*>(curve);
  *pcurve = onFace;
  // A curve that is no p-curve gives a null result, and the other outputs keep their values.
  if (!onFace) return found;
  if (pcurveOrientation) *pcurveOrientation = orientation;
  if (start) *start = first.GetParam();
  if (end) *end = last.GetParam();
  return found;
}
