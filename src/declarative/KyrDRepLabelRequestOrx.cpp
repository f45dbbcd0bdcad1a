#include "KyrDRepLabelRequestOrx.h"

#include <memory>

#include "KyrBody.h"
#include "KyrGMDRepLabelUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "live/KyrDRepLabel.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifold.h"

KYR_DEFINE_POOL(KyrDRepLabelRequestOrx, kyrorxPoolTEMP, 3)

namespace {
// The creation entry: the manifold of the label when none is given.
KyrDRepLabelRequest* CreateRequest(KyrBody* body, const KyrDRepLabel* label,
                                   KyrManifold* manifold,
                                   KyrSoftwareConfiguration* configuration) {
  if (!body || !KyrLiveBody::GetLiveBody(body)) return nullptr;
  if (label && !manifold) {
    auto utilities = std::make_unique<KyrGMDRepLabelUtilities>(configuration);
    manifold = utilities->GetManifold(body, label);
  }
  if (!manifold) return nullptr;
  return new KyrDRepLabelRequestOrx(body, label, manifold, configuration);
}
}  // namespace

KyrDRepLabelRequestOrx::KyrDRepLabelRequestOrx(KyrBody* body, const KyrDRepLabel* label,
                                               KyrManifold* manifold,
                                               KyrSoftwareConfiguration* configuration)
    : manifold_(manifold), label_(label), body_(body), configuration_(configuration) {}

KyrDRepLabelRequestOrx::KyrDRepLabelRequestOrx(const KyrDRepLabelRequest& other)
    : manifold_(other.GetManifold()),
      label_(other.GetDRepLabel()),
      body_(other.GetBody()),
      configuration_(nullptr) {
  if (const auto* own = dynamic_cast<const KyrDRepLabelRequestOrx*>(&other))
    configuration_ = own->configuration_;
}

KyrDRepLabelRequestOrx::~KyrDRepLabelRequestOrx() = default;

long KyrDRepLabelRequestOrx::Stream(KyrMathStream&) const {
  KYR_NOT_YET_BUILT("KyrDRepLabelRequestOrx::Stream");
}

void KyrDRepLabelRequestOrx::Dump(KyrOrxOutput& out) const {
  KyrOrxObject* body = body_ ? body_->GetImpl() : nullptr;
  out << '\x95' << " Body : " << (body ? body->GetTag() : 0) << "\n";
  if (label_)
    label_->Dump(out);
  else
    out << '\x95' << " DRepName : NULL" << "\n";
  out << '\x95' << " Manifold : " << (manifold_ ? manifold_->GetPersistentTag() : 0) << "\n";
}

KyrDRepLabelRequest* KyrCreateDRepLabelRequest(KyrBody* body, const KyrDRepLabel* label,
                                               KyrSoftwareConfiguration* configuration) {
  return CreateRequest(body, label, nullptr, configuration);
}

KyrDRepLabelRequest* KyrCreateDRepLabelRequest(KyrBody* body, KyrManifold* manifold,
                                               KyrSoftwareConfiguration* configuration) {
  return CreateRequest(body, nullptr, manifold, configuration);
}

KyrDRepLabelRequest* KyrLoadDRepLabelRequest(KyrMathStream&, KyrGeoFactory*,
                                             KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrLoadDRepLabelRequest");
}
