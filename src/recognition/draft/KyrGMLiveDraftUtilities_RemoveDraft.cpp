// Remove-draft data of draft manifolds (the draft read off a drafted face's geometry) and the
// target values of draft edits.

#include <algorithm>
#include <cmath>

#include "KyrBody.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrDraftManifold.h"
#include "KyrDraftManifoldOrx.h"
#include "KyrDraftSwitches.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGMParameterStore.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTabulatedCylinder.h"
#include "KyrTolerance.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrManifoldParameter.h"
#include "live/KyrManifoldValue.h"
#include "live/KyrManifoldVector.h"

namespace {

// ApplyParameters reads a parameter of key 33 as a KyrManifoldValue and one of key 34 as a
// KyrManifoldVector; parameters of other keys play no part in a draft edit.
constexpr int kAngleKey = 33;
constexpr int kDirectionKey = 34;

[[noreturn]] void InvalidData(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrGMLiveDraftUtilities", line));
}

// Draft mode 2 opens the gate whatever the configuration, even a null one. In the other modes the
// level is looked up under the name passed in, so each operation can be switched on separately.
bool GateOpen(KyrSoftwareConfiguration* configuration, const char* name) {
  if (GetDRepDraftMode() == 2) return true;
  return configuration &&
         configuration->GetOrxLevel(name) >= KyrOrxVersionLevel_LiveDraft_AddRemoveEdit;
}

KyrDraftManifoldOrx* ImplOf(KyrDraftManifold* draft) {
  return draft ? dynamic_cast<KyrDraftManifoldOrx*>(draft->GetImplementation()) : nullptr;
}

// The angle is written only when the draft gives one, so callers must initialise it first. The
// direction is always overwritten, and starts from the X axis.
bool CurrentValues(KyrDraftManifold* draft, KyrMathDirection& direction, double& angle) {
  double v[3] = {1, 0, 0};
  const bool hasDirection = draft->GetPullingDirection(v);
  direction = KyrGMLiveDraftUtilities::Normalised(KyrMathVector(v[0], v[1], v[2]));
  double a = 0.0;
  if (draft->GetDraftAngle(a)) angle = a;
  return hasDirection;
}

// Overrides the values by the first counting parameter of each key (one marked changed, of key
// 33 or 34, declared by `draft`); answers whether any parameter counts.
bool ApplyParameters(KyrDraftManifold* draft, const KyrListPtrKyrManifoldParameter& parameters,
                     KyrMathDirection& direction, double& angle) {
  bool angleRead = false, directionRead = false, counted = false;
  for (KyrManifoldParameter* parameter : parameters) {
    if (!parameter) InvalidData(__LINE__);
    // Parameters are matched to the draft by pointer identity of their declaration, so one list
    // may hold the edits of several drafts and still be applied draft by draft.
    if (!parameter->GetHasChanged() || parameter->GetDeclaration() != draft) continue;
    // Counting depends on the key alone. The value is taken separately, once the cast to the
    // expected type succeeds, so the first readable parameter of a key wins and later ones leave
    // the value as it is.
    if (parameter->GetKey() == kAngleKey || parameter->GetKey() == kDirectionKey) counted = true;
    if (parameter->GetKey() == kAngleKey && !angleRead) {
      if (auto* value = dynamic_cast<KyrManifoldValue*>(parameter)) {
        angle = value->GetValue();
        angleRead = true;
      }
    } else if (parameter->GetKey() == kDirectionKey && !directionRead) {
      if (auto* vector = dynamic_cast<KyrManifoldVector*>(parameter)) {
        direction = KyrGMLiveDraftUtilities::Normalised(vector->GetValue());
        directionRead = true;
      }
    }
  }
  return counted;
}

// Appends to the output without clearing it. Base parameters that are no manifold parameter are
// dropped, while a null entry in the list raises, so callers can use the result without testing
// for null.
void ParametersOf(KyrGMSpecInfra* infra, KyrDraftManifold* draft, int operatorNumber,
                  KyrListPtrKyrManifoldParameter& out) {
  KyrListPtrKyrManifoldBaseParameter all;
  infra->GetParameterList(draft, operatorNumber, all);
  for (KyrManifoldBaseParameter* base : all) {
    if (!base) InvalidData(__LINE__);
    if (KyrManifoldParameter* parameter = base->GetAsManifoldParameter()) out.Append(parameter);
  }
}

}  // namespace

// Reads the draft from the geometry alone and stores nothing. The refusals made before the surface
// kind is examined leave the direction and the angle as the caller set them.
bool KyrGMLiveDraftUtilities::ComputeRemoveDraftData(KyrBody* body, KyrFace* face,
                                                     KyrMathDirection& direction, double& angle) {
  if (!body || !face || !configuration_) return false;
  if (!GateOpen(configuration_, "ComputeRemoveDraftData")) return false;
  if (!body->GetFactory()) return false;
  KyrSurface* surface = face->GetSurface();
  // The canonical surface serves to choose the kind of draft; GetConeInfo is still handed the
  // face's own surface.
  KyrSurface* basic = surface ? surface->GetCanonicalSurface() : nullptr;
  if (!surface || !basic) return false;
  // A cylinder or a cone (the face's canonical surface) is drafted along its axis; a surface
  // swept along a direction is drafted along it at no angle. The platform makes no other kind
  // whose iso curves carry the plane of the draft.
  if (dynamic_cast<KyrCylinderSurface*>(basic) || dynamic_cast<KyrCone*>(basic))
    return GetConeInfo(surface, direction, angle);
  if (auto* swept = dynamic_cast<KyrTabulatedCylinder*>(basic)) {
    KyrMathVector sweep;
    swept->GetDirection(sweep);
    direction = Normalised(sweep);
    angle = 0.0;
    return true;
  }
  return false;
}

bool KyrGMLiveDraftUtilities::SetRemoveDraftData(KyrDraftManifold* draft,
                                                 const KyrMathDirection& direction, double angle) {
  // A closed gate or a null draft is an ordinary refusal, answered by false. A draft whose
  // implementation is not a KyrDraftManifoldOrx is inconsistent data and raises.
  if (!configuration_ || !GateOpen(configuration_, "SetRemoveDraftData") || !draft) return false;
  KyrDraftManifoldOrx* impl = ImplOf(draft);
  if (!impl) InvalidData(__LINE__);
  const double v[3] = {direction.GetX(), direction.GetY(), direction.GetZ()};
  impl->SetRemoveDraftData(v, angle);
  return true;
}

bool KyrGMLiveDraftUtilities::ComputeAndSetRemoveDraftData(KyrBody* body, KyrFace* face,
                                                           KyrDraftManifold* draft) {
  if ((!body && !face) || !configuration_) return false;
  // Two gates apply on this path, this one and the one inside SetRemoveDraftData, each under its
  // own name. Outside draft mode 2 both levels must be reached before data is stored.
  if (!GateOpen(configuration_, "ComputeRemoveDraftData")) return false;
  KyrMathDirection direction(1, 0, 0);
  double angle = 0.0;
  // The computation comes first and the draft is tested after it, so nothing is written unless the
  // geometry gave a direction and an angle.
  if (!ComputeRemoveDraftData(body, face, direction, angle) || !draft) return false;
  return SetRemoveDraftData(draft, direction, angle);
}

bool KyrGMLiveDraftUtilities::IsRemoveDraftDataSet(KyrDraftManifold* draft) {
  if (!draft) return false;
  KyrDraftManifoldOrx* impl = ImplOf(draft);
  if (!impl) InvalidData(__LINE__);
  return impl->HasRemoveDraftData();
}

// The current values are loaded first and the edit is laid over them, so a quantity the edit
// leaves alone keeps its present value. For a draft at 0.05 with one changed parameter of key 33
// worth 0.1, the target is 0.1 with the current direction, and the answer is true.
bool KyrGMLiveDraftUtilities::GetTargetDraftValues(
    KyrDraftManifold* draft, KyrMathDirection& direction, double& angle,
    const KyrListPtrKyrManifoldParameter& parameters) {
  if (!draft) InvalidData(__LINE__);
  CurrentValues(draft, direction, angle);
  // True when the edit changes the angle or the direction of this draft: a list holding only
  // parameters that are unchanged, of other keys or of other drafts asks for no target.
  return ApplyParameters(draft, parameters, direction, angle);
}

// Same result as the overload above, with the parameters fetched from the infrastructure for one
// operator number. Here a null draft or infrastructure raises instead of answering false.
bool KyrGMLiveDraftUtilities::GetTargetDraftValues(KyrDraftManifold* draft,
                                                   KyrMathDirection& direction, double& angle,
                                                   int operatorNumber, KyrGMSpecInfra* infra) {
  if (!draft || !infra) InvalidData(__LINE__);
  KyrListPtrKyrManifoldParameter parameters;
  ParametersOf(infra, draft, operatorNumber, parameters);
  return GetTargetDraftValues(draft, direction, angle, parameters);
}

// Looks only for the presence of a draft key. Unlike GetTargetDraftValues it ignores the changed
// mark and the declaring draft, so it can answer true where that method answers false.
bool KyrGMLiveDraftUtilities::IsDraftEdition(KyrDraftManifold* draft, int operatorNumber,
                                             KyrGMSpecInfra* infra) {
  if (!draft || !infra) InvalidData(__LINE__);
  KyrListPtrKyrManifoldParameter parameters;
  ParametersOf(infra, draft, operatorNumber, parameters);
  for (KyrManifoldParameter* parameter : parameters)
    if (parameter->GetKey() == kAngleKey || parameter->GetKey() == kDirectionKey) return true;
  return false;
}

bool KyrGMLiveDraftUtilities::RemoveDraftRequiredForAddRemoveEditConfig(
    KyrGeoFactory* factory, const KyrListPtrKyrManifoldParameter& parameters) {
  // Distinct declarations are gathered first, so a draft with both an angle and a direction
  // parameter is tested once, with both values applied together. Locate answers 0 for an absent
  // element, since list positions start at 1.
  KyrListPtrKyrDeclarativeManifold declarations;
  for (KyrManifoldParameter* parameter : parameters) {
    if (!parameter) continue;
    if (parameter->GetKey() != kAngleKey && parameter->GetKey() != kDirectionKey) continue;
    if (KyrDeclarativeManifold* declaration = parameter->GetDeclaration())
      if (declarations.Locate(declaration) == 0) declarations.Append(declaration);
  }
  for (KyrDeclarativeManifold* declaration : declarations) {
    KyrDraftManifold* draft = declaration->GetAsDraftManifold();
    if (!draft) continue;
    KyrMathDirection direction(1, 0, 0);
    double angle = 0.0;
    CurrentValues(draft, direction, angle);
    KyrDraftManifoldOrx* impl = ImplOf(draft);
    if (!impl) InvalidData(__LINE__);
    // A draft without remove-draft data has nothing to compare the edit with, so it cannot make
    // the removal necessary.
    if (!impl->HasRemoveDraftData()) continue;
    // The answer is not needed here: when no parameter counts, the target stays equal to the
    // current values and the test below still runs on them.
    ApplyParameters(draft, parameters, direction, angle);
    if (RemoveDraftRequiredForAddRemoveEditConfig(factory, draft, direction, angle)) return true;
  }
  return false;
}

// Compares the draft with its stored remove-draft data twice, once for its current values and once
// for the target ones; either is enough to require the removal. Signs of angles are dropped, so
// inward and outward drafts are treated alike.
bool KyrGMLiveDraftUtilities::RemoveDraftRequiredForAddRemoveEditConfig(
    KyrGeoFactory* factory, KyrDraftManifold* draft, const KyrMathDirection& direction,
    double angle) {
  if (!factory || !draft || !IsRemoveDraftDataSet(draft)) return false;
  KyrMathDirection d0(1, 0, 0);
  double a0 = 0.0;
  CurrentValues(draft, d0, a0);
  double ar = 0.0, vr[3] = {1, 0, 0};
  draft->GetRemoveDraftAngle(ar);
  draft->GetRemoveDraftPullingDirection(vr);
  const KyrMathVector dr(vr[0], vr[1], vr[2]);
  // Comparisons below combine a relative part, scaled by the larger operand, with an absolute part
  // taken from the factory's tolerance, so they hold for values near zero as well.
  const double E = KyrTolerance::Default().GetEpsgForRelativeTest();
  const double e = factory->GetTolerance().GetEpsgForRelativeTest();
  a0 = std::fabs(a0);
  ar = std::fabs(ar);
  const double at = std::fabs(angle);
  // Angle between a direction and the remove-draft direction, taken as undirected lines, so the
  // result stays between 0 and pi/2 up to tolerance. An angle of 3.0 exceeds pi/2 and becomes pi -
  // 3.0, about 0.1416; opposite directions give 0.
  auto phi = [&](const KyrMathDirection& d) {
    double value = AngleBetween(d.GetVector(), dr);
    if (std::fabs(KyrPI - value) < e) value = 0.0;
    if (value - KyrPI / 2.0 > std::max(KyrPI / 2.0, value) * E + e) value = KyrPI - value;
    return value;
  };
  // With a tilt f between the directions and a remove-draft angle ar, removal is needed when the
  // draft angle is below f + ar by more than the tolerance. For f = 0.2 and ar = 0.1, an angle of
  // 0.25 needs it and 0.35 does not. Equal directions never need it, whatever the angles.
  auto needsRemoval = [&](const KyrMathDirection& d, double a) {
    const double f = phi(d);
    if (!(std::fabs(f) > std::fabs(f) * E + e)) return false;  // the same direction
    return a < f + ar - (std::max(std::fabs(f + ar), std::fabs(a)) * E + e);
  };
  return needsRemoval(d0, a0) || needsRemoval(direction, at);
}

// Two drafts have the same specification when type, angle, pulling direction and neutral contexts
// all agree. The cheap type test comes before the values are read.
bool KyrGMLiveDraftUtilities::HasSameSpec(KyrDraftManifold* first, KyrDraftManifold* second) {
  KyrListPtrKyrCellManifold cms;
  KyrGeoFactory* factory = nullptr;
  if (first) {
    first->GetCellManifolds(cms);
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(cms, faces);
    // The first face of the first draft is used just to reach a factory, whose tolerances drive
    // the comparisons. A draft without faces therefore ends in the null report below and the
    // answer false.
    KyrSurface* surface = faces.Size() > 0 && faces[1] ? faces[1]->GetSurface() : nullptr;
    factory = surface ? surface->GetFactory() : nullptr;
  }
  if (!factory || !second) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (first->GetDraftType() != second->GetDraftType()) return false;
  double a1 = 0.0, a2 = 0.0, v1[3] = {1, 0, 0}, v2[3] = {1, 0, 0};
  KyrListPtrKyrCellManifold n1, n2;
  // A value that either draft cannot give makes them different, so the initial values above are
  // never compared in place of real ones.
  if (!first->GetDraftAngle(a1) || !second->GetDraftAngle(a2) || !first->GetPullingDirection(v1) ||
      !second->GetPullingDirection(v2) || !first->GetNeutralContexts(n1) ||
      !second->GetNeutralContexts(n2))
    return false;
  const KyrTolerance& tolerance = factory->GetTolerance();
  const double E = KyrTolerance::Default().GetEpsgForRelativeTest();
  if (std::fabs(a1 - a2) >
      std::max(std::fabs(a1), std::fabs(a2)) * E + tolerance.GetAngleTolerance())
    return false;
  const KyrMathDirection d1 = Normalised(KyrMathVector(v1[0], v1[1], v1[2]));
  const KyrMathDirection d2 = Normalised(KyrMathVector(v2[0], v2[1], v2[2]));
  const double resolution = tolerance.GetResolution();
  // The unit directions are compared as points on the unit sphere, within the resolution. Lengths
  // of the stored vectors do not matter but their sense does: opposite directions lie 2 apart and
  // count as different.
  if (!KyrGMTessformMathUtilities::AreSamePoint(KyrMathPoint(d1.GetX(), d1.GetY(), d1.GetZ()),
                                                KyrMathPoint(d2.GetX(), d2.GetY(), d2.GetZ()),
                                                nullptr, &resolution))
    return false;
  return KyrGMTessformUtilities::AreSameLists(n1, n2);
}
