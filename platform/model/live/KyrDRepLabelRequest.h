#pragma once

class KyrBody;
class KyrDRepLabel;
class KyrManifold;
class KyrMathStream;
class KyrOrxOutput;

/// A request to a live body to file a label (with the parameters published with it) against a
/// manifold. Its owner deletes it.
class KyrDRepLabelRequest {
 public:
  KyrDRepLabelRequest() = default;
  KyrDRepLabelRequest(const KyrDRepLabelRequest&) = delete;
  KyrDRepLabelRequest& operator=(const KyrDRepLabelRequest&) = delete;
  virtual ~KyrDRepLabelRequest() = default;

  virtual const KyrDRepLabel* GetDRepLabel() const = 0;
  virtual KyrBody* GetBody() const = 0;
  virtual KyrManifold* GetManifold() const = 0;
  virtual long Stream(KyrMathStream& stream) const = 0;
  virtual void Dump(KyrOrxOutput& out) const = 0;
  /// The request as a manifold modification, null for a plain request.
  virtual void* GetAsManifoldModification() { return nullptr; }
};
