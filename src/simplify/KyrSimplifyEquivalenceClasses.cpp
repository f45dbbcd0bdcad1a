// The equivalence classes of tolerant simplification: supports with their regions and
// tolerances, and the relations recorded between ordered pairs of supports.

#include "KyrSimplifyEquivalenceClasses.h"

#include <algorithm>
#include <memory>

#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveQuality.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathTransformation2D.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

// What is kept for one support: the region covered by the boxes registered so far, and the
// tolerance given last.
struct KyrSimplifyEquivalenceClasses::SupportRecord {
  double tolerance = 0;
  KyrSurLimits limits;
};
// One directed relation from a holder to a partner. A null transformation means that none was
// given.
struct KyrSimplifyEquivalenceClasses::RelationRecord {
  unsigned char accepted = 0;
  std::unique_ptr<KyrMathTransformation2D> transformation;
  double deviation = 0;
};
struct KyrSimplifyEquivalenceClasses::RelationPair {
  KyrOrxHashTableWithAssoc* outgoing = nullptr;  // partner -> RelationRecord*
  KyrOrxHashTableWithAssoc* incoming = nullptr;  // holder -> holder
  // The records in the outgoing table belong to the pair and are deleted with it. The incoming
  // table stores borrowed surfaces, so only the table itself goes.
  ~RelationPair() {
    if (outgoing)
      for (int i = 0; i < outgoing->Size(); ++i)
        delete static_cast<RelationRecord*>(outgoing->GetAssoc(i));
    delete outgoing;
    delete incoming;
  }
};

KyrSimplifyEquivalenceClasses::KyrSimplifyEquivalenceClasses(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, double scale)
    : factory(factory), configuration(configuration) {
  // Only the length tolerance follows the scale. With a resolution of 0.001 and a scale of 10, the
  // length tolerance is 0.01 and the total tolerance 0.1.
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrTolerance::Default();
  lengthTolerance = tolerance.GetResolution() * scale;
  totalTolerance = 100 * tolerance.GetResolution();
}

KyrSimplifyEquivalenceClasses::~KyrSimplifyEquivalenceClasses() {
  // The tables hold untyped pointers, so the records are cast and deleted one by one before their
  // table.
  if (supports)
    for (int i = 0; i < supports->Size(); ++i)
      delete static_cast<SupportRecord*>(supports->GetAssoc(i));
  delete supports;
  if (relations)
    for (int i = 0; i < relations->Size(); ++i)
      delete static_cast<RelationPair*>(relations->GetAssoc(i));
  delete relations;
  supports = relations = nullptr;
  factory = nullptr;
  configuration = nullptr;
}

// Derives a tolerance from the face's boundary and passes it, with the face's 2D box, to
// RegisterSupport. A face without a box or a support is reported and not registered.
void KyrSimplifyEquivalenceClasses::RegisterFace(KyrCell* cell) {
  KyrVqFace* face = cell ? KyrOrxTopologyImpl::GetImplementVqFace(cell) : nullptr;
  if (!face) return;  // not a face: ignored
  const KyrSurLimits* box = face->Get2DBoundingBox();
  KyrSurface* support = face->GetSurface();
  if (!box || !support) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The face's tolerance: the largest measure of the edge curves of its boundary.
  double tolerance = 0;
  std::unique_ptr<KyrBoundaryIterator> boundary(face->CreateBoundaryIterator());
  try {
    if (boundary) {
      boundary->SetCell(cell);
      short side = 2;
      while (KyrCell* bounding = boundary->Next(&side, nullptr, nullptr)) {
        KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(bounding);
        KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
        // Edges without a curve do not count, and a boundary with no curves at all gives a
        // tolerance of 0.
        if (!curve) continue;
        KyrEdgeCurveQuality quality(factory, configuration, curve);
        tolerance = std::max(tolerance, quality.GetMeasure());
      }
    }
  } catch (KyrError& error) {
    // The error goes on to the caller with this place as its source. The support has not been
    // registered at that point.
    error.SetSource("BOOPER/KyrSimplifyEquivalenceClasses", __LINE__);
    throw;
  }
  RegisterSupport(support, *box, tolerance);
}

// Registering a support again widens its region and replaces its tolerance.
void KyrSimplifyEquivalenceClasses::RegisterSupport(KyrSurface* support, const KyrSurLimits& box,
                                                    double tolerance) {
  if (!support) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (!supports) supports = new KyrOrxHashTableWithAssoc(10);
  auto* record = static_cast<SupportRecord*>(supports->LocateAssoc(support));
  if (!record) {
    record = new SupportRecord();
    supports->Insert(support, record);
  } else if (!record->limits.IsContaining(box)) {
    // Relations were recorded for the smaller region and are dropped when it grows. If the region
    // spans 0 to 1 and the new box 0 to 2, they go; a box from 0.2 to 0.8 leaves them in place.
    RemoveRelations(support);
  }
  // Both corners are added, so the region becomes the smallest box around the old one and the new
  // one. An empty box adds nothing, though its support still gets a record.
  if (!box.IsEmpty()) {
    record->limits.AddInside(box.GetLow());
    record->limits.AddInside(box.GetHigh());
  }
  record->tolerance = tolerance;
}

// An unknown support is reported and gives 0, which is also a valid tolerance, so the result alone
// does not tell the two apart.
double KyrSimplifyEquivalenceClasses::GetSupportTolerance(KyrSurface* support) const {
  auto* record = support && supports ? static_cast<SupportRecord*>(supports->LocateAssoc(support))
                                     : nullptr;
  if (!record) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  return record->tolerance;
}

const KyrSurLimits* KyrSimplifyEquivalenceClasses::GetRegion(KyrSurface* support) const {
  if (!support || !supports) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // Unlike a missing table or a null support, a support that is not found gives null without a
  // report.
  auto* record = static_cast<SupportRecord*>(supports->LocateAssoc(support));
  return record ? &record->limits : nullptr;
}

// Without create this only looks up and may return null. With create, the table and the pair are
// made on first use.
KyrSimplifyEquivalenceClasses::RelationPair* KyrSimplifyEquivalenceClasses::PairOf(
    KyrSurface* support, bool create) {
  auto* pair = relations ? static_cast<RelationPair*>(relations->LocateAssoc(support)) : nullptr;
  if (pair || !create) return pair;
  if (!relations) relations = new KyrOrxHashTableWithAssoc(8);
  pair = new RelationPair();
  relations->Insert(support, pair);
  return pair;
}

// Stores the relation from x to y only. The opposite direction needs its own call, while y merely
// notes x as a holder.
void KyrSimplifyEquivalenceClasses::SetRelation(KyrSurface* x, KyrSurface* y,
                                                unsigned char accepted, double deviation,
                                                const KyrMathTransformation2D* transformation) {
  if (!x || !y) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  RelationPair* ofX = PairOf(x, true);
  if (!ofX->outgoing) ofX->outgoing = new KyrOrxHashTableWithAssoc(4);
  auto* record = static_cast<RelationRecord*>(ofX->outgoing->LocateAssoc(y));
  if (!record) {
    record = new RelationRecord();
    ofX->outgoing->Insert(y, record);
  }
  record->accepted = accepted;
  record->deviation = deviation;
  // The record keeps its own copy, so the caller's object may go away. Passing null drops a
  // transformation stored earlier.
  record->transformation =
      transformation ? std::make_unique<KyrMathTransformation2D>(*transformation) : nullptr;
  RelationPair* ofY = PairOf(y, true);
  if (!ofY->incoming) ofY->incoming = new KyrOrxHashTableWithAssoc(4);
  if (!ofY->incoming->Locate(x)) ofY->incoming->Insert(x, x);
}

// Looks up the direction from x to y. When it returns false, the output arguments are untouched.
bool KyrSimplifyEquivalenceClasses::GetRelation(KyrSurface* x, KyrSurface* y,
                                                unsigned char& accepted, double& deviation,
                                                KyrMathTransformation2D* transformation,
                                                int& hasTransformation) const {
  if (!x || !y) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  auto* pair = relations ? static_cast<RelationPair*>(relations->LocateAssoc(x)) : nullptr;
  auto* record = pair && pair->outgoing
                     ? static_cast<RelationRecord*>(pair->outgoing->LocateAssoc(y))
                     : nullptr;
  if (!record) return false;
  accepted = record->accepted;
  deviation = record->deviation;
  // hasTransformation is written only if the caller asks for the transformation, so it must not be
  // read after passing null.
  if (transformation) {
    hasTransformation = record->transformation ? 1 : 0;
    if (record->transformation) *transformation = *record->transformation;
  }
  return true;
}

// Walks the partners that the support points to and clears both their records about it and their
// notes of it as a holder.
void KyrSimplifyEquivalenceClasses::RemoveRelations(KyrSurface* support) {
  RelationPair* pair = PairOf(support, false);
  if (!pair) return;
  if (pair->outgoing)
    for (int i = 0; i < pair->outgoing->Size(); ++i) {
      auto* partner = static_cast<KyrSurface*>(pair->outgoing->GetKey(i));
      RelationPair* ofPartner = PairOf(partner, false);
      if (!ofPartner) continue;
      if (ofPartner->outgoing) {
        // The record is deleted before its key is removed, because the table is the only way to
        // reach it. Deleting null does nothing if the partner has no relation back.
        delete static_cast<RelationRecord*>(ofPartner->outgoing->LocateAssoc(support));
        ofPartner->outgoing->Remove(support);
      }
      if (ofPartner->incoming) ofPartner->incoming->Remove(support);
    }
  // The entry leaves the table before the pair is deleted, so the destructor of the classes cannot
  // meet it again.
  relations->Remove(support);
  delete pair;
}
