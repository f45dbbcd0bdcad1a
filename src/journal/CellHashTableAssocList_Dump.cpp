/*
 * Prints the table as readable text. Dump walks the keys by index, looks up the list of each one
 * and hands keys and associated cells alike to one helper that builds their names.
 */
#include "CellHashTableAssocList.h"
#include "KyrCell.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"

namespace {
// The dump name of a cell: its kind, then its persistent tag ("Edge_12").
void WriteCell(KyrOrxOutput& out, const KyrCell* cell) {
  // A cell of none of the four types gets no prefix, so only its number is printed.
  if (cell->IsImplementationOfType(KyrOrxTopologyImpl::kVertexCode))
    out << "Vertex_";
  else if (cell->IsImplementationOfType(KyrOrxTopologyImpl::kEdgeCode))
    out << "Edge_";
  else if (cell->IsImplementationOfType(KyrOrxTopologyImpl::kFaceCode))
    out << "Face_";
  else if (cell->IsImplementationOfType(KyrOrxTopologyImpl::kVolumeCode))
    out << "Volume_";
  const KyrOrxObject* impl = cell->GetBoundImplementation();
  // A cell without a bound implementation prints as 0, for example "Face_0".
  out << static_cast<unsigned>(impl ? impl->GetPersistentTag() : 0);
}
}  // namespace

void CellHashTableAssocList::Dump(KyrOrxOutput& out) const {
  out << "Dump of CellHashTableAssocList " << static_cast<const void*>(this) << "\n";
  for (int i = 0; i < Size(); ++i) {
    auto* key = static_cast<KyrCell*>(Get(i));
    if (!key) continue;
    WriteCell(out, key);
    out << " -> ";
    if (const KyrListPtrOrxVoid* assoc = LocateAssoc(key)) {
      // Lists count from 1 while the keys above count from 0, hence the different bounds.
      for (int j = 1; j <= assoc->Size(); ++j) {
        auto* cell = static_cast<KyrCell*>((*assoc)[j]);
        if (!cell) continue;
        WriteCell(out, cell);
        out << " ";
      }
    }
    out << "\n";
  }
  out << "----------------------- "
      << "\n"
      << "\n";
}
