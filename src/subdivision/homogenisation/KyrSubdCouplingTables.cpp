// The work tables of the coupling of intersection vertices and the registration of intersection
// curves with their occurrences.

#include "KyrSubdCouplingTables.h"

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
  links = new int*[size];
  data = new KyrSubdEdgeCurveComputation**[size];
  for (int i = 0; i < size; ++i) {
    links[i] = new int[size];
    data[i] = new KyrSubdEdgeCurveComputation*[size];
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
    for (int i = 0; i < size; ++i) {
      if (!data[i]) continue;
      for (int j = 0; j < size; ++j) delete data[i][j];
      delete[] data[i];
    }
    delete[] data;
    data = nullptr;
  }
  if (links) {
    for (int i = 0; i < size; ++i) delete[] links[i];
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
