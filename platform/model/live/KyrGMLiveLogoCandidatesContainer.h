#pragma once

#include "KyrDRepSeedsContainer.h"
#include "KyrListTypes.h"

class KyrGMLiveLogoCandidate;

/// The logo candidates of one recognition run (owned, as seeds).
class KyrGMLiveLogoCandidatesContainer : public KyrDRepSeedsContainer {
 public:
  KyrGMLiveLogoCandidatesContainer() = default;
  ~KyrGMLiveLogoCandidatesContainer() override = default;

  /// Appends the held candidates, in order.
  void GetLogoCandidates(KyrListPtrOf<KyrGMLiveLogoCandidate>& candidates) const;
  /// Keeps only the held candidates that are in `kept`; the others are deleted.
  void FilterLogoCandidates(const KyrListPtrOf<KyrGMLiveLogoCandidate>& kept);
};
