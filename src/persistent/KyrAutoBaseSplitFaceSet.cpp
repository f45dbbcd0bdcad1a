/*
 * Keeps a list of faces and their shell alive by reference counting and answers topological
 * questions about them. Orientations come from the shell, and bounding cells come from each face's
 * implementation. The intersection test builds on the latter: it collects the edges of the set and
 * follows a body's faces through a journal to see whether they reach one.
 */
#include "KyrAutoBaseSplitFaceSet.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrListPtrOf.h"
#include "KyrTopJournalSpy.h"
#include "KyrVqBody.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrVqCell.h"
#include "KyrVqShell.h"

KYR_DEFINE_POOL(KyrAutoBaseSplitFaceSet, kyrorxPoolTEMP, 16)

KyrAutoBaseSplitFaceSet::KyrAutoBaseSplitFaceSet(const KyrListPtrKyrFace& faces, int location,
                                                 KyrShell* shell, int secondaryLocation,
                                                 KyrSoftwareConfiguration* configuration)
    : faces_(faces),
      location_(location),
      secondaryLocation_(secondaryLocation),
      shell_(shell),
      configuration_(configuration) {
  TakeReferences();
}

KyrAutoBaseSplitFaceSet::KyrAutoBaseSplitFaceSet(const KyrAutoBaseSplitFaceSet& other)
    : faces_(other.faces_),
      location_(other.location_),
      secondaryLocation_(other.secondaryLocation_),
      shell_(other.shell_),
      configuration_(other.configuration_) {
  TakeReferences();
}

KyrAutoBaseSplitFaceSet& KyrAutoBaseSplitFaceSet::operator=(const KyrAutoBaseSplitFaceSet& other) {
  if (this == &other) return *this;
  KyrListPtrKyrFace faces = other.faces_;
  KyrShell* shell = other.shell_;
  // The new references are taken before the old ones are released: a face or shell held by both
  // sets could otherwise drop to zero references and be destroyed in between.
  for (KyrFace* face : faces)
    if (face) face->AddRef();
  if (shell) shell->AddRef();
  ReleaseReferences();
  faces_ = faces;
  shell_ = shell;
  location_ = other.location_;
  secondaryLocation_ = other.secondaryLocation_;
  configuration_ = other.configuration_;
  return *this;
}

KyrAutoBaseSplitFaceSet::~KyrAutoBaseSplitFaceSet() {
  location_ = 0;
  configuration_ = nullptr;
  ReleaseReferences();
}

// Counts one reference per list entry, so a face listed twice is referenced twice;
// ReleaseReferences mirrors this.
void KyrAutoBaseSplitFaceSet::TakeReferences() {
  for (KyrFace* face : faces_)
    if (face) face->AddRef();
  if (shell_) shell_->AddRef();
}

void KyrAutoBaseSplitFaceSet::ReleaseReferences() {
  for (int i = 1; i <= faces_.Size(); ++i) {
    KyrFace* face = faces_[i];
    faces_[i] = nullptr;
    if (face) face->Release();
  }
  if (shell_) shell_->Release();
  shell_ = nullptr;
  faces_.RemoveAll();
}

const KyrListPtrKyrFace& KyrAutoBaseSplitFaceSet::GetFaceList(KyrRawCollint* orientations) const {
  if (orientations) GetOrientations(*orientations);
  return faces_;
}

void KyrAutoBaseSplitFaceSet::GetOrientations(KyrRawCollint& orientations) const {
  KyrVqShell* shell = shell_ ? KyrOrxTopologyImpl::GetImplementVqShell(shell_) : nullptr;
  if (!shell) {
    KyrOrxnull(__FILE__, __LINE__);
    // Leaves the caller's list as it was, since it is emptied only once a shell is found.
    return;
  }
  orientations.RemoveAll();
  for (KyrFace* face : faces_) {
    short orientation = 0;
    if (face && !shell->Owns(face, &orientation)) orientation = 0;
    // Appends one value per face, even for a null face or one the shell does not own, so that
    // indexes match the face list. An orientation of 2 is reported as 0, while other values pass
    // unchanged.
    orientations.Append(orientation == 2 ? 0 : orientation);
  }
}

void KyrAutoBaseSplitFaceSet::GetAllCells(KyrListPtrKyrCell& cells, int dimension) const {
  cells.RemoveAll();
  for (KyrFace* face : faces_) {
    if (!face) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (dimension == 2) {
      cells.Append(face);
      continue;
    }
    KyrListPtrKyrCell bounding;
    KyrOrxTopologyImpl::GetImplementVqCell(face)->GetAllCells(bounding,
                                                              static_cast<short>(dimension));
    cells.Append(bounding);
  }
  // Neighbouring faces share cells: two four-sided faces with one common edge give 8 edges, and 7
  // remain.
  cells.RemoveDuplicates();
}

bool KyrAutoBaseSplitFaceSet::IsIntersectedBy(KyrBody* body, KyrOrxJournalList* journal) const {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // Declared before the spy, which is given its address, so the list outlives it.
  KyrListPtrKyrCell edges;
  GetAllCells(edges, 1);
  if (edges.Size() == 0) return false;
  // A face of the body whose images through the journal reach an edge of the set intersects it.
  KyrTopJournalSpy spy(configuration_);
  spy.SetLookedUpDimension(1);
  spy.SetCellsToTakeIntoAccount(&edges);
  KyrListPtrKyrCell faces;
  // A body without an implementation leaves the list empty, and the answer is then false.
  if (KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body)) vq->GetAllCells(faces, 2);
  for (KyrCell* face : faces) {
    KyrListPtrKyrCell images;
    spy.SpyCell(face, journal, images);
    // One face that reaches an edge settles the answer, so the remaining faces are not followed.
    if (images.Size() > 0) return true;
  }
  return false;
}
