/*
 * Derives the possible sweep directions of a planar seed from the planes around it and gives each
 * its own propagator. Init keeps one direction and spawns siblings for the others; Finish grows
 * those siblings after this one's own growth. A sibling gets its direction through SetDirection
 * before it runs, so its Init returns early and spawns nothing.
 */
#include "KyrTopPpgPln.h"

#include <algorithm>
#include <cmath>

#include "KyrMathDirection.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecUtilities.h"

KYR_DEFINE_POOL(KyrTopPpgPln, kyrorxPoolTEMP, 8)

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

KyrTopPpgPln::KyrTopPpgPln(KyrTopRecContainer* container, KyrTopRecFac* seed)
    : KyrTopPpgExt(container, seed) {
  if (seed && !seed->IsPlanar()) ThrowInvalidInput();
  imposed_ = container ? container->GetExtrusionDirection() : nullptr;
}

KyrTopPpgPln::~KyrTopPpgPln() {
  // Only the direction copies are freed here; direction_ belongs to the base class destructor.
  for (KyrMathVector* v : alternatives_) delete v;
}

void KyrTopPpgPln::SetDirection(const KyrMathVector& direction) {
  if (direction_) RaiseInvalidInput();
  direction_ = new KyrMathVector(direction);
}

// One direction per planar neighbour that is not parallel to the seed: the line where the two
// planes meet. The first becomes this propagator's; each further distinct one seeds a new plane
// propagator on the same face.
void KyrTopPpgPln::Init() {
  if (direction_) {
    initialised_ = true;
    return;
  }
  if (faces_.Size() != 1 || faces_[1] != seed_) RaiseInvalidInput();
  KyrMathVector n0;
  seed_->GetPlaneNormal(n0);
  const double t = GetAngularTol();
  KyrListPtrOf<KyrMathVector> found;
  // Directions returned here count as known for this face and are skipped below, so they start no
  // second propagator.
  container_->GetExtrusionDirectionsOfFace(seed_, found);
  KyrListPtrOf<KyrTopRecFac> neighbours;
  KyrListPtrOf<KyrTopRecEdg> edges;
  seed_->GetNeighbourFaces(neighbours, 1, &edges);
  for (int i = 1; i <= neighbours.Size(); ++i) {
    KyrTopRecFac* p = neighbours[i];
    if ((restricted_ && allowed_.Locate(p) == 0) || !p->IsPlanar() ||
        p->GetLoopIndexOfEdge(edges[i]) >= 2)
      continue;
    KyrMathVector np;
    p->GetPlaneNormal(np);
    const double c = std::clamp(np.Dot(n0) / (np.Norm() * n0.Norm()), -1.0, 1.0);
    const double w = std::acos(c);
    // Parallel or opposite planes have no single meeting line, so they give no direction.
    if (w < t || std::fabs(w - kPi) < t) continue;
    // For n0 = (0,0,1) and np = (1,0,0) the angle is pi/2 and the cross product is (0,1,0), the
    // line lying in both planes.
    KyrMathVector d = n0.Cross(np);
    if (d.Norm() == 0.0)
      d = KyrMathVector(1.0, 0.0, 0.0);
    else
      d.Normalize();
    // An imposed direction filters the candidates: only lines parallel to it within the tolerance
    // remain.
    if (imposed_ && !KyrTopRecUtilities::AreParallel(d, imposed_->GetVector(), t)) continue;
    bool known = false;
    for (KyrMathVector* x : found)
      if (KyrTopRecUtilities::AreParallel(d, *x, t)) known = true;
    if (known) continue;
    if (!direction_) {
      direction_ = new KyrMathVector(d);
      continue;
    }
    bool taken = KyrTopRecUtilities::AreParallel(d, *direction_, t);
    for (KyrMathVector* a : alternatives_)
      if (KyrTopRecUtilities::AreParallel(d, *a, t)) taken = true;
    if (taken) continue;
    alternatives_.Append(new KyrMathVector(d));
    KyrTopPpgPln* spawned = container_->CreatePpgPln(seed_);
    spawned->SetDirection(d);
    // The sibling needs the same restriction before Finish propagates it, or it would grow beyond
    // the allowed faces.
    if (restricted_) spawned->SetAllowedFaces(allowed_);
    spawned_.Append(spawned);
  }
  initialised_ = true;
  // Without a direction Accept would raise, so growth is ended here with the seed as the only
  // face.
  if (!direction_) done_ = true;
}

void KyrTopPpgPln::Finish() {
  for (KyrTopPpgPln* spawned : spawned_) spawned->Propagate();
}
