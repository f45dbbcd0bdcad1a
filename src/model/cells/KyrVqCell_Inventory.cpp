// The inventory of one model cell and of a domain, and the line writer the inventories share:
// each line goes to the dump service so that a caller collects them where it wants.

#include <string>

#include "KyrOrxOutput.h"
#include "KyrOrxTopoVqMODEL_DebugText.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqInventoryLine.h"

void KyrVqInventoryWriteLine(const std::string& line) {
  KetchupServer::LineOfDump = line.c_str();
  if (KetchupServer::client) {
    KetchupServer::client->Write();
  } else {
    KyrOrxOutput::GetOut() << line << "\n";
  }
  KetchupServer::LineOfDump = "";
}

std::string KyrVqInventoryHead(int level, const char* text) {
  std::string head(level > 0 ? static_cast<std::size_t>(2 * level) : 0u, ' ');
  if (text) head += text;
  return head;
}

// The cell's line as the body's inventory lists it ("<class> <tag>"), with its dimension.
void KyrVqCell::Inventory(int level, const char* text) {
  KyrVqInventoryWriteLine(KyrVqInventoryHead(level, text) + IsA() + " " +
                          std::to_string(GetTag()) + " dim " + std::to_string(GetDimension()));
}

void KyrVqDomainInventory(KyrVqDomain& domain, int level, const char* text) {
  const std::string head = KyrVqInventoryHead(level, text);
  const int count = domain.GetNbCellUses();
  KyrVqInventoryWriteLine(head + domain.IsA() + " " + std::to_string(domain.GetTag()) + " dim " +
                          std::to_string(domain.GetDimension()) + " : " +
                          std::to_string(count > 0 ? count : 0) + " cell use(s)");
  const std::string inner = KyrVqInventoryHead(level + 1, text);
  for (int i = 1; i <= count; ++i) {
    short orientation = 2;
    KyrVqCell* cell = domain.GetCellImpl(i, &orientation);
    if (!cell) continue;
    const char* sign = orientation == 1 ? " +" : orientation == -1 ? " -" : "";
    KyrVqInventoryWriteLine(inner + cell->IsA() + " " + std::to_string(cell->GetTag()) + " dim " +
                            std::to_string(cell->GetDimension()) + sign);
  }
}
