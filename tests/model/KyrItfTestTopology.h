#pragma once

#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrOrxTie.h"
#include "KyrTestTopology.h"
#include "KyrTopology.h"

/// A fixture topology that presents a public interface: a KyrCell for the cell kinds, a
/// KyrDomain for the domain kinds and a KyrTopology otherwise, so that the queries that answer
/// interfaces and the link bookkeeping that needs the container's interface can be tested before
/// the model's cells have links. Removing an upward link it does not hold is a no-op (the
/// bookkeeping takes a link away before it ensures a context). It records the operator names of
/// its completions.
class KyrItfTestTopology : public KyrTestTopology {
 public:
  KyrItfTestTopology(KyrOrxContainer* container, short dimension, short highDimension)
      : KyrTestTopology(container, dimension, highDimension) {
    if (highDimension != 0)
      BindTie(new KyrOrxTie<KyrDomain>(this));
    else if (dimension < 4)
      BindTie(new KyrOrxTie<KyrCell>(this));
    else
      BindTie(new KyrOrxTie<KyrTopology>(this));
  }

  void RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override {
    for (const Link& entry : Owners())
      if (entry.topology == owner && entry.link == link) {
        KyrTestTopology::RemoveUpwardLink(owner, link);
        return;
      }
  }

  void Completed(unsigned char freeze, const char* operatorName, const KyrTopData* data) override {
    completions.push_back(operatorName ? operatorName : "<null>");
    KyrTestTopology::Completed(freeze, operatorName, data);
  }

  KyrTopology* Itf() const { return static_cast<KyrTopology*>(GetInterface()); }
  KyrCell* CellItf() const { return static_cast<KyrCell*>(GetInterface()); }

  std::vector<std::string> completions;
};
