#pragma once

#include "KyrListTypes.h"

class KyrDRepLabel;
class KyrDRepLabelAssoc;
class KyrManifold;
class KyrManifoldParamId;
class KyrOrxJournalList;

/// The client-facing toolbox of labels: the manifold of a label in a body or in a list of
/// bodies, the parameter identifier of a labelled manifold with its current value, the images
/// of a manifold after an operation and what became of a label.
class KyrPGMDRepLabelUtilities {
 public:
  KyrPGMDRepLabelUtilities() = default;
  KyrPGMDRepLabelUtilities(const KyrPGMDRepLabelUtilities&) = delete;
  KyrPGMDRepLabelUtilities& operator=(const KyrPGMDRepLabelUtilities&) = delete;
  virtual ~KyrPGMDRepLabelUtilities() = default;

  virtual KyrManifold* GetManifold(const KyrListPtrKyrBody& bodies, const KyrDRepLabel* label,
                                   KyrBody*& body) = 0;
  virtual KyrManifold* GetManifold(KyrBody* body, const KyrDRepLabel* label) = 0;
  virtual long CreateParamIDWithValue(KyrBody* body, const KyrDRepLabel* label,
                                      const KyrManifoldParamId* identifier,
                                      KyrManifoldParamId*& result) = 0;
  virtual long GetImageManifolds(KyrManifold* manifold, KyrBody* resultBody,
                                 KyrOrxJournalList* journal, KyrListPtrKyrManifold& images) = 0;
  virtual long GetDRepLabelImages(const KyrDRepLabel* label, KyrDRepLabelAssoc*& association) = 0;
};
