// The faces of a body that an edge bounds.

#include <vector>

#include "TopologicalBasic.h"

#include "KyrBody.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrLocation.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"

namespace {
// Room for the uses of one face in the domains of a body.
constexpr int kMaxUses = 16;

// Whether `face` is listed: a use with orientation -1 in a domain located full does not list
// it; any other use does, and so does a face that no domain of the body holds.
bool Listed(KyrFace* face, KyrBody* body) {
  KyrDomain* domains[kMaxUses] = {};
  short orientations[kMaxUses] = {};
  const int count = KyrTopTools::GetBoundedDomains(face, body, domains, orientations, kMaxUses);
  if (count == 0) return true;
  const int held = count < kMaxUses ? count : kMaxUses;
  for (int i = 0; i < held; ++i) {
    KyrVqDomain* domain = domains[i] ? KyrOrxTopologyImpl::GetImplementVqDomain(domains[i])
                                     : nullptr;
    const bool full = domain && domain->GetLocation() == KyrLocationFull;
    if (!(full && orientations[i] == -1)) return true;
  }
  return false;
}
}  // namespace

void TopologicalBasic::GetBnddFaces(KyrEdge* edge, KyrBody* body, KyrListPtrKyrFace& faces) {
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vqEdge || !vqBody) return;
  if (vqBody->GetUpwardLinksBody() != vqBody) vqBody->EnsureInverseCache(vqBody, "GetBnddFaces", 0);
  if (vqEdge->GetUpwardLinksBody() != vqBody) return;
  KyrBoundedCellsIterator* iterator = vqEdge->CreateBoundedCellsIterator(body);
  if (!iterator) return;
  std::vector<KyrFace*> met;
  while (KyrCell* next = iterator->Next(nullptr, nullptr)) {
    if (auto* face = dynamic_cast<KyrFace*>(next)) met.push_back(face);
  }
  delete iterator;
  for (auto it = met.rbegin(); it != met.rend(); ++it) {
    if (Listed(*it, body)) faces.Append(*it);
  }
}

void TopologicalBasic::GetBnddFaces(const KyrListPtrKyrEdge& edges, KyrBody* body,
                                    KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  for (int i = 1; i <= edges.Size(); ++i) GetBnddFaces(edges[i], body, faces);
  faces.RemoveDuplicates();
}
