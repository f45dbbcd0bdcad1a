#pragma once

#include <vector>

#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"

/// The partner intersection edges a test makes for the other operand, which it does not build.
/// The model can still name them when it goes (an edge curve's twin record names the partner
/// that carries its pairing), so they are given back after the model: a fixture declares the
/// holder before its factory, a test before its local factory.
class KyrTestLonePartners {
 public:
  KyrTestLonePartners() = default;
  KyrTestLonePartners(const KyrTestLonePartners&) = delete;
  KyrTestLonePartners& operator=(const KyrTestLonePartners&) = delete;
  ~KyrTestLonePartners() {
    for (KyrSubdIntersectionEdge* partner : partners_) {
      if (!KyrSubdOccurence::IsLive(partner)) continue;
      partner->SetInter(nullptr);  // the edge it stood beside went with the model
      KyrSubdOccurence* occurrence = partner;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  }

  /// A new partner of `edge` (each names the other), given back with the holder.
  KyrSubdIntersectionEdge* PairWith(KyrSubdIntersectionEdge* edge) {
    auto* partner = new KyrSubdIntersectionEdge();
    edge->SetInter(partner);
    partner->SetInter(edge);
    partners_.push_back(partner);
    return partner;
  }

 private:
  std::vector<KyrSubdIntersectionEdge*> partners_;
};
