#pragma once

class KyrOrxNoxScaleManager;
class KyrTopOperator;

/// Gives the replayed operator `op` the scale manager `manager` of the test scenario through its
/// extension (made when missing; KyrExtTopOperator::SetOrxNoxScaleManager). A null operator, or
/// one whose extension cannot be made, is ignored.
void SetOrxNoxScaleManager(KyrTopOperator* op, KyrOrxNoxScaleManager* manager);
