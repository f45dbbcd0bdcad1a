// The geometric simplification operator: its public class, its implementation, the run and the
// counting of pairs of faces with identical surfaces.

#include "KyrTopGeoSimplify.h"

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrIdenticalSurSur.h"
#include "KyrObjectModel.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSimplifyClosureCache.h"
#include "KyrSimplifyDomainOperator.h"
#include "KyrSimplifyGeoOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopToolsForwardingExt.h"
#include "KyrVqFace.h"

namespace {

// The surface kinds of the canonical mode.
constexpr unsigned kCanonicKinds[] = {0x6090004, 0x6051005, 0x6054005, 0x6052005,
                                      0x6053005, 0x6060004, 0x60d0004};

// A null cell gives a null face, so callers chain on the answer without testing the cell first.
KyrVqFace* FaceOf(KyrCell* cell) {
  return cell ? KyrOrxTopologyImpl::GetImplementVqFace(cell) : nullptr;
}

// The underlying surface of the face's surface; null when the face has none.
KyrSurface* UnderlyingSurfaceOf(KyrCell* cell) {
  // Each step may come back null: no cell, no face behind it, or no surface on the face all end in
  // null. A surface without an underlying one stands for itself, so two faces are compared on what
  // lies beneath any wrapping surface.
  KyrVqFace* face = FaceOf(cell);
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface) return nullptr;
  KyrSurface* underlying = surface->GetUnderlyingSurface();
  return underlying ? underlying : surface;
}

bool IsCanonicKind(const KyrSurface* surface) {
  for (unsigned kind : kCanonicKinds)
    if (surface->IsATypeOf(kind)) return true;
  return false;
}

// The identifier of the characteristic object of a canonical surface: its canonical form's
// type code, on 16 bits; -1 when the surface gives none.
int CharacteristicIdOf(KyrSurface* surface) {
  // The mask keeps the low 16 bits, e.g. 0x6051005 gives 0x1005. A masked code lies in 0..65535,
  // so -1 cannot be mistaken for one. Different full codes can share their low bits; the
  // identifier therefore only sorts out pairs early, and IdenticalPair still compares the full
  // type codes.
  KyrSurface* canonical = surface ? surface->GetCanonicalSurface() : nullptr;
  return canonical ? static_cast<int>(canonical->GetVolatileType() & 0xFFFFu) : -1;
}

}  // namespace

// ---- Public class -------------------------------------------------------------------------

KyrTopGeoSimplify::KyrTopGeoSimplify(KyrGeoFactory* factory, const KyrTopData& data,
                                     KyrExtTopOperator* extension)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, extension,
                     KyrTopGeoSimplifyImpl::kOperatorId) {}

KyrTopGeoSimplify::~KyrTopGeoSimplify() = default;

const KyrOrxVirtualMetaClass* KyrTopGeoSimplify::StaticMetaClass() {
  // A function-local static is initialised once, even when the first calls come from several
  // threads.
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopGeoSimplify", KyrTopOperator::StaticMetaClass());  // kept until exit
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopGeoSimplify::GetMetaClass() const { return StaticMetaClass(); }

// ---- Implementation -----------------------------------------------------------------------

KyrTopGeoSimplifyImpl::KyrTopGeoSimplifyImpl(KyrGeoFactory* factory, const KyrTopData& data,
                                             KyrBody* body)
    : KyrTopGeoSimplify(factory, data, new KyrTopToolsForwardingExt<KyrTopGeoSimplifyImpl>()),
      body(body) {}

KyrTopGeoSimplifyImpl::~KyrTopGeoSimplifyImpl() = default;

void KyrTopGeoSimplifyImpl::SetCellsToSimplify(const KyrListPtrKyrCell& list) {
  if (list.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The whole list is checked before anything is stored, so a refused list leaves the earlier
  // selection as it was.
  for (KyrCell* cell : list) {
    KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
    if (!impl || impl->GetDimension() != 2) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
  }
  cells = list;
}

void KyrTopGeoSimplifyImpl::RequireDefinitionOfInputAndOutputObjects() {
  // The two modes decide where the replay loader finds the objects again: the body comes back as
  // the first copied object, the cells among those not copied.
  AddInputBody(body, KyrTopCheckJournalType_CopyMode);
  for (KyrCell* cell : cells) AddInputObject(cell, KyrTopCheckJournalType_NoCopyMode);
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrTopGeoSimplifyImpl::FacesOf(KyrBody* of, KyrListPtrKyrCell& faces) const {
  if (cells.Size() > 0) {
    // A given selection wins over the body, which is then not looked at. With neither selection
    // nor body, `faces` stays as the caller passed it.
    faces = cells;
    return;
  }
  if (of) of->GetAllCells(faces, 2);
}

// Two faces have identical surfaces when the identity test says so one way or the other; the
// test is restricted to the face's parameter box below the level that compares closed surfaces
// over their whole ranges.
bool KyrTopGeoSimplifyImpl::IdenticalPair(KyrCell* a, KyrCell* b) {
  KyrSurface* s1 = UnderlyingSurfaceOf(a);
  KyrSurface* s2 = UnderlyingSurfaceOf(b);
  // Faces that already share one surface object do not count as a pair. This is what makes the
  // count fall after a run: three faces on three distinct but identical surfaces give 3 pairs, and
  // 0 once all three share one surface.
  if (!s1 || !s2 || s1 == s2) return false;
  if (s1->GetVolatileType() != s2->GetVolatileType()) return false;
  // The type comparison and this filter discard pairs before an identity operator has to be
  // created and run.
  if (KyrIdenticalSurSur::FilterSurfacesToTestTested(s1, s2)) return false;
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // Without a configuration the test is not restricted.
  const bool restrict =
      configuration &&
      configuration->GetOrxLevel(
          "Orx_Versionning_Simplify_SameClosedSurfacesWithDifferentParamRangesInTopGeoSimplify") <
          KyrOrxVersionLevel_Simplify_SameClosedSurfacesWithDifferentParamRangesInTopGeoSimplify;
  KyrCell* faces[2] = {a, b};
  // Row `side` starts with the surface of `faces[side]`, so the limits set below come from the box
  // of the face that lies on the first surface. The second round swaps the roles and is reached
  // only when the first found no identity.
  KyrSurface* order[2][2] = {{s1, s2}, {s2, s1}};
  for (int side = 0; side < 2; ++side) {
    KyrIdenticalSurSur* identical =
        KyrCreateIdentical(GetFactory(), configuration, order[side][0], order[side][1], 1);
    if (!identical) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    bool same = false;
    try {
      if (restrict) {
        KyrVqFace* face = FaceOf(faces[side]);
        const KyrSurLimits* box = face ? face->Get2DBoundingBox() : nullptr;
        if (box && !box->IsEmpty()) identical->SetLimits(order[side][0], *box);
      }
      identical->Run();
      same = identical->IsIdentical();
    } catch (...) {
      // The operator is removed on both ways out, here before the exception travels on and below
      // after a normal run.
      identical->Remove();
      throw;
    }
    identical->Remove();
    if (same) return true;
  }
  return false;
}

int KyrTopGeoSimplifyImpl::CountPairs(const KyrListPtrKyrCell& faces) {
  int count = 0;
  // Lists count from 1, and `j` starts after `i` so that each unordered pair is tested once: 4
  // faces make 6 tests. The cost grows with the square of the number of faces.
  for (int i = 1; i <= faces.Size(); ++i)
    for (int j = i + 1; j <= faces.Size(); ++j)
      if (IdenticalPair(faces[i], faces[j])) ++count;
  return count;
}

int KyrTopGeoSimplifyImpl::RunOperator() {
  // Clearing `countsDone` makes the next request for counts work on this run's result instead of
  // answering from the kept numbers.
  countsDone = 0;
  pairsBefore = pairsAfter = 0;
  result = nullptr;
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return 1;
  }
  KyrListPtrKyrCell faces;
  FacesOf(body, faces);
  // The simplifier changes the body in place: its pairs are counted before it does.
  pairsBefore = CountPairs(faces);
  beforeCounted = 1;
  std::vector<KyrSurface*> surfaces;
  // This loop can leave early because no group exists yet and nothing has to be freed. Afterwards
  // `surfaces[i]` is known to be non-null for every face.
  for (KyrCell* face : faces) {
    KyrSurface* surface = UnderlyingSurfaceOf(face);
    if (!surface) {
      KyrOrxnull(__FILE__, __LINE__);
      return 1;
    }
    surfaces.push_back(surface);
  }

  // The faces that take part (all, or those on canonical surfaces with a characteristic
  // object), and the identifier that pairs them in canonical mode.
  std::vector<int> taking;
  // The vectors count from 0 and the list from 1, so index `i` here goes with `faces[i + 1]`.
  // Outside canonical mode the identifiers stay 0 and are not consulted.
  std::vector<int> identifier(faces.Size(), 0);
  for (int i = 0; i < faces.Size(); ++i) {
    if (onlyCanonicSurfaces) {
      if (!IsCanonicKind(surfaces[i])) continue;
      identifier[i] = CharacteristicIdOf(surfaces[i]);
      if (identifier[i] < 0) continue;
    }
    taking.push_back(i);
  }

  KyrTopData data;
  GetTopData(data);
  // `grouping` receives the addresses of `data` and `resolution`; both are declared before it and
  // so outlive it.
  const double resolution = GetFactory() ? GetFactory()->GetTolerance().GetResolution() : 0.0;
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const short level = configuration ? static_cast<short>(configuration->GetOrxLevel("")) : 0;
  KyrSimplifyDomainOperator grouping(GetFactory(), &data, body, nullptr, nullptr, nullptr, nullptr,
                                     &resolution, level, 0, 2, 0, 0);
  KyrRawCollPV groups;
  auto freeGroups = [&groups] {
    // The collection does not delete its entries, and the cast gives `delete` the table's type so
    // that its destructor runs.
    for (int g = 1; g <= groups.Size(); ++g) delete static_cast<KyrCellTagHashTable*>(groups[g]);
    groups.RemoveAll();
  };
  // The faces name their group until the marks go: on every road before the groups are freed.
  bool marksCleared = false;
  auto clearMarks = [&] {
    if (marksCleared) return;
    // Set before the loop so that the handler below does not clear a second time, when some of the
    // groups may already be deleted.
    marksCleared = true;
    for (int g = 1; g <= groups.Size(); ++g)
      KyrSimplifyDomainOperator::ClearGroupMarks(static_cast<KyrCellTagHashTable*>(groups[g]));
  };
  try {
    for (size_t x = 0; x < taking.size(); ++x)
      for (size_t y = x + 1; y < taking.size(); ++y) {
        const int i = taking[x], j = taking[y];
        if (onlyCanonicSurfaces && identifier[i] != identifier[j]) continue;
        if (!IdenticalPair(faces[i + 1], faces[j + 1])) continue;
        // A table that comes back is recorded in `groups`, which is the list everything is freed
        // from. Null adds nothing to it.
        if (KyrCellTagHashTable* made = grouping.JoinGroups(faces[i + 1], faces[j + 1]))
          groups.Append(made);
      }
    // Marks go before the emptied groups are deleted, since a face must not name a table that no
    // longer exists.
    clearMarks();
    // Groups emptied by a merge into another group have nothing left to simplify.
    for (int g = groups.Size(); g >= 1; --g) {
      auto* group = static_cast<KyrCellTagHashTable*>(groups[g]);
      if (group->Size() == 0) {
        delete group;
        // Walking from the last position down keeps the removal harmless: with groups 1 to 3 and
        // the second empty, the third moves to position 2, which has already been visited.
        groups.RemovePosition(g);
      }
    }

    KyrBody* image = nullptr;
    if (groups.Size() > 0) {
      KyrSimplifyClosureCache closureCache;
      KyrSimplifyGeoOperator simplifier(GetFactory(), &data, body, nullptr, nullptr, nullptr, 0, 2,
                                        0, 1, 0, 0);
      int count = groups.Size();
      try {
        simplifier.SimplifyGroups(count, &groups, nullptr, &closureCache, nullptr);
      } catch (...) {
        // The cache is cleared whether the simplifier succeeds or throws, in both cases before the
        // groups are freed.
        closureCache.Clear();
        throw;
      }
      image = simplifier.GetResult();
      closureCache.Clear();
    }
    freeGroups();
    // With no group left, or no image from the simplifier, the body itself is the result, so a run
    // that ends with 0 has a non-null result.
    result = image ? image : body;
  } catch (...) {
    clearMarks();
    freeGroups();
    throw;
  }
  SetResult(result);
  return 0;
}

void KyrTopGeoSimplifyImpl::ComputeCounts() {
  if (countsDone) return;
  countsDone = 1;
  KyrOrxJournalList* journal = GetJournal();
  if (!journal) KyrOrxnull(__FILE__, __LINE__);

  // Reached when no run has counted the input. After a run this must not be repeated, because the
  // body has been changed in place and would give the later number.
  if (!beforeCounted) {
    KyrListPtrKyrCell before;
    FacesOf(body, before);
    pairsBefore = CountPairs(before);
    beforeCounted = 1;
  }

  KyrListPtrKyrCell after;
  if (cells.Size() > 0) {
    for (KyrCell* cell : cells) {
      KyrCell* image = cell;
      if (journal) {
        KyrListPtrKyrIOrxObject lasts;
        journal->FindLasts(cell, lasts);
        // Only a single last image that is a cell replaces the original; none, several or another
        // kind of object leave the cell itself in the list. `after` thus has one entry per
        // selected cell. Two cells with the same image add no pair, as their surfaces are one
        // object.
        if (lasts.Size() == 1)
          if (auto* last = dynamic_cast<KyrCell*>(lasts[1])) image = last;
      }
      after.Append(image);
    }
  } else if (KyrBody* of = result ? result : body) {
    of->GetAllCells(after, 2);
  }
  pairsAfter = CountPairs(after);
}

int KyrTopGeoSimplifyImpl::GetPairsBefore() {
  // The first of the two getters to be called computes both numbers.
  ComputeCounts();
  return pairsBefore;
}

int KyrTopGeoSimplifyImpl::GetPairsAfter() {
  ComputeCounts();
  return pairsAfter;
}

KyrTopGeoSimplify* KyrCreateTopGeoSimplify(KyrGeoFactory* factory, const KyrTopData& data,
                                           KyrBody* body) {
  if (!body) KyrOrxnull(__FILE__, __LINE__);
  return new KyrTopGeoSimplifyImpl(factory, data, body);
}
