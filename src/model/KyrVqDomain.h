#pragma once

#include "KyrVqClassMacros.h"
#include "KyrVqTopology.h"

/// A domain: a set of cells of one dimension with their orientations, lying in a face (high
/// dimension 2) or in a volume or in space (high dimension 3), with a location in its owners.
class KyrVqDomain : public KyrVqTopology {
  KYR_VQ_DECLARE_META();

 public:
  ~KyrVqDomain() override;

  /// The next domain for the old stream format, null when none.
  KyrVqDomain* GetNextDomainForOldStream() const;
  /// Sets it: the dynamic object is made when missing and `domain` is not null; setting null
  /// clears the field and frees the dynamic object when it became useless.
  void SetNextDomainForOldStream(KyrVqDomain* domain);

 protected:
  KyrVqDomain(KyrOrxContainer* container, short dimension, short highDimension, KyrVqBody* body);
};
