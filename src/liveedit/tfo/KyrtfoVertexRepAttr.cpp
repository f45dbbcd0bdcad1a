#include "KyrtfoVertexRepAttr.h"

#include "KyrVertex.h"

KyrtfoVertexRepAttr::KyrtfoVertexRepAttr() = default;

KyrtfoVertexRepAttr::KyrtfoVertexRepAttr(KyrVertex& cell, unsigned visible, unsigned symbol)
    : KyrtfoRepAttr(cell.GetImpl(0), visible, symbol) {}

KyrtfoVertexRepAttr::KyrtfoVertexRepAttr(const KyrtfoVertexRepAttr& other) = default;

KyrtfoVertexRepAttr& KyrtfoVertexRepAttr::operator=(const KyrtfoVertexRepAttr& other) = default;

KyrtfoVertexRepAttr::~KyrtfoVertexRepAttr() = default;

// The symbol is not written.
void KyrtfoVertexRepAttr::Dump(KyrOrxOutput& out) const { DumpValues(out, "Visible : ", nullptr); }
