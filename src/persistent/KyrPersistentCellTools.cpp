/*
 * Answers questions about modeler cells and objects through their implementation, with a fixed
 * answer when there is none, and collects the borders shared by the pieces of a cut cell.
 */
#include "KyrPersistentCellTools.h"

#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrMetaClass.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"

namespace KyrPersistentCellTools {

bool IsAlive(const KyrCell* cell) {
  KyrOrxObject* impl = cell ? cell->GetImpl(1) : nullptr;
  return impl && impl->GetContainer() && !impl->IsBeingRemoved();
}

int DimensionOf(const KyrCell* cell) {
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return impl ? impl->GetDimension() : -1;
}

unsigned int TagOf(const KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl(1) : nullptr;
  if (!impl) return 0;
  // A persistent tag of 0 counts as none: persistent tag 0 and tag 12 give 12, persistent tag 7
  // and tag 12 give 7.
  return static_cast<unsigned int>(impl->GetPersistentTag() ? impl->GetPersistentTag()
                                                            : impl->GetTag());
}

std::string NameOf(const KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl(1) : nullptr;
  if (!impl) return "NULL";
  const KyrMetaClass* meta = impl->GetMetaObject();
  return std::string(meta ? meta->ClassName() : "KyrOrxObject") + "#" +
         std::to_string(TagOf(object));
}

void AppendCuttingCells(const KyrListPtrKyrCell& pieces, int dimension, KyrListPtrKyrEdge& edges,
                        KyrListPtrKyrVertex& vertices) {
  // Each pair is visited once: three pieces give 1-2, 1-3 and 2-3.
  for (int i = 1; i <= pieces.Size(); ++i)
    for (int j = i + 1; j <= pieces.Size(); ++j) {
      KyrListPtrKyrCell common;
      if (KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(pieces[i]))
        impl->GetCommonBorderCells(pieces[j], 1, common, -1);
      for (KyrCell* border : common) {
        if (dimension == 2) {
          auto* edge = dynamic_cast<KyrEdge*>(border);
          // For faces, a shared border that is not an edge is skipped, so vertices are collected
          // only as ends of a shared edge.
          if (!edge) continue;
          edges.Append(edge);
          // Starts at null because an end that GetVertices leaves unset must not be appended.
          KyrVertex* start = nullptr;
          KyrVertex* end = nullptr;
          edge->GetVertices(&start, &end);
          if (start) vertices.Append(start);
          if (end) vertices.Append(end);
        } else if (auto* vertex = dynamic_cast<KyrVertex*>(border)) {
          vertices.Append(vertex);
        }
      }
    }
}

}  // namespace KyrPersistentCellTools
