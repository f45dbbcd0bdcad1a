// The body in the protocols of the model: its downward links (its domains), the traversal
// steps, and the members of activation, touch marking, duplication and moves.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxQueryManager.h"
#include "KyrOrxnull.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVolume.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrCell.h"
#include "KyrTopology.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLump.h"
#include "KyrVqScanData.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

// Answers for the body as the top of the topology graph: its links go down to the domains it holds
// and none go up, so the upward calls find nothing or report an invalid model. The scans, the
// query propagation and the checks read the same domain list by an index from 0 and have to cope
// with null entries. The shell and wire collectors work from that list too, and the shell count is
// taken from the shell collector. The wire check first has the inverse cache built if the body's
// upward links are absent.
int KyrVqBody::GetNumberOfDownwardLinks(short) { return domains_.Size() > 0 ? domains_.Size() : 0; }

void KyrVqBody::GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) {
  KyrVqDomain* domain = nullptr;
  link = domains_.Access(index, domain);
  topology = domain;
}

int KyrVqBody::GetNumberOfUpwardLinks(short) { return 0; }

void KyrVqBody::GetUpwardLink(int, KyrVqTopology*&, KyrVqLinkType&) { InvalidUpwardModelisation(); }

void KyrVqBody::AddUpwardLink(KyrVqTopology*, KyrVqLinkType) { InvalidUpwardModelisation(); }

void KyrVqBody::RemoveUpwardLink(KyrVqTopology*, KyrVqLinkType) { InvalidUpwardModelisation(); }

void KyrVqBody::RemoveAllUpwardLink() { InvalidUpwardModelisation(); }

// A nonzero answer from beginDown or from a domain's depthDown ends the scan at once and result
// goes back to the caller; endDown is reached only when no domain stopped it.
int KyrVqBody::DOWNWARD(KyrVqDOWN_DATA& record) {
  int result = 0;
  if (beginDown(record, result)) return result;
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    const KyrVqLinkType link = domains_.Access(i, domain);
    if (!domain) {
      KyrOrxnull();
      continue;
    }
    if (depthDown(record, this, domain, record.LinkToHand(link), result)) return result;
  }
  return endDown(record);
}

// There is nothing to visit between beginUp and endUp, since a body counts zero upward links.
int KyrVqBody::UPWARD(KyrVqUP_DATA& record) {
  int result = 0;
  if (beginUp(record, result)) return result;
  return endUp(record);
}

void KyrVqBody::GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrOrxLinkType linkType,
                            KyrRawCollint* types, KyrListValKyrString* names) {
  links.RemoveAll();
  if (names) names->RemoveAll();
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    domains_.Access(i, domain);
    // A null domain still takes a place, so that one position in the links, the names and the
    // types speaks of the same domain; index 0 is named "Domain #1".
    links.Append(domain ? domain->GetInterface() : nullptr);
    if (names) {
      char text[32];
      std::snprintf(text, sizeof text, "Domain #%d", i + 1);
      names->Append(KyrString(text));
    }
  }
  if (types) {
    types->RemoveAll();
    for (int i = 0; i < links.Size(); ++i) types->Append(0);
  }
  // A live body (one carrying the live-body attribute) extends the list with the links of its
  // live data.
  if (!HasAttributes()) return;
  if (auto* live = dynamic_cast<KyrLiveBodyOrx*>(
          KyrOrxStreamAttribute::FindOn(this, KyrLiveBodyOrx::GetId())))
    live->GetLinksOrx(links, static_cast<int>(linkType), types, names);
}

// Domains are taken from last to first, and the manager decides for each pair of body and domain
// whether the query goes down. The domain then receives this body's interface as the object the
// query comes from.
void KyrVqBody::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager* manager) {
  if (!manager) {
    KyrOrxnull();
    return;
  }
  KyrIOrxObject* self = GetInterface();
  for (int i = domains_.Size() - 1; i >= 0; --i) {
    KyrVqDomain* domain = nullptr;
    domains_.Access(i, domain);
    KyrIOrxObject* domainItf = domain ? domain->GetInterface() : nullptr;
    if (!domainItf) {
      KyrOrxnull();
      continue;
    }
    if (manager->AcceptPropagation(self, domainItf)) domain->PropagateQuery(self, manager);
  }
}

void KyrVqBody::ApplyTransformation(const KyrMathTransformation&) {
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kNotProvided, "ApplyTransformation",
                                   "KyrVqBody"));
}

// The body is marked first, so the untouching scan starts from a touched body whatever its state
// was.
void KyrVqBody::CleanTouch() {
  if (!IsTouched()) SetTouched(true);
  Down(ScanUntouch, ActionNone, nullptr, static_cast<KyrVqTopology*>(nullptr), 1, nullptr);
}

// Compares two counts: the cells of the domains, taken in each domain's own dimension, and those
// of them with a federator among the other body's topologies. With 6 cells collected, 6 lying give
// Total, 2 give Partial and 0 give None; a body without cells gives None as well.
KyrTopLyingOnDiagnostic KyrVqBody::IsLyingOn(KyrBody* other) {
  KyrVqBody* otherImpl = other ? GetImplementVqBody(other) : nullptr;
  if (!otherImpl) {
    KyrOrxnull();
    return KyrTopLyingOnNone;
  }
  std::unique_ptr<KyrOrxObjectHashTable> below(otherImpl->GetAllTopologies());
  int collected = 0;
  int lying = 0;
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    domains_.Access(i, domain);
    if (!domain) {
      KyrOrxnull();
      continue;
    }
    KyrListPtrKyrCell cells;
    domain->GetAllCells(cells, domain->GetDimension());
    // Cells without an implementation are counted here but skipped below, so one of them is enough
    // to turn Total into Partial.
    collected += cells.Size();
    // A cell counts when one of the topologies it lies on belongs to the other body.
    for (KyrCell* cell : cells) {
      KyrVqCell* vq = cell ? GetImplementVqCell(cell) : nullptr;
      if (!vq) continue;
      KyrListPtrKyrTopology federators;
      vq->GetFederatorsLyingOn(nullptr, federators);
      for (KyrTopology* federator : federators) {
        KyrOrxObject* impl = federator ? federator->GetImpl(0) : nullptr;
        if (impl && below && below->Locate(impl)) {
          ++lying;
          // One match is enough; going on could count the same cell twice and push lying above
          // collected.
          break;
        }
      }
    }
  }
  if (lying == 0) return KyrTopLyingOnNone;
  return lying == collected ? KyrTopLyingOnTotal : KyrTopLyingOnPartial;
}

// Each wire is checked against itself, through its vertices, and against every later wire; the
// answer is 1 as soon as one check finds an intersection, but every wire is still checked.
unsigned char KyrVqBody::CheckWiresIntersection(KyrSurface* surface) {
  if (!HasUpwardLinksInContextOfBody(this)) EnsureInverseCache(this, "CheckWiresIntersection", 1);
  const int nbDomains = domains_.Size();
  if (nbDomains <= 0) return 0;
  unsigned char crossing = 0;
  for (int i = 0; i < nbDomains; ++i) {
    KyrVqDomain* domain = nullptr;
    domains_.Access(i, domain);
    if (!domain) {
      KyrOrxnull();
      return 0;
    }
    KyrVqWire* wire = domain->CastToWire();
    if (!wire) continue;
    if (wire->CheckWireSelfIntersection(surface, this)) crossing = 1;
    std::vector<KyrVqVertex*> vertices;
    const int nbCells = wire->GetNbCellUses();
    // Ranks run from 0 to the number of cells inclusive, so a wire of 3 edges is asked for 4
    // vertices. A vertex met at two ranks, as where a closed wire closes, is kept once and so
    // checked once.
    for (int rank = 0; rank <= nbCells; ++rank) {
      KyrVqVertex* vertex = wire->GetVertexFromRank(rank);
      if (!vertex)
        KyrSubdBlockThrowInternalError(0x2000d);
      if (std::find(vertices.begin(), vertices.end(), vertex) == vertices.end())
        vertices.push_back(vertex);
    }
    for (KyrVqVertex* vertex : vertices)
      if (!vertex->CheckWireDecomposition()) crossing = 1;
    // Starting after i tests a pair once: wires 0, 1 and 2 give 0-1, 0-2 and 1-2.
    for (int j = i + 1; j < nbDomains; ++j) {
      KyrVqDomain* later = nullptr;
      domains_.Access(j, later);
      if (!later) {
        KyrOrxnull();
        return 0;
      }
      if (KyrVqWire* other = later->CastToWire())
        if (wire->CheckIntersection(other, surface)) crossing = 1;
    }
  }
  return crossing;
}

// Domain queries -----------------------------------------------------------------------------------

void KyrVqBody::CountDomainsPerType(int& nbLumps, int& nbShells, int& nbWires,
                                    int& nbVerticesInVolume) {
  // Zeroed here, so the caller's values do not matter. One branch is taken per domain, so the four
  // counts add up to the number of non-null domains; a domain of any other type throws.
  nbLumps = nbShells = nbWires = nbVerticesInVolume = 0;
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    domains_.Access(i, domain);
    if (!domain) continue;
    if (domain->IsATypeOf(kLumpCode))
      ++nbLumps;
    else if (domain->IsATypeOf(kShellCode))
      ++nbShells;
    else if (domain->IsATypeOf(kWireCode))
      ++nbWires;
    else if (domain->IsATypeOf(kVertexInVolumeCode))
      ++nbVerticesInVolume;
    else
      KyrSubdBlockThrowInternalError(0x2000d);
  }
}

int KyrVqBody::GetNbLumps() {
  int count = 0;
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    domains_.Access(i, domain);
    if (domain && domain->CastToLump()) ++count;
  }
  return count;
}

// Shells come from two places: the body's own list and, for a lump, the domains in the subdivision
// view of its volumes. The array is not emptied first, so a caller who wants only this body's
// shells has to pass an empty one.
void KyrVqBody::GetShellDomains(KyrSubdArrayVqShellP& shells) {
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    domains_.Access(i, domain);
    if (!domain) {
      KyrOrxnull();
      continue;
    }
    if (KyrVqShell* shell = domain->CastToShell()) {
      shells.Add(shell);
      continue;
    }
    KyrVqLump* lump = domain->CastToLump();
    if (!lump) continue;
    const int nbVolumes = lump->GetNbCellUses();
    // Cell uses are numbered from 1, domains from 0.
    for (int v = 1; v <= nbVolumes; ++v) {
      KyrVqCell* cell = lump->GetCellImpl(v);
      KyrVqVolume* volume = cell ? cell->CastToVolume() : nullptr;
      KyrSubdVolume* view = volume ? volume->GetSubdVolume() : nullptr;
      KyrVqLocatedDomains* viewDomains = view ? view->GetDomains() : nullptr;
      if (!viewDomains) {
        KyrOrxnull();
        continue;
      }
      for (int d = 0; d < viewDomains->Size(); ++d) {
        KyrVqDomain* inner = (*viewDomains)[d];
        if (KyrVqShell* shell = inner ? inner->CastToShell() : nullptr) shells.Add(shell);
      }
    }
  }
}

// Counts through the collector, so shells inside lumps are included; CountDomainsPerType sees only
// those standing directly in the body's list.
int KyrVqBody::GetNbShells() {
  KyrSubdArrayVqShellP shells;
  GetShellDomains(shells);
  return shells.GetCount();
}

void KyrVqBody::GetWireDomains(KyrSubdArrayVqWireP& wires) {
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    domains_.Access(i, domain);
    if (KyrVqWire* wire = domain ? domain->CastToWire() : nullptr) wires.Add(wire);
  }
}
