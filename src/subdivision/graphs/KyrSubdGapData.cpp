/*
 * Holds a gap record's links and makes the four virtual queries raise 0x20002, so a derived record
 * has to override those its callers use.
 */
#include "KyrSubdGapData.h"

#include "KyrSubdInternalError.h"

namespace {

constexpr unsigned kNotOffered = 0x20002;

}  // namespace

KyrSubdGapData::KyrSubdGapData(KyrVqCell* cell, KyrVqShell* shell) : cell_(cell), shell_(shell) {}

KyrSubdGapData::KyrSubdGapData(KyrVqCell* cell, KyrVqEdgeDomain* domain)
    : cell_(cell), edgeDomain_(domain) {}

KyrSubdGapData::~KyrSubdGapData() {
  cell_ = nullptr;
  shell_ = nullptr;
  edgeDomain_ = nullptr;
  gap_ = -1.0;
}

// No value follows the raise here or below, so these bodies depend on it never returning.
double KyrSubdGapData::ComputeGap(int) { KyrSubdBlockThrowInternalError(kNotOffered); }

int KyrSubdGapData::IsGapWithinTolerance() { KyrSubdBlockThrowInternalError(kNotOffered); }

int KyrSubdGapData::IsStoredGapUpToDate() { KyrSubdBlockThrowInternalError(kNotOffered); }

KyrVqVertex* KyrSubdGapData::GetVertex() { KyrSubdBlockThrowInternalError(kNotOffered); }
