// The sorting of candidate faces by the creation journal of a live fillet operation: one group
// per created face with the supports the journal gives, groups merged and their supports
// cleaned, a side for every support, then one fillet ribbon piece per group.

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletManifoldCreatorInfraContext.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrIsoParameter.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrRibbonsReorderTracker.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"
#include "KyrtfoJournalUtil.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrLiveBody.h"

namespace {

// Compare results with 0 rather than testing their sign: where long is wider than 32 bits, this
// value is positive.
constexpr long kFail = static_cast<long>(0x80004005L);

// Without a configuration the level is 0.
int LevelOf(KyrSoftwareConfiguration* configuration, const char* name) {
  return configuration ? configuration->GetOrxLevel(name) : 0;
}

// Writes the faces of `faces` (their tags) on the trace output.
void TraceFaces(KyrOrxOutput& out, const KyrListPtrKyrFace& faces) {
  for (KyrFace* face : faces) {
    KyrOrxObject* impl = face ? face->GetImpl() : nullptr;
    // A null face, or one without an implementation object, is written as F_0, so the trace still
    // shows that an entry was there.
    out << " F_" << (impl ? impl->GetTag() : 0);
  }
}

// The collection owns its inner lists but not the faces in them. It is emptied after the deletes,
// so calling this again on the same collection does nothing.
void DeleteSupports(KyrListPtrListPOfKyrFace& supports) {
  for (KyrListPtrKyrFace* list : supports) delete list;
  supports.RemoveAll();
}

// Appends each face of `faces` to `out` once.
void AppendOnce(const KyrListPtrKyrFace& faces, KyrListPtrKyrFace& out) {
  for (KyrFace* face : faces)
    if (face && out.Locate(face) == 0) out.Append(face);
}

// Null for a null object and for anything that is not a face, so journal results of mixed kinds
// can be filtered with one test.
KyrFace* FaceOf(KyrIOrxObject* object) { return object ? dynamic_cast<KyrFace*>(object) : nullptr; }

}  // namespace

// Drives the whole sort on three parallel arrays. Index g stands for one group: its fillet faces
// in `reps`, its lists of support faces in `supports`, and in `sides` one number per support list,
// 0 while unknown and then 1 or 2. Groups are neither moved nor erased; a merged or finished group
// is only emptied, so the later steps must accept empty ones.
long KyrFilletManifoldCreatorInfraContext::SortFacesAccordingToJournal(
    KyrOrxJournalList* journal, KyrBody* input, KyrBody* output, KyrListPtrKyrFace& faces,
    KyrListPtrKyrDRepSeed& seeds) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrLiveBody* live = output ? KyrLiveBody::GetLiveBody(output) : nullptr;
  const int level = LevelOf(configuration, "LiveFillet_RepsConnexitySameSupports");
  long result = 0;
  if (faces.Size() > 0 && live) {
    // Must come before the arrays are sized. If it leaves no candidate, `count` is 0 and the group
    // loops below have nothing to do.
    SortFacesAccordingToJournalDiscardIrrelevantCandidates(faces);
    const int n = faces.Size();
    // One slot per candidate is enough, since a face opens at most one group; null faces open
    // none, so `count` may be smaller than `n`.
    std::vector<KyrListPtrKyrFace> reps(static_cast<size_t>(n));
    std::vector<KyrListPtrListPOfKyrFace> supports(static_cast<size_t>(n));
    std::vector<KyrRawCollint> sides(static_cast<size_t>(n));
    const int count = SortFacesAccordingToJournalFIndOutSupports(
        input, output, live, faces, journal, reps.data(), supports.data(), sides.data());
    // Splits the single list of each group into connected supports. The merge that follows needs
    // this, because it only compares groups with exactly two supports.
    SortFacesAccordingToJournalSupportConnexity(output, count, reps.data(), supports.data(),
                                                sides.data());
    if (level >= KyrOrxVersionLevel_LiveFillet_RepsConnexitySameSupports)
      SortFacesAccordingToRepsConnexitySameSupports(output, count, reps.data(), supports.data(),
                                                    sides.data());
    SortFacesAccordingToJournalUnTass(count, reps.data(), supports.data(), sides.data());
    // The pruning may have swapped, emptied or thinned support lists, so they are regrouped, and
    // the regrouped lists are pruned once more before sides are given.
    SortFacesAccordingToJournalSupportConnexity(output, count, reps.data(), supports.data(),
                                                sides.data());
    SortFacesAccordingToJournalUnTass(count, reps.data(), supports.data(), sides.data());
    result = SortFacesAccordingToJournalComputeSidesAndCreatePieces(
        output, faces, count, reps.data(), supports.data(), sides.data(), seeds);
    // Unresolved groups also end with result 0, so the pieces that could be made still get their
    // track edges.
    if (result == 0) result = EnrichRibbonPieces(output, seeds);
    // Frees the lists of groups that did not become pieces; those of finished groups are already
    // deleted and their collections empty.
    for (KyrListPtrListPOfKyrFace& lists : supports) DeleteSupports(lists);
  }
  // Runs whatever the result, and also when there was nothing to sort, so seeds already in the
  // list on entry are registered too.
  for (KyrDRepSeed* seed : seeds)
    if (seed) GetDRepSeedsContainer().AddRecogPrimitive(seed);
  return result;
}

// Keeps only the candidates that the creation journal lists as created. It reads the member
// `creationJournal_`, not the journal passed to the sort.
void KyrFilletManifoldCreatorInfraContext::SortFacesAccordingToJournalDiscardIrrelevantCandidates(
    KyrListPtrKyrFace& faces) {
  KyrListPtrKyrCell created;
  KyrtfoJournalUtil::ResultCellListFromCreation(creationJournal_, created);
  // Going backwards keeps the positions still to be visited valid after a removal.
  for (int i = faces.Size(); i >= 1; --i)
    if (created.Locate(faces[i]) == 0) faces.RemovePosition(i);
}

// Opens one group per candidate by going through the journal twice: back from the face to the
// objects it was made from, then forward from those to what they became. What remains in the
// output body is taken as support. Returns the number of groups.
int KyrFilletManifoldCreatorInfraContext::SortFacesAccordingToJournalFIndOutSupports(
    KyrBody* input, KyrBody* output, KyrLiveBody*, const KyrListPtrKyrFace& faces,
    KyrOrxJournalList* journal, KyrListPtrKyrFace* reps, KyrListPtrListPOfKyrFace* supports,
    KyrRawCollint* sides) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrVqBody* outputImpl = output ? KyrOrxTopologyImpl::GetImplementVqBody(output) : nullptr;
  int count = 0;
  for (KyrFace* f : faces) {
    if (!f) continue;
    const int level = LevelOf(configuration, "LiveFillet_MergeDMsBasedOnCMs");
    // The input objects the face was made from.
    KyrListPtrKyrIOrxObject origins;
    journal->FindFirsts(f, origins, 1);
    // A step fillet: the faces of the second origin that the operation only modified and that
    // meet the other face along one edge.
    if (level >= KyrOrxVersionLevel_GMTessform_Fillet_SingleDRepFix && origins.Size() == 1 &&
        input) {
      KyrListPtrKyrIOrxObject both;
      journal->FindFirsts(f, both, 5);
      // Applies only if the wider query gives exactly two objects and one of them is the origin
      // already known; the other is then the face to grow from.
      if (both.Size() == 2 && both.Locate(origins[1]) != 0) {
        KyrFace* other = FaceOf(both[1] != origins[1] ? both[1] : both[2]);
        if (other) {
          KyrGMTessformUtilities utilities(configuration);
          KyrListPtrKyrFace grown;
          utilities.GetAllConnectedFacesProvidedSharpness(other, *input, 2, grown);
          KyrListPtrKyrCell modified;
          KyrtfoJournalUtil::OriginalCellListFromModificationOrderOnly(journal, modified);
          // A face joins the origins only if it shares exactly one edge with `other`, is listed as
          // modified and is not an origin yet. Its image is then followed forward like that of the
          // first origin.
          for (KyrFace* h : grown) {
            if (!h) continue;
            KyrListPtrKyrEdge common;
            KyrGMTessformUtilities::GetCommonEdges(*h, *other, common);
            if (common.Size() == 1 && modified.Locate(h) != 0 && origins.Locate(h) == 0)
              origins.Append(h);
          }
        }
      }
    }
    // Their images, less the candidates, inside the output body.
    KyrListPtrKyrIOrxObject images;
    // Two origins can lead to the same image, for instance after faces were joined, so each image
    // is kept once.
    for (KyrIOrxObject* origin : origins) {
      KyrListPtrKyrIOrxObject lasts;
      journal->FindLasts(origin, lasts, 0);
      for (KyrIOrxObject* last : lasts)
        if (images.Locate(last) == 0) images.Append(last);
    }
    KyrListPtrKyrFace found;
    for (KyrIOrxObject* image : images) {
      KyrFace* face = FaceOf(image);
      // Other candidates are fillet faces themselves and must not serve as supports here; only the
      // pruning step may bring a neighbour's fillet faces in.
      if (!face || faces.Locate(face) != 0 || found.Locate(face) != 0) continue;
      KyrVqTopology* topology = KyrOrxTopologyImpl::GetImplementVqTopology(face);
      // An image that is not inside the output body is dropped.
      if (!topology || !outputImpl || !topology->IsInside(output, nullptr, 0)) continue;
      found.Append(face);
    }
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    TraceFaces(out, found);
    out << "\n";
    reps[count].RemoveAll();
    reps[count].Append(f);
    // The supports of both sides still share one list, owned by the group. It is added even when
    // empty, so that each group starts with one list.
    supports[count].Append(new KyrListPtrKyrFace(found));
    sides[count].RemoveAll();
    // There is one zero per face here but only one list; the connexity step brings the two counts
    // into line.
    for (int i = 1; i <= found.Size(); ++i) sides[count].Append(0);
    ++count;
  }
  return count;
}

// Rebuilds the support lists of each group from scratch: all its faces are pooled without
// duplicates, then split into connected sets. Supports A and B that touch, with C apart, become
// {A, B} and {C}.
void KyrFilletManifoldCreatorInfraContext::SortFacesAccordingToJournalSupportConnexity(
    KyrBody* output, int count, KyrListPtrKyrFace*, KyrListPtrListPOfKyrFace* supports,
    KyrRawCollint* sides) {
  if (!output) return;
  for (int g = 0; g < count; ++g) {
    KyrListPtrKyrFace all;
    for (KyrListPtrKyrFace* list : supports[g])
      if (list) AppendOnce(*list, all);
    KyrListPtrListPOfKyrFace sets;
    KyrGMTessformUtilities::GetGroupsOfConnexFaces(all, *output, sets);
    // Two supports that touch each other would form one set and hide that the fillet has two
    // sides. Exactly two connected faces are therefore separated: {A, B} becomes {A} and {B}.
    // Larger connected sets are left whole.
    if (sets.Size() == 1 && sets[1] && sets[1]->Size() == 2) {
      auto* second = new KyrListPtrKyrFace;
      second->Append((*sets[1])[2]);
      sets[1]->RemovePosition(2);
      sets.Append(second);
    }
    // The old lists can go because the faces were already pooled. The new lists pass to the group,
    // so `sets` must not be freed here.
    DeleteSupports(supports[g]);
    supports[g] = sets;
    // Later steps read a side by the position of its support, so the counts must match. When they
    // differ, the sides start again as unknown.
    if (sides[g].Size() != supports[g].Size()) {
      sides[g].RemoveAll();
      for (int i = 1; i <= supports[g].Size(); ++i) sides[g].Append(0);
    }
  }
}

// Merges a later group into an earlier one when their fillet faces are connected and they rest on
// the same two supports, so that one piece is made for both. The later group is left empty.
void KyrFilletManifoldCreatorInfraContext::SortFacesAccordingToRepsConnexitySameSupports(
    KyrBody* output, int count, KyrListPtrKyrFace* reps, KyrListPtrListPOfKyrFace* supports,
    KyrRawCollint* sides) {
  if (!output) return;
  // Compares the lists as sets, by containment both ways, so the order of the faces does not
  // matter.
  auto same = [](const KyrListPtrKyrFace* a, const KyrListPtrKyrFace* b) {
    return a && b && KyrGMTessformUtilities::AreAllFacesContainedInList(*a, *b) &&
           KyrGMTessformUtilities::AreAllFacesContainedInList(*b, *a);
  };
  for (int g = 0; g < count; ++g) {
    const KyrListPtrKyrFace fg = reps[g];
    for (int h = g + 1; h < count; ++h) {
      KyrListPtrKyrFace together = fg;
      together.Append(reps[h]);
      KyrListPtrListPOfKyrFace sets;
      KyrGMTessformUtilities::GetGroupsOfConnexFaces(together, *output, sets);
      const bool connected = sets.Size() == 1;
      // Only the number of sets was needed, and the lists are owned here.
      DeleteSupports(sets);
      // Asking for two supports also passes over groups that an earlier merge has emptied.
      if (!connected || supports[g].Size() != 2 || supports[h].Size() != 2) continue;
      // Supports are compared by position, first with first and second with second.
      if (!same(supports[g][1], supports[h][1]) || !same(supports[g][2], supports[h][2])) continue;
      reps[g].Append(reps[h]);
      reps[h].RemoveAll();
      DeleteSupports(supports[h]);
      sides[h].RemoveAll();
    }
  }
}

// Prunes the supports of each group in three steps: find those that do not meet the fillet
// smoothly, replace them by a neighbour's fillet faces where that neighbour rests on them, then
// drop faces that do not touch the fillet. The lists are changed in place, so later groups are
// compared with supports already pruned. Lists may end up empty but are not removed, and sides are
// not touched.
void KyrFilletManifoldCreatorInfraContext::SortFacesAccordingToJournalUnTass(
    int count, KyrListPtrKyrFace* reps, KyrListPtrListPOfKyrFace* supports, KyrRawCollint*) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  const int level = LevelOf(configuration, "");
  const bool perFace = LevelOf(configuration, "LiveFillet_MergeDMsBasedOnCMs") >=
                       KyrOrxVersionLevel_GMTessform_PerFaceSupportPruning;
  for (int g = 0; g < count; ++g) {
    // 1. The supports that do not meet the fillet faces tangentially.
    KyrListPtrKyrFace notTangent, all;
    for (KyrListPtrKyrFace* s : supports[g]) {
      if (!s) continue;
      all.Append(*s);
      // A support that is not connected to the fillet counts as not tangent as a whole; a
      // connected one is judged face by face.
      if (!KyrGMTessformUtilities::AreConnected(reps[g], *s)) {
        AppendOnce(*s, notTangent);
        continue;
      }
      for (KyrFace* x : *s) {
        KyrListPtrKyrFace one;
        one.Append(x);
        if (!KyrGMTessformUtilities::HaveSmoothFrontier(reps[g], one, configuration))
          AppendOnce(one, notTangent);
      }
    }
    // 2. Supports that are the fillets of a neighbouring group stand for that group's supports.
    if (notTangent.Size() > 0) {
      KyrListPtrKyrFace toRemove, toAdd;
      for (int h = 0; h < count; ++h) {
        if (h == g) continue;
        KyrListPtrKyrFace others;
        for (KyrListPtrKyrFace* s : supports[h])
          if (s) AppendOnce(*s, others);
        if (others.Size() == 0) continue;
        // The neighbour must touch this fillet, and all its supports must be among the ones this
        // group does not meet smoothly. If g has supports {P} and {Q}, Q is not tangent and h
        // rests on Q alone, then h's fillet lies between g and Q, and {Q} becomes h's fillet
        // faces.
        if (!KyrGMTessformUtilities::AreAllFacesContainedInList(others, notTangent) ||
            !KyrGMTessformUtilities::AreConnected(reps[g], reps[h]))
          continue;
        AppendOnce(others, toRemove);
        // When both groups rest on the very same faces, the neighbour is a fillet beside this one,
        // not a support of it. The shared faces are still removed, but its fillet faces are not
        // put in their place.
        bool restsOnG = false;
        if (level >= KyrOrxVersionLevel_FilletRecog_ComplexJointSplit_Drop2 &&
            others.Size() == all.Size()) {
          int common = 0;
          for (KyrFace* face : others)
            if (all.Locate(face) != 0) ++common;
          restsOnG = common == others.Size();
        }
        if (!restsOnG) AppendOnce(reps[h], toAdd);
      }
      // The replacement goes only into the lists that lost a face, so the support on the other
      // side keeps its content.
      for (KyrListPtrKyrFace* s : supports[g]) {
        if (!s) continue;
        bool removed = false;
        for (KyrFace* face : toRemove)
          if (s->RemoveValue(face)) removed = true;
        if (removed) AppendOnce(toAdd, *s);
      }
    }
    // 3. Supports that do not touch the fillet faces.
    for (KyrListPtrKyrFace* s : supports[g]) {
      if (!s) continue;
      auto touchesByVertex = [&](const KyrListPtrKyrFace& faces) {
        const KyrListPtrKyrFace pair[2] = {reps[g], faces};
        KyrListPtrKyrVertex common;
        KyrGMTessformUtilities::GetCommonBoundingVertices(pair, common);
        return common.Size() > 0;
      };
      auto touchesByEdge = [&](KyrFace* face) {
        KyrListPtrKyrFace one;
        one.Append(face);
        KyrListPtrKyrEdge common;
        KyrGMTessformUtilities::GetCommonBoundingEdges(reps[g], one, common);
        return common.Size() > 0;
      };
      // Below the per-face level, one common vertex keeps the whole support. With supports {A, B}
      // where only A touches the fillet, both stay; at the per-face level each face is tested
      // alone and B is dropped.
      if (!perFace && touchesByVertex(*s)) continue;
      for (int i = s->Size(); i >= 1; --i) {
        KyrFace* face = (*s)[i];
        KyrListPtrKyrFace one;
        one.Append(face);
        if (perFace && touchesByVertex(one)) continue;
        if (!touchesByEdge(face)) s->RemovePosition(i);
      }
    }
  }
}

// Gives each support a side, 1 or 2, and turns each group whose sides are all known into a ribbon
// piece appended to `seeds`. A cycle applies the local rules, seeds a side if these bring nothing,
// spreads sides to neighbours and makes the pieces that are ready. It ends when all groups are
// empty or a cycle changes nothing. The latter is only traced as a warning and returns 0.
long KyrFilletManifoldCreatorInfraContext::SortFacesAccordingToJournalComputeSidesAndCreatePieces(
    KyrBody* output, KyrListPtrKyrFace& faces, int count, KyrListPtrKyrFace* reps,
    KyrListPtrListPOfKyrFace* supports, KyrRawCollint* sides, KyrListPtrKyrDRepSeed& seeds) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  const int level = LevelOf(configuration, "");
  // The code below reads sides by support position, so a mismatch is refused before anything is
  // changed.
  for (int g = 0; g < count; ++g)
    if (sides[g].Size() != supports[g].Size()) return kFail;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  auto firstSurface = [](const KyrListPtrKyrFace* list) -> KyrSurface* {
    KyrFace* face = list && list->Size() > 0 ? (*list)[1] : nullptr;
    return face ? face->GetSurface() : nullptr;
  };
  auto smoothlyConnected = [&](const KyrListPtrKyrFace& a, const KyrListPtrKyrFace& b) {
    return KyrGMTessformUtilities::AreConnected(a, b) &&
           KyrGMTessformUtilities::HaveSmoothFrontier(a, b, configuration);
  };
  // Records the sizes and sides of each group. Making a piece, pruning a support and setting a
  // side each alter it, so two equal snapshots mean a cycle without effect.
  auto snapshot = [&] {
    std::vector<std::vector<int>> state;
    for (int g = 0; g < count; ++g) {
      std::vector<int> own{reps[g].Size(), supports[g].Size()};
      for (int k = 1; k <= sides[g].Size(); ++k) own.push_back(sides[g][k]);
      state.push_back(own);
    }
    return state;
  };
  auto warn = [&] {
    out << "KyrFilletManifoldCreatorInfraContext::"
           "SortFacesAccordingToJournalComputeSidesAndCreatePieces: warning => Piece not "
           "created."
        << "\n";
    for (int g = 0; g < count; ++g) {
      if (reps[g].Size() == 0) continue;
      out << "Piece #" << g << " Faces ";
      TraceFaces(out, reps[g]);
      out << "\n";
      for (int k = 1; k <= supports[g].Size(); ++k) {
        if (!supports[g][k]) continue;
        out << "Piece #" << g << " Support " << k << " Faces ";
        TraceFaces(out, *supports[g][k]);
        out << "\n";
      }
    }
  };
  for (;;) {
    const std::vector<std::vector<int>> before = snapshot();
    // 1. A pass of the surface and pair rules.
    bool progress = false, allEmpty = true;
    for (int g = 0; g < count; ++g) {
      if (reps[g].Size() == 0) {
        continue;
      }
      allEmpty = false;
      for (int k = 1; k <= supports[g].Size(); ++k) {
        out << " Support#" << k << "=";
        if (supports[g][k]) TraceFaces(out, *supports[g][k]);
      }
      out << "\n";
      bool assigned = false;
      if (level >= KyrOrxVersionLevel_GMTessform_MergedPieceTracks) {
        // c. The known sides.
        int lastSide = 0;
        KyrSurface* lastSurface = nullptr;
        bool sawZero = false, sawKnown = false, mixed = false;
        for (int k = 1; k <= sides[g].Size(); ++k) {
          if (sides[g][k] == 0) {
            sawZero = true;
          } else {
            sawKnown = true;
            lastSide = sides[g][k];
            lastSurface = firstSurface(supports[g][k]);
          }
          if (sawZero && sawKnown) {
            mixed = true;
            break;
          }
        }
        // d. The reference geometries.
        KyrGeometry* references[2] = {nullptr, nullptr};
        bool overSupported = false;
        for (KyrListPtrKyrFace* list : supports[g]) {
          KyrSurface* surface = firstSurface(list);
          if (!surface) continue;
          if (!references[0]) {
            references[0] = surface;
          } else if (surface != references[0] && !references[1]) {
            references[1] = surface;
          } else if (surface != references[0] && surface != references[1]) {
            overSupported = true;
          }
        }
        if (reps[g][1]) {
          KyrFilletType type{};
          double radius = 0.0, second = 0.0;
          KyrFilletRadiusType radiusType{};
          KyrFilletSectionType sectionType{};
          KyrGeometry* specs[2] = {nullptr, nullptr};
          KyrDynFilletRibbon* ribbon = nullptr;
          if (KyrRibbonsReorderTracker::GetFilletSpec(*reps[g][1], type, radius, radiusType,
                                                      sectionType, second, specs[0], specs[1],
                                                      ribbon) == 0) {
            // The specification of the fillet, when it can be read from the first face, overrides
            // the surfaces gathered above. It does not lift `overSupported`.
            references[0] = specs[0];
            references[1] = specs[1];
          }
        }
        // e. The surface rule.
        // A group without supports passes the rule with no side to give.
        if (!overSupported) {
          const bool unsupported = supports[g].Size() == 0;
          KyrSurface* first = unsupported ? nullptr : firstSurface(supports[g][1]);
          // An empty support list has no surface to compare, so it spoils the rule for the whole
          // group.
          bool spoiled = !unsupported && (!supports[g][1] || supports[g][1]->Size() == 0);
          KyrRawCollint values;
          for (int k = 1; k <= supports[g].Size() && !spoiled; ++k) {
            const KyrListPtrKyrFace* list = supports[g][k];
            if (!list || list->Size() == 0) {
              spoiled = true;
              break;
            }
            KyrFace* face = (*list)[1];
            if (!face) {
              values.Append(0);
              continue;
            }
            if (sides[g][k] != 0) {
              values.Append(sides[g][k]);
              continue;
            }
            // A support on neither reference surface cannot be put on a side; the rule is then
            // dropped for the group and its sides stay unchanged.
            KyrSurface* surface = face->GetSurface();
            if (!surface || (surface != references[0] && surface != references[1])) {
              spoiled = true;
              break;
            }
            // Without an anchor, the surface of the first support is side 1 and the other is side
            // 2. With one, supports on the anchor's surface take its side and the others the
            // opposite: 3 - 2 = 1 and 3 - 1 = 2.
            if (!mixed)
              values.Append(surface == first ? 1 : 2);
            else
              values.Append(surface == lastSurface ? lastSide : 3 - lastSide);
          }
          if (!spoiled) {
            bool differs = values.Size() != sides[g].Size(), allKnown = true;
            for (int k = 1; k <= values.Size(); ++k) {
              if (values[k] != sides[g][k]) differs = true;
              if (values[k] == 0) allKnown = false;
            }
            sides[g] = values;
            // A group whose sides are all known is made a piece in this cycle, so it cannot
            // bring the same cycle back.
            if (differs || allKnown) progress = true;
            assigned = true;
          }
        }
      }
      // f. The pair rule.
      if (!assigned && (level < KyrOrxVersionLevel_GMTessform_MergedPieceTracks || !progress) &&
          supports[g].Size() == 2) {
        // One known side fixes the other: {1, 0} becomes {1, 2}. Two unknown or two known sides
        // are left alone.
        const int a = sides[g][1], b = sides[g][2];
        if ((a == 0) != (b == 0)) {
          if (a == 0)
            sides[g][1] = 3 - b;
          else
            sides[g][2] = 3 - a;
          progress = true;
        }
      }
    }
    // 2. Nothing left, or sides to use.
    if (allEmpty) return 0;
    // The rules found nothing to build on, so a side is chosen freely. Groups with two unknown
    // supports come first, because their numbering also settles the opposite side.
    if (!progress) {
      // 3. Seeding.
      bool seeded = false;
      for (int g = 0; g < count; ++g)
        if (supports[g].Size() == 2 && sides[g][1] == 0 && sides[g][2] == 0) {
          sides[g][1] = 1;
          sides[g][2] = 2;
          seeded = true;
        }
      // Only one single-support group is seeded per cycle, so that propagation can reach the
      // others before they are given a side of their own.
      if (!seeded)
        for (int g = 0; g < count && !seeded; ++g)
          if (reps[g].Size() > 0 && supports[g].Size() == 1 && sides[g][1] == 0) {
            sides[g][1] = 1;
            seeded = true;
          }
      if (!seeded) {
        // 4. Pruning of the supports that do not meet the fillet faces smoothly.
        bool removed = false;
        for (int g = 0; g < count; ++g) {
          if (reps[g].Size() == 0 || supports[g].Size() <= 2) continue;
          // The support and its side are removed at the same position to keep the two in step,
          // going backwards so that positions ahead stay valid. Groups with two supports or fewer
          // are left alone.
          for (int k = supports[g].Size(); k >= 1; --k) {
            KyrListPtrKyrFace* list = supports[g][k];
            if (list && smoothlyConnected(reps[g], *list)) continue;
            delete list;
            supports[g].RemovePosition(k);
            sides[g].RemovePosition(k);
            removed = true;
          }
        }
        // Starts a new cycle, as the rules may hold with fewer supports. This cannot go on for
        // ever, since each such restart has removed at least one support.
        if (removed) continue;
        warn();
        return 0;
      }
    }
    // 5. Propagation between smoothly connected groups.
    for (bool changed = true, conflict = false; changed && !conflict;) {
      changed = false;
      for (int g = 0; g < count && !conflict; ++g) {
        if (reps[g].Size() == 0) continue;
        for (int h = 0; h < count && !conflict; ++h) {
          if (h == g || reps[h].Size() == 0 || !smoothlyConnected(reps[g], reps[h])) continue;
          for (int i = 1; i <= supports[g].Size() && !conflict; ++i)
            for (int j = 1; j <= supports[h].Size() && !conflict; ++j) {
              if (sides[g].Size() != supports[g].Size() || sides[h].Size() != supports[h].Size())
                break;
              const KyrListPtrKyrFace* si = supports[g][i];
              const KyrListPtrKyrFace* sj = supports[h][j];
              if (!si || !sj) continue;
              // Two supports are on the same side if they share a face, or if they continue each
              // other and neither contains fillet faces of the other group. Without that
              // exclusion, a neighbour's fillet used as a support would pass its side across.
              const bool linked = KyrGMTessformUtilities::HaveCommonElements(*si, *sj) ||
                                  (KyrGMTessformUtilities::GetFrontierContinuity(
                                       configuration, *si, *sj, true, nullptr) == 2 &&
                                   !KyrGMTessformUtilities::HaveCommonElements(*si, reps[h]) &&
                                   !KyrGMTessformUtilities::HaveCommonElements(*sj, reps[g]));
              if (!linked) continue;
              // References into the side collections, so assigning to them updates the groups
              // directly. Two unknown sides are equal and are skipped.
              int& a = sides[g][i];
              int& b = sides[h][j];
              if (a == b) continue;
              if (b == 0) {
                b = a;
                changed = true;
              } else if (a == 0) {
                a = b;
                changed = true;
              } else {
                out << "KyrFilletManifoldCreatorInfraContext::SortFacesAccordingToJournal. "
                       "Warning: incompatibility detected."
                    << "\n";
                conflict = true;
              }
            }
        }
      }
    }
    // 6. The pieces of the groups whose sides are all known.
    for (int g = 0; g < count; ++g) {
      if (reps[g].Size() == 0) continue;
      // A group without supports has no side to wait for, so it counts as known and becomes a
      // piece with two empty side lists.
      bool known = true;
      for (int k = 1; k <= sides[g].Size(); ++k)
        if (sides[g][k] == 0) known = false;
      if (!known) continue;
      // Index 0 gathers the supports of side 1 and index 1 those of side 2, whatever the number of
      // supports on each.
      KyrListPtrKyrFace sideLists[2];
      for (int k = 1; k <= supports[g].Size(); ++k)
        if (supports[g][k]) sideLists[sides[g][k] == 1 ? 0 : 1].Append(*supports[g][k]);
      double radius = 0.0;
      if (KyrRibbonsReorderTracker* tracker = GetRibbonsReorderTracker()) {
        // The first face for which the tracker returns a radius decides for the whole group; faces
        // it cannot answer for are passed over.
        for (KyrFace* face : reps[g]) {
          if (!face || tracker->GetRadius(*face, radius) != 0) continue;
          KyrFilletRadiusType radiusType{};
          if (tracker->GetRadiusType(*face, radiusType) == 0 && static_cast<int>(radiusType) == 1)
            radius = 0.0;
          break;
        }
      }
      // Needs the fillet faces and both side lists, so it must run before the group is emptied
      // below.
      const short convexity = KyrGMLiveFilletUtilities::GetFilletBoneConvexity(
          reps[g], sideLists, radius, output,
          level < KyrOrxVersionLevel_FilletRecog_EvalConvexity ? 1 : 0);
      KyrGMLiveFilletRadiusData radii(KyrIsoParameterNone);
      radii.SetConstantRadius(radius);
      auto* piece =
          new KyrGMLiveFilletRibbonPiece(reps[g], sideLists[0], sideLists[1], radii, nullptr);
      seeds.Append(piece);
      piece->SetConvexity(convexity, output);
      // What is left in `faces` at the end are the candidates that went into no piece.
      for (KyrFace* face : reps[g]) faces.RemoveValue(face);
      // An empty `reps` marks the group as done for the following cycles. It may only be cleared
      // once the piece has been built from it.
      reps[g].RemoveAll();
      DeleteSupports(supports[g]);
      sides[g].RemoveAll();
    }
    // A cycle that changed no side and made no piece would be met again: the groups left
    // cannot be resolved.
    if (snapshot() == before) {
      warn();
      return 0;
    }
  }
}

// Gives each ribbon piece the edges where it ends: those of its border that run along neither
// side's supports. Other kinds of seeds are passed over.
long KyrFilletManifoldCreatorInfraContext::EnrichRibbonPieces(KyrBody* output,
                                                              KyrListPtrKyrDRepSeed& seeds) {
  if (!output || !KyrLiveBody::GetLiveBody(output)) return kFail;
  for (KyrDRepSeed* seed : seeds) {
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    if (!piece) continue;
    KyrListPtrKyrFace faces, sideFaces[2];
    seed->GetRep(faces);
    piece->GetSupportFaces(sideFaces[0], sideFaces[1]);
    KyrListPtrKyrEdge borders, against[2];
    KyrGMTessformUtilities::GetBorders(faces, borders, nullptr, 0, nullptr);
    KyrGMTessformUtilities::GetCommonBoundingEdges(faces, sideFaces[1], against[1]);
    KyrGMTessformUtilities::GetCommonBoundingEdges(faces, sideFaces[0], against[0]);
    // On a four-sided fillet with a support along each long border, the two short ends remain here
    // and form two separate sets.
    KyrListPtrKyrEdge free;
    for (KyrEdge* edge : borders)
      if (against[0].Locate(edge) == 0 && against[1].Locate(edge) == 0) free.Append(edge);
    KyrListPtrListPOfKyrEdge sets;
    // Two sets become the two tracks in the order they are returned, and a single set leaves the
    // second track empty. With none, or more than two, the piece is given no track edges.
    KyrGMTessformUtilities::GetGroupsOfConnexEdges(free, *output, sets);
    if (sets.Size() == 2 && sets[1] && sets[2])
      piece->SetTrackEdges(*sets[1], *sets[2]);
    else if (sets.Size() == 1 && sets[1])
      piece->SetTrackEdges(*sets[1], KyrListPtrKyrEdge());
    // The sets were allocated for this method, so they are freed whatever their number.
    for (KyrListPtrKyrEdge* set : sets) delete set;
  }
  return 0;
}
