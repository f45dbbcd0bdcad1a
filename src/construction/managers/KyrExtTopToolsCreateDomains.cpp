// The generic grouping of the create-domains tool: connectors between the input cells,
// propagation of orientations across them, one domain per connected group, wires in chain
// order and lumps around closed shells.

#include "KyrExtTopToolsCreateDomains.h"

#include <cstring>

#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrExtRunThroughPublic.h"
#include "KyrLump.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxRawAttribute.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVolume.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrWeekVersioning.h"

KYR_DEFINE_POOL(KyrExtTopToolsCreateDomains, kyrorxPoolTEMP, 16)

namespace {

// Location of the domains that a body holds directly, and of the outer shell of a volume.
constexpr short kLocationIn3D = 3;
constexpr short kLocationOuter = 1;
// The orientation value that leaves the choice to the grouping.
constexpr short kFree = 2;

KyrCell* ItfOf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

}  // namespace

KyrExtTopToolsCreateDomains::KyrExtTopToolsCreateDomains() = default;

KyrExtTopToolsCreateDomains::~KyrExtTopToolsCreateDomains() {
  for (const auto& held : connectorAttributes_)
    KyrOrxRemoveRawAttribute(held.first, static_cast<int>(_ConnectorKey));
  for (const auto& held : orientedCellAttributes_)
    KyrOrxRemoveRawAttribute(held.first, static_cast<int>(_OrientedCellKey));
}

int KyrExtTopToolsCreateDomains::RunOperator() {
  return KyrExtRunThroughPublic::Run<KyrTopToolsCreateDomains>(GetOperator(), forwarding_,
                                                               [this] { return RunGrouping(); });
}

void KyrExtTopToolsCreateDomains::SetCells(const KyrListPtrKyrCell& cells,
                                           const KyrRawCollint& orientations) {
  _Cells = cells;
  _Orientations = orientations;
}

int KyrExtTopToolsCreateDomains::GetDomains(KyrListPtrKyrDomain& domains) const {
  domains = _Domains;
  return _Status;
}

int KyrExtTopToolsCreateDomains::GetOrientations(KyrRawCollint& orientations) const {
  for (int i = 1; i <= _ResultOrientations.Size(); ++i) orientations.Append(_ResultOrientations[i]);
  return _OrientationsConsistent;
}

KyrBoundaryIterator* KyrExtTopToolsCreateDomains::IteratorOn(KyrVqCell* cell) {
  std::unique_ptr<KyrBoundaryIterator>& held = iterators_[cell->GetDimension() & 3];
  if (!held) {
    held.reset(cell->CreateBoundaryIterator());
    if (!held) return nullptr;
  }
  held->SetCell(ItfOf(cell));
  return held.get();
}

namespace {
// The record whose address the raw attribute of `cell` under `key` holds, null when none.
template <class Record>
Record* RecordOf(const KyrVqCell* cell, unsigned int key) {
  const unsigned char* bytes = key ? KyrOrxGetRawAttribute(cell, static_cast<int>(key)) : nullptr;
  if (!bytes) return nullptr;
  Record* record = nullptr;
  std::memcpy(&record, bytes, sizeof record);
  return record;
}

// Keeps a copy of `record` on `cell` as a raw attribute under `key` (given a key of its own at
// first use) holding the copy's address; `owned` keeps the copy until the tool is destroyed.
template <class Record>
void AttachRecord(KyrVqCell* cell, unsigned int& key, const Record& record,
                  std::vector<std::pair<KyrVqCell*, std::unique_ptr<Record>>>& owned) {
  if (!key) key = static_cast<unsigned int>(KyrGiveUniqueAttributeKey());
  auto copy = std::make_unique<Record>(record);
  Record* address = copy.get();
  KyrOrxPutRawAttribute(cell, static_cast<int>(key), &address, sizeof address);
  owned.emplace_back(cell, std::move(copy));
}
}  // namespace

void KyrExtTopToolsCreateDomains::RecordOrientedCell(KyrVqCell* cell, KyrVqDomain* domain,
                                                     short orientation) {
  const OrientedCell record{domain, orientation, ++_NbOrientedCells};
  if (!orientedCellsAsAttributes_) {
    _OrientedCellTable[cell] = record;
    return;
  }
  if (OrientedCell* held = FindOrientedCell(cell)) {
    *held = record;
    return;
  }
  AttachRecord(cell, _OrientedCellKey, record, orientedCellAttributes_);
}

const KyrExtTopToolsCreateDomains::Connector* KyrExtTopToolsCreateDomains::FindConnector(
    KyrVqCell* bound) const {
  if (connectorsAsAttributes_) return RecordOf<Connector>(bound, _ConnectorKey);
  auto found = _ConnectorTable.find(bound);
  return found == _ConnectorTable.end() ? nullptr : &found->second;
}

void KyrExtTopToolsCreateDomains::AddConnector(KyrVqCell* bound, const Connector& record) {
  if (!connectorsAsAttributes_) {
    _ConnectorTable.emplace(bound, record);
    return;
  }
  AttachRecord(bound, _ConnectorKey, record, connectorAttributes_);
}

KyrExtTopToolsCreateDomains::OrientedCell* KyrExtTopToolsCreateDomains::FindOrientedCell(
    KyrVqCell* cell) {
  if (orientedCellsAsAttributes_) return RecordOf<OrientedCell>(cell, _OrientedCellKey);
  auto found = _OrientedCellTable.find(cell);
  return found == _OrientedCellTable.end() ? nullptr : &found->second;
}

// Every input cell of dimension d >= 1 records the bounding cells of dimension d - 1 that it
// uses on a side. The second cell met on a bounding cell links the two; a third, or a use in a
// full domain, makes the bounding cell link nothing for good.
void KyrExtTopToolsCreateDomains::RegisterConnectors() {
  for (int i = 1; i <= _Cells.Size(); ++i) {
    KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(_Cells[i]);
    if (!cell || cell->GetDimension() < 1) continue;
    const short dimension = cell->GetDimension();
    KyrBoundaryIterator* iterator = IteratorOn(cell);
    if (!iterator) continue;
    short side = kFree;
    while (KyrCell* boundItf = iterator->Next(&side, nullptr, nullptr)) {
      KyrVqCell* bound = KyrOrxTopologyImpl::GetImplementVqCell(boundItf);
      if (!bound || bound->GetDimension() != dimension - 1 || side == kFree) continue;
      Connector* found = FindConnector(bound);
      if (!found) {
        Connector record;
        if (side != 0) {
          record.first = cell;
          record.orientation = side;
        }
        record.index = ++_NbConnectors;
        AddConnector(bound, record);
        continue;
      }
      Connector& record = *found;
      if (side == 0) {
        record.first = record.second = nullptr;
        record.orientation = 0;
        continue;
      }
      // A cell that meets its own bounding cell again (a seam) registers nothing more.
      if (record.first == cell || record.second == cell) break;
      if (record.first && !record.second) {
        record.second = cell;
        record.orientation = side == record.orientation ? -1 : 1;
      } else {
        record.first = record.second = nullptr;
        record.orientation = 0;
      }
    }
  }
}

int KyrExtTopToolsCreateDomains::RunGrouping() {
  if (_Status != -1) return _Status;
  _Status = 0;
  const int count = _Cells.Size();
  if (count == 0) return 0;
  if (!_Body) {
    _Status = 1;
    return 1;
  }
  // The records live in the two tables while their week switches are open; closed, they are
  // attributes of the cells.
  connectorsAsAttributes_ = !GetWeekVersioning("TopCreateDomains_ConnectorHT", 13, true);
  orientedCellsAsAttributes_ = !GetWeekVersioning("TopCreateDomains_OrientedCellHT", 14, true);
  _ResultOrientations.RemoveAll();
  for (int i = 1; i <= count; ++i) _ResultOrientations.Append(kFree);

  RegisterConnectors();

  for (int i = 1; i <= count; ++i) {
    KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(_Cells[i]);
    if (!cell) continue;
    int given = kFree;
    if (i <= _Orientations.Size()) {
      given = _Orientations[i];
      if (given != 1 && given != -1) {
        _OrientationsConsistent = 0;
        given = kFree;
      }
    }
    // A cell reached from an earlier seed keeps the propagated orientation.
    if (const OrientedCell* reached = FindOrientedCell(cell)) {
      _ResultOrientations[i] = reached->orientation;
      if (given != kFree && given != reached->orientation) _OrientationsConsistent = 0;
      continue;
    }
    // A cell that bounds another input cell is held through that cell: it starts no domain.
    if (FindConnector(cell)) continue;

    const short orientation = given == kFree ? 1 : static_cast<short>(given);
    _ResultOrientations[i] = orientation;
    KyrDomain* domain = _Body->CreateDomain(cell->GetDimension(), 3, kLocationIn3D);
    KyrVqDomain* vqDomain = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
    if (!vqDomain) {
      _Status = 1;
      continue;
    }
    RecordOrientedCell(cell, vqDomain, orientation);
    _Domains.Append(domain);
    if (cell->GetDimension() == 0 || count == 1) {
      vqDomain->AddCell(_Cells[i], orientation);
      continue;
    }
    FillGroup(cell, orientation, domain);
  }

  for (std::unique_ptr<KyrBoundaryIterator>& iterator : iterators_) iterator.reset();

  if (_AddDomainsToBody)
    for (int i = 1; i <= _Domains.Size(); ++i) _Body->AddDomain(_Domains[i], kLocationIn3D);
  return _Status;
}

// Walks the group from the seed across the connectors, giving each cell reached the orientation
// of the cell it was reached from times the connector's relative orientation, then fills the
// domain: edges in chain order, a closed shell wrapped into a lump when asked.
void KyrExtTopToolsCreateDomains::FillGroup(KyrVqCell* seed, short orientation, KyrDomain* domain) {
  KyrVqDomain* vqDomain = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
  const short dimension = seed->GetDimension();
  std::vector<KyrVqCell*> cells{seed};
  std::vector<short> orientations{orientation};
  bool closed = true;
  std::size_t start = 0;
  for (std::size_t k = 0; k < cells.size(); ++k) {
    KyrVqCell* cell = cells[k];
    const short cellOrientation = orientations[k];
    KyrBoundaryIterator* iterator = IteratorOn(cell);
    if (!iterator) continue;
    short side = kFree;
    while (KyrCell* boundItf = iterator->Next(&side, nullptr, nullptr)) {
      KyrVqCell* bound = KyrOrxTopologyImpl::GetImplementVqCell(boundItf);
      if (!bound || bound->GetDimension() != dimension - 1 || side == kFree) continue;
      const Connector* found = FindConnector(bound);
      if (!found || side == 0) continue;
      const Connector& connector = *found;
      if (!connector.second) {
        closed = false;
        if (dimension == 1) {
          // The free end at the oriented start of an open chain is where the chain begins.
          KyrVqVertex* from = nullptr;
          KyrVqVertex* to = nullptr;
          static_cast<KyrVqEdge*>(cell)->GetVerticesImpl(&from, &to);
          if ((static_cast<KyrVqCell*>(from) == bound && cellOrientation == 1) ||
              (static_cast<KyrVqCell*>(to) == bound && cellOrientation == -1))
            start = k;
        }
        continue;
      }
      KyrVqCell* other = connector.first == cell    ? connector.second
                         : connector.second == cell ? connector.first
                                                    : nullptr;
      if (!other || FindOrientedCell(other)) continue;
      const short otherOrientation = static_cast<short>(connector.orientation * cellOrientation);
      cells.push_back(other);
      orientations.push_back(otherOrientation);
      RecordOrientedCell(other, vqDomain, otherOrientation);
    }
  }

  if (dimension == 1 && !ChainWire(cells, orientations, start)) _Status = 1;

  for (std::size_t k = 0; k < cells.size(); ++k)
    vqDomain->AddCell(ItfOf(cells[k]), orientations[k]);

  if (dimension == 2) {
    auto* shell = static_cast<KyrVqShell*>(vqDomain);
    shell->IsClosed();
    if (closed && _CreateLumps && _Domains.Size() > 0) {
      KyrLump* lump = _Body->CreateLump();
      KyrVolume* volume = _Body->CreateVolume();
      KyrVqDomain* vqLump = KyrOrxTopologyImpl::GetImplementVqDomain(lump);
      KyrVqVolume* vqVolume = KyrOrxTopologyImpl::GetImplementVqVolume(volume);
      if (!vqLump || !vqVolume) return;
      // A volume takes its outer shell under the shell's own location.
      shell->SetLocation(kLocationOuter);
      vqVolume->AddDomain(domain, kLocationOuter);
      vqLump->AddCell(volume, 1);
      _Domains[_Domains.Size()] = lump;
    }
  } else if (dimension == 1) {
    static_cast<KyrVqEdgeDomain*>(vqDomain)->IsClosed();
  }
}

// From the edge at `start`, follows the vertices: each next edge is the other edge of the
// connector of the vertex reached. The walk succeeds when it meets every edge of the group.
bool KyrExtTopToolsCreateDomains::ChainWire(std::vector<KyrVqCell*>& cells,
                                            std::vector<short>& orientations,
                                            std::size_t start) const {
  const std::size_t count = cells.size();
  if (orientations.size() != count || start >= count) return false;
  if (count == 1) return true;
  KyrVqCell* first = cells[start];
  KyrVqVertex* from = nullptr;
  KyrVqVertex* to = nullptr;
  static_cast<KyrVqEdge*>(first)->GetVerticesImpl(&from, &to);
  KyrVqCell* vertex =
      orientations[start] >= 1 ? static_cast<KyrVqCell*>(from) : static_cast<KyrVqCell*>(to);
  std::vector<KyrVqCell*> chained;
  std::vector<short> chainedOrientations;
  KyrVqCell* current = first;
  while (current && chained.size() <= count) {
    chained.push_back(current);
    static_cast<KyrVqEdge*>(current)->GetVerticesImpl(&from, &to);
    const short orientation = static_cast<KyrVqCell*>(from) == vertex ? 1 : -1;
    chainedOrientations.push_back(orientation);
    vertex = orientation == 1 ? static_cast<KyrVqCell*>(to) : static_cast<KyrVqCell*>(from);
    KyrVqCell* next = nullptr;
    const Connector* found = vertex ? FindConnector(vertex) : nullptr;
    if (found && found->second) {
      KyrVqCell* other = found->first == current ? found->second : found->first;
      if (other && other != first && other->GetDimension() == 1) next = other;
    }
    current = next;
  }
  if (chained.size() != count) return false;
  cells = std::move(chained);
  orientations = std::move(chainedOrientations);
  return true;
}
