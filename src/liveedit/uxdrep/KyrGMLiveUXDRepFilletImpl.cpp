// The representation of a fillet's parameters: the halo that the fillet's ribbon navigator
// estimates for each changed value, gathered in one halo body, with the feature's anchor at the
// middle of a halo curve.

#include <cstdint>
#include <vector>

#include "KyrBody.h"
#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrDomain.h"
#include "KyrGMLiveUXDRepOpeImpl.h"
#include "KyrGeoFactory.h"
#include "KyrManifoldRibbonNavigator.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTopData.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifold.h"
#include "live/KyrManifoldParameter.h"

namespace {
constexpr unsigned kFilletType = 0x1613106u;
constexpr short kIn3D = 3;
}  // namespace

int KyrGMLiveUXDRepFilletImpl::ComputeRepresentation() {
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  if (!factory || !configuration) {
    KyrOrxnull(__FILE__, __LINE__);
    return 1;
  }
  KyrBody* result = CreateRepresentationBody();
  KyrLiveBody* liveBody = GetBody() ? KyrLiveBody::GetLiveBody(GetBody()) : nullptr;
  if (!liveBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return 1;
  }
  KyrBody* halo = CreateRepresentationBody();
  // The halo body's domains go into the result once each, however many halos it holds.
  std::vector<KyrDomain*> gathered;
  const KyrListPtrKyrManifoldParameter& parameters = GetParameters();
  const KyrListPtrKyrManifold& manifolds = GetCurrentManifolds();
  const int feature = manifolds.Size();
  for (int i = 1; i <= parameters.Size(); ++i) {
    KyrManifoldParameter* parameter = parameters[i];
    if (!parameter || !parameter->GetActive()) continue;
    KyrManifold* manifold = feature > 0 ? manifolds[feature] : nullptr;
    KyrOrxObject* impl = manifold ? manifold->GetImpl() : nullptr;
    if (!impl || !impl->IsATypeOf(kFilletType)) continue;
    auto* navigator =
        new KyrManifoldRibbonNavigator(liveBody, manifold->GetAsDeclarativeManifold());
    KyrCurve* curve = nullptr;
    long status = 0;
    try {
      status = navigator->EstimateHalo(factory, configuration, parameter, curve, halo);
    } catch (...) {
      delete navigator;
      throw;
    }
    // A failure is a status with its sign bit set (as a 32-bit value).
    if (static_cast<int32_t>(status) < 0) {
      KyrOrxOutput::GetOut() << "UXDRep::EstimateHalo on Parameter Failed :( !"
                             << "\n";
    } else {
      KyrOrxOutput::GetOut() << "UXDRep::EstimateHalo on Parameter succeeded :) !"
                             << "\n";
      if (!ParameterBodies()[i]) ParameterBodies()[i] = halo;
      for (int d = 1; d <= halo->GetNbDomains(); ++d) {
        KyrDomain* domain = halo->GetDomain(d);
        bool known = false;
        for (KyrDomain* seen : gathered) known = known || seen == domain;
        if (known || !domain) continue;
        gathered.push_back(domain);
        result->AddDomain(domain, kIn3D);
      }
      if (curve && !ManifoldBodies()[feature]) {
        KyrCrvLimits limits;
        curve->GetLimits(limits);
        AddAnchor(result, curve->EvalPoint(limits.GetParamAt(0.5)));
      }
    }
    delete navigator;
  }
  CompleteRepresentation(result);
  return 0;
}
