/*
 * Grows a face list from a seed, with faces_ serving as both the result and the queue of faces
 * still to expand. Propagate drives the growth and calls the derived class for setup (Init),
 * membership (Accept) and closing work (Finish). Allowed and forbidden lists act only on
 * candidates judged after they are set.
 */
#include "KyrTopPpgFac.h"

#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"

KyrTopPpgFac::KyrTopPpgFac(KyrTopRecContainer* container, KyrTopRecFac* seed)
    : KyrTopRecObj(container, 0), seed_(seed) {
  if (!seed) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  faces_.Append(seed);
}

KyrTopPpgFac::KyrTopPpgFac(KyrTopRecContainer* container, KyrTopRecSki* skin)
    : KyrTopRecObj(container, 0), sourceSkin_(skin) {
  if (skin) skin->GetRecFaces(faces_);
  if (faces_.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
  } else {
    seed_ = faces_[1];
  }
  // Propagate therefore skips Init for a propagator made from a skin.
  initialised_ = true;
}

bool KyrTopPpgFac::IsRejected() const {
  KyrOrxnull(__FILE__, __LINE__);
  return false;
}

void KyrTopPpgFac::SetRejected() { RaiseInvalidInput(); }

// Breadth-first growth: each face of the list, once, offers its neighbours across the loop of
// GetLoopIndex; a neighbour is judged once, and entered only across its outer loop.
void KyrTopPpgFac::Propagate() {
  if (!initialised_) Init();
  // Tested after Init because Init may itself set done_; growth and Finish are then both skipped.
  if (done_) return;
  cursor_ = 0;
  while (true) {
    ++cursor_;
    if (cursor_ < 1) RaiseInvalidInput();
    while (cursor_ <= faces_.Size() && visited_.Locate(faces_[cursor_]) > 0) ++cursor_;
    if (cursor_ > faces_.Size()) {
      Finish();
      done_ = true;
      return;
    }
    KyrTopRecFac* face = faces_[cursor_];
    // A rejected face stays in faces_ but offers no neighbours. The qualified call bypasses the
    // override in this class's family that reports null.
    if (face->KyrTopRecObj::IsRejected()) continue;
    KyrListPtrOf<KyrTopRecFac> neighbours;
    KyrListPtrOf<KyrTopRecEdg> edges;
    face->GetNeighbourFaces(neighbours, GetLoopIndex(), &edges);
    for (int i = 1; i <= neighbours.Size(); ++i) {
      KyrTopRecFac* candidate = neighbours[i];
      if (candidate->KyrTopRecObj::IsRejected() || faces_.Locate(candidate) > 0 ||
          refused_.Locate(candidate) > 0 || forbidden_.Locate(candidate) > 0 ||
          (restricted_ && allowed_.Locate(candidate) == 0))
        continue;
      // The candidate is not put in refused_, so it can still enter later through another edge
      // that lies on its outer loop.
      if (candidate->GetLoopIndexOfEdge(edges[i]) >= 2) continue;
      // Appending extends the queue: if seed A takes B and C, the list is A, B, C and the cursor
      // expands B next.
      if (Accept(face, candidate))
        faces_.Append(candidate);
      else
        refused_.Append(candidate);
    }
    visited_.Append(face);
  }
}

void KyrTopPpgFac::SetAllowedFaces(const KyrListPtrOf<KyrTopRecFac>& faces) {
  // Only a non-empty list counts as already set. An empty allowed list still restricts, and then
  // no candidate can join.
  if (allowed_.Size() != 0) RaiseInvalidInput();
  allowed_ = faces;
  restricted_ = true;
}

void KyrTopPpgFac::SetForbiddenFaces(const KyrListPtrOf<KyrTopRecFac>& faces) {
  if (forbidden_.Size() != 0) RaiseInvalidInput();
  forbidden_ = faces;
}

bool KyrTopPpgFac::ContainsFace(KyrTopRecFac* face) const {
  if (!face) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  return faces_.Locate(face) > 0;
}

void KyrTopPpgFac::DumpFaces(const char* title) {
  dumpFlag_ = GetDumpLevel();
  if (!dumpFlag_) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "\n" << "\n---------------------- Dump " << title << " --------------";
  for (int i = 1; i <= faces_.Size(); ++i) {
    if (faces_[i])
      faces_[i]->DumpTag();
    else
      out << "\n  ************* Fatal : _FacList[" << i << "] = NULL";
  }
}
