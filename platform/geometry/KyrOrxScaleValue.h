#pragma once

/// Whether a scale value of the test scenarios is active in this process. This platform has no
/// scenario scaling facility: the answer is always false, so the scale manager's mode word is 0
/// and replays run at the recorded scale.
bool IsOrxScaleValue_Activated();
