// The gap computation's implementation: the run in body and cell mode and the queries.

#include "KyrTopComputeGapOrx.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdAnalyseGaps.h"
#include "KyrSubdArrayEdgeGapDataP.h"
#include "KyrSubdArrayReal.h"
#include "KyrSubdArrayShellGapDataP.h"
#include "KyrSubdArrayVertexGapDataP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdEdgeGapData.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdShellGapData.h"
#include "KyrSubdVertexGapData.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

// Measures the gaps of a body or of chosen cells and answers queries from the stored values. Run
// makes sure the body has its upward links, then either builds one record per shell and wire or
// fills _CellGaps for the cells in _Cells, two arrays that share their indices. SetCells must
// therefore precede a run in cell mode. The edge and vertex queries read the records through
// SelectRecords, while GetGap reads only the cell arrays.
KyrTopComputeGapOrx::KyrTopComputeGapOrx(KyrGeoFactory* factory, const KyrTopData& data,
                                         KyrBody* body)
    : KyrTopComputeGap(factory, data) {
  if (!factory || !body) KyrSubdBlockThrowInternalError(0x2000d);
  ::SetFactory(factory);
  _Body = KyrOrxTopologyImpl::GetImplementVqBody(body);
}

// The records and both arrays are owned here; the body and the cells they refer to are not
// deleted.
KyrTopComputeGapOrx::~KyrTopComputeGapOrx() {
  DeleteGapRecords();
  delete _Cells;
  delete _CellGaps;
}

// The array holds plain pointers, so each record is deleted before it. Clearing the member makes a
// second call harmless and lets the queries see that there are no records.
void KyrTopComputeGapOrx::DeleteGapRecords() {
  if (!_GapRecords) return;
  for (int i = 0; i < _GapRecords->GetCount(); ++i) delete (*_GapRecords)[i];
  delete _GapRecords;
  _GapRecords = nullptr;
}

int KyrTopComputeGapOrx::GetNbGapRecords() const {
  return _GapRecords ? _GapRecords->GetCount() : 0;
}

int KyrTopComputeGapOrx::Run() {
  // Reset so that a rerun can report smaller gaps than the last one. Only body mode raises them
  // again; after a cell-mode run they stay 0.
  _MaxGap = _MaxEdgeGap = _MaxVertexGap = 0.0;
  if (!_Body) KyrSubdBlockThrowInternalError(0x2000d);
  // The links are built only when they are missing, and before either mode measures anything.
  if (!_Body->HasUpwardLinksInContextOfBody(_Body))
    _Body->EnsureInverseCache(_Body, "KyrTopComputeGapOrx", 0);
  if (_ComputationMode == 1)
    RunCellMode();
  else
    RunBodyMode();
  return 0;
}

void KyrTopComputeGapOrx::RunBodyMode() {
  // Drops the records of an earlier run, which would otherwise be counted twice in the queries.
  DeleteGapRecords();
  _GapRecords = new KyrSubdArrayShellGapDataP();
  auto keep = [this](KyrSubdShellGapData* record) {
    // Added before it is computed, so the array already owns the record if the computation throws.
    _GapRecords->Add(record);
    // ComputeGap comes before the two reads below, which take its edge and vertex values. The
    // maxima are independent: edge and vertex values of 0.03 and 0.01, then 0.005 and 0.02, give
    // 0.03 and 0.02.
    _MaxGap = std::max(_MaxGap, record->ComputeGap(_GapMode));
    _MaxEdgeGap = std::max(_MaxEdgeGap, record->GetFirstValue());
    _MaxVertexGap = std::max(_MaxVertexGap, record->GetSecondValue());
  };
  KyrVqBodyIterator shells(_Body);
  while (KyrVqShell* shell = shells.NextShell()) keep(new KyrSubdShellGapData(shell));
  KyrVqBodyIterator wires(_Body);
  while (KyrVqWire* wire = wires.NextWire()) keep(new KyrSubdShellGapData(wire));
}

void KyrTopComputeGapOrx::RunCellMode() {
  if (!_Cells || !_CellGaps) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // The configuration is passed on only when there is one and its level is high enough; otherwise
  // the edge is measured without a session.
  const bool useConfiguration =
      configuration &&
      configuration->GetOrxLevel("") >= KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV7;
  for (int i = 0; i < _Cells->GetCount(); ++i) {
    KyrVqCell* cell = (*_Cells)[i];
    double gap = 0.0;
    // A null cell fails both casts and ends in the internal error, as does a cell that is neither
    // a vertex nor an edge.
    if (KyrVqVertex* vertex = cell ? cell->CastToVertex() : nullptr) {
      gap = vertex->ComputeGap();
    } else if (KyrVqEdge* edge = cell ? cell->CastToEdge() : nullptr) {
      if (useConfiguration) {
        // The configuration is set on the session's parameters before the edge is measured; the
        // result comes back through the captured gap.
        KyrSubdSession::Run(KyrSubdBooleanUnset, 0, [&](KyrSubdParameters* parameters) {
          if (parameters) parameters->SetConfiguration(configuration);
          gap = edge->ComputeGap(0);
        });
      } else {
        gap = edge->ComputeGap(0);
      }
    } else {
      KyrSubdBlockThrowInternalError(0x2000d);
    }
    (*_CellGaps)[i] = gap;
  }
}

double KyrTopComputeGapOrx::GetGap(KyrCell* cell) {
  if (!_Cells || !_CellGaps || !cell) KyrSubdBlockThrowInternalError(0x2000d);
  const int index = _Cells->Find(KyrOrxTopologyImpl::GetImplementVqCell(cell));
  // The index is checked against the gap array, the one that is read. Before a run, a given cell
  // answers the 0.0 stored by SetCells.
  if (index < 0 || index >= _CellGaps->GetCount()) KyrSubdBlockThrowInternalError(0x2000d);
  return (*_CellGaps)[index];
}

void KyrTopComputeGapOrx::SetCells(const KyrListPtrKyrCell& cells) {
  delete _Cells;
  delete _CellGaps;
  // Both arrays are replaced together, so gaps measured for an earlier set of cells are gone.
  _Cells = new KyrSubdArrayVqCellP();
  _CellGaps = new KyrSubdArrayReal();
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrVqCell* cell = cells[i] ? KyrOrxTopologyImpl::GetImplementVqCell(cells[i]) : nullptr;
    if (!cell) KyrSubdBlockThrowInternalError(0x2000d);
    // One gap per cell keeps the indices equal. The list counts from 1 and the arrays from 0, so
    // cells[1] is found at index 0.
    _Cells->Add(cell);
    _CellGaps->Add(0.0);
  }
}

void KyrTopComputeGapOrx::SelectRecords(KyrDomain* domain,
                                        KyrSubdArrayShellGapDataP& selected) const {
  // Without a body-mode run nothing is selected and the queries add nothing; this is not an error.
  if (!_GapRecords) return;
  KyrVqShell* shell = nullptr;
  KyrVqWire* wire = nullptr;
  if (domain) {
    KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
    shell = vq ? vq->CastToShell() : nullptr;
    wire = vq ? vq->CastToWire() : nullptr;
    // A given domain must be a shell or a wire, otherwise no record could match it.
    if (!shell && !wire) KyrSubdBlockThrowInternalError(0x2000d);
  }
  for (int i = 0; i < _GapRecords->GetCount(); ++i) {
    KyrSubdShellGapData* record = (*_GapRecords)[i];
    if (!record) KyrSubdBlockThrowInternalError(0x2000d);
    if (!domain) {
      selected.Add(record);
      continue;
    }
    // A shell domain meets only shell records, a wire domain only wire records.
    if ((shell && !record->GetShell()) || (wire && !record->GetEdgeDomain()))
      KyrSubdBlockThrowInternalError(0x2000d);
    // The record holds its wire as an edge domain, hence the cast before the pointers are
    // compared.
    if ((shell && record->GetShell() == shell) ||
        (wire && record->GetEdgeDomain() == static_cast<KyrVqEdgeDomain*>(wire)))
      selected.Add(record);
  }
}

void KyrTopComputeGapOrx::GetEdgesWithGap(KyrDomain* domain, double tolerance,
                                          KyrListPtrKyrEdge& edges) {
  KyrSubdArrayShellGapDataP records;
  SelectRecords(domain, records);
  for (int i = 0; i < records.GetCount(); ++i) {
    KyrSubdArrayEdgeGapDataP* gaps = records[i]->GetEdgeGapData();
    for (int k = 0; gaps && k < gaps->GetCount(); ++k) {
      KyrSubdEdgeGapData* gap = (*gaps)[k];
      // A null entry is passed over here rather than raised; with a tolerance of 0.01, a gap of
      // exactly 0.01 is left out.
      if (!gap || gap->GetGap() <= tolerance) continue;
      KyrVqEdge* edge = gap->GetCell() ? gap->GetCell()->CastToEdge() : nullptr;
      if (auto* itf = edge ? dynamic_cast<KyrEdge*>(edge->GetInterface()) : nullptr)
        edges.Append(itf);
    }
  }
  // An edge shared by two shells has an entry in both records and would be listed twice. The whole
  // list is treated, including what the caller had already put in it.
  edges.RemoveDuplicates();
}

void KyrTopComputeGapOrx::GetVerticesWithGap(KyrDomain* domain, double tolerance,
                                             KyrListPtrKyrVertex& vertices) {
  KyrSubdArrayShellGapDataP records;
  SelectRecords(domain, records);
  for (int i = 0; i < records.GetCount(); ++i) {
    KyrSubdArrayVertexGapDataP* gaps = records[i]->GetVertexGapData();
    for (int k = 0; gaps && k < gaps->GetCount(); ++k) {
      KyrSubdVertexGapData* gap = (*gaps)[k];
      if (!gap || gap->GetGap() <= tolerance) continue;
      KyrVqVertex* vertex = gap->GetVertex();
      // Vertices without a KyrVertex interface are left out, since the caller's list can hold
      // nothing else.
      if (auto* itf = vertex ? dynamic_cast<KyrVertex*>(vertex->GetInterface()) : nullptr)
        vertices.Append(itf);
    }
  }
  vertices.RemoveDuplicates();
}

void KyrTopComputeGapOrx::AnalyseGaps() {
  // Does nothing before a body-mode run. Records come in the order they were made, shells first
  // and then wires.
  for (int i = 0; _GapRecords && i < _GapRecords->GetCount(); ++i) {
    KyrSubdShellGapData* record = (*_GapRecords)[i];
    if (!record) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrSubdArrayEdgeGapDataP* edges = record->GetEdgeGapData())
      KyrSubdAnalyseEdgeGaps(*edges, record->GetShell());
    if (KyrSubdArrayVertexGapDataP* vertices = record->GetVertexGapData())
      KyrSubdAnalyseVertexGaps(*vertices, record->GetShell());
  }
}
