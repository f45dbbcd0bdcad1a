// KyrGMLiveFilletRibbonPiece: the chord length and the border analyzer the ribbon sorter keeps
// on a fillet ribbon piece.

#include "KyrGMFilletBorderAnalyzer.h"
#include "KyrGMLiveFilletRibbonPortion.h"

void KyrGMLiveFilletRibbonPiece::SetChordLength(double length) {
  hasChordLength_ = true;
  chordLength_ = length;
}

bool KyrGMLiveFilletRibbonPiece::GetChordLength(double& length) const {
  if (!hasChordLength_) return false;
  length = chordLength_;
  return true;
}

void KyrGMLiveFilletRibbonPiece::SetBorderAnalyzer(KyrGMFilletBorderAnalyzer* analyzer) {
  if (analyzer == borderAnalyzer_) return;
  delete borderAnalyzer_;
  borderAnalyzer_ = analyzer;
}
