#pragma once

#include "KyrOrxTransaction.h"

class KyrBody;

/// The transaction (kind 8) that holds a body while an operation reverses the topology of that
/// body: whoever finds it asks it for the body, and it keeps the body alive (one reference)
/// until it is cleaned. A copy holds a reference of its own.
class KyrReverseTopology : public KyrOrxTransaction {
 public:
  /// The transaction kind the callers agree on.
  static constexpr int kKind = 8;
  /// A new transaction holding `body`. A body that is not of this model, or that is being
  /// removed, is a null report; it is held all the same.
  static KyrReverseTopology* Create(KyrBody* body);
  KyrReverseTopology(const KyrReverseTopology& other);
  KyrReverseTopology& operator=(const KyrReverseTopology& other);
  /// Releases the body still held.
  ~KyrReverseTopology() override;

  /// The body held, null after Clean.
  KyrBody* GetBody() const { return body_; }
  /// Releases the body unless the transaction is in use.
  void Clean() override;

 protected:
  explicit KyrReverseTopology(KyrBody* body);

 private:
  KyrBody* body_ = nullptr;
};
