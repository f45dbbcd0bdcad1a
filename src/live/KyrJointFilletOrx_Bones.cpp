// The choice, at a fillet joint, of the bones that change with one bone B whose specification a
// live operation changes: the other bones sorted relative to B (convexity, side, radius,
// parameters), the joint type read from the sides of the bone contexts, and the selection rules.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrBoneFillet.h"
#include "KyrError.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMParameterStore.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrJointFilletOrx.h"
#include "KyrLiveErrorContext.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldParamId.h"

namespace {
using Bones = KyrListPtrKyrBoneFillet;

// Does not look for duplicates, so a bone present in two source lists lands in the target twice.
// The target must not be the source list, because its size is read again at each turn and the loop
// would never end.
void AppendAll(Bones& to, const Bones& from) {
  for (int i = 1; i <= from.Size(); ++i) to.Append(from[i]);
}

// Used where one bone can be reached through several contexts but must count once, since the rules
// compare list sizes.
void AppendDistinct(Bones& to, KyrBoneFillet* bone) {
  if (to.Locate(bone) <= 0) to.Append(bone);
}

// The entries of `a` that are in `b`, in the order of `a`.
Bones Intersection(const Bones& a, const Bones& b) {
  Bones common;
  for (int i = 1; i <= a.Size(); ++i)
    if (b.Locate(a[i]) > 0) common.Append(a[i]);
  return common;
}

// Null for a missing context, a context without owner, or an owner of another kind, so callers
// need one test.
KyrBoneFillet* BoneOf(KyrCellManifold* context) {
  KyrDeclarativeManifold* owner = context ? context->GetDeclarativeManifold() : nullptr;
  return owner ? owner->GetAsBoneFillet() : nullptr;
}

int Level(KyrSoftwareConfiguration* configuration) {
  // 0 stands for the absence of a configuration, and GetBonesToModifyByRadius tests for that value
  // explicitly.
  return configuration ? configuration->GetOrxLevel("OfficialVersionning") : 0;
}

// The length below which ClassifyBones takes two radii as equal. It comes from the factory of the
// bone when there is one, otherwise from the default tolerance.
double ResolutionOf(KyrBoneFillet* bone) {
  KyrOrxObject* impl = bone ? bone->GetImpl() : nullptr;
  KyrGeoFactory* factory = impl ? impl->GetFactory() : nullptr;
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  KyrToleranceError(tolerance);
  return tolerance.GetResolution();
}

// The parameter kinds that the running live operation records for `bone`: the specification
// key is that operation's number in the store (as for the target radius), so the store's
// (manifold, operator number) query lists them; none without an infrastructure or key.
std::vector<int> ParameterKinds(KyrBoneFillet* bone, int key, KyrGMSpecInfra* infra) {
  std::vector<int> kinds;
  // Two bones that both end here have equal, empty lists, so ClassifyBones counts them as having
  // the same parameters.
  if (!infra || key == 0 || !bone) return kinds;
  KyrListPtrKyrManifoldBaseParameter recorded;
  // The order of the recorded parameters is kept and matters: ClassifyBones compares two such
  // lists element by element, so the same kinds in another order count as different.
  infra->GetParameterList(static_cast<KyrDeclarativeManifold*>(bone), key, recorded);
  // The kind of a recorded parameter is its key (the quantity it names).
  for (KyrManifoldBaseParameter* p : recorded) {
    if (!p) continue;
    if (KyrManifoldParameter* parameter = p->GetAsManifoldParameter())
      kinds.push_back(parameter->GetKey());
    else if (KyrManifoldParamId* identifier = p->GetAsManifoldParamId())
      kinds.push_back(identifier->GetKey());
  }
  return kinds;
}

/// The bone contexts of a joint with their sides, and the sides of bones read through them.
struct BoneContexts {
  // Entry i of one list belongs to entry i of the other, both counted from 1.
  KyrListPtrKyrCellManifold contexts;
  KyrRawCollint sides;

  // A null joint leaves both lists empty, which the selection methods see as a size of 0.
  explicit BoneContexts(KyrJointFillet* joint) {
    if (joint) joint->GetBoneContexts(contexts, &sides);
  }
  int Size() const { return contexts.Size(); }
  // The position of the bone context that gives `bone` its side (its first cell manifold that is
  // a bone context), 0 when it has none.
  int PositionOf(KyrBoneFillet* bone) const {
    if (!bone) return 0;
    KyrListPtrKyrCellManifold cells;
    // The order of the bone's own cells decides, not the order of the contexts. If the bone has
    // cells a, b and the joint has contexts b, x, a, the answer is 3, because a is looked up
    // first.
    bone->GetCellManifolds(cells);
    for (int i = 1; i <= cells.Size(); ++i) {
      const int position = contexts.Locate(cells[i]);
      if (position > 0) return position;
    }
    return 0;
  }
};

/// What ClassifyBones leaves for the rules.
struct Classification {
  long result = KYR_S_OK;
  int jointType = 0;
  Bones sameConvexity, otherConvexity, sameSide, otherSide, sameRadius, otherRadius, sameParameters,
      otherParameters;
};
}  // namespace

// Sorts the other bones of the joint against B in passes: convexity first, then side, then radius
// and parameters among the bones of B's convexity. The radius and parameter lists feed the joint
// type, so the order of the passes matters. An answer of kFalse means that no joint type was
// found, yet the lists are filled and usable; just E_FAIL tells the callers to stop.
long KyrJointFilletOrx::ClassifyBones(KyrLiveBody* liveBody, KyrBoneFillet* bone, int* jointType,
                                      Bones& sameConvexity, Bones& otherConvexity, Bones& sameSide,
                                      Bones& otherSide, Bones& sameRadius, Bones& otherRadius,
                                      Bones& sameParameters, Bones& otherParameters, int specKey,
                                      KyrGMSpecInfra* specInfra) {
  // Cleared before the first test, so a failure for missing contexts, body or bone leaves the
  // caller with empty lists.
  for (Bones* list : {&sameConvexity, &otherConvexity, &sameSide, &otherSide, &sameRadius,
                      &otherRadius, &sameParameters, &otherParameters})
    list->RemoveAll();
  const BoneContexts c(GetAsJointFillet());
  KyrBody* body = liveBody ? liveBody->GetBody() : nullptr;
  if (c.Size() == 0 || !body || !bone) return KYR_E_FAIL;
  // A bone of varying radius has no single radius to compare, so it takes its own path here and
  // below, without a joint type.
  const bool variable = !KyrGMLiveFilletUtilities::IsFilletBoneConstant(*bone);
  // B's convexity is asked when the first other bone needs it.
  bool convexityKnown = false;
  short convexity = 0;
  int own = 0;
  for (int i = 1; i <= c.Size(); ++i) {
    KyrBoneFillet* other = BoneOf(c.contexts[i]);
    if (!other) continue;
    if (other == bone) {
      // If B owns several contexts, the last one gives the reference side for the next pass.
      // PositionOf follows the order of B's cells instead.
      own = i;
      continue;
    }
    if (!convexityKnown) {
      convexity = KyrGMLiveFilletUtilities::GetFilletBoneConvexity(*bone, *body, nullptr, true);
      convexityKnown = true;
    }
    // A bone is listed once per convexity list even when it owns several contexts, because the
    // sizes of these lists drive the joint type and the rules.
    if (KyrGMLiveFilletUtilities::GetFilletBoneConvexity(*other, *body, nullptr, true) == convexity)
      AppendDistinct(sameConvexity, other);
    else
      AppendDistinct(otherConvexity, other);
    if (variable) {
      otherRadius.Append(other);
      otherParameters.Append(other);
    }
  }
  // B must own a context of this joint; otherwise there is no side to compare with.
  if (own == 0) return KYR_E_FAIL;
  for (int i = 1; i <= c.Size(); ++i) {
    KyrDeclarativeManifold* owner =
        c.contexts[i] ? c.contexts[i]->GetDeclarativeManifold() : nullptr;
    // Side lists get one entry per context, not per bone. An owner that is not a bone fillet adds
    // a null entry, so code that reads these lists has to allow for null.
    if (i == own || !owner) continue;
    (c.sides[i] == c.sides[own] ? sameSide : otherSide).Append(owner->GetAsBoneFillet());
  }
  if (variable) {
    AppendAll(otherRadius, sameConvexity);
    AppendAll(otherParameters, sameConvexity);
    // No type is computed for a variable B, and the result reflects the value the caller passed
    // in. Classify passes 0, so its callers get kFalse and go on with the lists.
    return jointType && *jointType >= 1 ? KYR_S_OK : kFalse;
  }
  // The lambda ends with true, and any false result is turned into E_FAIL below. It covers the
  // radius and parameter queries as one step.
  const bool sorted = KyrLiveErrorContext(false, [&] {
    const double resolution = ResolutionOf(bone);
    const double target = KyrGMLiveFilletUtilities::GetTargetRadius(bone, specKey, specInfra);
    const std::vector<int> kinds = ParameterKinds(bone, specKey, specInfra);
    // Bones of the other convexity are not compared by radius, so for a constant B both radius
    // lists hold bones of B's convexity alone.
    for (int i = 1; i <= sameConvexity.Size(); ++i) {
      KyrBoneFillet* other = sameConvexity[i];
      if (!other) continue;
      // A variable bone can match neither the radius nor the parameters of a constant B, so it
      // goes to both lists of differences.
      if (!KyrGMLiveFilletUtilities::IsFilletBoneConstant(*other)) {
        otherRadius.Append(other);
        otherParameters.Append(other);
        continue;
      }
      const double radius = KyrGMLiveFilletUtilities::GetTargetRadius(other, specKey, specInfra);
      // With a resolution of 0.01 and a target of 5, a radius of 5.004 counts as the same and 5.02
      // as another. A bone with another radius is not entered in a parameter list, so those lists
      // speak of equal radii and variable bones.
      if (std::fabs(radius - target) >= resolution) {
        otherRadius.Append(other);
        continue;
      }
      sameRadius.Append(other);
      (ParameterKinds(other, specKey, specInfra) == kinds ? sameParameters : otherParameters)
          .Append(other);
    }
    return true;
  });
  if (!sorted) return KYR_E_FAIL;
  // The joint type, from the sides of exactly three bone contexts.
  int type = 0;
  // Any parameter difference rules out a type, as does any number of contexts other than three.
  if (c.Size() == 3 && otherParameters.Size() == 0) {
    int s[3] = {c.sides[1], c.sides[2], c.sides[3]};
    // Sorting reduces the cases to where equal sides lie: 1, 1, 1 gives type 5, 1, 2, 2 gives type
    // 1, and 1, 1, 2 goes on to the convexity and radius tests. Three different sides leave the
    // type at 0.
    std::sort(s, s + 3);
    if (s[0] == s[2]) {
      type = 5;
    } else if (s[0] < s[1] && s[1] == s[2]) {
      type = 1;
    } else if (s[0] == s[1] && s[1] < s[2]) {
      // With sides 1, 1, 2: no bone of B's convexity gives 2. If both others share its convexity
      // and agree on matching or not matching its radius, the type is 3 when B holds the side 2,
      // else 0. The remaining mixtures give 4.
      if (sameConvexity.Size() == 0) {
        type = 2;
      } else if (sameRadius.Size() == 2 || otherRadius.Size() == 2) {
        // The search needs no bound, because the highest side was taken from these same three
        // contexts and is met by index 3 at the latest.
        int first = 1;
        while (c.sides[first] != s[2]) ++first;
        type = BoneOf(c.contexts[first]) == bone ? 3 : 0;
      } else {
        type = 4;
      }
    }
  }
  if (jointType) *jointType = type;
  // Type 0 is an ordinary outcome here, not a failure.
  return type > 0 ? KYR_S_OK : kFalse;
}

namespace {
// Runs ClassifyBones of `joint` into `out`.
void Classify(KyrJointFilletOrx& joint, KyrLiveBody* liveBody, KyrBoneFillet* bone, int specKey,
              KyrGMSpecInfra* specInfra, Classification& out) {
  // ClassifyBones reads this value when B is variable, so it must be set before the call.
  out.jointType = 0;
  out.result =
      joint.ClassifyBones(liveBody, bone, &out.jointType, out.sameConvexity, out.otherConvexity,
                          out.sameSide, out.otherSide, out.sameRadius, out.otherRadius,
                          out.sameParameters, out.otherParameters, specKey, specInfra);
}

// The side of the bone context that gives `bone` its side; false when it has none.
bool SideOf(const BoneContexts& c, KyrBoneFillet* bone, int& side) {
  // On a false answer the side is left untouched, so callers test the result before they compare.
  const int position = c.PositionOf(bone);
  if (position == 0) return false;
  side = c.sides[position];
  return true;
}

// The two-context step of the convexity rule: below the level, every sorted bone; from it, the
// bones of B's side, and those of the other side when B's side is the lower.
void TwoContextStep(const BoneContexts& c, KyrBoneFillet* bone, const Classification& k, int level,
                    Bones& bones) {
  // Does nothing for other context counts, so the convexity rule may call it at its end without a
  // test of its own.
  if (c.Size() != 2) return;
  if (level < KyrOrxVersionLevel_GMTessform_TwoContextJoints) {
    // The lists overlap, as a bone of B's convexity is in a radius list too, so the same bone can
    // be appended more than once.
    AppendAll(bones, k.otherConvexity);
    AppendAll(bones, k.sameConvexity);
    AppendAll(bones, k.otherRadius);
    AppendAll(bones, k.sameRadius);
    return;
  }
  AppendAll(bones, k.sameSide);
  // With two contexts, one of them B's, the other side holds at most one entry, and testing the
  // first is enough. If B has side 1 and the other 2, the other bone is added; with the sides
  // exchanged it is not.
  int mine = 0, theirs = 0;
  if (k.otherSide.Size() > 0 && SideOf(c, bone, mine) && SideOf(c, k.otherSide[1], theirs) &&
      mine < theirs)
    AppendAll(bones, k.otherSide);
}
}  // namespace

long KyrJointFilletOrx::GetBonesToModify(KyrLiveBody* liveBody, KyrBoneFillet* bone, void* unused,
                                         KyrJointFillet* joint, Bones& bones, Bones& secondaryBones,
                                         bool* singleCommonVertex, int specKey,
                                         KyrGMSpecInfra* specInfra,
                                         KyrSoftwareConfiguration* configuration,
                                         KyrListPtrKyrFace faces, bool* compareLowerSides,
                                         int mode) {
  // The outputs are emptied before any failure can occur, and GetBonesToModifyBySides relies on
  // this because it appends without clearing.
  bones.RemoveAll();
  secondaryBones.RemoveAll();
  if (singleCommonVertex) *singleCommonVertex = false;
  // The contexts come from this joint, not from the joint argument, which is just handed on to the
  // rules that use it.
  const BoneContexts c(GetAsJointFillet());
  if (c.Size() == 0) return KYR_E_FAIL;
  Classification k;
  Classify(*this, liveBody, bone, specKey, specInfra, k);
  // kFalse passes this test on purpose: a joint without a known type still has sorted lists to
  // choose from.
  if (k.result == KYR_E_FAIL) return KYR_E_FAIL;
  switch (mode) {
    case 1:
      // Needs other bones of both convexities. Otherwise both lists stay empty and the call still
      // succeeds. Bones of B's convexity on B's side change with it, and those of the other
      // convexity are reported as secondary.
      if (k.otherConvexity.Size() > 0 && k.sameConvexity.Size() > 0) {
        AppendAll(bones, Intersection(k.sameConvexity, k.sameSide));
        AppendAll(secondaryBones, k.otherConvexity);
      }
      return KYR_S_OK;
    case 2:
      return GetBonesToModifyOutsideFaces(liveBody, bone, unused, joint, bones, compareLowerSides,
                                          specKey, specInfra, faces, configuration);
    case 3: {
      // Same-side bones come first, then the others. Null entries from the side lists travel
      // along, and the side rule skips them when it sorts or treats them as not constant.
      Bones candidates = k.sameSide;
      AppendAll(candidates, k.otherSide);
      return GetBonesToModifyBySides(liveBody, bone, joint, c.Size(), specInfra, specKey,
                                     candidates, bones, configuration, compareLowerSides);
    }
    case 4:
      return GetBonesToModifyByConvexity(liveBody, bone, bones, secondaryBones, singleCommonVertex,
                                         specKey, specInfra, configuration, false);
    // An unknown mode is not an error: the call succeeds with empty lists.
    default:
      return KYR_S_OK;
  }
}

// Chooses by which convexities occur among the other bones: just B's own, both, or just the
// opposite one. Radius and parameter differences then decide between the primary and the secondary
// list. With convexityOnly the radius cases and the two-context step are left out.
long KyrJointFilletOrx::GetBonesToModifyByConvexity(KyrLiveBody* liveBody, KyrBoneFillet* bone,
                                                    Bones& bones, Bones& secondaryBones,
                                                    bool* singleCommonVertex, int specKey,
                                                    KyrGMSpecInfra* specInfra,
                                                    KyrSoftwareConfiguration* configuration,
                                                    bool convexityOnly) {
  bones.RemoveAll();
  secondaryBones.RemoveAll();
  if (singleCommonVertex) *singleCommonVertex = false;
  const BoneContexts c(GetAsJointFillet());
  if (c.Size() == 0) return KYR_E_FAIL;
  const int level = Level(configuration);
  Classification k;
  Classify(*this, liveBody, bone, specKey, specInfra, k);
  if (k.result == KYR_E_FAIL) return KYR_E_FAIL;
  if (k.otherConvexity.Size() == 0) {
    if (convexityOnly) return KYR_S_OK;
    // When the radii agree, the same-radius bones are taken only if some parameters differ; with
    // no difference at all this branch adds nothing.
    if (k.otherRadius.Size() == 0) {
      if (k.otherParameters.Size() > 0) AppendAll(bones, k.sameRadius);
    } else if (k.sameRadius.Size() == 0) {
      // For a two-context joint from this level on, the choice is left to TwoContextStep, which
      // goes by side. Adding the bones here would bypass that test.
      if (c.Size() > 2 || level < KyrOrxVersionLevel_GMTessform_TwoContextJoints)
        AppendAll(bones, k.otherRadius);
    } else {
      AppendAll(bones, k.sameRadius);
      // Bones of another radius are secondary while the parameters agree. One parameter
      // difference, which includes a variable bone, makes them primary.
      AppendAll(k.otherParameters.Size() == 0 ? secondaryBones : bones, k.otherRadius);
    }
  } else if (k.sameConvexity.Size() > 0) {
    // From the level on, sharing B's convexity is not enough: the bone must also lie on B's side.
    AppendAll(bones, level < KyrOrxVersionLevel_GMTessform_ConvexityIntersection
                         ? k.sameConvexity
                         : Intersection(k.sameConvexity, k.sameSide));
    // In this branch B and at least two other bones own contexts, so there are three or more of
    // them and the two-context step at the end adds nothing.
    if (!convexityOnly && (k.otherRadius.Size() > 0 || k.otherParameters.Size() > 0)) {
      AppendAll(bones, k.otherConvexity);
    } else {
      AppendAll(secondaryBones, k.otherConvexity);
      if (convexityOnly) return KYR_S_OK;
    }
  } else {
    if (convexityOnly) return KYR_S_OK;
    if (k.jointType != 2) {
      // More than two contexts end the choice here. A joint of two falls through to
      // TwoContextStep, which decides by side.
      if (c.Size() > 2) {
        AppendAll(bones, k.otherConvexity);
        return KYR_S_OK;
      }
    } else {
      // The bone contexts of side 1 meeting at exactly one vertex.
      KyrListPtrKyrCellManifold sideOne;
      // Type 2 arises with exactly three contexts, two of them sharing the lowest side. For sides
      // 1, 1, 2 the first two are tested for a common vertex; for sides 2, 2, 3 no context is of
      // side 1 and the list stays empty.
      for (int i = 1; i <= c.Size(); ++i)
        if (i <= c.sides.Size() && c.sides[i] == 1) sideOne.Append(c.contexts[i]);
      KyrListPtrKyrVertex common;
      KyrGMTessformUtilities::GetCommonVertices(sideOne, common);
      // The flag was set to false at the start, so no vertex and several vertices give the same
      // answer. The pointer may be null.
      if (common.Size() == 1 && singleCommonVertex) *singleCommonVertex = true;
      AppendAll(secondaryBones, k.otherConvexity);
    }
  }
  TwoContextStep(c, bone, k, level, bones);
  return KYR_S_OK;
}

// Chooses among the given candidates by comparing their sides with B's. The result is appended to
// bones, which is not cleared here, so the caller decides what it starts with. The classification
// is that of this joint, while the sides are read from the joint argument when one is given.
long KyrJointFilletOrx::GetBonesToModifyBySides(KyrLiveBody* liveBody, KyrBoneFillet* bone,
                                                KyrJointFillet* joint, int boneContextCount,
                                                KyrGMSpecInfra* specInfra, int specKey,
                                                Bones candidates, Bones& bones,
                                                KyrSoftwareConfiguration*,
                                                bool* compareLowerSides) {
  const BoneContexts c(joint ? joint : GetAsJointFillet());
  Classification k;
  Classify(*this, liveBody, bone, specKey, specInfra, k);
  if (k.result == KYR_E_FAIL) return KYR_E_FAIL;
  int mine = 0;
  const bool hasSide = SideOf(c, bone, mine);
  if (boneContextCount == 2) {
    int first = 0;
    // The first candidate speaks for the whole list. B at side 1 and the candidate at 2 add the
    // candidates; equal sides or a lower candidate add nothing, and the call still succeeds.
    if (candidates.Size() > 0 && hasSide && SideOf(c, candidates[1], first) && mine < first)
      AppendAll(bones, candidates);
    return KYR_S_OK;
  }
  if (boneContextCount < 2) return KYR_E_FAIL;
  Bones lower, higher, level;
  const int own = c.PositionOf(bone);
  // Sorts the candidates around B's side. With B at 2 and candidates at 1, 2 and 3, lower gets the
  // first, level the second and higher the third. Without a side for B the three lists stay empty.
  for (int i = 1; i <= candidates.Size() && hasSide; ++i) {
    const int position = c.PositionOf(candidates[i]);
    // Skips null candidates and bones without a context in this joint, since they have no side.
    if (position == 0) continue;
    const int side = c.sides[position];
    if (side < mine)
      lower.Append(candidates[i]);
    else if (side > mine)
      higher.Append(candidates[i]);
    else if (position != own)
      AppendDistinct(level, candidates[i]);
  }
  // From here on, rest means the bones at B's side or above it, with B's side first.
  Bones rest = level;
  AppendAll(rest, higher);
  bool allConstant = KyrGMLiveFilletUtilities::IsFilletBoneConstant(*bone);
  // A null candidate counts as not constant, which leads to the simple choice below instead of the
  // radius comparisons.
  for (int i = 1; i <= candidates.Size() && allConstant; ++i)
    allConstant = candidates[i] && KyrGMLiveFilletUtilities::IsFilletBoneConstant(*candidates[i]);
  if (!allConstant) {
    AppendAll(bones, rest);
    return KYR_S_OK;
  }
  // With equal radii and one convexity there is no difference to resolve, so nothing is added.
  if (k.otherRadius.Size() == 0 && k.otherConvexity.Size() == 0) return KYR_S_OK;
  // Without a request to compare lower sides, convexity and radius decide. A null pointer counts
  // as no request.
  if (!compareLowerSides || !*compareLowerSides) {
    if (k.otherConvexity.Size() == 0) {
      // When no candidate lies above or below B, the radius alone decides. Otherwise the
      // same-radius bones must also be in rest, so those on a lower side are left alone.
      if (lower.Size() == 0 && higher.Size() == 0)
        AppendAll(bones, k.sameRadius);
      else
        AppendAll(bones, k.sameRadius.Size() == 0 ? rest : Intersection(k.sameRadius, rest));
    } else if (k.sameConvexity.Size() == 0) {
      AppendAll(bones, rest);
    } else {
      // Bones of B's convexity on B's side are preferred; if there are none, the ones on other
      // sides are taken as well.
      const Bones x = Intersection(k.sameConvexity, level);
      AppendAll(bones, x.Size() > 0 ? x : k.sameConvexity);
      if (k.otherRadius.Size() > 0) AppendAll(bones, rest);
    }
    return KYR_S_OK;
  }
  // From here the lower sides count. With none below B, the bones of equal radius are taken, or
  // every candidate if no radius is equal.
  if (lower.Size() == 0) {
    AppendAll(bones, k.sameRadius.Size() > 0 ? k.sameRadius : candidates);
  } else if (rest.Size() == 1) {
    const double eps = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
    double maxLower = 0.0;
    for (int i = 1; i <= lower.Size(); ++i) {
      const double r = KyrGMLiveFilletUtilities::GetTargetRadius(lower[i], specKey, specInfra);
      // Finds the largest target radius among the lower bones. The margin grows with the values
      // compared, so rounding noise does not replace the maximum. Starting at 0 means that a zero
      // or negative radius is never taken.
      if (r - maxLower > (std::max(std::fabs(maxLower), std::fabs(r)) + 1.0) * eps) maxLower = r;
    }
    // Twice the radius difference between B and the one remaining bone is the limit for the lower
    // bones. With radii 5 and 8 the limit is 6: a largest lower radius of 4 is below it, so the
    // candidates are all taken, while 7 leaves just the remaining bone.
    const double d =
        2.0 * std::fabs(KyrGMLiveFilletUtilities::GetTargetRadius(rest[1], specKey, specInfra) -
                        KyrGMLiveFilletUtilities::GetTargetRadius(bone, specKey, specInfra));
    const bool below = maxLower - d < -(std::max(std::fabs(d), std::fabs(maxLower)) + 1.0) * eps;
    AppendAll(bones, below ? candidates : rest);
  } else if (rest.Size() == 0) {
    // All sorted candidates lie below B here. They bring in the bones of B's convexity only when
    // the joint mixes convexities.
    if (k.otherConvexity.Size() > 0) AppendAll(bones, k.sameConvexity);
  } else {
    AppendAll(bones, rest);
  }
  return KYR_S_OK;
}

// Works in two steps: a first choice of bones, made only if the joint touches none of the given
// faces, then a correction that removes what overlaps those faces.
long KyrJointFilletOrx::GetBonesToModifyOutsideFaces(KyrLiveBody* liveBody, KyrBoneFillet* bone,
                                                     void*, KyrJointFillet* joint, Bones& bones,
                                                     bool* compareLowerSides, int specKey,
                                                     KyrGMSpecInfra* specInfra,
                                                     KyrListPtrKyrFace faces,
                                                     KyrSoftwareConfiguration* configuration) {
  bones.RemoveAll();
  const BoneContexts c(GetAsJointFillet());
  if (c.Size() == 0) return KYR_E_FAIL;
  Classification k;
  Classify(*this, liveBody, bone, specKey, specInfra, k);
  if (k.result == KYR_E_FAIL) return KYR_E_FAIL;
  KyrListPtrKyrCellManifold jointCells;
  // A null joint gives no faces, which counts as not touching the given ones.
  if (joint) joint->GetCellManifolds(jointCells);
  KyrListPtrKyrFace jointFaces;
  KyrGMTessformUtilities::GetFaces(jointCells, jointFaces);
  bool shared = false;
  // The first common face ends the search. A joint that shares one keeps bones empty, and the call
  // succeeds.
  for (int i = 1; i <= jointFaces.Size() && !shared; ++i) shared = faces.Locate(jointFaces[i]) > 0;
  if (!shared) {
    const int constant = AreAllBonesConstant();
    // Any answer other than 0 goes to the constant-radius rules below.
    if (constant == 0) {
      // Bones on B's side are taken only when the joint also has another side to tell them apart
      // from. Without another entry on B's side the call fails, with bones still empty.
      if (k.otherSide.Size() > 0) AppendAll(bones, k.sameSide);
      if (k.sameSide.Size() == 0) return KYR_E_FAIL;
    } else if (k.sameRadius.Size() == 1) {
      bones.Append(k.sameRadius[1]);
    } else if (c.Size() == 2 && k.otherSide.Size() > 0) {
      // The count of 2 selects the short side rule, which adds the bone opposite only if B's side
      // is the lower one.
      GetBonesToModifyBySides(liveBody, bone, joint, 2, specInfra, specKey, k.otherSide, bones,
                              configuration, compareLowerSides);
    }
  }
  if (bones.Size() > 0) {
    KyrListPtrKyrCellManifold boneCells;
    for (int i = 1; i <= bones.Size(); ++i)
      if (bones[i]) bones[i]->GetCellManifolds(boneCells);
    KyrListPtrKyrFace boneFaces;
    KyrGMTessformUtilities::GetFaces(boneCells, boneFaces);
    KyrListPtrKyrFace remaining;
    bool overlap = false;
    for (int i = 1; i <= boneFaces.Size(); ++i) {
      if (faces.Locate(boneFaces[i]) > 0)
        overlap = true;
      else
        remaining.Append(boneFaces[i]);
    }
    // Without overlap the first choice stands. Otherwise it is rebuilt from the faces outside the
    // given set: bone faces f1, f2, f3 with f2 given leave f1 and f3, and the fillets found on
    // those replace the list. If no face remains, the list stays empty.
    if (overlap) {
      bones.RemoveAll();
      if (remaining.Size() > 0) {
        KyrListPtrKyrDeclarativeManifold declaratives;
        KyrGMTessformUtilities::GetDeclManifolds(remaining, liveBody, declaratives, true);
        KyrGMLiveFilletUtilities::GetBoneFillets(declaratives, bones);
      }
    }
  }
  return KYR_S_OK;
}

long KyrJointFilletOrx::GetBonesToModifyByRadius(KyrLiveBody* liveBody, KyrBoneFillet* bone,
                                                 bool& radiusCheck, Bones& bones, int specKey,
                                                 KyrGMSpecInfra* specInfra,
                                                 KyrSoftwareConfiguration* configuration) {
  bones.RemoveAll();
  const BoneContexts c(GetAsJointFillet());
  if (c.Size() == 0) return KYR_E_FAIL;
  const int level = Level(configuration);
  Classification k;
  Classify(*this, liveBody, bone, specKey, specInfra, k);
  if (k.result == KYR_E_FAIL) return KYR_E_FAIL;
  // Tested after the classification, so a joint that cannot be classified still reports failure
  // when the radius check is off.
  if (!radiusCheck) return KYR_S_OK;
  if (AreAllBonesConstant() != 0) {
    int mine = 0, theirs = 0;
    // A single bone of equal radius is the clearest partner and takes precedence over the type and
    // side rules.
    if (k.sameRadius.Size() == 1) {
      bones.Append(k.sameRadius[1]);
    } else if (k.jointType == 5 && level != 0 &&
               level < KyrOrxVersionLevel_Defeature_RibbonFilteringLvl2) {
      AppendAll(bones, k.sameRadius);
    } else if (level >= KyrOrxVersionLevel_GMTessform_TwoContextJoints && c.Size() == 2 &&
               k.otherSide.Size() > 0 && SideOf(c, bone, mine) &&
               SideOf(c, k.otherSide[1], theirs) && mine < theirs) {
      AppendAll(bones, k.otherSide);
    }
    return KYR_S_OK;
  }
  // At least one bone is variable here, so radii cannot guide the choice and the sides do.
  if (k.otherSide.Size() > 0) {
    AppendAll(bones, k.sameSide);
    return KYR_S_OK;
  }
  // With bones on B's side alone the call succeeds but selects nothing; with no other bone on
  // either side it fails.
  return k.sameSide.Size() > 0 ? KYR_S_OK : KYR_E_FAIL;
}
