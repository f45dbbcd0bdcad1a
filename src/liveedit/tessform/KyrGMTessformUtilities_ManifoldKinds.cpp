// Manifolds and groups by kind, geometry lists, up-to-date status, dependencies and mirrors.

#include <vector>

#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrCDMBaseServices.h"
#include "KyrCompareGeometryOpe.h"
#include "KyrGeoFactory.h"
#include "KyrContextualManifold.h"
#include "KyrDeclarativeManifoldOrx.h"
#include "KyrDRepNavigator.h"
#include "KyrDraftManifold.h"
#include "KyrManifoldRibbonNavigator.h"
#include "KyrTopData.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxOutput.h"
#include "KyrPlane.h"
#include "KyrOrxnull.h"
#include "KyrSurface.h"
#include "KyrGMTessformUtilities.h"
#include "KyrManifoldLocalRadius.h"
#include "live/KyrHGeometry.h"
#include "live/KyrHVertex.h"
#include "KyrGeometry.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrtfoContextualManifoldDependencyServices.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifold.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace {
// Because this throws and does not return, code after a failed check can use the tested pointer
// without a further test.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrGMTessformUtilities", line));
}

// The entries of `manifolds` seen as declarative manifolds, in order (others skipped).
template <class Visit>
void ForEachDeclarative(const KyrListPtrKyrManifold& manifolds, Visit visit) {
  // The visitor gets no null, so the callers' lambdas can use their argument at once.
  for (KyrManifold* manifold : manifolds)
    if (KyrDeclarativeManifold* declarative = manifold ? manifold->GetAsDeclarativeManifold()
                                                       : nullptr)
      visit(declarative);
}

// `groups` (emptied) receives the cell-manifold groups among `manifolds` whose feature attribute
// passes `carries`.
template <class Carries>
void GroupsCarrying(const KyrListPtrKyrManifold& manifolds, KyrListPtrKyrCellManifoldGroup& groups,
                    Carries carries) {
  groups.RemoveAll();
  for (KyrManifold* manifold : manifolds) {
    KyrCellManifoldGroup* group = manifold ? manifold->GetAsCellManifoldGroup() : nullptr;
    // A group without an attribute is dropped before `carries` is called, so the predicates may
    // dereference their argument. Repeats are not removed: a manifold listed twice yields its
    // group twice.
    KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
    if (attribute && carries(attribute)) groups.Append(group);
  }
}

// Shared by both GetPatternGroups overloads. The attribute must not be null; each caller tests it
// first.
bool IsPattern(KyrManifoldAttribute* attribute) {
  return attribute->GetAsPatternManifoldSpecificationAttribute() != nullptr;
}
}  // namespace

void KyrGMTessformUtilities::GetChamfersManifold(const KyrListPtrKyrManifold& manifolds,
                                                 KyrListPtrOf<KyrBoneChamfer>& chamfers) {
  chamfers.RemoveAll();
  // Chamfers come out in list order, without a check for repeats. Null entries and manifolds of
  // other kinds are passed over.
  ForEachDeclarative(manifolds, [&](KyrDeclarativeManifold* declarative) {
    if (KyrBoneChamfer* chamfer = declarative->GetAsBoneChamfer()) chamfers.Append(chamfer);
  });
}

void KyrGMTessformUtilities::GetDraftsManifold(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                               KyrListPtrOf<KyrDraftManifold>& drafts) {
  drafts.RemoveAll();
  // The entries are declarative manifolds already, so the conversion step of the other overload is
  // not needed, but null entries still have to be filtered here.
  for (KyrDeclarativeManifold* declarative : manifolds)
    if (KyrDraftManifold* draft = declarative ? declarative->GetAsDraftManifold() : nullptr)
      drafts.Append(draft);
}

void KyrGMTessformUtilities::GetDraftsManifold(const KyrListPtrKyrManifold& manifolds,
                                               KyrListPtrOf<KyrDraftManifold>& drafts) {
  drafts.RemoveAll();
  ForEachDeclarative(manifolds, [&](KyrDeclarativeManifold* declarative) {
    if (KyrDraftManifold* draft = declarative->GetAsDraftManifold()) drafts.Append(draft);
  });
}

void KyrGMTessformUtilities::GetAdvancedStampGroups(const KyrListPtrKyrManifold& manifolds,
                                                    KyrListPtrKyrCellManifoldGroup& groups) {
  GroupsCarrying(manifolds, groups, [](KyrManifoldAttribute* attribute) {
    return attribute->GetAsAdvancedStampManifoldGroupAttribute() != nullptr;
  });
}

void KyrGMTessformUtilities::GetExtrusionGroups(const KyrListPtrKyrManifold& manifolds,
                                                KyrListPtrKyrCellManifoldGroup& groups) {
  GroupsCarrying(manifolds, groups, [](KyrManifoldAttribute* attribute) {
    return attribute->GetAsExtrusionManifoldAttribute() != nullptr;
  });
}

void KyrGMTessformUtilities::GetLogoGroups(const KyrListPtrKyrManifold& manifolds,
                                           KyrListPtrKyrCellManifoldGroup& groups) {
  GroupsCarrying(manifolds, groups, [](KyrManifoldAttribute* attribute) {
    return attribute->GetAsLogoManifoldAttribute() != nullptr;
  });
}

void KyrGMTessformUtilities::GetPatternGroups(const KyrListPtrKyrManifold& manifolds,
                                              KyrListPtrKyrCellManifoldGroup& groups) {
  GroupsCarrying(manifolds, groups, IsPattern);
}

void KyrGMTessformUtilities::GetPatternGroups(const KyrListPtrKyrCellManifoldGroup& list,
                                              KyrListPtrKyrCellManifoldGroup& groups) {
  // Input and result have the same type here, and the result is emptied before the input is read,
  // so the two must be different lists or nothing would be found.
  groups.RemoveAll();
  for (KyrCellManifoldGroup* group : list) {
    // A null group is an error in this overload, whereas the one taking manifolds skips null
    // entries.
    if (!group) Invalid(__LINE__);
    KyrManifoldAttribute* attribute = group->GetManifoldAttribute();
    if (attribute && IsPattern(attribute)) groups.Append(group);
  }
}

// With exactly one neutral face, its surface's representative: the simplest surface of the same
// geometry (the canonical surface).
void KyrGMTessformUtilities::GetUniqueNeutralGeomRepFromDraftManifold(const KyrDraftManifold* draft,
                                                                      KyrSurface*& surface) {
  KyrListPtrKyrFace faces;
  GetNeutralFaceListFromDraftManifold(draft, faces);
  // With no neutral face, or with two or more, `surface` keeps the value it came in with. Callers
  // should set it beforehand if they want to tell that case apart.
  if (faces.Size() != 1) return;
  if (!faces[1]) Invalid(__LINE__);
  // A null face in the list throws, but a face without a surface is only reported and leaves
  // `surface` unchanged.
  KyrSurface* own = faces[1]->GetSurface();
  if (!own) {
    KyrOrxnull("KyrGMTessformUtilities", __LINE__);
    return;
  }
  surface = own->GetCanonicalSurface();
}

namespace {
// The geometry behind a manifold's interface; a manifold whose implementation is no geometry is
// damaged data.
KyrGeometry* GeometryOf(KyrIOrxObject* object) {
  // Null passes through as null, which lets CopyAsGeometries keep a place for it. The geometry
  // comes from the implementation object, so the interface pointer itself is not cast.
  if (!object) return nullptr;
  auto* geometry = dynamic_cast<KyrGeometry*>(object->GetImpl());
  if (!geometry) Invalid(__LINE__);
  return geometry;
}

// One routine under three names: every entry, null included, in order.
template <class List>
void CopyAsGeometries(const List& list, KyrListPtrKyrGeometry& geometries) {
  // Since nothing is skipped, entry i of the result belongs to entry i of the input: [d1, null,
  // d2] gives three geometries with a null in second place.
  geometries.RemoveAll();
  for (auto* entry : list) geometries.Append(GeometryOf(entry));
}
}  // namespace

void KyrGMTessformUtilities::ConvertListOfHGeometryToListOfGeometry(
    const KyrListPtrKyrGeometry& list, KyrListPtrKyrGeometry& geometries) {
  // Both parameters have the same type, and emptying comes first, so passing one list for both
  // would lose its contents.
  geometries.RemoveAll();
  for (KyrGeometry* geometry : list) geometries.Append(geometry);
}

void KyrGMTessformUtilities::ConvertListOfDeclarativeManifoldToListOfGeometry(
    const KyrListPtrKyrDeclarativeManifold& list, KyrListPtrKyrGeometry& geometries) {
  CopyAsGeometries(list, geometries);
}

void KyrGMTessformUtilities::ConvertListOfCellManifoldGroupToListOfGeometry(
    const KyrListPtrKyrCellManifoldGroup& list, KyrListPtrKyrGeometry& geometries) {
  CopyAsGeometries(list, geometries);
}

void KyrGMTessformUtilities::ConvertListOfCellManifoldToListOfGeometry(
    const KyrListPtrKyrCellManifold& list, KyrListPtrKyrGeometry& geometries) {
  geometries.RemoveAll();
  // Unlike the conversions above, this one leaves out nulls and then repeats, so positions in the
  // result cannot be matched to those in `list`.
  for (KyrCellManifold* manifold : list)
    if (manifold) geometries.Append(GeometryOf(manifold));
  geometries.RemoveDuplicates();
}

void KyrGMTessformUtilities::ConvertListOfGeometriesToListOfCellManifolds(
    const KyrListPtrKyrGeometry& geometries, KyrListPtrKyrCellManifold& manifolds) {
  GetCellManifolds(geometries, manifolds);
}

void KyrGMTessformUtilities::GetCellManifolds(const KyrListPtrKyrGeometry& geometries,
                                              KyrListPtrKyrCellManifold& manifolds) {
  manifolds.RemoveAll();
  // The way back from GeometryOf: the interface is taken from the geometry and cast. Null
  // geometries and those whose interface is no cell manifold are skipped without an error.
  for (KyrGeometry* geometry : geometries)
    if (auto* manifold = dynamic_cast<KyrCellManifold*>(geometry ? geometry->GetInterface()
                                                                 : nullptr))
      manifolds.Append(manifold);
  manifolds.RemoveDuplicates();
}

void KyrGMTessformUtilities::GetNotUpToDateDeclarativeManifolds(
    KyrOrxJournalList* journal, KyrListPtrKyrDeclarativeManifold& manifolds) {
  // Without a journal the result list is left untouched. It is not emptied otherwise either, so
  // findings are added to what the caller already has.
  if (!journal) return;
  journal->Tass();
  for (KyrOrxJournal* element = journal->Next(); element; element = journal->Next(element)) {
    // Journal elements that are no report item carry no object lists to compare and are passed
    // over.
    KyrOrxJournalItem* item = element->CastToReportItem();
    if (!item) continue;
    bool outdated = false;
    // The last objects of an item decide whether it counts: one cell manifold whose declarative
    // manifold is not up to date is enough. The loop still runs to the end, so a null among the
    // later objects throws even after a hit.
    for (KyrIOrxObject* object : item->GetLastObjs()) {
      if (!object) Invalid(__LINE__);
      auto* manifold = dynamic_cast<KyrCellManifold*>(object);
      KyrDeclarativeManifold* owner = manifold ? manifold->GetDeclarativeManifold() : nullptr;
      // The status is held by the implementation class, so it is reached through GetImpl. An owner
      // with another implementation does not count as outdated.
      auto* impl = owner ? dynamic_cast<KyrDeclarativeManifoldOrx*>(owner->GetImpl()) : nullptr;
      if (impl && !impl->IsUpToDate()) outdated = true;
    }
    if (!outdated) continue;
    KyrListPtrKyrDeclarativeManifold inputs;
    // What is collected are the declarative manifolds of the first objects, not the outdated ones
    // themselves. If an item leads from a cell manifold of D1 to one of D2 and D2 is not up to
    // date, D1 is the one handed back.
    for (KyrIOrxObject* object : item->GetFirstObjs()) {
      auto* manifold = dynamic_cast<KyrCellManifold*>(object);
      KyrDeclarativeManifold* owner = manifold ? manifold->GetDeclarativeManifold() : nullptr;
      if (inputs.Locate(owner) == 0) inputs.Append(owner);
    }
    manifolds.Append(inputs);
  }
  // Two items can lead back to the same manifold. This pass covers the whole list, so repeats the
  // caller brought along disappear too.
  manifolds.RemoveDuplicates();
}

void KyrGMTessformUtilities::GetDependencies(const KyrListPtrKyrCellManifold& manifolds,
                                             KyrListPtrKyrContextualManifold& contextuals) {
  // `contextuals` is not emptied, so calls can accumulate. Checking before each append keeps a
  // contextual manifold that depends on several of the cell manifolds from being added more than
  // once.
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) Invalid(__LINE__);
    KyrListPtrKyrContextualManifold dependents;
    KyrtfoContextualManifoldDependencyServices::GetDependencies(manifold, dependents);
    for (KyrContextualManifold* dependent : dependents) {
      if (!dependent) Invalid(__LINE__);
      if (contextuals.Locate(dependent) == 0) contextuals.Append(dependent);
    }
  }
}

// Every H-geometry that locates a local radius of a variable bone fillet is made to depend on
// that fillet.
void KyrGMTessformUtilities::ActivateHGeometryDependencies(KyrSoftwareConfiguration* configuration,
                                                           KyrLiveBody* liveBody) {
  if (!liveBody) Invalid(__LINE__);  // no navigator can be made
  const KyrTopData data(configuration);
  KyrDRepNavigator navigator(data, liveBody);
  KyrListPtrKyrManifoldRibbonNavigator ribbons;
  navigator.GetManifoldRibbonNavigators(ribbons);
  for (KyrManifoldRibbonNavigator* ribbon : ribbons) {
    unsigned char variable = 0;
    // A non-zero return means the query failed, and the flag is then not relied on. Ribbons that
    // are null, fail the query or are not variable are skipped without an error.
    if (!ribbon || ribbon->IsBoneFilletVariable(variable) != 0 || !variable) continue;
    KyrDeclarativeManifold* manifold = ribbon->GetDeclarativeManifoldRibbon();
    // A variable ribbon is not enough: its declarative manifold must also be a bone fillet, since
    // the local radii are read from that class.
    if (!manifold || !manifold->GetAsBoneFillet()) continue;
    KyrBoneFillet* fillet = manifold->GetAsBoneFillet();
    KyrListPtrOf<KyrManifoldLocalRadius> radii;
    fillet->GetLocalRadii(radii);
    // Every cell manifold that the location of a local radius lies on now carries the fillet
    // as a dependent.
    for (KyrManifoldLocalRadius* radius : radii) {
      KyrHVertex* location = radius ? radius->GetLocation() : nullptr;
      if (!location) continue;
      // Contexts are numbered from 1. The list is made anew for each one, so cell manifolds of one
      // context are not carried into the next.
      for (int i = 1; i <= location->GetNbContexts(); ++i) {
        KyrListPtrKyrCellManifold context;
        location->GetContext(i, context);
        for (KyrCellManifold* cell : context)
          if (cell) KyrtfoContextualManifoldDependencyServices::SetDependency(cell, fillet);
      }
    }
  }
}

// Writes each symmetric plane of the data mirror with its activity; other elements write
// nothing. The plane is written by its origin, its two directions and its normal.
void KyrGMTessformUtilities::DumpCDMMirror(KyrCDMBaseServices* services, KyrOrxOutput& output) {
  if (!services) Invalid(__LINE__);
  // Elements are numbered from 1 to GetNbElements() inclusive.
  for (int i = 1; i <= services->GetNbElements(); ++i) {
    const KyrCDMElement* element = services->GetElement(i);
    // The order of the tests matters: the element is checked for null before its type is read, and
    // its plane is asked for only once the type is right.
    if (!element || element->GetElementType() != KyrCDMElement::kSymmetricPlaneType ||
        !element->GetPlane())
      continue;
    output << (element->IsInactive() ? "Inactive symmetric Plane :" : "Active symmetric Plane :")
           << "\n";
    // The plane is copied into a local mathematical plane, which does the writing, so the mirror
    // element is not changed by the dump.
    KyrMathPlane plane;
    element->GetPlane()->GetMathPlane(plane);
    plane.Dump(&output);
    output << "\n";
  }
}

namespace {
// Whether two surfaces are one geometry under the identity transformation (the geometry
// library's comparison, at the resolution of the first one's factory).
bool AreSameSurfaces(KyrSurface* first, KyrSurface* second) {
  // `first` is tested because its container is read to find the factory; a null `first` gives
  // false without a comparison.
  return first && KyrIsSameGeometry(dynamic_cast<KyrGeoFactory*>(first->GetContainer()), nullptr,
                                    first, second);
}

// The surfaces of the faces of a cell manifold, in order.
std::vector<KyrSurface*> FaceSurfacesOf(KyrCellManifold* manifold) {
  // A null manifold gives an empty vector and cells that are not faces are skipped, but a face
  // without a surface adds a null entry, so users of the result must allow for one.
  std::vector<KyrSurface*> surfaces;
  KyrListPtrKyrCell cells;
  if (manifold) manifold->GetCells(cells);
  for (KyrCell* cell : cells)
    if (auto* face = dynamic_cast<KyrFace*>(cell)) surfaces.push_back(face->GetSurface());
  return surfaces;
}
}  // namespace

// Whether the faces of `manifolds` lie on offsets of the faces of `manifold`: the reference
// surface of their offset surface is compared with the surfaces of the declarative manifold's
// faces; the search ends with the first cell manifold that matches.
bool KyrGMTessformUtilities::IsOffsetOfPreviousDeclarative(
    const KyrListPtrKyrCellManifold& manifolds, KyrDeclarativeManifold* manifold,
    KyrLiveBody* liveBody, double& offset, KyrListPtrKyrCellManifold& out) {
  (void)liveBody;
  // These two are set together from the same surface, so once `reference` is known to be set,
  // `offsetSurface` can be used without a test.
  KyrOffsetSurface* offsetSurface = nullptr;
  KyrSurface* reference = nullptr;
  // The loop does not stop at the first offset surface: if several faces lie on offsets, the last
  // one gives both the reference and the offset value. An offset surface without a reference ends
  // the whole search at once with false.
  for (KyrCellManifold* own : manifolds)
    for (KyrSurface* surface : FaceSurfacesOf(own)) {
      auto* asOffset = dynamic_cast<KyrOffsetSurface*>(surface);
      if (!asOffset) continue;
      offsetSurface = asOffset;
      reference = asOffset->GetReferenceSurface();
      if (!reference) {
        KyrOrxnull("KyrGMTessformUtilities", __LINE__);
        return false;
      }
    }
  if (!manifold) {
    KyrOrxnull("KyrGMTessformUtilities", __LINE__);
    return false;
  }
  // No face on an offset surface is an ordinary negative answer, so nothing is reported. On every
  // false return `offset` and `out` are as the caller passed them.
  if (!reference) return false;
  KyrListPtrKyrCellManifold previous;
  manifold->GetCellManifolds(previous);
  bool found = false;
  for (KyrCellManifold* candidate : previous) {
    for (KyrSurface* surface : FaceSurfacesOf(candidate)) {
      // Comparing the pointers first spares the geometric comparison when the face lies on the
      // reference surface itself.
      if (surface != reference && !AreSameSurfaces(reference, surface)) continue;
      found = true;
      // Also set when the surface is equal in geometry but a different object. In that case the
      // function can return true with a valid offset while `out` gains nothing, so callers should
      // not take an added entry for granted.
      offset = offsetSurface->GetOffsetValue();
      // Only the very surface the offset was made from names its cell manifold.
      if (surface == reference && out.Locate(candidate) == 0) out.Append(candidate);
    }
    // Tested after all faces of the candidate, not at the first match. If its first face is merely
    // equal to the reference and its second lies on the reference itself, the second still gets
    // the candidate into `out`.
    if (found) break;
  }
  return found;
}

// The declarative manifolds and the groups of the list followed from `input` to `output`
// through the journal of cell manifolds, declarative manifolds first.
void KyrGMTessformUtilities::FollowManifoldList(const KyrListPtrKyrManifold& manifolds,
                                                KyrLiveBody* input, KyrLiveBody* output,
                                                KyrOrxJournalList* journal,
                                                KyrListPtrKyrManifold& out,
                                                unsigned char sameType) {
  // Both bodies are required, while the journal is passed on without a check here.
  if (!input || !output) Invalid(__LINE__);
  KyrListPtrKyrDeclarativeManifold declaratives, followedDeclaratives;
  KyrListPtrKyrCellManifoldGroup groups, followedGroups;
  // The two kinds are followed by different routines, so the list is split first. The original mix
  // of declarative manifolds and groups is not restored afterwards.
  SortManifolds(manifolds, declaratives, groups);
  // `sameType` affects the declarative manifolds alone; the groups are followed without it. Any
  // non-zero value counts as true.
  FollowDeclarativeManifoldsList(declaratives, input, output, journal, followedDeclaratives,
                                 sameType != 0);
  FollowCellManifoldGroups(groups, input, output, journal, followedGroups);
  // Results are appended without emptying `out` or looking for repeats, so earlier contents stay
  // in front. For [g1, d1] the followers of d1 come before those of g1.
  for (KyrDeclarativeManifold* declarative : followedDeclaratives) out.Append(declarative);
  for (KyrCellManifoldGroup* group : followedGroups) out.Append(group);
}
