#include "KyrBodiesMapping.h"

#include <algorithm>
#include <cmath>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCompareTopoContext.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVqCell.h"
#include "KyrVqVertex.h"

namespace {

KyrGeoFactory* FactoryOf(const KyrBody* body) {
  const KyrOrxObject* impl = body ? body->GetBoundImplementation() : nullptr;
  return impl ? impl->GetFactory() : nullptr;
}

// The geometry a cell is measured by: its point for a vertex, else its bounding box.
struct Measure {
  KyrCell* cell = nullptr;
  bool isPoint = false;
  KyrMathPoint point;
  KyrMathBox box;
};

Measure MeasureOf(KyrCell* cell, short dimension) {
  Measure m;
  m.cell = cell;
  if (dimension == 0) {
    const KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(cell);
    const KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
    if (point) {
      m.isPoint = true;
      m.point = point->GetMathPoint();
      m.box = KyrMathBox(m.point, m.point);
      return m;
    }
  }
  // The box of the points of the vertices below the cell: exact for cells bounded by straight
  // edges, and what a moved vertex changes in any case.
  if (KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell)) {
    KyrListPtrKyrCell vertices;
    impl->GetAllCells(vertices, 0);
    for (KyrCell* v : vertices) {
      const KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(v);
      const KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
      if (point) m.box.AddInside(point->GetMathPoint());
    }
  }
  return m;
}

// The largest offset between the corresponding corners of two boxes: for two cells whose shape
// is the same, how far one was moved; -1 when a box is empty.
double BoxDistance(const KyrMathBox& a, const KyrMathBox& b) {
  if (a.IsEmpty() || b.IsEmpty()) return -1.0;
  return std::max(a.GetLow().DistanceTo(b.GetLow()), a.GetHigh().DistanceTo(b.GetHigh()));
}

double Distance(const Measure& a, const Measure& b) {
  if (a.isPoint && b.isPoint) return a.point.DistanceTo(b.point);
  return BoxDistance(a.box, b.box);
}

bool BoxesMeet(const Measure& a, const Measure& b, double tolerance) {
  if (a.box.IsEmpty() || b.box.IsEmpty()) return true;
  return a.box.Intersects(b.box, tolerance);
}

}  // namespace

KyrBodiesMapping::KyrBodiesMapping(KyrBody* reference, KyrBody* result, int)
    : reference_(reference), result_(result) {}

KyrBodiesMapping::~KyrBodiesMapping() = default;

void KyrBodiesMapping::SetTolerance(double tolerance) { tolerance_ = std::max(0.0, tolerance); }

int KyrBodiesMapping::GetVerdict(int& factoryTolerance) const {
  factoryTolerance = factoryTolerance_;
  return verdict_;
}

KyrCell* KyrBodiesMapping::GetImage(const KyrCell* referenceCell) const {
  for (const Pair& p : pairs_) {
    if (p.reference == referenceCell) return p.result;
  }
  return nullptr;
}

KyrCell* KyrBodiesMapping::GetAntecedent(const KyrCell* resultCell) const {
  for (const Pair& p : pairs_) {
    if (p.result == resultCell) return p.reference;
  }
  return nullptr;
}

// Pairs the cells dimension by dimension through one comparison context, so that the pairs the
// comparison of the bodies decided are answered from its caches.
int KyrBodiesMapping::Run() {
  verdict_ = -1;
  factoryTolerance_ = 0;
  pairs_.clear();
  entries_.clear();
  KyrGeoFactory* factory = FactoryOf(reference_);
  if (!factory || !FactoryOf(result_)) return verdict_;
  const double resolution = factory->GetResolution();
  const double tolerance = std::max(tolerance_, resolution);

  KyrSoftwareConfiguration* own = configuration_ ? nullptr : new KyrSoftwareConfiguration();
  KyrCompareTopoContext* context =
      KyrCompareTopoContext::Create(factory, configuration_ ? configuration_ : own);
  if (own) own->Release();
  if (!context) return verdict_;
  struct ContextRelease {
    KyrCompareTopoContext* c;
    ~ContextRelease() { c->Release(); }
  } release{context};

  const bool sameBodies = context->Compare(reference_, result_) == Outcome_Same;
  bool allMapped = true;
  bool withinResolution = true;
  std::vector<KyrBodiesMappingEntry> resultEntries;
  for (short dimension = 0; dimension <= 2; ++dimension) {
    KyrListPtrKyrCell referenceCells, resultCells;
    reference_->GetAllCells(referenceCells, dimension);
    result_->GetAllCells(resultCells, dimension);
    std::vector<Measure> refs, ress;
    for (KyrCell* cell : referenceCells) refs.push_back(MeasureOf(cell, dimension));
    for (KyrCell* cell : resultCells) ress.push_back(MeasureOf(cell, dimension));
    std::vector<bool> refPaired(refs.size(), false), resPaired(ress.size(), false);
    for (std::size_t i = 0; i < refs.size(); ++i) {
      for (std::size_t j = 0; j < ress.size(); ++j) {
        if (resPaired[j] || !BoxesMeet(refs[i], ress[j], resolution)) continue;
        if (context->Compare(refs[i].cell, ress[j].cell) == Outcome_Same) {
          refPaired[i] = resPaired[j] = true;
          pairs_.push_back({refs[i].cell, ress[j].cell});
          break;
        }
      }
    }
    // Cells left unpaired: measured against every cell of the same dimension of the other body.
    auto measure = [&](const std::vector<Measure>& own, const std::vector<bool>& paired,
                       const std::vector<Measure>& other, bool inReference,
                       std::vector<KyrBodiesMappingEntry>& into) {
      for (std::size_t i = 0; i < own.size(); ++i) {
        if (paired[i]) continue;
        double nearest = -1.0;
        for (const Measure& m : other) {
          const double d = Distance(own[i], m);
          if (d >= 0.0 && (nearest < 0.0 || d < nearest)) nearest = d;
        }
        KyrBodiesMappingEntry entry;
        entry.cell = own[i].cell;
        entry.distance = nearest;
        entry.inReference = inReference;
        entry.dimension = dimension;
        entry.kind = (nearest >= 0.0 && tolerance > resolution && nearest <= tolerance) ? 1 : 2;
        withinResolution = false;
        if (entry.kind == 2) allMapped = false;
        into.push_back(entry);
        if (!reportUnmapped_ && !allMapped) return;
      }
    };
    measure(refs, refPaired, ress, true, entries_);
    measure(ress, resPaired, refs, false, resultEntries);
    if (!reportUnmapped_ && !allMapped) break;
  }
  if (!sameBodies && allMapped && withinResolution) {
    // Every vertex, edge and face has a partner but the bodies differ above them (volumes,
    // domains, orientations): the bodies do not map.
    allMapped = false;
  }
  if (reportUnmapped_) {
    entries_.insert(entries_.end(), resultEntries.begin(), resultEntries.end());
  } else {
    entries_.clear();
  }
  verdict_ = allMapped ? 0 : 1;
  factoryTolerance_ = (allMapped && withinResolution) ? 1 : 0;
  return verdict_;
}

KyrBodiesMapping* CreateBodiesMapping(KyrBody* reference, KyrBody* result, int mode) {
  if (!reference || !result) return nullptr;
  return new KyrBodiesMapping(reference, result, mode);
}
