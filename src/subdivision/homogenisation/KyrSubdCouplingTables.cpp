// The work tables of the coupling of intersection vertices and the registration of intersection
// curves with their occurrences.

#include "KyrSubdCouplingTables.h"

#include <cstddef>

#include "HashTableAssocList.h"
#include "KyrEdgeCurve.h"
#include "KyrGeometricTypes.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqEdge.h"

void KyrSubdCreateCouplingTables(int n, int*& degrees, int**& links,
                                 KyrSubdEdgeCurveComputation***& data) {
  if (n < 0) KyrSubdBlockThrowInternalError();
  const int size = n + 1;
  degrees = new int[size];
  degrees[0] = -1;
  for (int i = 1; i < size; ++i) degrees[i] = n - 1;
  // One block for all the rows of each table: a coupling makes its tables for every pair of
  // bounding edges it couples, most of them for a handful of vertices.
  const std::size_t cells = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
  links = new int*[size];
  links[0] = new int[cells];
  data = new KyrSubdEdgeCurveComputation**[size];
  data[0] = new KyrSubdEdgeCurveComputation*[cells];
  for (int i = 0; i < size; ++i) {
    links[i] = links[0] + static_cast<std::size_t>(i) * size;
    data[i] = data[0] + static_cast<std::size_t>(i) * size;
    for (int j = 0; j < size; ++j) {
      links[i][j] = i >= 1 && j >= 1 && i != j ? j : -1;
      data[i][j] = nullptr;
    }
  }
}

void KyrSubdDeleteCouplingTables(int n, int*& degrees, KyrSubdEdgeCurveComputation***& data,
                                 int**& links) {
  const int size = n + 1;
  if (data) {
    for (int i = 0; i < size; ++i)
      for (int j = 0; data[i] && j < size; ++j) delete data[i][j];
    delete[] data[0];
    delete[] data;
    data = nullptr;
  }
  if (links) {
    delete[] links[0];
    delete[] links;
    links = nullptr;
  }
  delete[] degrees;
  degrees = nullptr;
}

void KyrSubdRegisterCurveOccurrence(KyrSubdOccurence* occurrence,
                                    HashTableAssocList* associations) {
  if (!occurrence) KyrSubdBlockThrowInternalError();
  KyrVqCell* cell = occurrence->GetClass();
  KyrVqEdge* edge = cell ? cell->CastToEdge() : nullptr;
  if (!edge) return;
  KyrEdgeCurve* curve = edge->GetCurve(nullptr);
  if (!curve) KyrSubdBlockThrowInternalError();
  if (curve->IsATypeOf(KyrGeometricTypes::kIntersectionCurve) && associations) {
    associations->AddAssoc(curve, occurrence);
  }
}
