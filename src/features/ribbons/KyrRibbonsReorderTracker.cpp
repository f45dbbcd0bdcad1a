/*
 * Puts fillet and chamfer specifications on faces as attributes and moves them to the faces that
 * replace those in later operations. The set and propagate methods all end in Assign, which
 * attaches the specification and records the face and a clone at the same position of two parallel
 * lists. When a face has lost its attribute, propagation falls back on that clone.
 * UpdateWithJournal follows the stored face lists through a journal and propagates specifications
 * on the way. Version levels read from the configuration decide which of the reference, copy and
 * support-face steps are carried out.
 */
#include "KyrRibbonsReorderTracker.h"

#include <vector>

#include "KyrFace.h"
#include "KyrGMChamferFaceDescription.h"
#include "KyrGMFilletFaceDescription.h"
#include "KyrGMRibbonFaceDescription.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"

KYR_DEFINE_POOL(KyrRibbonsReorderTracker, kyrorxPoolTEMP, 4)

namespace {

constexpr long kFailure = static_cast<long>(0x80004005L);
constexpr unsigned kFaceType = 0x8012005;

// Finds a specification of either kind, for the steps where fillet and chamfer are treated alike:
// removal, replacement and propagation.
KyrGMRibbonFaceSpec* SpecOf(KyrIOrxObject* object) {
  return KyrGMRibbonFaceSpec::FindOnObject(object);
}

// The fillet specification of `face`, null when it carries none (or a chamfer one).
KyrGMRibbonFaceSpec* FilletSpecOf(KyrIOrxObject* face) {
  KyrGMRibbonFaceSpec* spec = SpecOf(face);
  return spec && spec->GetAsFilletFaceSpec() ? spec : nullptr;
}

// Null and objects of another type both give null, so callers need a single test.
KyrFace* AsFace(KyrIOrxObject* object) {
  return object && object->IsImplementationOfType(kFaceType) ? dynamic_cast<KyrFace*>(object)
                                                             : nullptr;
}

}  // namespace

KyrRibbonsReorderTracker::KyrRibbonsReorderTracker(KyrSoftwareConfiguration* configuration,
                                                   unsigned char active)
    : active_(active), configuration_(configuration) {}

KyrRibbonsReorderTracker::~KyrRibbonsReorderTracker() {
  // This has to run while configuration_ is still set, because Level() reads it, and before
  // specFaces_ is emptied, because that list tells which faces to release.
  if (Level() >= KyrOrxVersionLevel_RibbonPropagation_FaceRelease) ReleaseSpecFaces();
  RemoveAll();
  configuration_ = nullptr;
  DeleteSpecCopies();
  specFaces_.RemoveAll();
  supportFaceLists_.RemoveAll();
}

int KyrRibbonsReorderTracker::Level() const {
  return configuration_ ? configuration_->GetOrxLevel("") : 0;
}

void KyrRibbonsReorderTracker::ReleaseSpecFaces() {
  // A face assigned several times is listed several times but took one reference, at its first
  // assignment. After assignments to A, B, A the list shrinks to A, B and each is released once.
  // This breaks the pairing with specCopies_, so the callers empty specFaces_ afterwards.
  specFaces_.RemoveDuplicates();
  for (int i = 1; i <= specFaces_.Size(); ++i)
    if (specFaces_[i]) specFaces_[i]->Release();
}

void KyrRibbonsReorderTracker::DeleteSpecCopies() {
  for (int i = specCopies_.Size(); i >= 1; --i)
    if (specCopies_[i]) specCopies_[i]->Release();
  specCopies_.RemoveAll();
}

void KyrRibbonsReorderTracker::RemoveAll() {
  for (int i = faceLists_.Size(); i >= 1; --i) delete faceLists_[i];
  faceLists_.RemoveAll();
}

void KyrRibbonsReorderTracker::AppendNewFaceList(KyrListPtrKyrFace& faces) {
  if (faces.Size() > 0) faceLists_.Append(new KyrListPtrKyrFace(faces));
}

// The pointers handed out are good until RemoveAll or destruction deletes the lists, and
// UpdateWithJournal changes the lists they point to.
void KyrRibbonsReorderTracker::GetRRTFaces(KyrListPtrListPOfKyrFace& out) {
  out.RemoveAll();
  out.Append(faceLists_);
}

int KyrRibbonsReorderTracker::GetIndex(KyrFace* face) const {
  for (int i = faceLists_.Size(); i >= 1; --i)
    if (faceLists_[i] && faceLists_[i]->Locate(face) != 0) return i;
  return 0;
}

// The lists behind these pointers must outlive their use here: UpdateWithJournal edits them in
// place, so their owner sees the changes.
void KyrRibbonsReorderTracker::SetSpecsSupportFaces(KyrListPtrListPOfKyrFace& lists) {
  supportFaceLists_ = lists;
}

// Unlike GetRRTFaces, this keeps what `out` already holds.
void KyrRibbonsReorderTracker::GetSpecsSupportFaces(KyrListPtrListPOfKyrFace& out) {
  out.Append(supportFaceLists_);
}

void KyrRibbonsReorderTracker::ActivateFilletFaceSpec() {
  active_ = 1;
  const int level = Level();
  if (level >= KyrOrxVersionLevel_GMTessform_BoneFilletMatch) {
    DeleteSpecCopies();
    // The references must be given back before the list is emptied below, since nothing else
    // records which faces hold one.
    if (level >= KyrOrxVersionLevel_RibbonPropagation_FaceRelease) ReleaseSpecFaces();
  }
  specFaces_.RemoveAll();
}

void KyrRibbonsReorderTracker::SetFilletFaceSpec(KyrFace& face, KyrFilletType type, double radius,
                                                 KyrFilletRadiusType radiusType,
                                                 KyrFilletSectionType sectionType,
                                                 double sectionValue, KyrGeometry* support1,
                                                 KyrGeometry* support2,
                                                 KyrDynFilletRibbon* ribbon) {
  // A face with a chamfer specification passes this test, and Assign then replaces the chamfer by
  // the fillet.
  if (!active_ || FilletSpecOf(&face)) return;
  KyrGMFilletFaceSpec* spec = KyrGMFilletFaceSpec::Create(type, radius, radiusType, sectionType,
                                                          sectionValue, support1, support2);
  // The ribbon is set before Assign, because Assign makes the kept clone from the specification as
  // it stands at that moment.
  if (ribbon && configuration_ &&
      configuration_->GetOrxLevel("SpecTracking") >= KyrOrxVersionLevel_GMTessform_SpecTracking)
    spec->SetRibbon(ribbon);
  Assign(spec, face);
  // Gives back the creation reference. A face that took the specification holds its own; if Assign
  // refused it, the specification ends here.
  spec->Release();
}

void KyrRibbonsReorderTracker::SetChamferFaceSpec(KyrFace& face, int type, double length1,
                                                  double length2, KyrGeometry* support1,
                                                  KyrGeometry* support2,
                                                  KyrDynFilletRibbon* ribbon) {
  // A face with a fillet specification passes this test, but from the Drop2 level on Assign leaves
  // an up-to-date fillet in place and the chamfer is dropped.
  if (!active_ || KyrGMChamferFaceSpec::GetFromFace(&face)) return;
  auto* spec = new KyrGMChamferFaceSpec(type, length1, length2, support1, support2);
  if (ribbon && configuration_ &&
      configuration_->GetOrxLevel("SpecTracking") >= KyrOrxVersionLevel_GMTessform_SpecTracking)
    spec->SetRibbon(ribbon);
  Assign(spec, face);
  spec->Release();
}

long KyrRibbonsReorderTracker::GetFilletSpec(KyrFace& face, KyrFilletType&, double& radius,
                                             KyrFilletRadiusType& radiusType,
                                             KyrFilletSectionType& sectionType, double&,
                                             KyrGeometry*& support1, KyrGeometry*& support2,
                                             KyrDynFilletRibbon*& ribbon) {
  KyrGMFilletFaceSpec* spec = KyrGMFilletFaceSpec::GetFromFace(&face);
  // On failure the output arguments keep the values they came with.
  if (!spec) return kFailure;
  radius = spec->GetRadius();
  radiusType = spec->GetRadiusType();
  sectionType = spec->GetSectionType();
  spec->GetSupportGeometries(support1, support2);
  ribbon = spec->GetRibbon();
  return 0;
}

long KyrRibbonsReorderTracker::GetChamferSpec(KyrFace& face, int& type, double& length1,
                                              double& length2, KyrGeometry*& support1,
                                              KyrGeometry*& support2, KyrDynFilletRibbon*& ribbon) {
  KyrGMChamferFaceSpec* spec = KyrGMChamferFaceSpec::GetFromFace(&face);
  if (!spec) return kFailure;
  type = spec->GetChamferType();
  spec->GetValues(length1, length2);
  spec->GetSupportGeometries(support1, support2);
  ribbon = spec->GetRibbon();
  return 0;
}

long KyrRibbonsReorderTracker::GetRadius(KyrFace& face, double& radius) {
  KyrGMFilletFaceSpec* spec = KyrGMFilletFaceSpec::GetFromFace(&face);
  if (!spec) return kFailure;
  radius = spec->GetRadius();
  return 0;
}

long KyrRibbonsReorderTracker::GetRadiusType(KyrFace& face, KyrFilletRadiusType& radiusType) {
  KyrGMFilletFaceSpec* spec = KyrGMFilletFaceSpec::GetFromFace(&face);
  if (!spec) return kFailure;
  radiusType = spec->GetRadiusType();
  return 0;
}

long KyrRibbonsReorderTracker::GetSectionType(KyrFace& face, KyrFilletSectionType& sectionType) {
  KyrGMFilletFaceSpec* spec = KyrGMFilletFaceSpec::GetFromFace(&face);
  if (!spec) return kFailure;
  sectionType = spec->GetSectionType();
  return 0;
}

bool KyrRibbonsReorderTracker::IsUpToDateWithSpec(KyrFace& face) {
  KyrGMRibbonFaceSpec* spec = FilletSpecOf(&face);
  return spec && spec->IsUpToDate();
}

// From the Drop2 level on the mark also protects the specification: Assign refuses to replace a
// fillet specification that is up to date.
void KyrRibbonsReorderTracker::SetUpToDateWithSpec(KyrFace& face) {
  if (KyrGMRibbonFaceSpec* spec = FilletSpecOf(&face)) spec->SetUpToDate(true);
}

void KyrRibbonsReorderTracker::AssignSpecToRibbon(KyrFace& face, KyrDynFilletRibbon* ribbon) {
  KyrGMRibbonFaceSpec* spec = FilletSpecOf(&face);
  if (!spec || !ribbon) return;
  spec->SetRibbon(ribbon);
  if (!configuration_ ||
      configuration_->GetOrxLevel("SpecTracking") < KyrOrxVersionLevel_MatchingSpecRibbon_Drop2)
    return;
  // Positions are 1-based and shared with specCopies_. After assignments to A, B, A the search for
  // A gives 1, so copy 1 gets the ribbon and copy 3 does not. Copy 1 is also the one
  // PropagateRibbonFaceSpec falls back on.
  const int first = specFaces_.Locate(&face);
  if (first != 0 && first <= specCopies_.Size() && specCopies_[first])
    specCopies_[first]->SetRibbon(ribbon);
}

// Only the attributes go. The copies kept by a tracker stay, so a face cleaned here can still pass
// on its specification through its copy.
void KyrRibbonsReorderTracker::CleanRibbonFaceSpec(KyrListPtrKyrFace& faces) {
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrFace* face = faces[i];
    KyrGMRibbonFaceSpec* spec = face ? SpecOf(face) : nullptr;
    if (!spec) continue;
    if (KyrOrxObject* impl = face->GetImpl()) impl->RemoveAttribute(spec);
  }
}

// An attribute lives on the chain of one object: `spec` goes on `face` itself when it is on no
// object yet, else a copy of it does.
void KyrRibbonsReorderTracker::Assign(KyrGMRibbonFaceSpec* spec, KyrFace& face) {
  if (!spec) return;
  const int level = Level();
  if (level >= KyrOrxVersionLevel_MatchingSpecRibbon_Drop2) {
    KyrGMRibbonFaceSpec* held = FilletSpecOf(&face);
    if (held && held->IsUpToDate()) return;
    // The search has to come before the Append below: it tells a first assignment, which takes the
    // reference, from a repeated one, which must not take another.
    if (specFaces_.Locate(&face) == 0 && level >= KyrOrxVersionLevel_RibbonPropagation_FaceRelease)
      face.AddRef();
  }
  KyrOrxObject* impl = face.GetImpl();
  if (!impl) return;
  // A face carries one ribbon specification: the new one replaces the former.
  if (KyrGMRibbonFaceSpec* former = SpecOf(&face)) impl->RemoveAttribute(former);
  impl->AddAttribute(spec);
  // Both lists grow together, so position i in each stands for the same assignment. Code that
  // looks up a copy by its face relies on this.
  specFaces_.Append(&face);
  specCopies_.Append(spec->Clone());
}

// Each new face takes a specification of its own (a clone): one attribute cannot sit on the
// chains of several faces.
void KyrRibbonsReorderTracker::PropagateRibbonFaceSpec(KyrFace* oldFace,
                                                       const KyrListPtrKyrIOrxObject& newObjects) {
  if (!active_ || !oldFace) return;
  KyrGMRibbonFaceSpec* source = SpecOf(oldFace);
  bool fromCopy = false;
  // The specification on the face comes first because it is the current one; the kept copy serves
  // a face whose attribute is gone.
  if (!source) {
    const int first = specFaces_.Locate(oldFace);
    if (first == 0 || first > specCopies_.Size() || !specCopies_[first]) return;
    source = specCopies_[first];
    fromCopy = true;
  }
  for (int i = 1; i <= newObjects.Size(); ++i) {
    KyrFace* face = AsFace(newObjects[i]);
    // With the source on the old face itself, assigning to that face would remove the source while
    // the loop still clones it. With the source taken from a copy, the old face has no
    // specification, so it may receive one again.
    if (!face || (!fromCopy && face == oldFace)) continue;
    KyrGMRibbonFaceSpec* given = source->Clone();
    if (!given) continue;
    Assign(given, *face);
    // The face holds its own reference when it took the specification; a copy that no face
    // took dies here.
    given->Release();
  }
}

void KyrRibbonsReorderTracker::PropagateRibbonFaceSpec(KyrOrxJournalList& journal) {
  if (!active_) return;
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  const int level = Level();
  for (KyrOrxJournalItem* item : items) {
    if (!item) continue;
    const int type = item->GetType();
    KyrListPtrKyrIOrxObject olds, news;
    item->GetOldObjects(olds);
    item->GetNewObjects(news);
    // These items must have exactly one old object and at least one new one; every new face then
    // gets a clone of the old face's specification.
    if (type == 23 || type == 24) {
      if (olds.Size() != 1 || news.Size() < 1) continue;
    } else if (type == 25 && level >= KyrOrxVersionLevel_GMTessform_FollowerCells) {
      // Here the shape is reversed, several old objects for one new one, and just the first old
      // object counts. With olds A, B and new C, C gets the specification of A and that of B is
      // not read.
      if (news.Size() != 1 || olds.Size() < 1) continue;
    } else {
      continue;
    }
    if (KyrFace* oldFace = AsFace(olds[1])) PropagateRibbonFaceSpec(oldFace, news);
  }
}

void KyrRibbonsReorderTracker::UpdateWithJournal(KyrOrxJournalList* journal) {
  if (!journal) return;
  for (int l = 1; l <= faceLists_.Size(); ++l) {
    KyrListPtrKyrFace* list = faceLists_[l];
    if (!list) continue;
    // Going backwards keeps the positions still to visit valid when an entry is removed, and
    // images appended at the end are not visited again. Take A, B where B becomes B1, B2 and A has
    // no image: the list turns into A, B2, B1, then B2, B1.
    for (int i = list->Size(); i >= 1; --i) {
      KyrFace* face = (*list)[i];
      KyrListPtrKyrIOrxObject lasts;
      journal->FindLasts(face, lasts);
      // This does nothing on an inactive tracker, while the lists are updated all the same.
      PropagateRibbonFaceSpec(face, lasts);
      KyrListPtrKyrFace images;
      for (int k = 1; k <= lasts.Size(); ++k)
        if (KyrFace* image = dynamic_cast<KyrFace*>(lasts[k])) images.Append(image);
      // A face without any face among its last objects leaves the list. A list emptied this way
      // stays stored, so the positions GetIndex gives for the other lists do not shift.
      if (images.Size() == 0) {
        list->RemovePosition(i);
        continue;
      }
      list->Replace(i, images[images.Size()]);
      for (int k = images.Size() - 1; k >= 1; --k) list->Append(images[k]);
    }
    // Two faces of the list may have merged into the same image, which would then be listed twice.
    list->RemoveDuplicates();
  }
  if (!configuration_ ||
      configuration_->GetOrxLevel("SpecsSuppUpdate") < KyrOrxVersionLevel_GMTessform_SpecTracking)
    return;
  for (int l = 1; l <= supportFaceLists_.Size(); ++l) {
    KyrListPtrKyrFace* list = supportFaceLists_[l];
    if (!list) continue;
    for (int i = list->Size(); i >= 1; --i) {
      KyrFace* face = (*list)[i];
      if (!face) continue;
      KyrOrxObject* impl = face->GetImpl();
      // A face still in a container is kept as it is, even if the journal gives it other last
      // objects; it is removed when the journal gives none.
      if (impl && impl->GetContainer()) {
        KyrListPtrKyrIOrxObject lasts;
        journal->FindLasts(face, lasts);
        if (lasts.Size() == 0) list->RemovePosition(i);
      } else {
        KyrListPtrKyrIOrxObject firsts;
        journal->FindFirsts(face, firsts);
        // The replacement is made only when it is unambiguous. With no first object, several, or
        // one that is not a face, the entry stays unchanged.
        if (firsts.Size() == 1)
          if (KyrFace* first = dynamic_cast<KyrFace*>(firsts[1])) list->Replace(i, first);
      }
    }
  }
}

void KyrRibbonsReorderTracker::Dump(KyrOrxOutput& out) const {
  if (faceLists_.Size() == 0) return;
  out << " KyrRibbonsReorderTracker Tag " << static_cast<int>(GetTag()) << "   "
      << faceLists_.Size() << " Faces Lists:"
      << "\n";
  KyrOrxOutput& trace = KyrOrxOutput::GetErr();
  for (int l = 1; l <= faceLists_.Size(); ++l) {
    out << "  #" << l << " = ";
    const KyrListPtrKyrFace* list = faceLists_[l];
    if (!list) {
      trace << "NULL";
    } else {
      for (int i = 1; i <= list->Size(); ++i) {
        // A null face, or one without an implementation object, is printed as tag 0, so the number
        // of tags still matches the list size.
        KyrOrxObject* impl = (*list)[i] ? (*list)[i]->GetImpl() : nullptr;
        trace << (impl ? impl->GetTag() : 0) << " ";
      }
    }
    trace << "\n";
  }
}
