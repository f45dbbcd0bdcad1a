#pragma once

#include <memory>

#include "KyrOrxPool.h"
#include "live/KyrDRepLabelRequest.h"

class KyrBody;
class KyrDRepLabel;
class KyrGeoFactory;
class KyrManifold;
class KyrMathStream;
class KyrOrxOutput;
class KyrSoftwareConfiguration;

/// The library's label request: a body, a label (read only), a manifold and a configuration,
/// none of them owned. Immutable after construction.
class KyrDRepLabelRequestOrx : public KyrDRepLabelRequest {
 public:
  KyrDRepLabelRequestOrx(KyrBody* body, const KyrDRepLabel* label, KyrManifold* manifold,
                         KyrSoftwareConfiguration* configuration);
  explicit KyrDRepLabelRequestOrx(const KyrDRepLabelRequest& other);
  ~KyrDRepLabelRequestOrx() override;
  KYR_DECLARE_POOL();

  const KyrDRepLabel* GetDRepLabel() const override { return label_; }
  KyrBody* GetBody() const override { return body_; }
  KyrManifold* GetManifold() const override { return manifold_; }
  /// The request record: Short "iVersion" 1, the body's tag, Boolean (empty label) whether a
  /// label is held, the label's record, ULong (empty label) the manifold's persistent tag (0
  /// without manifold); answers 0.
  long Stream(KyrMathStream& stream) const override;
  /// Three lines beginning with the byte 0x95: the body's tag, the label's dump (or
  /// " DRepName : NULL"), the manifold's tag.
  void Dump(KyrOrxOutput& out) const override;
  KyrSoftwareConfiguration* GetConfiguration() const { return configuration_; }
  /// Makes the request the owner of `label` (the label read with a loaded request); the
  /// request then answers it as its label.
  void TakeLabel(std::unique_ptr<KyrDRepLabel> label);

 private:
  KyrManifold* manifold_;
  const KyrDRepLabel* label_;
  KyrBody* body_;
  KyrSoftwareConfiguration* configuration_;
  std::unique_ptr<KyrDRepLabel> ownedLabel_;  // the label read with a loaded request, else null
};

/// A request for the manifold that `label` names in the live body of `body`; null when the body
/// has no live body or the label names no manifold there.
KyrDRepLabelRequest* KyrCreateDRepLabelRequest(KyrBody* body, const KyrDRepLabel* label,
                                               KyrSoftwareConfiguration* configuration);
/// A request for `manifold` of the live body of `body`; null without live body or manifold.
KyrDRepLabelRequest* KyrCreateDRepLabelRequest(KyrBody* body, KyrManifold* manifold,
                                               KyrSoftwareConfiguration* configuration);
/// Reads a request record (see KyrDRepLabelRequestOrx::Stream): the body and the declarative
/// manifold of the tags read in `factory`. Null for a record of another version (reported),
/// without factory, manifold tag, manifold or body, or for a body without live body (reported).
KyrDRepLabelRequest* KyrLoadDRepLabelRequest(KyrMathStream& stream, KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration);
