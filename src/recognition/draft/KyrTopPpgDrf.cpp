/*
 * Grows a set of faces around a conical or drafted seed and hands the common draft angle to the
 * skin made from them. Init must run first, because it takes the reference angle and direction
 * that Accept measures every candidate against. Accept may take a cone and merely record a doubt
 * about it in a flag; Finish weighs those flags once the set is complete and empties it if they
 * forbid a skin. The skin's profile kind is then read from the same state, so it depends on which
 * faces joined.
 */
#include "KyrTopPpgDrf.h"

#include <algorithm>
#include <cmath>

#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrSurParam.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecContext.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"
#include "KyrTopRecUtilities.h"

KYR_DEFINE_POOL(KyrTopPpgDrf, kyrorxPoolTEMP, 8)

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr unsigned kPLineType = 0x3740004;

// The kind of a line of the parameter plane: 1 when its first parameter is constant, 2 when its
// second is, 0 otherwise or for another curve.
int PLineKind(KyrPCurve* curve) {
  // The type test is what makes the static cast below valid. The parameters are compared exactly,
  // without tolerance: a line from (0, 5) to (3, 5) has a constant second parameter and gives 2.
  if (!curve || curve->GetVolatileType() != kPLineType) return 0;
  const auto* line = static_cast<const KyrPLine*>(curve);
  const KyrSurParam& start = line->GetStartParam();
  const KyrSurParam& end = line->GetEndParam();
  if (start.GetU() == end.GetU()) return 1;
  if (start.GetV() == end.GetV()) return 2;
  return 0;
}
}  // namespace

KyrTopPpgDrf::KyrTopPpgDrf(KyrTopRecContainer* container, KyrTopRecFac* seed)
    : KyrTopPpgExt(container, seed) {
  if (!seed) return;
  if (seed->IsConical()) {
    // A cone seed starts as a set of cones only, and Accept clears that mark when planes come in.
    // A drafted seed never has it.
    seedConical_ = conesOnly_ = true;
  } else if (seed->IsDraft()) {
    seedDrafted_ = true;
  } else {
    RaiseInvalidInput();
  }
  planesAllowed_ = context_ && context_->IsDraftTypeAtLeast2();
  draftsAllowed_ = context_ && context_->IsDraftTypeAtLeast3();
}

void KyrTopPpgDrf::Init() {
  // Init runs once, on a set holding the seed alone; a direction that is already set means it has
  // run before.
  if (direction_ || faces_.Size() != 1 || faces_[1] != seed_) RaiseInvalidInput();
  KyrMathVector direction;
  if (seedConical_) {
    double cone = 0.0;
    seed_->GetConeAngle(cone);
    // The lean is measured from pi/2 and its sign dropped, so cone angles of about 1.4708 and
    // 1.6708 both give 0.1.
    reference_ = std::fabs(kPi / 2.0 - cone);
    seed_->GetDirection(direction);
  } else {
    seed_->GetDraftDirection(direction);
    seed_->GetDraftAngle(reference_);
  }
  direction_ = new KyrMathVector(direction);
  initialised_ = true;
}

bool KyrTopPpgDrf::Accept(KyrTopRecFac* face, KyrTopRecFac* candidate) {
  if (!initialised_ || !direction_) RaiseInvalidInput();
  const double t = GetAngularTol();
  if (candidate->IsConical()) {
    KyrMathVector axis;
    candidate->GetDirection(axis);
    if (!KyrTopRecUtilities::AreParallel(axis, *direction_, t)) return false;
    if (GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_ConePpg) {
      double cone = 0.0;
      // A differing angle does not reject the cone here. It matters only if the finished set is
      // not made of cones alone, which is not known until Finish.
      candidate->GetConeAngle(cone);
      if (std::fabs(std::fabs(kPi / 2.0 - cone) - reference_) > t) angleMismatch_ = true;
    }
    if (GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_DrfPpg && face->IsConical() && !badEdge_) {
      KyrListPtrOf<KyrTopRecEdg> shared;
      // An edge is bad when its curve on the expanded cone, or else on the candidate, is a line
      // of the parameter plane of kind 2 (its second parameter constant): the cones meet along
      // a section, one above the other, instead of side by side.
      if (face->SharesOnlySharpEdges(candidate, true, &shared))
        for (KyrTopRecEdg* edge : shared) {
          KyrPCurve* curve = edge->GetPCurveOnFace(face);
          if (!curve) curve = edge->GetPCurveOnFace(candidate);
          if (!curve) {
            KyrOrxnull(__FILE__, __LINE__);
            break;
          }
          if (PLineKind(curve) == 2) {
            badEdge_ = true;
            break;
          }
        }
    }
    return true;
  }
  if (candidate->IsPlanar() && planesAllowed_) {
    // Below this level a plane that is merely tried ends the cones-only state, even if it is then
    // rejected; from this level on only an accepted plane does.
    if (GetLevel() < KyrOrxVersionLevel_ExtrusionsReK_DrfPpg) conesOnly_ = false;
    KyrMathVector normal;
    candidate->GetPlaneNormal(normal);
    // The clamp keeps rounding from pushing the cosine outside the domain of acos. A plane leaning
    // by 0.1 has its normal at pi/2 - 0.1 or pi/2 + 0.1 from the direction, and both senses match
    // a reference of 0.1.
    const double w = std::acos(std::clamp(normal.Dot(*direction_) /
                                              (normal.Norm() * direction_->Norm()),
                                          -1.0, 1.0));
    if (std::fabs(std::fabs(w - kPi / 2.0) - reference_) < t) {
      conesOnly_ = false;
      return true;
    }
    return false;
  }
  if (candidate->IsDraft() && draftsAllowed_) {
    KyrMathVector pulling;
    candidate->GetDraftDirection(pulling);
    double angle = 0.0;
    candidate->GetDraftAngle(angle);
    return KyrTopRecUtilities::AreParallel(pulling, *direction_, t) &&
           std::fabs(angle - reference_) <= t;
  }
  return false;
}

void KyrTopPpgDrf::Finish() {
  const auto refuse = [this] {
    NoteFailure();
    faces_.RemoveAll();
  };
  if (angleMismatch_ && !conesOnly_) refuse();
  // A drafted seed is also subject to this limit, as its set is never cones-only.
  if (!conesOnly_ && GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_DrfAg &&
      std::fabs(reference_) > KyrTopRecContainer::GetCoarseAngularTol())
    refuse();
  if (badEdge_) refuse();
}

void KyrTopPpgDrf::SetSkinStraight(KyrTopRecSki* skin) {
  if (skin) skin->SetStraight(false);
}

// The order of the tests matters: a cone seed gives 1 while the set is still cones-only and 2 once
// planes have joined, so this must be called after the propagation.
void KyrTopPpgDrf::SetSkinProfileKind(KyrTopRecSki* skin) {
  if (!skin) return;
  if (conesOnly_)
    skin->SetProfileKind(1);
  else if (seedConical_)
    skin->SetProfileKind(2);
  else if (seedDrafted_)
    skin->SetProfileKind(3);
  else
    RaiseBadTopology();
}

void KyrTopPpgDrf::SetSkinDraftAngle(KyrTopRecSki* skin) {
  if (skin) skin->SetDraftAngle(reference_);
}
