// The edges that border a list of faces: the free boundary chains of each connected group of
// the faces, as the generic-naming edge selection answers them.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopoDebug.h"
#include "KyrVqCell.h"
#include "KyrVqConnectedCells.h"

namespace {

// Deletes the sets of `sets` and empties it.
void DeleteSets(KyrListPtrKyrConnectedCellsIterator& sets) {
  for (int i = 1; i <= sets.Size(); ++i) delete sets[i];
  sets.RemoveAll();
}

// The faces and the edges selected go to the debug object's hook, when one listens.
void ReportSelection(KyrBody* body, const KyrListPtrKyrFace& faces, KyrListPtrKyrCell& edges) {
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::_TemporaryInactivated) return;
  KyrListPtrKyrCell cells;
  for (KyrFace* face : faces) cells.Append(face);
  KyrTopoDebug::_Debug->DebugSelectEdgesFromFaces(body, cells, edges);
}

}  // namespace

void KyrVqConnectedCells::SelectEdgesFromFaces(KyrBody* body, const KyrListPtrKyrFace& faces,
                                               KyrListPtrKyrCell& edges, unsigned char nonManifold,
                                               unsigned char imprint) {
  edges.RemoveAll();
  if (faces.Size() == 0) return;
  if (faces.Size() == 1) {
    KyrVqCell* face = faces[1] ? KyrOrxTopologyImpl::GetImplementVqCell(faces[1]) : nullptr;
    if (face) face->GetAllCells(edges, 1);
  } else {
    KyrListPtrKyrCell cells;
    for (KyrFace* face : faces) cells.Append(face);
    KyrListPtrKyrConnectedCellsIterator groups;
    struct GroupsOwner {
      KyrListPtrKyrConnectedCellsIterator& groups;
      ~GroupsOwner() { DeleteSets(groups); }
    } owner{groups};
    GroupCells(cells, body, groups, nullptr, 1, nullptr, 1, nonManifold, imprint);
    for (int g = 1; g <= groups.Size(); ++g) {
      auto* group = static_cast<KyrVqConnectedCells*>(groups[g]);
      KyrListPtrKyrConnectedCellsIterator chains;
      group->ConnectedBoundaries(chains, group, 1);
      for (int c = 1; c <= chains.Size(); ++c) chains[c]->AppendIntoList(edges);
      DeleteSets(chains);
    }
    if (nonManifold || imprint) edges.RemoveDuplicates();
  }
  ReportSelection(body, faces, edges);
}
