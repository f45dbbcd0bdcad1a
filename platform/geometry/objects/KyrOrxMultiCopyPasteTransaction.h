#pragma once

#include <vector>

#include "KyrOrxTransaction.h"

class KyrBody;

/// The multi copy-paste transaction (kind 0x100): while it runs, it may take over the
/// completion of the bodies that are completed inside it, to complete them itself at its end.
class KyrOrxMultiCopyPasteTransaction : public KyrOrxTransaction {
 public:
  static constexpr int kKind = 0x100;

  /// Opens the transaction; with `takeBodies` false it declines every body.
  explicit KyrOrxMultiCopyPasteTransaction(bool takeBodies = true);
  ~KyrOrxMultiCopyPasteTransaction() override;
  /// Not copied: the bodies it took over are completed once, by this transaction.
  KyrOrxMultiCopyPasteTransaction(const KyrOrxMultiCopyPasteTransaction&) = delete;
  KyrOrxMultiCopyPasteTransaction& operator=(const KyrOrxMultiCopyPasteTransaction&) = delete;

  /// Offers `body` for a deferred completion; answers true when the transaction takes it over
  /// (it keeps it in its list), false when it declines it or `body` is null.
  virtual bool AddBodyForCompleted(KyrBody* body);
  /// The bodies taken over, in order.
  const std::vector<KyrBody*>& GetBodies() const { return bodies_; }

 private:
  bool takeBodies_;
  std::vector<KyrBody*> bodies_;
};
