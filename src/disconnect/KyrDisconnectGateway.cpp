/*
 * Turns declared skin cells into disconnect cells. New skin cells wait in the pending list; an
 * integration run takes a seed, gathers the set connected to it, finds the disconnect cell that
 * contains the set, hangs the set on that container with dangling links and splits the container.
 * Pieces made by a split join the disconnect cell list, whose position 0 is the exterior cell
 * built by the constructor. Both automatic routes and the manual one work on data_ and clean up
 * the current set when a step throws. Containment questions go through engine_ to its callbacks.
 */
#include "KyrDisconnectGateway.h"

#include <vector>

#include "BasicList.h"
#include "DiscoErrors.h"
#include "Flags.h"
#include "KyrBoundaryLink.h"
#include "KyrConnectorCell.h"
#include "KyrDiscoDomain.h"
#include "KyrDisconnectCell.h"
#include "KyrDisconnectEngine.h"
#include "KyrDisconnectEngineData.h"
#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSkinCell.h"
#include "KyrSoftwareConfiguration.h"

namespace {
// The engine reaches its gateway through this creation function until the builder of the
// operator interfaces carries it.
struct RegisterGatewayCreation {
  RegisterGatewayCreation() {
    KyrDisconnectEngine::SetGatewayCreation(&KyrCreateDisconnectGateway);
  }
} registerGatewayCreation;

// Destroys the connector cells bounding `skin`, then `skin`.
void DestroySkinCell(KyrWorkCell* skin) {
  // The scan restarts from the first link after each deletion, because positions found before it
  // no longer hold. The loop ends because a destroyed connector no longer appears among the links
  // of the skin.
  for (;;) {
    KyrWorkCell* connector = nullptr;
    for (int i = 0; i < skin->GetNbLinks() && !connector; ++i) {
      KyrBoundaryLink* link = skin->GetLinkByPosition(i);
      // A skin has links in two roles. Here it must be the bounded cell, so the other end is a
      // connector; where it is the bounding cell, the other end is a disconnect cell and must be
      // left alone.
      if (link && link->GetBoundedCell() == skin) connector = link->GetBoundingCell();
    }
    if (!connector) break;
    delete connector;
  }
  delete skin;
}
}  // namespace

KyrPGMDisconnectGateway* KyrCreateDisconnectGateway(KyrDisconnectEngine* engine,
                                                    KyrSoftwareConfiguration* configuration) {
  return new KyrDisconnectGateway(engine, configuration);
}

KyrDisconnectGateway::KyrDisconnectGateway(KyrDisconnectEngine* engine,
                                           KyrSoftwareConfiguration* configuration)
    : engine_(engine), configuration_(configuration) {
  level_ =
      configuration ? static_cast<short>(configuration->GetOrxLevel("KyrDisconnectGateway")) : 0;
  // The data must exist before the exterior cell is built, since that step appends to its lists.
  // The call is virtual but runs in the constructor, so this class's version is used even for a
  // derived gateway.
  data_ = new KyrDisconnectEngineData();
  InitializeExteriorCell();
}

KyrDisconnectGateway::~KyrDisconnectGateway() {
  BasicList& cells = data_->disconnectCells;
  for (int i = 0; i < cells.Size(); ++i) {
    auto* cell = static_cast<KyrDisconnectCell*>(cells[i]);
    if (!cell) continue;
    // One skin cell is destroyed per turn and the links are searched again, until nothing bounds
    // the disconnect cell any more.
    for (;;) {
      KyrWorkCell* skin = nullptr;
      for (int j = 0; j < cell->GetNbLinks() && !skin; ++j) {
        KyrBoundaryLink* link = cell->GetLinkByPosition(j);
        if (link && link->GetBoundedCell() == cell) skin = link->GetBoundingCell();
      }
      if (!skin) break;
      DestroySkinCell(skin);
    }
    delete cell;
  }
  cells.SetSize(0);
  // Pending skin cells bound no disconnect cell, so the loop above has not reached them. A cell
  // present in both places would be destroyed twice, which is why integration takes cells out of
  // this list.
  BasicList& pending = data_->pendingSkinCells;
  while (pending.Size() > 0) DestroySkinCell(static_cast<KyrWorkCell*>(pending.RemoveLast()));
  delete data_;
  data_ = nullptr;
}

void KyrDisconnectGateway::InitializeExteriorCell() {
  auto* exterior = new KyrDisconnectCell(engine_);
  // The exterior cell has to be the first entry: GetExteriorDisconnectCell reads position 0, and
  // the public count and indices skip it.
  data_->disconnectCells.Append(exterior);
  // Both initial skin cells carry a null client identifier. IsContained takes a boundary made up
  // of null identifiers as enclosing everything, so the callback is not asked about them.
  auto* first = new KyrSkinCell(engine_, nullptr);
  auto* second = new KyrSkinCell(engine_, nullptr);
  data_->initialSkinCells[0] = first;
  data_->initialSkinCells[1] = second;
  auto* c1 = new KyrConnectorCell(engine_);
  auto* c2 = new KyrConnectorCell(engine_);
  new KyrBoundaryLink(first, exterior, Flags::kLeft);
  new KyrBoundaryLink(second, exterior, Flags::kLeft);
  // Each connector bounds both skin cells with opposite orientations, and the second connector
  // mirrors the first: c1 is left on first and right on second, c2 the reverse. The two skin cells
  // thus close on each other.
  new KyrBoundaryLink(c1, first, Flags::kLeft);
  new KyrBoundaryLink(c1, second, Flags::kRight);
  new KyrBoundaryLink(c2, first, Flags::kRight);
  new KyrBoundaryLink(c2, second, Flags::kLeft);
  BasicList skins(2);
  skins.Append(first);
  skins.Append(second);
  // This domain must be created before any other, because the split operator's integration and the
  // manual one take firstDomain as the infinite domain to search from.
  auto* infinite = new KyrDiscoDomain(data_, &skins);
  exterior->SetOuterDomain(infinite);
}

KyrSkinCell* KyrDisconnectGateway::AddSkinCell(void* clientId) {
  if (!clientId) BadError("KyrDisconnectGateway::AddSkinCell, 0 not valid Id");
  auto* cell = new KyrSkinCell(engine_, clientId);
  data_->pendingSkinCells.Append(cell);
  return cell;
}

KyrSkinCell* KyrDisconnectGateway::AddContainerSkinCell(void* clientId) {
  KyrSkinCell* cell = AddSkinCell(clientId);
  DiscoAssert(cell);
  // Level 1 makes IsContainedInDiscoCell ask the geometric question also for a boundary whose
  // common value is 1, where an ordinary skin cell of level 0 takes the preset answer.
  cell->SetContainmentLevel(1);
  return cell;
}

void KyrDisconnectGateway::AddConnection(int order, KyrSkinCell** skinCells, int* flags) {
  if (order < 1) BadError("KyrDisconnectGateway::AddConnection, bad order");
  if (!skinCells || !skinCells[0]) return;
  // No list here records the connector. It is reached through its links to the skin cells, which
  // is also how DestroySkinCell finds it.
  auto* connector = new KyrConnectorCell(skinCells[0]->GetEngine());
  connector->LinkSkinCells(order, skinCells, flags);
}

void KyrDisconnectGateway::SetIntegrationInDeclarationOrder() { data_->integrationOrder = 1; }

void KyrDisconnectGateway::SetDiscocellCreationCBRequestLevel(short level) {
  // The field is unsigned but the getter converts back, so a negative level survives: -1 is held
  // as 65535 and read as -1.
  data_->creationCBRequestLevel = static_cast<unsigned short>(level);
}

void KyrDisconnectGateway::SetOptimisationMode(short mode) {
  data_->optimisationMode = static_cast<unsigned short>(mode);
}

short KyrDisconnectGateway::GetDiscocellCreationCBRequestLevel() {
  return static_cast<short>(data_->creationCBRequestLevel);
}

int KyrDisconnectGateway::Disconnect() {
  return data_->optimisationMode != 0 ? DisconnectBySplitOperator() : DisconnectByWorkCellSplit();
}

bool KyrDisconnectGateway::Iterative() const {
  return level_ >= KyrOrxVersionLevel_Disconnect_IterativeRewrite;
}

void KyrDisconnectGateway::LinkDangling(BasicList& collected, KyrDisconnectCell* container) {
  // The two-argument link gives no orientation or component; such links are the ones recognised
  // elsewhere by component index -1, until a split places them. The pointer is not kept, since the
  // cells give access to their links.
  for (int i = collected.Size() - 1; i >= 0; --i)
    new KyrBoundaryLink(static_cast<KyrSkinCell*>(collected[i]), container);
}

int KyrDisconnectGateway::DisconnectByWorkCellSplit() {
  BasicList& pending = data_->pendingSkinCells;
  while (pending.Size() > 0) {
    // Declaration order takes the oldest pending cell, the default the newest: with four cells
    // pending the seed is at position 0 or 3.
    const int seedPosition = data_->integrationOrder ? 0 : pending.Size() - 1;
    auto* seed = static_cast<KyrSkinCell*>(pending[seedPosition]);
    DiscoAssert(seed);
    BasicList collected;
    // The set leaves the pending list here, seed included, and that is what brings the outer loop
    // to its end.
    KyrSkinCell::CollectConnectedSkinCells(seed, collected, pending, Iterative(), seedPosition);
    // The collected cells left the pending list: on a failure the ones that bound no
    // disconnect cell are destroyed, as by the split operator's integration, instead of being
    // lost.
    try {
      DiscoAssert(data_->disconnectCells.Size() > 0 ? data_->disconnectCells[0] : nullptr);
      KyrDisconnectCell* container = nullptr;
      // Cells are tried in list order starting with the exterior one, and the first that contains
      // the seed is taken. The seed answers for the whole set because the set is connected.
      for (int i = 0; i < data_->disconnectCells.Size() && !container; ++i) {
        auto* cell = static_cast<KyrDisconnectCell*>(data_->disconnectCells[i]);
        if (cell && IsContainedInDiscoCell(cell, seed)) container = cell;
      }
      if (!container) BadError("KyrDisconnectGateway::Disconnect, failed inclusion tests");
      LinkDangling(collected, container);
      KyrDisconnectCell* made = container->split();
      // A split may yield nothing or a work cell of another kind; neither may enter the list,
      // whose entries are cast to disconnect cells without a check.
      if (made && made->GetDisconnectCell()) data_->disconnectCells.Append(made);
    } catch (...) {
      CleanUpCollected(collected);
      throw;
    }
  }
  return GetNumberOfDisconnectCells();
}

void KyrDisconnectGateway::CleanUpCollected(BasicList& collected) {
  for (int i = 0; i < collected.Size(); ++i) {
    auto* cell = static_cast<KyrSkinCell*>(collected[i]);
    // A cell that is still pending stays owned by that list and will be integrated or destroyed
    // from there. This happens when the split operator's search fails while it is gathering from
    // its copy.
    if (!cell || data_->pendingSkinCells.Locate(cell) >= 0) continue;
    bool bounds = false;
    for (int j = 0; j < cell->GetNbLinks() && !bounds; ++j) {
      KyrBoundaryLink* link = cell->GetLinkByPosition(j);
      // A dangling link has component index -1 and does not count, so a cell that was hung on the
      // container but not placed by the split is destroyed. An index of 0 or more means that a
      // disconnect cell now has it in its boundary, and the destructor will reach it there.
      bounds = link && link->GetBoundingCell() == cell && link->GetComponentIndex() >= 0;
    }
    if (!bounds) DestroySkinCell(cell);
  }
  collected.SetSize(0);
}

int KyrDisconnectGateway::DisconnectBySplitOperator() {
  BasicList& pending = data_->pendingSkinCells;
  DiscoAssert(data_->firstDomain);
  KyrDiscoDomain* infinite = data_->firstDomain;
  BasicList copy(pending.Size());
  // Declared outside the try block so that the handler can still see the set being integrated when
  // the failure came.
  BasicList collected;
  try {
    while (pending.Size() > 0) {
      collected.SetSize(0);
      KyrDisconnectCell* container = nullptr;
      if (data_->integrationOrder) {
        auto* seed = static_cast<KyrSkinCell*>(pending[0]);
        DiscoAssert(seed);
        KyrSkinCell::CollectConnectedSkinCells(seed, collected, pending, Iterative(), 0);
        container = seed->FindDiscoCellContainer(infinite, collected, 0);
      } else {
        // The search gathers sets from a copy, so a set whose container is not found yet stays
        // pending for a later round. Each attempt shrinks the copy, which bounds the loop. With
        // cells 5, 6 and 7 pending and 6 joined to 7, the first attempt tries the set of 7 and 6,
        // the second tries 5.
        copy.Set(pending);
        while (!container && copy.Size() > 0) {
          collected.SetSize(0);
          const int position = copy.Size() - 1;
          auto* seed = static_cast<KyrSkinCell*>(copy[position]);
          DiscoAssert(seed);
          KyrSkinCell::CollectConnectedSkinCells(seed, collected, copy, Iterative(), position);
          container = seed->FindDiscoCellContainer(infinite, collected, data_->containerSearchMode);
        }
        if (container) {
          // Only the set that found its container leaves the pending list; sets tried before it
          // are tried again in the next round.
          for (int i = 0; i < collected.Size(); ++i) pending.Remove(collected[i]);
        } else {
          // No set found a container in the configured mode. The newest pending set is gathered
          // again, this time from the pending list itself, and searched with mode 2; if that finds
          // nothing either, the assertion below ends the run.
          collected.SetSize(0);
          const int position = pending.Size() - 1;
          auto* seed = static_cast<KyrSkinCell*>(pending[position]);
          DiscoAssert(seed);
          KyrSkinCell::CollectConnectedSkinCells(seed, collected, pending, Iterative(), position);
          container = seed->FindDiscoCellContainer(infinite, collected, 2);
        }
      }
      DiscoAssert(container);
      LinkDangling(collected, container);
      KyrDisconnectCell* made = KyrDisconnectCell::Split(container, data_, &collected, level_);
      // A split that makes no new cell is a normal outcome and leaves the count unchanged.
      if (made) data_->disconnectCells.Append(made);
    }
  } catch (...) {
    CleanUpCollected(collected);
    throw;
  }
  return GetNumberOfDisconnectCells();
}

int KyrDisconnectGateway::ManualPreliminaryIntegration(int n, KyrSkinCell** skinCells,
                                                       KyrDisconnectCell* container) {
  DiscoAssert(data_->firstDomain);
  BasicList collected(n);
  try {
    // The set is taken as the caller gives it, and no connected cells are added. Each cell must
    // leave the pending list, or a later Disconnect would integrate it a second time.
    for (int i = 0; i < n; ++i) {
      DiscoAssert(skinCells[i]);
      collected.Append(skinCells[i]);
      data_->pendingSkinCells.Remove(skinCells[i]);
    }
    // A missing container is searched for from the first cell. With n equal to 0 there is no cell
    // to search from, so the caller has to supply the container.
    if (!container && n > 0)
      container = skinCells[0]->FindDiscoCellContainer(data_->firstDomain, collected, 0);
    DiscoAssert(container);
    LinkDangling(collected, container);
    KyrDisconnectCell* made = KyrDisconnectCell::Split(container, data_, &collected, level_);
    if (made) data_->disconnectCells.Append(made);
  } catch (...) {
    // After a failure the caller's skin cells may have been destroyed, so the pointers passed in
    // must not be used again without knowing which ones survived.
    CleanUpCollected(collected);
    throw;
  }
  return GetNumberOfDisconnectCells();
}

int KyrDisconnectGateway::GetNumberOfDisconnectCells() { return data_->disconnectCells.Size() - 1; }

KyrDisconnectCell* KyrDisconnectGateway::GetDisconnectCell(int index) {
  // Indices leave out the exterior cell: index 0 is list position 1, and with three entries in the
  // list the valid indices are 0 and 1.
  if (index < 0 || index >= GetNumberOfDisconnectCells()) return nullptr;
  return static_cast<KyrDisconnectCell*>(data_->disconnectCells[index + 1]);
}

KyrDisconnectCell* KyrDisconnectGateway::GetExteriorDisconnectCell() {
  return static_cast<KyrDisconnectCell*>(data_->disconnectCells[0]);
}

int KyrDisconnectGateway::GetNumberOfSkinCells(KyrDisconnectCell* cell) {
  // A given cell counts all its links, dangling or not. A null cell asks instead for the dangling
  // links of the exterior cell, the same convention as in GetSkinCell.
  if (cell) return cell->GetNbLinks();
  KyrDisconnectCell* exterior = GetExteriorDisconnectCell();
  DiscoAssert(exterior);
  int dangling = 0;
  for (int i = 0; i < exterior->GetNbLinks(); ++i) {
    KyrBoundaryLink* link = exterior->GetLinkByPosition(i);
    if (link && link->GetComponentIndex() == -1) ++dangling;
  }
  return dangling;
}

int KyrDisconnectGateway::GetNumberOfExteriorSkinCells() {
  return GetNumberOfSkinCells(GetExteriorDisconnectCell());
}

KyrSkinCell* KyrDisconnectGateway::GetSkinCell(KyrDisconnectCell* cell, int index,
                                               int& componentIndex, int& left) {
  componentIndex = 0;
  left = 0;
  DiscoAssert(data_);
  KyrBoundaryLink* link = nullptr;
  if (cell) {
    // The ordering is brought up to date first, because the index is a position in the boundary
    // list.
    cell->UpdateBoundaryListOrdering();
    link = cell->GetLinkByPosition(index);
  } else {
    KyrDisconnectCell* exterior = GetExteriorDisconnectCell();
    DiscoAssert(exterior);
    exterior->UpdateBoundaryListOrdering();
    int seen = 0;
    for (int i = 0; i < exterior->GetNbLinks() && !link; ++i) {
      KyrBoundaryLink* candidate = exterior->GetLinkByPosition(i);
      // The counter advances on dangling links alone, as the test before it cuts the expression
      // short. With component indices 0, -1, -1 and index 1, the link at position 2 is returned.
      if (candidate && candidate->GetComponentIndex() == -1 && seen++ == index) link = candidate;
    }
    if (!link) BadError("bad dangling cell index passed to GetSkinCell");
  }
  DiscoAssert(link);
  componentIndex = link->GetComponentIndex();
  left = link->GetOrientation() == Flags::kLeft ? 1 : 0;
  return link->GetBoundingCell()->GetSkinCell();
}

KyrSkinCell* KyrDisconnectGateway::GetExteriorSkinCell(int index, int& componentIndex, int& left) {
  componentIndex = 0;
  left = 0;
  return GetSkinCell(GetExteriorDisconnectCell(), index, componentIndex, left);
}

void* KyrDisconnectGateway::GetSkinCellClientId(KyrSkinCell* skinCell) {
  return skinCell ? skinCell->GetClientId() : nullptr;
}

int KyrDisconnectGateway::IsSetEnclosingSkinCellsCB(int nDomain, void** domainIds, short* sides,
                                                    int nTest, void** testIds) {
  if (!engine_) return 0;
  // The question is answered here through IsContainedCB, so one set-enclosing call is taken off
  // the counter and each containment call is counted instead.
  engine_->DecrementNbIsSetEnclosingCB();
  DiscoAssert(testIds);
  if (nTest < 1)
    BadError(
        "Unexpected Empty List of SkinCells to Locate in "
        "KyrDisconnectGateway::IsSetEnclosingSkinCellsCB");
  DiscoAssert(testIds[0]);
  engine_->IncrementNbIsContainedCB();
  // The first test cell answers for all of them. The others are asked only when consistency checks
  // are on, at the cost of one callback each.
  const int answer = engine_->IsContainedCB(testIds[0], nDomain, domainIds);
  if (data_->consistencyChecks && nTest >= 2) {
    for (int i = 1; i < nTest; ++i) {
      DiscoAssert(testIds[i]);
      engine_->IncrementNbIsContainedCB();
      // Answers are compared as true or false, so 1 and 2 agree while 0 and 1 do not.
      if ((engine_->IsContainedCB(testIds[i], nDomain, domainIds) != 0) == (answer != 0)) continue;
      // The report has to be written before BadError, which leaves the function.
      if (data_->dumpOnInconsistency) {
        KyrOrxOutput& out = KyrOrxOutput::GetOut();
        out << "------------------------------------------------------------" << KyrOrxEndl
            << "Inconsistency of IsContainedCB for one of two neighbour SkinCells "
            << "Dump of the " << nDomain << "SkinCells Oriented In Domain :" << KyrOrxEndl;
        for (int k = 0; k < nDomain; ++k) {
          out << "Dump of " << (sides && sides[k] == 1 ? "LEFT  " : "RIGHT ") << " SkinCell num "
              << k << " : ";
          engine_->DumpCB(domainIds[k]);
          out << KyrOrxEndl;
        }
        out << "INCONSISTENT LOCATION for one of the 2 following SkinCells:" << KyrOrxEndl
            << " SKINCELL 1 = ";
        engine_->DumpCB(testIds[0]);
        out << KyrOrxEndl << " SKINCELL 2 = ";
        engine_->DumpCB(testIds[i]);
        out << KyrOrxEndl;
      }
      BadError(
          "Inconsistency of IsContainedCB for 1 of 2 neighbour SkinCells in "
          "KyrDisconnectGateway::IsSetEnclosingSkinCellsCB");
    }
  }
  return answer;
}

void KyrDisconnectGateway::SetClientCBPreference(short preference) {
  data_->clientCBPreference = static_cast<unsigned short>(preference);
}

void KyrDisconnectGateway::SetContainerSearchMode(short mode) { data_->containerSearchMode = mode; }

void KyrDisconnectGateway::ReportNoCallback() {
  KyrOrxOutput::GetOut() << "no callback" << KyrOrxEndl;
}

int KyrDisconnectGateway::IsContainedInDiscoCell(KyrDisconnectCell* cell, KyrSkinCell* skinCell) {
  DiscoAssert(cell);
  DiscoAssert(skinCell);
  // The extra slot keeps the buffer non-empty even for a cell without links.
  std::vector<void*> ids(static_cast<std::size_t>(cell->GetNbLinks()) + 1);
  for (int k = 0;; ++k) {
    int common = 0;
    const int count = cell->GetBoundarySkinIds(k, ids.data(), common);
    if (count == 0) break;
    // The preset answer is kept when the common value exceeds the containment level, so no
    // callback is made. With common 1 and level 0, component 0 is passed, whereas a later
    // component has the answer reversed to 0 and the cell is rejected.
    int answer = 1;
    if (common <= skinCell->GetContainmentLevel())
      answer = IsContained(skinCell->GetClientId(), count, ids.data());
    // Component 0 has to enclose the skin cell, and the later ones must not, so their answer is
    // reversed. One failing component settles the result.
    if (k > 0) answer = answer ? 0 : 1;
    if (answer == 0) return 0;
  }
  return 1;
}

int KyrDisconnectGateway::IsContained(void* clientId, int n, void** ids) {
  if (n < 1) return 1;
  int present = 0;
  for (int i = 0; i < n; ++i)
    if (ids[i]) ++present;
  // This test comes before the one on clientId, so a boundary without identifiers contains even a
  // cell that has none. A mixture, such as 2 identifiers out of 3, is an error.
  if (present == 0) return 1;
  if (present != n) BadError("IsContained, corrupt external boundary");
  if (!clientId || !engine_) return 0;
  IncrementNbIsContainedCB();
  return engine_->IsContainedCB(clientId, n, ids);
}

void KyrDisconnectGateway::SetDebugOptions(short dumpOnInconsistency, short consistencyChecks,
                                           short dumpAfterSplit) {
  data_->dumpOnInconsistency = static_cast<unsigned short>(dumpOnInconsistency);
  data_->consistencyChecks = static_cast<unsigned short>(consistencyChecks);
  data_->dumpAfterSplit = static_cast<unsigned short>(dumpAfterSplit);
}

void KyrDisconnectGateway::IncrementNbIsMatterInsideCB() { ++data_->nbIsMatterInsideCB; }
void KyrDisconnectGateway::IncrementNbIsContainedCB() { ++data_->nbIsContainedCB; }
void KyrDisconnectGateway::IncrementNbIsSetEnclosingCB() { ++data_->nbIsSetEnclosingCB; }
void KyrDisconnectGateway::DecrementNbIsSetEnclosingCB() { --data_->nbIsSetEnclosingCB; }

void KyrDisconnectGateway::DumpDisconnectCell(KyrDisconnectCell* cell) {
  if (cell) cell->DumpShort(KyrOrxOutput::GetOut());
}

void KyrDisconnectGateway::DumpEngineData(KyrOrxOutput& out) { data_->Dump(out); }
