/*
 * Builds, writes and reads requests that tie a body to one of its manifolds, optionally with the
 * label that led to it. Both creation functions go through CreateRequest, which looks the manifold
 * up from the label when it was not given. The request borrows its pointers, except that a loaded
 * one takes over the label read from its record. The loader must follow the field order of Stream:
 * version, body, label flag, label, manifold tag.
 */
#include "KyrDRepLabelRequestOrx.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "KyrBody.h"
#include "KyrGMDRepLabelUtilities.h"
#include "KyrDRepLabelOrx.h"
#include "KyrGeoFactory.h"
#include "KyrMathStream.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrtfoBodyUtil.h"
#include "live/KyrDRepLabel.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifold.h"

KYR_DEFINE_POOL(KyrDRepLabelRequestOrx, kyrorxPoolTEMP, 3)

namespace {
// The creation entry: the manifold of the label when none is given.
KyrDRepLabelRequest* CreateRequest(KyrBody* body, const KyrDRepLabel* label,
                                   KyrManifold* manifold,
                                   KyrSoftwareConfiguration* configuration) {
  // The live body is tested before the label lookup, so GetManifold is not asked about a body that
  // has none.
  if (!body || !KyrLiveBody::GetLiveBody(body)) return nullptr;
  if (label && !manifold) {
    // The helper is needed for this one lookup and is freed at the end of the block; the manifold
    // pointer outlives it.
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

// The copy takes the label pointer but leaves its own ownedLabel_ null, so a label owned by
// `other` must outlive the copy.
KyrDRepLabelRequestOrx::KyrDRepLabelRequestOrx(const KyrDRepLabelRequest& other)
    : manifold_(other.GetManifold()),
      label_(other.GetDRepLabel()),
      body_(other.GetBody()),
      configuration_(nullptr) {
  // The configuration is not read through the base interface here, so a request of another
  // implementation leaves it null.
  if (const auto* own = dynamic_cast<const KyrDRepLabelRequestOrx*>(&other))
    configuration_ = own->configuration_;
}

KyrDRepLabelRequestOrx::~KyrDRepLabelRequestOrx() = default;

long KyrDRepLabelRequestOrx::Stream(KyrMathStream& stream) const {
  stream.WriteShort(1, "iVersion");
  KyrtfoBodyUtil::StreamBody(body_, stream);
  stream.WriteBoolean(label_ != nullptr, "");
  if (label_) label_->Stream(stream);
  // Tag 0 stands for no manifold, and the loader turns it into a null request.
  stream.WriteULong(manifold_ ? static_cast<uint32_t>(manifold_->GetPersistentTag()) : 0u, "");
  return 0;
}

void KyrDRepLabelRequestOrx::TakeLabel(std::unique_ptr<KyrDRepLabel> label) {
  // Ownership moves first, so label_ points at the object now held; a null label leaves both null.
  ownedLabel_ = std::move(label);
  label_ = ownedLabel_.get();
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

KyrDRepLabelRequest* KyrLoadDRepLabelRequest(KyrMathStream& stream, KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration) {
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version != 1) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrBody* body = KyrtfoBodyUtil::UnStreamBody(stream, factory);
  bool hasLabel = false;
  stream.ReadBoolean(hasLabel, "");
  std::unique_ptr<KyrDRepLabel> label(hasLabel ? KyrLoadDRepLabel(stream) : nullptr);
  uint32_t tag = 0;
  stream.ReadULong(tag, "");
  // The label and tag are read before this test, so these refusals leave the stream after the
  // whole record; the unique_ptr frees a label already read.
  if (tag == 0 || !factory) return nullptr;
  KyrOrxObject* object = factory->FindObjectFromTag(static_cast<int>(tag));
  auto* manifold = object ? dynamic_cast<KyrDeclarativeManifold*>(object->GetInterface()) : nullptr;
  if (!manifold || !body) return nullptr;
  if (!KyrLiveBody::GetLiveBody(body)) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // Built with a null label because TakeLabel then sets both the owner and the borrowed pointer.
  auto* request = new KyrDRepLabelRequestOrx(body, nullptr, manifold, configuration);
  request->TakeLabel(std::move(label));
  return request;
}
