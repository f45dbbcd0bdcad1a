// The self-check lines of the bounding edge and of the bounding vertex, handed to the dump
// service like the inventory lines of the model's cells and of the bounding face.

#include <string>

#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrVqCell.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqInventoryLine.h"

namespace {

std::string TagOf(const KyrOrxObject* object) {
  return std::to_string(object ? object->GetTag() : 0);
}

// An orientation as the inventory lines print it: "(+)", "(-)", or "(?)" while unset.
const char* SignOf(KyrSubdBoolean orientation) {
  if (orientation == KyrSubdBooleanTrue) return "(+)";
  if (orientation == KyrSubdBooleanFalse) return "(-)";
  return "(?)";
}

}  // namespace

// One line: "SubdEdge [class tag]", its orientation against the class, the tags of the model
// vertices at its start and end ("Vtx[tag]", 0 without class) and its edge domain
// ("Dom[tag]", "Dom (NULL)" outside any domain), two blanks a level after `text`.
void KyrSubdBoundingEdge::Inventory(int level, char* text) {
  std::string line = KyrVqInventoryHead(level, text);
  line += "SubdEdge [" + TagOf(GetClass()) + "] " + SignOf(GetOriVsClass()) + " :";
  line += " Vtx[" + TagOf(GetStartClass()) + "] -> Vtx[" + TagOf(GetEndClass()) + "] ;";
  KyrVqEdgeDomain* domain = ReturnEdgeDomain();
  line += domain ? " Dom[" + TagOf(domain) + "]" : " Dom (NULL)";
  KyrVqInventoryWriteLine(line);
}

// One line: "SubdVertex [class tag]", the end of its edge it stands at ("start", "end", or
// "unset" for an orientation that names neither) and the edge's class ("of SubdEdge [tag]",
// "no edge" when the vertex has none).
void KyrSubdBoundingVertex::CheckUpVertex() {
  std::string line = "SubdVertex [" + TagOf(GetClass()) + "] ";
  const KyrSubdBoolean orientation = GetOriVsEdge();
  line += orientation == KyrSubdBooleanTrue    ? "start"
          : orientation == KyrSubdBooleanFalse ? "end"
                                               : "unset";
  line += edge_ ? " of SubdEdge [" + TagOf(edge_->GetClass()) + "]" : " no edge";
  KyrVqInventoryWriteLine(line);
}
