/*
 * The constructor hands the edge's implementation object and both values to the shared template
 * base, and the dump only supplies labels, padded to equal width, for those values.
 */
#include "KyrtfoEdgeRepAttr.h"

#include "KyrEdge.h"

KyrtfoEdgeRepAttr::KyrtfoEdgeRepAttr() = default;

KyrtfoEdgeRepAttr::KyrtfoEdgeRepAttr(KyrEdge& cell, unsigned thickness, unsigned lineType)
    : KyrtfoRepAttr(cell.GetImpl(0), thickness, lineType) {}

KyrtfoEdgeRepAttr::KyrtfoEdgeRepAttr(const KyrtfoEdgeRepAttr& other) = default;

KyrtfoEdgeRepAttr& KyrtfoEdgeRepAttr::operator=(const KyrtfoEdgeRepAttr& other) = default;

KyrtfoEdgeRepAttr::~KyrtfoEdgeRepAttr() = default;

void KyrtfoEdgeRepAttr::Dump(KyrOrxOutput& out) const {
  DumpValues(out, "Thickness : ", "LineType  : ");
}
