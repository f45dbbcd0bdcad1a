// The group carrier's decisions around the leaves of a carried group: the context images, the
// merger checks, the groups to inevitably change and the up-to-date status; and the two
// comparisons of an image group with its parent group.

#include <cstdio>
#include <exception>
#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrCellManifoldGroupOrx.h"
#include "KyrCellManifoldGroupUtilities.h"
#include "KyrDomain.h"
#include "live/KyrCellManifoldGroupNavigator.h"
#include "KyrTopData.h"
#include "KyrDRepNavigator.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxCellTracker.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrVqDomain.h"
#include "KyrTFOTrace.h"
#include "KyrTopTools.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoUpToDatePannier.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroupAttribute.h"
#include "live/KyrManifoldGroups.h"

// Decides what becomes of a carried group's leaves and contexts in the output body, and compares
// image groups with their parent groups. Context images are gathered from the groups' contexts, by
// an attribute or by the common path, while a separate step narrows candidates to those connected
// to the leaves. The merger checks trace the border edges of an image back to a parent manifold
// through a cell tracker. The update status depends on order: the attributes compute first, then
// SetUpToDateStatus reads the lists out of the shared pannier_. The groups to inevitably change
// are computed once per carrier and kept in inevitable_, which CMGNeedsToBeUpdated searches.
KYR_DEFINE_POOL(KyrCellManifoldGroupCarrierUtilities, kyrorxPoolTEMP, 2)

namespace {
constexpr int kTraceRemoveFeature = 11;

// The caller passes its own __LINE__, because written here it would give the same line for every
// failure. As the function does not return, callers can use the checked pointers straight after
// the test.
[[noreturn]] void InvalidData(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// A null object, or one without an implementation, gives 0, so the traces can list such entries
// without a test of their own.
int TagOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

// The status is handed on because the caller gives up its search when it is KYR_E_FAIL; the vertex
// variant below has no status to hand on.
long ConnectedThroughBoneFillet(KyrLiveBody* live, const KyrListPtrKyrCellManifold& leaves,
                                KyrListPtrKyrCellManifold& out) {
  return KyrGMTessformUtilities::GetConnectedCellManifoldsThroughBoneFillet(live, leaves, out);
}
void ConnectedThroughVertices(KyrLiveBody* live, const KyrListPtrKyrCellManifold& leaves,
                              KyrListPtrKyrCellManifold& out) {
  KyrGMTessformUtilities::GetConnectedCellManifoldsThroughVertices(live, leaves, out);
}
bool ConnectedToAnotherWithDifferentType(const KyrListPtrKyrCellManifold& manifolds,
                                         const KyrListValShort& types,
                                         KyrListPtrKyrCellManifold& out, KyrListValShort& outTypes) {
  return KyrGMTessformUtilities::GetCMConnectedToAnotherWithDifferentType(manifolds, types, out,
                                                                          outTypes);
}
// The application of the run: sheet metal or carton (the manager's answers).
bool IsSheetMetalOrCarton(KyrCellManifoldsManager* manager) {
  // A missing manager counts as neither application.
  return manager && (manager->IsSHMApplication() || manager->IsCartonApplication());
}

// The faces among the cells of `manifold` (a null cell is reported in `nullCell`); `nonFace`
// tells whether a cell that is not a face was met.
void FacesOf(KyrCellManifold* manifold, KyrListPtrKyrFace& faces, bool& nullCell, bool& nonFace) {
  // Both flags are raised here but not reset, so one pair can collect over several calls;
  // MergerCheck does this for the image and then the parent. A null cell raises its own flag and
  // is not counted as a non-face.
  KyrListPtrKyrCell cells;
  manifold->GetCells(cells);
  for (int i = 1; i <= cells.Size(); ++i) {
    if (!cells[i]) {
      nullCell = true;
      continue;
    }
    auto* face = dynamic_cast<KyrFace*>(cells[i]);
    if (face)
      faces.Append(face);
    else
      nonFace = true;
  }
}

// The edges that bound exactly one of `faces`.
void BorderEdges(const KyrListPtrKyrFace& faces, KyrListPtrKyrEdge& borders) {
  // Collects the edges of the faces with their repetitions and keeps those met once. Two faces of
  // four edges each that share one edge give eight entries; the shared edge is counted twice and
  // drops out, which leaves six borders.
  KyrListPtrKyrEdge all;
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrListPtrKyrEdge own;
    KyrGMTessformUtilities::GetBorders(faces[i], own);
    all.Append(own);
  }
  for (int i = 1; i <= all.Size(); ++i) {
    int count = 0;
    for (int k = 1; k <= all.Size(); ++k)
      if (all[k] == all[i]) ++count;
    if (count == 1) borders.Append(all[i]);
  }
}

// An empty source list meets nothing, so a cell whose origin is not found fails this test rather
// than passing it.
bool Meets(const KyrListPtrKyrCell& sources, const KyrListPtrKyrCell& cells) {
  for (int i = 1; i <= sources.Size(); ++i)
    if (cells.Locate(sources[i]) != 0) return true;
  return false;
}

// `one` is a format with a single %d for the tag, while `several` is printed as it stands. An
// empty list also takes the second form and leaves a heading with no tags under it.
void TraceList(KyrOrxOutput& out, const KyrListPtrKyrCellManifold& list, const char* one,
               const char* several) {
  char text[96];
  if (list.Size() == 1) {
    std::snprintf(text, sizeof text, one, TagOf(list[1]));
    out << text << "\n";
    return;
  }
  out << several << "\n";
  for (int i = 1; i <= list.Size(); ++i) {
    std::snprintf(text, sizeof text, "%d", TagOf(list[i]));
    out << text << "\n";
  }
}

// Whether two lists of cell manifolds are the same lists, or hold the same cells.
bool SameCellManifolds(const KyrListPtrKyrCellManifold& first,
                       const KyrListPtrKyrCellManifold& second) {
  if (KyrGMTessformUtilities::AreSameLists(first, second)) return true;
  // Different manifolds can hold the same cells, so the cells decide when the lists differ. Both
  // sizes must match the common part: {a, b} against {b, a} gives 2, 2 and 2 and is the same, {a,
  // b, c} against {a, b} gives 2 common out of 3 and is not.
  KyrListPtrKyrCell firstCells, secondCells, common;
  KyrGMTessformUtilities::GetAllCells(first, firstCells, -1);
  KyrGMTessformUtilities::GetAllCells(second, secondCells, -1);
  KyrGMTessformUtilities::Intersection(firstCells, secondCells, common);
  return common.Size() == firstCells.Size() && common.Size() == secondCells.Size();
}
}  // namespace

// ---- Context images.

long KyrCellManifoldGroupCarrier::ManageContextImages(KyrListPtrKyrCellManifoldGroup groups,
                                                      KyrListPtrKyrCellManifold& images,
                                                      KyrListValShort& types, bool& typesUsable,
                                                      bool& contextsUnchanged, bool& contextLost) {
  // The attribute of the groups has the first say, and a status other than KYR_E_FAIL ends the
  // work, with contextLost left as the caller set it. The common path is the fallback. Both paths
  // return 0, so callers read the outcome from the reference parameters.
  if (KyrManifoldGroupAttribute* attribute =
          KyrCellManifoldGroupUtilities::GetManifoldGroupAttribute(groups)) {
    const long status = attribute->ManageContextImages(groups, this, images, types, typesUsable,
                                                       contextsUnchanged);
    if (status != KYR_E_FAIL) return 0;
  }
  ManageContextImages_Common(groups, images, types, typesUsable, contextsUnchanged, contextLost);
  return 0;
}

long KyrCellManifoldGroupCarrier::ManageContextImages_Common(
    KyrListPtrKyrCellManifoldGroup groups, KyrListPtrKyrCellManifold& images,
    KyrListValShort& types, bool& typesUsable, bool& contextsUnchanged, bool& contextLost) {
  // Walks group by group and context by context, adding the images found to the lists the caller
  // passes in. typesUsable and contextsUnchanged can only be lowered here and contextLost only
  // raised, so the caller must give them their starting values.
  KyrListValShort parentTypes;
  for (int g = 1; g <= groups.Size(); ++g) {
    if (!groups[g]) continue;
    KyrCellManifoldGroupOrx* impl = KyrCellManifoldGroupOrx::Implementation(groups[g]);
    if (!impl) return KYR_E_FAIL;
    KyrCellManifoldGroupLayer* layer = impl->GetGroupLayer();
    KyrListPtrKyrCellManifold contexts;
    KyrListValShort contextTypes;
    impl->GetContexts(contexts, contextTypes);
    parentTypes.Append(contextTypes);
    // Types are read by the position of their context, so the two lists must have one length. Once
    // a group breaks this, or has no types, no type is appended for it or for the groups after it.
    if (contextTypes.Size() == 0 || contextTypes.Size() != contexts.Size()) typesUsable = false;
    for (int c = 1; c <= contexts.Size(); ++c) {
      if (!contexts[c]) continue;
      KyrListPtrKyrCellManifold found;
      ImagesOf(contexts[c], layer, found);
      for (int k = 1; k <= found.Size(); ++k) {
        KyrCellManifold* image = found[k];
        if (!image) continue;
        // Locate gives a position counted from 1, and 0 when the image is new. The later bound on
        // `at` guards the read of types[at] when the image list is longer than the type list.
        const int at = images.Locate(image);
        if (at == 0) {
          images.Append(image);
          if (typesUsable) types.Append(contextTypes[c]);
        } else if (typesUsable && at <= types.Size() && types[at] != contextTypes[c]) {
          // One image reached with two types is listed once per type.
          images.Append(image);
          types.Append(contextTypes[c]);
        }
      }
    }
    KyrListPtrKyrCellManifold common;
    // The contexts stay unchanged when the common part is as large as both lists. Contexts {a, b}
    // with images {a, b} give 2, 2 and 2; with images {a, b, c} the sizes are 2, 2 and 3, and the
    // flag is lowered.
    KyrGMTessformUtilities::Intersection(contexts, images, common);
    if (common.Size() != contexts.Size() || common.Size() != images.Size())
      contextsUnchanged = false;
  }
  // The loss is judged by comparing the types of both sides, which means nothing when the image
  // types were not recorded for every group.
  if (typesUsable) ComputeContextLostOfType(parentTypes, types, contextLost);
  return 0;
}

void KyrCellManifoldGroupCarrier::ComputeContextLostOfType(const KyrListValShort& parentTypes,
                                                           const KyrListValShort& imageTypes,
                                                           bool& contextLost) {
  // Only the sign of a type counts here, and zero goes with the positive ones. Parent types {1,
  // -1} with image types {1, 0} mean a loss, as no negative type is left; an empty parent list
  // cannot lose anything.
  auto signs = [](const KyrListValShort& types, bool& negative, bool& nonNegative) {
    negative = nonNegative = false;
    // The conditional expression selects which of the two flags is assigned, so one pass settles
    // both.
    for (int i = 1; i <= types.Size(); ++i) (types[i] < 0 ? negative : nonNegative) = true;
  };
  bool parentNegative = false, parentNonNegative = false;
  bool imageNegative = false, imageNonNegative = false;
  signs(parentTypes, parentNegative, parentNonNegative);
  signs(imageTypes, imageNegative, imageNonNegative);
  if ((parentNonNegative && !imageNonNegative) || (parentNegative && !imageNegative))
    contextLost = true;
}

void KyrCellManifoldGroupCarrier::New_GetContextImageListAccordingToLeaveImageList(
    const KyrListPtrKyrCellManifold& leaves, const KyrListValShort*,
    const KyrListPtrKyrCellManifold& candidates, const KyrListValShort* candidateTypes,
    KyrCellManifoldGroupLayer* layer, KyrListPtrKyrCellManifold& contexts,
    KyrListValShort& contextTypes) {
  KyrLiveBody* output = GetOutputLiveBody();
  if (!output) InvalidData(__LINE__);
  // On this return and on the failure below, contexts and contextTypes keep what the caller had in
  // them; further down they are overwritten.
  if (candidates.Size() == 0) return;
  KyrListPtrKyrCellManifold connected;
  if (ConnectedThroughBoneFillet(output, leaves, connected) == KYR_E_FAIL) return;
  if (!HaveCellManifoldManager() || !layer) InvalidData(__LINE__);
  const bool sheetMetalOrCarton = IsSheetMetalOrCarton(GetCellManifoldsManager());
  KyrListPtrKyrCellManifold kept, aside;
  KyrListValShort keptTypes, asideTypes;
  // Without candidate types the count is 0 and no candidate is examined, so both result lists come
  // out empty, even after the vertex search at the end.
  const int count = candidateTypes ? candidateTypes->Size() : 0;
  for (int i = 1; i <= count && i <= candidates.Size(); ++i) {
    if (connected.Locate(candidates[i]) != 0) {
      kept.Append(candidates[i]);
      keptTypes.Append((*candidateTypes)[i]);
    } else if (sheetMetalOrCarton) {
      // For sheet metal and carton, an unconnected candidate is not dropped yet: it may still be
      // reached through another candidate of a different type.
      aside.Append(candidates[i]);
      asideTypes.Append((*candidateTypes)[i]);
    }
  }
  contexts = kept;
  contextTypes = keptTypes;
  if (sheetMetalOrCarton && aside.Size() > 0) {
    KyrListPtrKyrCellManifold more;
    KyrListValShort moreTypes;
    // The manifolds found come with types of their own, and the two lists are extended together so
    // that position i keeps meaning one context and its type.
    if (ConnectedToAnotherWithDifferentType(aside, asideTypes, more, moreTypes)) {
      contexts.Append(more);
      contextTypes.Append(moreTypes);
    }
  }
  // Connection through vertices is a last resort, tried when the search above found nothing and
  // the layer permits it. The flag is local because this caller has no use for it afterwards.
  if (contexts.Size() == 0 && layer->AllowsContextThroughVertexConnection()) {
    bool typesUsable = true;
    FindImageContextThroughVertexConnection(output, leaves, candidates, candidateTypes, layer,
                                            contexts, contextTypes, typesUsable);
  }
}

void KyrCellManifoldGroupCarrier::FindImageContextThroughVertexConnection(
    KyrLiveBody* liveBody, const KyrListPtrKyrCellManifold& leaves,
    const KyrListPtrKyrCellManifold& candidates, const KyrListValShort* candidateTypes,
    KyrCellManifoldGroupLayer* layer, KyrListPtrKyrCellManifold& contexts,
    KyrListValShort& contextTypes, bool& typesUsable) {
  if (!layer) InvalidData(__LINE__);
  KyrListPtrKyrCellManifold connected;
  ConnectedThroughVertices(liveBody, leaves, connected);
  const int count = candidateTypes ? candidateTypes->Size() : 0;
  // A mismatch in length stops the use of types but not the search. With three candidates and two
  // types, the first two candidates are examined and contextTypes stays as it was passed in.
  if (candidates.Size() != count) typesUsable = false;
  KyrListPtrKyrCellManifold kept, aside;
  KyrListValShort keptTypes, asideTypes;
  for (int i = 1; i <= count && i <= candidates.Size(); ++i) {
    if (connected.Locate(candidates[i]) != 0) {
      kept.Append(candidates[i]);
      if (typesUsable) keptTypes.Append((*candidateTypes)[i]);
    } else if (layer->AllowsContextsOfOtherType()) {
      aside.Append(candidates[i]);
      asideTypes.Append((*candidateTypes)[i]);
    }
  }
  contexts = kept;
  // The types are replaced under the same condition as they were collected, so an unusable set
  // does not wipe out the caller's list.
  if (typesUsable && candidateTypes) contextTypes = keptTypes;
  if (layer->AllowsContextsOfOtherType() && aside.Size() > 0) {
    KyrListPtrKyrCellManifold more;
    KyrListValShort moreTypes;
    if (ConnectedToAnotherWithDifferentType(aside, asideTypes, more, moreTypes)) {
      contexts.Append(more);
      if (typesUsable) contextTypes.Append(moreTypes);
    }
  }
}

// ---- Merger checks.

long KyrCellManifoldGroupCarrier::MergerCheck(KyrCellManifold* image, KyrCellManifold* parent,
                                              bool parentInGroup) {
  // Tests that the border of the image still descends from the parent: each border edge of the
  // image must have a source among the parent's faces or border edges. The result is 0 or
  // KYR_E_FAIL. parentInGroup selects how a stray edge is treated: with a second look at the
  // neighbouring face, or by the cutting mode.
  KyrLiveBody* output = image && parent ? GetOutputLiveBody() : nullptr;
  if (!image || !parent || !output) InvalidData(__LINE__);
  KyrBody* outputBody = output->GetBody();
  KyrListPtrKyrFace imageFaces, parentFaces;
  bool nullCell = false, nonFace = false;
  FacesOf(image, imageFaces, nullCell, nonFace);
  FacesOf(parent, parentFaces, nullCell, nonFace);
  // A null cell fails the check in both cases. Cells that are not faces fail it only for a parent
  // in the group; otherwise they are simply left out of the face lists.
  if (nullCell || (parentInGroup && nonFace)) return KYR_E_FAIL;
  KyrListPtrKyrEdge imageBorders, parentBorders;
  BorderEdges(imageFaces, imageBorders);
  BorderEdges(parentFaces, parentBorders);
  // An edge of the image may come from a border edge of the parent or arise on one of its faces,
  // so both kinds are accepted as sources.
  KyrListPtrKyrCell parentCells;
  for (int i = 1; i <= parentFaces.Size(); ++i) parentCells.Append(parentFaces[i]);
  for (int i = 1; i <= parentBorders.Size(); ++i) parentCells.Append(parentBorders[i]);

  std::unique_ptr<KyrOrxCellTracker> tracker(KyrOrxCellTrackerImp::KyrCreateCellTracker(GetConfig()));
  auto cells = std::make_unique<KyrOrxJournalList>(GetConfig());
  if (!tracker || !cells) return KYR_E_FAIL;
  // Edges are compared with parent faces as well as with parent edges, so tracking across
  // dimensions is turned on before the output body is added.
  tracker->SetMultiDimensionTrack(1);
  // The carrier's journal speaks of cell manifolds while the tracker is asked about cells, so a
  // journal of cells is derived first. The tracker receives it as a plain pointer; `cells` has to
  // live as long as sources are asked for.
  KyrGMTessformUtilities::CreateJournalOfCellsFromJournalOfCellManifolds(
      GetConfig(), GetCellManifoldJournal(), cells.get());
  tracker->AddOutputBody(outputBody, cells.get());

  // Merges the sources found in all the input bodies, since a cell may come from any of them. A
  // nonzero status for one body makes the whole check fail instead of passing for a cell without
  // source.
  auto sourcesOf = [&](KyrCell* cell, KyrListPtrKyrCell& sources) {
    const int inputs = GetNbOfInputBodies();
    for (int b = 1; b <= inputs; ++b) {
      KyrListPtrKyrCell found;
      if (tracker->GetSource(cell, GetInputBody(b), outputBody, found) != 0) return false;
      sources.Append(found);
    }
    return true;
  };
  long result = 0;
  for (int e = 1; e <= imageBorders.Size(); ++e) {
    KyrListPtrKyrCell sources;
    if (!sourcesOf(imageBorders[e], sources)) return KYR_E_FAIL;
    if (Meets(sources, parentCells)) continue;
    // For a parent outside the group, an edge without a matching source is forgiven in cutting
    // mode and otherwise sets the result to KYR_E_FAIL. The loop still goes on, so a tracker
    // failure on a later edge is also met.
    if (!parentInGroup) {
      if (!GetCellManifoldsCuttingMode()) result = KYR_E_FAIL;
      continue;
    }
    // A second chance: the face on the other side of the edge comes from the parent.
    bool passed = false;
    // Take an image face with four borders, three of them from parent edges and the fourth made by
    // a cut across the parent. That edge has no source in the parent, but the face beyond it also
    // comes from the parent, so the edge passes.
    bool shellFound = false;
    const int domains = outputBody ? outputBody->GetNbDomains() : 0;
    for (int d = 1; d <= domains && !passed; ++d) {
      KyrDomain* domain = outputBody->GetDomain(d);
      auto* shell = dynamic_cast<KyrShell*>(domain);
      KyrVqDomain* vq = shell ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
      if (!vq) continue;
      // Only shells whose low dimension is 2 or 3 are searched for the neighbouring face.
      const int dimension = vq->GetLowDimension();
      if (dimension < 2 || dimension > 3) continue;
      shellFound = true;
      KyrFace* faces[2] = {nullptr, nullptr};
      if (KyrTopTools::GetBnddFacesOnShell(imageBorders[e], shell, outputBody, faces, 2) != 2)
        continue;
      // The wanted face is the one outside the image. When neither face belongs to the image, this
      // shell says nothing about the edge and the next one is tried.
      KyrFace* other = imageFaces.Locate(faces[0]) != 0   ? faces[1]
                       : imageFaces.Locate(faces[1]) != 0 ? faces[0]
                                                          : nullptr;
      if (!other) continue;
      KyrListPtrKyrCell otherSources;
      if (!sourcesOf(other, otherSources)) return KYR_E_FAIL;
      passed = Meets(otherSources, parentCells);
    }
    if (!shellFound || !passed) return KYR_E_FAIL;
  }
  return result;
}

long KyrCellManifoldGroupCarrier::GroupMergerCheckForParentInCMG(KyrCellManifold* image,
                                                                  KyrCellManifold* parent) {
  return MergerCheck(image, parent, true);
}

long KyrCellManifoldGroupCarrier::GroupMergerCheckForParentNotInCMG(KyrCellManifold* image,
                                                                     KyrCellManifold* parent) {
  return MergerCheck(image, parent, false);
}

bool KyrCellManifoldGroupCarrier::GetCellManifoldsCuttingMode() const {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  // Without a manager or its implementation the answer is false, so MergerCheck then applies its
  // stricter rule.
  KyrCellManifoldsManagerImpl* impl = manager ? manager->GetCMManagerImpl() : nullptr;
  return impl && impl->GetCellManifoldsCuttingMode();
}

// ---- Update status.

long KyrCellManifoldGroupCarrier::ManageNotUpToDateCM(const KyrListPtrKyrCellManifoldGroup& groups,
                                                      const KyrListPtrKyrCellManifoldGroup& images) {
  // The first input body and the output body must both be live before anything is computed.
  KyrBody* input = GetInputBody(1);
  KyrLiveBody* inputLive = input ? KyrLiveBody::GetLiveBody(input) : nullptr;
  KyrLiveBody* output = GetOutputLiveBody();
  if (!inputLive || !output) InvalidData(__LINE__);
  if (KyrOrxOutput* out = GetTFOTraceOuput(3, kTraceRemoveFeature)) {
    char text[96];
    std::snprintf(text, sizeof text, "InputBody = %d, OutputBody = %d", TagOf(input),
                  TagOf(output->GetBody()));
    *out << text << "\n";
  }
  for (int g = 1; g <= groups.Size(); ++g) {
    KyrManifoldGroupAttribute* attribute =
        KyrCellManifoldGroupUtilities::GetManifoldGroupAttribute(groups[g]);
    if (!attribute) continue;
    // Each group with an attribute is compared with every image group, so two such groups and
    // three images make six calls. Groups without an attribute are passed over.
    for (int i = 1; i <= images.Size(); ++i)
      attribute->ComputeNotUpToDateCMs(groups[g], images[i], this);
  }
  // This must stay last, as it reads the lists of pannier_ and turns them into statuses on the
  // output.
  SetUpToDateStatus(groups);
  return 0;
}

long KyrCellManifoldGroupCarrier::New_ManageNotUpToDateCM(
    const KyrListPtrKyrCellManifoldGroup& groups, const KyrListPtrKyrCellManifoldGroup& images) {
  return ManageNotUpToDateCM(groups, images);
}

void KyrCellManifoldGroupCarrier::SetUpToDateStatus(const KyrListPtrKyrCellManifoldGroup& groups) {
  // The follow flag comes from the layer of the first group and is used for the images of all the
  // lists; with no group or no layer it is false.
  KyrCellManifoldGroupOrx* first =
      groups.Size() > 0 ? KyrCellManifoldGroupOrx::Implementation(groups[1]) : nullptr;
  KyrCellManifoldGroupLayer* layer = first ? first->GetGroupLayer() : nullptr;
  if (!pannier_) InvalidData(__LINE__);
  KyrListPtrKyrCellManifold upToDate, notUpToDate, collisions, impacted;
  pannier_->GetUpToDateCMList(upToDate);
  pannier_->GetNotUpToDateCMList(notUpToDate);
  pannier_->GetCollisionCMList(collisions);
  pannier_->GetImpactedCMList(impacted);
  const bool follow = layer ? layer->GetFollowFlag() : false;
  KyrListPtrKyrCellManifold notUpToDateImages, upToDateImages, collisionImages;
  // The lists name manifolds of the input side, while the status belongs on their images, so each
  // list is mapped before it is used. The impacted manifolds are the exception: they are appended
  // as they are.
  GetCellManifoldImage(notUpToDate, notUpToDateImages, -2, follow);
  GetCellManifoldImage(upToDate, upToDateImages, -2, follow);
  GetCellManifoldImage(collisions, collisionImages, -2, follow);
  DumpNotUpToDateTraces(notUpToDate, notUpToDateImages);
  KyrGMTessformUtilities::SetUpToDateStatus(notUpToDateImages, collisionImages, -2);
  KyrGMTessformUtilities::SetUpToDateStatus(upToDateImages, collisionImages, 2);
  AppendImpactedCellManifold(impacted);
}

void KyrCellManifoldGroupCarrier::DumpNotUpToDateTraces(const KyrListPtrKyrCellManifold& manifolds,
                                                        const KyrListPtrKyrCellManifold& images) {
  // With no trace output the method ends before any text is built.
  KyrOrxOutput* out = GetTFOTraceOuput(3, kTraceRemoveFeature);
  if (!out) return;
  TraceList(*out, manifolds, "CellManifold Not Up To Date : %d",
            "CellManifolds Not Up To Date : ");
  TraceList(*out, images, "Children CellManifold Not Up To Date : %d",
            "Children CellManifolds Not Up To Date : ");
}

// ---- Groups to inevitably change.

namespace {
// Appends to `groups` the groups two levels below `group` (the groups inside each of its sons)
// unless every cell manifold of its tree is its own image through `carrier`.
void AppendWhenChanged(const KyrCellManifoldGroupCarrier& carrier, KyrCellManifoldGroup* group,
                       KyrListPtrKyrCellManifoldGroup& groups) {
  KyrListPtrKyrCellManifold manifolds;
  group->CollectAllCellManifolds(manifolds);
  KyrCellManifoldGroupOrx* impl = KyrCellManifoldGroupOrx::Implementation(group);
  KyrCellManifoldGroupLayer* layer = impl ? impl->GetGroupLayer() : nullptr;
  KyrListPtrKyrCellManifold images;
  carrier.GetCellManifoldImage(manifolds, images, -2, layer ? layer->GetFollowFlag() : false);
  int common = 0;
  // Counts the manifolds that are their own image. For {a, b} with images {a, b} the count is 2
  // and the group is left alone; with images {a, c} it is 1 and the groups below are appended. A
  // null manifold is not counted, so it makes the group look changed.
  for (KyrCellManifold* manifold : manifolds)
    if (manifold && images.Locate(manifold)) ++common;
  if (common == manifolds.Size() && common == images.Size()) return;
  KyrListPtrKyrCellManifoldGroup sons;
  group->GetSons(sons);
  for (KyrCellManifoldGroup* son : sons) {
    if (!son) InvalidData(__LINE__);
    KyrListPtrKyrCellManifoldGroup grandSons;
    son->GetSons(grandSons);
    groups.Append(grandSons);
  }
}
}  // namespace

void KyrCellManifoldGroupCarrier::New_ComputeGroupsToInevitablyChange(
    KyrListPtrKyrCellManifoldGroup& groups) {
  // The list is built on the first call and later calls receive the same one, so changes made to
  // the images after that do not show. The caller's list is replaced, not extended.
  if (!inevitableComputed_) {
    if (!HaveCellManifoldManager()) InvalidData(__LINE__);
    const int inputs = GetNbOfInputBodies();
    for (int b = 1; b <= inputs; ++b) {
      KyrLiveBody* live = GetInputLiveBody(b);
      if (!live) continue;
      KyrDRepNavigator drep(KyrTopData(GetConfig()), live);
      KyrListPtrKyrCellManifoldGroupNavigator navigators;
      drep.GetGroupNavigators(navigators);
      for (KyrCellManifoldGroupNavigator* navigator : navigators) {
        if (!navigator) InvalidData(__LINE__);
        KyrCellManifoldGroup* group = nullptr;
        // A navigator that yields no network group has nothing to compare and is skipped, whereas
        // a null navigator counts as invalid data.
        if (navigator->GetNetworkGroup(group) != 0 || !group) continue;
        AppendWhenChanged(*this, group, inevitable_);
      }
    }
    inevitableComputed_ = true;
  }
  groups = inevitable_;
}

bool KyrCellManifoldGroupCarrier::CMGNeedsToBeUpdated(KyrCellManifoldGroup* group) {
  if (!group) return false;
  KyrListPtrKyrCellManifoldGroup groups;
  New_ComputeGroupsToInevitablyChange(groups);
  // The group is sought by pointer among the groups found two levels below the changed networks.
  return groups.Locate(group) != 0;
}

void KyrCellManifoldGroupCarrier::ComputeGroupsToInevitablyChange(
    KyrCellManifoldGroup* group, KyrListPtrKyrCellManifoldGroup& groups) {
  // The list is emptied first, so a group without an attribute gives an empty result and not the
  // caller's old content. Unlike the method above, this one computes afresh at each call.
  groups.RemoveAll();
  KyrManifoldGroupAttribute* attribute =
      KyrCellManifoldGroupUtilities::GetManifoldGroupAttribute(group);
  if (!attribute) return;
  const int inputs = GetNbOfInputBodies();
  for (int b = 1; b <= inputs; ++b) {
    KyrLiveBody* live = GetInputLiveBody(b);
    if (!live) continue;
    KyrListPtrKyrCellManifoldGroupNavigator navigators;
    attribute->GetSpecificNavigators(live, this, navigators);
    // The navigators are deleted here, so an exception from the comparison is held back until that
    // is done. After the first one the remaining navigators are not examined, only deleted, and
    // then the exception goes on to the caller.
    std::exception_ptr caught;
    for (KyrCellManifoldGroupNavigator* navigator : navigators) {
      KyrCellManifoldGroup* network = nullptr;
      if (caught || !navigator || navigator->GetNetworkGroup(network) != 0 || !network) continue;
      try {
        AppendWhenChanged(*this, network, groups);
      } catch (...) {
        caught = std::current_exception();
      }
    }
    for (KyrCellManifoldGroupNavigator* navigator : navigators) delete navigator;
    if (caught) std::rethrow_exception(caught);
  }
}

bool KyrCellManifoldGroupCarrier::DimensionChange(KyrBody* first, KyrBody* second) {
  if (!first || !second) return false;
  // Only the highest dimensions are compared; the lowest is fetched because the call requires it.
  // A body reaching 3 against one reaching 2 is a change, and a null body gives no change.
  int lowest = -1, firstHighest = -1, secondHighest = -1;
  KyrtfoBodyUtil::GetBodyDimensions(first, lowest, firstHighest);
  KyrtfoBodyUtil::GetBodyDimensions(second, lowest, secondHighest);
  return firstHighest != secondHighest;
}

// ---- Comparisons of an image group with its parent.

bool KyrCellManifoldGroupCarrierUtilities::ImagesAreEqualToParents(KyrCellManifoldGroup* image,
                                                                   KyrCellManifoldGroup* parent) {
  // The null test comes before the test for identity, so two null groups are not equal. The same
  // group on both sides needs no comparison of cells.
  if (!image || !parent) return false;
  if (image == parent) return true;
  KyrListPtrKyrCellManifold images, parents;
  image->CollectAllCellManifolds(images);
  parent->CollectAllCellManifolds(parents);
  return SameCellManifolds(images, parents);
}

bool KyrCellManifoldGroupCarrierUtilities::ImageContextsAreEqualToParentContexts(
    KyrCellManifoldGroup* image, KyrCellManifoldGroup* parent) {
  if (!image || !parent) return false;
  if (image == parent) return true;
  // Only the contexts are compared; differences in the leaves have no influence on this answer.
  KyrListPtrKyrCellManifold images, parents;
  image->GetContexts(images);
  parent->GetContexts(parents);
  return SameCellManifolds(images, parents);
}
