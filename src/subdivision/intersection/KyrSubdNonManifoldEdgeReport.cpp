// The report between the uses of an edge that more than two faces bound: the pairs of bounding
// edges, and the further edges tied to the edge, exchange their reports two by two so that every
// face side receives the same cuttings.

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayHomogenizationTableP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingEdgeReport.h"
#include "KyrSubdEdge.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

namespace {

// Gives `tables` a slot, null when new, for each of `count` edges. Done before any slot is held
// by reference: growing the array may move it.
void EnsureSlots(KyrSubdArrayHomogenizationTableP& tables, int count) {
  while (tables.GetCount() < count) tables.Add(nullptr);
}

// The number of subdivision vertices already on `edge`.
int WeightOf(KyrSubdBoundingEdge* edge) { return edge->GetLowerDimContentsCount(); }

int EntriesOf(KyrSubdHomogenizationTable* table) {
  return table ? table->GetIntervals().GetCount() : 0;
}

// The report of `reference` onto `other` through their two tables.
void Exchange(KyrSubdEdge* reference, KyrSubdEdge* other, KyrSubdHomogenizationTable* referenceTable,
              KyrSubdHomogenizationTable* otherTable, KyrSubdArrayIntersectionVertexP* vertices,
              KyrSubdArrayOccurenceP* occurrences) {
  KyrSubdBoundingEdge* r = reference ? reference->CastToBoundingEdge() : nullptr;
  KyrSubdBoundingEdge* o = other ? other->CastToBoundingEdge() : nullptr;
  if (!r || !o) KyrSubdBlockThrowInternalError();
  r->NonManifoldReport(o, referenceTable, otherTable, occurrences, vertices);
}

// Turns the session's orientation comparison off for the length of the report and on again
// when it ends, refused or not: the exchanges take the uses' confusions as lying on one side,
// and the comparisons after the report must run again.
class OrientationComparisonOff {
 public:
  explicit OrientationComparisonOff(KyrSubdParameters* parameters) : parameters_(parameters) {
    parameters_->_OrientationComparisonSwitch = KyrSubdBooleanFalse;
  }
  ~OrientationComparisonOff() { parameters_->_OrientationComparisonSwitch = KyrSubdBooleanTrue; }
  OrientationComparisonOff(const OrientationComparisonOff&) = delete;
  OrientationComparisonOff& operator=(const OrientationComparisonOff&) = delete;

 private:
  KyrSubdParameters* parameters_;
};

}  // namespace

void KyrSubdNonManifoldEdgeReport(KyrSubdArrayBoundingEdgeP* edges, KyrSubdArrayEdgeP* further,
                                  KyrSubdArrayHomogenizationTableP* edgeTables,
                                  KyrSubdArrayHomogenizationTableP* furtherTables,
                                  KyrSubdArrayIntersectionVertexP* vertices,
                                  KyrSubdArrayOccurenceP* occurrences) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !edges || !further || !edgeTables || !furtherTables)
    KyrSubdBlockThrowInternalError();
  OrientationComparisonOff comparisonOff(parameters);
  const KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Intersection_4Aretes") : 0;
  const bool weighted = level >= KyrOrxVersionLevel_LayDown_NonmanifoldReport;

  // 1. The pairs after the first exchange with it, through the edge they share or the heavier
  // edge of the first pair.
  const int count = edges->GetCount();
  EnsureSlots(*edgeTables, count);
  EnsureSlots(*furtherTables, further->GetCount());
  if (count >= 3) {
    KyrSubdBoundingEdge* e0 = (*edges)[0];
    KyrSubdBoundingEdge* e1 = (*edges)[1];
    for (int i = 2; i < count; i += 2) {
      KyrSubdBoundingEdge* a = (*edges)[i];
      KyrSubdBoundingEdge* b = i + 1 < count ? (*edges)[i + 1] : nullptr;
      if (!e0 || !e1 || !a || !b) KyrSubdBlockThrowInternalError();
      KyrSubdBoundingEdge* common = e0->RetrieveCommonEdgeInBinomial(e1, a, b);
      KyrSubdBoundingEdge* r = nullptr;
      KyrSubdBoundingEdge* o = nullptr;
      if (common) {
        r = common == e0 ? e1 : e0;
        if (common == a)
          o = b;
        else if (common == b)
          o = a;
        else
          KyrSubdBlockThrowInternalError();
      } else {
        r = weighted && WeightOf(e1) > WeightOf(e0) ? e1 : e0;
        o = weighted && WeightOf(r) == WeightOf(b) && WeightOf(r) != WeightOf(a) ? b : a;
      }
      const int rSlot = r == e0 ? 0 : 1;
      const int oSlot = o == a ? i : i + 1;
      KyrSubdHomogenizationTable*& tr = (*edgeTables)[rSlot];
      KyrSubdHomogenizationTable*& to = (*edgeTables)[oSlot];
      if (tr && !to)
        to = new KyrSubdHomogenizationTable(o, 1);
      else if (to && !tr)
        tr = new KyrSubdHomogenizationTable(r, 1);
      Exchange(r, o, tr, to, vertices, occurrences);

      if (!common && tr) {
        if (!to) KyrSubdBlockThrowInternalError();
        const int entries = EntriesOf(tr);
        KyrSubdHomogenizationTable* fresh[2] = {e1->InitHomogenizationTable(),
                                                b->InitHomogenizationTable()};
        KyrSubdBoundingEdge* checked[2] = {e1, b};
        for (int k = 0; k < 2; ++k) {
          if (!fresh[k]) fresh[k] = new KyrSubdHomogenizationTable(checked[k], 1);
          try {
            if (EntriesOf(fresh[k]) != entries)
              Exchange(r, checked[k], tr, fresh[k], vertices, occurrences);
          } catch (...) {
            delete fresh[0];
            delete fresh[1];
            throw;
          }
        }
        delete fresh[0];
        delete fresh[1];
      }
    }
  }

  // 2. The further edges take the reports of the first bounding edge, or of the first further
  // edge when there is none.
  if (further->GetCount() == 0) return;
  const bool fromEdge = count > 0;
  KyrSubdEdge* reference = fromEdge ? static_cast<KyrSubdEdge*>((*edges)[0]) : (*further)[0];
  KyrSubdHomogenizationTable*& referenceTable =
      fromEdge ? (*edgeTables)[0] : (*furtherTables)[0];
  for (int k = fromEdge ? 0 : 1; k < further->GetCount(); ++k) {
    KyrSubdEdge* edge = (*further)[k];
    if (!edge) KyrSubdBlockThrowInternalError();
    KyrSubdHomogenizationTable*& table = (*furtherTables)[k];
    if (referenceTable && !table)
      table = new KyrSubdHomogenizationTable(edge, 1);
    else if (table && !referenceTable)
      referenceTable = new KyrSubdHomogenizationTable(reference, 1);
    Exchange(reference, edge, referenceTable, table, vertices, occurrences);
  }
}
