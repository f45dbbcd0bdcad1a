// The unlimited plane bodies of the split tools: the test for a single planar face body, the
// body made on an unlimited copy of a plane, and the journal of the replacement of the face.

#include "KyrUnlimitedPlaneBodiesForSplit.h"

#include "CellHashTableAssocList.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSkinOperatorExt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"

namespace {

// Recognises a body made of one planar face and builds a body on an unlimited copy of its plane,
// writing the change to a journal. CreateBodyByUnlimitingPlanesForSplit chains the steps:
// GetPlaneOfSingleFaceBody finds the surface, the face and the orientation,
// CreateUnlimitedPlaneBody makes the new body and lists its cells, and JournalReplacement reports
// them. CreateUnlimitedPlaneBodyFromSurface enters the same path with a surface the caller already
// has. Limits are changed on a clone, so the input surface keeps its own.
constexpr const char* kSource = "KyrUnlimitedPlaneBodiesForSplit";
constexpr unsigned kPlaneType = 0x6090004;  // the platform's plane

// The face of a single planar face body and its orientation, null for another body.
KyrVqFace* SinglePlanarFace(KyrBody* body, short& orientation) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq || vq->GetNbDomains() != 1) return nullptr;
  KyrVqDomain* domain = vq->GetDomainImpl(1);
  if (!domain || domain->GetDimension() != 2 || domain->GetNbCellUses() != 1) return nullptr;
  short inDomain = 1;
  KyrVqCell* cell = domain->GetCellImpl(1, &inDomain);
  KyrVqFace* face = cell && cell->GetDimension() == 2 ? cell->CastToFace() : nullptr;
  if (!face) return nullptr;
  short onSurface = 1;
  if (!IsPlane(face->GetSurface(&onSurface))) return nullptr;
  // The result is -1 when exactly one of the two is reversed: -1 and 1 give -1, while -1 and -1
  // give 1. The early returns above leave the caller's variable untouched.
  orientation = static_cast<short>(inDomain * onSurface);
  return face;
}

// Reports the replacement of `face` by `cells` into `journal`: the cells that are not faces are
// created from the face; the faces replace it in one item (23 for one face, 24 for more).
void JournalReplacement(KyrOrxJournalList* journal, KyrIOrxObject* face,
                        const KyrListPtrKyrCell& cells) {
  KyrListPtrKyrIOrxObject parents, faces;
  parents.Append(face);
  for (int k = 1; k <= cells.Size(); ++k) {
    // The list counts from 1. A cell without an implementation is treated like one that is not a
    // face and reported as a creation.
    KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cells[k]);
    if (vq && vq->GetDimension() == 2)
      faces.Append(cells[k]);
    else
      journal->ReportCreation(parents, cells[k]);
  }
  // One face and four edges give four creations and then one item 23; two faces would share a
  // single item 24. Without a face no replacement is written.
  if (faces.Size() > 0) journal->Report(faces.Size() == 1 ? 23 : 24, parents, faces);
}

}  // namespace

bool IsPlane(KyrSurface* surface) {
  // The type is read on the underlying surface, so a surface that merely stands on a plane passes
  // as well.
  KyrSurface* underlying = surface ? surface->GetUnderlyingSurface() : nullptr;
  return underlying && underlying->GetVolatileType() == kPlaneType;
}

KyrSurface* GetPlaneOfSingleFaceBody(KyrBody* body, short* orientation, KyrFace** face) {
  short product = 1;
  KyrVqFace* vq = SinglePlanarFace(body, product);
  if (!vq) return nullptr;
  // The outputs are written only once the body has qualified, so a caller's initial values survive
  // a null answer.
  if (orientation) *orientation = product;
  if (face) *face = dynamic_cast<KyrFace*>(vq->GetInterface());
  return vq->GetSurface();
}

bool IsPlaneSplitCandidate(KyrBody* body) {
  if (!body) return false;
  KyrFace* face = nullptr;
  if (!GetPlaneOfSingleFaceBody(body, nullptr, &face) || !face) return false;
  KyrVqFace* vq = KyrOrxTopologyImpl::GetImplementVqFace(face);
  // A face that is already infinite is refused, as it has no boundary to take away.
  return vq && !vq->GetInfinite();
}

KyrBody* CreateUnlimitedPlaneBody(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                  KyrSurface* plane, KyrListPtrKyrCell* cells) {
  if (!factory || !configuration || !plane) {
    KyrOrxnull(kSource, __LINE__);
    return nullptr;
  }
  KyrSurface* copy = nullptr;
  {
    // The inner block ends the manager's life as soon as the image of the plane has been read from
    // it.
    KyrCloneManager manager(factory, 1, configuration);
    manager.Add(static_cast<KyrOrxObject*>(plane));
    manager.Run();
    copy = dynamic_cast<KyrSurface*>(manager.ReadImage(static_cast<KyrOrxObject*>(plane)));
  }
  if (!copy) {
    KyrOrxnull(kSource, __LINE__);
    return nullptr;
  }
  // The copy on its maximal limits, whatever limits of its own the plane had.
  KyrSurLimits limits;
  // The maximal limits are set on the copy and handed to the skin operator below. A copy that is
  // not itself a KyrPlane passes on its present limits instead.
  if (auto* asPlane = dynamic_cast<KyrPlane*>(copy)) {
    asPlane->GetMaxLimits(limits);
    asPlane->SetLimits(limits);
  } else {
    copy->GetLimits(limits);
  }
  KyrTopData data(configuration, nullptr);
  auto* skin = new KyrSkinOperatorExt(factory, data, copy);
  KyrBody* body = nullptr;
  try {
    skin->SetLimits(limits);
    // A non-zero return leaves body null, which is then the answer, with cells left unfilled.
    if (skin->RunOperator() == 0) body = skin->GetTheResultBody();
  } catch (...) {
    // The operator is released on both paths; without this handler an exception from the run would
    // leak it.
    skin->Release();
    throw;
  }
  if (cells && body) CellHashTableAssocList::GetCellsForReporting(body, *cells);
  skin->Release();
  return body;
}

KyrBody* CreateUnlimitedPlaneBodyFromSurface(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             KyrSurface* plane, KyrOrxJournalList* journal,
                                             KyrFace* face) {
  KyrListPtrKyrCell cells;
  KyrBody* body = CreateUnlimitedPlaneBody(factory, configuration, plane, &cells);
  // A failed creation leaves cells empty, so both branches below then report nothing.
  if (!journal) return body;
  if (face) {
    JournalReplacement(journal, face, cells);
  } else {
    for (int k = 1; k <= cells.Size(); ++k)
      journal->ReportCreation(KyrListPtrKyrIOrxObject(), cells[k]);
  }
  return body;
}

KyrBody* CreateBodyByUnlimitingPlanesForSplit(KyrGeoFactory* factory,
                                              KyrSoftwareConfiguration* configuration,
                                              KyrBody* body, KyrOrxJournalList* journal,
                                              unsigned char& reversed) {
  // Set first so that each early return leaves a defined 0.
  reversed = 0;
  if (!body) return nullptr;
  short orientation = 1;
  KyrFace* face = nullptr;
  KyrSurface* plane = GetPlaneOfSingleFaceBody(body, &orientation, &face);
  if (!plane) return nullptr;
  if (orientation == -1) reversed = 1;
  KyrListPtrKyrCell cells;
  KyrBody* unlimited = CreateUnlimitedPlaneBody(factory, configuration, plane, &cells);
  // The replacement is journaled only when the new body exists, so a failure does not record the
  // face as replaced.
  if (journal && unlimited) JournalReplacement(journal, face, cells);
  return unlimited;
}
