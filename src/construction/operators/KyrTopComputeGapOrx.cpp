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

KyrTopComputeGapOrx::KyrTopComputeGapOrx(KyrGeoFactory* factory, const KyrTopData& data,
                                         KyrBody* body)
    : KyrTopComputeGap(factory, data) {
  if (!factory || !body) KyrSubdBlockThrowInternalError(0x2000d);
  ::SetFactory(factory);
  body_ = KyrOrxTopologyImpl::GetImplementVqBody(body);
}

KyrTopComputeGapOrx::~KyrTopComputeGapOrx() {
  DeleteGapRecords();
  delete cells_;
  delete cellGaps_;
}

void KyrTopComputeGapOrx::DeleteGapRecords() {
  if (!gapRecords_) return;
  for (int i = 0; i < gapRecords_->GetCount(); ++i) delete (*gapRecords_)[i];
  delete gapRecords_;
  gapRecords_ = nullptr;
}

int KyrTopComputeGapOrx::GetNbGapRecords() const {
  return gapRecords_ ? gapRecords_->GetCount() : 0;
}

int KyrTopComputeGapOrx::Run() {
  maxGap_ = maxEdgeGap_ = maxVertexGap_ = 0.0;
  if (!body_) KyrSubdBlockThrowInternalError(0x2000d);
  if (!body_->HasUpwardLinksInContextOfBody(body_))
    body_->EnsureInverseCache(body_, "KyrTopComputeGapOrx", 0);
  if (computationMode_ == 1)
    RunCellMode();
  else
    RunBodyMode();
  return 0;
}

void KyrTopComputeGapOrx::RunBodyMode() {
  DeleteGapRecords();
  gapRecords_ = new KyrSubdArrayShellGapDataP();
  auto keep = [this](KyrSubdShellGapData* record) {
    gapRecords_->Add(record);
    maxGap_ = std::max(maxGap_, record->ComputeGap(gapMode_));
    maxEdgeGap_ = std::max(maxEdgeGap_, record->GetFirstValue());
    maxVertexGap_ = std::max(maxVertexGap_, record->GetSecondValue());
  };
  KyrVqBodyIterator shells(body_);
  while (KyrVqShell* shell = shells.NextShell()) keep(new KyrSubdShellGapData(shell));
  KyrVqBodyIterator wires(body_);
  while (KyrVqWire* wire = wires.NextWire()) keep(new KyrSubdShellGapData(wire));
}

void KyrTopComputeGapOrx::RunCellMode() {
  if (!cells_ || !cellGaps_) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const bool useConfiguration =
      configuration &&
      configuration->GetOrxLevel("") >= KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV7;
  for (int i = 0; i < cells_->GetCount(); ++i) {
    KyrVqCell* cell = (*cells_)[i];
    double gap = 0.0;
    if (KyrVqVertex* vertex = cell ? cell->CastToVertex() : nullptr) {
      gap = vertex->ComputeGap();
    } else if (KyrVqEdge* edge = cell ? cell->CastToEdge() : nullptr) {
      if (useConfiguration) {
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
    (*cellGaps_)[i] = gap;
  }
}

double KyrTopComputeGapOrx::GetGap(KyrCell* cell) {
  if (!cells_ || !cellGaps_ || !cell) KyrSubdBlockThrowInternalError(0x2000d);
  const int index = cells_->Find(KyrOrxTopologyImpl::GetImplementVqCell(cell));
  if (index < 0 || index >= cellGaps_->GetCount()) KyrSubdBlockThrowInternalError(0x2000d);
  return (*cellGaps_)[index];
}

void KyrTopComputeGapOrx::SetCells(const KyrListPtrKyrCell& cells) {
  delete cells_;
  delete cellGaps_;
  cells_ = new KyrSubdArrayVqCellP();
  cellGaps_ = new KyrSubdArrayReal();
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrVqCell* cell = cells[i] ? KyrOrxTopologyImpl::GetImplementVqCell(cells[i]) : nullptr;
    if (!cell) KyrSubdBlockThrowInternalError(0x2000d);
    cells_->Add(cell);
    cellGaps_->Add(0.0);
  }
}

void KyrTopComputeGapOrx::SelectRecords(KyrDomain* domain,
                                        KyrSubdArrayShellGapDataP& selected) const {
  if (!gapRecords_) return;
  KyrVqShell* shell = nullptr;
  KyrVqWire* wire = nullptr;
  if (domain) {
    KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
    shell = vq ? vq->CastToShell() : nullptr;
    wire = vq ? vq->CastToWire() : nullptr;
    if (!shell && !wire) KyrSubdBlockThrowInternalError(0x2000d);
  }
  for (int i = 0; i < gapRecords_->GetCount(); ++i) {
    KyrSubdShellGapData* record = (*gapRecords_)[i];
    if (!record) KyrSubdBlockThrowInternalError(0x2000d);
    if (!domain) {
      selected.Add(record);
      continue;
    }
    // A shell domain meets only shell records, a wire domain only wire records.
    if ((shell && !record->GetShell()) || (wire && !record->GetEdgeDomain()))
      KyrSubdBlockThrowInternalError(0x2000d);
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
      if (!gap || gap->GetGap() <= tolerance) continue;
      KyrVqEdge* edge = gap->GetCell() ? gap->GetCell()->CastToEdge() : nullptr;
      if (auto* itf = edge ? dynamic_cast<KyrEdge*>(edge->GetInterface()) : nullptr)
        edges.Append(itf);
    }
  }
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
      if (auto* itf = vertex ? dynamic_cast<KyrVertex*>(vertex->GetInterface()) : nullptr)
        vertices.Append(itf);
    }
  }
  vertices.RemoveDuplicates();
}

void KyrTopComputeGapOrx::AnalyseGaps() {
  for (int i = 0; gapRecords_ && i < gapRecords_->GetCount(); ++i) {
    KyrSubdShellGapData* record = (*gapRecords_)[i];
    if (!record) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrSubdArrayEdgeGapDataP* edges = record->GetEdgeGapData())
      KyrSubdAnalyseEdgeGaps(*edges, record->GetShell());
    if (KyrSubdArrayVertexGapDataP* vertices = record->GetVertexGapData())
      KyrSubdAnalyseVertexGaps(*vertices, record->GetShell());
  }
}
