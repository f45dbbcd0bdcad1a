// Following cells, cell manifolds, declarative manifolds and groups through journals; the test
// that an edge separates faces coming from different recognised groups of the inputs.

#include <climits>
#include <memory>

#include "KyrBody.h"
#include "KyrBodyInputElementAttribute.h"
#include "KyrBodyPersistentBodyAttribute.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrDRepNavigator.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTessformUtilities_Shared.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellInfra.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace {
using KyrGMTessformUtilitiesShared::BoundedFaces;
using KyrGMTessformUtilitiesShared::Invalid;

// Whether every entry of `part` is in `whole` (true for an empty `part`).
bool Within(const KyrListPtrKyrCellManifold& part, const KyrListPtrKyrCellManifold& whole) {
  // Lists count from 1, and Locate answers 0 for an entry that is not there.
  for (KyrCellManifold* manifold : part)
    if (whole.Locate(manifold) == 0) return false;
  return true;
}

bool Within(const KyrListPtrKyrFace& part, const KyrListPtrKyrCell& whole) {
  for (KyrFace* face : part)
    if (whole.Locate(face) == 0) return false;
  return true;
}

// One common face is enough here, whereas Within asks for all of them; if either list is empty the
// answer is false.
bool Meets(const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& set) {
  for (KyrFace* face : faces)
    if (set.Locate(face) != 0) return true;
  return false;
}

// The faces among the first ancestors (one step) of `face` in `journal`, each once.
KyrListPtrKyrFace FirstFaces(KyrFace* face, KyrOrxJournalList* journal) {
  // The journal is dereferenced unchecked, so the caller must have tested it. Ancestors that are
  // not faces are dropped by the cast.
  KyrListPtrKyrIOrxObject firsts;
  journal->FindFirsts(face, firsts, 1);
  KyrListPtrKyrFace faces;
  for (KyrIOrxObject* object : firsts)
    if (auto* found = dynamic_cast<KyrFace*>(object)) faces.Append(found);
  faces.RemoveDuplicates();
  return faces;
}
}  // namespace

// The recognised groups of the inputs are the groups of their live bodies (layer 1, and the
// top groups of layer 2), the persistent faces their persistent-body attributes record, and the
// cells of their input elements; the edge separates two groups when exactly one of its two faces
// comes from inside one of them.
bool KyrGMTessformUtilities::IsEdgeBoundingDifferentsGroupsThroughJournal(
    KyrCell* edgeCell, KyrBody* body, KyrOrxJournalList* journal) {
  auto* edge = dynamic_cast<KyrEdge*>(edgeCell);
  if (!edge || !body || !journal) return false;
  KyrListPtrKyrBody inputs;
  if (KyrBodyInputElementAttribute* attribute =
          KyrBodyInputElementAttribute::GetInputElementAttribute(body))
    attribute->GetInputElements(inputs);

  KyrListPtrKyrCellManifoldGroup groups;
  KyrListPtrKyrFace persistentFaces;
  std::vector<std::unique_ptr<KyrListPtrKyrCell>> elements;
  for (KyrBody* input : inputs) {
    if (!input) {
      // A null input is reported and answered with false; it does not throw as the checks through
      // Invalid do.
      KyrOrxnull("KyrGMTessformUtilities", __LINE__);
      return false;
    }
    if (KyrLiveBody* live = KyrLiveBody::GetLiveBody(input)) {
      KyrCellManifoldGroupLayer* first = KyrCellManifoldGroupLayerCatalog::GetLayer(1);
      KyrCellManifoldGroupLayer* second = KyrCellManifoldGroupLayerCatalog::GetLayer(2);
      KyrListPtrKyrCellManifoldGroup own;
      if (first) live->GetCellManifoldGroups(first, own);
      groups.Append(own);
      own.RemoveAll();
      if (second) live->GetCellManifoldGroups(second, own);
      // Only groups without a parent in the layer are kept, because the members of nested ones are
      // collected through their top group later. When layer 2 is missing the list is empty, so no
      // null layer is passed on here.
      for (KyrCellManifoldGroup* group : own)
        if (!live->GetCellManifoldGroupParent(group, second)) groups.Append(group);
    }
    KyrBodyPersistentBodyAttribute* recorded =
        KyrBodyPersistentBodyAttribute::GetPersistentBodyAttribute(input);
    KyrPersistentBody* persistent = recorded ? recorded->GetPersistentBody() : nullptr;
    KyrPersistentCellInfra* infrastructure = recorded ? recorded->GetPersistentCellInfra() : nullptr;
    if (persistent && infrastructure) {
      KyrListPtrKyrPersistentFace pattern, created;
      recorded->GetFuturePersistentPatternFaces(pattern);
      // Two sets end up in the same list: the faces that represent the recorded pattern, and those
      // that represent the persistent faces created from it. Later tests do not tell them apart.
      infrastructure->GetListOfPersistentFacesRepresentation(persistent, pattern, persistentFaces);
      infrastructure->GetCreatedPersistentFaces(pattern, created, INT_MIN);
      infrastructure->GetListOfPersistentFacesRepresentation(persistent, created, persistentFaces);
    }
  }
  if (groups.Size() == 0 && persistentFaces.Size() == 0 && elements.empty()) return false;

  const KyrListPtrKyrFace bounded = BoundedFaces(edge, body);
  // An edge with one face has no second side, and one with three or more has no single pair to
  // compare, so both give false.
  if (bounded.Size() != 2) return false;
  const KyrListPtrKyrFace firstAncestors = FirstFaces(bounded[1], journal);
  const KyrListPtrKyrFace secondAncestors = FirstFaces(bounded[2], journal);
  KyrListPtrKyrCellManifold firstManifolds, secondManifolds;
  // Ancestors of one face may come from different inputs, so each live body is asked in turn. The
  // lists hold each cell manifold once, and an ancestor without one leaves no trace in them.
  for (KyrBody* input : inputs) {
    KyrLiveBody* live = KyrLiveBody::GetLiveBody(input);
    if (!live) continue;
    for (KyrFace* face : firstAncestors)
      if (KyrCellManifold* holder = live->GetCellManifoldFromCell(face))
        if (firstManifolds.Locate(holder) == 0) firstManifolds.Append(holder);
    for (KyrFace* face : secondAncestors)
      if (KyrCellManifold* holder = live->GetCellManifoldFromCell(face))
        if (secondManifolds.Locate(holder) == 0) secondManifolds.Append(holder);
  }

  bool groupTest = true;
  if (persistentFaces.Size() != 0) {
    const bool firstMeets = Meets(firstAncestors, persistentFaces);
    const bool secondMeets = Meets(secondAncestors, persistentFaces);
    // The recorded faces are tried before the groups. If one side meets them and the other does
    // not, the edge separates. If both do, the groups are not consulted; if neither does, the
    // groups decide.
    if (firstMeets != secondMeets) return true;
    if (firstMeets && secondMeets) groupTest = false;
  }
  if (groupTest) {
    for (KyrCellManifoldGroup* group : groups) {
      if (!group) {
        KyrOrxnull("KyrGMTessformUtilities", __LINE__);
        return false;
      }
      KyrListPtrKyrCellManifold members;
      group->CollectAllCellManifolds(members);
      // Both sides inside, or both outside, is no separation. With members {m1, m3}, a first side
      // {m1} and a second side {m2}, the answers are true and false, so the edge separates. A side
      // without cell manifolds counts as inside every group.
      if (Within(firstManifolds, members) != Within(secondManifolds, members)) return true;
    }
  }
  for (const auto& list : elements)
    if (Within(firstAncestors, *list) != Within(secondAncestors, *list)) return true;
  return false;
}

// Judges the journal by the first item reached, going down through the first entry of nested
// lists, and looks at no other entry. A journal that mixes kinds is thus classified by its head. A
// null or empty journal throws.
bool KyrGMTessformUtilities::IsAJournalOfCells(KyrOrxJournalList* journal) {
  if (!journal) Invalid(__LINE__);
  KyrOrxJournal* entry = journal->Next(nullptr);
  if (!entry) Invalid(__LINE__);
  while (true) {
    if (KyrOrxJournalItem* item = entry->CastToReportItem()) {
      const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
      const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
      // The first ancestor is preferred; the first descendant stands in when the item has no
      // ancestors. An item with neither throws.
      KyrIOrxObject* object = firsts.Size() > 0 ? firsts[1] : lasts.Size() > 0 ? lasts[1] : nullptr;
      if (!object) Invalid(__LINE__);
      return dynamic_cast<KyrCell*>(object) != nullptr;
    }
    KyrOrxJournalList* nested = entry->CastToReportList();
    if (!nested) Invalid(__LINE__);
    entry = nested->Next(nullptr);
    // An empty nested list says nothing against cells, so it is accepted, whereas an empty outer
    // journal has already thrown.
    if (!entry) return true;
  }
}

namespace {
// Shared search of FindFirsts and FindLasts; `backward` selects the direction. The result replaces
// `out` and keeps repeats. Because the journal's kind is checked first, an empty journal throws
// here and does not give an empty result.
void FindCells(KyrCell* cell, KyrOrxJournalList* journal, KyrListPtrKyrCell& out, bool backward) {
  if (!cell || !journal) Invalid(__LINE__);
  out.RemoveAll();
  if (!KyrGMTessformUtilities::IsAJournalOfCells(journal)) Invalid(__LINE__);
  KyrListPtrKyrIOrxObject found;
  if (backward)
    journal->FindFirsts(cell, found, 1);
  else
    journal->FindLasts(cell, found, 1);
  for (KyrIOrxObject* object : found) {
    auto* foundCell = dynamic_cast<KyrCell*>(object);
    // The check above saw only one item, so a result that is no cell can still turn up and is
    // refused here.
    if (!foundCell) Invalid(__LINE__);
    out.Append(foundCell);
  }
}
}  // namespace

void KyrGMTessformUtilities::FindFirsts(KyrCell* cell, KyrOrxJournalList* journal,
                                        KyrListPtrKyrCell& out) {
  FindCells(cell, journal, out, true);
}

void KyrGMTessformUtilities::FindLasts(KyrCell* cell, KyrOrxJournalList* journal,
                                       KyrListPtrKyrCell& out) {
  FindCells(cell, journal, out, false);
}

// Appends to `out` the images of each face other than the face itself, so a face that is only its
// own image adds nothing. Repeats are removed per face only: if two faces merge into one, that one
// is appended twice.
void KyrGMTessformUtilities::GetLastFaces(const KyrListPtrKyrFace& faces, KyrOrxJournalList* journal,
                                          KyrListPtrKyrFace& out) {
  if (!journal) Invalid(__LINE__);
  for (KyrFace* face : faces) {
    if (!face) continue;
    KyrListPtrKyrIOrxObject images;
    journal->FindLasts(face, images, 1);
    KyrListPtrKyrFace own;
    for (KyrIOrxObject* image : images)
      if (auto* imageFace = dynamic_cast<KyrFace*>(image))
        if (imageFace != face && own.Locate(imageFace) == 0) own.Append(imageFace);
    out.Append(own);
  }
}

void KyrGMTessformUtilities::GetFirstsCellsFromCellManifold(KyrCellManifold* manifold,
                                                            KyrOrxJournalList* journal,
                                                            KyrListPtrKyrCell& out) {
  if (!journal) Invalid(__LINE__);
  if (!manifold) Invalid(__LINE__);
  KyrListPtrKyrIOrxObject images;
  // The search runs forward: the cells gathered are those of the last images of the cell manifold.
  // Without any image `out` is left as it was, and cells are added to its earlier content.
  journal->FindLasts(manifold, images, 1);
  KyrListPtrKyrCellManifold found;
  for (KyrIOrxObject* image : images)
    if (auto* imageManifold = dynamic_cast<KyrCellManifold*>(image))
      if (found.Locate(imageManifold) == 0) found.Append(imageManifold);
  // When the manifold is listed among several images, only the others count: {m, m1} gives the
  // cells of m1. As the sole image it is kept, and {m} gives the cells of m.
  if (found.Size() > 1) found.RemoveValue(manifold);
  for (KyrCellManifold* imageManifold : found) imageManifold->GetCells(out);
}

void KyrGMTessformUtilities::GetFacesFromOnlyOneParent(KyrOrxJournalList* journal,
                                                       KyrListPtrKyrFace& out) {
  if (!journal) Invalid(__LINE__);
  journal->Tass();
  for (KyrOrxJournal* entry = journal->Next(nullptr); entry; entry = journal->Next(entry)) {
    KyrOrxJournalItem* item = entry->CastToReportItem();
    // Nested lists, inactive entries and items with several ancestors are passed over. An item
    // without any ancestor passes the test, so faces that appear from nothing are returned as
    // well.
    if (!item || !entry->IsActive() || item->GetFirstObjs().Size() > 1) continue;
    KyrListPtrKyrFace own;
    for (KyrIOrxObject* child : item->GetLastObjs())
      if (auto* face = dynamic_cast<KyrFace*>(child))
        if (own.Locate(face) == 0) own.Append(face);
    out.Append(own);
  }
}

// A null face or journal gives an empty result and no throw, which UpdateFacesWithJournal and
// UpdateEdgeWithJournal rely on when they pass their journal on unchecked.
void KyrGMTessformUtilities::UpdateFaceWithJournal(KyrFace* face, KyrOrxJournalList* journal,
                                                   KyrListPtrKyrFace& out) {
  out.RemoveAll();
  if (!face || !journal) return;
  KyrListPtrKyrIOrxObject images;
  journal->FindLasts(face, images, 0);
  for (KyrIOrxObject* image : images)
    if (auto* imageFace = dynamic_cast<KyrFace*>(image)) out.Append(imageFace);
  out.RemoveDuplicates();
}

void KyrGMTessformUtilities::UpdateFacesWithJournal(const KyrListPtrKyrFace& faces,
                                                    KyrOrxJournalList* journal,
                                                    KyrListPtrKyrFace& out) {
  out.RemoveAll();
  for (KyrFace* face : faces) {
    if (!face) continue;
    KyrListPtrKyrFace own;
    UpdateFaceWithJournal(face, journal, own);
    out.Append(own);
  }
  // Different faces may share an image: with f1 giving a and b, and f2 giving b, the result is a
  // and b.
  out.RemoveDuplicates();
}

void KyrGMTessformUtilities::UpdateEdgeWithJournal(KyrEdge* edge, KyrBody* body,
                                                   KyrOrxJournalList* journal,
                                                   KyrListPtrKyrEdge& out) {
  out.RemoveAll();
  if (!edge || !body) return;
  const KyrListPtrKyrFace faces = BoundedFaces(edge, body);
  // The edge itself is not looked up in the journal; it is found again between the images of its
  // two faces. With any other number of faces there is no such pair, and the result stays empty.
  if (faces.Size() != 2) return;
  KyrListPtrKyrFace first, second;
  UpdateFaceWithJournal(faces[1], journal, first);
  UpdateFaceWithJournal(faces[2], journal, second);
  for (KyrFace* a : first)
    for (KyrFace* b : second) {
      // When both faces have merged into the same image, no edge lies between them any more, so
      // that pair is skipped.
      if (!a || !b || a == b) continue;
      KyrListPtrKyrEdge ofA, ofB;
      GetBorders(a, ofA);
      GetBorders(b, ofB);
      // With borders {e1, e2} for one image and {e2, e3} for the other, e2 is the image edge. The
      // test on `out` keeps an edge found through several pairs from being added twice.
      for (KyrEdge* common : ofA)
        if (common && ofB.Locate(common) != 0 && out.Locate(common) == 0) out.Append(common);
    }
}

void KyrGMTessformUtilities::UpdateEdgesWithJournal(const KyrListPtrKyrEdge& edges, KyrBody* body,
                                                    KyrOrxJournalList* journal,
                                                    KyrListPtrKyrEdge& out) {
  out.RemoveAll();
  for (KyrEdge* edge : edges) {
    if (!edge) continue;
    KyrListPtrKyrEdge own;
    UpdateEdgeWithJournal(edge, body, journal, own);
    out.Append(own);
  }
  out.RemoveDuplicates();
}

// An edge with two faces can be found again through them, as UpdateEdgeWithJournal does. One with
// fewer cannot, so outside volumic bodies it has to be followed itself.
bool KyrGMTessformUtilities::IsEdgeToBeFollowed(KyrEdge* edge, KyrBody* body) {
  if (body && KyrtfoBodyUtil::IsVolumic(body)) return false;
  return BoundedFaces(edge, body).Size() < 2;
}

bool KyrGMTessformUtilities::IsVertexToBeFollowed(KyrVertex* vertex, KyrBody* body,
                                                  KyrSoftwareConfiguration* configuration) {
  // This test comes before the null check, so a null vertex with a volumic body gives false, while
  // with any other body it throws.
  if (body && KyrtfoBodyUtil::IsVolumic(body)) return false;
  if (!vertex || !body) Invalid(__LINE__);
  KyrListPtrKyrEdge edges;
  GetAdjacentEdges(configuration, vertex, body, edges);
  return edges.Size() < 2;
}

KyrCellManifold* KyrGMTessformUtilities::GetImageCellManifold(KyrCellManifold* manifold,
                                                              KyrOrxJournalList* journal,
                                                              int request) {
  if (!manifold) Invalid(__LINE__);
  if (!journal) Invalid(__LINE__);
  KyrListPtrKyrIOrxObject images;
  journal->FindLasts(manifold, images, request);
  if (images.Size() == 0) return nullptr;
  // No image is a valid answer and gives null. Several images, or a single one that is no cell
  // manifold, throw, so this form suits only manifolds that are not split.
  auto* image = images.Size() == 1 ? dynamic_cast<KyrCellManifold*>(images[1]) : nullptr;
  if (!image) Invalid(__LINE__);
  return image;
}

// The tolerant form: a null journal gives an empty result, null manifolds are skipped and several
// images are accepted. Images of another dimension are left out, so a manifold of dimension 2 with
// images of dimensions 2 and 1 keeps only the first.
void KyrGMTessformUtilities::GetImageCellManifold(const KyrListPtrKyrCellManifold& manifolds,
                                                  KyrOrxJournalList* journal,
                                                  KyrListPtrKyrCellManifold& out, int request) {
  out.RemoveAll();
  if (!journal) return;
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) continue;
    KyrListPtrKyrIOrxObject images;
    journal->FindLasts(manifold, images, request);
    for (KyrIOrxObject* image : images)
      if (auto* imageManifold = dynamic_cast<KyrCellManifold*>(image))
        if (imageManifold->GetDimension() == manifold->GetDimension()) out.Append(imageManifold);
  }
  out.RemoveDuplicates();
}

void KyrGMTessformUtilities::FollowDeclarativeManifolds(KyrDeclarativeManifold* manifold,
                                                        KyrLiveBody* input, KyrLiveBody* output,
                                                        KyrOrxJournalList* journal,
                                                        KyrListPtrKyrDeclarativeManifold& out,
                                                        bool sameType) {
  KyrListPtrKyrDeclarativeManifold one;
  one.Append(manifold);
  FollowDeclarativeManifoldsList(one, input, output, journal, out, sameType);
}

void KyrGMTessformUtilities::FollowDeclarativeManifoldsList(
    const KyrListPtrKyrDeclarativeManifold& manifolds, KyrLiveBody* input, KyrLiveBody* output,
    KyrOrxJournalList* journal, KyrListPtrKyrDeclarativeManifold& out, bool sameType) {
  if (!input || !output || !journal) Invalid(__LINE__);
  // `out` must not be the list given as `manifolds`, since it is emptied before that list is read.
  out.RemoveAll();
  // Within one live body nothing has to be followed, so the input is handed back as it is, without
  // the checks and the removal of repeats done below.
  if (output == input) {
    out = manifolds;
    return;
  }
  KyrListPtrKyrDeclarativeManifold present;
  output->GetDeclarativeManifolds(present);
  KyrListPtrKyrDeclarativeManifold toFollow;
  for (KyrDeclarativeManifold* manifold : manifolds) {
    if (!manifold) Invalid(__LINE__);
    // A manifold that still exists in the output stands for itself, and the journal is not
    // consulted for it. Only the others are followed through their cell manifolds.
    if (present.Locate(manifold) != 0)
      out.Append(manifold);
    else
      toFollow.Append(manifold);
  }
  for (KyrDeclarativeManifold* manifold : toFollow) {
    KyrListPtrKyrCellManifold own;
    manifold->GetCellManifolds(own);
    for (KyrCellManifold* cellManifold : own) {
      if (!cellManifold) Invalid(__LINE__);
      KyrListPtrKyrIOrxObject images;
      journal->FindLasts(cellManifold, images, 0);
      KyrListPtrKyrDeclarativeManifold owners;
      for (KyrIOrxObject* image : images)
        if (auto* imageManifold = dynamic_cast<KyrCellManifold*>(image))
          owners.Append(imageManifold->GetDeclarativeManifold());
      owners.RemoveDuplicates();
      for (KyrDeclarativeManifold* owner : owners) {
        // Without the type condition each owner is passed on, including a null one from an image
        // that has no declarative manifold. With it, a null owner throws.
        if (!sameType) {
          out.Append(owner);
          continue;
        }
        if (!owner) Invalid(__LINE__);
        if (HaveDeclarativeManifoldsSameType(owner, manifold)) out.Append(owner);
      }
    }
  }
  // Several cell manifolds of one source usually lead to the same owner, which must be reported
  // once.
  out.RemoveDuplicates();
}

void KyrGMTessformUtilities::FollowCellManifoldGroups(const KyrListPtrKyrCellManifoldGroup& groups,
                                                      KyrLiveBody* input, KyrLiveBody* output,
                                                      KyrOrxJournalList* journal,
                                                      KyrListPtrKyrCellManifoldGroup& out) {
  if (!input || !output || !journal) Invalid(__LINE__);
  // As for declarative manifolds, the output list must be a different one from the input list,
  // which is read only after this.
  out.RemoveAll();
  if (output == input) {
    out = groups;
    return;
  }
  KyrListPtrKyrCellManifoldGroup present;
  output->GetAllCellManifoldGroups(present);
  KyrListPtrKyrCellManifoldGroup toFollow;
  for (KyrCellManifoldGroup* group : groups) {
    if (!group) Invalid(__LINE__);
    if (present.Locate(group) != 0)
      out.Append(group);
    else
      toFollow.Append(group);
  }
  if (toFollow.Size() == 0) return;
  for (KyrCellManifoldGroup* group : toFollow) {
    // The layer and the attribute of the source group are needed below: the layer says where to
    // look for holders in the output, the attribute which of them match.
    KyrCellManifoldGroupLayer* layer = KyrDRepNavigator::GetGroupLayerFromCellManifoldGroup(group);
    if (!layer) Invalid(__LINE__);
    KyrManifoldAttribute* attribute = group->GetManifoldAttribute();
    if (!attribute) Invalid(__LINE__);
    KyrListPtrKyrCellManifold members;
    group->CollectAllCellManifolds(members);
    for (KyrCellManifold* member : members) {
      if (!member) Invalid(__LINE__);
      KyrListPtrKyrIOrxObject images;
      journal->FindLasts(member, images, 0);
      for (KyrIOrxObject* image : images) {
        auto* imageManifold = dynamic_cast<KyrCellManifold*>(image);
        // Stricter than the search for declarative manifolds, which ignores images that are no
        // cell manifolds.
        if (!imageManifold) Invalid(__LINE__);
        KyrCellManifoldGroup* holder = output->GetCellManifoldGroupFromCellManifold(imageManifold, layer);
        // Climbs from the group that holds the image towards its ancestors and stops at the
        // nearest one of the same type. If the holder differs but its parent matches, the parent
        // is taken; if none matches up to the top, the image adds nothing.
        while (holder) {
          KyrManifoldAttribute* own = holder->GetManifoldAttribute();
          if (!own) Invalid(__LINE__);
          if (own->HaveSameType(*attribute)) {
            if (out.Locate(holder) == 0) out.Append(holder);
            break;
          }
          holder = output->GetCellManifoldGroupParent(holder, layer);
        }
      }
    }
  }
}

bool KyrGMTessformUtilities::FromSameOperator(KyrGMLiveContextualFeatureFollower* follower,
                                              int32_t number) {
  // Number 0 puts no condition on the operator and accepts even a null follower, so this test must
  // come before the null check.
  if (number == 0) return true;
  if (!follower) return false;
  const int32_t own = follower->GetNumOperatorIdForFollowers();
  return own != 0 && own == number;
}

void KyrGMTessformUtilities::ComputeImage(KyrCloneManager& manager, const KyrListPtrKyrFace& faces,
                                          KyrListPtrKyrFace& images) {
  images.RemoveAll();
  // One entry is appended per face, null where the face is null or its image is no face, so entry
  // i of `images` still belongs to entry i of `faces`.
  for (KyrFace* face : faces)
    images.Append(face ? dynamic_cast<KyrFace*>(manager.ComputeImage(face)) : nullptr);
}

// Appends the cell manifolds without clearing or removing repeats; GetAllLeaves wraps it to do
// both. A null group throws.
void KyrGMTessformUtilities::GetReps(const KyrListPtrKyrCellManifoldGroup& groups,
                                     KyrListPtrKyrCellManifold& manifolds) {
  for (KyrCellManifoldGroup* group : groups) {
    if (!group) Invalid(__LINE__);
    group->CollectAllCellManifolds(manifolds);
  }
}

void KyrGMTessformUtilities::GetAllLeaves(const KyrListPtrKyrCellManifoldGroup& groups,
                                          KyrListPtrKyrCellManifold& manifolds) {
  manifolds.RemoveAll();
  GetReps(groups, manifolds);
  manifolds.RemoveDuplicates();
}

void KyrGMTessformUtilities::GetAllSons(KyrCellManifoldGroup* group,
                                        KyrListPtrKyrCellManifoldGroup& sons) {
  KyrListPtrKyrCellManifoldGroup level;
  level.Append(group);
  // The bound on the depth ends the walk even if groups led back to themselves; whatever lies
  // deeper than 50 levels is left out.
  for (int depth = 0; depth < 50 && level.Size() > 0; ++depth) {
    KyrListPtrKyrCellManifoldGroup next;
    for (KyrCellManifoldGroup* current : level) {
      if (!current) Invalid(__LINE__);
      KyrListPtrKyrCellManifoldGroup own;
      current->GetSons(own);
      if (own.Size() > 0 && own[1]) {
        sons.Append(own[1]);
        next.Append(own[1]);
      }
    }
    level = next;
  }
  // Removes repeats from the whole list, including entries the caller had in it before the call,
  // since `sons` is not cleared at the start.
  sons.RemoveDuplicates();
}

bool KyrGMTessformUtilities::HaveDeclarativeManifoldsSameType(KyrDeclarativeManifold* first,
                                                              KyrDeclarativeManifold* second) {
  if (!first || !second) Invalid(__LINE__);
  if (first == second) return true;
  using Cast = bool (*)(KyrDeclarativeManifold*);
  // Each entry asks whether a manifold can be seen as one kind. A new kind must be added here,
  // because two different manifolds of a kind that is not listed compare as different. The lambdas
  // capture nothing, which lets them convert to plain function pointers.
  static const Cast kinds[] = {
      [](KyrDeclarativeManifold* m) { return m->GetAsDatumManifold() != nullptr; },
      [](KyrDeclarativeManifold* m) { return m->GetAsSubdivisionManifold() != nullptr; },
      [](KyrDeclarativeManifold* m) { return m->GetAsPlaneManifold() != nullptr; },
      [](KyrDeclarativeManifold* m) { return m->GetAsCylinderManifold() != nullptr; },
      [](KyrDeclarativeManifold* m) { return m->GetAsSphereManifold() != nullptr; },
      [](KyrDeclarativeManifold* m) { return m->GetAsConeManifold() != nullptr; },
      [](KyrDeclarativeManifold* m) { return m->GetAsTorusManifold() != nullptr; },
      [](KyrDeclarativeManifold* m) { return m->GetAsBoneChamfer() != nullptr; },
      [](KyrDeclarativeManifold* m) { return m->GetAsBoneFillet() != nullptr; },
      [](KyrDeclarativeManifold* m) { return m->GetAsJointFillet() != nullptr; },
      [](KyrDeclarativeManifold* m) { return m->GetAsDraftManifold() != nullptr; },
      [](KyrDeclarativeManifold* m) { return m->GetAsButtonManifold() != nullptr; },
  };
  // One kind that both share is enough: two cylinders match at the cylinder entry, while a plane
  // and a cone find no entry that accepts both unless they share another kind.
  for (Cast kind : kinds)
    if (kind(first) && kind(second)) return true;
  return false;
}
