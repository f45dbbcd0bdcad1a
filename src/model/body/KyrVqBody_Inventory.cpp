// The inventory of a body: one line for the body, one per domain, one per cell, handed line by
// line to the dump service so that a caller collects them where it wants; and the check of the
// body's fat edges.

#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopoVqMODEL_DebugText.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqFatEdges.h"
#include "KyrVqInventoryLine.h"

namespace {
std::string NameOf(const KyrOrxObject& object) {
  return std::string(object.IsA()) + " " + std::to_string(object.GetTag());
}
}  // namespace

void KyrVqBody::Inventory(int level, const char* text) {
  const std::string head = KyrVqInventoryHead(level, text);
  const int nbDomains = domains_.Size() > 0 ? domains_.Size() : 0;
  KyrVqInventoryWriteLine(head + NameOf(*this) + " : " + std::to_string(nbDomains) + " domain(s)");
  for (int i = 0; i < nbDomains; ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains_.Access(i, domain, location);
    if (!domain) continue;
    char where[8] = {};
    KyrVqInventoryLocationText(location, where);
    KyrVqInventoryWriteLine(head + "  " + NameOf(*domain) + " dim " + std::to_string(domain->GetDimension()) +
             " " + where);
  }
  static const char* const kKinds[] = {"vertices", "edges", "faces", "volumes"};
  for (short dimension = 0; dimension <= 3; ++dimension) {
    KyrListPtrKyrCell cells;
    GetAllCells(cells, dimension);
    if (cells.Size() == 0) continue;
    KyrVqInventoryWriteLine(head + "  " + std::to_string(cells.Size()) + " " + kKinds[dimension]);
    for (KyrCell* cell : cells) {
      KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
      if (vq) KyrVqInventoryWriteLine(head + "    " + NameOf(*vq));
    }
  }
}

int KyrVqBody::CheckFatEdges(KyrVq_CHECKUP& report) {
  KyrBody* body = static_cast<KyrBody*>(GetInterface());
  const std::vector<KyrVqFatEdge> fat = KyrVqFatEdgesOf(body);
  for (const KyrVqFatEdge& edge : fat) KyrVqReportFatEdge(edge, body, report);
  return static_cast<int>(fat.size());
}
