#pragma once

class KyrOrxOperator;
class KyrOrxProgressBar;

/// The progress bar that `op`'s run reports to, read without making the operator's extension
/// (KyrOrxOperator::GetExtensible, not RequireExtensible): null when `op` is null, has no
/// extension yet, or its extension was given no bar (KyrExtGeoOperator::GetProgressBar).
KyrOrxProgressBar* KyrExtGeoOperatorGetProgressBarNoCreation(const KyrOrxOperator* op);
