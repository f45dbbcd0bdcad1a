/*
 * Tests candidate faces against one sweep direction and turns the grown set into an extrusion
 * skin. The direction is copied from a source skin or supplied by a derived class before growth.
 * The inherited Propagate then passes neighbours to Accept, and CreateSkin may run only once that
 * growth is done.
 */
#include "KyrTopPpgExt.h"

#include <algorithm>
#include <cmath>

#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

double AngleBetween(const KyrMathVector& a, const KyrMathVector& b) {
  const double na = a.Norm(), nb = b.Norm();
  if (na == 0.0 || nb == 0.0) return 0.0;
  // Rounding can push the quotient just past 1 or -1, where acos would return NaN and every
  // tolerance test on it would fail.
  return std::acos(std::clamp(a.Dot(b) / (na * nb), -1.0, 1.0));
}
}  // namespace

KyrTopPpgExt::KyrTopPpgExt(KyrTopRecContainer* container, KyrTopRecFac* seed)
    : KyrTopPpgFac(container, seed) {}

KyrTopPpgExt::KyrTopPpgExt(KyrTopRecContainer* container, KyrTopRecSki* skin)
    : KyrTopPpgFac(container, skin) {
  // When this test fails, direction_ stays null although the base constructor has already marked
  // the object initialised, so Accept raises unless a direction is set first.
  if (skin && !skin->IsRingSkin() && skin->HasDirection()) {
    KyrMathVector direction;
    skin->GetDirection(direction);
    // This object owns the copy and its destructor frees it.
    direction_ = new KyrMathVector(direction);
  }
}

KyrTopPpgExt::~KyrTopPpgExt() { delete direction_; }

void KyrTopPpgExt::SetSkinStraight(KyrTopRecSki* skin) {
  if (skin) skin->SetStraight(true);
}

void KyrTopPpgExt::SetSkinProfileKind(KyrTopRecSki* skin) {
  if (skin) skin->SetProfileKind(0);
}

void KyrTopPpgExt::SetSkinDraftAngle(KyrTopRecSki* skin) {
  if (!skin) KyrOrxnull(__FILE__, __LINE__);
}

// A plane is taken when it contains the direction, a cylinder or tabulated cylinder when its
// direction is parallel or opposite to it.
bool KyrTopPpgExt::Accept(KyrTopRecFac*, KyrTopRecFac* candidate) {
  if (!initialised_ || !direction_) RaiseInvalidInput();
  const double t = GetAngularTol();
  if (candidate->IsPlanar()) {
    KyrMathVector normal;
    candidate->GetPlaneNormal(normal);
    // With direction (0,0,1), a plane of normal (1,0,0) gives pi/2 and a difference of 0, so it
    // joins; normal (0,0,1) gives angle 0, a difference of pi/2, and is refused.
    return std::fabs(AngleBetween(normal, *direction_) - kPi / 2.0) < t;
  }
  if (candidate->IsCylindrical() || candidate->IsTabulatedCylinder()) {
    KyrMathVector direction;
    candidate->GetDirection(direction);
    const double w = AngleBetween(direction, *direction_);
    // The sign of an axis carries no meaning here: an opposite axis gives w near pi, which the
    // second test takes.
    return w < t || std::fabs(kPi - w) < t;
  }
  return false;
}

namespace {

bool IsClosedBySeam(KyrTopRecFac* face) {
  if (!face || face->IsPlanar()) return false;
  KyrListPtrOf<KyrTopRecEdg> edges;
  face->GetEdges(edges, 0);
  for (KyrTopRecEdg* edge : edges)
    if (edge && edge->IsSeam()) return true;
  return false;
}

}  // namespace

bool KyrTopPpgExt::CreateSkin(unsigned type) {
  if (!done_ || skin_) RaiseInvalidInput();
  if (!container_ || !seed_) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // One face closes on itself only across a seam: then it is the whole wall around the direction.
  if (faces_.Size() < 2 && !(faces_.Size() == 1 && IsClosedBySeam(faces_[1]))) return false;
  // A pair grown from a planar seed makes no skin, while a pair grown from a curved seed, such as
  // two half cylinders, goes on.
  if (faces_.Size() == 2 && seed_->IsPlanar()) return false;
  if (GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_Free1)
    for (KyrTopRecFac* face : faces_)
      if (face->TouchesFreeBorder()) return false;
  KyrTopRecSki* skin = nullptr;
  if ((GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_SkinReuse && GetAsPpgPln()) ||
      (GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_SplitSkin && type == 2)) {
    bool created = false;
    skin = container_->GetOrCreateSkin(faces_, &created, type);
    // An already existing skin ends the call here with skin_ still null, so HasSkin stays false
    // for this propagator.
    if (!created) return false;
  } else {
    skin = container_->CreateSkin(faces_, type);
  }
  if (!skin || !direction_) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // From here on a further CreateSkin raises; the earlier false returns leave skin_ null.
  skin_ = skin;
  skin->SetDirection(*direction_);
  SetSkinStraight(skin);
  SetSkinDraftAngle(skin);
  SetSkinProfileKind(skin);
  return true;
}

KyrTopRecSki* KyrTopPpgExt::GetSkin() const {
  if (!skin_) RaiseInvalidInput();
  return skin_;
}

bool KyrTopPpgExt::TouchesFreeBorder() const {
  for (KyrTopRecFac* face : faces_)
    if (face && face->TouchesFreeBorder()) return true;
  return false;
}
