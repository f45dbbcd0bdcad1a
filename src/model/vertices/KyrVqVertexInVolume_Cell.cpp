// The vertex in volume's only cell, its links below and above, its box and the propagation of
// queries.

#include "KyrIOrxObject.h"
#include "KyrMathBox.h"
#include "KyrOrxQueryManager.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqScanData.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInDomainSteps.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVertexInVolumeBrdrIter.h"
#include "KyrVqVolume.h"

namespace {
// Never returns, which callers count on: AddCellImpl uses its vertex right after the check without
// a further null test.
[[noreturn]] void PositionError(const char* member) {
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kPositionOutOfRange, member,
                                   "KyrVqVertexInVolume"));
}

// Reads the cell without a null test, so AddCellImpl and RemoveCellImpl return on a null cell
// first.
KyrVqVertex* AsVertex(KyrVqCell* cell) {
  return cell->GetDimension() == 0 && cell->GetHighDimension() == 0 ? cell->CastToVertex()
                                                                    : nullptr;
}

// The volume above a vertex in volume, through a located link (another kind is an invalid upward
// modelling); null for an upper that is not a volume, after a null report for a null upper.
KyrVqVolume* VolumeOfUpperLink(KyrVqTopology* owner, const KyrVqLinkType& link) {
  if (link.GetKind() != KyrVqLinkType::kLocated) KyrVqTopology::InvalidUpwardModelisation();
  if (!owner) {
    KyrOrxnull();
    return nullptr;
  }
  return owner->GetDimension() == 3 && owner->GetHighDimension() == 0 ? owner->CastToVolume()
                                                                      : nullptr;
}
}  // namespace

void KyrVqVertexInVolume::AddCellImpl(KyrVqCell* cell, short) {
  // An occupied domain is an error even for a null cell, since this test comes first; on an empty
  // domain a null cell does nothing.
  if (vertex_) PositionError("AddCellImpl");
  if (!cell) return;
  KyrVqVertex* vertex = AsVertex(cell);
  if (!vertex) PositionError("AddCellImpl");
  vertex_ = vertex;
  vertex->AddedInto(this, KyrVqLinkType::Plain());
}

void KyrVqVertexInVolume::RemoveCellImpl(KyrVqCell* cell, unsigned char removeFromFactory) {
  if (!cell) return;
  if (!vertex_ || !AsVertex(cell) || cell != vertex_) PositionError("RemoveCellImpl");
  // Cleared before the unlink step, so GetNbCellUses already answers 0 while that step runs; cell
  // still points to the vertex for the call.
  vertex_ = nullptr;
  KyrVqVertexInUnlinkVertex(this, cell, removeFromFactory);
}

KyrVqCell* KyrVqVertexInVolume::GetCellImpl(int index, short* orientation) {
  // Indices start at 1 and there is at most one cell, so 0, 2 or an empty domain end in
  // PositionError.
  if (index != 1 || !vertex_) PositionError("GetCellImpl");
  if (orientation) *orientation = 2;
  return vertex_;
}

int KyrVqVertexInVolume::GetNbCellUses() { return vertex_ ? 1 : 0; }

void KyrVqVertexInVolume::Clear() {
  // Going through RemoveCellImpl instead of just nulling vertex_ runs the unlink step before the
  // base class clears.
  if (vertex_) RemoveCellImpl(vertex_, 0);
  KyrVqDomain::Clear();
}

KyrVqDomainBrdrIter* KyrVqVertexInVolume::CreateBrdrIter() {
  return new KyrVqVertexInVolumeBrdrIter(this, vertex_);
}

void KyrVqVertexInVolume::AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  // Only a volume sets owningVolume_, but the base class gets the link whatever the owner is.
  if (KyrVqVolume* volume = VolumeOfUpperLink(owner, link)) owningVolume_ = volume;
  KyrVqDomain::AddUpwardLink(owner, link);
}

void KyrVqVertexInVolume::RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  if (VolumeOfUpperLink(owner, link)) owningVolume_ = nullptr;
  KyrVqDomain::RemoveUpwardLink(owner, link);
}

void KyrVqVertexInVolume::RemoveAllUpwardLink() {
  // The scan comes before the base call because it reads the owner entries; an entry may be null,
  // and the first volume found settles it.
  if (owningVolume_) {
    for (unsigned i = 0; i < GetNbOwnerEntries(); ++i) {
      KyrVqTopology* owner = GetOwnerEntry(i);
      if (owner && owner->GetDimension() == 3 && owner->GetHighDimension() == 0) {
        owningVolume_ = nullptr;
        break;
      }
    }
  }
  KyrVqDomain::RemoveAllUpwardLink();
}

void KyrVqVertexInVolume::_GetBoundingBox(KyrMathBox& box) {
  if (!vertex_) return;
  // While its points are pending the vertex adds nothing, and box keeps what it already held.
  if (vertex_->GetVertexFlags() & KyrVqVertex::kFlagPendingPoints) return;
  if (KyrPoint* point = vertex_->GetPoint()) box.AddInside(point->GetBoundingBox());
}

void KyrVqVertexInVolume::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager* manager) {
  if (!manager) {
    KyrOrxnull();
    return;
  }
  KyrIOrxObject* vertexItf = vertex_ ? vertex_->GetInterface() : nullptr;
  if (vertexItf && manager->AcceptPropagation(GetInterface(), vertexItf))
    vertex_->PropagateQuery(GetInterface(), manager);
}

void KyrVqVertexInVolume::GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrOrxLinkType,
                                      KyrRawCollint* counts, KyrListValKyrString* names) {
  // The lists are emptied before the vertex is looked at, so without one the caller gets empty
  // lists, not old entries. With a vertex the lists asked for stay parallel: one link, one name,
  // one count of 0.
  links.RemoveAll();
  if (names) names->RemoveAll();
  if (counts) counts->RemoveAll();
  KyrIOrxObject* vertexItf = vertex_ ? vertex_->GetInterface() : nullptr;
  if (!vertexItf) return;
  links.Append(vertexItf);
  if (names) names->Append(KyrString("Vertex"));
  if (counts) counts->Append(0);
}
